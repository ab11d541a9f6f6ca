// The client's network-settings dialog driven as a user would: what it shows for the file it finds,
// what it refuses, and the exact lines it writes.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "connect/tfmmaininiset.h"
#include "connectionsettings.h"
#include "dialogs.h"
#include "gbk.h"
#include "settingsfile.h"
#include "tempdatafolder.h"
#include "testregistry.h"

using client::TFmMainInISet;

namespace {
void retype(QLineEdit* e, const QString& text) {
    e->clear();
    QTest::keyClicks(e, text);
}

QList<bool> tabsShown(const TFmMainInISet& w) {
    QList<bool> shown;
    for (int i = 0; i < w.PCtrl_Main->count(); ++i) shown << w.PCtrl_Main->isTabVisible(i);
    return shown;
}

ConnectionSettings reread(const testkit::TempDataFolder& dir) {
    SettingsFile f(dir.path());
    f.load();
    return ConnectionSettings::read(f, [](const QString& host) {
        return host == QLatin1String("branch.test")
                   ? QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.9"))}
                   : QList<QHostAddress>{};
    });
}
}  // namespace

class TestClientNetworkSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstUseAsksTheGuideQuestion_data() {
        QTest::addColumn<bool>("branch");
        QTest::newRow("inside the company") << false;
        QTest::newRow("branch office") << true;
    }
    void firstUseAsksTheGuideQuestion() {
        QFETCH(bool, branch);
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"), "ServerLink=0\r\nServerIP= 127.0.0.1\r\n");
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        QCOMPARE(tabsShown(w), (QList<bool>{false, false, false, true}));
        QCOMPARE(w.PCtrl_Main->currentIndex(), int(TFmMainInISet::TabGuide));
        QVERIFY(!w.Rbtn_Guid_lan->isChecked() && !w.Rbtn_Guid_wan->isChecked());
        QVERIFY(w.SBtn_HelpNext01->isHidden());

        (branch ? w.Rbtn_Guid_wan : w.Rbtn_Guid_lan)->click();
        QVERIFY(!w.SBtn_HelpNext01->isHidden());
        QCOMPARE(w.Lbl_Help_first_workinfo->text(),
                 QString::fromUtf8(branch ? "说明：外地分公司使用，即互联网连接，使用域名联网"
                                          : "说明：公司内部使用，即局域网内连接，使用IP联网"));
        w.SBtn_HelpNext01->click();
        QCOMPARE(tabsShown(w), (QList<bool>{true, true, true, true}));
        QCOMPARE(w.PCtrl_Main->currentIndex(), int(TFmMainInISet::TabLink));
        QCOMPARE(w.RBtn_Wan->isChecked(), branch);
        QCOMPARE(w.focusWidget(), branch ? w.Edt_SerUrl : w.Edt_ServerIP);
        QCOMPARE(w.Edt_SerUrl->isHidden(), !branch);
        QCOMPARE(w.Sbtn_SearchMySerIp->isEnabled(), !branch);
        QVERIFY(rec.entries().isEmpty());
    }

    void domainFileShowsDomainControls() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"),
                  "serverlink=1\r\nServerUrl=branch.test\r\nServerIP=\r\nChatPort=9017\r\n");
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        QCOMPARE(tabsShown(w), (QList<bool>{true, true, true, false}));
        QVERIFY(w.RBtn_Wan->isChecked());
        QVERIFY(!w.Edt_SerUrl->isHidden() && !w.Lbl_SerUrlTit->isHidden() && !w.Img_SerUrlTit->isHidden());
        QCOMPARE(w.Edt_SerUrl->text(), QStringLiteral("branch.test"));
        QCOMPARE(w.Edt_ServerIP->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(w.Edt_WinSocketNo->text(), QStringLiteral("8208"));
        QCOMPARE(w.Edt_ChatSocketNo->text(), QStringLiteral("9017"));
        QCOMPARE(w.Edit_phonePort->text(), QStringLiteral("8303"));
        QVERIFY(!w.Sbtn_SearchMySerIp->isEnabled());
        QVERIFY(rec.entries().isEmpty());

        w.Rbtn_Lan->click();
        QVERIFY(w.Edt_SerUrl->isHidden());
        QVERIFY(w.Sbtn_SearchMySerIp->isEnabled());
    }

    void emptyDomainRemovesItsLineAndKeepsForeignLines() {
        testkit::TempDataFolder dir;
        const QByteArray note = "Note=" + gbk::encode(u"总部") + "\r\n";
        dir.write(QStringLiteral("Settings.ini"),
                  "AtbakdaCan=2\r\nServerIP=127.0.0.4\r\nServerLink=0\r\nServerUrl=old.test\r\n" + note +
                      "no equals sign\r\n");
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        w.RBtn_Wan->click();
        w.Edt_SerUrl->clear();
        w.SBtn_Save->click();
        QVERIFY(w.saved());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(dir.read(QStringLiteral("Settings.ini")),
                 "AtbakdaCan=2\r\nServerIP=127.0.0.4\r\nServerLink=1\r\n" + note +
                     "no equals sign\r\nServerPort=8208\r\nChatPort=8017\r\nPhonePort=8303\r\n");
    }

    void savedSettingsReadBack_data() {
        QTest::addColumn<bool>("byDomain");
        QTest::addColumn<QString>("serverIP");
        QTest::newRow("by address") << false << "127.0.0.6";
        QTest::newRow("by domain") << true << "127.0.0.9";
    }
    void savedSettingsReadBack() {
        QFETCH(bool, byDomain);
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"), "ServerIP=127.0.0.2\r\n");
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        (byDomain ? w.RBtn_Wan : w.Rbtn_Lan)->click();
        retype(w.Edt_ServerIP, QStringLiteral("127.0.0.6"));
        w.Edt_SerUrl->setText(QStringLiteral(" branch.test "));
        retype(w.Edt_WinSocketNo, QStringLiteral("9208"));
        retype(w.Edt_ChatSocketNo, QStringLiteral("9017"));
        w.SBtn_Save->click();
        QVERIFY(w.saved());
        const ConnectionSettings s = reread(dir);
        QTEST(s.serverIP, "serverIP");
        QCOMPARE(s.byDomain(), byDomain);
        QCOMPARE(s.serverUrl, QStringLiteral("branch.test"));
        QCOMPARE(s.serverPort, 9208);
        QCOMPARE(s.chatPort, 9017);
    }

    void refusesMissingAddressOrServerPort_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("address") << QByteArray("Edt_ServerIP") << "client.netset.needAddress";
        QTest::newRow("server port") << QByteArray("Edt_WinSocketNo") << "client.netset.needServerPort";
    }
    void refusesMissingAddressOrServerPort() {
        QFETCH(QByteArray, field);
        QFETCH(QString, message);
        testkit::TempDataFolder dir;
        const QByteArray original = "ServerIP=127.0.0.5\r\nServerPort=9208\r\n";
        dir.write(QStringLiteral("Settings.ini"), original);
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        w.findChild<QLineEdit*>(QLatin1String(field))->setText(QStringLiteral("  "));
        w.Edt_ChatSocketNo->clear();  // not required: an empty chat port is the default
        w.SBtn_Save->click();
        QCOMPARE(rec.ids(), QStringList{message});
        QVERIFY(!w.saved() && w.isVisible());
        QCOMPARE(dir.read(QStringLiteral("Settings.ini")), original);
    }

    void missingFileSaysSoAndSaveCreatesIt() {
        testkit::TempDataFolder dir;
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("client.netset.fileMissing")});
        QCOMPARE(w.Edt_ServerIP->text(), QString());
        QCOMPARE(w.Edt_WinSocketNo->text(), QString());
        QCOMPARE(tabsShown(w), (QList<bool>{true, true, true, false}));
        retype(w.Edt_ServerIP, QStringLiteral("127.0.0.3"));
        retype(w.Edt_WinSocketNo, QStringLiteral("8208"));
        w.SBtn_Save->click();
        QVERIFY(w.saved());
        QCOMPARE(dir.read(QStringLiteral("Settings.ini")),
                 QByteArray("ServerIP=127.0.0.3\r\nServerPort=8208\r\nServerLink=0\r\n"));
    }

    void unwritableFileKeepsTheDialogOpen() {
        testkit::TempDataFolder dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Settings.ini")));
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        retype(w.Edt_ServerIP, QStringLiteral("127.0.0.3"));
        retype(w.Edt_WinSocketNo, QStringLiteral("8208"));
        w.SBtn_Save->click();
        QCOMPARE(rec.ids(), (QStringList{QStringLiteral("client.netset.fileMissing"),
                                         QStringLiteral("client.netset.writeFailed")}));
        QVERIFY(!w.saved() && w.isVisible());
    }

    void fieldsDropForeignKeys() {
        testkit::TempDataFolder dir;
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        QTest::keyClicks(w.Edt_ServerIP, QStringLiteral("12a7.0.0.1"));
        QCOMPARE(w.Edt_ServerIP->text(), QStringLiteral("127.0.0.1"));
        for (QLineEdit* port : {w.Edt_WinSocketNo, w.Edt_ChatSocketNo, w.Edit_phonePort}) {
            QTest::keyClicks(port, QStringLiteral("80.1x7"));
            QCOMPARE(port->text(), QStringLiteral("8017"));
        }
    }

    void lanSearchResultBecomesTheAddress() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"), "ServerIP=127.0.0.2\r\nChatPort=9017\r\nNote=1\r\n");
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        QStringList asked;
        QString answer;
        w.setLanSearch([&](const QString& port, QWidget*) {
            asked << port;
            return answer;
        });
        w.show();
        w.Sbtn_SearchMySerIp->click();  // nothing found: nothing changes
        QCOMPARE(w.Edt_ServerIP->text(), QStringLiteral("127.0.0.2"));
        QVERIFY(w.SBtn_Save2->isHidden() && !w.SBtn_Save->isHidden());

        answer = QStringLiteral(" 127.0.0.7 ");
        w.Sbtn_SearchMySerIp->click();
        QCOMPARE(asked, (QStringList{QStringLiteral("9017"), QStringLiteral("9017")}));
        QCOMPARE(w.Edt_ServerIP->text(), QStringLiteral("127.0.0.7"));
        QVERIFY(!w.Image_LanIP->isHidden() && w.Image_LanIP_None->isHidden());
        QVERIFY(w.SBtn_Save->isHidden() && w.Sbtn_SearchMySerIp2->isHidden() &&
                w.Lbl_SearchMySerIp->isHidden());
        QVERIFY(!w.SBtn_Save2->isHidden() && !w.Sbtn_SearchMySerIp->isHidden());
        w.SBtn_Save2->click();
        QVERIFY(w.saved());
        QCOMPARE(dir.read(QStringLiteral("Settings.ini")),
                 QByteArray("ServerIP=127.0.0.7\r\nChatPort=9017\r\nNote=1\r\nServerPort=8208\r\nPhonePort="
                            "8303\r\nServerLink=0\r\n"));
    }
};

ORDIX_TEST(TestClientNetworkSettings)
#include "test_tfmmaininiset.moc"
