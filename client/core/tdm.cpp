#include "tdm.h"

#include "tdmnormal.h"

TDM::TDM(TdmNormal& dmNormal) : m_dmNormal(dmNormal) {
    for (auto& q : m_queries) q = std::make_unique<TMyClientQuery>(dmNormal.pool());
}

TDM::~TDM() = default;
