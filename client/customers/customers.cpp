#include "customers.h"

#include "companykinds.h"
#include "contactkinds.h"
#include "registry/windowregistry.h"
#include "tfmcustomer_edit.h"
#include "tfmeditcalllist.h"
#include "tfmeditlm.h"
#include "tfmedittlsalebusin.h"
#include "tfmemsalechange.h"
#include "tfmmycustshare.h"
// Customer tools.
#include "registry/toolnames.h"
#include "tfmcomlinkmanbirthday.h"
#include "tfmjudgecustom.h"
#include "tfmserccusttool.h"
#include "tfmsnamecomtool.h"

namespace customers {

namespace {

std::unique_ptr<RecordForm> makeContact(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditLm>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeCompany(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmCustomer_Edit>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeCallNote(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditCalllist>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeContactRecord(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEdittlsalebusin>(dm, open, parent);
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    registerModuleTraits(registry);
    registerRightsTraits(registry);
    registerRoleTraits(registry);
    // A contact opened from a company's record (any source) is locked to that company's category.
    for (const ContactKind& k : ContactKinds::all())
        registry.addRecordEditor({.tableCode = k.tableCode,
                                  .treeTypeId = k.categoryType,
                                  .table = k.table,
                                  .caption = k.title,
                                  .linked = {modulecode::Customer, modulecode::Dealer, modulecode::Supplier},
                                  .sourceTagsCategory = true,
                                  .make = makeContact});
    // The list it was opened from (the module or an own-records view) is the one "查看来电记录" shows.
    registry.addRecordEditor({.tableCode = TFmEditCalllist::Module, .keepsView = true, .make = makeCallNote});
    // Contact records, as module 6019, its own view 6108 or any caller's module (the view decides
    // who evaluates and whose companies are offered).
    registry.addRecordEditor(
        {.tableCode = TFmEdittlsalebusin::Module,
         .treeTypeId = TFmEdittlsalebusin::CategoryType,
         .keepsView = true,
         .linked = {modulecode::Customer, modulecode::Dealer, modulecode::Supplier, modulecode::Quote,
                    modulecode::SaleBill, modulecode::SalesContract, modulecode::PurchaseContract},
         .make = makeContactRecord});
    // The company form: opened through the kind's module or its own-records view, which it keeps.
    for (const CompanyKind& k : CompanyKinds::all())
        registry.addRecordEditor({.tableCode = k.tableCode,
                                  .treeTypeId = k.treeCode,
                                  .table = k.table,
                                  .caption = k.kindWord,
                                  .keepsView = true,
                                  .make = makeCompany});
    // Salesperson reassignment and the shared pool: both refuse a user who may not edit the kind's
    // companies, whichever caller opens them.
    registry.addToolWindow(tool::ShowSalesmanChange, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        if (!TFMEmsalechange::mayOpen(dm, c.tableCode)) return nullptr;
        return new TFMEmsalechange(dm, c);
    });
    registry.addToolWindow(tool::ShowSharedCustomerPool, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        if (!TFmMyCustShare::mayOpen(dm, c.tableCode)) return nullptr;
        return new TFmMyCustShare(dm, c);
    });

    // Customer tools: birthdays, approval and duplicates are modal (module code, and the kind or the
    // code the opener was called from); the quick search is one window the opener keeps and hands its
    // text.
    registry.addToolWindow(tool::ShowContactBirthdays, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmComLinkManBirthday(dm, c.moduleCode, c.kind);
    });
    registry.addToolWindow(tool::ShowCustomerApproval, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmJudgeCustom(dm, c.moduleCode, c.fromCode);
    });
    registry.addToolWindow(tool::ShowDuplicateCustomers, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmsnamecomtool(dm, c.moduleCode);
    });
    registry.addToolWindow(tool::ShowCustomerQuickSearch,
                           [](TDM& dm, const ModuleContext&) -> QWidget* { return new TFmSercCustTool(dm); });
}

}  // namespace customers
