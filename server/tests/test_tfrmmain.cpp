// The server window over a running server: the address label, the countdown to the tray and what
// stops it, the window without a tray, the checks of every showing, the autorun box, a busy port fixed
// through the port dialog, the exit, and the client launcher. Autostart entries are written under a
// configuration folder of the test's own.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "autostartentry.h"
#include "dialogs.h"
#include "serverconfig.h"
#include "servermessages.h"
#include "settingsfile.h"
#include "testregistry.h"
#include "window/tfmmaininiset.h"
#include "window/tfrmmain.h"
#include "windowhost.h"

namespace {

// Window options that touch nothing outside the test: no client beside it, programs not started.
TfrmMain::Options quietOptions(const QString& clientFolder, bool tray, int tickMs = 1000) {
    TfrmMain::Options o;
    o.trayAvailable = tray;
    o.tickMs = tickMs;
    o.clientFolder = clientFolder;
    o.programPath = QStringLiteral("/opt/ordix/bin/Server");
    o.startProgram = [](const QString&, const QStringList&) { return true; };
    o.openUrl = [](const QUrl&) {};
    return o;
}

}  // namespace

class TestTfrmMain : public QObject {
    Q_OBJECT
    testkit::TempDataFolder m_config;
    testkit::TempDataFolder m_noClient;
    QByteArray m_savedConfig;

private Q_SLOTS:
    void initTestCase() {
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    void cleanupTestCase() {
        if (m_savedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }

    void addressLabelShowsThePortsOfTheSettings() {
        ui::DialogRecorder rec;
        windowhost::Ports p;
        p.server = 9000;
        windowhost::Host h(windowhost::settingsText(p));
        TfrmMain w(*h.host, quietOptions(m_noClient.path(), false));
        const QString text = w.lblIP->text();
        QVERIFY2(text.startsWith(QString::fromUtf8("本机IP:")), qPrintable(text));
        QVERIFY(text.contains(QString::fromUtf8("\n  端口S:9000\n")));
        QVERIFY(text.contains(QString::fromUtf8("\n  端口C:") + QString::number(p.chat) + u'\n'));
        QVERIFY(text.endsWith(QString::fromUtf8("\n  端口H:") + QString::number(p.phone)));
        QCOMPARE(w.Lbl_caption->text(), QString::fromUtf8("Morvane【服务端】"));
        QCOMPARE(w.windowTitle(), QString::fromUtf8("Morvane企业管理软件_服务端"));
        QCOMPARE(w.size(), QSize(507, 362));
    }

    void countdownHidesTheWindowAtTheNinthTick() {
        ui::DialogRecorder rec;
        windowhost::Host h;
        TfrmMain w(*h.host, quietOptions(m_noClient.path(), true, 20));
        QList<QPair<int, bool>> seen;
        connect(w.Timer1_OnCover, &QTimer::timeout, this, [&] {
            seen.append({w.countdown(), w.isVisible()});
        });
        w.show();
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(!w.Timer1_OnCover->isActive());
        QCOMPARE(seen.size(), 9);
        QCOMPARE(seen[7], qMakePair(8, true));
        QCOMPARE(seen[8], qMakePair(9, false));
        QCOMPARE(w.Lbl_OnCoVerTime->text(), QString::fromUtf8("服务端运行中>>>"));
    }

    void countdownShowsItsCountWhileRunning() {
        ui::DialogRecorder rec;
        windowhost::Host h;
        TfrmMain w(*h.host, quietOptions(m_noClient.path(), true, 60000));
        w.show();
        w.Timer1_OnCoverTimer();
        QCOMPARE(w.Lbl_OnCoVerTime->text(), QString::fromUtf8("服务端已启动 8 秒后隐藏到屏幕右下方:1"));
        h.host->StopService();
        w.Timer1_OnCoverTimer();
        QCOMPARE(w.Lbl_OnCoVerTime->text(), QString::fromUtf8("服务端已停止"));
    }

    void whatStopsTheCountdown_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("stops");
        QTest::newRow("close button") << QStringLiteral("close") << true;
        QTest::newRow("tray menu N1") << QStringLiteral("N1") << true;
        QTest::newRow("launcher page") << QStringLiteral("launcher") << true;
        QTest::newRow("tray double click") << QStringLiteral("double") << false;
    }
    void whatStopsTheCountdown() {
        QFETCH(QString, action);
        QFETCH(bool, stops);
        ui::DialogRecorder rec;
        windowhost::Host h;
        TfrmMain w(*h.host, quietOptions(m_noClient.path(), true, 100));
        w.show();
        if (action == QLatin1String("close")) {
            w.Sbtn_Close->click();
            QVERIFY(!w.isVisible());
            w.show();
        } else if (action == QLatin1String("N1")) {
            w.hide();
            w.N1->trigger();
        } else if (action == QLatin1String("launcher")) {
            w.PCtrl_Main->setTabVisible(3, true);
            w.PCtrl_Main->setCurrentWidget(w.Tab_Client);
        } else {
            w.trayDoubleClick();
            QVERIFY(!w.isVisible());
            w.trayDoubleClick();
        }
        QVERIFY(w.isVisible());
        QTest::qWait(1300);
        QCOMPARE(w.isVisible(), stops);
        QCOMPARE(w.countdown() < TfrmMain::HideAtTick, stops);
    }

    void withoutATrayTheWindowStays() {
        ui::DialogRecorder rec;
        windowhost::Host h;
        TfrmMain w(*h.host, quietOptions(m_noClient.path(), false, 10));
        QVERIFY(!w.hasTray());
        QVERIFY(!w.trayIcon);
        w.show();
        QTRY_VERIFY(!w.Timer1_OnCover->isActive());
        QVERIFY(w.isVisible());
        w.Sbtn_Close->click();
        w.N1->trigger();
        w.close();
        QVERIFY(w.isVisible());
        QVERIFY(h.host->isRunning());
    }

    // A second server on the folder names it and tells where the running one is: in its tray, in
    // its window, or (without a window) its process.
    void secondStartTellsWhereTheRunningServerIs_data() {
        QTest::addColumn<int>("window");  // 0 none, 1 without a tray, 2 with one
        QTest::addColumn<QStringList>("says");
        const QString pid = QString::number(QCoreApplication::applicationPid());
        QTest::newRow("without a window")
            << 0 << QStringList{QString::fromUtf8("已经在后台运行"), QStringLiteral("kill ") + pid};
        QTest::newRow("window without a tray")
            << 1 << QStringList{QString::fromUtf8("请在屏幕上查找它的窗口")};
        QTest::newRow("window with a tray")
            << 2 << QStringList{QString::fromUtf8("Morvane服务端,已经运行,请从屏幕右下角的托盘中查找!")};
    }
    void secondStartTellsWhereTheRunningServerIs() {
        QFETCH(int, window);
        QFETCH(QStringList, says);
        ui::DialogRecorder rec;
        windowhost::Host h;
        QCOMPARE(h.result, ServerHost::StartResult::Running);
        std::unique_ptr<TfrmMain> w;
        if (window > 0) w = std::make_unique<TfrmMain>(*h.host, quietOptions(m_noClient.path(), window == 2));
        ServerHost::Options o;
        o.dataFolder = h.folder();
        o.runCounterFile = h.dir.filePath(QStringLiteral("second.ini"));
        ServerHost second(o);
        rec.clear();
        QCOMPARE(second.start(), ServerHost::StartResult::AlreadyRunning);
        const QString text = rec.lastText();
        QVERIFY2(text.contains(h.folder()), qPrintable(text));
        for (const QString& s : says)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" not in: ") + text));
        QCOMPARE(text.contains(QString::fromUtf8("托盘")), window == 2);
    }

    void everyShowingRunsTheChecks() {
        ui::DialogRecorder rec;
        windowhost::Host h;
        TfrmMain w(*h.host, quietOptions(m_noClient.path(), true, 60000));
        for (int showing = 0; showing < 3; ++showing) {
            h.sql(QStringLiteral("UPDATE Tllistp SET iPara6=0 WHERE iID=-1"));
            w.show();
            QCOMPARE(h.scalar(QStringLiteral("SELECT iPara6 FROM Tllistp WHERE iID=-1")), 201201);
            QCOMPARE(w.Lbl_SerVer->text(), QString::fromUtf8("标号：201201"));
            QVERIFY(w.lbl_NowDate->text().startsWith(QString::fromUtf8("日期：")));
            w.hide();
        }
        QVERIFY(rec.ids().isEmpty());
    }

    void backupSetUpRunsAtTheFirstShowingOnly() {
        ui::DialogRecorder rec;
        windowhost::Host h;
        TfrmMain::Options o = quietOptions(m_noClient.path(), true, 60000);
        int setUps = 0;
        o.backupSetUp = [&setUps] { ++setUps; };
        TfrmMain w(*h.host, o);
        for (int showing = 0; showing < 3; ++showing) {
            w.show();
            w.hide();
        }
        QCOMPARE(setUps, 1);
    }

    void autorunIsTheUsersChoiceAfterTheFirstStart() {
        ui::DialogRecorder rec;
        windowhost::Host h;
        QCOMPARE(h.host->runCount(), 1);
        const AutostartEntry entry(QString::fromLatin1(TfrmMain::AutorunName));
        QVERIFY(entry.filePath().startsWith(m_config.path()));
        TfrmMain w(*h.host, quietOptions(m_noClient.path(), true, 60000));
        w.show();
        QVERIFY(w.Chb_AutoRun->isChecked());
        QCOMPARE(entry.program(), QStringLiteral("/opt/ordix/bin/Server"));
        QCOMPARE(entry.arguments(), (QStringList{QStringLiteral("--data"), h.folder()}));

        w.Chb_AutoRun->click();
        QVERIFY(!w.Chb_AutoRun->isChecked());
        QVERIFY(!entry.isSet());
        w.hide();
        w.show();
        QVERIFY(!w.Chb_AutoRun->isChecked());
        QVERIFY(!entry.isSet());
    }

    void autorunThatCannotBeWrittenUnticksTheBox() {
        ui::DialogRecorder rec;
        windowhost::Host h;
        TfrmMain w(*h.host, quietOptions(m_noClient.path(), true, 60000));
        // A file where the autostart folder should be: the entry cannot be written.
        testkit::TempDataFolder blocked;
        blocked.write(QStringLiteral("autostart"), "not a folder");
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", blocked.path().toUtf8());
        w.show();
        const bool ticked = w.Chb_AutoRun->isChecked();
        qputenv("XDG_CONFIG_HOME", saved);
        QVERIFY(!ticked);
    }

    void busyPortKeepsTheWindowAndThePortDialogFixesIt() {
        QTcpServer busy;
        QVERIFY(busy.listen(QHostAddress::LocalHost));
        windowhost::Ports p;
        p.server = busy.serverPort();
        ui::DialogRecorder rec;
        windowhost::Host h(windowhost::settingsText(p));
        QCOMPARE(h.result, ServerHost::StartResult::ServiceFailed);
        QCOMPARE(rec.ids(), QStringList{ui::messageId(server::msg::StartFailed)});
        TfrmMain w(*h.host, quietOptions(m_noClient.path(), false, 60000));
        w.show();
        QVERIFY(!h.host->isRunning());

        const quint16 freePort = testkit::freeLoopbackPort();
        bool dialogSeen = false;
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<server::TFmMainInISet*>(QApplication::activeModalWidget());
            if (!d) return;
            dialogSeen = true;
            QCOMPARE(d->height(), 270);
            d->Edt_WinSocketNo->setText(QString::number(freePort));
            d->SBtn_Save->click();
        });
        w.SBtn_Set->click();
        QVERIFY(dialogSeen);
        QVERIFY(h.host->isRunning());
        QCOMPARE(h.host->serverPort(), freePort);
        QCOMPARE(w.Lbl_OnCoVerTime->text(), QString::fromUtf8("服务端已启动"));
        QVERIFY(w.lblIP->text().contains(QString::fromUtf8("端口S:") + QString::number(freePort)));
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, freePort);
        QVERIFY(s.waitForConnected(5000));
    }

    void exitAsksFirst_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void exitAsksFirst() {
        QFETCH(bool, answer);
        ui::DialogRecorder rec;
        windowhost::Host h({}, {QStringLiteral("UPDATE tllSysUser SET iStat=1")});
        TfrmMain w(*h.host, quietOptions(m_noClient.path(), true, 60000));
        w.show();
        rec.clear();
        rec.queueAnswers({answer});
        QSignalSpy exited(&w, &TfrmMain::exited);
        w.N2->trigger();
        QCOMPARE(rec.ids(), QStringList{ui::messageId(server::msg::ConfirmExit)});
        QCOMPARE(exited.size(), answer ? 1 : 0);
        QCOMPARE(h.scalar(QStringLiteral("SELECT COUNT(*) FROM tllSysUser WHERE iStat<>0")) == 0, answer);
        QCOMPARE(h.host->isRunning(), !answer);
        QCOMPARE(w.isVisible(), !answer);
    }

    void trayMenuNamesWhatN1Does() {
        ui::DialogRecorder rec;
        windowhost::Host h;
        TfrmMain w(*h.host, quietOptions(m_noClient.path(), true, 60000));
        w.show();
        w.mnuControlPopup();
        QCOMPARE(w.N1->text(), QString::fromUtf8("隐藏(数据备份设置)"));
        w.N1->trigger();
        QVERIFY(!w.isVisible());
        w.mnuControlPopup();
        QCOMPARE(w.N1->text(), QString::fromUtf8("显示(数据备份设置)"));
        QCOMPARE(w.trayIcon->toolTip(), QString::fromUtf8(" Morvane企管软件服务端"));
    }

    void launcher_data() {
        QTest::addColumn<bool>("clientBeside");
        QTest::addColumn<int>("earlierStarts");
        QTest::addColumn<bool>("pageShown");
        QTest::addColumn<bool>("pageCurrent");
        QTest::newRow("first start with the client") << true << 0 << true << true;
        QTest::newRow("later start with the client") << true << 3 << true << false;
        QTest::newRow("no client beside") << false << 0 << false << false;
    }
    void launcher() {
        QFETCH(bool, clientBeside);
        QFETCH(int, earlierStarts);
        QFETCH(bool, pageShown);
        QFETCH(bool, pageCurrent);
        testkit::TempDataFolder bin;
        const QString client = bin.filePath(QStringLiteral("Ordixdesk"));
        if (clientBeside) {
            bin.write(QStringLiteral("Ordixdesk"), "#!/bin/sh\n");
            QFile::setPermissions(client, QFile::permissions(client) | QFileDevice::ExeOwner);
        }
        ui::DialogRecorder rec;
        windowhost::Host h({}, {}, earlierStarts);
        TfrmMain::Options o = quietOptions(bin.path(), true, 60000);
        QStringList started;
        o.startProgram = [&started](const QString& program, const QStringList&) {
            started << program;
            return true;
        };
        TfrmMain w(*h.host, o);
        w.show();
        QCOMPARE(w.PCtrl_Main->isTabVisible(w.PCtrl_Main->indexOf(w.Tab_Client)), pageShown);
        QCOMPARE(w.PCtrl_Main->currentWidget() == w.Tab_Client, pageCurrent);
        QCOMPARE(w.Sbtn_WelcomNext->isVisibleTo(w.Tab_Client), pageCurrent);
        if (!pageCurrent) return;
        QCOMPARE(w.Sbtn_WelcomNext->text(), QString::fromUtf8("下一步"));
        QCOMPARE(w.LV_ClientList->topLevelItem(0)->text(1), client);
        w.Sbtn_WelcomNext->click();
        QCOMPARE(started, QStringList{client});
        QVERIFY(!w.isVisible());
    }

    void portDialogKeepsWhatItDoesNotOwn() {
        testkit::TempDataFolder dir;
        dir.write(
            QStringLiteral("Settings.ini"),
            "ServerIP=192.168.1.5\r\nServerPort=8208\r\nChatPort=8017\r\nPhonePort=8303\r\nServerLink=1\r\n"
            "ServerUrl=crm.example.com\r\nAtbakdaCan=2\r\nAtbakdaz3=1\r\n");
        ui::DialogRecorder rec;
        server::TFmMainInISet d(dir.path());
        d.show();
        QCOMPARE(d.windowTitle(), QString::fromUtf8("Morvane软件【设置程序】Ver1.34"));
        QVERIFY(!d.Edt_ServerIP->isVisible());
        QVERIFY(!d.RBtn_Wan->isVisible());
        QVERIFY(d.Lbl_IPSetInfo->text().startsWith(QString::fromUtf8("本机IP地址：")));
        QTest::keyClicks(d.Edt_WinSocketNo, QStringLiteral("x1"));  // only digits get through
        QCOMPARE(d.Edt_WinSocketNo->text(), QStringLiteral("82081"));
        d.Edt_WinSocketNo->setText(QStringLiteral("9100"));
        d.Edt_ChatSocketNo->setText(QStringLiteral("9101"));
        d.SBtn_Save->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(rec.ids().isEmpty());
        SettingsFile f(dir.path());
        QVERIFY(f.load());
        const QList<QPair<const char*, const char*>> expected{
            {"ServerIP", "192.168.1.5"}, {"ServerLink", "1"},  {"ServerUrl", "crm.example.com"},
            {"AtbakdaCan", "2"},         {"Atbakdaz3", "1"},   {"ServerPort", "9100"},
            {"ChatPort", "9101"},        {"PhonePort", "8303"}};
        for (const auto& [key, value] : expected)
            QCOMPARE(f.value(QLatin1String(key)), QString::fromLatin1(value));
    }

    void portDialogWithoutAFileSavesTheLoopbackAddress() {
        testkit::TempDataFolder dir;
        ui::DialogRecorder rec;
        server::TFmMainInISet d(dir.path());
        d.show();
        QCOMPARE(rec.ids(), QStringList{ui::messageId(server::msg::SettingsMissing)});
        d.Edt_WinSocketNo->clear();
        d.SBtn_Save->click();
        QCOMPARE(rec.lastId(), ui::messageId(server::msg::NeedServerPort));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Settings.ini"))));
        d.Edt_WinSocketNo->setText(QStringLiteral("9200"));
        d.SBtn_Save->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        SettingsFile f(dir.path());
        QVERIFY(f.load());
        QCOMPARE(f.value(QStringLiteral("ServerIP")), QStringLiteral("127.0.0.1"));
        QCOMPARE(f.value(QStringLiteral("ServerPort")), QStringLiteral("9200"));
    }
};

ORDIX_TEST(TestTfrmMain)
#include "test_tfrmmain.moc"
