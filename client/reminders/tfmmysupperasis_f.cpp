#include "tfmmysupperasis_f.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "daycontacts.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "media/sharedimages.h"
#include "registry/windowregistry.h"
#include "workdeskmessages.h"

namespace {

// Odd rows on $EEEEEE, even rows white.
class AssistantRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!(option.state & QStyle::State_Selected))
            painter->fillRect(option.rect,
                              index.row() % 2 == 1 ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white));
        QStyledItemDelegate::paint(painter, option, index);
    }
};

int assistantImageOf(workdesk::ContactMark mark) {
    switch (mark) {
        case workdesk::ContactMark::Overdue:
            return TFmMysupperasis_f::OverdueImage;
        case workdesk::ContactMark::Done:
            return TFmMysupperasis_f::DoneImage;
        case workdesk::ContactMark::Cancelled:
            return TFmMysupperasis_f::CancelledImage;
        case workdesk::ContactMark::Activity:
            break;
    }
    return TFmMysupperasis_f::ActivityImage;
}

}  // namespace

TFmMysupperasis_f::TFmMysupperasis_f(TDM& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_dm(dm) {
    setObjectName(QStringLiteral("FmMysupperasis_f"));
    setWindowTitle(QStringLiteral("我的助理提醒工具-作废"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    PC_Main = new QTabWidget(this);
    PC_Main->setObjectName(QStringLiteral("PC_Main"));
    TbS_Main_Hello = new QWidget(PC_Main);
    TbS_Main_Hello->setObjectName(QStringLiteral("TbS_Main_Hello"));
    auto* page = new QVBoxLayout(TbS_Main_Hello);
    page->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout();
    chk_AutoRemind = new QCheckBox(QStringLiteral("登陆后自动提醒"), TbS_Main_Hello);
    chk_AutoRemind->setObjectName(QStringLiteral("chk_AutoRemind"));
    Lbl_SelMod = new QLabel(TbS_Main_Hello);
    Lbl_SelMod->setObjectName(QStringLiteral("Lbl_SelMod"));
    Lbl_SelMod->hide();
    bar->addStretch(1);
    bar->addWidget(chk_AutoRemind);
    page->addLayout(bar);
    LV_HelloBoss = new QTreeWidget(TbS_Main_Hello);
    LV_HelloBoss->setObjectName(QStringLiteral("LV_HelloBoss"));
    LV_HelloBoss->setRootIsDecorated(false);
    LV_HelloBoss->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV_HelloBoss->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV_HelloBoss->setIconSize(QSize(SharedImages::Small, SharedImages::Small));
    LV_HelloBoss->setItemDelegate(new AssistantRowDelegate(LV_HelloBoss));
    LV_HelloBoss->header()->setSectionsClickable(true);
    page->addWidget(LV_HelloBoss, 1);
    PC_Main->addTab(TbS_Main_Hello, QStringLiteral("尊敬的[%1]您好！").arg(m_dm.CurrentUserName));
    outer->addWidget(PC_Main);
    WindowDate = m_dm.helpers().now();

    connect(chk_AutoRemind, &QCheckBox::toggled, this, [this](bool on) {
        m_dm.WriteRegString(QLatin1String(usersetting::WorkDeskAtLogin),
                            on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(LV_HelloBoss, &QTreeWidget::itemDoubleClicked, this, [this] { LV_HelloBossDblClick(); });
    connect(LV_HelloBoss->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { LV_HelloBossColumnClick(column); });

    resize(700, 420);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TFmMysupperasis_f::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown || event->spontaneous()) return;
    m_shown = true;
    if (m_dm.ReadRegString(QLatin1String(usersetting::WorkDeskAtLogin)) == QLatin1String("1"))
        chk_AutoRemind->setChecked(true);
    PC_Main->setTabText(0,
                        m_dm.CurrentUserName + u'[' + m_dm.CurrentUser.groupName + QStringLiteral("]您好!"));
    Lbl_SelMod->setProperty("Tag", ContactRecordsCode);
    ListTodayActivities(*LV_HelloBoss);
}

bool TFmMysupperasis_f::ListTodayActivities(QTreeWidget& list) {
    static const std::pair<const char*, int> Columns[] = {{"状态", 80},          {"开始时间", 125},
                                                          {"商务联系主题", 165}, {"方式", 68},
                                                          {"相关单位", 165},     {"联系人", 68}};
    list.clear();
    list.setColumnCount(int(std::size(Columns)));
    QStringList captions;
    for (const auto& [caption, width] : Columns) captions << QString::fromUtf8(caption);
    list.setHeaderLabels(captions);
    for (int c = 0; c < int(std::size(Columns)); ++c) list.setColumnWidth(c, Columns[c].second);

    ui::BusyCursor busy;
    QList<workdesk::DayContact> contacts;
    if (!workdesk::loadDayContacts(m_dm.dmNormal().cltQuery1, m_dm.CurrentUserName, WindowDate.date(),
                                   contacts, reminders::msg::WorkDeskContactsFailed, this))
        return false;
    const QDateTime now = m_dm.helpers().now();
    for (const workdesk::DayContact& c : contacts) {
        auto* item =
            new QTreeWidgetItem(QStringList{c.status, c.begin.toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                                            c.subject, c.type, c.customer, c.person});
        item->setData(0, Qt::UserRole, c.id);
        const int image = assistantImageOf(workdesk::contactMark(c, now));
        SharedImages::setImages(*item, image, image);
        list.addTopLevelItem(item);
        const QString tip = TDM::ListViewInfoTip(*item).replace(u'\r', u'\n');
        for (int column = 0; column < item->columnCount(); ++column) item->setToolTip(column, tip);
    }
    return true;
}

void TFmMysupperasis_f::LV_HelloBossDblClick() {
    const QList<QTreeWidgetItem*> selected = LV_HelloBoss->selectedItems();
    if (selected.isEmpty() || Lbl_SelMod->property("Tag").toInt() != ContactRecordsCode) return;
    m_dm.OpenModule(0, m_dm.CurrentUserId, m_dm.CurrentUserName, ContactRecordsCode,
                    int(selected.first()->data(0, Qt::UserRole).toLongLong()), QString(), QString(), 0, 0, 1,
                    0);
}

void TFmMysupperasis_f::LV_HelloBossColumnClick(int column) {
    TDM::ListViewColumnClick(m_sortColumn, m_sortAscending, *LV_HelloBoss, column);
    LV_HelloBoss->headerItem()->setIcon(column, SharedImages::icon(m_sortAscending ? 0 : 1));
}

QWidget* makeAssistant(TDM& dm, const ModuleContext&) {
    return new TFmMysupperasis_f(dm);
}
