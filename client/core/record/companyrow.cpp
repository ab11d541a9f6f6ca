#include "record/companyrow.h"

#include "dm/documentnumbers.h"
#include "dm/recordservices.h"
#include "query/recordids.h"
#include "record/companyfields.h"
#include "wireerror.h"

CompanyRow::CompanyRow(const RecordServices& services, int moduleCode, QString table)
    : m_services(services), m_module(moduleCode), m_row(std::move(table), CompanyFields) {}

bool CompanyRow::reserve() {
    int id = -1;
    m_drawFailure.reset();
    try {
        id = m_services.recordIds.NextRecordId(m_module);
    } catch (const WireError& e) {
        m_drawFailure = e;
        id = -1;
    }
    if (id <= 0) return false;
    // A blank prefix takes the kind's own ("KU-" for customers).
    m_row.setIdentity(id, m_services.documentNumbers.MakeDocumentNo(QString(), m_module, 0, id));
    return true;
}
