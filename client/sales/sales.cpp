#include "sales.h"

#include "registry/windowregistry.h"
#include "tfmeditsalechance.h"
#include "tfmedittlsalebill.h"

namespace sales {

namespace {

std::unique_ptr<RecordForm> makeSaleBill(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittlsalebill>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeSaleChance(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditSaleChance>(dm, open, parent);
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    // Opened as 6025 or as the own view 6102, which the form keeps; a new bill takes the quote,
    // customer, dealer or contract it was opened from.
    registry.addRecordEditor(
        {.tableCode = TFmEdittlsalebill::Module,
         .treeTypeId = TFmEdittlsalebill::CategoryTypeId,
         .keepsView = true,
         .linked = {modulecode::Quote, modulecode::Customer, modulecode::Dealer, modulecode::SalesContract},
         .make = makeSaleBill});
    // The quote, opened as 6017 or as the own view 6103, which the form keeps; a new quote takes
    // the customer, dealer or market lead it was opened from.
    registry.addRecordEditor({.tableCode = TFmEditSaleChance::Module,
                              .treeTypeId = TFmEditSaleChance::CategoryTypeId,
                              .keepsView = true,
                              .linked = {modulecode::Customer, modulecode::Dealer, modulecode::MarketLead},
                              .make = makeSaleChance});
}

}  // namespace sales
