// The process's file descriptors, shared by the three listening ports: what keeps connections that
// never log in from taking them all.
//
// Each socket costs a descriptor, and so does every file the server opens; past the open-files
// limit none can be made. So the ports together hold at most as many connections as the limit
// leaves beside what the server held before they opened and Headroom for its own work (files,
// backups, attachments). A connection beyond that stays only when a stranger (a connection that has
// not presented a login or session token, on any port) gives way for it: of the ports' candidates
// (strangershare.h), the one whose address holds the most strangers on its port, the oldest of equal
// shares, so a flood from one machine on any port sheds its own and no login from another; otherwise
// it is closed and the ports pause until a connection ends.
//
// Other work may still take the last descriptors; accept() then fails, and Qt would poll the
// waiting connection again and again. So a check every CheckMs tries for a free descriptor: with
// none, strangers give way as above, or with none left the ports pause and a spare descriptor
// held for the purpose is let go for a moment to take each waiting connection off its queue and
// close it; once there is room every port accepts again. The server neither spins on a socket it
// cannot accept from nor stops accepting once descriptors are free again.
//
// Each port admits its connections as it takes them off the system's queue (BudgetedListener), so
// what waits to be handed to its owner is already counted.
//
// admit() and the check run on the thread that owns the listening ports; released() on any.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <QtGlobal>
#include <atomic>
#include <optional>
#include <vector>

#include "strangershare.h"

class DescriptorBudget {
public:
    // A port whose connections may give way.
    class Holder {
    public:
        virtual ~Holder() = default;
        // The stranger it would let go (its arrival stamped by stamp()), if any may go.
        virtual std::optional<StrangerShare::Candidate> strangerToShed() const = 0;
        // Closes that connection (its descriptor may be freed a moment later).
        virtual void shedStranger() = 0;
    };

    static constexpr int Headroom = 32;
    // How often the free descriptors are looked at, and the most strangers shed in one look.
    static constexpr int CheckMs = 100;
    static constexpr int ShedPerCheck = 16;
    static constexpr int ListenBacklog = 1024;

    // Raises the soft open-files limit to the hard one, once at start; the limit then in force.
    static int raiseLimit();
    static int currentLimit();

    explicit DescriptorBudget(int limit = currentLimit(), int headroom = Headroom);
    ~DescriptorBudget();
    DescriptorBudget(const DescriptorBudget&) = delete;
    DescriptorBudget& operator=(const DescriptorBudget&) = delete;

    // A port and the connections it holds; the port is kept accepting through a shortage.
    void add(Holder* holder, QTcpServer& server);
    void remove(Holder* holder);
    // Increasing over every port: the order in which connections arrived.
    quint64 stamp() { return ++m_stamps; }

    // A connection just accepted: false when it must be closed at once. Each admitted one is
    // released() once its descriptor is closed.
    bool admit();
    void released();

    // Strangers shed (and waiting connections refused) for want of descriptors so far.
    int shed() const { return m_shed; }

private:
    bool shedOne();
    void check();
    void resumeAll();
    void pauseAll();
    void refuseWaiting(QTcpServer& server);
    void report(const char* what);

    int m_limit;
    int m_headroom;
    int m_spare = -1;
    int m_connectionsAllowed = 0;
    std::atomic<int> m_connections = 0;
    quint64 m_stamps = 0;
    int m_shed = 0;
    int m_unreported = 0;
    QElapsedTimer m_reported;
    std::vector<Holder*> m_holders;
    std::vector<QPointer<QTcpServer>> m_servers;
    QTimer m_check;
};

// A listening port of the budget: it admits each connection as it takes it off the system's queue
// and hands it to its owner through Qt's queue of pending connections, which Qt stops accepting
// into while it is full. So a storm of connections on one port, faster than the server accepts,
// cannot keep the ports' thread in one endless pass of accepting while the other ports, the
// budget's check and the owners' other work there wait; the owner takes them on newConnection,
// queued.
class BudgetedListener : public QTcpServer {
public:
    void setBudget(DescriptorBudget* budget) { m_budget = budget; }
    // Closes the connections not taken yet, each released; before close().
    void dropPending();

protected:
    void incomingConnection(qintptr descriptor) override;
    // Puts an admitted connection into the queue; by default as a QTcpSocket.
    virtual void pend(qintptr descriptor) { QTcpServer::incomingConnection(descriptor); }

private:
    DescriptorBudget* m_budget = nullptr;
};
