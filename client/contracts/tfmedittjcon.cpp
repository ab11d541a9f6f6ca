#include "tfmedittjcon.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <string_view>

#include "booking/moneyamount.h"
#include "contractclauses.h"
#include "contractmessages.h"
#include "contractprint.h"
#include "contractrelated.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "lineframe/tframeditselpro.h"
#include "lines/clauselinesmodel.h"
#include "lines/linestore.h"
#include "lines/linetables.h"
#include "lookup/categorycombo.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/tmyclientquery.h"
#include "record/recordmessages.h"

namespace {

const QString Audited = QStringLiteral("已审核");
const QString NotAudited = QStringLiteral("未审核");
// The tab of the product lines.
constexpr int ProductsTab = 2;

// Every column the editor may write, in the order the statements name them. Which of them a form
// writes depends on the kind and the data version (below).
constexpr FieldSpec AllFields[] = {
    {.column = "sName", .widget = "Edt_sName"},
    {.column = "sConCompany", .widget = "Edt_sConCompany"},
    {.column = "sServiceCompany", .widget = "Edt_sServiceCompany"},
    {.column = "sConCompAddr", .widget = "Edt_sConCompAddr"},
    {.column = "sConCompPho", .widget = "Edt_sConCompPho"},
    {.column = "sConCompFax", .widget = "Edt_sConCompFax"},
    {.column = "sSerCompAddr", .widget = "Edt_sSerCompAddr"},
    {.column = "sSerCompPho", .widget = "Edt_sSerCompPho"},
    {.column = "sSerCompFax", .widget = "Edt_sSerCompFax"},
    // No control edits it: written back as it was read.
    {.column = "sConObject"},
    {.column = "sSignAddress", .widget = "Edt_sSignAddress"},
    {.column = "sPayWay", .widget = "CBB_sPayWay", .kind = FieldKind::Lookup},
    {.column = "shabitus",
     .widget = "CBB_shabitus",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "进行中",
     .lookupType = -3001},
    {.column = "sMoneyType"},
    {.column = "fMoney", .widget = "Edt_fMoney", .kind = FieldKind::Money},
    {.column = "sConsignRepresent", .widget = "Edt_sConsignRepresent"},
    {.column = "sServiceRepresent", .widget = "Edt_sServiceRepresent"},
    {.column = "sConSummary", .widget = "CBB_sConSummary", .kind = FieldKind::Memo},
    // A blank date is stored as day 0 and shows blank again.
    {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date, .zeroWhenEmpty = true},
    {.column = "dBeginDate",
     .widget = "DTP_dBeginDate",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dEndDate",
     .widget = "DTP_dEndDate",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dpaymonylim",
     .widget = "DTP_dpaymonylim",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dConSignDate",
     .widget = "DTP_dConSignDate",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "dServiceSignDate",
     .widget = "DTP_dServiceSignDate",
     .kind = FieldKind::Date,
     .onNew = OnNew::Empty,
     .zeroWhenEmpty = true},
    {.column = "sJudge",
     .widget = "Cbb_sJudge",
     .kind = FieldKind::Lookup,
     .onNew = OnNew::Initial,
     .initial = "未审核",
     .lookupType = -3004},
    {.column = "sMemo", .widget = "CBB_sMemo", .kind = FieldKind::Memo},
    {.column = "sBigMoney", .widget = "Edt_sBigMoney"},
    {.column = "sMarketmiss", .widget = "Edt_sMarketmiss"},
    {.column = "sSelf1", .widget = "CBB_sSelf1", .kind = FieldKind::Lookup},
    {.column = "sSelf2", .widget = "CBB_sSelf2", .kind = FieldKind::Lookup},
    {.column = "sSelf3", .widget = "CBB_sSelf3", .kind = FieldKind::Lookup},
    {.column = "sSelf4", .widget = "CBB_sSelf4", .kind = FieldKind::Lookup},
    {.column = "sSelf5", .widget = "CBB_sSelf5", .kind = FieldKind::Lookup},
    {.column = "sSelf6", .widget = "CBB_sSelf6", .kind = FieldKind::Lookup},
    {.column = "sSelf7", .widget = "CBB_sSelf7", .kind = FieldKind::Lookup},
    {.column = "sSelf8", .widget = "CBB_sSelf8", .kind = FieldKind::Lookup},
    {.column = "sSelf9", .widget = "CBB_sSelf9", .kind = FieldKind::Lookup},
    {.column = "sSelf10", .widget = "CBB_sSelf10", .kind = FieldKind::Lookup},
    {.column = "sWritePeople", .widget = "Cbb_sWritePeople", .kind = FieldKind::Lookup},
    {.column = "sReserve1", .widget = "Cbb_sResponPeople", .kind = FieldKind::Lookup},
    {.column = "sReserve2", .widget = "Edt_sReserve2"},
    {.column = "iFk6061", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    {.column = "iFk6066", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    {.column = "iFk7002", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    {.column = "iFk6063", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    // Sales contracts only.
    {.column = "iFK6041", .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
    // Above data version 1005.
    {.column = "sBankNameJF", .widget = "Edt_sBankNameJF"},
    {.column = "sBankNoJF", .widget = "Edt_sBankNoJF"},
    {.column = "sTaxNoJF", .widget = "EDt_sTaxNoJF"},
    {.column = "sBankNameYF", .widget = "Edt_sBankNameYF"},
    {.column = "sBankNoYF", .widget = "Edt_sBankNoYF"},
    {.column = "sTaxNoYF", .widget = "Edt_sTaxNoYF"},
    // Above data version 1006.
    {.column = "fpromoney", .kind = FieldKind::Money},
    {.column = "fbusinmoney", .kind = FieldKind::Money},
    {.column = "fGrossprofit", .kind = FieldKind::Money},
};

constexpr bool columnIn(std::string_view column, std::initializer_list<std::string_view> set) {
    for (std::string_view s : set)
        if (s == column) return true;
    return false;
}

// Level 0: up to data version 1005, 1: 1006, 2: above.
template <bool Sales, int Level>
struct ContractFields {
    static constexpr auto pick() {
        std::array<FieldSpec, std::size(AllFields)> out{};
        size_t n = 0;
        for (const FieldSpec& f : AllFields) {
            const std::string_view c = f.column;
            if (!Sales && c == "iFK6041") continue;
            if (Level < 1 &&
                columnIn(c, {"sBankNameJF", "sBankNoJF", "sTaxNoJF", "sBankNameYF", "sBankNoYF", "sTaxNoYF"}))
                continue;
            if (Level < 2 && columnIn(c, {"fpromoney", "fbusinmoney", "fGrossprofit"})) continue;
            out[n++] = f;
        }
        return std::pair{out, n};
    }
    static constexpr auto picked = pick();
    static std::span<const FieldSpec> span() { return {picked.first.data(), picked.second}; }
};

// The link column of a business party's kind.
QString linkColumn(int kind) {
    return QStringLiteral("iFk%1").arg(kind);
}

int levelOf(int dataVersion) {
    return dataVersion > 1006 ? 2 : dataVersion > 1005 ? 1 : 0;
}

std::span<const FieldSpec> fieldsFor(int tableCode, int dataVersion) {
    const bool sales = tableCode == TFmEdittjCon::SalesModule;
    switch (levelOf(dataVersion)) {
        case 0:
            return sales ? ContractFields<true, 0>::span() : ContractFields<false, 0>::span();
        case 1:
            return sales ? ContractFields<true, 1>::span() : ContractFields<false, 1>::span();
        default:
            return sales ? ContractFields<true, 2>::span() : ContractFields<false, 2>::span();
    }
}

RecordTable tableFor(int tableCode) {
    const bool sales = tableCode == TFmEdittjCon::SalesModule;
    return {.table = sales ? "tjConBaseInfo" : "tjBuyConBaseInfo",
            .prefix = sales ? "HX-" : "HC-",
            .writeFailed = &contracts::msg::ContractWriteFailed,
            .loadFailed = &contracts::msg::ContractLoadFailed,
            .uniqueNumber = "sNo"};
}

}  // namespace

TFmEdittjCon::TFmEdittjCon(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, fieldsFor(open.TableCode, dm.DataVersion), tableFor(open.TableCode), parent) {
    setWindowTitle(QStringLiteral("编辑合同"));
    closeShrink = QSize(23, 25);
    makeControls();
    layOut();
    connectControls();
    // A contract someone audited after this editor read it is not rewritten: the UPDATE then changes
    // no row and the save says why.
    session().setWriteGuard({.condition = QStringLiteral("(sJudge IS NULL OR sJudge<>:agJudge)"),
                             .params = {{QStringLiteral("agJudge"), Audited}},
                             .failureText = [this](qsizetype statement) -> const ui::MessageText* {
                                 if (statement != 0) return nullptr;
                                 m_auditedMeanwhile = true;
                                 return &contracts::msg::ContractAuditedMeanwhile;
                             }});
    // An amount worked out of the grid is refused with the lines it was worked out of.
    session().setChangedText([this](qsizetype statement) -> const ui::MessageText* {
        if (statement >= m_linesGuardFrom && statement < m_linesGuardEnd)
            return &client::msg::DocumentChanged;
        return nullptr;
    });
    Clauses = new ContractClauses(*this, dm);
    Related = new ContractRelated(*this, dm);
    Printing = new ContractPrint(*this, dm);
}

QString TFmEdittjCon::TableName() const {
    return sales() ? QStringLiteral("tjConBaseInfo") : QStringLiteral("tjBuyConBaseInfo");
}

QString TFmEdittjCon::ContractKind() const {
    return sales() ? QStringLiteral("销售合同") : QStringLiteral("采购合同");
}

qint64 TFmEdittjCon::CustomerId() const {
    return value(u"iFk6061").toLongLong();
}
qint64 TFmEdittjCon::DealerId() const {
    return value(u"iFk6066").toLongLong();
}
qint64 TFmEdittjCon::SupplierId() const {
    return value(u"iFk7002").toLongLong();
}
qint64 TFmEdittjCon::OwnCompanyId() const {
    return value(u"iFk6063").toLongLong();
}
qint64 TFmEdittjCon::MarketingPlanId() const {
    return sales() ? value(u"iFK6041").toLongLong() : -1;
}

QLineEdit* TFmEdittjCon::line(QStringView column) const {
    return editor<QLineEdit>(column);
}

QComboBox* TFmEdittjCon::box(QStringView column) const {
    return editor<QComboBox>(column);
}

void TFmEdittjCon::makeControls() {
    Lbl_SaveHit->setText(QStringLiteral("合同信息已保存"));
    Lbl_Category->setText(QStringLiteral("合同类别"));
    Sbtn_sSortName->setToolTip(QStringLiteral("请选择类别"));
    SBtn_ComName = FormWidgets::button("SBtn_ComName", "保存当前合同名称", Pnl_Print);
    Sbtn_smode = FormWidgets::button("Sbtn_smode", "...", Pnl_Print);
    Sbtn_sWritePeople = FormWidgets::button("Sbtn_sWritePeople", "...", Pnl_Print);
    Sbtn_sResponPeople = FormWidgets::button("Sbtn_sResponPeople", "...", Pnl_Print);
    Sbtn_sResponPeople->setToolTip(QStringLiteral("选择业务员"));
    SBtn_sConRep = FormWidgets::button("SBtn_sConRep", "...", Pnl_Print);
    SBtn_sServiceRep = FormWidgets::button("SBtn_sServiceRep", "...", Pnl_Print);
    for (QPushButton* b : {Sbtn_smode, Sbtn_sWritePeople, Sbtn_sResponPeople, SBtn_sConRep, SBtn_sServiceRep})
        b->setFixedWidth(28);
    Lbl_hit_sJudge = FormWidgets::label("Lbl_hit_sJudge", "此合同未审核", Pnl_Print);
    Lbl_Con_MlR = FormWidgets::label("Lbl_Con_MlR", "", Pnl_Print);
    Img_sJudge = FormWidgets::label("Img_sJudge", "已审核", Pnl_Print);
    Img_sJudge->setStyleSheet(QStringLiteral("color: #d00000; font-weight: bold;"));
    CHB_AutoMsgRmd = FormWidgets::checkBox("CHB_AutoMsgRmd", "发消息给", Pnl_Print);
    CHB_NewAndConlit = FormWidgets::checkBox("CHB_NewAndConlit", "保留条款新增", Pnl_Print);
    FormWidgets::label("Lbl_ValidTo", "至", Pnl_Print);
    Edt_RemdSenPro = FormWidgets::lineEdit("Edt_RemdSenPro", Pnl_Print);
    Cbb_sConType = FormWidgets::comboBox("Cbb_sConType", Pnl_Print);
    Cbb_sConType->addItems({QStringLiteral("销售合同"), QStringLiteral("采购合同")});
    Cbb_sConType->hide();
    CBB_sMoneyType = FormWidgets::comboBox("CBB_sMoneyType", Pnl_Print);
    CBB_sMoneyType->setEditable(true);
    CBB_sMoneyType->hide();
    CBB_sMemo = editor<QPlainTextEdit>(u"sMemo");
    box(u"sJudge")->hide();
    line(u"sReserve2")->setReadOnly(true);
    line(u"sBigMoney")->setReadOnly(true);
    for (const char16_t* c :
         {u"dDate", u"dBeginDate", u"dEndDate", u"dpaymonylim", u"dConSignDate", u"dServiceSignDate"})
        editor<QDateEdit>(c)->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));

    // Databases without the bank and tax columns keep the layout with the edits empty and disabled.
    if (dm().DataVersion <= 1005)
        for (const char* name : {"Edt_sBankNameJF", "Edt_sBankNoJF", "EDt_sTaxNoJF", "Edt_sBankNameYF",
                                 "Edt_sBankNoYF", "Edt_sTaxNoYF"})
            FormWidgets::lineEdit(name, Pnl_Print)->setEnabled(false);

    // The amount's caption, which the prints may relabel.
    FormWidgets::label("Lbl_fMoney", "合同金额：", Pnl_Print);
    // The custom fields' design captions; the column catalogue's replace them (ContractRelated).
    for (int i = 1; i <= 10; ++i)
        FormWidgets::label(QStringLiteral("Lbl_sSelf%1").arg(i).toLatin1().constData(),
                           QStringLiteral("自定义%1：").arg(i).toUtf8().constData(), Pnl_Print);

    FramEditSelPro1 = new TFramEditSelPro(dm(), Pnl_Print);
    FramEditSelPro1->setObjectName(QStringLiteral("FramEditSelPro1"));
    // The lines are saved apart from the record, by "保存产品" (saveLinesAlone).
    FramEditSelPro1->declare({.hostCode = TableCode(),
                              .context =
                                  [this] {
                                      return lines::SaveContext{
                                          .number = Edt_sNo->text().trimmed(),
                                          .categoryCode = Cbb_sSortName->currentCode(),
                                          .categoryName = Cbb_sSortName->currentName(),
                                          .date = value(u"dDate").toDate(),
                                          .counterpart = sales() ? partyA() : partyB(),
                                          .person = box(u"sReserve1")->currentText().trimmed()};
                                  },
                              .totals = [this] { return headerTotals(); }});
    Pnl_ConProductLit = new QWidget(Pnl_Print);
    Pnl_ConProductLit->setObjectName(QStringLiteral("Pnl_ConProductLit"));
    Pnl_ConProductLit->setProperty("Tag", 0);
    createPartsControls();
}

void TFmEdittjCon::layOut() {
    ui::box(*Pnl_Print, "Box_sPayWay", {"CBB_sPayWay", "Sbtn_smode"});
    ui::box(*Pnl_Print, "Box_sName", {"Edt_sName", "SBtn_ComName"});
    ui::box(*Pnl_Print, "Box_sWritePeople", {"Cbb_sWritePeople", "Sbtn_sWritePeople"});
    ui::box(*Pnl_Print, "Box_sResponPeople", {"Cbb_sResponPeople", "Sbtn_sResponPeople"});
    ui::box(*Pnl_Print, "Box_sConsignRepresent", {"Edt_sConsignRepresent", "SBtn_sConRep"});
    ui::box(*Pnl_Print, "Box_sServiceRepresent", {"Edt_sServiceRepresent", "SBtn_sServiceRep"});
    ui::box(*Pnl_Print, "Box_Validity", {"DTP_dBeginDate", "Lbl_ValidTo", "DTP_dEndDate"});
    ui::box(*Pnl_Print, "Box_Audit",
            {"Lbl_hit_sJudge", "Img_sJudge", "Img_UnsJudge", "SBtn_sJudge", "SBtn_UnsJudge"});
    ui::box(*Pnl_Print, "Box_AutoMsg", {"CHB_AutoMsgRmd", "Edt_RemdSenPro", "SBtn_GetMsgLmLit"});
    ui::box(*Pnl_Print, "Box_sConCompany", {"Edt_sConCompany", "SBtn_ConCompany"});
    ui::box(*Pnl_Print, "Box_sServiceCompany", {"Edt_sServiceCompany", "SBtn_ServiceConpany"});
    ui::box(*Pnl_Print, "Box_sMarketmiss", {"Edt_sMarketmiss", "SBtn_sMarketmiss"});
    FormWidgets::label("Lbl_sMarketmiss", "相关营销计划：", Pnl_Print);
    auto* products = new QVBoxLayout(Pnl_ConProductLit);
    products->setContentsMargins(0, 0, 0, 0);
    auto* commands = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{SBtn_ProSav, SBtn_AddSelCh, SBtn_InportFromSaleBill,
                                                      SBtn_InportFromConBuy, CHB_showzkj, Lbl_ProMoney,
                                                      Lbl_fbusinmoney, Lbl_fGrossprofit})
        commands->addWidget(w);
    commands->addStretch(1);
    products->addLayout(commands);
    products->addWidget(FramEditSelPro1);
    attachments();

    setBody(ui::build(
        *this,
        ui::column({
            ui::grid({
                {{"合同名称：", "Box_sName", 3}},
                {{.widget = "Edt_fMoney", .label = "Lbl_fMoney"}, {"大写：", "Edt_sBigMoney"}},
                {{"合同状态：", "CBB_shabitus"}, {"付款方式：", "Box_sPayWay"}},
                {{"签订日期：", "DTP_dDate"}, {"签订地点：", "Edt_sSignAddress"}},
                {{"有效期从：", "Box_Validity"}, {"付款期限：", "DTP_dpaymonylim"}},
            }),
            ui::tabs("PageContract_Edit",
                     {
                         {"甲乙方",
                          ui::grid({
                              {{"甲方：", "Box_sConCompany"}, {"乙方：", "Box_sServiceCompany"}},
                              {{"地址：", "Edt_sConCompAddr"}, {"地址：", "Edt_sSerCompAddr"}},
                              {{"电话：", "Edt_sConCompPho"}, {"电话：", "Edt_sSerCompPho"}},
                              {{"传真：", "Edt_sConCompFax"}, {"传真：", "Edt_sSerCompFax"}},
                              {{"开户行：", "Edt_sBankNameJF"}, {"开户行：", "Edt_sBankNameYF"}},
                              {{"账号：", "Edt_sBankNoJF"}, {"账号：", "Edt_sBankNoYF"}},
                              {{"税号：", "EDt_sTaxNoJF"}, {"税号：", "Edt_sTaxNoYF"}},
                              {{"代表：", "Box_sConsignRepresent"}, {"代表：", "Box_sServiceRepresent"}},
                              {{"签字日期：", "DTP_dConSignDate"}, {"签字日期：", "DTP_dServiceSignDate"}},
                          }),
                          "Pnl_Parties"},
                         {"条款", ui::column({ui::stretch()}), "Pnl_Items"},
                         {"产品", "Pnl_ConProductLit"},
                         {"进展", ui::column({ui::stretch()}), "Pnl_Progress"},
                         {"变更", ui::column({ui::stretch()}), "Pnl_Change"},
                         {"结算", ui::column({ui::stretch()}), "Pnl_Pay"},
                         {"自定义",
                          ui::column({ui::grid({
                              {{"合同简况：", "CBB_sConSummary", 3}},
                              {{.widget = "Box_sMarketmiss", .span = 3, .label = "Lbl_sMarketmiss"}},
                              {{.widget = "CBB_sSelf1", .label = "Lbl_sSelf1"},
                               {.widget = "CBB_sSelf2", .label = "Lbl_sSelf2"}},
                              {{.widget = "CBB_sSelf3", .label = "Lbl_sSelf3"},
                               {.widget = "CBB_sSelf4", .label = "Lbl_sSelf4"}},
                              {{.widget = "CBB_sSelf5", .label = "Lbl_sSelf5"},
                               {.widget = "CBB_sSelf6", .label = "Lbl_sSelf6"}},
                              {{.widget = "CBB_sSelf7", .label = "Lbl_sSelf7"},
                               {.widget = "CBB_sSelf8", .label = "Lbl_sSelf8"}},
                              {{.widget = "CBB_sSelf9", .label = "Lbl_sSelf9"},
                               {.widget = "CBB_sSelf10", .label = "Lbl_sSelf10"}},
                          })}),
                          "Pnl_Custom"},
                         {"商务联系", ui::column({ui::stretch()}), "Pnl_Contacts"},
                     },
                     3),
            ui::tabs("PCtrl_Botm", {{"备注", "CBB_sMemo"}, {"附件", "lvAttPanel"}}, 1),
            ui::grid({
                {{"录入人：", "Box_sWritePeople"}, {"业务员：", "Box_sResponPeople"}},
                {{"审核人：", "Edt_sReserve2"}, {"", "Box_Audit"}},
                {{"", "Box_AutoMsg"}, {"", "CHB_NewAndConlit"}},
                {{"", "Lbl_Con_MlR", 3}},
            }),
        })));
    PageContract_Edit = findChild<QTabWidget*>(QStringLiteral("PageContract_Edit"));
    PCtrl_Botm = findChild<QTabWidget*>(QStringLiteral("PCtrl_Botm"));
    // The memo keeps a few lines; the tabs above, the product lines above all, take the rest.
    PCtrl_Botm->setMaximumHeight(std::max(64, PCtrl_Botm->minimumSizeHint().height()));
    setOwnSize(QSize(890, 585));
}

void TFmEdittjCon::connectControls() {
    disconnect(SBtn_New, &QPushButton::clicked, this, nullptr);
    connect(SBtn_New, &QPushButton::clicked, this, &TFmEdittjCon::SBtn_NewClick);
    disconnect(SBtn_Save, &QPushButton::clicked, this, nullptr);
    connect(SBtn_Save, &QPushButton::clicked, this, &TFmEdittjCon::SBtn_SaveClick);
    connect(SBtn_ComName, &QPushButton::clicked, this, &TFmEdittjCon::SBtn_ComNameClick);
    connect(line(u"fMoney"), &QLineEdit::textChanged, this, &TFmEdittjCon::moneyChanged);
    // An amount typed by hand is the user's, whatever the lines.
    connect(line(u"fMoney"), &QLineEdit::textEdited, this, [this] { m_amountFromLines = false; });
    connect(line(u"sName"), &QLineEdit::editingFinished, this, &TFmEdittjCon::CenterContractName);
    connect(Sbtn_smode, &QPushButton::clicked, this, [this] {
        QString ignored;
        dm().dmNormal().FillBaseInfoCombo(*box(u"sPayWay"), TableCode(), 6539, 2, false, ignored);
    });
    connect(Sbtn_sWritePeople, &QPushButton::clicked, this, [this] { pickUser(box(u"sWritePeople")); });
    connect(Sbtn_sResponPeople, &QPushButton::clicked, this, [this] { pickUser(box(u"sReserve1")); });
    connect(SBtn_sConRep, &QPushButton::clicked, this, [this] { pickUser(line(u"sConsignRepresent")); });
    connect(SBtn_sServiceRep, &QPushButton::clicked, this, [this] { pickUser(line(u"sServiceRepresent")); });
    connect(PageContract_Edit, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == ProductsTab) {
            // The amount question of Save compares with the lines only once they were shown. The
            // lines are not read again here: that would drop lines imported or edited but not saved.
            Pnl_ConProductLit->setProperty("Tag", 1);
            SBtn_AddSelCh->setVisible(sales());
            // A contract without a currency yet (a new one) keeps the grid's own, 人民币, which its
            // save then takes.
            if (!CBB_sMoneyType->currentText().trimmed().isEmpty())
                FramEditSelPro1->CBB_MoneyType->setEditText(CBB_sMoneyType->currentText());
        }
        RecalcGrossProfit();
    });
    connectPartsControls();
}

void TFmEdittjCon::pickUser(QWidget* target) {
    QString current;
    if (auto* c = qobject_cast<QComboBox*>(target))
        current = c->currentText();
    else if (auto* e = qobject_cast<QLineEdit*>(target))
        current = e->text();
    QString chosen;
    dm().dmNormal().SelectLoginUsers(current, 1, -10, QString(), chosen, this);
    if (auto* c = qobject_cast<QComboBox*>(target))
        c->setEditText(chosen);
    else if (auto* e = qobject_cast<QLineEdit*>(target))
        e->setText(chosen);
}

void TFmEdittjCon::runHook(const std::function<void()>& hook) const {
    if (hook) hook();
}

void TFmEdittjCon::moneyChanged() {
    QLineEdit* money = line(u"fMoney");
    if (money->text().isEmpty()) {
        // Shown as zero at once; the handler runs again for the new text.
        money->setText(QStringLiteral("0.00"));
        return;
    }
    const double amount = booking::amountOf(money->text(), booking::EmptyAmount::Zero).value_or(0);
    line(u"sBigMoney")->setText(TDM::AmountToChineseUpper(amount));
}

void TFmEdittjCon::CenterContractName() {
    // The box centres the name itself (on screen and on the printed panel), rather than leading
    // blanks that read as a gap before it; the name is stored without them in either case.
    QLineEdit* name = line(u"sName");
    name->setAlignment(Qt::AlignHCenter);
    const QString trimmed = name->text().trimmed();
    if (!trimmed.isEmpty() && trimmed != name->text()) name->setText(trimmed);
}

QString TFmEdittjCon::partyA() const {
    return line(u"sConCompany")->text().trimmed();
}

QString TFmEdittjCon::partyB() const {
    return line(u"sServiceCompany")->text().trimmed();
}

bool TFmEdittjCon::audited() const {
    return box(u"sJudge")->currentText().trimmed() == Audited;
}

void TFmEdittjCon::showEvent(QShowEvent* event) {
    const bool first = !property("contractShown").toBool();
    if (first) {
        setProperty("contractShown", true);
        QString ignored;
        dm().dmNormal().FillBaseInfoCombo(*box(u"sPayWay"), TableCode(), 6539, 0, true, ignored);
        PCtrl_Botm->setCurrentIndex(0);
        dm().FillUserCombo(*box(u"sWritePeople"), 1);
        PageContract_Edit->setCurrentIndex(0);
        // The own company's side picks its representative from the users.
        dm().FillUserCombo(*box(u"sReserve1"), 0);
        SBtn_sServiceRep->setVisible(sales());
        SBtn_sConRep->setVisible(!sales());
        // A purchase contract has no marketing plan: neither its box nor its caption shows.
        field("Box_sMarketmiss")->setVisible(sales());
        field("Lbl_sMarketmiss")->setVisible(sales());
        SBtn_AddSelCh->setVisible(sales());
        // The purchase imports price at the source's cost, which only the column layout can.
        const bool purchaseImports = !sales() && FramEditSelPro1->importsAtCost();
        SBtn_InportFromSaleBill->setVisible(purchaseImports);
        SBtn_InportFromConBuy->setVisible(purchaseImports);
        if (const std::optional<bool> printed = FramEditSelPro1->showDiscountSwitch(*CHB_showzkj, false))
            DiscountPricesPrinted = *printed;
        // Settlements show only to a user who may manage them.
        const bool settles = sales() ? dm().HasModuleRight(7005, 0) || dm().HasModuleRight(6110, 0)
                                     : dm().HasModuleRight(7017, 0) || dm().HasModuleRight(6111, 0);
        Related->setSettlementsAllowed(settles);
        if (dm().ReadRegString(QStringLiteral("qdmsgconauto")) == u"1") CHB_AutoMsgRmd->setChecked(true);
        Edt_RemdSenPro->setText(dm().ReadRegString(QStringLiteral("qdmsghtxx")));
        m_costView = open().Rights.mid(5, 1) == u"1" ? 1 : 0;
        Lbl_Con_MlR->setVisible(m_costView == 1);
        Lbl_Con_MlR->setToolTip(
            sales() ? QStringLiteral("双击鼠标重新核算，销售合同毛利=合同金额-产品成本-商务费用")
                    : QStringLiteral("双击鼠标重新核算，采购合同毛成本=合同金额+商务费用"));
        FramEditSelPro1->ModuleCode = TableCode();
        FramEditSelPro1->HostRights = open().Rights;
        FramEditSelPro1->CostColumnShown = m_costView;
    }
    // The base loads the contract or starts a new one (afterLoad, afterNew).
    RecordForm::showEvent(event);
    if (!first) return;
    // A new contract's grid needs its columns as much as a stored one's.
    setUpLines(false);
    if (recordTag() > 0) {
        CHB_NewAndConlit->hide();
    } else {
        for (int kind : {6061, 6066, 7002}) setValue(linkColumn(kind), open().linkedId(kind));
        // The business party the opener named: a supplier, a customer, a dealer, in this order.
        for (int kind : {7002, 6061, 6066}) {
            const qint64 id = open().linkedId(kind);
            if (id > 0) {
                LoadLinkedRecord(id, kind);
                break;
            }
        }
    }
    if (hooks.loadClauses) hooks.loadClauses(recordTag());
    RecalcGrossProfit();
}

void TFmEdittjCon::setUpLines(bool newContract) {
    TFramEditSelPro& frame = *FramEditSelPro1;
    if (newContract) {
        frame.newLines(true);
        return;
    }
    frame.setUpLines({.columnsCode = TableCode(), .fixedCode = TableCode()});
    // The figures count the stored lines from the start, whether or not the tab is shown.
    if (recordTag() > 0)
        frame.loadLines(recordTag(), this);
    else
        frame.newLines(false);
}

void TFmEdittjCon::afterLoad() {
    m_auditedMeanwhile = false;
    m_amountFromLines = false;
    // The capitals are the amount's: the stored ones (empty in a row another program wrote, or
    // older than the amount) were shown after the amount, so the amount's handler has the last word.
    moneyChanged();
    showContractType();
    CBB_sMoneyType->setEditText(value(u"sMoneyType").toString());
    FramEditSelPro1->CBB_MoneyType->setEditText(value(u"sMoneyType").toString());
    showAudit(audited());
    showRelatedTabs(true);
    showFigures();
    setWindowTitle(sales() ? ContractKind() + QStringLiteral(" 甲方：") + partyA()
                           : ContractKind() + QStringLiteral(" 乙方：") + partyB());
    CenterContractName();
}

void TFmEdittjCon::showContractType() {
    // Read for the prints only: the type is never written, so it stays outside the field table.
    TMyClientQuery& q = dm().query(2);
    q.Close();
    q.SQL = QStringLiteral("SELECT sConType FROM %1 WHERE iID=:aiID").arg(TableName());
    q.param(u"aiID") = session().id();
    if (!q.tryOpen(contracts::msg::ContractLoadFailed, this)) return;
    Cbb_sConType->setCurrentIndex(q.Eof() ? -1 : Cbb_sConType->findText(q.field(u"sConType").asString()));
    q.Close();
}

void TFmEdittjCon::afterNew() {
    m_auditedMeanwhile = false;
    m_amountFromLines = false;
    setWindowTitle(QStringLiteral("编辑") + ContractKind());
    const QString kept =
        dm().ReadRegString(sales() ? QStringLiteral("qdconsnamex") : QStringLiteral("qdconsnamec"));
    line(u"sName")->setText(kept.isEmpty() ? ContractKind() : kept);
    CenterContractName();
    box(u"sWritePeople")->setEditText(dm().CurrentUserName);
    box(u"sReserve1")->setEditText(dm().CurrentUserName);
    line(u"fMoney")->setText(QStringLiteral("0"));
    CBB_sMoneyType->setEditText(QString());
    Cbb_sConType->setCurrentIndex(-1);
    box(u"sJudge")->setEnabled(true);
    SBtn_Save->setEnabled(true);
    Pnl_ConProductLit->setProperty("Tag", 0);
    showAudit(false);
    for (QLabel* l : {Lbl_ProMoney, Lbl_fbusinmoney, Lbl_fGrossprofit}) l->setText(QStringLiteral("0"));
    // A new contract has no audit to act on yet.
    Lbl_hit_sJudge->hide();
    CHB_NewAndConlit->hide();
    showRelatedTabs(false);
}

void TFmEdittjCon::showAudit(bool isAudited) {
    Img_sJudge->setVisible(isAudited);
    Lbl_hit_sJudge->setText(isAudited ? QStringLiteral("此合同已审核") : QStringLiteral("此合同未审核"));
    Lbl_hit_sJudge->show();
    editor(u"sReserve2")->setVisible(isAudited);
    SBtn_Save->setEnabled(!isAudited);
    box(u"sJudge")->setEnabled(!isAudited);
    Img_UnsJudge->setVisible(!isAudited);
    showAuditButtons();
}

void TFmEdittjCon::showRelatedTabs(bool shown) {
    for (int tab : {3, 4, 5, 7}) PageContract_Edit->setTabVisible(tab, shown);
}

void TFmEdittjCon::SBtn_NewClick() {
    if (!dm().HasRight(open().Rights, RecordSession::AddRight, 0, this)) return;
    if (PageContract_Edit->currentIndex() != 0) PageContract_Edit->setCurrentIndex(0);
    if (!New()) return;
    for (const char16_t* link : {u"iFk6061", u"iFk6066", u"iFk7002", u"iFk6063"}) setValue(link, -1);
    if (sales()) setValue(u"iFK6041", -1);
    // No line of the contract shown before stays.
    setUpLines(true);
    if (hooks.loadClauses) hooks.loadClauses(CHB_NewAndConlit->isChecked() ? -2 : -1);
}

bool TFmEdittjCon::beforeSave() {
    using namespace contracts::msg;
    m_auditedMeanwhile = false;
    if (audited()) {
        Lbl_SaveHit->setText(QString::fromUtf8(ContractAuditedMeanwhile.text));
        Lbl_SaveHit->show();
        return false;
    }
    const bool isNew = recordTag() <= 0;
    if (!dm().HasRight(open().Rights, isNew ? RecordSession::AddRight : RecordSession::EditRight, 0, this))
        return false;
    auto refuse = [this](const ui::MessageText& m, QWidget* focus = nullptr) {
        ui::Dialogs::show(this, m);
        if (focus) focus->setFocus();
        return false;
    };
    if (Edt_sNo->text().trimmed().isEmpty()) return refuse(ContractNeedNumber);
    if (box(u"shabitus")->currentText().trimmed().isEmpty()) return refuse(ContractNeedStatus);
    if (line(u"sName")->text().trimmed().isEmpty()) return refuse(ContractNeedName, line(u"sName"));
    if (Cbb_sSortName->currentText().trimmed().isEmpty()) return refuse(ContractNeedCategory);
    if (sales() && partyB().isEmpty()) return refuse(ContractNeedPartyB);
    if (!sales() && partyA().isEmpty()) return refuse(ContractNeedPartyA);

    if (Pnl_ConProductLit->property("Tag").toInt() == 1) {
        const QString total = FramEditSelPro1->GetSummaryValue(3);
        const QString amount = line(u"fMoney")->text();
        const double t = booking::amountOf(total, booking::EmptyAmount::Zero).value_or(0);
        const double a = booking::amountOf(amount, booking::EmptyAmount::Zero).value_or(0);
        if (!booking::sameCents(t, a) && ui::Dialogs::ask(this, ContractTakeTotal, {total, amount})) {
            line(u"fMoney")->setText(QString::number(booking::cents(t), 'f', 2));
            m_amountFromLines = true;
            RecalcGrossProfit();
        }
    }
    if (box(u"sReserve1")->currentText().trimmed().isEmpty() &&
        ui::Dialogs::ask(this, ContractNoSalesperson, {box(u"sWritePeople")->currentText()}))
        box(u"sReserve1")->setEditText(box(u"sWritePeople")->currentText());
    dm().WarnPatch144(TableCode(), this);
    if (isNew && !askTakenNumber()) return false;
    const QString currency = FramEditSelPro1->GetSummaryValue(1);
    if (!currency.isEmpty()) CBB_sMoneyType->setEditText(currency);
    RecalcGrossProfit();
    return true;
}

bool TFmEdittjCon::beforeWrite() {
    m_linesGuardFrom = m_linesGuardEnd = -1;
    // The lines' total is the contract's amount only while the grid holds the lines as stored: a line
    // changed here and not saved, or one whose save was refused, makes a figure the store has not.
    if (amountFromLines() && !lines::holdsReadLines(FramEditSelPro1->model())) {
        ui::Dialogs::show(this, client::msg::DocumentChanged);
        return false;
    }
    session().setValue(QStringLiteral("sMoneyType"), CBB_sMoneyType->currentText().trimmed());
    // The figures as the labels last showed them.
    if (dm().DataVersion > 1006)
        for (auto [column, label] :
             {std::pair{u"fpromoney", Lbl_ProMoney}, std::pair{u"fbusinmoney", Lbl_fbusinmoney},
              std::pair{u"fGrossprofit", Lbl_fGrossprofit}})
            session().setValue(QString::fromUtf16(column),
                               booking::amountOf(label->text(), booking::EmptyAmount::Zero).value_or(0));
    return true;
}

lines::HeaderTotals TFmEdittjCon::headerTotals(bool amountOfLines) const {
    using Totals = lines::HeaderTotals;
    using Sum = Totals::Sum;
    // The capitals always name the amount as stored, whoever's save wrote it; the gross figure
    // follows the same amount.
    Totals t{.table = TableName(),
             .derived = {Totals::capitals(QStringLiteral("sBigMoney"), QStringLiteral("fMoney"))}};
    if (amountOfLines) t.sums.append({QStringLiteral("fMoney"), Sum::Discounted});
    if (dm().DataVersion <= 1006) return t;
    t.sums.append({QStringLiteral("fpromoney"), sales() ? Sum::Cost : Sum::Discounted});
    // A figure another program left empty counts as 0, not as an empty gross profit.
    t.derived.append({QStringLiteral("fGrossprofit"),
                      sales() ? QStringLiteral("Round(COALESCE(fMoney,0)-COALESCE(fpromoney,0)-"
                                               "COALESCE(fbusinmoney,0),2)")
                              : QStringLiteral("Round(COALESCE(fMoney,0)+COALESCE(fbusinmoney,0),2)")});
    return t;
}

bool TFmEdittjCon::SBtn_SaveClick() {
    if (Save()) return true;
    if (m_auditedMeanwhile) {
        Lbl_SaveHit->setText(QString::fromUtf8(contracts::msg::ContractAuditedMeanwhile.text));
        Lbl_SaveHit->show();
    }
    return false;
}

void TFmEdittjCon::extraStatements(ClientBatch& batch, qint64 id, bool inserting) {
    RecordForm::extraStatements(batch, id, inserting);
    const lines::LineTable* table = lines::lineTableOf(TableCode());
    if (!table) return;
    // The totals after the lines' own statements, so they sum the lines as stored.
    if (inserting) return lines::addHeaderTotals(batch, *table, headerTotals(), id);
    ClientParams& p =
        batch.add(QStringLiteral("UPDATE ") + table->name() +
                  QStringLiteral(" SET sSortInfo=:asSortInfo,sSortNo=:asSortNo,sSortName=:asSortName "
                                 "WHERE ") +
                  table->foreignKey() + QStringLiteral("=:aiFK"));
    p[u"asSortInfo"] = value(u"sNo").toString().trimmed();
    p[u"asSortNo"] = Cbb_sSortName->currentCode().trimmed();
    p[u"asSortName"] = Cbb_sSortName->currentName().trimmed();
    p[u"aiFK"] = id;
    if (amountFromLines()) {
        m_linesGuardFrom = batch.count();
        lines::addReadLinesGuard(batch, *table, FramEditSelPro1->model(), id);
        m_linesGuardEnd = batch.count();
    }
    lines::addHeaderTotals(batch, *table, headerTotals(), id);
}

bool TFmEdittjCon::amountFromLines() const {
    return m_amountFromLines && recordTag() > 0 &&
           !booking::sameCents(value(u"fMoney").toDouble(), session().loadedValue(u"fMoney").toDouble());
}

void TFmEdittjCon::afterSave() {
    m_amountFromLines = false;
    // The amount too as stored, beside the capitals and figures the write made of it: one this save
    // did not write may be another user's since the load.
    readStoredFigures();
    // Not what an earlier 保存产品 said, whose amount may be stored no more.
    Lbl_SaveHit->setText(QStringLiteral("合同信息已保存"));
    // The figures summed from the stored lines, as read again after the write.
    showFigures();
    showRelatedTabs(true);
    showAudit(audited());
    if (hooks.saveClauses) hooks.saveClauses(recordTag());
    // Offered as soon as there are clauses to keep, not only once the clause tab is shown again.
    CHB_NewAndConlit->setVisible(Clauses && Clauses->model->rowCount() > 0);
    setWindowTitle(sales() ? QStringLiteral("编辑") + ContractKind() + QStringLiteral(" 甲方：") + partyA()
                           : QStringLiteral("编辑") + ContractKind() + QStringLiteral(" 乙方: ") + partyB());
    if (CHB_AutoMsgRmd->isChecked() && !Edt_RemdSenPro->text().trimmed().isEmpty()) runHook(hooks.notify);
    notifyRecipients(contractDate() + u' ' + dm().CurrentUserName + u' ' +
                     box(u"shabitus")->currentText().trimmed() + u'[' +
                     box(u"sJudge")->currentText().trimmed() + u']' + ContractKind() + u'[' +
                     Edt_sNo->text().trimmed() + QStringLiteral("] 甲方:") + partyA() +
                     QStringLiteral(" 乙方：") + partyB());
}

void TFmEdittjCon::SBtn_ComNameClick() {
    const QString name = line(u"sName")->text().trimmed();
    if (name.isEmpty()) {
        ui::Dialogs::show(this, contracts::msg::ContractNeedNameToKeep);
        return;
    }
    dm().WriteRegString(sales() ? QStringLiteral("qdconsnamex") : QStringLiteral("qdconsnamec"), name);
    ui::Dialogs::show(this, contracts::msg::ContractNameKept, {name});
}

LinkedRecords TFmEdittjCon::linkedRecords() const {
    // A customer or a dealer is party A, a supplier party B; the bank columns come with data version
    // 1006.
    static constexpr LinkedField PartyA[] = {
        {u"sConCompany", u"sName"},         {u"sConCompAddr", u"sAddress"},
        {u"sConCompPho", u"sPhone"},        {u"sConCompFax", u"sFax"},
        {u"sConsignRepresent", u"sMainlm"}, {u"sBankNameJF", u"sBankName"},
        {u"sBankNoJF", u"sBankNo"},         {u"sTaxNoJF", u"sTaxNo"}};
    static constexpr LinkedField PartyB[] = {
        {u"sServiceCompany", u"sName"},     {u"sSerCompAddr", u"sAddress"},
        {u"sSerCompPho", u"sPhone"},        {u"sSerCompFax", u"sFax"},
        {u"sServiceRepresent", u"sMainlm"}, {u"sBankNameYF", u"sBankName"},
        {u"sBankNoYF", u"sBankNo"},         {u"sTaxNoYF", u"sTaxNo"}};
    constexpr size_t WithoutBank = 5;
    static constexpr LinkedTable Tables[] = {
        {6061, "tlcustomercom", PartyA}, {6066, "tlsalecustom", PartyA}, {7002, "tjsupplcust", PartyB}};
    static constexpr LinkedTable OlderTables[] = {
        {6061, "tlcustomercom", std::span(PartyA).first<WithoutBank>()},
        {6066, "tlsalecustom", std::span(PartyA).first<WithoutBank>()},
        {7002, "tjsupplcust", std::span(PartyB).first<WithoutBank>()}};
    return {dm().DataVersion > 1005 ? std::span<const LinkedTable>(Tables)
                                    : std::span<const LinkedTable>(OlderTables),
            &contracts::msg::ContractPartyFailed};
}
