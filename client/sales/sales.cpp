#include "sales.h"

#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmedittlsalebill.h"
#include "tfmjudgesendepro.h"

namespace sales {

namespace {

std::unique_ptr<RecordForm> makeSaleBill(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittlsalebill>(dm, open, parent);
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
    // Shipping approval, from the list of all bills (6025) or the supervisor's own bills (6102):
    // it refuses a user the list window would not offer it to, whoever calls.
    registry.addToolWindow(tool::ShowShipmentApproval, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        const int moduleCode = c.values.value(1, c.fromCode);
        if (!TFmjudgesendepro::mayOpen(dm, moduleCode)) return nullptr;
        return new TFmjudgesendepro(dm, c.values.value(0, c.moduleCode), moduleCode);
    });
}

}  // namespace sales
