// An editor widened to what it must show, within the window it sits in.
#pragma once

class QWidget;

namespace editorwidth {

// An editor that needs more room takes it as its minimum width. The window grows with it; a panel
// of fixed width (a side page) widens by what the editor gains, so its other editors keep their room.
// A minimum set below the editor's own (a combo box's widest item and its arrow) would let the
// layout squeeze it to that: an editor that needs no more than its own keeps it.
void growTo(QWidget& box, int needs);

}  // namespace editorwidth
