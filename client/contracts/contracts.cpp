#include "contracts.h"

#include "registry/windowregistry.h"
#include "tfmedittjcon.h"

namespace contracts {

namespace {

std::unique_ptr<RecordForm> makeContract(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittjCon>(dm, open, parent);
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    // Both kinds of contract, from the record opener and the module dispatcher alike; a contract
    // opened from a company starts with that company as its business party.
    registry.addRecordEditor({.tableCode = TFmEdittjCon::SalesModule,
                              .treeTypeId = TFmEdittjCon::SalesCategoryType,
                              .table = "tjConBaseInfo",
                              .linked = {modulecode::Customer, modulecode::Dealer, modulecode::Supplier},
                              .make = makeContract});
    registry.addRecordEditor({.tableCode = TFmEdittjCon::PurchaseModule,
                              .treeTypeId = TFmEdittjCon::PurchaseCategoryType,
                              .table = "tjBuyConBaseInfo",
                              .linked = {modulecode::Customer, modulecode::Dealer, modulecode::Supplier},
                              .make = makeContract});
}

}  // namespace contracts
