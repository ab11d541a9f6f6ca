#include "tfrmcalendar.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

#include "busycursor.h"
#include "calendarentries.h"
#include "calendarmessages.h"
#include "calendarpainting.h"
#include "daterangerow.h"
#include "dialogs.h"
#include "dm/dmhelpers.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "draw/tmypanel.h"
#include "lunarcalendar.h"
#include "media/sharedimages.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "smallcalendar.h"
#include "tfrmeditcanc.h"
#include "wireerror.h"

namespace reminders {

namespace {

const QString CalendarCaption = QStringLiteral("日程安排");

// Day-view item roles beside the subject in the display role.
enum CalendarDayRole {
    CalendarDaySignRole = Qt::UserRole,
    CalendarDayIdRole,
    CalendarDayLineRole,
    CalendarDayPlaceRole,
    CalendarDayContentRole,
    CalendarDayStatusRole,
};
// lvList's columns: subject, time, place, creator, then the hidden sign and sID.
enum CalendarListColumn {
    CalendarListSubject,
    CalendarListTime,
    CalendarListPlace,
    CalendarListOwner,
    CalendarListSign,
    CalendarListId
};

// A grid or list whose cells the window draws itself.
class CalendarCellDelegate : public QStyledItemDelegate {
public:
    using Paint = std::function<void(QPainter&, const QRect&, const QModelIndex&, bool selected)>;
    using Size = std::function<QSize(const QModelIndex&)>;
    CalendarCellDelegate(QObject* parent, Paint paint, Size size = {})
        : QStyledItemDelegate(parent), m_paint(std::move(paint)), m_size(std::move(size)) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->setClipRect(option.rect);
        m_paint(*p, option.rect, index, option.state.testFlag(QStyle::State_Selected));
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return m_size ? m_size(index) : QStyledItemDelegate::sizeHint(option, index);
    }

private:
    Paint m_paint;
    Size m_size;
};

QPushButton* calendarButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    return b;
}

QTableWidget* calendarGrid(QWidget* parent, const char* name, int rows, int columns) {
    auto* g = new QTableWidget(rows, columns, parent);
    g->setObjectName(QLatin1String(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setShowGrid(false);
    g->setFocusPolicy(Qt::StrongFocus);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) g->setItem(r, c, new QTableWidgetItem());
    return g;
}

// The five entry signs, made once: a list of thousands of entries shares them.
QIcon calendarSignIcon(int sign) {
    static const std::array<QIcon, 5> icons = [] {
        std::array<QIcon, 5> made;
        for (int i = 0; i < 5; ++i) made[size_t(i)] = SharedImages::icon(i + 7);
        return made;
    }();
    return sign >= 0 && sign < 5 ? icons[size_t(sign)] : SharedImages::icon(sign + 7);
}

QStringList calendarCellLines(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->data(Qt::UserRole).toStringList() : QStringList();
}

}  // namespace

TfrmCalendar::TfrmCalendar(TDM& dm, const ModuleContext& context, QWidget* parent)
    : QWidget(parent), m_dm(dm) {
    setObjectName(context.name.isEmpty() ? QStringLiteral("My_Fm5005") : context.name);
    setWindowTitle(CalendarCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    openEntryEditor = [this](const CalendarEntryOpen& open) { return editCalendarEntry(m_dm, open, this); };
    buildWidgets();

    const QDate now = today();
    arrangementYear = now.year();
    std::tie(arrangementFirstMonth, arrangementLastMonth) = quarterMonths(now);
    edtYear->setText(QString::number(now.year()));
    {
        const QSignalBlocker block(cbMonth);
        cbMonth->setCurrentIndex(now.month() - 1);
    }
    fillSmallCalendar();
    fillMonthView();
    for (int row = 1; row < WeekGridRows; ++row) sgWeek->item(row, 0)->setText(weekRowLabel(row));
    for (int row = 0; row < WeekGridRows; ++row) sgWeek->setRowHeight(row, 50);
    PageControl1->setCurrentIndex(DayPage);
    sgWeek->setCurrentCell(1, 1);
    drawViewStrip();
    readColours();
    fillLegend();
    chooseArrangementRange(arrangementQuarterItem(now.month()), false);
    gsUser->setText(m_dm.CurrentUserName);
    btnTodayClick();
    sgWeek->setCurrentCell(1, sgWeek->currentColumn() < 1 ? 1 : sgWeek->currentColumn());
}

TfrmCalendar::~TfrmCalendar() {
    m_dm.AddOrCloseModuleTab(CalendarCaption, this, 0);
}

QDate TfrmCalendar::today() const {
    return m_dm.helpers().today();
}

int TfrmCalendar::boxYear() const {
    return clampNavigationYear(edtYear->text().toInt() > 0 ? edtYear->text().toInt() : EmptyYearBoxYear);
}

int TfrmCalendar::boxMonth() const {
    return cbMonth->currentIndex() + 1;
}

void TfrmCalendar::buildWidgets() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel1 = new TMyPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->OnPaint = FlatPainting::PaintFlatPanel;
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(4, 3, 4, 3);
    btnRefresh = calendarButton(Panel1, "btnRefresh", QStringLiteral("刷新"));
    btnNew = calendarButton(Panel1, "btnNew", QStringLiteral("新建日程"));
    Image5 = new QLabel(Panel1);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setFixedSize(400, 25);
    Image5->installEventFilter(this);
    Sbtn_Close = calendarButton(Panel1, "Sbtn_Close", QStringLiteral("退出"));
    top->addWidget(btnRefresh);
    top->addWidget(btnNew);
    top->addSpacing(12);
    top->addWidget(Image5);
    top->addStretch(1);
    top->addWidget(Sbtn_Close);
    outer->addWidget(Panel1);

    auto* body = new QHBoxLayout();
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    outer->addLayout(body, 1);

    // Left: the small calendar and its navigation, the range pickers, "多日安排".
    Panel3 = new TMyPanel(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->OnPaint = FlatPainting::PaintRoundPanel;
    auto* left = new QVBoxLayout(Panel3);
    left->setContentsMargins(4, 4, 4, 4);
    sgCanl = calendarGrid(Panel3, "sgCanl", MonthGridRows, MonthGridColumns);
    smallcalendar::fitGrid(*sgCanl);
    sgCanl->setItemDelegate(
        new CalendarCellDelegate(sgCanl, [this](QPainter& p, const QRect& r, const QModelIndex& i, bool) {
            if (i.row() == 0) {
                calendarpaint::smallCalendarHeader(p, r, i.column());
                return;
            }
            const QDate d = canlCellDate(i.row(), i.column());
            const bool selected = i.row() == sgCanl->currentRow() &&
                                  (i.column() == sgCanl->currentColumn() || m_page == WeekPage);
            calendarpaint::smallCalendarDay(p, r, d, d.month() == boxMonth(), d == today(), selected);
        }));
    left->addWidget(sgCanl);

    auto* yearRow = new QHBoxLayout();
    edtYear = new QLineEdit(Panel3);
    edtYear->setObjectName(QStringLiteral("edtYear"));
    edtYear->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtYear));
    edtYear->setMaximumWidth(50);
    btnUp = new QToolButton(Panel3);
    btnUp->setObjectName(QStringLiteral("btnUp"));
    btnUp->setText(QStringLiteral("▲"));
    btnDown = new QToolButton(Panel3);
    btnDown->setObjectName(QStringLiteral("btnDown"));
    btnDown->setText(QStringLiteral("▼"));
    cbMonth = new QComboBox(Panel3);
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    for (int m = 1; m <= 12; ++m) cbMonth->addItem(MonthBoxText(m));
    yearRow->addWidget(edtYear);
    yearRow->addWidget(btnUp);
    yearRow->addWidget(btnDown);
    yearRow->addWidget(cbMonth, 1);
    left->addLayout(yearRow);
    btnToday = calendarButton(Panel3, "btnToday", QStringLiteral("转到今天"));
    left->addWidget(btnToday);

    auto* range = new QHBoxLayout();
    lblFrom = new QLabel(QStringLiteral("从"), Panel3);
    lblTo = new QLabel(QStringLiteral("到"), Panel3);
    dtpFrom = ui::dayEditor("dtpFrom", {}, Panel3, QStringLiteral("开始日期"));
    dtpTo = ui::dayEditor("dtpTo", {}, Panel3, QStringLiteral("结束日期"));
    for (QDateEdit* e : {dtpFrom, dtpTo}) e->setMinimumDate(QDate(100, 1, 1));
    range->addWidget(lblFrom);
    range->addWidget(dtpFrom, 1);
    range->addWidget(lblTo);
    range->addWidget(dtpTo, 1);
    left->addLayout(range);
    for (QWidget* w : {static_cast<QWidget*>(lblFrom), static_cast<QWidget*>(lblTo),
                       static_cast<QWidget*>(dtpFrom), static_cast<QWidget*>(dtpTo)})
        w->hide();

    auto* taskCaption = new QLabel(QStringLiteral("多日安排"), Panel3);
    taskCaption->setObjectName(QStringLiteral("lblTask"));
    left->addWidget(taskCaption);
    lvTask = new QTreeWidget(Panel3);
    lvTask->setObjectName(QStringLiteral("lvTask"));
    lvTask->setColumnCount(2);
    lvTask->setHeaderHidden(true);
    lvTask->setRootIsDecorated(false);
    lvTask->hideColumn(1);
    lvTask->setContextMenuPolicy(Qt::CustomContextMenu);
    left->addWidget(lvTask, 1);
    smallcalendar::fitPanel(*Panel3, *sgCanl, 200);
    body->addWidget(Panel3);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body->addWidget(PageControl1, 1);

    // 0 week
    sgWeek = calendarGrid(PageControl1, "sgWeek", WeekGridRows, WeekGridColumns);
    sgWeek->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgWeek->setMouseTracking(true);
    sgWeek->installEventFilter(this);
    sgWeek->viewport()->installEventFilter(this);
    sgWeek->setContextMenuPolicy(Qt::CustomContextMenu);
    sgWeek->setItemDelegate(
        new CalendarCellDelegate(sgWeek, [this](QPainter& p, const QRect& r, const QModelIndex& i, bool) {
            if (i.row() == 0) {
                if (i.column() == 0) {
                    p.fillRect(r, QColor(0x4A, 0x5E, 0x72));
                    return;
                }
                const QTableWidgetItem* item = sgWeek->item(0, i.column());
                calendarpaint::weekHeader(p, r, i.column(), item->data(CellDateRole).toDate(),
                                          item->text().section(QLatin1Char(';'), 1));
            } else if (i.column() == 0) {
                calendarpaint::weekHourLabel(p, r, i.row());
            } else {
                const QDate d = sgWeek->item(0, i.column())->data(CellDateRole).toDate();
                calendarpaint::weekDayCell(p, r, i.row(), d == today(), i.data(Qt::UserRole).toStringList());
            }
        }));
    auto* weekPage = new QWidget(PageControl1);
    auto* weekLayout = new QVBoxLayout(weekPage);
    weekLayout->setContentsMargins(0, 0, 0, 0);
    weekLayout->addWidget(sgWeek);
    PageControl1->addWidget(weekPage);

    // 1 month
    auto* monthPage = new QWidget(PageControl1);
    auto* monthLayout = new QVBoxLayout(monthPage);
    monthLayout->setContentsMargins(0, 0, 0, 0);
    auto* monthBar = new QHBoxLayout();
    btnPriorMonth = calendarButton(monthPage, "btnPriorMonth", QStringLiteral("◀"));
    btnNextMonth = calendarButton(monthPage, "btnNextMonth", QStringLiteral("▶"));
    lblYearMonth = new QLabel(monthPage);
    lblYearMonth->setObjectName(QStringLiteral("lblYearMonth"));
    monthBar->addWidget(btnPriorMonth);
    monthBar->addWidget(lblYearMonth);
    monthBar->addWidget(btnNextMonth);
    monthBar->addStretch(1);
    monthLayout->addLayout(monthBar);
    sgMonth = calendarGrid(monthPage, "sgMonth", MonthGridRows, MonthGridColumns);
    sgMonth->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgMonth->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgMonth->setMouseTracking(true);
    sgMonth->installEventFilter(this);
    sgMonth->viewport()->installEventFilter(this);
    sgMonth->setContextMenuPolicy(Qt::CustomContextMenu);
    sgMonth->setItemDelegate(
        new CalendarCellDelegate(sgMonth, [this](QPainter& p, const QRect& r, const QModelIndex& i, bool) {
            if (i.row() == 0) {
                calendarpaint::monthHeader(p, r, i.column());
                return;
            }
            const QDate d = monthCellDate(i.row(), i.column());
            const bool selected = i.row() == sgMonth->currentRow() && i.column() == sgMonth->currentColumn();
            calendarpaint::monthDayCell(p, r, d, d.month() == m_monthMonth, d == today(), selected,
                                        i.data(Qt::UserRole).toStringList());
        }));
    monthLayout->addWidget(sgMonth, 1);
    PageControl1->addWidget(monthPage);

    // 2 arrangement: the year plan and its colour legend.
    auto* arrangementPage = new QWidget(PageControl1);
    arrangementPage->setObjectName(QStringLiteral("TabSheet3"));
    buildArrangementPage(arrangementPage);
    PageControl1->addWidget(arrangementPage);

    // 3 any time
    lvList = new QTreeWidget(PageControl1);
    lvList->setObjectName(QStringLiteral("lvList"));
    lvList->setColumnCount(6);
    lvList->setHeaderLabels({QStringLiteral("主题"), QStringLiteral("时间"), QStringLiteral("地点"),
                             QStringLiteral("创建人"), QString(), QString()});
    lvList->setColumnWidth(CalendarListSubject, 280);
    lvList->setColumnWidth(CalendarListTime, 140);
    lvList->hideColumn(CalendarListSign);
    lvList->hideColumn(CalendarListId);
    lvList->setRootIsDecorated(false);
    lvList->setAlternatingRowColors(true);
    QPalette listPalette = lvList->palette();
    listPalette.setColor(QPalette::Base, Qt::white);
    listPalette.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
    lvList->setPalette(listPalette);
    lvList->setContextMenuPolicy(Qt::CustomContextMenu);
    PageControl1->addWidget(lvList);

    // 4 day
    auto* dayPage = new QWidget(PageControl1);
    auto* dayLayout = new QVBoxLayout(dayPage);
    dayLayout->setContentsMargins(0, 0, 0, 0);
    Label5 = new QLabel(dayPage);
    Label5->setObjectName(QStringLiteral("Label5"));
    dayLayout->addWidget(Label5);
    lbDays = new QListWidget(dayPage);
    lbDays->setObjectName(QStringLiteral("lbDays"));
    lbDays->setFlow(QListView::LeftToRight);
    lbDays->setWrapping(true);
    lbDays->setResizeMode(QListView::Adjust);
    lbDays->setUniformItemSizes(true);
    lbDays->viewport()->installEventFilter(this);
    lbDays->setItemDelegate(new CalendarCellDelegate(
        lbDays,
        [](QPainter& p, const QRect& r, const QModelIndex& i, bool selected) {
            calendarpaint::DayCard card;
            card.sign = i.data(CalendarDaySignRole).toInt();
            card.subject = i.data(Qt::DisplayRole).toString();
            card.line = i.data(CalendarDayLineRole).toString();
            card.place = i.data(CalendarDayPlaceRole).toString();
            card.content = i.data(CalendarDayContentRole).toString();
            card.open = card.line.contains(EntryOpen);
            calendarpaint::dayCard(p, r, card, selected);
        },
        [this](const QModelIndex&) {
            return QSize(std::max(100, lbDays->viewport()->width() / 2 - 1), 80);
        }));
    dayLayout->addWidget(lbDays, 1);
    PageControl1->addWidget(dayPage);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    gsUser = new QLabel(status);
    gsUser->setObjectName(QStringLiteral("gsUser"));
    status->addWidget(gsUser);
    outer->addWidget(status);

    pmMain = new QMenu(this);
    pmMain->setObjectName(QStringLiteral("pmMain"));
    QAction* newEntry = pmMain->addAction(QStringLiteral("新建日程(&N)..."));
    newEntry->setObjectName(QStringLiteral("N1"));
    pmList = new QMenu(this);
    pmList->setObjectName(QStringLiteral("pmList"));
    N10 = pmList->addAction(QStringLiteral("删除选中的日程"));
    N10->setObjectName(QStringLiteral("N10"));
    pmTask = new QMenu(this);
    pmTask->setObjectName(QStringLiteral("pmTask"));
    MenuItem1 = pmTask->addAction(QStringLiteral("删除选中的记录"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));

    connect(btnRefresh, &QPushButton::clicked, this, &TfrmCalendar::btnRefreshClick);
    connect(btnNew, &QPushButton::clicked, this, &TfrmCalendar::btnNewClick);
    connect(Sbtn_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(btnToday, &QPushButton::clicked, this, &TfrmCalendar::btnTodayClick);
    connect(btnUp, &QToolButton::clicked, this, &TfrmCalendar::btnUpClick);
    connect(btnDown, &QToolButton::clicked, this, &TfrmCalendar::btnDownClick);
    connect(edtYear, &QLineEdit::returnPressed, this, &TfrmCalendar::edtYearEnter);
    connect(cbMonth, &QComboBox::currentIndexChanged, this, [this] { cbMonthChange(); });
    connect(btnPriorMonth, &QPushButton::clicked, this, [this] { stepMonthView(-1); });
    connect(btnNextMonth, &QPushButton::clicked, this, [this] { stepMonthView(1); });
    connect(sgCanl, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row == 0) {
            sgCanl->setCurrentCell(1, column);
            return;
        }
        if (row > 0 && column >= 0) sgCanlSelectCell(row, column);
    });
    connect(sgMonth, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (m_syncingMonth || row < 1 || column < 0) return;
        if (!m_suppressRefresh) sgCanl->setCurrentCell(row, column);
    });
    connect(newEntry, &QAction::triggered, this, &TfrmCalendar::btnNewClick);
    connect(N10, &QAction::triggered, this, &TfrmCalendar::N10Click);
    connect(MenuItem1, &QAction::triggered, this, &TfrmCalendar::MenuItem1Click);
    for (QTableWidget* grid : {sgWeek, sgMonth})
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint& at) { pmMain->popup(grid->viewport()->mapToGlobal(at)); });
    connect(lvList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmList->popup(lvList->viewport()->mapToGlobal(at)); });
    connect(lvTask, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmTask->popup(lvTask->viewport()->mapToGlobal(at)); });
    lvList->viewport()->installEventFilter(this);
    connect(lvTask, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openEntry(item->text(1).toLongLong()); });
}

QWidget* makeCalendarWindow(TDM& dm, const ModuleContext& context) {
    return new TfrmCalendar(dm, context);
}

// ---- Grids ----

QStringList TfrmCalendar::weekCellLines(int row, int column) const {
    return calendarCellLines(*sgWeek, row, column);
}

QStringList TfrmCalendar::monthCellLines(int row, int column) const {
    return calendarCellLines(*sgMonth, row, column);
}

QDate TfrmCalendar::monthCellDate(int row, int column) const {
    return row >= 1 && m_monthYear ? monthGridDate(m_monthGrid, row, column) : QDate();
}

QDate TfrmCalendar::canlCellDate(int row, int column) const {
    return row >= 1 && m_canlGrid[0].isValid() ? monthGridDate(m_canlGrid, row, column) : QDate();
}

void TfrmCalendar::fillSmallCalendar() {
    m_canlGrid = FillMonthGrid(boxYear(), boxMonth());
    sgCanl->viewport()->update();
}

void TfrmCalendar::fillMonthView() {
    m_monthYear = boxYear();
    m_monthMonth = boxMonth();
    m_monthGrid = FillMonthGrid(m_monthYear, m_monthMonth);
    for (int row = 1; row < MonthGridRows; ++row)
        for (int column = 0; column < MonthGridColumns; ++column) {
            QTableWidgetItem* item = sgMonth->item(row, column);
            item->setData(CellDateRole, monthGridDate(m_monthGrid, row, column));
            item->setData(Qt::UserRole, QVariant());
        }
    lblYearMonth->setText(MonthLabelText(m_monthYear, m_monthMonth));
}

void TfrmCalendar::sizeWeekColumns() {
    const int day = std::max(20, (sgWeek->width() - 55) / 7);
    for (int c = 1; c < WeekGridColumns; ++c) sgWeek->setColumnWidth(c, day);
    sgWeek->setColumnWidth(0, std::max(30, sgWeek->width() - 7 * day - 18));
    sgWeek->setRowHeight(0, WeekHeaderHeight);
}

void TfrmCalendar::sizeMonthCells() {
    const int width = sgMonth->viewport()->width();
    const int height = sgMonth->viewport()->height();
    for (int c = 0; c < MonthGridColumns; ++c) sgMonth->setColumnWidth(c, width / MonthGridColumns);
    sgMonth->setRowHeight(0, MonthDayBand);
    for (int r = 1; r < MonthGridRows; ++r)
        sgMonth->setRowHeight(r, std::max(MonthDayBand, (height - MonthDayBand) / (MonthGridRows - 1)));
}

void TfrmCalendar::drawViewStrip() {
    FlatPainting::DrawTabStrip(*Image5, ViewStripCaptions, m_page);
}

void TfrmCalendar::readColours() {
    colours.clear();
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT cColor,sName FROM tColor ORDER BY iID");
    if (!q.tryOpen()) return;
    for (; !q.Eof() && colours.size() < 16; q.Next())
        colours.append({quint32(q.field(u"cColor").asInteger()), q.field(u"sName").asString()});
    q.Close();
}

// ---- Navigation ----

void TfrmCalendar::sgCanlSelectCell(int row, int column) {
    if (row < 1 || column < 0) return;
    const QDate day = canlCellDate(row, column);
    for (int c = 0; c < MonthGridColumns; ++c) {
        const QDate d = canlCellDate(row, c);
        QTableWidgetItem* header = sgWeek->item(0, c + 1);
        header->setText(d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(';') + LunarDayCaption(d));
        header->setData(CellDateRole, d);
    }
    sgCanl->viewport()->update();
    switch (m_page) {
        case WeekPage:
            dtpFrom->setDate(canlCellDate(row, 0));
            dtpTo->setDate(canlCellDate(row, 6));
            btnRefreshClick();
            break;
        case MonthPage:
            if (m_monthYear != boxYear() || m_monthMonth != boxMonth()) btnRefreshClick();
            syncMonthSelection(row, column);
            break;
        case DayPage:
            dtpFrom->setDate(day);
            dtpTo->setDate(day);
            btnRefreshClick();
            break;
        default:
            break;
    }
}

void TfrmCalendar::syncMonthSelection(int row, int column) {
    m_syncingMonth = true;
    sgMonth->setCurrentCell(row, column);
    m_syncingMonth = false;
    sgMonth->viewport()->update();
}

void TfrmCalendar::cbMonthChange() {
    fillSmallCalendar();
    const int before = m_refreshes;
    sgCanlSelectCell(std::max(1, sgCanl->currentRow()), std::max(0, sgCanl->currentColumn()));
    if (m_page == MonthPage && m_refreshes == before) btnRefreshClick();
}

void TfrmCalendar::btnUpClick() {
    edtYear->setText(QString::number(clampNavigationYear(boxYear() - 1)));
    cbMonthChange();
}

void TfrmCalendar::btnDownClick() {
    edtYear->setText(QString::number(clampNavigationYear(boxYear() + 1)));
    cbMonthChange();
}

void TfrmCalendar::edtYearEnter() {
    edtYear->setText(QString::number(yearFromBox(edtYear->text())));
    cbMonthChange();
}

void TfrmCalendar::stepMonthView(int delta) {
    const auto [year, month] = stepMonth(boxYear(), boxMonth(), delta);
    edtYear->setText(QString::number(year));
    {
        const QSignalBlocker block(cbMonth);
        cbMonth->setCurrentIndex(month - 1);
    }
    cbMonthChange();
}

void TfrmCalendar::selectCanlDate(QDate date) {
    const auto [row, column] = monthGridCell(m_canlGrid, date);
    if (row < 1) return;
    if (sgCanl->currentRow() == row && sgCanl->currentColumn() == column)
        sgCanlSelectCell(row, column);
    else
        sgCanl->setCurrentCell(row, column);
}

void TfrmCalendar::btnTodayClick() {
    const QDate now = today();
    dtpFrom->setDate(now);
    dtpTo->setDate(now);
    edtYear->setText(QString::number(now.year()));
    {
        const QSignalBlocker block(cbMonth);
        cbMonth->setCurrentIndex(now.month() - 1);
    }
    fillSmallCalendar();
    m_suppressRefresh = true;
    selectCanlDate(now);
    if (m_page == MonthPage) {
        fillMonthView();
        const auto [row, column] = monthGridCell(m_monthGrid, now);
        syncMonthSelection(row, column);
    }
    m_suppressRefresh = false;
    btnRefreshClick();
}

void TfrmCalendar::Image5Click(int x) {
    showPage(viewPageAt(x, Image5->width()));
}

void TfrmCalendar::showPage(int page) {
    const int previous = m_page;
    m_page = std::clamp(page, 0, ViewPages - 1);
    PageControl1->setCurrentIndex(m_page);
    const bool anyTime = m_page == AnyTimePage;
    Panel3->setVisible(m_page != ArrangementPage);
    for (QWidget* w :
         {static_cast<QWidget*>(sgCanl), static_cast<QWidget*>(edtYear), static_cast<QWidget*>(cbMonth),
          static_cast<QWidget*>(btnUp), static_cast<QWidget*>(btnDown), static_cast<QWidget*>(btnToday)})
        w->setVisible(!anyTime);
    for (QWidget* w : {static_cast<QWidget*>(lblFrom), static_cast<QWidget*>(lblTo),
                       static_cast<QWidget*>(dtpFrom), static_cast<QWidget*>(dtpTo)})
        w->setVisible(anyTime);
    sgCanl->setSelectionBehavior(m_page == WeekPage ? QAbstractItemView::SelectRows
                                                    : QAbstractItemView::SelectItems);
    if (previous == WeekPage && (m_page == MonthPage || m_page == DayPage)) {
        const QDate now = today();
        edtYear->setText(QString::number(now.year()));
        {
            const QSignalBlocker block(cbMonth);
            cbMonth->setCurrentIndex(now.month() - 1);
        }
        fillSmallCalendar();
        m_suppressRefresh = true;
        selectCanlDate(now);
        m_suppressRefresh = false;
    }
    if (m_page == ArrangementPage) {
        dtpFrom->setDate(QDate(arrangementYear, arrangementFirstMonth, 1));
        const QDate lastMonth(arrangementYear, arrangementLastMonth, 1);
        dtpTo->setDate(lastMonth.addDays(lastMonth.daysInMonth() - 1));
    }
    if (anyTime) fillList();
    fillMonthView();
    if (m_page == MonthPage) sizeMonthCells();
    if (m_page == WeekPage) sizeWeekColumns();
    cbMonthChange();
    if (m_page == ArrangementPage) btnRefreshClick();
    drawViewStrip();
}

// ---- Refresh ----

void TfrmCalendar::btnRefreshClick() {
    if (m_suppressRefresh) return;
    ++m_refreshes;
    ui::BusyCursor busy;
    QDate first = dtpFrom->date(), last = dtpTo->date();
    try {
        refreshPage(first, last);
        LoadMultiDayList(first, last);
    } catch (const WireError& e) {
        QueryFailure::show(e, nullptr, this);
    }
}

void TfrmCalendar::refreshPage(QDate& first, QDate& last) {
    TClientQuery q(m_dm.dmNormal().pool());
    const QString& user = m_dm.CurrentUserName;
    switch (m_page) {
        case WeekPage:
        case AnyTimePage: {
            QList<CalendarEntry> entries = loadSingleDayEntries(q, user, first, last, false);
            const bool week = m_page == WeekPage;
            std::array<QStringList, size_t(WeekGridRows * WeekGridColumns)> cells;
            if (week)
                for (const CalendarEntry& e : entries) {
                    const auto [row, column] = weekCellOf(e.exec);
                    cells[size_t(row * WeekGridColumns + column)] << weekEntryLine(e);
                }
            // The week's entries are lvList's too; its items are made when the list is shown.
            m_listEntries = std::move(entries);
            m_listPending = true;
            if (!week) {
                fillList();
                break;
            }
            for (int row = 1; row < WeekGridRows; ++row) {
                QList<QStringList> rowLines;
                for (int column = 1; column < WeekGridColumns; ++column) {
                    const QStringList& lines = cells[size_t(row * WeekGridColumns + column)];
                    sgWeek->item(row, column)->setData(Qt::UserRole, lines.isEmpty() ? QVariant() : lines);
                    rowLines << lines;
                }
                sgWeek->setRowHeight(row, weekRowHeight(rowLines));
            }
            sgWeek->setRowHeight(0, WeekHeaderHeight);
            break;
        }
        case MonthPage: {
            fillMonthView();
            first = m_monthGrid.front();
            last = m_monthGrid.back();
            const QList<CalendarEntry> entries = loadSingleDayEntries(q, user, first, last, true);
            std::array<QStringList, size_t(MonthGridDays)> cells;
            for (const CalendarEntry& e : entries) {
                const auto [row, column] = monthGridCell(m_monthGrid, e.exec.date());
                if (row > 0) cells[size_t((row - 1) * 7 + column)] << monthEntryLine(e);
            }
            for (int i = 0; i < MonthGridDays; ++i)
                if (!cells[size_t(i)].isEmpty())
                    sgMonth->item(i / 7 + 1, i % 7)->setData(Qt::UserRole, cells[size_t(i)]);
            sizeMonthCells();
            break;
        }
        case DayPage: {
            const QDate day = first;
            last = first;
            Label5->setText(DateHeadingText(day));
            const QList<CalendarEntry> entries = loadDayEntries(q, user, day);
            lbDays->clear();
            for (const CalendarEntry& e : entries) {
                auto* item = new QListWidgetItem(e.subject);
                item->setData(CalendarDaySignRole, e.sign);
                item->setData(CalendarDayIdRole, e.id);
                const QString line = e.exec.time().toString(QStringLiteral("hh:mm:ss")) +
                                     QStringLiteral(" 状态:") + e.status + QStringLiteral(" 创建:") + e.owner;
                item->setData(CalendarDayLineRole, line);
                item->setData(CalendarDayPlaceRole, e.place);
                item->setData(CalendarDayContentRole, e.content);
                item->setData(CalendarDayStatusRole, e.status);
                lbDays->addItem(item);
            }
            break;
        }
        case ArrangementPage:
            refreshArrangements(first, last);
            break;
        default:
            break;
    }
}

void TfrmCalendar::fillList() {
    if (!m_listPending) return;
    m_listPending = false;
    lvList->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_listEntries.size());
    for (const CalendarEntry& e : std::as_const(m_listEntries)) {
        auto* item = new QTreeWidgetItem();
        item->setText(CalendarListSubject, e.subject);
        item->setIcon(CalendarListSubject, calendarSignIcon(e.sign));
        item->setText(CalendarListTime, e.exec.date().toString(QStringLiteral("yyyy-MM-dd")) +
                                            QLatin1Char(' ') +
                                            e.exec.time().toString(QStringLiteral("hh:mm:ss")));
        item->setText(CalendarListPlace, e.place);
        item->setText(CalendarListOwner, e.owner);
        item->setText(CalendarListSign, QString::number(e.sign));
        item->setText(CalendarListId, QString::number(e.id));
        item->setData(CalendarListSubject, Qt::UserRole, e.id);
        items << item;
    }
    lvList->addTopLevelItems(items);
    m_listEntries.clear();
}

void TfrmCalendar::LoadMultiDayList(QDate first, QDate last) {
    TClientQuery q(m_dm.dmNormal().pool());
    const QList<CalendarEntry> entries = loadMultiDayEntries(q, m_dm.CurrentUserName, first, last);
    lvTask->clear();
    for (const CalendarEntry& e : entries) {
        auto* item = new QTreeWidgetItem(lvTask);
        item->setText(0, e.subject);
        item->setIcon(0, calendarSignIcon(e.sign));
        item->setText(1, QString::number(e.id));
        item->setData(0, Qt::UserRole, e.id);
    }
}

// ---- Hit tests, double clicks and new entries ----

QString TfrmCalendar::WeekEntryAtMouse() const {
    const QModelIndex at = sgWeek->indexAt(m_weekMouse);
    if (!at.isValid() || at.row() < 1 || at.column() < 1) return QString();
    const QStringList lines = weekCellLines(at.row(), at.column());
    const int line = entryLineAt(m_weekMouse.y() - sgWeek->visualRect(at).top(), int(lines.size()), 0);
    return line < 0 ? QString() : weekLineKey(lines.at(line));
}

QString TfrmCalendar::MonthEntryAtMouse() const {
    const QModelIndex at = sgMonth->indexAt(m_monthMouse);
    if (!at.isValid() || at.row() < 1) return QString();
    const QStringList lines = monthCellLines(at.row(), at.column());
    const int line =
        entryLineAt(m_monthMouse.y() - sgMonth->visualRect(at).top(), int(lines.size()), MonthDayBand);
    return line < 0 ? QString() : monthLineKey(lines.at(line));
}

void TfrmCalendar::weekDoubleClick() {
    const QModelIndex at = sgWeek->indexAt(m_weekMouse);
    if (!at.isValid() || at.row() < 1 || at.column() < 1) return;
    const QString key = WeekEntryAtMouse();
    if (key.isEmpty())
        btnNewClick();
    else
        openEntry(key.toLongLong());
}

void TfrmCalendar::monthDoubleClick() {
    const QModelIndex at = sgMonth->indexAt(m_monthMouse);
    if (!at.isValid() || at.row() < 1) return;
    const QString key = MonthEntryAtMouse();
    if (key.isEmpty())
        btnNewClick();
    else
        openEntry(monthKeyId(key));
}

void TfrmCalendar::openEntry(qint64 id) {
    CalendarEntryOpen open;
    open.isNew = false;
    open.id = id;
    if (openEntryEditor && openEntryEditor(open)) btnRefreshClick();
}

void TfrmCalendar::startEntry(const CalendarEntryOpen& open) {
    if (openEntryEditor && openEntryEditor(open)) btnRefreshClick();
}

void TfrmCalendar::btnNewClick() {
    CalendarEntryOpen open;
    const QDate now = today();
    switch (m_page) {
        case WeekPage: {
            const QModelIndex at = sgWeek->indexAt(m_weekMouse);
            const int row = at.isValid() ? std::max(1, at.row()) : 1;
            const int column = at.isValid() ? std::max(1, at.column()) : 1;
            const QDate day = sgWeek->item(0, column)->data(CellDateRole).toDate();
            open.start = QDateTime(day, QTime(hourOfWeekRow(row), 0));
            open.hourGiven = true;
            break;
        }
        case MonthPage:
            open.start = QDateTime(
                canlCellDate(std::max(1, sgCanl->currentRow()), std::max(0, sgCanl->currentColumn())),
                QTime(0, 0));
            break;
        case ArrangementPage:
            open.start = QDateTime(now, QTime(0, 0));
            open.multiDay = true;
            open.lastDay = now;
            break;
        case AnyTimePage:
            open.start = QDateTime(dtpFrom->date(), QTime(0, 0));
            break;
        default:
            open.start = QDateTime(now, QTime(0, 0));
            break;
    }
    startEntry(open);
}

bool TfrmCalendar::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize) {
        if (watched == sgWeek) sizeWeekColumns();
        if (watched == sgMonth) sizeMonthCells();
        if (watched == Image5) drawViewStrip();
        if ((watched == sgYear || watched == sgColor) && sgYear && sgColor) TabSheet5Resize();
        return false;
    }
    if (type == QEvent::MouseButtonRelease && sgYear && watched == sgYear->viewport() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        sgYearMouseUp();
        return false;
    }
    const bool mouse =
        type == QEvent::MouseMove || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!mouse || !lbDays) return false;  // nothing to hit before the widgets are all made
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (watched == sgWeek->viewport()) {
        m_weekMouse = at;
        if (type == QEvent::MouseButtonDblClick) weekDoubleClick();
    } else if (watched == sgMonth->viewport()) {
        m_monthMouse = at;
        if (type == QEvent::MouseButtonDblClick) monthDoubleClick();
    } else if (watched == lbDays->viewport() && type == QEvent::MouseButtonDblClick) {
        QListWidgetItem* item = lbDays->itemAt(at);
        if (item) lbDays->setCurrentItem(item);
        QListWidgetItem* selected = lbDays->currentItem();
        if (selected && selected->isSelected())
            openEntry(selected->data(CalendarDayIdRole).toLongLong());
        else
            btnNewClick();
        return true;
    } else if (watched == lvList->viewport() && type == QEvent::MouseButtonDblClick) {
        if (QTreeWidgetItem* item = lvList->itemAt(at)) lvList->setCurrentItem(item);
        QTreeWidgetItem* selected = lvList->currentItem();
        if (selected && selected->isSelected())
            openEntry(selected->text(CalendarListId).toLongLong());
        else
            btnNewClick();
        return true;
    } else if (watched == Image5 && type == QEvent::MouseButtonPress) {
        Image5Click(at.x());
        return true;
    }
    return false;
}

// ---- Deleting ----

void TfrmCalendar::deleteFromList(QTreeWidget& list, int idColumn) {
    QTreeWidgetItem* item = list.currentItem();
    if (!item || !item->isSelected()) {
        ui::Dialogs::show(this, reminders::msg::CalendarSelectToDelete);
        return;
    }
    if (!ui::Dialogs::ask(this, reminders::msg::CalendarConfirmDelete)) return;
    if (!deleteCalendarEntry(m_dm.dmNormal().pool(), item->text(idColumn).toLongLong(), this)) return;
    delete item;
    ui::Dialogs::show(this, reminders::msg::CalendarDeleted);
}

void TfrmCalendar::N10Click() {
    deleteFromList(*lvList, CalendarListId);
}

void TfrmCalendar::MenuItem1Click() {
    deleteFromList(*lvTask, 1);
}

}  // namespace reminders
