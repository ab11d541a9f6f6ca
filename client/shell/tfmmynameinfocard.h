// TFmMyNameInfoCard ("我的信息设置"): the logged-in user's name and group and his own photo, which he
// sets here. The photo is the user's attachment row of module 1004 (record id = the user's id),
// held in the hidden attachment list lvAtt_Tx; a new photo replaces the old row and file, and the
// user's cached photo is fetched again so every window shows the new one. A user without a photo
// sees the default picture.
#pragma once

#include <QDialog>

class AttachmentList;
class QLabel;
class QPushButton;
class TDM;

class TFmMyNameInfoCard : public QDialog {
    Q_OBJECT
public:
    explicit TFmMyNameInfoCard(TDM& dm, QWidget* parent = nullptr);

    QLabel* Lbl_MyName;
    QLabel* Img_ExtraGL;
    QLabel* Label1;
    QPushButton* Sbtn_MyPhoto;
    QPushButton* Sbtn_Refresh;
    AttachmentList* lvAtt_Tx;

public Q_SLOTS:
    void FormShow();
    void Sbtn_MyPhotoClick();
    void Sbtn_RefreshClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool showPicture(const QString& path);

    TDM& m_dm;
    bool m_shown = false;
};
