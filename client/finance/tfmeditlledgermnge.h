// TFmEditlledgermnge "编辑账户": the record form of module 6028 over tlledgermanage, the company's
// money accounts - bank and other accounts, the cashier's cash and, from data version 1004 on, the
// prepayment accounts that hold what one customer or dealer paid in advance. A member of the
// record-form base (category tree 6513; an account is numbered by the user, not by the counter).
//
// The balance fremain is written whole when the account is created. Afterwards receipts, income
// and expense and transfers move it by deltas (booking/moneybooking.h); a balance typed here is
// written as typed, held to what the window read (RecordSession), so one moved meanwhile refuses
// the save ("单据已被其他用户修改…") rather than storing a figure nobody typed. The form shows the
// balance read again after every write: what others booked meanwhile stays.
//
// The account list (Pnl_Left, LV_Left) shows the accounts of the first category, prepayment accounts
// left out; the list flag (the tag of SBtn_BankList, 1 = shown, set by the opener) opens the form on
// it, with the first account loaded. A save that leaves the list with exactly one account makes that
// account the default of sales receipts and other income. Deleting goes through the module's delete
// hook (deleteHook), which keeps every account a receipt, an income or expense record or a transfer
// names.
#pragma once

#include <QIcon>
#include <optional>

#include "record/recordform.h"
#include "registry/windowregistry.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

class TFmEditlledgermnge : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6028;
    static constexpr int CategoryType = 6513;
    static constexpr int TypeList = 6416;
    // Prepayment accounts and their columns exist above this data version.
    static constexpr int PartnerVersion = dataversion::since(dataversion::Feature::AccountPartners) - 1;
    static constexpr int IconCount = 17;

    static const QString BankType;        // "银行账户": the New item and the wizard's preset
    static const QString CashType;        // "本单位现金"
    static const QString PrepaymentType;  // "业务单位预存货款"

    TFmEditlledgermnge(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    bool listFlag() const;
    bool hasPartners() const { return m_partners; }
    qint64 ownerId() const { return m_owner; }
    qint64 customerId() const { return m_customer; }
    qint64 dealerId() const { return m_dealer; }
    // What the balance field was loaded (or last read) with.
    double loadedBalance() const { return m_loadedBalance; }

    // A new account: New() of the base, then what this form adds (afterNew).
    void NewAccount() { New(); }
    // Loads an account and applies its kind; false when the read failed.
    bool LoadRecord(qint64 id);
    // The New menu's items: right 11, a new account of the type, partners none, the type handling.
    void NewOfType(const QString& type);
    // The account-type handling, run by the New items and by a choice in Cbb_sType.
    void TypeChanged();
    // Whether the partner (kind 6061 or 6066) already has a prepayment account, after saying so;
    // nullopt when the read failed (also said).
    std::optional<bool> HasPrepaymentAccount(qint64 partnerId, int kind);
    // Refills LV_Left with the accounts whose category starts with the code; false (after saying so)
    // when the read failed, which leaves the list as it was.
    bool FillAccountList(const QString& code);
    // "删除": right 13, a selected entry, the question, the delete through the module's hook.
    void DeleteClick();
    // Shows or hides the list panel ("关闭列表" / "账户列表").
    void ShowList(bool shown);

    // The pickers behind the form's buttons.
    void PickOwner();
    void PickPartner();
    void PickManagers();
    void EditTypes();

    // The list's picture of an account type: 0 any, 1 cash, 2 private, 3..16 the bank names.
    static int iconIndex(const QString& type);
    static QIcon icon(int index);

    // The module's delete hook: refuses an account that documents name, inside the delete's batch.
    static bool deleteHook(const RecordServices& services, ClientBatch& batch, const RecordDeletion& record,
                           QWidget* parent);

    QMenu* PMN_New;
    QAction *PMN_New_New1, *PMN_New_New2, *PMN_New_New3Ychk;
    QPushButton *SBtn_BankList, *Sbtn_Del, *SBtn_SelectCom;
    QWidget* Pnl_Left;
    QTreeWidget* LV_Left;
    QLabel *Lbl_Tit, *Lbl_fcremoney, *LBl_fremain;
    QComboBox* Cbb_sType;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void afterLoad() override;
    void afterNew() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;

private:
    void fillTypes();
    void applyLoadedKind();
    void setPrepaymentLook(bool prepayment);
    void setFieldColour(bool coloured);
    void addListItem(qint64 id, const QString& type, const QString& name, const QString& number,
                     const QString& bank);
    void paintRows();
    QString firstCategoryCode() const;
    QString text(QStringView column) const;
    void setText(QStringView column, const QString& value);
    void refuse(const ui::MessageText& m, QWidget* focus = nullptr);
    void readBalance();

    const bool m_partners;
    qint64 m_owner = 0, m_customer = 0, m_dealer = 0;
    double m_loadedBalance = 0;
    bool m_filled = false;
    // Whether the save under way inserts the account.
    bool m_inserting = false;
};
