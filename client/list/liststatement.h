// The SELECT texts of the module list window, built from the window's state as plain values, so
// every text can be checked byte for byte without a window.
//
// A statement is the selection term, then the pieces in this order: granted category G, module
// condition C (the module's filter and the combined query's condition), date range D, related
// category R and the heat condition H. The DB grid takes every row of the main statement M; the
// paged views count the selection first and then ask for "SELECT TOP" the page's end.
//
// Quoting: every value that comes from the user or from records (search text, topic and status
// values, category codes) goes through sqlquote::likeTerm, which doubles quotes and escapes the
// LIKE wildcards of that value only; the wildcards the list adds itself stay live. Ordinary input
// therefore gives the very texts the list has always sent.
//
// Dates: the range and the heat cutoff are written as #yyyy-MM-dd# literals into the text rather
// than bound as parameters. The statement is held as text because the DB grid's title sort re-sorts
// the held text; the dates come from date pickers and the clock, never from typed text.
#pragma once

#include <QDate>
#include <QString>

namespace list {

// What a load selects: column LIKE before + text + after. `text` is the value that came from the
// user or a record; `before` and `after` are the list's own wildcards.
struct ListSelection {
    QString column;
    QString before;
    QString text;
    QString after;

    // The category node: the node's code and everything below it.
    static ListSelection category(const QString& column, const QString& code);
    // The typed search: "%text%" when fuzzy, else the text itself.
    static ListSelection search(const QString& column, const QString& text, bool fuzzy);
    // A status or topic value, matched as it stands.
    static ListSelection value(const QString& column, const QString& value);
    // Every category, as the date-range loads take it.
    static ListSelection allCategories();
};

// The window's state that the statements read.
struct ListStatementState {
    QString selectList;  // " IID,SNAME " (BuildSelectList)
    QString tableName;
    QString orderColumn;  // IdField, or the clicked column of a title sort
    int baseModuleCode = 0;
    // The module's own date column of the date range (the contact records' start); empty: dateColumn.
    QString recordDateColumn;
    // The follow-up range (DRESERVE1) leaves out the records followed up since (the company tables).
    bool followUpRange = false;
    QString grantedSortNo;  // empty: every category
    int filterMode = 0;     // 0 FilterText is a condition, 1 it is a whole statement
    QString filterText;
    QString combinedCondition;  // caption of Lbl_sMyMultiSql
    // Related category ("关联分类查询"): the selected node's code.
    bool relatedCategory = false;
    QString relatedCode;
    // Date range: search mode 3 or "关联日期查询".
    bool dateRange = false;
    QString dateColumn = QStringLiteral("DDATE");
    QDate rangeBegin;
    QDate rangeEnd;  // inclusive; the statement compares with the day after
    // Heat analysis: records last contacted on or before the cutoff, or never.
    bool heat = false;
    QDate heatCutoff;
};

class ListStatement {
public:
    ListStatement(const ListStatementState& state, const ListSelection& selection);

    // Date column the range uses: the contact records always range over their begin date.
    QString dateColumn() const;
    bool heat() const { return m_state.heat; }

    QString grantedPiece() const;    // G
    QString conditionPiece() const;  // C
    QString datePiece() const;       // D
    QString relatedPiece() const;    // R
    QString heatPiece() const;       // H
    QString selectionTerm() const;   // "(col LIKE 'pattern') "

    // Filter mode 0.
    QString mainStatement() const;             // M: every row, newest id first
    QString countStatement() const;            // the ids of the selection, counted
    QString pageStatement(int pageEnd) const;  // "SELECT TOP pageEnd ..."
    // Filter mode 1: the stored statement with the selection and, when a category is granted, the
    // grant (the stored statement would otherwise show the group every category).
    QString storedStatement() const;

    // The statement of the first run and of a page, by filter mode.
    QString firstStatement(int viewPage) const;

private:
    QString wherePieces() const;

    ListStatementState m_state;
    ListSelection m_selection;
};

// The DB grid's title sort: the held statement cut at its own trailing " ORDER BY " and sorted by
// the clicked column. `ascendingNext` is the window's TitleSortFlag: set, the click sorts
// descending and clears it; clear, ascending and sets it. Empty when nothing is held.
QString titleSortStatement(const QString& held, const QString& column, int& titleSortFlag);

// The heat caption: module caption + "热度分析：已经" + N + "天没有[联系记录]的" + selection caption.
QString heatCaption(const QString& moduleCaption, const QString& dayCountText,
                    const QString& selectionCaption);

// Jet's date literal, #yyyy-MM-dd#.
QString jetDate(const QDate& date);

}  // namespace list
