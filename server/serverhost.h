// The server without its window: start-up, the services and relays started and stopped as one unit,
// the checks made at every showing of the window, and the orderly exit.
//
// Start-up order: one server per data folder (a lock file), the run counter, the ports from
// Settings.ini, the database (created from the migrations when missing), the services, then the
// showing checks (database test, build stamp, lowest client version). Every step is a method so the
// window and the tests can drive them one by one. The login sessions and the password rules are set
// up with the database and outlive every stop and start of the services.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

#include "serverconfig.h"

class BackupSchedule;
class ChatRelay;
class DescriptorBudget;
class FileStore;
class LanResponder;
class PhoneRelay;
class ServerDatabase;
class SessionStore;
class UserAccounts;
class WireServer;

class ServerHost : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString dataFolder;
        // Overrides Settings.ini (tests: loopback, port 0 for a free port).
        std::optional<ServerConfig> config;
        // Loads the demo data into a database created now.
        bool demo = false;
        // The run counter's INI file; empty for the server's own settings file.
        QString runCounterFile;
        // Request workers; 0 chooses by the machine.
        int workers = 0;
        // The program that runs client statements in processes of their own (the server's own, with
        // `--statement-worker`: statementworker.h); empty runs them in this process.
        QString statementWorker;
    };

    // Each ends the program with an exit code of its own (main.cpp).
    enum class StartResult {
        Running,
        AlreadyRunning,
        DatabaseUnavailable,
        ServiceFailed,
        DataFolderUnusable,  // the lock file cannot be made: no folder, no write access, read-only, full
        DatabaseReadOnly,    // the database file or the sessions' file cannot be written
        DatabaseNewer,       // the database is of a newer schema than this server (left untouched)
        DatabaseDamaged,     // the database file is damaged (left untouched)
    };

    explicit ServerHost(Options options, QObject* parent = nullptr);
    ~ServerHost() override;

    // The whole start-up. Running: the services answer; anything else has shown its message.
    StartResult start();

    // Records beside the lock file that this server shows a window, and whether a tray icon with it,
    // so a second start on the folder tells where to find this one. Without the record a server runs
    // without a window; the record goes with the lock.
    void recordWindow(bool withTray);

    // The ports from Settings.ini (or the options' override); reports bad port values.
    void LoadPortSettings();
    // The value of a key of the loaded Settings.ini, or def when missing or empty.
    QString GetSetting(const QString& key, const QString& def = QString()) const;
    // Listener and both relay ports, as one unit. False (message shown) when a port cannot be opened;
    // what was started stays started.
    bool StartService();
    void StopService();
    bool isRunning() const { return m_running; }
    // Around a backup, restore or compaction: the relays stop and the listener answers only that the
    // database is being backed up or restored (see WireServer); the end starts the services again as
    // StartService() does.
    void beginMaintenance();
    bool endMaintenance();

    // The checks of every showing of the window.
    bool CheckDatabase();
    void StampServerBuild(int buildNumber);
    void RaiseMinClientVersion();
    void runShowingChecks();

    // Ends every login session: a restore that replaces the database calls it. The number ended.
    int endAllSessions();

    // The automatic backup, read from Settings.ini and started once (at start without a window, at
    // the window's first showing with one). It exists once start() has opened the database.
    BackupSchedule& backupSchedule() { return *m_schedule; }
    void startBackupSchedule();

    // Marks every user offline ("UPDATE tllSysUser SET iStat=0 WHERE iStat<>0"); errors are ignored.
    void MarkAllUsersOffline();
    // The exit: services stopped, users offline. The program ends after it.
    void shutdown();

    int runCount() const { return m_runCount; }
    const ServerConfig& config() const { return m_config; }
    quint16 serverPort() const;
    quint16 chatPort() const;
    quint16 phonePort() const;
    // The UDP port the LAN responder answers on; 0 when it is not running.
    quint16 lanSearchPort() const;
    ServerDatabase& database() { return *m_database; }
    WireServer& wireServer() { return *m_wire; }
    // The relays and their tables, for the window; they exist once start() has opened the database.
    ChatRelay* chatRelay() const { return m_chat.get(); }
    PhoneRelay* phoneRelay() const { return m_phone.get(); }
    SessionStore& sessions() { return *m_sessions; }
    UserAccounts& accounts() { return *m_accounts; }
    FileStore& files() { return *m_files; }

Q_SIGNALS:
    // The services started (true) or stopped (false).
    void runningChanged(bool running);

private:
    Options m_options;
    ServerConfig m_config;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<ServerDatabase> m_database;
    std::unique_ptr<SessionStore> m_sessions;
    std::unique_ptr<UserAccounts> m_accounts;
    std::unique_ptr<FileStore> m_files;
    // Ends the idle transfers, so an upload left half way frees its room without waiting for
    // another transfer to open.
    QTimer m_idleTransfers;
    // Before the listeners, which hold it until they go.
    std::unique_ptr<DescriptorBudget> m_descriptors;
    std::unique_ptr<WireServer> m_wire;
    std::unique_ptr<ChatRelay> m_chat;
    std::unique_ptr<PhoneRelay> m_phone;
    std::unique_ptr<BackupSchedule> m_schedule;
    std::unique_ptr<LanResponder> m_lan;
    int m_runCount = 0;
    bool m_running = false;
    bool m_shutDown = false;
};
