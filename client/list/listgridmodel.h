// ListGridModel: the DB grid's rows (view page 0), every row of the list statement, read from the
// server a page at a time as the view shows them.
//
// The model knows the statement's row count from a count-only run and reads page p (rows p × P to
// p × P + P − 1) with "SELECT TOP (p + 1) × P ..." and a skip of p × P, so only the page travels. At
// most MaxCachedPages pages are kept, the least recently used going first: a module of a million
// rows opens in the time of one page and holds a few pages whatever the user scrolls to. Sorting by
// a column asks the server for the title sort's statement (it alternates DESC and ASC like the
// window's title click) and starts again from its first page.
//
// A failed read of a page leaves its rows empty and is reported once through `readFailed`; the
// failure itself waits in `takeReadFailure` for the window to show (a page is read while the view
// paints, where no box may open).
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "dataset.h"
#include "record/fieldkind.h"
#include "wireerror.h"

class ConnectionPool;

namespace list {

class ListGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int DefaultPageRows = 200;
    static constexpr int MaxCachedPages = 4;

    explicit ListGridModel(ConnectionPool& pool, QObject* parent = nullptr);

    // Columns: field names as the statement selects them, their captions and the kinds their cells
    // show by (GridOption of record/fieldkind.h; a column without a kind shows its plain text).
    void setColumns(const QStringList& fieldNames, const QStringList& captions,
                    const QList<FieldKind>& kinds = {});
    // Counts the statement and shows its first rows. False (and no rows) when the statement fails.
    // A failure of the server's state rather than of the statement (the connection lost, the session
    // ended, its storage damaged or full, a backup under way) is thrown on, the rows shown before
    // staying as they were: the user has to be told, since an empty list would pass for no records.
    bool setStatement(const QString& statement);
    void clear();
    QString statement() const { return m_statement; }
    const QStringList& fieldNames() const { return m_fields; }
    FieldKind kind(int column) const { return m_kinds.value(column, FieldKind::Text); }
    void setPageRows(int rows) { m_pageRows = qMax(1, rows); }
    // Cells drawn in red (a negative quantity), by field and raw value.
    void setRedCell(std::function<bool(const QString& field, const QVariant& value)> red) {
        m_redCell = std::move(red);
    }
    // Converts a value to its cell text in place of the columns' kinds.
    void setCellText(std::function<QString(const QString& field, const QVariant& value)> text) {
        m_cellText = std::move(text);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The raw value of a row's column (the id of a row), reading its page when needed.
    QVariant value(int row, const QString& field) const;
    // Pages held now, for the memory bound.
    int cachedPages() const { return int(m_pages.size()); }
    int pagesRead() const { return m_pagesRead; }
    // TitleSortFlag: set, the next sort is descending.
    int titleSortFlag = 1;
    // Tint of the odd records (the first one included); invalid or white: the view's own colours.
    QColor rowTint;
    // The title row's colour (the grid's fixed colour); none leaves the style's.
    void setFixedColor(const QColor& colour);
    QColor fixedColor() const { return m_fixedColor; }

    // The failure of the first page read that failed since the last statement, once.
    std::optional<WireError> takeReadFailure() { return std::exchange(m_readFailure, std::nullopt); }

Q_SIGNALS:
    void readFailed() const;

private:
    QColor m_fixedColor;
    const Dataset* page(int pageIndex) const;

    ConnectionPool& m_pool;
    QString m_statement;
    QStringList m_fields;
    QStringList m_captions;
    QList<FieldKind> m_kinds;
    qint64 m_rows = 0;
    int m_pageRows = DefaultPageRows;
    std::function<QString(const QString&, const QVariant&)> m_cellText;
    std::function<bool(const QString&, const QVariant&)> m_redCell;
    mutable std::map<int, Dataset> m_pages;
    mutable QList<int> m_recent;  // least recently used first
    mutable int m_pagesRead = 0;
    mutable bool m_failedOnce = false;
    mutable std::optional<WireError> m_readFailure;
};

// The statement with "TOP n" after its SELECT.
QString withTop(const QString& statement, qint64 n);

}  // namespace list
