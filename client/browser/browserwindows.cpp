#include "browserwindows.h"

#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmmobilemsg.h"
#include "tfmordixexplore.h"

namespace browser {

void registerWindows(WindowRegistry& registry) {
    registry.addSystemWindow(TFmOrdixexplore::ModuleCode, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmOrdixexplore(dm);
    });
    // A dialog, run modally by TDM::ShowSmsCenter.
    registry.addToolWindow(tool::ShowSmsCenter,
                           [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmmobilemsg(dm); });
}

}  // namespace browser
