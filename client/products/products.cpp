#include "products.h"

#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmeditproductinfo.h"
#include "tfmselectprolist.h"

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
    // The quick search of the document lines: one window the data module keeps, handed its owner
    // by the line grid each time it opens.
    registry.addToolWindow(tool::PickFromStockList, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFMSelectProList(dm);
    });
}

}  // namespace products
