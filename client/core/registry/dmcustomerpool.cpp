// The openers of the salesperson reassignment and the shared customer pool: both windows are
// registered by the customers library under the opener's name and run modally for one use.
#include <QHash>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"

ModuleContext TdmNormal::companiesContext(const QList<CompanyRef>& companies, int tableCode, int viewCode) {
    ModuleContext c;
    c.moduleCode = c.baseCode = c.tableCode = tableCode;
    c.viewCode = viewCode;
    c.values = {tableCode, viewCode};
    c.startView = viewCode;
    for (const CompanyRef& company : companies) {
        c.recordIds << company.id;
        c.recordNames << company.name;
    }
    return c;
}

QList<TdmNormal::CompanyRef> TdmNormal::companiesOf(const ModuleContext& context) {
    QList<CompanyRef> companies;
    for (qsizetype i = 0; i < context.recordIds.size(); ++i)
        companies.append({context.recordIds.at(i), context.recordNames.value(i)});
    return companies;
}

void TdmNormal::ShowSalesmanChange(const QList<CompanyRef>& companies, int tableCode, int viewCode) {
    if (!m_dataModule) return;
    ModuleContext c = companiesContext(companies, tableCode, viewCode);
    c.userName = m_dataModule->CurrentUserName;
    m_dataModule->ShowToolModal(tool::ShowSalesmanChange, c);
}

void TdmNormal::ShowSharedCustomerPool(const QList<CompanyRef>& companies, int tableCode, int viewCode) {
    if (!m_dataModule) return;
    ModuleContext c = companiesContext(companies, tableCode, viewCode);
    c.userName = m_dataModule->CurrentUserName;
    m_dataModule->ShowToolModal(tool::ShowSharedCustomerPool, c);
}

namespace {

// The company table of a code the two windows serve (own views included); empty for another.
QString companyTable(int tableCode) {
    switch (tableCode) {
        case 6061:
        case 6104:
            return QStringLiteral("tlcustomercom");
        case 6066:
        case 6105:
            return QStringLiteral("tlsalecustom");
        case 7002:
        case 6106:
            return QStringLiteral("tjsupplcust");
        default:
            return QString();
    }
}

}  // namespace

QList<TdmNormal::CompanyRef> TdmNormal::CompaniesById(const QString& ids, const QString& names,
                                                      int tableCode) {
    QList<qint64> numbers;
    for (const QString& text : ids.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = text.trimmed().toLongLong(&ok);
        if (ok && id > 0) numbers.append(id);
    }
    QList<CompanyRef> companies;
    if (numbers.isEmpty()) return companies;
    QHash<qint64, QString> read;
    bool haveRead = false;
    const QString table = companyTable(tableCode);
    if (!table.isEmpty()) {
        QStringList list;
        for (qint64 id : numbers) list << QString::number(id);
        TClientQuery& q = cltQuery7;
        q.Close();
        q.SQL = QStringLiteral("SELECT iID,sName FROM ") + table + QStringLiteral(" WHERE iID IN (") +
                list.join(u',') + u')';
        if (q.tryOpen()) {
            haveRead = true;
            for (; !q.Eof(); q.Next()) read.insert(q.field(u"iID").asInteger(), q.field(u"sName").asString());
            q.Close();
        }
    }
    const QStringList given = names.split(u',');
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (haveRead) {
            // A company deleted since the caller listed it is left out.
            if (read.contains(numbers[i])) companies.append({numbers[i], read.value(numbers[i])});
        } else {
            companies.append({numbers[i], given.size() == numbers.size() ? given[i] : QString()});
        }
    }
    return companies;
}

void TdmNormal::ShowSalesmanChange(const QString& ids, const QString& names, int tableCode, int viewCode) {
    ShowSalesmanChange(CompaniesById(ids, names, tableCode), tableCode, viewCode);
}

void TdmNormal::ShowSharedCustomerPool(const QString& ids, const QString& names, int tableCode,
                                       int viewCode) {
    ShowSharedCustomerPool(CompaniesById(ids, names, tableCode), tableCode, viewCode);
}
