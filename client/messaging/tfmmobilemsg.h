// TFmmobilemsg "手机短信发送": the SMS service's web back-end for the administrator (tool
// "ShowSmsCenter", modal through TDM::ShowSmsCenter). The account bar shows the company's SMS
// account from the server; the back-end and recharge pages open in the desktop browser, since the
// client embeds no browser. The area below the bar holds the back-end's address as a link.
//
// Showing: the administrator gets the account edit and "admin察看密码" enabled, the back-end page
// opened and its link shown; anybody else gets "admin才能登陆后台查询", both disabled and nothing
// opened. The password edit is masked and disabled until the administrator asks to see it. The
// window writes nothing.
#pragma once

#include <QDialog>

#include "smsaccountstore.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class TDM;

class TFmmobilemsg : public QDialog {
    Q_OBJECT
public:
    explicit TFmmobilemsg(TDM& dm, QWidget* parent = nullptr);

    QFrame* Panel1;
    QLineEdit* Edit_Set_MsgUName;
    QLineEdit* Edit_Set_MsgUPw;
    QPushButton* Sbtn_Set_AdminSeePw;
    QPushButton* SBtn_refresh;
    QLabel* Lbl_Hint;
    QPushButton* SBtn_CZCX_LinkQMVBuy;
    QPushButton* Sbtn_Close;
    QFrame* Pnl_WEb;
    QLabel* Lbl_BackendLink;

    // The steps of the buttons, for the window and its tests.
    void FormShow();
    void LoadSmsAccount();
    void AdminSeePassword();
    void RefreshBackend();
    void OpenRechargePage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool isAdministrator() const;
    void openPage(const QString& address);

    TDM& m_dm;
    messaging::SmsAccount m_account;
    bool m_shown = false;
    bool m_backendOpen = false;
};
