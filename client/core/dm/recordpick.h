// RecordPick: what the record picker "选择" lists and what it answers, as one value the caller
// writes with designated initialisers; TdmNormal::PickRecords opens the picker on it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One column of the picker's lists: a column of the module's table (spliced into the statement
// only when it is a plain name), its caption and its width in pixels (0: as wide as the caption
// asks).
struct PickColumn {
    QString field{};
    QString caption{};
    int width = 0;
};

struct RecordPick {
    // The module whose records are listed; a kind switch in the picker may answer another.
    int table = 0;
    // The first column is the rows' caption.
    QList<PickColumn> columns{};
    // The columns whose values come back. Several only for a single choice; a multiple choice
    // returns the first of them per row.
    QList<int> returns = {0};
    // 1 one record, 0 any number, n at most n.
    int maxChoices = 0;
    QString title{};
    // The caller's own SQL, spliced as it stands: a condition ending with "AND ", or with
    // filterIsStatement a whole statement for the category listing.
    QString filter{};
    bool filterIsStatement = false;
    int layout = 0;
    // The module that opens the picker.
    int caller = 0;
    // Raised to 100 when lower.
    int rowLimit = 100;

    // Only the companies the user serves or entered (his name whole inside either people list),
    // under the title "我的业务单位".
    void onlyCompaniesOf(const QString& user);

    QString fieldList() const;
    QString captionList() const;
    // Empty when no column gives its width.
    QString widthList() const;
    QString returnList() const;
};

// What the picker answered. table is the module the rows came from, -1 after a cancel (names then
// empty, ids "-1"); an answer of none (the picker's 清空) has its table, empty names and ids "-1". names and
// ids are comma lists; rows holds per chosen row the returned columns' values as they stand (a value holding
// "," stays whole, which names cannot promise).
struct PickedRecords {
    int table = -1;
    QString names{};
    QString ids = QStringLiteral("-1");
    QList<QStringList> rows{};

    bool cancelled() const { return table == -1; }
    // The first chosen id, -1 when none is.
    qint64 firstId() const;
};
