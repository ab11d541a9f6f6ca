// Windows within the screen. A laptop's screen (1280x800, 1366x768) is lower than many a form laid
// out whole in this suite's fonts: such a window opened with its foot, and its buttons, past the
// screen's edge. Here a window is kept within the available area of its screen (the screen less its
// panels, less the window's frame): its body scrolls where it needs more room than the screen leaves,
// what the window keeps in view beside it (a row of buttons) stays whole, and the window is moved
// inside the area.
#pragma once

#include <QMargins>
#include <QRect>
#include <QScrollArea>
#include <QSize>

class QWidget;

namespace ui {

// A window's body that scrolls: it asks for its widget's whole size, as the widget would standing in
// the window's layout itself, but for no more than the room it is given (setRoom); a widget that
// needs more is scrolled within that room. When the widget's layout grows once shown, the window's
// layout hears of it (the window grows to show it, within the room) and the window is moved back
// inside its screen where it grew past an edge.
// Frameless, on the window's own ground.
class ScrolledBody : public QScrollArea {
public:
    ScrolledBody(QWidget* body, QWidget* parent);

    // The most the body may take, in pixels, its scroll bars included; an invalid size: no bound.
    void setRoom(const QSize& room);
    QSize room() const { return m_room; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    // What the body asks for whole (its hint or its least size, and the frame), bounded by the room:
    // a side cut to the room gives the other one the scroll bar it then shows.
    QSize bounded(QSize whole) const;

    QSize m_room;
    bool m_keeping = false;  // a move of the window inside its screen is on its way
};

// The frame the window system draws around the window: its frame geometry less its geometry once it
// has one, else that of the window's parent window or of the application's active window (a desktop
// frames its windows alike), else none.
QMargins frameOf(const QWidget& window);
// The available area of the screen the window is on (or its parent's, or the primary screen), less
// the window's frame: the most its geometry may take.
QRect roomOnScreen(const QWidget& window);
// Puts the window within roomOnScreen: the body's room bounded so that the window's least size fits,
// the window grown to show its body whole as far as the room allows and made no larger than the
// room, and a shown window moved inside it. ownSize: the size the window's design gives it, which it
// opens at where its body needs no more; invalid for none, where the window keeps the size it has
// (grown as its body needs). The body scrolls only what the room cannot hold.
void fitToScreen(QWidget& window, ScrolledBody* body = nullptr, const QSize& ownSize = QSize());
// Moves a shown window inside the available area of its screen, where it lies past an edge.
void keepInside(QWidget& window);

}  // namespace ui
