// The list window's left pane (listcategorypane.h).
#include "listcategorypane.h"

#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <functional>

#include "categoryreorder.h"
#include "dialogs.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "listpanemessages.h"
#include "liststate.h"
#include "liststatement.h"
#include "media/sharedimages.h"
#include "query/clientbatch.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "registry/moduletraits.h"
#include "registry/windowregistry.h"
#include "wireerror.h"

namespace list {

namespace {

// Hands a watched object's events to a function; true from the function eats the event.
class PaneEventHook : public QObject {
public:
    PaneEventHook(QObject* target, std::function<bool(QEvent*)> hook)
        : QObject(target), m_hook(std::move(hook)) {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override { return m_hook(event); }

private:
    std::function<bool(QEvent*)> m_hook;
};

// A thin bar drawn with a grey line along its top and bottom edges.
QFrame* paneLineBar(QWidget* parent, const char* name) {
    auto* bar = new QFrame(parent);
    bar->setObjectName(QLatin1StringView(name));
    bar->setFixedHeight(4);
    bar->setStyleSheet(QStringLiteral("QFrame#%1 { border-top: 1px solid #CBCBCB; border-bottom: 1px solid "
                                      "#CBCBCB; }")
                           .arg(QLatin1StringView(name)));
    return bar;
}

// Items with an odd index on the tint, the others on the base colour.
void tintPaneItems(QTreeWidget& list, const QColor& odd, const QColor& even) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        for (int c = 0; c < list.columnCount(); ++c)
            list.topLevelItem(i)->setBackground(c, i % 2 == 1 ? QBrush(odd) : QBrush(even));
}

// The selected items of a list get the image, the others none.
void markSelectedItems(QTreeWidget& list, int image) {
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        item->setIcon(0, item->isSelected() ? SharedImages::icon(image) : QIcon());
    }
}

}  // namespace

CategoryPane::CategoryPane(TDM& dm, CategoryPaneHost& host, const CategoryPaneModule& module, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_host(host), m_module(module) {
    setObjectName(QStringLiteral("Pnl_Left"));
    auto* left = new QVBoxLayout(this);
    left->setContentsMargins(0, 0, 0, 0);
    Llb_MySQSortNo = new QLabel(this);
    Llb_MySQSortNo->setObjectName(QStringLiteral("Llb_MySQSortNo"));
    Llb_MySQSortNo->hide();
    left->addWidget(Llb_MySQSortNo);
    TV_Left_Usally = m_module.shortcuts ? m_module.shortcuts : new QTreeWidget(this);
    TV_Left_Usally->setParent(this);
    TV_Left_Usally->setObjectName(QStringLiteral("TV_Left_Usally"));
    TV_Left_Usally->setHeaderHidden(true);
    TV_Left = new QTreeWidget(this);
    TV_Left->setObjectName(QStringLiteral("TV_Left"));
    TV_Left->setHeaderHidden(true);
    TV_Left->setProperty("Tag", 1);
    LV_Left = new QTreeWidget(this);
    LV_Left->setObjectName(QStringLiteral("LV_Left"));
    LV_Left->setHeaderLabels({QString(), u8("列")});

    // The two pages of the pane, their tabs never shown.
    PC_LeftTop = new QTabWidget(this);
    PC_LeftTop->setObjectName(QStringLiteral("PC_LeftTop"));
    PC_LeftTop->tabBar()->hide();
    PC_LeftTop->setDocumentMode(true);
    auto* trees = new QSplitter(Qt::Vertical);
    trees->setObjectName(QStringLiteral("Splitter_left01"));
    trees->addWidget(TV_Left_Usally);
    trees->addWidget(TV_Left);
    trees->setStretchFactor(1, 3);
    PC_LeftTop->addTab(trees, u8("分类"));
    auto* topics = new QSplitter(Qt::Vertical);
    topics->setObjectName(QStringLiteral("Splitter_LVTopTit"));
    topics->setStyleSheet(
        QStringLiteral("QSplitter#Splitter_LVTopTit::handle { border-top: 1px solid #CBCBCB; border-bottom: "
                       "1px solid #CBCBCB; }"));
    auto* columnsPart = new QWidget;
    auto* columnsLayout = new QVBoxLayout(columnsPart);
    columnsLayout->setContentsMargins(0, 0, 0, 0);
    columnsLayout->setSpacing(0);
    Splitter_TopicSort = paneLineBar(columnsPart, "Splitter_TopicSort");
    Lbl_TopicSort = new QLabel(u8("可选择—>主题分类"), columnsPart);
    Lbl_TopicSort->setObjectName(QStringLiteral("Lbl_TopicSort"));
    Lbl_TopicSort->setContentsMargins(0, 3, 0, 0);
    LV_Left->setRootIsDecorated(false);
    LV_Left->setColumnHidden(2, true);
    columnsLayout->addWidget(Splitter_TopicSort);
    columnsLayout->addWidget(Lbl_TopicSort);
    columnsLayout->addWidget(LV_Left, 1);
    auto* valuesPart = new QWidget;
    auto* valuesLayout = new QVBoxLayout(valuesPart);
    valuesLayout->setContentsMargins(0, 0, 0, 0);
    valuesLayout->setSpacing(0);
    Lbl_LVTopTit = new QLabel(u8("主题分类"), valuesPart);
    Lbl_LVTopTit->setObjectName(QStringLiteral("Lbl_LVTopTit"));
    LV_TopicName = new QTreeWidget(valuesPart);
    LV_TopicName->setObjectName(QStringLiteral("LV_TopicName"));
    LV_TopicName->setHeaderLabels({QString(), u8("主题")});
    LV_TopicName->setRootIsDecorated(false);
    LV_TopicName->setColumnWidth(0, 24);
    valuesLayout->addWidget(Lbl_LVTopTit);
    valuesLayout->addWidget(LV_TopicName, 1);
    topics->addWidget(columnsPart);
    topics->addWidget(valuesPart);
    Splitter_LVTopTit = topics->handle(1);
    PC_LeftTop->addTab(topics, u8("主题"));
    // Between the pages.
    Sbtn_satleftTree = new QToolButton(this);
    Sbtn_satleftTree->setObjectName(QStringLiteral("Sbtn_satleftTree"));
    Sbtn_satleftTree->setText(u8("主题"));
    left->addWidget(Sbtn_satleftTree, 0, Qt::AlignRight);
    left->addWidget(PC_LeftTop, 1);
    connect(Sbtn_satleftTree, &QToolButton::clicked, this, [this] {
        const bool toTopics = PC_LeftTop->currentIndex() == 0;
        PC_LeftTop->setCurrentIndex(toTopics ? 1 : 0);
        Sbtn_satleftTree->setText(toTopics ? u8("分类树") : u8("主题"));
    });
    connect(PC_LeftTop, &QTabWidget::currentChanged, this, &CategoryPane::PC_LeftTopChange);

    connect(LV_Left, &QTreeWidget::itemClicked, this, &CategoryPane::LV_LeftClick);
    connect(LV_TopicName, &QTreeWidget::itemClicked, this, &CategoryPane::LV_TopicNameClick);
    const auto sortable = [this](QTreeWidget* list, int* column, bool* ascending, QColor odd, QColor even) {
        list->header()->setSectionsClickable(true);
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [list, column, ascending, odd, even](int clicked) {
                    TDM::ListViewColumnClick(*column, *ascending, *list, clicked);
                    for (int c = 0; c < list->columnCount(); ++c)
                        list->headerItem()->setIcon(
                            c, c == clicked ? SharedImages::icon(*ascending ? 0 : 1) : QIcon());
                    tintPaneItems(*list, odd, even);
                });
    };
    sortable(LV_Left, &m_leftSortColumn, &m_leftSortAscending, QColor(0xEE, 0xEE, 0xEE),
             palette().color(QPalette::Window));
    sortable(LV_TopicName, &m_topicSortColumn, &m_topicSortAscending, QColor(0xE1, 0xF0, 0xFF), Qt::white);

    // The category tree's images follow its nodes; the first focus selects the last node.
    connect(TV_Left, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        SharedImages::setImages(*node, 32, 32);
        TV_Left->viewport()->update();
        if (TV_Left->property("Tag").toInt() == 2) TV_Left->setCurrentItem(node);
    });
    connect(TV_Left, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        SharedImages::setImages(*node, 31, 31);
        TV_Left->viewport()->update();
    });
    new PaneEventHook(TV_Left, [this](QEvent* event) {
        if (event->type() == QEvent::FocusIn && !TV_Left->currentItem() && TV_Left->topLevelItemCount() > 0) {
            QTreeWidgetItem* last = TV_Left->topLevelItem(TV_Left->topLevelItemCount() - 1);
            while (last->childCount() > 0 && last->isExpanded()) last = last->child(last->childCount() - 1);
            TV_Left->setCurrentItem(last);
        }
        return false;
    });
    const bool company = m_dm.windows().traits().has(m_module.moduleCode, trait::Company);
    // A click on the category tree takes the selection from the shortcuts and gives them their height.
    connect(TV_Left, &QTreeWidget::itemPressed, this, [this] {
        TV_Left_Usally->setCurrentItem(nullptr);
        TV_Left_Usally->clearSelection();
        if (TV_Left_Usally->maximumHeight() > 100) setUsualHeight(m_module.usualHeight);
    });
    connect(TV_Left_Usally, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        SharedImages::setImages(*node, 14, 14);
        int nodes = 0;
        for (QTreeWidgetItemIterator it(TV_Left_Usally); *it; ++it) ++nodes;
        if (nodes > 3 && TV_Left_Usally->maximumHeight() < 200) setUsualHeight(200);
    });
    connect(TV_Left_Usally, &QTreeWidget::itemCollapsed, this, [this, company](QTreeWidgetItem* node) {
        SharedImages::setImages(*node, 15, 15);
        int nodes = 0;
        for (QTreeWidgetItemIterator it(TV_Left_Usally); *it; ++it) ++nodes;
        if (nodes <= 3) return;
        setUsualHeight(company ? 172 : qMin(100, TV_Left_Usally->maximumHeight()));
    });

    // Rows of the host's list dragged onto a category node move there.
    TV_Left->setAcceptDrops(true);
    TV_Left->viewport()->setAcceptDrops(true);
    new PaneEventHook(TV_Left->viewport(), [this](QEvent* event) {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (TV_LeftDragOver(drag->source(), TV_Left->itemAt(drag->position().toPoint())))
                    drag->acceptProposedAction();
                else
                    drag->ignore();
                if (event->type() == QEvent::DragEnter && m_host.isRecordSource(drag->source()))
                    drag->accept();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                drop->acceptProposedAction();
                TV_LeftDragDrop(drop->source(), TV_Left->itemAt(drop->position().toPoint()));
                return true;
            }
            default:
                return false;
        }
    });
}

void CategoryPane::addTop(QWidget* strip) {
    qobject_cast<QVBoxLayout*>(layout())->insertWidget(0, strip);
}

void CategoryPane::paintSplitterGrip() {
    // The grip of the splitter the pane sits in, beside it.
    if (auto* split = qobject_cast<QSplitter*>(parentWidget())) {
        QSplitterHandle* grip = split->handle(1);
        grip->setObjectName(QStringLiteral("Splitter_mleft"));
        new PaneEventHook(grip, [grip](QEvent* event) {
            if (event->type() != QEvent::Paint) return false;
            TdmNormal::PaintSplitterGrip(grip);
            return true;
        });
    }
}

void CategoryPane::showGrantedCategory(const QString& caption) {
    Llb_MySQSortNo->setText(caption);
    Llb_MySQSortNo->setVisible(!caption.isEmpty());
}

void CategoryPane::buildCategoryTree() {
    CategoryCodes.clear();
    TV_Left->clear();
    if (m_module.sortTypeId <= 0) return;
    m_dm.BuildSortNoTree(*TV_Left, 0, QStringLiteral("TllMyBaseInfo"), QStringLiteral("sSortNo"),
                         QStringLiteral("sName"), CategoryCodes, m_module.sortTypeId, nullptr,
                         m_host.grantedCategory(), 0, this);
    if (TV_Left->topLevelItemCount() > 0) TV_Left->topLevelItem(0)->setExpanded(true);
}

QString CategoryPane::nodeCode(QTreeWidgetItem* node) const {
    if (!node) return QString();
    int index = 0;
    for (QTreeWidgetItemIterator it(TV_Left); *it; ++it, ++index)
        if (*it == node) return index < CategoryCodes.size() ? CategoryCodes.at(index) : QString();
    return QString();
}

void CategoryPane::atShow() {
    PC_LeftTop->setCurrentIndex(0);
    // Quietly at show: a table without the topic column still opens without a message.
    FillTopicValues(*LV_TopicName, m_host.topicColumn(), false);
    LV_Left->setColumnWidth(0, 24);
    tintPaneItems(*LV_Left, QColor(0xEE, 0xEE, 0xEE), palette().color(QPalette::Window));
}

void CategoryPane::setStatisticsFace(bool on) {
    Lbl_TopicSort->setText(on ? u8("可选择—>统计主题") : u8("可选择—>主题分类"));
    LV_TopicName->setVisible(!on);
    Lbl_LVTopTit->setVisible(!on);
    Splitter_LVTopTit->setVisible(!on);
    // The page changes from code: the search mode stays (the page's own change handler is the user's).
    const QSignalBlocker quiet(PC_LeftTop);
    PC_LeftTop->setCurrentIndex(on ? 1 : 0);
}

std::optional<QString> CategoryPane::selectedTopicValue() const {
    QTreeWidgetItem* value = LV_TopicName->currentItem();
    if (!value || !value->isSelected()) return std::nullopt;
    return value->text(1);
}

void CategoryPane::setUsualHeight(int height) {
    TV_Left_Usally->setMaximumHeight(height);
    TV_Left_Usally->setMinimumHeight(qMin(height, 100));
}

bool CategoryPane::TV_LeftDragOver(QObject* source, QTreeWidgetItem* node) const {
    return m_host.isRecordSource(source) && node != nullptr;
}

void CategoryPane::TV_LeftDragDrop(QObject* source, QTreeWidgetItem* node) {
    if (!m_host.isRecordSource(source) || !node) return;
    if (!m_host.mayMoveRecords()) {
        ui::Dialogs::show(this, list::msg::ListMoveNoEditRight);
        return;
    }
    const QList<qint64> rows = m_host.selectedRecordIds();
    if (rows.isEmpty()) return;
    const QString name = node->text(0);
    if (!ui::Dialogs::ask(this, list::msg::ListMoveAsk, {name})) return;
    const QString code = nodeCode(node);
    // Each row moves on its own; the list refreshes once when any of them moved.
    bool moved = false;
    for (qint64 row : rows)
        if (MoveRecordToCategory(name, code, row, m_module.tableName)) moved = true;
    if (moved) m_host.recordsMoved();
}

bool CategoryPane::MoveRecordToCategory(const QString& name, const QString& code, qint64 recordId,
                                        const QString& table) {
    // The record and its contact persons move together or not at all.
    ClientBatch batch(m_dm.dmNormal().pool());
    const bool warehouse = m_dm.windows().traits().has(m_module.moduleCode, trait::Stock);
    ClientParams& record = batch.add(QStringLiteral("UPDATE ") + table +
                                     QStringLiteral(" SET sSortNo=:asSortNo,sSortName=:asSortName") +
                                     (warehouse ? QStringLiteral(",swarehouse=:aswarehouse") : QString()) +
                                     QStringLiteral(" WHERE iID=:aiID"));
    record[u"asSortNo"] = code;
    record[u"asSortName"] = name;
    if (warehouse) record[u"aswarehouse"] = name;
    record[u"aiID"] = recordId;
    const int base = m_module.baseModuleCode;
    if (const QString contacts = reorder::contactsTable(m_dm.windows().traits(), base); !contacts.isEmpty()) {
        ClientParams& people =
            batch.add(QStringLiteral("UPDATE ") + contacts +
                      QStringLiteral(" SET sSortName=:asSortName,sSortNo=:asSortNo WHERE iFK") +
                      QString::number(base) + QStringLiteral("=:aiFK"));
        people[u"asSortName"] = name;
        people[u"asSortNo"] = code;
        people[u"aiFK"] = recordId;
    }
    return batch.tryExec(list::msg::ListMoveFailed, this);
}

void CategoryPane::FillTopicValues(QTreeWidget& list, const QString& column, bool report) {
    const QString c = column.trimmed().isEmpty() ? QStringLiteral("sSortName") : column;
    // Only values of records the user may list: the granted categories and the window's filter.
    QStringList where;
    const QString granted = m_host.grantedCategory();
    const QString& ownerFilter = m_host.listState().ownerFilter;
    if (!granted.trimmed().isEmpty())
        where << sqlquote::likeTerm(QStringLiteral("sSortNo"), QString(), granted, QStringLiteral("%"));
    if (m_module.filterOrSqlMode == 0 && !ownerFilter.trimmed().isEmpty()) where << u'(' + ownerFilter + u')';
    TClientQuery query(m_dm.dmNormal().pool());
    query.SQL =
        QStringLiteral("SELECT ") + c + QStringLiteral(" FROM ") + m_module.tableName +
        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
        QStringLiteral(" GROUP BY ") + c;
    try {
        query.Open();
    } catch (const WireError&) {
        query.Close();
        if (report) ui::Dialogs::show(this, list::msg::ListTopicFailed);
        return;
    }
    list.setUpdatesEnabled(false);
    list.clear();
    const Dataset& rows = query.data();
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        new QTreeWidgetItem(&list, {QString(), rows.value(r, 0).toString()});
    query.Close();
    tintPaneItems(list, QColor(0xE1, 0xF0, 0xFF), Qt::white);
    list.setUpdatesEnabled(true);
}

void CategoryPane::LV_LeftClick() {
    QTreeWidgetItem* item = LV_Left->currentItem();
    if (!item || !item->isSelected()) return;
    if (m_host.statisticsTopicClick(*item)) return;
    markSelectedItems(*LV_Left, 51);
    m_host.listState().searchMode = 2;
    QString& topic = m_host.topicColumn();
    topic = item->text(2);
    FillTopicValues(*LV_TopicName, topic);
}

void CategoryPane::LV_TopicNameClick() {
    QTreeWidgetItem* item = LV_TopicName->currentItem();
    if (!item || !item->isSelected()) return;
    markSelectedItems(*LV_TopicName, 51);
    ListState& state = m_host.listState();
    state.searchMode = 2;
    const QString value = item->text(1);
    const QString& topic = m_host.topicColumn();
    // The value exactly, no wildcards.
    state.statusSelection =
        ListSelection::value(topic.isEmpty() ? QStringLiteral("sSortName") : topic, value);
    state.paging.startSelection();
    m_host.loadTopicValue(state.statusSelection, value);
}

void CategoryPane::PC_LeftTopChange(int page) {
    m_host.listState().searchMode = page == 0 ? 0 : 2;
    m_host.panePageChanged();
}

void CategoryPane::PMN_TV_Left_SetSortClick() {
    // The lookup editor in its category mode, limited to the group's granted category.
    QComboBox unused;
    QString chosen;
    m_dm.dmNormal().FillBaseInfoCombo(unused, m_module.moduleCode, m_module.sortTypeId, 4, false, chosen);
    PMN_TV_Left_RefreshSortClick();
}

void CategoryPane::PMN_TV_Left_RefreshSortClick() {
    m_host.categoriesChanged();
}

void CategoryPane::PMN_TV_Left_ChangeSortClick() {
    if (!RightsCheck::isAdministrator(m_dm.CurrentUserName)) {
        ui::Dialogs::show(this, list::msg::ListReorderAdminOnly);
        return;
    }
    m_dm.ShowChangeCategory(m_module.baseModuleCode, m_module.sortTypeId, m_host.grantedCategory(),
                            m_module.tableName);
    PMN_TV_Left_RefreshSortClick();
}

}  // namespace list
