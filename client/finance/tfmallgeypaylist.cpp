#include "tfmallgeypaylist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "financelistcells.h"
#include "formwidgets.h"
#include "incomeexpensemessages.h"
#include "lists/listsorting.h"
#include "query/clientfield.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "query/tclientquery.h"
#include "sheets/sheetcolumns.h"
#include "wholecolumns.h"
#include "wireerror.h"

namespace {

struct IncomeListColumn {
    const char* caption;
    int width;
    ListSorting::SortKind kind;
};

constexpr IncomeListColumn IncomeListColumns[] = {
    {"序号", 30, ListSorting::SortKind::Number},  {"单号", 110, ListSorting::SortKind::Text},
    {"摘要", 100, ListSorting::SortKind::Text},   {"对方单位", 220, ListSorting::SortKind::Text},
    {"收入", 100, ListSorting::SortKind::Number}, {"支出", 100, ListSorting::SortKind::Number},
    {"状态", 70, ListSorting::SortKind::Text},    {"备注", 100, ListSorting::SortKind::Text},
    {"日期", 80, ListSorting::SortKind::Date},
};
static_assert(std::size(IncomeListColumns) == TFmallgeypaylist::ColumnCount);

const QColor HeaderColour(0xB9, 0xDB, 0xFF);
const QColor TotalColour(0xFF, 0xD3, 0x93);
const QString TotalCaption = QStringLiteral("合计");

QString incomeListMoney(double v) {
    return numbers::formatFixed(v, numbers::MoneyDecimals);
}

}  // namespace

TFmallgeypaylist::TFmallgeypaylist(TDM& dm, int type, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("TFmallgeypaylist"));
    setWindowTitle(QStringLiteral("收支明细表"));

    Pnl_Main = new QWidget(this);
    Pnl_Main->setObjectName(QStringLiteral("Pnl_Main"));
    Pnl_Center = new QWidget(Pnl_Main);
    Pnl_Center->setObjectName(QStringLiteral("Pnl_Center"));

    Lbl_tit = FormWidgets::label("Lbl_tit", "收支明细", Pnl_Center);
    QFont titleFont = Lbl_tit->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    Lbl_tit->setFont(titleFont);
    Cbb_type = FormWidgets::comboBox("Cbb_type", Pnl_Center);
    Cbb_type->addItems({QStringLiteral("全部"), QStringLiteral("收入"), QStringLiteral("支出")});
    SpeedButton3 = FormWidgets::button("SpeedButton3", "<", Pnl_Center);
    SpeedButton6 = FormWidgets::button("SpeedButton6", ">", Pnl_Center);
    SEdt_Year2 = FormWidgets::spinBox("SEdt_Year2", 1900, 5000, 1, Pnl_Center);
    SEdt_Month2 = FormWidgets::spinBox("SEdt_Month2", 1, 12, 1, Pnl_Center);
    DTP_begin2 = new QDateEdit(Pnl_Center);
    DTP_begin2->setObjectName(QStringLiteral("DTP_begin2"));
    DTP_End2 = new QDateEdit(Pnl_Center);
    DTP_End2->setObjectName(QStringLiteral("DTP_End2"));
    DTP_begin2->hide();
    DTP_End2->hide();
    SBtn_Refresh = FormWidgets::button("SBtn_Refresh", "刷新", Pnl_Center);
    SBtn_ExporXls = FormWidgets::button("SBtn_ExporXls", "导出Excel", Pnl_Center);
    SBtn_ExporXls->setToolTip(QStringLiteral("直接导出Excel"));
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", Pnl_Center);

    SG_Main = new QTableWidget(Pnl_Center);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->verticalHeader()->hide();
    SG_Main->verticalHeader()->setDefaultSectionSize(22);
    SG_Main->horizontalHeader()->setFixedHeight(23);
    SG_Main->horizontalHeader()->setSectionsClickable(true);
    SG_Main->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; font-weight: bold; }")
            .arg(HeaderColour.name()));
    SG_Main->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->setItemDelegate(new financelists::CentredCells(SG_Main));
    // "合计" in the narrow first column is clipped, never shortened to "…".
    SG_Main->setTextElideMode(Qt::ElideNone);

    Label4 = FormWidgets::label(
        "Label4",
        "说明：本处收支明细汇总了【销售收款、入库付款、其他收支明细】三个模块，如果需要分别"
        "查询，请退出此模块，点【其他分类型查询】",
        this);

    auto* top = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             SpeedButton3, SEdt_Year2, new QLabel(QStringLiteral("年"), Pnl_Center), SEdt_Month2,
             new QLabel(QStringLiteral("月"), Pnl_Center), SpeedButton6})
        top->addWidget(w);
    top->addStretch(1);
    top->addWidget(Lbl_tit);
    top->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{Cbb_type, SBtn_Refresh, SBtn_ExporXls, Sbtn_Close})
        top->addWidget(w);
    auto* centre = new QVBoxLayout(Pnl_Center);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addLayout(top);
    centre->addWidget(SG_Main, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Pnl_Main, 1);
    root->addWidget(Label4);
    Pnl_Main->installEventFilter(this);

    const QDate today = dm.helpers().today();
    SEdt_Year2->setValue(today.year());
    SEdt_Month2->setValue(today.month());
    DTP_begin2->setDate(firstDay());
    DTP_End2->setDate(lastDay());
    Cbb_type->setCurrentIndex(qBound(0, type, 2));
    if (type > 0) Cbb_type->hide();

    connect(SBtn_Refresh, &QPushButton::clicked, this, &TFmallgeypaylist::Refresh);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFmallgeypaylist::PreviousMonth);
    connect(SpeedButton6, &QPushButton::clicked, this, &TFmallgeypaylist::NextMonth);
    connect(Cbb_type, &QComboBox::currentIndexChanged, this, &TFmallgeypaylist::showTitle);
    connect(SBtn_ExporXls, &QPushButton::clicked, this, &TFmallgeypaylist::ExportToExcel);
    connect(Sbtn_Close, &QPushButton::clicked, this, &QDialog::accept);
    connect(SG_Main->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFmallgeypaylist::SortByColumn);
    resize(1000, 600);
}

int TFmallgeypaylist::type() const {
    return Cbb_type->currentIndex();
}

QDate TFmallgeypaylist::firstDay() const {
    return QDate(SEdt_Year2->value(), SEdt_Month2->value(), 1);
}

QDate TFmallgeypaylist::lastDay() const {
    const QDate first = firstDay();
    return first.addDays(first.daysInMonth() - 1);
}

void TFmallgeypaylist::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    Refresh();
}

bool TFmallgeypaylist::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Pnl_Main && event->type() == QEvent::Resize) placeCentre();
    return QDialog::eventFilter(watched, event);
}

void TFmallgeypaylist::placeCentre() {
    // Centred across, 30 pixels from the top and 60 shorter than the main panel; as wide as the
    // grid's columns are, as far as the panel has room.
    int width = 24;
    for (int c = 0; c < SG_Main->columnCount(); ++c)
        if (!SG_Main->isColumnHidden(c)) width += SG_Main->columnWidth(c);
    if (SG_Main->columnCount() == 0)
        for (const IncomeListColumn& c : IncomeListColumns) width += c.width;
    width = qMin(width + 100, Pnl_Main->width());
    Pnl_Center->setGeometry((Pnl_Main->width() - width) / 2, 30, width, qMax(0, Pnl_Main->height() - 60));
}

void TFmallgeypaylist::showTitle() {
    static const char* const Titles[] = {"收支明细", "收入明细", "支出明细"};
    static const char* const Colours[] = {"black", "blue", "red"};
    const int t = qBound(0, type(), 2);
    Lbl_tit->setText(QString::fromUtf8(Titles[t]));
    Lbl_tit->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(Colours[t])));
}

void TFmallgeypaylist::Refresh() {
    showTitle();
    DTP_begin2->setDate(firstDay());
    DTP_End2->setDate(lastDay());
    ui::BusyCursor busy;
    FillGrid(*SG_Main, DTP_begin2->date(), DTP_End2->date());
    AddTotals(*SG_Main);
    ui::widenToContents(*SG_Main);
    placeCentre();
}

void TFmallgeypaylist::PreviousMonth() {
    if (SEdt_Month2->value() == 1) {
        SEdt_Year2->setValue(SEdt_Year2->value() - 1);
        SEdt_Month2->setValue(12);
    } else {
        SEdt_Month2->setValue(SEdt_Month2->value() - 1);
    }
    Refresh();
}

void TFmallgeypaylist::NextMonth() {
    if (SEdt_Month2->value() == 12) {
        SEdt_Year2->setValue(SEdt_Year2->value() + 1);
        SEdt_Month2->setValue(1);
    } else {
        SEdt_Month2->setValue(SEdt_Month2->value() + 1);
    }
    Refresh();
}

void TFmallgeypaylist::ExportToExcel() {
    if (SG_Main->rowCount() < 1) return;
    m_dm.dmNormal().ExportGridToExcel(
        SG_Main, SEdt_Year2->text() + QStringLiteral("年") + SEdt_Month2->text() + Lbl_tit->text());
}

void TFmallgeypaylist::SortByColumn(int column) {
    if (column < 0 || column >= ColumnCount) return;
    m_ascending = !m_ascending;
    if (SG_Main->rowCount() < 2) return;
    SG_Main->setRowCount(SG_Main->rowCount() - 1);
    ListSorting::SortStringGrid(*SG_Main, column, m_ascending, IncomeListColumns[column].kind, 0);
    AddTotals(*SG_Main);
}

void TFmallgeypaylist::FillGrid(QTableWidget& grid, const QDate& first, const QDate& last) {
    const int t = type();
    grid.setUpdatesEnabled(false);
    grid.clearContents();
    grid.setRowCount(1);
    grid.setColumnCount(ColumnCount);
    grid.horizontalHeader()->setDefaultSectionSize(108);
    QStringList captions;
    QList<sheets::ColumnKind> kinds;
    for (const IncomeListColumn& c : IncomeListColumns) {
        captions << QString::fromUtf8(c.caption);
        kinds << ListSorting::sheetKind(c.kind);
    }
    grid.setHorizontalHeaderLabels(captions);
    sheets::setColumnKinds(grid, kinds);
    for (int c = 0; c < ColumnCount; ++c) grid.setColumnWidth(c, IncomeListColumns[c].width);
    grid.setColumnWidth(Company, t == All ? 220 : 320);
    grid.setColumnHidden(In, t == Expense);
    grid.setColumnHidden(Out, t == Income);

    std::vector<QStringList> rows;
    const auto put = [&grid, &rows] {
        grid.setRowCount(qMax<int>(1, int(rows.size())));
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < ColumnCount; ++c) grid.setItem(r, c, new QTableWidgetItem(rows[r].at(c)));
        grid.setUpdatesEnabled(true);
    };
    TClientQuery q(m_dm.dmNormal().pool());
    if (t != Expense && m_dm.HasModuleRight(ReceiptModule, 0)) {
        q.SQL = QStringLiteral(
            "SELECT iID,sNo,sPayCom,fmoney,shabitus,sMemo,ddate,sBnKName FROM tlsalgmoney WHERE (dDate "
            "BETWEEN "
            ":adFirst AND :adLast)");
        q.param(u"adFirst") = first;
        q.param(u"adLast") = last;
        try {
            q.Open();
            for (; !q.Eof(); q.Next())
                rows.push_back({QString::number(rows.size() + 1), q.field(u"sNo").asString(),
                                QStringLiteral("销售收款"), q.field(u"sPayCom").asString(),
                                incomeListMoney(q.field(u"fmoney").asFloat()), incomeListMoney(0),
                                q.field(u"shabitus").asString(), q.field(u"sMemo").asString(),
                                financelists::day(q.field(u"ddate"))});
            q.Close();
        } catch (const WireError& e) {
            rows.clear();
            put();
            QueryFailure::show(e, &finance::msg::IncomeListReceiptsFailed, this);
            return;
        }
    }
    static const char* const Filters[] = {"", "(finmoney>0) AND ", "(fexmoney>0) AND "};
    q.SQL = QStringLiteral(
                "SELECT iID,sNo,sName,iFk6071,sCompay,finmoney,fexmoney,shabitus,sMemo,dDate,sBnKName "
                "FROM tlledmielit WHERE ") +
            QLatin1String(Filters[qBound(0, t, 2)]) + QStringLiteral("(dDate BETWEEN :adFirst AND :adLast)");
    q.param(u"adFirst") = first;
    q.param(u"adLast") = last;
    try {
        q.Open();
        for (; !q.Eof(); q.Next())
            rows.push_back({QString::number(rows.size() + 1), q.field(u"sNo").asString(),
                            q.field(u"iFk6071").asInteger() > 0 ? QStringLiteral("入库付款")
                                                                : q.field(u"sName").asString(),
                            q.field(u"sCompay").asString(), incomeListMoney(q.field(u"finmoney").asFloat()),
                            incomeListMoney(q.field(u"fexmoney").asFloat()), q.field(u"shabitus").asString(),
                            q.field(u"sMemo").asString(), financelists::day(q.field(u"dDate"))});
    } catch (const WireError& e) {
        put();
        QueryFailure::show(e, &finance::msg::IncomeListRecordsFailed, this);
        return;
    }
    put();
}

void TFmallgeypaylist::AddTotals(QTableWidget& grid) {
    const int rows = grid.rowCount();
    double in = 0, out = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < grid.columnCount(); ++c) {
            QTableWidgetItem* item = grid.item(r, c);
            if (!item) grid.setItem(r, c, item = new QTableWidgetItem);
            // A missing figure is nought; a missing memo, status or date stays blank.
            if (item->text().isEmpty() && c < ColumnCount &&
                IncomeListColumns[c].kind == ListSorting::SortKind::Number)
                item->setText(QStringLiteral("0"));
            if (c == In) in += numbers::parse(item->text()).value_or(0);
            if (c == Out) out += numbers::parse(item->text()).value_or(0);
        }
    grid.setRowCount(rows + 1);
    QFont bold = grid.font();
    bold.setBold(true);
    for (int c = 0; c < grid.columnCount(); ++c) {
        auto* item = new QTableWidgetItem(c == No    ? TotalCaption
                                          : c == In  ? incomeListMoney(in)
                                          : c == Out ? incomeListMoney(out)
                                                     : QString());
        item->setBackground(TotalColour);
        item->setFont(bold);
        grid.setItem(rows, c, item);
    }
}
