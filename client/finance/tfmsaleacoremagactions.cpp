// The dashboard's actions: new and edit of the lower records, the refresh and closing after a saved
// editor, the shipping approval with its message, the manual closing of stock-in vouchers, the
// debt summary and the product lines of a bill with their stock.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>

#include "billconditions.h"
#include "busycursor.h"
#include "dashboardmessages.h"
#include "dashboardviews.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "media/sharedimages.h"
#include "query/numbers.h"
#include "query/tclientquery.h"
#include "tfmsaleacoremag.h"
#include "wireerror.h"

namespace {

constexpr int AddRight = 11, EditRight = 12, ShipWithoutStockRight = 3, ApprovalRight = 4;
constexpr int StockOutModule = 6072, SaleBillModule = 6025, StockInModule = 6071;
constexpr int ActionIconSize = 22;
constexpr int ActionReleased = 9, ActionBlocked = 2, ActionTotal = 5, ActionStockMark = 42;
// The editor's result for a saved record.
constexpr int EditorSaved = 1;
const QString AutoMessageKey = QStringLiteral("qdsaleysfhtx");
const QString RecipientsKey = QStringLiteral("qdsaleysfhtxem");

const QIcon& actionIcon(int index, int size) {
    static QHash<qint64, QIcon> icons;
    const qint64 key = qint64(index) * 1000 + size;
    auto it = icons.find(key);
    if (it == icons.end()) it = icons.insert(key, QIcon(SharedImages::pixmap(index, size)));
    return *it;
}

void actionImage(QTreeWidgetItem& item, int column, int index, int size) {
    if (column < 0) return;
    item.setData(column, SharedImages::ImageRole, index);
    item.setIcon(column, actionIcon(index, size));
}

qint64 actionCents(double v) {
    return std::llround(v * 100);
}

QString actionMoney(double v) {
    return numbers::formatFixed(v, numbers::MoneyDecimals);
}

struct AddRefusal {
    int code;
    const char* noRight;
    const char* emptyList;  // "" not tested
};

// What a new record of each lower module says without its add right or without an upper record.
constexpr AddRefusal AddRefusals[] = {
    {6079, "您没有被授权[销售收款]管理权限，请到辅助系统之用户授权",
     "您还没有开【销售单】，所以没有应收款，请先到销售管里之【销售单】模块开销售单，再到此处刷新显示后，操作"
     "收款"},
    {6073, "您没有被授权[销售开票]管理权限，请到辅助系统之用户授权",
     "您还没有开【销售单】，所以不能开票，请先到销售管里之【销售单】模块开销售单，再到此处刷新显示后，操作开"
     "票"},
    {6072, "您没有被授权[出库单]管理权限，请到辅助系统之用户授权",
     "您还没有开【销售单】，所以没有应发货，请先到销售管里之【销售单】模块开销售单，再到此处刷新显示后，操作"
     "出库"},
    {6031, "您没有被授权帐户[其他收支明细]管理权限，请到辅助系统之用户授权",
     "您还没有开【入库单】，所以没有应付款，请先到仓库管里之【入库单】模块开入库单，再到此处刷新显示后，操作"
     "付款"},
    {7005, "您没有被授权[销售合同结算]管理权限，请到辅助系统之用户授权", ""},
    {7017, "您没有被授权[采购合同结算]管理权限，请到辅助系统之用户授权", ""},
};

const AddRefusal* addRefusal(int code) {
    for (const AddRefusal& r : AddRefusals)
        if (r.code == code) return &r;
    return nullptr;
}

// Product-line columns of LV_botProlist.
enum LineColumn { LineNo, LineName, LineSpec, LineModel, LineUnshipped, LineStock, LineRemainder, LineNote };

}  // namespace

void TFmsaleacoremag::connectActions() {
    for (QToolButton* b : {Lbl_Sbtn_New, Sbtn_New, SBtn_NewTop})
        connect(b, &QToolButton::clicked, this, &TFmsaleacoremag::SBtn_NewTopClick);
    for (QToolButton* b : {Lbl_SBtn_Edit, SBtn_Edit})
        connect(b, &QToolButton::clicked, this, &TFmsaleacoremag::SBtn_EditClick);
    connect(LV_Bottom, &QTreeWidget::itemDoubleClicked, this, [this] { LV_BottomDblClick(); });
    connect(SBtn_CanSendPro, &QToolButton::clicked, this, &TFmsaleacoremag::SBtn_CanSendProMouseUp);
    connect(PMN_CanSendPro_Ok, &QAction::triggered, this, &TFmsaleacoremag::PMN_CanSendPro_OkClick);
    connect(PMN_CanSendPro_No, &QAction::triggered, this, &TFmsaleacoremag::PMN_CanSendPro_NoClick);
    connect(CHB_AutoMsgRmd, &QCheckBox::clicked, this, &TFmsaleacoremag::CHB_AutoMsgRmdClick);
    connect(SBtn_GetMsgLmLit, &QToolButton::clicked, this, &TFmsaleacoremag::SBtn_GetMsgLmLitClick);
    connect(SBtn_CompInPro, &QToolButton::clicked, this, &TFmsaleacoremag::SBtn_CompInProClick);
    connect(ChB_QkSumSalebill, &QCheckBox::clicked, this, &TFmsaleacoremag::ChB_QkSumSalebillClick);
    // The page bar switches the stack itself (buildLowerPart); the fill follows the user's switch.
    connect(Pctrl_BotTabs, &QTabBar::currentChanged, this, &TFmsaleacoremag::Pctrl_BotChange);
}

void TFmsaleacoremag::showActionControls() {
    const bool receivables = ListCode == dashboard::Receivables;
    SBtn_CanSendPro->setVisible(receivables);
    ChB_QkSumSalebill->setVisible(receivables);
    CHB_AutoMsgRmd->setVisible(receivables);
    if (receivables) {
        const QSignalBlocker block(CHB_AutoMsgRmd);
        CHB_AutoMsgRmd->setChecked(m_dm.ReadRegString(AutoMessageKey) == QStringLiteral("1"));
        Edt_RemdSenPro->setText(m_dm.ReadRegString(RecipientsKey));
    }
    Edt_RemdSenPro->setVisible(receivables && CHB_AutoMsgRmd->isChecked());
    SBtn_GetMsgLmLit->setVisible(receivables && CHB_AutoMsgRmd->isChecked());
    SBtn_CompInPro->setVisible(ListCode == dashboard::StockInToPay);
    Lbl_Sbtn_New->setVisible(!NoRelated);
    Lbl_SBtn_Edit->setVisible(!NoRelated);
}

QTreeWidgetItem* TFmsaleacoremag::selectedUpper() const {
    const QList<QTreeWidgetItem*> selected = LV_Main->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TFmsaleacoremag::showBottomPage(int page) {
    LV_botProlist->setProperty("Tag", 1);
    Pctrl_BotTabs->setCurrentIndex(page);
    Pctrl_Bot->setCurrentIndex(page);
    LV_botProlist->setProperty("Tag", 0);
}

bool TFmsaleacoremag::mayAddTo(const QTreeWidgetItem& upper) {
    if (ListCode == dashboard::Receivables && TabCtr_CenterBottom->currentIndex() == 1 &&
        upper.text(mainColumn(QStringLiteral("可否开票"))) == QStringLiteral("不可开票")) {
        ui::Dialogs::show(this, finance::msg::DashboardNoInvoice);
        return false;
    }
    if (ListCode == dashboard::ToShip || ListCode == dashboard::StockInToPay) {
        for (int c = 0; c < upper.columnCount(); ++c)
            if (cellImage(upper, c) == ActionBlocked) {
                ui::Dialogs::show(this, ListCode == dashboard::ToShip ? finance::msg::DashboardNoShip
                                                                      : finance::msg::DashboardNoPay);
                return false;
            }
    }
    return true;
}

void TFmsaleacoremag::SBtn_NewTopClick() {
    if (NoRelated) return;
    const AddRefusal* refusal = addRefusal(RelatedCode);
    if (!RightsCheck::granted(RelatedRights.value(RelatedCode), AddRight)) {
        ui::Dialogs::show(
            this, finance::msg::DashboardNoAddRight,
            {refusal ? QString::fromUtf8(refusal->noRight) : QStringLiteral("您没有被授权此管理权限")});
        return;
    }
    if (refusal && *refusal->emptyList && LV_Main->topLevelItemCount() <= 1) {
        m_dm.dmNormal().ConfirmHint(QString::fromUtf8(refusal->emptyList), TdmNormal::RightsHintId, this);
        return;
    }
    QTreeWidgetItem* upper = selectedUpper();
    if (RelatedCode == StockOutModule && upper && rowId(*upper) > 0) {
        // The voucher ships the selected bill, so its lines are the ones to test.
        const std::optional<bool> shortage = HasStockShortage(rowId(*upper));
        if (!shortage) return;
        if (*shortage) {
            if (!RightsCheck::granted(m_dm.GetModuleRights(StockOutModule), ShipWithoutStockRight)) {
                ui::Dialogs::show(this, finance::msg::DashboardShortNoRight);
                return;
            }
            if (!ui::Dialogs::ask(this, finance::msg::DashboardShortAsk)) return;
        }
    }
    if (!upper) {
        ui::Dialogs::show(this, finance::msg::DashboardNoUpperRow);
        return;
    }
    if (!mayAddTo(*upper)) return;
    showBottomPage(0);
    const qint64 upperId = rowId(*upper);
    if (upperId > 0) openRelatedEditor(upperId, 0, MainCode);
}

void TFmsaleacoremag::LV_BottomDblClick() {
    if (NoRelated) return;
    QTreeWidgetItem* upper = selectedUpper();
    const QList<QTreeWidgetItem*> lower = LV_Bottom->selectedItems();
    if (!upper && lower.isEmpty()) {
        ui::Dialogs::show(this, finance::msg::DashboardNoRow);
        return;
    }
    const qint64 upperId = upper ? rowId(*upper) : 0;
    if (!lower.isEmpty() && rowId(*lower.first()) > 0) {
        if (!m_dm.HasRight(RelatedRights.value(RelatedCode), EditRight, 0, this)) return;
        if (upperId > 0) openRelatedEditor(upperId, rowId(*lower.first()), MainCode);
        return;
    }
    if (!m_dm.HasRight(RelatedRights.value(RelatedCode), AddRight, 0, this)) return;
    if (upper && !mayAddTo(*upper)) return;
    if (upperId > 0) openRelatedEditor(upperId, 0, MainCode);
}

void TFmsaleacoremag::SBtn_EditClick() {
    if (NoRelated) return;
    if (!m_dm.HasRight(RelatedRights.value(RelatedCode), EditRight, 0, this)) return;
    const QList<QTreeWidgetItem*> lower = LV_Bottom->selectedItems();
    if (lower.isEmpty() || rowId(*lower.first()) <= 0) {
        ui::Dialogs::show(this, finance::msg::DashboardNoLowerRow);
        return;
    }
    QTreeWidgetItem* upper = selectedUpper();
    openRelatedEditor(upper ? qMax<qint64>(0, rowId(*upper)) : 0, rowId(*lower.first()), MainCode);
}

void TFmsaleacoremag::openRelatedEditor(qint64 upperId, qint64 recordId, int sourceCode) {
    const int result = m_dm.OpenModule(int(upperId), m_dm.CurrentUserId, m_dm.CurrentUserName, RelatedCode,
                                       int(recordId), QString(), QString(), sourceCode, 0, 1, 0);
    if (result >= EditorSaved && upperId > 0) refreshAfterEditor(upperId);
}

void TFmsaleacoremag::refreshAfterEditor(qint64 upperId) {
    if (NoRelated || upperId <= 0) return;
    ui::BusyCursor busy;
    relatedOf(upperId);
    int row = -1;
    for (int i = 0; i < LV_Main->topLevelItemCount() && row < 0; ++i)
        if (rowId(*LV_Main->topLevelItem(i)) == upperId) row = i;
    if (row >= 0 && (ListCode == dashboard::Receivables || ListCode == dashboard::ToShip)) {
        RefreshMainRow(*LV_Main, MainFields, row, upperId, ListCode);
        CompleteSaleBillIfSettled(upperId);
        if (ListCode == dashboard::ToShip) {
            QTreeWidgetItem* item = LV_Main->topLevelItem(row);
            item->setText(0, QStringLiteral("已开出库单"));
            actionImage(*item, 0, 6, ActionIconSize);
            widenColumns(*LV_Main);
        }
    } else if (row >= 0 && ListCode == dashboard::StockInToPay) {
        RefreshMainRow(*LV_Main, MainFields, row, upperId, ListCode);
        CompleteStockInIfPaid(upperId);
    }
    const int last = LV_Main->topLevelItemCount() - 1;
    if (last > 0 && rowId(*LV_Main->topLevelItem(last)) == TotalRowId) {
        delete LV_Main->takeTopLevelItem(last);
        AddTotalRow(*LV_Main, ListCode);
    }
}

void TFmsaleacoremag::RefreshMainRow(QTreeWidget& list, const QString& fields, int row, qint64 id,
                                     int listCode) {
    QTreeWidgetItem* item = list.topLevelItem(row);
    if (!item) return;
    const QString table =
        listCode == dashboard::StockInToPay ? QStringLiteral("tlInpoProMang") : QStringLiteral("tlsalebill");
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT iID,") + fields + dashboard::extraColumns(MainCode, m_dataVersion) +
            QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(finance::msg::DashboardRowReadFailed, this) || q.Eof()) return;
    m_today = m_dm.helpers().today();
    const QStringList entries = dashboard::entries(fields);
    for (int k = 1; k < entries.size() && k < item->columnCount(); ++k) {
        const QString name = dashboard::columnName(entries.at(k));
        const ClientField& f = q.field(k + 1);
        const QChar kind = name.isEmpty() ? QChar() : name.at(0).toLower();
        if (kind == u'f') {
            item->setText(k, actionMoney(f.isNull() ? 0 : f.asFloat()));
        } else if (kind == u'd') {
            const QDateTime at = f.asDateTime();
            item->setText(k, at.isValid() && at.date() > QDate(1899, 12, 31)
                                 ? at.date().toString(QStringLiteral("yyyy-MM-dd"))
                                 : QString());
        } else {
            item->setText(k, f.asString());
        }
    }
    for (int c = 1; c < item->columnCount(); ++c) actionImage(*item, c, -1, ActionIconSize);
    markRow(*item, q);
}

bool TFmsaleacoremag::CompleteSaleBillIfSettled(qint64 id) {
    // Test and write in one statement: a receipt removed meanwhile keeps the bill open.
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = billconditions::completeSettledBill();
    q.param(u"aiID") = id;
    try {
        q.ExecSQL();
    } catch (const WireError&) {
        return false;
    }
    return q.RowsAffected() > 0;
}

bool TFmsaleacoremag::CompleteStockInIfPaid(qint64 id) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT SUM(fMoney) as mypmon FROM tlInpoProMang WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(finance::msg::DashboardVoucherAmountFailed, this)) return false;
    const double amount = q.Eof() ? 0 : q.field(u"mypmon").asFloat();
    q.Close();
    q.SQL = QStringLiteral(
        "SELECT SUM(fexmoney) as mypmon FROM tlledmielit WHERE sHabitus='已支出' AND iFK6071=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(finance::msg::DashboardVoucherPaidFailed, this)) return false;
    const double paid = q.Eof() ? 0 : q.field(u"mypmon").asFloat();
    q.Close();
    // Done when paid to the cent; an overpaid voucher stays open.
    if (actionCents(paid) != actionCents(amount)) return false;
    TClientQuery w(m_dm.dmNormal().pool());
    w.SQL = QStringLiteral("UPDATE tlInpoProMang SET sAlPay=:asAlPay WHERE iID=:aiID");
    w.param(u"asAlPay") = QStringLiteral("付款完成");
    w.param(u"aiID") = id;
    if (!w.tryExecSQL(finance::msg::DashboardVoucherCloseFailed, this)) return false;
    return w.RowsAffected() > 0;
}

// ---- Shipping approval and its message ----

void TFmsaleacoremag::SBtn_CanSendProMouseUp() {
    PMN_CanSendPro->popup(SBtn_CanSendPro->mapToGlobal(QPoint(0, SBtn_CanSendPro->height())));
}

bool TFmsaleacoremag::SetShipApproval(qint64 id, int mode) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("UPDATE tlsalebill SET sAlProd=:asAlProd WHERE iID=:aiID");
    q.param(u"asAlProd") = mode == 0 ? QStringLiteral("同意发货") : QStringLiteral("不可发货");
    q.param(u"aiID") = id;
    if (!q.tryExecSQL(finance::msg::DashboardApprovalFailed, this)) return false;
    // A bill another client deleted meanwhile: nothing was approved, and nobody is told so.
    if (q.RowsAffected() < 1) {
        ui::Dialogs::show(this, finance::msg::DashboardApprovalFailed);
        return false;
    }
    return true;
}

void TFmsaleacoremag::approve(int mode) {
    if (!m_dm.HasRight(m_dm.GetModuleRights(SaleBillModule), ApprovalRight, 0, this)) return;
    const QList<QTreeWidgetItem*> selected = LV_Main->selectedItems();
    if (selected.isEmpty()) {
        ui::Dialogs::show(this, finance::msg::DashboardNoLowerRow);
        return;
    }
    if (selected.size() > 1) {
        ui::Dialogs::show(this, finance::msg::DashboardApproveSeveral);
        return;
    }
    QTreeWidgetItem& item = *selected.first();
    if (rowId(item) <= 0) return;
    {
        ui::BusyCursor busy;
        if (!SetShipApproval(rowId(item), mode)) return;
    }
    const int canShip = mainColumn(QStringLiteral("可否发货"));
    item.setText(canShip, mode == 0 ? QStringLiteral("同意发货") : QStringLiteral("不可发货"));
    actionImage(item, canShip, mode == 0 ? ActionReleased : ActionBlocked, ActionIconSize);
    PMN_CanSendPro_No->setEnabled(mode == 0);
    PMN_CanSendPro_Ok->setEnabled(mode != 0);
    const QString recipients = Edt_RemdSenPro->text().trimmed();
    if (!CHB_AutoMsgRmd->isChecked() || recipients.isEmpty()) return;
    const QString text =
        m_dm.helpers().now().toString(QStringLiteral("yy-MM-dd")) +
        (mode == 0 ? QStringLiteral("[同意发货] 销售单") : QStringLiteral("[不可发货] 销售单")) +
        item.text(0) + QStringLiteral(" ") + item.text(1);
    m_dm.dmNormal().SendMessageToUsers(text, recipients, -1, -2);
}

void TFmsaleacoremag::PMN_CanSendPro_OkClick() {
    approve(0);
}

void TFmsaleacoremag::PMN_CanSendPro_NoClick() {
    approve(1);
}

void TFmsaleacoremag::CHB_AutoMsgRmdClick() {
    const bool on = CHB_AutoMsgRmd->isChecked();
    Edt_RemdSenPro->setVisible(on);
    SBtn_GetMsgLmLit->setVisible(on);
    m_dm.WriteRegString(AutoMessageKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFmsaleacoremag::SBtn_GetMsgLmLitClick() {
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(Edt_RemdSenPro->text(), 0, -1, QString(), chosen, this);
    Edt_RemdSenPro->setText(chosen);
    m_dm.WriteRegString(RecipientsKey, chosen.trimmed());
}

// ---- Manual closing of stock-in vouchers ----

bool TFmsaleacoremag::SetPayState(const QString& state, qint64 id, const QString& voucherNo) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("UPDATE tlInpoProMang SET sAlPay=:asAlPay WHERE iID=:aiID");
    q.param(u"asAlPay") = state;
    q.param(u"aiID") = id;
    const QString label = voucherNo.isEmpty() ? QString::number(id) : voucherNo;
    try {
        q.ExecSQL();
    } catch (const WireError&) {
        ui::Dialogs::show(this, finance::msg::DashboardPayStateFailed, {label});
        return false;
    }
    if (q.RowsAffected() < 1) {
        ui::Dialogs::show(this, finance::msg::DashboardPayStateFailed, {label});
        return false;
    }
    return true;
}

void TFmsaleacoremag::SBtn_CompInProClick() {
    if (!m_dm.HasRight(m_dm.GetModuleRights(StockInModule), EditRight, 0, this)) return;
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i)  // list order
        if (QTreeWidgetItem* item = LV_Main->topLevelItem(i); item->isSelected() && rowId(*item) > 0)
            rows << item;
    if (rows.isEmpty()) {
        ui::Dialogs::show(this, finance::msg::DashboardNoVoucher);
        return;
    }
    const QString amount = rows.size() == 1 ? QStringLiteral("未付金额:") +
                                                  rows.first()->text(mainColumn(QStringLiteral("未付金额")))
                                            : QString();
    if (!ui::Dialogs::ask(this, finance::msg::DashboardAskClose, {amount})) return;
    int numberColumn = mainColumn(QStringLiteral("入库单编号"));
    if (numberColumn < 0) numberColumn = 1;
    {
        ui::BusyCursor busy;
        // Each voucher on its own: a failure names it and the others still close.
        for (QTreeWidgetItem* item : rows)
            SetPayState(QStringLiteral("付款完成"), rowId(*item), item->text(numberColumn));
    }
    SBtn_Refresh2Click();
}

// ---- Debt summary ----

QString TFmsaleacoremag::ApprovedUninvoiced(const QString& customer, const QString& salesperson) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
        "SELECT SUM(fRealTotalMoney-fwritinvo) as myywkpe FROM tlsalebill  WHERE (sCustom=:asCustom) AND "
        "(sEmSale=:asEmSale)  AND (sAlInvo='同意开票')  AND (shabitus='进行中')  AND "
        "(fRealTotalMoney>=fwritinvo) ");
    q.param(u"asCustom") = customer;
    q.param(u"asEmSale") = salesperson;
    try {
        q.Open();
    } catch (const WireError&) {
        return QString();
    }
    if (q.Eof() || q.field(0).isNull()) return QString();
    return actionMoney(q.field(0).asFloat());
}

void TFmsaleacoremag::FillDebtSummary(QTreeWidget& list) {
    ui::BusyCursor busy;
    BuildColumns(list,
                 QStringLiteral("销售状态,客户单位,销售单数,应收总额,已收总额,未收总额,已开票额,未开票额,"
                                "欠款率(%),业务员"),
                 QStringLiteral("68,280,80,80,80,80,80,80,98,68"));
    // One statement: the groups, each with what ApprovedUninvoiced gives its customer and salesperson
    // (myspkpe, Null where it reads nothing), so the server reads the open bills once per sum
    // through the index on the status and sends one answer.
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral(
                "SELECT g.sCustom,g.myxssl,g.myysze,g.mysdze,g.mywsze,g.myykpe,g.myywkpe,g.sEmSale,a.myspkpe "
                "FROM (SELECT sCustom,COUNT(iID) as myxssl,SUM(fRealTotalMoney) as myysze,SUM(fgetmoney) as "
                "mysdze,SUM(fungetmoney) as mywsze,SUM(fwritinvo) as myykpe,SUM(fRealTotalMoney-fwritinvo) "
                "as myywkpe,sEmSale FROM tlsalebill WHERE (shabitus='进行中') AND (") +
            billconditions::notFullyInvoiced() + QStringLiteral(" OR ") + billconditions::receivable() +
            QStringLiteral(
                ") GROUP BY sCustom,sEmSale,iFk6061,iFk6066) AS g LEFT JOIN (SELECT sCustom,sEmSale,"
                "SUM(fRealTotalMoney-fwritinvo) as myspkpe FROM tlsalebill WHERE (sAlInvo='同意开票') AND "
                "(shabitus='进行中') AND (fRealTotalMoney>=fwritinvo) GROUP BY sCustom,sEmSale) AS a ON "
                "(a.sCustom=g.sCustom AND a.sEmSale=g.sEmSale) ORDER BY g.mywsze DESC");
    if (!q.tryOpen(finance::msg::DashboardFillFailed, this)) return;
    QList<QTreeWidgetItem*> items;
    double totals[6] = {0, 0, 0, 0, 0, 0}, rates = 0;
    const QIcon& icon = actionIcon(0, ActionIconSize);
    for (; !q.Eof(); q.Next()) {
        double sums[6];
        for (int k = 0; k < 6; ++k) sums[k] = q.field(k + 1).isNull() ? 0 : q.field(k + 1).asFloat();
        const double rate = actionCents(sums[1]) == 0 ? 0 : sums[3] / sums[1] * 100;
        QStringList cells;
        cells.reserve(10);
        cells << QStringLiteral("进行中") << q.field(0).asString();
        // The bill count as the total row shows it, whole: "3", not "3.00".
        cells << numbers::formatFixed(sums[0], 0);
        for (int k = 1; k < 5; ++k) cells << actionMoney(sums[k]);
        // "未开票额" is the approved and not yet invoiced amount wherever that reads a value; the
        // total adds it as shown.
        if (const ClientField approved = q.field(8); !approved.isNull()) {
            cells << actionMoney(approved.asFloat());
            sums[5] = numbers::parse(cells.last()).value_or(0);
        } else {
            cells << actionMoney(sums[5]);
        }
        cells << actionMoney(rate) << q.field(7).asString();
        for (int k = 0; k < 6; ++k) totals[k] += sums[k];
        rates += rate;
        auto* item = new QTreeWidgetItem(cells);
        item->setData(0, RowDataRole, SummaryRowId);
        item->setData(0, SharedImages::ImageRole, 0);
        item->setIcon(0, icon);
        items << item;
    }
    q.Close();
    list.setUpdatesEnabled(false);
    list.addTopLevelItems(items);
    list.setUpdatesEnabled(true);
    QStringList cells{QStringLiteral("[合计]"), QStringLiteral("单位数：") + QString::number(items.size()),
                      numbers::formatFixed(totals[0], 0)};
    for (int k = 1; k < 6; ++k) cells << actionMoney(totals[k]);
    cells << (items.isEmpty() ? QString() : QStringLiteral("平均:") + actionMoney(rates / items.size()))
          << QString();
    auto* total = new QTreeWidgetItem(cells);
    total->setData(0, RowDataRole, TotalRowId);
    actionImage(*total, 0, ActionTotal, ActionIconSize);
    list.addTopLevelItem(total);
    // The status column's width leaves no room for "进行中" beside the picture: it grows to show it
    // whole rather than "进...".
    const int width = list.columnWidth(0);
    list.resizeColumnToContents(0);
    if (list.columnWidth(0) < width) list.setColumnWidth(0, width);
}

void TFmsaleacoremag::ChB_QkSumSalebillClick() {
    const bool on = ChB_QkSumSalebill->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_CanSendPro, SBtn_Refresh2, SBtn_NewTop,
                                                      CbB_SearchTxt, SBtn_ListSearch})
        w->setEnabled(!on);
    TabCtr_CenterBottom->setVisible(!on);
    Pnl_CenterBottom3->setVisible(!on);
    if (on) {
        LV_Main->clearSelection();
        CbB_SearchTxt->setEditText(QString());
        FillDebtSummary(*LV_Main);
        BuildColumns(*LV_Bottom, MainCaptions, MainWidths);
        return;
    }
    SBtn_Refresh2Click();
    LV_Bottom->clear();
    SetupView(TabCtr_CenterBottom->currentIndex() + 1);
}

void TFmsaleacoremag::summaryClick(const QTreeWidgetItem& item) {
    const QString customer = item.text(1);
    if (customer.trimmed().isEmpty()) return;
    // The name enters the search's LIKE patterns through the quoting helper.
    if (FillList(*LV_Bottom, customer, FillSearch, 0, MainCode, MainCondition, MainTable, MainFields))
        AddTotalRow(*LV_Bottom, ListCode);
}

// ---- Product lines of a bill and their stock ----

void TFmsaleacoremag::Pctrl_BotChange(int index) {
    if (LV_botProlist->property("Tag").toInt() == 1 || index < 0) return;
    QTreeWidgetItem* upper = selectedUpper();
    if (!upper || rowId(*upper) <= 0) return;
    if (index == 0)
        relatedOf(rowId(*upper));
    else
        fillProductPage(rowId(*upper));
}

void TFmsaleacoremag::fillProductPage(qint64 billId) {
    if (FillBillLines(*LV_botProlist, billId)) FillLineStock(*LV_botProlist);
}

bool TFmsaleacoremag::FillBillLines(QTreeWidget& list, qint64 billId) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT * FROM tlsaleprolit WHERE (iFK6025=:aiFK6025)");
    q.param(u"aiFK6025") = billId;
    if (!q.tryOpen(finance::msg::DashboardLinesFailed, this)) return false;
    BuildColumns(
        list,
        QStringLiteral("产品编号,名称,规格,型号,未出库数,库存(全仓库),出库后库余,") + QStringLiteral("备注"),
        QStringLiteral("120,180,90,90,78,85,80,100"));
    QList<QTreeWidgetItem*> items;
    for (; !q.Eof(); q.Next()) {
        auto* item = new QTreeWidgetItem(
            QStringList{q.field(u"sNo").asString(), q.field(u"sName").asString(),
                        q.field(u"specif").asString(), q.field(u"smodel").asString(),
                        numbers::formatFixed(q.field(u"funProCout").asFloat(), m_dm.QuantityFormat),
                        QStringLiteral("0"), QStringLiteral("0"), QString()});
        item->setData(0, RowDataRole, q.field(u"iID").asInteger());
        items << item;
    }
    list.addTopLevelItems(items);
    return true;
}

bool TFmsaleacoremag::FillLineStock(QTreeWidget& list) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT SUM(fwhnow) as myfwhnow FROM qdhproductinfo WHERE sNo=:asNo");
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list.topLevelItem(i);
        q.param(u"asNo") = item->text(LineNo);
        if (!q.tryOpen(finance::msg::DashboardStockFailed, this)) return false;
        const double stock = q.Eof() || q.field(0).isNull() ? 0 : q.field(0).asFloat();
        q.Close();
        const double rest = stock - numbers::parse(item->text(LineUnshipped)).value_or(0);
        item->setText(LineStock, numbers::formatFixed(stock, m_dm.QuantityFormat));
        item->setText(LineRemainder, numbers::formatFixed(rest, m_dm.QuantityFormat));
        item->setData(LineRemainder, Qt::UserRole, rest);
        // Quantities compare at 0.0001.
        const qint64 tenThousandths = std::llround(rest * 10000);
        if (tenThousandths <= 0) {
            actionImage(*item, LineRemainder, ActionStockMark, SharedImages::Small);
            item->setText(LineNote,
                          tenThousandths < 0 ? QStringLiteral("库存不足") : QStringLiteral("库存用完"));
        }
    }
    return true;
}

std::optional<bool> TFmsaleacoremag::HasStockShortage(qint64 billId) {
    QTreeWidget lines;
    if (!FillBillLines(lines, billId) || !FillLineStock(lines)) return std::nullopt;
    for (int i = 0; i < lines.topLevelItemCount(); ++i)
        if (std::llround(lines.topLevelItem(i)->data(LineRemainder, Qt::UserRole).toDouble() * 10000) < 0)
            return true;
    return false;
}
