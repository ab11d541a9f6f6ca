// The list window's two import entries of its Excel menu, over the import wizard: the module's
// own records ("导入Excel") and the contacts of customers ("相关联系人Excel导入").
//
// Both test position 9 (import) of the rights string of the list's module; "导入Excel" lets the
// user admin pass without it, the contacts import tests everyone. A refusal shows
// ImportNoRight and opens nothing.
#pragma once

#include <QString>
#include <functional>

class QWidget;
class TDM;

namespace listimport {

// The modules whose list offers "导入Excel" (MMN_PE_Inport).
bool offersImport(int moduleCode);
// The modules whose list offers "相关联系人Excel导入" (PMN_T_ComLmInport): customers and the
// own-customers view.
bool offersContactImport(int moduleCode);

// "导入Excel": the wizard for the list's table; when it returns 10 (records were written),
// showToday runs (the list's day view, so the list shows today's records). Returns the wizard's
// result, or 0 when refused.
int importRecords(TDM& dm, const QString& rights, const QString& tableName, const QString& caption,
                  int sortTypeId, int baseModuleCode, int moduleCode, const std::function<void()>& showToday,
                  QWidget* parent = nullptr);
// "相关联系人Excel导入": the wizard for customer contacts (tlcustlm, 6067, category type 6511); the
// list is not reloaded. Returns the wizard's result, or 0 when refused.
int importContacts(TDM& dm, const QString& rights, QWidget* parent = nullptr);

}  // namespace listimport
