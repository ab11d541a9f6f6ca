#include "formlayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFormLayout, "ordix.ui.layout", QtWarningMsg)

namespace ui {

QGridLayout* layoutForm(QWidget& owner, std::initializer_list<FormRow> rows) {
    auto* grid = new QGridLayout;
    int r = 0;
    for (const FormRow& row : rows) {
        int c = 0;
        for (const FormCell& cell : row) {
            QWidget* w = owner.findChild<QWidget*>(QString::fromUtf8(cell.widget));
            if (!w) {
                qCWarning(lcFormLayout) << "no widget named" << cell.widget;
                c += 1 + cell.span;
                continue;
            }
            if (*cell.caption) grid->addWidget(new QLabel(QString::fromUtf8(cell.caption), &owner), r, c);
            grid->addWidget(w, r, c + 1, 1, cell.span);
            c += 1 + cell.span;
        }
        ++r;
    }
    return grid;
}

}  // namespace ui
