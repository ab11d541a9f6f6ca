// Paths from clients: hostile ones are refused, the service's own reach one place on disk whatever
// their case, and a link cannot lead out of a service folder.
#include <QDir>
#include <QFile>
#include <QTest>

#include "safepath.h"
#include "tempdatafolder.h"
#include "testregistry.h"

class TestSafePath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostilePathsAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("parent of a folder") << QStringLiteral("..\\VXDB.db");
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd");
        QTest::newRow("redirect upwards") << QStringLiteral("x#..\\..\\y");
        QTest::newRow("drive letter") << QStringLiteral("C:\\x");
        QTest::newRow("settings") << QStringLiteral("Settings.ini");
        QTest::newRow("write-ahead log") << QStringLiteral("VXDB.db-wal");
        QTest::newRow("dots and doubled separators") << QStringLiteral("....//x");
        QTest::newRow("up from a service folder") << QStringLiteral("CltFile\\..\\VXDB.db");
        QTest::newRow("dots only below a folder") << QStringLiteral("File\\...\\x");
        QTest::newRow("current folder") << QStringLiteral("qdmyfile/./x");
        QTest::newRow("backups") << QStringLiteral("DBBackup\\AutoBak20260501VXDB.db");
        QTest::newRow("network share") << QStringLiteral("\\\\host\\share\\x");
        QTest::newRow("stream name") << QStringLiteral("Update\\a.txt:secret");
        QTest::newRow("control character") << QStringLiteral("Update\\a\nb");
        QTest::newRow("folder only") << QStringLiteral("Update");
        QTest::newRow("trailing separator") << QStringLiteral("Update\\");
        QTest::newRow("empty") << QString();
        QTest::newRow("too long") << QStringLiteral("File\\") + QString(SafePath::MaxLength, u'a');
    }
    void hostilePathsAreRefused() {
        QFETCH(QString, path);
        testkit::TempDataFolder data;
        const SafePath::Resolved r = SafePath::resolve(data.path(), path);
        QVERIFY2(!r.ok(), qPrintable(r.absolute));
        QVERIFY(r.absolute.isEmpty());
        QVERIFY(!r.error.isEmpty());
    }

    // existing: a file made before resolving (empty: none).
    void servicePathsResolveInsideTheirFolder_data() {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("relative");
        QTest::newRow("file by id") << QString() << QStringLiteral("CltFile\\202605\\2026050112000012345")
                                    << QStringLiteral("CltFile/202605/2026050112000012345");
        QTest::newRow("folder spelled in lower case")
            << QStringLiteral("CltFile/202605/1") << QStringLiteral("cltFile\\202605\\1")
            << QStringLiteral("CltFile/202605/1");
        QTest::newRow("new folder in lower case")
            << QString() << QStringLiteral("cltFile\\202605\\1") << QStringLiteral("CltFile/202605/1");
        QTest::newRow("listed name lower-cased")
            << QStringLiteral("Client/Sub/Setup.EXE") << QStringLiteral("client\\sub\\setup.exe")
            << QStringLiteral("Client/Sub/Setup.EXE");
        QTest::newRow("redirect") << QString() << QStringLiteral("x#y\\z.dat")
                                  << QStringLiteral("File/y/z.dat");
        QTest::newRow("redirect of a long name")
            << QString() << QStringLiteral("#") + QString(600, u'n')
            << QStringLiteral("File/") + QString(SafePath::RedirectLength, u'n');
        QTest::newRow("stored file") << QString()
                                     << QStringLiteral("qdmyfile\\qd6061\\2014\\03\\6061201403000001")
                                     << QStringLiteral("qdmyfile/qd6061/2014/03/6061201403000001");
        QTest::newRow("slashes and blanks")
            << QString() << QStringLiteral("UPDATE/客户 资料.txt") << QStringLiteral("Update/客户 资料.txt");
    }
    void servicePathsResolveInsideTheirFolder() {
        QFETCH(QString, existing);
        QFETCH(QString, path);
        QFETCH(QString, relative);
        testkit::TempDataFolder data;
        if (!existing.isEmpty()) QVERIFY(data.write(existing, "x"));
        const SafePath::Resolved r = SafePath::resolve(data.path(), path);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.relative, relative);
        QCOMPARE(r.absolute, QDir(data.path()).absolutePath() + u'/' + relative);
    }

    void linksCannotLeaveTheirFolder() {
        testkit::TempDataFolder data;
        QVERIFY(data.write(QStringLiteral("Settings.ini"), "ServerPort=8208"));
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("File/in")));
        QVERIFY(QFile::link(data.path(), data.filePath(QStringLiteral("File/up"))));
        QVERIFY(QFile::link(data.filePath(QStringLiteral("Settings.ini")),
                            data.filePath(QStringLiteral("File/s.ini"))));
        QVERIFY(QFile::link(data.filePath(QStringLiteral("File/in")),
                            data.filePath(QStringLiteral("File/here"))));
        QVERIFY(!SafePath::resolve(data.path(), QStringLiteral("File\\up\\Settings.ini")).ok());
        QVERIFY(!SafePath::resolve(data.path(), QStringLiteral("File\\up\\new.txt")).ok());
        QVERIFY(!SafePath::resolve(data.path(), QStringLiteral("File\\s.ini")).ok());
        // Nothing below a service folder is followed, not even a link that stays inside: matching the
        // case of "SETTINGS.INI" would otherwise list the data folder behind "up".
        for (const char* path : {"File\\here\\a.txt", "File\\UP\\SETTINGS.INI", "File\\up\\x\\new.txt"}) {
            const SafePath::Resolved r = SafePath::resolve(data.path(), QString::fromLatin1(path));
            QVERIFY2(r.error.contains(u"link"), path);
        }
        // The service folder itself may be a link the office made.
        testkit::TempDataFolder elsewhere;
        QVERIFY(QDir(elsewhere.path()).mkpath(QStringLiteral("files/in")));
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("files")),
                            data.filePath(QStringLiteral("Update"))));
        QVERIFY(SafePath::resolve(data.path(), QStringLiteral("Update\\IN\\a.txt")).ok());
    }
};

ORDIX_TEST(TestSafePath)
#include "test_safepath.moc"
