// The settings window driven as a user would: load, refuse, save exactly the lines it owns.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs.h"
#include "gbk.h"
#include "keyboardwalk.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "tfmmaininiset.h"

using setlink::TFmMainInISet;

namespace {
template <typename T>
T* find(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no widget %s", name);
    return child;
}

void setText(QWidget& w, const char* name, const QString& text) {
    auto* e = find<QLineEdit>(w, name);
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
}
}  // namespace

class TestSetlink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsFileIntoControls() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"),
                  "serverip=127.0.0.7\r\nChatPort=\r\nServerLink=1\r\nServerUrl=crm.test\r\n");
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        QCOMPARE(find<QLineEdit>(w, "Edt_ServerIP")->text(), QStringLiteral("127.0.0.7"));
        QCOMPARE(find<QLineEdit>(w, "Edt_WinSocketNo")->text(), QStringLiteral("8208"));
        QCOMPARE(find<QLineEdit>(w, "Edt_ChatSocketNo")->text(), QStringLiteral("8017"));
        QCOMPARE(find<QLineEdit>(w, "Edit_phonePort")->text(), QStringLiteral("8303"));
        QVERIFY(find<QRadioButton>(w, "RBtn_Wan")->isChecked());
        QVERIFY(find<QWidget>(w, "Pnl_ClietnSetH")->isVisible());
        QCOMPARE(find<QLineEdit>(w, "Edt_SerUrl")->text(), QStringLiteral("crm.test"));
        QCOMPARE(find<QLabel>(w, "Lbl_Info")->text(), QString::fromUtf8("适用于局域网或广域网(互联网)"));
        QCOMPARE(w.outerHeight(), TFmMainInISet::CompactHeight);
        QVERIFY(rec.entries().isEmpty());

        find<QRadioButton>(w, "Rbtn_Lan")->click();
        QVERIFY(!find<QWidget>(w, "Pnl_ClietnSetH")->isVisible());
    }

    void missingFileSaysSoAndSaveCreatesIt() {
        testkit::TempDataFolder dir;
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("setlink.fileMissing")});
        QCOMPARE(find<QLineEdit>(w, "Edt_ServerIP")->text(), QString());
        setText(w, "Edt_ServerIP", QStringLiteral("127.0.0.1"));
        setText(w, "Edt_WinSocketNo", QStringLiteral("8208"));
        setText(w, "Edt_ChatSocketNo", QStringLiteral("8017"));
        find<QPushButton>(w, "SBtn_Save")->click();
        QCOMPARE(rec.lastId(), QStringLiteral("setlink.saved"));
        QCOMPARE(dir.read(QStringLiteral("Settings.ini")),
                 QByteArray("ServerIP=127.0.0.1\r\nServerPort=8208\r\nChatPort=8017\r\nServerLink=0\r\n"));
    }

    void refusesMissingValues_data() {
        QTest::addColumn<QByteArray>("emptied");
        QTest::addColumn<QString>("id");
        QTest::newRow("address") << QByteArray("Edt_ServerIP") << "setlink.needAddress";
        QTest::newRow("server port") << QByteArray("Edt_WinSocketNo") << "setlink.needServerPort";
        QTest::newRow("chat port") << QByteArray("Edt_ChatSocketNo") << "setlink.needChatPort";
    }
    void refusesMissingValues() {
        QFETCH(QByteArray, emptied);
        QFETCH(QString, id);
        testkit::TempDataFolder dir;
        const QByteArray original = "ServerIP=127.0.0.5\r\nServerPort=1\r\nChatPort=2\r\n";
        dir.write(QStringLiteral("Settings.ini"), original);
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        setText(w, emptied.constData(), QStringLiteral(" "));  // a blank is no value either
        find<QLineEdit>(w, emptied.constData())->setText(QStringLiteral("  "));
        find<QPushButton>(w, "SBtn_Save")->click();
        QCOMPARE(rec.lastId(), id);
        QCOMPARE(dir.read(QStringLiteral("Settings.ini")), original);
    }

    // A value the edits' filters would not let through can still come from the file: ports past
    // 65535, 0 and letters are refused by name, and so are two equal ports (the server cannot listen
    // on one port twice); the file stays as it was.
    void refusesImpossiblePorts_data() {
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("refusal");
        const QString bad = QStringLiteral("setlink.badPort"), same = QStringLiteral("setlink.samePorts");
        QTest::newRow("past 65535") << QByteArray("Edt_WinSocketNo") << "99999" << QString::fromUtf8("端口S")
                                    << bad;
        QTest::newRow("65536") << QByteArray("Edt_WinSocketNo") << "65536" << QString::fromUtf8("端口S")
                               << bad;
        QTest::newRow("zero") << QByteArray("Edt_ChatSocketNo") << "0" << QString::fromUtf8("端口C") << bad;
        QTest::newRow("letters") << QByteArray("Edit_phonePort") << "83a3" << QString::fromUtf8("端口H")
                                 << bad;
        QTest::newRow("sign") << QByteArray("Edit_phonePort") << "-8303" << QString::fromUtf8("端口H") << bad;
        QTest::newRow("very long") << QByteArray("Edt_ChatSocketNo") << "000000008017"
                                   << QString::fromUtf8("端口C") << bad;
        QTest::newRow("C as S") << QByteArray("Edt_ChatSocketNo") << "8208" << QString::fromUtf8("端口S")
                                << same;
        QTest::newRow("H as C, with a leading zero")
            << QByteArray("Edit_phonePort") << "08017" << QString::fromUtf8("端口H") << same;
    }
    void refusesImpossiblePorts() {
        QFETCH(QByteArray, edit);
        QFETCH(QString, value);
        QFETCH(QString, field);
        QFETCH(QString, refusal);
        testkit::TempDataFolder dir;
        const QByteArray original = "ServerIP=127.0.0.5\r\nServerPort=8208\r\nChatPort=8017\r\n";
        dir.write(QStringLiteral("Settings.ini"), original);
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        find<QLineEdit>(w, edit.constData())->setText(value);
        find<QPushButton>(w, "SBtn_Save")->click();
        QCOMPARE(rec.lastId(), refusal);
        QVERIFY2(rec.lastText().contains(field), qPrintable(rec.lastText()));
        QCOMPARE(dir.read(QStringLiteral("Settings.ini")), original);
    }

    // A save that changed nothing writes the file back as it was, its bytes too: line ends, an
    // empty value, blank lines, names in other letter case, no end of line at the end. An edit
    // changes its own line alone.
    void untouchedLinesKeepTheirBytes() {
        testkit::TempDataFolder dir;
        const QByteArray original = QByteArray(
                                        "serverip=127.0.0.5\nServerUrl=\n\nServerPort=8208\r\n"
                                        "ChatPort=8017\r\nServerLink=0\r\nNote=") +
                                    gbk::encode(u"备注") + "\r\nPhonePort=8303";
        dir.write(QStringLiteral("Settings.ini"), original);
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        find<QPushButton>(w, "SBtn_Save")->click();
        QCOMPARE(rec.lastId(), QStringLiteral("setlink.saved"));
        QCOMPARE(dir.read(QStringLiteral("Settings.ini")), original);

        setText(w, "Edt_WinSocketNo", QStringLiteral("9000"));
        find<QPushButton>(w, "SBtn_Save")->click();
        QCOMPARE(rec.lastId(), QStringLiteral("setlink.saved"));
        QCOMPARE(dir.read(QStringLiteral("Settings.ini")),
                 QByteArray("serverip=127.0.0.5\r\nServerUrl=\r\n\r\nServerPort=9000\r\nChatPort=8017\r\n"
                            "ServerLink=0\r\nNote=") +
                     gbk::encode(u"备注") + "\r\nPhonePort=8303\r\n");
    }

    void saveKeepsForeignLinesAndRemovesEmptied() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"),
                  QByteArray("AtbakdaCan=2\r\nServerIP=127.0.0.1\r\nPhonePort=8303\r\nServerLink=1\r\n"
                             "ServerUrl=a.test\r\nNote=") +
                      gbk::encode(u"备注") + "\r\n");
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        setText(w, "Edt_ServerIP", QStringLiteral("127.0.0.9"));
        find<QLineEdit>(w, "Edit_phonePort")->clear();
        find<QLineEdit>(w, "Edt_SerUrl")->clear();
        find<QPushButton>(w, "SBtn_Save")->click();
        QCOMPARE(rec.lastId(), QStringLiteral("setlink.saved"));
        QCOMPARE(dir.read(QStringLiteral("Settings.ini")),
                 QByteArray("AtbakdaCan=2\r\nServerIP=127.0.0.9\r\nServerLink=1\r\nNote=") +
                     gbk::encode(u"备注") + "\r\nServerPort=8208\r\nChatPort=8017\r\n");
    }

    void editsDropForeignKeys() {
        testkit::TempDataFolder dir;
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        QTest::keyClicks(find<QLineEdit>(w, "Edt_ServerIP"), QStringLiteral("12a7.0-0.1"));
        QCOMPARE(find<QLineEdit>(w, "Edt_ServerIP")->text(), QStringLiteral("127.00.1"));
        QTest::keyClicks(find<QLineEdit>(w, "Edt_WinSocketNo"), QStringLiteral("8.2x08"));
        QCOMPARE(find<QLineEdit>(w, "Edt_WinSocketNo")->text(), QStringLiteral("8208"));
    }

    void helpToggles() {
        testkit::TempDataFolder dir;
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        QLabel* help = find<QLabel>(w, "Lbl_showHelp");
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(w.outerHeight(), TFmMainInISet::HelpHeight);
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(w.outerHeight(), TFmMainInISet::CompactHeight);
    }

    // By the keyboard alone: the window opens in a field, Tab reaches 保存 and Enter saves.
    void savesByTabAndEnter() {
        ui::walkEveryWindowByKeyboard();
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"), "serverip=127.0.0.7\r\n");
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        auto* save = find<QPushButton>(w, "SBtn_Save");
        for (int press = 0; press < 20 && !save->hasFocus(); ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(save->hasFocus());
        QTest::keyClick(save, Qt::Key_Return);
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("setlink.saved")});
        QVERIFY(dir.read(QStringLiteral("Settings.ini")).contains("ServerPort=8208"));
    }

    void unwritableFileIsReported() {
        // A folder where the file should be: it cannot be read, and it cannot be replaced.
        testkit::TempDataFolder dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Settings.ini")));
        ui::DialogRecorder rec;
        TFmMainInISet w(dir.path());
        w.show();
        setText(w, "Edt_ServerIP", QStringLiteral("127.0.0.1"));
        setText(w, "Edt_WinSocketNo", QStringLiteral("1"));
        setText(w, "Edt_ChatSocketNo", QStringLiteral("2"));
        find<QPushButton>(w, "SBtn_Save")->click();
        QCOMPARE(rec.ids(),
                 (QStringList{QStringLiteral("setlink.fileMissing"), QStringLiteral("setlink.writeFailed")}));
    }
};

ORDIX_TEST(TestSetlink)
#include "test_tfmmaininiset.moc"
