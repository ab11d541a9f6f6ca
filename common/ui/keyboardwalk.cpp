#include "keyboardwalk.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

#include "readingorder.h"

namespace ui {

namespace {

bool plainKey(const QKeyEvent& key) {
    return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// A window a user works in: not a popup (a combo box's list, a menu, a completer), a tooltip or the
// like, whose keys are its own.
bool workWindow(const QWidget& w) {
    const Qt::WindowType type = w.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
}

// Where Tab is the focus widget's own: a memo that takes it as text (memos in this program pass it
// on, see memotabs.h), a grid's cell being edited (its editor goes on to the next cell). A web page
// is one stop, as a grid is: its own Tab kept the focus in it.
bool tabBelongsTo(const QWidget& focus) {
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(&focus))
        return !plain->tabChangesFocus() && !plain->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(&focus))
        return !rich->tabChangesFocus() && !rich->isReadOnly();
    for (const QWidget* up = focus.parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (auto* view = qobject_cast<const QAbstractItemView*>(up->parentWidget());
            view && up == view->viewport())
            return true;
    }
    return false;
}

// A button made to stay out of the focus (as a tool bar's, or so that a click leaves the focus in the
// field being typed in) was out of reach of the keyboard: such a one takes the focus by Tab still,
// never by a click. The buttons that are parts of another widget (a box's clear button, a
// calendar's arrows, a tab bar's scrollers, a cell's) stay as they are.
void reachByTab(QAbstractButton& button) {
    if (button.focusPolicy() != Qt::NoFocus || button.objectName().startsWith(QLatin1StringView("qt_")))
        return;
    for (const QWidget* up = button.parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<const QLineEdit*>(up) || qobject_cast<const QComboBox*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QTabBar*>(up) ||
            qobject_cast<const QCalendarWidget*>(up) ||
            (qobject_cast<const QAbstractScrollArea*>(up) && !qobject_cast<const QScrollArea*>(up)))
            return;
    button.setFocusPolicy(Qt::TabFocus);
}

class KeyboardWalk : public QObject {
public:
    explicit KeyboardWalk(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("ui_keyboardWalk"));
    }

protected:
    // The application's filter sees every object, the web engine's too, some of them from code built
    // without type information, whose type the sanitizer's member-call check cannot read: only the
    // widgets among them are looked at.
    __attribute__((no_sanitize("vptr"))) bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::KeyPress:
                return keyPressed(*w, *static_cast<QKeyEvent*>(event));
            case QEvent::Polish:
                if (auto* button = qobject_cast<QAbstractButton*>(w)) reachByTab(*button);
                return false;
            case QEvent::Show:
                if (w->isWindow() && workWindow(*w)) {
                    focusOnOpening(*w);
                    // Once the window's own showing is done: it may have hidden the field or laid
                    // the window out anew.
                    QMetaObject::invokeMethod(
                        w, [w] { focusOnOpening(*w); }, Qt::QueuedConnection);
                }
                return false;
            default:
                return false;
        }
    }

private:
    static bool keyPressed(QWidget& w, QKeyEvent& key) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !plainKey(key)) return false;
        // The key as it reaches the focus; once it went up to the widgets holding it, the focus had
        // its say. A key a field hands on to its holder (a date editor's Tab) is taken there.
        if (!w.hasFocus() && (key.spontaneous() || !w.isAncestorOf(focus))) return false;
        switch (key.key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                return tab(*focus, key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return press(w, key);
            default:
                return false;
        }
    }

    static bool tab(QWidget& focus, bool next) {
        QWidget* window = focus.window();
        if (!window || !workWindow(*window) || tabBelongsTo(focus)) return false;
        if (focusInReadingOrder(*window, next)) return true;
        // The focus in no stop (the window itself, a widget taken by a click only): the first one,
        // or the last going back.
        const QList<QWidget*> stops = readingOrder(*window);
        if (stops.isEmpty()) return false;
        (next ? stops.first() : stops.last())->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    static bool press(QWidget& w, const QKeyEvent& key) {
        if (!w.hasFocus() || !w.isEnabled()) return false;
        auto* push = qobject_cast<QPushButton*>(&w);
        auto* tool = push ? nullptr : qobject_cast<QToolButton*>(&w);
        if (!push && !tool) return false;
        // Held down, the key presses once.
        if (key.isAutoRepeat()) return true;
        if (push && push->menu())
            push->showMenu();
        else if (tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup)
            tool->showMenu();
        else
            static_cast<QAbstractButton&>(w).click();
        return true;
    }

    // A window opened without a focus: its first field, else its first stop. A message box and a
    // window that would only get a button other than its default keep Qt's choice, so Enter still
    // answers what the default says.
    static void focusOnOpening(QWidget& window) {
        if (qobject_cast<QMessageBox*>(&window)) return;
        if (!window.isVisible()) return;
        if (QWidget* had = window.focusWidget();
            had && had != &window && had->isVisibleTo(&window) && had->isEnabled())
            return;
        QWidget* first = firstField(window);
        if (!first) return;
        if (qobject_cast<QAbstractButton*>(first))
            for (QPushButton* b : window.findChildren<QPushButton*>())
                if (b->isDefault() && b != first) return;
        first->setFocus(Qt::ActiveWindowFocusReason);
    }
};

}  // namespace

void walkEveryWindowByKeyboard() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app) ||
        app->findChild<QObject*>(QStringLiteral("ui_keyboardWalk"), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new KeyboardWalk(app));
}

}  // namespace ui
