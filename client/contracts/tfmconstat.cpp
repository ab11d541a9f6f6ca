#include "tfmconstat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "contractanalysismessages.h"
#include "daterangerow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "gbk.h"
#include "media/sharedimages.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "record/fieldkind.h"
#include "reports/gridprint.h"
#include "sheets/sheetcolumns.h"

namespace {

// What differs between the two kinds of contract.
struct SettlementKind {
    int module;
    const char* table;
    const char* title;
    const char* captions;
    const char* columns;
    const char* settlementTable;
    const char* settledColumn;
};

constexpr SettlementKind Kinds[] = {
    {7001, "tjConBaseInfo", "销售合同结算一览",
     "状态,合同编号,合同名称,合同类别,甲方(需方),付款期限,合同金额,已收金额,未收金额,开始日期,截止日期,"
     "录入日期,"
     "乙方(供方),业务员",
     "shabitus,sNo,sName,sSortName,sConCompany,dpaymonylim,fMoney,fMoney,fMoney,dBeginDate,dEndDate,ddate,"
     "sServiceCompany,sReserve1",
     "tjConPayCheck", "mygmon"},
    {7015, "tjBuyConBaseInfo", "采购合同结算一览",
     "状态,合同编号,合同名称,合同类别,乙方(供方),付款期限,合同金额,已付金额,未付金额,开始日期,截止日期,"
     "录入日期,"
     "甲方(需方),业务员",
     "shabitus,sNo,sName,sSortName,sServiceCompany,dpaymonylim,fMoney,fMoney,fMoney,dBeginDate,dEndDate,"
     "ddate,"
     "sConCompany,sReserve1",
     "tjBuyConPayCheck", "mypmon"},
};
constexpr const char* Widths = "80,140,160,88,168,88,78,78,88,88,88,88,200,78";

const SettlementKind& kindOf(int module) {
    return module == Kinds[1].module ? Kinds[1] : Kinds[0];
}

// The date columns "按 ... 查看" offers, by caption.
constexpr std::pair<const char*, const char*> DateColumns[] = {
    {"录入日期", "dDate"}, {"开始日期", "dBeginDate"}, {"截止日期", "dEndDate"}, {"付款期限", "dpaymonylim"}};

QStringList splitList(const char* text) {
    return QString::fromUtf8(text).split(u',');
}

void setMark(QTreeWidgetItem& item, int column, int image) {
    item.setIcon(column, SharedImages::icon(image));
    item.setData(column, SharedImages::ImageRole, image);
}

QString cellText(const ClientField& field, const QString& column) {
    if (column.startsWith(u'd', Qt::CaseInsensitive)) {
        const QDate d = field.isNull() ? QDate() : field.asDateTime().date();
        // An empty date (1899-12-30, or the day before as some writers stored it) shows empty.
        if (!d.isValid() || d <= QDate(1899, 12, 31)) return QString();
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QString text = field.asString();
    if (text.isEmpty() &&
        (column.startsWith(u'f', Qt::CaseInsensitive) || column.startsWith(u'i', Qt::CaseInsensitive)))
        return QStringLiteral("0");
    return text;
}

}  // namespace

TFmConStat::TFmConStat(TDM& dm, const QString& category, int module, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_category(category), m_module(kindOf(module).module) {
    setObjectName(QStringLiteral("TFmConStat"));
    setWindowTitle(QStringLiteral("合同结算一览表"));
    resize(1100, 600);
    const QDate today = m_dm.helpers().today();

    SEdt_Year = FormWidgets::spinBox("SEdt_Year", 1, 10000, 1, this);
    SEdt_Year->setValue(today.year());
    Lbl_YearMonth = FormWidgets::label("Lbl_YearMonth", "年", this);
    SEdt_Month = FormWidgets::spinBox("SEdt_Month", 1, 12, 1, this);
    SEdt_Month->setValue(today.month());
    auto* monthLabel = FormWidgets::label("Lbl_Month", "月", this);
    SBtn_MonthPre = FormWidgets::button("SBtn_MonthPre", "<", this);
    SBtn_MonthNext = FormWidgets::button("SBtn_MonthNext", ">", this);
    SBtn_ChartByDate = FormWidgets::button("SBtn_ChartByDate", "任意日期", this);
    SBtn_ChartByDate->setCheckable(true);
    SBtn_ChartByDate->setToolTip(QStringLiteral("按日期过滤统计"));

    const QDate first(today.year(), today.month(), 1);
    const ui::DateRangeRow dates = ui::dateRangePanel(
        "PNl_date", this,
        {.begin = "DTP_begin", .end = "DTP_End", .from = first, .to = first.addMonths(1).addDays(-1)});
    PNl_date = dates.panel;
    DTP_begin = dates.begin;
    DTP_End = dates.end;
    PNl_date->hide();

    Cbb_Day = FormWidgets::comboBox("Cbb_Day", this);
    for (const auto& [caption, column] : DateColumns)
        Cbb_Day->addItem(QString::fromUtf8(caption), QString::fromLatin1(column));
    Cbb_Day->setCurrentIndex(0);
    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新", this);
    Sbtn_Print = FormWidgets::button("Sbtn_Print", "打印", this);
    SBtn_Export = FormWidgets::button("SBtn_Export", "导出", this);
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", this);
    LV_Main = FormWidgets::reportList("LV_Main", QStringList(), QList<int>(), this);
    FormWidgets::setRowStyle(*LV_Main, QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));
    LV_Main->setSortingEnabled(false);
    SB_Main = new QStatusBar(this);
    SB_Main->setObjectName(QStringLiteral("SB_Main"));
    SB_Main->setSizeGripEnabled(false);
    auto* countPanel = new QLabel(SB_Main);
    countPanel->setObjectName(QStringLiteral("SB_Main_Count"));
    SB_Main->addWidget(new QLabel(SB_Main), 1);
    SB_Main->addWidget(countPanel, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(SBtn_MonthPre);
    top->addWidget(SEdt_Year);
    top->addWidget(Lbl_YearMonth);
    top->addWidget(SEdt_Month);
    top->addWidget(monthLabel);
    top->addWidget(SBtn_MonthNext);
    top->addWidget(PNl_date);
    top->addWidget(SBtn_ChartByDate);
    top->addWidget(new QLabel(QStringLiteral("按"), this));
    top->addWidget(Cbb_Day);
    top->addWidget(new QLabel(QStringLiteral("查看"), this));
    top->addWidget(Sbtn_Refresh);
    top->addStretch();
    top->addWidget(Sbtn_Print);
    top->addWidget(SBtn_Export);
    top->addWidget(Sbtn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(top);
    layout->addWidget(LV_Main, 1);
    layout->addWidget(SB_Main);
    FormWidgets::setDefaultButton(this, nullptr);

    ui::switchMonthAndDays(*SBtn_ChartByDate, PNl_date,
                           {SEdt_Year, SEdt_Month, Lbl_YearMonth, monthLabel, SBtn_MonthPre, SBtn_MonthNext});
    connect(SBtn_MonthPre, &QPushButton::clicked, this, [this] { stepMonth(-1); });
    connect(SBtn_MonthNext, &QPushButton::clicked, this, [this] { stepMonth(1); });
    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmConStat::Sbtn_RefreshClick);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmConStat::printList);
    connect(SBtn_Export, &QPushButton::clicked, this, &TFmConStat::exportList);
    connect(Sbtn_Close, &QPushButton::clicked, this, &QDialog::reject);

    QList<int> widths;
    for (const QString& w : QString::fromLatin1(Widths).split(u',')) widths << w.toInt();
    SetColumns(*LV_Main, splitList(kindOf(m_module).captions), widths);
    // The exports write the amounts as figures and the days as dates, by the columns' letters.
    QList<sheets::ColumnKind> kinds;
    for (const QString& column : splitList(kindOf(m_module).columns))
        kinds << FieldKinds::sheetKind(FieldKinds::fromColumn(column));
    sheets::setColumnKinds(*LV_Main, kinds);
    Sbtn_RefreshClick();
}

QString TFmConStat::title() const {
    return QString::fromUtf8(kindOf(m_module).title);
}

QString TFmConStat::titleToday() const {
    return title() + m_dm.helpers().today().toString(QStringLiteral("yyyyMMdd"));
}

void TFmConStat::SetColumns(QTreeWidget& list, const QStringList& captions, const QList<int>& widths) {
    if (captions.isEmpty()) return;
    list.clear();
    list.setColumnCount(int(captions.size()));
    list.setHeaderLabels(captions);
    for (int c = 0; c < captions.size(); ++c)
        list.setColumnWidth(c, c < widths.size() ? widths[c] : 15 * gbk::byteLength(captions[c]));
}

void TFmConStat::Sbtn_RefreshClick() {
    if (!SBtn_ChartByDate->isChecked()) {
        const QDate first(SEdt_Year->value(), SEdt_Month->value(), 1);
        DTP_begin->setDate(first);
        DTP_End->setDate(first.addMonths(1).addDays(-1));
    }
    ui::BusyCursor busy;
    const SettlementKind& kind = kindOf(m_module);
    FillList(*LV_Main, m_module, QString::fromLatin1(kind.table), splitList(kind.columns));
    AddTotalsRow(*LV_Main, m_module);
}

void TFmConStat::stepMonth(int months) {
    if (ui::stepMonth(*SEdt_Year, *SEdt_Month, months)) Sbtn_RefreshClick();
}

bool TFmConStat::FillList(QTreeWidget& list, int module, const QString& table, const QStringList& columns) {
    list.clear();
    const QString day = Cbb_Day->currentData().toString();
    // The dates and the granted category are values, never statement text.
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT iID,") + columns.join(u',') + QStringLiteral(" FROM ") + table +
            QStringLiteral(" WHERE   (") + day + QStringLiteral(">=:adBegin)  AND (") + day +
            QStringLiteral("<:adEnd) AND sSortNo LIKE '00%'") +
            (m_category.isEmpty()
                 ? QString()
                 : QStringLiteral(" AND ") + sqlquote::likeTerm(QStringLiteral("sSortNo"), QString(),
                                                                m_category, QStringLiteral("%"))) +
            QStringLiteral(" ORDER BY ") + day;
    q.param(u"adBegin") = DTP_begin->date();
    q.param(u"adEnd") = DTP_End->date().addDays(1);
    if (!QueryFailure::guard([&] { q.Open(); }, nullptr, this)) {
        if (auto* count = SB_Main->findChild<QLabel*>(QStringLiteral("SB_Main_Count")))
            count->setText(QStringLiteral("共[0]条记录"));
        return false;
    }
    if (auto* count = SB_Main->findChild<QLabel*>(QStringLiteral("SB_Main_Count")))
        count->setText(QStringLiteral("共[") + QString::number(q.RecordCount()) + QStringLiteral("]条记录"));
    struct Row {
        qint64 id;
        QStringList cells;
        double amount;
    };
    QList<Row> rows;
    rows.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        Row row{q.field(u"iID").asInteger(), {}, 0};
        for (int c = 0; c < columns.size(); ++c) row.cells << cellText(q.field(c + 1), columns[c]);
        row.amount = q.field(ColAmount + 1).asFloat();
        rows << row;
    }
    q.Close();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const Row& row : rows) {
        auto* item = new QTreeWidgetItem(row.cells);
        item->setData(ColStatus, Qt::UserRole, row.id);
        SharedImages::setImages(*item, RowPicture, RowPicture);
        const double settled = SettledSum(module, row.id);
        const double open = numbers::roundTo(row.amount - settled, numbers::MoneyDecimals);
        item->setText(ColSettled, numbers::formatFixed(settled, numbers::MoneyDecimals));
        item->setText(ColOpen, numbers::formatFixed(open, numbers::MoneyDecimals));
        if (open > 0)
            setMark(*item, ColOpen, OpenMark);
        else
            setMark(*item, ColNumber, SettledMark);
        items << item;
    }
    list.addTopLevelItems(items);
    return true;
}

double TFmConStat::SettledSum(int module, qint64 contractId) {
    const SettlementKind& kind = kindOf(module);
    double sum = 0;
    QueryFailure::guard(
        [&] {
            TClientQuery q(m_dm.dmNormal().pool());
            q.SQL = QStringLiteral("SELECT SUM(fPayMoney) as mypmon,SUM(fGetMoney) as mygmon FROM ") +
                    QString::fromLatin1(kind.settlementTable) +
                    QStringLiteral(" WHERE sHabitus='已结算' AND iFK") + QString::number(kind.module) +
                    QStringLiteral("=:aiID");
            q.param(u"aiID") = contractId;
            q.Open();
            if (!q.Eof()) sum = q.field(QString::fromLatin1(kind.settledColumn)).asFloat();
            q.Close();
        },
        &contracts::msg::ContractSettledSumFailed, this);
    return sum;
}

void TFmConStat::AddTotalsRow(QTreeWidget& list, int) {
    double sums[3] = {0, 0, 0};
    const int columns[3] = {ColAmount, ColSettled, ColOpen};
    const int contracts = list.topLevelItemCount();
    for (int i = 0; i < contracts; ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        for (int k = 0; k < 3; ++k) {
            if (item->text(columns[k]).trimmed().isEmpty()) item->setText(columns[k], QStringLiteral("0"));
            sums[k] += numbers::parse(item->text(columns[k])).value_or(0);
        }
    }
    auto* totals = new QTreeWidgetItem;
    totals->setData(ColStatus, Qt::UserRole, -1);
    SharedImages::setImages(*totals, TotalsPicture, TotalsPicture);
    totals->setText(ColPartner, QStringLiteral("合计:") + QString::number(contracts));
    for (int k = 0; k < 3; ++k)
        totals->setText(columns[k], numbers::formatFixed(numbers::roundTo(sums[k], numbers::MoneyDecimals),
                                                         numbers::MoneyDecimals));
    list.addTopLevelItem(totals);
}

GridPrint::Options TFmConStat::printOptions() const {
    GridPrint::Options o;
    o.title = QStringLiteral("打印");
    o.caption = GridPrint::Band{};
    o.footer = GridPrint::Band{};
    o.header = GridPrint::Band{};
    o.header.set(GridPrint::Part::Centre, titleToday());
    o.header.family = QStringLiteral("宋体");
    o.header.pointSize = 9;
    return o;
}

void TFmConStat::printList() {
    GridPrint::preview(GridPrint::fromView(*LV_Main), printOptions(), false, this,
                       [this](QWidget*) { exportList(); });
}

void TFmConStat::exportList() {
    m_dm.dmNormal().ExportListViewToExcel(LV_Main, titleToday());
}
