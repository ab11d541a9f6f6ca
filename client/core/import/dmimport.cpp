// The connection data module's opener of the Excel import, defined beside the window so that dm/
// includes none of the folders built on it.
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "import/tfmexldatainport.h"
#include "registry/moduledispatcher.h"

int TdmNormal::ShowExcelImport(const QString& tableName, const QString& title, int categoryTypeId,
                               int tableCode, int calledCode, QWidget* parent) {
    if (!m_dataModule) return 0;
    TDM& dm = *m_dataModule;
    TFmExlDataInport window(dm, tableName, title, categoryTypeId, tableCode, calledCode, parent);
    if (dm.dispatcher().runModal)
        dm.dispatcher().runModal(window);
    else
        window.exec();
    return window.result();
}
