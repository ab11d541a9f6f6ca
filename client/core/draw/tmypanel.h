// TMyPanel: a container panel whose look is left entirely to its form. It paints nothing of its own
// (no frame, no caption, no background) and at the end of every painting calls OnPaint with itself,
// where the form draws (flatpainting.h holds the shared handlers). It reports the mouse entering and
// leaving it through OnMouseEnter and OnMouseLeave. An event left empty does nothing.
#pragma once

#include <QWidget>
#include <functional>

class TMyPanel : public QWidget {
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(QWidget* sender)>;

    explicit TMyPanel(QWidget* parent = nullptr);

    NotifyEvent OnPaint;
    NotifyEvent OnMouseEnter;
    NotifyEvent OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
