// A relay's table as the server window shows it: rows in the relay's order, every cell as text.
//
// Row is a plain struct with `static QStringList headers()` and `QString cell(int column) const`.
// The relay owns the rows and changes them only through this class, so a view stays in step; the
// relay reads them through rows().
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

template <typename Row>
class RelayTable : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(Row::headers().size());
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) return {};
        return m_rows[index.row()].cell(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        const QStringList h = Row::headers();
        return section >= 0 && section < h.size() ? QVariant(h[section]) : QVariant();
    }

    const QList<Row>& rows() const { return m_rows; }
    const Row& at(int i) const { return m_rows[i]; }

    void append(const Row& row) {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
        m_rows.append(row);
        endInsertRows();
    }
    void replace(int i, const Row& row) {
        m_rows[i] = row;
        Q_EMIT dataChanged(index(i, 0), index(i, columnCount() - 1));
    }
    void removeAt(int i) {
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
    }
    void clear() {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }

private:
    QList<Row> m_rows;
};
