// The roles the main window and its pages reach this library's modules by: the stock desk, the stock issues
// and the products.
#include "products.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "tfmgoodsoutorin.h"

namespace products {

namespace {

constexpr RoleTraitRow ProductsRoles[] = {
    {ShellRole::StockHub, TFmGoodsOutorIn::ModuleCode},
    {ShellRole::StockOut, modulecode::StockOut},
    {ShellRole::Products, modulecode::Stock},
};

}  // namespace

void registerRoleTraits(WindowRegistry& registry) {
    registry.addRoleTraits(ProductsRoles);
}

}  // namespace products
