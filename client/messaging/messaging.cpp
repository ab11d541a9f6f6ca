#include "messaging.h"

#include "registry/windowregistry.h"
#include "tfmmyqdmsg.h"

namespace messaging {

void registerWindows(WindowRegistry& registry, MessageTiming timing) {
    registry.addToolWindow(
        QStringLiteral("SendMessageToUsers"),
        [timing](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmMyQDMSG(dm, timing); });
}

}  // namespace messaging
