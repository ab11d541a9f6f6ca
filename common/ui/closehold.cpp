#include "closehold.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace ui {

namespace {

// A window whose showing starts a wait: a modal window (exec() runs a loop until it closes) or a
// popup (a menu's exec(), a picker's list).
bool startsWait(const QWidget& w) {
    return w.isWindow() && (w.isModal() || w.windowType() == Qt::Popup);
}

// What a close or a deletion can free that a waiting handler may use: a window, or a widget that
// goes when it is closed (a module window in its tab).
bool canGo(const QWidget& w) {
    return w.isWindow() || w.testAttribute(Qt::WA_DeleteOnClose);
}

// A popup's close only hides it (a deletion it asks for is held as any other), and a popup held
// open keeps every key and click of the program: a menu of a modal window could not be left by Esc
// or a click beside it, and the window its entry opened got no key, the menu still over it.
bool closeHeld(const QWidget& w) {
    return canGo(w) && w.windowType() != Qt::Popup;
}

class CloseHold : public QObject {
public:
    explicit CloseHold(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("ui_closeHold"));
        m_replay.setSingleShot(true);
        m_replay.setInterval(0);
        connect(&m_replay, &QTimer::timeout, this, &CloseHold::replay);
    }

protected:
    // The application's filter sees every object, the web engine's too, some of them from code built
    // without type information, whose type the sanitizer's member-call check cannot read: only the
    // widgets among them are looked at.
    __attribute__((no_sanitize("vptr"))) bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::Show:
                if (startsWait(*w)) waitBegins(*w);
                break;
            case QEvent::Hide:
                if (w->isWindow() && !m_waits.empty()) waitEnds(*w);
                break;
            case QEvent::Close:
                if (closeHeld(*w) && held(*w)) {
                    event->ignore();
                    keep(m_closes, *w);
                    return true;
                }
                break;
            case QEvent::DeferredDelete:
                if (canGo(*w) && held(*w)) {
                    keep(m_deletions, *w);
                    return true;
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    struct Wait {
        QPointer<QWidget> window;
        // Every window there before it, and every widget of theirs that goes on close.
        QList<QPointer<QWidget>> before;
    };

    void waitBegins(QWidget& window) {
        for (const Wait& wait : m_waits)
            if (wait.window == &window) return;
        Wait wait{&window, {}};
        const QList<QWidget*> tops = QApplication::topLevelWidgets();
        for (QWidget* top : tops) {
            if (top == &window || window.isAncestorOf(top)) continue;
            wait.before << top;
            const QList<QWidget*> inside = top->findChildren<QWidget*>();
            for (QWidget* w : inside)
                if (canGo(*w) && w != &window && !window.isAncestorOf(w)) wait.before << w;
        }
        m_waits.push_back(std::move(wait));
    }

    void waitEnds(const QWidget& window) {
        const auto before = m_waits.size();
        std::erase_if(m_waits, [&window](const Wait& w) { return !w.window || w.window == &window; });
        if (m_waits.size() != before && (!m_closes.isEmpty() || !m_deletions.isEmpty())) m_replay.start();
    }

    // Whether a handler of the widget may wait in a loop now: it was there before a window that
    // waits and is not part of that window, or it holds such a window.
    bool held(const QWidget& w) {
        std::erase_if(m_waits, [](const Wait& wait) { return !wait.window || !wait.window->isVisible(); });
        for (const Wait& wait : m_waits) {
            const QWidget* waiting = wait.window;
            if (waiting == &w || waiting->isAncestorOf(&w)) continue;
            if (w.isAncestorOf(waiting)) return true;
            for (const QPointer<QWidget>& b : wait.before)
                if (b == &w) return true;
        }
        return false;
    }

    static void keep(QList<QPointer<QWidget>>& list, QWidget& w) {
        list.removeAll(nullptr);
        if (!list.contains(&w)) list << &w;
    }

    // The closes and deletions put off, asked again: a window still held (a further wait began on
    // the way) is put off again by the filter.
    void replay() {
        const QList<QPointer<QWidget>> closes = std::exchange(m_closes, {});
        const QList<QPointer<QWidget>> deletions = std::exchange(m_deletions, {});
        for (const QPointer<QWidget>& w : closes)
            if (w) w->close();
        for (const QPointer<QWidget>& w : deletions)
            if (w) QCoreApplication::postEvent(w, new QDeferredDeleteEvent());
    }

    std::vector<Wait> m_waits;
    QList<QPointer<QWidget>> m_closes;
    QList<QPointer<QWidget>> m_deletions;
    QTimer m_replay;
};

}  // namespace

void holdClosesUnderNestedLoops() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app) ||
        app->findChild<QObject*>(QStringLiteral("ui_closeHold"), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new CloseHold(app));
}

}  // namespace ui
