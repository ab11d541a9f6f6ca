#include "products.h"

#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmchanageprowarn.h"
#include "tfmeditproductinfo.h"

namespace products {

namespace {

std::unique_ptr<RecordForm> makeProduct(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditproductinfo>(dm, open, parent);
}

// The product form in one of its settings windows, as TDM::ShowProductSettings describes it.
QWidget* makeProductSettings(TDM& dm, const ModuleContext& c) {
    RecordOpen open;
    open.TableCode = c.tableCode;
    open.TreeTypeId = c.treeType;
    open.ViewCode = c.viewCode;
    open.RecordId = c.recordId;
    open.DefaultCategory = c.defaultCategory;
    open.Rights = c.rights;
    auto* form = new TFmEditproductinfo(dm, open);
    form->showSettingsWindow(c.mode);
    return form;
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    // The product form serves the module, the list window's new and edit, the product picker and
    // the quick search alike; its categories are the warehouses.
    registry.addRecordEditor({.tableCode = TFmEditproductinfo::Module,
                              .treeTypeId = TFmEditproductinfo::Module,
                              .make = makeProduct});
    registry.addToolWindow(tool::ShowProductSettings, makeProductSettings);
    registry.addToolWindow(tool::ShowStockWarnAdjust, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmchanageprowarn(dm);
    });
}

}  // namespace products
