#include "screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace ui {

ScrolledBody::ScrolledBody(QWidget* body, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(body);
    // The window's own ground shows through, as it did around the body before it scrolled.
    viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
}

void ScrolledBody::setRoom(const QSize& room) {
    if (room == m_room) return;
    m_room = room;
    updateGeometry();
}

bool ScrolledBody::viewportEvent(QEvent* event) {
    // The body's layout, done anew (a record loaded, a list filled, a panel shown), tells the viewport,
    // which is no layout's: the window's layout hears of it here, and the window grows to the body's
    // new size as it would for a widget of its own layout.
    if (event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::viewportEvent(event);
}

QSize ScrolledBody::bounded(QSize whole) const {
    const int frame = 2 * frameWidth();
    whole += QSize(frame, frame);
    if (!m_room.isValid()) return whole;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool tall = whole.height() > m_room.height();
    if (tall) {
        whole.setHeight(m_room.height());
        whole.rwidth() += bar;
    }
    if (whole.width() > m_room.width()) {
        whole.setWidth(m_room.width());
        if (!tall) whole.setHeight(std::min(whole.height() + bar, m_room.height()));
    }
    return whole;
}

QSize ScrolledBody::sizeHint() const {
    const QWidget* body = widget();
    if (!body) return QScrollArea::sizeHint();
    return bounded(body->sizeHint().expandedTo(body->minimumSizeHint()).expandedTo(body->minimumSize()));
}

QSize ScrolledBody::minimumSizeHint() const {
    const QWidget* body = widget();
    if (!body) return QScrollArea::minimumSizeHint();
    return bounded(body->minimumSizeHint().expandedTo(body->minimumSize()));
}

bool ScrolledBody::hasHeightForWidth() const {
    return widget() && widget()->hasHeightForWidth();
}

int ScrolledBody::heightForWidth(int width) const {
    const QWidget* body = widget();
    const int frame = 2 * frameWidth();
    const int needs = body ? body->heightForWidth(width - frame) : -1;
    if (needs < 0) return needs;
    return m_room.isValid() ? std::min(needs + frame, m_room.height()) : needs + frame;
}

namespace {

QMargins framing(const QWidget& w) {
    const QRect frame = w.frameGeometry(), inner = w.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

const QWidget* parentWindow(const QWidget& window) {
    return window.parentWidget() ? window.parentWidget()->window() : nullptr;
}

}  // namespace

QMargins frameOf(const QWidget& window) {
    if (window.isVisible()) return framing(window);
    const QWidget* parent = parentWindow(window);
    if (!parent || !parent->isVisible()) parent = QApplication::activeWindow();
    return parent && parent != &window && parent->isVisible() ? framing(*parent) : QMargins();
}

QRect roomOnScreen(const QWidget& window) {
    const QWidget* parent = parentWindow(window);
    const QScreen* screen =
        parent && parent->isVisible() && !window.isVisible() ? parent->screen() : window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return screen->availableGeometry().marginsRemoved(frameOf(window));
}

void fitToScreen(QWidget& window, ScrolledBody* body, const QSize& ownSize) {
    if (!window.isWindow()) return;
    const QRect room = roomOnScreen(window);
    if (room.isEmpty()) return;
    // The body is shown whole where the screen has room for it, whatever size the window starts at.
    const QSize most = room.size();
    if (QLayout* layout = window.layout(); layout && body) {
        // The body's room is what the rest of the window leaves of the most: the body first given all
        // of it, then, on a side where the window's least size is beyond the most, its least size on
        // that side less what the window takes beyond.
        body->setRoom(most);
        layout->invalidate();
        const QSize least = layout->totalMinimumSize();
        const QSize over(std::max(0, least.width() - most.width()),
                         std::max(0, least.height() - most.height()));
        if (!over.isNull()) {
            const QSize whole = body->minimumSizeHint();
            body->setRoom(QSize(over.width() > 0 ? std::max(1, whole.width() - over.width()) : most.width(),
                                over.height() > 0 ? std::max(1, whole.height() - over.height()) : most.height()));
            layout->invalidate();
        }
        layout->activate();
    }
    QSize size = ownSize.isValid() && !window.isVisible() ? ownSize : window.size();
    size = size.boundedTo(room.size()).expandedTo(window.minimumSize());
    if (size != window.size()) window.resize(size);
    if (!window.isVisible()) return;
    const QRect area = room.marginsAdded(frameOf(window));
    const QRect frame = window.frameGeometry();
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top()) window.move(x, y);
}

}  // namespace ui
