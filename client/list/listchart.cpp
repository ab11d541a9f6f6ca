// The list window's statistics face (liststatisticsface.h): the period and grouping bar, the charts,
// the statistics table with its totals row and the chart's menu (copy, save, print).
#include <QActionGroup>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSaveFile>
#include <QScatterSeries>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "busycursor.h"
#include "chinesefont.h"
#include "daterangerow.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "listchartmessages.h"
#include "listprint.h"
#include "listsettingkeys.h"
#include "liststatisticsface.h"
#include "media/sharedimages.h"
#include "query/tclientquery.h"
#include "readabletext.h"
#include "registry/windowregistry.h"
#include "reports/reportpreview.h"
#include "wireerror.h"

namespace list {

namespace {

QToolButton* chartButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {}) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1StringView(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QRadioButton* chartRadio(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QLatin1StringView(name));
    return b;
}

QChartView* chartView(QWidget* parent, const char* name) {
    auto* chart = new QChart;
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    QFont font = chinesefont::withFamilies(QFont(), u8("宋体"));
    font.setPointSize(10);
    font.setBold(true);
    chart->setTitleFont(font);
    chart->setTitleBrush(QBrush(Qt::blue));
    chart->setBackgroundBrush(Qt::white);
    auto* view = new QChartView(chart, parent);
    view->setObjectName(QLatin1StringView(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    return view;
}

constexpr int TotalsData = -1;

}  // namespace

StatisticsFace::StatisticsFace(TDM& dm, StatisticsFaceHost& host, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_host(host) {
    setObjectName(QStringLiteral("NB_Page_Chart"));
    auto* page = this;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(2);

    // The bar of kinds and groupings.
    auto* kinds = new QWidget(page);
    kinds->setObjectName(QStringLiteral("Pnl_ChartTop"));
    auto* kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(2, 2, 2, 2);
    CbB_ChartSer = new QComboBox(kinds);
    CbB_ChartSer->setObjectName(QStringLiteral("CbB_ChartSer"));
    CbB_ChartSer->addItems({u8("饼状图"), u8("柱状图"), u8("条状图"), u8("线状图")});
    CbB_ChartSer->hide();
    SBtn_Chart_Bzt = chartButton(kinds, "SBtn_Chart_Bzt", u8("饼图"), u8("饼状百分比图"));
    SBtn_Chart_Zzt = chartButton(kinds, "SBtn_Chart_Zzt", u8("柱图"), u8("柱状图"));
    SBtn_Chart_Tzt = chartButton(kinds, "SBtn_Chart_Tzt", u8("条图"), u8("条状图"));
    SBtn_Chart_Xzt = chartButton(kinds, "SBtn_Chart_Xzt", u8("线图"), u8("线状图"));
    SBtn_Chart_Xzt->hide();
    // One group of their own: the grouping's radio buttons share the parent.
    auto* kindGroup = new QButtonGroup(kinds);
    for (QToolButton* b : {SBtn_Chart_Bzt, SBtn_Chart_Zzt, SBtn_Chart_Tzt, SBtn_Chart_Xzt}) {
        b->setCheckable(true);
        kindGroup->addButton(b);
        kindRow->addWidget(b);
    }
    SBtn_Chart_Bzt->setChecked(true);
    Cbb_ChartSatType = new QComboBox(kinds);
    Cbb_ChartSatType->setObjectName(QStringLiteral("Cbb_ChartSatType"));
    Cbb_ChartSatType->addItems({u8("默认分类"), u8("按天分段"), u8("按月分段"), u8("按年分段")});
    Cbb_ChartSatType->hide();
    RBtn_Chart_Mr = chartRadio(kinds, "RBtn_Chart_Mr", u8("自选"));
    RBtn_Chart_Day = chartRadio(kinds, "RBtn_Chart_Day", u8("天"));
    RBtn_Chart_Mon = chartRadio(kinds, "RBtn_Chart_Mon", u8("月"));
    RBtn_Chart_Year = chartRadio(kinds, "RBtn_Chart_Year", u8("年"));
    RBtn_Chart_Day->setChecked(true);
    kindRow->addSpacing(12);
    for (QRadioButton* b : {RBtn_Chart_Mr, RBtn_Chart_Day, RBtn_Chart_Mon, RBtn_Chart_Year})
        kindRow->addWidget(b);
    Chb_ChartValu = new QCheckBox(u8("图上显示数值"), kinds);
    Chb_ChartValu->setObjectName(QStringLiteral("Chb_ChartValu"));
    SBtn_ChartByDate = chartButton(kinds, "SBtn_ChartByDate", u8("按日期过滤"));
    SBtn_ChartByDate->setCheckable(true);
    ChB_ChartByDate = new QCheckBox(kinds);
    ChB_ChartByDate->setObjectName(QStringLiteral("ChB_ChartByDate"));
    ChB_ChartByDate->hide();
    kindRow->addSpacing(12);
    kindRow->addWidget(Chb_ChartValu);
    kindRow->addWidget(SBtn_ChartByDate);
    kindRow->addWidget(CbB_ChartSer);
    kindRow->addWidget(Cbb_ChartSatType);
    kindRow->addWidget(ChB_ChartByDate);

    // The count filter of the stock lines.
    Pnl_Char_Filter = new QWidget(kinds);
    Pnl_Char_Filter->setObjectName(QStringLiteral("Pnl_Char_Filter"));
    auto* filterRow = new QHBoxLayout(Pnl_Char_Filter);
    filterRow->setContentsMargins(0, 0, 0, 0);
    CHB_Chart_Filter = new QCheckBox(u8("过滤条件"), Pnl_Char_Filter);
    CHB_Chart_Filter->setObjectName(QStringLiteral("CHB_Chart_Filter"));
    CHB_Chart_GLLX = new QComboBox(Pnl_Char_Filter);
    CHB_Chart_GLLX->setObjectName(QStringLiteral("CHB_Chart_GLLX"));
    CHB_Chart_GLLX->addItems({u8("记录数"), u8("产品数")});
    CHB_Chart_GLFH = new QComboBox(Pnl_Char_Filter);
    CHB_Chart_GLFH->setObjectName(QStringLiteral("CHB_Chart_GLFH"));
    CHB_Chart_GLFH->addItems({u8("小于"), u8("等于"), u8("大于")});
    Sp_Chart_GLSL = new QSpinBox(Pnl_Char_Filter);
    Sp_Chart_GLSL->setObjectName(QStringLiteral("Sp_Chart_GLSL"));
    Sp_Chart_GLSL->setRange(1, 100000000);
    Sp_Chart_GLSL->setValue(5);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CHB_Chart_Filter, CHB_Chart_GLLX, CHB_Chart_GLFH, Sp_Chart_GLSL})
        filterRow->addWidget(w);
    Pnl_Char_Filter->hide();
    kindRow->addWidget(Pnl_Char_Filter);
    kindRow->addStretch();
    pageLayout->addWidget(kinds);

    // The period bar, shown while the period filter is on.
    Pnl_Tool = new QWidget(page);
    Pnl_Tool->setObjectName(QStringLiteral("Pnl_Tool"));
    auto* toolRow = new QHBoxLayout(Pnl_Tool);
    toolRow->setContentsMargins(2, 0, 2, 0);
    SBtn_ChartStatWeek = chartButton(Pnl_Tool, "SBtn_ChartStatWeek", u8("本周"));
    SBtn_ChartStatMonth = chartButton(Pnl_Tool, "SBtn_ChartStatMonth", u8("本月"));
    SBtn_ChartStatYear = chartButton(Pnl_Tool, "SBtn_ChartStatYear", u8("本年"));
    for (QToolButton* b : {SBtn_ChartStatWeek, SBtn_ChartStatMonth, SBtn_ChartStatYear}) {
        b->setCheckable(true);
        toolRow->addWidget(b);
    }
    const QDate day = m_host.currentDay();
    const ui::DateRangeRow dates = ui::addDateRange(
        *toolRow, Pnl_Tool, {.begin = "DTP_begin", .end = "DTP_End", .from = day, .to = day});
    DTP_begin = dates.begin;
    DTP_End = dates.end;
    SBtn_YearPre = chartButton(Pnl_Tool, "SBtn_YearPre", u8("<"), u8("上一年"));
    SpEdt_AvYear = new QSpinBox(Pnl_Tool);
    SpEdt_AvYear->setObjectName(QStringLiteral("SpEdt_AvYear"));
    SpEdt_AvYear->setRange(1900, 9999);
    SpEdt_AvYear->setValue(day.year());
    SpEdt_AvYear->hide();
    Lbl_Year = new QLabel(QString::number(day.year()) + u8("年"), Pnl_Tool);
    Lbl_Year->setObjectName(QStringLiteral("Lbl_Year"));
    btnRange = chartButton(Pnl_Tool, "btnRange", u8("请选择"));
    SBtn_YearNext = chartButton(Pnl_Tool, "SBtn_YearNext", u8(">"), u8("下一年"));
    SBtn_ChartDate_refresh = chartButton(Pnl_Tool, "SBtn_ChartDate_refresh", u8("刷新"));
    auto* Lbl_StatSel = new QLabel(Pnl_Tool);
    Lbl_StatSel->setObjectName(QStringLiteral("Lbl_StatSel"));
    Lbl_StatSel->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_YearPre, SpEdt_AvYear, Lbl_Year, btnRange,
                                                      SBtn_YearNext, SBtn_ChartDate_refresh, Lbl_StatSel})
        toolRow->addWidget(w);
    toolRow->addStretch();
    Pnl_Tool->hide();
    pageLayout->addWidget(Pnl_Tool);

    // The period menu: each item carries its tag; the first is ticked.
    pmYear = new QMenu(this);
    pmYear->setObjectName(QStringLiteral("pmYear"));
    auto* periods = new QActionGroup(pmYear);
    for (const PeriodMenuItem& item : periodMenuItems()) {
        if (item.tag == 0) {
            pmYear->addSeparator();
            continue;
        }
        QAction* a = pmYear->addAction(u8(item.caption));
        a->setCheckable(true);
        a->setData(item.tag);
        a->setActionGroup(periods);
        a->setChecked(periods->actions().size() == 1);
        connect(a, &QAction::triggered, this, [this] {
            ApplyChartPeriod();
            LoadChart();
        });
    }
    // Releasing the mouse over "请选择" drops the period menu below it.
    connect(btnRange, &QToolButton::clicked, this,
            [this] { pmYear->popup(btnRange->mapToGlobal(QPoint(0, btnRange->height()))); });
    btnRange->setProperty("Tag", periodMenuItems().first().tag);

    // The charts above the statistics table.
    auto* split = new QSplitter(Qt::Vertical, page);
    split->setObjectName(QStringLiteral("Splitter_Chart"));
    auto* charts = new QStackedWidget(split);
    charts->setObjectName(QStringLiteral("Pnl_Charts"));
    ChartPie = chartView(charts, "ChartPie");
    ChartMain = chartView(charts, "ChartMain");
    charts->addWidget(ChartPie);
    charts->addWidget(ChartMain);
    LV_Report = new QTreeWidget(split);
    LV_Report->setObjectName(QStringLiteral("LV_Report"));
    LV_Report->setRootIsDecorated(false);
    LV_Report->setSortingEnabled(false);
    LV_Report->header()->setSectionsClickable(true);
    LV_Report->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LV_Report->header(), &QHeaderView::sectionClicked, this, &StatisticsFace::LV_ReportColumnClick);
    split->addWidget(charts);
    split->addWidget(LV_Report);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({380, 220});
    charts->setMinimumHeight(200);
    pageLayout->addWidget(split, 1);

    // The chart's menu and the table's menu. The table's print and export come with the list's
    // printing; until then they say so.
    PMN_MainChart = new QMenu(this);
    PMN_MainChart->setObjectName(QStringLiteral("PMN_MainChart"));
    QAction* copy = PMN_MainChart->addAction(u8("复制图片"));
    copy->setObjectName(QStringLiteral("PMN_MainChart_CopyToClipboard"));
    QAction* saveAs = PMN_MainChart->addAction(u8("统计图另存为"));
    saveAs->setObjectName(QStringLiteral("PMN_MainChart_Saveas"));
    QAction* print = PMN_MainChart->addAction(u8("统计图打印"));
    print->setObjectName(QStringLiteral("N21"));
    connect(copy, &QAction::triggered, this, &StatisticsFace::PMN_MainChart_CopyToClipboardClick);
    connect(saveAs, &QAction::triggered, this, &StatisticsFace::PMN_MainChart_SaveasClick);
    connect(print, &QAction::triggered, this, &StatisticsFace::N21Click);
    PMN_ReportLV = new QMenu(this);
    PMN_ReportLV->setObjectName(QStringLiteral("PMN_ReportLV"));
    QAction* printTable = PMN_ReportLV->addAction(u8("打印统计表"));
    printTable->setObjectName(QStringLiteral("PMN_ReportLV_Print"));
    QAction* exportTable = PMN_ReportLV->addAction(u8("导出Excel"));
    exportTable->setObjectName(QStringLiteral("PMN_ReportLV_Excel"));
    QAction* exportText = PMN_ReportLV->addAction(u8("导出文本"));
    exportText->setObjectName(QStringLiteral("PMN_ReportLV_Text"));
    exportText->setVisible(false);
    connect(printTable, &QAction::triggered, this, [this] {
        listprint::PrintStatisticsTable(*LV_Report, m_dm, m_host.rightsString(), m_host.moduleCaption(),
                                        ChartTitle(), m_host.baseModuleCode(), this);
    });
    connect(exportTable, &QAction::triggered, this, [this] {
        listprint::ExportStatisticsTable(*LV_Report, m_dm, m_host.rightsString(), ChartTitle(), this);
    });
    for (QChartView* v : {ChartPie, ChartMain})
        connect(v, &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint& at) { PMN_MainChart->popup(v->mapToGlobal(at)); });
    connect(LV_Report, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PMN_ReportLV->popup(LV_Report->viewport()->mapToGlobal(at)); });

    // Wiring.
    connect(SBtn_Chart_Bzt, &QToolButton::clicked, this, [this] { chartKindClick(ChartPieKind); });
    connect(SBtn_Chart_Zzt, &QToolButton::clicked, this, [this] { chartKindClick(ChartBarKind); });
    connect(SBtn_Chart_Tzt, &QToolButton::clicked, this, [this] { chartKindClick(ChartHorizBarKind); });
    connect(SBtn_Chart_Xzt, &QToolButton::clicked, this, [this] { chartKindClick(ChartLineKind); });
    connect(CbB_ChartSer, &QComboBox::activated, this, [this] { LoadChart(); });
    connect(Cbb_ChartSatType, &QComboBox::activated, this, [this] { ApplyChartGrouping(); });
    connect(RBtn_Chart_Mr, &QRadioButton::clicked, this, [this] { chartGroupingClick(GroupBySubject); });
    connect(RBtn_Chart_Day, &QRadioButton::clicked, this, [this] { chartGroupingClick(GroupByDay); });
    connect(RBtn_Chart_Mon, &QRadioButton::clicked, this, [this] { chartGroupingClick(GroupByMonth); });
    connect(RBtn_Chart_Year, &QRadioButton::clicked, this, [this] { chartGroupingClick(GroupByYear); });
    connect(Chb_ChartValu, &QCheckBox::clicked, this, [this] { LoadChart(); });
    connect(SBtn_ChartByDate, &QToolButton::clicked, this, &StatisticsFace::SBtn_ChartByDateClick);
    connect(SBtn_ChartStatWeek, &QToolButton::clicked, this, &StatisticsFace::SBtn_ChartStatWeekClick);
    connect(SBtn_ChartStatMonth, &QToolButton::clicked, this, &StatisticsFace::SBtn_ChartStatMonthClick);
    connect(SBtn_ChartStatYear, &QToolButton::clicked, this, &StatisticsFace::SBtn_ChartStatYearClick);
    connect(SBtn_YearPre, &QToolButton::clicked, this, &StatisticsFace::SBtn_YearPreClick);
    connect(SBtn_YearNext, &QToolButton::clicked, this, &StatisticsFace::SBtn_YearNextClick);
    connect(SBtn_ChartDate_refresh, &QToolButton::clicked, this, &StatisticsFace::LoadChart);
    connect(SpEdt_AvYear, &QSpinBox::valueChanged, this,
            [this](int year) { Lbl_Year->setText(QString::number(year) + u8("年")); });
    connect(Sp_Chart_GLSL, &QSpinBox::textChanged, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty())
            m_dm.WriteRegString(QLatin1StringView(listkeys::ChartCountFilter), text.trimmed());
    });

    chooseChartFile = [this](const QString& proposal) {
        return QFileDialog::getSaveFileName(this, QString(), proposal, u8("JPEG (*.jpg);;Bitmaps (*.bmp)"),
                                            nullptr);
    };
    runChartPrintDialog = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
}

void StatisticsFace::offerCountFilter() {
    Pnl_Char_Filter->show();
    CHB_Chart_GLLX->setCurrentIndex(0);
    CHB_Chart_GLFH->setCurrentIndex(0);
    bool ok = false;
    const int stored = m_dm.ReadRegString(QLatin1StringView(listkeys::ChartCountFilter)).trimmed().toInt(&ok);
    const QSignalBlocker quiet(Sp_Chart_GLSL);
    Sp_Chart_GLSL->setValue(ok && stored >= Sp_Chart_GLSL->minimum() ? stored : 5);
}

int StatisticsFace::chartKind() const {
    return CbB_ChartSer->currentIndex();
}

QChartView* StatisticsFace::VisibleChart() const {
    return CbB_ChartSer->currentIndex() == ChartPieKind ? ChartPie : ChartMain;
}

QString StatisticsFace::ChartTitle() const {
    return VisibleChart()->property("TitleText").toString();
}

QList<ChartPoint> StatisticsFace::ChartPoints() const {
    QList<ChartPoint> points;
    QChart* chart = VisibleChart()->chart();
    if (chart->series().isEmpty()) return points;
    QAbstractSeries* series = chart->series().first();
    if (auto* pie = qobject_cast<QPieSeries*>(series)) {
        for (QPieSlice* s : pie->slices()) points.append({s->value(), s->label()});
        return points;
    }
    QStringList labels;
    const QList<QAbstractAxis*> axes = chart->axes();
    for (QAbstractAxis* axis : axes)
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) labels = categories->categories();
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
        if (bars->barSets().isEmpty()) return points;
        QBarSet* set = bars->barSets().first();
        for (int i = 0; i < set->count(); ++i) points.append({set->at(i), labels.value(i)});
    } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
        const QList<QPointF> xy = line->points();
        for (int i = 0; i < xy.size(); ++i) points.append({xy[i].y(), labels.value(i)});
    }
    return points;
}

void StatisticsFace::opened() {
    // Pie, by the subject: ticking "自选" loads when it was not ticked (the first visit).
    CbB_ChartSer->setCurrentIndex(ChartPieKind);
    SBtn_Chart_Bzt->setChecked(true);
    Cbb_ChartSatType->setCurrentIndex(GroupBySubject);
    ChartGrouping = GroupBySubject;
    if (!RBtn_Chart_Mr->isChecked()) {
        RBtn_Chart_Mr->setChecked(true);
        chartGroupingClick(GroupBySubject);
    }
}

void StatisticsFace::chartKindClick(int kind) {
    CbB_ChartSer->setCurrentIndex(kind);
    ApplyChartGrouping();
}

void StatisticsFace::chartGroupingClick(int grouping) {
    Cbb_ChartSatType->setCurrentIndex(grouping);
    ApplyChartGrouping();
}

void StatisticsFace::ApplyChartGrouping() {
    ChartGrouping = Cbb_ChartSatType->currentIndex();
    LoadChart();
}

void StatisticsFace::topicChosen(const QString& caption) {
    RBtn_Chart_Mr->setText(caption);
    if (RBtn_Chart_Mr->isChecked()) {
        Cbb_ChartSatType->setCurrentIndex(GroupBySubject);
        LoadChart();
    } else {
        RBtn_Chart_Mr->setChecked(true);
        chartGroupingClick(GroupBySubject);
    }
}

void StatisticsFace::LoadChart() {
    const std::optional<StatisticsSubject> subject = m_host.statisticsSubject();
    if (!subject) return;
    if (subject->caption) RBtn_Chart_Mr->setText(*subject->caption);
    if (!m_host.statisticsMayLoad()) return;
    ui::BusyCursor busy;
    ChartStatementState s;
    s.list = m_host.statisticsListState();
    s.subject = subject->selection;
    s.grouping = ChartGrouping;
    s.chartKind = CbB_ChartSer->currentIndex();
    s.dataVersion = m_dm.DataVersion;
    s.subjectKind = qBound(0, subject->kind, 3);
    s.subjectText = subject->text;
    s.periodOn = ChB_ChartByDate->isChecked();
    s.periodBegin = DTP_begin->date();
    s.periodEnd = DTP_End->date();
    s.statistics = m_dm.windows().traits().statistics(m_host.baseModuleCode());
    s.rankingTopic = subject->rankingTopic;
    const ChartStatement statement(s);
    ++m_chartLoads;
    TClientQuery& query = m_host.statisticsQuery();
    query.Close();
    query.SQL = statement.statement();
    // A statement that fails keeps the chart, the table and the title as they were, without a word.
    try {
        query.Open();
    } catch (const WireError&) {
        query.Close();
        m_host.statisticsLoaded(std::nullopt);
        return;
    }
    ChartFillState f;
    f.statistics = s.statistics;
    f.grouping = ChartGrouping;
    f.dataVersion = m_dm.DataVersion;
    f.rights = m_host.rightsString();
    f.subjectColumn = subject->selection.column;
    f.groupingExpression = statement.groupingExpression();
    f.caption = statement.caption();
    f.quantityFormat = m_dm.QuantityFormat;
    f.filter.on = CHB_Chart_Filter->isChecked();
    f.filter.byProducts = CHB_Chart_GLLX->currentIndex() == 1;
    f.filter.comparison = CHB_Chart_GLFH->currentIndex();
    f.filter.value = Sp_Chart_GLSL->value();
    const ChartFill fill = fillChart(f, query.data());
    query.Close();
    fillChartView(fill);
    m_host.statisticsLoaded(fill.resultRows);
}

void StatisticsFace::fillChartView(const ChartFill& fill) {
    const int kind = CbB_ChartSer->currentIndex();
    const bool marks = Chb_ChartValu->isChecked();
    auto* charts = qobject_cast<QStackedWidget*>(ChartPie->parentWidget());
    if (charts) charts->setCurrentWidget(kind == ChartPieKind ? ChartPie : ChartMain);
    QChartView* view = kind == ChartPieKind ? ChartPie : ChartMain;
    QChart* chart = view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    QStringList labels;
    for (const ChartPoint& p : fill.points) labels << p.label;
    if (kind == ChartPieKind) {
        auto* pie = new QPieSeries;
        pie->setObjectName(QStringLiteral("PieSeries1"));
        for (const ChartPoint& p : fill.points) {
            QPieSlice* slice = pie->append(p.label, p.value);
            slice->setLabelVisible(marks);
        }
        chart->addSeries(pie);
    } else if (kind == ChartLineKind) {
        auto* line = new QLineSeries;
        line->setObjectName(QStringLiteral("LineSeries2"));
        line->setName(m_host.moduleCaption());
        for (int i = 0; i < fill.points.size(); ++i) line->append(i, fill.points[i].value);
        line->setPointsVisible(true);
        line->setPointLabelsVisible(marks);
        line->setPointLabelsFormat(QStringLiteral("@yPoint"));
        chart->addSeries(line);
        auto* x = new QBarCategoryAxis;
        x->append(labels);
        auto* y = new QValueAxis;
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        line->attachAxis(x);
        line->attachAxis(y);
        if (!fill.points.isEmpty()) {
            double low = 0, high = 0;
            for (const ChartPoint& p : fill.points) {
                low = std::min(low, p.value);
                high = std::max(high, p.value);
            }
            y->setRange(low, high == low ? low + 1 : high * 1.1);
        }
    } else {
        QAbstractBarSeries* bars = nullptr;
        if (kind == ChartHorizBarKind) {
            bars = new QHorizontalBarSeries;
            bars->setObjectName(QStringLiteral("HorizBarSeries2"));
        } else {
            bars = new QBarSeries;
            bars->setObjectName(QStringLiteral("BarSeries2"));
        }
        auto* set = new QBarSet(m_host.moduleCaption());
        for (const ChartPoint& p : fill.points) set->append(p.value);
        bars->append(set);
        bars->setLabelsVisible(marks);
        chart->addSeries(bars);
        auto* categories = new QBarCategoryAxis;
        categories->append(labels);
        auto* values = new QValueAxis;
        const bool horizontal = kind == ChartHorizBarKind;
        chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
        chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
        bars->attachAxis(categories);
        bars->attachAxis(values);
    }
    chart->legend()->setVisible(true);
    view->setProperty("TitleText", fill.title);
    chart->setTitle(fill.title.toHtmlEscaped().replace(u'\r', QStringLiteral("<br>")));

    // The statistics table, rebuilt on every load.
    LV_Report->setUpdatesEnabled(false);
    LV_Report->clear();
    LV_Report->setColumnCount(int(fill.captions.size()));
    LV_Report->setHeaderLabels(fill.captions);
    sheets::setColumnKinds(*LV_Report, fill.kinds);
    for (int c = 0; c < fill.widths.size(); ++c) LV_Report->setColumnWidth(c, fill.widths[c]);
    for (const QStringList& row : fill.rows) {
        auto* item = new QTreeWidgetItem(LV_Report, row.mid(0, fill.captions.size()));
        item->setIcon(0, SharedImages::icon(64));
        // The values without a column of their own stay with the item.
        item->setData(0, Qt::UserRole + 10, row);
    }
    if (!fill.totals.isEmpty()) {
        auto* totals = new QTreeWidgetItem(LV_Report, fill.totals);
        totals->setIcon(0, SharedImages::icon(75));
        totals->setData(0, Qt::UserRole, TotalsData);
    }
    // The numbers keep their width beside the item's image.
    LV_Report->resizeColumnToContents(0);
    LV_Report->setColumnWidth(0, std::max(LV_Report->columnWidth(0), fill.widths.value(0)));
    m_reportSortColumn = 0;
    m_reportSortAscending = true;
    for (int c = 0; c < LV_Report->columnCount(); ++c) LV_Report->headerItem()->setIcon(c, QIcon());
    paintReport();
    LV_Report->setUpdatesEnabled(true);
}

void StatisticsFace::paintReport() {
    const QColor tint = m_host.rowTint();
    const bool tinted = tint != QColor(Qt::white);
    for (int i = 0; i < LV_Report->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LV_Report->topLevelItem(i);
        const bool totals = item->data(0, Qt::UserRole).toInt() == TotalsData;
        QFont font = LV_Report->font();
        font.setBold(totals);
        for (int c = 0; c < LV_Report->columnCount(); ++c) {
            item->setFont(c, font);
            item->setForeground(c, totals ? QBrush(ui::readableRed()) : QBrush());
            item->setBackground(c, tinted && i % 2 == 1 ? QBrush(tint) : QBrush(Qt::white));
        }
    }
}

void StatisticsFace::LV_ReportColumnClick(int column) {
    // The totals row leaves while the items sort and comes back last.
    QTreeWidgetItem* totals = nullptr;
    for (int i = 0; i < LV_Report->topLevelItemCount(); ++i)
        if (LV_Report->topLevelItem(i)->data(0, Qt::UserRole).toInt() == TotalsData)
            totals = LV_Report->takeTopLevelItem(i--);
    TDM::ListViewColumnClick(m_reportSortColumn, m_reportSortAscending, *LV_Report, column);
    for (int c = 0; c < LV_Report->columnCount(); ++c)
        LV_Report->headerItem()->setIcon(
            c, c == column ? SharedImages::icon(m_reportSortAscending ? 0 : 1) : QIcon());
    if (totals) {
        totals->setIcon(0, SharedImages::icon(75));
        totals->setData(0, Qt::UserRole, TotalsData);
        LV_Report->addTopLevelItem(totals);
    }
    paintReport();
}

void StatisticsFace::SBtn_ChartByDateClick() {
    const bool on = SBtn_ChartByDate->isChecked();
    ChB_ChartByDate->setChecked(on);
    Pnl_Tool->setVisible(on);
    if (!on) {
        for (QToolButton* b : {SBtn_ChartStatWeek, SBtn_ChartStatMonth, SBtn_ChartStatYear})
            b->setChecked(false);
    } else {
        const auto [begin, end] = monthPeriod(m_host.currentDay());
        DTP_begin->setDate(begin);
        DTP_End->setDate(end);
        CbB_ChartSer->setCurrentIndex(ChartBarKind);
        SBtn_Chart_Zzt->setChecked(true);
        Cbb_ChartSatType->setCurrentIndex(GroupByDay);
        ChartGrouping = GroupByDay;
        SBtn_ChartStatMonth->setChecked(true);
        if (!RBtn_Chart_Day->isChecked()) {
            RBtn_Chart_Day->setChecked(true);
            chartGroupingClick(GroupByDay);
            return;
        }
    }
    LoadChart();
}

void StatisticsFace::choosePeriod(QToolButton* down, std::pair<QDate, QDate> period, int grouping) {
    for (QToolButton* b : {SBtn_ChartStatWeek, SBtn_ChartStatMonth, SBtn_ChartStatYear})
        b->setChecked(b == down);
    DTP_begin->setDate(period.first);
    DTP_End->setDate(period.second);
    if (Cbb_ChartSatType->currentIndex() > 0) {
        Cbb_ChartSatType->setCurrentIndex(grouping);
        ChartGrouping = grouping;
    }
    if (ChB_ChartByDate->isChecked()) {
        LoadChart();
    } else {
        ChB_ChartByDate->setChecked(true);
        SBtn_ChartByDate->setChecked(true);
        Pnl_Tool->show();
    }
}

void StatisticsFace::SBtn_ChartStatWeekClick() {
    choosePeriod(SBtn_ChartStatWeek, weekPeriod(m_host.currentDay()), GroupByDay);
}

void StatisticsFace::SBtn_ChartStatMonthClick() {
    choosePeriod(SBtn_ChartStatMonth, monthPeriod(m_host.currentDay()), GroupByDay);
}

void StatisticsFace::SBtn_ChartStatYearClick() {
    choosePeriod(SBtn_ChartStatYear, yearPeriod(m_host.currentDay()), GroupByMonth);
}

void StatisticsFace::ApplyChartPeriod() {
    QAction* ticked = nullptr;
    for (QAction* a : pmYear->actions())
        if (a->isChecked()) ticked = a;
    if (!ticked) return;
    const int tag = ticked->data().toInt();
    btnRange->setProperty("Tag", tag);
    btnRange->setText(ticked->text());
    const int year = SpEdt_AvYear->value();
    Lbl_Year->setText(QString::number(year) + u8("年"));
    Cbb_ChartSatType->setCurrentIndex(menuPeriodSelector(tag));
    const auto [begin, end] = menuPeriod(tag, year);
    DTP_begin->setDate(begin);
    DTP_End->setDate(end);
}

void StatisticsFace::SBtn_YearPreClick() {
    SpEdt_AvYear->setValue(SpEdt_AvYear->value() - 1);
    ApplyChartPeriod();
    LoadChart();
}

void StatisticsFace::SBtn_YearNextClick() {
    SpEdt_AvYear->setValue(SpEdt_AvYear->value() + 1);
    ApplyChartPeriod();
    LoadChart();
}

QImage StatisticsFace::chartImage() const {
    QChartView* view = VisibleChart();
    QSize size = view->size();
    if (size.width() < 50 || size.height() < 50) size = QSize(640, 400);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    view->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), view->sceneRect());
    return image;
}

void StatisticsFace::PMN_MainChart_CopyToClipboardClick() {
    ui::BusyCursor busy;
    QApplication::clipboard()->setImage(chartImage());
}

bool StatisticsFace::SaveChartPicture(const QString& fileName, QString* written) {
    QString name = fileName;
    QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix.isEmpty()) {
        name += QStringLiteral(".bmp");
        suffix = QStringLiteral("bmp");
    }
    const QByteArray format =
        suffix == u"jpg" || suffix == u"jpeg" ? QByteArrayLiteral("JPG") : QByteArrayLiteral("BMP");
    if (written) *written = name;
    // Written whole or not at all: a failed write leaves the file that was there.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&file, format);
    if (!writer.write(chartImage())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void StatisticsFace::PMN_MainChart_SaveasClick() {
    if (!ui::Dialogs::ask(this, list::msg::ChartSaveAsk)) return;
    QString proposal = m_host.windowCaption() + u8("统计图") +
                       m_host.currentDay().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".bmp");
    // A caption may hold characters no file name takes.
    for (const QChar c : QStringLiteral("/\\:*?\"<>|")) proposal.replace(c, u'_');
    const QString chosen = chooseChartFile(proposal);
    if (chosen.isEmpty()) return;
    QString written;
    if (!SaveChartPicture(chosen, &written)) ui::Dialogs::show(this, list::msg::ChartSaveFailed, {written});
}

void StatisticsFace::N21Click() {
    if (!m_dm.HasRight(m_host.rightsString(), 14, 0, this)) return;
    const PreparedReport page = listprint::ChartPage(*VisibleChart(), u8("打印"));
    if (page.pages.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    ReportPreview::setUpPrinter(page, printer);
    if (!runChartPrintDialog(printer)) return;
    ReportPreview::print(page, printer);
}

}  // namespace list
