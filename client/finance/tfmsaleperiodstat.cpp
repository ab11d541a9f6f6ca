#include "tfmsaleperiodstat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "daterangerow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "financelistcells.h"
#include "formwidgets.h"
#include "media/sharedimages.h"
#include "query/clientfield.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "readabletext.h"
#include "receivablesmessages.h"
#include "reports/gridprint.h"
#include "sheets/sheetcolumns.h"

namespace {

struct PeriodColumn {
    const char* caption;
    int width;
    sheets::ColumnKind kind = sheets::ColumnKind::Text;
};
constexpr PeriodColumn PeriodColumns[] = {
    {"序号", 50},
    {"业务员", 68},
    {"收款单号", 110},
    {"收款额", 80, sheets::ColumnKind::Figure},
    {"收款日期", 100, sheets::ColumnKind::Date},
    {"客户（付款单位）", 168},
    {"相关销售单号", 110},
    {"销售单类别", 78},
    {"销售额", 80, sheets::ColumnKind::Figure},
    {"销售日期", 100, sheets::ColumnKind::Date},
};
static_assert(std::size(PeriodColumns) == TFmsaleperiodstat::ColumnCount);

const QColor UpperShade(225, 240, 255);
const QColor LowerShade(255, 255, 193);

QString periodMoney(double v) {
    return numbers::formatFixed(v, numbers::MoneyDecimals);
}

void shadeRow(QTreeWidgetItem& item, int row, const QColor& shade) {
    if (row % 2 == 0) return;
    for (int c = 0; c < TFmsaleperiodstat::ColumnCount; ++c) item.setBackground(c, shade);
}

}  // namespace

TFmsaleperiodstat::TFmsaleperiodstat(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("TFmsaleperiodstat"));
    setWindowTitle(QStringLiteral("业务员回款销售单月帐期表-预研中"));
    const QDate today = dm.helpers().today();

    SEdt_Year = FormWidgets::spinBox("SEdt_Year", 1, 10000, 1, this);
    SEdt_Year->setValue(today.year());
    CBB_Month = FormWidgets::comboBox("CBB_Month", this);
    for (int m = 1; m <= 12; ++m) CBB_Month->addItem(QStringLiteral("%1月").arg(m, 2));
    CBB_Month->setCurrentIndex(today.month() - 1);
    SBtn_ChartByDate = FormWidgets::button("SBtn_ChartByDate", "任意日期", this);
    SBtn_ChartByDate->setCheckable(true);
    SBtn_ChartByDate->setToolTip(QStringLiteral("按日期过滤统计"));
    const ui::DateRangeRow dates =
        ui::dateRangePanel("Pnl_date", this, {.begin = "DTP_begin", .end = "DTP_End"});
    Pnl_date = dates.panel;
    DTP_begin = dates.begin;
    DTP_End = dates.end;
    Pnl_date->hide();
    setMonthPeriod();

    Edit_Emsale = FormWidgets::lineEdit("Edit_Emsale", this);
    Sbtn_Emsale = FormWidgets::button("Sbtn_Emsale", "...", this);
    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新", this);
    Sbtn_Print = FormWidgets::button("Sbtn_Print", "打印", this);
    SBtn_Export = FormWidgets::button("SBtn_Export", "导出", this);
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", this);
    LV_Main = FormWidgets::reportList("LV_Main", PeriodColumns, this);

    Cbb_sSortName = FormWidgets::comboBox("Cbb_sSortName", this);
    SEdt_YearSale = FormWidgets::spinBox("SEdt_YearSale", 1, 10000, 1, this);
    SEdt_YearSale->setValue(today.year());
    CBB_MonthSale = FormWidgets::comboBox("CBB_MonthSale", this);
    for (int m = 1; m <= 12; ++m)
        CBB_MonthSale->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    CBB_MonthSale->setCurrentIndex(today.month() - 1);
    Sbtn_Stat = FormWidgets::button("Sbtn_Stat", "合计", this);
    SpeedButton1 = FormWidgets::button("SpeedButton1", "打印", this);
    SpeedButton2 = FormWidgets::button("SpeedButton2", "导出", this);
    Lv_bot = FormWidgets::reportList("Lv_bot", PeriodColumns, this);
    Lv_bot->headerItem()->setText(ColCategory, QStringLiteral("销售类别"));
    for (QTreeWidget* list : {LV_Main, Lv_bot}) sheets::setColumnKinds(*list, PeriodColumns);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("收款日期："), this));
    for (QWidget* w : std::initializer_list<QWidget*>{SEdt_Year, CBB_Month, Pnl_date, SBtn_ChartByDate})
        top->addWidget(w);
    top->addWidget(new QLabel(QStringLiteral("选择业务员："), this));
    for (QWidget* w : std::initializer_list<QWidget*>{Edit_Emsale, Sbtn_Emsale, Sbtn_Refresh})
        top->addWidget(w);
    top->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{Sbtn_Print, SBtn_Export, Sbtn_Close}) top->addWidget(w);
    auto* stat = new QHBoxLayout;
    stat->addWidget(new QLabel(QStringLiteral("按条件统计分析："), this));
    stat->addWidget(new QLabel(QStringLiteral("销售单类别："), this));
    stat->addWidget(Cbb_sSortName, 1);
    stat->addWidget(new QLabel(QStringLiteral("销售单日期："), this));
    for (QWidget* w :
         std::initializer_list<QWidget*>{SEdt_YearSale, CBB_MonthSale, Sbtn_Stat, SpeedButton1, SpeedButton2})
        stat->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("业务员销售回款相关销售单明细记录"), this));
    layout->addWidget(LV_Main, 3);
    layout->addLayout(stat);
    layout->addWidget(Lv_bot, 2);
    FormWidgets::setDefaultButton(this, nullptr);

    connect(CBB_Month, &QComboBox::currentIndexChanged, this, &TFmsaleperiodstat::setMonthPeriod);
    connect(SBtn_ChartByDate, &QPushButton::clicked, this, [this](bool byDate) {
        Pnl_date->setVisible(byDate);
        SEdt_Year->setVisible(!byDate);
        CBB_Month->setVisible(!byDate);
        setMonthPeriod();
    });
    connect(Sbtn_Emsale, &QPushButton::clicked, this, &TFmsaleperiodstat::Sbtn_EmsaleClick);
    connect(Sbtn_Refresh, &QPushButton::clicked, this, [this] {
        if (FillUpper()) AddTotalsRow(*LV_Main);
    });
    connect(Sbtn_Stat, &QPushButton::clicked, this, &TFmsaleperiodstat::FillLower);
    connect(Sbtn_Print, &QPushButton::clicked, this,
            [this] { printList(LV_Main, QStringLiteral("业务员回款销售单明细")); });
    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { printList(Lv_bot, QStringLiteral("销售回款统计")); });
    connect(SBtn_Export, &QPushButton::clicked, this, [this] {
        m_dm.dmNormal().ExportListViewToExcel(LV_Main, QStringLiteral("业务员回款销售单明细"));
    });
    connect(SpeedButton2, &QPushButton::clicked, this,
            [this] { m_dm.dmNormal().ExportListViewToExcel(Lv_bot, QStringLiteral("销售回款统计")); });
    connect(Sbtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 700);
}

void TFmsaleperiodstat::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    QString ignored;
    m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, BillModule, BillCategoryType, -6, false, ignored);
    if (Cbb_sSortName->count() > 0) Cbb_sSortName->setCurrentIndex(0);
}

void TFmsaleperiodstat::setMonthPeriod() {
    const QDate first(SEdt_Year->value(), CBB_Month->currentIndex() + 1, 1);
    DTP_begin->setDate(first);
    DTP_End->setDate(first.addDays(first.daysInMonth() - 1));
}

void TFmsaleperiodstat::Sbtn_EmsaleClick() {
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(Edit_Emsale->text(), 1, -100, QString(), chosen, this);
    Edit_Emsale->setText(chosen);
}

bool TFmsaleperiodstat::FillUpper() {
    ui::BusyCursor busy;
    const QString salesperson = Edit_Emsale->text().trimmed();
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
                "SELECT a.iID,a.sPayCom,a.fmoney as myfmoney_sk,a.sno as mysno_sk,a.ddate as myddate_sk,"
                "b.sno as mysno_sx,b.sEmSale as mysEmSale_sx,b.fRealTotalMoney as myfRealTotalMoney_sx,"
                "b.ddate as myddate_sx,b.ssortname as myssortname_sx FROM tlsalgmoney as a,tlsalebill as b "
                "WHERE (a.iFK6025=b.iID) AND (a.dDate>=:adBegin) AND (a.dDate<:adAfter)") +
            (salesperson.isEmpty() ? QString() : QStringLiteral(" AND (b.sEmSale=:asEmSale)")) +
            QStringLiteral(" ORDER BY a.ddate");
    q.param(u"adBegin") = DTP_begin->date();
    q.param(u"adAfter") = DTP_End->date().addDays(1);
    if (!salesperson.isEmpty()) q.param(u"asEmSale") = salesperson;
    if (!q.tryOpen(finance::msg::PeriodReceiptsReadFailed, this)) return false;
    QList<QTreeWidgetItem*> items;
    for (; !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem;
        item->setData(0, Qt::UserRole, 0);
        SharedImages::setImages(*item, RowImage, RowImage);
        item->setText(ColNo, QString::number(items.size() + 1));
        item->setText(ColSalesperson, q.field(u"mysEmSale_sx").asString());
        item->setText(ColReceiptNo, q.field(u"mysno_sk").asString());
        item->setText(ColReceived, periodMoney(q.field(u"myfmoney_sk").asFloat()));
        item->setText(ColReceiptDay, financelists::day(q.field(u"myddate_sk")));
        item->setText(ColPayer, q.field(u"sPayCom").asString());
        item->setText(ColBillNo, q.field(u"mysno_sx").asString());
        item->setText(ColCategory, q.field(u"myssortname_sx").asString());
        item->setText(ColBillAmount, periodMoney(q.field(u"myfRealTotalMoney_sx").asFloat()));
        item->setText(ColBillDay, financelists::day(q.field(u"myddate_sx")));
        shadeRow(*item, int(items.size()), UpperShade);
        items << item;
    }
    LV_Main->clear();
    LV_Main->addTopLevelItems(items);
    return true;
}

void TFmsaleperiodstat::FillLower() {
    const QString selected = Cbb_sSortName->currentText();
    if (Cbb_sSortName->currentIndex() < 0 || selected.isEmpty()) return;
    const qsizetype bar = selected.indexOf(u'|');
    const QString category = bar >= 0 ? selected.mid(bar + 1) : selected;
    const QString key = QStringLiteral("%1-%2")
                            .arg(SEdt_YearSale->value(), 4, 10, QLatin1Char('0'))
                            .arg(CBB_MonthSale->currentText());
    Lv_bot->clear();
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i) {
        if (isTotalsRow(*LV_Main, i)) continue;
        const QTreeWidgetItem* row = LV_Main->topLevelItem(i);
        if (row->text(ColCategory) != category || row->text(ColBillDay).left(7) != key) continue;
        QTreeWidgetItem* copy = row->clone();
        for (int c = 0; c < ColumnCount; ++c) copy->setBackground(c, QBrush());
        shadeRow(*copy, int(items.size()), LowerShade);
        items << copy;
    }
    Lv_bot->addTopLevelItems(items);
    AddTotalsRow(*Lv_bot);
}

bool TFmsaleperiodstat::isTotalsRow(const QTreeWidget& list, int row) {
    const QTreeWidgetItem* item = list.topLevelItem(row);
    return item && item->data(0, Qt::UserRole).toInt() == -1;
}

void TFmsaleperiodstat::AddTotalsRow(QTreeWidget& list) {
    double received = 0, sold = 0;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        if (isTotalsRow(list, i)) continue;
        received += numbers::parse(list.topLevelItem(i)->text(ColReceived)).value_or(0);
        sold += numbers::parse(list.topLevelItem(i)->text(ColBillAmount)).value_or(0);
    }
    auto* totals = new QTreeWidgetItem;
    totals->setData(0, Qt::UserRole, -1);
    SharedImages::setImages(*totals, TotalsImage, TotalsImage);
    totals->setText(ColNo, QStringLiteral("合计"));
    totals->setText(ColReceived, periodMoney(received));
    totals->setText(ColBillAmount, periodMoney(sold));
    QFont bold = list.font();
    bold.setBold(true);
    for (int c = 0; c < ColumnCount; ++c) {
        totals->setFont(c, bold);
        totals->setForeground(c, ui::readableRed());
    }
    list.addTopLevelItem(totals);
}

void TFmsaleperiodstat::printList(QTreeWidget* list, const QString& header) {
    GridPrint::Options o;
    o.title = QStringLiteral("打印");
    o.caption = GridPrint::Band{};
    o.footer = GridPrint::Band{};
    o.header = GridPrint::Band{};
    o.header.set(GridPrint::Part::Centre, header);
    o.header.family = QStringLiteral("宋体");
    o.header.pointSize = 9;
    GridPrint::preview(GridPrint::fromView(*list), o, false, this, {});
}
