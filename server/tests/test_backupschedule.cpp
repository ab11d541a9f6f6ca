// The automatic backup driven by an injected clock: which modes, weekdays and times back up, and when;
// the day's file already there; the settings as read from Settings.ini.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "backupschedule.h"
#include "databasetools.h"
#include "servermessages.h"
#include "settingsfile.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

// 2026-12-14 is a Monday.
QDateTime at(int dayOfMonth, int hour, int minute) {
    return QDateTime(QDate(2026, 12, dayOfMonth), QTime(hour, minute));
}

struct Folder {
    testkit::TempDataFolder dir;
    QDateTime now;

    explicit Folder(const QByteArray& settings) {
        testkit::TestServer::runSql(database(), QStringLiteral("CREATE TABLE tProbe (iValue INTEGER)"));
        testkit::TestServer::runSql(database(), QStringLiteral("INSERT INTO tProbe (iValue) VALUES (7)"));
        dir.write(QStringLiteral("Settings.ini"), settings);
    }
    QString database() const { return dir.filePath(QStringLiteral("VXDB.db")); }
    BackupSchedule::Options options() {
        return {[this] { return now; }, 0};
    }
};

}  // namespace

using Moments = QList<QDateTime>;

class TestBackupSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backsUpWhenItShould_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<Moments>("ticks");
        QTest::addColumn<Moments>("backups");
        const QByteArray wednesdayAt1230 = "AtbakdaCan=2\r\nAtbakdaTime=12:30:00\r\nAtbakdaz3=1\r\n";
        QTest::newRow("at a time: Tuesday start, Wednesday ticked")
            << wednesdayAt1230 << at(15, 9, 0)
            << Moments{at(15, 12, 30), at(16, 12, 29), at(16, 12, 30), at(16, 12, 31),
                       at(16, 18, 0),  at(17, 12, 30), at(23, 12, 0),  at(23, 12, 45)}
            << Moments{at(16, 12, 30), at(23, 12, 45)};
        QTest::newRow("at a time: started after the time on a ticked day")
            << wednesdayAt1230 << at(16, 13, 0) << Moments{at(16, 13, 0), at(16, 13, 1)}
            << Moments{at(16, 13, 0)};
        QTest::newRow("at a time: no weekday ticked")
            << QByteArray("AtbakdaCan=2\r\nAtbakdaTime=12:30:00\r\n") << at(16, 9, 0)
            << Moments{at(16, 12, 30), at(17, 12, 30)} << Moments{};
        QTest::newRow("at start: today ticked")
            << QByteArray("AtbakdaCan=1\r\nAtbakdaz3=1\r\n") << at(16, 8, 0) << Moments{at(16, 12, 30)}
            << Moments{at(16, 8, 0)};
        QTest::newRow("at start: today not ticked") << QByteArray("AtbakdaCan=1\r\nAtbakdaz3=1\r\n")
                                                    << at(15, 8, 0) << Moments{at(16, 12, 30)} << Moments{};
        QTest::newRow("off") << QByteArray("AtbakdaCan=0\r\nAtbakdaz1=1\r\nAtbakdaz2=1\r\nAtbakdaz3=1\r\n")
                             << at(16, 8, 0) << Moments{at(16, 12, 30)} << Moments{};
        QTest::newRow("no settings file")
            << QByteArray() << at(16, 8, 0) << Moments{at(16, 12, 30)} << Moments{};
    }
    void backsUpWhenItShould() {
        QFETCH(QByteArray, settings);
        QFETCH(QDateTime, start);
        QFETCH(Moments, ticks);
        QFETCH(Moments, backups);
        Folder f(settings);
        if (settings.isEmpty()) QFile::remove(f.dir.filePath(QStringLiteral("Settings.ini")));
        BackupSchedule s(f.dir.path(), f.database(), f.options());
        Moments made;
        QStringList files;
        connect(&s, &BackupSchedule::backedUp, this, [&](const QString& file) {
            made << f.now;
            files << file;
        });
        f.now = start;
        s.start();
        QTRY_VERIFY(!s.isBusy());
        for (const QDateTime& t : ticks) {
            f.now = t;
            s.tick();
            QTRY_VERIFY(!s.isBusy());
        }
        QCOMPARE(made, backups);
        for (qsizetype i = 0; i < files.size(); ++i) {
            QCOMPARE(files[i], DatabaseTools::autoBackupPath(f.dir.path(), backups[i].date()));
            QCOMPARE(testkit::TestServer::runSql(files[i], QStringLiteral("SELECT iValue FROM tProbe"))
                         .value(0, 0)
                         .toInt(),
                     7);
        }
        if (!backups.isEmpty())
            QCOMPARE(s.status(), backups.last().toString(QStringLiteral("yyyy-MM-dd hh:mm ")) +
                                     QString::fromUtf8(server::msg::AutoBackupDone));
    }

    void theDaysFileMeansDone() {
        Folder f("AtbakdaCan=1\r\nAtbakdaz3=1\r\n");
        f.now = at(16, 8, 0);
        const QString file = DatabaseTools::autoBackupPath(f.dir.path(), f.now.date());
        QVERIFY(file.endsWith(QStringLiteral("/DBBackup/AutoBak20261216VXDB.db")));
        f.dir.write(QStringLiteral("DBBackup/AutoBak20261216VXDB.db"), "earlier");
        BackupSchedule s(f.dir.path(), f.database(), f.options());
        QSignalSpy made(&s, &BackupSchedule::backedUp);
        s.start();
        QVERIFY(!s.isBusy());
        QCOMPARE(made.size(), 0);
        QCOMPARE(s.status(), QString::fromUtf8(server::msg::AutoBackupDoneToday));
        QCOMPARE(f.dir.read(QStringLiteral("DBBackup/AutoBak20261216VXDB.db")), QByteArray("earlier"));
    }

    void aFailedBackupIsReportedAsFailed() {
        Folder f("AtbakdaCan=1\r\nAtbakdaz3=1\r\n");
        QFile::remove(f.database());
        f.now = at(16, 8, 0);
        BackupSchedule s(f.dir.path(), f.database(), f.options());
        QSignalSpy made(&s, &BackupSchedule::backedUp);
        s.start();
        QTRY_VERIFY(!s.isBusy());
        QCOMPARE(made.size(), 0);
        QVERIFY(s.status().endsWith(QString::fromUtf8(server::msg::AutoBackupFailed)));
        QVERIFY(!QFile::exists(DatabaseTools::autoBackupPath(f.dir.path(), f.now.date())));
    }

    void settingsAreRead_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QList<int>>("days");
        QTest::newRow("defaults") << QByteArray() << 0 << QTime(12, 30) << QList<int>{};
        QTest::newRow("all set")
            << QByteArray("AtbakdaCan=2\r\nAtbakdaTime=07:05:00\r\nAtbakdaz1=1\r\nAtbakdaz7=1\r\n") << 2
            << QTime(7, 5) << QList<int>{1, 7};
        QTest::newRow("hh:mm") << QByteArray("AtbakdaCan=1\r\nAtbakdaTime=8:15\r\n") << 1 << QTime(8, 15)
                               << QList<int>{};
        QTest::newRow("unreadable time, unknown mode")
            << QByteArray("AtbakdaCan=5\r\nAtbakdaTime=noon\r\nAtbakdaz2=yes\r\n") << 0 << QTime(12, 0)
            << QList<int>{};
    }
    void settingsAreRead() {
        QFETCH(QByteArray, text);
        QFETCH(int, mode);
        QFETCH(QTime, time);
        QFETCH(QList<int>, days);
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("Settings.ini"), text);
        SettingsFile file(dir.path());
        file.load();
        const BackupSettings s = BackupSettings::read(file);
        QCOMPARE(int(s.mode), mode);
        QCOMPARE(s.time, time);
        QList<int> got = s.weekdays.values();
        std::sort(got.begin(), got.end());
        QCOMPARE(got, days);
    }
};

ORDIX_TEST(TestBackupSchedule)
#include "test_backupschedule.moc"
