// ContractRecordForm: what a contract's settlement (TFmEdittjConPay), progress
// (TFmEdittjConProgress) and change (TFmEdittjConChange) records share. Each form serves a sales
// and a purchase contract by the module it is opened with; saving writes the form's own row only.
//
// - The linked contract: SalesContractId / PurchaseContractId (-1 none), from the opener's linked
//   contract (7001, 7015); the row stores the kind's id (iFK7001 or iFK7015) and the contract's
//   number as shown (sSortinfo). 新增 inside the form starts a record of no contract. The picker
//   offers the contracts in progress of the kind; a cancelled pick changes nothing.
// - The audit mark (sJudge, "未审核" / "已审核"): setting it needs position 4 of the rights, a saved
//   record and a confirmation; an audited record opens with save and mark disabled unless the user
//   holds position 4, and saving it as audited locks the form until New. For a user without that
//   right the UPDATE carries "the row is not audited", so a form opened before someone else audited
//   the record writes nothing.
// - The save's checks, in order: the audit right for an audited text, the add or edit right, the
//   category, the member's own (a settlement's status and amount), then a missing contract asks
//   whether to pick one now.
#pragma once

#include <QList>

#include "record/recordform.h"

class QComboBox;
class QLineEdit;
class QTabWidget;
namespace ui {
struct MessageText;
}

class ContractRecordForm : public RecordForm {
    Q_OBJECT
public:
    static constexpr int SalesContractModule = 7001, PurchaseContractModule = 7015;
    static constexpr int SalesCategoryType = 7001, PurchaseCategoryType = 7093;

    // What differs between the three forms beside their field tables.
    struct Texts {
        const ui::MessageText* askContract;
        const ui::MessageText* auditUnsaved;
    };

    // salesModules: the form's module codes of a sales contract (the others are purchase kinds).
    ContractRecordForm(TDM& dm, const RecordOpen& open, std::span<const FieldSpec> fields, RecordTable table,
                       bool salesKind, Texts texts, QWidget* parent = nullptr);

    bool sales() const { return m_sales; }
    int ContractModule() const { return m_sales ? SalesContractModule : PurchaseContractModule; }
    QString ContractTable() const;
    // iFK7001 or iFK7015.
    QString LinkColumn() const;
    // The linked contracts, -1 for none; the row stores the one of its kind.
    qint64 SalesContractId, PurchaseContractId;
    qint64 ContractId() const { return m_sales ? SalesContractId : PurchaseContractId; }
    void setContractId(qint64 id);

    // The contract picker (SBtn_sConNo).
    void SBtn_sConNoClick();
    // CBB_sJudge / Cbb_sJudge changed by the user: the audit rules.
    void JudgeChanged();
    bool audited() const;

    QLineEdit *Edt_sConNo, *Edt_sConName;
    QPushButton* SBtn_sConNo;
    QComboBox* JudgeBox;

    // Opens the form of a contract's settlement, progress or change (module) from the contract
    // editor showing that contract: record 0 a new one under the contract's category, else that
    // record. The saved flag the form hands back (10 after a save).
    static int openFromContract(TDM& dm, RecordForm& contract, int module, qint64 recordId);

protected:
    // A contract was picked (its id, and the picker's number, name and third column). The base has
    // set the id already.
    virtual void contractPicked(const QStringList& columns) = 0;
    // A contract as these forms show it.
    struct ContractRow {
        QString number, name, conCompany, serviceCompany, sortNo, sortName;
        double money = 0;
        // The customer of a sales contract, the supplier of a purchase one.
        QString partner(bool salesContract) const { return salesContract ? conCompany : serviceCompany; }
    };
    // The contract of that id; false when it is not there or did not read (said why).
    bool readContract(qint64 id, ContractRow& row);
    // Selects the contract's category in the category box (none when the box lacks it).
    void showContractCategory(const ContractRow& row);
    // The member's checks after the category, before the contract question; false stops the save.
    virtual bool checkRecord() { return true; }

    void afterLoad() override;
    void beforeNew() override;
    void afterNew() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;
    void showEvent(QShowEvent* event) override;

    // Each member: the link column and the contract number beside its own columns.
    void writeContractLink();
    void lockAudited(bool locked);
    // Fills a combo with the login users (a people column's list).
    void fillUsers(QComboBox& combo);
    // A "..." button of a people column: the one-user picker, preset with the current text.
    void pickUser(QComboBox& combo);
    // A "..." button of an option list: the list's editor, then the combo refilled.
    void editOptionList(QComboBox& combo, int typeId);
    void connectUserPicker(QStringView column);
    void connectOptionList(QStringView column, int typeId);
    bool started() const { return m_started; }
    // The pages "备注" and "附件" of the progress and change forms: the attachments are read when
    // their page is chosen, and a new record starts with none.
    void useAttachmentPage(QTabWidget& pages);

private:
    bool askForContract();

    bool m_sales;
    Texts m_texts;
    bool m_started = false;
    QList<QComboBox*> m_userBoxes;
    bool m_attachmentPage = false;
};
