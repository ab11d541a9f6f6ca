#include "query/clientbatch.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QObject>
#include <QRegularExpression>
#include <QWidget>
#include <atomic>

#include "query/connectionpool.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "wireclient.h"
#include "wireerror.h"

namespace {

// The window a press was made in, as the user knows it.
QString pressedIn() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return QString();
    const QWidget* window = QApplication::activeModalWidget();
    if (!window) window = QApplication::activeWindow();
    return window ? window->windowTitle() : QString();
}

}  // namespace

ClientParams& ClientBatch::add(const QString& statement, Mark mark) {
    return add(statement, mark == MustChangeRow ? RowExpectation::atLeastOne() : RowExpectation::any());
}

ClientParams& ClientBatch::add(const QString& statement, RowExpectation expected) {
    m_statements.push_back({statement, {}, expected});
    m_statements.back().params.reset(statement);
    return m_statements.back().params;
}

qint64 ClientBatch::Exec(const char* file, int line) {
    m_rowsAffected = 0;
    if (m_statements.empty()) return 0;
    // A place stands for whatever it sends: what it sent tells one of its batches from another.
    const bool place = m_subject.isEmpty();
    const QString subject =
        place ? u"place:" + QString::fromUtf8(file) + u':' + QString::number(line) : m_subject;
    const QString lasting = place ? subject : m_lasting.isEmpty() ? lastingOf(m_subject) : m_lasting;
    const QByteArray sent = digest();
    settleEarlier(subject, lasting, sent, place);
    QList<BatchStatement> out;
    for (const Statement& s : m_statements) out.append({s.text, s.params.toSqlParams(), s.expected});
    m_sentId = m_pool.nextBatchId();
    addReceipt(out, m_sentId);
    const QByteArray token = m_pool.token();
    m_pool.beforeBatch();
    try {
        m_rowsAffected = m_pool.lease()->batch(out, m_sentId) - ReceiptRows;
    } catch (const WireError& lost) {
        if (!lost.isUnanswered()) throw;
        // Kept before the asking, which takes it back once it has an answer.
        const ConnectionPool::UnsettledBatch kept{m_sentId,   token,   subject,    sent,
                                                  m_inserted, lasting, pressedIn()};
        m_pool.keepUnsettled(kept);
        BatchOutcome found;
        try {
            found = outcome(m_pool, m_sentId);
        } catch (const WireError&) {
            throw lost.unsettled(m_sentId);
        }
        switch (found.state) {
            case BatchOutcome::State::Done:
                m_rowsAffected = found.rows;
                break;
            case BatchOutcome::State::Failed:
                throw *found.error;
            case BatchOutcome::State::Forgotten:
                if (m_inserted) {
                    // It runs no more: the row it inserts tells.
                    bool there = false;
                    try {
                        there = stored(m_pool, *m_inserted);
                    } catch (const WireError&) {
                        m_pool.keepUnsettled(kept);
                        throw lost.unsettled(m_sentId);
                    }
                    if (!there) throw lost;
                    break;
                }
                // Asked again by the next batch of its subject, which is then told it cannot be known.
                m_pool.keepUnsettled(kept);
                throw lost.unsettled(m_sentId);
            case BatchOutcome::State::NotRun:
                throw lost;
        }
    }
    m_statements.clear();
    return m_rowsAffected;
}

void ClientBatch::settleEarlier(const QString& subject, const QString& lasting, const QByteArray& digest,
                                bool place) {
    for (const ConnectionPool::UnsettledBatch& earlier : m_pool.unsettledOf(subject, lasting)) {
        // A subject of this run is one press; a place, or a kind of an earlier run, may be another.
        const bool same = !(place || earlier.earlierRun) || earlier.digest == digest;
        BatchOutcome found;
        try {
            found = outcome(m_pool, earlier.id);
        } catch (const WireError& e) {
            if (e.isConnectionLost()) throw e.unsettled(earlier.id);
            throw;
        }
        switch (found.state) {
            case BatchOutcome::State::Done:
                throw WireError::earlier(
                    same ? WireError::Class::EarlierStored : WireError::Class::EarlierOtherStored,
                    earlier.id);
            case BatchOutcome::State::Forgotten: {
                if (!earlier.inserted) throw WireError::earlier(WireError::Class::EarlierUnknown, earlier.id);
                bool there = false;
                try {
                    there = stored(m_pool, *earlier.inserted);
                } catch (const WireError& e) {
                    m_pool.keepUnsettled(earlier);
                    if (e.isConnectionLost()) throw e.unsettled(earlier.id);
                    throw;
                }
                if (there)
                    throw WireError::earlier(
                        same ? WireError::Class::EarlierStored : WireError::Class::EarlierOtherStored,
                        earlier.id);
                break;
            }
            case BatchOutcome::State::Failed:
            case BatchOutcome::State::NotRun:
                break;
        }
    }
}

namespace {

qint64 receiptSlot(qint64 batchId) {
    const quint64 id = quint64(batchId);
    return qint64(((id >> 32) & 0xFFF) << 6 | (id & (ConnectionPool::ReceiptSlots - 1)));
}

}  // namespace

void ClientBatch::addReceipt(QList<BatchStatement>& out, qint64 batchId) {
    // The slot's row is updated where there is one and made where not: one row changed either way.
    const SqlParams params{{QStringLiteral("aiSlot"), receiptSlot(batchId)},
                           {QStringLiteral("aiBatch"), batchId}};
    out.append({QStringLiteral("UPDATE tllBatchReceipt SET iBatch=:aiBatch, dDate=Now() WHERE iSlot=:aiSlot"),
                params, RowExpectation::any()});
    out.append(
        {QStringLiteral("INSERT INTO tllBatchReceipt (iSlot, iBatch, dDate) SELECT :aiSlot, :aiBatch, "
                        "Now() WHERE NOT EXISTS (SELECT iSlot FROM tllBatchReceipt WHERE iSlot=:aiSlot)"),
         params, RowExpectation::any()});
}

BatchOutcome ClientBatch::receipt(ConnectionPool& pool, qint64 batchId) {
    TClientQuery q(pool);
    q.SQL = QStringLiteral("SELECT iBatch FROM tllBatchReceipt WHERE iSlot=:aiSlot");
    q.param(u"aiSlot") = receiptSlot(batchId);
    q.Open();
    if (q.Eof()) return BatchOutcome::of(BatchOutcome::State::NotRun);
    const qint64 last = q.FieldByName(u"iBatch").value().toLongLong();
    if (last == batchId) return BatchOutcome::done(0);
    // An earlier batch of the same client: this one would have taken the slot over. A later one
    // of its own never does while this one is unsettled (ConnectionPool::nextBatchId); another
    // client's may have, and then nothing tells.
    if (quint64(last) >> 32 == quint64(batchId) >> 32 && last < batchId)
        return BatchOutcome::of(BatchOutcome::State::NotRun);
    return BatchOutcome::of(BatchOutcome::State::Forgotten);
}

bool ClientBatch::stored(ConnectionPool& pool, const ConnectionPool::InsertedRow& row) {
    // Names from the caller's own code, never from input; the id as a parameter.
    TClientQuery q(pool);
    q.SQL = QStringLiteral("SELECT %1 FROM %2 WHERE %1=:aid").arg(row.idColumn, row.table);
    q.param(u"aid") = row.id;
    q.Open();
    return !q.Eof();
}

QByteArray ClientBatch::digest() const {
    // The statements and their values as they travel; a value's type too, so 1 and "1" differ.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Statement& s : m_statements) {
        hash.addData(s.text.toUtf8());
        hash.addData(QByteArrayView("\x01"));
        for (const SqlParam& p : s.params.toSqlParams()) {
            hash.addData(p.name.toLower().toUtf8());
            hash.addData(QByteArrayView("\x02"));
            hash.addData(QByteArray::number(p.value.typeId()));
            hash.addData(QByteArrayView("\x02"));
            hash.addData(p.value.toString().toUtf8());
            hash.addData(QByteArrayView("\x03"));
        }
        hash.addData(
            QByteArray(QByteArray::number(int(s.expected.kind)) + ':' + QByteArray::number(s.expected.rows)));
        hash.addData(QByteArrayView("\x04"));
    }
    return hash.result();
}

QString ClientBatch::subjectOf(const QObject* sender, QStringView what) {
    // A number of the object's own rather than its address, which a later object may be given.
    static std::atomic<qint64> senders{0};
    static const char* const Property = "ordixBatchSender";
    QVariant number = sender->property(Property);
    if (!number.isValid()) {
        number = ++senders;
        const_cast<QObject*>(sender)->setProperty(Property, number);
    }
    return u"sender:" + QString::number(number.toLongLong()) + u':' +
           QString::fromLatin1(sender->metaObject()->className()) + u':' + what;
}

QString ClientBatch::lastingOf(const QString& subject) {
    // "sender:<number of this run>:<class>:<what>" outlives the run as "<class>:<what>".
    static const QRegularExpression Sender(QStringLiteral("^sender:\\d+:"));
    QString lasting = subject;
    return lasting.remove(Sender);
}

BatchOutcome ClientBatch::outcome(ConnectionPool& pool, qint64 id) {
    // The server answers for the batches of this user's earlier sessions too (a client started or
    // logged in again), waiting while one still runs: a receipt read now could miss one that runs.
    const WireAnswer answer = pool.lease()->function(QString::fromLatin1(BatchOutcome::Function), {id});
    std::optional<BatchOutcome> outcome = BatchOutcome::fromValue(answer.value);
    if (!outcome) throw WireError::transport(QStringLiteral("unreadable outcome of batch %1").arg(id));
    if (outcome->state == BatchOutcome::State::Done)
        outcome->rows = qMax<qint64>(0, outcome->rows - ReceiptRows);
    // The server no longer knows it: it runs no more, and its receipt tells.
    if (outcome->state == BatchOutcome::State::Forgotten) outcome = receipt(pool, id);
    pool.settled(id);
    return *outcome;
}

bool ClientBatch::tryRun(const ui::MessageText* failure, QWidget* parent, const char* file, int line) {
    return QueryFailure::guard([this, file, line] { Exec(file, line); }, failure, parent);
}

qsizetype ClientBatch::failedStatement(const WireError& error) {
    if (error.errorClass() != WireError::Class::Sql && error.errorClass() != WireError::Class::NothingChanged)
        return -1;
    return error.failedStatement();
}
