#include "draw/tmypanel.h"

TMyPanel::TMyPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover, false);
}

void TMyPanel::paintEvent(QPaintEvent*) {
    if (OnPaint) OnPaint(this);
}

void TMyPanel::enterEvent(QEnterEvent*) {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TMyPanel::leaveEvent(QEvent*) {
    if (OnMouseLeave) OnMouseLeave(this);
}
