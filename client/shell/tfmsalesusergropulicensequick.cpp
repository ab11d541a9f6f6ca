#include "tfmsalesusergropulicensequick.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/userrights.h"
#include "formwidgets.h"
#include "query/queryfailure.h"
#include "useradminmessages.h"

namespace msg = useradm::msg;

TFmSalesUserGropuLicensequick::TFmSalesUserGropuLicensequick(TDM& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmSalesUserGropuLicensequick"));
    setWindowTitle(QString::fromUtf8("用户组"));
    Edit_UserGropuName = FormWidgets::lineEdit("Edit_UserGropuName", this);
    Edit_UserGropuName->setMinimumWidth(180);
    Lbl_ID = FormWidgets::label("Lbl_ID", "", this);
    Lbl_ID->hide();
    Lbl_ID->setProperty("Tag", -1);
    SBtn_Save = FormWidgets::button("SBtn_Save", "确定", this);
    SBtn_Save->setProperty("Tag", 0);
    SBtn_Cancel = FormWidgets::button("SBtn_Cancel", "取消", this);
    FormWidgets::setDefaultButton(this, SBtn_Save);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("用户组名称:"), Edit_UserGropuName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SBtn_Save);
    buttons->addWidget(SBtn_Cancel);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(Lbl_ID);
    box->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(300, 100)));

    connect(SBtn_Save, &QPushButton::clicked, this, &TFmSalesUserGropuLicensequick::SBtn_SaveClick);
    connect(SBtn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFmSalesUserGropuLicensequick::SBtn_SaveClick() {
    const QString name = Edit_UserGropuName->text().trimmed();
    if (name.isEmpty()) {
        ui::Dialogs::show(this, msg::EnterGroupName);
        Edit_UserGropuName->setFocus();
        return;
    }
    const int saved = SaveGroup(Lbl_ID->property("Tag").toInt(), name);
    if (saved <= 0) return;
    Lbl_ID->setProperty("Tag", saved);
    SBtn_Save->setProperty("Tag", 10);
    accept();
}

int TFmSalesUserGropuLicensequick::SaveGroup(int groupNo, const QString& name) {
    UserRights rights(m_dm.dmNormal().pool());
    int saved = 0;
    QueryFailure::guard(
        [&] {
            if (groupNo <= 0) {
                saved = rights.AddGroup(name, GroupOrder);
            } else {
                rights.RenameGroup(groupNo, name);
                saved = groupNo;
            }
        },
        &msg::SaveGroupFailed, this);
    return saved;
}
