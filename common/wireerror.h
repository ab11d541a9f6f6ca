// The one failure type of every call that goes over the wire.
//
// A failure has a class and a message. The server's answers carry both as data (class number and text);
// the client turns them into this exception. Transport failures and time-outs read as the fixed text
// lostConnectionText(), what the users have always seen when the server could not be reached; the
// socket's own reason goes into detail() for logs and tests. The other classes carry the server's
// message, so a call site can tell an SQL error from a lost connection and show its own text for it.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

class WireError : public std::exception {
public:
    // The numbers travel in error answers: never renumber.
    enum class Class : quint8 {
        Transport = 1,  // no connection, connection lost, or the peer spoke nonsense
        Timeout = 2,  // no answer within the request time-out (or no connection within the connect time-out)
        Sql = 3,      // the statement failed on the server
        NotLoggedIn = 4,     // the connection has no valid session for this request
        Refused = 5,         // logged in, but the server will not do this
        BadRequest = 6,      // the request itself is wrong (unknown service or function, bad arguments)
        File = 7,            // a file operation failed on the server (no such file, disk full)
        NothingChanged = 8,  // a batch statement changed another number of rows than it expected (none
                             // where it expected some); nothing was written
        Storage = 9,         // the server's disk is full or its storage failed; nothing was written
        Maintenance = 10,    // the database is closed while it is backed up, restored or compacted
        Unreadable = 11,     // the server's database could not be read (damage, an I/O error); nothing
                             // was being written
        Busy = 12,           // the server stopped the statement at its time limit, or another write held
                             // the database past the wait for it; nothing was written
        // The client's own, never in an answer: a batch not sent, because one sent earlier for the
        // same subject, whose answer was lost, has meanwhile been found stored (EarlierStored), or its
        // fate can no longer be learnt (EarlierUnknown); or because one sent earlier from the same
        // place, which may have been this one before it was built again from what it read, was
        // found stored, and this one differs from it (EarlierOtherStored). batchId() names the
        // earlier one.
        EarlierStored = 101,
        EarlierUnknown = 102,
        EarlierOtherStored = 103,
    };

    WireError(Class errorClass, const QString& message, const QString& detail = {});
    // A failed batch: the statement it stopped at, counted from 0 in the order sent; the answer
    // carries it as a field of its own beside the message.
    static WireError ofBatchStatement(Class errorClass, const QString& message, qint64 statement);

    static WireError transport(const QString& detail) {
        return {Class::Transport, lostConnectionText(), detail};
    }
    static WireError timeout(const QString& detail) { return {Class::Timeout, lostConnectionText(), detail}; }
    static WireError earlier(Class earlierClass, qint64 batchId);

    // "与服务器连接丢失！": the text of every transport failure.
    static QString lostConnectionText();
    // English name of a class, for logs ("sql", "timeout", ...).
    static QString className(Class errorClass);
    // A class an answer may carry (the client's own are not).
    static bool isValidClass(qint64 number) { return number >= 1 && number <= 12; }

    Class errorClass() const { return m_class; }
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }
    // The connection is gone or unusable; the next call opens a new one.
    bool isConnectionLost() const { return m_class == Class::Transport || m_class == Class::Timeout; }
    // A connection lost after the request had left, whole or in part: the server may have run it, or
    // may still run it. A failure before anything was sent (no connection) is not.
    bool isUnanswered() const { return m_unanswered; }
    WireError unanswered() const {
        WireError e = *this;
        e.m_unanswered = isConnectionLost();
        return e;
    }
    // The statement of a batch that failed, counted from 0; -1 when the failure names none.
    qint64 failedStatement() const { return m_failedStatement; }
    // The batch whose answer was lost and whose fate could not be learnt either: the next batch
    // from the same place asks after it first (client/core/query/clientbatch.h). 0 for none.
    qint64 unsettledBatch() const { return isConnectionLost() ? m_batchId : 0; }
    WireError unsettled(qint64 batchId) const {
        WireError e = *this;
        e.m_batchId = batchId;
        return e;
    }
    // The batch an error names: the unsettled one above, or the earlier one of the Earlier classes;
    // 0 for none.
    qint64 batchId() const { return m_batchId; }

    const char* what() const noexcept override { return m_what.constData(); }

private:
    Class m_class;
    QString m_message;
    QString m_detail;
    qint64 m_failedStatement = -1;
    qint64 m_batchId = 0;
    bool m_unanswered = false;
    QByteArray m_what;
};
