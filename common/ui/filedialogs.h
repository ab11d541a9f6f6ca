// File dialogs whose detail view can be read. The dialog opens at 600x416 with its name column
// taking nearly all of it: the size, the type and the date after it were cut to "…", and a user
// could not tell two files by their dates. Every file dialog the program shows (Qt's own, as the
// static getOpenFileName and getSaveFileName and a dialog made in place show it) keeps the columns
// after the name as wide as their captions and values, the name taking the rest, and opens wide
// enough to leave the name a readable width beside them, within the screen.
#pragma once

class QFileDialog;

namespace ui {

// Makes every file dialog shown from now on readable. Once per application object; later calls do
// nothing, and nothing happens without a widget application.
void keepFileDialogsReadable();

// The same for one dialog now (shown or not).
void makeReadable(QFileDialog& dialog);

}  // namespace ui
