// A server for the tests of its window and database tools: a ServerHost on the test's own thread
// (where the window lives), over a copy of the prepared database in a fresh data folder, reading a
// Settings.ini that listens on loopback ports. Requests are still answered on the host's connection
// threads, so the test may make blocking client calls.
//
// The listener accepts connections on this thread, so a blocking client call made here would wait
// for itself: make client calls through offThread().
//
// Make a ui::DialogRecorder before it: a failed start shows a box.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

#include "serverhost.h"
#include "tempdatafolder.h"
#include "testserver.h"
#include "wireclient.h"

namespace windowhost {

struct Ports {
    quint16 server = testkit::freeLoopbackPort();
    quint16 chat = testkit::freeLoopbackPort();
    quint16 phone = testkit::freeLoopbackPort();
};

inline QByteArray settingsText(const Ports& p, const QByteArray& extra = {}) {
    return "ListenAddress=127.0.0.1\r\nServerPort=" + QByteArray::number(p.server) +
           "\r\nChatPort=" + QByteArray::number(p.chat) + "\r\nPhonePort=" + QByteArray::number(p.phone) +
           "\r\n" + extra;
}

// Runs fn on a thread of its own while this thread keeps serving the host's events; returns what fn
// returned, or throws what it threw.
template <typename Fn>
auto offThread(Fn fn) {
    std::optional<decltype(fn())> result;
    std::exception_ptr error;
    std::atomic<bool> done = false;
    std::thread t([&] {
        try {
            result = fn();
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    t.join();
    if (error) std::rethrow_exception(error);
    return *result;
}

struct Host {
    testkit::TempDataFolder dir;
    Ports ports;
    std::unique_ptr<ServerHost> host;
    ServerHost::StartResult result = ServerHost::StartResult::ServiceFailed;

    // settings: the whole Settings.ini; empty writes the loopback ports above. runCounter: the
    // run count already stored (0: this is the first start).
    explicit Host(const QByteArray& settings = {}, const QStringList& fixtureSql = {}, int runCounter = 0) {
        QFile::copy(testkit::TestServer::templateDatabase(), databasePath());
        QFile::setPermissions(databasePath(), QFile::permissions(databasePath()) | QFileDevice::WriteOwner);
        for (const QString& s : fixtureSql) testkit::TestServer::runSql(databasePath(), s);
        dir.write(QStringLiteral("Settings.ini"), settings.isEmpty() ? settingsText(ports) : settings);
        if (runCounter > 0)
            dir.write(QStringLiteral("runcounter.ini"),
                      "[General]\nsetnuscount=" + QByteArray::number(runCounter) + "\n");
        ServerHost::Options o;
        o.dataFolder = dir.path();
        o.runCounterFile = dir.filePath(QStringLiteral("runcounter.ini"));
        o.workers = 2;
        host = std::make_unique<ServerHost>(o);
        result = host->start();
    }
    ~Host() {
        if (host) host->shutdown();
    }

    QString databasePath() const { return dir.filePath(QStringLiteral("VXDB.db")); }
    QString folder() const { return dir.path(); }
    Dataset sql(const QString& s) const { return testkit::TestServer::runSql(databasePath(), s); }
    qint64 scalar(const QString& s) const { return sql(s).value(0, 0).toLongLong(); }

    // A client of the running services presenting token.
    std::unique_ptr<WireClient> client(const QByteArray& token = {}) const {
        auto c = std::make_unique<WireClient>(QStringLiteral("127.0.0.1"), host->serverPort());
        c->setConnectTimeout(5000);
        c->setRequestTimeout(20000);
        c->setToken(token);
        return c;
    }
};

}  // namespace windowhost
