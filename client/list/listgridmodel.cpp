#include "listgridmodel.h"

#include <QBrush>

#include "listlog.h"
#include "liststatement.h"
#include "query/connectionpool.h"
#include "query/queryfailure.h"
#include "readabletext.h"
#include "wireclient.h"
#include "wireerror.h"

namespace list {

QString withTop(const QString& statement, qint64 n) {
    const QString select = QStringLiteral("SELECT ");
    if (!statement.startsWith(select, Qt::CaseInsensitive)) return statement;
    return select + QStringLiteral("TOP ") + QString::number(n) + u' ' + statement.mid(select.size());
}

ListGridModel::ListGridModel(ConnectionPool& pool, QObject* parent)
    : QAbstractTableModel(parent), m_pool(pool) {}

void ListGridModel::setColumns(const QStringList& fieldNames, const QStringList& captions,
                               const QList<FieldKind>& kinds) {
    beginResetModel();
    m_fields = fieldNames;
    m_captions = captions;
    m_kinds = kinds;
    endResetModel();
}

void ListGridModel::clear() {
    beginResetModel();
    m_statement.clear();
    m_rows = 0;
    m_pages.clear();
    m_recent.clear();
    endResetModel();
}

bool ListGridModel::setStatement(const QString& statement) {
    qint64 rows = 0;
    try {
        rows = m_pool.lease()->count(statement);
    } catch (const WireError& e) {
        qCWarning(lcList).noquote() << "the list's first statement failed:" << statement << "--"
                                    << e.message();
        // The server's state, not the statement wrong: what was shown stays, for the window to
        // mark as not refreshed and say why.
        if (QueryFailure::causeText(e)) throw;
        clear();
        return false;
    }
    beginResetModel();
    m_statement = statement;
    m_rows = rows;
    m_pages.clear();
    m_recent.clear();
    m_failedOnce = false;
    m_readFailure.reset();
    endResetModel();
    return true;
}

int ListGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows);
}

int ListGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_fields.size());
}

const Dataset* ListGridModel::page(int pageIndex) const {
    const auto found = m_pages.find(pageIndex);
    if (found != m_pages.end()) {
        m_recent.removeOne(pageIndex);
        m_recent.append(pageIndex);
        return &found->second;
    }
    Dataset rows;
    const qint64 skip = qint64(pageIndex) * m_pageRows;
    try {
        rows = m_pool.lease()->query(withTop(m_statement, skip + m_pageRows), {}, skip);
        ++m_pagesRead;
    } catch (const WireError& e) {
        if (!m_failedOnce) {
            m_failedOnce = true;
            m_readFailure = e;
            Q_EMIT readFailed();
        }
    }
    while (int(m_pages.size()) >= MaxCachedPages && !m_recent.isEmpty()) m_pages.erase(m_recent.takeFirst());
    m_recent.append(pageIndex);
    return &(m_pages[pageIndex] = std::move(rows));
}

QVariant ListGridModel::value(int row, const QString& field) const {
    if (row < 0 || row >= m_rows || m_statement.isEmpty()) return QVariant();
    const Dataset* rows = page(row / m_pageRows);
    return rows->value(row % m_pageRows, field);
}

QVariant ListGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= m_fields.size()) return QVariant();
    const QString& field = m_fields.at(index.column());
    if (role == Qt::BackgroundRole) {
        // Odd record numbers (the first record) take the tint, even ones stay white.
        if (!rowTint.isValid() || rowTint == QColor(Qt::white)) return QVariant();
        return index.row() % 2 == 0 ? QBrush(rowTint) : QBrush(Qt::white);
    }
    if (role == Qt::ForegroundRole) {
        if (m_redCell && m_redCell(field, value(index.row(), field))) return QBrush(ui::readableRed());
        return rowTint.isValid() && rowTint != QColor(Qt::white) ? QVariant(QBrush(Qt::black)) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole) return QVariant();
    if (role == Qt::TextAlignmentRole) {
        const QChar kind = field.isEmpty() ? QChar() : field.at(0).toUpper();
        return kind == u'F' || kind == u'I' ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    const QVariant v = value(index.row(), field);
    if (m_cellText) return m_cellText(field, v);
    return FieldKinds::toDisplay(v, kind(index.column()), FieldKinds::GridOption);
}

void ListGridModel::setFixedColor(const QColor& colour) {
    if (colour == m_fixedColor) return;
    m_fixedColor = colour;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::BackgroundRole && orientation == Qt::Horizontal && m_fixedColor.isValid())
        return m_fixedColor;
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return section + 1;
    return section < m_captions.size() ? QVariant(m_captions.at(section)) : QVariant();
}

void ListGridModel::sort(int column, Qt::SortOrder) {
    if (column < 0 || column >= m_fields.size() || m_statement.isEmpty()) return;
    const QString sorted = titleSortStatement(m_statement, m_fields.at(column), titleSortFlag);
    if (sorted.isEmpty()) return;
    beginResetModel();
    m_statement = sorted;
    m_pages.clear();
    m_recent.clear();
    endResetModel();
}

}  // namespace list
