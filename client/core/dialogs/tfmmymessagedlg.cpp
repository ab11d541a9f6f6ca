#include "dialogs/tfmmymessagedlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dm/usersettings.h"
#include "formwidgets.h"
#include "pictures.h"

namespace client {

TFMMyMessageDlg::TFMMyMessageDlg(const QString& text, int messageId, UserSettings& settings, QWidget* parent)
    : QDialog(parent), m_messageId(messageId), m_settings(settings) {
    setWindowTitle(QString::fromUtf8("提示"));
    setFixedSize(397, 178);

    auto* textArea = new QWidget(this);
    FormWidgets::fillBackground(textArea, Qt::white);
    Img_LoginUserImg = FormWidgets::label("Img_LoginUserImg", "", textArea);
    Img_LoginUserImg->setFixedSize(48, 48);
    Img_LoginUserImg->setScaledContents(true);
    Img_LoginUserImg->setPixmap(ui::Pictures::get(ui::Picture::User, 48));
    Img_LoginUserImg2014_front = FormWidgets::label("Img_LoginUserImg2014_front", "", textArea);
    Img_LoginUserImg2014_front->setFixedSize(48, 48);
    Lbl_admin = FormWidgets::label("Lbl_admin", "admin", textArea);
    Lbl_info = FormWidgets::label("Lbl_info", "", textArea);
    // Our texts break lines with CR; a label breaks at LF.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    Lbl_info->setText(shown);
    Lbl_info->setAlignment(Qt::AlignCenter);
    Lbl_info->setWordWrap(true);

    auto* picture = new QVBoxLayout;
    picture->addWidget(Img_LoginUserImg);
    picture->addWidget(Img_LoginUserImg2014_front);
    picture->addWidget(Lbl_admin, 0, Qt::AlignHCenter);
    picture->addStretch();
    auto* area = new QHBoxLayout(textArea);
    area->addLayout(picture);
    area->addWidget(Lbl_info, 1);

    CHB_NoRemind = new QCheckBox(QString::fromUtf8("我明白了,不再提示"), this);
    CHB_NoRemind->setObjectName(QStringLiteral("CHB_NoRemind"));
    BitBtn1 = FormWidgets::button("BitBtn1", "确定", this);
    BitBtn_cancel = FormWidgets::button("BitBtn_cancel", "取消", this);
    BitBtn1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CHB_NoRemind);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textArea, 1);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CHB_NoRemind, &QCheckBox::clicked, this, &TFMMyMessageDlg::CHB_NoRemindClick);
    FormShow();
}

void TFMMyMessageDlg::FormShow() {
    const bool rights = m_messageId == RightsNotice;
    const bool reminder = m_messageId == UploadReminder;
    Img_LoginUserImg->setVisible(rights);
    Img_LoginUserImg2014_front->setVisible(rights);
    Lbl_admin->setVisible(rights);
    BitBtn_cancel->setVisible(!rights);
    CHB_NoRemind->setVisible(reminder);
    if (reminder)
        CHB_NoRemind->setChecked(m_settings.readString(usersetting::NoUploadReminder) == QLatin1String("1"));
}

void TFMMyMessageDlg::CHB_NoRemindClick() {
    if (m_messageId != UploadReminder) return;
    m_settings.writeString(usersetting::NoUploadReminder,
                           CHB_NoRemind->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace client
