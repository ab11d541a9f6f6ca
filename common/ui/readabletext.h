// Disabled text that still reads. The style's disabled text is light grey on grey (#bebebe on
// #efefef, 1.6:1), so a value a user may not change (a locked record's editors, a date editor
// disabled until its user may act) could hardly be read. The application's palette takes darker
// disabled text instead, for every kind of editor, caption and button of every window.
#pragma once

#include <QColor>
#include <QPalette>

namespace ui {

// The contrast ratio of two colours by their relative luminance, 1 to 21.
double contrast(const QColor& a, const QColor& b);
// The palette whose disabled text roles (Text on Base, ButtonText on Button, WindowText on Window)
// lie a third of the way from the enabled text towards the disabled background, so they still look
// disabled, and read at 4.5:1 or more against it (else the enabled text is kept).
QPalette withReadableDisabledText(QPalette palette);
// The text colour nearest to `text` that reads at 4.5:1 or more on `back`: `text` itself when it
// does, else `text` moved towards black or white, whichever reads on that background. For text a
// window paints itself (cards, calendar cells), where no palette decides the colour.
QColor readableOn(const QColor& text, const QColor& back);
// The red of a total or a warning in a list: pure red reads at 4:1 on white; this one reads at
// 4.5:1 or more on white, on a light grey and on a selected row's light blue.
QColor readableRed();
// That palette also darkens the selection's highlight until its text reads at 4.5:1.
// Sets that palette as the application's. Once, after the application object is made.
void useReadableDisabledText();

}  // namespace ui
