#include "customquery.h"

#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmmysetseltitle.h"
#include "tfmselffield.h"
#include "tfmutlmultsearch.h"

namespace customquery {

void registerWindows(WindowRegistry& registry) {
    registry.addToolWindow(tool::EditCustomFieldCaptions, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmSelfField(dm, c.moduleCode, c.kind);
    });
    registry.addToolWindow(tool::AskCustomTitle, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmMySetseltitle(dm, c.moduleCode, c.kind, c.text);
    });
    registry.addToolWindow(tool::ShowMultiSearch, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmUtlmultsearch(dm, c.moduleCode, c.rights, c.text);
    });
}

}  // namespace customquery
