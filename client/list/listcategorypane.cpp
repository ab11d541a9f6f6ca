// The list window's left pane: its two pages (the trees, the topics), moving records to a category
// by dropping list-view rows on a node, the category editor and reorder tool, the topic values, the
// trees' images and heights, and the painting of the pane's splitters.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <map>

#include "busycursor.h"
#include "columnsettingspanel.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "listpanemessages.h"
#include "media/sharedimages.h"
#include "query/clientbatch.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "tfmmyformmodal_f2.h"
#include "wireerror.h"

namespace {

// Hands a watched object's events to a function; true from the function eats the event.
class EventHook : public QObject {
public:
    EventHook(QObject* target, std::function<bool(QEvent*)> hook) : QObject(target), m_hook(std::move(hook)) {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override { return m_hook(event); }

private:
    std::function<bool(QEvent*)> m_hook;
};

// A thin bar drawn with a grey line along its top and bottom edges.
QFrame* lineBar(QWidget* parent, const char* name) {
    auto* bar = new QFrame(parent);
    bar->setObjectName(QLatin1StringView(name));
    bar->setFixedHeight(4);
    bar->setStyleSheet(QStringLiteral("QFrame#%1 { border-top: 1px solid #CBCBCB; border-bottom: 1px solid "
                                      "#CBCBCB; }")
                           .arg(QLatin1StringView(name)));
    return bar;
}

// Items with an odd index on the tint, the others on the base colour.
void tintItems(QTreeWidget& list, const QColor& odd, const QColor& even) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        for (int c = 0; c < list.columnCount(); ++c)
            list.topLevelItem(i)->setBackground(c, i % 2 == 1 ? QBrush(odd) : QBrush(even));
}

// The selected items of a list get the image, the others none.
void markSelected(QTreeWidget& list, int image) {
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        item->setIcon(0, item->isSelected() ? SharedImages::icon(image) : QIcon());
    }
}

}  // namespace

void TFmMyFormModal_f2::buildPane() {
    // The two pages of the left pane, their tabs never shown.
    auto* left = qobject_cast<QVBoxLayout*>(Pnl_Left->layout());
    for (QWidget* w : std::initializer_list<QWidget*>{TV_Left_Usally, TV_Left, LV_Left})
        left->removeWidget(w);
    PC_LeftTop = new QTabWidget(Pnl_Left);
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
    Splitter_TopicSort = lineBar(columnsPart, "Splitter_TopicSort");
    Lbl_TopicSort = new QLabel(u8("可选择—>主题分类"), columnsPart);
    Lbl_TopicSort->setObjectName(QStringLiteral("Lbl_TopicSort"));
    Lbl_TopicSort->setContentsMargins(0, 3, 0, 0);
    LV_Left->show();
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
    left->insertWidget(left->indexOf(Llb_MySQSortNo) + 1, PC_LeftTop, 1);
    // Between the pages, while the left pane shows.
    Sbtn_satleftTree = new QToolButton(Pnl_Left);
    Sbtn_satleftTree->setObjectName(QStringLiteral("Sbtn_satleftTree"));
    Sbtn_satleftTree->setText(u8("主题"));
    left->insertWidget(left->indexOf(PC_LeftTop), Sbtn_satleftTree, 0, Qt::AlignRight);
    connect(Sbtn_satleftTree, &QToolButton::clicked, this, [this] {
        const bool toTopics = PC_LeftTop->currentIndex() == 0;
        PC_LeftTop->setCurrentIndex(toTopics ? 1 : 0);
        Sbtn_satleftTree->setText(toTopics ? u8("分类树") : u8("主题"));
    });
    connect(PC_LeftTop, &QTabWidget::currentChanged, this, &TFmMyFormModal_f2::PC_LeftTopChange);

    connect(LV_Left, &QTreeWidget::itemClicked, this, &TFmMyFormModal_f2::LV_LeftClick);
    connect(LV_TopicName, &QTreeWidget::itemClicked, this, &TFmMyFormModal_f2::LV_TopicNameClick);
    const auto sortable = [this](QTreeWidget* list, int* column, bool* ascending, QColor odd, QColor even) {
        list->header()->setSectionsClickable(true);
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [list, column, ascending, odd, even](int clicked) {
                    TDM::ListViewColumnClick(*column, *ascending, *list, clicked);
                    for (int c = 0; c < list->columnCount(); ++c)
                        list->headerItem()->setIcon(
                            c, c == clicked ? SharedImages::icon(*ascending ? 0 : 1) : QIcon());
                    tintItems(*list, odd, even);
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
    new EventHook(TV_Left, [this](QEvent* event) {
        if (event->type() == QEvent::FocusIn && !TV_Left->currentItem() && TV_Left->topLevelItemCount() > 0) {
            QTreeWidgetItem* last = TV_Left->topLevelItem(TV_Left->topLevelItemCount() - 1);
            while (last->childCount() > 0 && last->isExpanded()) last = last->child(last->childCount() - 1);
            TV_Left->setCurrentItem(last);
        }
        return false;
    });
    // A click on the category tree takes the selection from the shortcuts and gives them their height.
    connect(TV_Left, &QTreeWidget::itemPressed, this, [this] {
        TV_Left_Usally->setCurrentItem(nullptr);
        TV_Left_Usally->clearSelection();
        if (TV_Left_Usally->maximumHeight() > 100)
            setUsualHeight(in({modulecode::ServiceOrder, modulecode::Quote, modulecode::SaleBill,
                               modulecode::MyQuote, modulecode::SalesContract, modulecode::PurchaseContract},
                              ModuleCode)
                               ? 130
                           : traits().has(ModuleCode, trait::Company) ? 172
                                                                      : 100);
    });
    connect(TV_Left_Usally, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        SharedImages::setImages(*node, 14, 14);
        int nodes = 0;
        for (QTreeWidgetItemIterator it(TV_Left_Usally); *it; ++it) ++nodes;
        if (nodes > 3 && TV_Left_Usally->maximumHeight() < 200) setUsualHeight(200);
    });
    connect(TV_Left_Usally, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        SharedImages::setImages(*node, 15, 15);
        int nodes = 0;
        for (QTreeWidgetItemIterator it(TV_Left_Usally); *it; ++it) ++nodes;
        if (nodes <= 3) return;
        setUsualHeight(traits().has(ModuleCode, trait::Company) ? 172
                                                                : qMin(100, TV_Left_Usally->maximumHeight()));
    });

    // Rows of the list view dragged onto a category node move there.
    LV_Main->setDragEnabled(true);
    LV_Main->setDragDropMode(QAbstractItemView::DragOnly);
    TV_Left->setAcceptDrops(true);
    TV_Left->viewport()->setAcceptDrops(true);
    new EventHook(TV_Left->viewport(), [this](QEvent* event) {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (TV_LeftDragOver(drag->source(), TV_Left->itemAt(drag->position().toPoint())))
                    drag->acceptProposedAction();
                else
                    drag->ignore();
                if (event->type() == QEvent::DragEnter && drag->source() == LV_Main) drag->accept();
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

    // The category menus.
    const auto own = [this](const char* name, void (TFmMyFormModal_f2::*handler)()) {
        QAction* a = action(QLatin1StringView(name));
        a->disconnect(this);
        connect(a, &QAction::triggered, this, handler);
    };
    own("PMN_TV_Left_SetSort", &TFmMyFormModal_f2::PMN_TV_Left_SetSortClick);
    own("MMN_T_SetTV_Left_SetSort", &TFmMyFormModal_f2::PMN_TV_Left_SetSortClick);
    own("PMN_TV_Left_RefreshSort", &TFmMyFormModal_f2::PMN_TV_Left_RefreshSortClick);
    own("PMN_TV_Left_ChangeSort", &TFmMyFormModal_f2::PMN_TV_Left_ChangeSortClick);

    // The grip of the splitter beside the left pane.
    if (auto* split = qobject_cast<QSplitter*>(Pnl_Left->parentWidget())) {
        QSplitterHandle* grip = split->handle(1);
        grip->setObjectName(QStringLiteral("Splitter_mleft"));
        new EventHook(grip, [grip](QEvent* event) {
            if (event->type() != QEvent::Paint) return false;
            TdmNormal::PaintSplitterGrip(grip);
            return true;
        });
    }

    buildDateBar(Nb_Main->parentWidget());
    buildHeatPanel(Nb_Main->parentWidget());
    // The search panel's combined condition from the menu, and the user filter's buttons.
    own("MMN_S_MultSear", &TFmMyFormModal_f2::MMN_S_MultSearClick);

    auto* stripText = Lbl_LeftTop_GL_Emsale->parentWidget()->layout();
    auto* buttons = new QHBoxLayout;
    Sbtn_selectUser = new QToolButton(Pnl_LeftTop2);
    Sbtn_selectUser->setObjectName(QStringLiteral("Sbtn_selectUser"));
    Sbtn_selectUser->setText(u8("选业务员"));
    Sbtn_selectUserClose = new QToolButton(Pnl_LeftTop2);
    Sbtn_selectUserClose->setObjectName(QStringLiteral("Sbtn_selectUserClose"));
    Sbtn_selectUserClose->setText(u8("关闭按业务员过滤"));
    buttons->addWidget(Sbtn_selectUser);
    buttons->addWidget(Sbtn_selectUserClose);
    buttons->addStretch();
    if (auto* stripLayout = qobject_cast<QHBoxLayout*>(stripText)) {
        auto* column = new QVBoxLayout;
        column->addLayout(buttons);
        stripLayout->addLayout(column);
    }
    connect(Sbtn_selectUser, &QToolButton::clicked, this, &TFmMyFormModal_f2::Sbtn_selectUserClick);
    connect(Sbtn_selectUserClose, &QToolButton::clicked, this, &TFmMyFormModal_f2::Sbtn_selectUserCloseClick);
    connect(Tbtn_FilterbyUser, &QToolButton::clicked, this, &TFmMyFormModal_f2::Tbtn_FilterbyUserClick);
    connect(Chb_ExtraGL, &QCheckBox::clicked, this, &TFmMyFormModal_f2::ApplyUserFilter);
}

void TFmMyFormModal_f2::paneAtShow() {
    PC_LeftTop->setCurrentIndex(0);
    // Quietly at show: a table without the topic column still opens without a message.
    FillTopicValues(*LV_TopicName, TopicField, false);
    LV_Left->setColumnWidth(0, 24);
    tintItems(*LV_Left, QColor(0xEE, 0xEE, 0xEE), palette().color(QPalette::Window));
    if (ownRecordsForced()) {
        Tbtn_FilterbyUser->hide();
        Sbtn_selectUser->hide();
        Sbtn_selectUserClose->hide();
    }
    // The heat analysis of the customer and dealer lists.
    QAction* heat = action(QStringLiteral("MMN_T_RDFX"));
    const bool heatOffered = traits().has(ModuleCode, trait::HeatAnalysis);
    heat->setVisible(heatOffered);
    heat->disconnect(this);
    connect(heat, &QAction::triggered, this, &TFmMyFormModal_f2::MMN_T_RDFXClick);
    if (heatOffered) {
        heat->setText(u8("单位[热度]分析(决策支持)"));
        Heat->DTP_dDate->setDate(today().addDays(-Heat->CBB_DayCount->currentText().toInt()));
    }
    Heat->hide();
}

void TFmMyFormModal_f2::setUsualHeight(int height) {
    TV_Left_Usally->setMaximumHeight(height);
    TV_Left_Usally->setMinimumHeight(qMin(height, 100));
}

bool TFmMyFormModal_f2::TV_LeftDragOver(QObject* source, QTreeWidgetItem* node) const {
    return source == LV_Main && node != nullptr;
}

void TFmMyFormModal_f2::TV_LeftDragDrop(QObject* source, QTreeWidgetItem* node) {
    if (source != LV_Main || !node) return;
    if (Rights[0].iEdit != 1) {
        ui::Dialogs::show(this, client::msg::ListMoveNoEditRight);
        return;
    }
    QList<QTreeWidgetItem*> rows = LV_Main->selectedItems();
    if (rows.isEmpty()) return;
    std::sort(rows.begin(), rows.end(), [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return LV_Main->indexOfTopLevelItem(a) < LV_Main->indexOfTopLevelItem(b);
    });
    const QString name = node->text(0);
    if (!ui::Dialogs::ask(this, client::msg::ListMoveAsk, {name})) return;
    const QString code = nodeCode(node);
    // Each row moves on its own; the list refreshes once when any of them moved.
    bool moved = false;
    for (QTreeWidgetItem* row : rows)
        if (MoveRecordToCategory(name, code, row->data(0, Qt::UserRole).toLongLong(), TableName))
            moved = true;
    if (moved) {
        PrepareView(true);
        RefreshList(0);
    }
}

bool TFmMyFormModal_f2::MoveRecordToCategory(const QString& name, const QString& code, qint64 recordId,
                                             const QString& table) {
    // The record and its contact persons move together or not at all.
    ClientBatch batch(m_dm.dmNormal().pool());
    const bool warehouse = ModuleCode == modulecode::Stock;
    ClientParams& record = batch.add(QStringLiteral("UPDATE ") + table +
                                     QStringLiteral(" SET sSortNo=:asSortNo,sSortName=:asSortName") +
                                     (warehouse ? QStringLiteral(",swarehouse=:aswarehouse") : QString()) +
                                     QStringLiteral(" WHERE iID=:aiID"));
    record[u"asSortNo"] = code;
    record[u"asSortName"] = name;
    if (warehouse) record[u"aswarehouse"] = name;
    record[u"aiID"] = recordId;
    static const std::map<int, const char*> Contacts = {{modulecode::Customer, "tlcustlm"},
                                                        {modulecode::Dealer, "tlsalelm"},
                                                        {modulecode::Supplier, "tlsuppllm"}};
    if (const auto contacts = Contacts.find(BaseModuleCode); contacts != Contacts.end()) {
        ClientParams& people =
            batch.add(QStringLiteral("UPDATE ") + QLatin1StringView(contacts->second) +
                      QStringLiteral(" SET sSortName=:asSortName,sSortNo=:asSortNo WHERE iFK") +
                      QString::number(BaseModuleCode) + QStringLiteral("=:aiFK"));
        people[u"asSortName"] = name;
        people[u"asSortNo"] = code;
        people[u"aiFK"] = recordId;
    }
    return batch.tryExec(client::msg::ListMoveFailed, this);
}

void TFmMyFormModal_f2::FillTopicValues(QTreeWidget& list, const QString& column, bool report) {
    const QString c = column.trimmed().isEmpty() ? QStringLiteral("sSortName") : column;
    // Only values of records the user may list: the granted categories and the window's filter.
    QStringList where;
    if (!GrantedSortNo.trimmed().isEmpty())
        where << sqlquote::likeTerm(QStringLiteral("sSortNo"), QString(), GrantedSortNo, QStringLiteral("%"));
    if (FilterOrSqlMode == 0 && !m_state.ownerFilter.trimmed().isEmpty())
        where << u'(' + m_state.ownerFilter + u')';
    TClientQuery query(m_dm.dmNormal().pool());
    query.SQL =
        QStringLiteral("SELECT ") + c + QStringLiteral(" FROM ") + TableName +
        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
        QStringLiteral(" GROUP BY ") + c;
    try {
        query.Open();
    } catch (const WireError&) {
        query.Close();
        if (report) ui::Dialogs::show(this, client::msg::ListTopicFailed);
        return;
    }
    list.setUpdatesEnabled(false);
    list.clear();
    const Dataset& rows = query.data();
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        new QTreeWidgetItem(&list, {QString(), rows.value(r, 0).toString()});
    query.Close();
    tintItems(list, QColor(0xE1, 0xF0, 0xFF), Qt::white);
    list.setUpdatesEnabled(true);
}

void TFmMyFormModal_f2::LV_LeftClick() {
    QTreeWidgetItem* item = LV_Left->currentItem();
    if (!item || !item->isSelected()) return;
    if (ChartFaceShown()) return chartTopicClick(*item);
    markSelected(*LV_Left, 51);
    m_state.searchMode = 2;
    TopicField = item->text(2);
    FillTopicValues(*LV_TopicName, TopicField);
}

void TFmMyFormModal_f2::LV_TopicNameClick() {
    QTreeWidgetItem* item = LV_TopicName->currentItem();
    if (!item || !item->isSelected()) return;
    markSelected(*LV_TopicName, 51);
    m_state.searchMode = 2;
    const QString value = item->text(1);
    // The value exactly, no wildcards.
    m_state.statusSelection =
        list::ListSelection::value(TopicField.isEmpty() ? QStringLiteral("sSortName") : TopicField, value);
    m_state.paging.startSelection();
    {
        ui::BusyCursor busy;
        loadSelection(m_state.statusSelection, QStringLiteral("DDATE"));
    }
    ColumnSettings->Mm_PrSetCapt->setText(printCaption(ModuleCaption + u'[' + value + u8("]\r")));
}

void TFmMyFormModal_f2::PC_LeftTopChange(int page) {
    m_state.searchMode = page == 0 ? 0 : 2;
    Search->ChB_RelDateSearch->setChecked(false);
    Search->ChB_RelDateSearchClick();
    Search->showRelatedDateSwitch();
}

void TFmMyFormModal_f2::PMN_TV_Left_SetSortClick() {
    // The lookup editor in its category mode, limited to the group's granted category.
    QComboBox unused;
    QString chosen;
    m_dm.dmNormal().FillBaseInfoCombo(unused, ModuleCode, SortTypeId, 4, false, chosen);
    PMN_TV_Left_RefreshSortClick();
}

void TFmMyFormModal_f2::PMN_TV_Left_RefreshSortClick() {
    PrepareView(false);
}

void TFmMyFormModal_f2::PMN_TV_Left_ChangeSortClick() {
    if (!RightsCheck::isAdministrator(m_dm.CurrentUserName)) {
        ui::Dialogs::show(this, client::msg::ListReorderAdminOnly);
        return;
    }
    m_dm.ShowChangeCategory(BaseModuleCode, SortTypeId, GrantedSortNo, TableName);
    PMN_TV_Left_RefreshSortClick();
}
