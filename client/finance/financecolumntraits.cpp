#include "finance.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace finance {

namespace {

// Other income and expense opened as the stock-in payments shows no income and no balance.
constexpr WithheldColumns PaymentHidden[] = {
    {.when = WithheldColumns::When::Always,
     .calledCode = modulecode::StockInPayment,
     .columns = {"finmoney", "fremain"}},
};

constexpr ColumnTraitRow ColumnRows[] = {
    {.code = modulecode::OtherMoney, .withheld = PaymentHidden},
};

}  // namespace

void registerColumnTraits(WindowRegistry& registry) {
    registry.addColumns(ColumnRows);
}

}  // namespace finance
