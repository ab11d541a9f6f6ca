#include "query/uniquenumber.h"

#include "query/clientbatch.h"
#include "wireerror.h"

namespace uniquenumber {

qsizetype addCheck(ClientBatch& batch, const QString& table, const QString& column, const QString& number,
                   qint64 id, const QString& idColumn) {
    const qsizetype index = batch.count();
    ClientParams& p = batch.add(
        QStringLiteral("UPDATE %1 SET %2=%2 WHERE %2=:agNumber AND %3<>:agID").arg(table, column, idColumn),
        RowExpectation::exactly(0));
    p[u"agNumber"] = number;
    p[u"agID"] = id;
    return index;
}

bool taken(const WireError& error, qsizetype check) {
    return check >= 0 && error.errorClass() == WireError::Class::NothingChanged &&
           ClientBatch::failedStatement(error) == check;
}

bool renumber(int attempt, qint64& id, QString& number, const std::function<QString(qint64)>& numberOf,
              const std::function<qint64()>& nextId) {
    constexpr int Attempts = 4;
    if (attempt >= Attempts) return false;
    if (attempt > 0 || numberOf(id) == number.trimmed()) {
        const qint64 fresh = nextId();
        if (fresh < 0) return false;
        id = fresh;
    }
    number = numberOf(id);
    return true;
}

}  // namespace uniquenumber
