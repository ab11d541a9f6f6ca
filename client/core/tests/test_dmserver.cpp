// The shared data module's services against a real server: the login context, the login and
// logout stamps, user names and ids (quotes included), the link tables, the number check, the user
// lists and the custom-field settings of the column catalogue.
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/dmmessages.h"
#include "dm/loginstate.h"
#include "dm/userlists.h"
#include "dm/userlookups.h"
#include "jetdate.h"
#include "testregistry.h"
#include "testserver.h"
#include "wireerror.h"

namespace {

const QStringList DmServerFixture = {
    QStringLiteral("INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (5, '销售部', 2)"),
    QStringLiteral(
        "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, iAllow, iStat, iLogCout, "
        "sTitle, iNo) VALUES "
        "(7, 'O''Brien', 5, '销售部', 1, 0, 3, '销售主管', 2), (8, '王五', 5, '销售部', 1, 1, 0, '', 3), "
        "(9, '王五', 5, '销售部', 1, 0, 0, '', 4), (10, 'gone', 5, '销售部', 0, 0, 0, '', 5)"),
    QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sName, dDate) VALUES (1, 'XS''01', '一号单', 46070)"),
    QStringLiteral("UPDATE TllMyFiled_f SET sFieldNameAli='客户等级', iFieldshow=0 WHERE iSerNo=6061 AND "
                   "sFieldName='sSelf3'"),
    QStringLiteral("UPDATE TllMyFiled_f SET sFieldNameAli='花色', iReserve1=1 WHERE iSerNo=7003 AND "
                   "sFieldName='sColor'"),
};

// Noon of 12 December 2025 is day 46003.5.
const QDateTime Noon(QDate(2025, 12, 12), QTime(12, 0));

}  // namespace

class TestDmServer : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = DmServerFixture;
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanupTestCase() { m_server.reset(); }

    void loginContextFromTheUserTables() {
        testkit::ClientFixture s(*m_server);
        TDM& dm = s.dm();
        dm.LoadLoginUser(7);
        QCOMPARE(dm.CurrentUser.userId, 7);
        QCOMPARE(dm.CurrentUser.userName, QStringLiteral("O'Brien"));
        QCOMPARE(dm.CurrentUser.userGroupNo, 5);
        QCOMPARE(dm.CurrentUser.groupName, QString::fromUtf8("销售部"));
        QCOMPARE(dm.CurrentUser.title, QString::fromUtf8("销售主管"));
        dm.LoadLoginUser(4711);
        QCOMPARE(dm.CurrentUser.userId, 7);
    }

    void loginAndLogoutStamps() {
        testkit::ClientFixture s(*m_server);
        TDM& dm = s.dm();
        dm.setClock([] { return Noon; });
        dm.UpdateUserLoginState(QStringLiteral("00-1A-2B-3C-4D-5E"), 9, LoginState::Login);
        dm.UpdateUserLoginState(QStringLiteral("00-1A-2B-3C-4D-5E"), 9, LoginState::Login);
        QTRY_COMPARE_WITH_TIMEOUT(
            m_server->sql(QStringLiteral("SELECT iLogCout FROM tllSysUser WHERE iUserID=9"))
                .value(0, 0)
                .toLongLong(),
            2, 10000);
        Dataset row =
            m_server->sql(QStringLiteral("SELECT iLogCout, iStat, dLastlogin+0 AS lastLoginDay, sReserve1, "
                                         "sLoginIP FROM tllSysUser WHERE iUserID=9"));
        QCOMPARE(row.value(0, 0).toLongLong(), 2);
        QCOMPARE(row.value(0, 1).toLongLong(), 1);
        QCOMPARE(row.value(0, 2).toDouble(), 46003.5);
        QCOMPARE(row.value(0, 3).toString(), QStringLiteral("00-1A-2B-3C-4D-5E"));
        QCOMPARE(row.value(0, 4).toString(), TDM::GetLocalIp());

        dm.setClock([] { return Noon.addSecs(3600); });
        dm.UpdateUserLoginState(QString(), 9, LoginState::Logout);
        row = m_server->sql(QStringLiteral(
            "SELECT iLogCout, iStat, dLastlogout+0 AS lastLogoutDay FROM tllSysUser WHERE iUserID=9"));
        QCOMPARE(row.value(0, 0).toLongLong(), 2);
        QCOMPARE(row.value(0, 1).toLongLong(), 0);
        QCOMPARE(jetdate::toDateTime(row.value(0, 2).toDouble()), Noon.addSecs(3600));
    }

    // Another writer holds the database: the login goes on at once, and its stamp is written once the
    // writer lets go; the logout stamp comes after it.
    void theLoginStampWaitsForTheWriterInTheBackground() {
        testkit::ClientFixture s(*m_server);
        TDM& dm = s.dm();
        const auto count = [this] {
            return m_server->sql(QStringLiteral("SELECT iLogCout FROM tllSysUser WHERE iUserID=7"))
                .value(0, 0)
                .toLongLong();
        };
        const qint64 before = count();
        auto lock = testkit::TestServer::lockForWrites(m_server->databasePath(), 3000);
        QVERIFY(lock->taken());
        QElapsedTimer t;
        t.start();
        dm.UpdateUserLoginState(QStringLiteral("00-1A-2B-3C-4D-5E"), 7, LoginState::Login);
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(count(), before);
        lock->join();
        QTRY_COMPARE_WITH_TIMEOUT(count(), before + 1, 20000);
        dm.UpdateUserLoginState(QString(), 7, LoginState::Logout);
        QCOMPARE(m_server->sql(QStringLiteral("SELECT iStat FROM tllSysUser WHERE iUserID=7"))
                     .value(0, 0)
                     .toLongLong(),
                 0);
    }

    void namesToIds() {
        testkit::ClientFixture s(*m_server);
        TdmNormal& dmNormal = s.dmNormal();
        QCOMPARE(dmNormal.UserIdByName(QStringLiteral("O'Brien")), 7);
        QCOMPARE(dmNormal.UserIdByName(QStringLiteral("nobody")), -10);
        QCOMPARE(dmNormal.UserNamesToIds(QString::fromUtf8("王五;O'Brien")), QStringLiteral("9,7"));
        // Commas win over semicolons; unknown names drop out.
        QCOMPARE(dmNormal.UserNamesToIds(QString::fromUtf8("O'Brien,王五;nobody,nobody")),
                 QStringLiteral("7"));
        QCOMPARE(dmNormal.UserNamesToIds(QStringLiteral("  ")), QString());
    }

    void cardAddressText() {
        QCOMPARE(UserLookups::BytesToDashedHex(QByteArray::fromHex("001a2b3c4d5e")),
                 QStringLiteral("00-1A-2B-3C-4D-5E"));
        const QString mine = TdmNormal::GetMacAddress();
        QVERIFY2(
            mine.isEmpty() ||
                QRegularExpression(QStringLiteral("^[0-9A-F]{2}(-[0-9A-F]{2})+$")).match(mine).hasMatch(),
            qPrintable(mine));
    }

    void linkedUsers() {
        testkit::ClientFixture s(*m_server);
        TdmNormal& dmNormal = s.dmNormal();
        dmNormal.AddLinkedUsers(31, QString::fromUtf8("O'Brien,王五"), QStringLiteral("tCancUsers"));
        dmNormal.AddLinkedUsers(32, QStringLiteral("admin"), QStringLiteral("tCancUsers"));
        QCOMPARE(dmNormal.GetLinkedUsers(31, QStringLiteral("tCancUsers")),
                 QString::fromUtf8("O'Brien,王五"));
        QCOMPARE(dmNormal.GetLinkedUsers(33, QStringLiteral("tCancUsers")), QString());

        const auto refused = [&](const std::function<void()>& call) {
            try {
                call();
            } catch (const WireError& e) {
                return e.errorClass() == WireError::Class::BadRequest;
            }
            return false;
        };
        QVERIFY(refused([&] { dmNormal.GetLinkedUsers(31, QStringLiteral("tCancUsers WHERE 1=1 --")); }));
        QVERIFY(refused(
            [&] { dmNormal.AddLinkedUsers(31, QStringLiteral("x"), QStringLiteral("tCancUsers;")); }));
    }

    void numberCheck() {
        testkit::ClientFixture s(*m_server);
        TdmNormal& dmNormal = s.dmNormal();
        ui::DialogRecorder rec;
        QCOMPARE(dmNormal.CheckNumberExists(QStringLiteral("XS'01"), QStringLiteral("tlsalebill"), 6025),
                 QString::fromUtf8("编号[XS'01]已经存在2026-02-17"));
        QCOMPARE(dmNormal.CheckNumberExists(QStringLiteral("xs'01"), QStringLiteral("TLSaleBill"), 6102),
                 QString::fromUtf8("编号[XS'01]已经存在一号单"));
        QCOMPARE(dmNormal.CheckNumberExists(QStringLiteral("XS'02"), QStringLiteral("tlsalebill"), 6025),
                 QString());
        // A module whose own row names no such table still checks a table another row names.
        QCOMPARE(dmNormal.CheckNumberExists(QStringLiteral("XS'01"), QStringLiteral("tlsalebill"), 9999),
                 QString::fromUtf8("编号[XS'01]已经存在一号单"));
        QCOMPARE(rec.entries().size(), 0);

        QCOMPARE(dmNormal.CheckNumberExists(QStringLiteral("1"), QStringLiteral("tllSysUser"), 6025),
                 std::nullopt);
        QCOMPARE(dmNormal.CheckNumberExists(QStringLiteral("1"),
                                            QStringLiteral("tlsalebill WHERE 1=1 OR sNo"), 6025),
                 std::nullopt);
        const QString badTable = QString::fromLatin1(client::msg::CheckNumberBadTable.id);
        QCOMPARE(rec.ids(), (QStringList{badTable, badTable}));
    }

    void userListsAndGroups() {
        testkit::ClientFixture s(*m_server);
        TDM& dm = s.dm();
        QComboBox combo;
        dm.FillUserCombo(combo, 1);
        QCOMPARE(combo.count(), 1);
        QCOMPARE(combo.itemText(0), QString::fromUtf8("王五"));
        QCOMPARE(combo.itemData(0).toLongLong(), 8);
        dm.FillUserCombo(combo, 0);
        QCOMPARE(combo.count(), 4);
        QVERIFY(combo.findText(QStringLiteral("gone")) < 0);

        QTreeWidget list;
        QCOMPARE(dm.FillUserListView(list, UserLists::AllWithState), 4);
        QTreeWidgetItem* obrien = list.findItems(QStringLiteral("O'Brien"), Qt::MatchExactly).value(0);
        QVERIFY(obrien);
        QCOMPARE(obrien->text(1), QString::fromUtf8("离线"));
        QCOMPARE(obrien->data(0, Qt::UserRole).toLongLong(), 7);
        QCOMPARE(list.findItems(QString::fromUtf8("王五"), Qt::MatchExactly).value(0)->text(1),
                 QString::fromUtf8("在线"));
        QCOMPARE(dm.FillUserListView(list, UserLists::Offline), 3);
        QCOMPARE(list.topLevelItem(1)->text(0), QStringLiteral("O'Brien"));
        QCOMPARE(list.topLevelItem(1)->text(1), QString::fromUtf8("销售部"));
        QCOMPARE(list.headerItem()->text(2), QString::fromUtf8("登陆"));

        QCOMPARE(dm.GetGroupUserNames(5), QString::fromUtf8("O'Brien,王五,王五"));
        QCOMPARE(dm.GetGroupUserNames(99), QString());
    }

    void cachedPhotoByUserId() {
        testkit::ClientFixture s(*m_server);
        TDM& dm = s.dm();
        QLabel image;
        QVERIFY(!dm.LoadUserPhoto(image, QStringLiteral("O'Brien"), -1));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(QDir().mkpath(s.folder().filePath(QStringLiteral("data/myuicon"))));
        QVERIFY(picture.save(s.folder().filePath(QStringLiteral("data/myuicon/7.jpg")), "JPG"));
        QVERIFY(dm.LoadUserPhoto(image, QStringLiteral("O'Brien"), -1));
        QCOMPARE(image.toolTip(), QStringLiteral("O'Brien"));
        QCOMPARE(image.pixmap().size(), QSize(4, 4));
    }

    void customFieldCaptionsOnTheForm() {
        testkit::ClientFixture s(*m_server);
        TDM& dm = s.dm();
        QWidget form;
        auto* self3 = new QLabel(QStringLiteral("old"), &form);
        self3->setObjectName(QStringLiteral("Lbl_sSelf3"));
        auto* nested = new QWidget(&form);
        auto* self1 = new QLabel(QStringLiteral("old"), nested);
        self1->setObjectName(QStringLiteral("Lbl_sself1"));
        dm.ApplyCustomFieldCaptions(6061, form, 0);
        QCOMPARE(self3->text(), QStringLiteral("old"));
        dm.ApplyCustomFieldCaptions(6061, form, 1);
        QCOMPARE(self3->text(), QString::fromUtf8("客户等级"));
        QCOMPARE(self1->text(), QString::fromUtf8("自定义一"));
    }

    void customFieldAndAttributeSettings() {
        testkit::ClientFixture s(*m_server);
        TDM& dm = s.dm();
        ui::DialogRecorder rec;
        dm.LoadCustomFieldSettings(6061);
        const TAllCustomByself& customers = dm.CustomFieldSettings[DmRunValues::Customers];
        QVERIFY(customers.fields[2].inUse);
        QCOMPARE(customers.fields[2].caption, QString::fromUtf8("客户等级"));
        QVERIFY(!customers.fields[3].inUse);
        QCOMPARE(customers.fields[0].caption, QString::fromUtf8("自定义一"));

        dm.LoadProductAttributeSettings();
        QVERIFY(dm.ProductLineSettings.colourShown);
        QCOMPARE(dm.ProductLineSettings.colourCaption, QString::fromUtf8("花色"));
        QVERIFY(!dm.ProductLineSettings.sizeShown);

        QVERIFY(dm.IsModuleFieldEnabled(QStringLiteral("sColor"), 7003));
        QVERIFY(!dm.IsModuleFieldEnabled(QStringLiteral("sSize"), 7003));
        QVERIFY(!dm.IsModuleFieldEnabled(QStringLiteral("sNoSuchColumn'"), 7003));
        QCOMPARE(rec.entries().size(), 0);
    }
};

ORDIX_TEST(TestDmServer)
#include "test_dmserver.moc"
