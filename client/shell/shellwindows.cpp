#include "shellwindows.h"

#include "registry/windowregistry.h"
#include "tfmmainavig2015.h"
#include "tfmmyextrafile.h"
#include "tfmmynameinfocard.h"
#include "tfmmysysset.h"
#include "tfmmysysuserlicense.h"

namespace shell {

void registerWindows(WindowRegistry& registry) {
    registry.addToolWindow(QStringLiteral("OpenHomeNavigator"),
                           [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmmainavig2015(dm); });
    // My files.
    registry.addSpecialList(TFmmyextrafile::ModuleNo, makeMyFilesWindow);
    // User administration: the dispatcher's modal instance, in the mode of the code it was opened by.
    for (int code : {TFmMySysUserLicense::UserList, TFmMySysUserLicense::FullAdministration})
        registry.addSystemWindow(code, [](TDM& dm, const ModuleContext& c) -> QWidget* {
            auto* w = new TFmMySysUserLicense(dm);
            w->ModeCode = c.moduleCode;
            return w;
        });
    registry.addToolWindow(QStringLiteral("ShowMyInfoCard"), [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmMyNameInfoCard(dm);
    });
    // The settings hub: made once, placed and shown by TDM::ShowSystemSettings.
    registry.addToolWindow(QStringLiteral("ShowSystemSettings"),
                           [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmMySysSet(dm); });
}

}  // namespace shell
