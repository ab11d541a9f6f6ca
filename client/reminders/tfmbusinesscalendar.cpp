#include "tfmbusinesscalendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDragMoveEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "busycursor.h"
#include "calendarpainting.h"
#include "contactmessages.h"
#include "contactpainting.h"
#include "contactschedule.h"
#include "dm/dmhelpers.h"
#include "dm/rightscheck.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "draw/tmypanel.h"
#include "jetdate.h"
#include "lookup/categorycombo.h"
#include "lunarcalendar.h"
#include "media/sharedimages.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "registry/modulecodes.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "smallcalendar.h"
#include "tfmedittlsalebusin.h"
#include "wireerror.h"

namespace reminders {

namespace {

const QString ContactStripCaptions = QStringLiteral("当天安排;周视图;月视图;列表查询");
// Positions of the rights string.
constexpr int RightAdd = 11, RightEdit = 12, RightDelete = 13;

// A grid or list whose cells the schedule draws itself.
class ContactCellDelegate : public QStyledItemDelegate {
public:
    using Paint = std::function<void(QPainter&, const QStyleOptionViewItem&, const QModelIndex&)>;
    using Size = std::function<QSize(const QModelIndex&)>;
    ContactCellDelegate(QObject* parent, Paint paint, Size size = {})
        : QStyledItemDelegate(parent), m_paint(std::move(paint)), m_size(std::move(size)) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->setClipRect(option.rect);
        m_paint(*p, option, index);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return m_size ? m_size(index) : QStyledItemDelegate::sizeHint(option, index);
    }

private:
    Paint m_paint;
    Size m_size;
};

QPushButton* contactButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    return b;
}

QToolButton* contactToolButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    return b;
}

QTableWidget* contactGrid(QWidget* parent, const char* name, int rows, int columns) {
    auto* g = new QTableWidget(rows, columns, parent);
    g->setObjectName(QLatin1String(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setShowGrid(false);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) g->setItem(r, c, new QTableWidgetItem());
    return g;
}

QStringList contactCellLines(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->data(Qt::UserRole).toStringList() : QStringList();
}

QString contactDateText(QDate date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

TFmBusinessCalendar::TFmBusinessCalendar(TDM& dm, const ModuleContext& context, QWidget* parent)
    : QWidget(parent), m_dm(dm) {
    ModuleCode =
        context.moduleCode == contacts::OwnRecordsCode ? contacts::OwnRecordsCode : contacts::AllRecordsCode;
    setObjectName(context.name.isEmpty() ? QString(QStringLiteral("My_Fm") + QString::number(ModuleCode))
                                         : context.name);
    m_caption = context.title.isEmpty() ? QStringLiteral("联系记录") : context.title;
    setWindowTitle(QStringLiteral("联系记录"));
    setAttribute(Qt::WA_DeleteOnClose);
    showDeleteNotice = [this] { m_dm.ShowDeleteTool(); };
    buildWidgets();

    // Creation: the hour list, the small calendar's heading row, this month, the hour rows.
    for (int hour = 0; hour < 24; ++hour)
        LV_TodayTime->addItem(QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
    static const std::array<const char*, 7> dayLetters = {"日", "一", "二", "三", "四", "五", "六"};
    for (int c = 0; c < MonthGridColumns; ++c)
        sgCanl->item(0, c)->setText(QString::fromUtf8(dayLetters[size_t(c)]));
    const QDate now = today();
    setMonthBoxes(now.year(), now.month());
    fillSmallCalendar();
    fillMonthView();
    for (int row = 1; row < WeekGridRows; ++row) sgWeek->item(row, 0)->setText(weekRowLabel(row));
    for (int row = 0; row < WeekGridRows; ++row) sgWeek->setRowHeight(row, WeekHeaderHeight);
    PageControl1->setCurrentIndex(DayPage);
    dtpFrom->setDate(now);
    dtpTo->setDate(now);
    RecordFilter.clear();
    FormShow();
}

TFmBusinessCalendar::~TFmBusinessCalendar() {
    // The embedded list goes with the window, never on its own.
    delete m_embeddedList;
    m_dm.AddOrCloseModuleTab(m_caption, this, 0);
}

QWidget* makeContactSchedule(TDM& dm, const ModuleContext& context) {
    return new TFmBusinessCalendar(dm, context);
}

bool TFmBusinessCalendar::ownView() const {
    return ModuleCode == contacts::OwnRecordsCode;
}

QDate TFmBusinessCalendar::today() const {
    return m_dm.helpers().today();
}

int TFmBusinessCalendar::boxYear() const {
    const int year = edtYear->text().toInt();
    return clampNavigationYear(year > 0 ? year : EmptyYearBoxYear);
}

int TFmBusinessCalendar::boxMonth() const {
    return cbMonth->currentIndex() + 1;
}

void TFmBusinessCalendar::setMonthBoxes(int year, int month) {
    edtYear->setText(QString::number(year));
    const QSignalBlocker block(cbMonth);
    cbMonth->setCurrentIndex(month - 1);
}

void TFmBusinessCalendar::FormShow() {
    const QString& user = m_dm.CurrentUserName;
    if (ownView()) {
        setWindowTitle(QStringLiteral("我的联系"));
        Lbl_LeftTop_GL_Emsale->setText(u'[' + user + QStringLiteral("]的联系记录"));
        Chb_ExtraGL->setText(QStringLiteral("按[") + user + QStringLiteral("]过滤"));
        RecordFilter = contacts::ownRecordFilter(user);
        Pnl_LeftTop2->hide();
        if (m_dm.CurrentUser.title == contacts::SupervisorTitle) {
            // A sales supervisor filters his own view over the users of his group.
            ExtraGLTag = m_dm.CurrentUser.userGroupNo;
            setExtraGLSilently(true);
            Pnl_LeftTop2->show();
            Pnl_LeftTop2->setFixedHeight(76);
        }
    } else {
        setWindowTitle(QStringLiteral("所有联系"));
        // The first category granted to the user's group limits the view.
        QString ignored;
        m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName_business, contacts::AllRecordsCode,
                                          contacts::CategoryType, -6, false, ignored);
        QString code;
        if (Cbb_sSortName_business->count() > 0) {
            Cbb_sSortName_business->setCurrentIndex(0);
            code = CategoryCombo::codeOf(Cbb_sSortName_business->currentText());
        }
        CategoryFilter = contacts::categoryFilter(code);
        RecordFilter = CategoryFilter;
        // The salesperson last picked in any window starts this one filtered.
        const QString salesperson = m_dm.ListFilterUserName.trimmed();
        if (!salesperson.isEmpty()) {
            setExtraGLSilently(true);
            ApplyPersonFilter(salesperson);
            m_dm.LoadUserPhoto(*Img_ExtraGL, salesperson, 0);
        }
        Pnl_LeftTop2->show();
        Pnl_LeftTop2->setFixedHeight(Chb_ExtraGL->isChecked() ? 76 : 18);
    }
    ModuleRights = m_dm.GetModuleRights(ModuleCode);
    drawViewStrip();
    Lbl_Task->setText(QStringLiteral("当天安排待回访客户"));
    btnTodayClick();
    sgWeek->setCurrentCell(1, std::max(1, sgWeek->currentColumn()));
}

void TFmBusinessCalendar::buildWidgets() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel1 = new TMyPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->OnPaint = FlatPainting::PaintFlatPanel;
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(4, 3, 4, 3);
    btnRefresh = contactButton(Panel1, "btnRefresh", QStringLiteral("刷新"));
    btnNew = contactButton(Panel1, "btnNew", QStringLiteral("新建联系"));
    SBtn_ListDel = contactButton(Panel1, "SBtn_ListDel", QStringLiteral("删除"));
    Image5 = new QLabel(Panel1);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setFixedSize(320, 35);
    Image5->installEventFilter(this);
    SBtn_To_Xls = contactButton(Panel1, "SBtn_To_Xls", QStringLiteral("导Excel"));
    Sbtn_Close = contactButton(Panel1, "Sbtn_Close", QStringLiteral("退出"));
    top->addWidget(btnRefresh);
    top->addWidget(btnNew);
    top->addWidget(SBtn_ListDel);
    top->addSpacing(12);
    top->addWidget(Image5);
    top->addStretch(1);
    top->addWidget(SBtn_To_Xls);
    top->addWidget(Sbtn_Close);
    outer->addWidget(Panel1);

    auto* body = new QHBoxLayout();
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    outer->addLayout(body, 1);

    // The side panel: whose records, the small calendar and its navigation, the open-only box.
    Pnl_Left = new TMyPanel(this);
    Pnl_Left->setObjectName(QStringLiteral("Pnl_Left"));
    Pnl_Left->OnPaint = FlatPainting::PaintRoundPanel;
    auto* left = new QVBoxLayout(Pnl_Left);
    left->setContentsMargins(4, 4, 4, 4);
    // Whose records: the salesperson box with the picked person's photo beside it.
    Pnl_LeftTop2 = new QWidget(Pnl_Left);
    Pnl_LeftTop2->setObjectName(QStringLiteral("Pnl_LeftTop2"));
    auto* owner = new QHBoxLayout(Pnl_LeftTop2);
    owner->setContentsMargins(0, 0, 0, 0);
    owner->setSpacing(2);
    Chb_ExtraGL = new QCheckBox(QStringLiteral("按业务员过滤"), Pnl_LeftTop2);
    Chb_ExtraGL->setObjectName(QStringLiteral("Chb_ExtraGL"));
    owner->addWidget(Chb_ExtraGL, 1, Qt::AlignTop);
    Img_ExtraGL = new QLabel(Pnl_LeftTop2);
    Img_ExtraGL->setObjectName(QStringLiteral("Img_ExtraGL"));
    Img_ExtraGL->setFixedSize(56, 56);
    Img_ExtraGL->setScaledContents(true);
    owner->addWidget(Img_ExtraGL, 0, Qt::AlignTop);
    left->addWidget(Pnl_LeftTop2);
    Lbl_LeftTop_GL_Emsale = new QLabel(QStringLiteral("业务员"), Pnl_Left);
    Lbl_LeftTop_GL_Emsale->setObjectName(QStringLiteral("Lbl_LeftTop_GL_Emsale"));
    left->addWidget(Lbl_LeftTop_GL_Emsale);
    Cbb_sSortName_business = new QComboBox(Pnl_Left);
    Cbb_sSortName_business->setObjectName(QStringLiteral("Cbb_sSortName_business"));
    Cbb_sSortName_business->hide();

    sgCanl = contactGrid(Pnl_Left, "sgCanl", MonthGridRows, MonthGridColumns);
    smallcalendar::fitGrid(*sgCanl);
    sgCanl->setItemDelegate(new ContactCellDelegate(
        sgCanl, [this](QPainter& p, const QStyleOptionViewItem& o, const QModelIndex& i) {
            if (i.row() == 0) {
                calendarpaint::smallCalendarHeader(p, o.rect, i.column());
                return;
            }
            const QDate d = canlCellDate(i.row(), i.column());
            const bool selected = i.row() == sgCanl->currentRow() &&
                                  (i.column() == sgCanl->currentColumn() || m_page == WeekPage);
            calendarpaint::smallCalendarDay(p, o.rect, d, d.month() == boxMonth(), d == today(), selected);
        }));
    left->addWidget(sgCanl);

    auto* yearRow = new QHBoxLayout();
    SpeedButton1 = contactToolButton(Pnl_Left, "SpeedButton1", QStringLiteral("◀"));
    edtYear = new QLineEdit(Pnl_Left);
    edtYear->setObjectName(QStringLiteral("edtYear"));
    edtYear->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtYear));
    edtYear->setMaximumWidth(44);
    btnUp = contactToolButton(Pnl_Left, "btnUp", QStringLiteral("▲"));
    btnDown = contactToolButton(Pnl_Left, "btnDown", QStringLiteral("▼"));
    cbMonth = new QComboBox(Pnl_Left);
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    for (int m = 1; m <= 12; ++m) cbMonth->addItem(MonthBoxText(m));
    SpeedButton2 = contactToolButton(Pnl_Left, "SpeedButton2", QStringLiteral("▶"));
    for (QToolButton* b : {SpeedButton1, btnUp, btnDown, SpeedButton2}) b->setFixedWidth(20);
    yearRow->setSpacing(2);
    yearRow->addWidget(SpeedButton1);
    yearRow->addWidget(edtYear);
    yearRow->addWidget(btnUp);
    yearRow->addWidget(btnDown);
    yearRow->addWidget(cbMonth, 1);
    yearRow->addWidget(SpeedButton2);
    left->addLayout(yearRow);
    btnToday = contactButton(Pnl_Left, "btnToday", QStringLiteral("转到今天"));
    left->addWidget(btnToday);
    Chb_NotEnd = new QCheckBox(QStringLiteral("仅显示进行中(待办事宜)"), Pnl_Left);
    Chb_NotEnd->setObjectName(QStringLiteral("Chb_NotEnd"));
    left->addWidget(Chb_NotEnd);
    dtpFrom = new QDateEdit(Pnl_Left);
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpTo = new QDateEdit(Pnl_Left);
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    for (QDateEdit* e : {dtpFrom, dtpTo}) {
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        e->setMinimumDate(QDate(100, 1, 1));
        e->hide();
    }
    // The customers due for a revisit on the shown day.
    Lbl_Task = new QLabel(Pnl_Left);
    Lbl_Task->setObjectName(QStringLiteral("Lbl_Task"));
    left->addWidget(Lbl_Task);
    lvTask = new QTreeWidget(Pnl_Left);
    lvTask->setObjectName(QStringLiteral("lvTask"));
    lvTask->setColumnCount(2);
    lvTask->setHeaderHidden(true);
    lvTask->setRootIsDecorated(false);
    lvTask->setIconSize(QSize(SharedImages::Small, SharedImages::Small));
    lvTask->setContextMenuPolicy(Qt::CustomContextMenu);
    left->addWidget(lvTask, 1);
    smallcalendar::fitPanel(*Pnl_Left, *sgCanl, 210);
    body->addWidget(Pnl_Left);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body->addWidget(PageControl1, 1);

    // 0 day: the heading with its day buttons, the day list and the hour list beside it.
    auto* dayPage = new QWidget(PageControl1);
    dayPage->setObjectName(QStringLiteral("TabSheet1"));
    auto* dayLayout = new QVBoxLayout(dayPage);
    dayLayout->setContentsMargins(0, 0, 0, 0);
    auto* dayBar = new QHBoxLayout();
    Label5 = new QLabel(dayPage);
    Label5->setObjectName(QStringLiteral("Label5"));
    SBtn_CalView_Prev = contactButton(dayPage, "SBtn_CalView_Prev", QStringLiteral("昨天"));
    SBtn_CalView_Next = contactButton(dayPage, "SBtn_CalView_Next", QStringLiteral("明天"));
    btnToday2 = contactButton(dayPage, "btnToday2", QStringLiteral("转到今天"));
    // Drop targets of a dragged day item.
    btn_EndBus = contactButton(dayPage, "btn_EndBus", QStringLiteral("结束"));
    btn_EndBus->setToolTip(QStringLiteral("选中日程拖到此处结束该日程"));
    btn_After1day = contactButton(dayPage, "btn_After1day", QStringLiteral("延期一天"));
    btn_After1day->setToolTip(QStringLiteral("选中联系拖到此处延期一天"));
    for (QPushButton* target : {btn_EndBus, btn_After1day}) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }
    dayBar->addWidget(Label5, 1);
    dayBar->addWidget(btn_EndBus);
    dayBar->addWidget(btn_After1day);
    dayBar->addSpacing(12);
    dayBar->addWidget(SBtn_CalView_Prev);
    dayBar->addWidget(btnToday2);
    dayBar->addWidget(SBtn_CalView_Next);
    dayLayout->addLayout(dayBar);
    auto* dayBody = new QHBoxLayout();
    lbDays = new QListWidget(dayPage);
    lbDays->setObjectName(QStringLiteral("lbDays"));
    lbDays->setFlow(QListView::LeftToRight);
    lbDays->setWrapping(true);
    lbDays->setResizeMode(QListView::Adjust);
    lbDays->setUniformItemSizes(true);
    // A selected item is dragged onto the targets; the list takes no drops itself.
    lbDays->setDragEnabled(true);
    lbDays->setDragDropMode(QAbstractItemView::DragOnly);
    lbDays->setContextMenuPolicy(Qt::CustomContextMenu);
    lbDays->viewport()->installEventFilter(this);
    lbDays->setItemDelegate(new ContactCellDelegate(
        lbDays,
        [](QPainter& p, const QStyleOptionViewItem& o, const QModelIndex& i) {
            contactpaint::dayItem(p, o.rect, i.data(Qt::DisplayRole).toString(),
                                  o.state.testFlag(QStyle::State_Selected),
                                  o.state.testFlag(QStyle::State_HasFocus));
        },
        [this](const QModelIndex&) {
            return QSize(std::max(100, lbDays->viewport()->width() / 2 - 1), 80);
        }));
    LV_TodayTime = new QListWidget(dayPage);
    LV_TodayTime->setObjectName(QStringLiteral("LV_TodayTime"));
    LV_TodayTime->setToolTip(QStringLiteral("日程拖动到此调整开始时间"));
    LV_TodayTime->setFixedWidth(40);
    LV_TodayTime->setAcceptDrops(true);
    LV_TodayTime->viewport()->installEventFilter(this);
    dayBody->addWidget(lbDays, 1);
    dayBody->addWidget(LV_TodayTime);
    dayLayout->addLayout(dayBody, 1);
    PageControl1->addWidget(dayPage);

    // 1 week
    sgWeek = contactGrid(PageControl1, "sgWeek", WeekGridRows, WeekGridColumns);
    sgWeek->installEventFilter(this);
    sgWeek->viewport()->installEventFilter(this);
    sgWeek->setContextMenuPolicy(Qt::CustomContextMenu);
    sgWeek->setItemDelegate(new ContactCellDelegate(
        sgWeek, [this](QPainter& p, const QStyleOptionViewItem& o, const QModelIndex& i) {
            if (i.row() == 0) {
                if (i.column() == 0) {
                    p.fillRect(o.rect, QColor(0x4A, 0x5E, 0x72));
                    return;
                }
                const QTableWidgetItem* header = sgWeek->item(0, i.column());
                calendarpaint::weekHeader(p, o.rect, i.column(), header->data(CellDateRole).toDate(),
                                          header->text().section(u';', 1));
            } else if (i.column() == 0) {
                calendarpaint::weekHourLabel(p, o.rect, i.row());
            } else {
                contactpaint::weekCell(p, o.rect, i.row(), weekColumnDate(i.column()) == today(),
                                       i.data(Qt::UserRole).toStringList());
            }
        }));
    PageControl1->addWidget(sgWeek);

    // 2 month
    auto* monthPage = new QWidget(PageControl1);
    monthPage->setObjectName(QStringLiteral("TabSheet3"));
    auto* monthLayout = new QVBoxLayout(monthPage);
    monthLayout->setContentsMargins(0, 0, 0, 0);
    lblYearMonth = new QLabel(monthPage);
    lblYearMonth->setObjectName(QStringLiteral("lblYearMonth"));
    monthLayout->addWidget(lblYearMonth);
    sgMonth = contactGrid(monthPage, "sgMonth", MonthGridRows, MonthGridColumns);
    sgMonth->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgMonth->installEventFilter(this);
    sgMonth->viewport()->installEventFilter(this);
    sgMonth->setContextMenuPolicy(Qt::CustomContextMenu);
    sgMonth->setItemDelegate(new ContactCellDelegate(
        sgMonth, [this](QPainter& p, const QStyleOptionViewItem& o, const QModelIndex& i) {
            if (i.row() == 0) {
                calendarpaint::monthHeader(p, o.rect, i.column());
                return;
            }
            const QDate d = monthCellDate(i.row(), i.column());
            const bool selected = i.row() == sgMonth->currentRow() && i.column() == sgMonth->currentColumn();
            contactpaint::monthCell(p, o.rect, d, d.month() == m_monthShown % 12 + 1, d == today(), selected,
                                    i.data(Qt::UserRole).toStringList());
        }));
    monthLayout->addWidget(sgMonth, 1);
    PageControl1->addWidget(monthPage);

    // 3 list: the generic list window of the same records, made when first shown.
    Pnl_Parent = new QWidget(PageControl1);
    Pnl_Parent->setObjectName(QStringLiteral("Pnl_Parent"));
    auto* listLayout = new QVBoxLayout(Pnl_Parent);
    listLayout->setContentsMargins(0, 0, 0, 0);
    PageControl1->addWidget(Pnl_Parent);

    // The views' pop-up menu, the delete button's menu and the revisit list's.
    pmMain = new QMenu(this);
    pmMain->setObjectName(QStringLiteral("pmMain"));
    N1 = pmMain->addAction(QStringLiteral("新建联系日程(&N)..."));
    N1->setObjectName(QStringLiteral("N1"));
    mnuModify = pmMain->addAction(QStringLiteral("编辑修改(&M)..."));
    mnuModify->setObjectName(QStringLiteral("mnuModify"));
    pmMain->setDefaultAction(mnuModify);
    mnuDel = pmMain->addAction(QStringLiteral("删除选中日程(&D)"));
    mnuDel->setObjectName(QStringLiteral("mnuDel"));
    PMN_delete = new QMenu(this);
    PMN_delete->setObjectName(QStringLiteral("PMN_delete"));
    PMN_delete->addAction(QStringLiteral("取消操作"))->setObjectName(QStringLiteral("PMN_delete_cancel"));
    PMN_delete->addSeparator();
    PMN_delete_ok = PMN_delete->addAction(QStringLiteral("确定删除"));
    PMN_delete_ok->setObjectName(QStringLiteral("PMN_delete_ok"));
    pmTask = new QMenu(this);
    pmTask->setObjectName(QStringLiteral("pmTask"));
    PmN_LVlistTask_SaleChance = pmTask->addAction(QStringLiteral("编辑查看记录"));
    PmN_LVlistTask_SaleChance->setObjectName(QStringLiteral("PmN_LVlistTask_SaleChance"));

    connect(btnRefresh, &QPushButton::clicked, this, &TFmBusinessCalendar::btnRefreshClick);
    connect(btnNew, &QPushButton::clicked, this, &TFmBusinessCalendar::btnNewClick);
    connect(N1, &QAction::triggered, this, &TFmBusinessCalendar::btnNewClick);
    connect(mnuModify, &QAction::triggered, this, &TFmBusinessCalendar::mnuDetailClick);
    connect(mnuDel, &QAction::triggered, this, &TFmBusinessCalendar::mnuDelClick);
    connect(PMN_delete_ok, &QAction::triggered, this, &TFmBusinessCalendar::PMN_delete_okClick);
    connect(pmMain, &QMenu::aboutToShow, this, &TFmBusinessCalendar::pmMainPopup);
    connect(SBtn_ListDel, &QPushButton::released, this,
            [this] { PMN_delete->popup(SBtn_ListDel->mapToGlobal(QPoint(0, SBtn_ListDel->height()))); });
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{sgWeek, sgMonth, lbDays})
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { pmMain->popup(view->viewport()->mapToGlobal(at)); });
    connect(lvTask, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmTask->popup(lvTask->viewport()->mapToGlobal(at)); });
    connect(lvTask, &QTreeWidget::itemDoubleClicked, this, &TFmBusinessCalendar::lvTaskAction);
    connect(PmN_LVlistTask_SaleChance, &QAction::triggered, this, &TFmBusinessCalendar::lvTaskAction);
    connect(Chb_ExtraGL, &QCheckBox::clicked, this, &TFmBusinessCalendar::Chb_ExtraGLClick);
    connect(SBtn_To_Xls, &QPushButton::clicked, this, [this] { showPage(ListPage); });
    connect(Sbtn_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(btnToday, &QPushButton::clicked, this, &TFmBusinessCalendar::btnTodayClick);
    connect(btnToday2, &QPushButton::clicked, this, &TFmBusinessCalendar::btnTodayClick);
    connect(SBtn_CalView_Prev, &QPushButton::clicked, this, [this] { stepDayClick(-1); });
    connect(SBtn_CalView_Next, &QPushButton::clicked, this, [this] { stepDayClick(1); });
    connect(btnUp, &QToolButton::clicked, this, &TFmBusinessCalendar::btnUpClick);
    connect(btnDown, &QToolButton::clicked, this, &TFmBusinessCalendar::btnDownClick);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { stepMonthClick(-1); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { stepMonthClick(1); });
    connect(edtYear, &QLineEdit::returnPressed, this, &TFmBusinessCalendar::edtYearEnter);
    connect(cbMonth, &QComboBox::currentIndexChanged, this, [this] { cbMonthChange(); });
    // Ticked by hand or by the dispatcher's -100: the view reads again.
    connect(Chb_NotEnd, &QCheckBox::toggled, this, &TFmBusinessCalendar::btnRefreshClick);
    connect(sgCanl, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row == 0) {
            sgCanl->setCurrentCell(1, column);
            return;
        }
        if (row > 0 && column >= 0) sgCanlSelectCell(row, column);
    });
    connect(sgMonth, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (m_movingMonth || row < 1 || column < 0) return;
        // The month grid's own selection moves the small calendar without a reload.
        Updating = true;
        sgCanl->setCurrentCell(row, column);
        Updating = false;
    });
}

// ---- Cells ----

QStringList TFmBusinessCalendar::weekCellLines(int row, int column) const {
    return contactCellLines(*sgWeek, row, column);
}

QStringList TFmBusinessCalendar::monthCellLines(int row, int column) const {
    return contactCellLines(*sgMonth, row, column);
}

QDate TFmBusinessCalendar::canlCellDate(int row, int column) const {
    return row >= 1 && m_canlGrid[0].isValid() ? monthGridDate(m_canlGrid, row, column) : QDate();
}

QDate TFmBusinessCalendar::monthCellDate(int row, int column) const {
    return row >= 1 && m_monthGrid[0].isValid() ? monthGridDate(m_monthGrid, row, column) : QDate();
}

QDate TFmBusinessCalendar::weekColumnDate(int column) const {
    const QTableWidgetItem* header = sgWeek->item(0, column);
    return header ? header->data(CellDateRole).toDate() : QDate();
}

void TFmBusinessCalendar::fillSmallCalendar() {
    m_canlGrid = FillMonthGrid(boxYear(), boxMonth());
    for (int i = 0; i < MonthGridDays; ++i)
        sgCanl->item(i / 7 + 1, i % 7)->setData(CellDateRole, m_canlGrid[size_t(i)]);
    lblYearMonth->setText(MonthLabelText(boxYear(), boxMonth()));
    sgCanl->viewport()->update();
}

void TFmBusinessCalendar::fillMonthView() {
    m_monthShown = boxYear() * 12 + boxMonth() - 1;
    m_monthGrid = FillMonthGrid(boxYear(), boxMonth());
    for (int i = 0; i < MonthGridDays; ++i) {
        QTableWidgetItem* item = sgMonth->item(i / 7 + 1, i % 7);
        item->setData(CellDateRole, m_monthGrid[size_t(i)]);
        item->setData(Qt::UserRole, QVariant());
    }
    lblYearMonth->setText(MonthLabelText(boxYear(), boxMonth()));
}

void TFmBusinessCalendar::sizeWeekGrid() {
    const int width = sgWeek->viewport()->width();
    const int day = std::max(20, (width - 55) / 7);
    for (int c = 1; c < WeekGridColumns; ++c) sgWeek->setColumnWidth(c, day);
    sgWeek->setColumnWidth(0, std::max(30, width - 7 * day - 18));
}

void TFmBusinessCalendar::sizeMonthGrid() {
    const int width = sgMonth->viewport()->width();
    const int height = sgMonth->viewport()->height();
    for (int c = 0; c < MonthGridColumns; ++c) sgMonth->setColumnWidth(c, width / MonthGridColumns);
    const int row = std::max(MonthDayBand, (height - 20) / 6);
    for (int r = 1; r < MonthGridRows; ++r) sgMonth->setRowHeight(r, row);
    sgMonth->setRowHeight(0, std::max(MonthDayBand, height - 6 * row));
}

void TFmBusinessCalendar::drawViewStrip() {
    FlatPainting::DrawTabStrip(*Image5, ContactStripCaptions, m_page, FlatPainting::tallTabStrip());
}

// ---- Navigation ----

void TFmBusinessCalendar::setDayCaptions() {
    const bool onToday = dtpFrom->date() == today();
    SBtn_CalView_Prev->setText(onToday ? QStringLiteral("昨天") : QStringLiteral("前一日"));
    SBtn_CalView_Next->setText(onToday ? QStringLiteral("明天") : QStringLiteral("后一日"));
}

void TFmBusinessCalendar::sgCanlSelectCell(int row, int column) {
    if (row < 1 || column < 0) return;
    for (int c = 0; c < MonthGridColumns; ++c) {
        const QDate d = canlCellDate(row, c);
        QTableWidgetItem* header = sgWeek->item(0, c + 1);
        header->setText(contactDateText(d) + u';' + LunarDayCaption(d));
        header->setData(CellDateRole, d);
    }
    sgCanl->viewport()->update();
    switch (m_page) {
        case DayPage:
            dtpFrom->setDate(canlCellDate(row, column));
            dtpTo->setDate(canlCellDate(row, column));
            setDayCaptions();
            btnRefreshClick();
            break;
        case WeekPage:
            dtpFrom->setDate(canlCellDate(row, 0));
            dtpTo->setDate(canlCellDate(row, 6));
            btnRefreshClick();
            break;
        case MonthPage:
            if (monthCellDate(1, 0) != canlCellDate(1, 0)) btnRefreshClick();
            m_movingMonth = true;
            sgMonth->setCurrentCell(row, column);
            m_movingMonth = false;
            sgMonth->viewport()->update();
            break;
        default:
            break;
    }
}

void TFmBusinessCalendar::selectCanlDate(QDate date) {
    const auto [row, column] = monthGridCell(m_canlGrid, date);
    if (row < 1) return;
    if (sgCanl->currentRow() == row && sgCanl->currentColumn() == column)
        sgCanlSelectCell(row, column);
    else
        sgCanl->setCurrentCell(row, column);
}

void TFmBusinessCalendar::cbMonthChange() {
    fillSmallCalendar();
    const int before = m_loads;
    sgCanlSelectCell(std::max(1, sgCanl->currentRow()), std::max(0, sgCanl->currentColumn()));
    // The month page reads its month once: above when it showed another one, else here.
    if (m_page == MonthPage && m_loads == before) btnRefreshClick();
}

void TFmBusinessCalendar::btnTodayClick() {
    const QDate now = today();
    Updating = true;
    dtpFrom->setDate(now);
    dtpTo->setDate(now);
    setMonthBoxes(now.year(), now.month());
    cbMonthChange();
    selectCanlDate(now);
    if (m_page == MonthPage) {
        const auto [row, column] = monthGridCell(m_canlGrid, now);
        m_movingMonth = true;
        sgMonth->setCurrentCell(row, column);
        m_movingMonth = false;
    }
    Updating = false;
    setDayCaptions();
    btnRefreshClick();
}

void TFmBusinessCalendar::stepDayClick(int delta) {
    dtpFrom->setDate(dtpFrom->date().addDays(delta));
    dtpTo->setDate(dtpTo->date().addDays(delta));
    setDayCaptions();
    btnRefreshClick();
}

void TFmBusinessCalendar::stepMonthClick(int delta) {
    const auto [year, month] = stepMonth(boxYear(), boxMonth(), delta);
    setMonthBoxes(year, month);
    fillSmallCalendar();
    btnRefreshClick();
}

void TFmBusinessCalendar::btnUpClick() {
    edtYear->setText(QString::number(clampNavigationYear(boxYear() - 1)));
    cbMonthChange();
}

void TFmBusinessCalendar::btnDownClick() {
    edtYear->setText(QString::number(clampNavigationYear(boxYear() + 1)));
    cbMonthChange();
}

void TFmBusinessCalendar::edtYearEnter() {
    edtYear->setText(QString::number(yearFromBox(edtYear->text())));
    cbMonthChange();
}

// ---- Pages ----

void TFmBusinessCalendar::Image5Click(int x) {
    const int tab = std::max(1, Image5->width() / ViewPages);
    showPage(std::clamp(x / tab, 0, ViewPages - 1));
}

void TFmBusinessCalendar::showPage(int page) {
    m_page = std::clamp(page, 0, ViewPages - 1);
    PageControl1->setCurrentIndex(m_page);
    const bool list = m_page == ListPage;
    btnRefresh->setVisible(!list);
    btnNew->setVisible(!list);
    SBtn_ListDel->setVisible(!list);
    Pnl_Left->setVisible(!list);
    SBtn_To_Xls->setVisible(!list);
    if (m_page == WeekPage) {
        sgCanl->setSelectionBehavior(QAbstractItemView::SelectRows);
    } else if (!list && sgCanl->selectionBehavior() == QAbstractItemView::SelectRows) {
        sgCanl->setSelectionBehavior(QAbstractItemView::SelectItems);
        btnTodayClick();
    }
    if (list) ShowEmbeddedList();
    fillMonthView();
    if (m_page == MonthPage) sizeMonthGrid();
    if (m_page == WeekPage) sizeWeekGrid();
    cbMonthChange();
    drawViewStrip();
}

void TFmBusinessCalendar::ShowEmbeddedList() {
    if (!m_embeddedList) {
        const ModuleWindowFactory* make = m_dm.windows().listWindow(0);
        if (!make) {
            ModuleDispatcher::notProvided(false, this);
            return;
        }
        ModuleContext c;
        c.hosted = true;
        c.moduleCode = c.viewCode = ModuleCode;
        c.baseCode = c.tableCode = contacts::AllRecordsCode;
        c.viewSuffix = ownView() ? QStringLiteral("ex") : QString();
        c.name = QStringLiteral("My_Fm") + QString::number(ModuleCode) + QStringLiteral("_Child");
        c.title = ownView() ? QStringLiteral("我的联系记录") : QStringLiteral("所有联系记录");
        c.userName = m_dm.CurrentUserName;
        c.tableName = QStringLiteral("tlsalebusin");
        c.categoryColumn = QStringLiteral("sSortNo");
        c.keyColumn = QStringLiteral("iID");
        c.topicColumn = QStringLiteral("shabitus");
        c.selectList = QStringLiteral("*");
        c.treeType = contacts::CategoryType;
        c.pictureIndex = contacts::EmbeddedListIcon;
        c.filterOrSqlTxt = 0;
        c.filterOrSql = contacts::embeddedListFilter(ModuleCode, m_dm.CurrentUserName);
        c.rights = ModuleRights;
        QWidget* made = (*make)(m_dm, c);
        if (!made) return;
        made->setParent(Pnl_Parent, Qt::Widget);
        made->setAttribute(Qt::WA_DeleteOnClose, false);
        Pnl_Parent->layout()->addWidget(made);
        m_embeddedList = made;
    }
    m_embeddedList->show();
}

// ---- Reload ----

void TFmBusinessCalendar::btnRefreshClick() {
    if (Updating) return;
    ++m_loads;
    ui::BusyCursor busy;
    try {
        loadPage();
    } catch (const WireError&) {
        // The view stays as far as it was filled.
    }
    const QString salesperson = m_dm.ListFilterUserName.trimmed();
    const QString person = ownView()               ? m_dm.CurrentUserName
                           : salesperson.isEmpty() ? contacts::WholeTeam
                                                   : salesperson;
    try {
        LoadRevisitList(dtpFrom->date(), person);
    } catch (const WireError& e) {
        QueryFailure::show(e, nullptr, this);
    }
}

void TFmBusinessCalendar::loadPage() {
    TClientQuery q(m_dm.dmNormal().pool());
    switch (m_page) {
        case DayPage: {
            const QDate day = dtpFrom->date();
            Label5->setText(contacts::dayHeadingText(day, boxYear()));
            lbDays->clear();
            const bool own = ownView();
            contacts::readContactRecords(q, contacts::dayStatement(Chb_NotEnd->isChecked(), RecordFilter),
                                         day, day, [this, own](const contacts::ContactRecord& r) {
                                             auto* item = new QListWidgetItem(contacts::dayItemText(r, own));
                                             item->setData(Qt::UserRole, r.id);
                                             lbDays->addItem(item);
                                         });
            break;
        }
        case WeekPage: {
            for (int row = 1; row < WeekGridRows; ++row)
                for (int column = 1; column < WeekGridColumns; ++column)
                    sgWeek->item(row, column)->setData(Qt::UserRole, QVariant());
            std::array<QStringList, size_t(WeekGridRows * WeekGridColumns)> cells;
            const auto placeRows = [this, &cells] {
                for (int row = 1; row < WeekGridRows; ++row) {
                    QList<QStringList> rowLines;
                    for (int column = 1; column < WeekGridColumns; ++column) {
                        const QStringList& lines = cells[size_t(row * WeekGridColumns + column)];
                        sgWeek->item(row, column)
                            ->setData(Qt::UserRole, lines.isEmpty() ? QVariant() : lines);
                        rowLines << lines;
                    }
                    sgWeek->setRowHeight(row, weekRowHeight(rowLines));
                }
                sgWeek->setRowHeight(0, WeekHeaderHeight);
            };
            try {
                contacts::readContactRecords(q, contacts::rangeStatement(RecordFilter), dtpFrom->date(),
                                             dtpTo->date(), [&cells](const contacts::ContactRecord& r) {
                                                 const auto [row, column] = weekCellOf(r.begin);
                                                 cells[size_t(row * WeekGridColumns + column)]
                                                     << contacts::weekEntryText(r);
                                             });
            } catch (const WireError&) {
                placeRows();
                throw;
            }
            placeRows();
            break;
        }
        case MonthPage: {
            fillMonthView();
            dtpFrom->setDate(m_monthGrid.front());
            dtpTo->setDate(m_monthGrid.back());
            std::array<QStringList, size_t(MonthGridDays)> cells;
            const auto placeCells = [this, &cells] {
                for (int i = 0; i < MonthGridDays; ++i)
                    if (!cells[size_t(i)].isEmpty())
                        sgMonth->item(i / 7 + 1, i % 7)->setData(Qt::UserRole, cells[size_t(i)]);
                sizeMonthGrid();
            };
            try {
                contacts::readContactRecords(
                    q, contacts::rangeStatement(RecordFilter), m_monthGrid.front(), m_monthGrid.back(),
                    [this, &cells](const contacts::ContactRecord& r) {
                        const auto [row, column] = monthGridCell(m_monthGrid, r.begin.date());
                        if (row > 0) cells[size_t((row - 1) * 7 + column)] << contacts::monthEntryText(r);
                    });
            } catch (const WireError&) {
                placeCells();
                throw;
            }
            placeCells();
            break;
        }
        default:
            // The list page's window reads its records itself.
            break;
    }
}

// ---- Records ----

QString TFmBusinessCalendar::moduleName() const {
    return ownView() ? QStringLiteral("我的联系记录") : QStringLiteral("所有联系记录");
}

bool TFmBusinessCalendar::hasRight(int position, const ui::MessageText& refusal) {
    if (RightsCheck::granted(ModuleRights, position)) return true;
    ui::Dialogs::show(this, refusal, {moduleName()});
    return false;
}

QString TFmBusinessCalendar::WeekEntryAt() const {
    const QModelIndex at = sgWeek->indexAt(QPoint(MouseX, MouseY));
    if (!at.isValid() || at.row() < 1 || at.column() < 1) return QString();
    const QStringList lines = weekCellLines(at.row(), at.column());
    const int line = entryLineAt(MouseY - sgWeek->visualRect(at).top(), int(lines.size()), 0);
    return line < 0 ? QString() : weekLineKey(lines.at(line));
}

QString TFmBusinessCalendar::MonthEntryAt() const {
    const QModelIndex at = sgMonth->indexAt(QPoint(MouseX, MouseY));
    if (!at.isValid() || at.row() < 1) return QString();
    const QStringList lines = monthCellLines(at.row(), at.column());
    const int line = entryLineAt(MouseY - sgMonth->visualRect(at).top(), int(lines.size()), MonthDayBand);
    return line < 0 ? QString() : monthLineKey(lines.at(line));
}

qint64 TFmBusinessCalendar::chosenRecordId() const {
    switch (m_page) {
        case DayPage: {
            const QListWidgetItem* item = lbDays->currentItem();
            return item && item->isSelected() ? item->data(Qt::UserRole).toLongLong() : 0;
        }
        case WeekPage:
            return WeekEntryAt().toLongLong();
        case MonthPage:
            return monthKeyId(MonthEntryAt());
        default:
            return 0;
    }
}

void TFmBusinessCalendar::pmMainPopup() {
    const bool chosen = chosenRecordId() > 0;
    mnuModify->setEnabled(chosen);
    mnuDel->setEnabled(chosen);
}

QDateTime TFmBusinessCalendar::newRecordStart() {
    const QDateTime now = m_dm.helpers().now();
    switch (m_page) {
        case DayPage:
            // The form's own time of day.
            return QDateTime(dtpFrom->date(), now.time());
        case WeekPage: {
            QModelIndex at = sgWeek->indexAt(QPoint(MouseX, MouseY));
            if (!at.isValid()) return now;
            // The top-left corner stands for Sunday at 8:00.
            const int row = at.row() == 0 && at.column() == 0 ? 1 : at.row();
            const int column = at.row() == 0 && at.column() == 0 ? 1 : at.column();
            sgWeek->setCurrentCell(row, column);
            return contacts::weekCellStart(sgWeek->item(0, column)->text(), sgWeek->item(row, 0)->text(),
                                           now);
        }
        case MonthPage: {
            const QDate day = canlCellDate(sgCanl->currentRow(), sgCanl->currentColumn());
            return day.isValid() ? QDateTime(day, now.time()) : now;
        }
        default:
            return now;
    }
}

void TFmBusinessCalendar::btnNewClick() {
    if (!hasRight(RightAdd, reminders::msg::ContactNoAddRight)) return;
    const RecordEditorEntry* entry = m_dm.windows().recordEditor(contacts::AllRecordsCode);
    if (!entry || !entry->make) {
        ModuleDispatcher::notProvided(false, this);
        return;
    }
    RecordOpener& opener = m_dm.recordOpener();
    RecordOpen open;
    if (!opener.prepare(*entry, 0, contacts::AllRecordsCode, ModuleCode, 0, QString(), ModuleRights, 0, open))
        return;
    std::unique_ptr<RecordForm> form = entry->make(m_dm, open, this);
    if (!form) return;
    if (auto* contact = qobject_cast<TFmEdittlsalebusin*>(form.get())) contact->setStart(newRecordStart());
    if (opener.runForm)
        opener.runForm(*form);
    else
        form->exec();
    if (form->saveTag() == SavedTag) btnRefreshClick();
}

void TFmBusinessCalendar::openEntry(qint64 id) {
    if (id <= 0) return;
    m_dm.OpenRecordEditor(0, m_dm.CurrentUserId, m_dm.CurrentUserName, contacts::AllRecordsCode, ModuleCode,
                          id, QString(), ModuleRights, 0, 0, 1, 0, this);
    btnRefreshClick();
}

void TFmBusinessCalendar::mnuDetailClick() {
    openEntry(chosenRecordId());
}

void TFmBusinessCalendar::gridDoubleClick(bool week) {
    QTableWidget* grid = week ? sgWeek : sgMonth;
    const QModelIndex at = grid->indexAt(QPoint(MouseX, MouseY));
    if (!at.isValid() || at.row() < 1 || (week && at.column() < 1)) return;
    const qint64 id = week ? WeekEntryAt().toLongLong() : monthKeyId(MonthEntryAt());
    if (id > 0)
        openEntry(id);
    else
        btnNewClick();
}

void TFmBusinessCalendar::mnuDelClick() {
    deleteChosen(true);
}

void TFmBusinessCalendar::PMN_delete_okClick() {
    deleteChosen(false);
}

void TFmBusinessCalendar::deleteChosen(bool ask) {
    if (!hasRight(RightDelete, reminders::msg::ContactNoDeleteRight)) return;
    const qint64 id = chosenRecordId();
    if (id <= 0) {
        ui::Dialogs::show(this, reminders::msg::ContactPickToDelete);
        return;
    }
    if (ask && !ui::Dialogs::ask(this, reminders::msg::ContactConfirmDelete)) return;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("DELETE FROM tlsalebusin WHERE iID=:aiID");
    q.param(u"aiID") = id;
    q.tryExecSQL(reminders::msg::ContactDeleteFailed, this);
    // Shown and reloaded whether the delete went through or not.
    if (showDeleteNotice) showDeleteNotice();
    btnRefreshClick();
}

// ---- Drag moves ----

bool TFmBusinessCalendar::acceptsDragFrom(const QObject* source) const {
    return source && source == static_cast<const QObject*>(lbDays);
}

qint64 TFmBusinessCalendar::draggedRecordId() const {
    const QListWidgetItem* item = lbDays->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toLongLong() : 0;
}

void TFmBusinessCalendar::btn_EndBusDrop() {
    if (!hasRight(RightEdit, reminders::msg::ContactNoEditRight)) return;
    endRecord(draggedRecordId());
}

void TFmBusinessCalendar::btn_After1dayDrop() {
    if (!hasRight(RightEdit, reminders::msg::ContactNoEditRight)) return;
    moveRecord(draggedRecordId(), 1, 0);
}

void TFmBusinessCalendar::LV_TodayTimeDrop(const QPoint& at) {
    if (!hasRight(RightEdit, reminders::msg::ContactNoEditRight)) return;
    const QListWidgetItem* hour = LV_TodayTime->itemAt(at);
    if (!hour) {
        ui::Dialogs::show(this, reminders::msg::ContactPickHour);
        return;
    }
    moveRecord(draggedRecordId(), 0, LV_TodayTime->row(hour));
}

void TFmBusinessCalendar::endRecord(qint64 id) {
    if (id <= 0) return;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("UPDATE tlsalebusin SET sHabitus=:asHabitus,dEndDate=:adEndDate WHERE iID=:aiID");
    q.param(u"asHabitus") = contacts::EndedStatus;
    q.param(u"adEndDate") = m_dm.helpers().now();
    q.param(u"aiID") = id;
    if (!q.tryExecSQL(reminders::msg::ContactEndFailed, this)) return;
    btnRefreshClick();
}

void TFmBusinessCalendar::moveRecord(qint64 id, int mode, int hour) {
    if (id <= 0) return;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT dBegDate,ddate,sHabitus,dEndDate FROM tlsalebusin WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(reminders::msg::ContactMoveReadFailed, this)) return;
    if (q.Eof()) return;
    const QDateTime start = q.field(u"dBegDate").asDateTime();
    q.Close();
    if (!start.isValid() || start <= QDateTime(jetdate::epoch(), QTime(0, 0))) return;
    const QDateTime moved =
        contacts::movedStart(start, mode == 1 ? contacts::Move::NextDay : contacts::Move::ToHour, hour);
    q.SQL = QStringLiteral("UPDATE tlsalebusin SET dBegDate=:adBegDate,ddate=:addate WHERE iID=:aiID");
    q.param(u"adBegDate") = moved;
    q.param(u"addate") = moved.date();
    q.param(u"aiID") = id;
    if (!q.tryExecSQL(reminders::msg::ContactMoveFailed, this)) return;
    btnRefreshClick();
    if (mode == 1) ui::Dialogs::show(this, reminders::msg::ContactPostponed);
}

// ---- Salesperson filter and revisit list ----

void TFmBusinessCalendar::setExtraGLSilently(bool ticked) {
    const QSignalBlocker block(Chb_ExtraGL);
    Chb_ExtraGL->setChecked(ticked);
}

QString TFmBusinessCalendar::pickUsers(int pickMode) {
    QString picked;
    m_dm.dmNormal().SelectLoginUsers(QString(), pickMode, ExtraGLTag, m_dm.CurrentUser.groupName, picked,
                                     this);
    return picked.trimmed();
}

void TFmBusinessCalendar::ApplyPersonFilter(const QString& names) {
    Lbl_LeftTop_GL_Emsale->setText(u'[' + names + QStringLiteral("]\n的联系记录"));
    Chb_ExtraGL->setText(QStringLiteral("按[") + names + QStringLiteral("]过滤"));
    // Within the granted category: the salesperson's records of other categories stay hidden.
    RecordFilter = CategoryFilter + contacts::personFilter(names);
}

void TFmBusinessCalendar::Chb_ExtraGLClick() {
    const bool groupOnly = ExtraGLTag != -100;
    QString picked;
    bool cancelled = false;
    if (Chb_ExtraGL->isChecked()) {
        picked = pickUsers(1);
        if (picked.isEmpty()) {
            setExtraGLSilently(false);
            cancelled = true;
        } else {
            ApplyPersonFilter(picked);
            Img_ExtraGL->clear();
            m_dm.LoadUserPhoto(*Img_ExtraGL, picked, 0);
        }
    }
    if (!Chb_ExtraGL->isChecked()) {
        Chb_ExtraGL->setText(QStringLiteral("按业务员过滤"));
        Lbl_LeftTop_GL_Emsale->setText(cancelled ? QStringLiteral("所有人员") : QStringLiteral("业务员"));
        RecordFilter = CategoryFilter;
        Img_ExtraGL->clear();
        if (groupOnly) {
            // The supervisor's own view: any of his group's users, several at once.
            picked = pickUsers(0);
            if (!picked.isEmpty()) {
                ApplyPersonFilter(picked);
                setExtraGLSilently(true);
            }
        }
    }
    if (groupOnly && picked.isEmpty()) {
        // A supervisor's own view is never left unfiltered.
        ApplyPersonFilter(m_dm.CurrentUserName);
        setExtraGLSilently(true);
    }
    m_dm.ListFilterUserName = picked;
    Pnl_LeftTop2->setFixedHeight(Chb_ExtraGL->isChecked() ? 76 : 18);
    btnRefreshClick();
}

void TFmBusinessCalendar::LoadRevisitList(QDate day, const QString& person) {
    lvTask->clear();
    TClientQuery q(m_dm.dmNormal().pool());
    for (const contacts::RevisitCustomer& c : contacts::readRevisitList(q, day, person)) {
        auto* item = new QTreeWidgetItem(lvTask, {c.contact, c.name});
        item->setData(0, Qt::UserRole, c.id);
        item->setIcon(0, SharedImages::icon(contacts::RevisitPicture));
    }
    // The contact's column as wide as its names, the company's the rest of the narrow panel or, for
    // a longer name, its own width to scroll to: a list without its header elides what it cuts.
    lvTask->resizeColumnToContents(0);
    lvTask->resizeColumnToContents(1);
}

void TFmBusinessCalendar::lvTaskAction() {
    const QTreeWidgetItem* item = lvTask->currentItem();
    if (!item || !item->isSelected()) return;
    // A new record for that customer; the record form tests the rights itself.
    m_dm.OpenRecordEditor(int(item->data(0, Qt::UserRole).toLongLong()), m_dm.CurrentUserId,
                          m_dm.CurrentUserName, contacts::AllRecordsCode, ModuleCode, 0, QString(),
                          ModuleRights, modulecode::Customer, 0, 1, 0, this);
}

bool TFmBusinessCalendar::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize) {
        if (watched == sgWeek) sizeWeekGrid();
        if (watched == sgMonth) sizeMonthGrid();
        if (watched == Image5) drawViewStrip();
        return false;
    }
    if (watched == Image5 && type == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image5Click(static_cast<QMouseEvent*>(event)->position().toPoint().x());
        return true;
    }
    if (!lvTask) return false;  // nothing to hit before the widgets are all made
    const bool dropTarget =
        watched == btn_EndBus || watched == btn_After1day || watched == LV_TodayTime->viewport();
    if (dropTarget && (type == QEvent::DragEnter || type == QEvent::DragMove)) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (acceptsDragFrom(drag->source()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    if (dropTarget && type == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!acceptsDragFrom(drop->source())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Run after the drag has ended: a reload clears the list the drag came from.
        const QPoint at = drop->position().toPoint();
        QPointer<QObject> target = watched;
        QMetaObject::invokeMethod(
            this,
            [this, target, at] {
                if (!target) return;
                if (target == btn_EndBus)
                    btn_EndBusDrop();
                else if (target == btn_After1day)
                    btn_After1dayDrop();
                else
                    LV_TodayTimeDrop(at);
            },
            Qt::QueuedConnection);
        return true;
    }
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!press) return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (watched == sgWeek->viewport() || watched == sgMonth->viewport()) {
        MouseX = at.x();
        MouseY = at.y();
        if (type == QEvent::MouseButtonDblClick) {
            gridDoubleClick(watched == sgWeek->viewport());
            return true;
        }
        return false;
    }
    if (watched == lbDays->viewport() && type == QEvent::MouseButtonDblClick) {
        if (QListWidgetItem* item = lbDays->itemAt(at)) lbDays->setCurrentItem(item);
        if (chosenRecordId() > 0)
            mnuDetailClick();
        else
            btnNewClick();
        return true;
    }
    return false;
}

}  // namespace reminders
