#include "lines/clauselinesmodel.h"

#include <QDateTime>

namespace lines {

namespace {

// In model column order: grid columns 3 to 13.
constexpr ClauseLinesModel::ClauseColumn ClauseColumns[] = {
    {"序", 17, true},       {"条款内容", ClauseLinesModel::MemoStartWidth, true},
    {"编号", 0, false},     {"类别", 58, true},
    {"状态", 0, false},     {"更新人", 0, false},
    {"更新时间", 0, false}, {"标题", 0, false},
    {"关键字", 0, false},   {"使用说明", 0, false},
    {"", 0, false},
};
static_assert(std::size(ClauseColumns) == ClauseLinesModel::ColumnCount);

QString textOf(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

QString clauseDateText(const QVariant& value) {
    if (value.isNull()) return QString();
    const QDateTime at = value.toDateTime();
    // Text that is no date (an old row's odd cell) stays as it is.
    if (!at.isValid()) return value.typeId() == QMetaType::QString ? value.toString() : QString();
    // Day 0 is the empty date.
    if (at.date() == QDate(1899, 12, 30)) return QString();
    return at.time() == QTime(0, 0) ? at.date().toString(QStringLiteral("yyyy-MM-dd"))
                                    : at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

ClauseLine ClauseLine::fromRow(const std::function<QVariant(QStringView field)>& field) {
    ClauseLine c;
    c.memo = textOf(field(u"sMemo"));
    c.no = textOf(field(u"sNo"));
    c.sortName = textOf(field(u"sSortName"));
    c.habitus = textOf(field(u"sHabitus"));
    c.emAgent = textOf(field(u"sEmAgent"));
    c.date = clauseDateText(field(u"dDate"));
    c.name = textOf(field(u"sName"));
    c.keywords = textOf(field(u"sKeywords"));
    c.items = textOf(field(u"sItems"));
    c.sortNo = textOf(field(u"sSortNo"));
    return c;
}

const ClauseLinesModel::ClauseColumn& ClauseLinesModel::clauseColumn(int column) {
    return ClauseColumns[qBound(0, column, ColumnCount - 1)];
}

ClauseLinesModel::ClauseLinesModel(QObject* parent) : QAbstractTableModel(parent) {}

void ClauseLinesModel::setRows(QList<ClauseLine> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ClauseLinesModel::appendClause(ClauseLine clause) {
    const int r = int(m_rows.size());
    clause.id = 0;
    clause.rowNo = r + 1;
    beginInsertRows({}, r, r);
    m_rows.append(std::move(clause));
    endInsertRows();
    return r;
}

QString ClauseLinesModel::text(int row, int column) const {
    if (row < 0 || row >= m_rows.size()) return QString();
    const ClauseLine& c = m_rows.at(row);
    switch (column) {
        case Seq:
            return c.rowNo ? QString::number(c.rowNo) : QString();
        case Memo:
            return c.memo;
        case No:
            return c.no;
        case SortName:
            return c.sortName;
        case Habitus:
            return c.habitus;
        case EmAgent:
            return c.emAgent;
        case Date:
            return c.date;
        case Name:
            return c.name;
        case Keywords:
            return c.keywords;
        case Items:
            return c.items;
        case SortNo:
            return c.sortNo;
        default:
            return QString();
    }
}

int ClauseLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ClauseLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ClauseLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return QVariant();
    if (role == Qt::DisplayRole) return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && index.column() == Seq) return int(Qt::AlignCenter);
    return QVariant();
}

QVariant ClauseLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return QVariant();
    if (role == Qt::DisplayRole) return QString::fromUtf8(clauseColumn(section).caption);
    return QVariant();
}

bool ClauseLinesModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size()) return false;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

}  // namespace lines
