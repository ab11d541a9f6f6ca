#include "products.h"

#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmcurrency.h"
#include "tfmeditproductinfo.h"

namespace products {

namespace {

std::unique_ptr<RecordForm> makeProduct(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditproductinfo>(dm, open, parent);
}

// The product lookup of the main window's search box; a text (mode 1) is the first search's.
QWidget* makeProductPicker(TDM& dm, const ModuleContext& context) {
    auto* picker = new TFmCurrency(dm);
    picker->setProductLookup();
    if (context.mode == 1) {
        picker->Edt_Search->setText(context.text);
        picker->Edt_Search->setProperty("Tag", 1);
    }
    return picker;
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    // The product form serves the module, the list window's new and edit, the product picker and
    // the quick search alike; its categories are the warehouses.
    registry.addRecordEditor({.tableCode = TFmEditproductinfo::Module,
                              .treeTypeId = TFmEditproductinfo::Module,
                              .make = makeProduct});
    registry.addToolWindow(tool::ShowProductPicker, makeProductPicker);
}

}  // namespace products
