#include "contracts.h"

#include <utility>

#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmconprosalesat.h"
#include "tfmconstat.h"
#include "tfmedittjcon.h"
#include "tfmedittjconchange.h"
#include "tfmedittjconitems.h"
#include "tfmedittjconpay.h"
#include "tfmedittjconprogress.h"

namespace contracts {

namespace {

std::unique_ptr<RecordForm> makeContract(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittjCon>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeClause(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittjConItems>(dm, open, parent);
}

template <typename Form>
std::unique_ptr<RecordForm> makeContractRecord(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<Form>(dm, open, parent);
}

struct ContractRecordRow {
    int code;
    const char* table;
    bool sales;
    RecordEditorEntry::Factory make;
};

}  // namespace

void registerWindows(WindowRegistry& registry) {
    registerModuleTraits(registry);
    registerRightsTraits(registry);
    registerStatisticsTraits(registry);
    registerColumnTraits(registry);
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
    // The clause library and the clause lines of both kinds of contract; a line opened from its
    // contract starts linked to it.
    for (auto [code, table] : {std::pair{TFmEdittjConItems::LibraryModule, "tjConBaseItems"},
                               std::pair{TFmEdittjConItems::SalesLineModule, "tjConItemsLit"},
                               std::pair{TFmEdittjConItems::PurchaseLineModule, "tjBuyConItemsLit"}})
        registry.addRecordEditor({.tableCode = code,
                                  .treeTypeId = TFmEdittjConItems::CategoryType,
                                  .table = table,
                                  .linked = {TFmEdittjCon::SalesModule, TFmEdittjCon::PurchaseModule},
                                  .make = makeClause});
    // A contract's settlements, progress and changes, of either kind. Opened from a contract (its
    // editor, or the dispatcher called from a contract list) they start linked to it.
    const ContractRecordRow records[] = {
        {TFmEdittjConPay::SalesModule, "tjConPayCheck", true, makeContractRecord<TFmEdittjConPay>},
        {TFmEdittjConPay::PurchaseModule, "tjBuyConPayCheck", false, makeContractRecord<TFmEdittjConPay>},
        {TFmEdittjConChange::SalesModule, "tjConChange", true, makeContractRecord<TFmEdittjConChange>},
        {TFmEdittjConChange::PurchaseModule, "tjBuyConChange", false, makeContractRecord<TFmEdittjConChange>},
        {TFmEdittjConProgress::SalesModule, "tjConProgress", true, makeContractRecord<TFmEdittjConProgress>},
        {TFmEdittjConProgress::PurchaseModule, "tjBuyConProgress", false,
         makeContractRecord<TFmEdittjConProgress>},
    };
    for (const ContractRecordRow& row : records)
        registry.addRecordEditor(
            {.tableCode = row.code,
             .treeTypeId = row.sales ? TFmEdittjCon::SalesCategoryType : TFmEdittjCon::PurchaseCategoryType,
             .table = row.table,
             .linked = {TFmEdittjCon::SalesModule, TFmEdittjCon::PurchaseModule},
             .presetLinked = false,
             .make = row.make});
    // The settlement overview of the sales or purchase contracts, with the category the user's group
    // is granted for the list it is called from; the product analysis of the sales contracts.
    registry.addToolWindow(tool::ShowContractSettlement, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        const int module = c.moduleCode;
        if (module != TFmEdittjCon::SalesModule && module != TFmEdittjCon::PurchaseModule) return nullptr;
        return new TFmConStat(dm, c.text, module);
    });
    registry.addToolWindow(tool::ShowContractProductSales, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmconprosalesat(dm);
    });
}

}  // namespace contracts
