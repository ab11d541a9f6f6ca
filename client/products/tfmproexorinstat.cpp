#include "tfmproexorinstat.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHash>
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
#include "media/sharedimages.h"
#include "query/numbers.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "readabletext.h"
#include "reports/gridprint.h"
#include "sheets/sheetcolumns.h"
#include "stocktoolmessages.h"

namespace {

struct StatColumn {
    const char* caption;
    int width;
    sheets::ColumnKind kind = sheets::ColumnKind::Text;
};
constexpr auto Figure = sheets::ColumnKind::Figure;
constexpr StatColumn MainColumns[] = {{"序号", 50},
                                      {"产品编号", 100},
                                      {"名称", 150},
                                      {"规格", 90},
                                      {"型号", 90},
                                      {"入库合计", 80, Figure},
                                      {"出库合计", 80, Figure},
                                      {"库存变化", 80, Figure},
                                      {"当前库存(全仓库)", 110, Figure}};
constexpr StatColumn BotColumns[] = {{"序号", 50},
                                     {"日期", 85, sheets::ColumnKind::Date},
                                     {"产品编号", 100},
                                     {"产品名称", 150},
                                     {"规格", 90},
                                     {"型号", 90},
                                     {"入库数量", 75, Figure},
                                     {"出库数量", 75, Figure},
                                     {"所属仓库", 90},
                                     {"对方单位", 160}};

constexpr int TotalsTag = -1;
constexpr int PictureRow = 125;

// The summary's statement over one line table: the sums per product number, name, size ("规格")
// and model (the number twice, as the lists have always grouped), largest first.
QString summaryStatement(const QString& table, bool search) {
    const QString escape = sqlquote::likeEscape();
    const QString filter = search ? QStringLiteral(" AND ((a.sNo LIKE :asNo") + escape +
                                        QStringLiteral(") OR (a.sName LIKE :asName") + escape +
                                        QStringLiteral(") OR (a.specif LIKE :aspecif") + escape +
                                        QStringLiteral(") OR (a.smodel LIKE :asmodel") + escape +
                                        QStringLiteral("))")
                                  : QString();
    return QStringLiteral("SELECT SUM(inumber) as myinprocount,a.sNo,a.sName,a.specif,a.smodel FROM ") +
           table + QStringLiteral(" as a WHERE  (a.dDate>=:adBegin)  AND (a.dDate<:adEnd)") + filter +
           QStringLiteral(" GROUP BY a.sNo,a.sNo,a.sName,a.specif,a.smodel ORDER BY SUM(inumber) DESC");
}

QString detailStatement(const QString& table) {
    return QStringLiteral(
               "SELECT a.inumber as myinprocount,a.sNo,a.sName,a.specif,a.smodel,a.ddate,a.sReserve2,"
               "a.swarehouse FROM ") +
           table +
           QStringLiteral(
               " as a WHERE  (a.dDate>=:adBegin)  AND (a.dDate<:adEnd)  AND a.sNo=:asNo  "
               "ORDER BY a.ddate DESC");
}

// Product numbers compare as the database compares them (NOCASE folds the ASCII letters).
QString numberKey(const QString& number) {
    QString key = number;
    for (QChar& c : key)
        if (c.unicode() < 128) c = c.toLower();
    return key;
}

QTreeWidgetItem* newRow(int number) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::number(number));
    item->setData(0, Qt::UserRole, 0);
    SharedImages::setImages(*item, PictureRow, PictureRow);
    return item;
}

}  // namespace

TFmProExOrInStat::TFmProExOrInStat(TDM& dm, int baseCode, int moduleCode, QWidget* parent)
    : QDialog(parent), BaseCode(baseCode), ModuleCode(moduleCode), m_dm(dm) {
    setObjectName(QStringLiteral("FmProExOrInStat"));
    setWindowTitle(QStringLiteral("产品进出库明细统计"));
    resize(1000, 640);
    const QDate today = m_dm.helpers().today();

    SEdt_Year = FormWidgets::spinBox("SEdt_Year", 1900, 5000, 1, this);
    SEdt_Year->setValue(today.year());
    SEdt_Month = FormWidgets::spinBox("SEdt_Month", 1, 12, 1, this);
    SEdt_Month->setValue(today.month());
    Lbl_YearMonth = FormWidgets::label("Lbl_YearMonth", "年                月", this);
    SBtn_PrevMonth = FormWidgets::button("SBtn_PrevMonth", "<", this);
    SBtn_NextMonth = FormWidgets::button("SBtn_NextMonth", ">", this);
    SBtn_ChartByDate = FormWidgets::button("SBtn_ChartByDate", "任意日期及查询", this);
    SBtn_ChartByDate->setCheckable(true);
    SBtn_ChartByDate->setToolTip(QStringLiteral("按日期过滤统计"));

    const ui::DateRangeRow dates =
        ui::dateRangePanel("PNl_date", this,
                           {.begin = "DTP_begin",
                            .end = "DTP_End",
                            .from = QDate(today.year(), today.month(), 1),
                            .to = QDate(today.year(), today.month(), today.daysInMonth())});
    PNl_date = dates.panel;
    DTP_begin = dates.begin;
    DTP_End = dates.end;
    Edit_Search = FormWidgets::lineEdit("Edit_Search", PNl_date);
    Edit_Search->setToolTip(QStringLiteral("按名称,编号,规格,型号查询 并按日期过滤"));
    SBtn_ListSearch = FormWidgets::button("SBtn_ListSearch", "查询", PNl_date);
    SBtn_ListSearch->setToolTip(QStringLiteral("查询"));
    dates.layout->addWidget(Edit_Search, 1);
    dates.layout->addWidget(SBtn_ListSearch);
    PNl_date->hide();

    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新统计", this);
    Sbtn_Print = FormWidgets::button("Sbtn_Print", "打印", this);
    SBtn_Export = FormWidgets::button("SBtn_Export", "导出", this);
    Sbtn_PrintBot = FormWidgets::button("Sbtn_PrintBot", "打印", this);
    SpeedButton2 = FormWidgets::button("SpeedButton2", "导出", this);
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", this);

    LV_Main = FormWidgets::reportList("LV_Main", MainColumns, this);
    LV_bot = FormWidgets::reportList("LV_bot", BotColumns, this);
    sheets::setColumnKinds(*LV_Main, MainColumns);
    sheets::setColumnKinds(*LV_bot, BotColumns);
    for (QTreeWidget* list : {LV_Main, LV_bot}) {
        list->setAlternatingRowColors(false);
        list->header()->setSectionsClickable(true);
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, list](int column) { sortByColumn(*list, column); });
    }

    auto* top = new QHBoxLayout;
    top->addWidget(SBtn_PrevMonth);
    top->addWidget(SEdt_Year);
    top->addWidget(SEdt_Month);
    top->addWidget(Lbl_YearMonth);
    top->addWidget(SBtn_NextMonth);
    top->addWidget(PNl_date, 1);
    top->addWidget(SBtn_ChartByDate);
    top->addWidget(new QLabel(QStringLiteral("统计含挂单的"), this));
    top->addWidget(Sbtn_Refresh);
    top->addStretch();
    top->addWidget(Sbtn_Print);
    top->addWidget(SBtn_Export);
    top->addWidget(Sbtn_Close);
    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    auto* bottomButtons = new QHBoxLayout;
    bottomButtons->addWidget(new QLabel(QStringLiteral("产品进出库明细"), bottom));
    bottomButtons->addStretch();
    bottomButtons->addWidget(Sbtn_PrintBot);
    bottomButtons->addWidget(SpeedButton2);
    bottomLayout->addLayout(bottomButtons);
    bottomLayout->addWidget(LV_bot, 1);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(LV_Main);
    split->addWidget(bottom);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    FormWidgets::setDefaultButton(this, nullptr);

    ui::switchMonthAndDays(*SBtn_ChartByDate, PNl_date,
                           {SEdt_Year, SEdt_Month, Lbl_YearMonth, SBtn_PrevMonth, SBtn_NextMonth});
    connect(SBtn_PrevMonth, &QPushButton::clicked, this, [this] { stepMonth(-1); });
    connect(SBtn_NextMonth, &QPushButton::clicked, this, [this] { stepMonth(1); });
    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmProExOrInStat::Sbtn_RefreshClick);
    connect(SBtn_ListSearch, &QPushButton::clicked, this, &TFmProExOrInStat::SBtn_ListSearchClick);
    connect(Edit_Search, &QLineEdit::returnPressed, this, &TFmProExOrInStat::SBtn_ListSearchClick);
    connect(LV_Main, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { fillDetail(item); });
    connect(Sbtn_Print, &QPushButton::clicked, this, [this] { printList(false); });
    connect(SBtn_Export, &QPushButton::clicked, this, [this] { exportList(false); });
    connect(Sbtn_PrintBot, &QPushButton::clicked, this, [this] { printList(true); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { exportList(true); });
    connect(Sbtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    takePeriod();
}

bool TFmProExOrInStat::isTotalsRow(const QTreeWidgetItem& item) {
    const QVariant tag = item.data(0, Qt::UserRole);
    return tag.isValid() && tag.toInt() == TotalsTag;
}

QString TFmProExOrInStat::exportName(bool detail) const {
    const QString prefix = detail ? QStringLiteral("产品进出库明细_") : QStringLiteral("产品进出库汇总_");
    if (SBtn_ChartByDate->isChecked())
        return prefix + DTP_begin->date().toString(QStringLiteral("yyyyMMdd")) + u'至' +
               DTP_End->date().toString(QStringLiteral("yyyyMMdd"));
    return prefix + SEdt_Year->text() + u'年' + SEdt_Month->text();
}

void TFmProExOrInStat::takePeriod() {
    if (SBtn_ChartByDate->isChecked()) {
        m_begin = DTP_begin->date();
        m_end = DTP_End->date();
    } else {
        m_begin = QDate(SEdt_Year->value(), SEdt_Month->value(), 1);
        m_end = m_begin.addMonths(1).addDays(-1);
    }
}

void TFmProExOrInStat::stepMonth(int months) {
    if (ui::stepMonth(*SEdt_Year, *SEdt_Month, months)) Sbtn_RefreshClick();
}

void TFmProExOrInStat::Sbtn_RefreshClick() {
    takePeriod();
    if (fillSummary(QString())) appendTotals(*LV_Main);
    LV_bot->clear();
}

void TFmProExOrInStat::SBtn_ListSearchClick() {
    const QString term = Edit_Search->text().trimmed();
    if (term.isEmpty()) {
        ui::Dialogs::show(this, products::msg::StatsNeedSearchText);
        return;
    }
    takePeriod();
    fillSummary(term);
}

void TFmProExOrInStat::setQuantity(QTreeWidgetItem& item, int column, double value) const {
    item.setText(column, numbers::formatFixed(value, m_dm.QuantityFormat));
    item.setData(column, Qt::UserRole, value);
}

double TFmProExOrInStat::quantity(const QTreeWidgetItem& item, int column) {
    const QVariant exact = item.data(column, Qt::UserRole);
    if (exact.isValid()) return exact.toDouble();
    return numbers::parse(item.text(column)).value_or(0);
}

void TFmProExOrInStat::paintRows(QTreeWidget& list, const QColor& odd) {
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        if (isTotalsRow(*item)) continue;
        const QBrush brush(i % 2 ? odd : QColor(Qt::white));
        for (int c = 0; c < list.columnCount(); ++c) item->setBackground(c, brush);
    }
}

bool TFmProExOrInStat::fillSummary(const QString& term) {
    ui::BusyCursor busy;
    const bool search = !term.isEmpty();
    TClientQuery q(m_dm.dmNormal().pool());
    auto bind = [&](const QString& table) {
        q.SQL = summaryStatement(table, search);
        q.param(u"adBegin") = m_begin;
        q.param(u"adEnd") = m_end.addDays(1);
        if (search) {
            const QString pattern = sqlquote::likeValue(QStringLiteral("%"), term, QStringLiteral("%"));
            for (const char16_t* name : {u"asNo", u"asName", u"aspecif", u"asmodel"}) q.param(name) = pattern;
        }
    };

    bind(QStringLiteral("tjInpoProLit"));
    if (!q.tryOpen(products::msg::StatsReadInFailed, this)) return false;
    LV_Main->clear();
    // The rows are filled while detached and shown at once: a row in the view reports every cell
    // it changes to the view.
    QList<QTreeWidgetItem*> rows;
    const auto show = [&] {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QBrush brush(i % 2 ? QColor(0xFF, 0xF0, 0xE1) : QColor(Qt::white));
            for (int c = 0; c <= MainStock; ++c) rows[i]->setBackground(c, brush);
        }
        LV_Main->addTopLevelItems(rows);
    };
    // The first stock-in row of each product number: where its stock-out joins.
    QHash<QString, QTreeWidgetItem*> firstIn;
    for (; !q.Eof(); q.Next()) {
        QTreeWidgetItem* item = newRow(int(rows.size()) + 1);
        item->setText(MainNo, q.field(u"sNo").asString());
        item->setText(MainName, q.field(u"sName").asString());
        item->setText(MainSpecif, q.field(u"specif").asString());
        item->setText(MainModel, q.field(u"smodel").asString());
        const double in = q.field(u"myinprocount").asFloat();
        setQuantity(*item, MainIn, in);
        setQuantity(*item, MainOut, 0);
        // The change is in minus out from the start: a product without stock-out lines changed by
        // all it took in, not by nothing.
        setQuantity(*item, MainChange, in);
        setQuantity(*item, MainStock, 0);
        if (const QString key = numberKey(item->text(MainNo)); !firstIn.contains(key))
            firstIn.insert(key, item);
        rows << item;
    }

    bind(QStringLiteral("tjExpoProLit"));
    if (!q.tryOpen(products::msg::StatsReadOutFailed, this)) {
        show();
        return false;
    }
    for (; !q.Eof(); q.Next()) {
        const QString number = q.field(u"sNo").asString();
        const double out = q.field(u"myinprocount").asFloat();
        if (QTreeWidgetItem* in = firstIn.value(numberKey(number))) {
            // Stock-out groups of one number under several names all join its first stock-in row.
            setQuantity(*in, MainOut, quantity(*in, MainOut) + out);
            setQuantity(*in, MainChange, quantity(*in, MainIn) - quantity(*in, MainOut));
            continue;
        }
        QTreeWidgetItem* item = newRow(int(rows.size()) + 1);
        item->setText(MainNo, number);
        item->setText(MainName, q.field(u"sName").asString());
        item->setText(MainSpecif, q.field(u"specif").asString());
        item->setText(MainModel, q.field(u"smodel").asString());
        setQuantity(*item, MainIn, 0);
        setQuantity(*item, MainOut, out);
        setQuantity(*item, MainChange, -out);
        setQuantity(*item, MainStock, 0);
        rows << item;
    }

    // The stock over all warehouses, for every product number at once: one statement, not one per row.
    q.SQL = QStringLiteral("SELECT a.sNo,SUM(a.fwhnow) as mydqkc FROM qdhproductinfo as a GROUP BY a.sNo");
    if (!q.tryOpen(products::msg::StatsReadStockFailed, this)) {
        show();
        return false;
    }
    QHash<QString, double> stock;
    for (; !q.Eof(); q.Next())
        stock.insert(numberKey(q.field(u"sNo").asString()), q.field(u"mydqkc").asFloat());
    for (QTreeWidgetItem* item : std::as_const(rows))
        setQuantity(*item, MainStock, stock.value(numberKey(item->text(MainNo)), 0));
    show();
    return true;
}

QList<int> TFmProExOrInStat::sumColumns(const QTreeWidget& list) const {
    if (&list == LV_bot) return {BotIn, BotOut};
    return {MainIn, MainOut, MainChange, MainStock};
}

void TFmProExOrInStat::appendTotals(QTreeWidget& list) {
    const int rows = list.topLevelItemCount();
    auto* totals = new QTreeWidgetItem;
    totals->setData(0, Qt::UserRole, TotalsTag);
    totals->setText(1, QStringLiteral("合计:") + QString::number(rows));
    for (int c : sumColumns(list)) {
        double sum = 0;
        for (int i = 0; i < rows; ++i) {
            QTreeWidgetItem* item = list.topLevelItem(i);
            if (item->text(c).isEmpty()) setQuantity(*item, c, 0);
            sum += quantity(*item, c);
        }
        setQuantity(*totals, c, sum);
    }
    QFont bold = list.font();
    bold.setBold(true);
    for (int c = 0; c < list.columnCount(); ++c) {
        totals->setFont(c, bold);
        totals->setForeground(c, ui::readableRed());
    }
    list.addTopLevelItem(totals);
}

void TFmProExOrInStat::fillDetail(QTreeWidgetItem* item) {
    LV_bot->clear();
    if (!item) return;
    ui::BusyCursor busy;
    const QString number = item->text(MainNo);
    TClientQuery q(m_dm.dmNormal().pool());
    QList<QTreeWidgetItem*> rows;
    const struct {
        const char* table;
        int column, other;
        const ui::MessageText& failure;
    } sides[] = {{"tjInpoProLit", BotIn, BotOut, products::msg::StatsReadInFailed},
                 {"tjExpoProLit", BotOut, BotIn, products::msg::StatsReadOutFailed}};
    for (const auto& side : sides) {
        q.SQL = detailStatement(QString::fromLatin1(side.table));
        q.param(u"adBegin") = m_begin;
        q.param(u"adEnd") = m_end.addDays(1);
        q.param(u"asNo") = number;
        if (!q.tryOpen(side.failure, this)) break;
        for (; !q.Eof(); q.Next()) {
            QTreeWidgetItem* line = newRow(int(rows.size()) + 1);
            line->setText(BotDate,
                          q.field(u"ddate").asDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
            line->setText(BotNo, q.field(u"sNo").asString());
            line->setText(BotName, q.field(u"sName").asString());
            line->setText(BotSpecif, q.field(u"specif").asString());
            line->setText(BotModel, q.field(u"smodel").asString());
            setQuantity(*line, side.column, q.field(u"myinprocount").asFloat());
            line->setText(side.other, QStringLiteral("0"));
            line->setData(side.other, Qt::UserRole, 0.0);
            line->setText(BotWarehouse, q.field(u"swarehouse").asString());
            line->setText(BotParty, q.field(u"sReserve2").asString());
            rows << line;
        }
    }
    LV_bot->addTopLevelItems(rows);
    paintRows(*LV_bot, QColor(0xEE, 0xEE, 0xEE));
    appendTotals(*LV_bot);
}

void TFmProExOrInStat::sortByColumn(QTreeWidget& list, int column) {
    const int count = list.topLevelItemCount();
    if (count > 0 && isTotalsRow(*list.topLevelItem(count - 1))) delete list.takeTopLevelItem(count - 1);
    TDM::ListViewColumnClick(m_sortColumn, m_ascending, list, column);
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        list.topLevelItem(i)->setText(0, QString::number(i + 1));
    paintRows(list, &list == LV_bot ? QColor(0xEE, 0xEE, 0xEE) : QColor(0xFF, 0xF0, 0xE1));
    appendTotals(list);
}

void TFmProExOrInStat::exportList(bool detail) {
    m_dm.dmNormal().ExportListViewToExcel(detail ? LV_bot : LV_Main, exportName(detail));
}

void TFmProExOrInStat::printList(bool detail) {
    ui::BusyCursor busy;
    GridPrint::Options o;
    o.title = QStringLiteral("打印");
    o.pageTenthsMm = QSizeF(2794, 1976);
    o.caption = GridPrint::Band{};
    o.footer = GridPrint::Band{};
    o.header = GridPrint::Band{};
    o.header.set(GridPrint::Part::Centre, exportName(detail));
    o.header.family = QStringLiteral("宋体");
    o.header.pointSize = 9;
    o.gridLines = true;
    o.wordWrap = true;
    o.centreHorizontally = true;
    GridPrint::preview(GridPrint::fromView(*(detail ? LV_bot : LV_Main)), o, false, this,
                       [this, detail](QWidget*) { exportList(detail); });
}
