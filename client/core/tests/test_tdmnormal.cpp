// The two data modules: where the connection data module points its pool after reading
// Settings.ini, what its start-up probe opens, that a save in that dialog is where the first query
// goes, and that making the shared data module sends nothing.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include "connect/tfmmaininiset.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/clientbuild.h"
#include "query/connectionpool.h"
#include "tempdatafolder.h"
#include "testpeer.h"
#include "testregistry.h"

namespace {
QList<QHostAddress> twoAddresses(const QString& host) {
    if (host != QLatin1String("branch.test")) return {};
    return {QHostAddress(QStringLiteral("127.0.0.7")), QHostAddress(QStringLiteral("::1")),
            QHostAddress(QStringLiteral("127.0.0.8"))};
}

// Options that keep a test off the network and away from modal windows; opened counts dialogs.
TdmNormal::Options quiet(int* opened = nullptr) {
    TdmNormal::Options o;
    o.resolver = twoAddresses;
    o.runDialog = [opened](client::TFmMainInISet&) {
        if (opened) ++*opened;
        return false;
    };
    return o;
}

QByteArray closedChatPort() {
    return "ChatPort=" + QByteArray::number(testkit::TestPeer::refusingPort()) + "\r\n";
}
}  // namespace

class TestTdmNormal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void appliesTheSettingsFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("phone");
        QTest::newRow("no file") << QByteArray() << QStringLiteral("127.0.0.1") << QString() << 8208
                                 << QStringLiteral("8303");
        QTest::newRow("lower-case keys")
            << QByteArray("serverip=127.0.0.9\r\nserverport=9208\r\nphoneport=9303\r\n")
            << QStringLiteral("127.0.0.9") << QString() << 9208 << QStringLiteral("9303");
        QTest::newRow("domain: last IPv4 address")
            << QByteArray("ServerLink=1\r\nServerUrl=branch.test\r\n") << QStringLiteral("127.0.0.8")
            << QStringLiteral("branch.test") << 8208 << QStringLiteral("8303");
        QTest::newRow("domain that does not resolve")
            << QByteArray("ServerLink=1\r\nServerUrl=nowhere.test\r\n") << QString()
            << QStringLiteral("nowhere.test") << 8208 << QStringLiteral("8303");
        QTest::newRow("other link value keeps the address")
            << QByteArray("ServerIP=127.0.0.6\r\nServerLink=2\r\nServerUrl=branch.test\r\n")
            << QStringLiteral("127.0.0.6") << QString() << 8208 << QStringLiteral("8303");
    }
    void appliesTheSettingsFile() {
        QFETCH(QByteArray, file);
        QFETCH(QString, ip);
        QFETCH(QString, url);
        QFETCH(int, port);
        QFETCH(QString, phone);
        testkit::TempDataFolder dir;
        const quint16 chat = testkit::TestPeer::refusingPort();
        if (!file.isEmpty())
            dir.write(QStringLiteral("Settings.ini"), file + "ChatPort=" + QByteArray::number(chat));
        ui::DialogRecorder rec;
        TdmNormal dm(dir.path(), quiet());
        QCOMPARE(dm.ServerIP, ip);
        QCOMPARE(dm.ServerUrl, url);
        QCOMPARE(dm.pool().host(), ip);
        QCOMPARE(int(dm.pool().port()), port);
        QCOMPARE(dm.PhonePort, phone);
        QCOMPARE(dm.ChatPort, file.isEmpty() ? QStringLiteral("8017") : QString::number(chat));
        QCOMPARE(dm.ConnectionText, QString::fromUtf8("连接服务端IP:") + ip);
        QCOMPARE(dm.pool().openConnections(), 0);  // reading settings connects nothing
    }

    void badPortSaysSoAndKeepsTheDefault() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"),
                  "ServerIP=127.0.0.2\r\nServerPort=82o8\r\n" + closedChatPort());
        ui::DialogRecorder rec;
        TdmNormal dm(dir.path(), quiet());
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("client.settings.badPort")});
        QVERIFY(rec.lastText().contains(u"ServerPort"));
        QCOMPARE(int(dm.pool().port()), 8208);
        QCOMPARE(dm.ServerIP, QStringLiteral("127.0.0.2"));
    }

    void probeOfAClosedPortAnswersInTime() {
        QElapsedTimer t;
        t.start();
        QVERIFY(!TdmNormal::ProbeTcpPort(QStringLiteral("127.0.0.1"), testkit::TestPeer::refusingPort()));
        QVERIFY(t.elapsed() < 3500);
        testkit::TestPeer listening;
        QVERIFY(TdmNormal::ProbeTcpPort(listening.host(), listening.port()));
    }

    void firstQueryGoesWhereTheProbesDialogSaved() {
        testkit::TestPeer peer;
        peer.answerWith(WireAnswer::rowsAffected(0, 1));
        testkit::TestPeer chat;  // listens only, as the relay's port does for a probe
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"),
                  "ServerIP=127.0.0.2\r\nServerPort=1\r\n" + closedChatPort());
        ui::DialogRecorder rec;
        TdmNormal::Options o = quiet();
        o.runDialog = [&](client::TFmMainInISet& w) {
            w.show();
            w.Edt_ServerIP->setText(peer.host());
            w.Edt_WinSocketNo->setText(QString::number(peer.port()));
            w.Edt_ChatSocketNo->setText(QString::number(chat.port()));
            w.SBtn_SaveClick();
            return w.saved();
        };
        TdmNormal dm(dir.path(), o);
        QCOMPARE(dm.ServerIP, peer.host());
        QCOMPARE(dm.ChatPort, QString::number(chat.port()));
        dm.cltQuery1.SQL = QStringLiteral("UPDATE t SET x=1");
        QVERIFY(dm.cltQuery1.tryExecSQL());
        QCOMPARE(peer.requests().size(), 1);
        QVERIFY(rec.entries().isEmpty());

        // Reachable now: a second start opens nothing.
        int opened = 0;
        TdmNormal again(dir.path(), quiet(&opened));
        QCOMPARE(opened, 0);
    }

    void networkSettingsReloadOnlyWhenSaved() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"), "ServerIP=127.0.0.2\r\n" + closedChatPort());
        ui::DialogRecorder rec;
        TdmNormal::Options o = quiet();
        bool save = false;
        o.runDialog = [&save](client::TFmMainInISet& w) {
            w.show();
            w.Edt_ServerIP->setText(QStringLiteral("127.0.0.3"));
            if (save) w.SBtn_SaveClick();
            return w.saved();
        };
        TdmNormal dm(dir.path(), o);
        QVERIFY(!dm.ShowNetworkSettings());
        QCOMPARE(dm.ServerIP, QStringLiteral("127.0.0.2"));
        save = true;
        QVERIFY(dm.ShowNetworkSettings());
        QCOMPARE(dm.ServerIP, QStringLiteral("127.0.0.3"));
        QCOMPARE(dm.pool().host(), QStringLiteral("127.0.0.3"));
    }

    void sharedDataModuleSendsNothingAndSharesTheSession() {
        testkit::TestPeer peer;
        peer.answerWith(WireAnswer::rowsAffected(0, 1));
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"),
                  "ServerPort=" + QByteArray::number(peer.port()) + "\r\n" + closedChatPort());
        TdmNormal::Options o = quiet();
        o.userSettingsFile = dir.filePath(QStringLiteral("ordix.ini"));
        TdmNormal dmNormal(dir.path(), o);
        TDM DM(dmNormal);
        QCOMPARE(peer.connectionCount(), 0);
        dmNormal.setSessionToken("token-7");
        for (int n = 1; n <= TDM::QueryCount; ++n) {
            DM.query(n).SQL = QStringLiteral("UPDATE t SET x=:ax");
            DM.query(n).param(u"ax") = n;
            DM.query(n).ExecSQL();
        }
        dmNormal.cltQuery11.SQL = QStringLiteral("UPDATE t SET x=0");
        dmNormal.cltQuery11.ExecSQL();
        const QList<WireRequest> got = peer.requests();
        QCOMPARE(got.size(), TDM::QueryCount + 1);
        for (const WireRequest& r : got) {
            QCOMPARE(r.token, QByteArray("token-7"));
            QCOMPARE(r.service, ClientBuild::DbServiceName());
        }
        QCOMPARE(peer.connectionCount(), 1);
    }
};

ORDIX_TEST(TestTdmNormal)
#include "test_tdmnormal.moc"
