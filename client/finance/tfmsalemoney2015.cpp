#include "tfmsalemoney2015.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "billconditions.h"
#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "financelistcells.h"
#include "formwidgets.h"
#include "lists/listsorting.h"
#include "query/clientfield.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "receivablesmessages.h"
#include "wholecolumns.h"

namespace {

struct ReceivablesColumn {
    const char* receivables;
    const char* toShip;
    int width;
    ListSorting::SortKind kind;
};

constexpr ReceivablesColumn ReceivablesColumns[] = {
    {"序号", "序号", 30, ListSorting::SortKind::Number},
    {"单号", "单号", 110, ListSorting::SortKind::Text},
    {"购货单位", "购货单位", 228, ListSorting::SortKind::Text},
    {"收款期限", "交货期限", 80, ListSorting::SortKind::Date},
    {"应收金额", "产品总数", 100, ListSorting::SortKind::Number},
    {"已收金额", "已出库数", 100, ListSorting::SortKind::Number},
    {"未收金额", "未出库数", 100, ListSorting::SortKind::Number},
    {"销售日期", "销售日期", 80, ListSorting::SortKind::Date},
    {"业务员", "业务员", 80, ListSorting::SortKind::Text},
};
static_assert(std::size(ReceivablesColumns) == TFmsalemoney2015::ColumnCount);

const QColor ReceivablesTotalColour(0xFF, 0xD3, 0x93);

}  // namespace

TFmsalemoney2015::TFmsalemoney2015(TDM& dm, int moduleCode, int listKind, QWidget* parent)
    : QDialog(parent), ModuleCode(moduleCode), ListKind(listKind), m_dm(dm) {
    setObjectName(QStringLiteral("TFmsalemoney2015"));
    setWindowTitle(QStringLiteral("应收款"));

    Pnl_Main = new QWidget(this);
    Pnl_Main->setObjectName(QStringLiteral("Pnl_Main"));
    Pnl_Center = new QWidget(Pnl_Main);
    Pnl_Center->setObjectName(QStringLiteral("Pnl_Center"));

    Lbl_tit = FormWidgets::label("Lbl_tit", "", Pnl_Center);
    QFont titleFont = Lbl_tit->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    Lbl_tit->setFont(titleFont);
    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新", Pnl_Center);
    Sbtn_sendmsg = FormWidgets::button("Sbtn_sendmsg", "提醒收款", Pnl_Center);
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", Pnl_Center);

    SG_Main = new QTableWidget(Pnl_Center);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->verticalHeader()->hide();
    SG_Main->verticalHeader()->setDefaultSectionSize(22);
    SG_Main->horizontalHeader()->setFixedHeight(23);
    SG_Main->horizontalHeader()->setDefaultSectionSize(108);
    SG_Main->horizontalHeader()->setSectionsClickable(true);
    SG_Main->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { font-weight: bold; }"));
    SG_Main->horizontalHeader()->viewport()->installEventFilter(this);
    SG_Main->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->setItemDelegate(new financelists::CentredCells(SG_Main));
    SG_Main->setTextElideMode(Qt::ElideNone);
    SG_Main->setWordWrap(false);

    Lbl_bothint = FormWidgets::label("Lbl_bothint", "", this);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(Lbl_tit);
    top->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{Sbtn_Refresh, Sbtn_sendmsg, Sbtn_Close})
        top->addWidget(w);
    auto* centre = new QVBoxLayout(Pnl_Center);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addLayout(top);
    centre->addWidget(SG_Main, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Pnl_Main, 1);
    root->addWidget(Lbl_bothint);
    Pnl_Main->installEventFilter(this);

    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmsalemoney2015::Refresh);
    connect(Sbtn_sendmsg, &QPushButton::clicked, this, &TFmsalemoney2015::Sbtn_sendmsgClick);
    connect(Sbtn_Close, &QPushButton::clicked, this, &QDialog::accept);
    connect(SG_Main->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortByColumn(column, Qt::LeftButton); });
    resize(1000, 600);
}

void TFmsalemoney2015::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    Refresh();
}

bool TFmsalemoney2015::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Pnl_Main && event->type() == QEvent::Resize) placeCentre();
    if (watched == SG_Main->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The left button sorts through sectionClicked (so a drag still resizes); any other only
        // flips the direction.
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton) SortByColumn(-1, press->button());
    }
    return QDialog::eventFilter(watched, event);
}

void TFmsalemoney2015::placeCentre() {
    int width = 24;
    for (const ReceivablesColumn& c : ReceivablesColumns) width += c.width;
    width = qMin(width + 100, Pnl_Main->width());
    Pnl_Center->setGeometry((Pnl_Main->width() - width) / 2, 30, width, qMax(0, Pnl_Main->height() - 60));
}

void TFmsalemoney2015::Refresh() {
    const bool own = ModuleCode == OwnBillsModule;
    const QString mine = own ? QStringLiteral("我的") : QString();
    if (ListKind == Receivables) {
        setWindowTitle(QStringLiteral("销售应收款"));
        Sbtn_sendmsg->setText(QStringLiteral("提醒收款"));
        Lbl_tit->setText(mine + QStringLiteral("销售应收款一览表"));
        Lbl_bothint->setText(QStringLiteral(
            "说明：本处应收款来自于【销售单】，即：销售开单后产生一笔应收款，在【财务管理】中录入"
            "收款单后，不再提示该笔应收款"));
    } else if (ListKind == ToShip) {
        setWindowTitle(QStringLiteral("销售应发货"));
        Sbtn_sendmsg->setText(QStringLiteral("提醒发货"));
        Lbl_tit->setText(mine + QStringLiteral("销售应发货一览表"));
        Lbl_bothint->setText(QStringLiteral(
            "说明：本处应收款来自于【销售单】，即：销售开单后产生一笔应发货，在【仓库管理】中开出"
            "库单后，不再提示该笔应发货"));
    } else {
        SG_Main->clear();
        SG_Main->setRowCount(0);
        SG_Main->setColumnCount(0);
        return;
    }
    Sbtn_sendmsg->show();
    ui::BusyCursor busy;
    if (ListKind == Receivables)
        FillReceivables();
    else
        FillToShip();
    AddTotals();
}

void TFmsalemoney2015::prepareGrid() {
    SG_Main->clear();
    SG_Main->setColumnCount(ColumnCount);
    SG_Main->setRowCount(1);
    QStringList captions;
    for (const ReceivablesColumn& c : ReceivablesColumns)
        captions << QString::fromUtf8(ListKind == ToShip ? c.toShip : c.receivables);
    SG_Main->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < ColumnCount; ++c) SG_Main->setColumnWidth(c, ReceivablesColumns[c].width);
}

bool TFmsalemoney2015::FillReceivables() {
    // Paid in full but not invoiced in full still counts: the bill is open until both match.
    return fill(
        QStringLiteral("SELECT iID,sNo,sCustom,dGetmonylim,fRealTotalMoney,fgetmoney,fungetmoney,ddate,"
                       "sEmSale FROM tlsalebill WHERE (shabitus='进行中') AND (") +
            billconditions::notFullyInvoiced() + QStringLiteral(" OR ") + billconditions::receivable() +
            QLatin1Char(')'),
        1, 2, 3, 0, false);
}

bool TFmsalemoney2015::FillToShip() {
    return fill(
        QStringLiteral("SELECT fprocount,fExpoprocou,(fprocount-fExpoprocou) as myunexpcou,dInPro,iID,sNo,"
                       "sCustom,ddate,sEmSale FROM tlsalebill WHERE (shabitus='进行中') AND "
                       "(sAlProd='同意发货') AND ") +
            billconditions::toShip(),
        0, 1, 2, 3, true);
}

bool TFmsalemoney2015::fill(const QString& sql, int amount, int done, int open, int deadline, bool toShip) {
    prepareGrid();
    static const char16_t* const ReceivableFields[] = {u"dGetmonylim", u"fRealTotalMoney", u"fgetmoney",
                                                       u"fungetmoney"};
    static const char16_t* const ToShipFields[] = {u"fprocount", u"fExpoprocou", u"myunexpcou", u"dInPro"};
    const auto* fields = toShip ? ToShipFields : ReceivableFields;
    TClientQuery q(m_dm.dmNormal().pool());
    const bool own = ModuleCode == OwnBillsModule;
    q.SQL = sql + (own ? QStringLiteral(" AND (sEmSale=:asEmSale)") : QString()) +
            QStringLiteral(" ORDER BY dDate DESC");
    if (own) q.param(u"asEmSale") = m_dm.CurrentUserName;
    if (!q.tryOpen(toShip ? finance::msg::ToShipReadFailed : finance::msg::ReceivablesReadFailed, this))
        return false;
    QList<QStringList> rows;
    for (; !q.Eof(); q.Next())
        rows.push_back({QString::number(rows.size() + 1), q.field(u"sNo").asString(),
                        q.field(u"sCustom").asString(), financelists::day(q.field(fields[deadline])),
                        numbers::formatFixed(q.field(fields[amount]).asFloat(), numbers::MoneyDecimals),
                        numbers::formatFixed(q.field(fields[done]).asFloat(), numbers::MoneyDecimals),
                        numbers::formatFixed(q.field(fields[open]).asFloat(), numbers::MoneyDecimals),
                        financelists::day(q.field(u"ddate")), q.field(u"sEmSale").asString()});
    SG_Main->setUpdatesEnabled(false);
    SG_Main->setRowCount(qMax<int>(1, int(rows.size())));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < ColumnCount; ++c) SG_Main->setItem(r, c, new QTableWidgetItem(rows[r].at(c)));
    SG_Main->setUpdatesEnabled(true);
    return true;
}

void TFmsalemoney2015::AddTotals() {
    const int rows = SG_Main->rowCount();
    const int columns = SG_Main->columnCount();
    double sums[3] = {0, 0, 0};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            QTableWidgetItem* item = SG_Main->item(r, c);
            if (!item) SG_Main->setItem(r, c, item = new QTableWidgetItem);
            if (item->text().isEmpty()) item->setText(QStringLiteral("0"));
            if (c >= Amount && c <= Open) sums[c - Amount] += numbers::parse(item->text()).value_or(0);
        }
    SG_Main->setRowCount(rows + 1);
    QFont bold = SG_Main->font();
    bold.setBold(true);
    for (int c = 0; c < columns; ++c) {
        QString text;
        if (c == No) text = QStringLiteral("合计");
        if (c >= Amount && c <= Open) text = numbers::formatFixed(sums[c - Amount], numbers::MoneyDecimals);
        auto* item = new QTableWidgetItem(text);
        item->setBackground(ReceivablesTotalColour);
        item->setFont(bold);
        SG_Main->setItem(rows, c, item);
    }
    // The designed widths are a start: a bill number or a sum longer than its column shows whole.
    ui::widenToContents(*SG_Main);
}

void TFmsalemoney2015::SortByColumn(int column, Qt::MouseButton button) {
    SortAscending = !SortAscending;
    if (button != Qt::LeftButton || column < 0 || column >= SG_Main->columnCount()) return;
    if (SG_Main->rowCount() < 2) return;
    SG_Main->setRowCount(SG_Main->rowCount() - 1);
    ListSorting::SortStringGrid(*SG_Main, column, SortAscending, ReceivablesColumns[column].kind, 0);
    AddTotals();
}

void TFmsalemoney2015::Sbtn_sendmsgClick() {
    if (!m_dm.HasRight(m_dm.NoteModuleRights, 10, 0, this)) return;
    const QPoint at = Sbtn_sendmsg->mapToGlobal(QPoint(20, Sbtn_sendmsg->height()));
    m_dm.dmNormal().EditMemoNote(false, false, -1, at.x(), at.y());
}
