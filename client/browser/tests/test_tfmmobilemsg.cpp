// The SMS back-end window against a real server, the test kit's stand-in SMS service and a loopback
// web server holding the service's back-end page: what the administrator and another user see and
// load, and the account it shows.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "browserwindows.h"
#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/modulecatalogue.h"
#include "fakesmsservice.h"
#include "pageserver.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "smsaccountstore.h"
#include "smsmessages.h"
#include "stringcodec.h"
#include "testregistry.h"
#include "tfmmobilemsg.h"
#include "webtestsetup.h"

namespace {

const QByteArray BackendPage = "<html><head><title>SMS back-end</title></head><body>login</body></html>";
const QString Recharge = QStringLiteral("http://127.0.0.1:9/sms/recharge");
const QString SmsUser = QStringLiteral("QMV_office");
const QString SmsPassword = QStringLiteral("s3cret&pw");

}  // namespace

class TestSmsBackendWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::FakeSmsService> m_fake;
    std::unique_ptr<testkit::PageServer> m_pages;
    QString m_backend;
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    messaging::SmsAccountStore store() {
        return messaging::SmsAccountStore(m_setup->dmNormal().pool(), CodecKeys().account);
    }
    void actAs(qint64 userId, const QString& name) {
        m_setup->dmNormal().setSessionToken(m_server->sessionFor(userId, name));
        dm().CurrentUserId = int(userId);
        dm().CurrentUserName = name;
    }
    std::unique_ptr<TFmmobilemsg> window() {
        auto w = std::make_unique<TFmmobilemsg>(dm());
        w->show();
        return w;
    }
    // The back-end page asked of the web server so far.
    qsizetype backendLoads() const { return m_pages->requests().count(QStringLiteral("/sms/admin")); }
    void storeAccount() {
        const messaging::SmsOutcome saved = store().save(SmsUser, SmsPassword, QStringLiteral("华南商贸"));
        QVERIFY2(saved.ok, qPrintable(saved.error));
    }

private Q_SLOTS:
    void init() {
        m_fake = std::make_unique<testkit::FakeSmsService>();
        QVERIFY(m_fake->listen());
        m_pages = std::make_unique<testkit::PageServer>();
        QVERIFY(m_pages->listen());
        m_pages->addPage(QStringLiteral("/sms/admin"), BackendPage);
        m_backend = m_pages->url(QStringLiteral("/sms/admin"));
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        // zhang's group holds the SMS module.
        o.fixtureSql << QStringLiteral(
            "INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo) VALUES (99001, 6116, 5)");
        m_server = std::make_unique<testkit::TestServer>(o);
        QFile settings(m_server->dataFolder() + QStringLiteral("/Settings.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(QStringLiteral("SmsServiceUrl=%1\r\nSmsBackendUrl=%2\r\nSmsRechargeUrl=%3\r\n")
                           .arg(m_fake->url(), m_backend, Recharge)
                           .toUtf8());
        settings.close();
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        actAs(1, QStringLiteral("admin"));
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
        m_fake.reset();
        m_pages.reset();
    }

    void theAdministratorOpensTheBackendAndSeesThePassword() {
        // The first save adds the module's catalogue row when the catalogue lost it.
        m_server->sql(QStringLiteral("DELETE FROM TllMyTable_f WHERE iSerNo=6116"));
        storeAccount();
        const std::optional<ModuleCatalogue::Row> module =
            ModuleCatalogue(m_setup->dmNormal().pool(), CodecKeys()).row(6116);
        QVERIFY(module);
        QCOMPARE(module->sTableNameAli, QStringLiteral("手机短信"));
        QCOMPARE(module->sTopicName, QStringLiteral("手机短信"));
        QVERIFY(module->undecodable.isEmpty());

        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder browser;
        auto w = window();
        QVERIFY(boxes.ids().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(w->WebBrow_Main->title(), QStringLiteral("SMS back-end"), 20000);
        QCOMPARE(w->WebBrow_Main->url(), QUrl(m_backend));
        QCOMPARE(w->Edit_Set_MsgUName->text(), SmsUser);
        QVERIFY(w->Edit_Set_MsgUName->isEnabled());
        QCOMPARE(w->Edit_Set_MsgUPw->echoMode(), QLineEdit::Password);
        QVERIFY(!w->Edit_Set_MsgUPw->isEnabled());

        w->Sbtn_Set_AdminSeePw->click();
        QCOMPARE(w->Edit_Set_MsgUPw->echoMode(), QLineEdit::Normal);
        QVERIFY(w->Edit_Set_MsgUPw->isEnabled());
        QCOMPARE(w->Edit_Set_MsgUPw->text(), SmsPassword);

        // "刷新" asks the service again; the recharge page goes to the desktop's browser.
        QCOMPARE(backendLoads(), 1);
        w->SBtn_refresh->click();
        QTRY_COMPARE_WITH_TIMEOUT(backendLoads(), 2, 20000);
        w->SBtn_CZCX_LinkQMVBuy->click();
        QCOMPARE(browser.urls(), QList<QUrl>{QUrl(Recharge)});
        QVERIFY(boxes.ids().isEmpty());
    }

    void anotherUserOpensNothingAndNeverSeesThePassword() {
        storeAccount();
        actAs(2, QStringLiteral("zhang"));
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder browser;
        auto w = window();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(messaging::msg::SmsBackendAdminOnly)});
        QCOMPARE(boxes.lastText(), QStringLiteral("admin才能登陆后台查询"));
        QVERIFY(w->WebBrow_Main->url().isEmpty());
        QCOMPARE(w->Edit_Set_MsgUName->text(), SmsUser);
        QVERIFY(!w->Edit_Set_MsgUName->isEnabled());
        QVERIFY(!w->Sbtn_Set_AdminSeePw->isEnabled());
        QVERIFY(w->Edit_Set_MsgUPw->text().isEmpty());

        w->AdminSeePassword();
        w->RefreshBackend();
        QCOMPARE(boxes.ids().mid(1), QStringList{ui::messageId(messaging::msg::SmsShowPasswordAdminOnly)});
        QCOMPARE(w->Edit_Set_MsgUPw->echoMode(), QLineEdit::Password);
        // Nothing was ever asked of the back-end.
        QTest::qWait(300);
        QVERIFY(w->WebBrow_Main->url().isEmpty());
        QCOMPARE(backendLoads(), 0);
        QVERIFY(browser.urls().isEmpty());
    }

    void withoutAnAccountTheBackendStillOpens() {
        ui::DialogRecorder boxes;
        auto w = window();
        QVERIFY(boxes.ids().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(w->WebBrow_Main->title(), QStringLiteral("SMS back-end"), 20000);
        QVERIFY(w->Edit_Set_MsgUName->text().isEmpty());
        QVERIFY(w->Edit_Set_MsgUPw->text().isEmpty());
        QVERIFY(m_fake->requests().isEmpty());
    }

    // The window is the tool the data module opens.
    void theDataModuleOpensIt() {
        QString caption;
        dm().dispatcher().runModal = [this, &caption](QDialog& d) {
            caption = d.windowTitle();
            d.show();
            QVERIFY(QTest::qWaitFor([this] { return backendLoads() == 1; }, 20000));
        };
        browser::registerWindows(dm().windows());
        dm().ShowSmsCenter();
        QCOMPARE(caption, QStringLiteral("手机短信发送"));
        QCOMPARE(backendLoads(), 1);
    }
};

ORDIX_TEST(TestSmsBackendWindow)
#include "test_tfmmobilemsg.moc"
