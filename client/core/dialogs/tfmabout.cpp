#include "dialogs/tfmabout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "formwidgets.h"
#include "pictures.h"
#include "query/clientbuild.h"

namespace client {

TFmAbout::TFmAbout(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setWindowTitle(QString::fromUtf8("关于"));
    setFixedSize(400, 250);

    Lbl_Product = FormWidgets::label("Lbl_Product", "", this);
    Lbl_Product->setText(ClientBuild::ProductTitle());
    QFont big = Lbl_Product->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Lbl_Product->setFont(big);
    Lbl_Version = FormWidgets::label("Lbl_Version", "", this);
    Lbl_Version->setText(ClientBuild::VersionCaption());
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "确定", this);
    FormWidgets::setDefaultButton(this, Sbtn_Close);
    auto* logo = FormWidgets::picture("Img_Logo", ui::Pictures::get(ui::Picture::About, 72), this);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(Lbl_Product, 0, Qt::AlignHCenter);
    layout->addWidget(Lbl_Version, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(Sbtn_Close, 0, Qt::AlignRight);
    connect(Sbtn_Close, &QPushButton::clicked, this, &TFmAbout::Sbtn_CloseClick);
}

}  // namespace client
