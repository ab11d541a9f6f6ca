// PickerListModel: the product picker's read-only lists (the product list and the price history)
// over the rows of the window's own query object, as a data-aware grid shows its dataset.
//
// The model does not copy the rows: it reads the query's dataset, so every change of the query
// (a search that opens it again, a close) goes through reload(), which tells the views. Columns
// are the list's shown columns (pickersearch.h); a column whose field the rows lack shows empty.
// Cells show their values as the DB grids do (fieldkind.h, GridOption); price, stock and cost
// columns are drawn on light yellow.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <functional>

#include "pickersearch.h"

class TClientQuery;

namespace products {

class PickerListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PickerListModel(const TClientQuery& query, QObject* parent = nullptr);

    void setColumns(const QList<PickerColumn>& columns);
    // The background of the price, stock and cost columns.
    void setFigureColour(const QColor& colour) { m_figureColour = colour; }
    const QList<PickerColumn>& columns() const { return m_columns; }
    // Runs the change of the query (open, close) and shows its rows afterwards.
    void reload(const std::function<void()>& change);

    // The raw value of a row's field (any field of the query, shown or not).
    QVariant value(int row, QStringView field) const;
    // The texts the row's shown columns show.
    QStringList rowTexts(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString text(int row, int column) const;

    const TClientQuery& m_query;
    QList<PickerColumn> m_columns;
    QColor m_figureColour{0xFF, 0xFF, 0xE1};
};

}  // namespace products
