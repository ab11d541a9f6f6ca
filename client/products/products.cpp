#include "products.h"

#include "registry/windowregistry.h"
#include "tfmeditproductinfo.h"
// Stock tools.
#include "registry/toolnames.h"
#include "tfmprocostcalc.h"
#include "tfmproexorinstat.h"

namespace products {

namespace {

std::unique_ptr<RecordForm> makeProduct(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditproductinfo>(dm, open, parent);
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    // The product form serves the module, the list window's new and edit, the product picker and
    // the quick search alike; its categories are the warehouses.
    registry.addRecordEditor({.tableCode = TFmEditproductinfo::Module,
                              .treeTypeId = TFmEditproductinfo::Module,
                              .make = makeProduct});

    // Stock tools, modal: the average inbound cost (its save tag goes back to the opener) and the
    // stock in/out statistics (base code and module code by position).
    registry.addToolWindow(tool::ShowCostCalcTool,
                           [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmProCostCalc(dm); });
    registry.addToolWindow(tool::ShowStockMovementStats, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmProExOrInStat(dm, c.values.value(0), c.values.value(1));
    });
}

}  // namespace products
