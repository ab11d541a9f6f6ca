#include "shellwindows.h"

#include "registry/windowregistry.h"
#include "tfmmainavig2015.h"
#include "tfmmyfunctnavig2014.h"
#include "tfmordixexplore.h"

namespace shell {

void registerWindows(WindowRegistry& registry) {
    registry.addToolWindow(QStringLiteral("OpenHomeNavigator"),
                           [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmmainavig2015(dm); });
    // The home page's browser tab (system code -1) and the function navigator.
    registry.addSystemWindow(TFmOrdixexplore::ModuleCode, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmOrdixexplore(dm);
    });
    registry.addToolWindow(
        QStringLiteral("ShowFunctionNavigator"),
        [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmMyfunctnavig2014(dm); });
}

}  // namespace shell
