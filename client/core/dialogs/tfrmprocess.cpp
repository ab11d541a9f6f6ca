#include "dialogs/tfrmprocess.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

#include "formwidgets.h"

namespace client {

TfrmProcess::TfrmProcess(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("进度"));
    setFixedSize(313, 46);
    FormWidgets::fillBackground(this, QColor(226, 226, 199));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Btn_Cancel = FormWidgets::button("Btn_Cancel", "取消", this);
    Btn_Cancel->hide();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ProgressBar1, 1);
    layout->addWidget(Btn_Cancel);
}

void TfrmProcess::FileClientProgress(int value) {
    ProgressBar1->setValue(qBound(0, value, 100));
    QCoreApplication::processEvents();
}

}  // namespace client
