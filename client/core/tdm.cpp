#include "tdm.h"

#include "documentnumbers.h"
#include "modulecatalogue.h"
#include "recordids.h"
#include "tdmnormal.h"

TDM::TDM(TdmNormal& dmNormal) : m_dmNormal(dmNormal) {
    for (auto& q : m_queries) q = std::make_unique<TMyClientQuery>(dmNormal.pool());
    // Module catalogue, record ids and document numbers.
    m_recordIds = std::make_unique<RecordIds>(dmNormal.pool());
    m_catalogue =
        std::make_unique<ModuleCatalogue>(dmNormal.pool(), CodecKeys::fromSettings(dmNormal.SettingsList));
    m_documentNumbers = std::make_unique<DocumentNumbers>(dmNormal.pool());
}

TDM::~TDM() = default;

// Module catalogue, record ids and document numbers.
int TDM::NextRecordId(int moduleNumber) const {
    return m_recordIds->NextRecordId(moduleNumber);
}

QString TDM::MakeDocumentNo(const QString& Prefix, int TableCode, int DateForm, int Sequence) const {
    return m_documentNumbers->MakeDocumentNo(Prefix, TableCode, DateForm, Sequence);
}
