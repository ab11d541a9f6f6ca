// LinePick: what a document's line grid hands the product picker ("选择") and takes back from it,
// and what a contract's clause grid hands the same window in its clause mode.
//
// Value copies, so the picker can change them freely and a cancelled pick leaves the document's
// lines as they were: the definitions of the grid (linecolumns.h) and its rows (linegridmodel.h),
// the first row's "点击选产品" prompt already cleared. After OK the grid takes `rows` as they stand
// and recomputes every line; the definitions are not read back. A contract hands its clauses the
// same way (mode 2): `clauses` and their last grid row go in, and after OK come back as they stand.
#pragma once

#include <QList>
#include <QString>

#include "lines/clauselinesmodel.h"
#include "lines/linegridmodel.h"

namespace lines {

struct LinePick {
    // 0: lines of a document, 2: the clauses of a contract.
    int PickerMode = 0;
    // The document's module code (the line grid's ModuleCode).
    int HostModule = 0;
    // The document's buyer: a customer id with kind 6061 or a dealer id with kind 6066; 0 none.
    qint64 BuyerId = 0;
    int BuyerKind = 0;
    QString SourceTable = QStringLiteral("qdhproductinfo");
    QString LinesTable;
    int Option = 0;
    // The fixed layout: 1 when the host lets the user see unit costs.
    int CostColumnShown = 0;
    QList<LineColumn> columns;
    // Where the definitions keep the bookkeeping values (the fixed layout's differ).
    LineLayout layout{};
    QList<LineRow> rows;
    // Mode 2: the contract's clauses, and the grid row of the last one (ClauseLinesModel).
    QList<ClauseLine> clauses;
    int LastRow = -1;
    // Typed into the search field at opening.
    QString SearchText;
};

}  // namespace lines
