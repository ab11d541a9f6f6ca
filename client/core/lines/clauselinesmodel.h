// ClauseLinesModel: the clauses of one contract as its clause grid and the clause picker show them.
//
// One model row per clause, in the contract's order. The grid the contract form draws puts its
// headings in grid row 3 and the first clause in grid row 4 (rows 0-2 and columns 0-2 are its own
// hidden bookkeeping), so a model row r is grid row r + FirstGridRow and model column c grid
// column c + FirstGridColumn; the stored line's id (grid column 0) is the row's `id`.
//
// A clause's texts are kept as the library or the line table gave them; the date is the text of
// the stored date ("yyyy-MM-dd", with the time when it has one), as the grid shows it. The
// sequence number is what the row was given when it came in: deleting a row does not renumber
// the rows after it (the next load does).
//
// The model is read-only for views: clauses come in by setRows (a load or a copy handed back),
// appendClause (a library clause picked) and leave by removeRows.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace lines {

struct ClauseLine {
    // The stored line's iID; 0 a clause the contract has not written yet.
    qint64 id = 0;
    // "序": 1, 2, ... as given; 0 none.
    int rowNo = 0;
    QString memo;      // sMemo, the clause text
    QString no;        // sNo
    QString sortName;  // sSortName
    QString habitus;   // sHabitus
    QString emAgent;   // sEmAgent
    QString date;      // dDate as text
    QString name;      // sName
    QString keywords;  // sKeywords
    QString items;     // sItems
    QString sortNo;    // sSortNo

    // A clause from a row of the library or of a line table, read by field name.
    static ClauseLine fromRow(const std::function<QVariant(QStringView field)>& field);
};

// The text a stored date takes in the clause grid; empty for no date.
QString clauseDateText(const QVariant& value);

class ClauseLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Seq,
        Memo,
        No,
        SortName,
        Habitus,
        EmAgent,
        Date,
        Name,
        Keywords,
        Items,
        SortNo,
        ColumnCount
    };
    static constexpr int FirstGridRow = 4;
    static constexpr int HeaderGridRow = 3;
    static constexpr int FirstGridColumn = 3;

    // The grid's heading, width in pixels and whether the column is shown.
    struct ClauseColumn {
        const char* caption;
        int width;
        bool shown;
    };
    static const ClauseColumn& clauseColumn(int column);
    // The clause-text column takes the width the others leave; this is where it starts.
    static constexpr int MemoStartWidth = 525;
    static constexpr int RowHeight = 18;
    static constexpr int HeaderHeight = 16;

    explicit ClauseLinesModel(QObject* parent = nullptr);

    const QList<ClauseLine>& rows() const { return m_rows; }
    const ClauseLine& row(int r) const { return m_rows.at(r); }
    void setRows(QList<ClauseLine> rows);
    // The grid row of the last clause: HeaderGridRow while there is none.
    int lastGridRow() const { return HeaderGridRow + int(m_rows.size()); }
    // Appends the clause as an unwritten line numbered by its place (grid row - 3); its model row.
    int appendClause(ClauseLine clause);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // The text of a cell (the sequence number empty when 0).
    QString text(int row, int column) const;

private:
    QList<ClauseLine> m_rows;
};

}  // namespace lines
