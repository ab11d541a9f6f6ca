#include "products.h"

#include "producttransfer.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmchanageprowarn.h"
#include "tfmcurrency.h"
#include "tfmeditlappbuyofpro.h"
#include "tfmeditlchangpric.h"
#include "tfmeditlwhprochang.h"
#include "tfmeditproductinfo.h"
#include "tfmedittlexpopromang.h"
#include "tfmgoodsoutorin.h"
#include "tfmprocostcalc.h"
#include "tfmproducttransfer.h"
#include "tfmproexorinstat.h"
#include "tfmselectprolist.h"
#include "voucherdelete.h"

namespace products {

namespace {

std::unique_ptr<RecordForm> makeProduct(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditproductinfo>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeVoucher(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittlExpoPromang>(dm, open, parent);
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

// "选产品" of the line grid and "导入常用条款" of a contract: the picker over copies of the
// document's lines or clauses; OK hands them back, "关闭" leaves the document as it was (stored
// lines deleted meanwhile stay deleted).
bool pickProductLines(TDM& dm, lines::LinePick& pick, QWidget* parent) {
    TFmCurrency picker(dm, parent);
    picker.setLines(pick);
    if (picker.exec() != QDialog::Accepted) return false;
    lines::LinePick back = picker.takeLines();
    pick.rows = std::move(back.rows);
    pick.clauses = std::move(back.clauses);
    pick.LastRow = back.LastRow;
    return true;
}

// Product transfers: the transfer record (6098), opened by the dispatcher without reading a saved
// flag back, whose delete moves its row back; and the transfer tool of the product list and the
// warehouse overview, whose save tag goes back to the opener.
void registerTransferWindows(WindowRegistry& registry) {
    registry.addRecordEditor(
        {.tableCode = TFmEditlwhprochang::Module,
         .treeTypeId = TFmEditlwhprochang::Module,
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEditlwhprochang>(dm, open, parent);
         }});
    registry.addDeleteHook(TFmEditlwhprochang::Module, transfer::reverseTransferRecord);
    registry.addToolWindow(tool::ShowProductTransfer, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmproducttransfer(dm, c.recordId);
    });
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    registerModuleTraits(registry);
    registerRightsTraits(registry);
    registerRoleTraits(registry);
    // The product form serves the module, the list window's new and edit, the product picker and
    // the quick search alike; its categories are the warehouses.
    registry.addRecordEditor({.tableCode = TFmEditproductinfo::Module,
                              .treeTypeId = TFmEditproductinfo::Module,
                              .make = makeProduct});
    // One form for both kinds of stock voucher; a new one takes the party or document it was opened
    // from. The list's delete of a voucher reverses what it booked, in the delete's own batch.
    registry.addRecordEditor({.tableCode = TFmEdittlExpoPromang::StockIn,
                              .treeTypeId = 6540,
                              .linked = {modulecode::Supplier, modulecode::PurchaseContract},
                              .make = makeVoucher});
    registry.addRecordEditor(
        {.tableCode = TFmEdittlExpoPromang::StockOut,
         .treeTypeId = 6541,
         .linked = {modulecode::Customer, modulecode::Dealer, modulecode::Supplier, modulecode::SaleBill},
         .make = makeVoucher});
    for (int code : {TFmEdittlExpoPromang::StockIn, TFmEdittlExpoPromang::StockOut})
        registry.addDeleteHook(code, reverseVoucherBooking);
    for (int code : {7011, 7012}) registry.addDeleteHook(code, refuseBookedVoucherLine);
    registry.addDeleteHook(6026, refuseShippedSaleLine);

    // Stock tools, modal: the average inbound cost (its save tag goes back to the opener) and the
    // stock in/out statistics (the base code and the module code it was called from).
    registry.addToolWindow(tool::ShowCostCalcTool,
                           [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmProCostCalc(dm); });
    registry.addToolWindow(tool::ShowStockMovementStats, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmProExOrInStat(dm, c.moduleCode, c.fromCode);
    });
    registry.addToolWindow(tool::ShowProductSettings, makeProductSettings);
    registry.addToolWindow(tool::ShowStockWarnAdjust, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmchanageprowarn(dm);
    });
    registry.addToolWindow(tool::ShowProductPicker, makeProductPicker);
    registry.addLinePicker(picker::ProductLines, pickProductLines);
    // The same window over the sixteen columns of a database at data version 1010 or lower.
    registry.addLinePicker(picker::FixedProductLines, pickProductLines);

    registerTransferWindows(registry);

    // The quick search of the document lines: one window the data module keeps, handed its owner
    // by the line grid each time it opens.
    registry.addToolWindow(tool::PickFromStockList, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFMSelectProList(dm);
    });

    // The warehouse desk: one window in a module tab of the main window.
    registry.addToolWindow(tool::OpenStockManagement,
                           [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmGoodsOutorIn(dm); });

    // The price change of a product row: opened from the product list's related panel with the row,
    // and from marketing plans and promotions with theirs. The purchase requisition stands alone.
    registry.addRecordEditor(
        {.tableCode = TFmEditlchangpric::Module,
         .linked = {TFmEditlchangpric::ProductModule, modulecode::MarketingPlan, modulecode::Promotion},
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEditlchangpric>(dm, open, parent);
         }});
    registry.addRecordEditor(
        {.tableCode = TFmEditlappbuyofpro::Module,
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEditlappbuyofpro>(dm, open, parent);
         }});
}

}  // namespace products
