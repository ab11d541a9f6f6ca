// What the main window shows and plays for the message window: the online count in its two labels
// and the message sounds on its player.
#include <QDir>
#include <QLabel>
#include <QTest>

#include "mainwindowfixture.h"
#include "media/soundplayer.h"
#include "testregistry.h"

class TestMainMessaging : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlineCountAndMessageSounds() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        auto window = f.makeWindow();
        QVERIFY(window->hooks.startMessageWindow);

        f.dm->OnlineUserCount = 3;
        f.dmNormal->ShowOnlineUserCount();
        QCOMPARE(window->Lbl_iQdMsgOlUc->text(), QStringLiteral("在线用户(3)人"));
        QCOMPARE(window->Lbl_iQdMsgOlUc2->text(), QStringLiteral(" - 在线用户[3]人"));

        f.folder.write(QStringLiteral("sound/msg/newmsg.wav"), QByteArray("RIFF"));
        const QString file = f.folder.filePath(QStringLiteral("sound/msg/newmsg.wav"));
        QCOMPARE(f.dmNormal->PlayMessageSound(QString(), 0), file);
        QCOMPARE(window->soundPlayer().lastFile(), file);
        window.reset();
        // Without the main window the sound is still chosen, and nothing plays.
        QCOMPARE(f.dmNormal->PlayMessageSound(QStringLiteral("newmsg"), 1), file);
    }
};

ORDIX_TEST(TestMainMessaging)
#include "test_mainmessaging.moc"
