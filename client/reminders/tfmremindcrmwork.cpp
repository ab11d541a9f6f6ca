// The work desk's trees: items from the builder's nodes, their drawing and the node commands.
#include "tfmremindcrmwork.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "media/sharedimages.h"
#include "query/tclientquery.h"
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

}  // namespace

TFmRemindCRMWork::TFmRemindCRMWork(TDM& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmRemindCRMWork"));
    setWindowTitle(QStringLiteral("我的工作台"));
    auto* layout = new QVBoxLayout(this);
    TV_MyWork = makeTree("TV_MyWork", this);
    TV_TeamWork = makeTree("TV_TeamWork", this);
    layout->addWidget(TV_MyWork);
    layout->addWidget(TV_TeamWork);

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
    }
}

TFmRemindCRMWork::~TFmRemindCRMWork() = default;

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
    ui::Dialogs::show(this, client::msg::WorkDeskSectionFailed, {built.failure});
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
    ui::Dialogs::show(this, client::msg::WorkDeskNoModuleView);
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
