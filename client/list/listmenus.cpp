// The list window's menus and tool bar as a region: the tool buttons, the menu bar and the two
// popups, which entries each module offers (at show, by the module traits), and the wiring of the
// entries carried out here. The rest show the dispatcher's notice until their windows come.
#include "listmenus.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/texthelpers.h"
#include "import/listimport.h"
#include "listbuttons.h"
#include "listmodulerights.h"
#include "registry/moduledispatcher.h"
#include "registry/moduletraits.h"
#include "registry/windowregistry.h"

namespace list {

ListMenus::ListMenus(TDM& dm, ListMenusHost& host, const ListMenusModule& module, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_host(host), m_module(module) {
    setObjectName(QStringLiteral("Pnl_Menus"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    MM_Main = new QMenuBar(this);
    MM_Main->setObjectName(QStringLiteral("MM_Main"));
    column->addWidget(MM_Main);
    buildToolBar();
    buildMenus();
    wireEntries();
}

const ModuleTraits& ListMenus::traits() const {
    return m_dm.windows().traits();
}

void ListMenus::notBuilt() {
    ModuleDispatcher::notProvided(false, this);
}

void ListMenus::buildToolBar() {
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Pnl_TopTool"));
    auto* topRow = new QHBoxLayout(top);
    Tbtn_ViewLeftTree = textToolButton(top, "Tbtn_ViewLeftTree", u8("分类树"));
    Tbtn_FilterbyUser = textToolButton(top, "Tbtn_FilterbyUser", u8("查看下属"));
    TBtn_ReFresh = textToolButton(top, "TBtn_ReFresh", u8("刷新"));
    TBtn_New = textToolButton(top, "TBtn_New", u8("新增"));
    TBtn_Edit = textToolButton(top, "TBtn_Edit", u8("编辑"));
    TBtn_Delet = textToolButton(top, "TBtn_Delet", u8("删除"));
    TBtn_Search = textToolButton(top, "TBtn_Search", u8("查询"));
    Tbtn_Calendar = textToolButton(top, "Tbtn_Calendar", u8("日历"));
    TBtn_Tools = textToolButton(top, "TBtn_Tools", u8("工具"));
    TBtn_Print = textToolButton(top, "TBtn_Print", u8("打印"));
    TBtn_Export = textToolButton(top, "TBtn_Export", u8("导Excel"));
    TBtn_Analysis = textToolButton(top, "TBtn_Analysis", u8("统计"));
    TBtn_T_Cust_EmChange = textToolButton(top, "TBtn_T_Cust_EmChange", u8("分配客户"));
    Tbtn_SetHouseware = textToolButton(top, "Tbtn_SetHouseware", u8("仓库设置"));
    TBtn_T_SalesJudgeSendPro = textToolButton(top, "TBtn_T_SalesJudgeSendPro", u8("审核发货"));
    TBtn_Close = textToolButton(top, "TBtn_Close", u8("退出"));
    // Kept hidden beside "打印": the direct print of the list, as its menu entries print it.
    SBtn_PrintList = textToolButton(top, "SBtn_PrintList", u8("打印"));
    SBtn_PrintList->setToolTip(u8("直接打印当前列表内容并可导为Excel"));
    for (QToolButton* b :
         {Tbtn_ViewLeftTree, Tbtn_FilterbyUser, TBtn_ReFresh, TBtn_New, TBtn_Edit, TBtn_Delet, TBtn_Search,
          Tbtn_Calendar, TBtn_Tools, TBtn_Print, TBtn_Export, TBtn_Analysis, TBtn_T_Cust_EmChange,
          Tbtn_SetHouseware, TBtn_T_SalesJudgeSendPro, TBtn_Close, SBtn_PrintList})
        topRow->addWidget(b);
    for (QToolButton* b : {Tbtn_ViewLeftTree, Tbtn_FilterbyUser, TBtn_T_Cust_EmChange, Tbtn_SetHouseware,
                           TBtn_T_SalesJudgeSendPro, SBtn_PrintList})
        b->hide();
    // A hosted list closes with the window that holds it.
    if (m_module.hosted) TBtn_Close->hide();
    topRow->addStretch();
    layout()->addWidget(top);
    connect(TBtn_ReFresh, &QToolButton::clicked, this, [this] { m_host.refresh(); });
    connect(TBtn_Search, &QToolButton::clicked, this, [this] { m_host.toggleSearchPanel(); });
    for (QToolButton* b : {TBtn_New, TBtn_Edit, TBtn_Analysis, TBtn_T_Cust_EmChange, Tbtn_SetHouseware,
                           TBtn_T_SalesJudgeSendPro})
        connect(b, &QToolButton::clicked, this, &ListMenus::notBuilt);
}

QAction* ListMenus::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void ListMenus::own(const char* name, QObject* context, std::function<void()> handler) {
    QAction* a = action(QLatin1StringView(name));
    if (!a) return;
    a->disconnect(this);
    a->disconnect(context);
    connect(a, &QAction::triggered, context, [handler = std::move(handler)] { handler(); });
}

void ListMenus::own(QToolButton* button, QObject* context, std::function<void()> handler) {
    button->disconnect(this);
    button->disconnect(context);
    connect(button, &QToolButton::clicked, context, [handler = std::move(handler)] { handler(); });
}

void ListMenus::buildMenus() {
    // An entry of a menu: hidden entries are the ones a module turns on at show.
    const auto item = [this](QMenu* menu, const char* name, const char* caption, bool visible = true) {
        QAction* a = menu->addAction(u8(caption));
        a->setObjectName(QLatin1StringView(name));
        a->setVisible(visible);
        connect(a, &QAction::triggered, this, &ListMenus::notBuilt);
        return a;
    };
    // An entry this window carries out itself, in place of the notice.
    const auto runs = [this](QAction* a, auto handler) {
        a->disconnect(this);
        connect(a, &QAction::triggered, this, handler);
    };
    const auto menu = [this](const char* name, const char* caption) {
        auto* m = new QMenu(u8(caption), this);
        m->setObjectName(QLatin1StringView(name));
        return m;
    };

    MMN_ViewMode = menu("MMN_ViewMode", "显示模式");
    runs(item(MMN_ViewMode, "MM_LVS_DB", "快速查看模式"), [this] { m_host.showView(0); });
    runs(item(MMN_ViewMode, "MM_LVS_SG", "可固定列模式"), [this] { m_host.showView(1); });
    runs(item(MMN_ViewMode, "MM_LVS_LV", "可显提示模式"), [this] { m_host.showView(2); });

    MMN_Tools = menu("MMN_Tools", "工具");
    QMenu* titles = MMN_Tools->addMenu(u8("列头显示设置"));
    titles->setObjectName(QStringLiteral("MMN_T_ListTitle"));
    runs(item(titles, "MMN_T_Set", "列头显示项目"), [this] { m_host.showColumnEditor(); });
    runs(item(titles, "MMN_T_XSMS_LV", "带提示_分页显示"), [this] { m_host.showView(2); });
    runs(item(titles, "MMN_T_XSMS_SG", "固定列_分页显示"), [this] { m_host.showView(1); });
    runs(item(titles, "MMN_T_XSMS_DB", "全部显示_不分页"), [this] { m_host.showView(0); });
    MMN_Tools->addSeparator();
    item(MMN_Tools, "MMN_T_SetTV_Left_SetSort", "设置自定义分类（左导航）");
    item(MMN_Tools, "MMN_T_BySlef", "单位信封(文本)_批量", false);
    item(MMN_Tools, "MMN_T_RDFX", "单位[热度]分析(决策支持)", false);
    item(MMN_Tools, "PMN_T_Cust_EmChange", "业务员变更(客户资源分配)", false);
    item(MMN_Tools, "PMN_T_ConGetMoney_StatLit", "合同月度一览表", false);
    item(MMN_Tools, "PMN_T_ConBuy_ProSaleLit", "销售合同产品销售分析工具", false);
    item(MMN_Tools, "PMN_T_ConBuy_EmSalesOutStanding", "业务员销售回款分析", false);
    item(MMN_Tools, "PMN_T_NewComtusSale", "新客户销售分析", false);
    item(MMN_Tools, "PMN_T_SalesJudgeSendPro", "销售发货审单", false);
    item(MMN_Tools, "PMN_T_JudgeCustom", "客户资料审核", false);
    item(MMN_Tools, "PMN_T_SalesFunnel", "商机销售漏斗分析", false);
    item(MMN_Tools, "PMN_T_ProdoctTradeSET", "产品行业模式设置", false);
    item(MMN_Tools, "PMN_T_ProdoctPointer", "产品小数点位数", false);
    item(MMN_Tools, "PMN_T_ConBuy_BirthdayLM", "过生日的联系人", false);
    item(MMN_Tools, "PMN_T_PrintSalebillLetter", "打印客户销售单信封_按日历", false);
    item(MMN_Tools, "PMN_T_snamecomtool", "重复客户分析工具", false);
    // The contacts of customers from a workbook; the list is not reloaded.
    runs(item(MMN_Tools, "PMN_T_ComLmInport", "相关联系人Excel导入", false),
         [this] { listimport::importContacts(m_dm, m_host.rights().sPara1, this); });
    item(MMN_Tools, "PMN_T_ProExpOrInportStat", "本月产品进出库汇总表(需要出入库单权限)", false);
    item(MMN_Tools, "PMN_T_ProCostCalc", "产品成本核算工具", false);
    item(MMN_Tools, "PMN_T_Product_chanageprowarn", "批量调整产品库存警戒", false);
    item(MMN_Tools, "PMN_T_Product_transfer", "产品调拨工具", false);
    item(MMN_Tools, "PMN_T_ConBuy_EmServiceBook", "服务预约调度管理", false);
    item(MMN_Tools, "MMN_T_BySlef2", "其他", false);

    MMN_Search = menu("MMN_Search", "查找");
    QAction* single = item(MMN_Search, "MMN_S_SingleSear", "单一条件查询");
    single->setCheckable(true);
    runs(single, [this] { m_host.toggleSearchPanel(); });
    item(MMN_Search, "MMN_S_MultSear", "高级组合查询(过滤)");

    MMN_PrintExprt = menu("MMN_PrintExprt", "打印");
    item(MMN_PrintExprt, "MMN_PE_PrintList", "打印(可另存Excel)");
    item(MMN_PrintExprt, "MMN_PE_PrintSET", "打印设置");

    MMN_Delete = menu("MMN_Delete", "删除");
    runs(item(MMN_Delete, "MMN_Delete_Cancel", "取消操作"), [] {});
    item(MMN_Delete, "MMN_Delete_ok", "确定删除");

    MMN_Excel = menu("MMN_Excel", "导Excel");
    item(MMN_Excel, "MMN_PE_Export_AllPage", "全部导出 Excel");
    item(MMN_Excel, "MMN_PE_Export_NowPage", "分页导出 Excel");
    item(MMN_Excel, "MMN_PE_Export_AllLinkMan", "导出单位所属的联系人", false);
    MMN_Excel->addSeparator();
    // The module's records from a workbook; after an import the list shows today's records.
    runs(item(MMN_Excel, "MMN_PE_Inport", "导入Excel", false), [this] {
        listimport::importRecords(
            m_dm, m_host.rights().sPara1, m_module.table, m_module.caption, m_module.sortTypeId,
            m_module.baseCode, m_module.moduleCode, [this] { m_host.showDayView(); }, this);
    });

    for (QMenu* m : {MMN_ViewMode, MMN_Tools, MMN_Search, MMN_PrintExprt, MMN_Delete, MMN_Excel})
        MM_Main->addMenu(m);
    const auto dropDown = [](QToolButton* button, QMenu* m) {
        button->setMenu(m);
        button->setPopupMode(QToolButton::InstantPopup);
    };
    dropDown(TBtn_Tools, MMN_Tools);
    dropDown(TBtn_Print, MMN_PrintExprt);
    dropDown(TBtn_Export, MMN_Excel);
    dropDown(TBtn_Delet, MMN_Delete);

    PMN_MainList = menu("PMN_MainList", "");
    item(PMN_MainList, "PMN_MainList_New", "新增");
    item(PMN_MainList, "PMN_MainList_Edit", "编辑");
    item(PMN_MainList, "PMN_MainList_Del", "删除(带提示模式可批量)");
    item(PMN_MainList, "PMN_MainList_Prit", "打印");
    item(PMN_MainList, "PMN_MainList_ExtraTl1", "其他", false);
    item(PMN_MainList, "PMN_MainList_Product_transfer", "产品调拨工具", false);
    PMN_MainList->addSeparator();
    runs(item(PMN_MainList, "PMN_MainList_SetSaveWidthSet", "保存当前列头显示宽度"),
         [this] { m_host.saveColumnWidths(); });

    PMN_TV_Left = menu("PMN_TV_Left", "");
    item(PMN_TV_Left, "PMN_TV_Left_SetSort", "设置自定义分类(添加,修改,删除)");
    runs(item(PMN_TV_Left, "PMN_TV_Left_RefreshSort", "刷新自定义分类"),
         [this] { m_host.refreshCategories(); });
    QAction* reorder = item(PMN_TV_Left, "PMN_TV_Left_ChangeSort", "调整分类顺序,结构(admin专管)", false);
    reorder->setEnabled(false);
}

void ListMenus::atShow(const QString& newCaption) {
    const int code = m_module.moduleCode;
    const ModuleTraits& t = traits();
    const auto show = [this](const char* name, bool visible) {
        action(QLatin1StringView(name))->setVisible(visible);
    };
    const bool admin = RightsCheck::isAdministrator(m_dm.CurrentUserName);
    const bool manager = m_dm.CurrentUser.title == u8("销售主管");
    const QString rightsString = m_host.rightsString();
    const bool ownView = t.isOwnView(code);
    const bool saleBills = t.has(code, trait::SaleBills);

    if (t.has(m_module.baseCode, trait::Stock)) {
        action(QStringLiteral("MMN_T_SetTV_Left_SetSort"))->setText(u8("自定义仓库分类"));
        action(QStringLiteral("PMN_TV_Left_SetSort"))->setText(u8("自定义仓库分类"));
        action(QStringLiteral("PMN_TV_Left_RefreshSort"))->setText(u8("刷新仓库分类显示"));
    }
    show("MMN_PE_Inport", listimport::offersImport(code));
    QAction* reorder = action(QStringLiteral("PMN_TV_Left_ChangeSort"));
    reorder->setVisible(t.has(code, trait::CategoryReorder));
    reorder->setEnabled(t.has(code, trait::CategoryReorder) && admin);
    show("MMN_T_BySlef", false);
    show("MMN_T_BySlef2", false);

    if (t.hasAny(code, trait::Company | trait::Contact)) {
        QAction* mail = action(QStringLiteral("PMN_MainList_ExtraTl1"));
        mail->setText(u8("发邮件"));
        mail->setVisible(true);
        show("PMN_T_ConBuy_BirthdayLM", true);
    }
    show("PMN_T_ConBuy_ProSaleLit", t.has(code, trait::ContractProducts));
    QAction* change = action(QStringLiteral("PMN_T_Cust_EmChange"));
    if (t.has(code, trait::CompanyTable)) {
        change->setVisible(true);
        TBtn_T_Cust_EmChange->show();
        if (t.has(code, trait::Dealers)) TBtn_T_Cust_EmChange->setText(u8("经销商分配"));
        if (t.has(code, trait::Suppliers)) TBtn_T_Cust_EmChange->setText(u8("业务员变更"));
    } else if (ownView && t.hasAny(code, trait::Customers | trait::Dealers)) {
        const bool customers = t.has(code, trait::Customers);
        change->setText(u8(customers ? "团队客户共享池" : "团队共享池"));
        change->setVisible(true);
        TBtn_T_Cust_EmChange->setText(u8(customers ? "共享客户池" : "共享池"));
        TBtn_T_Cust_EmChange->show();
    }
    show("PMN_T_snamecomtool", t.has(code, trait::CompanyTable) && t.has(code, trait::Customers));
    show("PMN_T_ComLmInport", listimport::offersContactImport(code));
    show("PMN_T_ConGetMoney_StatLit", t.has(code, trait::ContractSettlement));
    show("PMN_T_SalesFunnel", t.has(code, trait::Quotes) && !ownView);
    if (t.has(code, trait::SalesOutstanding)) {
        QAction* outstanding = action(QStringLiteral("PMN_T_ConBuy_EmSalesOutStanding"));
        outstanding->setVisible(true);
        // 1 the sale bills, 2 the receipts.
        outstanding->setData(saleBills ? 1 : 2);
        if (saleBills && ownView) outstanding->setText(u8("我的销售回款开票分析"));
    }
    QAction* judge = action(QStringLiteral("PMN_T_SalesJudgeSendPro"));
    judge->setVisible(false);
    TBtn_T_SalesJudgeSendPro->hide();
    show("PMN_T_NewComtusSale", saleBills && !ownView);
    if (saleBills && !ownView) {
        const bool approve = RightsCheck::granted(rightsString, 4);
        judge->setVisible(true);
        judge->setEnabled(approve);
        TBtn_T_SalesJudgeSendPro->show();
        TBtn_T_SalesJudgeSendPro->setEnabled(approve);
    } else if (saleBills && manager) {
        judge->setVisible(true);
        judge->setEnabled(true);
        TBtn_T_SalesJudgeSendPro->show();
        TBtn_T_SalesJudgeSendPro->setEnabled(true);
        TBtn_T_SalesJudgeSendPro->setText(u8("主管审核本组发货"));
    }
    show("PMN_T_JudgeCustom", ownView && t.has(code, trait::Customers) && manager);
    show("PMN_T_PrintSalebillLetter", saleBills);
    const bool products = t.has(code, trait::Stock);
    for (const char* name : {"PMN_T_ProCostCalc", "PMN_T_ProExpOrInportStat", "PMN_T_Product_chanageprowarn",
                             "PMN_T_ProdoctTradeSET", "PMN_T_ProdoctPointer", "PMN_T_Product_transfer",
                             "PMN_MainList_Product_transfer"})
        show(name, products);
    Tbtn_SetHouseware->setVisible(products);
    if (products)
        action(QStringLiteral("PMN_T_ProExpOrInportStat"))
            ->setEnabled(list::stockMovementGranted(m_dm, this));
    show("PMN_T_ConBuy_EmServiceBook", t.has(code, trait::ServiceBooking));
    show("MMN_PE_Export_AllLinkMan", t.has(code, trait::CompanyTable));
    if (t.has(code, trait::Company)) {
        QAction* envelopes = action(QStringLiteral("MMN_T_BySlef"));
        envelopes->setText(u8("单位信封(文本)_批量"));
        envelopes->setVisible(true);
        if (!t.has(code, trait::Suppliers)) show("MMN_T_RDFX", true);
    }
    if (saleBills && !ownView && RightsCheck::granted(rightsString, 6)) {
        QAction* margin = action(QStringLiteral("MMN_T_BySlef"));
        margin->setText(u8("重新核算毛利"));
        margin->setVisible(true);
    }

    // The record actions: "新增" named by the module; product lines are listed, never edited here.
    if (!newCaption.isEmpty()) TBtn_New->setText(newCaption);
    if (t.has(code, trait::ProductLine)) {
        TBtn_New->hide();
        TBtn_Edit->hide();
        TBtn_Delet->hide();
        for (const char* item : {"PMN_MainList_New", "PMN_MainList_Edit", "PMN_MainList_Del"})
            show(item, false);
        if (admin) {
            TBtn_Delet->show();
            TBtn_Delet->setText(u8("删除产品明细(admin专用)"));
        }
    }
    if (m_host.rights().iEdit != 1) {
        TBtn_Edit->setText(u8("查看"));
        action(QStringLiteral("PMN_MainList_Edit"))->setText(u8("查看"));
    }
}

}  // namespace list
