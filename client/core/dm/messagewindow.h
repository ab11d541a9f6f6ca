// MessageWindow: what the connection data module asks of the instant-message window, which lives in
// the messaging library above the client's core. The library registers the window's maker under
// the tool name "SendMessageToUsers"; TdmNormal makes one window per session on first use, keeps
// it until the shared data module goes and drives it through this interface only.
#pragma once

#include <QString>

class QWidget;

class MessageWindow {
public:
    virtual ~MessageWindow() = default;

    virtual QWidget* widget() = 0;
    // The text to the named users (one name, or names each followed by ","; empty: every listed
    // user), or to the user id for modes 0 and above. Modes: 0 and -1 show the window, 1 shows it
    // once (the first showing connects) and leaves it hidden, -2 sends at once while hidden, -3 the
    // same without turning an undelivered report into a note.
    virtual void SendMessageToUsers(const QString& text, const QString& names, int userId, int mode) = 0;
};
