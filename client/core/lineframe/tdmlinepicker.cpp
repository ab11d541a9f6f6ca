// TDM::EditLinesInProductPicker: a document's lines handed to the picker "选择" by value, and taken
// back only after its OK: a contract's clauses through picker::ProductLines, the fixed layout's
// product lines through picker::FixedProductLines.
#include "dm/tdm.h"
#include "lines/clauselinesmodel.h"
#include "lines/fixedcolumns.h"
#include "lines/linegridmodel.h"
#include "lines/linepick.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"

namespace {

// The fixed layout's product lines: the grid's rows, columns and layout go over as a copy; after
// OK the picked lines come back as lines not yet saved, numbered by their rows. The grid row of the
// last line, or -1 when nothing changed.
int editFixedProductLines(TDM& dm, const LinePickerRun& run, lines::LinePick& pick,
                          lines::LineGridModel& grid, QWidget* parent) {
    lines::LineGridModel copy(dm);
    lines::LineGridModel::CopyGrid(grid, copy, 0);
    pick.columns = copy.columns();
    pick.layout = copy.layout();
    pick.rows = copy.rows();
    if (!run(dm, pick, parent)) return -1;
    for (int r = 0; r < pick.rows.size(); ++r) {
        lines::LineRow& line = pick.rows[r];
        line.cells.resize(grid.columnCount());
        if (line.id < 0 && !line.cells.at(lines::FixedProductNoColumn).toString().trimmed().isEmpty())
            line.id = 0;
        line.rowNo = r + 1;
    }
    const int last = lines::FixedFirstLineRow - 1 + int(pick.rows.size());
    grid.setRows(std::move(pick.rows));
    return last;
}

}  // namespace

int TDM::EditLinesInProductPicker(qint64 firstParameter, int secondParameter, int moduleCode, int pickerKind,
                                  int /*reserved*/, const QString& itemTable, const QString& lineTable,
                                  QAbstractItemModel& lineGrid, const QString& searchText, QWidget* parent,
                                  int costColumnShown) {
    auto* clauses = qobject_cast<lines::ClauseLinesModel*>(&lineGrid);
    auto* fixed = qobject_cast<lines::LineGridModel*>(&lineGrid);
    const bool fixedLines = pickerKind == 0 && fixed && fixed->layout().fixed;
    const LinePickerRun* run =
        windows().linePicker(fixedLines ? picker::FixedProductLines : picker::ProductLines);
    if (!run || !(fixedLines || (pickerKind == 2 && clauses))) {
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
    pick.CostColumnShown = costColumnShown;
    if (fixedLines) return editFixedProductLines(*this, *run, pick, *fixed, parent);
    pick.clauses = clauses->rows();
    pick.LastRow = clauses->lastGridRow();
    if (!(*run)(*this, pick, parent)) return -1;
    clauses->setRows(std::move(pick.clauses));
    return clauses->lastGridRow();
}
