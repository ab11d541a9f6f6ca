#include "dm/documentnumbers.h"

#include "query/tclientquery.h"
#include "wireerror.h"

namespace {

struct Prefix {
    int tableCode;
    const char* prefix;
};

// Used only when the caller's prefix is blank.
const Prefix DefaultPrefixes[] = {
    {6015, "CP-"},  {6061, "KU-"},  {6067, "KU-"},  {6066, "JXS-"},
    {6068, "JXS-"}, {6069, "GYS-"}, {7002, "GYS-"},
};

// What the record forms and tools of each table pass. Tables absent here, and 6015, 6061, 6066 and
// 7002, pass an empty prefix.
const Prefix RecordPrefixes[] = {
    {4990, "WD-"}, {6012, "FW-"}, {6013, "RY-"}, {6016, "WD-"}, {6017, "BJ-"}, {6019, "SW-"}, {6022, "TS-"},
    {6023, "TH-"}, {6025, "XS-"}, {6028, "ZH-"}, {6031, "SK-"}, {6032, "WP-"}, {6033, "LY-"}, {6034, "XH-"},
    {6035, "CL-"}, {6036, "YC-"}, {6037, "RD-"}, {6038, "LF-"}, {6040, "GZ-"}, {6041, "YX-"}, {6043, "HY-"},
    {6051, "BB-"}, {6052, "PG-"}, {6054, "FZ-"}, {6056, "HF-"}, {6057, "XZ-"}, {6063, "BD-"}, {6064, "CX-"},
    {6065, "ZP-"}, {6067, "LM"},  {6068, "LM"},  {6069, "LM"},  {6071, "RK-"}, {6072, "CK-"}, {6073, "KP-"},
    {6075, "BQ"},  {6076, "GG"},  {6079, "SK-"}, {6082, "HC-"}, {6085, "TJ-"}, {6087, "FZ-"}, {6089, "YB"},
    {6094, "RZ-"}, {6095, "RZ-"}, {6096, "QG-"}, {6098, "DB-"}, {6099, "ZZ-"}, {6100, "JG-"}, {6114, "SJ-"},
    {7001, "HX-"}, {7003, "CP"},  {7005, "HZ-"}, {7006, "BG-"}, {7007, "HJ-"}, {7013, "TK-"}, {7014, "TK-"},
    {7015, "HC-"}, {7017, "HZ-"}, {7018, "HJ-"}, {7019, "BG-"}, {7020, "TK-"},
};

template <size_t N>
QString lookUp(const Prefix (&table)[N], int tableCode) {
    for (const Prefix& p : table)
        if (p.tableCode == tableCode) return QLatin1String(p.prefix);
    return QString();
}

}  // namespace

DocumentNumbers::DocumentNumbers(ConnectionPool& pool, Today today)
    : m_pool(pool), m_today(today ? std::move(today) : Today([] { return QDate::currentDate(); })) {}

QString DocumentNumbers::defaultPrefix(int tableCode) {
    return lookUp(DefaultPrefixes, tableCode);
}

QString DocumentNumbers::recordPrefix(int tableCode) {
    return lookUp(RecordPrefixes, tableCode);
}

QString DocumentNumbers::compose(const QString& prefix, int tableCode, const QDate& date, int dateForm,
                                 qint64 sequence) {
    QString day;
    if (dateForm == 0)
        day = date.toString(QStringLiteral("yyMMdd"));
    else if (dateForm == 1)
        day = date.toString(QStringLiteral("yyyy-MM-dd"));
    else
        return QString();
    const QString head = prefix.trimmed().isEmpty() ? defaultPrefix(tableCode) : prefix;
    return head % day % u'-' % QStringLiteral("%1").arg(sequence, 6, 10, QLatin1Char('0'));
}

QString DocumentNumbers::MakeDocumentNo(const QString& Prefix, int TableCode, int DateForm,
                                        qint64 Sequence) const {
    if (DateForm != 0 && DateForm != 1) return QString();
    qint64 sequence = Sequence;
    if (Sequence <= 0) {
        TClientQuery q(m_pool);
        q.SQL = QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:SerNo");
        q.param(u"SerNo") = TableCode;
        try {
            q.Open();
        } catch (const WireError&) {
            return QString();
        }
        sequence = q.Eof() ? 0 : q.field(u"iValue").asInteger() + 1;
    }
    const QString number = compose(Prefix, TableCode, m_today(), DateForm, sequence);
    if (Sequence <= 0 && !number.isEmpty()) {
        const QMutexLocker locked(&m_previewsLock);
        // A long session's previews: the oldest are of windows long closed.
        constexpr qsizetype Kept = 4096;
        if (m_previews.size() >= Kept) m_previews.clear();
        m_previews.insert(number, {Prefix, TableCode, DateForm, sequence});
    }
    return number;
}

bool DocumentNumbers::isPreview(const QString& number) const {
    const QMutexLocker locked(&m_previewsLock);
    return m_previews.contains(number.trimmed());
}

QString DocumentNumbers::numberForId(const QString& shown, qint64 id, const QList<qint64>& ownIds) const {
    Preview made;
    {
        const QMutexLocker locked(&m_previewsLock);
        const auto it = m_previews.constFind(shown.trimmed());
        if (it == m_previews.cend()) return shown;
        made = *it;
    }
    if (made.sequence == id || ownIds.contains(made.sequence)) return shown;
    return compose(made.prefix, made.tableCode, m_today(), made.dateForm, id);
}

DocumentNumbers::BlockNumber DocumentNumbers::blockNumber(
    const QString& shown, qint64 first, const QList<qint64>& ownIds,
    const std::function<QString(qint64)>& ofFirst) const {
    const QString typed = shown.trimmed();
    if (typed.isEmpty()) return {ofFirst(first), true};
    if (isPreview(typed)) return {numberForId(typed, first, ownIds), true};
    return {typed, false};
}
