#include "tfmjudgesendepro.h"

#include <QBrush>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <iterator>

#include "busycursor.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/userlists.h"
#include "draw/flatpainting.h"
#include "formwidgets.h"
#include "media/sharedimages.h"
#include "query/numbers.h"
#include "query/sqlquote.h"
#include "query/tclientquery.h"
#include "shipapprovalmessages.h"

namespace {

const QString ReleasedText = QStringLiteral("同意发货");
const QString UnreleasedText = QStringLiteral("不可发货");
const QString SupervisorTitle = QStringLiteral("销售主管");
// Per-user values: the message after a decision ("1" on) and its recipients (comma-joined names).
const QString AutoMessageKey = QStringLiteral("qdsaleysfhtx");
const QString RecipientsKey = QStringLiteral("qdsaleysfhtxem");
// The audit position of the sale bills' rights.
constexpr int ReleaseRight = 4;

struct ShipColumn {
    const char* caption;
    int width;
};
constexpr ShipColumn BillColumns[] = {
    {"审核状态", 80}, {"购买单位", 230}, {"数量", 90},     {"总额", 100},     {"交货期限", 90},
    {"距今", 88},     {"业务员", 78},    {"已出库数", 80}, {"销售单号", 130},
};
constexpr ShipColumn LineColumns[] = {
    {"产品编号", 120},    {"产品", 120},        {"规格", 85},         {"型号", 70},
    {"销售数量", 65},     {"销售单价", 80},     {"销售折后单价", 85}, {"库存预设单价", 85},
    {"预设折后单价", 85}, {"库存(全仓库)", 85}, {"出库后库余", 72},   {"", 78},
};

const QString BillColumnList = QStringLiteral(
    "SELECT iID,sAlProd,sCustom,fprocount,fRealTotalMoney,dInPro,sEmSale,sNo,fExpoprocou,"
    "(fprocount - fExpoprocou) as myunexprocou  FROM tlsalebill WHERE (sAlProd=:asAlProd) AND "
    "(sHabitus='进行中') ");

void setCellImage(QTreeWidgetItem& item, int column, int image) {
    if (column == 0) {
        SharedImages::setImages(item, image, image);
        return;
    }
    item.setData(column, SharedImages::ImageRole, image);
    item.setIcon(column, SharedImages::icon(image));
}

void showState(QTreeWidgetItem& item, TFmjudgesendepro::Mode mode) {
    const bool released = mode == TFmjudgesendepro::Released;
    item.setText(TFmjudgesendepro::ColState, released ? ReleasedText : UnreleasedText);
    setCellImage(item, TFmjudgesendepro::ColState,
                 released ? TFmjudgesendepro::ReleasedImage : TFmjudgesendepro::UnreleasedImage);
}

// "0天" on the deadline day and after it "超期n天"; a bill without a deadline shows neither.
QString daysLeftText(QDate deadline, QDate today, bool& overdue) {
    overdue = false;
    if (!deadline.isValid()) return QString();
    const qint64 days = today.daysTo(deadline);
    if (days >= 0) return QString::number(days) + QStringLiteral("天");
    overdue = true;
    return QStringLiteral("超期") + QString::number(-days) + QStringLiteral("天");
}

}  // namespace

bool TFmjudgesendepro::mayOpen(TDM& dm, int moduleCode, QWidget* parent) {
    // The same rule the list window applies to its entries: the supervisor's own-bills list by his
    // title, every other list by the audit position of the sale bills.
    if (moduleCode == OwnBillsModule) {
        if (dm.CurrentUser.title == SupervisorTitle) return true;
        return dm.HasRight(QString(), ReleaseRight, 0, parent);
    }
    return dm.HasRight(dm.GetModuleRights(AllBillsModule), ReleaseRight, 0, parent);
}

TFmjudgesendepro::TFmjudgesendepro(TDM& dm, int baseModuleCode, int moduleCode, QWidget* parent)
    : QDialog(parent), BaseModuleCode(baseModuleCode), ModuleCode(moduleCode), m_dm(dm) {
    setObjectName(QStringLiteral("FmjudgeSendePro"));
    setWindowTitle(QStringLiteral("销售单审核发货"));
    resize(1000, 620);

    Edit_UserList = FormWidgets::lineEdit("Edit_UserList", this);
    Edit_UserList->hide();
    SBtn_Refresh = FormWidgets::button("SBtn_Refresh", "刷新", this);
    SBtn_CanSendPro = FormWidgets::button("SBtn_CanSendPro", "审核-同意发货", this);
    SBtn_ShowUnSend = FormWidgets::button("SBtn_ShowUnSend", "反审-不可发货", this);
    SBtn_ShowUnSend->setCheckable(true);
    Pnl_Unsendpro = new QWidget(this);
    Pnl_Unsendpro->setObjectName(QStringLiteral("Pnl_Unsendpro"));
    SBtn_UnCanSendPro = FormWidgets::button("SBtn_UnCanSendPro", "确定反审-不可发货", Pnl_Unsendpro);
    Edit_Search = FormWidgets::lineEdit("Edit_Search", this);
    Edit_Search->setPlaceholderText(QStringLiteral("按单号或对方单位查询"));
    SBtn_ListSearch = FormWidgets::button("SBtn_ListSearch", "查询", this);
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "审核后发消息给", this);
    Edt_RemdSenPro = FormWidgets::lineEdit("Edt_RemdSenPro", this);
    SBtn_GetMsgLmLit = FormWidgets::button("SBtn_GetMsgLmLit", "...", this);
    SBtn_Close = FormWidgets::button("SBtn_Close", "退出", this);
    LV_Main = FormWidgets::reportList("LV_Main", BillColumns, this);
    LV_Main->setSelectionMode(QAbstractItemView::SingleSelection);
    LV_Main->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV_bot = FormWidgets::reportList("LV_bot", LineColumns, this);

    auto* panel = new QHBoxLayout(Pnl_Unsendpro);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(SBtn_UnCanSendPro);
    auto* top = new QHBoxLayout;
    top->addWidget(SBtn_Refresh);
    top->addWidget(SBtn_CanSendPro);
    top->addWidget(SBtn_ShowUnSend);
    top->addWidget(Pnl_Unsendpro);
    top->addSpacing(12);
    top->addWidget(Edit_Search);
    top->addWidget(SBtn_ListSearch);
    top->addStretch();
    top->addWidget(SBtn_Close);
    auto* message = new QHBoxLayout;
    message->addWidget(CHB_AutoMsgRmd);
    message->addWidget(Edt_RemdSenPro, 1);
    message->addWidget(SBtn_GetMsgLmLit);
    message->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(LV_Main, 3);
    layout->addLayout(message);
    layout->addWidget(LV_bot, 2);
    FormWidgets::setDefaultButton(this, nullptr);
    Pnl_Unsendpro->hide();

    connect(SBtn_Refresh, &QPushButton::clicked, this, &TFmjudgesendepro::SBtn_RefreshClick);
    connect(SBtn_CanSendPro, &QPushButton::clicked, this, &TFmjudgesendepro::SBtn_CanSendProClick);
    connect(SBtn_UnCanSendPro, &QPushButton::clicked, this, &TFmjudgesendepro::SBtn_UnCanSendProClick);
    connect(SBtn_ShowUnSend, &QPushButton::clicked, this, &TFmjudgesendepro::SBtn_ShowUnSendClick);
    connect(SBtn_ListSearch, &QPushButton::clicked, this, &TFmjudgesendepro::SBtn_ListSearchClick);
    connect(Edit_Search, &QLineEdit::returnPressed, this, &TFmjudgesendepro::SBtn_ListSearchClick);
    connect(CHB_AutoMsgRmd, &QCheckBox::clicked, this, &TFmjudgesendepro::CHB_AutoMsgRmdClick);
    connect(SBtn_GetMsgLmLit, &QPushButton::clicked, this, &TFmjudgesendepro::SBtn_GetMsgLmLitClick);
    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(LV_Main, &QTreeWidget::itemSelectionChanged, this, &TFmjudgesendepro::LV_MainClick);

    const bool autoMessage = m_dm.ReadRegString(AutoMessageKey) == QStringLiteral("1");
    CHB_AutoMsgRmd->setChecked(autoMessage);
    showRecipients(autoMessage);
    Edt_RemdSenPro->setText(m_dm.ReadRegString(RecipientsKey));

    if (!m_dm.ProductLineSettings.discountPriceShown) {
        LV_bot->setColumnHidden(ColDisPrice, true);
        LV_bot->setColumnHidden(ColPresetDisPrice, true);
    }

    if (m_dm.CurrentUser.title == SupervisorTitle) {
        setWindowTitle(QStringLiteral("销售主管审核本用户组的销售单发货"));
        UserListTag = m_dm.CurrentUser.userGroupNo;
        Edit_UserList->setText(GroupUserNames(UserListTag));
    }
    ui::BusyCursor busy;
    LoadBills(QString(), Unreleased);
}

TFmjudgesendepro::Mode TFmjudgesendepro::currentMode() const {
    return SBtn_ShowUnSend->isChecked() ? Released : Unreleased;
}

QString TFmjudgesendepro::GroupUserNames(int groupNo) {
    return m_dm.GetGroupUserNames(groupNo);
}

bool TFmjudgesendepro::LoadBills(const QString& searchText, Mode mode) {
    TClientQuery q(m_dm.dmNormal().pool());
    QString restriction;
    QStringList names;
    // Each name is a parameter of its own, so a name holding "'" is a name, not part of the
    // statement.
    if (ModuleCode == OwnBillsModule && UserListTag > -10)
        restriction =
            UserLists::supervisorFilter(QStringLiteral("sEmSale"), Edit_UserList->text().trimmed(), names);
    const QString search = searchText.trimmed();
    QString sql = BillColumnList;
    if (!search.isEmpty())
        sql += QStringLiteral(" AND ((sCustom LIKE :asCustom") + sqlquote::likeEscape() +
               QStringLiteral(") OR (sNo LIKE :asNo") + sqlquote::likeEscape() + QStringLiteral("))");
    q.SQL = sql + restriction + QStringLiteral(" ORDER BY dInPro");
    q.param(u"asAlProd") = mode == Released ? ReleasedText : UnreleasedText;
    if (!search.isEmpty()) {
        const QString pattern = sqlquote::likeValue(QStringLiteral("%"), search, QStringLiteral("%"));
        q.param(u"asCustom") = pattern;
        q.param(u"asNo") = pattern;
    }
    for (qsizetype i = 0; i < names.size(); ++i) q.param(QStringLiteral("aName%1").arg(i)) = names[i];
    if (!q.tryOpen(sales::msg::ShipBillsReadFailed, this)) return false;

    const QBrush shade(FlatPainting::storedColour(0xFFF0E1));
    const QDate today = m_dm.helpers().today();
    const int columns = int(std::size(BillColumns));
    QList<QTreeWidgetItem*> items;
    for (; !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem;
        item->setData(ColState, Qt::UserRole, q.field(u"iID").asInteger());
        const QString state = q.field(u"sAlProd").asString();
        item->setText(ColState, state);
        if (state == ReleasedText)
            setCellImage(*item, ColState, ReleasedImage);
        else if (state == UnreleasedText)
            setCellImage(*item, ColState, UnreleasedImage);
        item->setText(ColBuyer, q.field(u"sCustom").asString());
        item->setText(ColCount, numbers::formatFixed(q.field(u"fprocount").asFloat(), m_dm.QuantityFormat));
        item->setText(ColTotal, numbers::formatFixed(q.field(u"fRealTotalMoney").asFloat(), 2));
        QDate deadline = q.field(u"dInPro").asDateTime().date();
        if (deadline.isValid() && deadline <= QDate(1899, 12, 31)) deadline = QDate();
        item->setText(ColDeadline,
                      deadline.isValid() ? deadline.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        bool overdue = false;
        item->setText(ColDays, daysLeftText(deadline, today, overdue));
        if (overdue) setCellImage(*item, ColDays, WarningImage);
        item->setText(ColSalesman, q.field(u"sEmSale").asString());
        const double shipped = q.field(u"fExpoprocou").asFloat();
        item->setData(ColState, ShippedRole, shipped);
        item->setText(ColShipped, numbers::formatFixed(shipped, m_dm.QuantityFormat));
        item->setText(ColNo, q.field(u"sNo").asString());
        if (items.size() % 2 == 1)
            for (int c = 0; c < columns; ++c) item->setBackground(c, shade);
        items << item;
    }
    {
        const QSignalBlocker quiet(LV_Main);
        LV_Main->setUpdatesEnabled(false);
        LV_Main->clear();
        LV_Main->addTopLevelItems(items);
        LV_Main->setUpdatesEnabled(true);
    }
    // The lines belong to the bill last clicked, which the new list no longer selects.
    LV_bot->clear();
    return true;
}

bool TFmjudgesendepro::SetBillRelease(qint64 billId, Mode mode) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("UPDATE tlsalebill SET sAlProd=:asAlProd WHERE iID=:aiID");
    q.param(u"asAlProd") = mode == Released ? ReleasedText : UnreleasedText;
    q.param(u"aiID") = billId;
    if (!q.tryExecSQL(sales::msg::ShipReleaseFailed, this)) return false;
    // A bill another client deleted meanwhile: nothing was released, and nobody is told so.
    if (q.RowsAffected() < 1) {
        ui::Dialogs::show(this, sales::msg::ShipReleaseFailed);
        return false;
    }
    return true;
}

bool TFmjudgesendepro::WithdrawBillRelease(qint64 billId, double& shippedRead, bool& shippedMeanwhile) {
    shippedMeanwhile = false;
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "UPDATE tlsalebill SET sAlProd=:asAlProd WHERE iID=:aiID AND "
        "Round(IIf(fExpoprocou Is Null,0,fExpoprocou),4)<=:ahShipped+0.00005");
    q.param(u"asAlProd") = UnreleasedText;
    q.param(u"aiID") = billId;
    q.param(u"ahShipped") = shippedRead;
    if (!q.tryExecSQL(sales::msg::ShipReleaseFailed, this)) return false;
    if (q.RowsAffected() > 0) return true;
    q.SQL = QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=:aiID");
    q.param(u"aiID") = billId;
    if (!q.tryOpen(sales::msg::ShipReleaseFailed, this)) return false;
    if (q.Eof()) {
        // Deleted meanwhile: nothing was withdrawn.
        ui::Dialogs::show(this, sales::msg::ShipReleaseFailed);
        return false;
    }
    shippedRead = q.field(u"fExpoprocou").asFloat();
    shippedMeanwhile = true;
    return false;
}

bool TFmjudgesendepro::LoadBillLines(qint64 billId) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT iID,sNo,sName,specif,smodel,iNumber,fEachPrice,fdisPrice FROM tlsaleprolit "
        "WHERE (iFK6025=:aiFK6025) ORDER BY iRowNo,iID");
    q.param(u"aiFK6025") = billId;
    if (!q.tryOpen(sales::msg::ShipLinesReadFailed, this)) {
        // The previous bill's lines would otherwise be checked and read as this bill's.
        LV_bot->clear();
        return false;
    }
    const QString zero = QStringLiteral("0");
    QList<QTreeWidgetItem*> items;
    for (; !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem;
        item->setData(0, Qt::UserRole, q.field(u"iID").asInteger());
        item->setText(ColProductNo, q.field(u"sNo").asString());
        item->setText(ColProduct, q.field(u"sName").asString());
        item->setText(ColSize, q.field(u"specif").asString());
        item->setText(ColModel, q.field(u"smodel").asString());
        const double quantity = q.field(u"iNumber").asFloat();
        const double price = q.field(u"fEachPrice").asFloat();
        const double disPrice = q.field(u"fdisPrice").asFloat();
        item->setData(0, QuantityRole, quantity);
        item->setData(0, PriceRole, price);
        item->setData(0, DisPriceRole, disPrice);
        item->setText(ColQuantity, numbers::formatFixed(quantity, m_dm.QuantityFormat));
        item->setText(ColPrice, numbers::formatFixed(price, m_dm.MoneyFormat));
        item->setText(ColDisPrice, numbers::formatFixed(disPrice, m_dm.MoneyFormat));
        for (int c : {ColPresetPrice, ColPresetDisPrice, ColStock, ColLeft}) item->setText(c, zero);
        items << item;
    }
    LV_bot->clear();
    LV_bot->addTopLevelItems(items);
    return true;
}

bool TFmjudgesendepro::CheckLineStock() {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT SUM(fwhnow) as myfwhnow,Min(fEachPrice) as myfEachPrice,Min(fdisPrice) as myfdisPrice "
        "FROM qdhproductinfo WHERE sNo=:asNo");
    for (int i = 0; i < LV_bot->topLevelItemCount(); ++i) {
        QTreeWidgetItem& item = *LV_bot->topLevelItem(i);
        q.Close();
        q.param(u"asNo") = item.text(ColProductNo);
        if (!q.tryOpen(sales::msg::ShipStockReadFailed, this)) return false;
        if (q.Eof()) continue;
        // Each line against the product's whole stock by itself, compared at the precisions the
        // figures are stored with: the cells' formats may round a quantity of 2.5 to "3".
        const double stock = q.field(u"myfwhnow").asFloat();
        const double left =
            numbers::roundTo(stock - item.data(0, QuantityRole).toDouble(), numbers::QuantityDecimals);
        item.setText(ColStock, numbers::formatFixed(stock, m_dm.QuantityFormat));
        item.setText(ColLeft, numbers::formatFixed(left, m_dm.QuantityFormat));
        if (left <= 0) {
            setCellImage(item, ColLeft, WarningImage);
            item.setText(ColWarning, left < 0 ? QStringLiteral("库存不足") : QStringLiteral("库存用完"));
        }
        const struct {
            const char16_t* field;
            int role, shown, flagged;
        } prices[] = {{u"myfEachPrice", PriceRole, ColPresetPrice, ColPrice},
                      {u"myfdisPrice", DisPriceRole, ColPresetDisPrice, ColDisPrice}};
        for (const auto& p : prices) {
            const double preset = q.field(QStringView(p.field)).asFloat();
            item.setText(p.shown, numbers::formatFixed(preset, m_dm.MoneyFormat));
            if (numbers::roundTo(preset, numbers::UnitPriceDecimals) >
                numbers::roundTo(item.data(0, p.role).toDouble(), numbers::UnitPriceDecimals))
                setCellImage(item, p.flagged, PriceImage);
        }
    }
    return true;
}

void TFmjudgesendepro::LV_MainClick() {
    const QList<QTreeWidgetItem*> selected = LV_Main->selectedItems();
    if (selected.isEmpty()) {
        LV_bot->clear();
        return;
    }
    ui::BusyCursor busy;
    if (LoadBillLines(selected.first()->data(ColState, Qt::UserRole).toLongLong())) CheckLineStock();
}

QTreeWidgetItem* TFmjudgesendepro::selectedBill(bool release) {
    const QList<QTreeWidgetItem*> selected = LV_Main->selectedItems();
    if (selected.isEmpty()) {
        ui::Dialogs::show(this, sales::msg::ShipNoRow);
        return nullptr;
    }
    if (selected.size() > 1) {
        ui::Dialogs::show(this, release ? sales::msg::ShipReleaseSeveral : sales::msg::ShipRevokeSeveral);
        return nullptr;
    }
    return selected.first();
}

bool TFmjudgesendepro::decide(QTreeWidgetItem& item, Mode mode) {
    {
        ui::BusyCursor busy;
        if (!SetBillRelease(item.data(ColState, Qt::UserRole).toLongLong(), mode)) return false;
    }
    // The row stays where it is until the next reload.
    showState(item, mode);
    tell(item, mode);
    return true;
}

void TFmjudgesendepro::tell(const QTreeWidgetItem& item, Mode mode) {
    const QString recipients = Edt_RemdSenPro->text().trimmed();
    if (!CHB_AutoMsgRmd->isChecked() || recipients.isEmpty()) return;
    const QString tag =
        mode == Released ? QStringLiteral("[同意发货] 销售单") : QStringLiteral("[不可发货] 销售单");
    const QString text = m_dm.helpers().now().toString(QStringLiteral("yy-MM-dd")) + tag + item.text(ColNo) +
                         QStringLiteral(" ") + item.text(ColBuyer);
    m_dm.dmNormal().SendMessageToUsers(text, recipients, -1, -2);
}

bool TFmjudgesendepro::SBtn_CanSendProClick() {
    QTreeWidgetItem* item = selectedBill(true);
    return item && decide(*item, Released);
}

bool TFmjudgesendepro::SBtn_UnCanSendProClick() {
    QTreeWidgetItem* item = selectedBill(false);
    if (!item) return false;
    double shipped = item->data(ColState, ShippedRole).toDouble();
    // Asked on the quantity shipped as read; a stock-out stored since asks again on the new one.
    for (;;) {
        if (shipped > 0 && !ui::Dialogs::ask(this, sales::msg::ShipAskRevokeShipped)) return false;
        bool meanwhile = false;
        bool done = false;
        {
            ui::BusyCursor busy;
            done = WithdrawBillRelease(item->data(ColState, Qt::UserRole).toLongLong(), shipped, meanwhile);
        }
        item->setData(ColState, ShippedRole, shipped);
        if (done) break;
        if (!meanwhile) return false;
    }
    showState(*item, Unreleased);
    tell(*item, Unreleased);
    return true;
}

void TFmjudgesendepro::SBtn_ShowUnSendClick(bool down) {
    SBtn_ShowUnSend->setChecked(down);
    Pnl_Unsendpro->setVisible(down);
    SBtn_CanSendPro->setEnabled(!down);
    ui::BusyCursor busy;
    LoadBills(QString(), down ? Released : Unreleased);
}

void TFmjudgesendepro::SBtn_RefreshClick() {
    ui::BusyCursor busy;
    LoadBills(QString(), currentMode());
}

void TFmjudgesendepro::SBtn_ListSearchClick() {
    const QString text = Edit_Search->text().trimmed();
    if (text.isEmpty()) {
        ui::Dialogs::show(this, sales::msg::ShipNeedSearch);
        Edit_Search->setFocus();
        return;
    }
    ui::BusyCursor busy;
    LoadBills(text, currentMode());
}

void TFmjudgesendepro::showRecipients(bool on) {
    Edt_RemdSenPro->setVisible(on);
    SBtn_GetMsgLmLit->setVisible(on);
}

void TFmjudgesendepro::CHB_AutoMsgRmdClick(bool on) {
    showRecipients(on);
    m_dm.WriteRegString(AutoMessageKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFmjudgesendepro::SBtn_GetMsgLmLitClick() {
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(Edt_RemdSenPro->text(), 0, NoRestriction, QString(), chosen, this);
    Edt_RemdSenPro->setText(chosen);
    m_dm.WriteRegString(RecipientsKey, chosen.trimmed());
}
