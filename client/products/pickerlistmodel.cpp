#include "pickerlistmodel.h"

#include <QColor>

#include "query/tclientquery.h"
#include "record/fieldkind.h"

namespace products {

PickerListModel::PickerListModel(const TClientQuery& query, QObject* parent)
    : QAbstractTableModel(parent), m_query(query) {}

void PickerListModel::setColumns(const QList<PickerColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void PickerListModel::reload(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
}

QVariant PickerListModel::value(int row, QStringView field) const {
    if (row < 0 || row >= rowCount()) return QVariant();
    return m_query.data().value(row, field);
}

QString PickerListModel::text(int row, int column) const {
    const QString& field = m_columns.at(column).field;
    return FieldKinds::toDisplay(value(row, field), FieldKinds::fromColumn(field), FieldKinds::GridOption);
}

QStringList PickerListModel::rowTexts(int row) const {
    QStringList texts;
    for (int c = 0; c < m_columns.size(); ++c) texts << text(row, c);
    return texts;
}

int PickerListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_query.Active() ? 0 : int(m_query.RecordCount());
}

int PickerListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PickerListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return QVariant();
    switch (role) {
        case Qt::DisplayRole:
            return text(index.row(), index.column());
        case Qt::BackgroundRole:
            return m_columns.at(index.column()).figure ? QVariant(m_figureColour) : QVariant();
        default:
            return QVariant();
    }
}

QVariant PickerListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return QVariant();
    if (role == Qt::DisplayRole) return m_columns.at(section).caption;
    return QVariant();
}

Qt::ItemFlags PickerListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace products
