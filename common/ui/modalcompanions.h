// Windows that a modal window opens to be used beside it. A window run modally (a record form, a
// dialog) blocks every other window of the program but those it owns; a window it opens as a top
// level of its own, to be worked in while it stays open (the print window of a contract's text, a
// search tool), was blocked with the rest until the modal window closed: typing, its buttons and its
// menus did nothing. Such a window, shown while a modal window is up, becomes that window's
// companion: the window system takes it as the modal window's own, so it takes input and stands
// above it; when the modal window goes, the companion passes to the modal window then on top, or is
// a free window again.
#pragma once

class QWidget;

namespace ui {

// Makes every top-level window shown without a parent while a modal window is up (a window or a
// dialog that is not modal itself) a companion of the modal window on top. Once per application
// object; later calls do nothing, and nothing happens without a widget application.
void keepCompanionsOfModalWindows();

// For a window that was already open behind a modal window shown since: it becomes the modal
// window's companion now, so it can be used again. Nothing when no modal window blocks it.
void joinModalWindow(QWidget& window);

}  // namespace ui
