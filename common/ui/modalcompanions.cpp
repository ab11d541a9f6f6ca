#include "modalcompanions.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

// A window the rule applies to: a top level of its own, neither modal nor a popup, tooltip or the
// like, whose owner (none) would not already exempt it.
bool freeWindow(const QWidget& w) {
    if (!w.isWindow() || w.parentWidget() || w.windowModality() != Qt::NonModal) return false;
    const Qt::WindowType type = w.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

class ModalCompanions : public QObject {
public:
    explicit ModalCompanions(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("ui_modalCompanions"));
    }

    // Puts the window under the modal window on top, when one is up that is not the window itself.
    void join(QWidget& w) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == &w) return;
        QWindow* own = w.windowHandle();
        QWindow* host = modal->windowHandle();
        if (!own || !host || host->isAncestorOf(own, QWindow::IncludeTransients)) return;
        own->setTransientParent(host);
        if (!m_companions.contains(&w)) m_companions.append(&w);
    }

protected:
    // The application's filter sees every object, the web engine's too, some of them from code built
    // without type information, whose type the sanitizer's member-call check cannot read: only the
    // widgets among them are looked at.
    __attribute__((no_sanitize("vptr"))) bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && freeWindow(*w)) join(*w);
        // A window minimised is hidden but stays visible: its companions stay with it.
        else if (event->type() == QEvent::Hide && w->isWindow() && !w->isVisible() && !m_companions.isEmpty())
            hostGone(*w);
        return false;
    }

private:
    // A hidden window's companions pass to the modal window now on top (it is off the modal windows
    // by now), or are free windows again.
    void hostGone(QWidget& hidden) {
        QWindow* gone = hidden.windowHandle();
        if (!gone) return;
        QWidget* next = QApplication::activeModalWidget();
        QWindow* nextHost = next && next != &hidden ? next->windowHandle() : nullptr;
        m_companions.removeAll(nullptr);
        for (const QPointer<QWidget>& companion : std::as_const(m_companions)) {
            QWindow* own = companion->windowHandle();
            if (!own || own->transientParent() != gone) continue;
            own->setTransientParent(nextHost && nextHost != own ? nextHost : nullptr);
        }
    }

    QList<QPointer<QWidget>> m_companions;
};

ModalCompanions* companions() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app)) return nullptr;
    return static_cast<ModalCompanions*>(
        app->findChild<QObject*>(QStringLiteral("ui_modalCompanions"), Qt::FindDirectChildrenOnly));
}

}  // namespace

void keepCompanionsOfModalWindows() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app) || companions()) return;
    app->installEventFilter(new ModalCompanions(app));
}

void joinModalWindow(QWidget& window) {
    if (ModalCompanions* c = companions(); c && window.isVisible() && freeWindow(window)) c->join(window);
}

}  // namespace ui
