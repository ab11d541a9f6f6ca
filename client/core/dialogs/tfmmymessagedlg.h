// The notice dialog (caption "提示"): a text, "确定", and per message id what else it offers.
//
//   10001  a rights notice: "确定" only, with the administrator's picture and name, so the user
//          knows whom to ask;
//   20001  the attachment-upload reminder: "确定", "取消" and the box "我明白了,不再提示", whose
//          every click stores the choice at once ("1" ticked, "0" not) - whichever button ends the
//          dialog afterwards;
//   other  the text with "确定" and "取消".
// It ends Accepted only through "确定"; the close box ends it Rejected.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class UserSettings;

namespace client {

class TFMMyMessageDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int RightsNotice = 10001;
    static constexpr int UploadReminder = 20001;

    TFMMyMessageDlg(const QString& text, int messageId, UserSettings& settings, QWidget* parent = nullptr);

    int messageId() const { return m_messageId; }

    QLabel* Lbl_info;
    QLabel* Img_LoginUserImg;
    QLabel* Img_LoginUserImg2014_front;
    QLabel* Lbl_admin;
    QPushButton* BitBtn1;
    QPushButton* BitBtn_cancel;
    QCheckBox* CHB_NoRemind;

public Q_SLOTS:
    void CHB_NoRemindClick();

private:
    // What the message id shows; runs once, before the dialog is shown.
    void FormShow();

    int m_messageId;
    UserSettings& m_settings;
};

}  // namespace client
