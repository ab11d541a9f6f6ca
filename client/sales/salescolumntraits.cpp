#include "sales.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace sales {

namespace {

// The sale bills withhold their cost without position 6, their customer's contact with position 8
// and the linked contract without the sales contracts module; their lines the cost. The own views
// keep their column settings in the team's modules.
constexpr WithheldColumns SaleBillHidden[] = {
    {.when = WithheldColumns::When::NotGranted, .position = 6, .columns = {"fReserve1", "fReserve2"}},
    {.when = WithheldColumns::When::Granted, .position = 8, .columns = {"sCusLM", "sPhoneCust", "sInProAdd"}},
    {.when = WithheldColumns::When::NoModuleRight,
     .position = modulecode::SalesContract,
     .columns = {"sRelCont"}},
};
constexpr WithheldColumns OwnBillHidden[] = {
    {.when = WithheldColumns::When::NotGranted, .position = 6, .columns = {"fReserve1", "fReserve2"}},
    {.when = WithheldColumns::When::NoModuleRight,
     .position = modulecode::SalesContract,
     .columns = {"sRelCont"}},
};
constexpr WithheldColumns BillLineHidden[] = {
    {.when = WithheldColumns::When::NotGranted, .position = 6, .columns = {"fReserve1"}},
};

constexpr ColumnTraitRow ColumnRows[] = {
    {.code = modulecode::SaleBill, .withheld = SaleBillHidden},
    {.code = modulecode::MySaleBill,
     .withheld = OwnBillHidden,
     .ownViewName = "我的销售单",
     .teamViewName = "所有销售单"},
    {.code = modulecode::SaleBillLine, .withheld = BillLineHidden},
    {.code = modulecode::MyQuote, .ownViewName = "我的报价单", .teamViewName = "所有报价单"},
};

}  // namespace

void registerColumnTraits(WindowRegistry& registry) {
    registry.addColumns(ColumnRows);
}

}  // namespace sales
