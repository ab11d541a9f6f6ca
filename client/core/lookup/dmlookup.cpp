// The data modules' lookup-list members, defined beside the lookup lists so that dm/ includes none
// of the folders built on it.
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lookup/lookuplists.h"

void TdmNormal::FillBaseInfoCombo(QComboBox& combo, int moduleCode, int typeId, int mode, bool append,
                                  QString& selectedCode) {
    if (m_lookups) m_lookups->FillBaseInfoCombo(combo, moduleCode, typeId, mode, append, selectedCode);
}

void TdmNormal::FillComboByTypeId(QComboBox& combo, int typeId) {
    LookupLists::FillComboByTypeId(cltQuery1, combo, typeId);
}

bool TdmNormal::BuildSortNoTree(QTreeWidget& tree, int, const QString& table, const QString& codeField,
                                const QString& textField, QStringList& codeList, int mode) {
    return LookupLists::BuildSortNoTree(cltQuery1, tree, table, codeField, textField, codeList, mode);
}

void TDM::FillBaseInfoCombo(QComboBox& combo, int moduleCode, int typeId, int mode, bool append,
                            QString& selectedCode) {
    m_lookups->FillBaseInfoCombo(combo, moduleCode, typeId, mode, append, selectedCode,
                                 LookupLists::Variant::Plain);
}
