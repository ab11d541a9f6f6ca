// A figure typed into a line cell through the grid's own editor, as a user types it at the
// keyboard, and the cell then left by one of the keys that leave a cell or by a click on another
// cell: what is typed must stay where it was typed, and nothing else may change.
#pragma once

#include <QLineEdit>
#include <QMetaType>
#include <QTableView>
#include <QTest>
#include <iterator>

#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"

namespace testkit {

enum class LeaveBy { Tab, ShiftTab, Enter, Right, Left, Up, Down, Click };
inline constexpr LeaveBy LeavingWays[] = {LeaveBy::Tab,  LeaveBy::ShiftTab, LeaveBy::Enter, LeaveBy::Right,
                                          LeaveBy::Left, LeaveBy::Up,       LeaveBy::Down,  LeaveBy::Click};
inline constexpr int LeavingWayCount = int(std::size(LeavingWays));

inline const char* nameOf(LeaveBy leave) {
    const char* const names[] = {"Tab", "Shift+Tab", "Enter", "Right", "Left", "Up", "Down", "a click"};
    return names[int(leave)];
}

// Leaves the cell whose editor is open, in the line of model row `row`: a key in the editor, or a
// click on the line's number (a cell that opens no editor and no product search).
inline void leaveCell(TFramEditSelPro& frame, QWidget& editor, int row, LeaveBy leave) {
    switch (leave) {
        case LeaveBy::Tab:
            QTest::keyClick(&editor, Qt::Key_Tab);
            break;
        case LeaveBy::ShiftTab:
            QTest::keyClick(&editor, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case LeaveBy::Enter:
            QTest::keyClick(&editor, Qt::Key_Return);
            break;
        case LeaveBy::Right:
            QTest::keyClick(&editor, Qt::Key_Right);
            break;
        case LeaveBy::Left:
            QTest::keyClick(&editor, Qt::Key_Left);
            break;
        case LeaveBy::Up:
            QTest::keyClick(&editor, Qt::Key_Up);
            break;
        case LeaveBy::Down:
            QTest::keyClick(&editor, Qt::Key_Down);
            break;
        case LeaveBy::Click: {
            const lines::LineGridModel& m = frame.model();
            QTest::mouseClick(frame.SG_Main->viewport(), Qt::LeftButton, {},
                              frame.SG_Main->visualRect(m.index(row, m.layout().rowNo)).center());
            break;
        }
    }
}

// Types `text` over the cell of the line in model row `row`, in the column of `key` ("INUMBER"),
// and leaves it; false when no editor opened over the cell. The form is made the active window
// first, so the editor has the keyboard focus as a user's has.
inline bool typeIntoCell(TFramEditSelPro& frame, int row, QStringView key, const QString& text,
                         LeaveBy leave) {
    QWidget* window = frame.window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return false;
    lines::LineGridModel& m = frame.model();
    const int column = m.column(key);
    if (row < 0 || row >= m.rowCount() || column < 0) return false;
    frame.SG_Main->setCurrentIndex(m.index(row, column));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : {frame.SpEdt_SZIn, frame.Edt_Input})
        if (e->isVisible()) editor = e;
    if (!editor || !editor->hasFocus()) return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    leaveCell(frame, *editor, row, leave);
    return true;
}

}  // namespace testkit

Q_DECLARE_METATYPE(testkit::LeaveBy)
