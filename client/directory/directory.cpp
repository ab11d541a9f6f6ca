#include "directory.h"

#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmcustomsourcenet.h"

namespace directory {

void registerWindows(WindowRegistry& registry) {
    // Modal, a new window for each opening.
    registry.addToolWindow(tool::ShowLeadsSearch, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmCustomSourceNet(dm);
    });
}

}  // namespace directory
