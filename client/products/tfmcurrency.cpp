#include "tfmcurrency.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "currencymessages.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "dm/usersettings.h"
#include "formwidgets.h"
#include "lineframe/linecelleditors.h"
#include "lineframe/lineframemessages.h"
#include "lines/clauselinesmodel.h"
#include "lines/linegridmodel.h"
#include "lines/linetables.h"
#include "lookup/categorycombo.h"
#include "lookup/lookuplists.h"
#include "pickerlistmodel.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "registry/windowregistry.h"
#include "wholecolumns.h"
#include "wireerror.h"

namespace {

// The picker's own per-user switches.
namespace pickersetting {
inline constexpr const char* MultiPick = "qdselprosanme";
inline constexpr const char* NoAutoShow = "qdprocpscatshow";
inline constexpr const char* ExactMatch = "qdprosearjq";
inline constexpr const char* PriceHistory = "qdhisproprice";
}  // namespace pickersetting

// The product classes' lookup list.
constexpr int ProductClassList = 6518;

const char* const QuantityPatterns[] = {"0", "0.0", "0.00", "0.000", "0.0000"};
const char* const MoneyPatterns[] = {"0.00", "0.000", "0.0000", "0", "0.0", "0.00000", "0.000000"};

// The contract clause tables a stored clause may be deleted from; any other name deletes nothing.
QString clauseLinesTable(const QString& named) {
    for (const char* table : {"tjConItemsLit", "tjBuyConItemsLit"})
        if (named.trimmed().compare(QLatin1String(table), Qt::CaseInsensitive) == 0)
            return QLatin1String(table);
    return QString();
}

}  // namespace

TFmCurrency::TFmCurrency(TDM& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_listQuery(dm.dmNormal().pool()),
      m_historyQuery(dm.dmNormal().pool()),
      m_list(std::make_unique<products::PickerListModel>(m_listQuery)),
      m_history(std::make_unique<products::PickerListModel>(m_historyQuery)) {
    setObjectName(QStringLiteral("TFmCurrency"));
    setWindowTitle(u8("选择"));
    m_lines = new lines::LineGridModel(dm, this);
    m_clauses = new lines::ClauseLinesModel(this);
    ListFields = products::listFields();
    buildLayout();

    // The switches as the user left them, before the opener's settings are known.
    ChB_MultiPick->setChecked(m_dm.ReadRegString(QLatin1String(pickersetting::MultiPick)) == u"1");
    ChB_NoAutoShow->setChecked(m_dm.ReadRegString(QLatin1String(pickersetting::NoAutoShow)) == u"1");
    const bool exact = m_dm.ReadRegString(QLatin1String(pickersetting::ExactMatch)) == u"1";
    RB_Exact->setChecked(exact);
    RB_Fuzzy->setChecked(!exact);
    PC_Lines->setCurrentIndex(0);
    PC_Set->setCurrentIndex(0);
    connectCommands();
}

TFmCurrency::~TFmCurrency() {
    // The views go before the models and queries they show.
    DBGrid1->setModel(nullptr);
    DBG_prolitHis->setModel(nullptr);
    SG_Main->setModel(nullptr);
    m_listQuery.Close();
    m_historyQuery.Close();
}

void TFmCurrency::buildLayout() {
    using W = FormWidgets;
    resize(960, 640);

    Edt_Search = W::lineEdit("Edt_Search", this);
    Edt_Search->setPlaceholderText(u8("查询内容"));
    Edt_Search->installEventFilter(this);
    SBtn_Search = W::button("SBtn_Search", "查询", this);
    SBtn_Refresh = W::button("SBtn_Refresh", "刷新", this);
    RB_Fuzzy = W::radio("RB_Fuzzy", "模糊", this);
    RB_Exact = W::radio("RB_Exact", "精确", this);
    CBB_sSortName = new CategoryCombo(this);
    CBB_sSortName->setObjectName(QStringLiteral("CBB_sSortName"));
    CBB_sSortName->setMinimumWidth(150);
    Lbl_sSortNo = W::label("Lbl_sSortNo", "0001", this);
    Lbl_sSortNo->hide();
    Lbl_Authorised = W::label("Lbl_Authorised", "", this);
    ChB_LinkWarehouse = W::checkBox("ChB_LinkWarehouse", "关联仓库查询", this);
    Edit_sReserve1 = W::comboBox("Edit_sReserve1", this);
    Edit_sReserve1->setMinimumWidth(110);
    ChB_NoAutoShow = W::checkBox("ChB_NoAutoShow", "打开不自动显示", this);
    ChB_MultiPick = W::checkBox("ChB_MultiPick", "可复选产品", this);
    SBtn_AddPro = W::button("SBtn_AddPro", "+ 添加产品", this);
    SBtn_EditPro = W::button("SBtn_EditPro", "编辑产品", this);
    SBtn_Copy = W::button("SBtn_Copy", "复制", this);
    Lbl_CounPro = W::label("Lbl_CounPro", "记录数[0]", this);
    Lbl_ListTitle = W::label("Lbl_ListTitle", "", this);
    Lbl_ListTitle->hide();
    Lbl_SortCaption = W::label("Lbl_SortCaption", "", this);
    Lbl_SortCaption->hide();

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_list.get());
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->viewport()->installEventFilter(this);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    Mni_AddPro = new QAction(u8("添加产品(在产品库存模块授权)"), DBGrid1);
    Mni_AddPro->setObjectName(QStringLiteral("Mni_AddPro"));
    Mni_EditPro = new QAction(u8("编辑产品(在产品库存模块授权)"), DBGrid1);
    Mni_EditPro->setObjectName(QStringLiteral("Mni_EditPro"));
    Mni_Pick = new QAction(u8("选中"), DBGrid1);
    Mni_Pick->setObjectName(QStringLiteral("Mni_Pick"));
    DBGrid1->addActions({Mni_Pick, Mni_AddPro, Mni_EditPro});
    DBGrid1->installEventFilter(this);

    Pnl_Analyse = new QWidget(this);
    Pnl_Analyse->setObjectName(QStringLiteral("Pnl_Analyse"));
    SBtn_Analyse = W::button("SBtn_Analyse", "分析库余", Pnl_Analyse);
    Lbl_AnaNo = W::label("Lbl_AnaNo", "0", Pnl_Analyse);
    Lbl_AnaNow = W::label("Lbl_AnaNow", "0", Pnl_Analyse);
    Lbl_AnaPendingIn = W::label("Lbl_AnaPendingIn", "0", Pnl_Analyse);
    Lbl_AnaUnshipped = W::label("Lbl_AnaUnshipped", "0", Pnl_Analyse);
    Lbl_AnaTotal = W::label("Lbl_AnaTotal", "0", Pnl_Analyse);
    {
        auto* row = new QHBoxLayout(Pnl_Analyse);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(SBtn_Analyse);
        const std::pair<const char*, QLabel*> figures[] = {{"编号:", Lbl_AnaNo},
                                                           {"当前库存:", Lbl_AnaNow},
                                                           {"采购未入库:", Lbl_AnaPendingIn},
                                                           {"销售未出库:", Lbl_AnaUnshipped},
                                                           {"综合库余:", Lbl_AnaTotal}};
        for (const auto& [caption, label] : figures) {
            row->addWidget(W::label("", caption, Pnl_Analyse));
            row->addWidget(label);
        }
        row->addStretch();
    }

    PC_Lines = new QTabWidget(this);
    PC_Lines->setObjectName(QStringLiteral("PC_Lines"));
    SG_Main = new QTableView(PC_Lines);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->setModel(m_lines);
    // A price of thousands or a long quantity is never cut: the figure columns of the picked lines
    // widen to their values (the clauses' grid has its own widths).
    m_wholeFigures = [this](int column) {
        return SG_Main->model() == m_lines && m_lines->showsFigure(column);
    };
    ui::keepColumnsWhole(*SG_Main, m_wholeFigures);
    SG_Main->verticalHeader()->setDefaultSectionSize(20);
    // Cells are typed into through the picker's own editors, opened by selecting the cell.
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cellEditors = new LineCellEditors(*SG_Main, *m_lines, "SpEdt_SZIn", "Edit_SZINPUt");
    SpEdt_SZIn = m_cellEditors->numberEditor();
    Edit_SZINPUt = m_cellEditors->textEditor();
    Edt_Input = W::lineEdit("Edt_Input", SG_Main->viewport());
    Edt_Input->hide();
    Edt_Input->installEventFilter(this);
    // The first line white, the next light grey, and so on; the header light blue.
    SG_Main->setAlternatingRowColors(true);
    {
        QPalette p = SG_Main->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
        SG_Main->setPalette(p);
    }
    SG_Main->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(225, 240, 255); padding-left: 2px; }"));
    PC_Lines->addTab(SG_Main, u8("已选中的产品"));
    Tab_History = new QWidget(PC_Lines);
    Tab_History->setObjectName(QStringLiteral("Tab_History"));
    DBG_prolitHis = new QTableView(Tab_History);
    DBG_prolitHis->setObjectName(QStringLiteral("DBG_prolitHis"));
    DBG_prolitHis->setModel(m_history.get());
    DBG_prolitHis->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_prolitHis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(Tab_History))->addWidget(DBG_prolitHis);
    PC_Lines->addTab(Tab_History, u8("客户历史价格"));
    ChB_HisPrice = W::checkBox("ChB_HisPrice", "显示客户历史价格", this);
    DBG_prolitHis->setToolTip(u8("客户历史产品价格明细(最近50条，可以在上面查询框查询)- 双击可选中"));
    SBtn_DelLine = W::button("SBtn_DelLine", "删除行", this);
    {
        auto* menu = new QMenu(SBtn_DelLine);
        Mni_CancelDel = menu->addAction(u8("取消操作"));
        Mni_CancelDel->setObjectName(QStringLiteral("Mni_CancelDel"));
        Mni_ConfirmDel = menu->addAction(u8("确定删除"));
        Mni_ConfirmDel->setObjectName(QStringLiteral("Mni_ConfirmDel"));
        SBtn_DelLine->setMenu(menu);
    }

    PC_Set = new QTabWidget(this);
    PC_Set->setObjectName(QStringLiteral("PC_Set"));
    auto* totals = new QWidget(PC_Set);
    Lbl_TotalNumber = W::label("Lbl_TotalNumber", "", totals);
    Lbl_TotalMoney = W::label("Lbl_TotalMoney", "", totals);
    Lbl_RealTotalMoney = W::label("Lbl_RealTotalMoney", "", totals);
    {
        auto* column = new QVBoxLayout(totals);
        column->addWidget(Lbl_TotalNumber);
        column->addWidget(Lbl_TotalMoney);
        column->addWidget(Lbl_RealTotalMoney);
        column->addStretch();
    }
    PC_Set->addTab(totals, u8("合计"));
    auto* settings = new QWidget(PC_Set);
    CBB_sMyiNoFoXSW_f = W::comboBox("CBB_sMyiNoFoXSW_f", settings);
    for (const char* p : QuantityPatterns) CBB_sMyiNoFoXSW_f->addItem(QLatin1String(p));
    CBB_sMyMoneyXSW_f = W::comboBox("CBB_sMyMoneyXSW_f", settings);
    for (const char* p : MoneyPatterns) CBB_sMyMoneyXSW_f->addItem(QLatin1String(p));
    SBtn_SaveSet = W::button("SBtn_SaveSet", "保存设置", settings);
    {
        auto* grid = new QGridLayout(settings);
        grid->addWidget(W::label("", "数量小数位:", settings), 0, 0);
        grid->addWidget(CBB_sMyiNoFoXSW_f, 0, 1);
        grid->addWidget(W::label("", "金额小数位:", settings), 1, 0);
        grid->addWidget(CBB_sMyMoneyXSW_f, 1, 1);
        grid->addWidget(SBtn_SaveSet, 2, 1);
        grid->setRowStretch(3, 1);
    }
    PC_Set->addTab(settings, u8("设置"));
    PC_Set->setMaximumWidth(220);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(u8("提示："), StatusBar1));
    m_statusHint = new QLabel(u8("录入助记码或编号或名称等回车即可快速查询（例如：显示器：录入xsq）,"
                                 "选产品时->查询后按 Shift 或 向下 键切换"),
                              StatusBar1);
    StatusBar1->addWidget(m_statusHint, 1);
    sBtn_OK = W::button("sBtn_OK", "确定", this);
    SBtn_Close = W::button("SBtn_Close", "关闭", this);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Edt_Search, 1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{SBtn_Search, SBtn_Refresh, RB_Fuzzy, RB_Exact, Lbl_SortCaption,
                                         CBB_sSortName, ChB_LinkWarehouse, Edit_sReserve1})
        searchRow->addWidget(w);
    auto* toolRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl_ListTitle, Lbl_CounPro, Lbl_Authorised,
                                                      ChB_NoAutoShow, ChB_MultiPick})
        toolRow->addWidget(w);
    toolRow->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_AddPro, SBtn_EditPro, SBtn_Copy})
        toolRow->addWidget(w);

    auto* lower = new QWidget(this);
    auto* lowerRow = new QHBoxLayout(lower);
    lowerRow->setContentsMargins(0, 0, 0, 0);
    auto* linesColumn = new QVBoxLayout;
    auto* linesTools = new QHBoxLayout;
    linesTools->addWidget(ChB_HisPrice);
    linesTools->addStretch();
    linesTools->addWidget(SBtn_DelLine);
    linesColumn->addLayout(linesTools);
    linesColumn->addWidget(PC_Lines, 1);
    lowerRow->addLayout(linesColumn, 1);
    lowerRow->addWidget(PC_Set);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(DBGrid1);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sBtn_OK);
    buttons->addWidget(SBtn_Close);

    auto* page = new QVBoxLayout(this);
    page->addLayout(searchRow);
    page->addLayout(toolRow);
    page->addWidget(splitter, 1);
    page->addWidget(Pnl_Analyse);
    page->addLayout(buttons);
    page->addWidget(StatusBar1);
    // Enter belongs to the search field and the lists; no button takes it for the window.
    W::setDefaultButton(this, nullptr);
}

void TFmCurrency::connectCommands() {
    connect(SBtn_Search, &QPushButton::clicked, this, &TFmCurrency::SBtn_SearchClick);
    connect(Edt_Search, &QLineEdit::returnPressed, this, &TFmCurrency::SBtn_SearchClick);
    connect(SBtn_Refresh, &QPushButton::clicked, this, &TFmCurrency::SBtn_RefreshClick);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFmCurrency::TitleClick);
    connect(CBB_sSortName, &QComboBox::activated, this, &TFmCurrency::CBB_sSortNameSelect);
    connect(Edit_sReserve1, &QComboBox::activated, this, &TFmCurrency::Edit_sReserve1Select);
    connect(SBtn_AddPro, &QPushButton::clicked, this, &TFmCurrency::SBtn_AddProClick);
    connect(Mni_AddPro, &QAction::triggered, this, &TFmCurrency::SBtn_AddProClick);
    connect(SBtn_EditPro, &QPushButton::clicked, this, &TFmCurrency::SBtn_EditProClick);
    connect(Mni_EditPro, &QAction::triggered, this, &TFmCurrency::SBtn_EditProClick);
    connect(SBtn_Copy, &QPushButton::clicked, this, &TFmCurrency::SBtn_CopyClick);
    connect(SBtn_Analyse, &QPushButton::clicked, this, &TFmCurrency::SBtn_AnalyseClick);
    connect(DBGrid1, &QTableView::clicked, this, &TFmCurrency::ResetAnalysis);
    connect(SBtn_SaveSet, &QPushButton::clicked, this, &TFmCurrency::SBtn_SaveSetClick);
    connect(sBtn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(RB_Exact, &QRadioButton::toggled, this,
            [this](bool on) { StoreSwitch(pickersetting::ExactMatch, on); });
    connect(ChB_NoAutoShow, &QCheckBox::toggled, this,
            [this](bool on) { StoreSwitch(pickersetting::NoAutoShow, on); });
    connect(ChB_MultiPick, &QCheckBox::toggled, this,
            [this](bool on) { StoreSwitch(pickersetting::MultiPick, on); });
    connect(ChB_HisPrice, &QCheckBox::toggled, this, [this](bool on) {
        StoreSwitch(pickersetting::PriceHistory, on);
        PC_Lines->setTabVisible(PC_Lines->indexOf(Tab_History), on);
    });
    connect(m_lines, &lines::LineGridModel::totalsChanged, this, &TFmCurrency::ShowLineTotals);
    connect(Mni_Pick, &QAction::triggered, this, [this] { PickRow(DBGrid1->currentIndex().row()); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { PickRow(i.row()); });
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { LoadHistory(i.row()); });
    connect(DBG_prolitHis, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { PickFromHistory(i.row()); });
    connect(Mni_ConfirmDel, &QAction::triggered, this, &TFmCurrency::DeleteLine);
    connect(SG_Main, &QTableView::clicked, this, &TFmCurrency::SG_MainClick);
    connect(Edt_Input, &QLineEdit::textChanged, this, [this] { Edt_InputChange(); });
    bindLinesView();
}

void TFmCurrency::bindLinesView() {
    CurrentLine = -1;
    connect(SG_Main->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) CurrentLine = current.row();
                if (m_fixed) {
                    if (!m_removing) fixedSelectCell(current);
                } else if (!clauseMode() && !m_lookup)
                    m_cellEditors->cellSelected(current);
            });
}

// ---- The host ----

void TFmCurrency::setProductLookup() {
    PickerMode = 0;
    HostModule = ProductModule;
    BuyerId = 0;
    BuyerKind = 0;
    SourceTable = QStringLiteral("qdhproductinfo");
    LinesTable = QStringLiteral("tlsalchprolit");
    m_lines->setHost(HostModule);
    m_lines->ApplyColumnLayout();
}

void TFmCurrency::setLines(const lines::LinePick& pick) {
    PickerMode = pick.PickerMode;
    HostModule = pick.HostModule;
    BuyerId = pick.BuyerId;
    BuyerKind = pick.BuyerKind;
    if (!pick.SearchText.isEmpty()) Edt_Search->setText(pick.SearchText);
    if (clauseMode()) {
        // The library is the only source; the statements splice its name.
        SourceTable = QStringLiteral("tjConBaseItems");
        LinesTable = clauseLinesTable(pick.LinesTable);
        m_clauses->setRows(pick.clauses);
        m_cellEditors->hideEditors();
        SG_Main->setModel(m_clauses);
        bindLinesView();
        LayOutClauses();
        return;
    }
    // Products come from the product table whatever a caller names: the statement splices it.
    SourceTable = QStringLiteral("qdhproductinfo");
    LinesTable = pick.LinesTable;
    CostColumnShown = pick.CostColumnShown;
    m_fixed = pick.layout.fixed;
    if (m_fixed) {
        m_lines->setHostCode(HostModule);
        m_lines->setColumns(pick.columns, pick.layout);
        m_lines->setRows(pick.rows);
        return;
    }
    m_lines->setHost(HostModule);
    m_lines->setColumns(pick.columns);
    m_lines->setRows(pick.rows);
    for (int c = 0; c < pick.columns.size(); ++c) {
        const lines::LineColumn& column = pick.columns.at(c);
        SG_Main->setColumnHidden(c, !column.shown || column.width < 1);
        if (column.width > 0) SG_Main->setColumnWidth(c, column.width);
    }
    ui::widenToContents(*SG_Main, m_wholeFigures);
}

lines::LinePick TFmCurrency::takeLines() const {
    lines::LinePick pick;
    pick.PickerMode = PickerMode;
    pick.HostModule = HostModule;
    pick.BuyerId = BuyerId;
    pick.BuyerKind = BuyerKind;
    pick.SourceTable = SourceTable;
    pick.LinesTable = LinesTable;
    pick.SearchText = Edt_Search->text();
    if (clauseMode()) {
        pick.clauses = m_clauses->rows();
        pick.LastRow = m_clauses->lastGridRow();
        return pick;
    }
    pick.CostColumnShown = CostColumnShown;
    pick.columns = m_lines->columns();
    pick.layout = m_lines->layout();
    pick.rows = m_lines->rows();
    return pick;
}

const QList<products::PickerColumn>& TFmCurrency::listColumns() const {
    return m_list->columns();
}

// ---- Opening ----

void TFmCurrency::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFmCurrency::FormShow() {
    if (m_opened) return;
    m_opened = true;
    m_lookup = !clauseMode() && HostModule == ProductModule;
    SortDirection = QStringLiteral(" asc ");
    HostRights = m_dm.GetModuleRights(HostModule);
    ProductRights = m_dm.GetModuleRights(ProductModule);
    if (clauseMode()) {
        OpenClauses();
        return;
    }

    PC_Lines->setTabText(0, u8("已选中的产品"));
    PC_Set->show();
    // An older product table has no classes: the combo from data version 1005 on.
    const bool classes = !m_fixed || m_dm.DataVersion > 1004;
    Edit_sReserve1->setVisible(classes);
    if (classes) FillProductClasses();
    FillCategoryCombo(ProductModule, ProductModule);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ChB_LinkWarehouse, SBtn_AddPro, SBtn_EditPro, ChB_MultiPick})
        w->show();
    Mni_AddPro->setVisible(true);
    Mni_EditPro->setVisible(true);
    const auto storedIndex = [this](const char* name, const QComboBox& combo) {
        const int i = m_dm.ReadRegInteger(QLatin1String(name));
        return i >= 0 && i < combo.count() ? i : -1;
    };
    CBB_sMyiNoFoXSW_f->setCurrentIndex(storedIndex(usersetting::QuantityDecimals, *CBB_sMyiNoFoXSW_f));
    CBB_sMyMoneyXSW_f->setCurrentIndex(storedIndex(usersetting::MoneyDecimals, *CBB_sMyMoneyXSW_f));

    if (m_lookup) {
        PC_Lines->hide();
        ChB_HisPrice->hide();
        StatusBar1->hide();
        ChB_MultiPick->hide();
        SBtn_DelLine->hide();
        Pnl_Analyse->setVisible(m_dm.HasModuleRight(6102, 0, this) || m_dm.HasModuleRight(6025, 0, this));
    } else {
        Pnl_Analyse->hide();
    }
    if (m_fixed)
        OpenFixed();
    else
        SetListColumns();
    ShowLineTotals();

    PC_Lines->setTabVisible(PC_Lines->indexOf(Tab_History), false);
    ChB_HisPrice->hide();
    const bool buyerHost = QList<int>{6017, 6025, 6102, 6103}.contains(HostModule) && BuyerId > 0;
    if (m_fixed)
        SetFixedHistoryColumns();
    else
        SetHistoryColumns();
    if (buyerHost && !m_lookup) {
        const QSignalBlocker quiet(ChB_HisPrice);
        ChB_HisPrice->show();
        ChB_HisPrice->setChecked(m_dm.ReadRegString(QLatin1String(pickersetting::PriceHistory)) == u"1");
        PC_Lines->setTabVisible(PC_Lines->indexOf(Tab_History), ChB_HisPrice->isChecked());
    }

    if (!ChB_NoAutoShow->isChecked()) {
        const bool prefilled = Edt_Search->property("Tag").toInt() == 1;
        Search(products::SearchKind::Text,
               prefilled ? products::searchTextOf(Edt_Search->text()) : QString());
    }
    setWindowTitle(u8("产品"));
    Edt_Search->setFocus();
}

void TFmCurrency::OpenClauses() {
    PC_Lines->setTabText(0, u8("已选中的条款"));
    PC_Lines->setTabVisible(PC_Lines->indexOf(Tab_History), false);
    ChB_HisPrice->hide();
    PC_Set->hide();
    Lbl_ListTitle->setText(u8("可选合同条款列表(合同常用条款模块)"));
    Lbl_ListTitle->show();
    Lbl_SortCaption->setText(u8("条款类别:"));
    Lbl_SortCaption->show();
    FillCategoryCombo(ClauseModule, ClauseTreeType);
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_AddPro, SBtn_EditPro, ChB_MultiPick,
                                                      ChB_LinkWarehouse, Edit_sReserve1, Pnl_Analyse})
        w->hide();
    Mni_AddPro->setVisible(false);
    Mni_EditPro->setVisible(false);
    m_statusHint->setText(u8("可以在右上通过条款编号、主题、关键词等快速查询"));
    m_list->setColumns(products::clauseColumns());
    const QList<products::PickerColumn>& columns = m_list->columns();
    for (int c = 0; c < columns.size(); ++c) DBGrid1->setColumnWidth(c, columns.at(c).width);
    LayOutClauses();
    if (!ChB_NoAutoShow->isChecked()) {
        Lbl_sSortNo->setText(QStringLiteral("0001"));
        Search(products::SearchKind::Category, Lbl_sSortNo->text());
    }
    setWindowTitle(u8("条款"));
    Edt_Search->setFocus();
}

void TFmCurrency::LayOutClauses() {
    for (int c = 0; c < lines::ClauseLinesModel::ColumnCount; ++c) {
        const lines::ClauseLinesModel::ClauseColumn& column = lines::ClauseLinesModel::clauseColumn(c);
        SG_Main->setColumnHidden(c, !column.shown);
        if (column.shown) SG_Main->setColumnWidth(c, column.width);
    }
    SG_Main->verticalHeader()->setDefaultSectionSize(lines::ClauseLinesModel::RowHeight);
    SG_Main->horizontalHeader()->setFixedHeight(lines::ClauseLinesModel::HeaderHeight);
    SG_Main->setAlternatingRowColors(false);
}

void TFmCurrency::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!clauseMode()) SpEdt_SZIn->hide();
    if (m_fixed) {
        hideFixedEditor();
        if (m_opened) FitFixedNameColumns();
        return;
    }
    if (!clauseMode() || !m_opened) return;
    fitClauseColumns();
}

void TFmCurrency::fitClauseColumns() {
    using Clause = lines::ClauseLinesModel;
    const QList<products::PickerColumn>& columns = m_list->columns();
    // A clause's number, category, date: each whole ("TK-261218-0000…" read as the next clause's);
    // the title takes what they leave.
    ui::widenToContents(*DBGrid1, [](int column) { return column > 0; });
    int others = 0;
    for (int c = 1; c < columns.size(); ++c)
        if (!DBGrid1->isColumnHidden(c)) others += DBGrid1->columnWidth(c);
    const int listWidth = DBGrid1->width();
    if (!columns.isEmpty())
        DBGrid1->setColumnWidth(0, qMax(40, products::clauseTitleWidth(listWidth, others)));
    const int text =
        products::clauseTextWidth(SG_Main->width(), listWidth, Clause::clauseColumn(Clause::Seq).width,
                                  Clause::clauseColumn(Clause::No).width);
    SG_Main->setColumnWidth(Clause::Memo, qMax(Clause::MemoStartWidth, text));
}

void TFmCurrency::FillCategoryCombo(int module, int treeType) {
    const std::optional<LookupLists::Grant> grant = m_dm.lookups().readGrant(module, -7);
    if (!grant) return;
    QString caption;
    if (grant->code == LookupLists::NoCategory()) {
        caption = u8("没有任何授权：授权您管理的类别已被删除，请重新授权！");
        FormWidgets::setTextColour(this, Qt::red);
    } else if (!grant->code.isEmpty()) {
        caption = QStringLiteral(" 您被授权管理[") + grant->label + u']';
    } else {
        caption = grant->label;
    }
    AuthorisedPrefix = grant->code;
    setWindowTitle(caption);
    Lbl_Authorised->setText(caption.trimmed());
    QString selected;
    m_dm.dmNormal().FillBaseInfoCombo(*CBB_sSortName, module, treeType, -7, false, selected);
    if (CBB_sSortName->count() > 0) CBB_sSortName->setCurrentIndex(0);
}

void TFmCurrency::FillProductClasses() {
    try {
        m_dm.dmNormal().FillComboByTypeId(*Edit_sReserve1, ProductClassList);
    } catch (const WireError& e) {
        QueryFailure::show(e, &products::msg::PickerReadFailed, this);
        return;
    }
    // The empty item chooses no class.
    Edit_sReserve1->insertItem(0, QString());
    Edit_sReserve1->setCurrentIndex(0);
}

void TFmCurrency::SetListColumns() {
    const products::PriceVisibility visibility = products::priceVisibility(HostModule, HostRights);
    m_list->setColumns(products::pickerColumns(m_dm.ProductLineSettings, visibility));
    const QList<products::PickerColumn>& columns = m_list->columns();
    for (int c = 0; c < columns.size(); ++c) DBGrid1->setColumnWidth(c, columns.at(c).width);
    Lbl_TotalMoney->setVisible(visibility.moneyTotals);
    Lbl_RealTotalMoney->setVisible(visibility.moneyTotals);
}

void TFmCurrency::ShowLineTotals() {
    const lines::LineTotals& t = m_lines->totals();
    Lbl_TotalNumber->setText(u8("总数：") + numbers::formatFixed(t.quantity, m_dm.QuantityFormat));
    Lbl_TotalMoney->setText(u8("总额：") + numbers::formatFixed(t.money, numbers::MoneyDecimals));
    Lbl_RealTotalMoney->setText(u8("折后总额：(实际总价)") +
                                numbers::formatFixed(t.discounted, numbers::MoneyDecimals));
}

// ---- Searching ----

bool TFmCurrency::Search(products::SearchKind kind, const QString& text) {
    SortDirection = products::flippedDirection(SortDirection);
    SearchKind = kind;
    SearchText = text;
    products::PickerSearch search;
    search.kind = kind;
    search.text = text;
    search.exact = RB_Exact->isChecked();
    search.linkedWarehouse = ChB_LinkWarehouse->isChecked();
    search.warehouseCode = Lbl_sSortNo->text();
    search.authorisedPrefix = AuthorisedPrefix;
    search.orderField = OrderField;
    search.direction = SortDirection;
    search.sourceTable = SourceTable;
    search.fixedLayout = m_fixed;
    const products::BoundStatement statement =
        clauseMode() ? products::clauseSearchStatement(search) : products::searchStatement(search);
    bool ok = true;
    m_list->reload([&] {
        m_listQuery.Close();
        m_listQuery.SQL = statement.sql;
        for (const auto& [name, value] : statement.params) m_listQuery.param(name) = value;
        try {
            m_listQuery.Open();
        } catch (const WireError&) {
            m_listQuery.Close();
            ok = false;
        }
    });
    Lbl_CounPro->setText(QStringLiteral("记录数[") + QString::number(m_listQuery.RecordCount()) + u']');
    if (!ok) {
        ui::Dialogs::show(this, products::msg::PickerSearchFailed);
        return false;
    }
    if (m_list->rowCount() > 0) DBGrid1->setCurrentIndex(m_list->index(0, 0));
    if (clauseMode() && m_opened) fitClauseColumns();
    return true;
}

void TFmCurrency::SBtn_SearchClick() {
    m_history->reload([this] { m_historyQuery.Close(); });
    const QString text = products::searchTextOf(Edt_Search->text());
    if (text.isEmpty()) {
        ui::Dialogs::show(this, products::msg::PickerNeedText);
        return;
    }
    Search(products::SearchKind::Text, text);
}

void TFmCurrency::SBtn_RefreshClick() {
    Search(SearchKind, SearchText);
}

void TFmCurrency::TitleClick(int column) {
    if (column < 0 || column >= m_list->columns().size()) return;
    OrderField = m_list->columns().at(column).field;
    Search(SearchKind, SearchText);
}

void TFmCurrency::CBB_sSortNameSelect(int index) {
    const QString code = CategoryCombo::codeOf(CBB_sSortName->itemText(index));
    Lbl_sSortNo->setText(code);
    Search(products::SearchKind::Category, code);
}

void TFmCurrency::Edit_sReserve1Select(int index) {
    const QString productClass = Edit_sReserve1->itemText(index);
    if (!productClass.isEmpty()) Search(products::SearchKind::ProductClass, productClass);
}

bool TFmCurrency::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PickRow(DBGrid1->currentIndex().row());
            if (m_fixed && !m_lookup) FocusLastQuantity();
            return true;
        }
    }
    if (watched == Edt_Input && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (Edt_InputKeyDown(key->key())) return true;
        if (!Edt_InputKeyPress(key->text())) return true;
    }
    if (watched == Edt_Input && event->type() == QEvent::FocusOut) Edt_InputExit();
    if (watched == Edt_Search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Tab) {
            DBGrid1->setFocus();
            if (!DBGrid1->currentIndex().isValid() && m_list->rowCount() > 0)
                DBGrid1->setCurrentIndex(m_list->index(0, 0));
            return true;
        }
    }
    // One row per notch of the wheel, down the next row, up the previous.
    if (watched == DBGrid1->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        const int rows = m_list->rowCount();
        if (delta != 0 && rows > 0) {
            const int row = qBound(0, DBGrid1->currentIndex().row() + (delta < 0 ? 1 : -1), rows - 1);
            DBGrid1->setCurrentIndex(m_list->index(row, qMax(0, DBGrid1->currentIndex().column())));
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Products ----

void TFmCurrency::RepeatLastSearch() {
    Search(SearchKind, SearchText);
}

void TFmCurrency::SBtn_AddProClick() {
    if (!RightsCheck::granted(ProductRights, 11)) {
        ui::Dialogs::show(this, products::msg::PickerNoAddRight);
        return;
    }
    m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, ProductModule, ProductModule, 0,
                          CBB_sSortName->currentText(), ProductRights, 0, 0, 1, 0, this);
    if (!CBB_sSortName->currentText().isEmpty()) RepeatLastSearch();
}

void TFmCurrency::SBtn_EditProClick() {
    if (!RightsCheck::granted(ProductRights, 12)) {
        ui::Dialogs::show(this, products::msg::PickerNoEditRight);
        return;
    }
    const int row = DBGrid1->currentIndex().row();
    if (!m_listQuery.Active() || row < 0 || row >= m_list->rowCount()) {
        ui::Dialogs::show(this, products::msg::PickerSelectToEdit);
        return;
    }
    const qint64 id = m_list->value(row, u"iID").toLongLong();
    m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, ProductModule, ProductModule, id,
                          QString(), ProductRights, 0, 0, 1, 0, this);
    RepeatLastSearch();
}

void TFmCurrency::SBtn_CopyClick() {
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= m_list->rowCount()) return;
    const QStringList copied = products::copiedLines(m_list->columns(), m_list->rowTexts(row));
    QGuiApplication::clipboard()->setText(copied.join(u'\n'));
}

void TFmCurrency::ResetAnalysis() {
    for (QLabel* l : {Lbl_AnaNo, Lbl_AnaNow, Lbl_AnaPendingIn, Lbl_AnaUnshipped, Lbl_AnaTotal})
        l->setText(QStringLiteral("0"));
}

void TFmCurrency::SBtn_AnalyseClick() {
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= m_list->rowCount()) return;
    const QString number = m_list->value(row, u"sNo").toString();
    const double current = m_list->value(row, u"fwhnow").toDouble();
    const QString& format = m_dm.QuantityFormat;
    Lbl_AnaNo->setText(number);
    Lbl_AnaNow->setText(numbers::formatFixed(current, format));
    int failed = 0;
    const std::optional<products::StockAnalysis> a =
        products::analyseStock(m_dm.dmNormal().pool(), number, current, &failed);
    if (!a) {
        ui::Dialogs::show(this, failed == 1 ? products::msg::PickerAnalysePendingFailed
                                            : products::msg::PickerAnalyseUnshippedFailed);
        return;
    }
    Lbl_AnaPendingIn->setText(numbers::formatFixed(a->pendingIn, format));
    Lbl_AnaUnshipped->setText(numbers::formatFixed(a->unshipped, format));
    Lbl_AnaTotal->setText(numbers::formatFixed(a->total(), format));
}

// ---- Settings ----

void TFmCurrency::StoreSwitch(const char* name, bool on) {
    m_dm.WriteRegString(QLatin1String(name), on ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFmCurrency::SBtn_SaveSetClick() {
    const int quantity = CBB_sMyiNoFoXSW_f->currentIndex(), money = CBB_sMyMoneyXSW_f->currentIndex();
    if (!m_dm.WriteRegString(QLatin1String(usersetting::QuantityDecimals), QString::number(quantity)) ||
        !m_dm.WriteRegString(QLatin1String(usersetting::MoneyDecimals), QString::number(money))) {
        ui::Dialogs::show(this, products::msg::PickerSettingsNotSaved);
        return;
    }
    m_dm.QuantityFormat = quantity < 0 ? QStringLiteral("0") : CBB_sMyiNoFoXSW_f->currentText();
    m_dm.MoneyFormat = money < 0 ? QStringLiteral("0.00") : CBB_sMyMoneyXSW_f->currentText();
    ShowLineTotals();
    ui::Dialogs::show(this, products::msg::PickerSettingsSaved);
}

// ---- Picking into the lines ----

bool TFmCurrency::hostIs(int code) const {
    return HostModule == code || m_dm.windows().traits().baseOf(HostModule) == code;
}

void TFmCurrency::PickRow(int listRow) {
    if (clauseMode())
        PickClause(listRow);
    else
        PickProduct(listRow);
}

bool TFmCurrency::PickClause(int listRow) {
    if (!clauseMode() || listRow < 0 || listRow >= m_list->rowCount()) return false;
    const int row = m_clauses->appendClause(
        lines::ClauseLine::fromRow([&](QStringView field) { return m_list->value(listRow, field); }));
    SG_Main->setCurrentIndex(m_clauses->index(row, lines::ClauseLinesModel::Memo));
    return true;
}

bool TFmCurrency::PickProduct(int listRow, const QVariant& price, const QVariant& discountPrice) {
    if (m_lookup || clauseMode() || listRow < 0 || listRow >= m_list->rowCount()) return false;
    if (m_fixed) return PickFixedProduct(listRow);
    const QString number = m_list->value(listRow, u"sNo").toString().trimmed();
    if (number.isEmpty()) {
        ui::Dialogs::show(this, products::msg::PickerNoNumber);
        return false;
    }
    const QString product = number + m_list->value(listRow, u"sName").toString();
    const double stock = m_list->value(listRow, u"fwhnow").toDouble();
    if ((hostIs(6025) || hostIs(6102) || hostIs(6072)) && stock <= 0) {
        if (!RightsCheck::granted(HostRights, 3)) {
            const QString document = HostModule == 6102 ? u8("我的销售单")
                                     : hostIs(6072)     ? u8("出库单")
                                                        : u8("销售单");
            m_dm.dmNormal().ConfirmHint(u8(products::msg::PickerZeroStockRefused).arg(document),
                                        TdmNormal::RightsHintId, this);
            return false;
        }
        if (hostIs(6072) && !ui::Dialogs::ask(this, products::msg::PickerNoStockAsk, {product})) return false;
    }
    if (hostIs(6071)) {
        const double maximum = m_list->value(listRow, u"fwhMax").toDouble();
        if (maximum > 0 && stock >= maximum &&
            !ui::Dialogs::ask(this, products::msg::PickerMaxStockAsk,
                              {product, numbers::formatFixed(maximum, m_dm.QuantityFormat)}))
            return false;
    }
    if (!ChB_MultiPick->isChecked() && m_lines->findProduct(number) >= 0) {
        ui::Dialogs::show(this, products::msg::PickerDuplicate, {product});
        return false;
    }
    const bool historyPrices = price.isValid();
    const int row = m_lines->addProduct([&](const QString& key) -> QVariant {
        if (historyPrices && key == u"FEACHPRICE") return price;
        if (historyPrices && key == u"FDISPRICE") return discountPrice;
        return m_list->value(listRow, key);
    });
    const QModelIndex current = m_lines->index(row, qMax(0, SG_Main->currentIndex().column()));
    SG_Main->setCurrentIndex(m_lines->index(m_lines->rowCount() - 1, current.column()));
    return true;
}

// With no product yet the name column offers the product form; otherwise its prompt points to the
// list.
void TFmCurrency::SG_MainClick(const QModelIndex& index) {
    // A click on the cell that is current already selects it again: a delete after a delete
    // takes the clicked line.
    if (index.isValid()) CurrentLine = index.row();
    if (m_fixed) {
        // A click on the current cell opens its editor again.
        if (Edt_Input->isHidden()) fixedSelectCell(index);
        return;
    }
    // A click on the current cell selects it again.
    if (!m_lookup && !clauseMode() && index.isValid() && m_cellEditors->numberEditor()->isHidden() &&
        m_cellEditors->textEditor()->isHidden())
        m_cellEditors->cellSelected(index);
    if (m_lookup || clauseMode() || index.column() != lines::NameColumn) return;
    if (!m_dm.ProductLineSettings.productsExist) {
        if (!ui::Dialogs::ask(this, client::msg::AskAddProducts)) return;
        if (!RightsCheck::granted(ProductRights, 11)) {
            m_dm.dmNormal().ConfirmHint(u8(client::msg::NoProductAddRight), TdmNormal::RightsHintId, this);
            return;
        }
        m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, ProductModule, ProductModule, 0,
                              QString(), ProductRights, 0, 0, 1, 0, this);
        return;
    }
    if (m_lines->displayText(index.row(), index.column()) == lines::LineGridModel::placeholderText())
        ui::Dialogs::show(this, products::msg::PickerPickFromList);
}

// ---- Deleting a line ----

void TFmCurrency::DeleteLine() {
    namespace framemsg = client::msg;
    if (clauseMode()) {
        DeleteClause();
        return;
    }
    if (m_fixed) {
        DeleteFixedLine();
        return;
    }
    if (CurrentLine < 0 || CurrentLine >= m_lines->rowCount()) {
        ui::Dialogs::show(this, framemsg::SelectRowToDelete);
        return;
    }
    const int r = CurrentLine;
    const qint64 id = m_lines->row(r).id;
    if (id > 0) {
        if (!ui::Dialogs::ask(this, framemsg::ConfirmDelete)) return;
        // A partly shipped sale-bill line, a voucher's line whose quantity is in the stock.
        if (const ui::MessageText* refusal = m_lines->removalRefusal(r)) {
            ui::Dialogs::show(this, *refusal);
            return;
        }
        // The table follows from the host, never from text an opener handed in.
        const QString table = lines::lineTable(m_dm.windows().traits().baseOf(HostModule));
        if (table.isEmpty()) {
            ui::Dialogs::show(this, framemsg::DeleteFailed);
            return;
        }
        TClientQuery q(m_dm.dmNormal().pool());
        q.SQL = QStringLiteral("DELETE * From ") + table + QStringLiteral(" WHERE iID=:aiID");
        q.param(u"aiID") = id;
        if (!q.tryExecSQL(framemsg::DeleteFailed, this)) return;
    }
    // The grid keeps one row below its header.
    if (m_lines->rowCount() == 1)
        m_lines->setRows({lines::LineRow()});
    else
        m_lines->removeRows(r, 1);
    CurrentLine = currentLineAfterRemoval();
    m_lines->RecalcLineTotals(1);
}

// The grid's current cell moves to the line that took the deleted one's place, and the next delete
// takes that line, as the grid shows it.
int TFmCurrency::currentLineAfterRemoval() const {
    const QModelIndex current = SG_Main->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// A stored clause goes from the contract's clause table at once, as a stored product line does.
void TFmCurrency::DeleteClause() {
    namespace framemsg = client::msg;
    if (CurrentLine < 0 || CurrentLine >= m_clauses->rowCount()) {
        ui::Dialogs::show(this, framemsg::SelectRowToDelete);
        return;
    }
    const int r = CurrentLine;
    const qint64 id = m_clauses->row(r).id;
    if (id > 0) {
        if (!ui::Dialogs::ask(this, framemsg::ConfirmDelete)) return;
        if (LinesTable.isEmpty()) {
            ui::Dialogs::show(this, framemsg::DeleteFailed);
            return;
        }
        TClientQuery q(m_dm.dmNormal().pool());
        q.SQL = QStringLiteral("DELETE * From ") + LinesTable + QStringLiteral(" WHERE iID=:aiID");
        q.param(u"aiID") = id;
        if (!q.tryExecSQL(framemsg::DeleteFailed, this)) return;
    }
    m_clauses->removeRows(r, 1);
    CurrentLine = currentLineAfterRemoval();
}

// ---- The buyer's price history ----

void TFmCurrency::SetHistoryColumns() {
    const TProlitTypeRecord& s = m_dm.ProductLineSettings;
    const bool discount = s.discountPriceShown;
    using Column = products::PickerColumn;
    const struct {
        bool shown;
        Column column;
    } all[] = {
        {true, {u8("日期"), QStringLiteral("dDate"), 74, false}},
        {true, {u8("产品编号"), QStringLiteral("sNo"), 110, false}},
        {true, {u8("产品名称"), QStringLiteral("sName"), 135, false}},
        {s.sizeTextShown, {u8("规格"), QStringLiteral("specif"), 108, false}},
        {s.modelShown, {u8("型号"), QStringLiteral("smodel"), 108, false}},
        {s.colourShown, {s.colourCaption, QStringLiteral("sColor"), 58, false}},
        {s.sizeShown, {s.sizeCaption, QStringLiteral("sSize"), 58, false}},
        {s.placeShown, {s.placeCaption, QStringLiteral("splace"), 68, false}},
        {s.brandShown, {s.brandCaption, QStringLiteral("sfactory"), 78, false}},
        {true, {u8("单位"), QStringLiteral("sunit"), 32, false}},
        {true, {u8("数量"), QStringLiteral("inumber"), 32, true}},
        {true, {u8("销售单价"), QStringLiteral("fEachPrice"), 68, true}},
        {discount, {u8("折扣单价"), QStringLiteral("fdisprice"), 68, true}},
        {true, {u8("总价"), QStringLiteral("fTotalPrice"), 75, true}},
        {discount, {u8("折后总价"), QStringLiteral("fRealTotalPrice"), 75, true}},
        {s.batchShown, {s.batchCaption, QStringLiteral("sBatchNo"), 110, false}},
        {s.validityShown, {s.validityCaption, QStringLiteral("svalidity"), 76, false}},
    };
    QList<Column> columns;
    for (const auto& c : all)
        if (c.shown) columns << c.column;
    m_history->setColumns(columns);
    for (int c = 0; c < columns.size(); ++c) DBG_prolitHis->setColumnWidth(c, columns.at(c).width);
}

void TFmCurrency::LoadHistory(int listRow) {
    if (!ChB_HisPrice->isVisible() || !ChB_HisPrice->isChecked() || !m_listQuery.Active()) return;
    if (listRow < 0 || listRow >= m_list->rowCount()) return;
    // The buyer is a customer (6061) or a dealer (6066); any other kind lists nothing.
    if (BuyerKind != 6061 && BuyerKind != 6066) return;
    const bool quote = hostIs(6017) || hostIs(6103);
    const QString number = m_list->value(listRow, u"sNo").toString();
    const QString sql =
        (quote ? QStringLiteral("SELECT TOP 50 a.* FROM tlsalchprolit as a,tlsalechance as b WHERE  (b.iFK")
               : QStringLiteral("SELECT TOP 50 a.* FROM tlsaleprolit as a,tlsalebill as b WHERE  (b.iFK")) +
        QString::number(BuyerKind) + u'=' + QString::number(BuyerId) + u')' +
        (quote ? QStringLiteral(" AND (a.iFK6017=b.iID)") : QStringLiteral(" AND (a.iFK6025=b.iID)")) +
        QStringLiteral(" AND (a.sNo=:asNo) ORDER BY a.iID DESC");
    bool ok = true;
    m_history->reload([&] {
        m_historyQuery.Close();
        m_historyQuery.SQL = sql;
        m_historyQuery.param(u"asNo") = number;
        try {
            m_historyQuery.Open();
        } catch (const WireError&) {
            m_historyQuery.Close();
            ok = false;
        }
    });
    if (!ok) ui::Dialogs::show(this, products::msg::PickerHistoryFailed);
}

void TFmCurrency::PickFromHistory(int historyRow) {
    // The fixed layout's history is to look at only.
    if (m_fixed || historyRow < 0 || historyRow >= m_history->rowCount()) return;
    if (m_history->value(historyRow, u"sNo").toString().trimmed().isEmpty()) {
        ui::Dialogs::show(this, products::msg::PickerNoNumber);
        return;
    }
    PickProduct(DBGrid1->currentIndex().row(), m_history->value(historyRow, u"fEachPrice"),
                m_history->value(historyRow, u"fdisprice"));
}
