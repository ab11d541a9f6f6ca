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
    // No stop of its own on the way by Tab: the fields in it are, each brought into view in its turn.
    setFocusPolicy(Qt::NoFocus);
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
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // The window grown past an edge of its screen is moved back inside, once it has grown.
        if (!m_keeping) {
            m_keeping = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_keeping = false;
                    keepInside(*window());
                },
                Qt::QueuedConnection);
        }
    }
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
    // The body is laid out no narrower than its least width: a narrower window scrolls it across.
    const int needs =
        body ? body->heightForWidth(std::max(width - frame, body->minimumSizeHint().width())) : -1;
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
        // The body's room is what the rest of the window leaves of the most: the window's least size
        // with the body's whole, less the body's; across, the body spans the window within the
        // layout's margins. So the window stays within the room when its body grows once shown.
        body->setRoom(QSize());
        layout->invalidate();
        const QSize least = layout->totalMinimumSize(), whole = body->minimumSizeHint();
        const QMargins margins = layout->contentsMargins();
        const QSize rest(std::min(least.width() - whole.width(), margins.left() + margins.right()),
                         least.height() - whole.height());
        body->setRoom((most - rest).expandedTo(QSize(1, 1)));
        layout->invalidate();
        layout->activate();
    }
    QSize size = ownSize.isValid() && !window.isVisible() ? ownSize : window.size();
    size = size.boundedTo(room.size()).expandedTo(window.minimumSize());
    if (size != window.size()) window.resize(size);
    keepInside(window);
}

void keepInside(QWidget& window) {
    if (!window.isWindow() || !window.isVisible()) return;
    const QRect room = roomOnScreen(window);
    if (room.isEmpty()) return;
    const QRect area = room.marginsAdded(frameOf(window));
    const QRect frame = window.frameGeometry();
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top()) window.move(x, y);
}

}  // namespace ui
