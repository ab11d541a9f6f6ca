#include "wholecolumns.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTreeView>

namespace ui {

namespace {

QHeaderView* columnHeader(QAbstractItemView& view) {
    if (auto* table = qobject_cast<QTableView*>(&view)) return table->horizontalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(&view)) return tree->header();
    return nullptr;
}

int cellsWidth(QAbstractItemView& view, int column) {
    if (auto* table = qobject_cast<QTableView*>(&view)) {
        // A table's own hint measures the rows on show only; a grid shows every row in the end.
        int width = 0;
        for (int r = 0; r < table->model()->rowCount(table->rootIndex()); ++r) {
            if (table->isRowHidden(r)) continue;
            const QModelIndex index = table->model()->index(r, column, table->rootIndex());
            QStyleOptionViewItem option;
            option.initFrom(table);
            option.font = table->font();
            if (const QVariant font = index.data(Qt::FontRole); font.isValid())
                option.font = font.value<QFont>();
            option.fontMetrics = QFontMetrics(option.font);
            width = qMax(width, table->itemDelegateForIndex(index)->sizeHint(option, index).width());
        }
        return width + (table->showGrid() ? 1 : 0);
    }
    return view.sizeHintForColumn(column);
}

}  // namespace

void widenToContents(QAbstractItemView& view, const ColumnChoice& which) {
    QHeaderView* header = columnHeader(view);
    QAbstractItemModel* model = view.model();
    if (!header || !model) return;
    for (int c = 0; c < model->columnCount(view.rootIndex()); ++c) {
        if (header->isSectionHidden(c) || (which && !which(c))) continue;
        const int needed = qMax(cellsWidth(view, c), header->isHidden() ? 0 : header->sectionSizeHint(c));
        if (needed > header->sectionSize(c)) header->resizeSection(c, needed);
    }
}

void keepColumnsWhole(QAbstractItemView& view, ColumnChoice which) {
    QAbstractItemModel* model = view.model();
    if (!model) return;
    // A tree or table widget's own model is a child of the view and resets as it goes, when the
    // view is half destroyed: by then the view is no item view any more, and nothing is widened.
    const QPointer<QObject> guarded(&view);
    const auto fit = [guarded, which] {
        if (auto* live = qobject_cast<QAbstractItemView*>(guarded.data())) widenToContents(*live, which);
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, &view, fit);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &view, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, &view, fit);
    fit();
}

}  // namespace ui
