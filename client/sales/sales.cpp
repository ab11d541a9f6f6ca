#include "sales.h"

#include "registry/modulecodes.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmeditlmarketclue.h"
#include "tfmeditlpriceform.h"
#include "tfmeditsalechance.h"
#include "tfmedittlmarmis.h"
#include "tfmedittlpromang.h"
#include "tfmedittlsalebill.h"
#include "tfmedittlsprofelit.h"
#include "tfmjudgesendepro.h"
#include "tfmmysaleremind.h"
#include "tfmsaleflow.h"
#include "tfmsalesfunnel.h"
#include "tfmsalesoutstand.h"
#include "tfmstatinewcomsales.h"

namespace sales {

namespace {

std::unique_ptr<RecordForm> makeSaleBill(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittlsalebill>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeSaleChance(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditSaleChance>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeGift(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittlsprofelit>(dm, open, parent);
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    registerModuleTraits(registry);
    registerRightsTraits(registry);
    registerRoleTraits(registry);
    // Opened as 6025 or as the own view 6102, which the form keeps; a new bill takes the quote,
    // customer, dealer or contract it was opened from.
    registry.addRecordEditor(
        {.tableCode = TFmEdittlsalebill::Module,
         .treeTypeId = TFmEdittlsalebill::CategoryTypeId,
         .keepsView = true,
         .linked = {modulecode::Quote, modulecode::Customer, modulecode::Dealer, modulecode::SalesContract},
         .make = makeSaleBill});
    // The price list, opened new from a marketing plan or a promotion it then belongs to.
    registry.addRecordEditor(
        {.tableCode = TFmEditlpriceform::Module,
         .treeTypeId = TFmEditlpriceform::Module,
         .linked = {modulecode::MarketingPlan, modulecode::Promotion},
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEditlpriceform>(dm, open, parent);
         }});
    // The quote, opened as 6017 or as the own view 6103, which the form keeps; a new quote takes
    // the customer, dealer or market lead it was opened from.
    registry.addRecordEditor({.tableCode = TFmEditSaleChance::Module,
                              .treeTypeId = TFmEditSaleChance::CategoryTypeId,
                              .keepsView = true,
                              .linked = {modulecode::Customer, modulecode::Dealer, modulecode::MarketLead},
                              .make = makeSaleChance});
    // A gift for a dealer, customer or supplier, or within a promotion, when opened from one.
    registry.addRecordEditor(
        {.tableCode = TFmEdittlsprofelit::Module,
         .treeTypeId = TFmEdittlsprofelit::CategoryTypeId,
         .linked = {modulecode::Dealer, modulecode::Customer, modulecode::Supplier, modulecode::Promotion},
         .make = makeGift});
    // The marketing records: a plan, a promotion (opened new from a plan, it belongs to that plan)
    // and a market lead.
    registry.addRecordEditor(
        {.tableCode = TFmEdittlmarmis::Module,
         .treeTypeId = TFmEdittlmarmis::CategoryTypeId,
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEdittlmarmis>(dm, open, parent);
         }});
    registry.addRecordEditor(
        {.tableCode = TFmEdittlpromang::Module,
         .treeTypeId = TFmEdittlpromang::CategoryTypeId,
         .linked = {modulecode::MarketingPlan},
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEdittlpromang>(dm, open, parent);
         }});
    registry.addRecordEditor(
        {.tableCode = TFmEditlmarketclue::Module,
         .treeTypeId = TFmEditlmarketclue::CategoryTypeId,
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEditlmarketclue>(dm, open, parent);
         }});
    // Shipping approval, from the list of all bills (6025) or the supervisor's own bills (6102):
    // it refuses a user the list window would not offer it to, whoever calls.
    registry.addToolWindow(tool::ShowShipmentApproval, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        const int moduleCode = c.fromCode;
        if (!TFmjudgesendepro::mayOpen(dm, moduleCode)) return nullptr;
        return new TFmjudgesendepro(dm, c.moduleCode, moduleCode);
    });
    // Sales and collections by salesperson, with the module code (6102: the own bills) and the
    // type to start with.
    registry.addToolWindow(tool::ShowSalesOutstanding, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmsalesoutstand(dm, c.moduleCode, c.kind);
    });
    registry.addToolWindow(tool::ShowNewCustomerSalesStats, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmstatinewcomsales(dm);
    });
    // The sales flow panel in its module tab, the view (6045 own, 6097 team) in the context's
    // parentId.
    registry.addToolWindow(tool::OpenSalesFlow, makeSalesFlow);
    // The sales funnel of quotes, from the quote list.
    registry.addToolWindow(tool::ShowSalesFunnel,
                           [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmSalesFunnel(dm); });
    // The salesperson warnings, one window made with its view mode (6045 own, 6097 team).
    registry.addToolWindow(tool::ShowSalesAssistant, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmMySaleRemind(dm, c.mode);
    });
}

}  // namespace sales
