#include "tfmutlmaktrept.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <cmath>

#include "busycursor.h"
#include "daterangerow.h"
#include "dm/tdm.h"
#include "draw/flatpainting.h"
#include "media/sharedimages.h"
#include "query/clientfield.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "readabletext.h"
#include "registry/windowregistry.h"
#include "reports/gridprint.h"

namespace {

// Colours as the users' settings keep them ($BBGGRR).
constexpr quint32 OddRowColour = 13561087, TotalsColour = 16765875, AnalysisColour = 15658734,
                  SelectedNodeColour = 5493503, GroupNodeColour = 15658734;
constexpr int ImageTotals = 20, ImageLowRate = 42, ImageRow = 51, ImageAnalysis = 60, ImageFall = 73,
              ImageRise = 74;

struct Range {
    int tag;
    const char* caption;
};
constexpr Range Ranges[] = {
    {1100, "第一季度"}, {1200, "第二季度"}, {1300, "第三季度"}, {1400, "第四季度"}, {1001, "一月"},
    {1002, "二月"},     {1003, "三月"},     {1004, "四月"},     {1005, "五月"},     {1006, "六月"},
    {1007, "七月"},     {1008, "八月"},     {1009, "九月"},     {1010, "十月"},     {1011, "十一月"},
    {1012, "十二月"},   {2100, "上半年"},   {2200, "下半年"},   {2000, "全年"},
};

QString fixed(double value, int decimals) {
    return numbers::formatFixed(value, decimals);
}
QString money(double value) {
    return QStringLiteral(" ") + fixed(value, 2);
}
double number(const QString& text) {
    return text.trimmed().toDouble();
}

const char* groupExpression(int grouping) {
    switch (grouping) {
        case TFmUtlmaktrept::ByMonth:
            return "MONTH(dDate)";
        case TFmUtlmaktrept::ByYear:
            return "YEAR(dDate)";
        default:
            return "DateValue(dDate)";
    }
}

QString unitOf(int grouping) {
    return grouping == TFmUtlmaktrept::ByMonth  ? QStringLiteral("月")
           : grouping == TFmUtlmaktrept::ByYear ? QStringLiteral("年")
                                                : QStringLiteral("日");
}
QString firstCaption(int grouping) {
    return grouping == TFmUtlmaktrept::ByMonth  ? QStringLiteral("月份")
           : grouping == TFmUtlmaktrept::ByYear ? QStringLiteral("年度")
                                                : QStringLiteral("日期");
}

// A row's caption: the day (empty when it is not after 1900-01-01), or the month or year number,
// then the unit.
QString rowCaption(const ClientField& title, int grouping) {
    if (grouping == TFmUtlmaktrept::ByDay) {
        const QDate day = title.asDateTime().date();
        return (day.isValid() && day > QDate(1900, 1, 1) ? day.toString(QStringLiteral("yyyy-MM-dd"))
                                                         : QString()) +
               unitOf(grouping);
    }
    return (title.isNull() ? QString() : QString::number(title.asInteger())) + unitOf(grouping);
}

void setColumns(QTreeWidget& list, const QList<std::pair<QString, int>>& columns, bool rightAligned) {
    list.clear();
    list.setColumnCount(int(columns.size()));
    QStringList captions;
    for (const auto& c : columns) captions << c.first;
    list.setHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i) {
        list.header()->resizeSection(i, columns[i].second);
        if (rightAligned) list.headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
}

QTreeWidgetItem* addRow(QTreeWidget& list, const QStringList& cells, int image, int data, bool rightAligned) {
    auto* item = new QTreeWidgetItem(&list, cells);
    item->setData(0, Qt::UserRole, data);
    if (image >= 0) {
        item->setIcon(0, SharedImages::icon(image));
        item->setData(0, SharedImages::ImageRole, image);
    }
    if (rightAligned)
        for (int c = 0; c < list.columnCount(); ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

void setCellImage(QTreeWidgetItem& item, int column, int image) {
    item.setIcon(column, SharedImages::icon(image));
    item.setData(column, SharedImages::ImageRole, image);
}

// The row colours of LV_Main: odd rows tinted, the totals bold red, the analysis row grey.
void paintRows(QTreeWidget& list) {
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        const int data = item->data(0, Qt::UserRole).toInt();
        QBrush back;
        QFont font = list.font();
        QBrush fore;
        if (data == TFmUtlmaktrept::TotalsRow) {
            back = FlatPainting::storedColour(TotalsColour);
            font.setBold(true);
            fore = ui::readableRed();
        } else if (data == TFmUtlmaktrept::AnalysisRow) {
            back = FlatPainting::storedColour(AnalysisColour);
        } else if (i % 2 == 1) {
            back = FlatPainting::storedColour(OddRowColour);
        }
        // A brush left empty would paint the text with nothing: only the rows that differ get one.
        for (int c = 0; c < list.columnCount(); ++c) {
            if (back.style() != Qt::NoBrush) item->setBackground(c, back);
            if (fore.style() != Qt::NoBrush) item->setForeground(c, fore);
            item->setFont(c, font);
        }
    }
}

bool isGroupNode(int data) {
    return data < 0 && data != -1100 && !(data <= -1001 && data >= -1006);
}

// The module tree's look: a group's text on a grey band (from 5 pixels in), a module's on white
// (from 18 pixels in), the selected node's on orange; black 9-point text.
class NodeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool group = index.data(Qt::UserRole).toInt() < 0;
        const bool selected = option.state & QStyle::State_Selected;
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        p->save();
        const QRect band = option.rect.adjusted(group ? 5 : (selected ? 18 : 0), 0, 0, 0);
        p->fillRect(option.rect, Qt::white);
        if (selected)
            p->fillRect(band, FlatPainting::storedColour(SelectedNodeColour));
        else if (group)
            p->fillRect(band, FlatPainting::storedColour(GroupNodeColour));
        QRect text = option.rect.adjusted(4, 0, 0, 0);
        if (!o.icon.isNull()) {
            o.icon.paint(p, QRect(text.left(), text.top() + (text.height() - 16) / 2, 16, 16));
            text.setLeft(text.left() + 20);
        }
        QFont font = option.font;
        font.setPointSize(9);
        font.setBold(false);
        p->setFont(font);
        p->setPen(Qt::black);
        p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, o.text);
        p->restore();
    }
};

// The result list's grid lines, drawn over the row colours (a style sheet would drop them).
class GridLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        p->save();
        p->setPen(QColor(0xD0, 0xD0, 0xD0));
        p->drawLine(option.rect.topRight(), option.rect.bottomRight());
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }
};

}  // namespace

TFmUtlmaktrept::TFmUtlmaktrept(TDM& dm, const ModuleContext& context, QWidget* parent)
    : QWidget(parent), m_dm(dm) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("统计报告"));
    ModuleCode = context.moduleCode;
    OwnView = context.baseCode != 0 && context.baseCode != context.moduleCode;
    ModuleCaption = context.title;
    setObjectName(QStringLiteral("My_tlmaktrept") + QString::number(ModuleCode));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Pnl_Top"));
    buildTopBar(top);
    outer->addWidget(top);

    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(split);
    left->setObjectName(QStringLiteral("Pnl_Left"));
    buildLeftPane(left);
    auto* right = new QWidget(split);
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(4, 4, 4, 4);
    auto* above = new QHBoxLayout;
    Lbl_DateInfo = new QLabel(right);
    Lbl_DateInfo->setObjectName(QStringLiteral("Lbl_DateInfo"));
    Lbl_StatSel = new QLabel(right);
    Lbl_StatSel->setObjectName(QStringLiteral("Lbl_StatSel"));
    QFont bold = Lbl_StatSel->font();
    bold.setBold(true);
    Lbl_StatSel->setFont(bold);
    Cbb_ChartSatType = new QComboBox(right);
    Cbb_ChartSatType->setObjectName(QStringLiteral("Cbb_ChartSatType"));
    Cbb_ChartSatType->addItems(
        {QStringLiteral("按天分段"), QStringLiteral("按月分段"), QStringLiteral("按年分段")});
    above->addWidget(Lbl_DateInfo);
    above->addSpacing(16);
    above->addWidget(Lbl_StatSel, 1);
    above->addWidget(Cbb_ChartSatType);
    rightBox->addLayout(above);
    LV_Main = new QTreeWidget(right);
    LV_Main->setObjectName(QStringLiteral("LV_Main"));
    LV_Main->setRootIsDecorated(false);
    LV_Main->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV_Main->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV_Main->setUniformRowHeights(true);
    LV_Main->setIconSize(QSize(16, 16));
    LV_Main->setItemDelegate(new GridLineDelegate(LV_Main));
    LV_Main->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("记录数")});
    rightBox->addWidget(LV_Main, 1);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({200, 700});
    outer->addWidget(split, 1);

    // FormCreate
    Cbb_ChartSatType->setCurrentIndex(ByDay);
    DTP_begin->setDate(today());
    DTP_End->setDate(today());
    updateDateInfo();
    setYear(today().year());
    Lbl_Year->setText(QString::number(today().year()) + QStringLiteral("年"));
    SelectedCode = -1;
}

TFmUtlmaktrept::~TFmUtlmaktrept() = default;

QDate TFmUtlmaktrept::today() const {
    return m_dm.helpers().today();
}

void TFmUtlmaktrept::buildTopBar(QWidget* host) {
    auto* bar = new QHBoxLayout(host);
    bar->setContentsMargins(4, 4, 4, 4);
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QToolButton(host);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    connect(button("Sbtn_Close", QStringLiteral("退出")), &QToolButton::clicked, this,
            &TFmUtlmaktrept::Sbtn_CloseClick);
    connect(button("Sbtn_Refresh", QStringLiteral("刷新")), &QToolButton::clicked, this,
            &TFmUtlmaktrept::Sbtn_RefreshClick);
    bar->addSpacing(8);
    auto* periods = new QButtonGroup(host);
    periods->setExclusive(true);
    const std::pair<const char*, const char*> periodButtons[] = {
        {"SpeedButton1", "今日"}, {"SpeedButton3", "本周"}, {"Sbtn_Month", "本月"}, {"SpeedButton8", "今年"}};
    const std::function<void()> handlers[] = {[this] { SpeedButton1Click(); },
                                              [this] { SpeedButton3Click(); }, [this] { Sbtn_MonthClick(); },
                                              [this] { SpeedButton8Click(); }};
    for (int i = 0; i < 4; ++i) {
        QToolButton* b = button(periodButtons[i].first, QString::fromUtf8(periodButtons[i].second));
        b->setCheckable(true);
        periods->addButton(b);
        connect(b, &QToolButton::clicked, this, handlers[i]);
    }
    bar->addSpacing(8);
    QToolButton* pre = button("SBtn_YearPre", QString());
    pre->setToolButtonStyle(Qt::ToolButtonIconOnly);
    pre->setArrowType(Qt::LeftArrow);
    connect(pre, &QToolButton::clicked, this, &TFmUtlmaktrept::SBtn_YearPreClick);
    Lbl_Year = new QLabel(host);
    Lbl_Year->setObjectName(QStringLiteral("Lbl_Year"));
    bar->addWidget(Lbl_Year);
    QToolButton* next = button("SBtn_YearNext", QString());
    next->setToolButtonStyle(Qt::ToolButtonIconOnly);
    next->setArrowType(Qt::RightArrow);
    connect(next, &QToolButton::clicked, this, &TFmUtlmaktrept::SBtn_YearNextClick);
    btnRange = button("btnRange", QStringLiteral("请选择"));
    buildRangeMenu();
    // The menu drops down under the button when the mouse is released on it.
    connect(btnRange, &QToolButton::released, this,
            [this] { pmYear->popup(btnRange->mapToGlobal(QPoint(0, btnRange->height()))); });
    const ui::DateRangeRow dates = ui::addDateRange(*bar, host, {.begin = "DTP_begin", .end = "DTP_End"});
    DTP_begin = dates.begin;
    DTP_End = dates.end;
    // A new begin rewrites the label at once; the end catches up at the next refresh.
    connect(DTP_begin, &QDateEdit::dateChanged, this, [this] { updateDateInfo(); });
    connect(button("SBtn_Print", QStringLiteral("打印")), &QToolButton::clicked, this,
            &TFmUtlmaktrept::SBtn_PrintClick);
    SpEdt_AvYear = new QSpinBox(host);
    SpEdt_AvYear->setObjectName(QStringLiteral("SpEdt_AvYear"));
    SpEdt_AvYear->setRange(1900, 9999);
    SpEdt_AvYear->setVisible(false);
    bar->addWidget(SpEdt_AvYear);
    connect(SpEdt_AvYear, &QSpinBox::valueChanged, this, [this] { ApplyPeriodChoice(); });
    bar->addStretch(1);
    auto* hint =
        new QLabel(QStringLiteral("说明：此处为总体统计记录情况\n详细统计分析在各模块[统计]中"), host);
    hint->setObjectName(QStringLiteral("Lbl_Hint"));
    bar->addWidget(hint);
}

void TFmUtlmaktrept::buildRangeMenu() {
    pmYear = new QMenu(this);
    pmYear->setObjectName(QStringLiteral("pmYear"));
    m_ranges = new QActionGroup(pmYear);
    m_ranges->setExclusive(true);
    for (const Range& r : Ranges) {
        QAction* a = pmYear->addAction(QString::fromUtf8(r.caption));
        a->setObjectName(QStringLiteral("mnuRange") + QString::number(r.tag));
        a->setData(r.tag);
        a->setCheckable(true);
        a->setChecked(r.tag == 1100);
        m_ranges->addAction(a);
        if (r.tag == 1400 || r.tag == 1012) pmYear->addSeparator();
        connect(a, &QAction::triggered, this, [this, tag = r.tag] { mnuAllYearClick(tag); });
    }
}

void TFmUtlmaktrept::buildLeftPane(QWidget* host) {
    auto* box = new QVBoxLayout(host);
    // The notebook sits 4 pixels inside the panel.
    box->setContentsMargins(4, 4, 4, 4);
    PC_LeftTop = new QTabBar(host);
    PC_LeftTop->setObjectName(QStringLiteral("PC_LeftTop"));
    for (const char* page : {"树型", "主题", "日历"}) PC_LeftTop->addTab(QString::fromUtf8(page));
    box->addWidget(PC_LeftTop);
    NB_Left = new QStackedWidget(host);
    NB_Left->setObjectName(QStringLiteral("NB_Left"));
    box->addWidget(NB_Left, 1);
    connect(PC_LeftTop, &QTabBar::currentChanged, NB_Left, &QStackedWidget::setCurrentIndex);

    TV_Left = new QTreeWidget(NB_Left);
    TV_Left->setObjectName(QStringLiteral("TV_Left"));
    TV_Left->setHeaderHidden(true);
    TV_Left->setItemDelegate(new NodeDelegate(TV_Left));
    connect(TV_Left, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TV_LeftClick(item); });
    NB_Left->addWidget(TV_Left);

    // The topic page: two lists, not used by the statistics.
    auto* topics = new QWidget(NB_Left);
    auto* topicBox = new QVBoxLayout(topics);
    topicBox->setContentsMargins(0, 0, 0, 0);
    for (const char* name : {"LV_Topic", "LV_TopicItems"}) {
        auto* lv = new QTreeWidget(topics);
        lv->setObjectName(QString::fromLatin1(name));
        lv->setHeaderHidden(true);
        topicBox->addWidget(lv);
    }
    NB_Left->addWidget(topics);

    auto* calendarPage = new QWidget(NB_Left);
    auto* calBox = new QVBoxLayout(calendarPage);
    calBox->setContentsMargins(0, 0, 0, 0);
    Calendar_Main = new QCalendarWidget(calendarPage);
    Calendar_Main->setObjectName(QStringLiteral("Calendar_Main"));
    Calendar_Main->setNavigationBarVisible(false);
    Calendar_Main->setSelectedDate(today());
    calBox->addWidget(Calendar_Main);
    auto* calButtons = new QHBoxLayout;
    auto calButton = [&](const char* name, const QString& caption, auto handler) {
        auto* b = new QToolButton(calendarPage);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        calButtons->addWidget(b);
        connect(b, &QToolButton::clicked, this, handler);
    };
    calButton("SBtn_PreMonth", QStringLiteral("上一个月"),
              [this] { Calendar_Main->setSelectedDate(Calendar_Main->selectedDate().addMonths(-1)); });
    calButton("SBtn_NextMonth", QStringLiteral("下一个月"),
              [this] { Calendar_Main->setSelectedDate(Calendar_Main->selectedDate().addMonths(1)); });
    calButton("Sbtn_CalendarToady", QStringLiteral("T"), [this] { Calendar_Main->setSelectedDate(today()); });
    calBox->addLayout(calButtons);
    Lbl_Today = new QLabel(calendarPage);
    Lbl_Today->setObjectName(QStringLiteral("Lbl_Today"));
    Lbl_Today->setAlignment(Qt::AlignCenter);
    calBox->addWidget(Lbl_Today);
    calBox->addStretch(1);
    NB_Left->addWidget(calendarPage);
    connect(Calendar_Main, &QCalendarWidget::selectionChanged, this, [this] {
        const QDate d = Calendar_Main->selectedDate();
        Calendar_Main->setCurrentPage(d.year(), d.month());
        updateToday();
    });
    updateToday();
}

void TFmUtlmaktrept::updateToday() {
    const QDate d = Calendar_Main->selectedDate();
    Lbl_Today->setText(QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day()));
}

void TFmUtlmaktrept::updateDateInfo() {
    Lbl_DateInfo->setText(QStringLiteral("从") + DTP_begin->date().toString(QStringLiteral("yyyy-MM-dd")) +
                          QStringLiteral("至") + DTP_End->date().toString(QStringLiteral("yyyy-MM-dd")));
}

void TFmUtlmaktrept::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once: a module tab's window is hidden and shown again whenever the user switches tabs, and
    // that must not throw away the chosen period.
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

void TFmUtlmaktrept::FormShow() {
    setWindowTitle(ModuleCaption);
    updateToday();
    TV_Left->clear();
    NodeCodes.clear();
    NodeTables.clear();
    if (!OwnView) {
        // The sales overview alone: the module whose statistics name it.
        for (const StatisticsTraitRow& row : m_dm.windows().traits().statisticsRows()) {
            if (!row.reportOverview) continue;
            auto* node = new QTreeWidgetItem(TV_Left, {QString::fromUtf8(row.reportOverview)});
            node->setData(0, Qt::UserRole, row.code);
            NodeCodes << QStringLiteral("0001");
            NodeTables << QString::fromLatin1(row.reportTable);
            break;
        }
    } else {
        m_dm.BuildSortNoTree(*TV_Left, 0, QString::number(m_dm.CurrentUser.userGroupNo),
                             QStringLiteral("sOwnerSortNo"), QStringLiteral("sTableNameAli"), NodeCodes, -22,
                             &NodeTables, QString(), 0, this);
    }
    if (TV_Left->topLevelItemCount() > 0) TV_Left->topLevelItem(0)->setExpanded(true);
    DTP_begin->setDate(m_dm.PeriodDate(DmHelpers::MonthStart, today()).date());
    DTP_End->setDate(m_dm.PeriodDate(DmHelpers::MonthEnd, today()).date());
    setYear(today().year());
    Cbb_ChartSatType->setCurrentIndex(ByDay);
    if (TV_Left->topLevelItemCount() > 0) {
        QTreeWidgetItem* first = TV_Left->topLevelItem(0);
        TV_Left->setCurrentItem(first);
        updateDateInfo();
        SelectedCode = first->data(0, Qt::UserRole).toInt();
        if (auto* month = findChild<QToolButton*>(QStringLiteral("Sbtn_Month"))) month->setChecked(true);
        Sbtn_MonthClick();
    }
}

void TFmUtlmaktrept::setYear(int year) {
    // Only a change of the year box applies the range choice.
    SpEdt_AvYear->setValue(year);
}

int TFmUtlmaktrept::checkedRangeTag() const {
    const QAction* a = m_ranges->checkedAction();
    return a ? a->data().toInt() : 1100;
}

QString TFmUtlmaktrept::rangeCaption() const {
    const QAction* a = m_ranges->checkedAction();
    return a ? a->text() : QString();
}

QTreeWidgetItem* TFmUtlmaktrept::selectedNode() const {
    QTreeWidgetItem* item = TV_Left->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

QDate TFmUtlmaktrept::rangeBegin(int tag, int year) {
    if (tag >= 1001 && tag <= 1012) return QDate(year, tag - 1000, 1);
    switch (tag) {
        case 1200:
            return QDate(year, 4, 1);
        case 1300:
        case 2200:
            return QDate(year, 7, 1);
        case 1400:
            return QDate(year, 10, 1);
        default:
            return QDate(year, 1, 1);
    }
}

QDate TFmUtlmaktrept::rangeEnd(int tag, int year) {
    int month = 12;
    if (tag >= 1001 && tag <= 1012)
        month = tag - 1000;
    else if (tag == 1100)
        month = 3;
    else if (tag == 1200 || tag == 2100)
        month = 6;
    else if (tag == 1300)
        month = 9;
    return QDate(year, month, QDate(year, month, 1).daysInMonth());
}

void TFmUtlmaktrept::ApplyPeriodChoice() {
    const int tag = checkedRangeTag();
    const int year = SpEdt_AvYear->value();
    btnRange->setText(rangeCaption());
    Lbl_Year->setText(QString::number(year) + QStringLiteral("年"));
    if (QTreeWidgetItem* node = selectedNode())
        Lbl_StatSel->setText(node->text(0) + Lbl_Year->text() + btnRange->text());
    Cbb_ChartSatType->setCurrentIndex(tag < 1013 ? ByDay : ByMonth);
    DTP_begin->setDate(rangeBegin(tag, year));
    DTP_End->setDate(rangeEnd(tag, year));
}

void TFmUtlmaktrept::pressPeriod(QDate begin, QDate end, int grouping) {
    setYear(today().year());
    DTP_begin->setDate(begin);
    DTP_End->setDate(end);
    Cbb_ChartSatType->setCurrentIndex(grouping);
    Sbtn_RefreshClick();
}

void TFmUtlmaktrept::SpeedButton1Click() {
    pressPeriod(today(), today(), ByDay);
}

void TFmUtlmaktrept::SpeedButton3Click() {
    pressPeriod(m_dm.PeriodDate(DmHelpers::WeekStart, today()).date(),
                m_dm.PeriodDate(DmHelpers::WeekEnd, today()).date(), ByDay);
}

void TFmUtlmaktrept::Sbtn_MonthClick() {
    pressPeriod(m_dm.PeriodDate(DmHelpers::MonthStart, today()).date(),
                m_dm.PeriodDate(DmHelpers::MonthEnd, today()).date(), ByDay);
}

void TFmUtlmaktrept::SpeedButton8Click() {
    pressPeriod(QDate(today().year(), 1, 1), QDate(today().year(), 12, 31), ByMonth);
}

void TFmUtlmaktrept::mnuAllYearClick(int tag) {
    for (QAction* a : m_ranges->actions())
        if (a->data().toInt() == tag) a->setChecked(true);
    ApplyPeriodChoice();
    Sbtn_RefreshClick();
}

void TFmUtlmaktrept::SBtn_YearPreClick() {
    SpEdt_AvYear->setValue(SpEdt_AvYear->value() - 1);
}

void TFmUtlmaktrept::SBtn_YearNextClick() {
    SpEdt_AvYear->setValue(SpEdt_AvYear->value() + 1);
}

void TFmUtlmaktrept::Sbtn_CloseClick() {
    close();
}

void TFmUtlmaktrept::TV_LeftClick(QTreeWidgetItem* item) {
    updateDateInfo();
    if (item) {
        TV_Left->setCurrentItem(item);
        SelectedCode = item->data(0, Qt::UserRole).toInt();
        if (isGroupNode(SelectedCode)) {
            // One group open at a time.
            for (QTreeWidgetItemIterator it(TV_Left); *it; ++it)
                if (*it != item && (*it)->isExpanded() && isGroupNode((*it)->data(0, Qt::UserRole).toInt()))
                    (*it)->setExpanded(false);
            item->setExpanded(!item->isExpanded());
        }
    }
    Sbtn_RefreshClick();
}

void TFmUtlmaktrept::Sbtn_RefreshClick() {
    updateDateInfo();
    QTreeWidgetItem* node = selectedNode();
    if (!node) {
        ui::Dialogs::show(this, list::msg::StatPickItem);
        return;
    }
    Lbl_StatSel->setText(node->text(0) + Lbl_Year->text() + btnRange->text());
    ui::BusyCursor busy;
    // The node's table, by its absolute index in the tree.
    int index = 0;
    for (QTreeWidgetItemIterator it(TV_Left); *it && *it != node; ++it) ++index;
    SelectedTable = NodeTables.value(index);
    const int grouping = Cbb_ChartSatType->currentIndex();
    const ReportLayout report = statistics(SelectedCode).report;
    if (report == ReportLayout::Chances || report == ReportLayout::Bills) {
        if (LoadSalesByPeriod(*LV_Main, SelectedCode, grouping, DTP_begin->date(), DTP_End->date()))
            AddSalesTotals(*LV_Main, SelectedCode);
    } else if (SelectedCode >= 0) {
        LoadModuleByPeriod(*LV_Main, SelectedCode, grouping, DTP_begin->date(), DTP_End->date());
    }
    paintRows(*LV_Main);
}

const StatisticsTraitRow& TFmUtlmaktrept::statistics(int moduleCode) const {
    return m_dm.windows().traits().statistics(moduleCode);
}

QString TFmUtlmaktrept::statement(const StatisticsTraitRow& module, const QString& table, int grouping) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString g = QString::fromLatin1(groupExpression(grouping));
    const bool overview = module.report == ReportLayout::Chances || module.report == ReportLayout::Bills;
    // The overview reads its own table; any other module the node's.
    const QString from = overview && module.reportTable ? QString::fromLatin1(module.reportTable) : table;
    if (!plain.match(from).hasMatch()) return QString();
    const QString sums = module.reportSums ? QString::fromLatin1(module.reportSums) : QString();
    return QStringLiteral("SELECT ") + g + QStringLiteral(" as amytitle,COUNT(iID) as amycount") + sums +
           QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE (dDate>=:aBegin) AND (dDate<:aEnd)") +
           QStringLiteral(" GROUP BY ") + g + QStringLiteral(" ORDER BY ") + g;
}

namespace {

// Runs a statistics statement over the period; false, with the message shown and the query
// closed, when it fails or is refused.
bool openPeriod(TClientQuery& q, const QString& sql, QDate begin, QDate end, QWidget* parent) {
    q.Close();
    if (sql.isEmpty()) {
        ui::Dialogs::show(parent, list::msg::StatReadFailed);
        return false;
    }
    q.SQL = sql;
    q.param(u"aBegin") = QVariant(begin);
    q.param(u"aEnd") = QVariant(end.addDays(1));
    return q.tryOpen(list::msg::StatReadFailed, parent);
}

}  // namespace

bool TFmUtlmaktrept::LoadSalesByPeriod(QTreeWidget& list, int moduleCode, int grouping, QDate begin,
                                       QDate end) {
    TClientQuery& q = m_dm.query(1);
    const StatisticsTraitRow& module = statistics(moduleCode);
    const bool chances = module.report == ReportLayout::Chances;
    if (!openPeriod(q, statement(module, QString(), grouping), begin, end, this)) return false;
    const int first = grouping == ByMonth ? 58 : grouping == ByYear ? 98 : 115;
    QList<std::pair<QString, int>> columns{{firstCaption(grouping), first}, {QStringLiteral("记录数"), 58}};
    if (chances)
        columns << std::pair{QStringLiteral("机会预期额"), 128}
                << std::pair{QStringLiteral("相比前次变化"), 128};
    else
        columns << std::pair{QStringLiteral("销售总价:元"), 130}
                << std::pair{QStringLiteral("折扣优惠额:元"), 104}
                << std::pair{QStringLiteral("折后实销额:元"), 130}
                << std::pair{QStringLiteral("产品总数"), 68} << std::pair{QStringLiteral("已收款:元"), 95}
                << std::pair{QStringLiteral("回款率(%)"), 86} << std::pair{QStringLiteral("已开票:元"), 95};
    setColumns(list, columns, true);
    double previous = 0;
    bool firstRow = true;
    for (; !q.Eof(); q.Next()) {
        QStringList cells{rowCaption(q.field(u"amytitle"), grouping),
                          QString::number(q.field(u"amycount").asInteger())};
        const double amount = q.field(u"amysum").asFloat();
        if (chances) {
            // The change against the row before; the first row stands against itself.
            const double before = firstRow ? amount : previous;
            const double change = before > 0 ? (amount - before) / before * 100 : before;
            cells << money(amount) + QStringLiteral("元") << fixed(change, 0) + QStringLiteral("%");
            QTreeWidgetItem* item = addRow(list, cells, ImageRow, 0, true);
            if (change < 0) setCellImage(*item, 3, ImageFall);
            if (change > 0) setCellImage(*item, 3, ImageRise);
        } else {
            const double got = q.field(u"amysum3").asFloat();
            const double rate = amount > 0 ? got / amount * 100 : amount;
            cells << money(q.field(u"amysum6").asFloat()) << money(q.field(u"amysum7").asFloat())
                  << money(amount) << fixed(q.field(u"amysum2").asFloat(), 0) << money(got) << fixed(rate, 0)
                  << money(q.field(u"amysum5").asFloat());
            QTreeWidgetItem* item = addRow(list, cells, ImageRow, 0, true);
            if (rate < 100) setCellImage(*item, 7, ImageLowRate);
        }
        previous = amount;
        firstRow = false;
    }
    q.Close();
    return true;
}

void TFmUtlmaktrept::AddSalesTotals(QTreeWidget& list, int moduleCode) {
    if (statistics(moduleCode).report != ReportLayout::Bills) return;
    const int periodRows = list.topLevelItemCount();
    const int columns = list.columnCount();
    QStringList empty;
    for (int c = 0; c < columns; ++c) empty << QString();
    QStringList totalsCells = empty;
    totalsCells[0] = QStringLiteral("合计");
    QTreeWidgetItem* totals = addRow(list, totalsCells, ImageTotals, TotalsRow, true);
    constexpr int CountColumn = 1, PriceColumn = 2, DiscountColumn = 3, NetColumn = 4, QuantityColumn = 5,
                  RateColumn = 7;
    for (int c = 1; c < columns; ++c) {
        double sum = 0;
        for (int r = 0; r < periodRows; ++r) sum += number(list.topLevelItem(r)->text(c));
        QString text;
        if (c == CountColumn || c == QuantityColumn)
            text = fixed(sum, 0);
        else if (c == RateColumn)
            text = QStringLiteral("平均率:") + fixed(periodRows > 0 ? sum / periodRows : 0, 1);
        else
            text = fixed(sum, 2);
        totals->setText(c, text);
    }
    QTreeWidgetItem* analysis = addRow(list, empty, -1, AnalysisRow, true);
    analysis->setText(1, QStringLiteral("分析"));
    setCellImage(*analysis, 1, ImageAnalysis);
    if (periodRows == 0) return;
    const double t = number(totals->text(PriceColumn)), qty = number(totals->text(QuantityColumn)),
                 d = number(totals->text(DiscountColumn)), n = number(totals->text(NetColumn));
    analysis->setText(PriceColumn, QStringLiteral("产品均价:") + fixed(qty != 0 ? t / qty : 0, 2));
    analysis->setText(DiscountColumn,
                      QStringLiteral("优惠率:") + fixed(t != 0 ? d * 100 / t : 0, 1) + QStringLiteral("%"));
    analysis->setText(NetColumn, QStringLiteral("产品均价:") + fixed(qty != 0 ? n / qty : 0, 2));
    analysis->setText(RateColumn, totals->text(RateColumn));
    totals->setText(RateColumn, QString());
}

bool TFmUtlmaktrept::LoadModuleByPeriod(QTreeWidget& list, int moduleCode, int grouping, QDate begin,
                                        QDate end) {
    TClientQuery& q = m_dm.query(1);
    const StatisticsTraitRow& module = statistics(moduleCode);
    if (!openPeriod(q, statement(module, SelectedTable, grouping), begin, end, this)) return false;
    const bool hasAmount = module.reportSums != nullptr;
    const bool inOut = module.report == ReportLayout::InOut;
    const int first = grouping == ByMonth ? 58 : grouping == ByYear ? 98 : 128;
    QList<std::pair<QString, int>> columns{{firstCaption(grouping), first}, {QStringLiteral("记录数"), 58}};
    if (hasAmount) columns << std::pair{QStringLiteral("金额/数量"), inOut ? 228 : 98};
    setColumns(list, columns, false);
    for (; !q.Eof(); q.Next()) {
        QStringList cells{rowCaption(q.field(u"amytitle"), grouping),
                          QString::number(q.field(u"amycount").asInteger())};
        if (hasAmount && module.report == ReportLayout::Quantity)
            cells << q.field(u"amysum").asString();
        else if (hasAmount && inOut)
            cells << QStringLiteral("[收") + fixed(q.field(u"amysum").asFloat(), 2) + QStringLiteral(" 支") +
                         fixed(q.field(u"amysum2").asFloat(), 2) + QStringLiteral("]");
        else if (hasAmount)
            cells << fixed(q.field(u"amysum").asFloat(), 2);
        addRow(list, cells, ImageRow, 0, false);
    }
    q.Close();
    return true;
}

void TFmUtlmaktrept::SBtn_PrintClick() {
    GridPrint::Options o;
    o.title = QStringLiteral("打印");
    o.pageTenthsMm = QSizeF(2794, 1976);
    o.rowNumberCaption = QStringLiteral("No");
    QString head = windowTitle();
    if (QTreeWidgetItem* node = selectedNode()) head += QStringLiteral("-") + node->text(0);
    o.header.set(GridPrint::Part::Centre, head + Lbl_DateInfo->text());
    o.header.pointSize = 12;
    o.footer.set(GridPrint::Part::Centre,
                 QStringLiteral("制表:") + m_dm.CurrentUserName + QStringLiteral("  日期：") +
                     today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 第[_Rm_Page]页"));
    o.footer.pointSize = 9;
    ui::BusyCursor busy;
    GridPrint::Table table = GridPrint::fromView(*LV_Main);
    for (int r = 0; r < LV_Main->topLevelItemCount(); ++r)
        if (const int data = LV_Main->topLevelItem(r)->data(0, Qt::UserRole).toInt();
            data == TotalsRow || data == AnalysisRow)
            table.unnumberedRows << r;
    GridPrint::preview(table, o, false, this);
}

namespace list {

void registerStatisticsReport(WindowRegistry& registry, int reportCode) {
    registry.addSpecialList(reportCode, [](TDM& dm, const ModuleContext& context) -> QWidget* {
        return new TFmUtlmaktrept(dm, context);
    });
}

}  // namespace list
