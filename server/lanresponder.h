// The server's answer to the client's fast LAN search: a UDP socket on the suite's LAN search port
// that answers a node status request with this computer's name, as a name service would. On a
// computer that runs no name service (Linux) this is how the fast search finds a running server;
// the client then confirms it by connecting to the chat port.
//
// It answers only well-formed requests (50 bytes, the "*" question), one answer per request, so it
// cannot be made to send more than it is sent. Whether it runs is the LanResponder setting.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

class QUdpSocket;

class LanResponder : public QObject {
    Q_OBJECT
public:
    explicit LanResponder(QObject* parent = nullptr);
    ~LanResponder() override;

    // Binds address:port (port 0: a free one). False with errorString() when it cannot.
    bool listen(const QHostAddress& address, quint16 port);
    void close();
    quint16 port() const;
    QString errorString() const;

    // The names an answer carries: the computer's (upper case, at most 15 bytes) and the workgroup.
    static QByteArray computerName();
    // The card address of the first running interface that has one; zeros when none has.
    static QByteArray cardAddress();

private:
    void readRequests();

    QUdpSocket* m_socket;
    QByteArray m_name;
    QByteArray m_mac;
};
