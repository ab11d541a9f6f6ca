// TFmEdittjConPay "编辑合同结算记录": one payment on a contract, money received on a sales contract
// (module 7005, tjConPayCheck, iFK7001) or paid on a purchase contract (7017, tjBuyConPayCheck,
// iFK7015). A contract record form (contractrecord.h), numbered "HZ-"; its extras:
//
// - the contract's number, name, amount and parties show as they are now: opening a settlement
//   reads its contract again, and a save stores the parties shown.
// - the received (sales) or paid (purchase) total counts the contract's stored rows whose status
//   is exactly "已结算", read when the contract is read, not after a save.
// - only the kind's amount shows and prints; the other stays off the printed panel and keeps what
//   it held. An amount that is no number stops the save before an id is taken.
// - the calculator button starts the desktop's calculator, hidden where there is none.
#pragma once

#include "contractrecord.h"
#include "dialogs/desktopcalculator.h"

class QLabel;
class QPlainTextEdit;

class TFmEdittjConPay : public ContractRecordForm {
    Q_OBJECT
public:
    static constexpr int SalesModule = 7005, PurchaseModule = 7017;

    TFmEdittjConPay(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // Reads the contract into the form, then its settled totals (those whether found or not).
    void LoadContract(qint64 contractId);
    void LoadSettledTotals(qint64 contractId);
    // The party pickers: the payer and the receiver.
    void SBtn_sPaycompanyClick();
    void SBtn_sGetMonCoClick();

    QLabel *Lbl_Tit, *Lbl_MoneyTit, *Lbl_Total;
    QLineEdit *Edt_sPaycompany, *Edt_sGetMonCo, *Edt_fGetMoney, *Edt_fPayMoney, *Edt_fConMoeny,
        *Edt_fGetTotal, *Edt_fPayTotal;
    QComboBox *Cbb_sHabitus, *Edt_sResponsePeople;
    QPushButton* SpeedButton10;
    DesktopCalculator calculator;

protected:
    void contractPicked(const QStringList& columns) override;
    bool checkRecord() override;
    void afterLoad() override;
    void afterNew() override;
    bool beforeWrite() override;

private:
    void layOut();
    // Picks a company of that module into the party's editor; emptyOnCancel: a cancel empties it.
    void pickParty(const char16_t* column, int module, const QString& title, bool emptyOnCancel);
};
