// A window worked by the keyboard alone (ui::walkEveryWindowByKeyboard), on a small window of each
// shape that trapped or lost the keys:
// - Tab goes round in reading order whatever order the widgets were made in, leaves a grid by one
//   press either way, passes over a hidden tab bar and a disabled button, reaches a button made to
//   keep out of the focus, and never comes to one field twice before it comes round;
// - a cell being edited keeps Tab for the grid (the next cell), a memo passes it on;
// - Enter or the keypad's Enter presses the focused push or tool button, in a plain window as in a
//   dialog; held down, once;
// - a window that opens without a focus starts in its first field; a message box keeps its default
//   button.
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "keyboardwalk.h"
#include "memotabs.h"
#include "testregistry.h"

namespace keyboardwalktest {

// Fields made bottom-up and right to left, laid out in a grid of rows: a name and a date on top, a
// grid of cells, a memo, a hidden tab bar, then the buttons 确定 (disabled here when asked) and 关闭.
struct Window {
    QWidget window;
    QLineEdit* date;
    QLineEdit* name;
    QTableWidget* grid;
    QPlainTextEdit* memo;
    QTabBar* hiddenTabs;
    QPushButton* close;
    QToolButton* ok;

    explicit Window(bool okEnabled = true) {
        auto* layout = new QGridLayout(&window);
        close = new QPushButton(QStringLiteral("关闭"), &window);
        // As a button made to leave the focus where it is when clicked.
        close->setFocusPolicy(Qt::NoFocus);
        ok = new QToolButton(&window);
        ok->setText(QStringLiteral("确定"));
        ok->setFocusPolicy(Qt::StrongFocus);
        ok->setEnabled(okEnabled);
        hiddenTabs = new QTabBar(&window);
        hiddenTabs->addTab(QStringLiteral("一"));
        hiddenTabs->addTab(QStringLiteral("二"));
        memo = new QPlainTextEdit(&window);
        grid = new QTableWidget(3, 3, &window);
        date = new QLineEdit(&window);
        name = new QLineEdit(QStringLiteral("王"), &window);
        // Its clear button is a part of it, no stop of its own.
        name->setClearButtonEnabled(true);
        for (auto [w, n] : {std::pair<QWidget*, const char*>{date, "date"},
                            {name, "name"},
                            {grid, "grid"},
                            {memo, "memo"},
                            {hiddenTabs, "hiddenTabs"},
                            {close, "close"},
                            {ok, "ok"}})
            w->setObjectName(QLatin1StringView(n));
        layout->addWidget(name, 0, 0);
        layout->addWidget(date, 0, 1);
        layout->addWidget(grid, 1, 0, 1, 2);
        layout->addWidget(memo, 2, 0, 1, 2);
        layout->addWidget(hiddenTabs, 3, 0, 1, 2);
        layout->addWidget(ok, 4, 0);
        layout->addWidget(close, 4, 1);
        hiddenTabs->hide();
    }
};

QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("nothing");
}

// The names Tab (or Shift+Tab) goes through from the focus, press by press, until it comes back to
// where it started or after 20 presses.
QStringList walk(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* start = QApplication::focusWidget();
    QStringList names;
    for (int press = 0; press < 20; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        names << focusName();
        if (QApplication::focusWidget() == start) break;
    }
    return names;
}

void showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

}  // namespace keyboardwalktest

class TestKeyboardWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        ui::tabLeavesEveryMemo();
        ui::walkEveryWindowByKeyboard();
        // Once only: a second call adds no second filter (a Tab would step twice).
        ui::walkEveryWindowByKeyboard();
    }

    void tabGoesRoundInReadingOrderAndOutOfTheGrid_data() {
        QTest::addColumn<bool>("okEnabled");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{QStringLiteral("date"), QStringLiteral("grid"),  QStringLiteral("memo"),
                              QStringLiteral("ok"),   QStringLiteral("close"), QStringLiteral("name")};
        QTest::newRow("Tab") << true << Qt::KeyboardModifiers() << all;
        QTest::newRow("Shift+Tab") << true << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                   << QStringList{QStringLiteral("close"), QStringLiteral("ok"),
                                                  QStringLiteral("memo"),  QStringLiteral("grid"),
                                                  QStringLiteral("date"),  QStringLiteral("name")};
        QStringList withoutOk = all;
        withoutOk.removeAll(QStringLiteral("ok"));
        QTest::newRow("a disabled button") << false << Qt::KeyboardModifiers() << withoutOk;
    }

    void tabGoesRoundInReadingOrderAndOutOfTheGrid() {
        QFETCH(bool, okEnabled);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QStringList, expected);
        keyboardwalktest::Window w(okEnabled);
        keyboardwalktest::showActive(w.window);
        // Opened without a focus: the first field in reading order, not the first made.
        QCOMPARE(keyboardwalktest::focusName(), QStringLiteral("name"));
        // The grid has a current cell, as one clicked into: Tab still leaves it.
        w.grid->setCurrentCell(2, 2);
        QCOMPARE(keyboardwalktest::walk(modifiers), expected);
    }

    void aCellBeingEditedKeepsTabForTheGrid() {
        keyboardwalktest::Window w;
        keyboardwalktest::showActive(w.window);
        w.grid->setFocus();
        w.grid->setItem(0, 0, new QTableWidgetItem);
        w.grid->setCurrentCell(0, 0);
        w.grid->editItem(w.grid->item(0, 0));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && w.grid->isAncestorOf(editor));
        QTest::keyClicks(editor, QStringLiteral("7"));
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(w.grid->item(0, 0)->text(), QStringLiteral("7"));
        QCOMPARE(w.grid->currentColumn(), 1);
        // Out of the cell, the next Tab leaves the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(keyboardwalktest::focusName(), QStringLiteral("memo"));
        QCOMPARE(w.memo->toPlainText(), QString());
    }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<int>("key");
        QTest::newRow("window, Return") << false << int(Qt::Key_Return);
        QTest::newRow("window, keypad Enter") << false << int(Qt::Key_Enter);
        QTest::newRow("dialog, Return") << true << int(Qt::Key_Return);
    }

    void enterPressesTheFocusedButton() {
        QFETCH(bool, dialog);
        QFETCH(int, key);
        keyboardwalktest::Window w;
        if (dialog) w.window.setWindowFlag(Qt::Dialog);
        keyboardwalktest::showActive(w.window);
        int okPressed = 0, closePressed = 0;
        connect(w.ok, &QToolButton::clicked, this, [&] { ++okPressed; });
        connect(w.close, &QPushButton::clicked, this, [&] { ++closePressed; });
        const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        w.ok->setFocus();
        QTest::keyClick(w.ok, Qt::Key(key), keypad);
        w.close->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.close, Qt::Key(key), keypad);
        QCOMPARE(okPressed, 1);
        QCOMPARE(closePressed, 1);
        // Held down: the repeats press nothing more.
        QKeyEvent repeat(QEvent::KeyPress, key, keypad, QString(), true);
        QApplication::sendEvent(w.close, &repeat);
        QCOMPARE(closePressed, 1);
        // Enter in a field presses no button of a plain window.
        w.name->setFocus();
        QTest::keyClick(w.name, Qt::Key(key), keypad);
        QCOMPARE(okPressed + closePressed, 2);
    }

    void aMessageBoxKeepsItsDefaultButton() {
        QMessageBox box(QMessageBox::Question, QStringLiteral("提示"), QStringLiteral("是否删除？"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        QTimer::singleShot(0, &box, [&box] {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Return);
        });
        QCOMPARE(box.exec(), int(QMessageBox::Cancel));
    }
};

ORDIX_TEST(TestKeyboardWalk)
#include "test_keyboardwalk.moc"
