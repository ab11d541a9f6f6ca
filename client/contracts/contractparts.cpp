// The contract editor's parties, product lines, audit lock, figures and notices (TFmEdittjCon).
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "booking/moneyamount.h"
#include "busycursor.h"
#include "contractmessages.h"
#include "dm/recordservices.h"
#include "dm/savedtag.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linemessages.h"
#include "lines/linestore.h"
#include "lines/linetables.h"
#include "lookup/categorycombo.h"
#include "pickers/commonpicks.h"
#include "query/clientbatch.h"
#include "query/sqlquote.h"
#include "query/tmyclientquery.h"
#include "tfmedittjcon.h"
#include "wireerror.h"

namespace {

const QString AuditedMark = QStringLiteral("已审核");
const QString NotAuditedMark = QStringLiteral("未审核");
const QString InProgressFilter = QStringLiteral(" (shabitus='进行中') AND ");

QString twoDecimals(double value) {
    return QString::number(booking::cents(value), 'f', 2);
}

// Double clicks on the figures line count the figures again.
class FiguresDoubleClick : public QObject {
public:
    FiguresDoubleClick(TFmEdittjCon& form, QObject* parent) : QObject(parent), m_form(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) m_form.RecalcGrossProfit();
        return QObject::eventFilter(watched, event);
    }

private:
    TFmEdittjCon& m_form;
};

// The business party of a picked row, by the returned columns' positions.
struct PartySide {
    const char16_t* name;
    const char16_t* address;
    const char16_t* phone;
    const char16_t* fax;
    const char16_t* bank;
    const char16_t* account;
    const char16_t* taxNo;
    const char16_t* representative;
};
constexpr PartySide SideA{u"sConCompany", u"sConCompAddr", u"sConCompPho", u"sConCompFax",
                          u"sBankNameJF", u"sBankNoJF",    u"sTaxNoJF",    u"sConsignRepresent"};
constexpr PartySide SideB{u"sServiceCompany", u"sSerCompAddr", u"sSerCompPho", u"sSerCompFax",
                          u"sBankNameYF",     u"sBankNoYF",    u"sTaxNoYF",    u"sServiceRepresent"};

// Where a picked party's columns go on its side; the representative's column where the pick returns it.
QList<PickedField> partyFields(const PartySide& side, int dataVersion, int representative) {
    QList<PickedField> into{{0, side.name}, {2, side.address}, {3, side.phone}, {4, side.fax}};
    // The bank columns come with data version 1006.
    if (dataVersion > 1005)
        into << PickedField{5, side.bank} << PickedField{6, side.account} << PickedField{7, side.taxNo};
    if (representative >= 0) into << PickedField{representative, side.representative};
    return into;
}

}  // namespace

void TFmEdittjCon::createPartsControls() {
    SBtn_ConCompany = FormWidgets::button("SBtn_ConCompany", "...", Pnl_Print);
    SBtn_ServiceConpany = FormWidgets::button("SBtn_ServiceConpany", "...", Pnl_Print);
    SBtn_sMarketmiss = FormWidgets::button("SBtn_sMarketmiss", "...", Pnl_Print);
    SBtn_GetMsgLmLit = FormWidgets::button("SBtn_GetMsgLmLit", "...", Pnl_Print);
    for (QPushButton* b : {SBtn_ConCompany, SBtn_ServiceConpany, SBtn_sMarketmiss, SBtn_GetMsgLmLit})
        b->setFixedWidth(28);
    SBtn_ConCompany->setToolTip(QStringLiteral("选择甲方"));
    SBtn_ServiceConpany->setToolTip(QStringLiteral("选择乙方"));
    SBtn_sJudge = FormWidgets::button("SBtn_sJudge", "审核锁定", Pnl_Print);
    SBtn_UnsJudge = FormWidgets::button("SBtn_UnsJudge", "解锁审核", Pnl_Print);
    Img_UnsJudge = FormWidgets::label("Img_UnsJudge", "未审核", Pnl_Print);
    Img_UnsJudge->setStyleSheet(QStringLiteral("color: #808080; font-weight: bold;"));
    SBtn_ProSav = FormWidgets::button("SBtn_ProSav", "保存产品", Pnl_Print);
    SBtn_AddSelCh = FormWidgets::button("SBtn_AddSelCh", "从报价单导入", Pnl_Print);
    SBtn_InportFromSaleBill = FormWidgets::button("SBtn_InportFromSaleBill", "从销售单导入", Pnl_Print);
    SBtn_InportFromConBuy = FormWidgets::button("SBtn_InportFromConBuy", "从销售合同导入", Pnl_Print);
    CHB_showzkj = FormWidgets::checkBox("CHB_showzkj", "不显折扣价", Pnl_Print);
    CHB_showzkj->hide();
    Lbl_ProMoney = FormWidgets::label("Lbl_ProMoney", "0", Pnl_Print);
    Lbl_fbusinmoney = FormWidgets::label("Lbl_fbusinmoney", "0", Pnl_Print);
    Lbl_fGrossprofit = FormWidgets::label("Lbl_fGrossprofit", "0", Pnl_Print);
    for (QLabel* l : {Lbl_ProMoney, Lbl_fbusinmoney, Lbl_fGrossprofit}) l->hide();
}

void TFmEdittjCon::connectPartsControls() {
    connect(SBtn_ConCompany, &QPushButton::clicked, this, &TFmEdittjCon::SBtn_ConCompanyClick);
    connect(SBtn_ServiceConpany, &QPushButton::clicked, this, &TFmEdittjCon::SBtn_ServiceConpanyClick);
    connect(SBtn_sMarketmiss, &QPushButton::clicked, this, &TFmEdittjCon::SBtn_sMarketmissClick);
    connect(SBtn_ProSav, &QPushButton::clicked, this, &TFmEdittjCon::SBtn_ProSavClick);
    connect(SBtn_AddSelCh, &QPushButton::clicked, this, &TFmEdittjCon::SBtn_AddSelChClick);
    connect(SBtn_InportFromSaleBill, &QPushButton::clicked, this,
            &TFmEdittjCon::SBtn_InportFromSaleBillClick);
    connect(SBtn_InportFromConBuy, &QPushButton::clicked, this, &TFmEdittjCon::SBtn_InportFromConBuyClick);
    connect(CHB_showzkj, &QCheckBox::clicked, this, &TFmEdittjCon::CHB_showzkjClick);
    connect(SBtn_sJudge, &QPushButton::clicked, this, &TFmEdittjCon::SBtn_sJudgeClick);
    connect(SBtn_UnsJudge, &QPushButton::clicked, this, &TFmEdittjCon::SBtn_UnsJudgeClick);
    connect(SBtn_GetMsgLmLit, &QPushButton::clicked, this, &TFmEdittjCon::SBtn_GetMsgLmLitClick);
    connect(CHB_AutoMsgRmd, &QCheckBox::clicked, this, &TFmEdittjCon::CHB_AutoMsgRmdClick);
    Lbl_Con_MlR->installEventFilter(new FiguresDoubleClick(*this, Lbl_Con_MlR));
    FramEditSelPro1->bindings.SBtn_AddProClick = [this] { FramEditSelPro1SBtn_AddProClick(); };
    FramEditSelPro1->bindings.SBtn_DelClick = [this] { FramEditSelPro1SBtn_DelClick(); };
}

QString TFmEdittjCon::contractDate() const {
    return value(u"dDate").toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// ---- Parties ----

void TFmEdittjCon::SBtn_ConCompanyClick() {
    if (sales())
        pickBusinessParty(true);
    else
        pickOwnCompany(true);
}

void TFmEdittjCon::SBtn_ServiceConpanyClick() {
    if (sales())
        pickOwnCompany(false);
    else
        pickBusinessParty(false);
}

void TFmEdittjCon::pickBusinessParty(bool sideA) {
    QString title = sideA ? QStringLiteral("选择甲方") : QStringLiteral("选择乙方");
    QString filter;
    if (dm().OwnCustomersOnly != 0) {
        // Companies the user serves or entered, the name matched whole inside either people list.
        const QString& user = dm().CurrentUserName;
        title = QStringLiteral("我的业务单位");
        filter = QStringLiteral(" (") + sqlquote::peopleListMatch(QStringLiteral("sResponPeople"), user) +
                 QStringLiteral(" OR ") + sqlquote::peopleListMatch(QStringLiteral("sWritePeople"), user) +
                 QStringLiteral(") AND  ");
    }
    const PartyChoice choice =
        PickIntoFields({.pick = {.table = sales() ? 6061 : 7002,
                                 .columns = {{"sName", "单位名称", 150},
                                             {"sNo", "单位编号", 104},
                                             {"sAddress", "地址", 200},
                                             {"sPhone", "电话", 105},
                                             {"sFax", "传真", 105},
                                             {"sBankName", "开户行", 105},
                                             {"sBankNo", "账号", 105},
                                             {"sTaxNo", "税号", 105},
                                             {"sMainlm", "主联系人", 68},
                                             {"sResponPeople", "业务员", 68},
                                             {"sWritePeople", "客服", 68},
                                             {"sSpelling", "助记码", 50}},
                                 .returns = {0, 1, 2, 3, 4, 5, 6, 7, 8},
                                 .maxChoices = 1,
                                 .title = title,
                                 .filter = filter,
                                 .caller = TableCode()},
                        .into = partyFields(sideA ? SideA : SideB, dm().DataVersion, 8)});
    // The party is linked by its kind; the other kinds' links are cleared.
    if (choice && QList<int>{6061, 6066, 7002}.contains(choice.kind))
        for (int link : {6061, 6066, 7002})
            setValue(QStringLiteral("iFk%1").arg(link), link == choice.kind ? choice.id : -1);
    setWindowTitle(QStringLiteral("编辑") + ContractKind() +
                   (sideA ? QStringLiteral(" 甲方：") + partyA() : QStringLiteral(" 乙方：") + partyB()));
}

void TFmEdittjCon::pickOwnCompany(bool sideA) {
    PartyPick pick{.pick = {.table = 6063,
                            .columns = {{"sName", "单位名称", 150},
                                        {"sNo", "单位编号", 104},
                                        {"sAddoffice", "地址", 200},
                                        {"sPhone", "电话", 105},
                                        {"sFax", "传真", 105},
                                        {"sBankBase", "开户行", 105},
                                        {"sBankNoBase", "账号", 105},
                                        {"sValueadtaxNo", "税号", 105}},
                            .returns = {0, 1, 2, 3, 4, 5, 6, 7},
                            .maxChoices = 1,
                            .title = sideA ? QStringLiteral("选择甲方") : QStringLiteral("选择乙方"),
                            .filter = QStringLiteral(" (sSortNo LIKE '00%') AND "),
                            .caller = TableCode()},
                   .into = partyFields(sideA ? SideA : SideB, dm().DataVersion, -1)};
    pick.into.prepend({PickedField::Id, u"iFk6063"});
    PickIntoFields(pick);
}

void TFmEdittjCon::SBtn_sMarketmissClick() {
    PickIntoFields({.pick = picks::campaign(6041, false, TableCode()),
                    .into = {{0, u"sMarketmiss"}, {PickedField::Id, u"iFK6041"}}});
}

// ---- Product lines ----

bool TFmEdittjCon::importLines(qint64 sourceId, int sourceCode, int mode) {
    // An import goes after the lines shown.
    return FramEditSelPro1->importLines(sourceId, sourceCode, mode, this,
                                        FramEditSelPro1->model().FindLineWithoutStockNo());
}

void TFmEdittjCon::FramEditSelPro1SBtn_AddProClick() {
    if (audited()) {
        ui::Dialogs::show(this, contracts::msg::ContractLocked);
        return;
    }
    if (recordTag() <= 0) {
        ui::Dialogs::show(this, contracts::msg::ContractNotSaved);
        return;
    }
    if (!dm().HasRight(open().Rights, RecordSession::EditRight, 0, this)) return;
    TFramEditSelPro& frame = *FramEditSelPro1;
    frame.SBtn_AddProClick();
    if (frame.hasLines()) SBtn_ProSavClick();
}

void TFmEdittjCon::FramEditSelPro1SBtn_DelClick() {
    if (audited()) {
        ui::Dialogs::show(this, contracts::msg::ContractLocked);
        return;
    }
    FramEditSelPro1->SBtn_DelClick();
}

bool TFmEdittjCon::SBtn_ProSavClick() {
    if (recordTag() <= 0) {
        ui::Dialogs::show(this, contracts::msg::ContractNotSaved);
        return false;
    }
    if (!dm().HasRight(open().Rights, RecordSession::EditRight, 0, this)) return false;
    if (audited()) {
        ui::Dialogs::show(this, contracts::msg::ContractLocked);
        return false;
    }
    ui::BusyCursor busy;
    TFramEditSelPro& frame = *FramEditSelPro1;
    // The amount becomes the lines' total: the total of the lines as stored at commit (another user's
    // saved meanwhile included), written with them together with its capitals and the gross profit,
    // so what the form then says it updated is what the contract holds.
    const double total =
        booking::cents(booking::amountOf(frame.GetSummaryValue(3), booking::EmptyAmount::Zero).value_or(0));
    const double amount = booking::amountOf(line(u"fMoney")->text(), booking::EmptyAmount::Zero).value_or(0);
    const bool takesTotal = !booking::sameCents(total, amount);
    // The amount box holds no figure of the user's that the stored one would replace.
    const bool amountAsRead = booking::sameCents(amount, session().loadedValue(u"fMoney").toDouble());
    const qint64 id = recordTag();
    const lines::LineTable* table = lines::lineTableOf(TableCode());
    const auto withAmount = [&](ClientBatch& batch) {
        if (!takesTotal || !table) return;
        // Only while the contract is not audited.
        ClientParams& p = batch.add(QStringLiteral("UPDATE ") + TableName() +
                                        QStringLiteral(" SET iID=iID WHERE iID=:aiID"
                                                       " AND (sJudge IS NULL OR sJudge<>:asJudge)"),
                                    ClientBatch::MustChangeRow);
        p[u"aiID"] = id;
        p[u"asJudge"] = AuditedMark;
        lines::addHeaderTotals(batch, *table, headerTotals(true), id);
    };
    // Inserts, updates and the deletes of replaced lines go as one batch with the amount, or nothing
    // does.
    if (!frame.saveLinesAlone(id, this, SBtn_ProSav->text(), withAmount)) return false;
    // The figures as stored, beside the lines as stored that the grid shows now.
    if (takesTotal || amountAsRead) {
        readStoredFigures();
        RecalcGrossProfit();
    }
    if (takesTotal) {
        m_amountFromLines = false;
        Lbl_SaveHit->setText(QStringLiteral("合同产品已保存 更新金额为：") + line(u"fMoney")->text());
        Lbl_SaveHit->show();
    }
    return true;
}

void TFmEdittjCon::readStoredFigures() {
    const bool figures = dm().DataVersion > 1006;
    TMyClientQuery& q = dm().query(2);
    q.Close();
    q.SQL = QStringLiteral("SELECT fMoney,sBigMoney") +
            (figures ? QStringLiteral(",fpromoney,fGrossprofit") : QString()) +
            QStringLiteral(" FROM %1 WHERE iID=:aiID").arg(TableName());
    q.param(u"aiID") = recordTag();
    if (!q.tryOpen(contracts::msg::ContractFiguresFailed, this) || q.Eof()) return;
    // Stored, so the next save neither writes them again nor holds to the figures read before.
    setStoredValue(u"fMoney", q.field(u"fMoney").asFloat());
    setStoredValue(u"sBigMoney", q.field(u"sBigMoney").asString());
    if (figures)
        for (const char16_t* column : {u"fpromoney", u"fGrossprofit"})
            setStoredValue(column, q.field(column).asFloat());
    q.Close();
}

qint64 TFmEdittjCon::pickSource(RecordPick pick) {
    pick.maxChoices = 1;
    pick.filter = InProgressFilter;
    pick.caller = TableCode();
    const PickedRecords picked = dm().dmNormal().PickRecords(pick, this);
    if (picked.cancelled()) return 0;
    return qMax<qint64>(0, picked.ids.section(u',', 0, 0).trimmed().toLongLong());
}

void TFmEdittjCon::SBtn_AddSelChClick() {
    if (audited()) {
        ui::Dialogs::show(this, contracts::msg::ContractLocked);
        return;
    }
    const qint64 quote = pickSource({.table = 6017,
                                     .columns = {{"sCustom", "相关单位名称", 218},
                                                 {"sCusLM", "联系人", 68},
                                                 {"sName", "主题", 120},
                                                 {"sNo", "报价单号", 140},
                                                 {"destisale", "预销日期", 96},
                                                 {"shabitus", "状态", 55}},
                                     .returns = {3},
                                     .title = QStringLiteral("进行中的销售机会报价")});
    if (quote <= 0) return;
    importLines(quote, 6017, 1);
}

void TFmEdittjCon::SBtn_InportFromSaleBillClick() {
    if (audited()) {
        ui::Dialogs::show(this, contracts::msg::ContractLocked);
        return;
    }
    const qint64 bill = pickSource({.table = 6025,
                                    .columns = {{"sCustom", "相关单位名称", 200},
                                                {"sCusLM", "联系人", 68},
                                                {"sNo", "销售单号", 140},
                                                {"dInPro", "交货期限", 96},
                                                {"dDate", "销售日期", 96},
                                                {"sEmSale", "业务员", 68},
                                                {"shabitus", "状态", 55}},
                                    .returns = {3},
                                    .title = QStringLiteral("进行中的销售单")});
    // The lines come priced at the source line's unit cost (the import mode's rule).
    if (bill > 0 && FramEditSelPro1->importsAtCost()) importLines(bill, 6025, 6025);
}

void TFmEdittjCon::SBtn_InportFromConBuyClick() {
    if (audited()) {
        ui::Dialogs::show(this, contracts::msg::ContractLocked);
        return;
    }
    const qint64 contract = pickSource(picks::salesContract(TableCode()));
    if (contract > 0 && FramEditSelPro1->importsAtCost()) importLines(contract, 7001, 7001);
}

void TFmEdittjCon::CHB_showzkjClick() {
    const bool checked = CHB_showzkj->isChecked();
    if (FramEditSelPro1->discountSwitchClicked(checked)) return;
    DiscountPricesPrinted = !checked;
    if (checked) ui::Dialogs::show(this, contracts::msg::ContractNoDiscountPrint);
}

// ---- Audit ----

bool TFmEdittjCon::mayAudit() {
    if (session().granted(4)) return true;
    ui::Dialogs::show(this, contracts::msg::ContractNoAuditRight);
    return false;
}

void TFmEdittjCon::showAuditButtons() {
    const bool isAudited = audited();
    const bool right = session().granted(4);
    SBtn_sJudge->setVisible(!isAudited);
    SBtn_sJudge->setEnabled(right && !isAudited);
    SBtn_UnsJudge->setVisible(isAudited);
    SBtn_UnsJudge->setEnabled(right && isAudited);
}

bool TFmEdittjCon::WriteAuditState(const QString& mark, const QString& auditor, qint64 id) {
    TMyClientQuery& q = dm().query(2);
    q.Close();
    q.SQL = QStringLiteral("UPDATE ") + TableName() +
            QStringLiteral(" SET sJudge=:asJudge,sReserve2=:asReserve2 WHERE iID=:aiID");
    q.param(u"asJudge") = mark;
    q.param(u"asReserve2") = auditor;
    q.param(u"aiID") = id;
    return q.tryExecSQL(contracts::msg::ContractAuditFailed, this);
}

void TFmEdittjCon::SBtn_sJudgeClick() {
    if (!mayAudit()) return;
    if (recordTag() <= 0) {
        Lbl_SaveHit->setText(QStringLiteral("请先保存合同"));
        Lbl_SaveHit->show();
        setValue(u"sJudge", NotAuditedMark);
        return;
    }
    const QString auditor = dm().CurrentUserName;
    // The form turns audited only once the mark is stored: a failed write leaves it open to edits.
    if (!WriteAuditState(AuditedMark, auditor, recordTag())) return;
    setStoredValue(u"sJudge", AuditedMark);
    setStoredValue(u"sReserve2", auditor);
    SBtn_Save->setProperty("Tag", SavedTag);
    showAudit(true);
    notifyRecipients(contractDate() + u' ' + auditor + QStringLiteral(" 已审核合同 [") +
                     Edt_sNo->text().trimmed() + QStringLiteral("] 甲方:") + partyA() +
                     QStringLiteral(" 乙方：") + partyB());
}

void TFmEdittjCon::SBtn_UnsJudgeClick() {
    if (!mayAudit()) return;
    if (recordTag() <= 0) {
        setValue(u"sJudge", NotAuditedMark);
        return;
    }
    // Nothing of the form changes before the mark is stored unaudited.
    if (!WriteAuditState(NotAuditedMark, QString(), recordTag())) return;
    setStoredValue(u"sJudge", NotAuditedMark);
    setStoredValue(u"sReserve2", QString());
    SBtn_Save->setProperty("Tag", SavedTag);
    showAudit(false);
    notifyRecipients(contractDate() + u' ' + dm().CurrentUserName + QStringLiteral(" 已解锁合同 [") +
                     Edt_sNo->text().trimmed() + QStringLiteral("] 甲方:") + partyA() +
                     QStringLiteral(" 乙方：") + partyB());
}

// ---- Figures ----

void TFmEdittjCon::showFigures() {
    if (dm().DataVersion <= 1006) return;
    Lbl_ProMoney->setText(twoDecimals(value(u"fpromoney").toDouble()));
    Lbl_fbusinmoney->setText(twoDecimals(value(u"fbusinmoney").toDouble()));
    Lbl_fGrossprofit->setText(twoDecimals(value(u"fGrossprofit").toDouble()));
}

void TFmEdittjCon::RecalcGrossProfit() {
    const qint64 id = qMax(0, recordTag());
    const QString code = QString::number(TableCode());
    TMyClientQuery& q = dm().query(2);
    q.Close();
    q.SQL = QStringLiteral("SELECT SUM(fPayMoney) as mypmon,SUM(fGetMoney) as mygmon FROM ") +
            (sales() ? QStringLiteral("tjConPayCheck") : QStringLiteral("tjBuyConPayCheck")) +
            QStringLiteral(" WHERE sHabitus=:asHabitus AND iFK") + code + QStringLiteral("=:aiFK");
    q.param(u"asHabitus") = QStringLiteral("已结算");
    q.param(u"aiFK") = id;
    if (!q.tryOpen(contracts::msg::ContractFiguresFailed, this)) return;
    const double paid = q.Eof() ? 0 : q.field(u"mypmon").asFloat();
    const double received = q.Eof() ? 0 : q.field(u"mygmon").asFloat();
    q.Close();
    if (dm().DataVersion > 1006) {
        q.SQL = QStringLiteral("SELECT SUM(fSpend) as mysffy FROM tlsalebusin WHERE iFk") + code +
                QStringLiteral("=:aiFK");
        q.param(u"aiFK") = id;
        if (!q.tryOpen(contracts::msg::ContractFiguresFailed, this)) return;
        const double expenses = q.Eof() ? 0 : q.field(u"mysffy").asFloat();
        q.Close();
        Lbl_fbusinmoney->setText(twoDecimals(expenses));
        const QString amountText = line(u"fMoney")->text();
        const double amount = booking::amountOf(amountText, booking::EmptyAmount::Zero).value_or(0);
        const lines::LineGridModel& model = FramEditSelPro1->model();
        const QString head = QStringLiteral("合同金额：") + amountText + QStringLiteral(" 结算收到：") +
                             twoDecimals(received) + QStringLiteral(" 支出：") + twoDecimals(paid) +
                             QStringLiteral(" 商务费用：") + twoDecimals(expenses);
        if (sales()) {
            const double cost = model.summaryNumber(5).value_or(0);
            const double profit = amount - cost - expenses;
            Lbl_ProMoney->setText(twoDecimals(cost));
            Lbl_fGrossprofit->setText(twoDecimals(profit));
            Lbl_Con_MlR->setText(head + QStringLiteral(" 产品成本：") + twoDecimals(cost) +
                                 QStringLiteral(" 合同毛利：") + twoDecimals(profit));
        } else {
            const double grossCost = amount + expenses;
            Lbl_ProMoney->setText(twoDecimals(model.summaryNumber(3).value_or(0)));
            Lbl_fGrossprofit->setText(twoDecimals(grossCost));
            Lbl_Con_MlR->setText(head + QStringLiteral(" 合同毛成本：") + twoDecimals(grossCost));
        }
    }
    runHook(hooks.recalcGrossProfit);
}

// ---- Notices ----

void TFmEdittjCon::notifyRecipients(const QString& text) {
    const QString recipients = Edt_RemdSenPro->text().trimmed();
    if (!CHB_AutoMsgRmd->isChecked() || recipients.isEmpty()) return;
    dm().dmNormal().SendMessageToUsers(text, recipients + u',' + box(u"sReserve1")->currentText().trimmed(),
                                       -1, -2);
}

void TFmEdittjCon::CHB_AutoMsgRmdClick() {
    const bool on = CHB_AutoMsgRmd->isChecked();
    Edt_RemdSenPro->setVisible(on);
    SBtn_GetMsgLmLit->setVisible(on);
    dm().WriteRegString(QStringLiteral("qdmsgconauto"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

void TFmEdittjCon::SBtn_GetMsgLmLitClick() {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(Edt_RemdSenPro->text(), 0, -10, QString(), chosen, this);
    Edt_RemdSenPro->setText(chosen);
    dm().WriteRegString(QStringLiteral("qdmsghtxx"), chosen.trimmed());
}
