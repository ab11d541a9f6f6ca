#include "backupschedule.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "databasetools.h"
#include "servermessages.h"
#include "settingsfile.h"
#include "settingskeys.h"

Q_LOGGING_CATEGORY(lcBackup, "ordix.server.backup", QtInfoMsg)

namespace {
QString weekdayKey(int day) {
    return settingkeys::AtbakdaWeekdays[day - 1]->key();
}
}  // namespace

QTime BackupSettings::parseTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QTime(12, 30);
    for (const char* format : {"h:mm:ss", "h:mm"}) {
        const QTime time = QTime::fromString(t, QLatin1String(format));
        if (time.isValid()) return time;
    }
    return QTime(12, 0);
}

BackupSettings BackupSettings::read(const SettingsFile& file) {
    BackupSettings s;
    const QString mode = file.value(settingkeys::AtbakdaCan.key(), QStringLiteral("0")).trimmed();
    s.mode = mode == QLatin1String("1") ? AtStart : mode == QLatin1String("2") ? AtTime : Off;
    s.time = parseTime(file.value(settingkeys::AtbakdaTime.key()));
    for (int day = 1; day <= 7; ++day)
        if (file.value(weekdayKey(day)).trimmed() == QLatin1String("1")) s.weekdays.insert(day);
    return s;
}

void BackupSettings::write(SettingsFile& file) const {
    file.setValue(settingkeys::AtbakdaCan.key(), QString::number(int(mode)));
    file.setValue(settingkeys::AtbakdaTime.key(), time.toString(QStringLiteral("hh:mm:ss")));
    for (int day = 1; day <= 7; ++day)
        file.setValue(weekdayKey(day), weekdays.contains(day) ? QStringLiteral("1") : QStringLiteral("0"));
}

BackupSchedule::BackupSchedule(QString dataFolder, QString databasePath, Options options, QObject* parent)
    : QObject(parent),
      m_dataFolder(std::move(dataFolder)),
      m_databasePath(std::move(databasePath)),
      m_options(std::move(options)) {
    connect(&m_watcher, &QFutureWatcher<QString>::finished, this, &BackupSchedule::finished);
}

BackupSchedule::~BackupSchedule() {
    waitIdle();
}

void BackupSchedule::waitIdle() {
    if (m_watcher.isRunning()) m_watcher.waitForFinished();
}

QDateTime BackupSchedule::now() const {
    return m_options.clock ? m_options.clock() : QDateTime::currentDateTime();
}

void BackupSchedule::start() {
    if (m_started) return;
    m_started = true;
    SettingsFile file(m_dataFolder);
    file.load();
    m_settings = BackupSettings::read(file);
    const int today = now().date().dayOfWeek();
    if (m_settings.mode == BackupSettings::AtStart && m_settings.weekdays.contains(today)) {
        m_doneToday = today;
        runBackup();
    } else if (m_settings.mode == BackupSettings::AtTime && m_options.tickMs > 0) {
        m_timer = new QTimer(this);
        m_timer->setInterval(m_options.tickMs);
        connect(m_timer, &QTimer::timeout, this, &BackupSchedule::tick);
        m_timer->start();
    }
}

void BackupSchedule::tick() {
    if (m_settings.mode != BackupSettings::AtTime || isBusy()) return;
    const QDateTime at = now();
    if (m_settings.time > at.time()) {
        m_doneToday = 0;
        return;
    }
    const int today = at.date().dayOfWeek();
    if (!m_settings.weekdays.contains(today) || m_doneToday == today) return;
    m_doneToday = today;
    runBackup();
}

void BackupSchedule::runBackup() {
    m_target = DatabaseTools::autoBackupPath(m_dataFolder, now().date());
    if (QFile::exists(m_target)) {
        setStatus(QString::fromUtf8(server::msg::AutoBackupDoneToday));
        return;
    }
    const QString source = m_databasePath;
    const QString target = m_target;
    m_busy = true;
    m_watcher.setFuture(
        QtConcurrent::run([source, target] { return DatabaseTools::copyDatabase(source, target); }));
}

void BackupSchedule::finished() {
    m_busy = false;
    const QString error = m_watcher.result();
    if (!error.isEmpty()) {
        qCWarning(lcBackup).noquote() << "automatic backup failed:" << error;
        setStatus(now().toString(QStringLiteral("yyyy-MM-dd hh:mm ")) +
                  QString::fromUtf8(server::msg::AutoBackupFailed));
        return;
    }
    qCInfo(lcBackup).noquote() << "automatic backup written to" << m_target;
    setStatus(now().toString(QStringLiteral("yyyy-MM-dd hh:mm ")) +
              QString::fromUtf8(server::msg::AutoBackupDone));
    Q_EMIT backedUp(m_target);
}

void BackupSchedule::setStatus(const QString& s) {
    m_status = s;
    Q_EMIT statusChanged(s);
}
