// PageServer: a small web server on 127.0.0.1 for browser tests. It serves the pages a test gives
// it (GET only, one request per connection, answered with Connection: close), each at once or
// after a pause, and 404 for any other path. It runs on the test's thread: the test's event loop
// (QTRY_*, qWaitFor) serves it.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace testkit {

class PageServer : public QObject {
public:
    PageServer();
    ~PageServer() override;

    bool listen();
    quint16 port() const;
    // "http://127.0.0.1:<port><path>"
    QString url(const QString& path) const;

    // A page as text/html in UTF-8; delayMs holds the answer back that long.
    void addPage(const QString& path, const QByteArray& html, int delayMs = 0);
    // The paths asked for, in order.
    QList<QString> requests() const { return m_requests; }

private:
    struct Page {
        QByteArray body;
        int delayMs = 0;
    };
    void serve(QTcpSocket* socket);

    QTcpServer* m_server;
    QHash<QString, Page> m_pages;
    QList<QString> m_requests;
};

}  // namespace testkit
