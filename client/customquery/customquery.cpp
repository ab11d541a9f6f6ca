#include "customquery.h"

#include "registry/windowregistry.h"
#include "tfmmysetseltitle.h"
#include "tfmselffield.h"
#include "tfmutlmultsearch.h"

namespace customquery {

namespace {

// What the openers hand over, by position (registry/dmcustomquery.cpp, registry/tdmopeners.cpp).
int value(const ModuleContext& c, int index) {
    return index < c.values.size() ? c.values[index] : 0;
}
QString text(const ModuleContext& c, int index) {
    return index < c.texts.size() ? c.texts[index] : QString();
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    registry.addToolWindow(QStringLiteral("EditCustomFieldCaptions"),
                           [](TDM& dm, const ModuleContext& c) -> QWidget* {
                               return new TFmSelfField(dm, value(c, 0), value(c, 1));
                           });
    registry.addToolWindow(QStringLiteral("AskCustomTitle"), [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmMySetseltitle(dm, value(c, 0), value(c, 1), text(c, 0));
    });
    registry.addToolWindow(QStringLiteral("ShowMultiSearch"),
                           [](TDM& dm, const ModuleContext& c) -> QWidget* {
                               return new TFmUtlmultsearch(dm, value(c, 0), c.rights, text(c, 0));
                           });
}

}  // namespace customquery
