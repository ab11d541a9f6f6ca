#include "sales.h"

#include "registry/windowregistry.h"
#include "tfmedittlsalebill.h"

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
}

}  // namespace sales
