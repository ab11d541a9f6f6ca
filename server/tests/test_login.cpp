// The login and password functions through a real server: the login's steps in their order, the
// stored forms of passwords, the password changes, the administration's password column and reset,
// and the administrator's password check.
#include <QElapsedTimer>
#include <QTest>
#include <tuple>

#include "accountfixture.h"
#include "loginthrottle.h"
#include "passwordhash.h"
#include "rawconnection.h"
#include "serverprocess.h"
#include "stringcodec.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "thrownclass.h"
#include "wirefile.h"

using namespace accountfixture;

namespace {

QString hashPrefix() {
    return QStringLiteral("pbkdf2-sha256$");
}

// A write a user of the demo's office sends as the client would, and whether it is his to make.
struct WriteCase {
    const char* what;
    qint64 user;
    QList<BatchStatement> statements;  // more than one: a batch
    bool allowed;
    const char* right = "用户授权";  // what a refusal names
};

QList<BatchStatement> one(const QString& sql) {
    return {{sql, {}, {}}};
}

// Each case from a session of its own: an allowed write changes the tables, a refused one names
// the right it lacks and leaves every one of them as it was.
void checkWrites(const testkit::ServerProcess& server, const QStringList& tables,
                 const QList<WriteCase>& cases) {
    const auto state = [&] {
        QList<QList<QVariantList>> all;
        for (const QString& t : tables)
            all << server.sql(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t)).rows;
        return all;
    };
    for (const WriteCase& c : cases) {
        WireClient client(QStringLiteral("127.0.0.1"), server.port());
        client.setToken(server.login(c.user));
        QVERIFY2(!client.token().isEmpty(), c.what);
        const auto before = state();
        QString message;
        qint64 written = 0;
        const WireError::Class thrown = testkit::thrownClass(
            [&] {
                written = c.statements.size() == 1
                              ? client.execute(c.statements[0].statement, c.statements[0].params)
                              : client.batch(c.statements);
            },
            &message);
        if (c.allowed) {
            QVERIFY2(thrown == WireError::Class(0), qPrintable(QString::fromUtf8(c.what) + u": " + message));
            QVERIFY2(written > 0, c.what);
            QVERIFY2(state() != before, c.what);
        } else {
            QVERIFY2(thrown == WireError::Class::Refused,
                     qPrintable(QString::fromUtf8(c.what) + u": " + message));
            QVERIFY2(message.contains(QString::fromUtf8(c.right)),
                     qPrintable(QString::fromUtf8(c.what) + u": " + message));
            QVERIFY2(state() == before, c.what);
        }
    }
}

}  // namespace

class TestLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row: statements run on the started server, then one login and the step it stops at.
    void loginSteps_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<qint64>("userId");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("address");
        QTest::addColumn<qint64>("version");
        QTest::addColumn<QString>("step");
        const QStringList none;
        const QString buildTooOld = QStringLiteral("UPDATE Tllistp SET iPara6=200908 WHERE iID=-1");
        const QString minVersion800 = QStringLiteral("UPDATE Tllistp SET iPara4=800 WHERE sPara1='1000161'");
        QTest::newRow("admin without password")
            << none << 1ll << QString() << OtherAddress << 712ll << QStringLiteral("ok");
        QTest::newRow("no password, something typed")
            << none << 2ll << QStringLiteral("x") << OtherAddress << 712ll << QStringLiteral("password");
        QTest::newRow("right password")
            << none << 4ll << QStringLiteral("pw4") << OtherAddress << 712ll << QStringLiteral("ok");
        QTest::newRow("blanks around it are ignored")
            << none << 4ll << QStringLiteral(" pw4  ") << OtherAddress << 712ll << QStringLiteral("ok");
        QTest::newRow("wrong password")
            << none << 4ll << QStringLiteral("pw5") << OtherAddress << 712ll << QStringLiteral("password");
        QTest::newRow("wrong letter case")
            << none << 4ll << QStringLiteral("PW4") << OtherAddress << 712ll << QStringLiteral("password");
        QTest::newRow("disabled user")
            << none << 5ll << QString() << OtherAddress << 712ll << QStringLiteral("password");
        QTest::newRow("unknown user")
            << none << 99ll << QString() << OtherAddress << 712ll << QStringLiteral("password");
        QTest::newRow("bound, other computer")
            << none << 3ll << QString() << OtherAddress << 712ll << QStringLiteral("binding");
        QTest::newRow("bound, its computer")
            << none << 3ll << QString() << BoundAddress << 712ll << QStringLiteral("ok");
        QTest::newRow("binding comes before the password")
            << none << 3ll << QStringLiteral("wrong") << OtherAddress << 712ll << QStringLiteral("binding");
        QTest::newRow("admin is never held to a computer")
            << QStringList{QStringLiteral("UPDATE tllSysUser SET iReserve4=1, sReserve1='X' WHERE iUserID=1")}
            << 1ll << QString() << OtherAddress << 712ll << QStringLiteral("ok");
        QTest::newRow("server build 200908") << QStringList{buildTooOld} << 1ll << QString() << OtherAddress
                                             << 712ll << QStringLiteral("serverBuild");
        QTest::newRow("server build 200909")
            << QStringList{QStringLiteral("UPDATE Tllistp SET iPara6=200909 WHERE iID=-1")} << 1ll
            << QString() << OtherAddress << 712ll << QStringLiteral("ok");
        QTest::newRow("no version row is build 0")
            << QStringList{QStringLiteral("DELETE FROM Tllistp WHERE iID=-1")} << 1ll << QString()
            << OtherAddress << 712ll << QStringLiteral("serverBuild");
        QTest::newRow("server build before client version")
            << QStringList{buildTooOld, minVersion800} << 1ll << QString() << OtherAddress << 712ll
            << QStringLiteral("serverBuild");
        QTest::newRow("client below the lowest") << QStringList{minVersion800} << 1ll << QString()
                                                 << OtherAddress << 712ll << QStringLiteral("clientTooOld");
        QTest::newRow("client version before the password")
            << QStringList{minVersion800} << 4ll << QStringLiteral("wrong") << OtherAddress << 712ll
            << QStringLiteral("clientTooOld");
        QTest::newRow("client above the highest")
            << QStringList{QStringLiteral("UPDATE Tllistp SET iPara5=711 WHERE sPara1='1000161'")} << 1ll
            << QString() << OtherAddress << 712ll << QStringLiteral("clientTooNew");
        QTest::newRow("client at the highest")
            << QStringList{QStringLiteral("UPDATE Tllistp SET iPara5=712 WHERE sPara1='1000161'")} << 1ll
            << QString() << OtherAddress << 712ll << QStringLiteral("ok");
        QTest::newRow("lowest 470 lets 712 in")
            << none << 1ll << QString() << OtherAddress << 712ll << QStringLiteral("ok");
        QTest::newRow("below 470") << none << 1ll << QString() << OtherAddress << 469ll
                                   << QStringLiteral("clientTooOld");
    }
    void loginSteps() {
        QFETCH(QStringList, setup);
        QFETCH(qint64, userId);
        QFETCH(QString, password);
        QFETCH(QString, address);
        QFETCH(qint64, version);
        QFETCH(QString, step);
        testkit::TestServer server;
        QVERIFY2(accountfixture::start(server), qPrintable(server.error()));
        for (const QString& s : setup) server.sql(s);
        auto c = server.anonymousClient();
        const QVariantMap answer = login(*c, userId, password, address, version);
        QCOMPARE(accountfixture::step(answer), step);
        // Without its token the client is still not logged in.
        QCOMPARE(testkit::thrownClass([&] { c->query(QStringLiteral("SELECT * FROM Tllistp")); }),
                 WireError::Class::NotLoggedIn);
        if (step != u"ok") QVERIFY(!answer.contains(QStringLiteral("token")));
    }

    void answersWhatTheMessagesNeed() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        auto c = server.anonymousClient();

        const QVariantMap ok = login(*c, 4, QStringLiteral("pw4"));
        QCOMPARE(ok.value(QStringLiteral("userId")).toLongLong(), 4);
        QCOMPARE(ok.value(QStringLiteral("userName")).toString(), QStringLiteral("王五"));
        QCOMPARE(ok.value(QStringLiteral("userGroupNo")).toLongLong(), 7);
        QCOMPARE(ok.value(QStringLiteral("groupName")).toString(), QStringLiteral("销售"));
        QCOMPARE(ok.value(QStringLiteral("title")).toString(), QStringLiteral("销售主管"));
        c->setToken(ok.value(QStringLiteral("token")).toByteArray());
        QCOMPARE(c->count(QStringLiteral("SELECT * FROM tllSysUser")), 5);

        QCOMPARE(login(*c, 3, QString()).value(QStringLiteral("userName")).toString(),
                 QStringLiteral("李四"));
        server.sql(QStringLiteral("UPDATE Tllistp SET iPara4=800 WHERE sPara1='1000161'"));
        const QVariantMap old = login(*c, 1, QString());
        QCOMPARE(old.value(QStringLiteral("minClientVersion")).toLongLong(), 800);
        QCOMPARE(old.value(QStringLiteral("clientVersion")).toLongLong(), 712);
        server.sql(QStringLiteral("UPDATE Tllistp SET iPara6=200000 WHERE iID=-1"));
        const QVariantMap build = login(*c, 1, QString());
        QCOMPARE(build.value(QStringLiteral("serverBuild")).toLongLong(), 200000);
        QCOMPARE(build.value(QStringLiteral("requiredServerBuild")).toLongLong(), 200909);
        QCOMPARE(testkit::thrownClass([&] { c->function(QStringLiteral("login"), {QStringLiteral("x")}); }),
                 WireError::Class::BadRequest);
    }

    void wrongPasswordIsAnsweredLate() {
        testkit::TestServer::Options o;
        o.wrongPasswordDelayMs = 300;
        testkit::TestServer server(o);
        QVERIFY(accountfixture::start(server));
        auto c = server.anonymousClient();
        QElapsedTimer t;
        t.start();
        QCOMPARE(step(login(*c, 4, QStringLiteral("nope"))), QStringLiteral("password"));
        QVERIFY(t.elapsed() >= 300);
    }

    // Repeated wrong passwords wait longer each time, counted by the account and by the address; a
    // right password starts both counts again.
    void repeatedWrongPasswordsWaitLonger() {
        testkit::TestServer::Options o;
        o.wrongPasswordDelayMs = 100;
        o.wrongPasswordMaxDelayMs = 400;
        testkit::TestServer server(o);
        QVERIFY(accountfixture::start(server));
        auto c = server.anonymousClient();
        const auto timed = [&](qint64 user, const QString& typed) {
            QElapsedTimer t;
            t.start();
            const QString s = step(login(*c, user, typed));
            return std::pair<QString, qint64>{s, t.elapsed()};
        };
        const auto [first, firstMs] = timed(4, QStringLiteral("nope"));
        QCOMPARE(first, QStringLiteral("password"));
        QVERIFY(firstMs >= 100);
        QVERIFY(timed(4, QStringLiteral("nope")).second >= 200);
        // Another account from the same address: the address has failed twice already.
        QVERIFY(timed(2, QStringLiteral("nope")).second >= 400);
        QCOMPARE(timed(4, QStringLiteral("pw4")).first, QStringLiteral("ok"));
        const auto [after, afterMs] = timed(4, QStringLiteral("nope"));
        QCOMPARE(after, QStringLiteral("password"));
        QVERIFY2(afterMs >= 100 && afterMs < 350, qPrintable(QString::number(afterMs)));
    }

    // However long the account is slowed, each attempt is answered well within the client's wait
    // as a wrong password; past the hold the answer says how long to wait, and until then no
    // password is tried, not even the right one. The connection stays usable throughout.
    void slowedLoginsAreAnsweredWithinTheClientsWait() {
        testkit::TestServer::Options o;
        o.wrongPasswordDelayMs = 2000;
        o.wrongPasswordMaxDelayMs = 600000;
        testkit::TestServer server(o);
        QVERIFY(accountfixture::start(server));
        auto c = server.anonymousClient();
        c->setRequestTimeout(LoginThrottle::MaxHoldMs + 2000);
        bool told = false;
        const auto attempt = [&](const QString& typed) {
            QElapsedTimer t;
            t.start();
            const QVariantMap a = login(*c, 4, typed);
            told = a.value(QStringLiteral("locked")).toBool();
            return std::tuple{step(a), a.value(QStringLiteral("retryAfterSeconds")).toInt(), t.elapsed()};
        };
        // 2 s, 4 s, then 8 s: held 5 s, 3 s to wait after the answer.
        QCOMPARE(std::get<1>(attempt(QStringLiteral("nope"))), 0);
        QCOMPARE(std::get<1>(attempt(QStringLiteral("nope"))), 0);
        const auto [third, thirdWait, thirdMs] = attempt(QStringLiteral("nope"));
        QCOMPARE(third, QStringLiteral("password"));
        QCOMPARE(thirdWait, 3);
        QVERIFY(!told);  // tried, and wrong
        QVERIFY2(thirdMs >= LoginThrottle::MaxHoldMs, qPrintable(QString::number(thirdMs)));
        const auto [locked, lockedWait, lockedMs] = attempt(QStringLiteral("pw4"));
        QCOMPARE(locked, QStringLiteral("password"));
        QVERIFY(told);  // not tried at all
        QVERIFY2(lockedWait >= 1 && lockedWait <= 3, qPrintable(QString::number(lockedWait)));
        QVERIFY2(lockedMs < 4000, qPrintable(QString::number(lockedMs)));
        QTest::qWait(lockedWait * 1000 + 100);
        QCOMPARE(std::get<0>(attempt(QStringLiteral("pw4"))), QStringLiteral("ok"));
    }

    void codecFormIsAcceptedOnceThenHashed() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        const QString coded = StringCodec().encode(QStringLiteral("旧密码"));
        server.sql(QStringLiteral("UPDATE tllSysUser SET sPassword='%1' WHERE iUserID=2").arg(coded));
        auto c = server.anonymousClient();
        QCOMPARE(step(login(*c, 2, QStringLiteral("旧密"))), QStringLiteral("password"));
        QCOMPARE(storedPassword(server, 2), coded);
        QCOMPARE(step(login(*c, 2, QStringLiteral("旧密码"))), QStringLiteral("ok"));
        QVERIFY(storedPassword(server, 2).startsWith(hashPrefix()));
        QCOMPARE(step(login(*c, 2, QStringLiteral("旧密码"))), QStringLiteral("ok"));
        QCOMPARE(step(login(*c, 2, QString())), QStringLiteral("password"));
    }

    // An undecodable value let an empty password in; it now opens nothing.
    void unreadablePasswordRefusesEveryLogin() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        server.sql(QStringLiteral("UPDATE tllSysUser SET sPassword='ZZ-not-coded' WHERE iUserID=2"));
        server.sql(
            QStringLiteral("UPDATE tllSysUser SET sPassword='pbkdf2-sha256$1000$@@$@@' WHERE iUserID=1"));
        auto c = server.anonymousClient();
        for (const QString& typed : {QString(), QStringLiteral("ZZ-not-coded")})
            QCOMPARE(step(login(*c, 2, typed)), QStringLiteral("password"));
        QCOMPARE(step(login(*c, 1, QString())), QStringLiteral("password"));
        c->setToken(server.sessionFor(1, QStringLiteral("admin")));
        QCOMPARE(c->function(QStringLiteral("verifyadminpassword"), {QString()}).value.toBool(), false);
    }

    void changeAtLoginStoresAHashTheLoginAccepts() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        auto c = server.anonymousClient();
        const auto change = [&](qint64 id, const QString& old, const QString& now,
                                const QString& address = OtherAddress) {
            return c->function(QStringLiteral("changepasswordatlogin"), {id, old, now, address})
                .value.toString();
        };
        QCOMPARE(change(2, QString(), QStringLiteral("  新的 ")), QStringLiteral("ok"));
        QVERIFY(storedPassword(server, 2).startsWith(hashPrefix()));
        QCOMPARE(step(login(*c, 2, QString())), QStringLiteral("password"));
        QCOMPARE(step(login(*c, 2, QStringLiteral("新的"))), QStringLiteral("ok"));

        QCOMPARE(change(4, QStringLiteral("wrong"), QStringLiteral("x")), QStringLiteral("password"));
        QCOMPARE(change(4, QStringLiteral("pw4"), QStringLiteral("  ")), QStringLiteral("empty"));
        QCOMPARE(change(3, QString(), QStringLiteral("x")), QStringLiteral("binding"));
        QCOMPARE(change(5, QString(), QStringLiteral("x")), QStringLiteral("password"));
        QCOMPARE(step(login(*c, 4, QStringLiteral("pw4"))), QStringLiteral("ok"));
        QCOMPARE(change(3, QString(), QStringLiteral("x"), BoundAddress), QStringLiteral("ok"));
    }

    void sessionChangeStoresAHashTheLoginAccepts() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        auto c = server.anonymousClient();
        c->setToken(login(*c, 4, QStringLiteral("pw4")).value(QStringLiteral("token")).toByteArray());
        const auto change = [&](const QString& old, const QString& now) {
            return c->function(QStringLiteral("changepassword"), {old, now}).value.toString();
        };
        QCOMPARE(c->function(QStringLiteral("haspassword")).value.toBool(), true);
        QCOMPARE(change(QStringLiteral("pw5"), QStringLiteral("neu")), QStringLiteral("password"));
        QCOMPARE(change(QStringLiteral("pw4"), QString()), QStringLiteral("empty"));
        QCOMPARE(change(QStringLiteral(" pw4 "), QStringLiteral("neu")), QStringLiteral("password"));
        QCOMPARE(change(QStringLiteral("pw4"), QStringLiteral("neu")), QStringLiteral("ok"));
        QVERIFY(storedPassword(server, 4).startsWith(hashPrefix()));
        QCOMPARE(step(login(*c, 4, QStringLiteral("pw4"))), QStringLiteral("password"));
        QCOMPARE(step(login(*c, 4, QStringLiteral("neu"))), QStringLiteral("ok"));

        // A user without a password changes it with an empty old one.
        c->setToken(server.sessionFor(2, QStringLiteral("张三")));
        QCOMPARE(c->function(QStringLiteral("haspassword")).value.toBool(), false);
        QCOMPARE(change(QString(), QStringLiteral("first")), QStringLiteral("ok"));
        QCOMPARE(c->function(QStringLiteral("haspassword")).value.toBool(), true);
    }

    void clientStatementsNeverSeeOrWritePasswords() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        auto c = server.client();
        const Dataset d = c->query(QStringLiteral("SELECT sPassword FROM tllSysUser WHERE iUserID=4"));
        QCOMPARE(d.rowCount(), 1);
        QVERIFY(d.value(0, 0).isNull());
        QCOMPARE(testkit::thrownClass([&] {
                     c->execute(QStringLiteral("UPDATE tllSysUser SET sPassword='' WHERE iUserID=4"));
                 }),
                 WireError::Class::Refused);
        QVERIFY(storedPassword(server, 4).startsWith(hashPrefix()));
    }

    void passwordColumnAndResetFollowTheGroupsModules() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        auto c = server.anonymousClient();
        const auto as = [&](qint64 id, const QString& name) { c->setToken(server.sessionFor(id, name)); };
        const auto reset = [&](qint64 id) {
            return c->function(QStringLiteral("resetpassword"), {id}).value;
        };
        const auto withPassword = [&] {
            return c->function(QStringLiteral("userswithpassword")).value.toList();
        };

        as(2, QStringLiteral("张三"));  // group 8: neither -1004 nor -1005
        QCOMPARE(testkit::thrownClass(withPassword), WireError::Class::Refused);
        QCOMPARE(testkit::thrownClass([&] { reset(4); }), WireError::Class::Refused);
        as(4, QStringLiteral("王五"));  // group 7: -1004 only
        QCOMPARE(withPassword(), QVariantList{4ll});
        QCOMPARE(testkit::thrownClass([&] { reset(4); }), WireError::Class::Refused);
        QVERIFY(storedPassword(server, 4).startsWith(hashPrefix()));

        c->setToken(server.token());  // the administrator: group 0 holds -1005
        QCOMPARE(testkit::thrownClass([&] { reset(1); }), WireError::Class::Refused);
        server.host()->accounts().setPassword(1, QStringLiteral("adm"));
        QCOMPARE(withPassword(), (QVariantList{1ll, 4ll}));
        QCOMPARE(testkit::thrownClass([&] { reset(1); }), WireError::Class::Refused);
        QVERIFY(storedPassword(server, 1).startsWith(hashPrefix()));
        QCOMPARE(reset(4).toBool(), true);
        QCOMPARE(reset(99).toBool(), false);
        QCOMPARE(storedPassword(server, 4), QString());
        QCOMPARE(step(login(*c, 4, QString())), QStringLiteral("ok"));
    }

    // Disabling and deleting a user: the administrator or a group holding -1005, never the
    // administrator's row, and the user's sessions end with it.
    void disableAndDeleteFollowTheGroupsModules() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        server.sql(QStringLiteral(
            "INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) VALUES (9002, -1005, 8, '')"));
        auto c = server.anonymousClient();
        const auto call = [&](const char* f, qint64 id) {
            return c->function(QLatin1String(f), {id}).value.toBool();
        };
        const auto allowed = [&](qint64 id) {
            return server.sql(QStringLiteral("SELECT iAllow FROM tllSysUser WHERE iUserID=%1").arg(id))
                .value(0, 0)
                .toInt();
        };
        const QByteArray wangSession = server.sessionFor(4, QStringLiteral("王五"));

        c->setToken(wangSession);  // group 7: -1004 only
        QCOMPARE(testkit::thrownClass([&] { call("disableuser", 2); }), WireError::Class::Refused);
        QCOMPARE(testkit::thrownClass([&] { call("deleteuser", 2); }), WireError::Class::Refused);
        QCOMPARE(allowed(2), 1);

        c->setToken(server.sessionFor(2, QStringLiteral("张三")));  // group 8 now holds -1005
        QCOMPARE(testkit::thrownClass([&] { call("disableuser", 1); }), WireError::Class::Refused);
        QCOMPARE(testkit::thrownClass([&] { call("deleteuser", 1); }), WireError::Class::Refused);
        QCOMPARE(allowed(1), 1);
        QCOMPARE(call("disableuser", 4), true);
        QCOMPARE(allowed(4), 0);
        QCOMPARE(call("disableuser", 99), false);
        QCOMPARE(call("deleteuser", 3), true);
        QCOMPARE(
            server.sql(QStringLiteral("SELECT COUNT(*) FROM tllSysUser WHERE iUserID=3")).value(0, 0).toInt(),
            0);

        // The disabled user's session is gone: his next request is not logged in.
        c->setToken(wangSession);
        QCOMPARE(testkit::thrownClass([&] { c->function(QStringLiteral("haspassword")); }),
                 WireError::Class::NotLoggedIn);
        QCOMPARE(step(login(*c, 4, QStringLiteral("pw4"))), QStringLiteral("password"));
    }

    // What grants rights (the users' groups, names, enabled flags and bindings, the groups, the
    // groups' rights) is written by statements only from a session holding the user administration,
    // over the wire of a server process on the demo's office: 李娜 (销售部) is refused, naming the
    // right, and nothing is written, a refused statement failing its whole batch; her own login
    // state goes through; 周明 (系统管理) and the administrator write them.
    void onlyTheUserAdministrationWritesRights() {
        testkit::ServerProcess::Options o;
        o.demo = true;
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString loginState = QStringLiteral(
            "UPDATE tllSysUser SET "
            "sLoginIP=:asLoginIP,iStat=:aiStat,iLogCout=iLogCout+1,dLastlogin=:adLastlogin,"
            "sReserve1=:asReserve1 WHERE iUserID=:aiUserID");
        const SqlParams lina{{QStringLiteral("asLoginIP"), QStringLiteral("10.0.0.9")},
                             {QStringLiteral("aiStat"), 1},
                             {QStringLiteral("adLastlogin"), QDateTime(QDate(2026, 3, 2), QTime(9, 0))},
                             {QStringLiteral("asReserve1"), QStringLiteral("00-11-22-33-44-55")},
                             {QStringLiteral("aiUserID"), 9}};
        const QString newRights = QStringLiteral(
            "INSERT INTO tllSysUserLicense "
            "(iID,iSerNo,iUserGroupNo,iNew,iEdit,iDelete,iPrint,iExport,sPara1) "
            "VALUES (99001,-6027,2,1,1,1,1,1,'1111111111111111111111111')");
        checkWrites(
            server,
            {QStringLiteral("tllSysUser"), QStringLiteral("tllSysUserGroup"),
             QStringLiteral("tllSysUserLicense")},
            {
                {"her own group", 9,
                 one(QStringLiteral("UPDATE tllSysUser SET iUserGroupNo=0 WHERE iUserID=9")), false},
                {"another's enabled flag", 9,
                 one(QStringLiteral("UPDATE tllSysUser SET iAllow=0 WHERE iUserID=12")), false},
                {"the administrator's name", 9,
                 one(QStringLiteral("UPDATE tllSysUser SET sUserName='Admin' WHERE iUserID=9")), false},
                {"a new user", 9,
                 one(QStringLiteral("INSERT INTO tllSysUser (iUserID,sUserName,iUserGroupNo,iAllow) VALUES "
                                    "(99,'新人',0,1)")),
                 false},
                {"a module for her group", 9, one(newRights), false},
                {"her group's rights", 9,
                 one(QStringLiteral(
                     "UPDATE tllSysUserLicense SET iNew=1,iEdit=1,iDelete=1,iPrint=1,iExport=1 "
                     "WHERE iUserGroupNo=2")),
                 false},
                {"a group", 9, one(QStringLiteral("DELETE FROM tllSysUserGroup WHERE iUserGroupNo=5")),
                 false},
                {"a binding beside her login state",
                 9,
                 {{loginState, lina, {}},
                  {QStringLiteral("UPDATE tllSysUser SET iReserve4=1 WHERE iUserID=8"), {}, {}}},
                 false},
                {"her login state", 9, {{loginState, lina, {}}}, true},
                {"周明 disables a user", 7,
                 one(QStringLiteral("UPDATE tllSysUser SET iAllow=0 WHERE iUserID=12")), true},
                {"the administrator renames a group",
                 1,
                 {{QStringLiteral("UPDATE tllSysUserGroup SET sUGroupName='行政' WHERE iUserGroupNo=5"),
                   {},
                   {}},
                  {QStringLiteral("UPDATE tllSysUser SET sUGroupName='行政' WHERE iUserGroupNo=5"), {}, {}}},
                 true},
                {"the administrator grants a module", 1, one(newRights), true},
            });
    }

    // The settings every client is built from (version rows, module and column catalogues, related
    // modules, lookup kinds, the server's id counters, the system switches of inisys) and another
    // user's login row are written, as the rights are, only by a session holding the user
    // administration, however the statement is formed, and so is a module's id counter set back
    // outside the data initialisation; what ordinary work writes of them (a list's column layout,
    // the demo flag, an attachment row, the session's own login row) goes through. Uploads into the folders
    // every client downloads from are the administration's too.
    void onlyTheUserAdministrationWritesTheSettings() {
        testkit::ServerProcess::Options o;
        o.demo = true;
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString ownState = QStringLiteral(
            "UPDATE tllSysUser SET "
            "sLoginIP='10.0.0.9',iStat=1,iLogCout=iLogCout+1,sReserve1='00-11-22-33-44-55' "
            "WHERE iUserID=9");
        const QString bindChen =
            QStringLiteral("UPDATE tllSysUser SET sReserve1='66-66-66-66-66-66' WHERE iUserID=11");
        const QString loginList = QStringLiteral("UPDATE inisys SET iPara1=1 WHERE iID=-106");
        const QString hideProducts = QStringLiteral("UPDATE TllMyTable_f SET ishow=0 WHERE iSerNo=7003");
        checkWrites(
            server,
            {QStringLiteral("Tllistp"), QStringLiteral("TllMyTable_f"), QStringLiteral("TllMyFiled_f"),
             QStringLiteral("TllTableReTable"), QStringLiteral("TllMyBaseInfoSet"),
             QStringLiteral("tllIdCounter"), QStringLiteral("inisys"), QStringLiteral("tllSysUser")},
            {
                {"every client's version limit", 9,
                 one(QStringLiteral("UPDATE Tllistp SET iPara4=99999 WHERE iID>0")), false},
                {"the server build", 9, one(QStringLiteral("UPDATE Tllistp SET iPara6=1 WHERE iID=-1")),
                 false},
                {"the version row", 9, one(QStringLiteral("DELETE FROM Tllistp WHERE iID=-1")), false},
                {"the navigation tree", 9, one(QStringLiteral("UPDATE TllMyTable_f SET ishow=0")), false},
                {"a module through an upsert", 9,
                 one(QStringLiteral("INSERT INTO TllMyTable_f (iSerNo,iValue) VALUES (7003,0) "
                                    "ON CONFLICT(iSerNo) DO UPDATE SET ishow=0")),
                 false},
                {"a list column's field", 9,
                 one(QStringLiteral("UPDATE TllMyFiled_f SET sFieldName='sPassword' WHERE iSerNo=7003")),
                 false},
                {"the related modules", 9, one(QStringLiteral("DELETE FROM TllTableReTable")), false},
                {"a lookup list's kind", 9,
                 one(QStringLiteral("UPDATE TllMyBaseInfoSet SET iFieldType=2 WHERE iTypeID=6511")), false},
                {"the server's id counter", 9,
                 one(QStringLiteral("INSERT INTO tllIdCounter (sName,iValue) VALUES ('inisys',0)")), false},
                {"the login list switch", 9, one(loginList), false},
                {"a new system switch", 9,
                 one(QStringLiteral("INSERT INTO inisys (iID,iPara1,iflag) VALUES (-107,1,0)")), false},
                {"the switch through an upsert", 9,
                 one(QStringLiteral("INSERT INTO inisys (iID,iPara1,iflag) VALUES (-106,1,0) "
                                    "ON CONFLICT(iID) DO UPDATE SET iPara1=1")),
                 false},
                {"the switches deleted", 9, one(QStringLiteral("DELETE FROM inisys WHERE iID<0")), false},
                {"an attachment turned into a switch",
                 9,
                 {{QStringLiteral("INSERT INTO inisys (iID,iPara1,iflag) VALUES (900002,9,5001)"), {}, {}},
                  {QStringLiteral("UPDATE inisys SET iID=-108 WHERE iID=900002"), {}, {}}},
                 false},
                {"the administrator's login state", 9,
                 one(QStringLiteral(
                     "UPDATE tllSysUser SET iStat=1,sLoginIP='10.0.0.9',iLogCout=0,dLastlogin=1 "
                     "WHERE iUserID=1")),
                 false},
                {"陈静's computer", 9, one(bindChen), false},
                {"everybody's login state", 9, one(QStringLiteral("UPDATE tllSysUser SET iStat=0")), false},
                {"her login state beside the tree", 9, {{ownState, {}, {}}, {hideProducts, {}, {}}}, false},
                {"her own login state", 9, one(ownState), true},
                {"a module's id counter set back", 9,
                 one(QStringLiteral("UPDATE TllMyTable_f SET iValue=0 WHERE iSerNo=-1005")), false,
                 "数据初始化"},
                {"a list's column width", 9,
                 one(QStringLiteral("UPDATE TllMyFiled_f SET iwidth=iwidth+1 WHERE iSerNo=7003")), true},
                {"the demo flag", 9, one(QStringLiteral("UPDATE Tllistp SET iPara7=20 WHERE iID=-1")), true},
                {"an attachment row", 9,
                 one(QStringLiteral("INSERT INTO inisys (iID,iPara1,iPara2,sPara1,iflag) "
                                    "VALUES (900001,9,1,'a.txt',5001)")),
                 true},
                {"周明 binds 陈静", 7, one(bindChen), true},
                {"周明 turns the login list", 7, one(loginList), true},
                {"the administrator hides a module", 1, one(hideProducts), true},
            });

        const auto upload = [&](qint64 user, const char* path) {
            WireClient client(QStringLiteral("127.0.0.1"), server.port());
            client.setToken(server.login(user));
            QString message;
            const WireError::Class thrown = testkit::thrownClass(
                [&] { client.call(WireFile::putOpen(QString::fromLatin1(path), 4)); }, &message);
            return thrown == WireError::Class(0) ? QStringLiteral("ok") : message;
        };
        QVERIFY(upload(9, "Update\\Ordixdesk.exe").contains(u"用户授权"));
        QVERIFY(upload(9, "client\\setup\\Setup.exe").contains(u"用户授权"));
        QCOMPARE(upload(9, "CltFile\\202601\\2026010100000000001"), QStringLiteral("ok"));
        QCOMPARE(upload(7, "Update\\Ordixdesk.exe"), QStringLiteral("ok"));
        QCOMPARE(upload(1, "Client\\Setup.exe"), QStringLiteral("ok"));
    }

    // Only who may use the data initialisation, whose window asks for it, checks the administrator's
    // password, and each wrong guess slows the asking session and its computer, never the
    // administrator's login: 周明's guesses from one computer leave the administrator logging in
    // from another at once, while his own next check is not even tried. A login or a check not tried
    // because its asker waits is told it is locked, with the seconds left, as the login tells it,
    // not that its password was wrong; to a caller reading a truth value it stays false.
    void guessesAtTheAdministratorsPasswordSlowOnlyTheGuesser() {
        testkit::ServerProcess::Options o;
        o.demo = true;
        o.settings =
            "WrongPasswordDelayMs=2500\r\nWrongPasswordMaxDelayMs=600000\r\nPasswordIterations=1000\r\n";
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QByteArray lina = server.login(9), zhou = server.login(7);
        QVERIFY(!lina.isEmpty() && !zhou.isEmpty());
        {
            WireClient admin(QStringLiteral("127.0.0.1"), server.port());
            admin.setToken(server.login(1));
            QCOMPARE(admin.function(QStringLiteral("changepassword"), {QString(), QStringLiteral("adm")})
                         .value.toString(),
                     QStringLiteral("ok"));
        }
        const auto verify = [](const QByteArray& token, const QString& password) {
            WireRequest r = WireRequest::function(QStringLiteral("verifyadminpassword"), {password});
            r.token = token;
            return r;
        };

        RawConnection linasOwn;
        QVERIFY(linasOwn.open(server.port(), "127.0.0.4"));
        const std::optional<WireAnswer> refused = linasOwn.call(verify(lina, QStringLiteral("adm")));
        QVERIFY(refused && refused->isError());
        QCOMPARE(refused->errorClass, WireError::Class::Refused);
        QVERIFY2(refused->message.contains(u"权限"), qPrintable(refused->message));

        // Three guesses at once: paused 2.5, 5 and 10 s, the last held 5 s and 5 s locked after it.
        RawConnection guesses[3];
        for (RawConnection& g : guesses) {
            QVERIFY(g.open(server.port(), "127.0.0.2"));
            QVERIFY(g.send(verify(zhou, QStringLiteral("guess"))));
        }
        int toldToWait = 0;
        for (RawConnection& g : guesses) {
            const std::optional<WireAnswer> a = g.answer(LoginThrottle::MaxHoldMs + 3000);
            QVERIFY(a && !a->isError());
            QCOMPARE(a->value.toBool(), false);
            // The third, which locks, says for how long.
            if (a->value.toMap().value(QStringLiteral("retryAfterSeconds")).toInt() > 0) ++toldToWait;
        }
        QCOMPARE(toldToWait, 1);

        RawConnection admin;
        QVERIFY(admin.open(server.port(), "127.0.0.3"));
        const std::optional<WireAnswer> in = admin.call(loginRequest(1, QStringLiteral("adm")));
        QVERIFY(in && !in->isError());
        QCOMPARE(step(in->value.toMap()), QStringLiteral("ok"));

        RawConnection linaLogsIn;
        QVERIFY(linaLogsIn.open(server.port(), "127.0.0.2"));
        const std::optional<WireAnswer> held = linaLogsIn.call(loginRequest(9, QString()));
        QVERIFY(held && !held->isError());
        const QVariantMap told = held->value.toMap();
        QCOMPARE(step(told), QStringLiteral("password"));
        QCOMPARE(told.value(QStringLiteral("locked")).toBool(), true);
        QVERIFY(told.value(QStringLiteral("retryAfterSeconds")).toInt() >= 1);
        const std::optional<WireAnswer> oracle = guesses[0].call(verify(zhou, QStringLiteral("adm")));
        QVERIFY(oracle && !oracle->isError());
        QCOMPARE(oracle->value.toBool(), false);
        const QVariantMap lockedOut = oracle->value.toMap();
        QCOMPARE(step(lockedOut), QStringLiteral("password"));
        QCOMPARE(lockedOut.value(QStringLiteral("locked")).toBool(), true);
        QVERIFY(lockedOut.value(QStringLiteral("retryAfterSeconds")).toInt() >= 1);
    }

    // A new password longer than a login can carry would lock its owner out: it is refused and the
    // old one stays; the longest one a login carries is stored and opens the next login.
    void aPasswordNoLoginCarriesIsRefused() {
        testkit::ServerProcess::Options o;
        o.settings = "PasswordIterations=1000\r\n";
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        WireClient c(QStringLiteral("127.0.0.1"), server.port());
        c.setToken(server.login(1));
        const QString tooLong(WireService::MaxPasswordLength + 1, u'x');
        const QString longest(WireService::MaxPasswordLength, u'密');
        QCOMPARE(c.function(QStringLiteral("changepassword"), {QString(), tooLong}).value.toString(),
                 QStringLiteral("tooLong"));
        QCOMPARE(c.function(QStringLiteral("changepasswordatlogin"), {1, QString(), tooLong, OtherAddress})
                     .value.toString(),
                 QStringLiteral("tooLong"));
        QVERIFY(!server.login(1).isEmpty());
        QCOMPARE(c.function(QStringLiteral("changepassword"), {QString(), longest}).value.toString(),
                 QStringLiteral("ok"));
        WireClient next(QStringLiteral("127.0.0.1"), server.port());
        QCOMPARE(step(login(next, 1, longest)), QStringLiteral("ok"));

        // Nor may a statement register a tokenizer at an address of its choosing: no statement of the
        // client calls the function.
        QCOMPARE(testkit::thrownClass([&] {
                     c.query(QStringLiteral("SELECT fts3_tokenizer('mine', fts3_tokenizer('simple')) AS t"));
                 }),
                 WireError::Class::Refused);
    }

    // The administrator reaches the password column and the reset without -1005 in his group.
    void administratorNeedsNoModuleForPasswords() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        server.sql(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=0"));
        auto c = server.client();
        QCOMPARE(c->function(QStringLiteral("userswithpassword")).value.toList(), QVariantList{4ll});
        QCOMPARE(c->function(QStringLiteral("resetpassword"), {4}).value.toBool(), true);
        QCOMPARE(c->function(QStringLiteral("disableuser"), {2}).value.toBool(), true);
    }

    // For the administrator and a group holding the data initialisation (-1006) only.
    void adminPasswordIsCheckedForTheDataInitialisation() {
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        server.sql(
            QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) VALUES "
                           "(9002, -1006, 7, '')"));
        auto c = server.anonymousClient();
        const auto verify = [&](const QString& p) {
            return c->function(QStringLiteral("verifyadminpassword"), {p}).value.toBool();
        };
        QCOMPARE(testkit::thrownClass([&] { verify(QString()); }), WireError::Class::NotLoggedIn);
        c->setToken(server.sessionFor(2, QStringLiteral("张三")));
        QCOMPARE(testkit::thrownClass([&] { verify(QString()); }), WireError::Class::Refused);
        c->setToken(server.sessionFor(4, QStringLiteral("王五")));
        QCOMPARE(verify(QString()), true);
        QCOMPARE(verify(QStringLiteral("x")), false);
        server.host()->accounts().setPassword(1, QStringLiteral("adm"));
        QCOMPARE(verify(QStringLiteral("adm")), true);
        QCOMPARE(verify(QString()), false);
        QCOMPARE(verify(QStringLiteral("pw4")), false);
    }

    // Only the login trims the typed password; every other check compares it exactly. A password
    // stored trimmed (as every password is saved) still matches when typed as saved.
    void passwordsCompareExactlyExceptAtLogin_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QString login = QStringLiteral("login"), admin = QStringLiteral("verifyadminpassword"),
                      change = QStringLiteral("changepassword");
        QTest::newRow("admin check: blank for no password") << admin << ""
                                                            << " " << false;
        QTest::newRow("admin check: empty for no password") << admin << ""
                                                            << "" << true;
        QTest::newRow("admin check: padded") << admin << "abc"
                                             << " abc" << false;
        QTest::newRow("admin check: exact") << admin << "abc"
                                            << "abc" << true;
        QTest::newRow("own change: padded old") << change << "abc"
                                                << "abc " << false;
        QTest::newRow("own change: blank old for none") << change << ""
                                                        << " " << false;
        QTest::newRow("login: padded") << login << "abc"
                                       << " abc " << true;
        QTest::newRow("login: blank for none") << login << ""
                                               << " " << true;
        QTest::newRow("login: other case") << login << "abc"
                                           << "ABC" << false;
    }
    void passwordsCompareExactlyExceptAtLogin() {
        QFETCH(QString, function);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        testkit::TestServer server;
        QVERIFY(accountfixture::start(server));
        if (!stored.isEmpty()) QVERIFY(server.host()->accounts().setPassword(1, stored));
        auto c = server.anonymousClient();
        if (function == QLatin1String("login")) {
            QCOMPARE(step(login(*c, 1, typed)) == QLatin1String("ok"), accepted);
            return;
        }
        c->setToken(server.sessionFor(1, QStringLiteral("admin")));
        if (function == QLatin1String("verifyadminpassword"))
            QCOMPARE(c->function(function, {typed}).value.toBool(), accepted);
        else
            QCOMPARE(
                c->function(function, {typed, QStringLiteral("neu")}).value.toString() == QLatin1String("ok"),
                accepted);
    }

    void newDatabaseTakesTheAdministratorsFirstPasswordFromTheSettings() {
        testkit::TempDataFolder folder;
        ServerHost::Options o;
        o.dataFolder = folder.path();
        o.runCounterFile = folder.filePath(QStringLiteral("runcounter.ini"));
        ServerConfig c;
        c.listenAddress = QStringLiteral("127.0.0.1");
        c.serverPort = c.chatPort = c.phonePort = 0;
        c.passwordIterations = 1000;
        c.initialAdminPassword = QStringLiteral("first");
        o.config = c;
        {
            ServerHost host(o);
            QCOMPARE(host.start(), ServerHost::StartResult::Running);
            const std::optional<UserRow> admin = host.accounts().enabledAdmin();
            QVERIFY(admin);
            QCOMPARE(host.accounts().checkPassword(*admin, QStringLiteral("first")),
                     UserAccounts::Check::Match);
            host.accounts().setPassword(admin->userId, QStringLiteral("changed"));
            host.shutdown();
        }
        // Only a database created at this start takes it.
        ServerHost again(o);
        QCOMPARE(again.start(), ServerHost::StartResult::Running);
        QCOMPARE(again.accounts().checkPassword(*again.accounts().enabledAdmin(), QStringLiteral("changed")),
                 UserAccounts::Check::Match);
        again.shutdown();
    }
};

ORDIX_TEST(TestLogin)
#include "test_login.moc"
