#include "lookup/tfmbaseinfoset.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lists/listsorting.h"
#include "lookup/lookuplists.h"
#include "lookup/lookupmessages.h"
#include "query/clientbatch.h"
#include "query/clientcoremessages.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace {

constexpr int AddRight = 11;
constexpr int EditRight = 12;
constexpr int DeleteRight = 13;
// More nodes than this: only the first is opened.
constexpr int ExpandAllLimit = 24;
const char* const TableName = "TllMyBaseInfo";

// The records and contacts that carry the categories of a calling module.
struct CategoryUsers {
    int moduleA, moduleB;
    const char* records;
    const char* contacts;
};
const CategoryUsers categoryUsers[] = {
    {6061, 6067, "tlcustomercom", "tlcustlm"},
    {6066, 6068, "tlsalecustom", "tlsalelm"},
    {6069, 7002, "tjsupplcust", "tlsuppllm"},
    {7003, 7003, "qdhproductinfo", nullptr},
};

const CategoryUsers* usersOf(int module) {
    for (const CategoryUsers& u : categoryUsers)
        if (u.moduleA == module || u.moduleB == module) return &u;
    return nullptr;
}

QToolButton* toolButton(const char* name, const char* text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(text));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QPushButton* pushButton(const char* name, const char* text, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit* lineEdit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Every node in display order (depth first).
QList<QTreeWidgetItem*> allNodes(const QTreeWidget& tree) {
    QList<QTreeWidgetItem*> out;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) out << *it;
    return out;
}

}  // namespace

TFmBaseInfoSet::TFmBaseInfoSet(TDM& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_save(dm.dmNormal().pool(), {.table = "TllMyBaseInfo", .idColumn = "IDinfo", .counter = -1002}) {
    setObjectName(QStringLiteral("FmBaseInfoSet"));
    setWindowTitle(QStringLiteral("常用下拉选项设置"));
    showDeleteNotice = [this] { m_dm.ShowDeleteTool(); };

    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    TBtn_Close = toolButton("TBtn_Close", "关闭", this);
    TBtn_Refresh = toolButton("TBtn_Refresh", "刷新", this);
    TBtn_New = toolButton("TBtn_New", "新增", this);
    TBtn_Mod = toolButton("TBtn_Mod", "修改", this);
    TBtn_Del = toolButton("TBtn_Del", "删除", this);
    TBtn_Search = toolButton("TBtn_Search", "查找", this);
    TBtn_Search->setCheckable(true);
    TBtn_Search->hide();
    for (QToolButton* b : {TBtn_New, TBtn_Mod, TBtn_Del, TBtn_Search, TBtn_Refresh, TBtn_Close})
        bar->addWidget(b);
    bar->addStretch();
    root->addLayout(bar);

    auto* body = new QHBoxLayout;
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("Pnl_Left"));
    auto* leftBox = new QVBoxLayout(left);
    leftBox->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    Edt_SearchType = lineEdit("Edt_SearchType", left);
    Edt_SearchType->setPlaceholderText(QStringLiteral("名称查询"));
    SBtn_SearchType = pushButton("SBtn_SearchType", "查询", left);
    searchRow->addWidget(Edt_SearchType);
    searchRow->addWidget(SBtn_SearchType);
    leftBox->addLayout(searchRow);
    TabCtrl_Type = new QTabBar(left);
    TabCtrl_Type->setObjectName(QStringLiteral("TabCtrl_Type"));
    TabCtrl_Type->addTab(QStringLiteral("下拉选项"));
    TabCtrl_Type->addTab(QStringLiteral("分类树"));
    leftBox->addWidget(TabCtrl_Type);
    LV_Left = new QTreeWidget(left);
    LV_Left->setObjectName(QStringLiteral("LV_Left"));
    LV_Left->setRootIsDecorated(false);
    LV_Left->setHeaderLabels({QString(), QStringLiteral("名称"), QStringLiteral("归类")});
    LV_Left->setColumnWidth(0, 24);
    LV_Left->setColumnWidth(1, 150);
    leftBox->addWidget(LV_Left);
    body->addWidget(left, 2);

    auto* right = new QVBoxLayout;
    Pnl_RightTop = new QWidget(this);
    Pnl_RightTop->setObjectName(QStringLiteral("Pnl_RightTop"));
    auto* editRow = new QHBoxLayout(Pnl_RightTop);
    editRow->setContentsMargins(0, 0, 0, 0);
    editRow->addWidget(new QLabel(QStringLiteral("内容："), Pnl_RightTop));
    Edt_BaseInfo = lineEdit("Edt_BaseInfo", Pnl_RightTop);
    BitBtn_Save = pushButton("BitBtn_Save", "保存", Pnl_RightTop);
    editRow->addWidget(Edt_BaseInfo, 1);
    editRow->addWidget(BitBtn_Save);
    Pnl_RightTop->hide();
    right->addWidget(Pnl_RightTop);

    m_pages = new QStackedWidget(this);
    LV_Main = new QTreeWidget(m_pages);
    LV_Main->setObjectName(QStringLiteral("LV_Main"));
    LV_Main->setRootIsDecorated(false);
    LV_Main->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("内容")});
    LV_Main->setHeaderHidden(true);
    LV_Main->setColumnWidth(0, 40);
    TV_main = new QTreeWidget(m_pages);
    TV_main->setObjectName(QStringLiteral("TV_main"));
    TV_main->setHeaderHidden(true);
    m_pages->addWidget(LV_Main);
    m_pages->addWidget(TV_main);
    right->addWidget(m_pages, 1);

    Pnl_Sear = new QWidget(this);
    Pnl_Sear->setObjectName(QStringLiteral("Pnl_Sear"));
    auto* searRow = new QHBoxLayout(Pnl_Sear);
    searRow->setContentsMargins(0, 0, 0, 0);
    searRow->addWidget(new QLabel(QStringLiteral("查找："), Pnl_Sear));
    Edit_Search = lineEdit("Edit_Search", Pnl_Sear);
    Sbtn_Search = pushButton("Sbtn_Search", "查找", Pnl_Sear);
    searRow->addWidget(Edit_Search, 1);
    searRow->addWidget(Sbtn_Search);
    Pnl_Sear->hide();
    right->addWidget(Pnl_Sear);
    body->addLayout(right, 3);
    root->addLayout(body, 1);

    m_contextMenu = new QMenu(this);
    m_contextMenu->addAction(QStringLiteral("新增"), this, &TFmBaseInfoSet::newEntry);
    m_contextMenu->addAction(QStringLiteral("修改"), this, &TFmBaseInfoSet::changeEntry);
    m_contextMenu->addAction(QStringLiteral("删除"), this, &TFmBaseInfoSet::deleteEntry);
    m_contextMenu->addAction(QStringLiteral("仅删除树形分类选中项(不含子项)"), this,
                             &TFmBaseInfoSet::deleteCategoryOnly);
    for (QTreeWidget* list : {LV_Main, TV_main}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& at) { m_contextMenu->popup(list->viewport()->mapToGlobal(at)); });
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
    m_deleteMenu = new QMenu(this);
    m_deleteMenu->addAction(QStringLiteral("取消操作"));
    m_deleteMenu->addAction(QStringLiteral("确定删除"), this, &TFmBaseInfoSet::deleteEntry);
    connect(TBtn_Del, &QToolButton::released, this,
            [this] { m_deleteMenu->popup(TBtn_Del->mapToGlobal(QPoint(0, TBtn_Del->height()))); });

    connect(TBtn_Close, &QToolButton::clicked, this, [this] {
        if (isAdministration())
            close();
        else
            choose();
    });
    connect(TBtn_Refresh, &QToolButton::clicked, this, &TFmBaseInfoSet::refreshKinds);
    connect(TBtn_New, &QToolButton::clicked, this, &TFmBaseInfoSet::newEntry);
    connect(TBtn_Mod, &QToolButton::clicked, this, &TFmBaseInfoSet::changeEntry);
    connect(TBtn_Search, &QToolButton::toggled, this, [this](bool on) {
        Pnl_Sear->setVisible(on);
        if (on) Edit_Search->setFocus();
    });
    connect(BitBtn_Save, &QPushButton::clicked, this, &TFmBaseInfoSet::save);
    connect(Edt_BaseInfo, &QLineEdit::returnPressed, this, &TFmBaseInfoSet::save);
    connect(Sbtn_Search, &QPushButton::clicked, this, &TFmBaseInfoSet::search);
    connect(Edit_Search, &QLineEdit::returnPressed, this, &TFmBaseInfoSet::search);
    connect(SBtn_SearchType, &QPushButton::clicked, this, &TFmBaseInfoSet::searchKinds);
    connect(Edt_SearchType, &QLineEdit::returnPressed, this, &TFmBaseInfoSet::searchKinds);
    connect(TabCtrl_Type, &QTabBar::currentChanged, this, &TFmBaseInfoSet::refreshKinds);
    connect(LV_Left, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { kindChosen(item); });
    connect(LV_Left->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        ListSorting::ListViewColumnClick(m_sortColumn, m_ascending, *LV_Left, column);
    });
    for (QTreeWidget* list : {LV_Main, TV_main}) {
        connect(list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            if (!item) return;
            storeChoice();
            if (m_editMode == EditMode::Change)
                Edt_BaseInfo->setText(item->text(item->treeWidget() == LV_Main ? 1 : 0));
        });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] {
            if (isAdministration())
                changeEntry();
            else
                choose();
        });
    }
    // With many nodes only the chosen branch opens.
    connect(TV_main, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && TV_main->property("autoExpand").toBool()) item->setExpanded(true);
    });
}

TFmBaseInfoSet::~TFmBaseInfoSet() = default;

TFmBaseInfoSet* TFmBaseInfoSet::openAdministration(TDM& dm, QWidget* parent) {
    static QPointer<TFmBaseInfoSet> open;
    if (!open) {
        open = new TFmBaseInfoSet(dm, parent);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->TypeId = 0;
        open->Mode = -1;
    }
    open->show();
    open->raise();
    return open;
}

std::optional<QString> TFmBaseInfoSet::nextChildCode(const QString& parent, const QStringList& codes) {
    QList<int> used;
    QString last;
    for (const QString& c : codes) {
        if (c.size() != parent.size() + 2 || !c.startsWith(parent)) continue;
        used << c.right(2).toInt();
        if (last.isEmpty() || c > last) last = c;
    }
    if (used.size() > 98) return std::nullopt;
    int next = last.isEmpty() ? 1 : last.right(2).toInt() + 1;
    // Past 99, or a child whose code is no number: the first free number.
    if (next > 99 || used.contains(next))
        for (next = 1; used.contains(next); ++next) {
        }
    return parent + QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
}

void TFmBaseInfoSet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_prepared) prepare();
}

void TFmBaseInfoSet::prepare() {
    m_prepared = true;
    m_rights = m_dm.GetModuleRights(ModuleCode);
    if (isAdministration()) {
        resize(760, 578);
        refreshKinds();
        return;
    }
    resize(370, 480);
    findChild<QWidget*>(QStringLiteral("Pnl_Left"))->hide();
    TBtn_Refresh->hide();
    TBtn_Search->show();
    TBtn_Close->setText(QStringLiteral("选定"));
    m_type = TypeId;
    m_treeKind = Mode == 3;
    showPage(m_treeKind);
    if (m_treeKind)
        buildTree(AuthSortNo);
    else
        loadOptions();
}

void TFmBaseInfoSet::done(int result) {
    // A picker closes with OK however it is closed once an entry was chosen: the opener reads the
    // last choice. Closed before any choice, it is cancelled, so that the opener's field keeps what
    // it held (an empty choice would blank it).
    const bool chosen = !ChosenName.isEmpty();
    QDialog::done(isAdministration() ? result : int(chosen ? QDialog::Accepted : QDialog::Rejected));
}

bool TFmBaseInfoSet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !isAdministration() &&
            (watched == LV_Main || watched == TV_main)) {
            choose();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        for (QTreeWidget* list : {LV_Main, TV_main})
            if (watched == list->viewport() &&
                !list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                newEntry();
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFmBaseInfoSet::onTreePage() const {
    return m_pages->currentWidget() == TV_main;
}

void TFmBaseInfoSet::showPage(bool tree) {
    m_pages->setCurrentWidget(tree ? static_cast<QWidget*>(TV_main) : LV_Main);
}

void TFmBaseInfoSet::refreshKinds() {
    const int kind = TabCtrl_Type->currentIndex() == 1 ? 3 : 2;
    loadKinds(QStringLiteral("SELECT * FROM TllMyBaseInfoSet WHERE iFieldType=%1 ORDER BY sSerNo").arg(kind),
              QString());
}

void TFmBaseInfoSet::searchKinds() {
    const QString text = Edt_SearchType->text().trimmed();
    if (text.isEmpty()) return;
    loadKinds(
        QStringLiteral("SELECT * FROM TllMyBaseInfoSet WHERE  (sBaseInfo LIKE :sBaseInfo OR  sSerNo LIKE "
                       ":asSerNo ) ORDER BY iTypeID"),
        u'%' + text + u'%');
}

void TFmBaseInfoSet::loadKinds(const QString& statement, const QString& pattern) {
    TClientQuery& q = m_dm.dmNormal().cltQuery3;
    q.Close();
    q.SQL = statement;
    if (!pattern.isEmpty()) {
        q.param(u"sBaseInfo") = pattern;
        q.param(u"asSerNo") = pattern;
    }
    if (!q.tryOpen(client::msg::EditorKindsFailed, this)) return;
    LV_Left->clear();
    for (; !q.Eof(); q.Next()) {
        const int kind = int(q.field(u"iFieldType").asInteger());
        auto* item = new QTreeWidgetItem(
            LV_Left, {QString(), q.field(u"sBaseInfo").asString(), q.field(u"sSerNo").asString()});
        item->setIcon(0, style()->standardIcon(kind == 3 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
        item->setData(0, IdRole, int(q.field(u"iTypeID").asInteger()));
        item->setData(0, KindRole, kind);
    }
    q.Close();
}

void TFmBaseInfoSet::kindChosen(QTreeWidgetItem* item) {
    if (!item) return;
    m_type = item->data(0, IdRole).toInt();
    m_save.forget();
    m_treeKind = item->data(0, KindRole).toInt() == 3;
    showPage(m_treeKind);
    if (m_treeKind)
        buildTree(QString());
    else
        loadOptions();
}

void TFmBaseInfoSet::loadOptions() {
    TClientQuery& q = m_dm.dmNormal().cltQuery3;
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM TllMyBaseInfo WHERE iTypeID=:aiTypeID ORDER BY IDinfo DESC");
    q.param(u"aiTypeID") = m_type;
    if (!q.tryOpen(client::msg::EditorOptionsFailed, this)) return;
    LV_Main->clear();
    // Every second row in the light blue of the stored colour $FFF0E1.
    const QColor banded(0xE1, 0xF0, 0xFF);
    for (int n = 1; !q.Eof(); q.Next(), ++n) {
        auto* item = new QTreeWidgetItem(LV_Main, {QString::number(n), q.field(u"sName").asString()});
        item->setData(0, IdRole, int(q.field(u"IDinfo").asInteger()));
        const QColor colour = n % 2 == 0 ? banded : QColor(Qt::white);
        item->setBackground(0, colour);
        item->setBackground(1, colour);
    }
    q.Close();
}

void TFmBaseInfoSet::buildTree(const QString& below) {
    TV_main->setProperty("autoExpand", false);
    TV_main->clear();
    m_nodeCodes.clear();
    QStringList codes;
    if (!m_dm.BuildSortNoTree(*TV_main, 0, QString::fromLatin1(TableName), QStringLiteral("sSortNo"),
                              QStringLiteral("sName"), codes, m_type, nullptr, below, 0, this))
        return;
    m_nodeCodes = codes;
    const QList<QTreeWidgetItem*> nodes = allNodes(*TV_main);
    if (nodes.size() > ExpandAllLimit) {
        nodes.first()->setExpanded(true);
        TV_main->setProperty("autoExpand", true);
        // Where the tree opens, not a choice of the user's.
        const QSignalBlocker quiet(TV_main);
        TV_main->setCurrentItem(nodes.at(1));
        nodes.at(1)->setExpanded(true);
        if (Pnl_Sear->isVisible()) Edit_Search->setFocus();
    } else if (!nodes.isEmpty()) {
        TV_main->expandRecursively(TV_main->indexFromItem(nodes.first()));
    }
}

QTreeWidgetItem* TFmBaseInfoSet::currentNode() const {
    QTreeWidgetItem* item = TV_main->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

QString TFmBaseInfoSet::codeOf(QTreeWidgetItem* node) const {
    const qsizetype at = allNodes(*TV_main).indexOf(node);
    return at >= 0 && at < m_nodeCodes.size() ? m_nodeCodes.at(at) : QString();
}

void TFmBaseInfoSet::storeChoice() {
    if (onTreePage()) {
        if (QTreeWidgetItem* node = currentNode()) {
            ChosenName = node->text(0);
            ChosenSortNo = codeOf(node);
            ChosenId = node->data(0, IdRole).toInt();
        }
    } else if (QTreeWidgetItem* item = LV_Main->currentItem()) {
        ChosenName = item->text(1);
        ChosenId = item->data(0, IdRole).toInt();
    }
}

void TFmBaseInfoSet::choose() {
    storeChoice();
    if (!isAdministration()) accept();
}

bool TFmBaseInfoSet::personalRefused(bool deleting) {
    if (!PersonalModule || RightsCheck::isAdministrator(m_dm.CurrentUserName)) return false;
    ui::Dialogs::show(this, deleting ? client::msg::EditorPersonalDelete : client::msg::EditorPersonalEdit);
    return true;
}

bool TFmBaseInfoSet::selectKindForAdministration(bool deleting) {
    if (!isAdministration()) return true;
    QTreeWidgetItem* kind = LV_Left->currentItem();
    if (!kind) {
        ui::Dialogs::show(this,
                          deleting ? client::msg::EditorDeleteChooseKind : client::msg::EditorChooseKind);
        return false;
    }
    m_type = kind->data(0, IdRole).toInt();
    return true;
}

void TFmBaseInfoSet::newEntry() {
    if (onTreePage() && !RightsCheck::granted(m_rights, AddRight)) {
        ui::Dialogs::show(this, client::msg::EditorNoAddRight);
        return;
    }
    Pnl_RightTop->show();
    BitBtn_Save->setText(QStringLiteral("保存"));
    Edt_BaseInfo->clear();
    Edt_BaseInfo->setFocus();
    m_editMode = EditMode::Add;
    m_save.forget();
}

void TFmBaseInfoSet::changeEntry() {
    if (onTreePage() && !RightsCheck::granted(m_rights, EditRight)) {
        ui::Dialogs::show(this, client::msg::EditorNoEditRight);
        return;
    }
    Pnl_RightTop->show();
    m_editMode = EditMode::Change;
    if (onTreePage()) {
        if (QTreeWidgetItem* node = currentNode()) Edt_BaseInfo->setText(node->text(0));
    } else if (QTreeWidgetItem* item = LV_Main->currentItem()) {
        Edt_BaseInfo->setText(item->text(1));
    }
}

bool TFmBaseInfoSet::hasDuplicate(const QString& text) {
    TClientQuery& q = m_dm.dmNormal().cltQuery3;
    q.Close();
    q.SQL = QStringLiteral("SELECT * FROM TllMyBaseInfo WHERE (iTypeID =:TypeID) AND (sName=:Name)");
    q.param(u"TypeID") = m_type;
    q.param(u"Name") = text;
    if (!q.tryOpen(client::msg::EditorOptionsFailed, this)) return false;
    const bool found = !q.Eof();
    q.Close();
    return found;
}

void TFmBaseInfoSet::save() {
    if (personalRefused(false) || !selectKindForAdministration(false)) return;
    const bool tree = onTreePage();
    const QString text = Edt_BaseInfo->text().trimmed();
    TClientQuery& q = m_dm.dmNormal().cltQuery3;
    if (m_editMode == EditMode::Add) {
        if (tree && !m_dm.HasRight(m_rights, AddRight, 0, this)) return;
        if (text.isEmpty()) {
            ui::Dialogs::show(this, client::msg::EditorTypeText);
            return;
        }
        if (hasDuplicate(text) && !ui::Dialogs::ask(this, client::msg::EditorDuplicateAdd, {text})) return;
        if (!tree) {
            // An option typed again after a press whose answer was lost is that press's option.
            if (!saveEntry(
                    [&](ClientBatch& batch, const EntrySave::Entry& e) {
                        ClientParams& p =
                            e.inserting
                                ? batch.add(QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,"
                                                           "sName) VALUES (:Dinfo,:TypeID,:Name)"))
                                : batch.add(QStringLiteral("UPDATE TllMyBaseInfo SET iTypeID=:TypeID,"
                                                           "sName=:Name WHERE IDinfo=:Dinfo"),
                                            ClientBatch::MustChangeRow);
                        p[u"Dinfo"] = e.id;
                        p[u"TypeID"] = m_type;
                        p[u"Name"] = text;
                    },
                    client::msg::EditorSaveFailed))
                return;
            Edt_BaseInfo->clear();
            loadOptions();
            return;
        }
        QString parent;
        if (QTreeWidgetItem* node = currentNode()) {
            parent = codeOf(node);
        } else if (TV_main->topLevelItemCount() == 0) {
            if (AuthSortNo == LookupLists::NoCategory() || AuthSortName == LookupLists::NoGrantLabel()) {
                ui::Dialogs::show(this, client::msg::EditorNoGrant);
                return;
            }
            parent = QStringLiteral("00");
        } else {
            ui::Dialogs::show(this, client::msg::EditorChooseParent);
            return;
        }
        if (addCategory(parent, Edt_BaseInfo->text())) buildTree(AuthSortNo);
        return;
    }
    if (m_editMode != EditMode::Change) return;
    if (tree && !m_dm.HasRight(m_rights, EditRight, 0, this)) return;
    QTreeWidgetItem* option = LV_Main->currentItem();
    if (!tree && !option) {
        ui::Dialogs::show(this, client::msg::EditorChooseOption);
        return;
    }
    if (text.isEmpty()) {
        ui::Dialogs::show(this, client::msg::EditorTypeChange);
        return;
    }
    if (hasDuplicate(text) && !ui::Dialogs::ask(this, client::msg::EditorDuplicateChange, {text})) return;
    if (!tree) {
        q.Close();
        q.SQL = QStringLiteral("UPDATE TllMyBaseInfo SET iTypeID=:TypeID,sName=:Name WHERE IDinfo=:Dinfo");
        q.param(u"TypeID") = m_type;
        q.param(u"Name") = text;
        q.param(u"Dinfo") = option->data(0, IdRole).toInt();
        if (!q.tryExecSQL(client::msg::EditorSaveFailed, this)) return;
        Edt_BaseInfo->clear();
        loadOptions();
        return;
    }
    QTreeWidgetItem* node = currentNode();
    if (!node) {
        ui::Dialogs::show(this, client::msg::EditorChooseCategory);
        return;
    }
    if (renameCategory(codeOf(node), text)) buildTree(AuthSortNo);
}

bool TFmBaseInfoSet::addCategory(const QString& parent, const QString& name) {
    TClientQuery& q = m_dm.dmNormal().cltQuery3;
    q.Close();
    q.SQL = QStringLiteral(
        "SELECT sSortNo FROM TllMyBaseInfo WHERE sSortNo LIKE :asSortNo AND iTypeId=:aiTypeID ORDER BY "
        "sSortNo");
    q.param(u"asSortNo") = QString(parent + u'%');
    q.param(u"aiTypeID") = m_type;
    if (!q.tryOpen(client::msg::EditorCodesFailed, this)) return false;
    QStringList codes;
    for (; !q.Eof(); q.Next()) codes << q.field(u"sSortNo").asString();
    q.Close();
    const std::optional<QString> code = nextChildCode(parent, codes);
    if (!code) {
        ui::Dialogs::show(this, client::msg::EditorTooManyChildren);
        return false;
    }
    // A category typed again after a press whose answer was lost is that press's category: found
    // stored, it keeps its code and takes the name typed now.
    return saveEntry(
        [&](ClientBatch& batch, const EntrySave::Entry& e) {
            ClientParams& p = e.inserting
                                  ? batch.add(QStringLiteral("INSERT INTO TllMyBaseInfo(sName,sSortNo,IDinfo,"
                                                             "iTypeID) VALUES (:asName,:asSortNo,:aIDinfo,"
                                                             ":aiTypeID)"))
                                  : batch.add(QStringLiteral("UPDATE TllMyBaseInfo SET sName=:asName WHERE "
                                                             "IDinfo=:aIDinfo AND iTypeID=:aiTypeID"),
                                              ClientBatch::MustChangeRow);
            p[u"asName"] = name;
            if (e.inserting) p[u"asSortNo"] = *code;
            p[u"aIDinfo"] = e.id;
            p[u"aiTypeID"] = m_type;
        },
        client::msg::EditorAddFailed);
}

bool TFmBaseInfoSet::saveEntry(const EntrySave::Build& build, const ui::MessageText& failure) {
    EntrySave::Outcome saved;
    if (!QueryFailure::guard([&] { saved = m_save.save(0, QString(), build); }, &failure, this)) return false;
    if (saved.result == EntrySave::Result::NoCounter) {
        ui::Dialogs::show(this, failure);
        return false;
    }
    if (saved.result == EntrySave::Result::SavedEarlier)
        ui::Dialogs::show(this, client::msg::EarlierBatchStored);
    return true;
}

bool TFmBaseInfoSet::renameCategory(const QString& code, const QString& name) {
    ClientBatch batch(m_dm.dmNormal().pool());
    ClientParams& category = batch.add(
        QStringLiteral("UPDATE TllMyBaseInfo SET sName=:Para1 WHERE (sSortNo=:Para2) AND (iTypeID=:TypeID)"));
    category[u"Para1"] = name;
    category[u"Para2"] = code;
    category[u"TypeID"] = m_type;
    const CategoryUsers* users = usersOf(CallingModule);
    if (!users) return batch.tryExec(client::msg::EditorRenameFailed, this);
    // The category and the names its records carry change together or not at all.
    for (const char* table : {users->records, users->contacts}) {
        if (!table) continue;
        ClientParams& records =
            batch.add(QStringLiteral("UPDATE %1 SET sSortName=:asSortName WHERE (sSortNo=:asSortNo)")
                          .arg(QLatin1String(table)));
        records[u"asSortName"] = name;
        records[u"asSortNo"] = code;
    }
    return batch.tryExec(client::msg::EditorRenameRecordsFailed, this);
}

void TFmBaseInfoSet::deleteEntry() {
    if (personalRefused(true)) return;
    const bool tree = onTreePage();
    if (tree && !RightsCheck::granted(m_rights, DeleteRight)) {
        ui::Dialogs::show(this, client::msg::EditorNoDeleteRight);
        return;
    }
    if (!selectKindForAdministration(true)) return;
    TClientQuery& q = m_dm.dmNormal().cltQuery3;
    if (!tree) {
        QTreeWidgetItem* option = LV_Main->currentItem();
        if (!option) {
            ui::Dialogs::show(this, client::msg::EditorDeleteChooseOption);
            return;
        }
        showDeleteNotice();
        q.Close();
        q.SQL = QStringLiteral("DELETE FROM TllMyBaseInfo WHERE IDinfo=:Dinfo");
        q.param(u"Dinfo") = option->data(0, IdRole).toInt();
        if (!q.tryExecSQL(client::msg::EditorDeleteFailed, this)) return;
        delete option;
        return;
    }
    QTreeWidgetItem* node = currentNode();
    if (!node) {
        ui::Dialogs::show(this, client::msg::EditorDeleteChooseCategory);
        return;
    }
    if (!ui::Dialogs::ask(this, client::msg::EditorDeleteSubtree, {node->text(0)})) return;
    showDeleteNotice();
    q.Close();
    q.SQL = QStringLiteral("DELETE FROM TllMyBaseInfo WHERE sSortNo LIKE :SortNo AND iTypeID=:TypeID");
    q.param(u"SortNo") = QString(codeOf(node) + u'%');
    q.param(u"TypeID") = m_type;
    if (!q.tryExecSQL(client::msg::EditorDeleteFailed, this)) return;
    Edt_BaseInfo->clear();
    buildTree(AuthSortNo);
}

void TFmBaseInfoSet::deleteCategoryOnly() {
    if (personalRefused(true)) return;
    const bool tree = onTreePage();
    if (tree && !RightsCheck::granted(m_rights, DeleteRight)) {
        ui::Dialogs::show(this, client::msg::EditorNoDeleteRight);
        return;
    }
    if (!selectKindForAdministration(true)) return;
    if (!tree) {
        ui::Dialogs::show(this, client::msg::EditorTreeOnly);
        return;
    }
    QTreeWidgetItem* node = currentNode();
    if (!node) {
        ui::Dialogs::show(this, client::msg::EditorDeleteChooseCategory);
        return;
    }
    // A root goes last: its children would be left without a parent in the tree.
    if (!node->parent() && allNodes(*TV_main).size() > 1) {
        ui::Dialogs::show(this, client::msg::EditorDeleteRoot);
        return;
    }
    showDeleteNotice();
    TClientQuery& q = m_dm.dmNormal().cltQuery3;
    q.Close();
    q.SQL = QStringLiteral("DELETE FROM TllMyBaseInfo WHERE IDinfo=:Dinfo");
    q.param(u"Dinfo") = node->data(0, IdRole).toInt();
    if (!q.tryExecSQL(client::msg::EditorDeleteFailed, this)) return;
    buildTree(AuthSortNo);
}

void TFmBaseInfoSet::search() {
    const QString text = Edit_Search->text().trimmed();
    if (text.isEmpty()) return;
    if (!onTreePage()) {
        for (int i = 0; i < LV_Main->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = LV_Main->topLevelItem(i);
            if (item->text(1).contains(text)) {
                LV_Main->setCurrentItem(item);
                LV_Main->scrollToItem(item);
                LV_Main->setFocus();
                return;
            }
        }
        return;
    }
    for (QTreeWidgetItem* node : allNodes(*TV_main))
        if (node->text(0).contains(text)) {
            TV_main->setCurrentItem(node);
            TV_main->scrollToItem(node);
            return;
        }
}
