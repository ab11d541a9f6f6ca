// A relay port that accepts connections and holds them, discarding what they send.
//
// The client's start-up probe and login window connect to the chat port before anything else; until
// the relays speak their protocols, this keeps those ports open and answering.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

class RelayListener : public QObject {
    Q_OBJECT
public:
    explicit RelayListener(QString name, QObject* parent = nullptr);
    ~RelayListener() override;

    bool listen(const QHostAddress& address, quint16 port);
    // Stops listening and closes every held connection.
    void close();
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    int connectionCount() const;
    QString errorString() const { return m_server.errorString(); }
    const QString& name() const { return m_name; }

private:
    void acceptPending();

    QString m_name;
    QTcpServer m_server;
};
