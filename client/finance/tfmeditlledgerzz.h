// TFmEditlledgerzz "转账": the record form of module 6099 over tlledgerzz, money moved from one of
// the company's accounts to another - a plain transfer ("转账"), a cash withdrawal from a bank
// account into a cash account ("提现"), or the top-up of a partner's prepayment account when the
// form is opened from that account. A member of the record-form base (category tree 6671, numbers
// "ZZ-").
//
// A transfer is done ("已转账") from its creation and books once: its save writes the record and
// moves the source down and the destination up by the amount, as deltas in the save's own batch
// (booking/moneybooking.h), so a failed save moves nothing and its retry books once, and what
// others booked on either account meanwhile stays. Save is disabled only after that commit; a done
// transfer opened again cannot be saved. A stored transfer in any other status (written elsewhere)
// saves without booking. The balances shown beside the accounts are as they were read at the pick,
// for the user's eye only.
//
// The destination id is stored only above data version 1003. A done transfer without one cannot be
// booked back, so its delete is refused; any other done transfer's delete reverses both bookings.
#pragma once

#include "booking/moneybooking.h"
#include "record/recordform.h"
#include "registry/windowregistry.h"

class QLabel;
class QLineEdit;

class TFmEditlledgerzz : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6099;
    static constexpr int CategoryType = 6671;
    static constexpr int Summaries = 6672;
    // The destination id is a column above this data version.
    static constexpr int DestinationVersion =
        dataversion::since(dataversion::Feature::TransferDestination) - 1;

    static const QString Done;            // "已转账"
    static const QString TransferKind;    // "转账"
    static const QString WithdrawalKind;  // "提现"
    static const QString CashType;        // "本单位现金"
    static const QString PrepaymentType;  // "业务单位预存货款"

    TFmEditlledgerzz(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The finance window's "内部转账": a new transfer through the record opener, which narrows
    // `rights` to the group's own rights of the module. Refused with a message for a user without
    // the module in the tree. The opener's answer (10 after a save), or -1.
    static int openFromFinance(TDM& dm, const QString& rights, QWidget* parent = nullptr);

    // What a stored transfer booked. Above the destination version both accounts; at or below it
    // the source only, which its delete refuses to half reverse.
    static booking::MoneyDocument transferDocument(int dataVersion);
    // The delete hook of module 6099.
    static bool deleteHook(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                           QWidget* parent);

    qint64 sourceId() const { return m_source; }
    qint64 destinationId() const { return m_destination; }
    QString kind() const;

    // The commands, as the buttons run them.
    bool NewTransfer();
    void NewTransferClicked();
    void NewWithdrawalClicked();
    void PickSource();
    // False when nothing was chosen.
    bool PickDestination(bool cashOnly);
    void PickAgent();
    void PrintTransfer();
    // A prepayment account as the locked destination; false (nothing filled) for any other account
    // or at or below the destination version.
    bool LoadPrepaymentTarget(qint64 id);
    // The captions of a kind; any other kind leaves them.
    void SetTransferKind(const QString& kind);

    QLabel *Lbl_Tit, *Lbl_MonTit, *Lbl_OutNa, *Lbl_OutNo, *Lbl_InNa, *Lbl_InNo;
    QPushButton *SBtn_OutCash, *SBtn_sLegSour, *SBtn_sLegNow;
    QLineEdit *Edt_fMoney, *Edt_sReserve1, *Edt_fRemainSour, *Edt_fRemainNow;

protected:
    void showEvent(QShowEvent* event) override;
    void afterLoad() override;
    void afterNew() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    void afterSave() override;

private:
    QString text(QStringView column) const;
    void setText(QStringView column, const QString& value);
    bool done() const;
    void forgetAccounts();

    booking::DocumentBooking m_booking;
    const bool m_destinationVersion;
    qint64 m_source = -1, m_destination = -1;
    bool m_opened = false;
};
