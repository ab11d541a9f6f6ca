// Windows kept while a handler of theirs waits in a nested loop. A handler that runs a modal window
// (a tool, a record form, a picker, a message box, a menu by exec()) waits inside that window's event
// loop, and comes back to its own window when the modal one closes. Qt blocks the user's clicks on
// the windows behind, but not every press: assistive technology presses a button of a blocked
// window, and code can close a window from a timer or a signal. A window closed or deleted (later)
// meanwhile used to go at once, inside the nested loop, and the handler came back into freed memory.
//
// So, once a modal window or a popup is up, every window that was there before it (any of them may
// hold the handler that waits) is held: its close is put off, and so is a deletion posted for it
// (deleteLater, a window that goes on close), until no window shown since that it was there for is
// up any more; then the close or deletion is done as it was asked. Windows opened from the modal
// window itself, or beside it, close as always, and so does the modal window; so does a popup (a
// menu, a picker's list), which a close only hides and which, held open, takes every key and click.
#pragma once

namespace ui {

// Holds closes as above. Once per application object; later calls do nothing, and nothing happens
// without a widget application.
void holdClosesUnderNestedLoops();

}  // namespace ui
