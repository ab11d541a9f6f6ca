#include "tfmconprosalesat.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "busycursor.h"
#include "contractanalysismessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "draw/flatpainting.h"
#include "formwidgets.h"
#include "lists/listsorting.h"
#include "media/sharedimages.h"
#include "query/numbers.h"
#include "query/queryfailure.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"

namespace {

struct AnalysisColumn {
    const char* caption;
    int width;
};
constexpr AnalysisColumn ContractColumns[] = {{"序号", 50},         {"合同编号", 110}, {"合同单位", 190},
                                              {"业务员", 70},       {"开始日期", 90},  {"结束日期", 90},
                                              {"距今剩余天数", 90}, {"状态", 68}};
constexpr AnalysisColumn LineColumns[] = {{"序号", 50},      {"产品编号", 110}, {"名称", 120},
                                          {"规格型号", 100}, {"单位", 60},      {"合同数量", 80},
                                          {"销售数量", 80},  {"剩余数量", 80},  {"完成率(%)", 80}};

constexpr quint32 ContractShade = 0xFFF0E1, LineShade = 0xEEEEEE, TotalsShade = 0x84D1FF;

QString oneDecimal(double value) {
    return numbers::formatFixed(value, 1);
}

void shade(QTreeWidgetItem& item, const QBrush& brush) {
    for (int c = 0; c < item.columnCount(); ++c) item.setBackground(c, brush);
}

void shadeAlternately(QTreeWidget& list, quint32 oddBgr) {
    const QBrush odd(FlatPainting::storedColour(oddBgr)), even(Qt::white);
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        if (item->data(0, Qt::UserRole).toLongLong() == -1) continue;
        shade(*item, i % 2 ? odd : even);
    }
}

QString dayText(const ClientField& field) {
    const QDate d = field.isNull() ? QDate() : field.asDateTime().date();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

}  // namespace

TFmconprosalesat::TFmconprosalesat(TDM& dm, QWidget* parent) : QWidget(parent, Qt::Window), m_dm(dm) {
    setObjectName(QStringLiteral("TFmconprosalesat"));
    setWindowTitle(QStringLiteral("销售合同产品销售分析工具"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 650);

    Edt_sEarch = FormWidgets::lineEdit("Edt_sEarch", this);
    SBtn_Search = FormWidgets::button("SBtn_Search", "查询", this);
    Sbtn_Refresh = FormWidgets::button("Sbtn_Refresh", "刷新", this);
    Sbtn_Print = FormWidgets::button("Sbtn_Print", "打印", this);
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", this);
    auto* split = new QSplitter(Qt::Vertical, this);
    LV_Left = FormWidgets::reportList("LV_Left", ContractColumns, split);
    LV_Main = FormWidgets::reportList("LV_Main", LineColumns, split);
    for (QTreeWidget* list : {LV_Left, LV_Main}) list->setSortingEnabled(false);
    LV_Left->header()->setSectionsClickable(true);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(Sbtn_Refresh);
    top->addWidget(new QLabel(QStringLiteral("查询："), this));
    top->addWidget(Edt_sEarch);
    top->addWidget(SBtn_Search);
    top->addStretch();
    top->addWidget(Sbtn_Print);
    top->addWidget(Sbtn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(split, 1);

    connect(Sbtn_Refresh, &QPushButton::clicked, this, &TFmconprosalesat::Sbtn_RefreshClick);
    connect(SBtn_Search, &QPushButton::clicked, this, &TFmconprosalesat::SBtn_SearchClick);
    connect(Edt_sEarch, &QLineEdit::returnPressed, SBtn_Search, &QPushButton::click);
    connect(LV_Left, &QTreeWidget::itemClicked, this, &TFmconprosalesat::LV_LeftClick);
    connect(LV_Left->header(), &QHeaderView::sectionClicked, this, &TFmconprosalesat::sortContracts);
    connect(Sbtn_Print, &QPushButton::clicked, this, &TFmconprosalesat::printList);
    connect(Sbtn_Close, &QPushButton::clicked, this, &QWidget::close);
}

void TFmconprosalesat::Sbtn_RefreshClick() {
    ui::BusyCursor busy;
    LoadContracts(*LV_Left, 0);
}

void TFmconprosalesat::SBtn_SearchClick() {
    if (Edt_sEarch->text().trimmed().isEmpty()) return;
    ui::BusyCursor busy;
    LoadContracts(*LV_Left, 1);
}

void TFmconprosalesat::LV_LeftClick() {
    QTreeWidgetItem* chosen = LV_Left->currentItem();
    if (!chosen || !chosen->isSelected()) {
        LV_Main->clear();
        return;
    }
    ui::BusyCursor busy;
    LoadProductLines(*LV_Main, chosen->data(0, Qt::UserRole).toLongLong());
}

bool TFmconprosalesat::LoadContracts(QTreeWidget& list, int mode) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
                "SELECT b.iID,b.dBeginDate,b.dEndDate,b.sNo,b.sReserve1,b.sConCompany,b.shabitus FROM "
                "tjConBaseInfo "
                "as b WHERE  (b.shabitus ='进行中') ") +
            (mode == 1 ? QStringLiteral(" AND ((b.sConCompany LIKE :asConCompany") + sqlquote::likeEscape() +
                             QStringLiteral(") OR (b.sNo LIKE :asNo") + sqlquote::likeEscape() +
                             QStringLiteral(") ) ")
                       : QString()) +
            QStringLiteral("ORDER BY sNo DESC");
    if (mode == 1) {
        const QString pattern =
            sqlquote::likeValue(QStringLiteral("%"), Edt_sEarch->text().trimmed(), QStringLiteral("%"));
        q.param(u"asConCompany") = pattern;
        q.param(u"asNo") = pattern;
    }
    if (!QueryFailure::guard([&] { q.Open(); }, &contracts::msg::ContractListReadFailed, this)) return false;
    const QDate today = m_dm.helpers().today();
    QList<QTreeWidgetItem*> items;
    items.reserve(q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem;
        item->setData(CcRow, Qt::UserRole, q.field(u"iID").asInteger());
        SharedImages::setImages(*item, ContractPicture, ContractPicture);
        item->setText(CcRow, QString::number(items.size() + 1));
        item->setText(CcNumber, q.field(u"sNo").asString());
        item->setText(CcCustomer, q.field(u"sConCompany").asString());
        item->setText(CcSalesperson, q.field(u"sReserve1").asString());
        item->setText(CcBegin, dayText(q.field(u"dBeginDate")));
        item->setText(CcEnd, dayText(q.field(u"dEndDate")));
        const QDate end = q.field(u"dEndDate").isNull() ? QDate() : q.field(u"dEndDate").asDateTime().date();
        const qint64 daysLeft = end.isValid() ? today.daysTo(end) : 0;
        item->setText(CcDaysLeft, QString::number(daysLeft));
        const int mark = daysLeft <= 0 ? OverdueMark : daysLeft <= 5 ? DueSoonMark : -1;
        if (mark >= 0) {
            item->setIcon(CcDaysLeft, SharedImages::icon(mark));
            item->setData(CcDaysLeft, SharedImages::ImageRole, mark);
        }
        item->setText(CcStatus, q.field(u"shabitus").asString());
        items << item;
    }
    q.Close();
    list.clear();
    list.addTopLevelItems(items);
    shadeAlternately(list, ContractShade);
    return true;
}

bool TFmconprosalesat::LoadProductLines(QTreeWidget& list, qint64 contractId) {
    struct Line {
        QString number, name, model, unit;
        double contracted;
    };
    QList<Line> lines;
    const bool read = QueryFailure::guard(
        [&] {
            TClientQuery q(m_dm.dmNormal().pool());
            q.SQL = QStringLiteral(
                "SELECT a.*,b.iID as myconid FROM tjConProLit as a,tjConBaseInfo as b WHERE  "
                "(a.iFk7001=b.iID)  AND "
                "(a.iFk7001=:aiID)");
            q.param(u"aiID") = contractId;
            q.Open();
            for (; !q.Eof(); q.Next())
                lines << Line{q.field(u"sNo").asString(), q.field(u"sName").asString(),
                              q.field(u"specif").asString(), q.field(u"sunit").asString(),
                              q.field(u"inumber").asFloat()};
            q.Close();
        },
        &contracts::msg::ContractLinesReadFailed, this);
    if (!read) return false;

    list.clear();
    QList<QTreeWidgetItem*> items;
    for (const Line& line : lines) {
        auto* item = new QTreeWidgetItem;
        item->setData(LcRow, Qt::UserRole, contractId);
        item->setText(LcRow, QString::number(items.size() + 1));
        item->setText(LcNumber, line.number);
        item->setText(LcName, line.name);
        item->setText(LcModel, line.model);
        item->setText(LcUnit, line.unit);
        item->setText(LcContracted, oneDecimal(line.contracted));
        for (int c : {LcSold, LcRest, LcRate}) item->setText(c, QStringLiteral("0"));
        items << item;
    }
    list.addTopLevelItems(items);
    shadeAlternately(list, LineShade);

    double contracted = 0, sold = 0;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT SUM(a.iNumber) as MyProNu FROM tlsaleprolit as a,tlsalebill as b WHERE  a.iFk6025=b.iID  AND "
        " "
        "(a.sNo=:asNo) AND (b.iFK7001=:aiID)");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        double lineSold = 0;
        q.param(u"asNo") = lines[i].number;
        q.param(u"aiID") = contractId;
        if (!QueryFailure::guard([&] { q.Open(); }, &contracts::msg::ContractSoldReadFailed, this))
            return false;
        if (!q.Eof()) lineSold = q.field(u"MyProNu").asFloat();
        q.Close();
        QTreeWidgetItem* item = items[i];
        item->setText(LcSold, oneDecimal(lineSold));
        item->setText(LcRest, oneDecimal(lines[i].contracted - lineSold));
        if (lines[i].contracted != 0) item->setText(LcRate, oneDecimal(lineSold / lines[i].contracted * 100));
        contracted += lines[i].contracted;
        sold += lineSold;
    }

    auto* totals = new QTreeWidgetItem;
    totals->setData(LcRow, Qt::UserRole, -1);
    totals->setText(LcRow, QStringLiteral("合计"));
    totals->setText(LcContracted, oneDecimal(contracted));
    totals->setText(LcSold, oneDecimal(sold));
    totals->setText(LcRest, oneDecimal(contracted - sold));
    totals->setText(LcRate, contracted != 0 ? oneDecimal(sold / contracted * 100) : QStringLiteral("0"));
    list.addTopLevelItem(totals);
    shade(*totals, QBrush(FlatPainting::storedColour(TotalsShade)));
    return true;
}

void TFmconprosalesat::sortContracts(int column) {
    m_ascending = !m_ascending;
    m_sortColumn = column;
    // The days left and the running number compare as numbers, the rest as text.
    const auto kind =
        column == CcDaysLeft || column == CcRow ? ListSorting::SortKind::Number : ListSorting::SortKind::Text;
    QList<QTreeWidgetItem*> items = LV_Left->invisibleRootItem()->takeChildren();
    std::stable_sort(items.begin(), items.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return ListSorting::ListViewCompare(m_sortColumn, m_ascending, kind, *a, *b) < 0;
    });
    LV_Left->addTopLevelItems(items);
    QTreeWidgetItem* header = LV_Left->headerItem();
    for (int c = 0; c < LV_Left->columnCount(); ++c) header->setIcon(c, QIcon());
    header->setIcon(column, SharedImages::icon(m_ascending ? 0 : 1));
    header->setData(column, SharedImages::ImageRole, m_ascending ? 0 : 1);
    shadeAlternately(*LV_Left, ContractShade);
}

GridPrint::Options TFmconprosalesat::printOptions() const {
    GridPrint::Options o;
    o.title = QStringLiteral("打印");
    o.pageTenthsMm = QSizeF(2794, 1976);
    o.caption = GridPrint::Band{};
    o.header = GridPrint::Band{.pointSize = 12};
    o.footer = GridPrint::Band{};
    const QTreeWidgetItem* chosen = LV_Left->currentItem();
    o.header.set(GridPrint::Part::Centre, chosen
                                              ? chosen->text(CcCustomer) + QStringLiteral(" 合同:") +
                                                    chosen->text(CcNumber) + QStringLiteral(" 产品销售分析表")
                                              : QString());
    o.footer.set(GridPrint::Part::Centre, QStringLiteral(" 制表:") + m_dm.CurrentUserName +
                                              QStringLiteral("  日期：") +
                                              m_dm.helpers().today().toString(QStringLiteral("yyyy-MM-dd")) +
                                              QStringLiteral(" 第[_Rm_Page]页"));
    return o;
}

void TFmconprosalesat::printList() {
    ui::BusyCursor busy;
    GridPrint::preview(GridPrint::fromView(*LV_Main), printOptions(), false, this);
}
