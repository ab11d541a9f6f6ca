#include "serverhost.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QThread>
#include <cerrno>
#include <cstring>

#include "backupschedule.h"
#include "chatrelay.h"
#include "descriptorbudget.h"
#include "filestore.h"
#include "lanresponder.h"
#include "phonerelay.h"
#include "relaysessions.h"
#include "runcounter.h"
#include "serverdatabase.h"
#include "servermessages.h"
#include "sessionstore.h"
#include "settingsfile.h"
#include "useraccounts.h"
#include "wireserver.h"

Q_LOGGING_CATEGORY(lcServer, "ordix.server", QtInfoMsg)

namespace {

// The system's reason in the administrator's words, for the reasons a data folder meets.
QString reasonOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return QString::fromUtf8("没有写入权限");
        case EROFS:
            return QString::fromUtf8("所在的文件系统是只读的");
        case ENOENT:
        case ENOTDIR:
            return QString::fromUtf8("文件夹不存在，也无法建立");
        case ENOSPC:
        case EDQUOT:
            return QString::fromUtf8("磁盘已满");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Why nothing can be made in the folder: a file is tried, and the system's answer told. The file is
// written as well, as the lock file is: a full disk still lets an empty file be made.
QString folderProblem(const QString& folder) {
    const QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".Server.probe")));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return reasonOf(errno);
    const int written = int(::write(fd, "0\n", 2));
    const int writeError = errno;
    ::close(fd);
    ::unlink(probe.constData());
    if (written < 0) return reasonOf(writeError);
    return QString::fromUtf8("无法建立锁文件 Server.lock");
}

// The reason ServerDatabase gave (the system's own text) in the same words where it is one of them.
QString osReason(const QString& systemText) {
    for (const int e : {EACCES, EPERM, EROFS, ENOENT, ENOSPC})
        if (systemText == QString::fromLocal8Bit(std::strerror(e))) return reasonOf(e);
    return systemText;
}

// Beside the lock file while the server holding it shows a window: "tray" or "window".
const char* const WindowRecord = "Server.window";

// Another server holds the folder: where to find it, by what it recorded.
void tellAlreadyRunning(const QString& folder, const QLockFile& lock) {
    QFile record(QDir(folder).filePath(QLatin1String(WindowRecord)));
    const QByteArray shown = record.open(QIODevice::ReadOnly) ? record.readAll().trimmed() : QByteArray();
    const QString where = QDir::toNativeSeparators(folder);
    if (shown == "tray") return ui::Dialogs::show(nullptr, server::msg::AlreadyRunning, {where});
    if (shown == "window") return ui::Dialogs::show(nullptr, server::msg::AlreadyRunningWindow, {where});
    qint64 pid = 0;
    QString host, program;
    lock.getLockInfo(&pid, &host, &program);
    ui::Dialogs::show(nullptr, server::msg::AlreadyRunningHeadless, {where, QString::number(pid)});
}

}  // namespace

ServerHost::ServerHost(Options options, QObject* parent) : QObject(parent), m_options(std::move(options)) {
    m_config.dataFolder = QDir(m_options.dataFolder).absolutePath();
    connect(&m_idleTransfers, &QTimer::timeout, this, [this] {
        if (m_files) m_files->endIdle();
    });
}

ServerHost::~ServerHost() {
    // A backup in progress finishes before the database goes.
    m_schedule.reset();
    // Request threads may end sessions until the listener is gone; it queues to this object.
    if (m_sessions) m_sessions->setEndedListener({});
    if (m_wire) m_wire->close();
    if (m_lock && m_lock->isLocked())
        QFile::remove(QDir(m_config.dataFolder).filePath(QLatin1String(WindowRecord)));
}

ServerHost::StartResult ServerHost::start() {
    QDir().mkpath(m_config.dataFolder);
    m_lock = std::make_unique<QLockFile>(QDir(m_config.dataFolder).filePath(QStringLiteral("Server.lock")));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        // Only a lock another process holds means a running server; any other failure is the folder's.
        if (m_lock->error() == QLockFile::LockFailedError) {
            tellAlreadyRunning(m_config.dataFolder, *m_lock);
            return StartResult::AlreadyRunning;
        }
        const QString why = folderProblem(m_config.dataFolder);
        qCWarning(lcServer).noquote() << "cannot make the lock file in" << m_config.dataFolder << ":" << why;
        ui::Dialogs::show(nullptr, server::msg::DataFolderUnusable, {m_config.dataFolder, why});
        return StartResult::DataFolderUnusable;
    }

    // What a server that ended without cleaning up recorded is not this one's.
    QFile::remove(QDir(m_config.dataFolder).filePath(QLatin1String(WindowRecord)));

    m_runCount = RunCounter(m_options.runCounterFile).increment();
    LoadPortSettings();

    const int workers =
        m_options.workers > 0 ? m_options.workers : qBound(4, QThread::idealThreadCount() * 2, 16);
    DatabaseMemory memory;
    memory.cacheBytes = qint64(m_config.databaseCacheMB) * 1024 * 1024;
    memory.mapBytes = qint64(m_config.databaseMapMB) * 1024 * 1024;
    memory.connections = workers + 1;  // a pooled connection per request worker and the server's own
    memory.maxBytes = m_config.databaseMaxBytes;
    m_database = std::make_unique<ServerDatabase>(m_config.databasePath(), memory);
    m_database->setStatementWorker(m_options.statementWorker);
    bool created = false;
    const CodecKeys keys = CodecKeys::fromSettings([this] {
        SettingsFile f(m_config.dataFolder);
        f.load();
        return f;
    }());
    if (!m_database->prepare(keys, m_options.demo, &created)) {
        const QString path = QDir::toNativeSeparators(m_database->refusedPath());
        qCWarning(lcServer).noquote()
            << "the database is refused:" << m_database->error() << "(" + path + ")";
        switch (m_database->refusal()) {
            case ServerDatabase::Refusal::Newer:
                ui::Dialogs::show(nullptr, server::msg::DatabaseTooNew,
                                  {path, QString::number(m_database->foundVersion()),
                                   QString::number(m_database->knownVersion())});
                return StartResult::DatabaseNewer;
            case ServerDatabase::Refusal::ReadOnly:
                ui::Dialogs::show(nullptr, server::msg::DatabaseReadOnly,
                                  {path, osReason(m_database->error())});
                return StartResult::DatabaseReadOnly;
            case ServerDatabase::Refusal::Damaged:
                ui::Dialogs::show(nullptr, server::msg::DatabaseDamaged, {path, m_database->error()});
                return StartResult::DatabaseDamaged;
            case ServerDatabase::Refusal::None:
                break;
        }
        ui::Dialogs::show(nullptr, server::msg::DatabaseUnavailable, {m_database->error()});
        return StartResult::DatabaseUnavailable;
    }
    m_accounts = std::make_unique<UserAccounts>(
        *m_database, PasswordRules{m_config.passwordIterations, m_config.wrongPasswordDelayMs,
                                   keys.defaultKey, m_config.wrongPasswordMaxDelayMs, qMax(1, workers / 2)});
    m_sessions = std::make_unique<SessionStore>(*m_database, m_config.sessionIdleMinutes);
    if (created) {
        qCInfo(lcServer).noquote() << "created the database" << m_config.databasePath();
        if (!m_config.initialAdminPassword.isEmpty() &&
            m_accounts->setInitialAdminPassword(m_config.initialAdminPassword))
            qCInfo(lcServer) << "the administrator's first password is set from the settings";
    }
    if (const int ended = m_sessions->closeExpired()) qCInfo(lcServer) << "ended" << ended << "idle sessions";

    m_files = std::make_unique<FileStore>(m_config.dataFolder);
    m_files->setIdleSeconds(m_config.transferIdleSeconds);
    m_idleTransfers.setInterval(qBound(1000, m_config.transferIdleSeconds * 1000 / 4, 15000));
    m_idleTransfers.start();
    m_wire = std::make_unique<WireServer>(*m_database, *m_sessions, *m_accounts, *m_files, workers,
                                          m_config.maxConnections);
    m_wire->setLoginLimits(m_config.maxConnectionsBeforeLogin, m_config.loginTimeoutMs);
    m_wire->setStatementTimeLimit(m_config.statementTimeLimitSeconds);
    m_wire->setMemoryLimits(qint64(m_config.heldMemoryMB) * 1024 * 1024,
                            m_config.requestReceiveSeconds * 1000);
    // A relay connection speaks for the user of the session its token opened, while that session lives.
    m_chat = std::make_unique<ChatRelay>(RelaySessions::check(*m_sessions));
    m_phone = std::make_unique<PhoneRelay>(RelaySessions::check(*m_sessions));
    // Connections that never log in are held to the same bounds on every port, and none of them may
    // take the descriptors the logged-in users and the server's own work need.
    m_descriptors = std::make_unique<DescriptorBudget>();
    m_wire->setDescriptorBudget(m_descriptors.get());
    for (RelayServer* relay :
         {static_cast<RelayServer*>(m_chat.get()), static_cast<RelayServer*>(m_phone.get())}) {
        relay->setLoginLimits(m_config.maxConnectionsBeforeLogin, m_config.loginTimeoutMs);
        relay->setDescriptorBudget(m_descriptors.get());
    }
    m_chat->setSessionAlive(RelaySessions::alive(*m_sessions));
    m_phone->setSessionAlive(RelaySessions::alive(*m_sessions));
    RelaySessions::follow(*m_sessions, this, {m_chat.get(), m_phone.get()});
    m_schedule = std::make_unique<BackupSchedule>(m_config.dataFolder, m_config.databasePath(),
                                                  BackupSchedule::Options{});
    if (!StartService()) return StartResult::ServiceFailed;
    runShowingChecks();
    qCInfo(lcServer).noquote() << QStringLiteral("run %1: services on %2 port %3, chat %4, phone %5, data %6")
                                      .arg(m_runCount)
                                      .arg(m_config.listenAddress)
                                      .arg(serverPort())
                                      .arg(chatPort())
                                      .arg(phonePort())
                                      .arg(m_config.dataFolder);
    return StartResult::Running;
}

void ServerHost::recordWindow(bool withTray) {
    if (!m_lock || !m_lock->isLocked()) return;
    // Only a hint for a second start: a record that cannot be written leaves it at "no window".
    QFile record(QDir(m_config.dataFolder).filePath(QLatin1String(WindowRecord)));
    if (record.open(QIODevice::WriteOnly | QIODevice::Truncate))
        record.write(withTray ? "tray\n" : "window\n");
}

void ServerHost::LoadPortSettings() {
    if (m_options.config) {
        const QString folder = m_config.dataFolder;
        m_config = *m_options.config;
        m_config.dataFolder = folder;
        return;
    }
    m_config = ServerConfig::load(m_config.dataFolder);
    if (!m_config.badPortKeys.isEmpty())
        ui::Dialogs::show(nullptr, server::msg::BadPort, {m_config.badPortKeys.join(QStringLiteral(", "))});
}

QString ServerHost::GetSetting(const QString& key, const QString& def) const {
    SettingsFile f(m_config.dataFolder);
    f.load();
    return f.value(key, def);
}

bool ServerHost::StartService() {
    const QHostAddress address(m_config.listenAddress);
    bool ok = m_wire->listen(address, quint16(m_config.serverPort));
    if (ok) {
        m_running = true;
        ok = m_chat->listen(address, quint16(m_config.chatPort)) &&
             m_phone->listen(address, quint16(m_config.phonePort));
    }
    Q_EMIT runningChanged(m_running);
    if (!ok) {
        qCWarning(lcServer).noquote()
            << "cannot listen:" << m_wire->errorString() << m_chat->errorString() << m_phone->errorString();
        ui::Dialogs::show(nullptr, server::msg::StartFailed);
    }
    if (ok && m_config.lanResponder) {
        // The fast LAN search finds the server without it too, only more slowly: a port already taken
        // is logged, not shown.
        if (!m_lan) m_lan = std::make_unique<LanResponder>();
        if (!m_lan->listen(address, quint16(m_config.lanSearchPort)))
            qCWarning(lcServer).noquote() << "the LAN responder cannot listen:" << m_lan->errorString();
    }
    return ok;
}

void ServerHost::StopService() {
    if (m_wire) m_wire->close();
    m_running = false;
    if (m_chat) m_chat->close();
    if (m_phone) m_phone->close();
    Q_EMIT runningChanged(false);
    if (m_lan) m_lan->close();
}

void ServerHost::beginMaintenance() {
    // Services already stopped answer nothing; there is nothing to hold.
    if (!m_wire || !m_wire->isListening()) return StopService();
    // The connections stay: their next request is told why it waits, not that the connection is
    // gone. Requests in flight finish first.
    m_wire->setMaintenance(true);
    m_running = false;
    if (m_chat) m_chat->close();
    if (m_phone) m_phone->close();
    if (m_lan) m_lan->close();
    Q_EMIT runningChanged(false);
    qCInfo(lcServer) << "requests answered as under maintenance";
}

bool ServerHost::endMaintenance() {
    if (m_wire) m_wire->setMaintenance(false);
    return StartService();
}

quint16 ServerHost::serverPort() const {
    return m_wire ? m_wire->port() : 0;
}
quint16 ServerHost::chatPort() const {
    return m_chat ? m_chat->port() : 0;
}
quint16 ServerHost::phonePort() const {
    return m_phone ? m_phone->port() : 0;
}
quint16 ServerHost::lanSearchPort() const {
    return m_lan ? m_lan->port() : 0;
}

bool ServerHost::CheckDatabase() {
    const JetResult r = m_database->runTrusted(QStringLiteral("SELECT * FROM Tllistp WHERE iID=-1"));
    if (!r.ok()) {
        qCWarning(lcServer).noquote() << "database test failed:" << r.error;
        ui::Dialogs::show(nullptr, server::msg::DatabaseError);
        return false;
    }
    return r.dataset.rowCount() > 0;
}

void ServerHost::StampServerBuild(int buildNumber) {
    m_database->runTrusted(QStringLiteral("UPDATE Tllistp SET iPara6=") + QString::number(buildNumber) +
                           QStringLiteral(" WHERE iID=-1"));
}

void ServerHost::RaiseMinClientVersion() {
    const QString variant = QString::number(ServerBuild::BuildVariant);
    const JetResult r =
        m_database->runTrusted(QStringLiteral("SELECT iPara4 FROM Tllistp WHERE  (sPara1=:asPara1)"),
                               {{QStringLiteral("asPara1"), variant}});
    if (!r.ok() || r.dataset.rowCount() == 0) return;
    if (r.dataset.value(0, 0).toLongLong() > ServerBuild::LowestClientVersion - 1) return;
    m_database->runTrusted(
        QStringLiteral("UPDATE Tllistp SET iPara4=:aiPara4 WHERE sPara1=:aClient OR sPara1=:aServer"),
        {{QStringLiteral("aiPara4"), ServerBuild::LowestClientVersion},
         {QStringLiteral("aClient"), QString::number(ServerBuild::ClientBuildVariant)},
         {QStringLiteral("aServer"), variant}});
}

void ServerHost::runShowingChecks() {
    CheckDatabase();
    StampServerBuild(ServerBuild::BuildNumber);
    RaiseMinClientVersion();
}

void ServerHost::startBackupSchedule() {
    if (m_schedule) m_schedule->start();
}

int ServerHost::endAllSessions() {
    return m_sessions ? m_sessions->closeAll() : 0;
}

void ServerHost::MarkAllUsersOffline() {
    if (m_database) m_database->runTrusted(QStringLiteral("UPDATE tllSysUser SET iStat=0 WHERE iStat<>0"));
}

void ServerHost::shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    StopService();
    MarkAllUsersOffline();
    qCInfo(lcServer) << "stopped";
}
