// What the finance lists draw alike: a stored day as "yyyy-MM-dd" (empty for none) and cells
// centred on one line with the selected row bold and black.
#pragma once

#include <QDateTime>
#include <QStyledItemDelegate>

#include "query/clientfield.h"

namespace financelists {

inline QString day(const ClientField& f) {
    const QDateTime at = f.asDateTime();
    return at.isValid() ? at.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

class CentredCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
        if (option->state & QStyle::State_Selected) {
            option->font.setBold(true);
            option->palette.setColor(QPalette::HighlightedText, Qt::black);
        }
    }
};

}  // namespace financelists
