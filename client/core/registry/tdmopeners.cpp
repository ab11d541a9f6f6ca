// The openers of DM: one method per tool window, analysis or module window, over the windows the
// business libraries registered under the opener's name. Three patterns: modal (made, shown,
// read back, released), single window (kept for the run) and module tab (one window and one tab;
// a second call brings it to the front).
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "busycursor.h"
#include "desktopbrowser.h"
#include "dm/openmodules.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/vendorpages.h"
#include "registry/dispatchmessages.h"
#include "registry/moduledispatcher.h"
#include "wireerror.h"

namespace {

inline constexpr ui::MessageText Patch144{"dispatch.patch144", ui::MessageKind::Information,
                                          ui::CaptionNotice,
                                          "请打补丁144:增加了甲、乙方银行账户、税号等信息！\r"
                                          "您可以联系Morvane软件服务支持人员"};

}  // namespace

int TDM::OpenModule(int parentId, int userId, const QString& userName, int moduleCode, int recordId,
                    const QString& defaultCategory, const QString& extraText, int sourceCode, int extraValue,
                    int openMode, int windowMode) {
    return m_dispatcher->OpenModule(parentId, userId, userName, moduleCode, recordId, defaultCategory,
                                    extraText, sourceCode, extraValue, openMode, windowMode);
}

void TDM::FreeModuleLibraries() {
    m_dispatcher->FreeModuleLibraries();
}

QWidget* TDM::OpenToolInTab(const QString& opener, int moduleCode, const QString& caption, int mode,
                            bool silent) {
    const int open = m_openModules->indexOfCode(moduleCode);
    if (open >= 0) {
        m_openModules->activate(open);
        return m_openModules->windowAt(open);
    }
    const ModuleWindowFactory* make = m_windows->toolWindow(opener);
    if (!make) {
        ModuleDispatcher::notProvided(silent);
        return nullptr;
    }
    ModuleContext c;
    c.moduleCode = c.baseCode = c.tableCode = c.viewCode = moduleCode;
    c.title = caption;
    c.userName = CurrentUserName;
    c.rights = GetModuleRights(moduleCode);
    c.parentId = mode;
    QWidget* window = (*make)(*this, c);
    if (!window) return nullptr;
    if (m_openModules->add(*window, moduleCode, caption.isEmpty() ? window->windowTitle() : caption) == 0) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    return window;
}

int TDM::ShowToolModal(const QString& opener, const ModuleContext& context, bool silent) {
    const ModuleWindowFactory* make = m_windows->toolWindow(opener);
    if (!make) {
        ModuleDispatcher::notProvided(silent);
        return -1;
    }
    QWidget* window = (*make)(*this, context);
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog) {
        delete window;
        return -1;
    }
    if (m_dispatcher->runModal)
        m_dispatcher->runModal(*dialog);
    else
        dialog->exec();
    int tag = -1;
    if (auto* save = dialog->findChild<QPushButton*>(QStringLiteral("SBtn_Save")))
        tag = save->property("Tag").isValid() ? save->property("Tag").toInt() : -1;
    delete dialog;
    return tag;
}

int TDM::ShowSendSms(const QString& numbers, const QString& text, QWidget* parent) {
    if (!RightsCheck::isAdministrator(CurrentUserName) && !HasModuleRight(6116, 0, parent)) {
        ui::Dialogs::show(parent, client::msg::SmsNoRight);
        return 0;
    }
    ModuleContext c;
    c.moduleCode = c.baseCode = c.tableCode = c.viewCode = 6116;
    c.userName = CurrentUserName;
    c.texts = {numbers, text};
    ShowToolModal(QStringLiteral("ShowSendSms"), c);
    return 0;
}

bool TDM::HasDemoData() {
    TMyClientQuery& q = query(1);
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM Tllistp WHERE iID=-1");
    try {
        q.Open();
    } catch (const WireError&) {
        q.Close();
        return false;
    }
    const bool demo = !q.Eof() && q.field(u"iPara7").asInteger() == 10;
    q.Close();
    return demo;
}

void TDM::WarnPatch144(int moduleCode, QWidget* parent) {
    if ((moduleCode == 7001 || moduleCode == 7015) && DataVersion < 1006) ui::Dialogs::show(parent, Patch144);
}

void TDM::OpenStockManagement() {
    OpenToolInTab(QStringLiteral("OpenStockManagement"), 6048, QStringLiteral("仓库管理"));
}

void TDM::OpenFinance() {
    OpenToolInTab(QStringLiteral("OpenFinance"), 6027, QStringLiteral("财务管理"));
}

void TDM::OpenHomeNavigator() {
    OpenToolInTab(QStringLiteral("OpenHomeNavigator"), 4976, QStringLiteral("导航首页"));
}

void TDM::OpenSalesFlow(int mode) {
    QWidget* window = OpenToolInTab(QStringLiteral("OpenSalesFlow"), 6097, QString(), mode);
    if (window) window->setProperty("Mode", mode);
}

void TDM::OpenNoteList(int page) {
    // One window and one tab: a later call turns the open list to the page.
    QWidget* window = OpenToolInTab(QStringLiteral("OpenNoteList"), 6075, QStringLiteral("我的便签"), page);
    if (window) window->setProperty("Page", page);
}

void TDM::ShowModuleGuidePage(const QString& address, int code) {
    if (code <= 0 || address.trimmed().isEmpty() || !moduleGuidePage) return;
    ui::BusyCursor busy;
    moduleGuidePage(address);
}

void TDM::OpenWorkDesk() {
    OpenToolInTab(QStringLiteral("OpenWorkDesk"), 4970, QStringLiteral("我的工作台"));
}

QWidget* TDM::ShowSingleTool(const QString& opener, const ModuleContext& context, bool silent) {
    QPointer<QWidget>& window = m_singleTools[opener];
    if (!window) {
        const ModuleWindowFactory* make = m_windows->toolWindow(opener);
        if (!make) {
            ModuleDispatcher::notProvided(silent);
            return nullptr;
        }
        window = (*make)(*this, context);
        if (!window) return nullptr;
    }
    window->show();
    window->raise();
    return window;
}

namespace {

ModuleContext toolContext(const TDM& dm, QList<int> values, QStringList texts = {}) {
    ModuleContext c;
    c.userName = dm.CurrentUserName;
    c.values = std::move(values);
    c.texts = std::move(texts);
    if (!c.values.isEmpty()) c.moduleCode = c.baseCode = c.tableCode = c.viewCode = c.values.first();
    return c;
}

}  // namespace

int TDM::ShowCostCalcTool() {
    return ShowToolModal(QStringLiteral("ShowCostCalcTool"), toolContext(*this, {}));
}
void TDM::ShowSalesOutstanding(int moduleCode, int kind) {
    ShowToolModal(QStringLiteral("ShowSalesOutstanding"), toolContext(*this, {moduleCode, kind}));
}
void TDM::ShowServiceCalendar() {
    ShowToolModal(QStringLiteral("ShowServiceCalendar"), toolContext(*this, {}));
}
void TDM::ShowProductSettings(int mode) {
    ModuleContext c = toolContext(*this, {7003, mode});
    c.rights = mode == 2 ? QString(25, u'1') : GetModuleRights(7003);
    c.treeType = 7003;
    c.recordId = 0;
    c.defaultCategory = QStringLiteral("所有仓库");
    ShowToolModal(QStringLiteral("ShowProductSettings"), c);
}
void TDM::ShowSalesFunnel() {
    ShowToolModal(QStringLiteral("ShowSalesFunnel"), toolContext(*this, {}));
}
void TDM::ShowStockWarnAdjust() {
    ShowToolModal(QStringLiteral("ShowStockWarnAdjust"), toolContext(*this, {}));
}
int TDM::ShowProductTransfer(int recordId) {
    ModuleContext c = toolContext(*this, {});
    c.recordId = recordId;
    return ShowToolModal(QStringLiteral("ShowProductTransfer"), c);
}
void TDM::ShowContactBirthdays(int moduleCode, int kind) {
    ShowToolModal(QStringLiteral("ShowContactBirthdays"), toolContext(*this, {moduleCode, kind}));
}
void TDM::ShowContractSettlement(const QString& text, int moduleCode) {
    ShowToolModal(QStringLiteral("ShowContractSettlement"), toolContext(*this, {moduleCode}, {text}));
}
void TDM::ShowShipmentApproval(int baseCode, int moduleCode) {
    ShowToolModal(QStringLiteral("ShowShipmentApproval"), toolContext(*this, {baseCode, moduleCode}));
}
void TDM::ShowStockMovementStats(int baseCode, int moduleCode) {
    ShowToolModal(QStringLiteral("ShowStockMovementStats"), toolContext(*this, {baseCode, moduleCode}));
}
void TDM::ShowCustomerApproval(int baseCode, int moduleCode) {
    ShowToolModal(QStringLiteral("ShowCustomerApproval"), toolContext(*this, {baseCode, moduleCode}));
}
void TDM::ShowProductPartsList() {
    ShowToolModal(QStringLiteral("ShowProductPartsList"), toolContext(*this, {}));
}
void TDM::EditOwnCompany() {
    if (!HasRight(GetModuleRights(6063), 10)) return;
    ModuleContext c = toolContext(*this, {6063});
    c.treeType = 6513;
    c.recordId = 0;
    c.rights = GetModuleRights(6063);
    ShowToolModal(QStringLiteral("EditOwnCompany"), c);
}
void TDM::ShowAvailableStock() {
    ShowToolModal(QStringLiteral("ShowAvailableStock"), toolContext(*this, {}));
}
void TDM::ShowSmsCenter() {
    ShowToolModal(QStringLiteral("ShowSmsCenter"), toolContext(*this, {}));
}
void TDM::ShowChangeCategory(int baseCode, int categoryType, const QString& text1, const QString& text2) {
    ShowToolModal(QStringLiteral("ShowChangeCategory"),
                  toolContext(*this, {baseCode, categoryType}, {text1, text2}));
}
void TDM::ShowStockClosing() {
    ShowToolModal(QStringLiteral("ShowStockClosing"), toolContext(*this, {}));
}
void TDM::ShowNewCustomerSalesStats() {
    ShowToolModal(QStringLiteral("ShowNewCustomerSalesStats"), toolContext(*this, {}));
}
void TDM::ShowDuplicateCustomers(int moduleCode) {
    ShowToolModal(QStringLiteral("ShowDuplicateCustomers"), toolContext(*this, {moduleCode}));
}
QString TDM::AskCustomTitle(int moduleCode, int fieldNumber, const QString& fieldName) {
    ModuleContext c = toolContext(*this, {moduleCode, fieldNumber}, {fieldName});
    const ModuleWindowFactory* make = m_windows->toolWindow(QStringLiteral("AskCustomTitle"));
    if (!make) {
        ModuleDispatcher::notProvided(false);
        return QString();
    }
    std::unique_ptr<QWidget> window((*make)(*this, c));
    auto* dialog = qobject_cast<QDialog*>(window.get());
    if (!dialog) return QString();
    if (m_dispatcher->runModal)
        m_dispatcher->runModal(*dialog);
    else
        dialog->exec();
    if (dialog->result() != QDialog::Accepted) return QString();
    const auto* edit = dialog->findChild<QObject*>(QStringLiteral("Edit_SelfTit"));
    return edit ? edit->property("text").toString().trimmed() : QString();
}
void TDM::ShowProductSuitAnalysis() {
    ShowToolModal(QStringLiteral("ShowProductSuitAnalysis"), toolContext(*this, {}));
}
void TDM::ShowMyInfoCard() {
    ShowToolModal(QStringLiteral("ShowMyInfoCard"), toolContext(*this, {}));
}
void TDM::ShowLeadsSearch() {
    ShowToolModal(QStringLiteral("ShowLeadsSearch"), toolContext(*this, {}));
}
void TDM::ShowSalesPeriodStats() {
    ShowToolModal(QStringLiteral("ShowSalesPeriodStats"), toolContext(*this, {}));
}
void TDM::ShowIncomeExpenseList(int kind) {
    ShowToolModal(QStringLiteral("ShowIncomeExpenseList"), toolContext(*this, {0, kind}));
}
void TDM::ShowUsageGuide(int start) {
    ShowToolModal(QStringLiteral("ShowUsageGuide"), toolContext(*this, {start}));
}
void TDM::ShowReceivables(int moduleCode, int kind) {
    ShowToolModal(QStringLiteral("ShowReceivables"), toolContext(*this, {moduleCode, kind}));
}

int TDM::ShowCustomerQuickSearch(const QString& text, int left, int top, int mode) {
    // One window per data module, kept between calls: each call hands it the text (with the Tag
    // of Edt_Search at 1 it searches as it shows), then places and shows it.
    const QString name = QStringLiteral("ShowCustomerQuickSearch");
    QPointer<QWidget>& window = m_singleTools[name];
    if (mode == 10) {
        if (window) window->hide();
        return 0;
    }
    if (!window) {
        const ModuleWindowFactory* make = m_windows->toolWindow(name);
        if (!make) {
            ModuleDispatcher::notProvided(false);
            return 0;
        }
        window = (*make)(*this, toolContext(*this, {0, left, top, mode}, {text}));
        if (!window) return 0;
    }
    if (auto* edit = window->findChild<QLineEdit*>(QStringLiteral("Edt_Search"))) {
        edit->setText(text);
        if (!text.trimmed().isEmpty()) edit->setProperty("Tag", 1);
    }
    if (mode == 1) {
        window->move(left, top);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        window->move(desktop.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    const bool wasShown = window->isVisible();
    window->show();
    window->raise();
    window->activateWindow();
    if (wasShown) QMetaObject::invokeMethod(window.data(), "FormShow");
    return 0;
}
void TDM::ShowSystemSettings(int left, int top, int mode) {
    const QString name = QStringLiteral("ShowSystemSettings");
    if (mode == 10) {
        if (QWidget* open = m_singleTools[name]) open->hide();
        return;
    }
    if (QWidget* w = ShowSingleTool(name, toolContext(*this, {0, left, top, mode}))) w->move(left, top);
}
void TDM::ShowFunctionNavigator(int left, int top, int page, int mode) {
    const QString name = QStringLiteral("ShowFunctionNavigator");
    if (mode == 10) {
        if (QWidget* open = m_singleTools[name]) open->hide();
        return;
    }
    if (QWidget* w = ShowSingleTool(name, toolContext(*this, {0, left, top, page, mode}))) {
        w->setProperty("Page", page);
        w->move(left, top);
    }
}
void TDM::ShowContractProductSales() {
    ShowSingleTool(QStringLiteral("ShowContractProductSales"), toolContext(*this, {}));
}
void TDM::ShowAlarmClock(int mode) {
    QWidget* w = ShowSingleTool(QStringLiteral("ShowAlarmClock"), toolContext(*this, {0, mode}), mode == 1);
    if (w && mode == 1) w->hide();
}

void TDM::OpenMakerWebSite() {
    ui::DesktopBrowser::open(QUrl(QString::fromLatin1(client::VendorPageUrl)));
}

// ---- Home page and function navigator ----

void TDM::ShowProductPicker(const QString& text) {
    ShowSingleTool(QStringLiteral("ShowProductPicker"), toolContext(*this, {}, {text.trimmed()}));
}
