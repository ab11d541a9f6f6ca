// The rights the user administration's rights page lists for this library's modules.
#include "products.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "tfmeditlwhprochang.h"

namespace products {

namespace {

constexpr RightsTraitRow ProductsRights[] = {
    {.code = modulecode::StockIn, .items = {{{"允许查看价格信息", 17}}}},
    {.code = modulecode::StockOut,
     .items = {{{"可看产品成本单价", 6}, {"可直接选择零库存产品出库", 3}, {"允许查看价格信息", 17}}}},
    {.code = modulecode::PriceChange},
    {.code = modulecode::PurchaseRequest},
    {.code = modulecode::Stock, .imports = true, .items = {{{"不可察看成本单价", 6}}}},
    {.code = modulecode::StockInLine, .items = {{{"允许查看价格信息", 17}}}},
    {.code = modulecode::StockOutLine, .items = {{{"允许查看价格信息", 17}}}},
    {.code = TFmEditlwhprochang::Module},
};

}  // namespace

void registerRightsTraits(WindowRegistry& registry) {
    registry.addRights(ProductsRights);
}

}  // namespace products
