// TFmEditlExinvoice "编辑开票": the record form of module 6073 over tlExinvoice, the invoices issued
// to customers. A member of the record-form base (category tree 6410, numbers "KP-").
//
// The "单笔" page records one invoice, for one sale bill or for none. While it is "已开票" and
// linked to a bill it counts on the bill's invoiced amount `fwritinvo`: the invoice and that
// booking go in one batch, by deltas (booking/moneybooking.h), so a rewrite books only the change
// since the invoice was loaded, a save that fails writes nothing and its retry books once, and an
// invoice someone changed since is refused.
//
// The "批量" page spreads one amount over the ticked open bills of the customer (or dealer), oldest
// first, as one new invoice per bill under one number, invoice code and invoice number, in one
// batch that fails whole when a bill would be invoiced beyond its amount.
#pragma once

#include "booking/bookingguard.h"
#include "booking/moneybooking.h"
#include "openbillspage.h"
#include "record/recordform.h"
#include "registry/windowregistry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

class TFmEditlExinvoice : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6073;
    static constexpr int CategoryType = 6410;
    static constexpr int InvoiceTypes = 6413;
    static constexpr int SendingWays = 6604;
    static constexpr int ReceiptVouchers = 6539;

    static const QString Invoiced;     // "已开票"
    static const QString NotInvoiced;  // "未开票"

    TFmEditlExinvoice(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    qint64 billId() const { return m_bill; }
    qint64 customerId() const { return m_customer; }
    qint64 dealerId() const { return m_dealer; }
    qint64 issuerId() const { return m_issuer; }
    double previousAmount() const { return m_previous; }

    // The number that follows the newest invoice's: its first four characters and its last four
    // counted on by one, in four digits (9999 rolls over to 0000). Empty when there is no number or
    // its last four characters are no number.
    static QString nextInvoiceNumber(const QString& newest);

    // What the form does for the user, as its buttons run it.
    void PickBill();
    void PickCustomer();
    void PickIssuingCompany();
    void ViewSaleBill();
    // The batch list of the customer's (or dealer's) open bills; the total uninvoiced, 0 without a
    // customer or dealer or after a failed read.
    double LoadOpenBills();
    // The batch save; true when it wrote.
    bool SaveAll();
    void ShowPage(int page);
    // Reads a bill and takes its figures, title, buyer, type, category and partners; false when it
    // is gone or could not be read (the form then stays as it was).
    bool TakeSaleBill(qint64 id);

    // The invoice as a money document: while "已开票" and linked to a bill, its amount counts on
    // the bill's invoiced amount.
    static booking::MoneyDocument invoiceDocument();

    QTabWidget* PCtl_Left;
    QLineEdit *Edt_faccorecemon, *Edt_fgetmoney, *Edt_fMoneyNow, *Edt_fwritinvo, *Edt_Unfwritinvo,
        *Edt_sEmSale;
    QLabel *Lbl_CusNFrBill, *Lbl_fmoney;
    QPushButton *SBtn_sNoSale, *SBtn_ViewSalesBill, *Sbtn_sCustCom;
    QCheckBox* CHB_AutoMsgRmd;
    QLineEdit* Edt_RemdSenPro;
    QPushButton* SBtn_GetMsgLmLit;
    QTreeWidget* LV_Left;
    QPushButton *Sbtn_Refresh, *SBtn_SaveAll, *Sbtn_SumSelect;
    QComboBox *Cbb_shabitus, *Cbb_sTypeinvo;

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
    bool invoiced() const;
    void showBillFigures(double total, double received, double unpaid, double invoicedSoFar);
    bool readBillFigures(qint64 id);
    void showUninvoiced();
    void suggestInvoiceNumber();
    void sendMessage(const QString& text);
    void pickLoginUser(QStringView column);
    void setIssuingCompany(const QString& name, qint64 id);

    booking::DocumentBooking m_booking;
    // The bill's uninvoiced amount the invoice was proposed from, held until it commits.
    booking::BookingGuards m_holds;
    openbills::Recipients m_recipients;
    qint64 m_bill = -1, m_customer = -1, m_dealer = -1, m_issuer = -1;
    // The first ids the batch presses of this window drew: the number shown names one of them
    // where a press before was not stored, and stays this window's own.
    QList<qint64> m_batchFirstIds;
    double m_previous = 0;
    QString m_filter;
    bool m_filled = false;
    bool m_switching = false;
};
