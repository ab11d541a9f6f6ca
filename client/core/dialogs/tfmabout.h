// The About window (caption "关于"): the program's name and version over its background, and "确定".
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace client {

class TFmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFmAbout(QWidget* parent = nullptr);

    QLabel* Lbl_Product;
    QLabel* Lbl_Version;
    QPushButton* Sbtn_Close;

public Q_SLOTS:
    void Sbtn_CloseClick() { close(); }
};

}  // namespace client
