// The SMS layer against the stand-in service, and the SMS account's functions through a real
// server: which request each call makes, what counts as an answer, who may send, who sees the
// password, and what a save stores.
#include <QFile>
#include <QTest>
#include <QVariantMap>

#include "fakesmsservice.h"
#include "smsservice.h"
#include "stringcodec.h"
#include "testregistry.h"
#include "testserver.h"
#include "thrownclass.h"
#include "wireclient.h"
#include "wireerror.h"

namespace {

using Answer = testkit::FakeSmsService::Answer;

const QString SmsUser = QStringLiteral("QMV_demo");
const QString SmsPassword = QStringLiteral("pw&<1");

QString coded(const QString& plain) {
    return StringCodec().encode(plain, CodecKeys().account);
}

QString decoded(const QString& codedText) {
    return StringCodec().decode(codedText, CodecKeys().account).value_or(QString());
}

SmsSettings settingsFor(const testkit::FakeSmsService& fake, int timeoutMs = 5000) {
    SmsSettings s;
    s.endpoint = QUrl(fake.url());
    s.serviceNamespace = QLatin1String(testkit::FakeSmsService::Namespace);
    s.timeoutMs = timeoutMs;
    return s;
}

QStringList names(const testkit::FakeSmsService::Request& r) {
    QStringList n;
    for (const auto& p : r.params) n << p.first;
    return n;
}

// Users beside the administrator: zhang's group holds the SMS module, li's does not.
const QStringList UsersFixture{
    QStringLiteral(
        "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName) VALUES (900, '短信组'), (901, '仓库')"),
    QStringLiteral("INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo) VALUES (910, 'zhang', 900), "
                   "(911, 'li', 901)"),
    QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo) VALUES (99001, 6116, 900), "
                   "(99002, 6061, 901)")};

struct SmsServer {
    testkit::FakeSmsService fake;
    testkit::TestServer server;

    explicit SmsServer(const QString& serviceUrl = QString()) : server(options()) {
        fake.listen();
        writeSettings(serviceUrl.isNull() ? fake.url() : serviceUrl);
    }
    static testkit::TestServer::Options options() {
        testkit::TestServer::Options o;
        o.fixtureSql = UsersFixture;
        return o;
    }
    void writeSettings(const QString& url) const {
        QFile f(server.dataFolder() + QStringLiteral("/Settings.ini"));
        f.open(QIODevice::WriteOnly);
        f.write(
            QStringLiteral("SmsServiceUrl=%1\r\nSmsNamespace=%2\r\nSmsBackendUrl=http://127.0.0.1:1/admin\r\n"
                           "SmsRechargeUrl=http://127.0.0.1:1/pay\r\nSmsTimeoutSeconds=2\r\n")
                .arg(url, QLatin1String(testkit::FakeSmsService::Namespace))
                .toUtf8());
    }
    std::unique_ptr<WireClient> as(qint64 id, const QString& name) {
        std::unique_ptr<WireClient> c = server.client();
        if (id != 1) c->setToken(server.sessionFor(id, name));
        return c;
    }
    QVariantMap call(WireClient& c, const QString& name, const QVariantList& args = {}) {
        return c.function(name, args).value.toMap();
    }
    QString accountRow() const {
        const Dataset d = server.sql(QStringLiteral("SELECT sName, sSignature FROM tllSmsAccount"));
        return d.rowCount() ? d.value(0, 0).toString() + u'|' + d.value(0, 1).toString() : QString();
    }
};

}  // namespace

class TestSmsService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One call each: the request it made and what it answered.
    void callsAgainstTheStandIn_data() {
        QTest::addColumn<QString>("call");  // send, selsum or updpwd
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("code");       // set for the operation and expected back
        QTest::addColumn<QString>("error");  // a part of the expected error; empty: a code
        const int code = int(Answer::Code);
        QTest::newRow("one number") << "send"
                                    << "13800138000" << code << "Send" << 0 << "";
        QTest::newRow("11 characters with a comma") << "send"
                                                    << "1234567890," << code << "Send" << 1 << "";
        QTest::newRow("11 after trimming") << "send"
                                           << "  13800138000 \n"
                                           << code << "Send" << -4 << "";
        QTest::newRow("10 digits") << "send"
                                   << "1380013800" << code << "BatchSend" << -4 << "";
        QTest::newRow("12 digits") << "send"
                                   << "138001380001" << code << "BatchSend" << 0 << "";
        QTest::newRow("two numbers") << "send"
                                     << "13800138000,13900139000" << code << "BatchSend" << 1 << "";
        QTest::newRow("balance") << "selsum"
                                 << "" << code << "SelSum" << 321 << "";
        QTest::newRow("balance, wrong password") << "selsum"
                                                 << "" << code << "SelSum" << -3 << "";
        QTest::newRow("password change") << "updpwd"
                                         << "" << code << "UpdPwd" << -1 << "";
        QTest::newRow("fault") << "send"
                               << "13800138000" << int(Answer::Fault) << "Send" << 0
                               << "Server was unable to process request.";
        QTest::newRow("malformed") << "selsum"
                                   << "" << int(Answer::Malformed) << "SelSum" << 0 << "无法解析";
        QTest::newRow("not an integer") << "selsum"
                                        << "" << int(Answer::NotInteger) << "SelSum" << 0 << "不是结果代码";
        QTest::newRow("http error") << "updpwd"
                                    << "" << int(Answer::HttpError) << "UpdPwd" << 0 << "连接短信服务失败";
        QTest::newRow("oversized") << "selsum"
                                   << "" << int(Answer::Oversized) << "SelSum" << 0 << "过大";
        QTest::newRow("time-out") << "send"
                                  << "13800138000" << int(Answer::Slow) << "Send" << 0 << "没有回答";
        QTest::newRow("closed connection") << "selsum"
                                           << "" << int(Answer::Close) << "SelSum" << 0 << "连接短信服务失败";
        QTest::newRow("send, closed after reading it")
            << "send"
            << "13800138000" << int(Answer::Close) << "Send" << 0 << "连接短信服务失败";
        QTest::newRow("batch, closed after reading it")
            << "send"
            << "13800138000,13900139000" << int(Answer::Close) << "BatchSend" << 0 << "连接短信服务失败";
        QTest::newRow("chunked answer") << "send"
                                        << "13800138000" << int(Answer::Chunked) << "Send" << 7 << "";
    }
    void callsAgainstTheStandIn() {
        QFETCH(QString, call);
        QFETCH(QString, mobile);
        QFETCH(int, answer);
        QFETCH(QString, operation);
        QFETCH(int, code);
        QFETCH(QString, error);
        testkit::FakeSmsService fake;
        QVERIFY(fake.listen());
        fake.setAnswer(Answer(answer), 3000);
        fake.setCode(operation, code);
        SmsService service(settingsFor(fake, 1000));
        const QString content = QStringLiteral("周五 8:00 开会 & <带上>\r\n资料");
        const SmsResult r = call == u"send" ? service.send(SmsUser, SmsPassword, mobile, content)
                            : call == u"selsum"
                                ? service.selSum(SmsUser, SmsPassword)
                                : service.updPwd(SmsUser, SmsPassword, QStringLiteral("新&<pw"));
        if (error.isEmpty()) {
            QVERIFY2(r.ok, qPrintable(r.error));
            QCOMPARE(r.code, code);
        } else {
            QVERIFY(!r.ok);
            QVERIFY2(r.error.contains(error), qPrintable(r.error));
        }

        const QList<testkit::FakeSmsService::Request> requests = fake.requests();
        // Once, whatever happened to the connection: a message the service read may have gone out.
        QCOMPARE(requests.size(), 1);
        const testkit::FakeSmsService::Request& q = requests.first();
        QCOMPARE(q.method, QByteArray("POST"));
        QCOMPARE(q.path, QByteArray("/ws/LinkWS.asmx"));
        QVERIFY(q.contentType.startsWith("text/xml; charset=utf-8"));
        QCOMPARE(q.soapAction,
                 QByteArray('"' + QByteArray(testkit::FakeSmsService::Namespace) + operation.toUtf8() + '"'));
        QCOMPARE(q.operation, operation);
        QCOMPARE(q.operationNamespace, QLatin1String(testkit::FakeSmsService::Namespace));
        QCOMPARE(q.param(QStringLiteral("CorpID")), SmsUser);
        QCOMPARE(q.param(QStringLiteral("Pwd")), SmsPassword);
        if (call == u"send") {
            QCOMPARE(names(q), (QStringList{"CorpID", "Pwd", "Mobile", "Content", "Cell", "SendTime"}));
            QCOMPARE(q.param(QStringLiteral("Mobile")), mobile.trimmed());
            QCOMPARE(q.param(QStringLiteral("Content")), content);
            QVERIFY(q.param(QStringLiteral("Cell")).isEmpty() &&
                    q.param(QStringLiteral("SendTime")).isEmpty());
        } else if (call == u"selsum") {
            QCOMPARE(names(q), (QStringList{"CorpID", "Pwd"}));
        } else {
            QCOMPARE(names(q), (QStringList{"CorpID", "Pwd", "NewPwd"}));
            QCOMPARE(q.param(QStringLiteral("NewPwd")), QStringLiteral("新&<pw"));
        }
    }

    void withoutAServiceNothingIsSent() {
        testkit::FakeSmsService fake;
        QVERIFY(fake.listen());
        const quint16 closed = testkit::freeLoopbackPort();
        SmsSettings refused = settingsFor(fake);
        refused.endpoint = QUrl(QStringLiteral("http://127.0.0.1:%1/ws/LinkWS.asmx").arg(closed));
        const SmsResult r = SmsService(refused).selSum(SmsUser, SmsPassword);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QStringLiteral("连接短信服务失败")), qPrintable(r.error));
        const SmsResult none =
            SmsService(SmsSettings{})
                .send(SmsUser, SmsPassword, QStringLiteral("13800138000"), QStringLiteral("x"));
        QCOMPARE(none.error, QStringLiteral("未配置短信服务"));
        QVERIFY(fake.requests().isEmpty());
    }

    void serviceAddresses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("bare host") << "sms.example.test"
                                   << "http://sms.example.test:999/ws/LinkWS.asmx";
        QTest::newRow("host and port") << " 10.0.0.5:8080 "
                                       << "http://10.0.0.5:8080/ws/LinkWS.asmx";
        QTest::newRow("https address") << "https://sms.example.test/api/LinkWS.asmx"
                                       << "https://sms.example.test/api/LinkWS.asmx";
        QTest::newRow("other scheme") << "ftp://sms.example.test/x"
                                      << "";
        QTest::newRow("host with a path") << "sms.example.test/x"
                                          << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void serviceAddresses() {
        QFETCH(QString, text);
        QFETCH(QString, endpoint);
        QCOMPARE(SmsSettings::endpointOf(text).toString(), endpoint);
    }

    // The module decides who uses the account; only the administrator sees its password, and no
    // client statement reaches the table.
    void whoMaySendAndWhoSeesThePassword() {
        SmsServer s;
        QVERIFY2(s.server.start(), qPrintable(s.server.error()));
        auto admin = s.as(1, QStringLiteral("admin"));
        const QVariantMap saved = s.call(*admin, QStringLiteral("setsmsaccount"),
                                         {SmsUser, coded(SmsPassword), QStringLiteral("华南商贸")});
        QCOMPARE(saved.value(QStringLiteral("stored")).toString(), QStringLiteral("inserted"));

        const QVariantMap forAdmin = s.call(*admin, QStringLiteral("getsmsaccount"));
        QCOMPARE(decoded(forAdmin.value(QStringLiteral("password")).toString()), SmsPassword);
        QCOMPARE(forAdmin.value(QStringLiteral("backendUrl")).toString(),
                 QStringLiteral("http://127.0.0.1:1/admin"));

        auto zhang = s.as(910, QStringLiteral("zhang"));
        const QVariantMap forZhang = s.call(*zhang, QStringLiteral("getsmsaccount"));
        QCOMPARE(forZhang.value(QStringLiteral("name")).toString(), SmsUser);
        QCOMPARE(forZhang.value(QStringLiteral("signature")).toString(), QStringLiteral("华南商贸"));
        QVERIFY(forZhang.value(QStringLiteral("hasPassword")).toBool());
        QVERIFY(forZhang.value(QStringLiteral("password")).toString().isEmpty());
        QCOMPARE(forZhang.value(QStringLiteral("rechargeUrl")).toString(),
                 QStringLiteral("http://127.0.0.1:1/pay"));

        // He sends with the stored account, whatever account he names.
        s.fake.clearRequests();
        s.fake.setCode(QStringLiteral("Send"), -7);
        const QVariantMap sent =
            s.call(*zhang, QStringLiteral("sendsms"),
                   {QStringLiteral(" 13800138000 "), QStringLiteral("到货通知【华南商贸】"),
                    QStringLiteral("QMV_other"), coded(QStringLiteral("guess"))});
        QVERIFY(sent.value(QStringLiteral("ok")).toBool());
        QCOMPARE(sent.value(QStringLiteral("operation")).toString(), QStringLiteral("Send"));
        QCOMPARE(sent.value(QStringLiteral("code")).toInt(), -7);
        QCOMPARE(s.fake.requests().size(), 1);
        QCOMPARE(s.fake.requests().first().param(QStringLiteral("CorpID")), SmsUser);
        QCOMPARE(s.fake.requests().first().param(QStringLiteral("Pwd")), SmsPassword);
        const QVariantMap batch = s.call(*zhang, QStringLiteral("sendsms"),
                                         {QStringLiteral("13800138000,13900139000"), QStringLiteral("通知")});
        QCOMPARE(batch.value(QStringLiteral("operation")).toString(), QStringLiteral("BatchSend"));
        QCOMPARE(s.call(*zhang, QStringLiteral("smsbalance")).value(QStringLiteral("code")).toInt(), 500);

        // The administrator's balance may use his unsaved edits.
        s.fake.clearRequests();
        s.call(*admin, QStringLiteral("smsbalance"),
               {QStringLiteral("QMV_new"), coded(QStringLiteral("npw"))});
        QCOMPARE(s.fake.requests().first().param(QStringLiteral("CorpID")), QStringLiteral("QMV_new"));
        QCOMPARE(s.fake.requests().first().param(QStringLiteral("Pwd")), QStringLiteral("npw"));

        // Without the module nothing is answered; without the administrator's name nothing is set.
        auto li = s.as(911, QStringLiteral("li"));
        s.fake.clearRequests();
        for (const QString& f : {QStringLiteral("getsmsaccount"), QStringLiteral("smsbalance")})
            QCOMPARE(testkit::thrownClass([&] { li->function(f); }), WireError::Class::Refused);
        QCOMPARE(
            testkit::thrownClass([&] {
                li->function(QStringLiteral("sendsms"), {QStringLiteral("13800138000"), QStringLiteral("x")});
            }),
            WireError::Class::Refused);
        const QVariantList account{SmsUser, coded(SmsPassword), QStringLiteral("华南商贸")};
        QCOMPARE(testkit::thrownClass([&] { zhang->function(QStringLiteral("setsmsaccount"), account); }),
                 WireError::Class::Refused);
        QCOMPARE(testkit::thrownClass([&] { zhang->function(QStringLiteral("changesmspassword"), account); }),
                 WireError::Class::Refused);
        QVERIFY(s.fake.requests().isEmpty());

        for (auto* c : {admin.get(), zhang.get()}) {
            for (const QString& statement :
                 {QStringLiteral("SELECT * FROM tllSmsAccount"),
                  QStringLiteral("SELECT sPassword FROM tllSmsAccount"),
                  QStringLiteral("UPDATE tllSmsAccount SET sName='QMV_x'"),
                  QStringLiteral("DELETE FROM tllSmsAccount"),
                  QStringLiteral("INSERT INTO tllSmsAccount (iID, sName) VALUES (2, 'QMV_x')")}) {
                QCOMPARE(testkit::thrownClass([&] {
                             if (statement.startsWith(u"SELECT"))
                                 c->query(statement);
                             else
                                 c->execute(statement);
                         }),
                         WireError::Class::Refused);
            }
        }
        QCOMPARE(s.accountRow(), SmsUser + QStringLiteral("|华南商贸"));
    }

    // Checks before the service is asked, the service's say, then one write.
    void savingTheAccount() {
        SmsServer s;
        QVERIFY2(s.server.start(), qPrintable(s.server.error()));
        s.server.sql(QStringLiteral("DELETE FROM TllMyTable_f WHERE iSerNo=6116"));
        auto admin = s.as(1, QStringLiteral("admin"));
        const auto save = [&](const QString& name, const QString& password, const QString& signature) {
            return s.call(*admin, QStringLiteral("setsmsaccount"), {name, coded(password), signature});
        };

        struct Refusal {
            QString name, password, signature, message;
        };
        const QList<Refusal> refusals{
            {QStringLiteral("  "), SmsPassword, QStringLiteral("华南"), QStringLiteral("请先录入短信帐号")},
            {SmsUser, QStringLiteral(" "), QStringLiteral("华南"), QStringLiteral("请先录入密码")},
            {SmsUser, SmsPassword, QStringLiteral(" "), QStringLiteral("请先录入签名")},
            {SmsUser, SmsPassword, QStringLiteral("华"), QStringLiteral("签名最少2个汉字")},
            {SmsUser, SmsPassword, QStringLiteral("华南商贸有限公"), QStringLiteral("签名不能超过6个汉字")},
            {QStringLiteral("ABC_demo"), SmsPassword, QStringLiteral("华南"),
             QStringLiteral("短信帐号不正确，请重新录入")},
        };
        for (const Refusal& r : refusals) {
            QString message;
            QCOMPARE(testkit::thrownClass([&] { save(r.name, r.password, r.signature); }, &message),
                     WireError::Class::BadRequest);
            QCOMPARE(message, r.message);
        }
        QVERIFY(s.fake.requests().isEmpty());

        // The service does not know the account, or cannot be asked: nothing is stored.
        s.fake.setCode(QStringLiteral("SelSum"), -3);
        QVariantMap failed = save(SmsUser, SmsPassword, QStringLiteral("ABCD"));
        QVERIFY(!failed.value(QStringLiteral("ok")).toBool());
        QCOMPARE(failed.value(QStringLiteral("code")).toInt(), -3);
        s.fake.setAnswer(Answer::Fault);
        failed = save(SmsUser, SmsPassword, QStringLiteral("ABCD"));
        QVERIFY(!failed.value(QStringLiteral("error")).toString().isEmpty());
        QCOMPARE(s.server.sql(QStringLiteral("SELECT COUNT(*) FROM tllSmsAccount")).value(0, 0).toInt(), 0);
        QCOMPARE(s.server.sql(QStringLiteral("SELECT COUNT(*) FROM TllMyTable_f WHERE iSerNo=6116"))
                     .value(0, 0)
                     .toInt(),
                 0);

        // A first save inserts the account and the module's catalogue row; a second updates.
        s.fake.setAnswer(Answer::Code);
        s.fake.setCode(QStringLiteral("SelSum"), 0);
        QCOMPARE(
            save(SmsUser, SmsPassword, QStringLiteral(" ABCD ")).value(QStringLiteral("stored")).toString(),
            QStringLiteral("inserted"));
        QCOMPARE(s.accountRow(), SmsUser + QStringLiteral("|ABCD"));
        const Dataset module =
            s.server.sql(QStringLiteral("SELECT iMysys, ishow, iSortTypeNo, sTableNameAli FROM TllMyTable_f "
                                        "WHERE iSerNo=6116"));
        QCOMPARE(module.rowCount(), 1);
        QCOMPARE(module.value(0, 0).toInt(), 2);
        QCOMPARE(
            StringCodec().decode(module.value(0, 3).toString(), CodecKeys().catalogue).value_or(QString()),
            QStringLiteral("手机短信"));
        QCOMPARE(save(QStringLiteral("qmv_second"), QStringLiteral("pw2"), QStringLiteral("华南商贸"))
                     .value(QStringLiteral("stored"))
                     .toString(),
                 QStringLiteral("updated"));
        QCOMPARE(s.accountRow(), QStringLiteral("qmv_second|华南商贸"));
        QCOMPARE(s.server.sql(QStringLiteral("SELECT COUNT(*) FROM TllMyTable_f WHERE iSerNo=6116"))
                     .value(0, 0)
                     .toInt(),
                 1);

        // A password change asks the service and stores nothing itself.
        s.fake.setCode(QStringLiteral("UpdPwd"), 0);
        const QVariantMap changed = s.call(
            *admin, QStringLiteral("changesmspassword"),
            {QStringLiteral("qmv_second"), coded(QStringLiteral("pw2")), coded(QStringLiteral("pw3"))});
        QCOMPARE(changed.value(QStringLiteral("code")).toInt(), 0);
        QCOMPARE(s.fake.requests().last().param(QStringLiteral("NewPwd")), QStringLiteral("pw3"));
        const QVariantMap stored = s.call(*admin, QStringLiteral("getsmsaccount"));
        QCOMPARE(decoded(stored.value(QStringLiteral("password")).toString()), QStringLiteral("pw2"));
    }

    void withoutAnAddressTheFunctionsSaySo() {
        SmsServer s(QStringLiteral(""));
        QVERIFY2(s.server.start(), qPrintable(s.server.error()));
        auto admin = s.as(1, QStringLiteral("admin"));
        const QVariantMap r = s.call(*admin, QStringLiteral("smsbalance"), {SmsUser, coded(SmsPassword)});
        QVERIFY(!r.value(QStringLiteral("ok")).toBool());
        QCOMPARE(r.value(QStringLiteral("error")).toString(), QStringLiteral("未配置短信服务"));
        QVERIFY(
            !s.call(*admin, QStringLiteral("getsmsaccount")).value(QStringLiteral("configured")).toBool());
        // Without a stored account a user's send stops before the service.
        auto zhang = s.as(910, QStringLiteral("zhang"));
        QString message;
        QCOMPARE(testkit::thrownClass(
                     [&] {
                         zhang->function(QStringLiteral("sendsms"),
                                         {QStringLiteral("13800138000"), QStringLiteral("x")});
                     },
                     &message),
                 WireError::Class::BadRequest);
        QCOMPARE(message, QStringLiteral("请先设置发送帐号"));
    }
};

ORDIX_TEST(TestSmsService)
#include "test_smsservice.moc"
