// Settings.ini: lookup, writing that keeps foreign lines, address resolution and bad ports.
#include <QTest>

#include "connectionsettings.h"
#include "gbk.h"
#include "settingsfile.h"
#include "settingskeys.h"
#include "tempdatafolder.h"
#include "testregistry.h"

namespace {
QByteArray crlf(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* l : lines) out += QByteArray(l) + "\r\n";
    return out;
}
}  // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookup_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("def");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lower-case key found") << crlf({"serverip=10.0.0.5"}) << "ServerIP"
                                              << "127.0.0.1"
                                              << "10.0.0.5";
        QTest::newRow("empty value reads default") << crlf({"ServerIP="}) << "ServerIP"
                                                   << "127.0.0.1"
                                                   << "127.0.0.1";
        QTest::newRow("missing key reads default") << crlf({"Other=1"}) << "ServerPort"
                                                   << "8208"
                                                   << "8208";
        QTest::newRow("first match wins") << crlf({"ChatPort=1", "CHATPORT=2"}) << "ChatPort"
                                          << ""
                                          << "1";
        QTest::newRow("name untrimmed") << crlf({"ServerIP =1.2.3.4"}) << "ServerIP"
                                        << "d"
                                        << "d";
        QTest::newRow("value untrimmed") << crlf({"ServerUrl= a.example "}) << "ServerUrl"
                                         << ""
                                         << " a.example ";
        QTest::newRow("value keeps later equals") << crlf({"K=a=b"}) << "k"
                                                  << ""
                                                  << "a=b";
        QTest::newRow("line without equals never matches") << crlf({"ServerIP"}) << "ServerIP"
                                                           << "x"
                                                           << "x";
        QTest::newRow("bare LF lines") << QByteArray("A=1\nB=2\n") << "b"
                                       << ""
                                       << "2";
        QTest::newRow("GBK value") << (QByteArray("Name=") + gbk::encode(u"服务端") + "\r\n") << "name"
                                   << "" << QString::fromUtf8("服务端");
    }
    void lookup() {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, def);
        QFETCH(QString, expected);
        testkit::TempDataFolder dir;
        QVERIFY(dir.write(QStringLiteral("Settings.ini"), file));
        SettingsFile s(dir.path());
        QVERIFY(s.load());
        QCOMPARE(s.value(key, def), expected);
    }

    void writeKeepsForeignLinesAndOrder() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"),
                  crlf({"AtbakdaCan=2", "ServerIP=1.1.1.1", "junk line", "ServerUrl=old.example"}));
        SettingsFile s(dir.path());
        QVERIFY(s.load());
        s.setValue(QStringLiteral("serverIP"), QStringLiteral("10.1.2.3"));
        s.setValue(QStringLiteral("ServerUrl"), QString());  // empty removes the line
        s.setValue(QStringLiteral("ChatPort"), QStringLiteral("8017"));
        QVERIFY(s.save());
        QCOMPARE(dir.read(QStringLiteral("Settings.ini")),
                 crlf({"AtbakdaCan=2", "serverIP=10.1.2.3", "junk line", "ChatPort=8017"}));
    }

    void emptyValueRemovesEveryDuplicate() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"), crlf({"PhonePort=1", "A=b", "phoneport=2"}));
        SettingsFile s(dir.path());
        s.load();
        s.setValue(QStringLiteral("PhonePort"), QString());
        QCOMPARE(s.lines(), QStringList{QStringLiteral("A=b")});
        QCOMPARE(s.value(QStringLiteral("PhonePort"), QStringLiteral("8303")), QStringLiteral("8303"));
    }

    void saveCreatesMissingFileInGbk() {
        testkit::TempDataFolder dir;
        SettingsFile s(dir.path());
        QVERIFY(!s.load());
        QVERIFY(!s.exists());
        s.setValue(QStringLiteral("ServerUrl"), QString::fromUtf8("公司.example"));
        QVERIFY(s.save());
        QCOMPARE(dir.read(QStringLiteral("Settings.ini")),
                 QByteArray("ServerUrl=") + gbk::encode(u"公司.example") + "\r\n");
    }

    void saveToUnwritableFolderFails() {
        SettingsFile s(QStringLiteral("/proc/no-such-folder"));
        s.setValue(QStringLiteral("A"), QStringLiteral("1"));
        QString error;
        QVERIFY(!s.save(&error));
        QVERIFY(!error.isEmpty());
    }

    void connection_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<int>("serverPort");
        QTest::addColumn<int>("chatPort");
        QTest::addColumn<QStringList>("bad");
        QTest::newRow("missing file: defaults")
            << QByteArray() << "127.0.0.1" << 8208 << 8017 << QStringList();
        QTest::newRow("two addresses give the last IPv4")
            << crlf({"ServerLink=1", "ServerUrl=two.test"}) << "127.0.0.3" << 8208 << 8017 << QStringList();
        QTest::newRow("unresolved name gives empty address")
            << crlf({"ServerLink=1", "ServerUrl=none.test"}) << "" << 8208 << 8017 << QStringList();
        QTest::newRow("ServerLink 2 keeps ServerIP without resolving")
            << crlf({"ServerLink=2", "ServerIP=127.0.0.9", "ServerUrl=two.test"}) << "127.0.0.9" << 8208
            << 8017 << QStringList();
        QTest::newRow("non-numeric port falls back and is reported")
            << crlf({"ServerPort=80x8", "ChatPort=9000"}) << "127.0.0.1" << 8208 << 9000
            << QStringList{QStringLiteral("ServerPort")};
        QTest::newRow("out of range port") << crlf({"ChatPort=70000"}) << "127.0.0.1" << 8208 << 8017
                                           << QStringList{QStringLiteral("ChatPort")};
    }
    void connection() {
        QFETCH(QByteArray, file);
        QFETCH(QString, ip);
        QFETCH(int, serverPort);
        QFETCH(int, chatPort);
        QFETCH(QStringList, bad);
        testkit::TempDataFolder dir;
        if (!file.isEmpty()) dir.write(QStringLiteral("Settings.ini"), file);
        SettingsFile s(dir.path());
        s.load();
        int lookups = 0;
        auto resolver = [&lookups](const QString& host) {
            ++lookups;
            if (host == QLatin1String("two.test"))
                return QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.2")),
                                           QHostAddress(QStringLiteral("::1")),
                                           QHostAddress(QStringLiteral("127.0.0.3"))};
            return QList<QHostAddress>();
        };
        const ConnectionSettings c = ConnectionSettings::read(s, resolver);
        QCOMPARE(c.serverIP, ip);
        QCOMPARE(c.serverPort, serverPort);
        QCOMPARE(c.chatPort, chatPort);
        QCOMPARE(c.phonePort, 8303);
        QCOMPARE(c.badKeys, bad);
        QCOMPARE(lookups, c.byDomain() ? 1 : 0);
    }

    // Reading through a row of the key table: its default for a missing, empty or unusable value.
    void readThroughKeyRow_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("bad");
        QTest::newRow("address default") << QByteArray() << "ServerIP"
                                         << "127.0.0.1" << false;
        QTest::newRow("flag default") << crlf({"ServerLink="}) << "ServerLink"
                                      << "0" << false;
        QTest::newRow("port default") << QByteArray() << "PhonePort"
                                      << "8303" << false;
        QTest::newRow("port read") << crlf({"phoneport=9100"}) << "PhonePort"
                                   << "9100" << false;
        QTest::newRow("port zero is bad") << crlf({"ServerPort=0"}) << "ServerPort"
                                          << "8208" << true;
        QTest::newRow("number trimmed") << crlf({"MaxConnections= 40 "}) << "MaxConnections"
                                        << "40" << false;
        QTest::newRow("number under its least") << crlf({"PasswordIterations=10"}) << "PasswordIterations"
                                                << "100000" << true;
        QTest::newRow("number not a number") << crlf({"SessionIdleMinutes=x"}) << "SessionIdleMinutes"
                                             << "720" << true;
        QTest::newRow("delay may be zero") << crlf({"WrongPasswordDelayMs=0"}) << "WrongPasswordDelayMs"
                                           << "0" << false;
    }
    void readThroughKeyRow() {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(bool, bad);
        testkit::TempDataFolder dir;
        if (!file.isEmpty()) dir.write(QStringLiteral("Settings.ini"), file);
        SettingsFile s(dir.path());
        s.load();
        const SettingKey* row = settingkeys::find(key.toLower());
        QVERIFY(row);
        QCOMPARE(QLatin1String(row->name), key);
        if (row->isNumber()) {
            bool wasBad = !bad;
            QCOMPARE(QString::number(s.number(*row, &wasBad)), expected);
            QCOMPARE(wasBad, bad);
        } else {
            QCOMPARE(s.text(*row), expected);
        }
    }

    void keyTableNamesAreUniqueAndComplete() {
        QSet<QString> seen;
        for (const SettingKey* k : settingkeys::All) {
            QVERIFY2(!seen.contains(k->key().toLower()), k->name);
            seen.insert(k->key().toLower());
            QVERIFY2(k->readBy && *k->readBy, k->name);
            if (k->kind == SettingKind::Port) QVERIFY(k->numberDefault >= 1 && k->numberDefault <= 65535);
        }
        QVERIFY(!settingkeys::find(u"NoSuchKey"));
    }
};

ORDIX_TEST(TestSettingsFile)
#include "test_settingsfile.moc"
