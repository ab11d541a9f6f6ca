// ListState: the module list window's state as one value: what the last load selected and how
// (the search mode), the date range and the column it ranges over, the date bar's view and column,
// the related date and category, the combined condition, the heat analysis, the owner filter, the
// view and the paged views' paging. The window's regions show it and edit it; none of them holds a
// piece of it in a widget. The list statements are a pure function of it and of the module's
// source (listStatement), checked byte for byte without a window.
#pragma once

#include <QDate>
#include <QString>

#include "listpaging.h"
#include "liststatement.h"

namespace list {

// What the module lists from, fixed once the rights and the column set are read.
struct ListSource {
    QString selectList;  // " IID,SNAME " (buildSelectList)
    QString tableName;
    QString orderColumn;  // the id column
    int baseModuleCode = 0;
    // The base module's list facts the statements read (ListStatementState).
    QString recordDateColumn;
    bool followUpRange = false;
    QString grantedSortNo;  // empty: every category
    int filterMode = 0;     // 0 the owner filter is a condition, 1 a whole stored statement
};

struct ListState {
    // The search mode of the last selection: 0 node, 1 search, 2 status or topic, 3 date range.
    int searchMode = 0;
    // What the last load selected, and the status or topic value of mode 2 kept for reloads.
    ListSelection selection = ListSelection::allCategories();
    ListSelection statusSelection;
    // The range of mode 3 and of the related date (inclusive), and the column the load ranges over.
    QDate rangeBegin, rangeEnd;
    QString rangeColumn = QStringLiteral("DDATE");
    // The date bar: the column its next range uses and its view (DayView, WeekView, MonthView of
    // listdatebar.h; 0 before the first).
    QString dateColumn = QStringLiteral("DDATE");
    int dateView = 0;
    // "关联日期查询": the range applies to every selection.
    bool relatedDate = false;
    // "关联分类查询": the records under the selected node's code.
    bool relatedCategory = false;
    QString relatedCode;
    // The combined condition of "组合查询" and its readable rows.
    QString combinedCondition;
    QString combinedRows;
    // The heat analysis: on, and the last day of contact that still counts as cold.
    bool heat = false;
    QDate heatCutoff;
    // The module's filter, or the condition on its people fields that replaced it (userfilter.h).
    QString ownerFilter;
    // The shown view (0 DB grid, 1 string grid, 2 list view, 3 statistics) and the paged views' page.
    int view = 0;
    ListPaging paging;
};

// The statement builder's input for the state: the range when the mode is 3 or the related date is
// on, the related code only while the related category is on.
ListStatementState statementStateOf(const ListSource& source, const ListState& state);
// The statements of the state's selection.
ListStatement listStatement(const ListSource& source, const ListState& state);

}  // namespace list
