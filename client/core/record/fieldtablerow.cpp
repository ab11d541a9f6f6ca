#include "record/fieldtablerow.h"

#include <QStringList>

#include "query/clientbatch.h"
#include "record/recordsession.h"

FieldTableRow::FieldTableRow(QString table, std::span<const FieldSpec> fields)
    : m_table(std::move(table)), m_fields(fields) {}

void FieldTableRow::setIdentity(qint64 id, QString number) {
    m_id = id;
    m_number = std::move(number);
}

const FieldSpec* FieldTableRow::field(const QString& column) const {
    for (const FieldSpec& f : m_fields)
        if (column.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

bool FieldTableRow::setColumns(const QString& category, const QList<std::pair<QString, QVariant>>& columns) {
    for (const auto& [column, value] : columns)
        if (!field(column)) return false;
    m_category = category;
    m_columns = columns;
    return true;
}

void FieldTableRow::addInsert(ClientBatch& batch) const {
    const qsizetype bar = m_category.indexOf(u'|');
    QStringList names{QStringLiteral("iID"), QStringLiteral("sSortNo"), QStringLiteral("sNo"),
                      QStringLiteral("sSortName")};
    for (const auto& [column, value] : m_columns) names << column;
    QStringList params;
    for (const QString& n : names) params << u":a" + n;
    ClientParams& p = batch.add(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table, names.join(u','), params.join(u',')));
    p[u"aiID"] = m_id;
    p[u"asSortNo"] = (bar < 0 ? m_category : m_category.left(bar)).trimmed();
    p[u"asNo"] = m_number;
    p[u"asSortName"] = bar < 0 ? QString() : m_category.mid(bar + 1).trimmed();
    for (const auto& [column, value] : m_columns)
        p[QString(u"a" + column)] = RecordSession::param(*field(column), value);
}
