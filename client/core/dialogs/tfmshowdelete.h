// The busy window shown while a deletion runs (caption "删除"): "删除中……" in blue beside a small
// animation, for about one second whatever the caller does. The hourglass cursor is set while it
// shows; the first tick of its one-second timer restores the cursor and closes it.
#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace client {

class TFmshowdelete : public QDialog {
    Q_OBJECT
public:
    explicit TFmshowdelete(QWidget* parent = nullptr);

    QLabel* Lbl_Deleting;
    QLabel* Img_Animation;
    QTimer* Timer1;

public Q_SLOTS:
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTimer* m_frames;
    int m_frame = 0;
    bool m_waitCursor = false;
};

}  // namespace client
