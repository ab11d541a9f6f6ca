// The rights the user administration's rights page lists for this library's modules.
#include "sales.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace sales {

namespace {

constexpr RightsTraitRow SalesRights[] = {
    {.code = modulecode::Quote},
    {.code = modulecode::QuoteLine},
    {.code = modulecode::SaleBill,
     .items = {{{"可修改[概要]", 7},
                {"可看产品成本单价和毛利", 6},
                {"销售单审核发货权限", 4},
                {"可直接选择零库存产品销售", 3}}}},
    {.code = modulecode::SaleBillLine, .items = {{{"可看产品成本单价和毛利", 6}, {"按我是业务员的过滤", 5}}}},
    {.code = modulecode::MarketingPlan},
    {.code = modulecode::Promotion},
    {.code = modulecode::Gift},
    {.code = modulecode::MarketLead},
    {.code = modulecode::PriceList},
    {.code = modulecode::PriceListLine},
    {.code = modulecode::MySaleBill,
     .noCategoryStep = true,
     .needsSupervisor = true,
     .items = {{{"可修改[概要]", 7},
                {"可看产品成本单价和毛利", 6},
                {"查看相关出库|收款|开票", 5},
                {"销售单审核发货权限", 4},
                {"可直接选择零库存产品销售", 3}}}},
    {.code = modulecode::MyQuote, .noCategoryStep = true, .needsSupervisor = true},
};

}  // namespace

void registerRightsTraits(WindowRegistry& registry) {
    registry.addRights(SalesRights);
}

}  // namespace sales
