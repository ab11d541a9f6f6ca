#include "tfmedittjconprogress.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>

#include "contractrecordmessages.h"
#include "dm/tdm.h"
#include "formlayout.h"

namespace {

// The columns in the order the statements name them; the contract's id goes in the kind's column.
constexpr std::array<FieldSpec, 12> progressFields(const char* linkColumn) {
    return {{
        {.column = "sName",
         .widget = "Cbb_sName",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Empty,
         .lookupType = 7026,
         .picker = "Sbtn_sName"},
        {.column = "sWritePeople",
         .widget = "Cbb_sWritePeople",
         .kind = FieldKind::Lookup,
         .picker = "SBtn_sWritePeople"},
        {.column = "sProPlan", .widget = "Cbb_sProPlan", .kind = FieldKind::Memo},
        {.column = "dPlanDate", .widget = "DTP_dPlanDate", .kind = FieldKind::Date},
        {.column = "sResponsePeople",
         .widget = "CBB_sResponsePeople",
         .kind = FieldKind::Lookup,
         .picker = "SBtn_sResponsePeople"},
        {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
        {.column = "sJudge",
         .widget = "Cbb_sJudge",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Initial,
         .initial = "未审核",
         .lookupType = -3004},
        {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
        {.column = linkColumn, .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
        // The contract's partner: shown in the caption only.
        {.column = "sConCompany"},
        {.column = "sHabitus",
         .widget = "Cbb_sHabitus",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Initial,
         .initial = "已完成",
         .lookupType = -3001},
        // The contract's number as "合同编号：" showed it.
        {.column = "sSortinfo", .asTyped = true},
    }};
}
constexpr auto ProgressSalesFields = progressFields("iFK7001");
constexpr auto ProgressPurchaseFields = progressFields("iFK7015");

bool salesProgress(const RecordOpen& open) {
    return open.TableCode != TFmEdittjConProgress::PurchaseModule;
}

}  // namespace

TFmEdittjConProgress::TFmEdittjConProgress(TDM& dm, const RecordOpen& open, QWidget* parent)
    : ContractRecordForm(
          dm, open,
          salesProgress(open) ? std::span<const FieldSpec>(ProgressSalesFields) : ProgressPurchaseFields,
          {.table = salesProgress(open) ? "tjConProgress" : "tjBuyConProgress",
           .prefix = "HJ-",
           .writeFailed = &contracts::msg::ConRecordWriteFailed,
           .loadFailed = &contracts::msg::ConRecordLoadFailed},
          salesProgress(open),
          {.askContract = &contracts::msg::ConProgressAskContract,
           .auditUnsaved = &contracts::msg::ConProgressAuditUnsaved},
          parent) {
    Lbl_Category->setText(QStringLiteral("类别："));
    Lbl_sNo->setText(QStringLiteral("编号："));
    Cbb_sName = editor<QComboBox>(u"sName");
    Cbb_sWritePeople = editor<QComboBox>(u"sWritePeople");
    CBB_sResponsePeople = editor<QComboBox>(u"sResponsePeople");
    Cbb_sHabitus = editor<QComboBox>(u"sHabitus");
    Cbb_sProPlan = editor<QPlainTextEdit>(u"sProPlan");
    Cbb_sMemo = editor<QPlainTextEdit>(u"sMemo");
    Sbtn_Print->hide();
    ui::box(*Pnl_Print, "Box_sConNo", {"Edt_sConNo", "SBtn_sConNo"});
    attachments();
    setBody(ui::build(*this, ui::column({
                                 ui::grid({
                                     {{"合同编号：", "Box_sConNo"}, {"合同名称：", "Edt_sConName"}},
                                     {{"进展阶段：", "Box_sName"}, {"进展日期：", "DTP_dPlanDate"}},
                                     {{"负责人：", "Box_sResponsePeople"}, {"状态：", "Cbb_sHabitus"}},
                                     {{"录入：", "Box_sWritePeople"}, {"日期：", "DTP_dDate"}},
                                     {{"审核：", "Cbb_sJudge"}},
                                     {{"进展内容：", "Cbb_sProPlan", 3}},
                                 }),
                                 ui::tabs("PCtrl_Botm", {{"备注", "Cbb_sMemo"}, {"附件", "lvAttPanel"}}, 1),
                             })));
    PCtrl_Botm = findChild<QTabWidget*>(QStringLiteral("PCtrl_Botm"));
    PCtrl_Botm->setCurrentIndex(0);
    useAttachmentPage(*PCtrl_Botm);
    resize(620, 520);

    connectUserPicker(u"sWritePeople");
    connectUserPicker(u"sResponsePeople");
    connectOptionList(u"sName", 7026);
}

QString TFmEdittjConProgress::Partner() const {
    return value(u"sConCompany").toString();
}

void TFmEdittjConProgress::showCaption() {
    setWindowTitle(sales() ? QStringLiteral("编辑销售合同进展 甲方:") + Partner()
                           : QStringLiteral("编辑采购合同进展 乙方:") + Partner());
}

bool TFmEdittjConProgress::LoadContract(qint64 contractId) {
    ContractRow row;
    if (!readContract(contractId, row)) return false;
    Edt_sConNo->setText(row.number);
    Edt_sConName->setText(row.name);
    setValue(u"sConCompany", row.partner(sales()));
    return true;
}

void TFmEdittjConProgress::contractPicked(const QStringList& columns) {
    Edt_sConNo->setText(columns.value(0));
    Edt_sConName->setText(columns.value(1));
    setValue(u"sConCompany", columns.value(2));
    showCaption();
}

void TFmEdittjConProgress::afterLoad() {
    ContractRecordForm::afterLoad();
    if (ContractId() > 0) LoadContract(ContractId());
    showCaption();
}

void TFmEdittjConProgress::afterNew() {
    ContractRecordForm::afterNew();
    setValue(u"sWritePeople", dm().CurrentUserName);
    setWindowTitle(sales() ? QStringLiteral("编辑销售合同进展") : QStringLiteral("编辑采购合同进展"));
    if (ContractId() > 0 && LoadContract(ContractId())) showCaption();
}

void TFmEdittjConProgress::afterSave() {
    ContractRecordForm::afterSave();
    setWindowTitle(QStringLiteral("编辑合同进展 甲方:") + Partner());
}
