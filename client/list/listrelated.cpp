// The list window's related-records panel: its tabs by module, the refresh for the current record,
// the related grid, the product lines and moves, the memo and the contact text, the search of the
// related grid and the adding and editing of related records through the record editors.
#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "busycursor.h"
#include "columnlayout.h"
#include "columnset.h"
#include "dataset.h"
#include "dialogs.h"
#include "dm/modulecatalogue.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "listcells.h"
#include "listprint.h"
#include "listrelated.h"
#include "listrelatedmessages.h"
#include "listrelatedpanel.h"
#include "listsettingkeys.h"
#include "media/sharedimages.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "readabletext.h"
#include "registry/moduledispatcher.h"
#include "registry/moduletraits.h"
#include "registry/windowregistry.h"
#include "wireerror.h"

namespace rel = list::related;

namespace {

constexpr int SelectedTabImage = 132, NewMenuImage = 147;

}  // namespace

namespace list {

// The related grid's rows: the open related query's result in the columns of the module's set.
class RelatedGridModel : public QAbstractTableModel {
public:
    RelatedGridModel(const ModuleTraits& traits, QObject* parent)
        : QAbstractTableModel(parent), m_traits(traits) {}

    // Cells read as the module's (dates); negative counts are red where the tab's module says so.
    void setRows(const Dataset& rows, int module, int tabModule) {
        beginResetModel();
        m_rows = rows;
        m_module = module;
        m_tabModule = tabModule;
        m_redCounts = m_traits.list(tabModule).negativeCountRed;
        endResetModel();
    }
    void clear() { setRows(Dataset(), m_module, m_tabModule); }
    void setColumns(const QStringList& fields, const QStringList& captions) {
        beginResetModel();
        m_fields = fields;
        m_captions = captions;
        endResetModel();
    }
    const Dataset& rows() const { return m_rows; }
    QVariant value(int row, const QString& field) const { return m_rows.value(row, field); }
    QColor tint;
    // The title row's colour (the grid's fixed colour).
    QColor fixedColor;
    void setFixedColor(const QColor& colour) {
        if (colour == fixedColor) return;
        fixedColor = colour;
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(m_rows.rowCount());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(shownFields().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const QString field = shownFields().value(index.column());
        const QVariant v = m_rows.value(index.row(), field);
        switch (role) {
            case Qt::DisplayRole:
                return list::gridCellText(m_module, field, v);
            case Qt::BackgroundRole:
                // Record numbers from 1: odd ones white, even ones tinted.
                return index.row() % 2 == 1 && tint.isValid() ? QVariant(tint) : QVariant(QColor(Qt::white));
            case Qt::ForegroundRole:
                return negative(field, v) ? ui::readableRed() : QColor(Qt::black);
            default:
                return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::BackgroundRole && fixedColor.isValid()) return fixedColor;
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, o, role);
        if (!m_fields.isEmpty()) return m_captions.value(section);
        return shownFields().value(section);
    }
    // The set's columns, or every column of the result when the module has no set.
    QStringList shownFields() const {
        if (!m_fields.isEmpty()) return m_fields;
        QStringList names;
        for (const DatasetColumn& c : m_rows.columns) names << c.name;
        return names;
    }

private:
    bool negative(const QString& field, const QVariant& v) const {
        return m_redCounts && RightsCheck::UpperCaseMbcs(field) == u"FPROCOUNT" && !v.isNull() &&
               v.toDouble() < 0;
    }
    Dataset m_rows;
    QStringList m_fields, m_captions;
    const ModuleTraits& m_traits;
    int m_module = 0, m_tabModule = 0;
    bool m_redCounts = false;
};

RelatedPanel::RelatedPanel(TDM& dm, RelatedPanelHost& host, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_host(host) {
    setObjectName(QStringLiteral("Pnl_CenterBottom"));
    hide();  // shown at show, for modules with related records
    RelatedQuery = std::make_unique<TClientQuery>(m_dm.dmNormal().pool());
    setMinimumHeight(120);
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);

    const auto button = [](QWidget* parent, const char* name, const char* text) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QLatin1StringView(name));
        b->setText(u8(text));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    Pnl_CenterBottom2 = new QWidget(this);
    Pnl_CenterBottom2->setObjectName(QStringLiteral("Pnl_CenterBottom2"));
    auto* bar = new QHBoxLayout(Pnl_CenterBottom2);
    bar->setContentsMargins(2, 0, 2, 0);
    TabCtr_CenterBottom2 = new QTabBar(Pnl_CenterBottom2);
    TabCtr_CenterBottom2->setObjectName(QStringLiteral("TabCtr_CenterBottom2"));
    TabCtr_CenterBottom2->setExpanding(false);
    TabCtr_CenterBottom2->setDrawBase(false);
    TabCtr_CenterBottom = new QTabBar(Pnl_CenterBottom2);
    TabCtr_CenterBottom->setObjectName(QStringLiteral("TabCtr_CenterBottom"));
    TabCtr_CenterBottom->hide();
    Sbtn_New = button(Pnl_CenterBottom2, "Sbtn_New", "添加相关记录");
    SBtn_Edit = button(Pnl_CenterBottom2, "SBtn_Edit", "编辑");
    Sbtn_Refresh = button(Pnl_CenterBottom2, "Sbtn_Refresh", "刷新");
    SBtn_PMN_Extra_ViewChange = button(Pnl_CenterBottom2, "SBtn_PMN_Extra_ViewChange", "视图2(还可右键切换)");
    SBtn_PMN_Extra_ViewChange->hide();
    CHB_bot_ProListByHware = new QCheckBox(u8("所有仓库的"), Pnl_CenterBottom2);
    CHB_bot_ProListByHware->setObjectName(QStringLiteral("CHB_bot_ProListByHware"));
    CHB_bot_ProListByHware->hide();
    bar->addWidget(TabCtr_CenterBottom2, 1);
    bar->addWidget(TabCtr_CenterBottom);
    for (QWidget* w : std::initializer_list<QWidget*>{CHB_bot_ProListByHware, SBtn_PMN_Extra_ViewChange,
                                                      Sbtn_New, SBtn_Edit, Sbtn_Refresh})
        bar->addWidget(w);
    panel->addWidget(Pnl_CenterBottom2);

    TabCtrl_BotForDBBtC = new QTabBar(this);
    TabCtrl_BotForDBBtC->setObjectName(QStringLiteral("TabCtrl_BotForDBBtC"));
    TabCtrl_BotForDBBtC->addTab(u8("每笔记录"));
    TabCtrl_BotForDBBtC->addTab(u8("全部产品明细"));
    TabCtrl_BotForDBBtC->setExpanding(false);
    TabCtrl_BotForDBBtC->hide();
    panel->addWidget(TabCtrl_BotForDBBtC);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The search of the related grid: which column is searched (its caption goes into a stored
    // condition's "%s").
    Pnl_CenterBottomLeft = new QWidget(this);
    Pnl_CenterBottomLeft->setObjectName(QStringLiteral("Pnl_CenterBottomLeft"));
    Pnl_CenterBottomLeft->setFixedWidth(170);
    auto* search = new QVBoxLayout(Pnl_CenterBottomLeft);
    CbB_ListTitleTextSetExtra = new QComboBox(Pnl_CenterBottomLeft);
    CbB_ListTitleTextSetExtra->setObjectName(QStringLiteral("CbB_ListTitleTextSetExtra"));
    CbB_ListTitleFieldSetExtra = new QComboBox(Pnl_CenterBottomLeft);
    CbB_ListTitleFieldSetExtra->setObjectName(QStringLiteral("CbB_ListTitleFieldSetExtra"));
    CbB_ListTitleFieldSetExtra->hide();
    auto* text = new QLineEdit(Pnl_CenterBottomLeft);
    text->setObjectName(QStringLiteral("Edt_SearchExtra"));
    auto* fuzzy = new QRadioButton(u8("模糊"), Pnl_CenterBottomLeft);
    fuzzy->setChecked(true);
    auto* exact = new QRadioButton(u8("精确"), Pnl_CenterBottomLeft);
    SBtn_ListSearchExtra = button(Pnl_CenterBottomLeft, "SBtn_ListSearchExtra", "查询");
    for (QWidget* w : std::initializer_list<QWidget*>{CbB_ListTitleTextSetExtra, CbB_ListTitleFieldSetExtra,
                                                      text, fuzzy, exact, SBtn_ListSearchExtra})
        search->addWidget(w);
    search->addStretch();
    Pnl_CenterBottomLeft->hide();
    connect(CbB_ListTitleTextSetExtra, &QComboBox::currentIndexChanged, CbB_ListTitleFieldSetExtra,
            &QComboBox::setCurrentIndex);
    body->addWidget(Pnl_CenterBottomLeft);

    Nb_CenterBottom = new QStackedWidget(this);
    Nb_CenterBottom->setObjectName(QStringLiteral("Nb_CenterBottom"));
    // Page 0: the memo of the main record.
    PCtrl_Bot_Memo = new QTabWidget(Nb_CenterBottom);
    PCtrl_Bot_Memo->setObjectName(QStringLiteral("PCtrl_Bot_Memo"));
    auto* memoPage = new QWidget(PCtrl_Bot_Memo);
    auto* memoLayout = new QVBoxLayout(memoPage);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    Memo_CenterBottom = new QPlainTextEdit(memoPage);
    Memo_CenterBottom->setObjectName(QStringLiteral("Memo_CenterBottom"));
    Pnl_bot_memo_save = new QWidget(memoPage);
    Pnl_bot_memo_save->setObjectName(QStringLiteral("Pnl_bot_memo_save"));
    auto* saveRow = new QHBoxLayout(Pnl_bot_memo_save);
    saveRow->setContentsMargins(2, 2, 2, 2);
    Sbtn_Bot_save = button(Pnl_bot_memo_save, "Sbtn_Bot_save", "保存备注");
    saveRow->addStretch();
    saveRow->addWidget(Sbtn_Bot_save);
    Pnl_bot_memo_save->hide();
    memoLayout->addWidget(Memo_CenterBottom, 1);
    memoLayout->addWidget(Pnl_bot_memo_save);
    PCtrl_Bot_Memo->addTab(memoPage, u8("备注内容"));
    // Page 1: the related grid and the detail pane of one row.
    auto* gridPage = new QSplitter(Qt::Vertical, Nb_CenterBottom);
    gridPage->setObjectName(QStringLiteral("Splitter_Memo_DBG_CrB"));
    DBGrid_CenterBottom = new QTableView(gridPage);
    DBGrid_CenterBottom->setObjectName(QStringLiteral("DBGrid_CenterBottom"));
    DBGrid_CenterBottom->setProperty("Tag", -1);
    DBGrid_CenterBottom->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid_CenterBottom->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid_CenterBottom->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid_CenterBottom->verticalHeader()->setDefaultSectionSize(22);
    m_relatedModel = new RelatedGridModel(traits(), this);
    DBGrid_CenterBottom->setModel(m_relatedModel);
    // The related module's column editor: never shown, it carries the rows the grid is built from,
    // as the settings panel's list does for the window's own module.
    LV_CenterBottom = new QTreeWidget(this);
    LV_CenterBottom->setObjectName(QStringLiteral("LV_CenterBottom"));
    LV_CenterBottom->hide();
    Pnl_Memo_DBG_CrB_Extra = new QWidget(gridPage);
    Pnl_Memo_DBG_CrB_Extra->setObjectName(QStringLiteral("Pnl_Memo_DBG_CrB_Extra"));
    auto* detail = new QVBoxLayout(Pnl_Memo_DBG_CrB_Extra);
    detail->setContentsMargins(2, 2, 2, 2);
    LBl_Tit_Memo_DBG_CrB = new QLabel(Pnl_Memo_DBG_CrB_Extra);
    LBl_Tit_Memo_DBG_CrB->setObjectName(QStringLiteral("LBl_Tit_Memo_DBG_CrB"));
    QFont bold = LBl_Tit_Memo_DBG_CrB->font();
    bold.setBold(true);
    LBl_Tit_Memo_DBG_CrB->setFont(bold);
    LBl_Tit_Memo_DBG_CrB2 = new QLabel(Pnl_Memo_DBG_CrB_Extra);
    LBl_Tit_Memo_DBG_CrB2->setObjectName(QStringLiteral("LBl_Tit_Memo_DBG_CrB2"));
    Memo_DBG_CrB_Extra = new QPlainTextEdit(Pnl_Memo_DBG_CrB_Extra);
    Memo_DBG_CrB_Extra->setObjectName(QStringLiteral("Memo_DBG_CrB_Extra"));
    Memo_DBG_CrB_Extra->setContextMenuPolicy(Qt::CustomContextMenu);
    detail->addWidget(LBl_Tit_Memo_DBG_CrB);
    detail->addWidget(LBl_Tit_Memo_DBG_CrB2);
    detail->addWidget(Memo_DBG_CrB_Extra, 1);
    Pnl_Memo_DBG_CrB_Extra->hide();
    gridPage->addWidget(DBGrid_CenterBottom);
    gridPage->addWidget(Pnl_Memo_DBG_CrB_Extra);
    gridPage->setStretchFactor(0, 3);
    gridPage->setStretchFactor(1, 1);
    // Page 2: the cards.
    auto* cardPage = new QWidget(Nb_CenterBottom);
    cardPage->setObjectName(QStringLiteral("Nb_CenterBottom_View2"));
    buildRelatedCards(cardPage);
    Nb_CenterBottom->addWidget(PCtrl_Bot_Memo);
    Nb_CenterBottom->addWidget(gridPage);
    Nb_CenterBottom->addWidget(cardPage);
    body->addWidget(Nb_CenterBottom, 1);
    panel->addLayout(body, 1);

    // The popup of the grid and the cards.
    PMN_Extra = new QMenu(this);
    PMN_Extra->setObjectName(QStringLiteral("PMN_Extra"));
    const auto item = [this](QMenu* menu, const char* name, const char* caption, auto handler) {
        QAction* a = menu->addAction(u8(caption));
        a->setObjectName(QLatin1StringView(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    item(PMN_Extra, "PMN_Extra_New", "新增", &RelatedPanel::PMN_Extra_NewClick);
    item(PMN_Extra, "PMN_Extra_Edit", "编辑", &RelatedPanel::PMN_Extra_EditClick);
    item(PMN_Extra, "PMN_Extra_ViewChange", "切换视图2(&V)", &RelatedPanel::PMN_Extra_ViewChangeClick)
        ->setCheckable(true);
    item(PMN_Extra, "PMN_Extra_Search", "查询", &RelatedPanel::PMN_Extra_SearchClick);
    item(PMN_Extra, "PMN_Extra_Print", "打印", [this] {
        const TUserPerformRecord* rights = CurrentRelatedRights();
        if (!rights || RelatedModule() < 0) return;
        listprint::PrintRelatedGrid(
            *DBGrid_CenterBottom, TabCtr_CenterBottom2->tabText(TabCtr_CenterBottom2->currentIndex()),
            rights->iPrint, rights->iExport, m_dm.CurrentUserName, m_host.today(), this);
    })->setEnabled(false);
    item(PMN_Extra, "PMN_Extra_Refresh", "刷新", &RelatedPanel::PMN_Extra_RefreshClick);
    action(QStringLiteral("PMN_Extra_ViewChange"))->setVisible(false);
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{DBGrid_CenterBottom, lbDays}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { PMN_Extra->popup(view->viewport()->mapToGlobal(at)); });
    }
    PMN_Bot_New = new QMenu(this);
    PMN_Bot_New->setObjectName(QStringLiteral("PMN_Bot_New"));
    PMN_Memo_DBG_CrB_Extra = new QMenu(this);
    PMN_Memo_DBG_CrB_Extra->setObjectName(QStringLiteral("PMN_Memo_DBG_CrB_Extra"));
    item(PMN_Memo_DBG_CrB_Extra, "PMN_Memo_DBG_CrB_Extra_saveBus", "保存商务联系内容",
         &RelatedPanel::PMN_Memo_DBG_CrB_Extra_saveBusClick);
    item(PMN_Memo_DBG_CrB_Extra, "PMN_Memo_DBG_CrB_Extra_Refresh", "刷新相关商务联系显示",
         &RelatedPanel::PMN_Extra_RefreshClick);
    connect(Memo_DBG_CrB_Extra, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PMN_Memo_DBG_CrB_Extra->popup(Memo_DBG_CrB_Extra->mapToGlobal(at)); });

    connect(TabCtr_CenterBottom2, &QTabBar::currentChanged, this, &RelatedPanel::TabCtr_CenterBottom2Change);
    connect(TabCtrl_BotForDBBtC, &QTabBar::currentChanged, this, &RelatedPanel::TabCtrl_BotForDBBtCChange);
    connect(Sbtn_New, &QToolButton::clicked, this, [this] {
        if (TabCtr_CenterBottom2->currentIndex() <= 0)
            Sbtn_NewMouseUp();
        else
            PMN_Extra_NewClick();
    });
    connect(SBtn_Edit, &QToolButton::clicked, this, &RelatedPanel::PMN_Extra_EditClick);
    connect(Sbtn_Refresh, &QToolButton::clicked, this, &RelatedPanel::PMN_Extra_RefreshClick);
    connect(SBtn_PMN_Extra_ViewChange, &QToolButton::clicked, this, &RelatedPanel::PMN_Extra_ViewChangeClick);
    connect(Sbtn_Bot_save, &QToolButton::clicked, this, &RelatedPanel::Sbtn_Bot_saveClick);
    connect(SBtn_ListSearchExtra, &QToolButton::clicked, this, &RelatedPanel::SBtn_ListSearchExtraClick);
    connect(DBGrid_CenterBottom, &QAbstractItemView::clicked, this,
            &RelatedPanel::DBGrid_CenterBottomCellClick);
    connect(DBGrid_CenterBottom, &QAbstractItemView::doubleClicked, this, &RelatedPanel::PMN_Extra_EditClick);
    connect(CHB_bot_ProListByHware, &QCheckBox::clicked, this, [this](bool ticked) {
        m_dm.WriteRegString(QLatin1StringView(listkeys::ProductMovesAllWarehouses),
                            ticked ? QStringLiteral("1") : QStringLiteral("0"));
        ShowRelatedPanel(1);
    });

    startRelatedTabs(true);
}

RelatedPanel::~RelatedPanel() = default;

QAction* RelatedPanel::action(const QString& name) const {
    return findChild<QAction*>(name);
}

const ModuleTraits& RelatedPanel::traits() const {
    return m_dm.windows().traits();
}

void RelatedPanel::showCount(int rows) {
    m_host.showRelatedCount(u8("相关记录") + QString::number(rows) + u8("条"));
}

void RelatedPanel::atShow() {
    const RelatedPanelModule module = m_host.relatedModule();
    if (traits().has(module.moduleCode, trait::ProductLine)) return;  // line tables have no related records
    const RelatedTraitRow& base = traits().related(module.baseCode);
    const RelatedTraitRow& own = traits().related(module.moduleCode);
    if (base.productMoves)
        CHB_bot_ProListByHware->setChecked(
            m_dm.ReadRegString(QLatin1StringView(listkeys::ProductMovesAllWarehouses)) == u"1");
    CHB_bot_ProListByHware->hide();
    if (!own.fixedTabs.empty())
        BuildOwnSaleBillTabs();
    else if (own.ownViewModules)
        BuildOwnViewTabs(module.moduleCode);
    else if (base.productMoves)
        BuildProductTabs();
    else
        BuildRelatedTabs(module.moduleCode, module.rights.iExtraMol);
    show();
    m_relatedReady = true;
    ShowRelatedPanel(0);
}

void RelatedPanel::currentRecordChanged() {
    if (!m_relatedReady) return;
    const qint64 id = m_host.currentRecordId();
    if (id > 0 && id == RelatedRecordId) return;
    ShowRelatedPanel(1);
}

// ---- Tabs ----

void RelatedPanel::startRelatedTabs(bool clearMenu) {
    const RelatedPanelModule module = m_host.relatedModule();
    const QSignalBlocker visible(TabCtr_CenterBottom2), twin(TabCtr_CenterBottom);
    RelatedTables = QStringList{module.table};
    RelatedIdFields = QStringList{QStringLiteral("-1")};
    RelatedConditions = QStringList{QStringLiteral("-1")};
    RelatedModes = QStringList{QStringLiteral("-1")};
    while (TabCtr_CenterBottom2->count() > 0) TabCtr_CenterBottom2->removeTab(0);
    while (TabCtr_CenterBottom->count() > 0) TabCtr_CenterBottom->removeTab(0);
    TabCtr_CenterBottom2->addTab(SharedImages::icon(SelectedTabImage), u8("备注"));
    TabCtr_CenterBottom->addTab(u8("备注"));
    TabCtr_CenterBottom->setTabData(0, -1);
    // Tab entries are loaded again for the new tabs.
    m_tabRights = QList<TUserPerformRecord>(101);
    if (clearMenu) PMN_Bot_New->clear();
}

void RelatedPanel::addRelatedTab(const QString& caption, int module, int openCode, const QString& table,
                                 const QString& idField, const QString& condition, int mode, bool menuItem) {
    const QSignalBlocker visible(TabCtr_CenterBottom2), twin(TabCtr_CenterBottom);
    TabCtr_CenterBottom2->addTab(caption);
    const int index = TabCtr_CenterBottom->addTab(caption);
    TabCtr_CenterBottom->setTabData(index, module);
    TabCtr_CenterBottom->setCurrentIndex(index);
    relatedRights(index).OpenCode = openCode;
    RelatedTables << table;
    RelatedIdFields << idField;
    RelatedConditions << condition;
    RelatedModes << QString::number(mode);
    if (menuItem) {
        QAction* a = PMN_Bot_New->addAction(SharedImages::icon(NewMenuImage), caption);
        a->setData(module);
        connect(a, &QAction::triggered, this, [this, a] { NewRelatedFromMenu(a); });
    }
}

void RelatedPanel::endRelatedTabs() {
    const QSignalBlocker visible(TabCtr_CenterBottom2), twin(TabCtr_CenterBottom);
    TabCtr_CenterBottom2->setCurrentIndex(0);
    TabCtr_CenterBottom->setCurrentIndex(0);
    const bool only = TabCtr_CenterBottom2->count() <= 1;
    for (QToolButton* b : {Sbtn_Refresh, Sbtn_New, SBtn_Edit}) b->setVisible(!only);
}

TUserPerformRecord& RelatedPanel::relatedRights(int tabIndex) {
    // Room for as many tabs as the related-module table names.
    while (m_tabRights.size() <= tabIndex) m_tabRights.append(TUserPerformRecord());
    return m_tabRights[tabIndex];
}

const TUserPerformRecord* RelatedPanel::CurrentRelatedRights() const {
    const int index = TabCtr_CenterBottom ? TabCtr_CenterBottom->currentIndex() : -1;
    if (index <= 0 || index >= m_tabRights.size()) return nullptr;
    return &m_tabRights[index];
}

void RelatedPanel::loadTabRights(int tabIndex) {
    TUserPerformRecord& r = relatedRights(tabIndex);
    if (r.Loaded == 1) return;
    const int code = r.OpenCode;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT * FROM tllSysUserLicense WHERE iUserGroupNo=") +
            QString::number(m_dm.CurrentUser.userGroupNo) + QStringLiteral(" AND iSerNo=") +
            QString::number(code);
    // A group without a row for the module, or a row that cannot be read: nothing granted.
    r = TUserPerformRecord();
    r.OpenCode = code;
    r.sPara1 = QString(41, u'0');
    try {
        q.Open();
        r.Loaded = 1;
        if (!q.Eof()) {
            r.RightsCode = code;
            r.iNew = int(q.field(u"iNew").asInteger());
            r.iEdit = int(q.field(u"iEdit").asInteger());
            r.iDelete = int(q.field(u"iDelete").asInteger());
            r.iPrint = int(q.field(u"iPrint").asInteger());
            r.iExport = int(q.field(u"iExport").asInteger());
            r.iExtraMol = int(q.field(u"iExtraMol").asInteger());
            r.iReserve1 = int(q.field(u"iReserve1").asInteger());
            r.sPara1 = q.field(u"sPara1").asString();
        }
    } catch (const WireError&) {
        r.Loaded = 0;
    }
}

void RelatedPanel::BuildRelatedTabs(int module, int extraMol) {
    const ModuleCatalogue& catalogue = m_dm.catalogue();
    TClientQuery q(m_dm.dmNormal().pool());
    // Any value other than 1 lists only the modules the group has a rights row for.
    q.SQL = rel::tabBuildStatement(module, extraMol == 1 ? 1 : 0, m_dm.CurrentUser.userGroupNo);
    try {
        q.Open();
    } catch (const WireError&) {
        return;
    }
    startRelatedTabs(true);
    const int only = traits().related(module).onlyRelated;
    for (; !q.Eof(); q.Next()) {
        const int related = int(q.field(u"iFKSerNo").asInteger());
        if (only != 0 && related != only) continue;  // the own company: certificates only
        const int mode = int(q.field(u"iFKFilterOrSqlTxt").asInteger());
        if (mode != 0 && mode != 1) continue;
        QString caption = rel::fixedTabCaption(traits(), related);
        if (caption.isEmpty()) caption = catalogue.decode(q.field(u"sTableNameAli").asString());
        addRelatedTab(caption, related, related, catalogue.decode(q.field(u"sTableName").asString()),
                      catalogue.decode(q.field(u"sIDName").asString()),
                      mode == 1 ? q.field(u"sFKSqlTxt").asString() : q.field(u"sFKFilter").asString(), mode,
                      true);
    }
    endRelatedTabs();
}

void RelatedPanel::BuildOwnViewTabs(int module) {
    const QString modules = rel::ownViewModules(traits(), module);
    if (modules.isEmpty()) return;
    const ModuleCatalogue& catalogue = m_dm.catalogue();
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
                "SELECT b.iSerNo as iFKSerNo,b.sTableNameAli,b.sTableName,b.sIDName FROM TllMyTable_f as b "
                "WHERE ") +
            modules + QStringLiteral(" ORDER BY b.iSerNo DESC ");
    startRelatedTabs(false);
    try {
        q.Open();
    } catch (const WireError&) {
        endRelatedTabs();
        return;
    }
    for (; !q.Eof(); q.Next()) {
        const int related = int(q.field(u"iFKSerNo").asInteger());
        const int code = rel::ownViewCode(traits(), related);
        if (!traits().has(related, trait::Contact) && !m_dm.HasModuleRight(code, 0, this)) continue;
        const char* fixed = traits().related(code).ownTabCaption;
        const QString caption = fixed ? u8(fixed) : catalogue.decode(q.field(u"sTableNameAli").asString());
        addRelatedTab(caption, related, code, catalogue.decode(q.field(u"sTableName").asString()),
                      catalogue.decode(q.field(u"sIDName").asString()), QString(), 0, true);
    }
    endRelatedTabs();
}

void RelatedPanel::BuildOwnSaleBillTabs() {
    const RelatedPanelModule module = m_host.relatedModule();
    startRelatedTabs(false);
    const QString key = QStringLiteral("iID");
    const bool ownRecords = RightsCheck::granted(module.rightsString, 5);
    for (const FixedRelatedTab& tab : traits().related(module.moduleCode).fixedTabs) {
        if (tab.needsOwnRecords && !ownRecords) continue;
        if (tab.rightOfOpenCode && !m_dm.HasModuleRight(tab.openCode, 0, this)) continue;
        addRelatedTab(u8(tab.caption), tab.module, tab.openCode, QString::fromLatin1(tab.table), key,
                      QString(), 0, false);
    }
    endRelatedTabs();
}

void RelatedPanel::BuildProductTabs() {
    const ModuleCatalogue& catalogue = m_dm.catalogue();
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT b.iSerNo as iFKSerNo,b.sTableNameAli,b.sTableName,b.sIDName FROM TllMyTable_f as b WHERE "
        "(b.iSerNo=6026) OR (b.iSerNo=7012)  OR (b.iSerNo=7011)  OR (b.iSerNo=6085)  ORDER BY b.iSerNo");
    startRelatedTabs(false);
    CHB_bot_ProListByHware->hide();
    try {
        q.Open();
    } catch (const WireError&) {
        endRelatedTabs();
        return;
    }
    for (; !q.Eof(); q.Next()) {
        const int related = int(q.field(u"iFKSerNo").asInteger());
        if (!m_dm.HasModuleRight(related, 0, this)) continue;
        addRelatedTab(catalogue.decode(q.field(u"sTableNameAli").asString()), related, related,
                      catalogue.decode(q.field(u"sTableName").asString()),
                      catalogue.decode(q.field(u"sIDName").asString()), QString(), 0, false);
    }
    CHB_bot_ProListByHware->setVisible(TabCtr_CenterBottom2->count() > 1);
    endRelatedTabs();
}

// ---- Refresh ----

void RelatedPanel::setRelatedActions(bool refresh, bool add, bool edit) {
    Sbtn_Refresh->setEnabled(refresh);
    Sbtn_New->setEnabled(add);
    SBtn_Edit->setEnabled(edit);
    action(QStringLiteral("PMN_Extra_Refresh"))->setEnabled(refresh);
    action(QStringLiteral("PMN_Extra_New"))->setEnabled(add);
    action(QStringLiteral("PMN_Extra_Edit"))->setEnabled(edit);
}

void RelatedPanel::rebuildRelatedColumns(int module, int tabIndex) {
    m_relatedColumnsModule = module;
    list::ColumnSetRequest request;
    request.baseModuleCode = module;
    request.calledModuleCode = module;
    request.rights = relatedRights(tabIndex).sPara1;
    request.moduleRight = [this](int code) { return m_dm.HasModuleRight(code, 0, this); };
    request.traits = &traits();
    request.dataVersion = m_dm.DataVersion;
    TClientQuery query(m_dm.dmNormal().pool());
    const auto rows = list::loadColumnSet(query, request, this);
    CbB_ListTitleFieldSetExtra->clear();
    CbB_ListTitleTextSetExtra->clear();
    LV_CenterBottom->clear();
    // A catalogue that cannot be read (its message shown) leaves the editor empty: the grid then
    // shows the rows' own columns rather than another module's.
    if (rows)
        for (const list::ColumnRow& c : *rows) {
            CbB_ListTitleFieldSetExtra->addItem(c.fieldName);
            CbB_ListTitleTextSetExtra->addItem(c.caption);
            list::addEditorRow(*LV_CenterBottom, c);
        }
    applyRelatedColumns();
}

void RelatedPanel::applyRelatedColumns() {
    QStringList fields;
    QList<int> widths;
    RelatedTitleList.clear();
    for (const list::ColumnRow& c : list::shownEditorRows(*LV_CenterBottom)) {
        fields << c.fieldName;
        RelatedTitleList << c.caption;
        widths << (c.width > 0 ? std::max(c.width, list::fullValueWidth(c, m_relatedColumnsModule,
                                                                        *DBGrid_CenterBottom))
                               : 0);
    }
    m_relatedModel->setColumns(fields, RelatedTitleList);
    for (int i = 0; i < widths.size(); ++i)
        if (widths[i] > 0) DBGrid_CenterBottom->setColumnWidth(i, widths[i]);
}

void RelatedPanel::ShowRelatedPanel(int keepColumns) {
    const RelatedPanelModule module = m_host.relatedModule();
    Pnl_Memo_DBG_CrB_Extra->hide();
    Memo_DBG_CrB_Extra->clear();
    const qint64 id = m_host.currentRecordId();
    RelatedRecordId = id;
    const int index = TabCtr_CenterBottom->currentIndex();
    const int a = index >= 0 ? TabCtr_CenterBottom->tabData(index).toInt() : -1;
    m_relatedModule = a;
    DBGrid_CenterBottom->setProperty("Tag", a);
    QAction* view2 = action(QStringLiteral("PMN_Extra_ViewChange"));
    const bool cards = rel::offersCards(traits(), a);
    view2->setVisible(cards);
    SBtn_PMN_Extra_ViewChange->setVisible(cards);
    if (cards) view2->setChecked(m_dm.ReadRegString(QLatin1StringView(listkeys::RelatedView)) != u"1");
    Pnl_bot_memo_save->setVisible(id >= 1);
    QAction* print = action(QStringLiteral("PMN_Extra_Print"));
    if (a == -1) {
        ui::BusyCursor busy;
        Sbtn_New->setText(u8("添加相关记录"));
        const bool add = !traits().related(module.baseCode).noRelatedNew &&
                         !traits().related(module.moduleCode).noRelatedNew;
        setRelatedActions(false, false, false);
        Sbtn_New->setEnabled(add);
        print->setEnabled(false);  // nothing to print on the memo tab
        LoadRecordText(*Memo_CenterBottom, module.table, id,
                       module.idField.isEmpty() ? QStringLiteral("iID") : module.idField,
                       QStringLiteral("sMemo"));
        Nb_CenterBottom->setCurrentIndex(0);
        return;
    }
    if (a < 0) return;
    ui::BusyCursor busy;
    m_relatedModel->setFixedColor(m_host.gridFixedColor());
    loadTabRights(index);
    const QString r = relatedRights(index).sPara1;
    const int page = view2->isVisible() && view2->isChecked() ? 2 : 1;
    Nb_CenterBottom->setCurrentIndex(page);
    if (keepColumns == 0 || m_relatedColumnsModule != a) rebuildRelatedColumns(a, index);
    print->setEnabled(true);
    const int b = module.baseCode;
    const int kind = rel::tabKind(traits(), b, a);
    const auto plain = [&](bool rules) {
        LoadRelatedRecords(RelatedTables.value(index), CbB_ListTitleFieldSetExtra->currentText(),
                           RelatedModes.value(index).toInt(), id, RelatedConditions.value(index),
                           CbB_ListTitleTextSetExtra->currentText());
        setRelatedActions(true, true, true);
        if (rules &&
            (traits().related(module.moduleCode).readOnlyTabs || traits().has(a, trait::ProductLine))) {
            Sbtn_New->setEnabled(false);
            SBtn_Edit->setEnabled(false);
            action(QStringLiteral("PMN_Extra_New"))->setEnabled(false);
            action(QStringLiteral("PMN_Extra_Edit"))->setEnabled(false);
        }
    };
    TabCtrl_BotForDBBtC->setVisible(kind == 1);
    switch (kind) {
        case 1:
            if (TabCtrl_BotForDBBtC->currentIndex() == 1) {
                LoadRelatedProductLines(RelatedRecordId, b, a);
                setRelatedActions(false, false, false);
            } else {
                plain(false);
            }
            break;
        case 2:
            LoadProductMovements(id, a, r);
            setRelatedActions(true, traits().related(a).movesEditable, traits().related(a).movesEditable);
            break;
        case 3:
            print->setEnabled(false);
            setRelatedActions(true, true, true);
            if (page == 1) {
                plain(!traits().related(a).contactRecords);
            } else if (traits().related(a).contactRecords) {
                FillContactRecordCards(id, b);
            } else {
                FillContactCards(id, b);
            }
            break;
        default:
            plain(true);
            break;
    }
    Sbtn_New->setText(rel::newButtonCaption(traits(), a));
}

// ---- Statements ----

void RelatedPanel::LoadRelatedRecords(const QString& table, const QString&, int mode, qint64 id,
                                      const QString& condition, const QString& search) {
    const RelatedPanelModule module = m_host.relatedModule();
    RelatedQuery->Close();
    m_relatedModel->clear();
    if (id <= 0) return;
    if (mode == 1) {
        RelatedQuery->SQL = condition;
        RelatedQuery->param(u"MyPKID") = id;
    } else {
        const bool transfers =
            rel::listsTransfersBothWays(traits(), m_dm.DataVersion, m_relatedModule, module.moduleCode);
        RelatedQuery->SQL = rel::relatedStatement(table, module.baseCode, id, condition, search, transfers);
    }
    try {
        RelatedQuery->Open();
    } catch (const WireError& e) {
        RelatedQuery->Close();  // a failing statement leaves the grid empty
        QueryFailure::showCause(e, this);
        return;
    }
    const QColor tint = m_host.rowTint();
    m_relatedModel->tint = tint == QColor(Qt::white) ? QColor() : tint;
    m_relatedModel->setRows(RelatedQuery->data(), m_relatedModule, m_relatedModule);
    showCount(int(RelatedQuery->RecordCount()));
}

void RelatedPanel::LoadRelatedProductLines(qint64 id, int b, int a) {
    RelatedQuery->Close();
    m_relatedModel->clear();
    const QString statement = rel::productLinesStatement(traits(), b, a, id);
    if (statement.isEmpty()) return;
    RelatedQuery->SQL = statement;
    try {
        RelatedQuery->Open();
    } catch (const WireError& e) {
        RelatedQuery->Close();
        QueryFailure::show(e, &list::msg::RelatedLinesFailed, this);
        return;
    }
    m_relatedModel->setRows(RelatedQuery->data(), rel::lineModuleOf(traits(), a), a);
    showCount(int(RelatedQuery->RecordCount()));
}

void RelatedPanel::LoadProductMovements(qint64 productId, int a, const QString& rights) {
    const RelatedPanelModule module = m_host.relatedModule();
    QString number, warehouse;
    {
        TMyClientQuery& shared = m_dm.query(1);
        shared.Close();
        shared.SQL = QStringLiteral("SELECT * FROM qdhproductinfo WHERE iID=") + QString::number(productId);
        try {
            shared.Open();
            number = shared.field(u"sNo").asString();
            warehouse = shared.field(u"swarehouse").asString();
            shared.Close();
        } catch (const WireError& e) {
            shared.Close();
            QueryFailure::show(e, &list::msg::RelatedProductFailed, this);
            return;
        }
    }
    RelatedQuery->Close();
    m_relatedModel->clear();
    if (number.trimmed().isEmpty()) return;
    const bool own = traits().related(module.moduleCode).productMoves && RightsCheck::granted(rights, 5);
    RelatedQuery->SQL =
        rel::productMovesStatement(traits(), a, number, warehouse, CHB_bot_ProListByHware->isChecked(),
                                   own ? m_dm.CurrentUserName : QString());
    if (RelatedQuery->SQL.isEmpty()) return;
    try {
        RelatedQuery->Open();
    } catch (const WireError& e) {
        RelatedQuery->Close();
        QueryFailure::show(e, &list::msg::RelatedMovesFailed, this);
        return;
    }
    m_relatedModel->setRows(RelatedQuery->data(), a, a);
    showCount(int(RelatedQuery->RecordCount()));
}

void RelatedPanel::LoadRecordText(QPlainTextEdit& memo, const QString& table, qint64 id, const QString& key,
                                  const QString& column) {
    memo.clear();
    if (id > 0) {
        TMyClientQuery& shared = m_dm.query(1);
        shared.Close();
        shared.SQL = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                     QStringLiteral(" WHERE ") + key + u'=' + QString::number(id);
        try {
            shared.Open();
            if (!shared.Eof()) memo.setPlainText(shared.field(column).asString());
            shared.Close();
            if (table.compare(u"tlservhelplib", Qt::CaseInsensitive) == 0) {
                // Each display of a knowledge-base entry counts a read.
                shared.SQL = QStringLiteral("UPDATE tlservhelplib SET iReadCou=iReadCou + 1 WHERE iID=") +
                             QString::number(id);
                shared.ExecSQL();
            }
        } catch (const WireError& e) {
            shared.Close();
            QueryFailure::showCause(e, this);
        }
    }
    m_host.showRelatedCount(QString());
}

// ---- Memo and contact text ----

void RelatedPanel::Sbtn_Bot_saveClick() {
    const RelatedPanelModule module = m_host.relatedModule();
    if (module.rights.iEdit != 1) {
        ui::Dialogs::show(this, list::msg::RelatedMemoNoRight, {module.caption});
        return;
    }
    const qint64 id = m_host.currentRecordId();
    if (id <= 0) {
        ui::Dialogs::show(this, list::msg::RelatedMemoPickRecord, {module.caption});
        return;
    }
    if (Memo_CenterBottom->toPlainText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, list::msg::RelatedMemoEmpty);
        Memo_CenterBottom->setFocus();
        return;
    }
    SaveRecordMemo(module.table, Memo_CenterBottom->toPlainText(), id);
}

bool RelatedPanel::SaveRecordMemo(const QString& table, const QString& text, qint64 id) {
    TMyClientQuery& shared = m_dm.query(1);
    shared.Close();
    shared.SQL = QStringLiteral("Update ") + table + QStringLiteral(" SET sMemo=:asmemo WHERE iID=") +
                 QString::number(id);
    shared.param(u"asmemo") = text;
    try {
        shared.ExecSQL();
    } catch (const WireError& e) {
        QueryFailure::show(e, &list::msg::RelatedMemoFailed, this);
        return false;
    }
    ui::Dialogs::show(this, list::msg::RelatedMemoSaved);
    return true;
}

void RelatedPanel::PMN_Memo_DBG_CrB_Extra_saveBusClick() {
    if (!traits().related(m_relatedModule).contactRecords || !RelatedQuery->Active()) return;
    const QModelIndex current = DBGrid_CenterBottom->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (row >= m_relatedModel->rowCount()) return;
    SaveContactText(m_relatedModel->value(row, QStringLiteral("iID")).toLongLong());
}

bool RelatedPanel::SaveContactText(qint64 id) {
    // Rewriting a contact record's text is editing it: the tab's edit right is asked for.
    const int index = TabCtr_CenterBottom->currentIndex();
    if (index <= 0) return false;
    loadTabRights(index);
    if (relatedRights(index).iEdit != 1) {
        ui::Dialogs::show(this, list::msg::RelatedNoEditRight, {TabCtr_CenterBottom2->tabText(index)});
        return false;
    }
    TMyClientQuery& shared = m_dm.query(1);
    shared.Close();
    shared.SQL = QStringLiteral("UPDATE tlsalebusin SET sMemo=:asMemo WHERE iID=") + QString::number(id);
    shared.param(u"asMemo") = Memo_DBG_CrB_Extra->toPlainText().trimmed();
    try {
        shared.ExecSQL();
    } catch (const WireError& e) {
        QueryFailure::show(e, &list::msg::RelatedContactTextFailed, this);
        return false;
    }
    ui::Dialogs::show(this, list::msg::RelatedContactTextSaved);
    return true;
}

void RelatedPanel::DBGrid_CenterBottomCellClick() {
    Pnl_Memo_DBG_CrB_Extra->hide();
    Memo_DBG_CrB_Extra->clear();
    LBl_Tit_Memo_DBG_CrB->clear();
    LBl_Tit_Memo_DBG_CrB2->clear();
    const int a = m_relatedModule;
    const RelatedTraitRow& detail = traits().related(a);
    if (!detail.detailDate || TabCtrl_BotForDBBtC->currentIndex() != 0) return;
    Pnl_Memo_DBG_CrB_Extra->show();
    if (!RelatedQuery->Active()) return;
    const QModelIndex current = DBGrid_CenterBottom->currentIndex();
    if (!current.isValid()) return;
    const int row = current.row();
    const auto text = [&](const char* field) {
        return m_relatedModel->value(row, QString::fromLatin1(field)).toString();
    };
    QString date;
    const QDateTime at = m_relatedModel->value(row, QString::fromLatin1(detail.detailDate)).toDateTime();
    if (at.isValid()) date = at.toString(QStringLiteral("yyyy-MM-dd"));
    QString second = date + QStringLiteral("  ") + text(detail.detailFirst) + QStringLiteral("  ") +
                     text(detail.detailSecond);
    const QString memo = text(detail.detailMemo);
    // A caption that starts with no date (an unset one) stays empty.
    if (second.left(10) <= QStringLiteral("1899-12-31")) second.clear();
    LBl_Tit_Memo_DBG_CrB->setText(text("sName"));
    LBl_Tit_Memo_DBG_CrB2->setText(second);
    Memo_DBG_CrB_Extra->setPlainText(memo);
}

// ---- Tab changes, refresh, view 2, search ----

void RelatedPanel::TabCtr_CenterBottom2Change(int index) {
    for (int i = 0; i < TabCtr_CenterBottom2->count(); ++i)
        TabCtr_CenterBottom2->setTabIcon(i, i == index ? SharedImages::icon(SelectedTabImage) : QIcon());
    {
        const QSignalBlocker twin(TabCtr_CenterBottom);
        TabCtr_CenterBottom->setCurrentIndex(index);
    }
    TabCtr_CenterBottomChange();
}

void RelatedPanel::TabCtr_CenterBottomChange() {
    Pnl_Memo_DBG_CrB_Extra->hide();
    TabCtrl_BotForDBBtC->hide();
    {
        const QSignalBlocker sub(TabCtrl_BotForDBBtC);
        TabCtrl_BotForDBBtC->setCurrentIndex(0);
    }
    ShowRelatedPanel(0);
}

void RelatedPanel::PMN_Extra_RefreshClick() {
    Pnl_Memo_DBG_CrB_Extra->hide();
    TabCtrl_BotForDBBtC->hide();
    ShowRelatedPanel(1);
}

void RelatedPanel::TabCtrl_BotForDBBtCChange(int index) {
    const RelatedPanelModule module = m_host.relatedModule();
    if (!TabCtrl_BotForDBBtC->isVisible()) return;
    const int a = m_relatedModule;
    const int tab = TabCtr_CenterBottom->currentIndex();
    ui::BusyCursor busy;
    if (index == 0) {
        rebuildRelatedColumns(a, tab);
        LoadRelatedRecords(RelatedTables.value(tab), CbB_ListTitleFieldSetExtra->currentText(),
                           RelatedModes.value(tab).toInt(), m_host.currentRecordId(),
                           RelatedConditions.value(tab), CbB_ListTitleTextSetExtra->currentText());
        setRelatedActions(true, true, true);
    } else {
        rebuildRelatedColumns(rel::lineModuleOf(traits(), a), tab);
        LoadRelatedProductLines(RelatedRecordId, module.baseCode, a);
        setRelatedActions(false, false, false);
    }
}

void RelatedPanel::PMN_Extra_ViewChangeClick() {
    QAction* view2 = action(QStringLiteral("PMN_Extra_ViewChange"));
    // The menu item ticks itself; the button asks for the same change.
    if (sender() != view2) view2->setChecked(!view2->isChecked());
    const bool cards = view2->isChecked();
    Nb_CenterBottom->setCurrentIndex(cards ? 2 : 1);
    m_dm.WriteRegString(QLatin1StringView(listkeys::RelatedView),
                        cards ? QStringLiteral("2") : QStringLiteral("1"));
    TabCtr_CenterBottomChange();
}

void RelatedPanel::PMN_Extra_SearchClick() {
    Pnl_CenterBottomLeft->setVisible(Pnl_CenterBottomLeft->isHidden());
}

void RelatedPanel::SBtn_ListSearchExtraClick() {
    const qint64 id = m_host.currentRecordId();
    if (id == 0) return;
    RelatedRecordId = id;
    const int index = TabCtr_CenterBottom->currentIndex();
    const int a = index >= 0 ? TabCtr_CenterBottom->tabData(index).toInt() : -1;
    m_relatedModule = a;
    DBGrid_CenterBottom->setProperty("Tag", a);
    if (a == -1) {
        Nb_CenterBottom->setCurrentIndex(0);
        return;
    }
    ui::BusyCursor busy;
    rebuildRelatedColumns(a, index);
    LoadRelatedRecords(RelatedTables.value(index), CbB_ListTitleFieldSetExtra->currentText(),
                       RelatedModes.value(index).toInt(), id, RelatedConditions.value(index),
                       CbB_ListTitleTextSetExtra->currentText());
    Nb_CenterBottom->setCurrentIndex(1);
}

// ---- New and edit ----

bool RelatedPanel::ownViewWindow() const {
    const RelatedPanelModule module = m_host.relatedModule();
    return traits().has(module.moduleCode, trait::SalesView);
}

void RelatedPanel::openRelated(qint64 recordId, bool editing) {
    const RelatedPanelModule module = m_host.relatedModule();
    const int index = TabCtr_CenterBottom->currentIndex();
    const int a = m_relatedModule;
    if (index <= 0 || a < 0) return;
    loadTabRights(index);
    const TUserPerformRecord& r = relatedRights(index);
    const int parent = int(m_host.currentRecordId());
    if (ownViewWindow()) {
        const QString rights = traits().has(r.OpenCode, trait::Contact) ? module.rightsString : r.sPara1;
        openRelatedEditor(parent, a, r.OpenCode, recordId, m_host.currentCategory(), rights);
        PMN_Extra_RefreshClick();
        return;
    }
    if ((editing ? r.iEdit : r.iNew) != 1) {
        ui::Dialogs::show(this, editing ? list::msg::RelatedNoEditRight : list::msg::RelatedNoNewRight,
                          {TabCtr_CenterBottom2->tabText(index)});
        return;
    }
    if (traits().has(a, trait::TableEditor))
        openRelatedEditor(parent, a, r.OpenCode, recordId, QString(), r.sPara1);
    else
        m_dm.OpenModule(parent, m_dm.CurrentUserId, m_dm.CurrentUserName, a, int(recordId), QString(),
                        QString(), module.baseCode, 0, 1, 0);
    PMN_Extra_RefreshClick();
}

void RelatedPanel::openRelatedEditor(int parentId, int tableCode, int viewCode, qint64 recordId,
                                     const QString& category, const QString& rights) {
    const RelatedPanelModule module = m_host.relatedModule();
    if (!m_dm.windows().recordEditor(tableCode)) {
        ModuleDispatcher::notProvided(false, this);
        return;
    }
    m_dm.OpenRecordEditor(parentId, m_dm.CurrentUserId, m_dm.CurrentUserName, tableCode, viewCode, recordId,
                          category, rights, module.baseCode, 0, 1, 0, this);
}

void RelatedPanel::PMN_Extra_NewClick() {
    if (!Sbtn_New->isEnabled() || TabCtr_CenterBottom2->currentIndex() <= 0) return;
    if (DBGrid_CenterBottom->property("Tag").toInt() < 0) return;
    openRelated(0, false);
}

void RelatedPanel::PMN_Extra_EditClick() {
    if (!SBtn_Edit->isEnabled()) return;
    const int index = TabCtr_CenterBottom->currentIndex();
    qint64 id = 0;
    if (Nb_CenterBottom->currentIndex() == 2) {
        if (QListWidgetItem* card = lbDays->currentItem(); card && card->isSelected())
            id = card->data(Qt::UserRole).toLongLong();
    } else if (RelatedQuery->Active() && m_relatedModel->rowCount() > 0) {
        const QModelIndex current = DBGrid_CenterBottom->currentIndex();
        id = m_relatedModel->value(current.isValid() ? current.row() : 0, RelatedIdFields.value(index))
                 .toLongLong();
    }
    if (id == 0) return PMN_Extra_NewClick();
    if (DBGrid_CenterBottom->property("Tag").toInt() < 0) return;
    openRelated(id, true);
}

void RelatedPanel::Sbtn_NewMouseUp() {
    if (TabCtr_CenterBottom2->currentIndex() != 0 || PMN_Bot_New->isEmpty()) return;
    PMN_Bot_New->popup(Sbtn_New->mapToGlobal(QPoint(0, Sbtn_New->height())));
}

void RelatedPanel::NewRelatedFromMenu(QAction* item) {
    const RelatedPanelModule module = m_host.relatedModule();
    const int tag = item->data().toInt();
    const int p = int(PMN_Bot_New->actions().indexOf(item)) + 1;
    const QString category = m_host.currentCategory();
    const int parent = int(m_host.currentRecordId());
    QString rights = m_dm.GetModuleRights(tag);
    if (tag < 0) return;
    const TUserPerformRecord& r = relatedRights(p);
    if (ownViewWindow()) {
        rights = traits().has(tag, trait::Contact) ? module.rightsString : m_dm.GetModuleRights(r.OpenCode);
        openRelatedEditor(parent, tag, r.OpenCode, 0, category, rights);
        PMN_Extra_RefreshClick();
    } else if (RightsCheck::granted(rights, 11)) {
        m_dm.OpenModule(parent, m_dm.CurrentUserId, m_dm.CurrentUserName, tag, 0, category, QString(),
                        module.baseCode, 0, 1, 0);
        PMN_Extra_RefreshClick();
    } else {
        ui::Dialogs::show(this, list::msg::RelatedNoNewRight, {TabCtr_CenterBottom2->tabText(p)});
    }
    if (p < TabCtr_CenterBottom2->count()) TabCtr_CenterBottom2->setCurrentIndex(p);
}

}  // namespace list
