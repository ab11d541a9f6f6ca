// TFmEditlsalgmoney "销售收款": the record form of module 6079 over tlsalgmoney, money received for
// sale bills. A member of the record-form base (category tree 6410, numbers "SK-").
//
// The "单笔" page books one receipt: while it is "已到账" and linked to a bill, it moves the bill's
// received and unpaid figures and the receiving account's balance - up on an ordinary account, down
// on a customer's or dealer's prepayment account, which it may overdraw up to the credit line. The
// record, the bill and the account go in one batch, by deltas (booking/moneybooking.h): a rewrite
// books only the change since the receipt was loaded, and a save that fails writes nothing, so its
// retry books once. An arrived receipt keeps its bill, account and status.
//
// The "批量" page spreads one amount over the ticked open bills of the customer, oldest first, as one
// new receipt per bill under one number, all in one batch.
#pragma once

#include "booking/bookingguard.h"
#include "booking/moneybooking.h"
#include "openbillspage.h"
#include "record/recordform.h"
#include "registry/windowregistry.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

class TFmEditlsalgmoney : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6079;
    static constexpr int CategoryType = 6410;
    static constexpr int PaymentTypes = 6539;
    static constexpr int Currencies = 7011;
    // Prepayment accounts exist above this data version.
    static constexpr int PrepaymentVersion = 1003;

    static const QString Arrived;         // "已到账"
    static const QString NotArrived;      // "未到账"
    static const QString PrepaymentType;  // "业务单位预存货款"

    TFmEditlsalgmoney(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    qint64 billId() const { return m_bill; }
    qint64 accountId() const { return m_account; }
    qint64 customerId() const { return m_customer; }
    qint64 dealerId() const { return m_dealer; }
    double previousAmount() const { return m_previous; }
    bool prepaymentShown() const { return m_prepayment; }

    // What the form does for the user, as its buttons run it.
    void PickBill();
    void PickAccount();
    void PickPayee();
    // The tick of CHB_ByMyMonNo as the user sets it.
    void TakeFromPrepayment(bool ticked);
    // The batch list of the customer's (or dealer's) open bills; the total unpaid, 0 without a
    // customer or dealer or after a failed read.
    double LoadOpenBills();
    double SumTickedBills();
    // The batch save; true when it wrote.
    bool SaveAll();
    void ShowPage(int page);

    // The bill's figures: show mode reads them, take mode also takes payer, category, currency and
    // partners from the bill. False when the bill is gone or could not be read.
    enum class BillMode { Show, Take };
    bool SaleBillFigures(qint64 id, BillMode mode);
    // The first open bill of that buyer with something unpaid; -1 for none or a failed read.
    qint64 FindOpenBillByPayer(const QString& payer);
    // Reads an account: mode 0 the first of the customer (kind 6061) or dealer (6066) and takes it,
    // mode 1 by id with name and number, mode 2 by id, prepayment figures only. False for none.
    bool LoadAccount(qint64 id, int companyKind, int mode);
    // The registry's default receiving account: load puts it into the form, remember offers the
    // account chosen as the new default.
    enum class DefaultMode { Load, Remember };
    void DefaultAccount(DefaultMode mode);

    // The module's delete hook: an arrived receipt linked to a bill takes back what it booked.
    static bool deleteHook(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                           QWidget* parent);
    // The receipt as a money document; prepaid: its account is a prepayment account, which the
    // receipt lowers.
    static booking::MoneyDocument receiptDocument(bool prepaid);

    QTabWidget* PCtl_Left;
    QLineEdit *Edt_faccorecemon, *Edt_fgetmoney, *Edt_fMoneyNow, *Edt_sEmSale;
    QDateTimeEdit* DTP_dDateGetMon;
    QPushButton *SBtn_sNoSale, *SBtn_sBnkName;
    QCheckBox *CHB_ByMyMonNo, *CHB_AutoMsgRmd;
    QWidget* Pnl_CusMoneyNo;
    QLineEdit *Edt_CusMyMoney, *Edt_CusMyCredit, *Edt_ReMyCredit, *Edt_RemdSenPro;
    QLabel *LBl_ReMyCredit, *Lbl_fmoney;
    QPushButton* SBtn_GetMsgLmLit;
    QTreeWidget* LV_Left;
    QPushButton *Sbtn_Refresh, *SBtn_SaveAll, *Sbtn_SumSelect;
    QComboBox* Cbb_shabitus;

protected:
    void showEvent(QShowEvent* event) override;
    void afterLoad() override;
    void afterNew() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    void afterSave() override;
    void afterFailedSave() override;

private:
    QString text(QStringView column) const;
    void setText(QStringView column, const QString& value);
    double amount() const;
    void setAmount(double value);
    bool arrived() const;
    void lockArrived(bool locked);
    void showPrepayment(double balance, double credit);
    void clearPrepayment();
    bool ensureAccountChosen();
    bool checkPrepayment();
    void sendMessage(const QString& text);
    void amountLeft();
    // The statement that books the change on the receiving account, after the receipt's own.
    void addAccountBooking(ClientBatch& batch, double change, qint64 account, bool prepaid);
    const ui::MessageText* failureText(qsizetype statement) const;

    booking::DocumentBooking m_booking;
    // The bill's unpaid sum the save was checked against, held until it commits.
    booking::BookingGuards m_holds;
    openbills::Recipients m_recipients;
    const bool m_prepaymentVersion;
    qint64 m_bill = -1, m_account = -1, m_customer = -1, m_dealer = -1;
    // The first ids the batch presses of this window drew: the number shown names one of them
    // where a press before was not stored, and stays this window's own.
    QList<qint64> m_batchFirstIds;
    double m_previous = 0;
    // The account shown is a prepayment account, and its balance and credit as last read.
    bool m_prepayment = false;
    double m_balance = 0, m_credit = 0;
    qint64 m_accountStep = -1;
    double m_accountChange = 0;
    QString m_filter;
    bool m_filled = false;
    bool m_switching = false;
};
