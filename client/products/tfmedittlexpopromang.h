// TFmEdittlExpoPromang "编辑出库单": the stock voucher form, a member of the record-form base for
// both kinds: stock-in vouchers (module 6071, tlInpoProMang, lines tjInpoProLit, "RK-", categories
// 6540) and stock-out vouchers (6072, tlExpoProMang, lines tjExpoProLit, "CK-", categories 6541).
// The kind is the opener's table code; the field table, the labels and the status items follow it.
//
// The voucher is where stock moves. A save writes the voucher row, its lines and, when the saved
// status is the completed one ("已入库" / "已出库"), what the lines book, all in one batch: the stock
// of each line's product in its warehouse (in adds, out subtracts), for a stock-out voucher the
// unshipped quantities of the sale bill's lines and the bill's shipped total, recomputed from all
// its completed vouchers. Lines remember what they booked, so a save books only changes: a pending
// voucher books nothing, its first completed save books the whole quantities, and a completed
// voucher reopened books nothing more (its lines are locked). A line whose product has no stock row
// in its warehouse refuses a completed save with the line grid's message; nothing is written.
//
// The save's checks run ahead of the base's, in this order: the right (11 new, 12 stored), a
// category, the status, the own company (stock-in asks first; "No" stops), the date of a completed
// voucher (empty: today; a stored voucher whose status changed here and is dated before today is
// asked about), a new voucher's number taken already (Yes renumbers from the new id, No keeps it,
// Cancel stops). Then the lines are planned (their number cells checked, stock rows read); a
// refusal there stops the save before anything is written. A failed batch leaves no voucher, line
// or booking, and a new voucher stays new.
//
// Totals (fMoney, fprocount, fReserve1) come from the lines' exact sums, not from their shown text;
// a stock-in voucher stores no cost total (0).
//
// Per-user settings (ReadRegString): "qdsalecksort" (the last stock-out category), "rkcomna"/
// "ckcomna", "rkcomad"/"ckcomad", "rkcomid"/"ckcomid" (the own company last picked),
// "qdmsgrkauto"/"qdmsgckauto" and "qdinppromsg"/"qdexppromsg" (the message after a save and its
// recipients), "qdrkdtitle"/"qdckdtitle" (the title).
#pragma once

#include <memory>

#include "record/recordform.h"

class QCheckBox;
class QComboBox;
class QTabWidget;
class TFramEditSelPro;
namespace lines {
class LineSave;
}

class TFmEdittlExpoPromang : public RecordForm {
    Q_OBJECT
public:
    static constexpr int StockIn = 6071, StockOut = 6072;

    TFmEdittlExpoPromang(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);
    ~TFmEdittlExpoPromang() override;

    bool stockIn() const { return TableCode() == StockIn; }
    // "已入库" / "已出库" and "未入库" / "未出库".
    QString completedStatus() const;
    QString pendingStatus() const;

    // ---- Form state, as the opener leaves it (link ids -1 when absent) ----
    int CategoryType = 0;
    QString DefaultCategory;
    QString Rights;
    QString TableName;
    qint64 SaleBillId = -1, CustomerId = -1, DealerId = -1, OwnCompanyId = -1, SupplierId = -1,
           PurchaseContractId = -1;
    int ReceiverKind = 6061;

    // ---- Operations ----
    // 1 makes the header editable again, 0 read-only (the receiving address stays editable; the date
    // stays enabled for admin).
    void LockHeaderFields(int editable);
    // Mode 0 stores the own company, its address and OwnCompanyId for the next voucher of this kind;
    // mode 1 puts the stored ones in, when an id was stored.
    void RememberOwnCompany(int mode);
    // The own-company picker; a cancel keeps the texts and sets OwnCompanyId -1.
    void Sbtn_sExpoProComClick();
    // The agent: one login user.
    void Sbtn_sUserClick();
    // The message the last save sent (or would have sent) to the chosen users.
    QString savedMessage() const { return m_savedMessage; }

    TFramEditSelPro* FramEditSelPro1;
    QLabel *Lbl_Title, *Lbl_SendProhab;
    QComboBox* Cbb_shabitus;
    QCheckBox *CHB_sAlPay, *CHB_AutoMsgRmd;
    QLineEdit* Edt_MsgLmLit;
    QTabWidget* PCtrl_Botm;

protected:
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    void afterSave() override;

private:
    void makeControls();
    void layOut();
    void connectControls();
    void labelByKind();
    void lockCompleted();
    void tintOpenFields(bool tinted);
    bool checkNumberTaken();
    bool planLines(const QString& status);
    QString linesTable() const;
    QString settingKey(const char* in, const char* out) const;

    std::unique_ptr<lines::LineSave> m_lineSave;
    QString m_savingStatus;
    QString m_savedMessage;
    bool m_setUp = false;
    bool m_shownOnce = false;
};
