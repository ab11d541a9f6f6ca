#include "customers.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace customers {

namespace {

// The customers withhold their ways of contact with position 8. The company tables' custom titles
// are changed in the company form; their contacts export opens the contacts module of their kind.
// The own views keep their column settings in the team's modules.
constexpr WithheldColumns CustomerHidden[] = {
    {.when = WithheldColumns::When::Granted,
     .position = 8,
     .columns = {"sMainlm", "sPhone", "sFax", "sEmail", "sWeb", "sAddress"}},
};

constexpr ColumnTraitRow ColumnRows[] = {
    {.code = modulecode::Customer,
     .withheld = CustomerHidden,
     .customMarker = "自定义",
     .customNotice = "此处不能直接修改自定义，请从：添加客户->选自定义->修改自定义标题并保存",
     .contactsCode = modulecode::CustomerContact,
     .companyKind = "客户"},
    {.code = modulecode::Dealer,
     .customMarker = "自定义",
     .customNotice = "此处不能直接修改自定义，请从：添加客户->选自定义->修改自定义标题并保存",
     .contactsCode = modulecode::DealerContact,
     .companyKind = "经销商"},
    {.code = modulecode::Supplier,
     .customMarker = "自定义",
     .customNotice = "此处不能直接修改自定义，请从：添加客户->选自定义->修改自定义标题并保存",
     .contactsCode = modulecode::SupplierContact,
     .companyKind = "供应商"},
    {.code = modulecode::MyCustomer, .ownViewName = "我的客户单位", .teamViewName = "所有客户单位"},
    {.code = modulecode::MyDealer, .ownViewName = "我的经销商", .teamViewName = "所有经销商"},
    {.code = modulecode::MySupplier, .ownViewName = "我的供应商", .teamViewName = "所有供应商"},
    {.code = modulecode::MyContactRecord, .ownViewName = "我的联系记录", .teamViewName = "所有联系记录"},
};

}  // namespace

void registerColumnTraits(WindowRegistry& registry) {
    registry.addColumns(ColumnRows);
}

}  // namespace customers
