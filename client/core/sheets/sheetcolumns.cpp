#include "sheets/sheetcolumns.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>

namespace sheets {

void setColumnKinds(QAbstractItemView& view, const QList<ColumnKind>& kinds, int first) {
    QAbstractItemModel* model = view.model();
    if (!model) return;
    for (int i = 0; i < kinds.size(); ++i)
        model->setHeaderData(first + i, Qt::Horizontal, int(kinds.at(i)), ColumnKindRole);
}

ColumnKind columnKind(const QAbstractItemModel& model, int column) {
    const QVariant mark = model.headerData(column, Qt::Horizontal, ColumnKindRole);
    switch (mark.isValid() ? mark.toInt() : 0) {
        case int(ColumnKind::Figure):
            return ColumnKind::Figure;
        case int(ColumnKind::Date):
            return ColumnKind::Date;
        default:
            return ColumnKind::Text;
    }
}

}  // namespace sheets
