// The work desk: its window, the day's contact records, the trees' items from the builder's nodes,
// their drawing and the node commands.
#include "tfmremindcrmwork.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "daycontacts.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "lunarcalendar.h"
#include "media/sharedimages.h"
#include "query/tclientquery.h"
#include "registry/windowregistry.h"
#include "workdeskmessages.h"

using workdesk::Icon;
using workdesk::WorkNode;
using workdesk::WorkTreeKind;

namespace {

// Windows colour values ($00BBGGRR) of the drawing, as RGB.
const QColor GroupBand(0xE1, 0xF0, 0xFF);        // light blue
const QColor ReviewGroupBand(0xFF, 0xEB, 0xCE);  // light orange
const QColor SelectedBack(0xFF, 0xD2, 0x53);
const QColor RecordText(0x6E, 0x6E, 0x6E);
constexpr int BandIndent = 18;
// A record's picture while it is selected.
constexpr int SelectedRecordImage = 126;

// The groups drawn in light orange: 工作回顾 of the own tree, 业务员工作督导 and 客户资源调度提醒
// of the team's.
bool orangeGroup(int data) {
    return data == -104 || data == -116 || data == -117;
}

class WorkTreeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const bool selected = o.state & QStyle::State_Selected;
        const int data = index.data(TFmRemindCRMWork::DataRole).toInt();
        const int level = !index.parent().isValid() ? 0 : !index.parent().parent().isValid() ? 1 : 2;
        o.font.setPointSize(9);
        o.font.setBold(false);
        o.font.setItalic(false);
        o.font.setUnderline(false);
        QColor text = Qt::black;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (level == 0) {
            painter->fillRect(o.rect, Qt::white);
            painter->setPen(Qt::NoPen);
            painter->setBrush(orangeGroup(data) ? ReviewGroupBand : GroupBand);
            painter->drawRoundedRect(QRectF(o.rect.adjusted(BandIndent, 0, 0, 0)), 2, 2);
        } else if (level == 1 || data <= 0) {
            painter->fillRect(o.rect, selected ? SelectedBack : QColor(Qt::white));
            if (level == 2) {
                text = Qt::red;
                o.font.setUnderline(true);
            }
        } else {
            painter->fillRect(o.rect, selected ? SelectedBack : QColor(Qt::white));
            if (selected) {
                painter->setPen(QColor(Qt::lightGray));
                painter->setBrush(Qt::NoBrush);
                painter->drawRoundedRect(QRectF(o.rect.adjusted(BandIndent, 0, -1, -1)), 2, 2);
            }
            text = RecordText;
        }
        painter->restore();
        o.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
        o.backgroundBrush = Qt::NoBrush;
        o.palette.setColor(QPalette::Text, text);
        o.palette.setColor(QPalette::HighlightedText, text);
        QStyledItemDelegate::paint(painter, o, index);
    }
};

QTreeWidget* makeTree(const char* name, QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QLatin1StringView(name));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(true);
    tree->setIndentation(35);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setMouseTracking(true);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setItemDelegate(new WorkTreeDelegate(tree));
    return tree;
}

void addItems(QTreeWidgetItem& parent, const QList<WorkNode>& nodes);

QTreeWidgetItem* itemOf(const WorkNode& node) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, node.text);
    item->setData(0, TFmRemindCRMWork::DataRole, node.data);
    item->setData(0, TFmRemindCRMWork::IconRole, int(node.icon));
    const int image = TFmRemindCRMWork::imageOf(node.icon);
    SharedImages::setImages(*item, image, node.icon == Icon::Record ? SelectedRecordImage : image);
    addItems(*item, node.children);
    return item;
}

void addItems(QTreeWidgetItem& parent, const QList<WorkNode>& nodes) {
    for (const WorkNode& node : nodes) parent.addChild(itemOf(node));
}

const QString DeskCaption = QStringLiteral("我的工作台");
constexpr int DeskTimeColumnWidth = 70;

// The contact grid's cells: filled by column and row parity, the text wrapped inside the cell.
class DeskContactCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Windows colour values ($00BBGGRR) $80FFFF and $F0FBFF, $EFEFEF and white, as RGB.
    static QColor fill(int row, int column) {
        if (column == 0) return row % 2 == 0 ? QColor(0xFF, 0xFF, 0x80) : QColor(0xFF, 0xFB, 0xF0);
        return row % 2 == 0 ? QColor(0xEF, 0xEF, 0xEF) : QColor(Qt::white);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->fillRect(option.rect, fill(index.row(), index.column()));
        painter->setPen(Qt::black);
        painter->drawText(option.rect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

QPushButton* deskButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void setExpandedBelow(QTreeWidgetItem& item, bool expanded) {
    item.setExpanded(expanded);
    for (int i = 0; i < item.childCount(); ++i) setExpandedBelow(*item.child(i), expanded);
}

}  // namespace

TFmRemindCRMWork::TFmRemindCRMWork(TDM& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmRemindCRMWork"));
    setWindowTitle(DeskCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();

    // Opened by itself after the login, the desk stays open: no way to close it.
    Sbtn_Close->setVisible(m_dm.ReadRegString(QLatin1String(usersetting::WorkDeskAtLogin)) !=
                           QLatin1String("1"));
    // Only days of the month the desk was opened in can be picked: the month is not navigable.
    const QDate today = m_dm.helpers().today();
    {
        const QSignalBlocker block(Calendar_Main);
        Calendar_Main->setDateRange(QDate(today.year(), today.month(), 1),
                                    QDate(today.year(), today.month(), today.daysInMonth()));
        Calendar_Main->setSelectedDate(today);
    }
    Pctrl_Work->setCurrentWidget(TabSheet1);
}

TFmRemindCRMWork::~TFmRemindCRMWork() {
    m_dm.AddOrCloseModuleTab(DeskCaption, this, 0);
}

void TFmRemindCRMWork::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("Pnl_Top"));
    auto* top = new QHBoxLayout(header);
    top->setContentsMargins(6, 3, 6, 3);
    auto* title = new QLabel(DeskCaption, header);
    QFont big = title->font();
    big.setPointSize(14);
    big.setBold(true);
    title->setFont(big);
    Lbl_TayYl = new QLabel(header);
    Lbl_TayYl->setObjectName(QStringLiteral("Lbl_TayYl"));
    Sbtn_Refresh = deskButton(header, "Sbtn_Refresh", QStringLiteral("刷新"));
    Sbtn_Close = deskButton(header, "Sbtn_Close", QStringLiteral("退出"));
    top->addWidget(title);
    top->addSpacing(16);
    top->addWidget(Lbl_TayYl);
    top->addStretch(1);
    top->addWidget(Sbtn_Refresh);
    top->addWidget(Sbtn_Close);
    outer->addWidget(header);

    auto* body = new QHBoxLayout();
    body->setContentsMargins(2, 0, 2, 2);
    outer->addLayout(body, 1);

    Pctrl_Work = new QTabWidget(this);
    Pctrl_Work->setObjectName(QStringLiteral("Pctrl_Work"));
    TabSheet1 = new QWidget(Pctrl_Work);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    Pctrl_Work_Teamwork = new QWidget(Pctrl_Work);
    Pctrl_Work_Teamwork->setObjectName(QStringLiteral("Pctrl_Work_Teamwork"));
    TV_MyWork = makeTree("TV_MyWork", TabSheet1);
    TV_TeamWork = makeTree("TV_TeamWork", Pctrl_Work_Teamwork);
    for (auto [page, tree] : {std::pair{TabSheet1, TV_MyWork}, std::pair{Pctrl_Work_Teamwork, TV_TeamWork}}) {
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(tree);
    }
    Pctrl_Work->addTab(TabSheet1, QStringLiteral("我的工作"));
    Pctrl_Work->addTab(Pctrl_Work_Teamwork, QStringLiteral("团队工作"));
    body->addWidget(Pctrl_Work, 1);

    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("Pnl_Right"));
    right->setFixedWidth(300);
    auto* side = new QVBoxLayout(right);
    side->setContentsMargins(0, 0, 0, 0);
    Calendar_Main = new QCalendarWidget(right);
    Calendar_Main->setObjectName(QStringLiteral("Calendar_Main"));
    Calendar_Main->setFirstDayOfWeek(Qt::Sunday);
    Calendar_Main->setNavigationBarVisible(false);
    Calendar_Main->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    side->addWidget(Calendar_Main);
    auto* bar = new QHBoxLayout();
    Lbl_BusTit = new QLabel(QStringLiteral("今日我的联系"), right);
    Lbl_BusTit->setObjectName(QStringLiteral("Lbl_BusTit"));
    Sbtn_NewBusiness = deskButton(right, "Sbtn_NewBusiness", QStringLiteral("添加"));
    Sbtn_EditBusiness = deskButton(right, "Sbtn_EditBusiness", QStringLiteral("编辑"));
    bar->addWidget(Lbl_BusTit, 1);
    bar->addWidget(Sbtn_NewBusiness);
    bar->addWidget(Sbtn_EditBusiness);
    side->addLayout(bar);
    SG_BusIness = new QTableWidget(right);
    SG_BusIness->setObjectName(QStringLiteral("SG_BusIness"));
    SG_BusIness->horizontalHeader()->hide();
    SG_BusIness->verticalHeader()->hide();
    SG_BusIness->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_BusIness->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_BusIness->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_BusIness->setShowGrid(false);
    SG_BusIness->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_BusIness->setItemDelegate(new DeskContactCellDelegate(SG_BusIness));
    side->addWidget(SG_BusIness, 1);
    body->addWidget(right);

    PmN_TV = new QMenu(this);
    PmN_TV->setObjectName(QStringLiteral("PmN_TV"));
    PMN_TV_Mywork_Edit = PmN_TV->addAction(QStringLiteral("查看我的工作记录(也可双击鼠标)"));
    PMN_TV_Mywork_Edit->setObjectName(QStringLiteral("PMN_TV_Mywork_Edit"));
    PMN_TV_Teamwork_Edit = PmN_TV->addAction(QStringLiteral("查看团队的工作记录(也可双击鼠标)"));
    PMN_TV_Teamwork_Edit->setObjectName(QStringLiteral("PMN_TV_Teamwork_Edit"));
    // Each item acts on its own tree, whichever tree was right-clicked.
    connect(PMN_TV_Mywork_Edit, &QAction::triggered, this, [this] { PMN_TV_Mywork_EditClick(); });
    connect(PMN_TV_Teamwork_Edit, &QAction::triggered, this, [this] { PMN_TV_Teamwork_EditClick(); });
    for (QTreeWidget* tree : {TV_MyWork, TV_TeamWork}) {
        connect(tree, &QTreeWidget::customContextMenuRequested, this,
                [this, tree](const QPoint& at) { PmN_TV->popup(tree->viewport()->mapToGlobal(at)); });
        connect(tree, &QTreeWidget::currentItemChanged, tree,
                [](QTreeWidgetItem* now, QTreeWidgetItem* before) {
                    if (before) SharedImages::showImage(*before, false);
                    if (now) SharedImages::showImage(*now, true);
                });
        // The click toggles a node itself; Qt's own expanding on a double click would undo it.
        tree->setExpandsOnDoubleClick(false);
    }
    connect(TV_MyWork, &QTreeWidget::itemClicked, this, [this] { TV_MyWorkClick(); });
    connect(TV_TeamWork, &QTreeWidget::itemClicked, this, [this] { TV_TeamWorkClick(); });

    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmRemindCRMWork::Sbtn_RefreshClick);
    connect(Sbtn_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(Calendar_Main, &QCalendarWidget::selectionChanged, this, &TFmRemindCRMWork::Sbtn_RefreshClick);
    connect(Pctrl_Work, &QTabWidget::currentChanged, this, &TFmRemindCRMWork::Pctrl_WorkChange);
    connect(Sbtn_NewBusiness, &QPushButton::clicked, this, &TFmRemindCRMWork::Sbtn_NewBusinessClick);
    connect(Sbtn_EditBusiness, &QPushButton::clicked, this, &TFmRemindCRMWork::Sbtn_EditBusinessClick);
    connect(SG_BusIness, &QTableWidget::cellDoubleClicked, this, &TFmRemindCRMWork::SG_BusInessDblClick);
}

void TFmRemindCRMWork::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once: bringing the tab to the front again shows the desk as it was.
    if (m_shown || event->spontaneous()) return;
    m_shown = true;
    Sbtn_RefreshClick();
}

void TFmRemindCRMWork::Sbtn_RefreshClick() {
    SelectedDay = Calendar_Main->selectedDate();
    {
        ui::BusyCursor busy;
        ContactRights = m_dm.GetModuleRights(6067);
        if (Pctrl_Work->currentWidget() == TabSheet1) {
            LoadTodayContacts(*SG_BusIness, SelectedDay);
            BuildMyWorkTree(*TV_MyWork, SelectedDay);
        } else {
            BuildTeamWorkTree(*TV_TeamWork, SelectedDay);
        }
    }
    Lbl_TayYl->setText(reminders::DateHeadingText(SelectedDay));
}

void TFmRemindCRMWork::Pctrl_WorkChange() {
    if (Pctrl_Work->currentWidget() != Pctrl_Work_Teamwork || TV_TeamWork->topLevelItemCount() > 0) return;
    SelectedDay = Calendar_Main->selectedDate();
    {
        ui::BusyCursor busy;
        BuildTeamWorkTree(*TV_TeamWork, SelectedDay);
    }
    Lbl_TayYl->setText(reminders::DateHeadingText(SelectedDay));
}

void TFmRemindCRMWork::TV_MyWorkClick() {
    treeClick(*TV_MyWork, &TFmRemindCRMWork::PMN_TV_Mywork_EditClick);
}

void TFmRemindCRMWork::TV_TeamWorkClick() {
    treeClick(*TV_TeamWork, &TFmRemindCRMWork::PMN_TV_Teamwork_EditClick);
}

void TFmRemindCRMWork::treeClick(QTreeWidget& tree, void (TFmRemindCRMWork::*command)()) {
    QTreeWidgetItem* node = tree.currentItem();
    if (!node) return;
    setExpandedBelow(*node, !node->isExpanded());
    (this->*command)();
}

bool TFmRemindCRMWork::LoadTodayContacts(QTableWidget& grid, const QDate& day) {
    // The current row stays where it was, as after a form opened from it.
    const int currentRow = qMax(0, grid.currentRow());
    grid.clearContents();
    grid.setColumnCount(2);
    grid.setColumnWidth(0, DeskTimeColumnWidth);
    grid.setColumnWidth(1, qMax(0, grid.viewport()->width() - DeskTimeColumnWidth));
    grid.horizontalHeader()->setStretchLastSection(true);
    grid.verticalHeader()->setDefaultSectionSize(workdesk::ContactRowHeight);
    grid.setRowCount(1);
    grid.setRowHeight(0, workdesk::ContactRowHeight);
    for (int column = 0; column < 2; ++column) grid.setItem(0, column, new QTableWidgetItem);
    grid.item(0, 0)->setData(Qt::UserRole, qint64(0));

    QList<workdesk::DayContact> contacts;
    if (!workdesk::loadDayContacts(m_dm.dmNormal().cltQuery1, m_dm.CurrentUserName, day, contacts,
                                   reminders::msg::WorkDeskContactsFailed, this))
        return false;
    grid.setRowCount(qMax(1, int(contacts.size())));
    Lbl_BusTit->setText(QStringLiteral("今日商务日程(%1)项").arg(contacts.size()));
    for (int row = 0; row < contacts.size(); ++row) {
        const workdesk::DayContact& c = contacts[row];
        auto* time = new QTableWidgetItem(workdesk::timeCellText(c));
        time->setData(Qt::UserRole, c.id);
        grid.setItem(row, 0, time);
        grid.setItem(row, 1, new QTableWidgetItem(workdesk::subjectCellText(c)));
        grid.setRowHeight(row, workdesk::hasMemo(c) ? workdesk::MemoRowHeight : workdesk::ContactRowHeight);
    }
    grid.setCurrentCell(qMin(currentRow, grid.rowCount() - 1), 0);
    return true;
}

qint64 TFmRemindCRMWork::currentContactId() const {
    const int row = SG_BusIness->currentRow();
    const QTableWidgetItem* cell = row >= 0 ? SG_BusIness->item(row, 0) : nullptr;
    return cell ? cell->data(Qt::UserRole).toLongLong() : 0;
}

void TFmRemindCRMWork::openContact(qint64 recordId) {
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, m_dm.Commands.TBtn_Bussiness.tag,
                    int(recordId), QString(), QString(), 0, 0, 1, 1);
    // Also after a cancelled form: the grid shows what is stored now.
    ui::BusyCursor busy;
    LoadTodayContacts(*SG_BusIness, SelectedDay);
}

bool TFmRemindCRMWork::contactEntryHeld() {
    if (m_dm.Commands.TBtn_Bussiness.tag != 0) return true;
    ui::Dialogs::show(this, reminders::msg::WorkDeskNoContactRight);
    return false;
}

void TFmRemindCRMWork::Sbtn_NewBusinessClick() {
    if (!contactEntryHeld()) return;
    openContact(0);
}

void TFmRemindCRMWork::Sbtn_EditBusinessClick() {
    if (!contactEntryHeld()) return;
    const qint64 id = currentContactId();
    if (id < 1) {
        ui::Dialogs::show(this, reminders::msg::WorkDeskPickContact);
        return;
    }
    openContact(id);
}

void TFmRemindCRMWork::SG_BusInessDblClick() {
    if (!contactEntryHeld()) return;
    if (currentContactId() > 0)
        Sbtn_EditBusinessClick();
    else
        Sbtn_NewBusinessClick();
}

QWidget* makeWorkDesk(TDM& dm, const ModuleContext&) {
    return new TFmRemindCRMWork(dm);
}

int TFmRemindCRMWork::imageOf(Icon icon) {
    // Shared pictures where one fits the role; the others are the tinted module pictures of
    // indexes of their own, so every role looks different.
    switch (icon) {
        case Icon::Group:
            return 182;
        case Icon::CustomerSection:
            return 116;
        case Icon::BirthdaySection:
            return 2;
        case Icon::BusinessSection:
            return 127;
        case Icon::ServiceSection:
            return 165;
        case Icon::ApprovalSection:
            return 95;
        case Icon::AnnouncementSection:
            return 113;
        case Icon::JournalSection:
            return 187;
        case Icon::ContactSection:
            return 22;
        case Icon::ReceivableSection:
            return 173;
        case Icon::ShippingSection:
            return 31;
        case Icon::StockSection:
            return 14;
        case Icon::Record:
            return 125;
        case Icon::Due:
            return 24;
        case Icon::Overdue:
            return 142;
        case Icon::MoreLink:
            return 132;
        case Icon::NoRight:
            return 141;
        case Icon::Announcement:
            return 43;
    }
    return 125;
}

bool TFmRemindCRMWork::BuildMyWorkTree(QTreeWidget& tree, const QDate& day) {
    ContactRights = m_dm.GetModuleRights(6067);
    return build(WorkTreeKind::Mine, tree, day);
}

bool TFmRemindCRMWork::BuildTeamWorkTree(QTreeWidget& tree, const QDate& day) {
    return build(WorkTreeKind::Team, tree, day);
}

bool TFmRemindCRMWork::build(WorkTreeKind kind, QTreeWidget& tree, const QDate& day) {
    tree.clear();
    workdesk::WorkDeskDay in;
    in.user = m_dm.CurrentUserName;
    in.day = day;
    in.today = m_dm.helpers().today();
    in.holds = [this](int code) { return holds(code); };
    in.customersEntry = m_dm.Commands.TBtn_ComKH.tag;
    in.contactsEntry = m_dm.Commands.TBtn_Bussiness.tag;
    in.warningPeriod = m_dm.ReadRegString(QStringLiteral("qdkhdd_qjq"));
    in.protectionPeriod = m_dm.ReadRegString(QStringLiteral("qdkhdd_bhq"));
    TClientQuery& query = m_dm.dmNormal().cltQuery1;
    const workdesk::WorkTree built = workdesk::buildWorkTree(kind, in, query);
    for (const WorkNode& group : built.groups) {
        QTreeWidgetItem* item = itemOf(group);
        tree.addTopLevelItem(item);
        if (group.expanded) item->setExpanded(true);
    }
    if (built.failure.isEmpty()) return true;
    ui::Dialogs::show(this, reminders::msg::WorkDeskSectionFailed, {built.failure});
    return false;
}

bool TFmRemindCRMWork::holds(int code) const {
    return m_dm.HasModuleRight(code, 0);
}

void TFmRemindCRMWork::PMN_TV_Mywork_EditClick() {
    openNode(WorkTreeKind::Mine, TV_MyWork->currentItem());
}

void TFmRemindCRMWork::PMN_TV_Teamwork_EditClick() {
    openNode(WorkTreeKind::Team, TV_TeamWork->currentItem());
}

void TFmRemindCRMWork::openList(int code) {
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, code, -1, QString(), QString(), 0, 0, 1, 1);
}

void TFmRemindCRMWork::refuse() {
    ui::Dialogs::show(this, reminders::msg::WorkDeskNoModuleView);
}

void TFmRemindCRMWork::openNode(WorkTreeKind kind, const QTreeWidgetItem* node) {
    if (!node) return;
    const int data = node->data(0, DataRole).toInt();
    const QTreeWidgetItem* parent = node->parent();
    const int parentData = parent ? parent->data(0, DataRole).toInt() : 0;
    const int p = -parentData;
    const bool mine = kind == WorkTreeKind::Mine;
    if (data > 0) {
        if (mine && p == 6067) {
            m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, 6067, 6067, data, QString(),
                                  ContactRights, 0);
        } else if (p == 6076) {
            // Read only: every right withheld.
            m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, 6076, 6076, data, QString(),
                                  QString(20, u'0'), 0);
        } else if (mine ? (p == 6083 || p == 6090) : (p == 6083 || p == 6086 || p == 6089 || p == 6092)) {
            openList(p);
        } else if (holds(p)) {
            m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, p, data, QString(), QString(), 0, 0,
                            1, 0);
        } else {
            refuse();
        }
        return;
    }
    if (!parent) return;  // a group
    TdmNormal& normal = m_dm.dmNormal();
    switch (data) {
        case -6067:
            if (mine) {
                m_dm.ShowContactBirthdays(6067, 100);
                return;
            }
            break;
        case -3104:
            normal.ShowSharedCustomerPool(QList<TdmNormal::CompanyRef>(), 6104, 0);
            return;
        case -3124:
            normal.ShowSharedCustomerPool(QList<TdmNormal::CompanyRef>(), 6104, -1);
            return;
        case -3114:
            normal.ShowSharedCustomerPool(QList<TdmNormal::CompanyRef>(), 6104, -3);
            return;
        default:
            break;
    }
    if (!mine) {
        static constexpr struct {
            int data, listMode;
        } Reassignments[] = {{-3361, -1}, {-3261, -4}, {-3161, -3}, {-3061, -2}};
        for (const auto& r : Reassignments)
            if (data == r.data) {
                normal.ShowSalesmanChange(QList<TdmNormal::CompanyRef>(), 6061, r.listMode);
                return;
            }
    }
    if (workdesk::isGroupData(parentData)) return;  // a section header
    if (holds(p))
        openList(p);
    else
        refuse();
}
