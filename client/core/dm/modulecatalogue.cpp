#include "dm/modulecatalogue.h"

#include <QLoggingCategory>

#include "query/tclientquery.h"

Q_LOGGING_CATEGORY(lcCatalogue, "ordix.catalogue", QtWarningMsg)

namespace {

using Row = ModuleCatalogue::Row;

struct TextColumn {
    const char* name;
    QString Row::*member;
};
const TextColumn CodedColumns[] = {
    {"sTableName", &Row::sTableName}, {"sTableNameAli", &Row::sTableNameAli},
    {"sIDName", &Row::sIDName},       {"sSortNoName", &Row::sSortNoName},
    {"sFilter", &Row::sFilter},       {"sSqlTxt", &Row::sSqlTxt},
    {"sTopicName", &Row::sTopicName}, {"sDllName", &Row::sDllName},
    {"sDllFun", &Row::sDllFun},
};

struct IntColumn {
    const char* name;
    int Row::*member;
};
const IntColumn IntColumns[] = {
    {"iSerNo", &Row::iSerNo},
    {"iValue", &Row::iValue},
    {"iFilterOrSqlTxt", &Row::iFilterOrSqlTxt},
    {"iSortTypeNo", &Row::iSortTypeNo},
    {"iMgIndex", &Row::iMgIndex},
    {"iMysys", &Row::iMysys},
    {"iExoFM", &Row::iExoFM},
    {"ishow", &Row::ishow},
    {"iUnExtrs", &Row::iUnExtrs},
    {"iStatCurr", &Row::iStatCurr},
};

}  // namespace

ModuleCatalogue::ModuleCatalogue(ConnectionPool& pool, const CodecKeys& keys)
    : m_pool(pool), m_codec(keys.defaultKey), m_key(keys.catalogue) {}

std::optional<ModuleCatalogue::Row> ModuleCatalogue::row(int moduleNumber) const {
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral("SELECT * FROM TllMyTable_f WHERE iSerNo=:SerNo");
    q.param(u"SerNo") = moduleNumber;
    q.Open();
    if (q.Eof()) return std::nullopt;
    return rowOf(q);
}

ModuleCatalogue::Row ModuleCatalogue::rowOf(const TClientQuery& query) const {
    Row r;
    for (const IntColumn& c : IntColumns) {
        const QString name = QLatin1String(c.name);
        if (query.hasField(name)) r.*c.member = int(query.field(name).asInteger());
    }
    if (query.hasField(u"sOwnerSortNo")) r.sOwnerSortNo = query.field(u"sOwnerSortNo").asString();
    for (const TextColumn& c : CodedColumns) {
        const QString name = QLatin1String(c.name);
        if (!query.hasField(name)) continue;
        bool ok = true;
        r.*c.member = decode(query.field(name).asString(), &ok);
        if (!ok) {
            r.undecodable << name;
            qCWarning(lcCatalogue).noquote()
                << "module" << r.iSerNo << "column" << name << "holds no catalogue text; read as empty";
        }
    }
    return r;
}

QString ModuleCatalogue::decode(const QString& coded, bool* ok) const {
    const std::optional<QString> plain = m_codec.decode(coded, m_key);
    if (ok) *ok = plain.has_value();
    return plain.value_or(QString());
}

QString ModuleCatalogue::encode(const QString& plain) const {
    return m_codec.encode(plain, m_key);
}

QStringList ModuleCatalogue::codedColumns() {
    QStringList names;
    for (const TextColumn& c : CodedColumns) names << QLatin1String(c.name);
    return names;
}
