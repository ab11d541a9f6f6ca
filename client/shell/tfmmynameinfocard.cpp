#include "tfmmynameinfocard.h"

#include <QEvent>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "attachments/attachmentstore.h"
#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/clientbuild.h"
#include "useradminmessages.h"

TFmMyNameInfoCard::TFmMyNameInfoCard(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmMyNameInfoCard"));
    setWindowTitle(QString::fromUtf8("我的信息设置"));
    Lbl_MyName = FormWidgets::label("Lbl_MyName", "", this);
    Img_ExtraGL = FormWidgets::label("Img_ExtraGL", "", this);
    Img_ExtraGL->setFixedSize(50, 50);
    Img_ExtraGL->setAlignment(Qt::AlignCenter);
    Img_ExtraGL->setFrameShape(QFrame::Box);
    Img_ExtraGL->setToolTip(QString::fromUtf8("双击设置头像"));
    Img_ExtraGL->installEventFilter(this);
    Label1 = FormWidgets::label("Label1", "头像尺寸:50X50 以内 ,格式jpg", this);
    Sbtn_MyPhoto = FormWidgets::button("Sbtn_MyPhoto", "设置头像", this);
    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新", this);
    lvAtt_Tx = new AttachmentList(dm.dmNormal(), dm.CurrentUserId, this);
    lvAtt_Tx->setObjectName(QStringLiteral("lvAtt_Tx"));
    lvAtt_Tx->setServerBuild(dm.ServerBuild);
    lvAtt_Tx->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(Lbl_MyName, 0, 0, 1, 3);
    grid->addWidget(Img_ExtraGL, 1, 0, 2, 1);
    grid->addWidget(Sbtn_MyPhoto, 1, 1);
    grid->addWidget(Sbtn_Refresh, 1, 2);
    grid->addWidget(Label1, 3, 0, 1, 3);
    grid->setRowStretch(2, 1);
    setFixedSize(275, 184);

    connect(Sbtn_MyPhoto, &QPushButton::clicked, this, &TFmMyNameInfoCard::Sbtn_MyPhotoClick);
    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmMyNameInfoCard::Sbtn_RefreshClick);
}

void TFmMyNameInfoCard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

bool TFmMyNameInfoCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Img_ExtraGL && event->type() == QEvent::MouseButtonDblClick) {
        Sbtn_MyPhotoClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TFmMyNameInfoCard::showPicture(const QString& path) {
    // Read past QPixmap's cache, which knows a file by its name, time and size.
    const QImage picture = path.isEmpty() ? QImage() : QImage(path);
    if (picture.isNull()) return false;
    Img_ExtraGL->setPixmap(QPixmap::fromImage(
        picture.scaled(Img_ExtraGL->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

void TFmMyNameInfoCard::FormShow() {
    Lbl_MyName->setText(m_dm.CurrentUserName + u'[' + m_dm.CurrentUser.groupName + u']');
    TdmNormal& n = m_dm.dmNormal();
    n.LoadAttachmentList(*lvAtt_Tx, AttachmentStore::UserPhotoModule, m_dm.CurrentUserId);
    QTreeWidgetItem* first = lvAtt_Tx->lvAtt->topLevelItem(0);
    if (!first) {
        // No photo: the default picture, cached under the user as every window shows it.
        m_dm.LoadUserPhoto(*Img_ExtraGL, m_dm.CurrentUserName, 1);
        return;
    }
    lvAtt_Tx->lvAtt->setCurrentItem(first);
    QString local;
    if (n.DownloadModuleFile(first->text(1), first->text(0), false, true,
                             first->data(0, Qt::UserRole).toLongLong(), AttachmentStore::UserPhotoModule,
                             local))
        showPicture(local);
}

void TFmMyNameInfoCard::Sbtn_MyPhotoClick() {
    TdmNormal& n = m_dm.dmNormal();
    if (QTreeWidgetItem* first = lvAtt_Tx->lvAtt->topLevelItem(0)) {
        if (!ui::Dialogs::askText(
                this, ClientBuild::ProductTitle(), QString::fromUtf8(shell::msg::AskReplacePhoto.text),
                QString::fromLatin1(shell::msg::AskReplacePhoto.id), shell::msg::AskReplacePhoto.kind))
            return;
        lvAtt_Tx->lvAtt->setCurrentItem(first);
        first->setSelected(true);
        // The old photo goes first, file and row; refusing the new file then leaves none.
        n.AttachmentAction(*lvAtt_Tx, -4);
    }
    QString added;
    if (!lvAtt_Tx->AttachmentAction(AttachmentStore::ContactPhotoKind, &added)) return;
    showPicture(added);
    ui::BusyCursor busy;
    m_dm.LoadUserPhoto(*Img_ExtraGL, m_dm.CurrentUserName, 1);
}

void TFmMyNameInfoCard::Sbtn_RefreshClick() {
    ui::BusyCursor busy;
    m_dm.LoadUserPhoto(*Img_ExtraGL, m_dm.CurrentUserName, 1);
}
