// TFmEditlledmielit "其它收支": the record form of module 6031 over tlledmielit, every movement of
// money on the company's accounts that is neither a sales receipt nor a transfer - other income and
// expense, money paid in advance into a customer's prepayment account, advance payments to
// suppliers, payments of stock-in vouchers and of approval documents. The stock-in payment view
// 6115 opens the same form on its own filter. A member of the record-form base (category tree 6421,
// numbers "SK-").
//
// One direction at a time: income (finmoney) or expense (fexmoney). A record whose status is done
// ("已到账", "已支出") books income minus expense on its account, in the save's own batch and by the
// change since it was loaded (booking/moneybooking.h), so a failed save writes nothing and its retry
// books once. A done record opened again is locked (status, account, direction, amounts); a pending
// one keeps its status and books its whole amount when it is saved as done.
//
// The record's fremain is a snapshot: for a new record the account's balance read again at the save,
// plus the income or minus the expense, whatever the status.
#pragma once

#include <QMap>
#include <optional>

#include "booking/bookingguard.h"
#include "booking/moneybooking.h"
#include "record/recordform.h"
#include "registry/windowregistry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TFmEditlledmielit : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6031;
    static constexpr int PaymentView = 6115;
    static constexpr int CategoryType = 6421;
    static constexpr int Summaries = 6478;
    static constexpr int Ways = 6539;
    static constexpr int InvoiceStates = 6652;
    // The stock-in voucher columns and prepayment accounts exist above this data version.
    static constexpr int VoucherVersion = dataversion::since(dataversion::Feature::OtherMoneyVoucher) - 1;
    static constexpr int IncomeMode = 0, ExpenseMode = 1;
    // The panel's heights without and with the advance payments.
    static constexpr int PlainHeight = 415, PrepaymentsHeight = 520;

    static const QString Pending;   // "待处理"
    static const QString Received;  // "已到账"
    static const QString Paid;      // "已支出"
    static const QString PrepaymentType;

    TFmEditlledmielit(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // What the finance window opens itself: a new income (IncomeMode) or expense with the direction
    // fixed, through the registered editor and the record opener; presets by widget name
    // ("Edt_fexmoney", "Cbb_sMemo", "Edit_sReserve1") are kept by a new record's reset. False when
    // no editor is registered.
    static bool prepareDirect(TDM& dm, int mode, const QString& rights, const QMap<QString, QString>& presets,
                              RecordOpen& open);

    qint64 accountId() const { return m_account; }
    qint64 voucherId() const { return m_voucher; }
    double previousIncome() const { return m_previousIncome; }
    double previousExpense() const { return m_previousExpense; }
    bool locked() const { return m_locked; }
    int direction() const { return m_mode; }

    void SetDirection(int mode);
    // The account: Show reads its name, number and balance into the form; false when it could not
    // be read or is gone.
    bool AccountBalance(qint64 id);
    void ShowVoucherPayments(qint64 voucher, int mode);
    bool LoadVoucher(qint64 voucher);
    // The supplier's advance payments not yet taken over by a voucher.
    void LoadPrepayments();
    // Takes the advance payment over as a payment of the voucher shown: the form now edits it.
    void TakeOverPrepayment(qint64 id);
    enum class DefaultMode { Load, Remember };
    void DefaultAccount(DefaultMode mode);

    // What the form does for the user, as its buttons run it.
    void PickAccount();
    void PickVoucher();
    void PickAgent();
    void IntoPrepaymentAccount(bool ticked);
    void PayStockInVoucher(bool ticked);
    void ViewVoucher();
    void PrintSlip();

    // The record as a money document: a done record books its income less its expense on its
    // account.
    static booking::MoneyDocument otherMoneyDocument();

    QLabel *Lbl_Tit, *Lbl_BanN, *Lbl_InProNo, *Lbl_RukUdanNo, *Lbl_MonTitle;
    QRadioButton *Rbtn_IN, *Rbtn_Out;
    QStackedWidget* NB_Money;
    QWidget *NB_M_GET, *NB_M_PAY;
    QComboBox* Cbb_shabitus;
    QLineEdit *Edt_finmoney, *Edt_fexmoney, *Edt_fremain, *Edt_sSortinfo;
    QPushButton *SBtn_sBnkName, *Sbtn_sCustCom, *SBtn_InportPro, *SBtn_ViewProOut, *Sbtn_Refresh;
    QMenu* PMN_SelectCustom;
    QCheckBox *CHB_ByMyMonNo, *CHB_InProPay;
    QWidget *Pnl_InportPro, *Pnl_BeforePayPro;
    QTreeWidget* Lv_BeforePayPro;

protected:
    // The other party: a customer for an income, a supplier for an expense; its name as chosen.
    PartyPick partyPick() const override;
    void partyPicked(const PartyChoice& choice) override;
    void showEvent(QShowEvent* event) override;
    void afterLoad() override;
    void beforeNew() override;
    void afterNew() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    void afterSave() override;

private:
    QString text(QStringView column) const;
    void setText(QStringView column, const QString& value);
    double income() const;
    double expense() const;
    bool done() const;
    void lock(bool locked);
    void showLoadedDirection();
    void setTitle(const QString& title);
    void showPrepayments(bool shown);
    void untickVoucher();
    void untickPrepaymentAccount();
    bool ensureAccountChosen();
    void opening();

    // What pays more on an approval or a stock-in voucher than the record paid before, at cents.
    double paysMore(QStringView link) const;

    booking::DocumentBooking m_booking;
    // The approval and the voucher this payment was proposed against, held until it commits.
    booking::BookingGuards m_holds;
    qint64 m_approval = -1;
    double m_approvalLeft = 0;
    // The voucher's unpaid sum as last shown; nullopt before it was read.
    std::optional<double> m_voucherUnpaid;
    const bool m_voucherVersion;
    int m_mode = IncomeMode;
    qint64 m_account = -1, m_voucher = -1;
    double m_previousIncome = 0, m_previousExpense = 0;
    double m_balance = 0;
    bool m_locked = false;
    bool m_opened = false;
    // The presets a new record's reset keeps, by widget name, as they stood before it.
    QMap<QString, QString> m_kept;
};
