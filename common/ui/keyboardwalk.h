// Every window worked by the keyboard alone. A window's own Tab follows the order its widgets were
// made, stops on widgets a user cannot see, and a grid keeps Tab for itself, cell by cell and round
// from its last cell to its first: the buttons below it were out of reach. Enter on a focused button
// pressed it only in a dialog, and a window opened with the focus nowhere until a click.
// From here on, in every window of the program (a record form, a list, a picker, a calendar, a
// dialog, a settings page):
// - Tab and Shift+Tab go round the window's fields in reading order (ui::readingOrder): shown and
//   enabled ones only, each once, a grid or a list left by one press like any field (a cell being
//   edited still goes on to the next cell, and a memo types its tab on Ctrl+Tab);
// - every button is reached by Tab, one made to keep out of the focus too (it still takes none by a
//   click), and Enter (Return or the keypad's) presses the focused button;
// - a window that opens without a focus puts it into its first field, else its first stop.
// Once, at start-up; later calls do nothing, and nothing happens without a widget application.
#pragma once

namespace ui {

void walkEveryWindowByKeyboard();

}  // namespace ui
