// The user administration against a real server, as a user whose group holds -1005 but who is not
// the administrator: the administrator's row left unchanged by every handler, the password column
// from the server, a group with users kept even when the list on screen is stale, a disabled user
// out at his next request, the read-only mode, the login-list switch, the kept child window beside
// the dispatcher's modal one; the quick user and group dialogs with their name checks.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "mainwindowfixture.h"
#include "query/accountcalls.h"
#include "registry/moduledispatcher.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmmysysuserlicense.h"
#include "tfmsalesusergropulicensequick.h"
#include "tfmsalesuserlicensequick.h"
#include "thrownclass.h"
#include "useradminmessages.h"
#include "wireclient.h"
#include "wireerror.h"

namespace msg = shell::msg;

namespace {

// On top of the test kit's login users (clientfixture.h): group 5 holds the administration, group 6
// is empty, and 6 chen (group 5) has a password.
testkit::TestServer::Options adminServerOptions() {
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    o.fixtureSql << QStringLiteral(
                        "INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) VALUES "
                        "(90001, -1005, 5, '0000000001111110000000000')")
                 << QStringLiteral(
                        "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (6, '空组', 3)")
                 << QStringLiteral(
                        "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, "
                        "iAllow, iReserve4, sReserve1) VALUES (6, 'chen', 5, '销售部', '', 1, 0, '')")
                 << QStringLiteral("DELETE FROM inisys WHERE iID=-106")
                 // The counter of users and groups past the ids written above.
                 << QStringLiteral("UPDATE TllMyTable_f SET iValue=100 WHERE iSerNo=-1004");
    return o;
}

QTreeWidgetItem* rowOf(QTreeWidget* list, const QString& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == text) return list->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem* groupRow(QTreeWidget* list, int groupNo) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == groupNo) return list->topLevelItem(i);
    return nullptr;
}

QVariantList userRow(testkit::TestServer& server, qint64 id) {
    const Dataset d = server.sql(
        QStringLiteral("SELECT sUserName, iUserGroupNo, iAllow, iReserve4 FROM tllSysUser WHERE iUserID=%1")
            .arg(id));
    return d.rowCount() ? d.rows.value(0) : QVariantList();
}

int count(testkit::TestServer& server, const QString& where) {
    return server.sql(QStringLiteral("SELECT COUNT(*) FROM ") + where).value(0, 0).toInt();
}

}  // namespace

class TestTFmMySysUserLicense : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<MainWindowFixture> f;

    // The window as zhang (group 5, not the administrator) opens it, work panel open.
    std::unique_ptr<TFmMySysUserLicense> open(int mode = TFmMySysUserLicense::FullAdministration) {
        auto w = std::make_unique<TFmMySysUserLicense>(*f->dm);
        w->ModeCode = mode;
        w->show();
        if (mode == TFmMySysUserLicense::FullAdministration) w->SBtn_UserManage->click();
        return w;
    }
    void choose(TFmMySysUserLicense& w, const QString& user) {
        QTreeWidgetItem* row = rowOf(w.LV_UserList, user);
        QVERIFY2(row, qPrintable(user));
        w.LV_UserList->setCurrentItem(row);
    }

private Q_SLOTS:
    void init() {
        server = std::make_unique<testkit::TestServer>(adminServerOptions());
        QVERIFY2(server->start(), qPrintable(server->error()));
        QVERIFY(testkit::ClientFixture::setPassword(*server, 6, QStringLiteral("pw6")));
        f = std::make_unique<MainWindowFixture>(*server);
        QVERIFY(MainWindowFixture::login(*f->dm, QStringLiteral("zhang")));
    }
    void cleanup() {
        f.reset();
        server.reset();
    }

    void administratorIsLeftUnchanged() {
        ui::DialogRecorder rec;
        auto w = open();
        const QVariantList before = userRow(*server, 1);
        choose(*w, QStringLiteral("admin"));
        for (QPushButton* b : {w->Sbtn_ClearPw, w->SBtn_Deluser_UserList, w->SBtn_Edituser_UserList,
                               w->SBtn_YHXX_UnAllow, w->SBtn_YYYL_ChangeGroup})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));

        int dialogs = 0;
        w->runDialog = [&](QDialog&) {
            ++dialogs;
            return int(QDialog::Accepted);
        };
        w->SBtn_Edituser_UserListClick();
        QCOMPARE(dialogs, 0);
        rec.clear();
        w->SBtn_Deluser_UserListClick();  // asked, answered yes, and nothing more
        QCOMPARE(rec.ids(), QStringList{QLatin1String(msg::AskDeleteUser.id)});
        w->SBtn_YHXX_UnAllowClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::AdminNotDisabled.id));
        w->Sbtn_ClearPwClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::AdminPasswordKept.id));
        w->FillGroupCombos();
        w->CBB_ChangeGroupChange(w->CBB_ChangeGroup->findData(5));
        QCOMPARE(rec.lastId(), QLatin1String(msg::AdminNotMoved.id));
        w->PMN_HightTool_MacClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::AdminNotBound.id));
        QVERIFY(rowOf(w->LV_UserList, QStringLiteral("admin")));
        QCOMPARE(userRow(*server, 1), before);

        // The server holds the same line for a client that skips the window.
        AccountCalls calls(f->dmNormal->pool());
        QCOMPARE(testkit::thrownClass([&] { calls.disableUser(1); }), WireError::Class::Refused);
        QCOMPARE(testkit::thrownClass([&] { calls.deleteUser(1); }), WireError::Class::Refused);
        QCOMPARE(testkit::thrownClass([&] { calls.resetPassword(1); }), WireError::Class::Refused);
        QCOMPARE(userRow(*server, 1), before);
    }

    void passwordColumnAndClearingAnothersPassword() {
        ui::DialogRecorder rec;
        auto w = open();
        QCOMPARE(rowOf(w->LV_UserList, QStringLiteral("chen"))->text(TFmMySysUserLicense::ColPassword),
                 QStringLiteral("********"));
        QCOMPARE(rowOf(w->LV_UserList, QStringLiteral("Li"))->text(TFmMySysUserLicense::ColPassword),
                 QString());
        choose(*w, QStringLiteral("Li"));
        QVERIFY(w->LBL_YHYL_JGMM_Hit->isVisible());
        choose(*w, QStringLiteral("chen"));
        QVERIFY(!w->LBL_YHYL_JGMM_Hit->isVisible());

        rec.queueAnswers({true});
        w->Sbtn_ClearPwClick();
        QCOMPARE(rowOf(w->LV_UserList, QStringLiteral("chen"))->text(TFmMySysUserLicense::ColPassword),
                 QString());
        QVERIFY(w->LBL_YHYL_JGMM_Hit->isVisible());
        QCOMPARE(w->Lbl_yhyl_CZ_hit->text(), QString::fromUtf8("该用户密码已经被清除!"));
        QCOMPARE(server->sql(QStringLiteral("SELECT sPassword FROM tllSysUser WHERE iUserID=6"))
                     .value(0, 0)
                     .toString(),
                 QString());
    }

    void groupWithUsersIsKeptWhenTheListIsStale() {
        ui::DialogRecorder rec;
        auto w = open();
        w->LV_UserGroup->setCurrentItem(rowOf(w->LV_UserGroup, QString::fromUtf8("空组")));
        QVERIFY(w->SBtn_Deluser_UserGroupList->isEnabled());
        QCOMPARE(w->LV_UserList->topLevelItemCount(), 0);
        // Somebody else puts a user into the group meanwhile.
        server->sql(
            QStringLiteral("INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, iAllow) VALUES "
                           "(7, 'late', 6, 1)"));
        rec.queueAnswers({true});
        w->SBtn_Deluser_UserGroupListClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::GroupHasUsers.id));
        QCOMPARE(count(*server, QStringLiteral("tllSysUserGroup WHERE iUserGroupNo=6")), 1);
        QVERIFY(rowOf(w->LV_UserGroup, QString::fromUtf8("空组")));
        QCOMPARE(w->LV_UserList->topLevelItemCount(), 1);  // the list is read again

        // Group 0 and the all-users row are never renamed or deleted.
        for (int no : {TFmMySysUserLicense::AllUsersRow, 0}) {
            QVERIFY(groupRow(w->LV_UserGroup, no));
            w->LV_UserGroup->setCurrentItem(groupRow(w->LV_UserGroup, no));
            QVERIFY(!w->SBtn_Deluser_UserGroupList->isEnabled());
            QVERIFY(!w->SBtn_Edituser_UserGroupList->isEnabled());
            rec.clear();
            w->SBtn_Deluser_UserGroupListClick();
            w->SBtn_Edituser_UserGroupListClick();
            QCOMPARE(rec.ids(), QStringList());
        }
        QCOMPARE(count(*server, QStringLiteral("tllSysUserGroup WHERE iUserGroupNo=0")), 1);
    }

    void disabledUserIsOutAtHisNextRequest() {
        ui::DialogRecorder rec;
        auto li = server->anonymousClient();
        li->setToken(server->sessionFor(3, QStringLiteral("Li")));
        li->query(QStringLiteral("SELECT iUserID FROM tllSysUser"));
        auto w = open();
        choose(*w, QStringLiteral("Li"));
        QVERIFY(w->SBtn_YHXX_UnAllow->isEnabled());
        w->SBtn_YHXX_UnAllowClick();
        QCOMPARE(rowOf(w->LV_UserList, QStringLiteral("Li"))->text(TFmMySysUserLicense::ColState),
                 QString::fromUtf8("禁用"));
        QCOMPARE(w->Lbl_yhyl_CZ_hit->text(), QString::fromUtf8("禁用成功!"));
        QVERIFY(w->SBtn_YHXX_Allow->isEnabled());
        QCOMPARE(userRow(*server, 3).value(2).toInt(), 0);
        QCOMPARE(testkit::thrownClass([&] { li->query(QStringLiteral("SELECT iUserID FROM tllSysUser")); }),
                 WireError::Class::NotLoggedIn);

        w->SBtn_YHXX_AllowClick();
        QCOMPARE(userRow(*server, 3).value(2).toInt(), 1);
        // Deleting ends his sessions too, and goes.
        li->setToken(server->sessionFor(3, QStringLiteral("Li")));
        rec.queueAnswers({true});
        w->SBtn_Deluser_UserListClick();
        QVERIFY(!rowOf(w->LV_UserList, QStringLiteral("Li")));
        QCOMPARE(count(*server, QStringLiteral("tllSysUser WHERE iUserID=3")), 0);
        QCOMPARE(testkit::thrownClass([&] { li->query(QStringLiteral("SELECT iUserID FROM tllSysUser")); }),
                 WireError::Class::NotLoggedIn);
    }

    void readOnlyModeOffersOnlyTheBindingMenuAndTheLoginList() {
        ui::DialogRecorder rec;
        auto w = open(TFmMySysUserLicense::UserList);
        QCOMPARE(w->windowTitle(), QString::fromUtf8("系统用户一览"));
        QVERIFY(w->LV_UserList->isVisible());
        QCOMPARE(w->LV_UserList->topLevelItemCount(), count(*server, QStringLiteral("tllSysUser")));
        QVERIFY(w->Sbtn_HightTool->isVisible());
        QVERIFY(w->Chb_UserLoginStyle->isVisible());
        QVERIFY(w->Sbtn_Close->isEnabled());
        for (QWidget* hidden : std::initializer_list<QWidget*>{
                 w->SBtn_Refresh_UserList, w->SBtn_Newuser_UserList, w->SBtn_Edituser_UserList,
                 w->SBtn_Deluser_UserList, w->SBtn_Newuser_UserGroupList, w->SBtn_Edituser_UserGroupList,
                 w->SBtn_Deluser_UserGroupList, w->SBtn_YHXX_UnAllow, w->SBtn_YHXX_Allow,
                 w->SBtn_YYYL_ChangeGroup, w->Sbtn_ClearPw, w->Pnl_Left, w->Sbtn_baktumain2})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));

        // The binding menu works here: binding needs a first login (wang never logged in).
        w->PMN_HightTool_ShowMacClick();
        QVERIFY(w->PMN_HightTool_Mac->isEnabled());
        choose(*w, QStringLiteral("wang"));
        w->PMN_HightTool_MacClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::NeverLoggedIn.id));
        choose(*w, QStringLiteral("Li"));
        w->PMN_HightTool_UnMacClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::Unbound.id));
        QCOMPARE(userRow(*server, 3).value(3).toInt(), 0);
        w->PMN_HightTool_MacClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::Bound.id));
        QCOMPARE(userRow(*server, 3).value(3).toInt(), 1);
        QCOMPARE(w->Lbl_YHXX_User->text(), QString::fromUtf8("Li [绑定了电脑]"));
    }

    void loginListSwitchInsertsItsRowOnceThenUpdatesIt() {
        ui::DialogRecorder rec;
        auto w = open();
        QVERIFY(!w->Chb_UserLoginStyle->isChecked());
        w->Chb_UserLoginStyle->click();
        QCOMPARE(rec.lastId(), QLatin1String(msg::ListHidden.id));
        QCOMPARE(server->sql(QStringLiteral("SELECT COUNT(*), MAX(iPara1) FROM inisys WHERE iID=-106"))
                     .rows.value(0),
                 (QVariantList{1, 1}));
        w->Chb_UserLoginStyle->click();
        QCOMPARE(rec.lastId(), QLatin1String(msg::ListShown.id));
        QCOMPARE(server->sql(QStringLiteral("SELECT COUNT(*), MAX(iPara1) FROM inisys WHERE iID=-106"))
                     .rows.value(0),
                 (QVariantList{1, 0}));
        // A new window reads the switch without writing it.
        rec.clear();
        w->Chb_UserLoginStyle->click();
        auto again = open();
        QVERIFY(again->Chb_UserLoginStyle->isChecked());
        QCOMPARE(rec.ids(), QStringList{QLatin1String(msg::ListHidden.id)});
    }

    void addingEditingAndMovingUsers() {
        ui::DialogRecorder rec;
        auto w = open();
        w->LV_UserGroup->setCurrentItem(rowOf(w->LV_UserGroup, QString::fromUtf8("销售部")));
        w->runDialog = [](QDialog& d) {
            auto& dialog = static_cast<TFmSalesUserLicensequick&>(d);
            if (dialog.Lbl_ID->property("Tag").toInt() <= 0) {
                // The chosen group comes preselected.
                if (dialog.groupNo() != 5) return int(QDialog::Rejected);
                dialog.Edit_UserName->setText(QStringLiteral("  sun  "));
            } else {
                dialog.Edit_UserName->setText(QStringLiteral("sun2"));
                dialog.selectGroup(6);
            }
            dialog.SBtn_SaveClick();
            return dialog.result();
        };
        w->SBtn_Newuser_UserListClick();
        QCOMPARE(rec.ids(), QStringList());
        QTreeWidgetItem* sun = rowOf(w->LV_UserList, QStringLiteral("sun"));
        QVERIFY(sun);
        const qint64 id = sun->data(0, Qt::UserRole).toLongLong();
        QCOMPARE(sun->text(TFmMySysUserLicense::ColState), QString::fromUtf8("启用"));
        QCOMPARE(userRow(*server, id).mid(0, 3), (QVariantList{QStringLiteral("sun"), 5, 1}));

        w->LV_UserList->setCurrentItem(sun);
        w->SBtn_Edituser_UserListClick();
        QCOMPARE(sun->text(0), QStringLiteral("sun2"));
        QCOMPARE(sun->text(TFmMySysUserLicense::ColGroup), QString::fromUtf8("空组"));
        QCOMPARE(userRow(*server, id).mid(0, 3), (QVariantList{QStringLiteral("sun2"), 6, 1}));

        // The group combo and its caption find room without widening the window, even one as
        // narrow as it may be, which stays as large as it was after the transfer too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        w->resize(w->minimumSize());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QSize before = w->size();
        w->SBtn_YYYL_ChangeGroup->click();
        QVERIFY(w->CBB_ChangeGroup->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(w->size(), before);
        w->CBB_ChangeGroupChange(w->CBB_ChangeGroup->findData(5));
        QCOMPARE(userRow(*server, id).value(1).toInt(), 5);
        QCOMPARE(w->Lbl_yhyl_CZ_hit->text(), QString::fromUtf8("调动成功!"));
        QVERIFY(!w->CBB_ChangeGroup->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(w->size(), before);
    }

    void groupDialogAddsAndRenamesWithTheUsersCopy() {
        ui::DialogRecorder rec;
        auto w = open();
        const int groupsShown = w->LV_UserGroup->topLevelItemCount();
        int order = 0;
        w->runDialog = [&](QDialog& d) {
            auto& dialog = static_cast<TFmSalesUserGropuLicensequick&>(d);
            order = dialog.GroupOrder;
            dialog.Edit_UserGropuName->setText(dialog.Lbl_ID->property("Tag").toInt() > 0
                                                   ? QString::fromUtf8("华东销售")
                                                   : QString::fromUtf8("新组"));
            dialog.SBtn_SaveClick();
            return dialog.result();
        };
        w->SBtn_Newuser_UserGroupListClick();
        QCOMPARE(order, groupsShown + 1);
        QCOMPARE(w->LV_UserGroup->currentItem()->text(0), QString::fromUtf8("新组"));
        const int no = w->LV_UserGroup->currentItem()->data(0, Qt::UserRole).toInt();
        QCOMPARE(count(*server,
                       QStringLiteral("tllSysUserGroup WHERE iUserGroupNo=%1 AND iNo=%2").arg(no).arg(order)),
                 1);

        w->LV_UserGroup->setCurrentItem(rowOf(w->LV_UserGroup, QString::fromUtf8("销售部")));
        w->SBtn_Edituser_UserGroupListClick();
        QCOMPARE(w->LV_UserGroup->currentItem()->text(0), QString::fromUtf8("华东销售"));
        QCOMPARE(
            count(*server, QStringLiteral("tllSysUser WHERE iUserGroupNo=5 AND sUGroupName<>'华东销售'")), 0);
        QCOMPARE(rowOf(w->LV_UserList, QStringLiteral("zhang"))->text(TFmMySysUserLicense::ColGroup),
                 QString::fromUtf8("华东销售"));
    }

    void userNamesTheSuiteCannotCarryAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");  // empty: stored
        const QString notCarried = QString::fromLatin1(msg::NameNotCarried.id);
        QTest::newRow("comma") << QStringLiteral("a,b") << notCarried;
        QTest::newRow("frame end") << QStringLiteral("x$&%@y") << notCarried;
        QTest::newRow("receiver mark") << QStringLiteral("Li To Wang") << notCarried;
        QTest::newRow("line end") << QStringLiteral("a\nb") << notCarried;
        QTest::newRow("leading quote") << QStringLiteral("\"q") << notCarried;
        QTest::newRow("another's name in other case")
            << QStringLiteral("ZHANG") << QString::fromLatin1(msg::NameTaken.id);
        QTest::newRow("admin in any case")
            << QStringLiteral(" Admin ") << QString::fromLatin1(msg::AdminNotEdited.id);
        QTest::newRow("empty after trimming")
            << QStringLiteral("   ") << QString::fromLatin1(msg::EnterUserName.id);
        QTest::newRow("apostrophe") << QStringLiteral("O'Neil") << QString();
        QTest::newRow("blank inside") << QString::fromUtf8("李 明") << QString();
    }
    void userNamesTheSuiteCannotCarryAreRefused() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        ui::DialogRecorder rec;
        const int users = count(*server, QStringLiteral("tllSysUser"));
        TFmSalesUserLicensequick dialog(*f->dm);
        dialog.Edit_UserName->setText(name);
        QVERIFY(dialog.selectGroup(5));
        dialog.SBtn_SaveClick();
        QCOMPARE(rec.lastId(), message);
        if (message.isEmpty()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.SBtn_Save->property("Tag").toInt(), 10);
            const int id = dialog.Lbl_ID->property("Tag").toInt();
            QCOMPARE(userRow(*server, id).mid(0, 3), (QVariantList{name, 5, 1}));
        } else {
            QCOMPARE(dialog.SBtn_Save->property("Tag").toInt(), 0);
            QCOMPARE(count(*server, QStringLiteral("tllSysUser")), users);
        }
    }

    void userDialogNeedsAGroupAndKeepsTheOwnName() {
        ui::DialogRecorder rec;
        TFmSalesUserLicensequick dialog(*f->dm);
        dialog.Edit_UserName->setText(QStringLiteral("zhou"));
        dialog.SBtn_SaveClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::ChooseGroup.id));
        // Renaming a user to his own name in other case is no clash.
        dialog.Lbl_ID->setProperty("Tag", 2);
        dialog.Edit_UserName->setText(QStringLiteral("Zhang"));
        dialog.selectGroup(5);
        dialog.SBtn_SaveClick();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(userRow(*server, 2).value(2).toInt(), 1);  // still enabled
        QCOMPARE(userRow(*server, 2).value(0).toString(), QStringLiteral("Zhang"));

        server->sql(QStringLiteral("DELETE FROM tllSysUserGroup"));
        TFmSalesUserLicensequick none(*f->dm);
        none.Edit_UserName->setText(QStringLiteral("zhou"));
        none.SBtn_SaveClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::NoGroupsYet.id));
    }

    void keptChildAndTheDispatchersModalWindowAreTwo() {
        MainWindowFixture admin(*server);
        auto main = admin.makeWindow();
        main->show();
        QVERIFY(admin.dm->LoggedIn);
        main->ShowUserAdministration();
        auto* kept = qobject_cast<TFmMySysUserLicense*>(main->userAdministration());
        QVERIFY(kept);
        QCOMPARE(main->Pnl_Client->currentWidget(), kept);
        QVERIFY(kept->isVisible());
        QCOMPARE(kept->windowTitle(), QString::fromUtf8("用户与授权"));
        kept->SBtn_UserManage->click();
        kept->Sbtn_baktumain2->click();
        kept->Sbtn_Close->click();
        QVERIFY(!kept->isVisible());
        main->ShowUserAdministration();
        QCOMPARE(main->userAdministration(), kept);
        QVERIFY(kept->isVisible());

        QDialog* modal = nullptr;
        admin.dm->dispatcher().runModal = [&](QDialog& d) { modal = &d; };
        admin.dm->OpenModule(0, admin.dm->CurrentUserId, admin.dm->CurrentUserName, -1004, -1, QString(),
                             QString(), 0, 0, 1, 1);
        QVERIFY(modal);
        QVERIFY(modal != kept);
        QVERIFY(kept->isVisible());
    }
};

ORDIX_TEST(TestTFmMySysUserLicense)
#include "test_tfmmysysuserlicense.moc"
