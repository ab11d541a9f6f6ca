#include "tfmedittjconchange.h"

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
constexpr std::array<FieldSpec, 17> changeFields(const char* linkColumn) {
    return {{
        {.column = "sChangeReason",
         .widget = "Cbb_sChangeReason",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Empty,
         .lookupType = 7014,
         .picker = "Sbtn_sChangeReason"},
        {.column = "sChangeBase",
         .widget = "Cbb_sChangeBase",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Empty,
         .lookupType = 7067,
         .picker = "SpeedButton2"},
        {.column = "sChangeEffect", .widget = "Cbb_sChangeEffect", .kind = FieldKind::Memo},
        // A file reference no control shows: carried as it was read.
        {.column = "sFile"},
        {.column = "sResponsePeople",
         .widget = "CBB_sResponsePeople",
         .kind = FieldKind::Lookup,
         .picker = "SBtn_sResponsePeople"},
        {.column = "dChangedate", .widget = "DTP_dChangeDate", .kind = FieldKind::Date},
        {.column = "dDate", .widget = "DTP_dDate", .kind = FieldKind::Date},
        {.column = "sWritePeople",
         .widget = "CBB_sWritePeople",
         .kind = FieldKind::Lookup,
         .picker = "SBtn_sWritePeople"},
        {.column = "sJudge",
         .widget = "Cbb_sJudge",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Initial,
         .initial = "未审核",
         .lookupType = -3004},
        {.column = "sMemo", .widget = "Cbb_sMemo", .kind = FieldKind::Memo},
        {.column = linkColumn, .kind = FieldKind::Integer, .onNew = OnNew::Initial, .initial = "-1"},
        {.column = "sName",
         .widget = "Cbb_sName",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Empty,
         .lookupType = 6606,
         .picker = "Sbtn_sName"},
        // The contract as it was when the change was saved: "合同名称：" and "合同编号：".
        {.column = "sConName"},
        {.column = "sConNo"},
        {.column = "sHabitus",
         .widget = "Cbb_sHabitus",
         .kind = FieldKind::Lookup,
         .onNew = OnNew::Initial,
         .initial = "已完成",
         .lookupType = -3001},
        // The contract's partner: shown in the caption only.
        {.column = "sConCompany"},
        {.column = "sSortinfo", .asTyped = true},
    }};
}
constexpr auto ChangeSalesFields = changeFields("iFK7001");
constexpr auto ChangePurchaseFields = changeFields("iFK7015");

bool salesChange(const RecordOpen& open) {
    return open.TableCode != TFmEdittjConChange::PurchaseModule;
}

}  // namespace

TFmEdittjConChange::TFmEdittjConChange(TDM& dm, const RecordOpen& open, QWidget* parent)
    : ContractRecordForm(
          dm, open, salesChange(open) ? std::span<const FieldSpec>(ChangeSalesFields) : ChangePurchaseFields,
          {.table = salesChange(open) ? "tjConChange" : "tjBuyConChange",
           .prefix = "BG-",
           .writeFailed = &contracts::msg::ConRecordWriteFailed,
           .loadFailed = &contracts::msg::ConRecordLoadFailed},
          salesChange(open),
          {.askContract = &contracts::msg::ConChangeAskContract,
           .auditUnsaved = &contracts::msg::ConChangeAuditUnsaved},
          parent) {
    Lbl_Category->setText(QStringLiteral("类别："));
    Lbl_sNo->setText(QStringLiteral("编号："));
    Cbb_sChangeReason = editor<QComboBox>(u"sChangeReason");
    Cbb_sChangeBase = editor<QComboBox>(u"sChangeBase");
    Cbb_sName = editor<QComboBox>(u"sName");
    CBB_sResponsePeople = editor<QComboBox>(u"sResponsePeople");
    CBB_sWritePeople = editor<QComboBox>(u"sWritePeople");
    Cbb_sHabitus = editor<QComboBox>(u"sHabitus");
    Cbb_sChangeEffect = editor<QPlainTextEdit>(u"sChangeEffect");
    Cbb_sMemo = editor<QPlainTextEdit>(u"sMemo");
    Sbtn_Print->hide();
    ui::box(*Pnl_Print, "Box_sConNo", {"Edt_sConNo", "SBtn_sConNo"});
    attachments();
    setBody(ui::build(*this, ui::column({
                                 ui::grid({
                                     {{"合同编号：", "Box_sConNo"}, {"合同名称：", "Edt_sConName"}},
                                     {{"变更主题:", "Box_sName", 3}},
                                     {{"变更原因：", "Box_sChangeReason"}, {"变更依据：", "Box_sChangeBase"}},
                                     {{"批准人：", "Box_sResponsePeople"}, {"变更日期：", "DTP_dChangeDate"}},
                                     {{"录入：", "Box_sWritePeople"}, {"日期：", "DTP_dDate"}},
                                     {{"状态：", "Cbb_sHabitus"}, {"审核：", "Cbb_sJudge"}},
                                     {{"变更影响：", "Cbb_sChangeEffect", 3}},
                                 }),
                                 ui::tabs("PCtrl_Botm", {{"备注", "Cbb_sMemo"}, {"附件", "lvAttPanel"}}, 1),
                             })));
    PCtrl_Botm = findChild<QTabWidget*>(QStringLiteral("PCtrl_Botm"));
    PCtrl_Botm->setCurrentIndex(0);
    useAttachmentPage(*PCtrl_Botm);
    resize(620, 540);

    connectUserPicker(u"sResponsePeople");
    connectUserPicker(u"sWritePeople");
    connectOptionList(u"sChangeReason", 7014);
    connectOptionList(u"sChangeBase", 7067);
    connectOptionList(u"sName", 6606);
}

QString TFmEdittjConChange::Partner() const {
    return value(u"sConCompany").toString();
}

void TFmEdittjConChange::showCaption() {
    setWindowTitle(sales() ? QStringLiteral("编辑销售合同变更  甲方：") + Partner()
                           : QStringLiteral("编辑采购合同变更  乙方：") + Partner());
}

bool TFmEdittjConChange::LoadContract(qint64 contractId) {
    ContractRow row;
    if (!readContract(contractId, row)) return false;
    Edt_sConNo->setText(row.number);
    Edt_sConName->setText(row.name);
    setValue(u"sConCompany", row.partner(sales()));
    showContractCategory(row);
    return true;
}

void TFmEdittjConChange::contractPicked(const QStringList&) {
    LoadContract(ContractId());
    showCaption();
}

void TFmEdittjConChange::afterLoad() {
    ContractRecordForm::afterLoad();
    // The contract as saved with the change, whatever it is called now.
    Edt_sConNo->setText(value(u"sConNo").toString());
    Edt_sConName->setText(value(u"sConName").toString());
    showCaption();
}

void TFmEdittjConChange::afterNew() {
    ContractRecordForm::afterNew();
    setValue(u"sWritePeople", dm().CurrentUserName);
    setWindowTitle(QStringLiteral("编辑合同变更"));
    if (ContractId() > 0 && LoadContract(ContractId())) showCaption();
}

bool TFmEdittjConChange::beforeWrite() {
    session().setValue(QStringLiteral("sConName"), Edt_sConName->text());
    session().setValue(QStringLiteral("sConNo"), Edt_sConNo->text());
    return ContractRecordForm::beforeWrite();
}

void TFmEdittjConChange::afterSave() {
    ContractRecordForm::afterSave();
    setWindowTitle(QStringLiteral("编辑合同变更  甲方：") + Partner());
}
