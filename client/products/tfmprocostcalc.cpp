#include "tfmprocostcalc.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtMath>

#include "busycursor.h"
#include "daterangerow.h"
#include "dm/rightscheck.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "media/sharedimages.h"
#include "query/numbers.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "stocktoolmessages.h"
#include "wireerror.h"

namespace {

struct CostColumn {
    const char* caption;
    int width;
};
constexpr CostColumn CostColumns[] = {
    {"序号", 84},          {"编号", 90},         {"名称", 140},
    {"所属仓库", 90},      {"当前成本单价", 90}, {"上次核算日期", 90},
    {"入库成本总额", 100}, {"入库总数", 80},     {"核算后平均成本单价", 120},
    {"当前库存", 80}};
static_assert(std::size(CostColumns) == TFmProCostCalc::ColumnCount);

// Columns whose widths go to 0 for a user from whom the cost prices are withheld.
constexpr int CostOnlyColumns[] = {TFmProCostCalc::ColCost, TFmProCostCalc::ColAmount,
                                   TFmProCostCalc::ColQuantity, TFmProCostCalc::ColAverage,
                                   TFmProCostCalc::ColStock};

const QString Caption = QStringLiteral("产品入库平均成本核算工具");
const QString AllWarehouses = QStringLiteral("00");

}  // namespace

TFmProCostCalc::TFmProCostCalc(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FmProCostCalc"));
    setWindowTitle(Caption);
    resize(960, 560);
    const QDate today = m_dm.helpers().today();

    Cbb_sSortName = new CategoryCombo(this);
    Cbb_sSortName->setObjectName(QStringLiteral("Cbb_sSortName"));
    Cbb_sSortName->setMinimumWidth(180);
    Lbl_sSortNo = FormWidgets::label("Lbl_sSortNo", "00", this);
    Lbl_sSortNo->hide();
    Rbtn_CalAll = FormWidgets::radio("Rbtn_CalAll", "用所有入库单核算", this);
    Rbtn_CalAll->setChecked(true);
    Rbtn_CalBefore = FormWidgets::radio("Rbtn_CalBefore", "用                      及以后入库的核算", this);
    // The day sits in the blank of the caption, after "用".
    DTP_DateCalBefore =
        ui::dayEditor("DTP_DateCalBefore", today, Rbtn_CalBefore, QStringLiteral("核算起始日期"));
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                          style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    const QFontMetrics metrics = Rbtn_CalBefore->fontMetrics();
    DTP_DateCalBefore->move(indicator + metrics.horizontalAdvance(u'用') + 2, 0);
    DTP_DateCalBefore->setFixedWidth(
        qMax(DTP_DateCalBefore->sizeHint().width(), metrics.horizontalAdvance(QString(22, u' ')) - 4));
    // The blank of the caption widens with the picker, so "及以后入库的核算" stays in sight.
    Rbtn_CalBefore->setText(
        QStringLiteral("用") +
        QString(qCeil((DTP_DateCalBefore->width() + 6) / qMax(1.0, double(metrics.horizontalAdvance(u' ')))),
                u' ') +
        QStringLiteral("及以后入库的核算"));
    Rbtn_CalBefore->setMinimumHeight(DTP_DateCalBefore->sizeHint().height());
    DTP_End = new QDateEdit(today, this);
    DTP_End->setObjectName(QStringLiteral("DTP_End"));
    DTP_End->hide();
    Lbl_dateEnd = FormWidgets::label("Lbl_dateEnd", "", this);
    Lbl_dateEnd->setText(today.toString(QStringLiteral("yyyy-MM-dd")));

    LV_Main = FormWidgets::reportList("LV_Main", CostColumns, this);
    LV_Main->setAlternatingRowColors(false);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMaximum(0);
    ProgressBar1->hide();

    SBtn_GetProList = FormWidgets::button("SBtn_GetProList", "提取产品", this);
    SBtn_CalcAvePrice = FormWidgets::button("SBtn_CalcAvePrice", "核算成本", this);
    SBtn_CalcAvePrice->setEnabled(false);
    SBtn_SavetoPro = FormWidgets::button("SBtn_SavetoPro", "保存结果", this);
    SBtn_SavetoPro->setEnabled(false);
    SBtn_SavetoPro->setProperty("Tag", 0);
    SBtn_SelectAllTitle_SF = FormWidgets::button("SBtn_SelectAllTitle_SF", "全选", this);
    SBtn_UnSelectAllTitle_SF = FormWidgets::button("SBtn_UnSelectAllTitle_SF", "反选", this);
    Sbtn_Close = FormWidgets::button("Sbtn_Close", "退出", this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("仓库："), this));
    top->addWidget(Cbb_sSortName);
    top->addWidget(Lbl_sSortNo);
    top->addSpacing(12);
    top->addWidget(Rbtn_CalAll);
    top->addWidget(Rbtn_CalBefore);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("核算日期："), this));
    top->addWidget(Lbl_dateEnd);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {SBtn_GetProList, SBtn_CalcAvePrice, SBtn_SavetoPro}) buttons->addWidget(b);
    buttons->addSpacing(16);
    buttons->addWidget(SBtn_SelectAllTitle_SF);
    buttons->addWidget(SBtn_UnSelectAllTitle_SF);
    buttons->addWidget(ProgressBar1, 1);
    buttons->addStretch();
    buttons->addWidget(Sbtn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(LV_Main, 1);
    layout->addWidget(
        new QLabel(QStringLiteral("  核算公式：平均入库成本单价 = 入库成本总额/入库总数    "
                                  "（说明：包含了同一产品分储在不同仓库情况,以及开单但还未入库的）"),
                   this));
    FormWidgets::setDefaultButton(this, nullptr);

    RightsString = m_dm.GetModuleRights(ProductModule);
    if (RightsCheck::granted(RightsString, 6)) {
        for (int c : CostOnlyColumns) LV_Main->setColumnHidden(c, true);
        LV_Main->header()->hide();
        setWindowTitle(Caption + QStringLiteral(" - 您没有察看成本价的权限"));
    }
    QString chosen;
    m_dm.dmNormal().FillBaseInfoCombo(*Cbb_sSortName, ProductModule, ProductModule, -6, false, chosen);
    if (Cbb_sSortName->count() > 0) Cbb_sSortName->setCurrentIndex(0);
    // Until the user picks a warehouse the code stays "00": every warehouse.
    connect(Cbb_sSortName, &QComboBox::currentIndexChanged, this,
            [this] { Lbl_sSortNo->setText(Cbb_sSortName->currentCode()); });

    connect(SBtn_GetProList, &QPushButton::clicked, this, &TFmProCostCalc::SBtn_GetProListClick);
    connect(SBtn_CalcAvePrice, &QPushButton::clicked, this, &TFmProCostCalc::SBtn_CalcAvePriceClick);
    connect(SBtn_SavetoPro, &QPushButton::clicked, this, &TFmProCostCalc::SBtn_SavetoProClick);
    connect(SBtn_SelectAllTitle_SF, &QPushButton::clicked, this,
            [this] { TDM::CheckAllListItems(*LV_Main, 0); });
    connect(SBtn_UnSelectAllTitle_SF, &QPushButton::clicked, this,
            [this] { TDM::InvertListItemChecks(*LV_Main, 0); });
    connect(Sbtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(Rbtn_CalAll, &QRadioButton::toggled, this, [this] { modeChanged(); });
}

int TFmProCostCalc::resultTag() const {
    return SBtn_SavetoPro->property("Tag").toInt();
}

void TFmProCostCalc::modeChanged() {
    SBtn_CalcAvePrice->setEnabled(false);
    SBtn_SavetoPro->setEnabled(false);
    LV_Main->clear();
}

void TFmProCostCalc::paintRows() {
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i) {
        const QBrush brush(i % 2 ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white));
        QTreeWidgetItem* item = LV_Main->topLevelItem(i);
        for (int c = 0; c < ColumnCount; ++c) item->setBackground(c, brush);
    }
}

bool TFmProCostCalc::SBtn_GetProListClick() {
    ui::BusyCursor busy;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
                "SELECT sNo,sName,specif,swarehouse,fwhnow,fReserve1,dReserve1 FROM qdhproductinfo WHERE  "
                "sSortNo LIKE :asSortNo") +
            sqlquote::likeEscape() + QStringLiteral("  ORDER BY dReserve1 DESC");
    q.param(u"asSortNo") = sqlquote::likeValue(QString(), Lbl_sSortNo->text(), QStringLiteral("%"));
    if (!q.tryOpen(products::msg::CostReadProductsFailed, this)) return false;

    LV_Main->clear();
    QList<QTreeWidgetItem*> items;
    for (; !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem;
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ColNumber, Qt::Checked);
        SharedImages::setImages(*item, PictureExtracted, PictureExtracted);
        item->setText(ColNumber, QString::number(items.size() + 1));
        item->setText(ColNo, q.field(u"sNo").asString());
        item->setText(ColName, q.field(u"sName").asString());
        item->setText(ColWarehouse, q.field(u"swarehouse").asString());
        const double cost = q.field(u"fReserve1").asFloat();
        item->setText(ColCost, numbers::formatFixed(cost, m_dm.MoneyFormat));
        item->setData(ColCost, Qt::UserRole, cost);
        const QString costDate =
            q.field(u"dReserve1").asDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
        item->setText(ColCostDate, costDate > QStringLiteral("1900") ? costDate : QString());
        item->setText(ColStock, numbers::formatFixed(q.field(u"fwhnow").asFloat(), m_dm.QuantityFormat));
        items << item;
    }
    LV_Main->addTopLevelItems(items);
    paintRows();
    ProgressBar1->setMaximum(int(items.size()));
    SBtn_CalcAvePrice->setEnabled(!items.isEmpty());
    SBtn_SavetoPro->setEnabled(false);
    return true;
}

void TFmProCostCalc::SBtn_CalcAvePriceClick() {
    ui::BusyCursor busy;
    const int count = LV_Main->topLevelItemCount();
    ProgressBar1->setVisible(count > 0);
    const bool fromDay = Rbtn_CalBefore->isChecked();
    const QString statement =
        QStringLiteral(
            "SELECT SUM(fRealTotalPrice) as myfprze ,SuM(iNumber) as myfprzs  FROM tjInpoProLit "
            "WHERE (sNo=:asNo)") +
        (fromDay ? QStringLiteral(" AND (dDate>=:adDate)") : QString());
    // The rows of one product number in several warehouses share its figures: read them once.
    struct Sums {
        double amount, quantity;
    };
    QHash<QString, Sums> read;
    TClientQuery q(m_dm.dmNormal().pool());
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = LV_Main->topLevelItem(i);
        if (item->checkState(ColNumber) != Qt::Checked) continue;
        ProgressBar1->setValue(i);
        const QString number = item->text(ColNo);
        auto found = read.constFind(number);
        if (found == read.cend()) {
            q.SQL = statement;
            q.param(u"asNo") = number;
            if (fromDay) q.param(u"adDate") = DTP_DateCalBefore->date();
            if (!q.tryOpen(products::msg::CostReadSumsFailed, this)) continue;
            found = read.insert(number, {q.field(u"myfprze").asFloat(), q.field(u"myfprzs").asFloat()});
            q.Close();
        }
        const Sums sums = *found;
        item->setText(ColAmount, numbers::formatFixed(sums.amount, m_dm.MoneyFormat));
        item->setText(ColQuantity, numbers::formatFixed(sums.quantity, m_dm.QuantityFormat));
        if (numbers::roundTo(sums.quantity, numbers::QuantityDecimals) != 0) {
            const double average = numbers::roundTo(sums.amount / sums.quantity, numbers::UnitPriceDecimals);
            SharedImages::setImages(*item, PictureComputed, PictureComputed);
            item->setCheckState(ColNumber, Qt::Checked);
            item->setText(ColAverage, numbers::formatFixed(average, m_dm.MoneyFormat));
            item->setData(ColAverage, Qt::UserRole, average);
        } else {
            // Nothing to average: the current cost stands, and the row is saved only when ticked again.
            SharedImages::setImages(*item, -1, -1);
            item->setCheckState(ColNumber, Qt::Unchecked);
            item->setText(ColAverage, item->text(ColCost));
            item->setData(ColAverage, Qt::UserRole, item->data(ColCost, Qt::UserRole));
        }
    }
    ProgressBar1->hide();
    SBtn_SavetoPro->setEnabled(true);
}

void TFmProCostCalc::SBtn_SavetoProClick() {
    ui::BusyCursor busy;
    const int count = LV_Main->topLevelItemCount();
    ProgressBar1->setVisible(count > 0);
    m_notSaved = 0;
    bool saved = false;
    TClientQuery q(m_dm.dmNormal().pool());
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = LV_Main->topLevelItem(i);
        if (item->checkState(ColNumber) != Qt::Checked) continue;
        ProgressBar1->setValue(i);
        // A row ticked after the computation has no figure of its own: writing it would store 0.
        const QVariant average = item->data(ColAverage, Qt::UserRole);
        if (!average.isValid()) {
            ++m_notSaved;
            continue;
        }
        q.SQL = QStringLiteral(
            "UPDATE qdhproductinfo SET fReserve1=:afReserve1,dReserve1=:adReserve1 WHERE sNo=:asNo");
        q.param(u"afReserve1") = numbers::roundTo(average.toDouble(), numbers::UnitPriceDecimals);
        q.param(u"adReserve1") = DTP_End->date();
        q.param(u"asNo") = item->text(ColNo);
        try {
            q.ExecSQL();
        } catch (const WireError&) {
            ++m_notSaved;
            continue;
        }
        SharedImages::setImages(*item, PictureSaved, PictureSaved);
        saved = true;
    }
    ProgressBar1->hide();
    SBtn_CalcAvePrice->setEnabled(false);
    SBtn_SavetoPro->setEnabled(false);
    if (saved) SBtn_SavetoPro->setProperty("Tag", SavedTag);
    if (m_notSaved > 0)
        ui::Dialogs::show(this, products::msg::CostRowsNotSaved, {QString::number(m_notSaved)});
}
