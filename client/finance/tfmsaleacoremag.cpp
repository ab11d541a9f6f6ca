#include "tfmsaleacoremag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "busycursor.h"
#include "dashboardmessages.h"
#include "dashboardviews.h"
#include "dm/modulecatalogue.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "gbk.h"
#include "lookup/lookuplists.h"
#include "media/sharedimages.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "readabletext.h"
#include "registry/recorddelete.h"
#include "registry/windowregistry.h"
#include "wireerror.h"

namespace {

// Pictures of the dashboard's lists (DashboardIconSize).
enum DashboardPicture {
    PicNoPicture = -1,
    PicSettled = 1,
    PicBlocked = 2,
    PicDue = 3,
    PicTotalPicture = 5,
    PicShipped = 6,
    PicRecord = 8,
    PicReleased = 9,
    PicOverdue = 10
};
constexpr int CurrentTabPicture = 132;
// The lists' 22-pixel pictures (sharedimages.cpp keeps a table of their own for that size).
constexpr int DashboardIconSize = 22;

const QIcon& dashboardIcon(int index) {
    static QHash<int, QIcon> icons;
    auto it = icons.find(index);
    if (it == icons.end()) it = icons.insert(index, QIcon(SharedImages::pixmap(index, DashboardIconSize)));
    return *it;
}

void setDashboardImage(QTreeWidgetItem& item, int column, int index) {
    if (column < 0) return;
    item.setData(column, SharedImages::ImageRole, index);
    item.setIcon(column, index < 0 ? QIcon() : dashboardIcon(index));
}

qint64 dashboardCents(double v) {
    return std::llround(v * 100);
}

QString dashboardMoney(double v) {
    return numbers::formatFixed(v, numbers::MoneyDecimals);
}

double dashboardNumber(const QTreeWidgetItem& item, int column) {
    return column < 0 ? 0 : numbers::parse(item.text(column)).value_or(0);
}

// A date the record really holds: day 0 and 1 are the empty date.
QDate dashboardDate(const TClientQuery& row, QStringView column) {
    const QDateTime at = row.field(column).asDateTime();
    return at.isValid() && at.date() > QDate(1899, 12, 31) ? at.date() : QDate();
}

// A cell as the lists show it, by the first letter of its column: f money and quantities "0.00",
// d a date "yyyy-MM-dd" (empty for the empty date), f and i "0" when blank.
QString dashboardCell(const QString& column, const ClientField& field) {
    const QChar kind = column.isEmpty() ? QChar() : column.at(0).toLower();
    if (field.isNull()) return kind == u'f' || kind == u'i' ? QStringLiteral("0") : QString();
    if (kind == u'f') return dashboardMoney(field.asFloat());
    if (kind == u'd') {
        const QDateTime at = field.asDateTime();
        if (!at.isValid()) return QString();
        const QString text = at.date().toString(QStringLiteral("yyyy-MM-dd"));
        return text == QLatin1String("1899-12-30") || text == QLatin1String("1899-12-31") ? QString() : text;
    }
    const QString text = field.asString();
    return text.isEmpty() && kind == u'i' ? QStringLiteral("0") : text;
}

// Upper rows alternate white and light blue, the total row in bold red; lower rows alternate the
// window colour and light grey.
class DashboardRows : public QStyledItemDelegate {
public:
    DashboardRows(bool upper, QObject* parent) : QStyledItemDelegate(parent), m_upper(upper) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
        if (index.row() % 2 == 1)
            option->backgroundBrush = m_upper ? QColor(0xE1, 0xF0, 0xFF) : QColor(0xEE, 0xEE, 0xEE);
        else if (m_upper)
            option->backgroundBrush = QColor(Qt::white);
        if (m_upper && index.siblingAtColumn(0).data(TFmsaleacoremag::RowDataRole).toLongLong() ==
                           TFmsaleacoremag::TotalRowId) {
            option->font.setBold(true);
            option->palette.setColor(QPalette::Text, ui::readableRed());
            option->palette.setColor(QPalette::HighlightedText, ui::readableRed());
        }
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        p->save();
        p->setPen(QColor(0xD0, 0xD0, 0xD0));
        p->drawLine(option.rect.topRight(), option.rect.bottomRight());
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }

private:
    bool m_upper;
};

// Paints the splitter's grip after the handle drew itself.
class DashboardGrip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return QObject::eventFilter(watched, event);
        auto* handle = static_cast<QWidget*>(watched);
        handle->removeEventFilter(this);
        QCoreApplication::sendEvent(handle, event);
        handle->installEventFilter(this);
        TdmNormal::PaintSplitterGrip(handle);
        return true;
    }
};

QTreeWidget* dashboardList(const char* name, bool upper, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setIconSize(QSize(DashboardIconSize, DashboardIconSize));
    list->setItemDelegate(new DashboardRows(upper, list));
    list->header()->setSectionsClickable(upper);
    list->header()->setDefaultAlignment(Qt::AlignCenter);
    return list;
}

QToolButton* dashboardButton(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

TFmsaleacoremag* TFmsaleacoremag::create(TDM& dm, const ModuleContext& context, QWidget* parent) {
    auto* w = new TFmsaleacoremag(dm, context, parent);
    if (!w->readTables()) {
        delete w;
        return nullptr;
    }
    return w;
}

TFmsaleacoremag::TFmsaleacoremag(TDM& dm, const ModuleContext& context, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_dataVersion(dm.DataVersion) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("My_FmSale") + QString::number(context.moduleCode));
    ListCode = context.moduleCode;
    ViewTitle = context.title;
    setWindowTitle(QStringLiteral("销售应收款"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildTopBar());

    LV_Main = dashboardList("LV_Main", true, this);
    // The approval and the manual closing tell one row from several.
    LV_Main->setSelectionMode(ListCode == dashboard::StockInToPay || ListCode == dashboard::Receivables
                                  ? QAbstractItemView::ExtendedSelection
                                  : QAbstractItemView::SingleSelection);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(LV_Main);
    split->addWidget(buildLowerPart());
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setHandleWidth(6);
    split->handle(1)->installEventFilter(new DashboardGrip(split));
    root->addWidget(split, 1);

    SB_Main = new QStatusBar(this);
    SB_Main->setObjectName(QStringLiteral("SB_Main"));
    m_statusPanels[0] = new QLabel(QStringLiteral("提示信息"), SB_Main);
    m_statusPanels[1] = new QLabel(SB_Main);
    SB_Main->addWidget(m_statusPanels[0]);
    SB_Main->addWidget(m_statusPanels[1], 1);
    Llb_MySQSortNo = new QLabel(QStringLiteral("我的授权树型类别"), SB_Main);
    Llb_MySQSortNo->setObjectName(QStringLiteral("Llb_MySQSortNo"));
    Llb_MySQSortNo->hide();
    SB_Main->addPermanentWidget(Llb_MySQSortNo);
    root->addWidget(SB_Main);

    connect(SBtn_Refresh2, &QToolButton::clicked, this, &TFmsaleacoremag::SBtn_Refresh2Click);
    connect(SBtn_ListSearch, &QToolButton::clicked, this, &TFmsaleacoremag::SBtn_ListSearchClick);
    connect(CbB_SearchTxt->lineEdit(), &QLineEdit::returnPressed, this,
            &TFmsaleacoremag::SBtn_ListSearchClick);
    connect(Sbtn_Close, &QToolButton::clicked, this, &TFmsaleacoremag::Sbtn_CloseClick);
    connect(LV_Main, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { LV_MainClick(item); });
    connect(LV_Main->header(), &QHeaderView::sectionClicked, this, &TFmsaleacoremag::LV_MainColumnClick);
    connect(TabCtr_CenterBottom, &QTabBar::currentChanged, this, &TFmsaleacoremag::TabCtr_CenterBottomChange);
    connect(CBB_ProwhMinMax, &QComboBox::activated, this, &TFmsaleacoremag::CBB_ProwhMinMaxChange);
    connectActions();
}

QWidget* TFmsaleacoremag::buildTopBar() {
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Pnl_Top"));
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(4, 4, 4, 4);
    SBtn_Refresh2 = dashboardButton("SBtn_Refresh2", QStringLiteral("刷新"), top);
    SBtn_Print = dashboardButton("SBtn_Print", QStringLiteral("打印"), top);
    PMN_Print = new QMenu(SBtn_Print);
    PMN_Print->setObjectName(QStringLiteral("PMN_Print"));
    QAction* print = PMN_Print->addAction(QStringLiteral("打印(并可另存为Excel)"));
    print->setObjectName(QStringLiteral("PMN_Print_SaveXls"));
    QAction* exportXls = PMN_Print->addAction(QStringLiteral("直接导出为Excel"));
    exportXls->setObjectName(QStringLiteral("PMN_Print_ExportXls"));
    connect(print, &QAction::triggered, this, &TFmsaleacoremag::PMN_Print_SaveXlsClick);
    connect(exportXls, &QAction::triggered, this, &TFmsaleacoremag::PMN_Print_ExportXlsClick);
    SBtn_Print->setMenu(PMN_Print);
    SBtn_Print->setPopupMode(QToolButton::InstantPopup);

    SBtn_CanSendPro = dashboardButton("SBtn_CanSendPro", QStringLiteral("发货审核"), top);
    PMN_CanSendPro = new QMenu(SBtn_CanSendPro);
    PMN_CanSendPro->setObjectName(QStringLiteral("PMN_CanSendPro"));
    PMN_CanSendPro_Ok = PMN_CanSendPro->addAction(QStringLiteral("同意发货"));
    PMN_CanSendPro_Ok->setObjectName(QStringLiteral("PMN_CanSendPro_Ok"));
    PMN_CanSendPro_No = PMN_CanSendPro->addAction(QStringLiteral("不可发货"));
    PMN_CanSendPro_No->setObjectName(QStringLiteral("PMN_CanSendPro_No"));
    CHB_AutoMsgRmd = new QCheckBox(QStringLiteral("审核后发消息给"), top);
    CHB_AutoMsgRmd->setObjectName(QStringLiteral("CHB_AutoMsgRmd"));
    Edt_RemdSenPro = new QLineEdit(top);
    Edt_RemdSenPro->setObjectName(QStringLiteral("Edt_RemdSenPro"));
    Edt_RemdSenPro->setToolTip(QStringLiteral("写用户名，多个人用逗号隔开"));
    SBtn_GetMsgLmLit = dashboardButton("SBtn_GetMsgLmLit", QStringLiteral("..."), top);
    SBtn_CompInPro = dashboardButton("SBtn_CompInPro", QStringLiteral("手动结束单据"), top);
    CBB_ProwhMinMax = new QComboBox(top);
    CBB_ProwhMinMax->setObjectName(QStringLiteral("CBB_ProwhMinMax"));
    CBB_ProwhMinMax->addItems(dashboard::warningModeNames());
    ChB_QkSumSalebill = new QCheckBox(QStringLiteral("欠款汇总"), top);
    ChB_QkSumSalebill->setObjectName(QStringLiteral("ChB_QkSumSalebill"));
    Lbl_Showinfo = new QLabel(top);
    Lbl_Showinfo->setObjectName(QStringLiteral("Lbl_Showinfo"));
    CbB_SearchTxt = new QComboBox(top);
    CbB_SearchTxt->setObjectName(QStringLiteral("CbB_SearchTxt"));
    CbB_SearchTxt->setEditable(true);
    CbB_SearchTxt->setInsertPolicy(QComboBox::NoInsert);
    CbB_SearchTxt->lineEdit()->setPlaceholderText(QStringLiteral("查询内容"));
    CbB_SearchTxt->setMinimumWidth(160);
    SBtn_ListSearch = dashboardButton("SBtn_ListSearch", QStringLiteral("查询"), top);
    SBtn_ListSearch->setToolTip(QStringLiteral("查询"));
    Sbtn_Close = dashboardButton("Sbtn_Close", QStringLiteral("退出"), top);

    for (QWidget* w : std::initializer_list<QWidget*>{
             SBtn_Refresh2, SBtn_Print, SBtn_CanSendPro, CHB_AutoMsgRmd, Edt_RemdSenPro, SBtn_GetMsgLmLit,
             SBtn_CompInPro, CBB_ProwhMinMax, ChB_QkSumSalebill, Lbl_Showinfo})
        bar->addWidget(w);
    bar->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{CbB_SearchTxt, SBtn_ListSearch, Sbtn_Close})
        bar->addWidget(w);
    for (QWidget* w :
         std::initializer_list<QWidget*>{SBtn_CanSendPro, CHB_AutoMsgRmd, Edt_RemdSenPro, SBtn_GetMsgLmLit,
                                         SBtn_CompInPro, CBB_ProwhMinMax, ChB_QkSumSalebill, Lbl_Showinfo})
        w->hide();
    return top;
}

QWidget* TFmsaleacoremag::buildLowerPart() {
    Pnl_CenterBottom = new QWidget(this);
    Pnl_CenterBottom->setObjectName(QStringLiteral("Pnl_CenterBottom"));
    auto* box = new QVBoxLayout(Pnl_CenterBottom);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    Pnl_CenterBottom3 = new QWidget(Pnl_CenterBottom);
    Pnl_CenterBottom3->setObjectName(QStringLiteral("Pnl_CenterBottom3"));
    auto* head = new QHBoxLayout(Pnl_CenterBottom3);
    head->setContentsMargins(4, 2, 4, 0);
    TabCtr_CenterBottom = new QTabBar(Pnl_CenterBottom3);
    TabCtr_CenterBottom->setObjectName(QStringLiteral("TabCtr_CenterBottom"));
    TabCtr_CenterBottom->addTab(QStringLiteral("销售收款"));
    TabCtr_CenterBottom->addTab(QStringLiteral("销售开票"));
    TabCtr_CenterBottom->setTabIcon(0, SharedImages::icon(CurrentTabPicture));
    TabCtr_CenterBottom->hide();
    Lbl_Sbtn_New = dashboardButton("Lbl_Sbtn_New", QStringLiteral("  新增"), Pnl_CenterBottom3);
    Lbl_SBtn_Edit = dashboardButton("Lbl_SBtn_Edit", QStringLiteral("  编辑"), Pnl_CenterBottom3);
    Sbtn_New = dashboardButton("Sbtn_New", QStringLiteral("新增"), Pnl_CenterBottom3);
    SBtn_Edit = dashboardButton("SBtn_Edit", QStringLiteral("编辑"), Pnl_CenterBottom3);
    SBtn_NewTop = dashboardButton("SBtn_NewTop", QStringLiteral("新增"), Pnl_CenterBottom3);
    head->addWidget(TabCtr_CenterBottom);
    head->addStretch(1);
    for (QToolButton* b : {Lbl_Sbtn_New, Lbl_SBtn_Edit, Sbtn_New, SBtn_Edit, SBtn_NewTop}) {
        head->addWidget(b);
        b->hide();
    }
    box->addWidget(Pnl_CenterBottom3);

    Pctrl_Bot = new QStackedWidget(Pnl_CenterBottom);
    Pctrl_Bot->setObjectName(QStringLiteral("Pctrl_Bot"));
    LV_Bottom = dashboardList("LV_Bottom", false, Pctrl_Bot);
    LV_Bottom->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV_botProlist = dashboardList("LV_botProlist", false, Pctrl_Bot);
    LV_botProlist->setIconSize(QSize(SharedImages::Small, SharedImages::Small));
    Pctrl_Bot->addWidget(LV_Bottom);
    Pctrl_Bot->addWidget(LV_botProlist);
    box->addWidget(Pctrl_Bot, 1);
    Pctrl_BotTabs = new QTabBar(Pnl_CenterBottom);
    Pctrl_BotTabs->setObjectName(QStringLiteral("Pctrl_BotTabs"));
    Pctrl_BotTabs->setShape(QTabBar::RoundedSouth);
    Pctrl_BotTabs->addTab(QStringLiteral("记录"));
    Pctrl_BotTabs->addTab(QStringLiteral("产品明细"));
    Pctrl_BotTabs->setTabVisible(1, false);
    connect(Pctrl_BotTabs, &QTabBar::currentChanged, Pctrl_Bot, &QStackedWidget::setCurrentIndex);
    box->addWidget(Pctrl_BotTabs);
    return Pnl_CenterBottom;
}

bool TFmsaleacoremag::readTables() {
    const dashboard::View* v = dashboard::view(ListCode);
    if (!v) {
        ui::Dialogs::show(this, finance::msg::DashboardNoTable, {QString::number(ListCode)});
        return false;
    }
    QList<int> codes{v->mainCode};
    if (dashboard::hasRelated(ListCode, m_dataVersion))
        for (const dashboard::RelatedList& r : v->related) codes << r.code;
    for (int code : codes) {
        QString table, name;
        if (!ReadModuleTable(code, table, name)) {
            ui::Dialogs::show(this, finance::msg::DashboardNoTable, {QString::number(code)});
            return false;
        }
        if (!recorddelete::plainName(table)) {
            ui::Dialogs::show(this, finance::msg::DashboardBadTable, {QString::number(code), table});
            return false;
        }
        m_tables.insert(code, table);
    }
    return true;
}

bool TFmsaleacoremag::ReadModuleTable(int moduleCode, QString& table, QString& name) {
    try {
        const std::optional<ModuleCatalogue::Row> row = m_dm.catalogue().row(moduleCode);
        if (!row) return false;
        table = row->sTableName;
        name = row->sTableNameAli;
        return true;
    } catch (const WireError&) {
        return false;
    }
}

void TFmsaleacoremag::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

void TFmsaleacoremag::FormShow() {
    if (ListCode == dashboard::StockWarning) CBB_ProwhMinMax->setCurrentIndex(dashboard::BelowMinimum);
    SetupView(0);
    if (ListCode == dashboard::Receivables) SetupView(TabCtr_CenterBottom->currentIndex() + 1);
    refreshMain(false);
    setWindowTitle(ViewTitle);
}

void TFmsaleacoremag::SetupView(int part) {
    showBottomPage(0);
    Pctrl_BotTabs->setTabVisible(1, ListCode == dashboard::ToShip);
    NoRelated = false;
    MainOrder = dashboard::mainOrder(ListCode);
    const dashboard::View* v = dashboard::view(ListCode);
    if (!v) return;
    ViewTitle = QString::fromUtf8(v->title);
    LoadCategoryRight(ListCode);

    const bool receivables = ListCode == dashboard::Receivables;
    if (!receivables || part == 0) {
        MainCode = v->mainCode;
        MainCondition = dashboard::mainCondition(ListCode, CBB_ProwhMinMax->currentIndex());
        MainFields = dashboard::mainFields(ListCode, CBB_ProwhMinMax->currentIndex());
        MainCaptions = dashboard::mainCaptions(ListCode, CBB_ProwhMinMax->currentIndex());
        MainWidths = QString::fromUtf8(v->widths);
        BuildColumns(*LV_Main, MainCaptions, MainWidths);
        MainTable = tableOf(MainCode);
    }
    const bool related = dashboard::hasRelated(ListCode, m_dataVersion) && !v->related.isEmpty();
    if (related && (!receivables || part > 0)) {
        const dashboard::RelatedList& r = v->related.at(receivables && part == 2 ? 1 : 0);
        RelatedCode = r.code;
        RelatedRights.insert(r.code, m_dm.GetModuleRights(r.code));
        const QString caption = QString::fromUtf8(r.newCaption);
        Sbtn_New->setText(caption);
        SBtn_NewTop->setText(caption);
        Lbl_Sbtn_New->setText(QStringLiteral("  ") + caption);
        RelatedCaptions = QString::fromUtf8(r.captions);
        RelatedFields = QString::fromUtf8(r.fields);
        RelatedWidths = QString::fromUtf8(r.widths);
        BuildColumns(*LV_Bottom, RelatedCaptions, RelatedWidths);
        RelatedTable = tableOf(RelatedCode);
    }
    TabCtr_CenterBottom->setVisible(receivables);
    Lbl_Showinfo->setVisible(ListCode == dashboard::Prepayments);
    if (ListCode == dashboard::Prepayments)
        Lbl_Showinfo->setText(
            QStringLiteral("  可用支付额 = 账户余额+授信额度\n需向对方追款 = 当前销售应收-账户余额"));
    CBB_ProwhMinMax->setVisible(ListCode == dashboard::StockWarning);
    if (!related) {
        Pnl_CenterBottom->hide();
        SBtn_NewTop->hide();
        NoRelated = true;
    }
    showActionControls();
}

void TFmsaleacoremag::LoadCategoryRight(int listCode) {
    CategoryPrefix = LookupLists::NoCategory();
    CategoryName = LookupLists::NoGrantLabel();
    const std::optional<LookupLists::Grant> grant = m_dm.lookups().readGrant(listCode, -6);
    if (!grant) return;
    if (grant->code == LookupLists::NoCategory() && !grant->grantedMissing) return;  // no rights row
    if (grant->code.isEmpty()) {
        CategoryPrefix.clear();
        CategoryName = grant->label + ViewTitle;
        return;
    }
    if (grant->grantedMissing) {
        Llb_MySQSortNo->setText(QStringLiteral("没有任何授权管理") + ViewTitle);
    } else {
        CategoryPrefix = grant->code;
        CategoryName = grant->label;
        Llb_MySQSortNo->setText(QStringLiteral("授权管理[") + CategoryName + QStringLiteral("]类别的 ") +
                                ViewTitle);
    }
    Llb_MySQSortNo->show();
}

void TFmsaleacoremag::BuildColumns(QTreeWidget& list, const QString& captions, const QString& widths) {
    list.clear();
    const QStringList names = dashboard::entries(captions);
    const QStringList sizes = dashboard::entries(widths);
    list.setColumnCount(int(names.size()));
    list.setHeaderLabels(names);
    for (int c = 0; c < names.size(); ++c) {
        const int width =
            sizes.isEmpty() ? int(gbk::encode(names.at(c)).size()) * 15 : sizes.value(c).toInt();
        list.setColumnWidth(c, width);
        list.headerItem()->setTextAlignment(c, Qt::AlignCenter);
    }
}

bool TFmsaleacoremag::FillList(QTreeWidget& list, const QString& search, int mode, qint64 upperId,
                               int moduleCode, const QString& condition, const QString& table,
                               const QString& fields) {
    ui::BusyCursor busy;
    m_today = m_dm.helpers().today();
    const QString extra =
        mode == FillRelated ? QString() : dashboard::extraColumns(moduleCode, m_dataVersion);
    TClientQuery q(m_dm.dmNormal().pool());
    switch (mode) {
        case FillAll:
            q.SQL = dashboard::allStatement(table, fields, condition, CategoryPrefix, MainOrder, extra);
            break;
        case FillSearch:
            q.SQL = dashboard::searchStatement(table, fields, condition, CategoryPrefix, MainOrder, extra,
                                               search);
            break;
        default:
            q.SQL = dashboard::relatedStatement(table, fields, moduleCode, upperId);
            break;
    }
    if (!q.tryOpen(finance::msg::DashboardFillFailed, this)) return false;

    const QStringList columns = [&fields] {
        QStringList names;
        for (const QString& e : dashboard::entries(fields)) names << dashboard::columnName(e);
        return names;
    }();
    QList<sheets::ColumnKind> kinds;
    for (const QString& e : dashboard::entries(fields))
        kinds << ListSorting::sheetKind(dashboard::sortKind(e));
    sheets::setColumnKinds(list, kinds);
    list.setUpdatesEnabled(false);
    list.clear();
    m_statusPanels[1]->setText(QStringLiteral("共[") + QString::number(q.RecordCount()) +
                               QStringLiteral("]条记录"));
    QList<QTreeWidgetItem*> items;
    items.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        QStringList cells;
        cells.reserve(columns.size());
        for (int k = 0; k < columns.size(); ++k) cells << dashboardCell(columns.at(k), q.field(k + 1));
        auto* item = new QTreeWidgetItem(cells);
        item->setData(0, RowDataRole, q.field(0).asInteger());
        setDashboardImage(*item, 0, PicRecord);
        if (mode != FillRelated) markRow(*item, q);
        items << item;
    }
    list.addTopLevelItems(items);
    widenColumns(list);
    list.setUpdatesEnabled(true);
    return true;
}

// A column too narrow for what it shows grows to show it whole while the list has the room
// for every column so grown; else by an icon's room at most (a number or a date beside its
// icon whole, a long text elided). None shrinks below its given width.
// Run again once the rows' marks changed a text ("已开出库单") or added the totals row.
void TFmsaleacoremag::widenColumns(QTreeWidget& list) {
    const QFontMetrics metrics = list.fontMetrics();
    QList<int> given, need;
    int whole = 0;
    for (int c = 0; c < list.columnCount(); ++c) {
        given << list.columnWidth(c);
        int n = 0;
        for (int r = 0; r < list.topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = list.topLevelItem(r);
            const int icon = item->icon(c).isNull() ? 0 : list.iconSize().width() + 6;
            n = std::max(n, metrics.horizontalAdvance(item->text(c)) + icon + 14);
        }
        need << n;
        whole += std::max(given.last(), n);
    }
    const bool room = whole <= std::max(list.viewport()->width(), list.window()->width() - 40);
    for (int c = 0; c < list.columnCount(); ++c) {
        const int width = room ? need[c] : std::min(need[c], given[c] + 2 * DashboardIconSize + 8);
        if (width > given[c]) list.setColumnWidth(c, width);
    }
}

void TFmsaleacoremag::markRow(QTreeWidgetItem& item, const TClientQuery& row) {
    switch (ListCode) {
        case dashboard::Receivables:
        case dashboard::ToShip:
            return markBill(item, row);
        case dashboard::SalesContracts:
        case dashboard::PurchaseContracts:
            return markContract(item, row);
        case dashboard::StockInToPay:
            return markStockIn(item, row);
        case dashboard::Prepayments:
            return markPrepayment(item, row);
        case dashboard::StockWarning:
            return markStock(item);
        default:
            return;
    }
}

void TFmsaleacoremag::markBill(QTreeWidgetItem& item, const TClientQuery& row) {
    const QDate today = m_today;
    if (ListCode == dashboard::ToShip) {
        const QDate due = dashboardDate(row, u"dInPro");
        if (due.isValid() && today >= due)
            setDashboardImage(item, mainColumn(QStringLiteral("购货单位")), PicDue);
        if (item.text(0) == QStringLiteral("不可发货")) setDashboardImage(item, 0, PicBlocked);
        return;
    }
    const int due = mainColumn(QStringLiteral("收款期限")), total = mainColumn(QStringLiteral("应收总额")),
              got = mainColumn(QStringLiteral("已收总额")), invoiced = mainColumn(QStringLiteral("已开票额")),
              uninvoiced = mainColumn(QStringLiteral("未开票额")),
              canInvoice = mainColumn(QStringLiteral("可否开票")),
              canShip = mainColumn(QStringLiteral("可否发货")),
              buyer = mainColumn(QStringLiteral("购货单位"));
    const QDate dueDate = dashboardDate(row, u"dGetmonylim");
    if (dueDate.isValid() && today >= dueDate) setDashboardImage(item, due, PicDue);
    if (item.text(canInvoice) == QStringLiteral("不可开票")) {
        setDashboardImage(item, canInvoice, PicBlocked);
        item.setText(uninvoiced, QStringLiteral("0"));
    }
    if (dashboardCents(dashboardNumber(item, uninvoiced)) < 0) item.setText(uninvoiced, QStringLiteral("0"));
    setDashboardImage(item, canShip,
                      item.text(canShip) == QStringLiteral("不可发货") ? PicBlocked : PicReleased);
    const bool paid =
        dashboardCents(dashboardNumber(item, total)) <= dashboardCents(dashboardNumber(item, got));
    if (paid) {
        setDashboardImage(item, due, PicNoPicture);
        setDashboardImage(item, got, PicSettled);
    }
    const bool fullyInvoiced =
        dashboardCents(dashboardNumber(item, total)) <= dashboardCents(dashboardNumber(item, invoiced));
    if (fullyInvoiced) setDashboardImage(item, invoiced, PicSettled);
    if (paid && fullyInvoiced) setDashboardImage(item, buyer, PicSettled);
}

void TFmsaleacoremag::markContract(QTreeWidgetItem& item, const TClientQuery& row) {
    const bool sales = ListCode == dashboard::SalesContracts;
    const double settled = SettledAmount(MainCode, rowId(item));
    const int done = mainColumn(sales ? QStringLiteral("已收金额") : QStringLiteral("已付金额"));
    const int open = mainColumn(sales ? QStringLiteral("未收金额") : QStringLiteral("未付金额"));
    const double rest = dashboardNumber(item, mainColumn(QStringLiteral("合同金额"))) - settled;
    item.setText(done, dashboardMoney(settled));
    item.setText(open, dashboardMoney(rest));
    if (dashboardCents(rest) <= 0) {
        setDashboardImage(item, mainColumn(QStringLiteral("合同编号")), PicSettled);
        return;
    }
    setDashboardImage(item, open, PicDue);
    // Overdue: past the payment deadline, or past the end date for a contract without one.
    QDate deadline = dashboardDate(row, u"dpaymonylim");
    if (!deadline.isValid()) deadline = dashboardDate(row, u"dEndDate");
    if (deadline.isValid() && m_today > deadline)
        setDashboardImage(item, mainColumn(QStringLiteral("付款期限")), PicOverdue);
}

void TFmsaleacoremag::markStockIn(QTreeWidgetItem& item, const TClientQuery& row) {
    const double paid = SettledAmount(6071, rowId(item));
    const double rest = dashboardNumber(item, mainColumn(QStringLiteral("产品总额"))) - paid;
    const int open = mainColumn(QStringLiteral("未付金额"));
    item.setText(mainColumn(QStringLiteral("已付金额")), dashboardMoney(paid));
    item.setText(open, dashboardMoney(rest));
    if (dashboardCents(rest) > 0)
        setDashboardImage(item, open, PicDue);
    else
        setDashboardImage(item, mainColumn(QStringLiteral("入库状态")), PicSettled);
    QDate limit = dashboardDate(row, u"dInPro");
    if (!limit.isValid()) limit = dashboardDate(row, u"dDate");
    if (limit.isValid() && m_today > limit)
        setDashboardImage(item, mainColumn(QStringLiteral("付款期限")), PicOverdue);
    if (item.text(0) == QStringLiteral("不可付款")) setDashboardImage(item, 0, PicBlocked);
}

void TFmsaleacoremag::markPrepayment(QTreeWidgetItem& item, const TClientQuery& row) {
    const double remain = dashboardNumber(item, mainColumn(QStringLiteral("账户余额")));
    const double available = remain + dashboardNumber(item, mainColumn(QStringLiteral("授信额度")));
    const int availableColumn = mainColumn(QStringLiteral("可用支付额"));
    item.setText(availableColumn, dashboardMoney(available));
    setDashboardImage(item, availableColumn, PicDue);
    double receivable = 0;
    // Below the data version that links accounts to partners there is nobody to ask: 0.
    if (row.hasField(u"iFK6061") && row.hasField(u"iFK6066")) {
        const qint64 customer = row.field(u"iFK6061").asInteger(), dealer = row.field(u"iFK6066").asInteger();
        if (customer >= 1 && dealer < 1)
            receivable = CompanyReceivable(6061, customer);
        else if (dealer >= 1 && customer < 1)
            receivable = CompanyReceivable(6066, dealer);
    }
    const int receivableColumn = mainColumn(QStringLiteral("当前销售应收"));
    item.setText(receivableColumn, dashboardMoney(receivable));
    if (dashboardCents(available) < dashboardCents(receivable))
        setDashboardImage(item, receivableColumn, PicOverdue);
    const int claimColumn = mainColumn(QStringLiteral("需向对方追款"));
    item.setText(claimColumn, dashboardMoney(receivable - remain));
    if (dashboardCents(receivable - remain) > 0) setDashboardImage(item, claimColumn, PicOverdue);
}

void TFmsaleacoremag::markStock(QTreeWidgetItem& item) {
    constexpr int Stock = 7, Limit = 8, Warning = 9;
    const double stock = dashboardNumber(item, Stock), limit = dashboardNumber(item, Limit);
    const double value = CBB_ProwhMinMax->currentIndex() == dashboard::BelowMinimum   ? limit - stock
                         : CBB_ProwhMinMax->currentIndex() == dashboard::AboveMaximum ? stock - limit
                                                                                      : limit - stock;
    item.setText(Warning, dashboardMoney(value));
    setDashboardImage(item, Warning, PicBlocked);
}

double TFmsaleacoremag::SettledAmount(int moduleCode, qint64 id) {
    TClientQuery q(m_dm.dmNormal().pool());
    QString result;
    switch (moduleCode) {
        case 7001:
        case 7015:
            q.SQL =
                QStringLiteral("SELECT SUM(fPayMoney) as mypmon,SUM(fGetMoney) as mygmon FROM ") +
                (moduleCode == 7001 ? QStringLiteral("tjConPayCheck") : QStringLiteral("tjBuyConPayCheck")) +
                QStringLiteral(" WHERE sHabitus='已结算' AND iFK") + QString::number(moduleCode) +
                QStringLiteral("=:aiID");
            result = moduleCode == 7001 ? QStringLiteral("mygmon") : QStringLiteral("mypmon");
            break;
        case 6071:
            q.SQL = QStringLiteral(
                "SELECT SUM(fexmoney) as mypmon FROM tlledmielit WHERE sHabitus='已支出' AND "
                "iFK6071=:aiID");
            result = QStringLiteral("mypmon");
            break;
        default:
            return 0;
    }
    q.param(u"aiID") = id;
    if (!q.tryOpen(finance::msg::DashboardAmountFailed, this) || q.Eof()) return 0;
    return q.field(result).asFloat();
}

double TFmsaleacoremag::CompanyReceivable(int moduleCode, qint64 id) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
                "SELECT SUM(fungetmoney) as mypmon FROM tlsalebill WHERE (sHabitus='进行中') AND (iFK") +
            QString::number(moduleCode) + QStringLiteral("=:aiID)");
    q.param(u"aiID") = id;
    if (!q.tryOpen(finance::msg::DashboardAmountFailed, this) || q.Eof()) return 0;
    return q.field(u"mypmon").asFloat();
}

void TFmsaleacoremag::MarkDispatchedBills(QTreeWidget& list) {
    // The bills' vouchers asked in blocks of ids rather than one statement per row.
    constexpr int Block = 500;
    QHash<qint64, QTreeWidgetItem*> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        if (rowId(*item) > 0) rows.insert(rowId(*item), item);
    }
    const QList<qint64> ids = rows.keys();
    TClientQuery q(m_dm.dmNormal().pool());
    for (qsizetype from = 0; from < ids.size(); from += Block) {
        QStringList block;
        for (qsizetype i = from; i < qMin(ids.size(), from + Block); ++i) block << QString::number(ids.at(i));
        q.SQL = QStringLiteral("SELECT DISTINCT iFK6025 FROM tlExpoProMang WHERE iFK6025 IN (") +
                block.join(u',') + u')';
        try {
            q.Open();
        } catch (const WireError&) {
            return;  // the marks are a help, not the list: a failure ends them silently
        }
        for (; !q.Eof(); q.Next())
            if (QTreeWidgetItem* item = rows.value(q.field(0).asInteger())) {
                item->setText(0, QStringLiteral("已开出库单"));
                setDashboardImage(*item, 0, PicShipped);
            }
        q.Close();
    }
}

void TFmsaleacoremag::AddTotalRow(QTreeWidget& list, int listCode) {
    const dashboard::View* v = dashboard::view(listCode);
    if (!v) return;
    const QStringList captions = dashboard::entries(MainCaptions);
    QList<int> summed;
    if (listCode == dashboard::StockWarning) {
        summed = {7, 8, 9};
    } else {
        for (const QString& c : dashboard::entries(QString::fromUtf8(v->summed)))
            summed << int(captions.indexOf(c));
    }
    const int rows = list.topLevelItemCount();
    const int columns = list.columnCount();
    QStringList cells;
    for (int c = 0; c < columns; ++c) cells << QString();
    const int label = int(captions.indexOf(QString::fromUtf8(v->totalLabel)));
    if (label >= 0 && label < columns) cells[label] = QStringLiteral("合计:") + QString::number(rows);
    for (int c : summed) {
        if (c < 0 || c >= columns) continue;
        double sum = 0;
        for (int r = 0; r < rows; ++r) {
            QTreeWidgetItem* item = list.topLevelItem(r);
            if (item->text(c).isEmpty()) item->setText(c, QStringLiteral("0"));
            sum += numbers::parse(item->text(c)).value_or(0);
        }
        cells[c] = dashboardMoney(sum);
    }
    auto* total = new QTreeWidgetItem(cells);
    total->setData(0, RowDataRole, TotalRowId);
    setDashboardImage(*total, 0, PicTotalPicture);
    list.addTopLevelItem(total);
}

void TFmsaleacoremag::afterMainFill() {
    if (ListCode == dashboard::ToShip) MarkDispatchedBills(*LV_Main);
    AddTotalRow(*LV_Main, ListCode);
    widenColumns(*LV_Main);
}

void TFmsaleacoremag::refreshMain(bool rebuildColumns) {
    if (rebuildColumns) BuildColumns(*LV_Main, MainCaptions, MainWidths);
    if (FillList(*LV_Main, QString(), FillAll, 0, MainCode, MainCondition, MainTable, MainFields))
        afterMainFill();
}

void TFmsaleacoremag::SBtn_Refresh2Click() {
    refreshMain(true);
}

void TFmsaleacoremag::SBtn_ListSearchClick() {
    const QString text = CbB_SearchTxt->currentText();
    if (text.trimmed().isEmpty()) {
        ui::Dialogs::show(this, finance::msg::DashboardSearchEmpty);
        return;
    }
    if (FillList(*LV_Main, text, FillSearch, 0, MainCode, MainCondition, MainTable, MainFields))
        afterMainFill();
}

void TFmsaleacoremag::relatedOf(qint64 upperId) {
    FillList(*LV_Bottom, QString(), FillRelated, upperId, MainCode, QString(), RelatedTable, RelatedFields);
}

void TFmsaleacoremag::LV_MainClick(QTreeWidgetItem* item) {
    if (!item || !item->isSelected()) return;
    const qint64 id = rowId(*item);
    if (id == SummaryRowId) return summaryClick(*item);
    if (ListCode == dashboard::Receivables && !ChB_QkSumSalebill->isChecked()) {
        // The approval menu offers the opposite of the row's state.
        const int canShip = mainColumn(QStringLiteral("可否发货"));
        if (canShip >= 0 && canShip < item->columnCount() && !item->text(canShip).isEmpty()) {
            const bool released = item->text(canShip) == QStringLiteral("同意发货");
            PMN_CanSendPro_No->setEnabled(released);
            PMN_CanSendPro_Ok->setEnabled(!released);
        }
    }
    if (NoRelated || id <= 0) return;
    if (ListCode == dashboard::ToShip && item->text(0) == QStringLiteral("同意发货")) {
        showBottomPage(1);
        fillProductPage(id);
        return;
    }
    showBottomPage(0);
    relatedOf(id);
}

void TFmsaleacoremag::TabCtr_CenterBottomChange(int index) {
    if (ListCode != dashboard::Receivables || index < 0) return;
    for (int t = 0; t < TabCtr_CenterBottom->count(); ++t)
        TabCtr_CenterBottom->setTabIcon(t, t == index ? SharedImages::icon(CurrentTabPicture) : QIcon());
    SetupView(index + 1);
    const QList<QTreeWidgetItem*> selected = LV_Main->selectedItems();
    if (!selected.isEmpty() && rowId(*selected.first()) > 0)
        relatedOf(rowId(*selected.first()));
    else
        LV_Bottom->clear();
}

void TFmsaleacoremag::CBB_ProwhMinMaxChange(int index) {
    if (ListCode != dashboard::StockWarning || index < 0) return;
    SetupView(0);
    refreshMain(false);
}

void TFmsaleacoremag::LV_MainColumnClick(int column) {
    const int last = LV_Main->topLevelItemCount() - 1;
    if (last >= 0 && rowId(*LV_Main->topLevelItem(last)) == TotalRowId)
        delete LV_Main->takeTopLevelItem(last);
    const ListSorting::SortKind kind = dashboard::sortKind(dashboard::entries(MainFields).value(column));
    SortAscending = !SortAscending;
    SortColumn = column;
    QList<QTreeWidgetItem*> items = LV_Main->invisibleRootItem()->takeChildren();
    std::stable_sort(items.begin(), items.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return ListSorting::ListViewCompare(SortColumn, SortAscending, kind, *a, *b) < 0;
    });
    LV_Main->addTopLevelItems(items);
    if (QTreeWidgetItem* header = LV_Main->headerItem())
        for (int c = 0; c < LV_Main->columnCount(); ++c) header->setIcon(c, QIcon());
    AddTotalRow(*LV_Main, ListCode);
}

GridPrint::Table TFmsaleacoremag::printTable() const {
    GridPrint::Table table = GridPrint::fromView(*LV_Main);
    const int last = LV_Main->topLevelItemCount() - 1;
    if (last >= 0 && rowId(*LV_Main->topLevelItem(last)) == TotalRowId) table.unnumberedRows << last;
    return table;
}

GridPrint::Options TFmsaleacoremag::printOptions() const {
    GridPrint::Options o;
    o.title = QStringLiteral("打印");
    o.pageTenthsMm = QSizeF(2970, 2100);
    o.rowNumberCaption = QStringLiteral("No");
    o.gridLines = true;
    o.wordWrap = true;
    o.centreHorizontally = true;
    const QString heading = ListCode == dashboard::StockWarning ? CBB_ProwhMinMax->currentText() : ViewTitle;
    o.header.set(GridPrint::Part::Centre, heading + QStringLiteral("共") +
                                              QString::number(qMax(0, LV_Main->topLevelItemCount() - 1)) +
                                              QStringLiteral("条记录"));
    o.header.family = QStringLiteral("宋体");
    o.header.pointSize = 12;
    o.footer.set(GridPrint::Part::Centre, QStringLiteral(" 制表:") + m_dm.CurrentUserName +
                                              QStringLiteral("  日期：") +
                                              m_dm.helpers().today().toString(QStringLiteral("yyyy-MM-dd")));
    o.footer.pointSize = 9;
    return o;
}

void TFmsaleacoremag::PMN_Print_SaveXlsClick() {
    ui::BusyCursor busy;
    GridPrint::preview(printTable(), printOptions(), false, this,
                       [this](QWidget*) { PMN_Print_ExportXlsClick(); });
}

void TFmsaleacoremag::PMN_Print_ExportXlsClick() {
    m_dm.dmNormal().ExportListViewToExcel(
        LV_Main, ViewTitle + m_dm.helpers().now().toString(QStringLiteral("yyyyMMdd")));
}

void TFmsaleacoremag::Sbtn_CloseClick() {
    close();
}

QString TFmsaleacoremag::statusPanel(int index) const {
    return index >= 0 && index < 2 ? m_statusPanels[index]->text() : QString();
}

int TFmsaleacoremag::mainColumn(const QString& caption) const {
    if (m_captionSource != MainCaptions) {
        m_captionSource = MainCaptions;
        m_captionIndex.clear();
        const QStringList captions = dashboard::entries(MainCaptions);
        for (int c = int(captions.size()) - 1; c >= 0; --c) m_captionIndex.insert(captions.at(c), c);
    }
    return m_captionIndex.value(caption, -1);
}

qint64 TFmsaleacoremag::rowId(const QTreeWidgetItem& item) {
    return item.data(0, RowDataRole).toLongLong();
}

int TFmsaleacoremag::cellImage(const QTreeWidgetItem& item, int column) {
    const QVariant v = item.data(column, SharedImages::ImageRole);
    return v.isValid() ? v.toInt() : -1;
}
