// Tab in a memo box goes on, as from any other field. A text editor (QPlainTextEdit, QTextEdit) takes
// Tab as a character of its text, so a user who fills a form by Tab stopped in its memo and left a
// tab typed there. From here on every text editor of the application lets Tab and Shift+Tab pass
// the focus on to the next or the previous field, and types the tab character on Ctrl+Tab instead
// (an editor that is read-only types none). Once, at start-up.
#pragma once

namespace ui {

void tabLeavesEveryMemo();

}  // namespace ui
