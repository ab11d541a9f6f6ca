#include "windowsize.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace ui {

namespace {

class SizeKeeper : public QObject {
public:
    explicit SizeKeeper(QWidget& window) : QObject(&window), m_window(window) {
        setObjectName(QStringLiteral("ui_sizeKeeper"));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_window) return false;
        switch (event->type()) {
            case QEvent::Show:
                m_shown = true;
                break;
            case QEvent::Hide:
                // Shown again, it starts from the size it has then.
                if (!m_window.isVisible()) {
                    m_shown = false;
                    m_before.reset();
                }
                break;
            case QEvent::Resize:
                if (m_shown && m_window.isWindow()) resized(*static_cast<QResizeEvent*>(event));
                break;
            case QEvent::LayoutRequest:
                check();
                break;
            default:
                break;
        }
        return false;
    }

private:
    static bool beyond(const QSize& a, const QSize& b) {
        return a.width() > b.width() || a.height() > b.height();
    }

    void resized(const QResizeEvent& e) {
        const QSize old = e.oldSize(), now = e.size();
        if (!old.isValid()) return;
        // Grown because the window's least size passed its size: the size before is kept, and
        // looked at again once the events waiting now have run.
        if (beyond(now, old) && beyond(m_window.minimumSize(), old)) {
            if (!m_before) m_before = old;
            m_grown = now;
            QTimer::singleShot(0, this, [this] { check(); });
            return;
        }
        // The user (or the desktop) gave it another size: that one stays.
        if (m_before && e.spontaneous() && now != m_grown) m_before.reset();
    }

    // The layout lays the window out now (as it would on the request); the window goes back to its
    // size, or as near to it as its layout lets it. What grew it and is still there when the window
    // is looked at again with no dialog of its own over it (a print's preview) is the window's for
    // good (an editor shown, a record's lines): it keeps the room it took.
    void check() {
        if (!m_before) return;
        if (QLayout* layout = m_window.layout()) layout->activate();
        const QSize least = m_window.minimumSize(), back = m_before->expandedTo(least);
        if (back != m_window.size() && !beyond(back, m_window.size())) m_window.resize(back);
        QWidget* modal = QApplication::activeModalWidget();
        if (!beyond(least, *m_before) || !modal || modal == &m_window) m_before.reset();
    }

    QWidget& m_window;
    bool m_shown = false;
    std::optional<QSize> m_before;
    QSize m_grown;
};

}  // namespace

void returnToSizeAfterGrowth(QWidget& window) {
    if (window.findChild<QObject*>(QStringLiteral("ui_sizeKeeper"), Qt::FindDirectChildrenOnly)) return;
    new SizeKeeper(window);
}

}  // namespace ui
