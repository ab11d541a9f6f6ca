// The database tools against a running server: a backup taken while a client writes, the files a
// restore refuses, a restore that brings a backup back and ends every session, an older backup
// brought to the current schema, compaction, and the tools window's refusals and settings.
#include <sqlite3.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <atomic>
#include <thread>

#include "backupschedule.h"
#include "databasesetup.h"
#include "databasetools.h"
#include "dialogs.h"
#include "serverdatabase.h"
#include "servermessages.h"
#include "sessionstore.h"
#include "settingsfile.h"
#include "testregistry.h"
#include "thrownclass.h"
#include "window/tfmbackup.h"
#include "windowhost.h"

namespace {

const QString Probe = QStringLiteral("CREATE TABLE tToolProbe (iID INTEGER PRIMARY KEY, sName TEXT)");

QString integrity(const QString& file) {
    return testkit::TestServer::runSql(file, QStringLiteral("PRAGMA integrity_check")).value(0, 0).toString();
}

}  // namespace

class TestDatabaseTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backupWhileAClientWritesHoldsEveryCommittedRow() {
        ui::DialogRecorder rec;
        windowhost::Host h({}, {Probe});
        const QByteArray token = h.host->sessions().open(1, QStringLiteral("admin"));
        std::atomic<int> committed = 0;
        std::atomic<bool> stop = false;
        std::thread writer([&] {
            auto c = h.client(token);
            for (int i = 1; !stop; ++i) {
                c->execute(QStringLiteral("INSERT INTO tToolProbe (iID, sName) VALUES (:a, :b)"),
                           {{QStringLiteral("a"), i}, {QStringLiteral("b"), QStringLiteral("行%1").arg(i)}});
                committed = i;
            }
        });
        QTRY_VERIFY(committed >= 50);
        const int before = committed;
        const QString target = h.dir.filePath(QStringLiteral("DBBackup/copy.db"));
        const QString error = DatabaseTools::copyDatabase(h.databasePath(), target);
        const int after = committed;
        stop = true;
        writer.join();

        QCOMPARE(error, QString());
        QCOMPARE(integrity(target), QStringLiteral("ok"));
        const Dataset rows =
            testkit::TestServer::runSql(target, QStringLiteral("SELECT COUNT(*), MAX(iID) FROM tToolProbe"));
        const int count = rows.value(0, 0).toInt();
        QVERIFY2(count >= before && count <= after,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(before).arg(count).arg(after)));
        QCOMPARE(rows.value(0, 1).toInt(), count);  // no gap: every row up to the last is there
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
    }

    void backupToAMissingSourceFailsAndWritesNothing() {
        testkit::TempDataFolder dir;
        const QString target = dir.filePath(QStringLiteral("copy.db"));
        QVERIFY(!DatabaseTools::copyDatabase(dir.filePath(QStringLiteral("none.db")), target).isEmpty());
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.db"))));
    }

    void restoreRefuses_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("result");
        QTest::newRow("text file") << QStringLiteral("text") << int(DatabaseTools::RestoreResult::NotOurs);
        QTest::newRow("no version row")
            << QStringLiteral("norow") << int(DatabaseTools::RestoreResult::NotOurs);
        QTest::newRow("other database")
            << QStringLiteral("other") << int(DatabaseTools::RestoreResult::NotOurs);
        QTest::newRow("newer schema") << QStringLiteral("newer") << int(DatabaseTools::RestoreResult::Newer);
    }
    void restoreRefuses() {
        QFETCH(QString, kind);
        QFETCH(int, result);
        ui::DialogRecorder rec;
        windowhost::Host h({}, {Probe, QStringLiteral("INSERT INTO tToolProbe VALUES (1, 'live')")});
        testkit::TempDataFolder other;
        const QString file = other.filePath(QStringLiteral("backup.db"));
        if (kind == QLatin1String("text")) {
            other.write(QStringLiteral("backup.db"), "这不是数据库\r\n");
        } else if (kind == QLatin1String("other")) {
            testkit::TestServer::runSql(file, QStringLiteral("CREATE TABLE t (a)"));
        } else {
            QFile::copy(testkit::TestServer::templateDatabase(), file);
            QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
            testkit::TestServer::runSql(
                file,
                kind == QLatin1String("norow")
                    ? QStringLiteral("DELETE FROM Tllistp WHERE iID=-1")
                    : QStringLiteral("PRAGMA user_version=%1").arg(DatabaseSetup().latestVersion() + 1));
        }
        h.host->StopService();
        const DatabaseTools::RestoreOutcome out = DatabaseTools(*h.host).restore(file);
        h.host->StartService();
        QCOMPARE(int(out.result), result);
        QCOMPARE(h.sql(QStringLiteral("SELECT sName FROM tToolProbe")).value(0, 0).toString(),
                 QStringLiteral("live"));
        QCOMPARE(h.host->database()
                     .runTrusted(QStringLiteral("SELECT COUNT(*) FROM tToolProbe"))
                     .dataset.value(0, 0)
                     .toInt(),
                 1);
        const QStringList left = QDir(h.folder()).entryList({QStringLiteral("restore-*")});
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
    }

    void restoreBringsTheBackupBackAndEndsEverySession() {
        ui::DialogRecorder rec;
        windowhost::Host h({}, {Probe, QStringLiteral("INSERT INTO tToolProbe VALUES (1, 'kept')"),
                                QStringLiteral("UPDATE tllSysUser SET iStat=1")});
        const QByteArray inBackup = h.host->sessions().open(1, QStringLiteral("admin"));
        const QString backup = h.dir.filePath(QStringLiteral("DBBackup/b.db"));
        QCOMPARE(DatabaseTools::copyDatabase(h.databasePath(), backup), QString());
        const QByteArray later = h.host->sessions().open(1, QStringLiteral("admin"));
        windowhost::offThread([&] {
            return h.client(later)->execute(
                QStringLiteral("INSERT INTO tToolProbe VALUES (2, 'after the backup')"));
        });
        h.sql(QStringLiteral("UPDATE Tllistp SET iPara6=0 WHERE iID=-1"));

        h.host->StopService();
        const DatabaseTools::RestoreOutcome out = DatabaseTools(*h.host).restore(backup);
        h.host->StartService();
        QCOMPARE(int(out.result), int(DatabaseTools::RestoreResult::Restored));

        const QByteArray fresh = h.host->sessions().open(1, QStringLiteral("admin"));
        const Dataset rows = windowhost::offThread([&] {
            return h.client(fresh)->query(QStringLiteral("SELECT iID, sName FROM tToolProbe ORDER BY iID"));
        });
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.value(0, 1).toString(), QStringLiteral("kept"));
        for (const QByteArray& token : {inBackup, later}) {
            const WireError::Class thrown = windowhost::offThread([&] {
                auto c = h.client(token);
                return testkit::thrownClass([&] { c->query(QStringLiteral("SELECT iID FROM tToolProbe")); });
            });
            QCOMPARE(thrown, WireError::Class::NotLoggedIn);
        }
        QCOMPARE(h.scalar(QStringLiteral("SELECT COUNT(*) FROM tllSysUser WHERE iStat<>0")), 0);
        QCOMPARE(h.scalar(QStringLiteral("SELECT iPara6 FROM Tllistp WHERE iID=-1")), 201201);
        // The previous file waits in the backup folder; nothing of it is left beside the new one.
        QCOMPARE(QDir(h.dir.filePath(QStringLiteral("DBBackup")))
                     .entryList({QStringLiteral("BeforeRestore*VXDB.db")})
                     .size(),
                 1);
        QVERIFY(!QFile::exists(h.databasePath() + QStringLiteral("-journal")));
    }

    void olderBackupGetsTheNewerMigrations() {
        ui::DialogRecorder rec;
        windowhost::Host h;
        const int latest = DatabaseSetup().latestVersion();
        const QString backup = h.dir.filePath(QStringLiteral("old.db"));
        QCOMPARE(DatabaseTools::copyDatabase(h.databasePath(), backup), QString());
        // Running the last migration again on a copy is harmless (it changes nothing twice): a copy
        // that says it stopped before it stands for an older backup.
        testkit::TestServer::runSql(backup, QStringLiteral("PRAGMA user_version=%1").arg(latest - 1));
        QCOMPARE(
            testkit::TestServer::runSql(backup, QStringLiteral("PRAGMA user_version")).value(0, 0).toInt(),
            latest - 1);

        h.host->StopService();
        const DatabaseTools::RestoreOutcome out = DatabaseTools(*h.host).restore(backup);
        h.host->StartService();
        QCOMPARE(int(out.result), int(DatabaseTools::RestoreResult::Restored));
        QCOMPARE(h.scalar(QStringLiteral("PRAGMA user_version")), latest);
    }

    void compactionShrinksTheFileAndKeepsTheData() {
        ui::DialogRecorder rec;
        windowhost::Host h({}, {Probe});
        h.host->database().withTrusted([](JetConnection& c) {
            c.executeScript(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 4000) "
                               "INSERT INTO tToolProbe SELECT i, printf('%.500c', 'x') || i FROM n;"
                               "DELETE FROM tToolProbe WHERE iID > 10;"));
            return 0;
        });
        h.host->database().runTrusted(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const qint64 before = QFileInfo(h.databasePath()).size();
        h.host->StopService();
        const DatabaseTools::CompactOutcome out = DatabaseTools(*h.host).compact();
        h.host->StartService();
        QCOMPARE(int(out.result), int(DatabaseTools::CompactResult::Compacted));
        const qint64 after = QFileInfo(h.databasePath()).size();
        QVERIFY2(after < before - 1000000, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
        QCOMPARE(h.scalar(QStringLiteral("SELECT COUNT(*) FROM tToolProbe")), 10);
        QCOMPARE(h.sql(QStringLiteral("SELECT sName FROM tToolProbe WHERE iID=7")).value(0, 0).toString(),
                 QStringLiteral("x").repeated(500) + u'7');
        QCOMPARE(integrity(h.databasePath()), QStringLiteral("ok"));
    }

    void compactionWaitsForNoOtherWriter() {
        ui::DialogRecorder rec;
        windowhost::Host h({}, {Probe});
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(h.databasePath()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO tToolProbe VALUES (1, 'held');", nullptr,
                              nullptr, nullptr),
                 SQLITE_OK);
        h.host->StopService();
        const DatabaseTools::CompactOutcome out = DatabaseTools(*h.host).compact();
        h.host->StartService();
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(int(out.result), int(DatabaseTools::CompactResult::InUse));
        QVERIFY(h.host->isRunning());
        QCOMPARE(h.scalar(QStringLiteral("SELECT COUNT(*) FROM tToolProbe")), 1);
    }

    // The window: the same file refused as a backup target, the buttons a backup enables, and the
    // settings it saves.
    void backupOverTheDatabaseItselfIsRefused() {
        ui::DialogRecorder rec;
        windowhost::Host h;
        TFmBackup w(*h.host);
        w.setSaveChooser([&h](QWidget*, const QString&, const QString&) { return h.databasePath(); });
        w.BBT_Backup_3->click();
        QCOMPARE(rec.ids(), QStringList{ui::messageId(server::msg::BackupOverDatabase)});
        QVERIFY(!w.BBT_Restore->isEnabled());
        QVERIFY(h.host->isRunning());
    }

    void aBackupFromItsPageEnablesTheNextStep() {
        ui::DialogRecorder rec;
        windowhost::Host h;
        TFmBackup w(*h.host);
        QString proposed;
        w.setSaveChooser([&](QWidget*, const QString& p, const QString& filter) {
            proposed = p;
            Q_UNUSED(filter);
            return h.dir.filePath(QStringLiteral("DBBackup/mine"));
        });
        w.BBT_Backup_2->click();
        QCOMPARE(rec.ids(), QStringList{ui::messageId(server::msg::BackupDone)});
        QVERIFY(w.BBT_Repaire->isEnabled());
        QVERIFY(QFile::exists(h.dir.filePath(QStringLiteral("DBBackup/mine.db"))));
        QVERIFY(QFileInfo(proposed).fileName().startsWith(QStringLiteral("Bak")));
        QVERIFY(proposed.endsWith(QStringLiteral("VXDB.db")));
        QVERIFY(h.host->isRunning());

        rec.clear();
        rec.queueAnswers({false});
        w.BBT_Backup_3->click();  // the file is there now: overwrite? no
        QCOMPARE(rec.ids(), (QStringList{ui::messageId(server::msg::ConfirmOverwrite),
                                         ui::messageId(server::msg::BackupCancelled)}));
        QVERIFY(!w.BBT_Restore->isEnabled());
        w.BBT_SipBackup_ToRestore->click();
        QVERIFY(w.BBT_Restore->isEnabled());

        rec.clear();
        rec.queueAnswers({true});
        w.setOpenChooser([&](QWidget*, const QString&, const QString&) {
            return h.dir.filePath(QStringLiteral("DBBackup/notes.bak"));
        });
        w.BBT_Restore->click();
        QCOMPARE(rec.ids(), (QStringList{ui::messageId(server::msg::ConfirmRestore),
                                         ui::messageId(server::msg::NotOurDatabase)}));
    }

    void savingTheScheduleWritesTheKeys() {
        ui::DialogRecorder rec;
        windowhost::Host h;
        TFmBackup w(*h.host);
        w.Chb_CanAutoBak->setChecked(true);
        w.Rbtn_ByTime->setChecked(true);
        w.DTE_AutoBakTime->setTime(QTime(18, 5));
        w.CHb_Monday->setChecked(true);
        w.CHb_Tuesday->setChecked(true);
        w.SBtn_SaveAbkSet->click();
        QCOMPARE(rec.ids(), QStringList{ui::messageId(server::msg::BackupSettingsSaved)});
        SettingsFile f(h.folder());
        QVERIFY(f.load());
        QCOMPARE(f.value(QStringLiteral("AtbakdaCan")), QStringLiteral("2"));
        QCOMPARE(f.value(QStringLiteral("AtbakdaTime")), QStringLiteral("18:05:00"));
        for (int day = 1; day <= 7; ++day)
            QCOMPARE(f.value(QStringLiteral("Atbakdaz%1").arg(day)),
                     day <= 2 ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(f.value(QStringLiteral("ListenAddress")) == QStringLiteral("127.0.0.1"));

        // Showing reads them back; weekday boxes are only ticked, an unreadable time gives 12:00.
        f.setValue(QStringLiteral("AtbakdaTime"), QStringLiteral("noon"));
        f.setValue(QStringLiteral("Atbakdaz1"), QStringLiteral("0"));
        f.setValue(QStringLiteral("Atbakdaz5"), QStringLiteral("1"));
        QVERIFY(f.save());
        TFmBackup again(*h.host);
        again.show();
        QVERIFY(again.Rbtn_ByTime->isChecked());
        QCOMPARE(again.DTE_AutoBakTime->time(), QTime(12, 0));
        QVERIFY(!again.CHb_Monday->isChecked());
        QVERIFY(again.CHb_Tuesday->isChecked());
        QVERIFY(again.CHb_Friday->isChecked());
        QVERIFY(QDir(h.dir.filePath(QStringLiteral("DBBackup"))).exists());
    }
};

ORDIX_TEST(TestDatabaseTools)
#include "test_databasetools.moc"
