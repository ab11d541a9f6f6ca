#include "products.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace products {

namespace {

// The stock vouchers and their lines withhold their prices without position 17, the stock-out
// vouchers their cost where position 6 is "0"; in the products position 6 reads "may not see the
// cost". The products' custom titles are changed in the product form.
constexpr WithheldColumns VoucherHidden[] = {
    {.when = WithheldColumns::When::NotGranted, .position = 17, .columns = {"fMoney"}},
};
constexpr WithheldColumns StockOutHidden[] = {
    {.when = WithheldColumns::When::NotGranted, .position = 17, .columns = {"fMoney"}},
    {.when = WithheldColumns::When::Zero, .position = 6, .columns = {"fReserve1"}},
};
constexpr WithheldColumns VoucherLineHidden[] = {
    {.when = WithheldColumns::When::NotGranted,
     .position = 17,
     .columns = {"fEachPrice", "fTotalPrice", "fdisprice", "fRealTotalPrice"}},
};
constexpr WithheldColumns ProductHidden[] = {
    {.when = WithheldColumns::When::Granted, .position = 6, .columns = {"fReserve1"}},
};

constexpr ColumnTraitRow ColumnRows[] = {
    {.code = modulecode::StockIn, .withheld = VoucherHidden},
    {.code = modulecode::StockOut, .withheld = StockOutHidden},
    {.code = modulecode::StockInLine, .withheld = VoucherLineHidden},
    {.code = modulecode::StockOutLine, .withheld = VoucherLineHidden},
    {.code = modulecode::Stock,
     .withheld = ProductHidden,
     .customMarker = "自定标题",
     .customNotice = "此处不能直接修改自定义，需要添加产品->选自定义->修改自定义标题并保存"},
};

}  // namespace

void registerColumnTraits(WindowRegistry& registry) {
    registry.addColumns(ColumnRows);
}

}  // namespace products
