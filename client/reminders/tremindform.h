// TRemindForm "提醒": the small window the alarm clock pops up when a reminder falls due. Borderless,
// on top, 201 x 130 pixels, centred on the desktop; the reminder's text in blue. Several can be open
// at once; each belongs to nobody and frees itself when closed.
//
// Its close button is enabled once the window has been shown (and has rung, when the user wants
// it): a close request before that is refused.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace reminders {

class TRemindForm : public QWidget {
public:
    static constexpr int Width = 201, Height = 130;

    // ring runs once, at the first showing, before the close button is enabled; it may be empty.
    TRemindForm(const QString& text, const QDate& today, std::function<void()> ring);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* memRemind = nullptr;
    QToolButton* btnClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_ring;
    QPoint m_dragFrom;
    bool m_dragging = false;
};

}  // namespace reminders
