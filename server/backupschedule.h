// The automatic backup: its settings in Settings.ini and the clock that runs it beside the services.
//
// Keys: AtbakdaCan "0" off, "1" at start, "2" at a time of day; AtbakdaTime the time ("hh:mm:ss",
// default 12:30, 12:00 when unreadable); Atbakdaz1..Atbakdaz7 "1" for the weekdays Monday..Sunday.
// The settings are read when the schedule starts; saved changes take effect at the next start.
//
// At start, mode 1 backs up at once when today is a chosen weekday. Mode 2 arms a one-second clock
// whatever the day: on a chosen weekday, once the time of day is reached, it backs up once (the
// done-today mark; it clears while the time of day is still ahead). The day's file
// DBBackup/AutoBak<yyyyMMdd>VXDB.db already there counts as done. The copy runs on a worker thread
// with a connection of its own, so neither the relays nor the window wait for it; a failed copy is
// reported and, like a done one, not tried again that day.
#pragma once

#include <QDateTime>
#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <QTime>
#include <functional>

class QTimer;
class SettingsFile;

struct BackupSettings {
    enum Mode { Off = 0, AtStart = 1, AtTime = 2 };
    Mode mode = Off;
    QTime time = QTime(12, 30);
    QSet<int> weekdays;  // 1 Monday .. 7 Sunday

    static BackupSettings read(const SettingsFile& file);
    // Sets the keys in the loaded file (not on disk).
    void write(SettingsFile& file) const;
    // AtbakdaTime as a time: missing gives 12:30, unreadable 12:00.
    static QTime parseTime(const QString& text);
};

class BackupSchedule : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::function<QDateTime()> clock;  // empty: the system clock
        int tickMs = 1000;                 // 0: no timer (the caller ticks)
    };

    BackupSchedule(QString dataFolder, QString databasePath, Options options, QObject* parent = nullptr);
    ~BackupSchedule() override;

    // Reads the settings and acts on them; once per run.
    void start();
    // One tick of the clock (mode 2).
    void tick();

    BackupSettings::Mode mode() const { return m_settings.mode; }
    bool isStarted() const { return m_started; }
    bool isBusy() const { return m_busy; }
    // The last outcome, as the tools window shows it (empty before the first).
    QString status() const { return m_status; }
    // Waits for a copy in progress.
    void waitIdle();

Q_SIGNALS:
    void statusChanged(const QString& status);
    // A copy was written.
    void backedUp(const QString& file);

private:
    void runBackup();
    void finished();
    void setStatus(const QString& s);
    QDateTime now() const;

    QString m_dataFolder;
    QString m_databasePath;
    Options m_options;
    BackupSettings m_settings;
    bool m_started = false;
    int m_doneToday = 0;
    bool m_busy = false;
    QString m_target;
    QTimer* m_timer = nullptr;
    QFutureWatcher<QString> m_watcher;
    QString m_status;
};
