#include "tfmsalesuserlicensequick.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "busycursor.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/userrights.h"
#include "formwidgets.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "quickdialogframe.h"
#include "useradminmessages.h"
#include "usernamecheck.h"

namespace msg = shell::msg;

TFmSalesUserLicensequick::TFmSalesUserLicensequick(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmSalesUserLicensequick"));
    setWindowTitle(QString::fromUtf8("用户"));
    Edit_UserName = FormWidgets::lineEdit("Edit_UserName", this);
    CBB_UserGroup = FormWidgets::comboBox("CBB_UserGroup", this);
    CBB_UserGroup->setEditable(false);
    CBB_UserGroup->setMinimumWidth(180);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("用户名称:"), Edit_UserName);
    form->addRow(QString::fromUtf8("所属用户组:"), CBB_UserGroup);
    const shell::QuickDialogFrame frame = shell::frameQuickDialog(this, form, QSize(300, 130));
    Lbl_ID = frame.id;
    SBtn_Save = frame.save;
    SBtn_Cancel = frame.cancel;

    connect(SBtn_Save, &QPushButton::clicked, this, &TFmSalesUserLicensequick::SBtn_SaveClick);
    FillGroups();
}

void TFmSalesUserLicensequick::FillGroups() {
    ui::BusyCursor busy;
    CBB_UserGroup->clear();
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT b.* FROM tllSysUserGroup as b ORDER BY iNo");
    if (!q.tryOpen(msg::DialogGroupsFailed, this)) return;
    for (; !q.Eof(); q.Next())
        CBB_UserGroup->addItem(q.field(u"sUGroupName").asString(), int(q.field(u"iUserGroupNo").asInteger()));
    CBB_UserGroup->setCurrentIndex(-1);
}

bool TFmSalesUserLicensequick::selectGroup(int groupNo) {
    const int i = CBB_UserGroup->findData(groupNo);
    CBB_UserGroup->setCurrentIndex(i);
    return i >= 0;
}

int TFmSalesUserLicensequick::groupNo() const {
    return CBB_UserGroup->currentIndex() < 0 ? -1 : CBB_UserGroup->currentData().toInt();
}

QString TFmSalesUserLicensequick::groupName() const {
    return CBB_UserGroup->currentIndex() < 0 ? QString() : CBB_UserGroup->currentText();
}

void TFmSalesUserLicensequick::SBtn_SaveClick() {
    const QString name = Edit_UserName->text().trimmed();
    if (name.isEmpty()) {
        ui::Dialogs::show(this, msg::EnterUserName);
        Edit_UserName->setFocus();
        return;
    }
    if (CBB_UserGroup->currentIndex() < 0) {
        ui::Dialogs::show(this, CBB_UserGroup->count() > 0 ? msg::ChooseGroup : msg::NoGroupsYet);
        return;
    }
    if (TDM::UpperCaseMbcs(name) == QLatin1String("ADMIN")) {
        ui::Dialogs::show(this, msg::AdminNotEdited);
        return;
    }
    const UserNameCheck::Verdict verdict = UserNameCheck::check(name);
    if (verdict != UserNameCheck::Verdict::Ok) {
        ui::Dialogs::show(this, msg::NameNotCarried, {UserNameCheck::offendingPart(verdict)});
        Edit_UserName->setFocus();
        return;
    }
    const int id = Lbl_ID->property("Tag").toInt();
    bool taken = false;
    if (!QueryFailure::guard(
            [&] { taken = UserRights(m_dm.dmNormal().pool()).UserNameTaken(name, qMax(id, 0)); },
            &msg::NameCheckFailed, this))
        return;
    if (taken) {
        ui::Dialogs::show(this, msg::NameTaken, {name});
        Edit_UserName->setFocus();
        return;
    }
    const int saved = SaveUser(groupNo(), groupName(), id, name);
    if (saved <= 0) return;
    Lbl_ID->setProperty("Tag", saved);
    SBtn_Save->setProperty("Tag", SavedTag);
    accept();
}

int TFmSalesUserLicensequick::SaveUser(int groupNo, const QString& groupName, int id, const QString& name) {
    UserRights rights(m_dm.dmNormal().pool());
    int saved = 0;
    QueryFailure::guard(
        [&] {
            if (id <= 0) {
                saved = rights.AddUser(name, groupNo, groupName);
            } else {
                rights.EditUser(id, name, groupNo, groupName);
                saved = id;
            }
        },
        &msg::SaveUserFailed, this);
    return saved;
}
