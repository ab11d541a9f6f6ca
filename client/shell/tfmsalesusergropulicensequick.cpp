#include "tfmsalesusergropulicensequick.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/userrights.h"
#include "formwidgets.h"
#include "query/queryfailure.h"
#include "quickdialogframe.h"
#include "useradminmessages.h"

namespace msg = shell::msg;

TFmSalesUserGropuLicensequick::TFmSalesUserGropuLicensequick(TDM& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmSalesUserGropuLicensequick"));
    setWindowTitle(QString::fromUtf8("用户组"));
    Edit_UserGropuName = FormWidgets::lineEdit("Edit_UserGropuName", this);
    Edit_UserGropuName->setMinimumWidth(180);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("用户组名称:"), Edit_UserGropuName);
    const shell::QuickDialogFrame frame = shell::frameQuickDialog(this, form, QSize(300, 100));
    Lbl_ID = frame.id;
    SBtn_Save = frame.save;
    SBtn_Cancel = frame.cancel;

    connect(SBtn_Save, &QPushButton::clicked, this, &TFmSalesUserGropuLicensequick::SBtn_SaveClick);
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
    SBtn_Save->setProperty("Tag", SavedTag);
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
