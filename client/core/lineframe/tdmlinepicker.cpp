// TDM::EditLinesInProductPicker: a document's lines handed to the picker "选择" registered under
// picker::ProductLines, by value, and taken back only after its OK.
#include "dm/tdm.h"
#include "lines/clauselinesmodel.h"
#include "lines/linepick.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"

int TDM::EditLinesInProductPicker(qint64 firstParameter, int secondParameter, int moduleCode, int pickerKind,
                                  int /*reserved*/, const QString& itemTable, const QString& lineTable,
                                  QAbstractItemModel& lineGrid, const QString& searchText, QWidget* parent) {
    const LinePickerRun* run = windows().linePicker(picker::ProductLines);
    auto* clauses = qobject_cast<lines::ClauseLinesModel*>(&lineGrid);
    if (!run || pickerKind != 2 || !clauses) {
        ModuleDispatcher::notProvided(false, parent);
        return -1;
    }
    lines::LinePick pick;
    pick.PickerMode = pickerKind;
    pick.HostModule = moduleCode;
    pick.BuyerId = firstParameter;
    pick.BuyerKind = secondParameter;
    pick.SourceTable = itemTable;
    pick.LinesTable = lineTable;
    pick.SearchText = searchText;
    pick.clauses = clauses->rows();
    pick.LastRow = clauses->lastGridRow();
    if (!(*run)(*this, pick, parent)) return -1;
    clauses->setRows(std::move(pick.clauses));
    return clauses->lastGridRow();
}
