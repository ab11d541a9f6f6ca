// The wait window that covers the main window while it loads after a login (caption
// "登陆中：请稍等>>>"). No buttons: the login closes it.
#pragma once

#include <QDialog>

class QLabel;

namespace client {

class TFmMsgWaitByLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFmMsgWaitByLogin(QWidget* parent = nullptr);

    QLabel* Lbl_Wait;
    QLabel* Lbl_Info;
    QLabel* Img_Wait;
};

}  // namespace client
