#include "tfmsalesoutstand.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "daterangerow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/queryfailure.h"
#include "salesanalysismessages.h"
#include "sheets/sheetcolumns.h"
#include "wireerror.h"

namespace {

constexpr int OutstandingOwnView = 6102;
constexpr int OutstandingRowPicture = 125;
constexpr quint32 SalespersonShade = 0xFFF0E1;
constexpr quint32 CustomerShade = 0xC1FFFF;

const char* const OutstandingTypeCaptions[] = {"进行中销售单", "某时段内的销售", "某时段内的收款",
                                               "全部销售单"};

struct OutstandingColumn {
    const char* caption;
    int width;
    sheets::ColumnKind kind = sheets::ColumnKind::Text;
};
constexpr auto Figure = sheets::ColumnKind::Figure;
constexpr OutstandingColumn SalespersonColumns[] = {{"序号", 50},
                                                    {"姓名", 80},
                                                    {"日期段", 140},
                                                    {"销售额", 85, Figure},
                                                    {"已回款额", 85, Figure},
                                                    {"未收余额", 85, Figure},
                                                    {"回款率", 85, Figure},
                                                    {"已开票额", 85, Figure},
                                                    {"未开票额", 85, Figure},
                                                    {"", 120}};
constexpr OutstandingColumn SalespersonReceiptColumns[] = {
    {"序号", 60}, {"姓名", 80}, {"日期段", 160}, {"销售收款", 80, Figure}};
constexpr OutstandingColumn CustomerColumns[] = {{"序号", 60},
                                                 {"对方单位", 210},
                                                 {"销售笔数", 68, Figure},
                                                 {"销售额", 80, Figure},
                                                 {"已收款额", 80, Figure},
                                                 {"未收余额", 80, Figure},
                                                 {"回款率", 68, Figure},
                                                 {"已开票额", 80, Figure},
                                                 {"未开票额", 80, Figure},
                                                 {"", 120}};
constexpr OutstandingColumn CustomerReceiptColumns[] = {
    {"序号", 60}, {"对方单位", 210}, {"收款笔数", 60, Figure}, {"收款额", 80, Figure}};

template <class Table>
void setOutstandingColumns(QTreeWidget& list, const Table& columns) {
    QStringList captions;
    for (const auto& c : columns) captions << QString::fromUtf8(c.caption);
    list.setColumnCount(int(captions.size()));
    list.setHeaderLabels(captions);
    sheets::setColumnKinds(list, columns);
    int i = 0;
    for (const auto& c : columns) list.setColumnWidth(i++, c.width);
}

bool isOutstandingPeriodType(OutstandingType type) {
    return type == OutstandingType::InPeriod || type == OutstandingType::Receipts;
}

}  // namespace

TFmsalesoutstand::TFmsalesoutstand(TDM& dm, int moduleCode, int type, QWidget* parent)
    : QDialog(parent), ModuleCode(moduleCode), m_dm(dm), m_reader(dm.dmNormal().pool()) {
    setObjectName(QStringLiteral("TFmsalesoutstand"));
    setWindowTitle(QStringLiteral("业务员客户销售回款 分析表"));
    resize(1000, 640);
    const QDate today = m_dm.helpers().today();

    Cbb_Type = FormWidgets::comboBox("Cbb_Type", this);
    for (const char* caption : OutstandingTypeCaptions) Cbb_Type->addItem(QString::fromUtf8(caption));
    SBtn_ChartByDate = FormWidgets::button("SBtn_ChartByDate", "任意日期", this);
    SBtn_ChartByDate->setCheckable(true);
    SEdt_Year = FormWidgets::spinBox("SEdt_Year", 1900, 5000, 1, this);
    SEdt_Year->setValue(today.year());
    CBB_Month = FormWidgets::comboBox("CBB_Month", this);
    for (int m = 1; m <= 12; ++m) CBB_Month->addItem(QStringLiteral("%1月").arg(m, 2));
    CBB_Month->setCurrentIndex(today.month() - 1);
    Lbl_YearMonth = FormWidgets::label("Lbl_YearMonth", "", this);

    const salesanalysis::Period month = salesanalysis::Period::month(today.year(), today.month());
    const ui::DateRangeRow dates = ui::dateRangePanel(
        "PNl_date", this,
        {.begin = "DTP_begin", .end = "DTP_End", .from = month.begin, .to = month.end, .fromCaption = false});
    PNl_date = dates.panel;
    DTP_begin = dates.begin;
    DTP_End = dates.end;
    PNl_date->hide();

    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新", this);
    Sbtn_Print = FormWidgets::button("Sbtn_Print", "打印", this);
    SBtn_Export = FormWidgets::button("SBtn_Export", "导出", this);
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", this);
    Edit_UserList = FormWidgets::lineEdit("Edit_UserList", this);
    Edit_UserList->hide();

    LV_Main = FormWidgets::reportList("LV_Main", SalespersonColumns, this);
    Pnl_bot = new QWidget(this);
    Pnl_bot->setObjectName(QStringLiteral("Pnl_bot"));
    Lbl_EmSale = FormWidgets::label("Lbl_EmSale", "", Pnl_bot);
    Sbtn_PrintBot = FormWidgets::button("Sbtn_PrintBot", "打印", Pnl_bot);
    SBtn_ExportBot = FormWidgets::button("SBtn_ExportBot", "导出", Pnl_bot);
    LV_bot = FormWidgets::reportList("LV_bot", CustomerColumns, Pnl_bot);
    for (QTreeWidget* list : {LV_Main, LV_bot}) {
        list->setAlternatingRowColors(false);
        list->setSortingEnabled(false);
    }
    FormWidgets::setRowStyle(*LV_bot, QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("分析类型"), this));
    top->addWidget(Cbb_Type);
    top->addWidget(SBtn_ChartByDate);
    top->addWidget(SEdt_Year);
    top->addWidget(CBB_Month);
    top->addWidget(PNl_date);
    top->addWidget(Lbl_YearMonth);
    top->addWidget(Sbtn_Refresh);
    top->addStretch();
    top->addWidget(Sbtn_Print);
    top->addWidget(SBtn_Export);
    top->addWidget(Sbtn_Close);
    auto* bottom = new QVBoxLayout(Pnl_bot);
    bottom->setContentsMargins(0, 0, 0, 0);
    auto* bottomBar = new QHBoxLayout;
    bottomBar->addWidget(Lbl_EmSale);
    bottomBar->addWidget(new QLabel(QStringLiteral("的相关单位"), Pnl_bot));
    bottomBar->addStretch();
    bottomBar->addWidget(Sbtn_PrintBot);
    bottomBar->addWidget(SBtn_ExportBot);
    bottom->addLayout(bottomBar);
    bottom->addWidget(LV_bot, 1);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(LV_Main);
    split->addWidget(Pnl_bot);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    FormWidgets::setDefaultButton(this, nullptr);
    Pnl_bot->hide();

    Cbb_Type->setCurrentIndex(type >= 0 && type < int(std::size(OutstandingTypeCaptions)) ? type : 0);
    Lbl_YearMonth->setText(
        QStringLiteral("%1年%2月").arg(DTP_End->date().year()).arg(DTP_End->date().month()));

    // The restriction is fixed now: the own bills are the user's, or a supervisor's group's.
    Edit_UserList->clear();
    UserListTag = -100;
    if (ModuleCode == OutstandingOwnView) {
        setWindowTitle(QStringLiteral("我的销售回款分析"));
        if (m_dm.CurrentUser.title == QStringLiteral("销售主管")) {
            setWindowTitle(QStringLiteral("销售主管查看本组的销售回款"));
            UserListTag = m_dm.CurrentUser.userGroupNo;
            Edit_UserList->setText(m_dm.GetGroupUserNames(UserListTag));
        }
    }

    connect(Cbb_Type, &QComboBox::currentIndexChanged, this, &TFmsalesoutstand::Sbtn_RefreshClick);
    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmsalesoutstand::Sbtn_RefreshClick);
    connect(SEdt_Year, &QSpinBox::valueChanged, this,
            [this] { setMonth(SEdt_Year->value(), CBB_Month->currentIndex() + 1); });
    connect(CBB_Month, &QComboBox::currentIndexChanged, this,
            [this](int index) { setMonth(SEdt_Year->value(), index + 1); });
    connect(SBtn_ChartByDate, &QPushButton::toggled, this, &TFmsalesoutstand::toggleDates);
    connect(LV_Main, &QTreeWidget::itemSelectionChanged, this,
            [this] { LV_MainClick(LV_Main->selectedItems().value(0)); });
    connect(Sbtn_Print, &QPushButton::clicked, this, [this] { printList(false); });
    connect(SBtn_Export, &QPushButton::clicked, this, [this] { exportList(false); });
    connect(Sbtn_PrintBot, &QPushButton::clicked, this, [this] { printList(true); });
    connect(SBtn_ExportBot, &QPushButton::clicked, this, [this] { exportList(true); });
    connect(Sbtn_Close, &QPushButton::clicked, this, &QDialog::reject);

    Sbtn_RefreshClick();
}

OutstandingType TFmsalesoutstand::type() const {
    return OutstandingType(qMax(0, Cbb_Type->currentIndex()));
}

OutstandingScope TFmsalesoutstand::scope() const {
    OutstandingScope s;
    s.type = type();
    s.period = {DTP_begin->date(), DTP_End->date()};
    if (ModuleCode == OutstandingOwnView) {
        if (UserListTag > -10)
            s.restriction = {OutstandingRestriction::Kind::Group, Edit_UserList->text()};
        else
            s.restriction = {OutstandingRestriction::Kind::User, m_dm.CurrentUserName};
    }
    return s;
}

QString TFmsalesoutstand::periodText() const {
    if (!isOutstandingPeriodType(type())) return QStringLiteral("至今");
    if (SBtn_ChartByDate->isChecked())
        return DTP_begin->date().toString(QStringLiteral("yyyy-MM-dd")) + u'至' +
               DTP_End->date().toString(QStringLiteral("yyyy-MM-dd"));
    return Lbl_YearMonth->text();
}

QString TFmsalesoutstand::mainTitle() const {
    return QStringLiteral("业务员销售回款_") + Cbb_Type->currentText();
}

QString TFmsalesoutstand::customerTitle() const {
    return Lbl_EmSale->text() + QStringLiteral("销售回款_相关单位统计表");
}

bool TFmsalesoutstand::isTotalsRow(const QTreeWidgetItem& item) {
    return salesanalysis::isTotalsRow(item);
}

void TFmsalesoutstand::setMonth(int year, int month) {
    if (month < 1) return;
    const salesanalysis::Period p = salesanalysis::Period::month(year, month);
    DTP_begin->setDate(p.begin);
    DTP_End->setDate(p.end);
    Lbl_YearMonth->setText(QStringLiteral("%1年%2月").arg(year).arg(month));
    reload();
}

void TFmsalesoutstand::toggleDates(bool byDate) {
    if (CBB_Month->currentIndex() >= 0) {
        const salesanalysis::Period p =
            salesanalysis::Period::month(SEdt_Year->value(), CBB_Month->currentIndex() + 1);
        DTP_begin->setDate(p.begin);
        DTP_End->setDate(p.end);
    }
    PNl_date->setVisible(byDate);
    SEdt_Year->setVisible(!byDate);
    CBB_Month->setVisible(!byDate);
}

void TFmsalesoutstand::Sbtn_RefreshClick() {
    const bool period = isOutstandingPeriodType(type());
    const bool byDate = SBtn_ChartByDate->isChecked();
    SBtn_ChartByDate->setVisible(period);
    PNl_date->setVisible(period && byDate);
    SEdt_Year->setVisible(period && !byDate);
    CBB_Month->setVisible(period && !byDate);
    Lbl_YearMonth->setVisible(period);
    Lbl_YearMonth->setText(
        QStringLiteral("%1年%2月").arg(DTP_End->date().year()).arg(DTP_End->date().month()));
    reload();
}

void TFmsalesoutstand::reload() {
    ui::BusyCursor busy;
    Pnl_bot->hide();
    LV_bot->clear();
    const OutstandingType t = type();
    if (!LoadSalespersonTotals(*LV_Main, t)) return;
    if (t != OutstandingType::Receipts) {
        try {
            replaceInvoiceable(*LV_Main, m_reader.invoiceable(scope()), ColName);
        } catch (const WireError&) {
            // The cells keep the plain not-invoiced sums.
        }
    }
    AddSalespersonTotalRow(*LV_Main, t);
}

void TFmsalesoutstand::buildColumns(QTreeWidget& list, OutstandingType type, bool customers) {
    const bool receipts = type == OutstandingType::Receipts;
    if (customers)
        receipts ? setOutstandingColumns(list, CustomerReceiptColumns)
                 : setOutstandingColumns(list, CustomerColumns);
    else
        receipts ? setOutstandingColumns(list, SalespersonReceiptColumns)
                 : setOutstandingColumns(list, SalespersonColumns);
}

bool TFmsalesoutstand::fillList(QTreeWidget& list, const QList<OutstandingRow>& rows, OutstandingType type,
                                bool customers) {
    const bool receipts = type == OutstandingType::Receipts;
    const QString period = periodText();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const OutstandingRow& row : rows) {
        QTreeWidgetItem* item = salesanalysis::makeRow(0, OutstandingRowPicture);
        item->setText(ColNumber, QString::number(items.size() + 1));
        item->setText(ColName, row.name);
        if (customers)
            salesanalysis::setFigure(*item, ColCount, double(row.count), QString::number(row.count));
        else
            item->setText(ColPeriod, period);
        salesanalysis::setFigure(*item, ColTotal, row.total, salesanalysis::moneyText(row.total));
        if (!receipts) {
            salesanalysis::setFigure(*item, ColCollected, row.collected,
                                     salesanalysis::moneyText(row.collected));
            salesanalysis::setFigure(*item, ColOutstanding, row.outstanding,
                                     salesanalysis::moneyText(row.outstanding));
            item->setText(ColRate, SalesOutstanding::rateText(row));
            salesanalysis::setFigure(*item, ColInvoiced, row.invoiced,
                                     salesanalysis::moneyText(row.invoiced));
            salesanalysis::setFigure(*item, ColNotInvoiced, row.notInvoiced,
                                     salesanalysis::moneyText(row.notInvoiced));
            item->setText(ColState, SalesOutstanding::stateText(row));
        }
        items << item;
    }
    salesanalysis::shadeRows(items, list.columnCount(), customers ? CustomerShade : SalespersonShade);
    list.addTopLevelItems(items);
    return true;
}

bool TFmsalesoutstand::LoadSalespersonTotals(QTreeWidget& list, OutstandingType type) {
    // Cleared first: a selection that outlives a change of the columns reads as a click.
    list.clear();
    buildColumns(list, type, false);
    QList<OutstandingRow> rows;
    OutstandingScope s = scope();
    s.type = type;
    if (!QueryFailure::guard([&] { rows = m_reader.salespersonTotals(s); },
                             &sales::msg::OutstandingReadFailed, this))
        return false;
    return fillList(list, rows, type, false);
}

bool TFmsalesoutstand::LoadCustomerTotals(QTreeWidget& list, const QString& salesperson,
                                          OutstandingType type) {
    list.clear();
    buildColumns(list, type, true);
    QList<OutstandingRow> rows;
    OutstandingScope s = scope();
    s.type = type;
    if (!QueryFailure::guard([&] { rows = m_reader.customerTotals(s, salesperson); },
                             &sales::msg::OutstandingCustomersReadFailed, this))
        return false;
    return fillList(list, rows, type, true);
}

void TFmsalesoutstand::replaceInvoiceable(QTreeWidget& list, const QHash<QString, double>& amounts,
                                          int keyColumn) {
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        if (isTotalsRow(*item)) continue;
        const double amount = amounts.value(SalesOutstanding::nameKey(item->text(keyColumn)), 0);
        salesanalysis::setFigure(*item, ColNotInvoiced, amount, salesanalysis::moneyText(amount));
    }
}

void TFmsalesoutstand::addTotals(QTreeWidget& list, OutstandingType type, bool customers) {
    QList<int> columns;
    if (type == OutstandingType::Receipts)
        columns = customers ? QList<int>{ColCount, ColTotal} : QList<int>{ColTotal};
    else
        columns = {ColTotal, ColCollected, ColOutstanding, ColInvoiced, ColNotInvoiced};
    QTreeWidgetItem* totals = salesanalysis::makeTotalsRow(list.columnCount());
    totals->setText(ColNumber, QStringLiteral("合计"));
    for (int c : columns) {
        double sum = 0;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list.topLevelItem(i);
            if (!isTotalsRow(*item)) sum += salesanalysis::figure(*item, c);
        }
        sum = salesanalysis::cents(sum);
        salesanalysis::setFigure(*totals, c, sum, salesanalysis::moneyText(sum));
    }
    list.addTopLevelItem(totals);
}

void TFmsalesoutstand::AddSalespersonTotalRow(QTreeWidget& list, OutstandingType type) {
    addTotals(list, type, false);
}

void TFmsalesoutstand::AddCustomerTotalRow(QTreeWidget& list, OutstandingType type) {
    addTotals(list, type, true);
}

void TFmsalesoutstand::LV_MainClick(QTreeWidgetItem* item) {
    if (!item || isTotalsRow(*item)) {
        LV_bot->clear();
        if (item) Pnl_bot->hide();
        return;
    }
    Pnl_bot->show();
    const QString salesperson = item->text(ColName);
    Lbl_EmSale->setText(salesperson);
    ui::BusyCursor busy;
    const OutstandingType t = type();
    if (!LoadCustomerTotals(*LV_bot, salesperson, t)) return;
    if (t != OutstandingType::Receipts) {
        try {
            replaceInvoiceable(*LV_bot, m_reader.customerInvoiceable(scope(), salesperson), ColName);
        } catch (const WireError&) {
            // The cells keep the plain not-invoiced sums.
        }
    }
    AddCustomerTotalRow(*LV_bot, t);
}

void TFmsalesoutstand::printList(bool customers) {
    ui::BusyCursor busy;
    const salesanalysis::ListPrint print{.header = customers ? customerTitle() : mainTitle()};
    salesanalysis::printList(customers ? *LV_bot : *LV_Main, print, this,
                             [this, customers](QWidget*) { exportList(customers); });
}

void TFmsalesoutstand::exportList(bool customers) {
    m_dm.dmNormal().ExportListViewToExcel(customers ? LV_bot : LV_Main,
                                          customers ? customerTitle() : mainTitle());
}
