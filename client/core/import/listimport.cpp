#include "import/listimport.h"

#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "import/importmessages.h"

namespace listimport {

namespace {

constexpr int ImportPosition = 9;

bool mayImport(const TDM& dm, const QString& rights, bool adminPasses, QWidget* parent) {
    if (adminPasses && RightsCheck::isAdministrator(dm.CurrentUserName)) return true;
    if (RightsCheck::granted(rights, ImportPosition)) return true;
    ui::Dialogs::show(parent, client::msg::ImportNoRight);
    return false;
}

}  // namespace

bool offersImport(int moduleCode) {
    static constexpr int codes[] = {6012, 6013, 6019, 6032, 6040, 6056, 6061, 6066, 6067,
                                    6068, 6069, 6104, 6108, 7001, 7002, 7003, 7015};
    for (int c : codes)
        if (c == moduleCode) return true;
    return false;
}

bool offersContactImport(int moduleCode) {
    return moduleCode == 6061 || moduleCode == 6104;
}

int importRecords(TDM& dm, const QString& rights, const QString& tableName, const QString& caption,
                  int sortTypeId, int baseModuleCode, int moduleCode, const std::function<void()>& showToday,
                  QWidget* parent) {
    if (!mayImport(dm, rights, true, parent)) return 0;
    const int result =
        dm.dmNormal().ShowExcelImport(tableName, caption, sortTypeId, baseModuleCode, moduleCode, parent);
    if (result == 10 && showToday) showToday();
    return result;
}

int importContacts(TDM& dm, const QString& rights, QWidget* parent) {
    if (!mayImport(dm, rights, false, parent)) return 0;
    return dm.dmNormal().ShowExcelImport(QStringLiteral("tlcustlm"), QStringLiteral("客户联系人"), 6511, 6067,
                                         6067, parent);
}

}  // namespace listimport
