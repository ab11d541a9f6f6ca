// The module rows of the products, the stock vouchers and their lines, the purchase requests and the price
// changes: what the dispatcher and the list window ask about these modules is written here, beside the
// windows that open them.
#include "products.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "tfmeditlwhprochang.h"

namespace products {

namespace {

constexpr ModuleTraitRow ProductsModules[] = {
    {.code = modulecode::StockIn, .flags = {.recordForm = true, .tableEditor = true, .receivesStock = true}},
    {.code = modulecode::StockOut, .flags = {.recordForm = true, .tableEditor = true, .issuesStock = true}},
    {.code = modulecode::PriceChange, .flags = {.recordForm = true}},
    {.code = modulecode::PurchaseRequest, .flags = {.recordForm = true}},
    {.code = modulecode::Stock,
     .flags = {.stock = true, .recordForm = true, .tableEditor = true, .categoryReorder = true}},
    {.code = modulecode::StockInLine, .flags = {.productLine = true}},
    {.code = modulecode::StockOutLine, .flags = {.productLine = true}},
    {.code = TFmEditlwhprochang::Module, .flags = {.recordForm = true, .noSaveTag = true}},
};

}  // namespace

void registerModuleTraits(WindowRegistry& registry) {
    registry.addModules(ProductsModules);
}

}  // namespace products
