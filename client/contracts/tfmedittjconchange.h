// TFmEdittjConChange "编辑合同变更": a change of a contract, of a sales contract (module 7006,
// tjConChange, iFK7001) or a purchase contract (7019, tjBuyConChange, iFK7015). A contract record
// form (contractrecord.h), numbered "BG-", with a memo page and an attachment page; no print.
// The record keeps the contract's number, name and partner as they were saved (sConNo, sConName,
// sConCompany): opening a stored change shows those, not the contract as it is now. Picking a
// contract reads it, its category too.
#pragma once

#include "contractrecord.h"

class QPlainTextEdit;

class TFmEdittjConChange : public ContractRecordForm {
    Q_OBJECT
public:
    static constexpr int SalesModule = 7006, PurchaseModule = 7019;

    TFmEdittjConChange(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The contract's number, name, partner and category into the form; false when it is not there.
    bool LoadContract(qint64 contractId);
    QString Partner() const;

    QComboBox *Cbb_sChangeReason, *Cbb_sChangeBase, *Cbb_sName, *CBB_sResponsePeople, *CBB_sWritePeople,
        *Cbb_sHabitus;
    QPlainTextEdit *Cbb_sChangeEffect, *Cbb_sMemo;
    QTabWidget* PCtrl_Botm;

protected:
    void contractPicked(const QStringList& columns) override;
    void afterLoad() override;
    void afterNew() override;
    bool beforeWrite() override;
    void afterSave() override;

private:
    void showCaption();
};
