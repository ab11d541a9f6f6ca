// The start-up probe against loopback ports: what it opens when the chat port does not answer, and
// that a save in the dialog it opened is what the client reads next.
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>

#include "connect/serverprobe.h"
#include "connect/tfmmaininiset.h"
#include "connectionsettings.h"
#include "dialogs.h"
#include "settingsfile.h"
#include "tempdatafolder.h"
#include "testregistry.h"

using client::TFmMainInISet;

namespace {
// A loopback port no one listens on.
quint16 closedPort() {
    QTcpServer s;
    s.listen(QHostAddress::AnyIPv4);
    return s.serverPort();
}

QList<QHostAddress> resolveNothing(const QString&) {
    return {};
}
}  // namespace

class TestServerProbe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void probesOnlyAddressLiterals() {
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress(QStringLiteral("127.0.0.3"))));
        QVERIFY(ServerProbe::ProbeTcpPort(QStringLiteral(" 127.0.0.3 "), listener.serverPort()));
        QElapsedTimer t;
        t.start();
        QVERIFY(!ServerProbe::ProbeTcpPort(QStringLiteral("127.0.0.3"), closedPort()));
        QVERIFY(t.elapsed() < 2000);  // refused at once, not after the probe time
        QVERIFY(!ServerProbe::ProbeTcpPort(QStringLiteral("localhost"), listener.serverPort()));
        QVERIFY(!ServerProbe::ProbeTcpPort(QString(), listener.serverPort()));
        QVERIFY(!ServerProbe::ProbeTcpPort(QStringLiteral("127.0.0.3"), 0));
    }

    void noDialogWhenReachableOrNotProbed_data() {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<bool>("listening");
        QTest::newRow("reachable by address") << QByteArray("0") << true;
        QTest::newRow("other link value") << QByteArray("2") << false;
    }
    void noDialogWhenReachableOrNotProbed() {
        QFETCH(QByteArray, link);
        QFETCH(bool, listening);
        QTcpServer listener;
        if (listening) QVERIFY(listener.listen(QHostAddress(QStringLiteral("127.0.0.4"))));
        const quint16 port = listening ? listener.serverPort() : closedPort();
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"), "ServerIP=127.0.0.4\r\nServerLink=" + link +
                                                      "\r\nChatPort=" + QByteArray::number(port) + "\r\n");
        ui::DialogRecorder rec;
        bool opened = false;
        QVERIFY(!ServerProbe::CheckServerReachable(dir.path(), nullptr, resolveNothing, [&](TFmMainInISet&) {
            opened = true;
            return true;
        }));
        QVERIFY(!opened);
        QVERIFY(rec.entries().isEmpty());
    }

    void unreachableAddressOpensTheDialogForTheSearch() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"), "ServerIP=127.0.0.1\r\nServerLink=0\r\nChatPort=" +
                                                      QByteArray::number(closedPort()) + "\r\n");
        ui::DialogRecorder rec;
        bool opened = false;
        const bool saved =
            ServerProbe::CheckServerReachable(dir.path(), nullptr, resolveNothing, [&](TFmMainInISet& w) {
                opened = true;
                w.show();
                // The defaults of a first use: the guide's question stands in front of the search.
                [&] {
                    QCOMPARE(w.PCtrl_Main->currentIndex(), int(TFmMainInISet::TabGuide));
                    QVERIFY(!w.Lbl_SearchMySerIp->isHidden());
                    QCOMPARE(w.Lbl_SearchMySerIp->text(),
                             QString::fromUtf8("没有联上服务端电脑,请点下一步,自动查找服务端"));
                    QVERIFY(!w.Sbtn_SearchMySerIp2->isHidden());
                    QVERIFY(w.Sbtn_SearchMySerIp->isHidden());
                    QVERIFY(!w.Image_LanIP_None->isHidden() && w.Image_LanIP->isHidden());
                    QVERIFY(!w.SBtn_Save->isEnabled());

                    // Entering the address field and changing it lets the user save.
                    w.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&w));
                    w.Rbtn_Guid_lan->click();
                    w.SBtn_HelpNext01->click();
                    QVERIFY(w.Edt_ServerIP->hasFocus());
                    QVERIFY(!w.SBtn_Save->isEnabled());
                    w.Edt_ServerIP->clear();
                    QTest::keyClicks(w.Edt_ServerIP, QStringLiteral("127.0.0.5"));
                    QVERIFY(w.SBtn_Save->isEnabled());
                    w.Edt_WinSocketNo->setText(QStringLiteral("9208"));
                    w.SBtn_Save->click();
                }();
                return w.saved();
            });
        QVERIFY(opened);
        QVERIFY(saved);
        QVERIFY(rec.entries().isEmpty());
        SettingsFile f(dir.path());
        f.load();
        const ConnectionSettings s = ConnectionSettings::read(f);
        QCOMPARE(s.serverIP, QStringLiteral("127.0.0.5"));
        QCOMPARE(s.serverPort, 9208);
    }

    void unreachableDomainSaysSoFirst() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"),
                  "ServerIP=127.0.0.1\r\nServerLink=1\r\nServerUrl=branch.test\r\nChatPort=" +
                      QByteArray::number(closedPort()) + "\r\n");
        ui::DialogRecorder rec;
        QStringList looked;
        bool opened = false;
        const auto resolver = [&](const QString& host) {
            looked << host;
            return QList<QHostAddress>{};
        };
        QVERIFY(!ServerProbe::CheckServerReachable(dir.path(), nullptr, resolver, [&](TFmMainInISet& w) {
            opened = true;
            [&] {
                QVERIFY(!w.SBtn_Save->isEnabled());
                w.show();
                // Checking the domain button undoes the probe's disabled save button.
                QVERIFY(w.SBtn_Save->isEnabled());
                QVERIFY(w.RBtn_Wan->isChecked());
                QVERIFY(!w.Sbtn_SearchMySerIp->isEnabled());
                QVERIFY(w.Lbl_SearchMySerIp->isHidden());
                QVERIFY(!w.Image_LanIP_None->isHidden() && w.Image_LanIP->isHidden());
            }();
            return false;
        }));
        QVERIFY(opened);
        QCOMPARE(looked, QStringList{QStringLiteral("branch.test")});
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("client.probe.domainUnreachable")});
        QCOMPARE(rec.entries().first().caption, QString::fromUtf8("连接服务端失败"));
        QVERIFY(rec.lastText().startsWith(
            QString::fromUtf8("通过动态域名【branch.test】连接服务端失败\r\r    1、")));
    }
};

ORDIX_TEST(TestServerProbe)
#include "test_serverprobe.moc"
