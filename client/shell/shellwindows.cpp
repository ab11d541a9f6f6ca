#include "shellwindows.h"

#include "registry/windowregistry.h"
#include "tfmmainavig2015.h"

namespace shell {

void registerWindows(WindowRegistry& registry) {
    registry.addToolWindow(QStringLiteral("OpenHomeNavigator"),
                           [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmmainavig2015(dm); });
}

}  // namespace shell
