#include "shellwindows.h"

#include "registry/windowregistry.h"
#include "tfmmainavig2015.h"
#include "tfmmyextrafile.h"

namespace shell {

void registerWindows(WindowRegistry& registry) {
    registry.addToolWindow(QStringLiteral("OpenHomeNavigator"),
                           [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmmainavig2015(dm); });
    // My files.
    registry.addSpecialList(TFmmyextrafile::ModuleNo, makeMyFilesWindow);
}

}  // namespace shell
