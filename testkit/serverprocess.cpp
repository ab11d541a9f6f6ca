#include "serverprocess.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QDir>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include "processsetup.h"
#include "serverdatabase.h"
#include "stringcodec.h"
#include "testserver.h"
#include "wireclient.h"
#include "wireerror.h"

namespace testkit {

ServerProcess::ServerProcess() : ServerProcess(Options()) {}

ServerProcess::ServerProcess(Options options) : m_options(options) {}

ServerProcess::~ServerProcess() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.kill();
    m_process.waitForFinished();
}

QString ServerProcess::start() {
    if (m_options.demo) {
        ServerDatabase db(databasePath());
        if (!db.prepare(CodecKeys(), true)) return db.error();
    } else if (!QFile::copy(TestServer::templateDatabase(), databasePath())) {
        return QStringLiteral("cannot copy the template database");
    }
    if (!m_options.fixtureSql.isEmpty()) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(databasePath()).constData(), &db);
        const QString error = TestServer::applyFixture(db, m_options.fixtureSql);
        sqlite3_close(db);
        if (!error.isEmpty()) return error;
    }
    const QString error = launchOnNewPorts();
    return error.isEmpty() || !couldNotListen() ? error : launchOnNewPorts();
}

bool ServerProcess::couldNotListen() const {
    // The headless server's exit code when it cannot listen on its ports.
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit &&
           m_process.exitCode() == 5;
}

QString ServerProcess::launchOnNewPorts() {
    m_port = freeLoopbackPort();
    m_chatPort = freeLoopbackPort();
    m_phonePort = freeLoopbackPort();
    return launch();
}

QString ServerProcess::restart() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
    const QString error = launch();
    // A server that cannot listen ends at once: a test beside this one picked one of its ports at
    // random (as start() did) while it was down. Then new ones.
    return error.isEmpty() || !couldNotListen() || m_options.diskKiB > 0 ? error : launchOnNewPorts();
}

QString ServerProcess::launch() {
    // Few password rounds, as TestServer has them: the logins stay quick, the code is the same.
    m_folder.write(QStringLiteral("Settings.ini"),
                   "ListenAddress=127.0.0.1\r\nServerPort=" + QByteArray::number(m_port) + "\r\nChatPort=" +
                       QByteArray::number(m_chatPort) + "\r\nPhonePort=" + QByteArray::number(m_phonePort) +
                       "\r\nPasswordIterations=1000\r\n" + m_options.settings);
    if (m_options.openFiles > 0 || m_options.addressSpaceMiB > 0)
        m_process.setChildProcessModifier(
            [files = rlim_t(m_options.openFiles), space = m_options.addressSpaceMiB * 1024LL * 1024] {
                const rlimit f{files, files};
                if (files > 0) ::setrlimit(RLIMIT_NOFILE, &f);
                processsetup::limitAddressSpace(space, true);
            });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("ordix.request.info=false"));
    m_process.setProcessEnvironment(env);
    const QString log = m_folder.filePath(QStringLiteral("server.log"));
    m_process.setStandardOutputFile(log);
    m_process.setStandardErrorFile(log, QIODevice::Append);
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Server");
    // The mounts, a shell script on "$1" (the data folder) run in the server's mount namespace.
    QString mounts;
    QString data = m_folder.path();
    if (m_options.diskKiB > 0) {
        data = m_folder.filePath(QStringLiteral("disk"));
        QDir().mkpath(data);
        mounts = QStringLiteral(
                     "mount -t tmpfs -o size=%1k tmpfs \"$1/disk\" && "
                     "cp \"$1/VXDB.db\" \"$1/Settings.ini\" \"$1/disk/\" && ")
                     .arg(m_options.diskKiB);
    }
    const QString within = m_options.diskKiB > 0 ? QStringLiteral("disk/") : QString();
    for (const QString& name : m_options.readOnly) {
        const QString path = QStringLiteral("\"$1/%1%2\"").arg(within, name);
        mounts += QStringLiteral("mount --bind %1 %1 && mount -o remount,ro,bind %1 %1 && ").arg(path);
    }
    const QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--data"), data};
    if (mounts.isEmpty())
        m_process.start(program, arguments);
    else
        m_process.start(QStringLiteral("unshare"),
                        namespaceOptions() +
                            QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                        mounts + QStringLiteral("shift && exec \"$@\""), QStringLiteral("sh"),
                                        m_folder.path(), program} +
                            arguments);
    if (!m_process.waitForStarted()) return m_process.errorString();
    // Instrumented builds start slowly.
    for (int i = 0; i < 300 && m_process.state() == QProcess::Running; ++i) {
        if (!login().isEmpty()) return QString();
        QTest::qWait(100);
    }
    return QStringLiteral("the server did not answer a login:\n") +
           QString::fromUtf8(m_folder.read(QStringLiteral("server.log")).right(2000));
}

std::optional<int> ServerProcess::exitCode(int ms) {
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(ms)) return std::nullopt;
    return m_process.exitCode();
}

QStringList ServerProcess::namespaceOptions() {
    // Root mounts in a mount namespace; anyone else as the root of a user namespace of his own.
    return ::geteuid() == 0 ? QStringList{QStringLiteral("-m")}
                            : QStringList{QStringLiteral("-r"), QStringLiteral("-m")};
}

bool ServerProcess::canGiveADisk() {
    return QProcess::execute(QStringLiteral("unshare"),
                             namespaceOptions() + QStringList{QStringLiteral("true")}) == 0;
}

QString ServerProcess::log() const {
    return QString::fromUtf8(m_folder.read(QStringLiteral("server.log")));
}

QByteArray ServerProcess::login(qint64 userId) const {
    WireClient c(QStringLiteral("127.0.0.1"), m_port);
    c.setConnectTimeout(2000);
    c.setRequestTimeout(10000);
    try {
        return c
            .function(QStringLiteral("login"), {userId, QString(), QStringLiteral("00-11-22-33-44-55"), 712,
                                                QStringLiteral("1000161")})
            .value.toMap()
            .value(QStringLiteral("token"))
            .toByteArray();
    } catch (const WireError&) {
        return {};
    }
}

Dataset ServerProcess::sql(const QString& sqliteStatement) const {
    return TestServer::runSql(databasePath(), sqliteStatement);
}

}  // namespace testkit
