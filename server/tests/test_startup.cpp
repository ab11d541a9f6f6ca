// Start-up and exit of the server: the version rows, the ports, the run counter, one server per data
// folder, and the orderly exit on SIGTERM - against real processes where a process is the point.
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>
#include <csignal>

#include "databasesetup.h"
#include "dataset.h"
#include "runcounter.h"
#include "serverconfig.h"
#include "serverdatabase.h"
#include "serverhost.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "testserver.h"
#include "wireclient.h"

namespace {

QString serverProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Server");
}

// A data folder with a prepared database, Settings.ini on free loopback ports, and a config home of
// its own so the run counter stays inside the folder.
struct ProcessFolder {
    testkit::TempDataFolder dir;
    quint16 port = testkit::freeLoopbackPort();

    explicit ProcessFolder(const QStringList& sql = {}) {
        QFile::copy(testkit::TestServer::templateDatabase(), dir.filePath(QStringLiteral("VXDB.db")));
        QByteArray ini = "ListenAddress=127.0.0.1\r\nServerPort=" + QByteArray::number(port) +
                         "\r\nChatPort=" + QByteArray::number(testkit::freeLoopbackPort()) +
                         "\r\nPhonePort=" + QByteArray::number(testkit::freeLoopbackPort()) + "\r\n";
        dir.write(QStringLiteral("Settings.ini"), ini);
        for (const QString& s : sql) testkit::TestServer::runSql(dir.filePath(QStringLiteral("VXDB.db")), s);
    }

    void start(QProcess& p) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.start(serverProgram(), {QStringLiteral("--headless"), QStringLiteral("--data"), dir.path()});
    }

    bool waitListening() const {
        for (int i = 0; i < 100; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port);
            if (s.waitForConnected(200)) return true;
            QTest::qWait(50);
        }
        return false;
    }
};

// An X display of the test's own, for the server's window mode: Xvfb picks a free display number.
// The name stays empty where no Xvfb can be started.
struct VirtualDisplay {
    QProcess xvfb;
    QString name;

    VirtualDisplay() {
        xvfb.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
        if (!xvfb.waitForStarted(5000)) return;
        for (int i = 0; i < 100 && !xvfb.canReadLine() && xvfb.state() == QProcess::Running; ++i)
            xvfb.waitForReadyRead(100);
        const QByteArray number = xvfb.readLine().trimmed();
        if (!number.isEmpty()) name = u':' + QString::fromLatin1(number);
    }
    ~VirtualDisplay() {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
};

using testkit::fileBytes;

qint64 scalar(const QString& db, const QString& sql) {
    return testkit::TestServer::runSql(db, sql).value(0, 0).toLongLong();
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versionRows_data() {
        QTest::addColumn<int>("serverRow");
        QTest::addColumn<int>("expected");
        QTest::newRow("400 raised to 470") << 400 << 470;
        QTest::newRow("469 raised to 470") << 469 << 470;
        QTest::newRow("470 kept") << 470 << 470;
        QTest::newRow("500 left alone") << 500 << 500;
    }
    void versionRows() {
        QFETCH(int, serverRow);
        QFETCH(int, expected);
        testkit::TestServer::Options o;
        o.fixtureSql = {QStringLiteral("UPDATE Tllistp SET iPara6=0 WHERE iID=-1"),
                        QStringLiteral("UPDATE Tllistp SET iPara4=%1 WHERE sPara1 IN ('1000201','1000161')")
                            .arg(serverRow)};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        server.stop();
        const QString db = server.databasePath();
        QCOMPARE(scalar(db, QStringLiteral("SELECT iPara6 FROM Tllistp WHERE iID=-1")),
                 ServerBuild::BuildNumber);
        QCOMPARE(scalar(db, QStringLiteral("SELECT iPara4 FROM Tllistp WHERE sPara1='1000161'")), expected);
        QCOMPARE(scalar(db, QStringLiteral("SELECT iPara4 FROM Tllistp WHERE sPara1='1000201'")), expected);
    }

    void portsFromSettings_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("server");
        QTest::addColumn<int>("chat");
        QTest::addColumn<int>("phone");
        QTest::addColumn<QStringList>("bad");
        QTest::newRow("no file: client defaults, not 3000")
            << QByteArray() << 8208 << 8017 << 8303 << QStringList();
        QTest::newRow("ServerPort=9000")
            << QByteArray("ServerPort=9000\r\n") << 9000 << 8017 << 8303 << QStringList();
        QTest::newRow("empty ChatPort is the default")
            << QByteArray("ChatPort=\r\nPhonePort=9100\r\n") << 8208 << 8017 << 9100 << QStringList();
        QTest::newRow("not a number") << QByteArray("ServerPort=abc\r\n") << 8208 << 8017 << 8303
                                      << QStringList{QStringLiteral("ServerPort")};
    }
    void portsFromSettings() {
        QFETCH(QByteArray, ini);
        QFETCH(int, server);
        QFETCH(int, chat);
        QFETCH(int, phone);
        QFETCH(QStringList, bad);
        testkit::TempDataFolder dir;
        if (!ini.isEmpty()) dir.write(QStringLiteral("Settings.ini"), ini);
        const ServerConfig c = ServerConfig::load(dir.path());
        QCOMPARE(c.serverPort, server);
        QCOMPARE(c.chatPort, chat);
        QCOMPARE(c.phonePort, phone);
        QCOMPARE(c.badPortKeys, bad);
    }

    void databaseMemoryFromSettings_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("cacheMB");
        QTest::addColumn<int>("mapMB");
        QTest::newRow("no keys: defaults") << QByteArray() << 64 << 2048;
        QTest::newRow("set") << QByteArray("DatabaseCacheMB=200\r\nDatabaseMapMB=1024\r\n") << 200 << 1024;
        QTest::newRow("map off") << QByteArray("DatabaseMapMB=0\r\n") << 64 << 0;
        QTest::newRow("cache below SQLite's own, words, negatives")
            << QByteArray("DatabaseCacheMB=1\r\nDatabaseMapMB=-5\r\n") << 64 << 2048;
        QTest::newRow("not numbers") << QByteArray("DatabaseCacheMB=lots\r\nDatabaseMapMB=all\r\n") << 64
                                     << 2048;
        QTest::newRow("past 64 GiB is held there")
            << QByteArray("DatabaseCacheMB=999999\r\nDatabaseMapMB=999999\r\n") << 65536 << 65536;
    }
    void databaseMemoryFromSettings() {
        QFETCH(QByteArray, ini);
        QFETCH(int, cacheMB);
        QFETCH(int, mapMB);
        testkit::TempDataFolder dir;
        if (!ini.isEmpty()) dir.write(QStringLiteral("Settings.ini"), ini);
        const ServerConfig c = ServerConfig::load(dir.path());
        QCOMPARE(c.databaseCacheMB, cacheMB);
        QCOMPARE(c.databaseMapMB, mapMB);
    }

    // The pooled connections share the cache budget, each keeping at least SQLite's own 2 MB, and
    // read through the map.
    void connectionsShareTheCacheBudget() {
        testkit::TempDataFolder dir;
        const auto pragma = [](const ServerDatabase::Lease& c, const char* sql) {
            const JetResult r = c->runTrusted(QLatin1String(sql));
            return r.dataset.rows.isEmpty() ? QVariant() : r.dataset.rows[0][0];
        };
        {
            ServerDatabase db(dir.filePath(QStringLiteral("a.db")), {64 << 20, 32 << 20, 8});
            QString error;
            const ServerDatabase::Lease c = db.clientConnection(&error, nullptr);
            QVERIFY2(c, qPrintable(error));
            QCOMPARE(pragma(c, "PRAGMA cache_size").toLongLong(), -8 * 1024);  // KiB
            QCOMPARE(pragma(c, "PRAGMA mmap_size").toLongLong(), 32 << 20);
        }
        {
            ServerDatabase db(dir.filePath(QStringLiteral("b.db")), {16 << 20, 0, 17});
            QString error;
            const ServerDatabase::Lease c = db.clientConnection(&error, nullptr);
            QVERIFY2(c, qPrintable(error));
            QCOMPARE(pragma(c, "PRAGMA cache_size").toLongLong(), -2 * 1024);
            QCOMPARE(pragma(c, "PRAGMA mmap_size").toLongLong(), 0);
        }
    }

    void runCounterCountsStarts() {
        testkit::TempDataFolder dir;
        RunCounter counter(dir.filePath(QStringLiteral("counter.ini")));
        QCOMPARE(counter.value(), 0);
        QCOMPARE(counter.increment(), 1);
        QCOMPARE(counter.increment(), 2);
        QCOMPARE(RunCounter(dir.filePath(QStringLiteral("counter.ini"))).value(), 2);
    }

    void listensOnConfiguredPortAndCreatesMissingDatabase() {
        testkit::TempDataFolder dir;
        const quint16 port = testkit::freeLoopbackPort();
        dir.write(QStringLiteral("Settings.ini"),
                  "ListenAddress=127.0.0.1\r\nServerPort=" + QByteArray::number(port) +
                      "\r\nChatPort=" + QByteArray::number(testkit::freeLoopbackPort()) +
                      "\r\nPhonePort=" + QByteArray::number(testkit::freeLoopbackPort()) + "\r\n");
        ServerHost::Options o;
        o.dataFolder = dir.path();
        o.runCounterFile = dir.filePath(QStringLiteral("c.ini"));
        ServerHost host(o);
        QCOMPARE(host.start(), ServerHost::StartResult::Running);
        QCOMPARE(host.serverPort(), port);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("VXDB.db"))));
        QCOMPARE(host.runCount(), 1);
        QVERIFY(host.CheckDatabase());
        host.StopService();
        QVERIFY(!host.isRunning());
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(!s.waitForConnected(500));
        QVERIFY(host.StartService());
        s.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(s.waitForConnected(2000));
    }

    void secondServerOnSameFolderIsRefused() {
        ProcessFolder folder;
        QProcess first;
        folder.start(first);
        QVERIFY(folder.waitListening());
        QProcess second;
        folder.start(second);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 3);
        // A server without a window has no tray to look in: its process is named instead.
        const QString said = QString::fromLocal8Bit(second.readAllStandardError());
        QVERIFY2(said.contains(QString::fromUtf8("已经在后台运行")) &&
                     said.contains(QStringLiteral("kill %1").arg(first.processId())) &&
                     said.contains(folder.dir.path()) && !said.contains(QString::fromUtf8("托盘")),
                 qPrintable(said));
        QCOMPARE(first.state(), QProcess::Running);
        first.terminate();
        QVERIFY(first.waitForFinished(10000));
    }

    // A start-up on a broken data folder ends with a code and a message of its own cause, naming
    // the folder or file. As root, permissions do not bind: the read-only rows then run the server
    // under a read-only bind mount of its own (a mount namespace), and the full disk is a full tmpfs
    // mounted there; rows are skipped where no mount namespace can be had.
    void brokenDataFolderIsNamedByItsCause_data() {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("says");
        const int latest = DatabaseSetup().latestVersion();
        QTest::newRow("folder on a read-only file system or without write access")
            << QStringLiteral("folder-read-only") << 6
            << QStringList{QString::fromUtf8("无法使用数据文件夹"), QStringLiteral("%folder%")};
        QTest::newRow("folder missing and impossible to make")
            << QStringLiteral("folder-impossible") << 6
            << QStringList{QString::fromUtf8("无法使用数据文件夹"), QString::fromUtf8("文件夹不存在"),
                           QStringLiteral("%folder%")};
        QTest::newRow("folder on a full disk")
            << QStringLiteral("folder-full") << 6
            << QStringList{QString::fromUtf8("无法使用数据文件夹"), QString::fromUtf8("磁盘已满"),
                           QStringLiteral("%folder%")};
        QTest::newRow("database file read-only")
            << QStringLiteral("database-read-only") << 7
            << QStringList{QString::fromUtf8("数据库文件不能写入"), QStringLiteral("%folder%/VXDB.db")};
        QTest::newRow("database newer than the program")
            << QStringLiteral("database-newer") << 8
            << QStringList{
                   QString::fromUtf8("数据库文件比本程序新"), QStringLiteral("%folder%/VXDB.db"),
                   QString::fromUtf8("数据库版本：%1，本程序支持的版本：%2").arg(latest + 5).arg(latest)};
        const QStringList damaged{QString::fromUtf8("数据库文件已损坏"), QStringLiteral("%folder%/VXDB.db"),
                                  QString::fromUtf8("数据备份恢复")};
        QTest::newRow("database with a damaged data page")
            << QStringLiteral("database-damaged-data") << 9 << damaged;
        QTest::newRow("database with a damaged schema page")
            << QStringLiteral("database-damaged-schema") << 9 << damaged;
        QTest::newRow("lock held by a running server")
            << QStringLiteral("running") << 3
            << QStringList{QString::fromUtf8("已经在后台运行"), QStringLiteral("%folder%")};
    }
    void brokenDataFolderIsNamedByItsCause() {
        QFETCH(QString, breakage);
        QFETCH(int, exitCode);
        QFETCH(QStringList, says);
        ProcessFolder folder;
        QString dataFolder = folder.dir.path();
        const QString db = folder.dir.filePath(QStringLiteral("VXDB.db"));
        QStringList wrap;  // a command the server runs under
        QProcess first;
        const bool root = ::geteuid() == 0;
        // Runs the server in a mount namespace of its own (as the root of a user namespace of its own
        // when not root) after `mount`, a shell command on "$1" (the path); false where none can be had.
        const auto underMount = [&](const QString& path, const QString& mount) {
            const QStringList unshare = root ? QStringList{QStringLiteral("-m")}
                                             : QStringList{QStringLiteral("-r"), QStringLiteral("-m")};
            const bool possible = QProcess::execute(QStringLiteral("unshare"),
                                                    unshare + QStringList{QStringLiteral("true")}) == 0;
            wrap =
                QStringList{QStringLiteral("unshare")} + unshare +
                QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                            mount + QStringLiteral(" && shift && exec \"$@\""), QStringLiteral("sh"), path};
            return possible;
        };
        const auto readOnly = [&](const QString& path) {
            if (!root)
                return QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
            return underMount(path, QStringLiteral("mount --bind \"$1\" \"$1\" && "
                                                   "mount -o remount,ro,bind \"$1\" \"$1\""));
        };
        // A full disk: a small tmpfs over the folder, filled up (a file can still be made there, but
        // not written).
        const auto full = [&](const QString& path) {
            return underMount(
                path, QStringLiteral("mount -t tmpfs -o size=32k tmpfs \"$1\" && "
                                     "{ dd if=/dev/zero of=\"$1/.fill\" bs=4096 2>/dev/null; true; }"));
        };
        if (breakage == QLatin1String("folder-read-only")) {
            if (!readOnly(dataFolder)) QSKIP("running as root without mount namespaces: no read-only folder");
        } else if (breakage == QLatin1String("folder-full")) {
            if (!full(dataFolder)) QSKIP("no mount namespace for a full file system");
        } else if (breakage == QLatin1String("folder-impossible")) {
            dataFolder = QStringLiteral("/proc/ordix-no-such-folder/data");
        } else if (breakage == QLatin1String("database-read-only")) {
            if (!readOnly(db)) QSKIP("running as root without mount namespaces: no read-only file");
        } else if (breakage == QLatin1String("database-newer")) {
            testkit::TestServer::runSql(
                db, QStringLiteral("PRAGMA user_version=%1").arg(DatabaseSetup().latestVersion() + 5));
        } else if (breakage.startsWith(QLatin1String("database-damaged"))) {
            // A few bytes overwritten at the head of a page: the users' table, or the schema's
            // (page 1, after the file's header).
            const qint64 pageSize = scalar(db, QStringLiteral("PRAGMA page_size"));
            const qint64 at =
                breakage.endsWith(QLatin1String("schema"))
                    ? 100
                    : (scalar(db,
                              QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name='tllSysUser'")) -
                       1) *
                          pageSize;
            QFile f(db);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(at));
            QCOMPARE(f.write(QByteArray(8, '\x7f')), 8);
        } else if (breakage == QLatin1String("running")) {
            folder.start(first);
            QVERIFY(folder.waitListening());
        }
        QFile before(db);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.dir.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        const QStringList args{QStringLiteral("--headless"), QStringLiteral("--data"), dataFolder};
        if (wrap.isEmpty())
            p.start(serverProgram(), args);
        else
            p.start(wrap.first(), wrap.mid(1) + QStringList{serverProgram()} + args);
        QVERIFY(p.waitForFinished(15000));
        const QString output = QString::fromLocal8Bit(p.readAllStandardError()) +
                               QString::fromLocal8Bit(p.readAllStandardOutput());
        QVERIFY2(p.exitCode() == exitCode,
                 qPrintable(QStringLiteral("exit %1: %2").arg(p.exitCode()).arg(output)));
        for (QString phrase : says) {
            phrase.replace(QStringLiteral("%folder%"), dataFolder);
            QVERIFY2(output.contains(phrase), qPrintable(phrase + QStringLiteral(" not in: ") + output));
        }
        if (first.state() == QProcess::Running) {
            first.terminate();
            QVERIFY(first.waitForFinished(10000));
            return;  // the running server wrote to its database meanwhile
        }
        // Nothing the refused start touched: the newer database above all keeps its bytes.
        const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QFile::setPermissions(folder.dir.path(), writable);
        QFile::setPermissions(db, writable);
        QFile after(db);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
    }

    // With a window the refusal of a newer database waits in its box; a signal then ends the server
    // in order, and that exit must not open the file the start refused: it keeps every byte (not
    // switched to the write-ahead log, no user marked offline).
    void signalAtTheRefusalBoxLeavesTheNewerDatabase_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalAtTheRefusalBoxLeavesTheNewerDatabase() {
        QFETCH(int, signalNumber);
        VirtualDisplay display;
        if (display.name.isEmpty()) QSKIP("no Xvfb: the server's window mode needs a display");
        // Out of the write-ahead log, as a file copied from elsewhere may be: opening it for writing
        // would switch it back.
        ProcessFolder folder(
            {QStringLiteral("UPDATE tllSysUser SET iStat=1"),
             QStringLiteral("PRAGMA user_version=%1").arg(DatabaseSetup().latestVersion() + 5),
             QStringLiteral("PRAGMA journal_mode=DELETE")});
        const QString db = folder.dir.filePath(QStringLiteral("VXDB.db"));
        const QByteArray bytes = fileBytes(db);
        QVERIFY(!bytes.isEmpty());

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("DISPLAY"), display.name);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(serverProgram(), {QStringLiteral("--data"), folder.dir.path()});
        // The refusal is logged as its box opens; the box holds the server until it is answered.
        QString output;
        for (int i = 0; i < 150 && !output.contains(QStringLiteral("the database is refused")); ++i) {
            p.waitForReadyRead(100);
            output += QString::fromLocal8Bit(p.readAll());
        }
        QVERIFY2(output.contains(QStringLiteral("the database is refused")), qPrintable(output));
        QTest::qWait(300);
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), signalNumber);
        QVERIFY(p.waitForFinished(10000));
        output += QString::fromLocal8Bit(p.readAll());
        QVERIFY2(p.exitCode() == 8, qPrintable(QStringLiteral("exit %1: %2").arg(p.exitCode()).arg(output)));
        QVERIFY(!QFile::exists(db + QStringLiteral("-wal")));
        QVERIFY(fileBytes(db) == bytes);
    }

    void sigtermMarksEveryUserOffline() {
        ProcessFolder folder({QStringLiteral("UPDATE tllSysUser SET iStat=1")});
        const QString db = folder.dir.filePath(QStringLiteral("VXDB.db"));
        QVERIFY(scalar(db, QStringLiteral("SELECT COUNT(*) FROM tllSysUser WHERE iStat<>0")) > 0);
        QProcess p;
        folder.start(p);
        QVERIFY(folder.waitListening());
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM tllSysUser WHERE iStat<>0")), 0);
    }

    void sessionSurvivesARestartOfTheProcess() {
        ProcessFolder folder;
        WireClient c(QStringLiteral("127.0.0.1"), folder.port);
        c.setConnectTimeout(5000);
        QByteArray token;
        for (int run = 0; run < 2; ++run) {
            QProcess p;
            folder.start(p);
            QVERIFY(folder.waitListening());
            if (run == 0) {
                const QVariantMap answer =
                    c.function(QStringLiteral("login"),
                               {1, QString(), QStringLiteral("MC-MA-CA-AC-MM-AA"), 712, QString()})
                        .value.toMap();
                token = answer.value(QStringLiteral("token")).toByteArray();
                QVERIFY(!token.isEmpty());
                c.setToken(token);
            }
            QCOMPARE(c.count(QStringLiteral("SELECT * FROM tllSysUser")), 1);
            ::kill(pid_t(p.processId()), SIGTERM);
            QVERIFY(p.waitForFinished(10000));
        }
    }
};

ORDIX_TEST(TestStartup)
#include "test_startup.moc"
