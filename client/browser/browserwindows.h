// What the browser library offers through the window registry: the home page (system code -1) and
// the SMS back-end window ("ShowSmsCenter").
#pragma once

class WindowRegistry;

namespace browser {

void registerWindows(WindowRegistry& registry);

}  // namespace browser
