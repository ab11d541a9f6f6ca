// The messaging library's windows for the client's registry: the session's instant-message window
// under the tool name "SendMessageToUsers" (TdmNormal makes it through messagewindow.h).
#pragma once

#include "messagetiming.h"

class WindowRegistry;

namespace messaging {

void registerWindows(WindowRegistry& registry, MessageTiming timing = {});

}  // namespace messaging
