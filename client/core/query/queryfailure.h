// What the user sees when a call to the server fails.
//
// A lost connection (refused, dropped, timed out) always reads "与服务器连接丢失！": that is what
// happened, whatever the call was doing. Any other failure (an SQL error, a refusal) shows the call
// site's own text when it has one, and otherwise the server's message, so a statement the server
// rejects is never passed off as a lost connection. The server's message is also logged (category
// "ordix.sql"), since a call site's own text does not show it.
#pragma once

#include <functional>

#include "dialogs.h"
#include "wireerror.h"

class QueryFailure {
public:
    // site: the call site's own message, or nullptr for the standard one.
    static void show(const WireError& error, const ui::MessageText* site = nullptr,
                     QWidget* parent = nullptr);

    // Runs work; a WireError it throws is shown as above. True when work ran through.
    static bool guard(const std::function<void()>& work, const ui::MessageText* site = nullptr,
                      QWidget* parent = nullptr);
};
