#include "tfmstatinewcomsales.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "busycursor.h"
#include "daterangerow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "salesanalysismessages.h"
#include "sheets/sheetcolumns.h"

namespace {

struct NewCustomerColumn {
    const char* caption;
    int width;
    sheets::ColumnKind kind = sheets::ColumnKind::Text;
};
constexpr auto Figure = sheets::ColumnKind::Figure;
constexpr NewCustomerColumn NewCustomerColumns[] = {
    {"序号", 50},           {"客户单位", 230},
    {"数量", 68, Figure},   {"销售额", 120, Figure},
    {"已回款", 80, Figure}, {"新增客户日期", 100, sheets::ColumnKind::Date},
    {"业务员", 68},         {"客户来源", 80},
    {"客户类别", 120}};

constexpr int NewCustomerBillPicture = 156;
const QString SalespersonFilterCaption = QStringLiteral("按业务员过滤");

}  // namespace

TFmstatinewcomsales::TFmstatinewcomsales(TDM& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_reader(dm.dmNormal().pool()) {
    setObjectName(QStringLiteral("TFmstatinewcomsales"));
    setWindowTitle(QStringLiteral("新增客户销售统计分析"));
    resize(1000, 600);
    const QDate today = m_dm.helpers().today();

    SEdt_Year = FormWidgets::spinBox("SEdt_Year", 1900, 5000, 1, this);
    SEdt_Year->setValue(today.year());
    Lbl_YearMonth = FormWidgets::label("Lbl_YearMonth", "年", this);
    SEdt_Month = FormWidgets::spinBox("SEdt_Month", 1, 12, 1, this);
    SEdt_Month->setValue(today.month());
    SBtn_MonthPre = FormWidgets::button("SBtn_MonthPre", "<", this);
    SBtn_MonthNext = FormWidgets::button("SBtn_MonthNext", ">", this);
    SBtn_ChartByDate = FormWidgets::button("SBtn_ChartByDate", "任意日期及查询", this);
    SBtn_ChartByDate->setCheckable(true);
    SBtn_ChartByDate->setToolTip(QStringLiteral("按日期过滤统计"));

    const salesanalysis::Period month = salesanalysis::Period::month(today.year(), today.month());
    const ui::DateRangeRow dates = ui::dateRangePanel(
        "PNl_date", this, {.begin = "DTP_begin", .end = "DTP_End", .from = month.begin, .to = month.end});
    PNl_date = dates.panel;
    DTP_begin = dates.begin;
    DTP_End = dates.end;
    PNl_date->hide();

    Chb_saleEm = FormWidgets::checkBox("Chb_saleEm", "按业务员过滤", this);
    Lbl_SaleEm = FormWidgets::label("Lbl_SaleEm", "", this);
    Lbl_SaleEm->hide();
    Sbtn_refresh = FormWidgets::button("Sbtn_refresh", "刷新统计", this);
    Sbtn_Print = FormWidgets::button("Sbtn_Print", "打印", this);
    SBtn_Export = FormWidgets::button("SBtn_Export", "导出", this);
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", this);
    LV_Main = FormWidgets::reportList("LV_Main", NewCustomerColumns, this);
    sheets::setColumnKinds(*LV_Main, NewCustomerColumns);
    FormWidgets::setRowStyle(*LV_Main, QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));

    auto* top = new QHBoxLayout;
    top->addWidget(SBtn_MonthPre);
    top->addWidget(SEdt_Year);
    top->addWidget(Lbl_YearMonth);
    top->addWidget(SEdt_Month);
    top->addWidget(SBtn_MonthNext);
    top->addWidget(PNl_date);
    top->addWidget(SBtn_ChartByDate);
    top->addWidget(Chb_saleEm);
    top->addWidget(Lbl_SaleEm);
    top->addWidget(Sbtn_refresh);
    top->addStretch();
    top->addWidget(Sbtn_Print);
    top->addWidget(SBtn_Export);
    top->addWidget(Sbtn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(LV_Main, 1);
    FormWidgets::setDefaultButton(this, nullptr);

    ui::switchMonthAndDays(*SBtn_ChartByDate, PNl_date,
                           {SEdt_Year, SEdt_Month, Lbl_YearMonth, SBtn_MonthPre, SBtn_MonthNext});
    connect(SBtn_MonthPre, &QPushButton::clicked, this, [this] { stepMonth(-1); });
    connect(SBtn_MonthNext, &QPushButton::clicked, this, [this] { stepMonth(1); });
    connect(Chb_saleEm, &QCheckBox::clicked, this, &TFmstatinewcomsales::Chb_saleEmClick);
    connect(Sbtn_refresh, &QPushButton::clicked, this, &TFmstatinewcomsales::Sbtn_refreshClick);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmstatinewcomsales::printList);
    connect(SBtn_Export, &QPushButton::clicked, this, &TFmstatinewcomsales::exportList);
    connect(Sbtn_Close, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFmstatinewcomsales::isTotalsRow(const QTreeWidgetItem& item) {
    return salesanalysis::isTotalsRow(item);
}

salesanalysis::Period TFmstatinewcomsales::period() const {
    return {DTP_begin->date(), DTP_End->date()};
}

QString TFmstatinewcomsales::title() const {
    const QString prefix = QStringLiteral("新增客户销售统计_");
    if (SBtn_ChartByDate->isChecked())
        return prefix + DTP_begin->date().toString(QStringLiteral("yyyyMMdd")) + u'至' +
               DTP_End->date().toString(QStringLiteral("yyyyMMdd"));
    return prefix + SEdt_Year->text() + u'年' + SEdt_Month->text();
}

void TFmstatinewcomsales::Sbtn_refreshClick() {
    if (!SBtn_ChartByDate->isChecked()) {
        const salesanalysis::Period month =
            salesanalysis::Period::month(SEdt_Year->value(), SEdt_Month->value());
        DTP_begin->setDate(month.begin);
        DTP_End->setDate(month.end);
    }
    ui::BusyCursor busy;
    if (LoadNewCustomerSales(*LV_Main)) AddTotalsRow(*LV_Main);
}

void TFmstatinewcomsales::stepMonth(int months) {
    if (ui::stepMonth(*SEdt_Year, *SEdt_Month, months)) Sbtn_refreshClick();
}

void TFmstatinewcomsales::Chb_saleEmClick() {
    if (!Chb_saleEm->isChecked()) {
        // The next refresh lists everyone's bills again; the list stays until then.
        Chb_saleEm->setText(SalespersonFilterCaption);
        Lbl_SaleEm->setText(QStringLiteral("admin"));
        return;
    }
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(m_dm.CurrentUserName, 1, -100, QString(), chosen, this);
    Chb_saleEm->setText(QStringLiteral("按[") + chosen + QStringLiteral("]过滤"));
    Lbl_SaleEm->setText(chosen);
    Sbtn_refreshClick();
}

bool TFmstatinewcomsales::LoadNewCustomerSales(QTreeWidget& list) {
    QList<NewCustomerSale> rows;
    const std::optional<QString> salesperson =
        Chb_saleEm->isChecked() ? std::optional<QString>(Lbl_SaleEm->text()) : std::nullopt;
    list.clear();
    if (!QueryFailure::guard([&] { rows = m_reader.load(period(), salesperson); },
                             &sales::msg::NewCustomerSalesReadFailed, this))
        return false;
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const NewCustomerSale& row : rows) {
        QTreeWidgetItem* item = salesanalysis::makeRow(row.billId, NewCustomerBillPicture);
        item->setText(ColNumber, QString::number(items.size() + 1));
        item->setText(ColBuyer, row.buyer);
        const double quantity = numbers::roundTo(row.quantity, numbers::QuantityDecimals);
        salesanalysis::setFigure(*item, ColQuantity, quantity,
                                 numbers::formatFixed(quantity, m_dm.QuantityFormat));
        const double total = salesanalysis::cents(row.total);
        salesanalysis::setFigure(*item, ColTotal, total, salesanalysis::moneyText(total));
        const double collected = salesanalysis::cents(row.collected);
        salesanalysis::setFigure(*item, ColCollected, collected, salesanalysis::moneyText(collected));
        item->setText(ColAdded, row.customerAdded.toString(QStringLiteral("yyyy-MM-dd")));
        item->setText(ColSalesperson, row.salesperson);
        item->setText(ColSource, row.source);
        item->setText(ColCategory, row.category);
        items << item;
    }
    list.addTopLevelItems(items);
    return true;
}

void TFmstatinewcomsales::AddTotalsRow(QTreeWidget& list) {
    double quantity = 0, total = 0;
    int bills = 0;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        if (isTotalsRow(*item)) continue;
        ++bills;
        quantity += salesanalysis::figure(*item, ColQuantity);
        total += salesanalysis::figure(*item, ColTotal);
    }
    QTreeWidgetItem* totals = salesanalysis::makeTotalsRow(list.columnCount());
    totals->setText(ColBuyer, QStringLiteral("合计:") + QString::number(bills));
    quantity = numbers::roundTo(quantity, numbers::QuantityDecimals);
    salesanalysis::setFigure(*totals, ColQuantity, quantity,
                             numbers::formatFixed(quantity, m_dm.QuantityFormat));
    total = salesanalysis::cents(total);
    salesanalysis::setFigure(*totals, ColTotal, total, salesanalysis::moneyText(total));
    list.addTopLevelItem(totals);
}

void TFmstatinewcomsales::printList() {
    ui::BusyCursor busy;
    salesanalysis::printList(*LV_Main,
                             {.header = title(),
                              .pageTenthsMm = QSizeF(2794, 1976),
                              .marginMm = 3.8,
                              .rowNumberCaption = QStringLiteral("No")},
                             this, [this](QWidget*) { exportList(); });
}

void TFmstatinewcomsales::exportList() {
    m_dm.dmNormal().ExportListViewToExcel(LV_Main, title());
}
