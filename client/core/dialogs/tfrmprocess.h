// The transfer progress window (caption "进度"): a bar from 0 to 100 that a file transfer moves
// while it blocks the user-interface thread. Each progress report lets pending events run, so the
// window repaints during the transfer. It frees itself when closed.
#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace client {

class TfrmProcess : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProcess(QWidget* parent = nullptr);

    QProgressBar* ProgressBar1;
    QPushButton* Btn_Cancel;

public Q_SLOTS:
    // The file client's progress, 0 to 100.
    void FileClientProgress(int value);
};

}  // namespace client
