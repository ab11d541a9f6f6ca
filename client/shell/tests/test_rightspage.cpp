// The rights page of the user administration against a real server: granting a top node of the
// available tree, a grant the database aborts midway, a module's rights list and its save, the
// granted category, and the group's sales supervisor.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/userrights.h"
#include "mainwindowfixture.h"
#include "testregistry.h"
#include "tfmmysysuserlicense.h"
#include "useradminmessages.h"

namespace msg = shell::msg;

namespace {

QTreeWidgetItem* nodeOf(QTreeWidget* tree, int module) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == module) return *it;
    return nullptr;
}

QStringList ticked(QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked) out << list->topLevelItem(i)->text(0);
    return out;
}

}  // namespace

class TestRightsPage : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<MainWindowFixture> f;

    void start(QStringList extraSql = {}) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << QStringLiteral(
                            "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES "
                            "(6, '空组', 3)")
                     << extraSql;
        server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(server->start(), qPrintable(server->error()));
        f = std::make_unique<MainWindowFixture>(*server);
        QVERIFY(MainWindowFixture::login(*f->dm, QStringLiteral("admin")));
    }
    // The page opened with the group chosen.
    std::unique_ptr<TFmMySysUserLicense> page(int groupNo) {
        auto w = std::make_unique<TFmMySysUserLicense>(*f->dm);
        w->show();
        w->SBtn_UserLinsenceClick();
        w->CBB_JSSQ_UserGroup->setCurrentIndex(w->CBB_JSSQ_UserGroup->findData(groupNo));
        w->CBB_JSSQ_UserGroupChange();
        return w;
    }
    int count(const QString& where) {
        return server->sql(QStringLiteral("SELECT COUNT(*) FROM ") + where).value(0, 0).toInt();
    }

private Q_SLOTS:
    void cleanup() {
        f.reset();
        server.reset();
    }

    void grantingATopNodeGivesItsWholeSubtree() {
        start();
        ui::DialogRecorder rec;
        auto w = page(6);
        QVERIFY(w->Pnl_Step2->isVisible());
        QCOMPARE(w->TV_ChooseList->topLevelItemCount(), 0);
        w->TV_StandByList->setCurrentItem(nodeOf(w->TV_StandByList, -6020));  // "01" 我的办公
        w->SpeedButton1Click();
        QCOMPARE(w->Lbl_sq_hit->text(), QString::fromUtf8("授权模块-操作成功"));
        // Every catalogue row of the subtree, the hidden ones and the group itself included.
        const Dataset rows =
            server->sql(QStringLiteral("SELECT l.iSerNo, l.sPara1, l.iReserve1 FROM tllSysUserLicense AS l "
                                       "WHERE l.iUserGroupNo=6 ORDER BY l.iSerNo"));
        const Dataset subtree = server->sql(
            QStringLiteral("SELECT iSerNo FROM TllMyTable_f WHERE sOwnerSortNo LIKE '01%' ORDER BY iSerNo"));
        QCOMPARE(rows.rowCount(), subtree.rowCount());
        for (qsizetype i = 0; i < rows.rowCount(); ++i) {
            const int module = rows.value(i, 0).toInt();
            QCOMPARE(module, subtree.value(i, 0).toInt());
            QCOMPARE(rows.value(i, 1).toString(), UserRights::DefaultRights(module));
        }
        QVERIFY(count(QStringLiteral("tllSysUserLicense WHERE iUserGroupNo=6 AND iSerNo=5002")) ==
                1);  // hidden
        QVERIFY(nodeOf(w->TV_ChooseList, -6020));
        QVERIFY(nodeOf(w->TV_ChooseList, 6075));

        // Revoking the group node takes them all again.
        w->TV_ChooseList->setCurrentItem(nodeOf(w->TV_ChooseList, -6020));
        w->SBtn_DeletLicenseClick();
        QCOMPARE(w->Lbl_sq_hit->text(), QString::fromUtf8("取消授权-操作成功"));
        QCOMPARE(count(QStringLiteral("tllSysUserLicense WHERE iUserGroupNo=6")), 0);
        QCOMPARE(w->TV_ChooseList->topLevelItemCount(), 0);
        QCOMPARE(rec.ids(), QStringList());
    }

    void aGrantTheDatabaseAbortsLeavesTheRightsAsTheyWere() {
        start({QStringLiteral(
                   "CREATE TRIGGER refuse_6075 BEFORE INSERT ON tllSysUserLicense WHEN NEW.iSerNo=6075 "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
               QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) VALUES "
                              "(90001, 4970, 6, '1111111111111111111111111')")});
        ui::DialogRecorder rec;
        auto w = page(6);
        w->TV_StandByList->setCurrentItem(nodeOf(w->TV_StandByList, -6020));
        w->SpeedButton1Click();
        QCOMPARE(rec.lastId(), QLatin1String(msg::GrantFailed.id));
        QVERIFY(!w->Lbl_sq_hit->isVisible());
        QCOMPARE(server
                     ->sql(QStringLiteral(
                         "SELECT iID, iSerNo, sPara1 FROM tllSysUserLicense WHERE iUserGroupNo=6"))
                     .rows,
                 (QList<QVariantList>{{90001, 4970, QStringLiteral("1111111111111111111111111")}}));
    }

    void aModulesRightsAreListedAndSaved() {
        start(
            {QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iNew, iEdit, iDelete, "
                            "iPrint, iExport, iReserve1, iReserve2, sPara1) VALUES "
                            "(90001, -6045, 6, 1, 1, 1, 1, 1, 0, 0, '0000000001111110'), "
                            "(90002, 6025, 6, 1, 0, 1, 1, 1, 0, 0, '0011011001111110000000000'), "
                            "(90003, 6071, 6, 1, 1, 1, 1, 1, 0, 0, '0000000001111110'), "
                            "(90004, 6061, 6, 1, 1, 1, 1, 1, 1, 424242, '0001000011111110000000000')")});
        ui::DialogRecorder rec;
        auto w = page(6);
        QTreeWidgetItem* bills = nodeOf(w->TV_ChooseList, 6025);
        QVERIFY(bills);
        w->TV_ChooseList->setCurrentItem(bills);
        w->TV_ChooseListClick();
        QVERIFY(w->Pnl_ModalPower->isVisible());
        QCOMPARE(
            ticked(w->LV_ModalPower),
            (QStringList{QString::fromUtf8("新增"), QString::fromUtf8("删除"), QString::fromUtf8("打印"),
                         QString::fromUtf8("导出"), QString::fromUtf8("可修改[概要]"),
                         QString::fromUtf8("可看产品成本单价和毛利"), QString::fromUtf8("销售单审核发货权限"),
                         QString::fromUtf8("可直接选择零库存产品销售")}));
        QVERIFY(!w->Pnl_LeftVX9->isVisible());

        // A 16-character string was padded when the tree was built: position 17 can be saved.
        w->TV_ChooseList->setCurrentItem(nodeOf(w->TV_ChooseList, 6071));
        w->TV_ChooseListClick();
        QTreeWidgetItem* prices = w->LV_ModalPower->topLevelItem(w->LV_ModalPower->topLevelItemCount() - 1);
        QCOMPARE(prices->text(0), QString::fromUtf8("允许查看价格信息"));
        QCOMPARE(prices->checkState(0), Qt::Unchecked);
        prices->setCheckState(0, Qt::Checked);
        w->LV_ModalPower->topLevelItem(1)->setCheckState(0, Qt::Unchecked);  // 编辑
        w->SBtn_SaveModalPowerSetClick();
        QVERIFY(!w->SBtn_SaveModalPowerSet->isEnabled());
        QVERIFY(w->Lbl_SaveDone->isVisible());
        QCOMPARE(server->sql(QStringLiteral("SELECT sPara1, iEdit FROM tllSysUserLicense WHERE iID=90003"))
                     .rows.value(0),
                 (QVariantList{QStringLiteral("00000000011011101"), 0}));

        // A granted category that no longer exists says so in red.
        w->TV_ChooseList->setCurrentItem(nodeOf(w->TV_ChooseList, 6061));
        w->TV_ChooseListClick();
        QVERIFY(w->Pnl_LeftVX9->isVisible());
        QCOMPARE(w->Edt_sMySortNo->text(), QString::fromUtf8("授权的类别已被删除(请重新授权)"));
        QCOMPARE(w->Edt_sMySortNo->palette().color(QPalette::Text), QColor(Qt::red));

        // A tree group shows no rights.
        w->TV_ChooseList->setCurrentItem(nodeOf(w->TV_ChooseList, -6045));
        w->TV_ChooseListClick();
        QVERIFY(!w->Pnl_ModalPower->isVisible());
        QCOMPARE(rec.ids(), QStringList());
    }

    void aGroupHasOneSupervisorAtMost() {
        start(
            {QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) VALUES "
                            "(90001, 6104, 5, '0001000011111110000000000')")});
        ui::DialogRecorder rec;
        auto w = page(5);
        QCOMPARE(w->Edit_UserGroupCaption->text(), QStringLiteral("zhang"));
        QVERIFY(w->Sbtn_UserGroupCaption->isEnabled());  // 6104 needs one
        f->dmNormal->runPicker = [](QDialog&) { return int(QDialog::Rejected); };
        w->PMN_UGCapt_SaveClick();  // left without a choice: the current one is set again
        QCOMPARE(rec.lastText(), QString::fromUtf8("设置[zhang]为本组[销售主管]成功"));
        server->sql(
            QStringLiteral("UPDATE tllSysUser SET sTitle='销售主管' WHERE iUserID=3"));  // a second one
        w->PMN_UGCapt_SaveClick();
        QCOMPARE(server->sql(QStringLiteral("SELECT sUserName FROM tllSysUser WHERE sTitle='销售主管'")).rows,
                 (QList<QVariantList>{{QStringLiteral("zhang")}}));

        w->PMN_UGCapt_UnSaveClick();
        QCOMPARE(rec.lastText(), QString::fromUtf8("取消[zhang]为本组[销售主管]成功"));
        QCOMPARE(w->Edit_UserGroupCaption->text(), QString());
        QCOMPARE(count(QStringLiteral("tllSysUser WHERE iUserGroupNo=5 AND sTitle<>''")), 0);
        w->PMN_UGCapt_UnSaveClick();
        QCOMPARE(rec.lastId(), QLatin1String(msg::NoSupervisorYet.id));
    }
};

ORDIX_TEST(TestRightsPage)
#include "test_rightspage.moc"
