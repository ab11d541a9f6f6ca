// SIGTERM (a desktop log-out) and SIGINT end a client whatever windows it has open: the message
// window beside the main window, a modal dialog, the login's error box. Each client is a process
// of its own (a child program of this test) logged in through the real login window against the
// test-kit server, with the signals wired as the program block wires them; the test sends the
// signal and watches the process end and the server mark the user offline.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "clientfixture.h"
#include "clientmodules.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "login/tfmmylogin.h"
#include "mainwindowfixture.h"
#include "query/accountcalls.h"
#include "signalwatcher.h"
#include "testregistry.h"
#include "tfmmydataini.h"
#include "tfmordixmain.h"
#include "wireerror.h"

namespace {

void sayReady() {
    std::printf("ready\n");
    std::fflush(stdout);
}

// Says "ready" once a modal window of the class is in front.
void readyWhenModal(const char* className) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, className] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->inherits(className)) return;
        sayReady();
        poll->deleteLater();
    });
    poll->start(50);
}

// The client: arguments port, chat port and what is open when the signal comes ("messages",
// "wizard", "login box"). Exits 0 after the logout.
int clientUntilSignal(const QStringList& args) {
    if (args.size() < 3) return 2;
    MainWindowFixture f(quint16(args.at(0).toUInt()), quint16(args.at(1).toUInt()));
    TDM& dm = *f.dm;
    registerClientModules(dm);
    const QString what = args.at(2);
    auto main = f.makeWindow();
    main->hooks.openHomeNavigator = nullptr;  // no web engine in this test
    if (what == u"login box") {
        // A wrong password: the real login window, modal, and its error box over it.
        main->LoginRunner = [](TDM& d, QWidget* parent) {
            TFmMyLogin login(d, parent);
            QTimer::singleShot(0, &login, [&login] {
                if (!QTest::qWaitFor([&] { return login.CbB_User->count() > 0; }, 10000)) return;
                login.CbB_User->setCurrentIndex(login.CbB_User->findText(QStringLiteral("admin")));
                login.Edt_PassWord->setText(QStringLiteral("wrong"));
                readyWhenModal("QMessageBox");
                login.SpeedButton1->click();
            });
            login.exec();
            return d.LoggedIn;
        };
    }
    SignalWatcher signals;
    QObject::connect(&signals, &SignalWatcher::terminationRequested, main.get(),
                     [&main](int) { main->endRun(); });
    main->show();
    if (what == u"messages") {
        dm.dmNormal().SendMessageToUsers(QString(), QString(), 0, 0);
        sayReady();
    } else if (what == u"wizard") {
        readyWhenModal("TFmMyDataIni");
        QTimer::singleShot(0, main.get(), [&dm] {
            dm.OpenModule(0, dm.CurrentUserId, dm.CurrentUserName, TFmMyDataIni::ModuleCode, -1, QString(),
                          QString(), 0, 0, 1, 1);
        });
    }
    if (dm.LoggedIn && !main->runEnded()) QApplication::exec();
    main.reset();
    try {
        if (dm.LoggedIn) AccountCalls(f.dmNormal->pool()).logout();
    } catch (const WireError&) {
        return 1;
    }
    return 0;
}

}  // namespace

ORDIX_TEST_CHILD("clientUntilSignal", clientUntilSignal)

class TestClientTermination : public testkit::ClientServerTest {
    Q_OBJECT

    int onlineState() const {
        return server->sql(QStringLiteral("SELECT iStat FROM tllSysUser WHERE sUserName='admin'"))
            .value(0, 0)
            .toInt();
    }

private Q_SLOTS:
    void signalEndsTheClientWhateverIsOpen_data() {
        QTest::addColumn<QString>("open");
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("message window, SIGTERM") << "messages" << SIGTERM << true;
        QTest::newRow("message window, SIGINT") << "messages" << SIGINT << true;
        QTest::newRow("data initialisation wizard, SIGTERM") << "wizard" << SIGTERM << true;
        QTest::newRow("login error box, SIGTERM") << "login box" << SIGTERM << false;
    }
    void signalEndsTheClientWhateverIsOpen() {
        QFETCH(QString, open);
        QFETCH(int, signal);
        QFETCH(bool, loggedIn);
        if (!loggedIn) QVERIFY(testkit::ClientFixture::setPassword(*server, 1, QStringLiteral("secret")));
        QProcess client;
        client.setProcessChannelMode(QProcess::SeparateChannels);
        client.setReadChannel(QProcess::StandardOutput);
        const QStringList command = testkit::childCommand(
            "clientUntilSignal",
            {QString::number(server->port()), QString::number(server->chatPort()), open});
        client.start(command.first(), command.mid(1));
        QByteArray out;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         out += client.readAllStandardOutput();
                         return out.contains("ready") || client.state() == QProcess::NotRunning;
                     },
                     30000),
                 client.readAllStandardError().constData());
        QVERIFY2(out.contains("ready"), client.readAllStandardError().constData());
        QCOMPARE(onlineState(), loggedIn ? 1 : 0);

        ::kill(pid_t(client.processId()), signal);
        const bool ended = QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 5000);
        if (!ended) {
            client.kill();
            client.waitForFinished();
        }
        QVERIFY2(ended, "the client was still running 5 s after the signal");
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);
        QCOMPARE(onlineState(), 0);
    }
};

ORDIX_TEST(TestClientTermination)
#include "test_clienttermination.moc"
