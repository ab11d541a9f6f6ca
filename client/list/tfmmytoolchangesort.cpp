#include "tfmmytoolchangesort.h"
#include "dm/texthelpers.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "busycursor.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "listactionmessages.h"
#include "listpanemessages.h"
#include "query/clientbatch.h"
#include "query/tclientquery.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"

namespace {

// The tree hands drops to the tool instead of moving its items: the tool writes the codes and
// rebuilds the tree from them.
class CategoryTree : public QTreeWidget {
public:
    CategoryTree(TFmmytoolChangesort& tool, QWidget* parent) : QTreeWidget(parent), m_tool(tool) {}

protected:
    void dragMoveEvent(QDragMoveEvent* event) override {
        // The view draws the drop indicator and scrolls; the tool says where a drop is taken.
        QTreeWidget::dragMoveEvent(event);
        if (!m_tool.TV_MainDragOver(event->source(), itemAt(event->position().toPoint()))) event->ignore();
    }
    void dropEvent(QDropEvent* event) override {
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        QTreeWidgetItem* dragged = currentItem();
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        m_tool.TV_MainDragDrop(event->source(), dragged, target);
    }

private:
    TFmmytoolChangesort& m_tool;
};

QToolButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1StringView(name));
    b->setText(u8(text));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace

TFmmytoolChangesort::TFmmytoolChangesort(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("TFmmytoolChangesort"));
    setWindowTitle(u8("调整分类"));
    resize(430, 560);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Pnl_Top"));
    auto* bar = new QHBoxLayout(top);
    Sbtn_Close = button(top, "Sbtn_Close", "退出");
    Sbtn_refresh = button(top, "Sbtn_refresh", "刷新");
    SBtn_DownSel = button(top, "SBtn_DownSel", "下移");
    SBtn_UpSel = button(top, "SBtn_UpSel", "上移");
    Lbl_Hint = new QLabel(u8("鼠标选中,可以拖动调整"), top);
    Lbl_Hint->setObjectName(QStringLiteral("Lbl_Hint"));
    Sbtn_AllListToSort = button(top, "Sbtn_AllListToSort", "匹配");
    for (QWidget* w : std::initializer_list<QWidget*>{Sbtn_Close, Sbtn_refresh, SBtn_DownSel, SBtn_UpSel,
                                                      Lbl_Hint, Sbtn_AllListToSort})
        bar->addWidget(w);
    bar->addStretch();
    root->addWidget(top);

    TV_Main = new CategoryTree(*this, this);
    TV_Main->setObjectName(QStringLiteral("TV_Main"));
    TV_Main->setHeaderHidden(true);
    TV_Main->setIndentation(19);
    TV_Main->setIconSize(QSize(16, 16));
    TV_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV_Main->setDragEnabled(true);
    TV_Main->setAcceptDrops(true);
    TV_Main->setDropIndicatorShown(true);
    TV_Main->setDragDropMode(QAbstractItemView::InternalMove);
    root->addWidget(TV_Main, 1);

    Lbl_Warning = new QLabel(u8("调整分类将引起所属记录变化，操作前，请先备份数据"), this);
    Lbl_Warning->setObjectName(QStringLiteral("Lbl_Warning"));
    Lbl_Warning->setStyleSheet(QStringLiteral("color: #C00000; padding: 4px;"));
    root->addWidget(Lbl_Warning);

    connect(Sbtn_Close, &QToolButton::clicked, this, &QDialog::close);
    connect(Sbtn_refresh, &QToolButton::clicked, this, &TFmmytoolChangesort::Sbtn_refreshClick);
    connect(SBtn_UpSel, &QToolButton::clicked, this, &TFmmytoolChangesort::SBtn_UpSelClick);
    connect(SBtn_DownSel, &QToolButton::clicked, this, &TFmmytoolChangesort::SBtn_DownSelClick);
    connect(Sbtn_AllListToSort, &QToolButton::clicked, this, &TFmmytoolChangesort::Sbtn_AllListToSortClick);
}

void TFmmytoolChangesort::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

void TFmmytoolChangesort::FormShow() {
    Sbtn_refreshClick();
}

void TFmmytoolChangesort::Sbtn_refreshClick() {
    if (SortTypeId <= 0) return;
    ui::BusyCursor busy;
    TV_Main->clear();
    NodeCodes.clear();
    m_dm.BuildSortNoTree(*TV_Main, 0, QStringLiteral("TllMyBaseInfo"), QStringLiteral("sSortNo"),
                         QStringLiteral("sName"), NodeCodes, SortTypeId, nullptr, GrantedSortNo, 0, this);
    if (TV_Main->topLevelItemCount() > 0) TV_Main->topLevelItem(0)->setExpanded(true);
}

int TFmmytoolChangesort::positionOf(QTreeWidgetItem* node) const {
    int position = 0;
    for (QTreeWidgetItemIterator it(TV_Main); *it; ++it, ++position)
        if (*it == node) return position;
    return -1;
}

QTreeWidgetItem* TFmmytoolChangesort::nodeAt(int position) const {
    int at = 0;
    for (QTreeWidgetItemIterator it(TV_Main); *it; ++it, ++at)
        if (at == position) return *it;
    return nullptr;
}

QString TFmmytoolChangesort::nodeCode(QTreeWidgetItem* node) const {
    const int position = positionOf(node);
    return position >= 0 && position < NodeCodes.size() ? NodeCodes.at(position) : QString();
}

reorder::CategoryRow TFmmytoolChangesort::rowOf(QTreeWidgetItem* node) const {
    return {node->data(0, Qt::UserRole).toLongLong(), nodeCode(node), node->text(0)};
}

bool TFmmytoolChangesort::run(const reorder::Plan& plan, const ui::MessageText& failure) {
    if (!reorder::plainTable(TableName)) {
        ui::Dialogs::show(this, failure);
        return false;
    }
    ClientBatch batch(m_dm.dmNormal().pool());
    reorder::addPlan(batch, plan, TableName, reorder::contactsTable(m_dm.windows().traits(), ModuleCode));
    return batch.tryExec(failure, this);
}

void TFmmytoolChangesort::SBtn_UpSelClick() {
    moveBy(-1);
}

void TFmmytoolChangesort::SBtn_DownSelClick() {
    moveBy(1);
}

void TFmmytoolChangesort::moveBy(int step) {
    QTreeWidgetItem* node = TV_Main->currentItem();
    if (!node) return ui::Dialogs::show(this, list::msg::ReorderPickFirst);
    const int position = positionOf(node);
    if (position == 0) return ui::Dialogs::show(this, list::msg::ReorderTopFixed);
    if (step < 0 && position == 1) return ui::Dialogs::show(this, list::msg::ReorderNoHigher);
    QTreeWidgetItem* other = nodeAt(position + step);
    if (!other) return ui::Dialogs::show(this, list::msg::ReorderNoLower);
    const reorder::CategoryRow selected = rowOf(node), neighbour = rowOf(other);
    bool done = false;
    {
        ui::BusyCursor busy;
        done = run(reorder::swapPlan(selected, neighbour), list::msg::ReorderSwapFailed);
    }
    if (!done) return Sbtn_refreshClick();
    // The positions keep their codes; the two categories change places.
    node->setData(0, Qt::UserRole, neighbour.id);
    node->setText(0, neighbour.name);
    other->setData(0, Qt::UserRole, selected.id);
    other->setText(0, selected.name);
    TV_Main->setCurrentItem(other);
}

bool TFmmytoolChangesort::TV_MainDragOver(QObject* source, QTreeWidgetItem* target) const {
    return source == TV_Main && target != nullptr;
}

void TFmmytoolChangesort::TV_MainDragDrop(QObject* source, QTreeWidgetItem* dragged,
                                          QTreeWidgetItem* target) {
    if (source != TV_Main || !dragged || !target) return;
    const QString from = nodeCode(dragged), parent = nodeCode(target);
    // Onto itself or below itself it has nowhere to go.
    if (from.isEmpty() || parent.isEmpty() || reorder::within(parent, from)) return;
    if (!ui::Dialogs::ask(this, list::msg::ReorderDragAsk)) return;
    {
        ui::BusyCursor busy;
        MoveSubtree(from, parent);
    }
    Sbtn_refreshClick();
}

std::optional<QString> TFmmytoolChangesort::NextChildCode(const QString& parentCode) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT sSortNo FROM TllMyBaseInfo  WHERE sSortNo LIKE :asSortNo ESCAPE '\\' AND iTypeID=:aiTypeID "
        "ORDER BY sSortNo");
    q.param(u"asSortNo") = reorder::prefixPattern(parentCode);
    q.param(u"aiTypeID") = SortTypeId;
    if (!q.tryOpen(list::msg::ReorderChildrenReadFailed, this)) return std::nullopt;
    QStringList codes;
    for (; !q.Eof(); q.Next()) codes << q.field(u"sSortNo").asString().trimmed();
    q.Close();
    bool full = false;
    const auto code = reorder::nextChildCode(parentCode, codes, &full);
    if (full) ui::Dialogs::show(this, list::msg::ReorderLimit);
    return code;
}

bool TFmmytoolChangesort::MoveSubtree(const QString& oldCode, const QString& parentCode) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT IDinfo,sSortNo,sName FROM TllMyBaseInfo WHERE sSortNo LIKE :asSortNo ESCAPE '\\' AND "
        "iTypeID=:aiTypeID ORDER BY sSortNo");
    q.param(u"asSortNo") = reorder::prefixPattern(oldCode);
    q.param(u"aiTypeID") = SortTypeId;
    if (!q.tryOpen(list::msg::ReorderSubtreeReadFailed, this)) return false;
    QList<reorder::CategoryRow> subtree;
    for (; !q.Eof(); q.Next())
        subtree << reorder::CategoryRow{q.field(u"IDinfo").asInteger(),
                                        q.field(u"sSortNo").asString().trimmed(),
                                        q.field(u"sName").asString()};
    q.Close();
    // The category must still hold the code the tree showed.
    if (subtree.isEmpty() || subtree.first().code != oldCode) return false;
    const auto code = NextChildCode(parentCode);
    if (!code) return false;
    return run(reorder::subtreePlan(subtree, *code), list::msg::ReorderMoveFailed);
}

void TFmmytoolChangesort::Sbtn_AllListToSortClick() {
    if (!ui::Dialogs::ask(this, list::msg::ReorderMatchAsk)) return;
    Sbtn_refreshClick();
    if (!reorder::plainTable(TableName)) return ui::Dialogs::show(this, list::msg::ReorderMatchFailed);
    QList<reorder::CategoryRow> nodes;
    for (QTreeWidgetItemIterator it(TV_Main); *it; ++it) nodes << rowOf(*it);
    ui::BusyCursor busy;
    ClientBatch batch(m_dm.dmNormal().pool());
    reorder::addMatch(batch, nodes, TableName, reorder::contactsTable(m_dm.windows().traits(), ModuleCode));
    batch.tryExec(list::msg::ReorderMatchFailed, this);
}

namespace list {

void registerCategoryReorder(WindowRegistry& registry) {
    registry.addToolWindow(tool::ShowChangeCategory, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        // The list window asks first; the tool itself opens for nobody else either.
        if (!RightsCheck::isAdministrator(dm.CurrentUserName)) {
            ui::Dialogs::show(nullptr, list::msg::ListReorderAdminOnly);
            return nullptr;
        }
        auto* tool = new TFmmytoolChangesort(dm);
        tool->ModuleCode = c.moduleCode;
        tool->SortTypeId = c.kind;
        tool->GrantedSortNo = c.text.trimmed();
        tool->TableName = c.tableName.trimmed();
        return tool;
    });
}

}  // namespace list
