// The data module's workbook exports: defined beside the exporter, which sits below the data
// modules' folder, so dm/ never includes sheets/.
#include "dm/tdmnormal.h"
#include "sheets/sheetexport.h"

sheets::SheetExport& TdmNormal::sheetExport() {
    if (!m_sheetExport) m_sheetExport = std::make_shared<sheets::SheetExport>(m_options.parent);
    return *m_sheetExport;
}

void TdmNormal::ExportListViewToExcel(QAbstractItemView* listView, const QString& suggestedName) {
    sheetExport().exportListView(listView, suggestedName);
}

void TdmNormal::ExportGridToExcel(QAbstractItemView* grid, const QString& suggestedName) {
    sheetExport().exportGrid(grid, suggestedName);
}
