// Scripted clients of a relay: each step writes bytes on one client (in one write) or closes it and
// names the frames that step makes each client receive. The harness waits for them after every
// step, so steps of different clients reach the relay in the script's order; at the end every
// client must have received exactly the frames named, byte for byte.
//
// Clients connect one after another before the script runs, so client i has the relay handle i + 1.
#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "gbk.h"
#include "relayframereader.h"
#include "relayserver.h"

struct RelayStep {
    int client = 0;
    QByteArray bytes;
    bool close = false;
    // (client, frame) in the order that client receives them.
    QList<QPair<int, QByteArray>> expect = {};
};
using RelayScript = QList<RelayStep>;
Q_DECLARE_METATYPE(RelayScript)

// The users the tests' sessions know.
inline const QList<RelayIdentity> TestUsers = {
    {7, QStringLiteral("A"), {}},    {9, QStringLiteral("B"), {}},   {12, QStringLiteral("C"), {}},
    {5, QStringLiteral("张三"), {}}, {6, QStringLiteral("丂U"), {}}, {3, QStringLiteral("笑😀"), {}},
    {4, QStringLiteral("𪚥"), {}}};

// The tests' sessions: the token "token-<id>" opens a session of the user with that id, keyed by
// the token itself.
inline QByteArray testToken(qint64 userId) {
    return "token-" + QByteArray::number(userId);
}
inline RelayServer::SessionCheck testSessions(QList<RelayIdentity> users) {
    return [users](const QByteArray& token) -> std::optional<RelayIdentity> {
        for (RelayIdentity u : users)
            if (token == testToken(u.userId)) {
                u.sessionKey = QString::fromLatin1(token);
                return u;
            }
        return std::nullopt;
    };
}

// A frame as the tests write it: text in GBK.
inline QByteArray gbkBytes(QStringView text) {
    return gbk::encode(text);
}

class RelayHarness {
public:
    struct Client {
        std::unique_ptr<QTcpSocket> socket;
        RelayFrameReader reader;
        QList<QByteArray> received;
    };

    // Connects `clients` clients to the relay and waits until the relay holds them all.
    void connectClients(RelayServer& relay, int clients, RelayFrameReader::Stream stream) {
        for (int i = 0; i < clients; ++i) {
            auto c = std::make_unique<Client>(
                Client{std::make_unique<QTcpSocket>(), RelayFrameReader(stream), {}});
            Client* raw = c.get();
            QObject::connect(raw->socket.get(), &QTcpSocket::readyRead, raw->socket.get(), [raw] {
                raw->reader.feed(raw->socket->readAll());
                while (auto f = raw->reader.next()) raw->received.append(f->bytes);
            });
            raw->socket->connectToHost(QHostAddress(QHostAddress::LocalHost), relay.port());
            QVERIFY(raw->socket->waitForConnected(5000));
            m_clients.push_back(std::move(c));
            QTRY_COMPARE(relay.connectionCount(), i + 1);
        }
    }

    // Starts the relay on a free loopback port and connects the clients; false when either failed.
    bool start(RelayServer& relay, int clients, RelayFrameReader::Stream stream) {
        if (!relay.listen(QHostAddress::LocalHost, 0)) return false;
        connectClients(relay, clients, stream);
        return !QTest::currentTestFailed();
    }

    void run(const RelayScript& script) {
        QList<QList<QByteArray>> expected(m_clients.size());
        for (const RelayStep& step : script) {
            QTcpSocket* s = m_clients[step.client]->socket.get();
            if (step.close) {
                s->disconnectFromHost();
            } else {
                s->write(step.bytes);
                s->flush();
            }
            for (const auto& [client, frame] : step.expect) expected[client].append(frame);
            QTRY_VERIFY_WITH_TIMEOUT(arrived(expected), 5000);
        }
        // Anything unexpected would have come by now: the relay runs on this thread.
        QTest::qWait(50);
        for (int i = 0; i < int(m_clients.size()); ++i) QCOMPARE(m_clients[i]->received, expected[i]);
    }

    Client& client(int i) { return *m_clients[i]; }

    // The client reads no more: what the relay sends it piles up in the kernel's buffers and then
    // in the relay.
    void stopReading(int i) {
        QTcpSocket* s = m_clients[i]->socket.get();
        s->disconnect(s);
        s->setReadBufferSize(1);
    }

    // Writes `bytes` on the client again and again, each time once the previous ones left, until
    // the relay holds fewer connections than before; false when that did not happen within 64 MiB.
    // Little is in flight when it returns, so the writer is not flooded with what comes back.
    bool writeUntilOneCloses(RelayServer& relay, int i, const QByteArray& bytes) {
        QTcpSocket* s = m_clients[i]->socket.get();
        const int before = relay.connectionCount();
        for (qint64 written = 0; written < 64 * 1024 * 1024; written += bytes.size()) {
            s->write(bytes);
            do QTest::qWait(1);
            while (s->bytesToWrite() > 0 && s->state() == QAbstractSocket::ConnectedState);
            if (relay.connectionCount() < before) return true;
        }
        return false;
    }

private:
    bool arrived(const QList<QList<QByteArray>>& expected) const {
        for (int i = 0; i < int(m_clients.size()); ++i)
            if (m_clients[i]->received.size() < expected[i].size()) return false;
        return true;
    }

    std::vector<std::unique_ptr<Client>> m_clients;
};

// The relay's table, one row a string with the cells joined by "|".
inline QStringList tableRows(const QAbstractItemModel& model) {
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) cells << model.index(r, c).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// The columns of a script table.
inline void addScriptColumns() {
    QTest::addColumn<int>("clients");
    QTest::addColumn<RelayScript>("script");
    QTest::addColumn<QStringList>("table");
}

// Runs the script of the current data row (columns clients, script, table) against a fresh relay
// that knows `users`, then compares the relay's table with the row's.
template <typename Relay>
void runScriptRow(const QList<RelayIdentity>& users, RelayFrameReader::Stream stream) {
    QFETCH(int, clients);
    QFETCH(RelayScript, script);
    QFETCH(QStringList, table);
    Relay relay(testSessions(users));
    RelayHarness h;
    QVERIFY(h.start(relay, clients, stream));
    h.run(script);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(tableRows(relay.table()), table);
}

// A connection that sends more than its reader takes is closed; the others stay.
template <typename Relay>
void checkOverflowClosesOnlyThatConnection(RelayFrameReader::Stream stream, const QByteArray& bytes) {
    Relay relay(testSessions({}));
    RelayHarness h;
    QVERIFY(h.start(relay, 2, stream));
    h.client(1).socket->write(bytes);
    QTRY_COMPARE_WITH_TIMEOUT(h.client(1).socket->state(), QAbstractSocket::UnconnectedState, 10000);
    QCOMPARE(h.client(0).socket->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(relay.connectionCount(), 1);
}
