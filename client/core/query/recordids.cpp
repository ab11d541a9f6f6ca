#include "query/recordids.h"

#include <limits>

#include "query/clientcoremessages.h"
#include "query/connectionpool.h"
#include "query/queryfailure.h"
#include "wireclient.h"

namespace {

// One draw: the id the server's function answers, its failure (an answer that is no id too) marked
// as a draw's.
int drawn(ConnectionPool& pool, const QString& function, const QVariantList& args = {}) {
    try {
        const WireAnswer answer = pool.lease()->function(function, args);
        bool ok = false;
        const qint64 id = answer.value.toLongLong(&ok);
        if (!ok || id < -1 || id > std::numeric_limits<int>::max())
            throw WireError(WireError::Class::Sql, QStringLiteral("the server answered no record id"));
        return int(id);
    } catch (const WireError& e) {
        throw IdDrawError(e);
    }
}

}  // namespace

int RecordIds::NextRecordId(int moduleNumber) const {
    return reserve(moduleNumber, 1);
}

int RecordIds::reserve(int moduleNumber, int count) const {
    return drawn(m_pool, QStringLiteral("nextrecordid"), {moduleNumber, count});
}

int RecordIds::NextInisysId() const {
    return drawn(m_pool, QStringLiteral("nextinisysid"));
}

int RecordIds::reserveOrTell(int moduleNumber, int count, const ui::MessageText& site, QWidget* parent,
                             QString* told) const {
    int first = -1;
    std::pair<const ui::MessageText*, QStringList> failure{&site, {}};
    try {
        first = reserve(moduleNumber, count);
    } catch (const WireError& e) {
        failure = failureText(e, site);
    }
    // No record is stored under an id below 1.
    if (first > 0) return first;
    QueryFailure::showText(*failure.first, failure.second, parent);
    if (told) *told = ui::Dialogs::format(*failure.first, failure.second);
    return -1;
}

std::pair<const ui::MessageText*, QStringList> RecordIds::failureText(const WireError& error,
                                                                      const ui::MessageText& site) {
    QueryFailure::log(error);
    if (const ui::MessageText* cause = QueryFailure::causeText(error)) return {cause, {}};
    const QString words = QueryFailure::serverWords(error);
    if (!words.isEmpty()) return {&client::msg::ServerError, {words}};
    return {&site, {}};
}

std::pair<const ui::MessageText*, QStringList> RecordIds::failureText(const WireError* error,
                                                                      const ui::MessageText& site) {
    if (!error) return {&site, {}};
    return failureText(*error, site);
}
