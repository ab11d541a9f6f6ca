#include "shellwindows.h"

#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmhelpmain2015.h"
#include "tfmmainavig2015.h"
#include "tfmmydataini.h"
#include "tfmmyextrafile.h"
#include "tfmmyfunctnavig2014.h"
#include "tfmmynameinfocard.h"
#include "tfmmysysset.h"
#include "tfmmysysuserlicense.h"

namespace shell {

void registerWindows(WindowRegistry& registry) {
    registerModuleTraits(registry);
    registerRightsTraits(registry);
    registry.addToolWindow(tool::OpenHomeNavigator,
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
    registry.addToolWindow(tool::ShowMyInfoCard, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmMyNameInfoCard(dm);
    });
    // The settings hub: made once, placed and shown by TDM::ShowSystemSettings.
    registry.addToolWindow(tool::ShowSystemSettings,
                           [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmMySysSet(dm); });
    // The function navigator.
    registry.addToolWindow(tool::ShowFunctionNavigator, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmMyfunctnavig2014(dm);
    });
    // Data initialisation (-1006) and the usage wizard, whose start value comes first.
    registry.addSystemWindow(TFmMyDataIni::ModuleCode, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return makeDataInitialisationWindow(dm, c.windowMode);
    });
    registry.addToolWindow(tool::ShowUsageGuide, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        auto* w = new TFmhelpmain2015(dm);
        w->StartValue = c.kind;
        return w;
    });
}

}  // namespace shell
