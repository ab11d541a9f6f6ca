// TFmEdittjConProgress "编辑合同进展": a stage a contract reached, of a sales contract (module 7007,
// tjConProgress, iFK7001) or a purchase contract (7018, tjBuyConProgress, iFK7015). A contract
// record form (contractrecord.h), numbered "HJ-", with a memo page and an attachment page; no print.
// Opening a stored record reads its contract again, so the contract's current number, name and
// partner show (and are stored at the next save); the caption names the partner.
#pragma once

#include "contractrecord.h"

class QPlainTextEdit;

class TFmEdittjConProgress : public ContractRecordForm {
    Q_OBJECT
public:
    static constexpr int SalesModule = 7007, PurchaseModule = 7018;

    TFmEdittjConProgress(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The contract's number, name and partner into the form; false when it is not there.
    bool LoadContract(qint64 contractId);
    QString Partner() const;

    QComboBox *Cbb_sName, *Cbb_sWritePeople, *CBB_sResponsePeople, *Cbb_sHabitus;
    QPlainTextEdit *Cbb_sProPlan, *Cbb_sMemo;
    QTabWidget* PCtrl_Botm;

protected:
    void contractPicked(const QStringList& columns) override;
    void afterLoad() override;
    void afterNew() override;
    void afterSave() override;

private:
    void showCaption();
};
