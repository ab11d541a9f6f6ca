// Creating and upgrading a database: migrations in order with user_version, the seed only into a
// new database, all-or-nothing steps, refusals that leave the file untouched, and the demo load.
// Small migration folders written by the tests stand in for the embedded files where a case needs
// files that must never be shipped.
#include <QFile>
#include <QTest>

#include "databasesetup.h"
#include "stringcodec.h"
#include "tempdatafolder.h"
#include "testdatabase.h"
#include "testregistry.h"

namespace {

struct RootFile {
    const char* name;  // relative to the root, e.g. "seed/0001-rows.sql"
    QByteArray text;
};

// A migration root in a temporary folder.
class FileRoot {
public:
    FileRoot(std::initializer_list<RootFile> files) {
        for (const RootFile& f : files) m_folder.write(QString::fromUtf8(f.name), f.text);
    }
    DatabaseSetup setup() const { return DatabaseSetup(m_folder.path()); }

private:
    testkit::TempDataFolder m_folder;
};

const QByteArray catalogueTable =
    "CREATE TABLE TllMyTable_f (iSerNo INTEGER PRIMARY KEY, iValue INTEGER DEFAULT 0, sTableName TEXT,"
    " sTableNameAli TEXT, sIDName TEXT, sSortNoName TEXT, sFilter TEXT, sSqlTxt TEXT, sTopicName TEXT,"
    " sDllName TEXT, sDllFun TEXT, sOwnerSortNo TEXT);\n"
    "CREATE TABLE Tllistp (iID INTEGER PRIMARY KEY, iPara7 INTEGER DEFAULT 0);\n";

}  // namespace

class TestDatabaseSetup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void migrationNames_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("core") << "0001-core.sql" << 1 << "core";
        QTest::newRow("business") << "0100-sales-tables.sql" << 100 << "sales-tables";
        QTest::newRow("three digits") << "001-core.sql" << -1 << "";
        QTest::newRow("no name") << "0002.sql" << -1 << "";
        QTest::newRow("zero") << "0000-none.sql" << -1 << "";
        QTest::newRow("other kind") << "0003-core.txt" << -1 << "";
        QTest::newRow("blank in name") << "0004-a b.sql" << -1 << "";
    }
    void migrationNames() {
        QFETCH(QString, file);
        QFETCH(int, number);
        QFETCH(QString, name);
        const auto m = DatabaseSetup::parseMigrationName(file);
        QCOMPARE(m.has_value(), number > 0);
        if (m) {
            QCOMPARE(m->number, number);
            QCOMPARE(m->name, name);
        }
    }

    void embeddedMigrationsAreWellNamedAndOrdered() {
        const DatabaseSetup setup;
        const QList<Migration> list = setup.migrations();
        QVERIFY(!list.isEmpty());
        QCOMPARE(list.first().number, 1);
        for (qsizetype i = 1; i < list.size(); ++i)
            QVERIFY2(list[i - 1].number < list[i].number, qPrintable(list[i].path));
        QCOMPARE(setup.latestVersion(), list.last().number);
    }

    void newDatabaseGetsEveryMigrationAndTheSeed() {
        TestDatabase db;
        bool created = false;
        const DbResult r = DatabaseSetup().prepare(db.handle(), CodecKeys(), &created);
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QVERIFY(created);
        QCOMPARE(DatabaseSetup::schemaVersion(db.handle()),
                 std::optional<int>(DatabaseSetup().latestVersion()));
        QCOMPARE(db.value(QStringLiteral("SELECT sUserName FROM tllSysUser WHERE iUserID=1")).toString(),
                 QStringLiteral("admin"));
    }

    void preparedDatabaseIsLeftAsItIs() {
        TestDatabase db;
        QVERIFY(DatabaseSetup().prepare(db.handle(), CodecKeys()).ok());
        QVERIFY(db.exec(QStringLiteral("UPDATE tllSysUser SET iLogCout=7 WHERE iUserID=1")));
        const QVariant catalogue =
            db.value(QStringLiteral("SELECT group_concat(sTableNameAli) FROM TllMyTable_f"));
        bool created = true;
        const DbResult again = DatabaseSetup().prepare(db.handle(), CodecKeys(), &created);
        QVERIFY2(again.ok(), qPrintable(again.message()));
        QVERIFY(!created);
        QCOMPARE(db.value(QStringLiteral("SELECT iLogCout FROM tllSysUser WHERE iUserID=1")).toInt(), 7);
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM tllSysUser")).toInt(), 1);
        QCOMPARE(db.value(QStringLiteral("SELECT group_concat(sTableNameAli) FROM TllMyTable_f")), catalogue);
    }

    // An old database gets the migrations above its version, each with its own user_version; the
    // seed is not loaded again.
    void existingDatabaseGetsOnlyPendingMigrations() {
        TestDatabase db;
        {
            const FileRoot v1{{"migrations/0001-a.sql", "CREATE TABLE a (iID INTEGER PRIMARY KEY);"},
                              {"seed/0001-rows.sql", "INSERT INTO a VALUES (1);"}};
            QVERIFY(v1.setup().prepare(db.handle(), CodecKeys()).ok());
        }
        const FileRoot v3{{"migrations/0001-a.sql", "CREATE TABLE a (iID INTEGER PRIMARY KEY);"},
                          {"migrations/0002-b.sql", "CREATE TABLE b (iID INTEGER PRIMARY KEY);"},
                          {"migrations/0003-c.sql", "INSERT INTO b SELECT iID FROM a;"},
                          {"seed/0001-rows.sql", "INSERT INTO a VALUES (1);"}};
        bool created = true;
        const DbResult r = v3.setup().prepare(db.handle(), CodecKeys(), &created);
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QVERIFY(!created);
        QCOMPARE(DatabaseSetup::schemaVersion(db.handle()), std::optional<int>(3));
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM a")).toInt(), 1);
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM b")).toInt(), 1);
    }

    // A database made before the directory account had a table of its own keeps the account in
    // row -110 of inisys; the upgrade moves it (empty texts for missing values) and leaves the
    // other rows.
    void directoryAccountMovesOutOfTheOldRow_data() {
        QTest::addColumn<QString>("oldRow");
        QTest::addColumn<QStringList>("account");
        QTest::newRow("account") << "(-110, 'qmv_demo', 'coded', 'zhang')"
                                 << QStringList{QStringLiteral("qmv_demo"), QStringLiteral("coded"),
                                                QStringLiteral("zhang")};
        QTest::newRow("cleared values")
            << "(-110, NULL, '', NULL)" << QStringList{QString(), QString(), QString()};
        QTest::newRow("no account") << "" << QStringList();
    }
    void directoryAccountMovesOutOfTheOldRow() {
        QFETCH(QString, oldRow);
        QFETCH(QStringList, account);
        TestDatabase db;
        {
            // The shipped migrations as they stood before the account's table came.
            testkit::TempDataFolder old;
            for (const Migration& m : DatabaseSetup().migrations()) {
                if (m.number >= 262) continue;
                QFile file(m.path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(m.path));
                QVERIFY(old.write(QStringLiteral("migrations/") + m.path.section(u'/', -1), file.readAll()));
            }
            QVERIFY(DatabaseSetup(old.path()).prepare(db.handle(), CodecKeys()).ok());
        }
        QCOMPARE(
            db.value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='tllDirectoryAccount'"))
                .toInt(),
            0);
        QVERIFY(db.exec(
            QStringLiteral("INSERT INTO inisys (iID, iflag, iPara2, sPara1) VALUES (5, 6061, 1, 'a.txt')")));
        if (!oldRow.isEmpty())
            QVERIFY(
                db.exec(QStringLiteral("INSERT INTO inisys (iID, sPara1, sPara2, sPara3) VALUES ") + oldRow));

        const DbResult r = DatabaseSetup().prepare(db.handle(), CodecKeys());
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QCOMPARE(DatabaseSetup::schemaVersion(db.handle()),
                 std::optional<int>(DatabaseSetup().latestVersion()));
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM tllDirectoryAccount")).toInt(),
                 account.isEmpty() ? 0 : 1);
        if (!account.isEmpty())
            QCOMPARE(db.value(QStringLiteral("SELECT sUser || '|' || sPassword || '|' || sOperator FROM "
                                             "tllDirectoryAccount WHERE iID=1"))
                         .toString(),
                     account.join(u'|'));
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iID=-110")).toInt(), 0);
        QCOMPARE(db.value(QStringLiteral("SELECT sPara1 FROM inisys WHERE iID=5")).toString(),
                 QStringLiteral("a.txt"));
    }

    // The SMS account of an older database, row -108 of inisys, moves to its own server-only table.
    void smsAccountMovesOutOfTheOldRow_data() {
        QTest::addColumn<QString>("oldRow");
        QTest::addColumn<QStringList>("account");
        QTest::newRow("account") << "(-108, 'QMV_demo', 'coded', '华南商贸')"
                                 << QStringList{QStringLiteral("QMV_demo"), QStringLiteral("coded"),
                                                QStringLiteral("华南商贸")};
        QTest::newRow("missing values")
            << "(-108, NULL, 'coded', NULL)" << QStringList{QString(), QStringLiteral("coded"), QString()};
        QTest::newRow("no account") << "" << QStringList();
    }
    void smsAccountMovesOutOfTheOldRow() {
        QFETCH(QString, oldRow);
        QFETCH(QStringList, account);
        TestDatabase db;
        {
            testkit::TempDataFolder old;
            for (const Migration& m : DatabaseSetup().migrations()) {
                if (m.number >= 335) continue;
                QFile file(m.path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(m.path));
                QVERIFY(old.write(QStringLiteral("migrations/") + m.path.section(u'/', -1), file.readAll()));
            }
            QVERIFY(DatabaseSetup(old.path()).prepare(db.handle(), CodecKeys()).ok());
        }
        QVERIFY(db.exec(
            QStringLiteral("INSERT INTO inisys (iID, iflag, iPara2, sPara1) VALUES (5, 6061, 1, 'a.txt')")));
        if (!oldRow.isEmpty())
            QVERIFY(
                db.exec(QStringLiteral("INSERT INTO inisys (iID, sPara1, sPara2, sPara3) VALUES ") + oldRow));

        const DbResult r = DatabaseSetup().prepare(db.handle(), CodecKeys());
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM tllSmsAccount")).toInt(),
                 account.isEmpty() ? 0 : 1);
        if (!account.isEmpty())
            QCOMPARE(db.value(QStringLiteral("SELECT sName || '|' || sPassword || '|' || sSignature FROM "
                                             "tllSmsAccount WHERE iID=1"))
                         .toString(),
                     account.join(u'|'));
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iID=-108")).toInt(), 0);
        QCOMPARE(db.value(QStringLiteral("SELECT sPara1 FROM inisys WHERE iID=5")).toString(),
                 QStringLiteral("a.txt"));
    }

    // A failing migration keeps the ones before it and rolls back its own statements and version.
    void failingMigrationKeepsEarlierOnesAndNamesTheLine() {
        TestDatabase db;
        {
            const FileRoot v1{{"migrations/0001-a.sql", "CREATE TABLE a (iID INTEGER PRIMARY KEY);"}};
            QVERIFY(v1.setup().prepare(db.handle(), CodecKeys()).ok());
        }
        const FileRoot broken{{"migrations/0001-a.sql", "CREATE TABLE a (iID INTEGER PRIMARY KEY);"},
                              {"migrations/0002-b.sql", "CREATE TABLE b (iID INTEGER);"},
                              {"migrations/0003-c.sql",
                               "CREATE TABLE c (iID INTEGER);\n-- next\n\nINSERT INTO nowhere VALUES (1);"}};
        const DbResult r = broken.setup().prepare(db.handle(), CodecKeys());
        QVERIFY(!r.ok());
        QVERIFY2(r.message().contains(QStringLiteral("0003-c.sql line 4")), qPrintable(r.message()));
        QVERIFY2(r.message().contains(QStringLiteral("nowhere")), qPrintable(r.message()));
        QCOMPARE(DatabaseSetup::schemaVersion(db.handle()), std::optional<int>(2));
        QCOMPARE(db.tables(), QStringList({"a", "b"}));
    }

    // Creation is one unit: a seed that fails leaves an empty file that the next start builds anew.
    void failedCreationLeavesAnEmptyDatabase() {
        TestDatabase db;
        const FileRoot broken{{"migrations/0001-a.sql", "CREATE TABLE a (iID INTEGER PRIMARY KEY);"},
                              {"seed/0001-rows.sql", "INSERT INTO a VALUES (1);\nINSERT INTO a VALUES (1);"}};
        const DbResult r = broken.setup().prepare(db.handle(), CodecKeys());
        QVERIFY(!r.ok());
        QVERIFY2(r.message().contains(QStringLiteral("0001-rows.sql line 2")), qPrintable(r.message()));
        QCOMPARE(DatabaseSetup::schemaVersion(db.handle()), std::optional<int>(0));
        QCOMPARE(db.tables(), QStringList());
        bool created = false;
        QVERIFY(DatabaseSetup().prepare(db.handle(), CodecKeys(), &created).ok());
        QVERIFY(created);
    }

    void refusals_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("message");
        QTest::newRow("tables without a version") << "CREATE TABLE mine (x); INSERT INTO mine VALUES (5);"
                                                  << "no schema version";
        QTest::newRow("newer than the server")
            << "CREATE TABLE mine (x); INSERT INTO mine VALUES (5); PRAGMA user_version=9999;"
            << "newer";
    }
    // A file the server did not make, or one from a newer server, is neither changed nor seeded.
    void refusals() {
        QFETCH(QString, before);
        QFETCH(QString, message);
        TestDatabase db;
        QVERIFY(db.exec(before.section(QLatin1Char(';'), 0, 0)));
        for (const QString& s : before.split(QLatin1Char(';'), Qt::SkipEmptyParts).mid(1))
            QVERIFY(db.exec(s));
        const std::optional<int> version = DatabaseSetup::schemaVersion(db.handle());
        const DbResult r = DatabaseSetup().prepare(db.handle(), CodecKeys());
        QVERIFY(!r.ok());
        QVERIFY2(r.message().contains(message), qPrintable(r.message()));
        QCOMPARE(db.tables(), QStringList({"mine"}));
        QCOMPARE(db.value(QStringLiteral("SELECT x FROM mine")).toInt(), 5);
        QCOMPARE(DatabaseSetup::schemaVersion(db.handle()), version);
    }

    void badFolders_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("misnamed migration") << "migrations/02-b.sql"
                                            << "not a migration file name";
        QTest::newRow("two of one number") << "migrations/0001-again.sql"
                                           << "two migrations numbered 1";
        QTest::newRow("seed not SQL") << "seed/notes.txt"
                                      << "not an SQL file";
    }
    // A file the loader would skip or order arbitrarily stops the creation before anything runs.
    void badFolders() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        TestDatabase db;
        const FileRoot root{{"migrations/0001-a.sql", "CREATE TABLE a (iID INTEGER PRIMARY KEY);"},
                            {qPrintable(file), "CREATE TABLE z (x);"}};
        const DbResult r = root.setup().prepare(db.handle(), CodecKeys());
        QVERIFY(!r.ok());
        QVERIFY2(r.message().contains(message), qPrintable(r.message()));
        QCOMPARE(db.tables(), QStringList());
    }

    // Catalogue rows arrive in plain text and are stored coded under the configured key, by
    // migrations and the seed alike; rows that were there before a file ran are not coded again.
    void catalogueRowsAreCodedWithTheGivenKey() {
        TestDatabase db;
        CodecKeys keys;
        keys.catalogue = "anotherkey";
        const FileRoot root{{"migrations/0001-a.sql", catalogueTable},
                            {"migrations/0002-b.sql",
                             "INSERT INTO TllMyTable_f (iSerNo,sTableName,sTableNameAli,sOwnerSortNo)"
                             " VALUES (6061,'tlcustomercom','客户资料','0101');"},
                            {"seed/0001-rows.sql",
                             "INSERT INTO TllMyTable_f (iSerNo,sTableNameAli,sIDName,sOwnerSortNo)"
                             " VALUES (-6045,'我的销售','','01');"}};
        QVERIFY(root.setup().prepare(db.handle(), keys).ok());
        const StringCodec codec;
        const QList<QVariantList> rows = db.rows(QStringLiteral(
            "SELECT iSerNo,sTableName,sTableNameAli,sIDName,sOwnerSortNo FROM TllMyTable_f ORDER BY iSerNo"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(codec.decode(rows[0][2].toString(), keys.catalogue),
                 std::optional<QString>(QStringLiteral("我的销售")));
        QCOMPARE(rows[0][3].toString(), QString());             // empty stays empty
        QCOMPARE(rows[0][4].toString(), QStringLiteral("01"));  // the tree code is plain
        QCOMPARE(codec.decode(rows[1][1].toString(), keys.catalogue),
                 std::optional<QString>(QStringLiteral("tlcustomercom")));
        QCOMPARE(codec.decode(rows[1][2].toString(), keys.catalogue),
                 std::optional<QString>(QStringLiteral("客户资料")));
        QVERIFY(codec.decode(rows[1][1].toString(), CodecKeys().catalogue) !=
                std::optional<QString>(QStringLiteral("tlcustomercom")));
    }

    // A later migration sets a coded column of an existing row in plain text: that column is coded
    // after it, and the columns it did not touch are not coded a second time.
    void migrationChangingACodedColumnOfAnOlderRowStoresItCoded() {
        TestDatabase db;
        const QByteArray first =
            "INSERT INTO TllMyTable_f (iSerNo,sTableName,sTopicName) VALUES (5003,'tFee','sName');";
        {
            const FileRoot v1{{"migrations/0001-a.sql", catalogueTable}, {"seed/0001-rows.sql", first}};
            QVERIFY(v1.setup().prepare(db.handle(), CodecKeys()).ok());
        }
        const FileRoot v2{{"migrations/0001-a.sql", catalogueTable},
                          {"migrations/0002-topic.sql",
                           "UPDATE TllMyTable_f SET sTopicName = 'sHint' WHERE iSerNo = 5003;"},
                          {"seed/0001-rows.sql", first}};
        const DbResult r = v2.setup().prepare(db.handle(), CodecKeys());
        QVERIFY2(r.ok(), qPrintable(r.message()));
        const StringCodec codec;
        const QList<QVariantList> rows =
            db.rows(QStringLiteral("SELECT sTableName,sTopicName FROM TllMyTable_f WHERE iSerNo=5003"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(codec.decode(rows[0][0].toString(), CodecKeys().catalogue),
                 std::optional<QString>(QStringLiteral("tFee")));
        QCOMPARE(codec.decode(rows[0][1].toString(), CodecKeys().catalogue),
                 std::optional<QString>(QStringLiteral("sHint")));
    }

    void demoLoadsOnceRaisesCountersAndSetsTheFlag() {
        TestDatabase db;
        const FileRoot root{
            {"migrations/0001-a.sql",
             catalogueTable + "CREATE TABLE t (iID INTEGER PRIMARY KEY, sName TEXT);"},
            {"seed/0001-rows.sql",
             "INSERT INTO Tllistp (iID) VALUES (-1);\n"
             "INSERT INTO TllMyTable_f (iSerNo,sTableName,sIDName,iValue) VALUES (6061,'t','iID',2);"},
            {"demo/0100-t.sql", "INSERT INTO t VALUES (5,'x'); INSERT INTO t VALUES (9,'y');"}};
        const DatabaseSetup setup = root.setup();
        QVERIFY(setup.prepare(db.handle(), CodecKeys()).ok());
        const DbResult r = setup.loadDemo(db.handle(), CodecKeys());
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2);
        QCOMPARE(db.value(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6061")).toInt(), 9);
        QCOMPARE(db.value(QStringLiteral("SELECT iPara7 FROM Tllistp WHERE iID=-1")).toInt(), 10);

        const DbResult again = setup.loadDemo(db.handle(), CodecKeys());
        QVERIFY(!again.ok());
        QVERIFY2(again.message().contains(QStringLiteral("already")), qPrintable(again.message()));
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2);
    }

    void failingDemoLoadsNothing() {
        TestDatabase db;
        const FileRoot root{
            {"migrations/0001-a.sql", catalogueTable + "CREATE TABLE t (iID INTEGER PRIMARY KEY);"},
            {"seed/0001-rows.sql", "INSERT INTO Tllistp (iID) VALUES (-1);"},
            {"demo/0100-t.sql", "INSERT INTO t VALUES (5);"},
            {"demo/0101-u.sql", "INSERT INTO t VALUES (5);"}};
        const DatabaseSetup setup = root.setup();
        QVERIFY(setup.prepare(db.handle(), CodecKeys()).ok());
        const DbResult r = setup.loadDemo(db.handle(), CodecKeys());
        QVERIFY(!r.ok());
        QVERIFY2(r.message().contains(QStringLiteral("0101-u.sql")), qPrintable(r.message()));
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
        QCOMPARE(db.value(QStringLiteral("SELECT iPara7 FROM Tllistp WHERE iID=-1")).toInt(), 0);
    }
};

ORDIX_TEST(TestDatabaseSetup)
#include "test_databasesetup.moc"
