// The openers of the salesperson reassignment and the shared customer pool: both windows are
// registered by the customers library under the opener's name and run modally for one use.
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "registry/windowregistry.h"

ModuleContext TdmNormal::companiesContext(const QList<CompanyRef>& companies, int tableCode, int viewCode) {
    ModuleContext c;
    c.moduleCode = c.baseCode = c.tableCode = tableCode;
    c.viewCode = viewCode;
    c.values = {tableCode, viewCode};
    QStringList ids;
    for (const CompanyRef& company : companies) ids << QString::number(company.id);
    c.texts << ids.join(u',');
    for (const CompanyRef& company : companies) c.texts << company.name;
    return c;
}

QList<TdmNormal::CompanyRef> TdmNormal::companiesOf(const ModuleContext& context) {
    QList<CompanyRef> companies;
    if (context.texts.isEmpty()) return companies;
    const QStringList ids = context.texts.first().split(u',', Qt::SkipEmptyParts);
    for (int i = 0; i < ids.size(); ++i) companies.append({ids[i].toLongLong(), context.texts.value(i + 1)});
    return companies;
}

void TdmNormal::ShowSalesmanChange(const QList<CompanyRef>& companies, int tableCode, int viewCode) {
    if (!m_dataModule) return;
    ModuleContext c = companiesContext(companies, tableCode, viewCode);
    c.userName = m_dataModule->CurrentUserName;
    m_dataModule->ShowToolModal(QStringLiteral("ShowSalesmanChange"), c);
}

void TdmNormal::ShowSharedCustomerPool(const QList<CompanyRef>& companies, int tableCode, int viewCode) {
    if (!m_dataModule) return;
    ModuleContext c = companiesContext(companies, tableCode, viewCode);
    c.userName = m_dataModule->CurrentUserName;
    m_dataModule->ShowToolModal(QStringLiteral("ShowSharedCustomerPool"), c);
}
