#include "query/recordids.h"

#include <limits>

#include "query/clientcoremessages.h"
#include "query/connectionpool.h"
#include "query/queryfailure.h"
#include "wireclient.h"

namespace {

int idOf(const WireAnswer& answer) {
    bool ok = false;
    const qint64 id = answer.value.toLongLong(&ok);
    if (!ok || id < -1 || id > std::numeric_limits<int>::max())
        throw WireError(WireError::Class::Sql, QStringLiteral("the server answered no record id"));
    return int(id);
}

}  // namespace

int RecordIds::NextRecordId(int moduleNumber) const {
    return reserve(moduleNumber, 1);
}

int RecordIds::reserve(int moduleNumber, int count) const {
    return idOf(m_pool.lease()->function(QStringLiteral("nextrecordid"), {moduleNumber, count}));
}

int RecordIds::NextInisysId() const {
    return idOf(m_pool.lease()->function(QStringLiteral("nextinisysid")));
}

int RecordIds::reserveOrTell(int moduleNumber, int count, const ui::MessageText& site,
                             QWidget* parent) const {
    int first = -1;
    try {
        first = reserve(moduleNumber, count);
    } catch (const WireError& e) {
        const auto [text, args] = failureText(e, site);
        QueryFailure::showText(*text, args, parent);
        return -1;
    }
    if (first < 0) QueryFailure::showText(site, {}, parent);
    return first < 0 ? -1 : first;
}

std::pair<const ui::MessageText*, QStringList> RecordIds::failureText(const WireError& error,
                                                                      const ui::MessageText& site) {
    if (const ui::MessageText* cause = QueryFailure::causeText(error)) return {cause, {}};
    QueryFailure::log(error);
    const QString words = QueryFailure::serverWords(error);
    if (!words.isEmpty()) return {&client::msg::ServerError, {words}};
    return {&site, {}};
}

std::pair<const ui::MessageText*, QStringList> RecordIds::failureText(const WireError* error,
                                                                      const ui::MessageText& site) {
    if (!error) return {&site, {}};
    return failureText(*error, site);
}
