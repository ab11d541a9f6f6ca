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
#include "dm/mainwindowhost.h"
#include "dm/openmodules.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/vendorpages.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "registry/dispatchmessages.h"
#include "registry/modulecodes.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "wireerror.h"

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
    const auto* result = dynamic_cast<const ToolResult*>(dialog);
    const int tag = result ? result->resultTag() : -1;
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
    c.phoneNumbers = numbers;
    c.messageText = text;
    ShowToolModal(tool::ShowSendSms, c);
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
    if ((moduleCode == 7001 || moduleCode == 7015) && DataVersion < 1006)
        ui::Dialogs::show(parent, client::msg::Patch144);
}

void TDM::OpenStockManagement() {
    OpenToolInTab(tool::OpenStockManagement, 6048, QStringLiteral("仓库管理"));
}

void TDM::OpenFinance() {
    OpenToolInTab(tool::OpenFinance, 6027, QStringLiteral("财务管理"));
}

void TDM::OpenHomeNavigator() {
    OpenToolInTab(tool::OpenHomeNavigator, 4976, QStringLiteral("导航首页"));
}

void TDM::OpenSalesFlow(int mode) {
    QWidget* window = OpenToolInTab(tool::OpenSalesFlow, 6097, QString(), mode);
    if (window) window->setProperty("Mode", mode);
}

void TDM::OpenNoteList(int page) {
    // One window and one tab: a later call turns the open list to the page.
    QWidget* window = OpenToolInTab(tool::OpenNoteList, 6075, QStringLiteral("我的便签"), page);
    if (window) window->setProperty("Page", page);
}

void TDM::ShowModuleGuidePage(const QString& address, int code) {
    if (code <= 0 || address.trimmed().isEmpty() || !moduleGuidePage) return;
    ui::BusyCursor busy;
    moduleGuidePage(address);
}

void TDM::OpenWorkDesk() {
    OpenToolInTab(tool::OpenWorkDesk, 4970, QStringLiteral("我的工作台"));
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

// The opener's arguments by name, and by position for the windows that still read them so.
struct ToolArguments {
    int kind = 0;
    int mode = 0;
    int fromCode = 0;
    QString text = {};
    int left = 0, top = 0;
};

ModuleContext toolContext(const TDM& dm, QList<int> values, QStringList texts = {},
                          ToolArguments named = {}) {
    ModuleContext c;
    c.userName = dm.CurrentUserName;
    c.values = std::move(values);
    c.texts = std::move(texts);
    if (!c.values.isEmpty()) c.moduleCode = c.baseCode = c.tableCode = c.viewCode = c.values.first();
    c.kind = named.kind;
    c.mode = named.mode;
    c.fromCode = named.fromCode;
    c.text = std::move(named.text);
    c.left = named.left;
    c.top = named.top;
    return c;
}

}  // namespace

int TDM::ShowCostCalcTool() {
    return ShowToolModal(tool::ShowCostCalcTool, toolContext(*this, {}));
}
void TDM::ShowSalesOutstanding(int moduleCode, int kind) {
    ShowToolModal(tool::ShowSalesOutstanding, toolContext(*this, {moduleCode, kind}, {}, {.kind = kind}));
}
void TDM::ShowServiceCalendar() {
    ShowToolModal(tool::ShowServiceCalendar, toolContext(*this, {}));
}
void TDM::ShowProductSettings(int mode) {
    ModuleContext c = toolContext(*this, {7003, mode}, {}, {.mode = mode});
    c.rights = mode == 2 ? QString(25, u'1') : GetModuleRights(7003);
    c.treeType = 7003;
    c.recordId = 0;
    c.defaultCategory = QStringLiteral("所有仓库");
    ShowToolModal(tool::ShowProductSettings, c);
}
void TDM::ShowSalesFunnel() {
    ShowToolModal(tool::ShowSalesFunnel, toolContext(*this, {}));
}
void TDM::ShowStockWarnAdjust() {
    ShowToolModal(tool::ShowStockWarnAdjust, toolContext(*this, {}));
}
int TDM::ShowProductTransfer(int recordId) {
    ModuleContext c = toolContext(*this, {});
    c.recordId = recordId;
    return ShowToolModal(tool::ShowProductTransfer, c);
}
void TDM::ShowContactBirthdays(int moduleCode, int kind) {
    ShowToolModal(tool::ShowContactBirthdays, toolContext(*this, {moduleCode, kind}, {}, {.kind = kind}));
}
void TDM::ShowContractSettlement(const QString& text, int moduleCode) {
    ShowToolModal(tool::ShowContractSettlement, toolContext(*this, {moduleCode}, {text}, {.text = text}));
}
void TDM::ShowShipmentApproval(int baseCode, int moduleCode) {
    ShowToolModal(tool::ShowShipmentApproval,
                  toolContext(*this, {baseCode, moduleCode}, {}, {.fromCode = moduleCode}));
}
void TDM::ShowStockMovementStats(int baseCode, int moduleCode) {
    ShowToolModal(tool::ShowStockMovementStats,
                  toolContext(*this, {baseCode, moduleCode}, {}, {.fromCode = moduleCode}));
}
void TDM::ShowCustomerApproval(int baseCode, int moduleCode) {
    ShowToolModal(tool::ShowCustomerApproval,
                  toolContext(*this, {baseCode, moduleCode}, {}, {.fromCode = moduleCode}));
}
void TDM::ShowProductPartsList() {
    ShowToolModal(tool::ShowProductPartsList, toolContext(*this, {}));
}
void TDM::EditOwnCompany() {
    if (!HasRight(GetModuleRights(6063), 10)) return;
    ModuleContext c = toolContext(*this, {6063});
    c.treeType = 6513;
    c.recordId = 0;
    c.rights = GetModuleRights(6063);
    ShowToolModal(tool::EditOwnCompany, c);
}
void TDM::NewLedgerAccount(int listFlag) {
    if (!HasRight(GetModuleRights(6028), 10)) return;
    OpenLedgerAccounts(listFlag);
}
void TDM::OpenLedgerAccounts(int listFlag) {
    ModuleContext c = toolContext(*this, {6028, listFlag}, {}, {.mode = listFlag});
    c.treeType = 6513;
    c.recordId = 0;
    c.rights = GetModuleRights(6028);
    ShowToolModal(tool::NewLedgerAccount, c);
}
void TDM::ShowAvailableStock() {
    ShowToolModal(tool::ShowAvailableStock, toolContext(*this, {}));
}
void TDM::ShowSmsCenter() {
    ShowToolModal(tool::ShowSmsCenter, toolContext(*this, {}));
}
void TDM::ShowChangeCategory(int baseCode, int categoryType, const QString& text1, const QString& text2) {
    ModuleContext c =
        toolContext(*this, {baseCode, categoryType}, {text1, text2}, {.kind = categoryType, .text = text1});
    c.tableName = text2;
    ShowToolModal(tool::ShowChangeCategory, c);
}
void TDM::ShowStockClosing() {
    ShowToolModal(tool::ShowStockClosing, toolContext(*this, {}));
}
void TDM::ShowNewCustomerSalesStats() {
    ShowToolModal(tool::ShowNewCustomerSalesStats, toolContext(*this, {}));
}
void TDM::ShowDuplicateCustomers(int moduleCode) {
    ShowToolModal(tool::ShowDuplicateCustomers, toolContext(*this, {moduleCode}));
}
QString TDM::AskCustomTitle(int moduleCode, int fieldNumber, const QString& fieldName) {
    ModuleContext c =
        toolContext(*this, {moduleCode, fieldNumber}, {fieldName}, {.kind = fieldNumber, .text = fieldName});
    const ModuleWindowFactory* make = m_windows->toolWindow(tool::AskCustomTitle);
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
    const auto* result = dynamic_cast<const ToolResult*>(dialog);
    return result ? result->resultText().trimmed() : QString();
}
void TDM::ShowProductSuitAnalysis() {
    ShowToolModal(tool::ShowProductSuitAnalysis, toolContext(*this, {}));
}
void TDM::ShowMyInfoCard() {
    ShowToolModal(tool::ShowMyInfoCard, toolContext(*this, {}));
    // Whichever way the card was opened, the photo it may have set shows at once.
    if (m_mainWindow) m_mainWindow->showOwnPhoto();
}
void TDM::ShowLeadsSearch() {
    ShowToolModal(tool::ShowLeadsSearch, toolContext(*this, {}));
}
void TDM::ShowSalesPeriodStats() {
    ShowToolModal(tool::ShowSalesPeriodStats, toolContext(*this, {}));
}
void TDM::ShowIncomeExpenseList(int kind) {
    ShowToolModal(tool::ShowIncomeExpenseList, toolContext(*this, {0, kind}, {}, {.kind = kind}));
}
void TDM::ShowUsageGuide(int start) {
    ShowToolModal(tool::ShowUsageGuide, toolContext(*this, {start}, {}, {.kind = start}));
}
void TDM::ShowReceivables(int moduleCode, int kind) {
    ShowToolModal(tool::ShowReceivables, toolContext(*this, {moduleCode, kind}, {}, {.kind = kind}));
}

int TDM::ShowCustomerQuickSearch(const QString& text, int left, int top, int mode) {
    // One window per data module, kept between calls: each call hands it the text (with the Tag
    // of Edt_Search at 1 it searches as it shows), then places and shows it.
    const QString name = tool::ShowCustomerQuickSearch;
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
        window = (*make)(*this, toolContext(*this, {0, left, top, mode}, {text},
                                            {.mode = mode, .text = text, .left = left, .top = top}));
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
    const QString name = tool::ShowSystemSettings;
    if (mode == 10) {
        if (QWidget* open = m_singleTools[name]) open->hide();
        return;
    }
    if (QWidget* w = ShowSingleTool(
            name, toolContext(*this, {0, left, top, mode}, {}, {.mode = mode, .left = left, .top = top})))
        w->move(left, top);
}
void TDM::ShowFunctionNavigator(int left, int top, int page, int mode) {
    const QString name = tool::ShowFunctionNavigator;
    if (mode == 10) {
        if (QWidget* open = m_singleTools[name]) open->hide();
        return;
    }
    if (QWidget* w =
            ShowSingleTool(name, toolContext(*this, {0, left, top, page, mode}, {},
                                             {.kind = page, .mode = mode, .left = left, .top = top}))) {
        w->setProperty("Page", page);
        w->move(left, top);
    }
}
void TDM::ShowContractProductSales() {
    ShowSingleTool(tool::ShowContractProductSales, toolContext(*this, {}));
}
void TDM::ShowSalesAssistant(int mode) {
    // A new window takes the mode at creation; an open one as its property.
    if (QWidget* w =
            ShowSingleTool(tool::ShowSalesAssistant, toolContext(*this, {mode}, {}, {.mode = mode}))) {
        w->setProperty("ViewMode", mode);
        w->activateWindow();
    }
}
void TDM::ShowAlarmClock(int mode) {
    QWidget* w =
        ShowSingleTool(tool::ShowAlarmClock, toolContext(*this, {0, mode}, {}, {.mode = mode}), mode == 1);
    if (w && mode == 1) w->hide();
}

void TDM::OpenMakerWebSite() {
    ui::DesktopBrowser::open(QUrl(QString::fromLatin1(client::VendorPageUrl)));
}

// ---- Home page and function navigator ----

void TDM::ShowProductPicker(const QString& text) {
    // A modal window per call, so each call searches its own text; mode 1 hands the text over.
    const QString search = text.trimmed();
    ShowToolModal(tool::ShowProductPicker,
                  toolContext(*this, {7003}, {search}, {.mode = search.isEmpty() ? 0 : 1, .text = search}));
}

int TDM::NewAnnouncement(QWidget* parent) {
    static constexpr int Announcements = modulecode::Announcement;
    const QString rights = GetModuleRights(Announcements);
    if (!RightsCheck::granted(rights, 11)) {
        m_dmNormal.ConfirmHint(QStringLiteral("您没有新增发布公告的权限，请联系admin授权"),
                               TdmNormal::RightsHintId, parent);
        return -1;
    }
    const RecordEditorEntry* entry = m_windows->recordEditor(Announcements);
    RecordOpen open;
    if (!entry || !entry->make ||
        !m_recordOpener->prepare(*entry, 0, Announcements, Announcements, 0, QStringLiteral("所有公告"),
                                 QString(), 0, open))
        return -1;
    open.TreeTypeId = 6553;
    open.Rights = rights;
    std::unique_ptr<RecordForm> form = entry->make(*this, open, parent);
    if (!form) return -1;
    if (m_recordOpener->runForm)
        m_recordOpener->runForm(*form);
    else
        form->exec();
    return form->saveTag();
}
