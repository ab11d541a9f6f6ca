// What the user sees when a call to the server fails.
//
// A lost connection (refused, dropped, timed out) always reads "与服务器连接丢失！": that is what
// happened, whatever the call was doing. Any other failure (an SQL error, a refusal) shows the call
// site's own text when it has one, and otherwise the server's message, so a statement the server
// rejects is never passed off as a lost connection. The server's message is also logged (category
// "ordix.sql"), since a call site's own text does not show it. A failed draw of record ids is the
// exception (recordids.h): the server's refusal of one (a counter at its top, a module the user may
// not write into, too many ids lately) is told in the server's own words, which say whom to call,
// whatever the call site's text.
//
// Some failures are not the call's but the server's state, and the user has to act on them whatever
// the call was: the session ended (a restore, a restart: log in again), the server's disk is full or
// its storage failed (call the administrator; a read says the data could not be read, only a write
// that nothing was saved), the database is being backed up or restored (wait), the server is busy
// (a statement stopped at the server's time limit, or held up by another's save: try again later).
// So do the fates of a batch whose answer was lost (clientbatch.h): that it cannot be told whether
// it was stored, and, at the next press, that it was stored, or can no longer be told, and this
// press therefore stored nothing.
// These read the same everywhere, also where the call site has a text of its own. The server's
// message reaches the user only when it is written for one (Chinese); an English one is logged and
// its class's own text shown.
//
// One user action is told of each such cause once: a form that fills six lists and reads its
// record while the server is gone, or from a damaged database, shows one box, not seven. The calls
// after the first only log, until the action is over: the event loop it ran in (or an outer one)
// is back waiting, or the user presses a key or a button after the box closed.
#pragma once

#include <functional>

#include "dialogs.h"
#include "wireerror.h"

class QueryFailure {
public:
    // site: the call site's own message, or nullptr for the standard one.
    static void show(const WireError& error, const ui::MessageText* site = nullptr,
                     QWidget* parent = nullptr);
    // The lost connection's box, once per user action as above; for a caller that learnt of the
    // loss without a WireError at hand.
    static void showLostConnection(QWidget* parent = nullptr);

    // Runs work; a WireError it throws is shown as above. True when work ran through.
    // The text of a failure caused by the connection or the server's state (above); nullptr for a
    // failure of the call itself, which its call site words best.
    static const ui::MessageText* causeText(const WireError& error);
    // What the failure reads without a call site's text, short of the server's own words: its cause
    // or its class's own text.
    static const ui::MessageText& classText(const WireError& error);
    // What a failure reads where the call site has a text of its own for it: its cause, or else
    // the site's text. For a place that returns the text to be shown later.
    static const ui::MessageText& siteText(const WireError& error, const ui::MessageText& site);
    // The server's own words when it wrote them for the user (a refusal in Chinese), else empty.
    static QString serverWords(const WireError& error);
    // Whether a text is one of the causes above.
    static bool isCauseText(const ui::MessageText& text);
    // Shows a text chosen that way: a cause once per user action, as show() does.
    static void showText(const ui::MessageText& text, const QStringList& args = {},
                         QWidget* parent = nullptr);
    // The failure in words for a place that shows them itself (a line of a log pane, a box of its
    // own): its cause, the server's words when written for the user, or its class's own text. The
    // server's message is logged, as show() logs it.
    static QString userText(const WireError& error);
    // Shows a failure only when the server's state caused it, as show() does, and logs it: for a
    // read beside the user's work (a panel under a list) whose own failure is not worth a box,
    // but whose empty answer must not pass for no records when the server cannot serve.
    static void showCause(const WireError& error, QWidget* parent = nullptr);
    // Logs the server's message of a failure whose call site words it for the user itself.
    static void log(const WireError& error);

    static bool guard(const std::function<void()>& work, const ui::MessageText* site = nullptr,
                      QWidget* parent = nullptr);
};
