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

qint64 ClientBatch::Exec() {
    m_rowsAffected = 0;
    if (m_statements.empty()) return 0;
    QList<BatchStatement> out;
    for (const Statement& s : m_statements) out.append({s.text, s.params.toSqlParams(), s.expected});
    m_sentId = m_pool.nextBatchId();
    m_rowsAffected = m_pool.lease()->batch(out, m_sentId);
    m_statements.clear();
    return m_rowsAffected;
}

qint64 ClientBatch::ExecFindingOut(qint64& unsettled) {
    unsettled = 0;
    try {
        return Exec();
    } catch (const WireError& lost) {
        if (!lost.isUnanswered()) throw;
        BatchOutcome found;
        try {
            found = outcome(m_pool, m_sentId);
        } catch (const WireError&) {
            unsettled = m_sentId;
            throw lost;
        }
        switch (found.state) {
            case BatchOutcome::State::Done:
                m_statements.clear();
                m_rowsAffected = found.rows;
                return m_rowsAffected;
            case BatchOutcome::State::Failed:
                throw *found.error;
            case BatchOutcome::State::Forgotten:
                unsettled = m_sentId;
                throw lost;
            case BatchOutcome::State::NotRun:
                break;
        }
        throw;
    }
}

BatchOutcome ClientBatch::outcome(ConnectionPool& pool, qint64 id) {
    const WireAnswer answer = pool.lease()->function(QString::fromLatin1(BatchOutcome::Function), {id});
    const std::optional<BatchOutcome> outcome = BatchOutcome::fromValue(answer.value);
    if (!outcome) throw WireError::transport(QStringLiteral("unreadable outcome of batch %1").arg(id));
    return *outcome;
}

bool ClientBatch::tryRun(const ui::MessageText* failure, QWidget* parent) {
    return QueryFailure::guard([this] { Exec(); }, failure, parent);
}

qsizetype ClientBatch::failedStatement(const WireError& error) {
    if (error.errorClass() != WireError::Class::Sql && error.errorClass() != WireError::Class::NothingChanged)
        return -1;
    return error.failedStatement();
}
