#include "query/clientbatch.h"

#include "query/connectionpool.h"
#include "query/queryfailure.h"
#include "wireclient.h"
#include "wireerror.h"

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
    const QString place = QString::fromUtf8(file) + u':' + QString::number(line);
    settleEarlier(place);
    QList<BatchStatement> out;
    for (const Statement& s : m_statements) out.append({s.text, s.params.toSqlParams(), s.expected});
    m_sentId = m_pool.nextBatchId();
    const QByteArray token = m_pool.token();
    m_pool.beforeBatch();
    try {
        m_rowsAffected = m_pool.lease()->batch(out, m_sentId);
    } catch (const WireError& lost) {
        if (!lost.isUnanswered()) throw;
        // Kept before the asking, which takes it back once it has an answer.
        m_pool.keepUnsettled({m_sentId, token, place});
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
                // Asked again by the next batch from here, which is then told it cannot be known.
                m_pool.keepUnsettled({m_sentId, token, place});
                throw lost.unsettled(m_sentId);
            case BatchOutcome::State::NotRun:
                throw lost;
        }
    }
    m_statements.clear();
    return m_rowsAffected;
}

void ClientBatch::settleEarlier(const QString& place) {
    for (const ConnectionPool::UnsettledBatch& earlier : m_pool.unsettledFrom(place)) {
        BatchOutcome found;
        try {
            found = outcome(m_pool, earlier.id);
        } catch (const WireError& e) {
            if (e.isConnectionLost()) throw e.unsettled(earlier.id);
            throw;
        }
        switch (found.state) {
            case BatchOutcome::State::Done:
                throw WireError::earlier(WireError::Class::EarlierStored, earlier.id);
            case BatchOutcome::State::Forgotten:
                throw WireError::earlier(WireError::Class::EarlierUnknown, earlier.id);
            case BatchOutcome::State::Failed:
            case BatchOutcome::State::NotRun:
                break;
        }
    }
}

BatchOutcome ClientBatch::outcome(ConnectionPool& pool, qint64 id) {
    // The server keeps outcomes per session: under another one it would take the id for one that
    // never came.
    const std::optional<ConnectionPool::UnsettledBatch> kept = pool.unsettled(id);
    if (kept && kept->token != pool.token()) {
        pool.settled(id);
        return BatchOutcome::of(BatchOutcome::State::Forgotten);
    }
    const WireAnswer answer = pool.lease()->function(QString::fromLatin1(BatchOutcome::Function), {id});
    const std::optional<BatchOutcome> outcome = BatchOutcome::fromValue(answer.value);
    if (!outcome) throw WireError::transport(QStringLiteral("unreadable outcome of batch %1").arg(id));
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
