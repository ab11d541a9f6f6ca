#include "liststate.h"

namespace list {

ListStatementState statementStateOf(const ListSource& source, const ListState& state) {
    ListStatementState s;
    s.selectList = source.selectList;
    s.tableName = source.tableName;
    s.orderColumn = source.orderColumn;
    s.baseModuleCode = source.baseModuleCode;
    s.recordDateColumn = source.recordDateColumn;
    s.followUpRange = source.followUpRange;
    s.grantedSortNo = source.grantedSortNo;
    s.filterMode = source.filterMode;
    s.filterText = state.ownerFilter;
    s.relatedCategory = state.relatedCategory;
    if (s.relatedCategory) s.relatedCode = state.relatedCode;
    s.dateRange = state.searchMode == 3 || state.relatedDate;
    s.dateColumn = state.rangeColumn;
    s.rangeBegin = state.rangeBegin;
    s.rangeEnd = state.rangeEnd;
    s.combinedCondition = state.combinedCondition;
    s.heat = state.heat;
    s.heatCutoff = state.heatCutoff;
    return s;
}

ListStatement listStatement(const ListSource& source, const ListState& state) {
    return ListStatement(statementStateOf(source, state), state.selection);
}

}  // namespace list
