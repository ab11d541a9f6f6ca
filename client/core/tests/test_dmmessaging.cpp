// The data modules' messaging hooks without the messaging library: the message sounds chosen from
// the program's sound folder, the online count on the main window, and what answers while no
// message, voice or note window is there.
#include <QDir>
#include <QFile>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/mainwindowhost.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "media/speechvoice.h"
#include "testregistry.h"

namespace {

class RecordingHost : public MainWindowHost {
public:
    bool tabsEnabled() const override { return true; }
    void appendModuleTab(const QString&) override {}
    void removeModuleTab(int) override {}
    int currentModuleTab() const override { return -1; }
    void selectModuleTab(int) override {}
    void showModuleWindow(QWidget&) override {}
    void toggleNavigationTree() override {}
    void showToolbarBadges(bool, int) override {}
    void showOrClose(int) override {}
    void playSoundFile(const QString& path) override { played << path; }
    void showOnlineUserCount(int count) override { counts << count; }

    QStringList played;
    QList<int> counts;
};

}  // namespace

class TestDmMessaging : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void messageSoundChoosesItsFile_data();
    void messageSoundChoosesItsFile();
    void withoutTheMessagingWindowsNothingIsPretended();
};

void TestDmMessaging::messageSoundChoosesItsFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("played");  // file name in sound/msg, or empty for nothing
    QTest::newRow("blank, kind 0") << "" << 0 << "newmsg.wav";
    QTest::newRow("named, kind 0") << "ring" << 0 << "ring.wav";
    QTest::newRow("missing, kind 0") << "nosuch" << 0 << "newmsg.wav";
    QTest::newRow("named, kind 1") << "newmsg" << 1 << "newmsg.wav";
    QTest::newRow("missing, kind 1") << "nosuch" << 1 << "";
    QTest::newRow("blank, kind 1") << "" << 1 << "";
    QTest::newRow("named, notes") << "ring" << 6075 << "ring.wav";
    QTest::newRow("blank, notes") << "  " << 6075 << "";
    QTest::newRow("other kind") << "ring" << 3 << "";
    QTest::newRow("no way out of the folder") << "../msg/ring" << 1 << "";
}

void TestDmMessaging::messageSoundChoosesItsFile() {
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, played);
    testkit::ClientFixture f;
    const QString dir = f.dmNormal().AppDir + QStringLiteral("/sound/msg/");
    QVERIFY(QDir().mkpath(dir));
    for (const char* file : {"newmsg.wav", "ring.wav"}) {
        QFile w(dir + QLatin1String(file));
        QVERIFY(w.open(QIODevice::WriteOnly));
        w.write("RIFF");
    }
    RecordingHost host;
    f.dm().setMainWindow(&host);
    const QString chosen = f.dmNormal().PlayMessageSound(name, kind);
    QCOMPARE(chosen, played.isEmpty() ? QString() : dir + played);
    QCOMPARE(host.played, played.isEmpty() ? QStringList() : QStringList{dir + played});
    f.dm().setMainWindow(nullptr);
}

void TestDmMessaging::withoutTheMessagingWindowsNothingIsPretended() {
    ui::DialogRecorder boxes;
    testkit::ClientFixture f;
    RecordingHost host;
    TDM& dm = f.dm();
    dm.setMainWindow(&host);
    TdmNormal& n = f.dmNormal();

    // No sound folder in the program's folder: nothing plays and nothing is made there.
    QCOMPARE(n.PlayMessageSound(QString(), 0), QString());
    QVERIFY(!QDir(n.AppDir + QStringLiteral("/sound")).exists());

    n.SendMessageToUsers(QStringLiteral("x"), QStringLiteral("zhang"), -1, -2);
    QCOMPARE(n.messageWindow(), nullptr);
    QVERIFY(!n.SendMemoNote(QStringLiteral("2,"), QStringLiteral("zhang,"), QStringLiteral("x"), -3));
    n.memoNoteSender = [](const QString&, const QString&, const QString& text, int mode) {
        return mode == -3 && text == QLatin1String("x");
    };
    QVERIFY(n.SendMemoNote(QStringLiteral("2,"), QStringLiteral("zhang,"), QStringLiteral("x"), -3));
    QCOMPARE(n.EditMemoNote(true, false, 5, 0, 0), 0);

    n.ShowVoiceCall(QStringLiteral("zhang"), QStringLiteral("REPC"));
    QCOMPARE(boxes.entries().size(), 1);

    dm.OnlineUserCount = 7;
    n.ShowOnlineUserCount();
    QCOMPARE(host.counts, QList<int>{7});

    // Without a speech engine the text is taken and nothing else happens.
    dm.Speak(QStringLiteral("admin发来消息 你好"));
    QCOMPARE(dm.speech().lastText(), QStringLiteral("admin发来消息 你好"));
    dm.setMainWindow(nullptr);
}

ORDIX_TEST(TestDmMessaging)
#include "test_dmmessaging.moc"
