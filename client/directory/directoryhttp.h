// DirectoryHttp: one blocking request to the directory service at a time, on its own network
// manager. The call waits in a local event loop, so the window keeps painting (and its timers keep
// running) meanwhile; a new request first aborts the one still open on the same object.
//
// Bounded: a transfer that stalls longer than the time-out is abandoned, and an answer larger than
// MaxBody is cut off and counts as failed. Any failure (no connection, time-out, an HTTP error
// status, too large) answers an empty body, which the callers report as a time-out. Nothing here
// logs an address: the service's addresses carry the login's UID.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkReply;

namespace directory {

// The base address in force: ORDIX_DIRECTORY_URL, else Settings.ini's DirectoryUrl; only http and
// https are taken, and a missing "/" at the end is added. Invalid when none is configured.
QUrl configuredBase(const QString& settingsValue);

class DirectoryHttp {
public:
    static constexpr qint64 MaxBody = 4 * 1024 * 1024;
    static constexpr const char* UserAgent = "Raz Idevode Radovor";

    explicit DirectoryHttp(int timeoutSeconds) : m_timeoutMs(timeoutSeconds * 1000) {}
    ~DirectoryHttp();
    DirectoryHttp(const DirectoryHttp&) = delete;
    DirectoryHttp& operator=(const DirectoryHttp&) = delete;

    // Bytes received so far and the bytes expected (-1 when unknown), while a request runs.
    std::function<void(qint64 received, qint64 total)> progress;

    QByteArray get(const QUrl& url);
    // A form posted as application/x-www-form-urlencoded (the login: its password stays out of any
    // address).
    QByteArray post(const QUrl& url, const QByteArray& form);
    // Drops the open request, if any.
    void abort();

private:
    QByteArray run(QNetworkReply* reply);

    int m_timeoutMs;
    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_open;
};

}  // namespace directory
