#include "contractrecord.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "contractrecordmessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "lookup/categorycombo.h"
#include "query/clientfield.h"
#include "query/tmyclientquery.h"
#include "record/recordmessages.h"

namespace {

const QString RecordAudited = QStringLiteral("已审核");
const QString RecordNotAudited = QStringLiteral("未审核");
constexpr int RecordApproveRight = 4;

}  // namespace

ContractRecordForm::ContractRecordForm(TDM& dm, const RecordOpen& open, std::span<const FieldSpec> fields,
                                       RecordTable table, bool salesKind, Texts texts, QWidget* parent)
    : RecordForm(dm, open, fields, table, parent),
      SalesContractId(open.linkedId(SalesContractModule)),
      PurchaseContractId(open.linkedId(PurchaseContractModule)),
      m_sales(salesKind),
      m_texts(texts) {
    Edt_sConNo = FormWidgets::lineEdit("Edt_sConNo", Pnl_Print);
    Edt_sConNo->setReadOnly(true);
    Edt_sConName = FormWidgets::lineEdit("Edt_sConName", Pnl_Print);
    Edt_sConName->setReadOnly(true);
    SBtn_sConNo = FormWidgets::button("SBtn_sConNo", "...", Pnl_Print);
    SBtn_sConNo->setFixedWidth(28);
    SBtn_sConNo->setToolTip(QStringLiteral("请选择合同"));
    Sbtn_sSortName->setToolTip(QStringLiteral("选择类别"));
    JudgeBox = editor<QComboBox>(u"sJudge");
    // The mark is one of the list's two words, never typed.
    JudgeBox->setEditable(false);

    connect(SBtn_sConNo, &QPushButton::clicked, this, &ContractRecordForm::SBtn_sConNoClick);
    connect(JudgeBox, &QComboBox::activated, this, &ContractRecordForm::JudgeChanged);

    // A form opened before someone else audited the record must not overwrite the audited row;
    // a user who may audit may also change an audited record.
    if (!session().granted(RecordApproveRight))
        session().setWriteGuard({.condition = QStringLiteral("(sJudge IS NULL OR sJudge<>:agJudge)"),
                                 .params = {{QStringLiteral("agJudge"), RecordAudited}},
                                 .failureText = [](qsizetype statement) -> const ui::MessageText* {
                                     return statement == 0 ? &contracts::msg::ConRecordAuditedMeanwhile
                                                           : nullptr;
                                 }});
}

QString ContractRecordForm::ContractTable() const {
    return m_sales ? QStringLiteral("tjConBaseInfo") : QStringLiteral("tjBuyConBaseInfo");
}

QString ContractRecordForm::LinkColumn() const {
    return m_sales ? QStringLiteral("iFK7001") : QStringLiteral("iFK7015");
}

void ContractRecordForm::setContractId(qint64 id) {
    if (m_sales)
        SalesContractId = id;
    else
        PurchaseContractId = id;
}

bool ContractRecordForm::audited() const {
    return JudgeBox->currentText() == RecordAudited;
}

bool ContractRecordForm::readContract(qint64 id, ContractRow& row) {
    TMyClientQuery& q = dm().query(2);
    q.Close();
    q.SQL =
        QStringLiteral("SELECT sNo, sName, sConCompany, sServiceCompany, sSortNo, sSortName, fMoney FROM ") +
        ContractTable() + QStringLiteral(" WHERE iID=:aiID");
    q.param(u"aiID") = id;
    if (!q.tryOpen(contracts::msg::ConRecordLoadFailed, this)) return false;
    const bool found = !q.Eof();
    if (found) {
        row.number = q.field(u"sNo").asString();
        row.name = q.field(u"sName").asString();
        row.conCompany = q.field(u"sConCompany").asString();
        row.serviceCompany = q.field(u"sServiceCompany").asString();
        row.sortNo = q.field(u"sSortNo").asString();
        row.sortName = q.field(u"sSortName").asString();
        row.money = q.field(u"fMoney").asFloat();
    }
    q.Close();
    return found;
}

void ContractRecordForm::showContractCategory(const ContractRow& row) {
    Cbb_sSortName->setCurrentIndex(Cbb_sSortName->findCategory(row.sortNo, row.sortName));
    Lbl_sSortNo->setText(row.sortNo);
}

void ContractRecordForm::SBtn_sConNoClick() {
    const PartyChoice choice = PickIntoFields(
        {.pick = {.table = ContractModule(),
                  .columns = {{"shabitus", "状态", 70},
                              {"sNo", "合同编号", 140},
                              {"sName", m_sales ? "销售合同名称" : "采购合同名称", 120},
                              {"sConCompany", m_sales ? "合同甲方" : "合同乙方", 180},
                              {"sServiceCompany", m_sales ? "合同乙方" : "合同甲方", 180}},
                  .returns = m_sales ? QList<int>{1, 2, 3} : QList<int>{1, 2, 4},
                  .maxChoices = 1,
                  .title = m_sales ? QStringLiteral("进行中销售合同") : QStringLiteral("进行中采购合同"),
                  .filter = QStringLiteral(" (shabitus='进行中') AND "),
                  .caller = TableCode()},
         .kinds = {ContractModule()}});
    if (!choice) return;
    setContractId(choice.id);
    contractPicked(choice.columns);
}

void ContractRecordForm::JudgeChanged() {
    if (!audited()) return;
    auto back = [this] {
        const int at = JudgeBox->findText(RecordNotAudited);
        JudgeBox->setCurrentIndex(at < 0 ? 0 : at);
    };
    if (!dm().HasRight(open().Rights, RecordApproveRight, 0, this)) {
        back();
        return;
    }
    if (recordTag() < 1) {
        ui::Dialogs::show(this, *m_texts.auditUnsaved);
        back();
        return;
    }
    if (!ui::Dialogs::ask(this, contracts::msg::ConRecordConfirmAudit)) back();
}

void ContractRecordForm::lockAudited(bool locked) {
    SBtn_Save->setEnabled(!locked);
    JudgeBox->setEnabled(!locked);
}

void ContractRecordForm::afterLoad() {
    Edt_sConNo->setText(session().value(u"sSortinfo").toString());
    Edt_sConName->clear();
    if (session().value(LinkColumn()).isValid()) setContractId(session().value(LinkColumn()).toLongLong());
    lockAudited(audited() && !session().granted(RecordApproveRight));
}

void ContractRecordForm::beforeNew() {
    // 新增 inside the form starts a record of no contract; the first New keeps the opener's.
    if (m_started) SalesContractId = PurchaseContractId = -1;
}

void ContractRecordForm::afterNew() {
    lockAudited(false);
    if (m_attachmentPage) attachments()->lvAtt->clear();
    Edt_sConNo->clear();
    Edt_sConName->clear();
}

bool ContractRecordForm::beforeSave() {
    // A record that did not read stays unsaved (the base refuses it); nothing is asked of the user.
    if (session().loadFailed()) {
        ui::Dialogs::show(this, contracts::msg::ConRecordLoadFailed);
        return false;
    }
    if (audited() && !dm().HasRight(open().Rights, RecordApproveRight, 0, this)) return false;
    const bool inserting = session().id() <= 0;
    if (!dm().HasRight(open().Rights, inserting ? RecordSession::AddRight : RecordSession::EditRight, 0,
                       this))
        return false;
    if (categoryText().trimmed().isEmpty()) {
        ui::Dialogs::show(this, client::msg::RecordNeedCategory);
        return false;
    }
    if (!checkRecord()) return false;
    if (Edt_sConNo->text().trimmed().isEmpty()) return askForContract();
    return true;
}

bool ContractRecordForm::askForContract() {
    if (ui::Dialogs::ask(this, *m_texts.askContract)) {
        SBtn_sConNoClick();
        if (!Edt_sConNo->text().trimmed().isEmpty()) return true;
    }
    ui::Dialogs::show(this, contracts::msg::ConRecordSaveFailed);
    return false;
}

bool ContractRecordForm::beforeWrite() {
    writeContractLink();
    return true;
}

void ContractRecordForm::writeContractLink() {
    session().setValue(LinkColumn(), ContractId() > 0 ? ContractId() : -1);
    // The number as it shows, blanks and all.
    session().setValue(QStringLiteral("sSortinfo"), Edt_sConNo->text());
}

void ContractRecordForm::afterSave() {
    if (audited()) lockAudited(true);
}

void ContractRecordForm::fillUsers(QComboBox& combo) {
    dm().FillUserCombo(combo, 0);
}

void ContractRecordForm::pickUser(QComboBox& combo) {
    QString chosen;
    dm().dmNormal().SelectLoginUsers(combo.currentText(), 1, -100, QString(), chosen, this);
    combo.setEditText(chosen);
}

void ContractRecordForm::editOptionList(QComboBox& combo, int typeId) {
    QString ignored;
    dm().dmNormal().FillBaseInfoCombo(combo, ViewCode(), typeId, 2, false, ignored);
}

void ContractRecordForm::connectUserPicker(QStringView column) {
    auto* combo = editor<QComboBox>(column);
    m_userBoxes << combo;
    if (QPushButton* button = picker(column))
        connect(button, &QPushButton::clicked, this, [this, combo] { pickUser(*combo); });
}

void ContractRecordForm::connectOptionList(QStringView column, int typeId) {
    auto* combo = editor<QComboBox>(column);
    if (QPushButton* button = picker(column))
        connect(button, &QPushButton::clicked, this,
                [this, combo, typeId] { editOptionList(*combo, typeId); });
}

void ContractRecordForm::showEvent(QShowEvent* event) {
    // The people lists are there before the record shows its names in them.
    if (!m_started)
        for (QComboBox* combo : m_userBoxes) fillUsers(*combo);
    RecordForm::showEvent(event);
    m_started = true;
}

void ContractRecordForm::useAttachmentPage(QTabWidget& pages) {
    m_attachmentPage = true;
    AttachmentList* list = attachments();
    connect(&pages, &QTabWidget::currentChanged, this, [this, &pages, list](int index) {
        if (pages.widget(index) != list || session().id() <= 0) return;
        list->setRecord(TableCode(), session().id());
        list->LoadAttachmentList();
    });
}

int ContractRecordForm::openFromContract(TDM& dm, RecordForm& contract, int module, qint64 recordId) {
    const bool adding = recordId <= 0;
    return dm.OpenRecordEditor(int(contract.recordTag()), dm.CurrentUserId, dm.CurrentUserName, module,
                               module, adding ? 0 : recordId,
                               adding ? contract.Cbb_sSortName->currentText() : QString(),
                               dm.GetModuleRights(module), contract.TableCode(), 0, 1, 0, &contract);
}
