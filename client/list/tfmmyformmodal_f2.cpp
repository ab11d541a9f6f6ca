#include "tfmmyformmodal_f2.h"
#include "dm/texthelpers.h"
#include "listwindowhosts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <map>

#include "busycursor.h"
#include "columnlayout.h"
#include "columnsettingspanel.h"
#include "dialogs.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "listgridmodel.h"
#include "listmenus.h"
#include "listmessages.h"
#include "listpagingbar.h"
#include "listrelatedpanel.h"
#include "listsettingkeys.h"
#include "listshortcuts.h"
#include "media/sharedimages.h"
#include "pagedload.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "readabletext.h"
#include "readingorder.h"
#include "registry/moduledispatcher.h"
#include "sheets/sheetcolumns.h"
#include "tfmmytoolchangesort.h"
#include "tfmutlmaktrept.h"
#include "userfilter.h"
#include "wireerror.h"

using list::ListSelection;

namespace {

QDate monday(const QDate& d) {
    return d.addDays(1 - d.dayOfWeek());
}

}  // namespace

const ModuleTraits& TFmMyFormModal_f2::traits() const {
    return m_dm.windows().traits();
}

TFmMyFormModal_f2::TFmMyFormModal_f2(TDM& dm, const ModuleContext& c, QWidget* parent)
    : QWidget(parent), m_dm(dm) {
    ModuleCaption = c.title;
    UserName = c.userName;
    SelectList = c.selectList;
    TableName = c.tableName;
    SortNoField = c.categoryColumn;
    m_state.ownerFilter = c.filterOrSql;
    IdField = c.keyColumn;
    TopicField = c.topicColumn;
    BaseModuleCode = c.baseCode;
    ModuleCode = c.moduleCode;
    SortTypeId = c.treeType;
    IconIndex = c.pictureIndex;
    FilterOrSqlMode = c.filterOrSqlTxt;
    Hosted = c.hosted;
    setObjectName(c.name);
    setWindowTitle(QStringLiteral("Morvane软件"));
    ListQuery = std::make_unique<TClientQuery>(dm.dmNormal().pool());
    RightsQuery = std::make_unique<TClientQuery>(dm.dmNormal().pool());
    for (int i = 0; i < 102; ++i) Rights.append(TUserPerformRecord());
    m_hosts = std::make_unique<WindowHosts>(*this);
    m_regionsHost = std::make_unique<WindowRegionsHost>(*this);
    buildWindow();
    buildChartFace();
    buildRelatedPanel();
    wireRecordActions();
    bindState();
}

TFmMyFormModal_f2::~TFmMyFormModal_f2() = default;

void TFmMyFormModal_f2::buildWindow() {
    resize(1004, 618);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    buildMenus(this);
    root->addWidget(Menus);

    auto* split = new QSplitter(this);
    list::CategoryPaneModule pane{ModuleCode, BaseModuleCode, SortTypeId, TableName, FilterOrSqlMode};
    if (const int height = traits().list(ModuleCode).shortcutHeight; height > 0)
        pane.usualHeight = height;
    else if (traits().has(ModuleCode, trait::Company))
        pane.usualHeight = 172;
    pane.shortcuts = buildShortcuts();
    Pane = new list::CategoryPane(m_dm, *m_hosts, pane, split);
    Pnl_Left = Pane;
    TV_Left_Usally = Pane->TV_Left_Usally;
    TV_Left = Pane->TV_Left;
    LV_Left = Pane->LV_Left;
    Owner = new list::ListOwnerStrip(m_dm, *m_hosts, ModuleCode, ModuleCaption, Pane);
    Pane->addTop(Owner);

    auto* centre = new QWidget(split);
    auto* mid = new QVBoxLayout(centre);
    mid->setContentsMargins(0, 0, 0, 0);
    Search = new list::ListSearchPanel(*m_hosts, centre);
    Search->hide();
    mid->addWidget(Search);

    buildPagingBar(centre);
    mid->addWidget(Paging);

    Nb_Main = new QStackedWidget(centre);
    Nb_Main->setObjectName(QStringLiteral("Nb_Main"));
    DB_Main = new QTableView(Nb_Main);
    DB_Main->setObjectName(QStringLiteral("DB_Main"));
    m_grid = new list::ListGridModel(m_dm.dmNormal().pool(), this);
    m_grid->setRedCell([this](const QString& f, const QVariant& v) { return negativeCount(f, v); });
    DB_Main->setModel(m_grid);
    // A page is read while the grid paints: its failure is told once the paint is over.
    connect(
        m_grid, &list::ListGridModel::readFailed, this,
        [this] {
            if (const auto failure = m_grid->takeReadFailure())
                QueryFailure::show(*failure, &list::msg::ListPageFailed, this);
        },
        Qt::QueuedConnection);
    DB_Main->verticalHeader()->setDefaultSectionSize(22);
    DB_Main->setSelectionBehavior(QAbstractItemView::SelectRows);
    DB_Main->viewport()->installEventFilter(this);
    connect(DB_Main->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        ui::BusyCursor busy;
        m_grid->titleSortFlag = TitleSortFlag;
        m_grid->sort(column);
        TitleSortFlag = m_grid->titleSortFlag;
    });
    SG_Main = new list::FrozenColumnsGrid(Nb_Main);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->verticalHeader()->hide();
    SG_Main->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_Main->horizontalHeader()->setSectionsClickable(true);
    connect(SG_Main->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFmMyFormModal_f2::sortGrid);
    LV_Main = new QTreeWidget(Nb_Main);
    LV_Main->setObjectName(QStringLiteral("LV_Main"));
    LV_Main->setRootIsDecorated(false);
    LV_Main->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV_Main->header()->setSectionsClickable(true);
    connect(LV_Main->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        TDM::ListViewColumnClick(SortColumn, SortAscending, *LV_Main, column);
        paintRows();
    });
    // A list is read row by row with the arrows; Tab goes on to the next part of the window.
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{DB_Main, SG_Main, LV_Main})
        view->setTabKeyNavigation(false);
    LV_MainIcons = new QListWidget;
    LV_MainIcons->setObjectName(QStringLiteral("LV_MainIcons"));
    LV_MainIcons->setViewMode(QListView::IconMode);
    LV_MainIcons->setResizeMode(QListView::Adjust);
    LV_MainIcons->setMovement(QListView::Static);
    LV_MainIcons->setGridSize(QSize(110, 72));
    LV_MainIcons->setWordWrap(true);
    LV_MainIcons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV_MainIcons->hide();
    auto* listPage = new QWidget(Nb_Main);
    listPage->setObjectName(QStringLiteral("NB_Page_LV"));
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(LV_Main);
    listLayout->addWidget(LV_MainIcons);
    Nb_Main->addWidget(DB_Main);
    Nb_Main->addWidget(SG_Main);
    Nb_Main->addWidget(listPage);
    Lbl_NotRefreshed = new QLabel(u8("列表未刷新：下面是上次读取的记录"), centre);
    Lbl_NotRefreshed->setObjectName(QStringLiteral("Lbl_NotRefreshed"));
    Lbl_NotRefreshed->setStyleSheet(QStringLiteral("color: #c00000; background: #fff4c0; padding: 2px;"));
    Lbl_NotRefreshed->hide();
    mid->addWidget(Lbl_NotRefreshed);
    mid->addWidget(Nb_Main, 1);

    QWidget* right = buildColumnSettings(split);
    split->addWidget(Pnl_Left);
    split->addWidget(centre);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({190, 800, 0});
    root->addWidget(split, 1);

    SB_Main = new QStatusBar(this);
    SB_Main->setObjectName(QStringLiteral("SB_Main"));
    const int widths[6] = {68, 139, 88, 88, 108, 88};
    for (int i = 0; i < 6; ++i) {
        SB_Panels[i] = new QLabel(SB_Main);
        SB_Panels[i]->setObjectName(QStringLiteral("SB_Main_Panel%1").arg(i));
        SB_Panels[i]->setMinimumWidth(widths[i]);
        SB_Main->addWidget(SB_Panels[i]);
    }
    SB_Panels[0]->setText(u8("提示信息"));
    root->addWidget(SB_Main);

    connect(TBtn_Close, &QToolButton::clicked, this, &QWidget::close);
    connect(Tbtn_ViewLeftTree, &QToolButton::clicked, this, [this] {
        Pnl_Left->show();
        Tbtn_ViewLeftTree->hide();
    });
    connect(TV_Left, &QTreeWidget::itemClicked, this, [this] {
        // One click loads once: a selection change already loaded this node.
        if (TV_Left->property("Tag").toInt() == 2) {
            TV_Left->setProperty("Tag", 0);
            return;
        }
        TV_Left->setProperty("Tag", 0);
        LoadByCategory();
    });
    connect(TV_Left, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now) {
        if (!now || !TV_Left->hasFocus()) return;
        LoadByCategory();
        TV_Left->setProperty("Tag", 2);
    });
    // The popups of the views and of the category tree.
    for (QWidget* view : std::initializer_list<QWidget*>{DB_Main, SG_Main, LV_Main}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { Menus->PMN_MainList->popup(view->mapToGlobal(at)); });
    }
    TV_Left->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TV_Left, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Menus->PMN_TV_Left->popup(TV_Left->viewport()->mapToGlobal(at)); });
    // A double click on a row edits (or views) its record.
    connect(DB_Main, &QAbstractItemView::doubleClicked, TBtn_Edit, &QToolButton::click);
    connect(SG_Main, &QAbstractItemView::doubleClicked, TBtn_Edit, &QToolButton::click);
    connect(LV_Main, &QTreeWidget::itemDoubleClicked, TBtn_Edit, &QToolButton::click);
    buildPane();
}

void TFmMyFormModal_f2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

bool TFmMyFormModal_f2::LoadRights(int code) {
    RightsQuery->Close();
    RightsQuery->SQL = QStringLiteral("SELECT * FROM tllSysUserLicense WHERE iUserGroupNo=") +
                       QString::number(m_dm.CurrentUser.userGroupNo) + QStringLiteral(" AND ") +
                       QStringLiteral("iSerNo=") + QString::number(code);
    TUserPerformRecord& r = Rights[0];
    qint64 grantedId = 0;
    try {
        RightsQuery->Open();
        r.Loaded = 1;
        RightsString = QString(41, u'0');
        if (!RightsQuery->Eof()) {
            r.RightsCode = r.OpenCode = code;
            r.iNew = int(RightsQuery->field(u"iNew").asInteger());
            r.iEdit = int(RightsQuery->field(u"iEdit").asInteger());
            r.iDelete = int(RightsQuery->field(u"iDelete").asInteger());
            r.iPrint = int(RightsQuery->field(u"iPrint").asInteger());
            r.iExport = int(RightsQuery->field(u"iExport").asInteger());
            r.iExtraMol = int(RightsQuery->field(u"iExtraMol").asInteger());
            r.iReserve1 = int(RightsQuery->field(u"iReserve1").asInteger());
            r.sPara1 = RightsQuery->field(u"sPara1").asString();
            RightsString = r.sPara1;
            grantedId = RightsQuery->field(u"iReserve2").asInteger();
        }
        RightsQuery->Close();
        if (grantedId > 0) {
            GrantedSortNo = QStringLiteral("XTenjMLKtlidl03");
            GrantedSortName = u8("没有任何授权");
            RightsQuery->SQL =
                QStringLiteral("SELECT * FROM  TllMyBaseInfo WHERE IDinfo=") + QString::number(grantedId);
            RightsQuery->Open();
            if (!RightsQuery->Eof()) {
                GrantedSortNo = RightsQuery->field(u"sSortNo").asString();
                GrantedSortName = RightsQuery->field(u"sName").asString();
            }
            RightsQuery->Close();
            Pane->showGrantedCategory(u8("授权管理[") + GrantedSortName + u']');
        } else {
            GrantedSortNo.clear();
            GrantedSortName = u8("授权管理[全部类别]");
            Pane->showGrantedCategory(QString());
        }
    } catch (const WireError& e) {
        RightsQuery->Close();
        RightsFailed = true;
        QueryFailure::show(e, &list::msg::ListRightsFailed, this);
        return false;
    }
    return true;
}

bool TFmMyFormModal_f2::LoadColumnSet() {
    list::ColumnSetRequest request;
    request.baseModuleCode = BaseModuleCode;
    request.calledModuleCode = ModuleCode;
    request.rights = Rights[0].sPara1;
    request.moduleRight = [this](int code) { return m_dm.HasModuleRight(code, 0, this); };
    request.traits = &traits();
    request.dataVersion = m_dm.DataVersion;
    TClientQuery query(m_dm.dmNormal().pool());
    const auto rows = list::loadColumnSet(query, request, this);
    if (!rows) return false;
    m_columns = *rows;
    LV_Left->clear();
    ColumnSettings->LV_ListTitleSet->clear();
    Search->setColumns(m_columns);
    for (const list::ColumnRow& c : m_columns) {
        list::addEditorRow(*ColumnSettings->LV_ListTitleSet, c);
        if (c.groupable()) {
            auto* g = new QTreeWidgetItem(LV_Left, {QString(), c.caption, c.fieldName});
            g->setData(0, Qt::UserRole, c.id);
        }
    }
    return true;
}

void TFmMyFormModal_f2::applyColumns() {
    // The views follow the editor as it stands: its order, ticks and widths.
    QStringList fields, captions;
    QList<int> widths;
    QList<FieldKind> kinds;
    // What the exports of the string grid and the list view write their cells as.
    QList<sheets::ColumnKind> sheetKinds;
    for (const list::ColumnRow& c : list::shownEditorRows(*ColumnSettings->LV_ListTitleSet)) {
        fields << c.fieldName;
        captions << c.caption;
        widths << std::max(c.width, list::fullValueWidth(c, BaseModuleCode, *DB_Main));
        kinds << c.gridKind;
        sheetKinds << FieldKinds::sheetKind(c.kind);
    }
    if (fields.isEmpty()) return;  // nothing ticked: the views keep their columns
    SelectList = list::buildSelectList(fields);
    m_grid->setColumns(fields, captions, kinds);
    m_grid->setFixedColor(GridFixedColor);
    SG_Main->setColumnCount(int(fields.size()) + 1);
    SG_Main->setHorizontalHeaderLabels(QStringList{QStringLiteral("No")} + captions);
    SG_Main->setColumnWidth(0, 18 + 20);
    LV_Main->setHeaderLabels(captions);
    sheets::setColumnKinds(*SG_Main, QList<sheets::ColumnKind>{sheets::ColumnKind::Text} + sheetKinds);
    sheets::setColumnKinds(*LV_Main, sheetKinds);
    for (int i = 0; i < widths.size(); ++i) {
        DB_Main->setColumnWidth(i, widths[i]);
        SG_Main->setColumnWidth(i + 1, widths[i]);
        LV_Main->setColumnWidth(i, widths[i]);
    }
}

void TFmMyFormModal_f2::PrepareView(bool keepTree) {
    m_state.paging.setPageSize(ColumnSettings->SEdt_PageListCount->value());
    FixedColumns = ColumnSettings->SEdt_ContCols->value();
    SG_Main->setFrozenColumns(FixedColumns);
    if (!keepTree) Pane->buildCategoryTree();
    applyColumns();
}

void TFmMyFormModal_f2::FormShow() {
    Search->hide();
    LoadRights(ModuleCode);
    const QString tint = m_dm.ReadRegString(QLatin1StringView(listkeys::ListColor)).trimmed();
    setRowTint(tint.isEmpty() ? 1 : tint.toInt(), false);
    const QString pageOverride = m_dm.ReadRegString(QLatin1StringView(listkeys::PageSizeOverride)).trimmed();
    if (!pageOverride.isEmpty()) ColumnSettings->SEdt_PageListCount->setValue(pageOverride.toInt());
    Paging->CHB_ShowLVHit->setChecked(m_dm.ReadRegString(QLatin1StringView(listkeys::ListViewHints)) == u"1");
    Search->setVisible(m_dm.ReadRegString(QLatin1StringView(listkeys::ListSearch)) == u"1");
    TBtn_Search->setVisible(!Search->isVisible());
    Search->ChB_RelDateSearch->setVisible(Search->isVisible());
    const QString count = m_dm.ReadRegString(QLatin1StringView(listkeys::ListCount)).trimmed();
    if (!count.isEmpty() && count.toInt() > 0) ColumnSettings->SEdt_PageListCount->setValue(count.toInt());
    const QString frozen = m_dm.ReadRegString(fixedColumnsKey()).trimmed();
    bool frozenOk = false;
    const int frozenCount = frozen.toInt(&frozenOk);
    if (frozenOk && frozenCount >= ColumnSettings->SEdt_ContCols->minimum() &&
        frozenCount <= ColumnSettings->SEdt_ContCols->maximum())
        ColumnSettings->SEdt_ContCols->setValue(frozenCount);
    LoadColumnSet();

    const bool products = traits().hasAny(BaseModuleCode, trait::ProductLine | trait::Stock);
    const int fallback = products ? 1 : 2;
    const QString stored =
        m_dm.ReadRegString(QLatin1StringView(products ? listkeys::ProductListStyle : listkeys::ListStyle))
            .trimmed();
    bool ok = false;
    int view = stored.toInt(&ok);
    // A value that names no view takes the module's default, so the window never opens on no view.
    if (stored.isEmpty() || !ok || view < 0 || view > 2) view = fallback;
    Nb_Main->setCurrentIndex(view);
    Paging->showFor(view);
    if (view == 2 && traits().hasAny(BaseModuleCode, trait::CompanyTable | trait::Contact) &&
        m_dm.ReadRegString(QLatin1StringView(listkeys::CompanyIconStyle)) == u"1")
        setIconStyle(true, false);
    PrepareView(false);
    setWindowTitle(ModuleCaption);

    Owner->atShow(RightsString);
    const char* newCaption = traits().list(BaseModuleCode).newCaption;
    Menus->atShow(newCaption ? u8(newCaption) : QString());
    Shortcuts->build();
    DateBar->setModule(traits(), ModuleCode);
    paneAtShow();
    chartAtShow();
    if (!RightsFailed) {
        ui::BusyCursor busy;
        ReloadList();
    }

    if (traits().has(ModuleCode, trait::ProductLine)) Pnl_CenterBottom->hide();
    Search->ChB_RelSortNoSearch->setVisible(traits().has(BaseModuleCode, trait::Stock));
    Related->atShow();
    Paging->arrange();
}

bool TFmMyFormModal_f2::loadSelection(const ListSelection& selection, const QString& dateColumn) {
    if (RightsFailed) return false;
    if (!list::relatedCategoryReady(m_state.relatedCategory, TV_Left->currentItem() != nullptr, this))
        return false;
    // A node, search or topic chosen on the statistics face loads the statistics.
    if (ChartFaceShown()) {
        Statistics->LoadChart();
        return true;
    }
    ++m_loads;
    Heat->updateCaption();
    m_state.selection = selection;
    m_state.rangeColumn = dateColumn;
    m_state.relatedCode = m_state.relatedCategory ? Pane->nodeCode(TV_Left->currentItem()) : QString();
    const list::ListStatement statement = list::listStatement(statementSource(), m_state);
    const int page = Nb_Main->currentIndex();
    SB_Panels[1]->clear();
    if (page == 0) {
        bool loaded = false;
        try {
            loaded = m_grid->setStatement(statement.firstStatement(0));
        } catch (const WireError& e) {
            showRowsCurrent(false);
            QueryFailure::show(e, nullptr, this);
            return false;
        }
        if (!loaded) {
            showRowsCurrent(false);
            SB_Panels[3]->setText(QStringLiteral("条"));
            return false;
        }
        showRowsCurrent(true);
        m_grid->titleSortFlag = TitleSortFlag;
        SB_Panels[3]->setText(QString::number(m_grid->rowCount()) + u8("条"));
        SB_Panels[2]->clear();
        fitContentColumns(m_grid->rowCount() > 0);
        return true;
    }
    const list::PagedLoadResult r =
        list::loadPagedList(*ListQuery, statement, m_state.paging, FilterOrSqlMode, this);
    showRowsCurrent(r.ok());
    if (r.outcome == list::PagedLoadResult::Outcome::FirstFailed) return false;
    SB_Panels[3]->setText(r.countText);
    if (!r.ok()) return false;
    SB_Panels[2]->setText(r.rangeText);
    Paging->pageLoaded(r.labelText);
    fillPage(r.page);
    return true;
}

void TFmMyFormModal_f2::showCountAfterDelete(int removed) {
    const list::PagedLoadResult r =
        list::recountPagedList(*ListQuery, list::listStatement(statementSource(), m_state), m_state.paging,
                               FilterOrSqlMode, removed, this);
    if (!r.ok()) return;
    SB_Panels[3]->setText(r.countText);
    SB_Panels[2]->setText(r.rangeText);
    Paging->pageLoaded(r.labelText);
}

void TFmMyFormModal_f2::showRowsCurrent(bool current) {
    Lbl_NotRefreshed->setVisible(!current);
    const std::initializer_list<QAbstractItemView*> views{DB_Main, SG_Main, LV_Main, LV_MainIcons};
    if (current) {
        if (m_currentPalettes.size() == qsizetype(views.size())) {
            auto palette = m_currentPalettes.cbegin();
            for (QAbstractItemView* view : views) view->setPalette(*palette++);
        }
        m_currentPalettes.clear();
        return;
    }
    SB_Panels[1]->setText(u8("列表未刷新"));
    SB_Panels[1]->setStyleSheet(QStringLiteral("color: #c00000;"));
    if (!m_currentPalettes.isEmpty()) return;
    // Greyed where a cell has no colour of its own.
    for (QAbstractItemView* view : views) {
        m_currentPalettes << view->palette();
        QPalette grey = view->palette();
        grey.setColor(QPalette::Text, Qt::gray);
        view->setPalette(grey);
    }
}

bool TFmMyFormModal_f2::negativeCount(const QString& field, const QVariant& value) const {
    // Sale bills and stock vouchers show a negative product count in red.
    return traits().list(BaseModuleCode).negativeCountRed &&
           field.compare(u"FPROCOUNT", Qt::CaseInsensitive) == 0 && !value.isNull() && value.toDouble() < 0;
}

qint64 TFmMyFormModal_f2::CurrentRecordId() const {
    const QString idField = IdField.isEmpty() ? QStringLiteral("iID") : IdField;
    switch (Nb_Main->currentIndex()) {
        case 0: {
            const QModelIndex current = DB_Main->currentIndex();
            return current.isValid() ? m_grid->value(current.row(), idField).toLongLong() : 0;
        }
        case 1: {
            const QTableWidgetItem* no = SG_Main->item(SG_Main->currentRow(), 0);
            return no ? no->data(Qt::UserRole).toLongLong() : 0;
        }
        default: {
            if (m_iconStyle) {
                const QList<QListWidgetItem*> icons = LV_MainIcons->selectedItems();
                return icons.isEmpty() ? 0 : icons.first()->data(Qt::UserRole).toLongLong();
            }
            const QTreeWidgetItem* item = LV_Main->currentItem();
            return item && item->isSelected() ? item->data(0, Qt::UserRole).toLongLong() : 0;
        }
    }
}

void TFmMyFormModal_f2::fillPage(const DatasetCells& rows) {
    QStringList fields;
    QList<FieldKind> kinds;
    for (const list::ColumnRow& c : list::shownEditorRows(*ColumnSettings->LV_ListTitleSet)) {
        fields << c.fieldName;
        kinds << c.kind;
    }
    // Each column found by its name once a page, not once a cell.
    QList<int> at;
    for (const QString& f : std::as_const(fields)) at << rows.columnIndex(f);
    const auto cellText = [&](int r, int c) {
        return FieldKinds::toDisplay(rows.value(r, at[c]), kinds[c], FieldKinds::ListOption);
    };
    ProductCountColumn = -1;
    if (traits().list(BaseModuleCode).negativeCountRed)
        for (int c = 0; c < fields.size(); ++c)
            if (fields[c].compare(u"FPROCOUNT", Qt::CaseInsensitive) == 0) ProductCountColumn = c + 1;
    const int n = int(rows.rowCount());
    const int idColumn = rows.columnIndex(IdField.isEmpty() ? QStringLiteral("iID") : IdField);
    if (Nb_Main->currentIndex() == 1) {
        SG_Main->setRowCount(0);
        SG_Main->setRowCount(qMax(1, n));
        for (int r = 0; r < n; ++r) {
            const QString number = r + 1 < 10 ? u'0' + QString::number(r + 1) : QString::number(r + 1);
            auto* no = new QTableWidgetItem(number);
            no->setData(Qt::UserRole, rows.value(r, idColumn));
            SG_Main->setItem(r, 0, no);
            for (int c = 0; c < fields.size(); ++c) {
                auto* cell = new QTableWidgetItem(cellText(r, c));
                cell->setTextAlignment(Qt::AlignCenter);
                if (negativeCount(fields[c], rows.value(r, at[c]))) cell->setForeground(ui::readableRed());
                SG_Main->setItem(r, c + 1, cell);
            }
        }
        paintRows();
        fitContentColumns(n > 0);
        return;
    }
    LV_Main->setUpdatesEnabled(false);
    LV_Main->clear();
    // The list view lists the page in reverse, its first item the page's last row.
    for (int r = n - 1; r >= 0; --r) {
        QStringList texts;
        for (int c = 0; c < fields.size(); ++c) texts << cellText(r, c);
        auto* item = new QTreeWidgetItem(LV_Main, texts);
        item->setData(0, Qt::UserRole, rows.value(r, idColumn));
        // A negative quantity still to ship or receive draws the whole item red.
        bool red = false;
        for (int c = 0; c < fields.size(); ++c) red = red || negativeCount(fields[c], rows.value(r, at[c]));
        if (red)
            for (int c = 0; c < fields.size(); ++c) item->setForeground(c, ui::readableRed());
    }
    paintRows();
    LV_Main->setUpdatesEnabled(true);
    fitContentColumns(n > 0);
    if (m_iconStyle) fillIcons();
}

void TFmMyFormModal_f2::fitContentColumns(bool hasRows) {
    // Once a view, on its first page that has rows: later the widths are the user's.
    const int page = Nb_Main->currentIndex();
    if (!hasRows || (m_fittedViews & (1 << page))) return;
    QAbstractItemView* view = page == 0   ? static_cast<QAbstractItemView*>(DB_Main)
                              : page == 1 ? static_cast<QAbstractItemView*>(SG_Main)
                                          : static_cast<QAbstractItemView*>(LV_Main);
    QHeaderView* header = page == 0   ? DB_Main->horizontalHeader()
                          : page == 1 ? SG_Main->horizontalHeader()
                                      : LV_Main->header();
    m_fittedViews |= 1 << page;
    // The string grid's first column is its row number.
    const int offset = page == 1 ? 1 : 0;
    const QList<list::ColumnRow> shown = list::shownEditorRows(*ColumnSettings->LV_ListTitleSet);
    for (int c = 0; c < shown.size(); ++c)
        header->resizeSection(
            c + offset,
            list::fittedWidth(shown[c], view->model()->index(0, c + offset).data().toString(),
                              header->sectionSize(c + offset), view->sizeHintForColumn(c + offset), *view));
}

void TFmMyFormModal_f2::paintRows() {
    const bool tinted = RowTint != QColor(Qt::white);
    m_grid->rowTint = tinted ? RowTint : QColor();
    DB_Main->viewport()->update();
    // String grid: data rows alternate white (the first) and the tint.
    for (int r = 0; r < SG_Main->rowCount(); ++r)
        for (int c = 0; c < SG_Main->columnCount(); ++c)
            if (QTableWidgetItem* cell = SG_Main->item(r, c))
                cell->setBackground(tinted && r % 2 == 1 ? QBrush(RowTint) : QBrush());
    // List view: items alternate white (index 0) and the tint; each item carries its hint while
    // "显示提示" is ticked.
    const bool hints = Paging->CHB_ShowLVHit->isChecked();
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LV_Main->topLevelItem(i);
        const QString tip = hints ? ShowListTip(*item) : QString();
        for (int c = 0; c < LV_Main->columnCount(); ++c) {
            item->setBackground(c, tinted && i % 2 == 1 ? QBrush(RowTint) : QBrush());
            item->setToolTip(c, tip);
        }
    }
}

void TFmMyFormModal_f2::fillIcons() {
    LV_MainIcons->clear();
    const QIcon icon = SharedImages::icon(IconIndex, SharedImages::Large);
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = LV_Main->topLevelItem(i);
        auto* entry = new QListWidgetItem(icon, item->text(0), LV_MainIcons);
        entry->setData(Qt::UserRole, item->data(0, Qt::UserRole));
        if (Paging->CHB_ShowLVHit->isChecked()) entry->setToolTip(ShowListTip(*item));
    }
}

void TFmMyFormModal_f2::setIconStyle(bool icons, bool store) {
    m_iconStyle = icons;
    Paging->SBtn_LV_Icon->setChecked(icons);
    LV_Main->setVisible(!icons);
    LV_MainIcons->setVisible(icons);
    if (icons) fillIcons();
    if (store && traits().hasAny(BaseModuleCode, trait::CompanyTable | trait::Contact))
        m_dm.WriteRegString(QLatin1StringView(listkeys::CompanyIconStyle),
                            icons ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFmMyFormModal_f2::setRowTint(int tint, bool store) {
    static const QColor Tints[4] = {QColor(Qt::white), QColor(0xE1, 0xF0, 0xFF), QColor(0xFF, 0xEC, 0xCE),
                                    QColor(0xEE, 0xEE, 0xEE)};
    if (tint < 0 || tint > 3) tint = 1;
    RowTint = Tints[tint];
    QRadioButton* buttons[4] = {ColumnSettings->RBtn_ListOrTreeWhite, ColumnSettings->RBtn_ListOrTreeBlue,
                                ColumnSettings->RBtn_ListOrTreeRed, ColumnSettings->RBtn_ListOrTreeGra};
    buttons[tint]->setChecked(true);
    if (store) m_dm.WriteRegString(QLatin1StringView(listkeys::ListColor), QString::number(tint));
    paintRows();
}

QString TFmMyFormModal_f2::ShowListTip(const QTreeWidgetItem& item) const {
    const QTreeWidgetItem* header = LV_Main->headerItem();
    const auto caption = [header](int column) { return header ? header->text(column) : QString(); };
    QString tip = u8("【") + caption(0) + u8("】：") + item.text(0) + QStringLiteral("   ");
    for (int c = 1; c < LV_Main->columnCount(); ++c)
        if (!item.text(c).trimmed().isEmpty())
            tip += u8("【") + caption(c) + u8("】：") + item.text(c) + u'\n';
    tip.chop(1);
    return tip;
}

void TFmMyFormModal_f2::sortGrid(int column) {
    // Every click on a title flips the direction: the first sorts descending.
    SortAscending = !SortAscending;
    TDM::SortStringGrid(*SG_Main, column, SortAscending, 0);
    paintRows();
}

void TFmMyFormModal_f2::closeEvent(QCloseEvent* event) {
    if (Hosted) {
        event->ignore();
        return;
    }
    // The window goes with its own tab and open-module entry, whichever tab is current.
    m_dm.AddOrCloseModuleTab(ModuleCaption, this, 0);
    setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

bool TFmMyFormModal_f2::focusNextPrevChild(bool next) {
    return ui::focusInReadingOrder(*this, next) || QWidget::focusNextPrevChild(next);
}

bool TFmMyFormModal_f2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DB_Main->viewport() && event->type() == QEvent::Wheel) {
        // One notch moves one record: down to the next, up to the previous.
        auto* wheel = static_cast<QWheelEvent*>(event);
        m_wheelRest += wheel->angleDelta().y();
        const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
        m_wheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
        if (notches != 0 && m_grid->rowCount() > 0) {
            const QModelIndex current = DB_Main->currentIndex();
            const int row =
                std::clamp((current.isValid() ? current.row() : 0) - notches, 0, m_grid->rowCount() - 1);
            DB_Main->setCurrentIndex(m_grid->index(row, qMax(0, current.column())));
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WindowHosts::runSearch() {
    w.Search->tidySearchText();
    w.m_state.searchMode = 1;
    w.m_state.paging.startSelection();
    w.RefreshList(0);
}

void TFmMyFormModal_f2::toggleSearchPanel() {
    const bool show = !Search->isVisible();
    Search->setOpen(show);
    action(QStringLiteral("MMN_S_SingleSear"))->setChecked(show);
    TBtn_Search->setVisible(!show);
    m_dm.WriteRegString(QLatin1StringView(listkeys::ListSearch),
                        show ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFmMyFormModal_f2::showDayView() {
    TV_Left_Usally->setCurrentItem(nullptr);
    TV_Left->setCurrentItem(nullptr);
    m_state.dateColumn = QStringLiteral("DDATE");
    const QDate day = today();
    loadRange(day, day, m_state.dateColumn);
    ColumnSettings->Mm_PrSetCapt->setText(printCaption(ModuleCaption + u8("\r")));
}

QString TFmMyFormModal_f2::printCaption(const QString& head) const {
    return head + u8("制表人:") + UserName + u8("  制表日期:") +
           today().toString(QStringLiteral("yyyy-MM-dd"));
}

void TFmMyFormModal_f2::ReloadList() {
    const auto status = [this](const char* column, const char* pattern) {
        m_state.searchMode = 2;
        m_state.paging.startSelection();
        m_state.statusSelection = ListSelection::value(QLatin1StringView(column), u8(pattern));
        loadSelection(m_state.statusSelection, QStringLiteral("DDATE"));
        ColumnSettings->Mm_PrSetCapt->setText(printCaption(ModuleCaption));
    };
    const int code = ModuleCode;
    const ListTraitRow& facts = traits().list(code);
    const QDate day = today();
    switch (facts.openOn) {
        case listtrait::OpenOn::Status:
            return status(facts.statusColumn, facts.statusValue ? facts.statusValue : "");
        case listtrait::OpenOn::ThisMonth:
            // These lists open on this month with the date bar open on it, so the user sees why the
            // list is short and how to reach the other months and the category tree.
            Pnl_Left->hide();
            DateBar->show();
            Tbtn_Calendar->hide();
            TV_Left_Usally->hide();
            Tbtn_ViewLeftTree->show();
            return DateBar->showView(list::MonthView);
        case listtrait::OpenOn::Today:
            return loadRange(day, day, m_state.dateColumn);
        case listtrait::OpenOn::Everything:
            m_state.searchMode = 1;
            m_state.paging.startSelection();
            return RefreshList(0);
        case listtrait::OpenOn::Usual:
            break;
    }
    if (traits().has(code, trait::Company)) {
        if (TV_Left_Usally->topLevelItemCount() > 0) {
            TV_Left_Usally->setCurrentItem(TV_Left_Usally->topLevelItem(0));
            Shortcuts->applyUsualNode(TV_Left_Usally->topLevelItem(0)->data(0, Qt::UserRole).toInt());
        }
        return;
    }
    loadRange(monday(day), monday(day).addDays(6), m_state.dateColumn);
}

void TFmMyFormModal_f2::loadRange(const QDate& begin, const QDate& end, const QString& dateColumn) {
    m_state.rangeBegin = begin;
    m_state.rangeEnd = end;
    // The pickers show the range every date load uses.
    const QSignalBlocker blockBegin(DateBar->DTP_beginCal), blockEnd(DateBar->DTP_EndCal);
    DateBar->DTP_beginCal->setDate(begin);
    DateBar->DTP_EndCal->setDate(end);
    m_state.searchMode = 3;
    m_state.paging.startSelection();
    ui::BusyCursor busy;
    loadSelection(ListSelection::allCategories(), dateColumn);
}

std::optional<ListSelection> TFmMyFormModal_f2::currentSelection() {
    switch (m_state.searchMode) {
        case 0: {
            QTreeWidgetItem* node = TV_Left->currentItem();
            if (!node) return std::nullopt;
            return ListSelection::category(SortNoField, Pane->nodeCode(node));
        }
        case 1:
            return Search->selection();
        case 2:
            return m_state.statusSelection;
        default:
            return ListSelection::allCategories();
    }
}

void TFmMyFormModal_f2::RefreshList(int mode) {
    if (mode == 10) {
        m_state.rangeBegin = m_state.rangeEnd = today();
        m_state.searchMode = 3;
        m_state.paging.startSelection();
        loadSelection(ListSelection::allCategories(), QStringLiteral("DDATE"));
        return;
    }
    if (m_state.searchMode == 3 && TV_Left_Usally->isVisible() && TV_Left_Usally->currentItem() &&
        TV_Left_Usally->currentItem()->data(0, Qt::UserRole).toInt() >= 0)
        return Shortcuts->applyUsualNode(TV_Left_Usally->currentItem()->data(0, Qt::UserRole).toInt());
    const auto selection = currentSelection();
    if (!selection) return;
    ui::BusyCursor busy;
    loadSelection(*selection, m_state.searchMode == 3 ? m_state.dateColumn : QStringLiteral("DDATE"));
    if (m_state.searchMode == 1)
        ColumnSettings->Mm_PrSetCapt->setText(Search->columnCaption() + u8("查询[") + ModuleCaption +
                                              u8("]\r") + printCaption(QString()));
    else if (m_state.searchMode == 0 && TV_Left->currentItem())
        ColumnSettings->Mm_PrSetCapt->setText(
            printCaption(TV_Left->currentItem()->text(0) + u'[' + ModuleCaption + u8("]\r")));
}

void TFmMyFormModal_f2::LoadByCategory() {
    QTreeWidgetItem* node = TV_Left->currentItem();
    if (!node) return;
    m_state.searchMode = 0;
    m_state.paging.startSelection();
    RefreshList(0);
}

void TFmMyFormModal_f2::showView(int page, bool store) {
    Nb_Main->setCurrentIndex(page);
    Paging->showFor(page);
    if (store)
        m_dm.WriteRegString(
            QLatin1StringView(traits().list(BaseModuleCode).ownViewKey ? listkeys::ProductListStyle
                                                                       : listkeys::ListStyle),
            QString::number(page));
    PrepareView(true);
    RefreshList(0);
}

namespace list {

void registerWindows(WindowRegistry& registry) {
    registry.addListWindow(0, [](TDM& dm, const ModuleContext& context) -> QWidget* {
        return new TFmMyFormModal_f2(dm, context);
    });
    registerCategoryReorder(registry);
}

}  // namespace list
