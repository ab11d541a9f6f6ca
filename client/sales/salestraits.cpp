// The module rows of the opportunities and quotes, the sale bills, the price lists and the marketing records:
// what the dispatcher and the list window ask about these modules is written here, beside the windows that
// open them.
#include "sales.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace sales {

namespace {

constexpr ModuleTraitRow SalesModules[] = {
    {.code = modulecode::Quote,
     .flags = {.recordForm = true,
               .tableEditor = true,
               .ownerFilter = true,
               .ownerNotForced = true,
               .quotes = true}},
    {.code = modulecode::QuoteLine, .flags = {.productLine = true}},
    {.code = modulecode::SaleBill,
     .flags = {.recordForm = true,
               .tableEditor = true,
               .ownerFilter = true,
               .saleBills = true,
               .salesOutstanding = true}},
    {.code = modulecode::SaleBillLine, .flags = {.productLine = true, .ownerFilter = true}},
    {.code = modulecode::MarketingPlan, .flags = {.recordForm = true}},
    {.code = modulecode::Promotion, .flags = {.recordForm = true}},
    {.code = modulecode::Gift, .flags = {.recordForm = true}},
    {.code = modulecode::MarketLead, .flags = {.recordForm = true}},
    {.code = modulecode::PriceList, .flags = {.recordForm = true}},
    {.code = modulecode::PriceListLine, .flags = {.productLine = true}},
    {.code = modulecode::MySaleBill,
     .flags = {.salesView = true, .ownerNamed = true, .saleBills = true, .salesOutstanding = true},
     .base = modulecode::SaleBill,
     .title = "我的销售单"},
    {.code = modulecode::MyQuote,
     .flags = {.salesView = true, .ownerNamed = true, .quotes = true},
     .base = modulecode::Quote,
     .title = "我的机会报价"},
};

}  // namespace

void registerModuleTraits(WindowRegistry& registry) {
    registry.addModules(SalesModules);
}

}  // namespace sales
