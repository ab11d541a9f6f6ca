// The frame of the quick user and group dialogs: the hidden id label (Tag -1), "确定" (Tag 0, the
// default button) and "取消" under the dialog's rows, at least the given size.
#pragma once

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "formwidgets.h"

namespace shell {

struct QuickDialogFrame {
    QLabel* id = nullptr;
    QPushButton* save = nullptr;
    QPushButton* cancel = nullptr;
};

inline QuickDialogFrame frameQuickDialog(QDialog* dialog, QFormLayout* rows, QSize least) {
    QuickDialogFrame f;
    f.id = FormWidgets::label("Lbl_ID", "", dialog);
    f.id->hide();
    f.id->setProperty("Tag", -1);
    f.save = FormWidgets::button("SBtn_Save", "确定", dialog);
    f.save->setProperty("Tag", 0);
    f.cancel = FormWidgets::button("SBtn_Cancel", "取消", dialog);
    FormWidgets::setDefaultButton(dialog, f.save);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(f.save);
    buttons->addWidget(f.cancel);
    auto* box = new QVBoxLayout(dialog);
    box->addLayout(rows);
    box->addWidget(f.id);
    box->addLayout(buttons);
    dialog->setFixedSize(dialog->sizeHint().expandedTo(least));
    QObject::connect(f.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return f;
}

}  // namespace shell
