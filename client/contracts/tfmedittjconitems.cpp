#include "tfmedittjconitems.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <array>

#include "contractmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "formwidgets.h"
#include "gbk.h"
#include "query/tmyclientquery.h"

namespace {

// The columns of every clause, then a clause line's contract number and contract id.
constexpr std::array<FieldSpec, 9> clauseFields(const char* contractColumn) {
    return {{
        {.column = "sName", .widget = "Edt_sName"},
        {.column = "sHabitus",
         .widget = "Cbb_sHabitus",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Initial,
         .initial = "使用中"},
        {.column = "sEmAgent", .widget = "Edt_sEmAgent", .picker = "SBtn_sEmGetMoney"},
        {.column = "sKeyWords", .widget = "Edt_sKeyWords"},
        {.column = "sItems", .widget = "Edt_sItems", .kind = FieldKind::Memo},
        {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
        {.column = "sMemo",
         .widget = "CBB_sMemo",
         .kind = FieldKind::Memo,
         .required = &contracts::msg::ClauseNeedText},
        // As "相关合同:" shows it.
        {.column = "sSortInfo", .asTyped = true},
        {.column = contractColumn},
    }};
}
// The library's clauses belong to no contract: the rows before the contract's two.
constexpr std::size_t LibraryFieldCount = 7;
constexpr auto SalesLineFields = clauseFields("iFK7001");
constexpr auto PurchaseLineFields = clauseFields("iFK7015");

std::span<const FieldSpec> clauseFieldsOf(int module) {
    if (module == TFmEdittjConItems::PurchaseLineModule) return PurchaseLineFields;
    if (module == TFmEdittjConItems::SalesLineModule) return SalesLineFields;
    return std::span(SalesLineFields).first(LibraryFieldCount);
}

const char* clauseTableOf(int module) {
    if (module == TFmEdittjConItems::PurchaseLineModule) return "tjBuyConItemsLit";
    if (module == TFmEdittjConItems::SalesLineModule) return "tjConItemsLit";
    return "tjConBaseItems";
}

}  // namespace

TFmEdittjConItems::TFmEdittjConItems(TDM& dm, const RecordOpen& open, QWidget* parent)
    : RecordForm(dm, open, clauseFieldsOf(open.TableCode),
                 {.table = clauseTableOf(open.TableCode),
                  .documentNumbers = false,
                  .prefix = "TK-",
                  .loadFailed = &contracts::msg::ClauseReadFailed},
                 parent),
      SalesContractId(open.linkedId(7001)),
      PurchaseContractId(open.linkedId(7015)) {
    setWindowTitle(QStringLiteral("编辑 合同条款"));
    Lbl_Category->setText(QStringLiteral("类别:"));
    Lbl_sNo->setText(QStringLiteral("No."));
    Sbtn_sSortName->setToolTip(QStringLiteral("选择类别"));
    Lbl_SaveHit->setText(QStringLiteral("保存完毕"));
    Edt_sName = editor<QLineEdit>(u"sName");
    Edt_sEmAgent = editor<QLineEdit>(u"sEmAgent");
    Edt_sKeyWords = editor<QLineEdit>(u"sKeyWords");
    Cbb_sHabitus = editor<QComboBox>(u"sHabitus");
    Cbb_sHabitus->addItems({QStringLiteral("未使用"), QStringLiteral("使用中"), QStringLiteral("已作废")});
    CBB_sMemo = editor<QPlainTextEdit>(u"sMemo");
    Edt_sItems = editor<QPlainTextEdit>(u"sItems");
    SBtn_sEmGetMoney = picker(u"sEmAgent");
    Edt_sRelCont = FormWidgets::lineEdit("Edt_sRelCont", Pnl_Print);
    Edt_sRelCont->setReadOnly(true);
    Sbtn_RelCon = FormWidgets::button("Sbtn_RelCon", "...", Pnl_Print);
    Lbl_RelCont = new QLabel(QStringLiteral("相关合同:"), Pnl_Print);
    Lbl_RelCont->setObjectName(QStringLiteral("Lbl_RelCont"));
    layOut();

    connect(CBB_sMemo, &QPlainTextEdit::textChanged, this, &TFmEdittjConItems::clauseTextChanged);
    connect(Edt_sName, &QLineEdit::editingFinished, this, &TFmEdittjConItems::titleLeft);
    connect(Sbtn_RelCon, &QPushButton::clicked, this, &TFmEdittjConItems::Sbtn_RelConClick);
    connect(SBtn_sEmGetMoney, &QPushButton::clicked, this, [this] {
        QString chosen;
        this->dm().dmNormal().SelectLoginUsers(Edt_sEmAgent->text(), 1, -100, QString(), chosen, this);
        Edt_sEmAgent->setText(chosen);
    });
}

void TFmEdittjConItems::layOut() {
    ui::box(*Pnl_Print, "Box_sRelCont", {"Edt_sRelCont", "Sbtn_RelCon"});
    auto* memoCaption = new QLabel(QStringLiteral("条款内容：(单条条款)"), Pnl_Print);
    memoCaption->setObjectName(QStringLiteral("Lbl_sMemo"));
    Edt_sItems->setFixedHeight(60);
    setBody(ui::build(*this, ui::column({
                                 ui::grid({
                                     {{"标题:", "Edt_sName", 3}},
                                     {{"状态:", "Cbb_sHabitus"}, {"日期:", "DTP_dDate"}},
                                     {{"更新人:", "Box_sEmAgent"}, {"关键字:", "Edt_sKeyWords"}},
                                     {{.widget = "Box_sRelCont", .span = 3, .label = "Lbl_RelCont"}},
                                     {{"使用说明:", "Edt_sItems", 3}},
                                 }),
                                 "Lbl_sMemo",
                                 ui::Layout("CBB_sMemo").stretched(1),
                             })));
    if (library()) {
        Lbl_RelCont->hide();
        findChild<QWidget*>(QStringLiteral("Box_sRelCont"))->hide();
    }
    resize(560, 520);
}

QString TFmEdittjConItems::titleOf(const QString& clauseText) {
    const QString first = clauseText.section(u'\n', 0, 0).trimmed();
    return gbk::leftBytes(first, TitleBytes);
}

void TFmEdittjConItems::clauseTextChanged() {
    const QString text = CBB_sMemo->toPlainText();
    // Showing a stored clause puts its own text in; its stored title stays.
    if (text == session().value(u"sMemo").toString()) return;
    const QString title = titleOf(text);
    if (!title.isEmpty()) Edt_sName->setText(title);
}

void TFmEdittjConItems::titleLeft() {
    const QString title = Edt_sName->text();
    if (title.isEmpty() || !CBB_sMemo->toPlainText().trimmed().isEmpty()) return;
    // The title is the source here: the text copied from it must not cut it back.
    const QSignalBlocker quiet(CBB_sMemo);
    CBB_sMemo->setPlainText(title);
}

const char* TFmEdittjConItems::contractColumn() const {
    return TableCode() == PurchaseLineModule ? "iFK7015" : "iFK7001";
}

void TFmEdittjConItems::ShowRelatedContract(qint64 contractId, int contractModule) {
    TMyClientQuery& q = dm().query(2);
    q.Close();
    q.SQL = QStringLiteral("SELECT sNo FROM ") +
            (contractModule == 7015 ? QStringLiteral("tjBuyConBaseInfo") : QStringLiteral("tjConBaseInfo")) +
            QStringLiteral(" WHERE iID=:aiID");
    q.param(u"aiID") = contractId;
    if (!q.tryOpen(contracts::msg::ClauseReadFailed, this)) return;
    Edt_sRelCont->setText(q.Eof() ? QString() : q.field(u"sNo").asString());
    q.Close();
}

void TFmEdittjConItems::showRelatedContracts() {
    if (library()) return;
    if (SalesContractId > 0) ShowRelatedContract(SalesContractId, 7001);
    if (PurchaseContractId > 0) ShowRelatedContract(PurchaseContractId, 7015);
}

void TFmEdittjConItems::Sbtn_RelConClick() {
    if (library()) return;
    const bool salesLine = TableCode() == SalesLineModule;
    const int contractModule = salesLine ? 7001 : 7015;
    const PartyChoice chosen = PickIntoFields(
        {.pick = {.table = contractModule,
                  .columns = {{"sNo", "合同编号", 120},
                              {"sName", "合同名称", 160},
                              {salesLine ? "sConCompany" : "sServiceCompany", "甲方单位", 150},
                              {salesLine ? "sServiceCompany" : "sConCompany", "乙方单位", 150}},
                  .maxChoices = 1,
                  .title = QStringLiteral("选择合同"),
                  .caller = TableCode()},
         .kinds = {contractModule}});
    // Whatever was not taken unlinks the contract.
    const qint64 picked = chosen ? chosen.id : -1;
    Edt_sRelCont->setText(chosen ? chosen.columns.value(0) : QString());
    SalesContractId = salesLine ? picked : -1;
    PurchaseContractId = salesLine ? -1 : picked;
}

void TFmEdittjConItems::beforeNew() {
    // 新增 inside the form starts a clause of no contract; the first New keeps the opener's.
    if (m_started) SalesContractId = PurchaseContractId = -1;
}

void TFmEdittjConItems::afterNew() {
    setValue(u"sEmAgent", dm().CurrentUserName);
    Edt_sRelCont->clear();
    showRelatedContracts();
}

void TFmEdittjConItems::afterLoad() {
    Edt_sRelCont->clear();
    if (TableCode() == SalesLineModule) SalesContractId = value(u"iFK7001").toLongLong();
    if (TableCode() == PurchaseLineModule) PurchaseContractId = value(u"iFK7015").toLongLong();
    showRelatedContracts();
}

bool TFmEdittjConItems::beforeWrite() {
    if (library()) return true;
    session().setValue(QStringLiteral("sSortInfo"), Edt_sRelCont->text());
    const qint64 contract = TableCode() == SalesLineModule ? SalesContractId : PurchaseContractId;
    session().setValue(QString::fromLatin1(contractColumn()), contract > 0 ? contract : -1);
    return true;
}

void TFmEdittjConItems::showEvent(QShowEvent* event) {
    RecordForm::showEvent(event);
    m_started = true;
}
