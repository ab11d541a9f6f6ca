// The Server program as a process of its own on a fresh data folder, for tests where another
// process is the point: clients in processes of their own against it, its memory, its exit. Its
// services listen on free loopback ports; what it writes goes to server.log in its folder (a pipe
// nobody drains while the test waits would stop it).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "dataset.h"
#include "tempdatafolder.h"

namespace testkit {

class ServerProcess {
public:
    struct Options {
        // The demo rows in the database (else the empty schema).
        bool demo = false;
        // The process's open-files limit, soft and hard (0: as inherited).
        int openFiles = 0;
        // The process's address space, in MiB (RLIMIT_AS; 0: as inherited): what it may allocate
        // before an allocation fails. Not set in an address-sanitizer build.
        int addressSpaceMiB = 0;
        // Lines added to its Settings.ini ("Key=value\r\n" each). Initialised in place, so GCC's
        // strict build takes designated initializers that leave it out.
        QByteArray settings{};
        // SQLite statements run on its database before it starts, as TestServer::Options has them.
        QStringList fixtureSql{};
        // Above 0: the server's data folder is a file system of this many KiB of its own (in a mount
        // namespace of its own), with the database and Settings.ini copied in; its files are then out
        // of the test's reach (databasePath() and sql() name the copy the folder was made from).
        int diskKiB = 0;
        // Files or folders of the data folder ("." the folder itself) that the server finds read-only:
        // bind-mounted read-only in a mount namespace of its own, so they bind root too.
        QStringList readOnly{};
    };

    // Whether this machine lets a test give a server a file system of its own (Options::diskKiB) or
    // mounts of its own (Options::readOnly).
    static bool canGiveADisk();
    // The options of a server on a file system of kib KiB of its own.
    static Options onDisk(int kib) {
        Options o;
        o.diskKiB = kib;
        return o;
    }

    ServerProcess();
    explicit ServerProcess(Options options);
    // Kills the process and waits for it.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The empty text when the server answers logins, else why not (with the end of its log). The
    // data folder exists before: a test may put files into it that the server then finds.
    QString start();
    // The process killed (as a power cut ends it) and started again on the same data folder and
    // ports, as the administrator restarts it: what it had committed is there, its sessions and
    // what it knew of their batches are gone (new ports, which port() tells, in the rare case that
    // another test took one meanwhile). The empty text when it answers logins again. Not for
    // a server on a file system of its own (Options::diskKiB), which a restart would make anew.
    QString restart();
    // Waits up to ms for the process to end; its exit code, or nothing while it runs.
    std::optional<int> exitCode(int ms = 10000);

    quint16 port() const { return m_port; }
    quint16 chatPort() const { return m_chatPort; }
    quint16 phonePort() const { return m_phonePort; }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // What the process wrote so far.
    QString log() const;
    qint64 processId() const { return m_process.processId(); }
    QString dataFolder() const { return m_folder.path(); }
    QString databasePath() const { return m_folder.filePath(QStringLiteral("VXDB.db")); }

    // A new session of a user without a password (the administrator unless named), opened by the
    // login the login window sends; empty when the login failed.
    QByteArray login(qint64 userId = 1) const;
    // Runs a statement straight on the database file (for assertions).
    Dataset sql(const QString& sqliteStatement) const;

private:
    static QStringList namespaceOptions();
    // Starts the process on the prepared folder and waits for it to answer a login.
    QString launch();
    QString launchOnNewPorts();
    bool couldNotListen() const;

    Options m_options;
    TempDataFolder m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    quint16 m_chatPort = 0;
    quint16 m_phonePort = 0;
};

}  // namespace testkit
