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
    m_rowsAffected = m_pool.lease()->batch(out);
    m_statements.clear();
    return m_rowsAffected;
}

bool ClientBatch::tryRun(const ui::MessageText* failure, QWidget* parent) {
    return QueryFailure::guard([this] { Exec(); }, failure, parent);
}

qsizetype ClientBatch::failedStatement(const WireError& error) {
    if (error.errorClass() != WireError::Class::Sql && error.errorClass() != WireError::Class::NothingChanged)
        return -1;
    return error.failedStatement();
}
