#include "finance.h"

#include "dashboardviews.h"
#include "registry/moneydelete.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "tfmaccountmanage.h"
#include "tfmallgeypaylist.h"
#include "tfmeditlexinvoice.h"
#include "tfmeditlledgermnge.h"
#include "tfmeditlledgerzz.h"
#include "tfmeditlledmielit.h"
#include "tfmeditlsalgmoney.h"
#include "tfmeditlselfcompany.h"
#include "tfmsaleacoremag.h"
#include "tfmsalemoney2015.h"
#include "tfmsaleperiodstat.h"

namespace finance {

namespace {

std::unique_ptr<RecordForm> makeOwnCompany(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditlselfcompany>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeLedgerAccount(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditlledgermnge>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeOtherMoney(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditlledmielit>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeTransfer(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditlledgerzz>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeSaleReceipt(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditlsalgmoney>(dm, open, parent);
}

std::unique_ptr<RecordForm> makeInvoice(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<TFmEditlExinvoice>(dm, open, parent);
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    registerModuleTraits(registry);
    registerRightsTraits(registry);
    registerRoleTraits(registry);
    // Through the module, the list window and the record picker: one company, no saved-companies
    // combo, no registry default.
    registry.addRecordEditor({.tableCode = TFmEditlselfcompany::Module,
                              .treeTypeId = TFmEditlselfcompany::CategoryType,
                              .make = makeOwnCompany});
    // The opener of the settings hub (and of the menu entry, once there is a menu): the companies
    // saved so far, the first of them shown; the opener has checked the module's right 10.
    registry.addToolWindow(tool::EditOwnCompany, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        RecordOpen open;
        open.TableCode = TFmEditlselfcompany::Module;
        open.ViewCode = TFmEditlselfcompany::Module;
        open.TreeTypeId = c.treeType > 0 ? c.treeType : TFmEditlselfcompany::CategoryType;
        open.RecordId = 0;
        open.Rights = c.rights;
        open.WidgetTags.insert(QStringLiteral("CBB_sCompany"), 1);
        return new TFmEditlselfcompany(dm, open);
    });
    // Accounts through the module, the list window and the record picker: no list.
    registry.addRecordEditor({.tableCode = TFmEditlledgermnge::Module,
                              .treeTypeId = TFmEditlledgermnge::CategoryType,
                              .make = makeLedgerAccount});
    // The opener TDM::NewLedgerAccount and the settings hub: a new account, the list as flagged.
    registry.addToolWindow(tool::NewLedgerAccount, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        RecordOpen open;
        open.TableCode = TFmEditlledgermnge::Module;
        open.ViewCode = TFmEditlledgermnge::Module;
        open.TreeTypeId = c.treeType > 0 ? c.treeType : TFmEditlledgermnge::CategoryType;
        open.RecordId = 0;
        open.Rights = c.rights;
        open.WidgetTags.insert(QStringLiteral("SBtn_BankList"), c.mode);
        return new TFmEditlledgermnge(dm, open);
    });
    // The accounts' one delete, from the form's list and from the list window alike.
    registry.addDeleteHook(TFmEditlledgermnge::Module, &TFmEditlledgermnge::deleteHook);
    // Sales receipts: a caller's sale bill or account becomes the receipt's, and one opened from
    // elsewhere starts without either (the form keeps -1 itself).
    registry.addRecordEditor({.tableCode = TFmEditlsalgmoney::Module,
                              .treeTypeId = TFmEditlsalgmoney::CategoryType,
                              .linked = {modulecode::SaleBill, modulecode::Account},
                              .presetLinked = false,
                              .make = makeSaleReceipt});
    // Deleting a receipt takes back what it booked on its bill and account, in the delete's batch.
    registry.addDeleteHook(TFmEditlsalgmoney::Module, &TFmEditlsalgmoney::deleteHook);
    // Other income and expense, and the stock-in payments' view on the same form: an account or a
    // stock-in voucher the caller came from becomes the record's; the form knows the view it was
    // opened through.
    registry.addRecordEditor({.tableCode = TFmEditlledmielit::Module,
                              .treeTypeId = TFmEditlledmielit::CategoryType,
                              .keepsView = true,
                              .linked = {modulecode::Account, modulecode::StockIn},
                              .make = makeOtherMoney});
    // A done record's delete takes its booking back off its account, in the delete's batch; the
    // stock-in payments' view deletes through the same base code.
    registry.addDeleteHook(TFmEditlledmielit::Module,
                           booking::deleteCompanion(TFmEditlledmielit::otherMoneyDocument()));
    // Transfers: a calling account is the preset destination, which the form keeps only when it is
    // a prepayment account to top up.
    registry.addRecordEditor({.tableCode = TFmEditlledgerzz::Module,
                              .treeTypeId = TFmEditlledgerzz::CategoryType,
                              .linked = {modulecode::Account},
                              .make = makeTransfer});
    // A done transfer's delete moves both accounts back, in the delete's batch, or is refused.
    registry.addDeleteHook(TFmEditlledgerzz::Module, &TFmEditlledgerzz::deleteHook);
    // The month's income and expense detail list behind TDM::ShowIncomeExpenseList(type).
    registry.addToolWindow(tool::ShowIncomeExpenseList, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmallgeypaylist(dm, c.kind);
    });
    // Invoices: a caller's sale bill becomes the invoice's, and one opened from elsewhere has none.
    registry.addRecordEditor({.tableCode = TFmEditlExinvoice::Module,
                              .treeTypeId = TFmEditlExinvoice::CategoryType,
                              .linked = {modulecode::SaleBill},
                              .make = makeInvoice});
    // Deleting an issued invoice takes its amount back off its bill's invoiced amount.
    registry.addDeleteHook(TFmEditlExinvoice::Module,
                           booking::deleteCompanion(TFmEditlExinvoice::invoiceDocument()));
    // The finance hub behind TDM::OpenFinance: one window in a module tab of the main window.
    registry.addToolWindow(tool::OpenFinance, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmaccountmanage(dm);
    });
    // The receivables and dispatch dashboard, one window per list code in a module tab.
    for (int code : dashboard::listCodes())
        registry.addSpecialList(
            code, [](TDM& dm, const ModuleContext& c) -> QWidget* { return TFmsaleacoremag::create(dm, c); });
    // The receivables or to-ship list, with the module code (6102: the own bills) and the kind.
    registry.addToolWindow(tool::ShowReceivables, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmsalemoney2015(dm, c.moduleCode, c.kind);
    });
    registry.addToolWindow(tool::ShowSalesPeriodStats, [](TDM& dm, const ModuleContext&) -> QWidget* {
        return new TFmsaleperiodstat(dm);
    });
}

}  // namespace finance
