#include "login/tfmmsgwaitbylogin.h"

#include <QGridLayout>
#include <QLabel>

#include "formwidgets.h"
#include "pictures.h"

namespace client {

TFmMsgWaitByLogin::TFmMsgWaitByLogin(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("登陆中：请稍等>>>"));
    setFixedSize(281, 110);
    FormWidgets::fillBackground(this, QColor(191, 223, 255));
    setCursor(Qt::WaitCursor);

    Img_Wait = FormWidgets::label("Img_Wait", "", this);
    Img_Wait->setFixedSize(24, 24);
    Img_Wait->setPixmap(ui::Pictures::get(ui::Picture::Wait, 24));
    Lbl_Wait = FormWidgets::label("Lbl_Wait", "请稍等", this);
    QPalette white = Lbl_Wait->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Lbl_Wait->setPalette(white);
    Lbl_Info = FormWidgets::label("Lbl_Info", "正在提取使用配置信息\n\n    请稍等>>>>>", this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Img_Wait, 0, 0);
    layout->addWidget(Lbl_Wait, 0, 1);
    layout->addWidget(Lbl_Info, 1, 1);
}

}  // namespace client
