// The login window against a real server: the user list after the chat-port probe, each refusal of
// the server's login with its messages in order, what a login that succeeded stores, the typed-user
// mode, the first-use counter, the password panel, a refused probe and the autorun option.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "autostartentry.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "login/loginmessages.h"
#include "login/tfmmylogin.h"
#include "loginfixture.h"  // the earlier fixture's names stay usable
#include "testpeer.h"
#include "testregistry.h"
#include "wireanswer.h"

namespace {

// The window, shown, once its user list has arrived.
std::unique_ptr<TFmMyLogin> openLogin(TDM& dm) {
    auto w = std::make_unique<TFmMyLogin>(dm);
    w->show();
    if (!QTest::qWaitFor([&] { return w->CbB_User->count() > 0; }, 10000)) return nullptr;
    return w;
}

void choose(TFmMyLogin& w, const QString& user, const QString& password) {
    w.CbB_User->setCurrentIndex(w.CbB_User->findText(user));
    w.Edt_PassWord->setText(password);
}

qint64 userColumn(testkit::TestServer& server, const char* column, int userId) {
    return server
        .sql(QStringLiteral("SELECT %1 FROM tllSysUser WHERE iUserID=%2")
                 .arg(QLatin1String(column))
                 .arg(userId))
        .value(0, 0)
        .toLongLong();
}

// Points the desktop's configuration folder elsewhere for one test.
class ConfigHome {
public:
    explicit ConfigHome(const QString& path) : m_saved(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", path.toUtf8());
    }
    ~ConfigHome() {
        if (m_saved.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_saved);
    }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

private:
    QByteArray m_saved;
};

}  // namespace

class TestTFmMyLogin : public testkit::ClientServerTest {
    Q_OBJECT

private Q_SLOTS:
    void listsTheEnabledUsersAndSelectsTheLastOne() {
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        c.dm().WriteRegString(QStringLiteral("VX8logu"), QStringLiteral("zhang"));
        ui::DialogRecorder rec;
        auto w = openLogin(c.dm());
        QVERIFY(w);
        QStringList names;
        for (int i = 0; i < w->CbB_User->count(); ++i) names << w->CbB_User->itemText(i);
        QCOMPARE(names,
                 (QStringList{QStringLiteral("admin"), QStringLiteral("zhang"), QStringLiteral("Li")}));
        QCOMPARE(w->CbB_User->currentText(), QStringLiteral("zhang"));
        QCOMPARE(w->Edit_sUGroupName->text(), QString::fromUtf8("销售部"));
        QVERIFY(w->Lbl_reminfo->isHidden());
        QCOMPARE(w->Lbl_prodver->text(), QStringLiteral("7.12"));
        QVERIFY(rec.entries().isEmpty());
        QCOMPARE(c.dialogsOpened(), 0);
    }

    void userWithoutPasswordLogsInAndIsStamped() {
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        ui::DialogRecorder rec;
        auto w = openLogin(c.dm());
        QVERIFY(w);
        choose(*w, QStringLiteral("zhang"), QStringLiteral("  "));
        w->SpeedButton1->click();
        QCOMPARE(rec.ids(), QStringList());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(c.dm().LoggedIn);
        QCOMPARE(c.dm().CurrentUserId, 2);
        QCOMPARE(c.dm().CurrentUserName, QStringLiteral("zhang"));
        QCOMPARE(c.dm().CurrentUser.userId, 2);
        QCOMPARE(c.dm().CurrentUser.userGroupNo, 5);
        QCOMPARE(c.dm().CurrentUser.groupName, QString::fromUtf8("销售部"));
        QCOMPARE(c.dm().CurrentUser.title, QString::fromUtf8("销售主管"));
        QCOMPARE(c.dmNormal().LoginUserName, QStringLiteral("zhang"));
        QCOMPARE(c.dm().ReadRegString(QStringLiteral("VX8logu")), QStringLiteral("zhang"));
        QVERIFY(!c.dmNormal().pool().token().isEmpty());
        // The stamp is written in the background, so that a held writer keeps no window waiting.
        QTRY_COMPARE_WITH_TIMEOUT(userColumn(*server, "iStat", 2), 1, 10000);
        QCOMPARE(userColumn(*server, "iLogCout", 2), 1);
        QCOMPARE(server->sql(QStringLiteral("SELECT sReserve1 FROM tllSysUser WHERE iUserID=2"))
                     .value(0, 0)
                     .toString(),
                 w->MacText());
        // The seed's data version is above 1010: the product settings were read with the session.
        QCOMPARE(c.dm().ColumnLayoutMode, 1);
        QCOMPARE(c.dm().ProductLineSettings.productsExist, false);
    }

    // The connection module's login fields and the data module's user fields are one value: what
    // the login or a test sets through either is what the attachments and the forms read.
    void loginUserIsOneValueOfBothModules() {
        testkit::ClientFixture c;
        c.dm().CurrentUser = {7, QStringLiteral("li"), 3, QString(), QString()};
        QCOMPARE(c.dmNormal().LoginUserId, 7);
        QCOMPARE(c.dmNormal().LoginUserName, QStringLiteral("li"));
        QCOMPARE(c.dmNormal().CurrentUser.userGroupNo, 3);
        c.dmNormal().LoginUserId = 9;
        c.dm().CurrentUserName = QStringLiteral("wang");
        QCOMPARE(c.dm().CurrentUser.userId, 9);
        QCOMPARE(c.dmNormal().LoginUserName, QStringLiteral("wang"));
    }

    void eachRefusalShowsItsMessagesAndKeepsTheWindowOpen_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("messages");
        const QString old = QStringLiteral("UPDATE Tllistp SET iPara6=200908 WHERE iID=-1");
        const QString tooOld =
            QStringLiteral("UPDATE Tllistp SET iPara4=713, iPara5=0 WHERE sPara1='1000161'");
        const QString tooNew =
            QStringLiteral("UPDATE Tllistp SET iPara4=470, iPara5=711 WHERE sPara1='1000161'");
        const QString admin = QStringLiteral("admin");
        QTest::newRow("server build 200908")
            << QStringList{old} << admin << QString() << QStringList{QStringLiteral("login.serverTooOld")};
        QTest::newRow("an old server is told before an old client")
            << QStringList{old, tooOld} << admin << QString()
            << QStringList{QStringLiteral("login.serverTooOld")};
        QTest::newRow("client below the lowest version")
            << QStringList{tooOld} << admin << QString() << QStringList{QStringLiteral("login.clientTooOld")};
        QTest::newRow("client above the highest version")
            << QStringList{tooNew} << admin << QString() << QStringList{QStringLiteral("login.clientTooNew")};
        QTest::newRow("bound to another computer")
            << QStringList() << QStringLiteral("Li") << QString()
            << QStringList{QStringLiteral("login.boundNotice"), QStringLiteral("login.boundFailed")};
        QTest::newRow("a password for a user who has none")
            << QStringList() << admin << QStringLiteral("x")
            << QStringList{QStringLiteral("login.wrongPassword")};
    }
    void eachRefusalShowsItsMessagesAndKeepsTheWindowOpen() {
        QFETCH(QStringList, setup);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QStringList, messages);
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        ui::DialogRecorder rec;
        auto w = openLogin(c.dm());
        QVERIFY(w);
        for (const QString& s : setup) server->sql(s);
        choose(*w, user, password);
        w->SpeedButton1->click();
        QCOMPARE(rec.ids(), messages);
        QVERIFY(w->isVisible());
        QVERIFY(!c.dm().LoggedIn);
        QVERIFY(c.dmNormal().pool().token().isEmpty());
        QCOMPARE(server->sql(QStringLiteral("SELECT Sum(iStat) FROM tllSysUser")).value(0, 0).toLongLong(),
                 0);
        if (messages.first() == QLatin1String("login.clientTooOld")) {
            QVERIFY(rec.entries().first().caption.contains(QStringLiteral(" 7.13 ")));
            QVERIFY(rec.lastText().contains(QString::fromUtf8("您当前使用【客户端】产品版本号为：7.12")));
        }
        if (messages.first() == QLatin1String("login.boundNotice"))
            QVERIFY(rec.entries().first().text.startsWith(QString::fromUtf8("用户[Li]")));
    }

    // A login the server is too busy to answer (another's long write held the database) is told the
    // server is busy and to try again: nothing of a search to narrow or of nothing saved.
    void busyServerAtLoginSaysToTryAgain() {
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        ui::DialogRecorder rec;
        auto w = openLogin(c.dm());
        QVERIFY(w);
        testkit::TestPeer busy;
        busy.answerWith(WireAnswer::error(0, WireError::Class::Busy, QStringLiteral("database is locked")));
        c.dmNormal().pool().setServer(busy.host(), busy.port());
        choose(*w, QStringLiteral("admin"), QString());
        w->SpeedButton1->click();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("login.serverBusy")});
        QCOMPARE(rec.lastText(), QStringLiteral("服务器忙，请稍后再试。"));
        QVERIFY(w->isVisible());
        QVERIFY(!c.dm().LoggedIn);
    }

    void serverBuild200909Passes() {
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        ui::DialogRecorder rec;
        auto w = openLogin(c.dm());
        QVERIFY(w);
        server->sql(QStringLiteral("UPDATE Tllistp SET iPara6=200909 WHERE iID=-1"));
        choose(*w, QStringLiteral("admin"), QString());
        w->SpeedButton1->click();
        QCOMPARE(rec.ids(), QStringList());
        QVERIFY(c.dm().LoggedIn);
        QCOMPARE(c.dm().ServerBuild, 200909);
    }

    void typedUserMustMatchExactly() {
        server->sql(QStringLiteral("UPDATE inisys SET iPara1=1 WHERE iID=-106"));
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        ui::DialogRecorder rec;
        auto w = openLogin(c.dm());
        QVERIFY(w);
        QCOMPARE(w->UserInputMode(), 1);
        QVERIFY(!w->CbB_UserInput->isHidden());
        QVERIFY(w->CbB_User->isHidden());
        const struct {
            const char* typed;
            const char* message;
        } refused[] = {
            {"   ", "login.typeUser"}, {"ADMIN", "login.noSuchUser"}, {"zhan", "login.noSuchUser"}};
        for (const auto& r : refused) {
            rec.clear();
            w->CbB_UserInput->setText(QString::fromUtf8(r.typed));
            w->SpeedButton1->click();
            QCOMPARE(rec.ids(), QStringList{QString::fromLatin1(r.message)});
            QVERIFY(!c.dm().LoggedIn);
        }
        w->CbB_UserInput->setText(QStringLiteral(" zhang "));
        w->SpeedButton1->click();
        QVERIFY(c.dm().LoggedIn);
        QCOMPARE(c.dm().CurrentUserId, 2);
    }

    void lastUserNoLongerListedLeavesNothingChosen() {
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        c.dm().WriteRegString(QStringLiteral("VX8logu"), QStringLiteral("wang"));
        ui::DialogRecorder rec;
        auto w = openLogin(c.dm());
        QVERIFY(w);
        QCOMPARE(w->CbB_User->currentIndex(), -1);
        w->SpeedButton1->click();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("login.chooseUserFirstUse")});
        QCOMPARE(w->CbB_User->currentText(), QStringLiteral("admin"));
        // Choosing a user is no login attempt: the counter did not move.
        QCOMPARE(c.dm().ReadRegString(QStringLiteral("rm_vxlogremfrna")), QString());
    }

    void firstUseHintGoesAtTheFourthAttempt() {
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        c.dm().WriteRegString(QStringLiteral("rm_vxlogremfrna"), QStringLiteral("3"));
        ui::DialogRecorder rec;
        auto w = openLogin(c.dm());
        QVERIFY(w);
        QVERIFY(!w->Chb_hitloginfo->isHidden());
        choose(*w, QStringLiteral("admin"), QStringLiteral("wrong"));
        w->SpeedButton1->click();
        QVERIFY(!w->Chb_hitloginfo->isHidden());
        QCOMPARE(c.dm().ReadRegString(QStringLiteral("rm_vxlogremfrna")), QStringLiteral("4"));
        w->SpeedButton1->click();
        QVERIFY(w->Chb_hitloginfo->isHidden());
        QCOMPARE(c.dm().ReadRegString(QStringLiteral("rm_vxlogremfrna")), QStringLiteral("5"));
        QCOMPARE(rec.ids(), QStringList(2, QStringLiteral("login.wrongPassword")));

        testkit::ClientFixture again(*server, {testkit::ClientFixture::LoggedIn::No});
        again.dm().WriteRegString(QStringLiteral("rm_vxlogremfrna"), QStringLiteral("2"));
        auto w2 = openLogin(again.dm());
        QVERIFY(w2);
        w2->Chb_hitloginfo->click();
        QVERIFY(w2->Chb_hitloginfo->isHidden());
        QCOMPARE(again.dm().ReadRegString(QStringLiteral("rm_vxlogremfrna")), QStringLiteral("5"));
    }

    // A slowed account is told the wrong password and how long to wait, never a lost connection.
    void slowedLoginSaysHowLongToWait() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.wrongPasswordDelayMs = 2000;
        o.wrongPasswordMaxDelayMs = 8000;
        server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(server->start(), qPrintable(server->error()));
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        ui::DialogRecorder rec;
        auto w = openLogin(c.dm());
        QVERIFY(w);
        for (int i = 0; i < 3; ++i) {
            choose(*w, QStringLiteral("admin"), QStringLiteral("wrong"));
            w->SpeedButton1->click();
        }
        // 2 s, 4 s, then 8 s: the answer held 5 s, 3 s left to wait.
        QCOMPARE(rec.ids(),
                 (QStringList{"login.wrongPassword", "login.wrongPassword", "login.wrongPasswordWait"}));
        QVERIFY2(rec.lastText().contains(QStringLiteral("请3秒后再试")), qPrintable(rec.lastText()));
        QVERIFY(!c.dm().LoggedIn);
    }

    void passwordPanelSetsAPasswordTheNextLoginTakes() {
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        ui::DialogRecorder rec;
        auto w = openLogin(c.dm());
        QVERIFY(w);
        w->BitBtn_ModPw->click();
        QVERIFY(!w->Pnl_ModPw->isHidden());
        choose(*w, QStringLiteral("zhang"), QString());
        const struct {
            const char* newPw;
            const char* confirm;
            const char* message;
        } refused[] = {
            {"", "a", "login.pw.needNew"}, {"a", " ", "login.pw.needConfirm"}, {"a", "b", "login.pw.differ"}};
        for (const auto& r : refused) {
            rec.clear();
            w->Edt_ModPw->setText(QString::fromLatin1(r.newPw));
            w->Edt_ModPw2->setText(QString::fromLatin1(r.confirm));
            w->SBtn_ModPwOk->click();
            QCOMPARE(rec.ids(), QStringList{QString::fromLatin1(r.message)});
        }
        QCOMPARE(w->Edt_ModPw2->palette().color(QPalette::Text), QColor(Qt::red));

        rec.clear();
        w->Edt_ModPw->setText(QStringLiteral(" s3cret "));
        w->Edt_ModPw2->setText(QStringLiteral("s3cret"));
        QCOMPARE(w->Edt_ModPw2->palette().color(QPalette::Text), QColor(Qt::black));
        w->SBtn_ModPwOk->click();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("login.pw.done")});
        QVERIFY(w->Pnl_ModPw->isHidden());
        QVERIFY(w->Edt_ModPw->text().isEmpty());

        // The old password is now asked for.
        rec.clear();
        w->BitBtn_ModPw->click();
        w->Edt_ModPw->setText(QStringLiteral("other"));
        w->Edt_ModPw2->setText(QStringLiteral("other"));
        w->SBtn_ModPwOk->click();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("login.pw.wrongOld")});

        rec.clear();
        choose(*w, QStringLiteral("zhang"), QString());
        w->SpeedButton1->click();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("login.wrongPassword")});
        choose(*w, QStringLiteral("zhang"), QStringLiteral("s3cret "));
        w->SpeedButton1->click();
        QVERIFY(c.dm().LoggedIn);
    }

    void boundUserCannotChangeHisPasswordElsewhere() {
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        ui::DialogRecorder rec;
        auto w = openLogin(c.dm());
        QVERIFY(w);
        choose(*w, QStringLiteral("Li"), QString());
        w->Edt_ModPw->setText(QStringLiteral("pw"));
        w->Edt_ModPw2->setText(QStringLiteral("pw"));
        w->SBtn_ModPwOk->click();
        QCOMPARE(rec.ids(),
                 (QStringList{QStringLiteral("login.boundNotice"), QStringLiteral("login.pw.wrongOld")}));
        QCOMPARE(server->sql(QStringLiteral("SELECT sPassword FROM tllSysUser WHERE iUserID=3"))
                     .value(0, 0)
                     .toString(),
                 QString());
    }

    void failedVersionReadDisablesTheUserChoice() {
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        ui::DialogRecorder rec;
        auto w = openLogin(c.dm());
        QVERIFY(w);
        server->stop();
        w->Timer1Timer();
        QVERIFY(!w->CbB_User->isEnabled());
        QCOMPARE(w->CbB_User->currentIndex(), -1);
        QVERIFY(!w->Lbl_reminfo->isHidden());
        QCOMPARE(w->Lbl_reminfo->text(), QString::fromUtf8(client::msg::VersionRowsFailedStatus));
    }

    void refusedProbeShowsTheCheckListAndOpensTheNetworkSettings() {
        const quint16 closed = testkit::TestPeer::refusingPort();
        ui::DialogRecorder rec;
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No, closed});
        const int atStart = c.dialogsOpened();
        rec.clear();
        TFmMyLogin w(c.dm());
        w.show();
        QTRY_COMPARE_WITH_TIMEOUT(rec.ids(), QStringList{QStringLiteral("login.refusedOnLan")}, 10000);
        QCOMPARE(c.dialogsOpened(), atStart + 1);
        QCOMPARE(w.CbB_User->count(), 0);
        QCOMPARE(w.Lbl_reminfo->text(), QString::fromUtf8(client::msg::ConnectingStatus));
    }

    void autorunWritesOnlyTheTemporaryAutostartFolder() {
        testkit::TempDataFolder config;
        const ConfigHome home(config.path());
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        const AutostartEntry entry(QString::fromLatin1(TFmMyLogin::AutorunName));
        QVERIFY(entry.filePath().startsWith(config.path()));
        {
            ui::DialogRecorder rec;
            auto w = openLogin(c.dm());
            QVERIFY(w);
            QVERIFY(!w->Chb_autorun->isChecked());
            w->Chb_autorun->click();
            QVERIFY(w->Chb_autorun->isChecked());
            QCOMPARE(entry.program(), QCoreApplication::applicationFilePath());
        }
        {
            ui::DialogRecorder rec;
            auto w = openLogin(c.dm());
            QVERIFY(w);
            QVERIFY(w->Chb_autorun->isChecked());
            w->Chb_autorun->click();
            QVERIFY(!QFile::exists(entry.filePath()));
        }
        // A folder that cannot be made unticks the box.
        QVERIFY(QDir(config.filePath(QStringLiteral("autostart"))).removeRecursively());
        config.write(QStringLiteral("autostart"), "a file where the folder should be");
        {
            ui::DialogRecorder rec;
            auto w = openLogin(c.dm());
            QVERIFY(w);
            w->Chb_autorun->click();
            QVERIFY(!w->Chb_autorun->isChecked());
        }
    }
};

ORDIX_TEST(TestTFmMyLogin)
#include "test_tfmmylogin.moc"
