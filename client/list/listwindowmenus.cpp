// The list window's menus and tool items: which entries each module offers (at show), and the
// entries this window carries out itself. The rest show the dispatcher's notice until their windows
// come.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>

#include "columnsettingspanel.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/texthelpers.h"
#include "import/listimport.h"
#include "tfmmyformmodal_f2.h"

QAction* TFmMyFormModal_f2::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void TFmMyFormModal_f2::buildMenus() {
    // An entry of a menu: hidden entries are the ones a module turns on at show.
    const auto item = [this](QMenu* menu, const char* name, const char* caption, bool visible = true) {
        QAction* a = menu->addAction(u8(caption));
        a->setObjectName(QLatin1StringView(name));
        a->setVisible(visible);
        connect(a, &QAction::triggered, this, &TFmMyFormModal_f2::notBuilt);
        return a;
    };
    // An entry this window carries out itself, in place of the notice.
    const auto own = [this](QAction* a, auto handler) {
        a->disconnect(this);
        connect(a, &QAction::triggered, this, handler);
    };
    const auto menu = [this](const char* name, const char* caption) {
        auto* m = new QMenu(u8(caption), this);
        m->setObjectName(QLatin1StringView(name));
        return m;
    };

    MMN_ViewMode = menu("MMN_ViewMode", "显示模式");
    own(item(MMN_ViewMode, "MM_LVS_DB", "快速查看模式"), [this] { showView(0); });
    own(item(MMN_ViewMode, "MM_LVS_SG", "可固定列模式"), [this] { showView(1); });
    own(item(MMN_ViewMode, "MM_LVS_LV", "可显提示模式"), [this] { showView(2); });

    MMN_Tools = menu("MMN_Tools", "工具");
    QMenu* titles = MMN_Tools->addMenu(u8("列头显示设置"));
    titles->setObjectName(QStringLiteral("MMN_T_ListTitle"));
    own(item(titles, "MMN_T_Set", "列头显示项目"), [this] { ColumnSettings->MMN_T_SetClick(); });
    own(item(titles, "MMN_T_XSMS_LV", "带提示_分页显示"), [this] { showView(2); });
    own(item(titles, "MMN_T_XSMS_SG", "固定列_分页显示"), [this] { showView(1); });
    own(item(titles, "MMN_T_XSMS_DB", "全部显示_不分页"), [this] { showView(0); });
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
    own(item(MMN_Tools, "PMN_T_ComLmInport", "相关联系人Excel导入", false),
        [this] { listimport::importContacts(m_dm, Rights[0].sPara1, this); });
    item(MMN_Tools, "PMN_T_ProExpOrInportStat", "本月产品进出库汇总表(需要出入库单权限)", false);
    item(MMN_Tools, "PMN_T_ProCostCalc", "产品成本核算工具", false);
    item(MMN_Tools, "PMN_T_Product_chanageprowarn", "批量调整产品库存警戒", false);
    item(MMN_Tools, "PMN_T_Product_transfer", "产品调拨工具", false);
    item(MMN_Tools, "PMN_T_ConBuy_EmServiceBook", "服务预约调度管理", false);
    item(MMN_Tools, "MMN_T_BySlef2", "其他", false);

    MMN_Search = menu("MMN_Search", "查找");
    QAction* single = item(MMN_Search, "MMN_S_SingleSear", "单一条件查询");
    single->setCheckable(true);
    own(single, [this] { toggleSearchPanel(); });
    item(MMN_Search, "MMN_S_MultSear", "高级组合查询(过滤)");

    MMN_PrintExprt = menu("MMN_PrintExprt", "打印");
    item(MMN_PrintExprt, "MMN_PE_PrintList", "打印(可另存Excel)");
    item(MMN_PrintExprt, "MMN_PE_PrintSET", "打印设置");

    MMN_Delete = menu("MMN_Delete", "删除");
    own(item(MMN_Delete, "MMN_Delete_Cancel", "取消操作"), [] {});
    item(MMN_Delete, "MMN_Delete_ok", "确定删除");

    MMN_Excel = menu("MMN_Excel", "导Excel");
    item(MMN_Excel, "MMN_PE_Export_AllPage", "全部导出 Excel");
    item(MMN_Excel, "MMN_PE_Export_NowPage", "分页导出 Excel");
    item(MMN_Excel, "MMN_PE_Export_AllLinkMan", "导出单位所属的联系人", false);
    MMN_Excel->addSeparator();
    // The module's records from a workbook; after an import the list shows today's records.
    own(item(MMN_Excel, "MMN_PE_Inport", "导入Excel", false), [this] {
        listimport::importRecords(
            m_dm, Rights[0].sPara1, TableName, ModuleCaption, SortTypeId, BaseModuleCode, ModuleCode,
            [this] { showDayView(); }, this);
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
    own(item(PMN_MainList, "PMN_MainList_SetSaveWidthSet", "保存当前列头显示宽度"),
        [this] { ColumnSettings->FmOrdixMainPMn_ListTitleSetSaveWidthSetClick(); });
    for (QWidget* view : std::initializer_list<QWidget*>{DB_Main, SG_Main, LV_Main}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { PMN_MainList->popup(view->mapToGlobal(at)); });
    }

    PMN_TV_Left = menu("PMN_TV_Left", "");
    item(PMN_TV_Left, "PMN_TV_Left_SetSort", "设置自定义分类(添加,修改,删除)");
    own(item(PMN_TV_Left, "PMN_TV_Left_RefreshSort", "刷新自定义分类"), [this] { PrepareView(false); });
    QAction* reorder = item(PMN_TV_Left, "PMN_TV_Left_ChangeSort", "调整分类顺序,结构(admin专管)", false);
    reorder->setEnabled(false);
    TV_Left->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TV_Left, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PMN_TV_Left->popup(TV_Left->viewport()->mapToGlobal(at)); });
    wireListPrint();
}

void TFmMyFormModal_f2::ApplyModuleMenus() {
    const int code = ModuleCode;
    const auto show = [this](const char* name, bool visible) {
        action(QLatin1StringView(name))->setVisible(visible);
    };
    const bool admin = RightsCheck::isAdministrator(m_dm.CurrentUserName);
    const bool manager = m_dm.CurrentUser.title == u8("销售主管");

    if (BaseModuleCode == modulecode::Stock) {
        action(QStringLiteral("MMN_T_SetTV_Left_SetSort"))->setText(u8("自定义仓库分类"));
        action(QStringLiteral("PMN_TV_Left_SetSort"))->setText(u8("自定义仓库分类"));
        action(QStringLiteral("PMN_TV_Left_RefreshSort"))->setText(u8("刷新仓库分类显示"));
    }
    show("MMN_PE_Inport", listimport::offersImport(code));
    QAction* reorder = action(QStringLiteral("PMN_TV_Left_ChangeSort"));
    reorder->setVisible(code == modulecode::Customer || code == modulecode::Stock);
    reorder->setEnabled((code == modulecode::Customer || code == modulecode::Stock) && admin);
    show("MMN_T_BySlef", false);
    show("MMN_T_BySlef2", false);

    if (traits().hasAny(code, trait::Company | trait::Contact)) {
        QAction* mail = action(QStringLiteral("PMN_MainList_ExtraTl1"));
        mail->setText(u8("发邮件"));
        mail->setVisible(true);
        show("PMN_T_ConBuy_BirthdayLM", true);
    }
    show("PMN_T_ConBuy_ProSaleLit", code == modulecode::SalesContract);
    QAction* change = action(QStringLiteral("PMN_T_Cust_EmChange"));
    if (traits().has(code, trait::CompanyTable)) {
        change->setVisible(true);
        TBtn_T_Cust_EmChange->show();
        if (code == modulecode::Dealer) TBtn_T_Cust_EmChange->setText(u8("经销商分配"));
        if (code == modulecode::Supplier) TBtn_T_Cust_EmChange->setText(u8("业务员变更"));
    } else if (code == modulecode::MyCustomer || code == modulecode::MyDealer) {
        change->setText(u8(code == modulecode::MyCustomer ? "团队客户共享池" : "团队共享池"));
        change->setVisible(true);
        TBtn_T_Cust_EmChange->setText(u8(code == modulecode::MyCustomer ? "共享客户池" : "共享池"));
        TBtn_T_Cust_EmChange->show();
    }
    show("PMN_T_snamecomtool", code == modulecode::Customer);
    show("PMN_T_ComLmInport", listimport::offersContactImport(code));
    show("PMN_T_ConGetMoney_StatLit",
         code == modulecode::SalesContract || code == modulecode::PurchaseContract);
    show("PMN_T_SalesFunnel", code == modulecode::Quote);
    if (in({modulecode::SaleBill, modulecode::SaleReceipt, modulecode::MySaleBill}, code)) {
        QAction* outstanding = action(QStringLiteral("PMN_T_ConBuy_EmSalesOutStanding"));
        outstanding->setVisible(true);
        outstanding->setData(code == modulecode::SaleReceipt ? 2 : 1);
        if (code == modulecode::MySaleBill) outstanding->setText(u8("我的销售回款开票分析"));
    }
    QAction* judge = action(QStringLiteral("PMN_T_SalesJudgeSendPro"));
    judge->setVisible(false);
    TBtn_T_SalesJudgeSendPro->hide();
    show("PMN_T_NewComtusSale", code == modulecode::SaleBill);
    if (code == modulecode::SaleBill) {
        const bool approve = RightsCheck::granted(RightsString, 4);
        judge->setVisible(true);
        judge->setEnabled(approve);
        TBtn_T_SalesJudgeSendPro->show();
        TBtn_T_SalesJudgeSendPro->setEnabled(approve);
    } else if (code == modulecode::MySaleBill && manager) {
        judge->setVisible(true);
        judge->setEnabled(true);
        TBtn_T_SalesJudgeSendPro->show();
        TBtn_T_SalesJudgeSendPro->setEnabled(true);
        TBtn_T_SalesJudgeSendPro->setText(u8("主管审核本组发货"));
    }
    show("PMN_T_JudgeCustom", code == modulecode::MyCustomer && manager);
    show("PMN_T_PrintSalebillLetter", code == modulecode::SaleBill || code == modulecode::MySaleBill);
    const bool products = code == modulecode::Stock;
    for (const char* name : {"PMN_T_ProCostCalc", "PMN_T_ProExpOrInportStat", "PMN_T_Product_chanageprowarn",
                             "PMN_T_ProdoctTradeSET", "PMN_T_ProdoctPointer", "PMN_T_Product_transfer",
                             "PMN_MainList_Product_transfer"})
        show(name, products);
    Tbtn_SetHouseware->setVisible(products);
    if (products)
        action(QStringLiteral("PMN_T_ProExpOrInportStat"))
            ->setEnabled(m_dm.HasModuleRight(modulecode::StockIn, 0, this) &&
                         m_dm.HasModuleRight(modulecode::StockOut, 0, this));
    show("PMN_T_ConBuy_EmServiceBook", code == modulecode::ServiceOrder);
    show("MMN_PE_Export_AllLinkMan", traits().has(code, trait::CompanyTable));
    if (traits().has(code, trait::Company)) {
        QAction* envelopes = action(QStringLiteral("MMN_T_BySlef"));
        envelopes->setText(u8("单位信封(文本)_批量"));
        envelopes->setVisible(true);
        if (code != modulecode::Supplier && code != modulecode::MySupplier) show("MMN_T_RDFX", true);
    }
    if (code == modulecode::SaleBill && RightsCheck::granted(RightsString, 6)) {
        QAction* margin = action(QStringLiteral("MMN_T_BySlef"));
        margin->setText(u8("重新核算毛利"));
        margin->setVisible(true);
    }
}
