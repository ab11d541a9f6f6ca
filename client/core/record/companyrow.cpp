#include "record/companyrow.h"

#include "dm/documentnumbers.h"
#include "dm/recordservices.h"
#include "query/clientbatch.h"
#include "query/recordids.h"
#include "record/companyfields.h"
#include "record/recordsession.h"
#include "wireerror.h"

namespace {

const FieldSpec* companyField(const QString& column) {
    for (const FieldSpec& f : CompanyFields)
        if (column.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

}  // namespace

CompanyRow::CompanyRow(const RecordServices& services, int moduleCode, QString table)
    : m_services(services), m_module(moduleCode), m_table(std::move(table)) {}

bool CompanyRow::reserve() {
    int id = -1;
    try {
        id = m_services.recordIds.NextRecordId(m_module);
    } catch (const WireError&) {
        id = -1;
    }
    if (id <= 0) return false;
    m_id = id;
    // A blank prefix takes the kind's own ("KU-" for customers).
    m_number = m_services.documentNumbers.MakeDocumentNo(QString(), m_module, 0, m_id);
    return true;
}

bool CompanyRow::setColumns(const QString& category, const QList<std::pair<QString, QVariant>>& columns) {
    for (const auto& [column, value] : columns)
        if (!companyField(column)) return false;
    m_category = category;
    m_columns = columns;
    return true;
}

void CompanyRow::addStatement(ClientBatch& batch) const {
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
        p[QString(u"a" + column)] = RecordSession::param(*companyField(column), value);
}
