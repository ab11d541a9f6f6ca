// The LAN server search on loopback only: the range rules, and the window driven against name-service
// responders and chat-port listeners placed on 127.0.0.x addresses by the test.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUdpSocket>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "connect/lansearchmessages.h"
#include "connect/lanserversearch.h"
#include "connect/nbstatcodec.h"
#include "connect/tfmmytlsearchidlan.h"
#include "dialogs.h"
#include "nbstatanswer.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "testserver.h"

namespace status = lansearch::status;

namespace {
const QString Range = QStringLiteral("127.0.0.1-127.0.0.8");

QHostAddress loopback(int last) {
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(last));
}

// Machines on loopback addresses: a name-service responder answering node status requests with the
// machine's name, and optionally a listener on the chat port. All share one UDP and one TCP port.
class LoopbackLan {
public:
    // The chat port: a port no one listens on, for a search that must find nothing. It stays bound
    // (not listening) until the first listener of the test takes it, so a server of another test
    // running beside this one cannot be given it by the system and answer the search.
    LoopbackLan() {
        m_reserved = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t length = sizeof any;
        if (m_reserved >= 0 && ::bind(m_reserved, reinterpret_cast<sockaddr*>(&any), sizeof any) == 0 &&
            ::getsockname(m_reserved, reinterpret_cast<sockaddr*>(&any), &length) == 0)
            m_chatPort = ntohs(any.sin_port);
    }
    ~LoopbackLan() { release(); }
    LoopbackLan(const LoopbackLan&) = delete;
    LoopbackLan& operator=(const LoopbackLan&) = delete;

    void addMachine(int last, const QByteArray& name, bool server, const QByteArray& group = "WORKGROUP") {
        auto udp = std::make_unique<QUdpSocket>();
        QVERIFY(udp->bind(loopback(last), m_udpPort));
        m_udpPort = udp->localPort();
        QUdpSocket* s = udp.get();
        QObject::connect(s, &QUdpSocket::readyRead, s, [s, name, group] {
            while (s->hasPendingDatagrams()) {
                const QNetworkDatagram d = s->receiveDatagram();
                if (d.data() != NbstatCodec::nodeStatusRequest()) continue;
                s->writeDatagram(nbstatAnswer({{name, 0x20, false}, {group, 0x00, true}}), d.senderAddress(),
                                 quint16(d.senderPort()));
            }
        });
        m_udp.push_back(std::move(udp));
        if (server) addListener(last);
    }

    void addListener(int last) {
        release();
        auto tcp = std::make_unique<QTcpServer>();
        QVERIFY(tcp->listen(loopback(last), m_chatPort));
        m_tcp.push_back(std::move(tcp));
    }

    quint16 chatPort() const { return m_chatPort; }

    LanSearchOptions options(const QString& programFolder = QString()) {
        LanSearchOptions o;
        o.rangeText = Range;
        o.rangeSource = QStringLiteral("test");
        o.ownAddress = QStringLiteral("127.0.0.1");
        // No machine here answers on the real name-service port: a free one stands in for it.
        o.nameServicePort = m_udpPort ? m_udpPort : freeUdpPort();
        o.replyWaitMs = 50;
        o.connectTimeoutMs = 2000;
        o.responderPort = 0;
        o.programFolder = programFolder;
        o.serverDataFolder = m_data.filePath(QStringLiteral("server"));
        o.startProgram = [this](const QString& program, const QStringList& arguments) {
            started << program;
            startArguments = arguments;
            return startSucceeds;
        };
        return o;
    }

    QStringList started;
    QStringList startArguments;
    bool startSucceeds = true;
    QString dataFolder() const { return m_data.filePath(QStringLiteral("server")); }

private:
    static quint16 freeUdpPort() {
        QUdpSocket s;
        s.bind(QHostAddress::LocalHost, 0);
        return s.localPort();
    }

    void release() {
        if (m_reserved >= 0) ::close(m_reserved);
        m_reserved = -1;
    }

    int m_reserved = -1;
    testkit::TempDataFolder m_data;  // stands for the user's writable data folder
    quint16 m_udpPort = 0;
    quint16 m_chatPort = 0;
    std::vector<std::unique_ptr<QUdpSocket>> m_udp;
    std::vector<std::unique_ptr<QTcpServer>> m_tcp;
};

QString labelText(const char* status) {
    return status::labelText(status);
}

QStringList rowsOf(const QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = list->topLevelItem(i);
        rows << r->text(1) + QLatin1Char('|') + r->text(2) + QLatin1Char('|') + r->text(3);
    }
    return rows;
}

// Shows the window with the chat port and waits for its fast search to be evaluated.
bool runFastSearch(TFmMytlSearchIDLan& w, quint16 port) {
    QSignalSpy done(&w, &TFmMytlSearchIDLan::searchFinished);
    w.setPort(QString::number(port));
    w.show();
    return done.wait(15000);
}

bool runDeepSearch(TFmMytlSearchIDLan& w) {
    QSignalSpy done(&w, &TFmMytlSearchIDLan::searchFinished);
    w.ScanBtn->click();
    return done.wait(15000);
}

QString server(const char* name, int last) {
    return QString::fromLatin1(name) + QStringLiteral("|127.0.0.%1|").arg(last) +
           QString::fromUtf8(status::ServerRow);
}
}  // namespace

class TestLanSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("ORDIX_TEST", "1"); }

    void parsesRanges_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("range");  // empty: refused
        QTest::newRow("range") << "127.0.0.1-127.0.0.8"
                               << "127.0.0.1-127.0.0.8";
        QTest::newRow("blanks, one address") << " 127.0.0.5 "
                                             << "127.0.0.5";
        QTest::newRow("across a byte") << "127.0.0.250 - 127.0.1.3"
                                       << "127.0.0.250-127.0.1.3";
        QTest::newRow("reversed") << "127.0.0.8-127.0.0.1"
                                  << "";
        QTest::newRow("too many") << "127.0.0.0-127.0.4.0"
                                  << "";
        QTest::newRow("number too large") << "127.0.0.256"
                                          << "";
        QTest::newRow("three numbers") << "127.0.1"
                                       << "";
        QTest::newRow("sign") << "127.0.0.+1"
                              << "";
        QTest::newRow("three ends") << "127.0.0.1-127.0.0.2-127.0.0.3"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void parsesRanges() {
        QFETCH(QString, text);
        QFETCH(QString, range);
        QString why;
        const auto r = LanSearchRange::parse(text, &why);
        QCOMPARE(r ? r->text() : QString(), range);
        QCOMPARE(why.isEmpty(), r.has_value());
    }

    void defaultRangesFollowOwnAddress_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("sweep");
        QTest::addColumn<QString>("deep");
        QTest::newRow("192.168 network") << "192.168.5.20"
                                         << "192.168.5.1-192.168.5.255"
                                         << "192.168.5.1-192.168.5.255";
        QTest::newRow("other network") << "10.0.0.7"
                                       << "192.168.1.90-192.168.1.255"
                                       << "192.168.1.90-192.168.1.120";
        QTest::newRow("no address") << ""
                                    << "192.168.1.90-192.168.1.255"
                                    << "192.168.1.90-192.168.1.120";
    }
    void defaultRangesFollowOwnAddress() {
        QFETCH(QString, own);
        const LanSearchRanges d = LanSearchRange::defaultsFor(own);
        QTEST(d.sweep.text(), "sweep");
        QTEST(d.deep.text(), "deep");
    }

    void testRunsReachOnlyLoopback() {
        QVERIFY(LanSearchRange::isTestRun());
        QVERIFY(LanSearchRange::mayContact(*LanSearchRange::addressFromText(QStringLiteral("127.255.0.1"))));
        QVERIFY(
            !LanSearchRange::mayContact(*LanSearchRange::addressFromText(QStringLiteral("192.168.1.90"))));
        QVERIFY(LanSearchRange::parse(Range)->isLoopbackOnly());
        QVERIFY(!LanSearchRange::parse(QStringLiteral("126.255.255.255-127.0.0.1"))->isLoopbackOnly());
    }

    void windowRefusesRangesItMayNotSearch_data() {
        QTest::addColumn<QString>("rangeText");
        QTest::addColumn<QString>("ownAddress");
        QTest::addColumn<QString>("message");
        QTest::newRow("office network") << "192.168.1.1-192.168.1.8"
                                        << "127.0.0.1"
                                        << "lansearch.rangeRefused";
        QTest::newRow("reaching past loopback") << "126.255.255.250-127.0.0.2"
                                                << ""
                                                << "lansearch.rangeRefused";
        QTest::newRow("default range") << ""
                                       << "192.168.5.20"
                                       << "lansearch.rangeRefused";
        QTest::newRow("unreadable") << "127.0.0.1-"
                                    << ""
                                    << "lansearch.badRange";
    }
    void windowRefusesRangesItMayNotSearch() {
        QFETCH(QString, rangeText);
        QFETCH(QString, ownAddress);
        QFETCH(QString, message);
        ui::DialogRecorder rec;
        LoopbackLan lan;
        LanSearchOptions o = lan.options();
        o.rangeText = rangeText;
        o.ownAddress = ownAddress;
        TFmMytlSearchIDLan w(o);
        QVERIFY(runFastSearch(w, lan.chatPort()));
        QCOMPARE(rec.ids(), QStringList{message});
        QVERIFY(!w.rangeAccepted());
        QVERIFY(!w.SBtnScanNetIP->isEnabled());
        QCOMPARE(w.SG_Machines->rowCount(), 0);
        QCOMPARE(w.Lbl_Count->text(), QString::fromUtf8("IP个数："));  // no sweep ran
        w.ScanBtn->click();
        QVERIFY(w.isIdle());
    }

    void fastSearchFindsOneServer() {
        ui::DialogRecorder rec;
        LoopbackLan lan;
        lan.addMachine(2, "SERVERPC", true);
        lan.addMachine(3, "CLIENT3", false, "ACCOUNTS");  // listed first: the list goes by network group
        TFmMytlSearchIDLan w(lan.options());
        QVERIFY(runFastSearch(w, lan.chatPort()));
        QCOMPARE(w.Lbl_ProcessHit->text(), labelText(status::Found));
        QCOMPARE(w.Edit_SerIp->text(), QStringLiteral("127.0.0.2"));
        QVERIFY(w.Edit_SerIp->isVisible() && w.Sbtn_OkSerIP->isVisible());
        QVERIFY(!w.Lbl_fireWallhti->isVisible());
        QVERIFY(w.Lv_mian->isHidden());
        QCOMPARE(rowsOf(w.Lv_mian),
                 (QStringList{QStringLiteral("CLIENT3|127.0.0.3|") + QString::fromUtf8(status::NotServerRow),
                              server("SERVERPC", 2)}));
        QCOMPARE(w.Lbl_Count->text(), QString::fromUtf8("IP个数：2"));
        QCOMPARE(w.SG_Machines->item(0, 0)->text(), QStringLiteral("127.0.0.2"));
        QCOMPARE(w.SG_Machines->item(0, 3)->text(), QStringLiteral("WORKGROUP"));
        QCOMPARE(w.SG_Machines->item(0, 4)->text(), QStringLiteral("00.1a.2b.3c.4d.5e"));

        w.Edit_SerIp->setText(QStringLiteral("  "));
        w.Sbtn_OkSerIP->click();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("lansearch.pickServer")});
        QVERIFY(w.isVisible());
        w.Edit_SerIp->setText(QStringLiteral("127.0.0.2"));
        // With a server found, Enter presses "下一步" (not the help button).
        QTest::keyClick(w.Edit_SerIp, Qt::Key_Return);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void fastSearchWarnsOfSeveralServers() {
        ui::DialogRecorder rec;
        LoopbackLan lan;
        lan.addMachine(2, "SERVER_A", true);
        lan.addMachine(4, "CLIENT4", false);
        lan.addMachine(5, "SERVER_B", true);
        TFmMytlSearchIDLan w(lan.options());
        QVERIFY(runFastSearch(w, lan.chatPort()));
        QCOMPARE(w.Lbl_ProcessHit->text(), labelText(status::Several).arg(2));
        QVERIFY(w.Lbl_Linkserhit->isVisible());
        QVERIFY(w.Lv_mian->isVisible());
        QCOMPARE(rowsOf(w.Lv_mian), (QStringList{server("SERVER_A", 2), server("SERVER_B", 5)}));

        const QRect row = w.Lv_mian->visualItemRect(w.Lv_mian->topLevelItem(1));
        QTest::mouseClick(w.Lv_mian->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(w.Edit_SerIp->text(), QStringLiteral("127.0.0.5"));
        QVERIFY(w.Sbtn_OkSerIP->isVisible());
        QVERIFY(rec.entries().isEmpty());
    }

    void deepSearchTestsEveryAddress() {
        ui::DialogRecorder rec;
        LoopbackLan lan;
        TFmMytlSearchIDLan w(lan.options());
        QVERIFY(runFastSearch(w, lan.chatPort()));
        QCOMPARE(w.Lbl_ProcessHit->text(), labelText(status::NotFound));
        QVERIFY(w.ScanBtn->isVisible() && w.StopBtn->isVisible() && w.Lv_mian->isVisible());
        QVERIFY(!w.Sbtn_OkSerIP->isVisible() && w.Lbl_fireWallhti->isVisible());

        QVERIFY(runDeepSearch(w));
        QCOMPARE(w.Lbl_ProcessHit->text(), labelText(status::NotFoundDeep));
        QCOMPARE(w.IPLabel->text(), QString::fromUtf8(status::Finished));

        lan.addListener(6);
        lan.addListener(7);  // the first find ends a deep search
        QVERIFY(runDeepSearch(w));
        QCOMPARE(w.Lbl_ProcessHit->text(), labelText(status::Found));
        QCOMPARE(w.Edit_SerIp->text(), QStringLiteral("127.0.0.6"));
        QCOMPARE(rowsOf(w.Lv_mian),
                 QStringList{QStringLiteral("|127.0.0.6|") + QString::fromUtf8(status::DeepServerRow)});
        QVERIFY(w.ScanBtn->isEnabled() && !w.StopBtn->isEnabled());
        QVERIFY(rec.entries().isEmpty());
    }

    void serverBesideClientIsStartedAfterConfirmation_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("messages");
        const QString ask = QStringLiteral("lansearch.startServerBeside");
        QTest::newRow("confirmed") << true << true << "127.0.0.1" << QStringList{ask};
        QTest::newRow("declined") << false << true << "" << QStringList{ask};
        QTest::newRow("start fails") << true << false << ""
                                     << QStringList{ask, QStringLiteral("lansearch.serverStartFailed")};
    }
    void serverBesideClientIsStartedAfterConfirmation() {
        QFETCH(bool, confirm);
        QFETCH(bool, starts);
        testkit::TempDataFolder bin;
        QVERIFY(bin.write(QStringLiteral("Server"), "#!/bin/sh\n"));
        QFile(bin.filePath(QStringLiteral("Server"))).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        ui::DialogRecorder rec;
        rec.queueAnswers({confirm});
        LoopbackLan lan;
        lan.startSucceeds = starts;
        // Whatever happens, the modal window is not left waiting for a user.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [] {
            auto* w = qobject_cast<TFmMytlSearchIDLan*>(QApplication::activeModalWidget());
            if (w && w->isIdle() && !w->Lbl_ProcessHit->text().isEmpty()) w->close();
        });
        guard.start(500);
        QTimer::singleShot(20000, &guard, &QTimer::stop);

        const QString got =
            LanServerSearch::SearchServerOnLan(QString::number(lan.chatPort()), lan.options(bin.path()));
        QTEST(got, "result");
        QTEST(rec.ids(), "messages");
        QCOMPARE(lan.started, confirm ? QStringList{bin.filePath(QStringLiteral("Server"))} : QStringList());
        // A started server keeps its data in the user's data folder, never in the program's.
        if (confirm) {
            QCOMPARE(lan.startArguments, (QStringList{QStringLiteral("--data"), lan.dataFolder()}));
            QVERIFY(QFileInfo(lan.dataFolder()).isDir());
        }
    }

    void serverBesideThatRunsIsTakenWithoutStarting() {
        testkit::TempDataFolder bin;
        QVERIFY(bin.write(QStringLiteral("Server"), "#!/bin/sh\n"));
        QFile(bin.filePath(QStringLiteral("Server"))).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        ui::DialogRecorder rec;
        LoopbackLan lan;
        lan.addListener(1);  // the chat port answers on this computer; no name service does
        TFmMytlSearchIDLan w(lan.options(bin.path()));
        QVERIFY(runFastSearch(w, lan.chatPort()) || w.result() == QDialog::Accepted);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.Edit_SerIp->text(), QStringLiteral("127.0.0.1"));
        QVERIFY(rec.entries().isEmpty());
        QVERIFY(lan.started.isEmpty());
    }

    // A running server answers the fast search itself (its LAN responder), so it is found on a
    // computer without a name service.
    void fastSearchFindsARunningServer() {
        ui::DialogRecorder rec;
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        QVERIFY(server.lanSearchPort() != 0);
        LoopbackLan lan;  // no name service anywhere
        LanSearchOptions o = lan.options();
        o.rangeText = QStringLiteral("127.0.0.1-127.0.0.4");
        o.responderPort = server.lanSearchPort();
        TFmMytlSearchIDLan w(o);
        QVERIFY(runFastSearch(w, server.chatPort()));
        QCOMPARE(w.Lbl_ProcessHit->text(), labelText(status::Found));
        QCOMPARE(w.Edit_SerIp->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(w.SG_Machines->rowCount(), 1);
        QVERIFY(rec.entries().isEmpty());
    }

    void unreadablePortFallsBackToDefault() {
        LoopbackLan lan;
        TFmMytlSearchIDLan w(lan.options());
        w.setPort(QStringLiteral(""));
        QCOMPARE(w.LB_Ports->item(0)->text(), QString::fromUtf8("8017->C端口"));
        w.setPort(QStringLiteral(" 9017 "));
        QCOMPARE(w.LB_Ports->item(0)->text(), QString::fromUtf8("9017->C端口"));
    }
};

ORDIX_TEST(TestLanSearch)
#include "test_lansearch.moc"
