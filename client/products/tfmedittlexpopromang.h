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
// recipients), "qdrkdtitle"/"qdckdtitle" (the printed title), "s6017faxc" (the fax header's sender).
//
// Printing (tfmedittlexpopromangprint.cpp): the print menu under "打印" prints the panel (the lines
// in the hidden list LV_Print, pages in tenths of a millimetre) or fills an HTML template
// (dialogs/htmltemplateprinter.h). Both need right 14; prices print with right 17 only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "booking/bookingguard.h"
#include "dialogs/htmltemplateprinter.h"
#include "dm/recordpick.h"
#include "record/recordform.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TFramEditSelPro;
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
    // ---- The receiving or supplying party, the link and the imports ----
    // "选择单位": a stock-out voucher picks a customer, dealer or supplier, a stock-in voucher a
    // supplier; the party's name, contact, telephone and address come from the linked record. A cancel
    // changes nothing.
    void SBtn_RelCusComClick();
    // The header of sale bill `id`: link number, receiver, contact, address, telephone,
    // salesperson, the customer or dealer, delivery deadline, own company and internal note.
    void LoadFromSaleBill(qint64 id);
    // SupplierId and the supplying party from the contract's supplier.
    void LoadSupplierFromContract(qint64 id);
    // The link's "...": a sale bill (stock-out) or a purchase contract (stock-in).
    void SBtn_sNameClick();
    // The import menu's entries. Lines always come in from the first row; a source without lines
    // leaves the voucher's as they are, and stored lines replaced go at the next save.
    void PMN_Inport_XSDClick();
    void PMN_Inport_JGBClick();
    void PMN_Inport_CGHTClick();
    void PMN_Inport_CKDClick();
    void PMN_Inport_RKDClick();

    // The salesperson (stock-out) or buyer (stock-in): one login user.
    void SBtn_sEmSaleClick();
    // The recipients of the message after a save, several login users; stored for the next voucher.
    void SBtn_GetMsgLmLitClick();
    void CHB_AutoMsgRmdClick(bool ticked);
    // Shown while the telephone is a mobile number; texts the contact that the goods left.
    void Edt_sPhoneCustChange();
    void Sbtn_MySendMbMsgNoClick();
    // The batch adjustment: "确定" multiplies every line's quantity by the factor.
    void SBtn_TZDJ_PLClick(bool down);
    void SBtn_ProLit_TZDJClick();
    void SBtn_CloseExcRateClick();
    // "选产品": the grid's product picker, then the hidden totals.
    void FramEditSelPro1SBtn_AddProClick();

    // ---- Printing ----
    // "打印": the print menu under the button.
    void Sbtn_PrintMouseUp();
    // The panel with the lines and their totals in a preview, A4 or 240 x 140 mm, without page
    // header or footer; the status label is left out.
    void PMN_P_PrintClick();
    void PMN_P_Print2414Click();
    // The lines without prices, on the page of the last direct print, the status label as shown.
    void PMN_P_NoPriceClick();
    // The HTML prints: "rkd01" into "ar01.htm" (stock-in), "ckd01" into "ac01.htm" and "ckd02" into
    // "ac02.htm" (stock-out), and "ckd01" with its prices masked.
    void PMN_P_ZDY_Html01Click();
    void PMN_P_ZDY_Html02Click();
    void PMN_P_ZDY_Wj_Html01Click();
    // The filled page of a template; nothing when there is no template (the user was asked). Mode
    // 0 prints prices as the price right allows, 2 masks them. A failed read of the voucher leaves
    // the template unfilled.
    std::optional<QString> FillStockOutHtml(const QString& templateName, int mode);
    std::optional<QString> FillStockInHtml(const QString& templateName);
    // The title by double click, kept per kind for this user.
    void Lbl_TitleDblClick();
    // The fax header on the printed panel; releasing it keeps the sender's text.
    void SBtn_ShowFaxTClick(bool down);
    // The page the panel prints on next.
    const PanelPage& printPage() const { return m_printPage; }

    QMenu* PMN_Print;
    QAction *PMN_P_Print, *PMN_P_Print2414, *PMN_P_NoPrice, *PMN_P_ZDY_Html01, *PMN_P_ZDY_Html02,
        *PMN_P_ZDY_Wj_Html01;
    QTreeWidget* LV_Print;
    QLabel *Lbl_PrintCount, *Memo_Print, *Lbl_PrintNo;
    QLineEdit *Edt_FaxTo, *Edt_FaxcFrom;
    QPushButton* SBtn_ShowFaxT;
    HtmlTemplatePrinter htmlPrint;
    // The title's input box ("编辑"), given the default title; nothing when cancelled. Tests answer it.
    std::function<std::optional<QString>(const QString& defaultTitle)> askTitle;

    // The message the last save sent (or would have sent) to the chosen users.
    QString savedMessage() const { return m_savedMessage; }

    TFramEditSelPro* FramEditSelPro1;
    QLabel *Lbl_Title, *Lbl_SendProhab;
    QComboBox* Cbb_shabitus;
    QCheckBox *CHB_sAlPay, *CHB_AutoMsgRmd;
    QLineEdit* Edt_MsgLmLit;
    QTabWidget* PCtrl_Botm;
    QPushButton *SBtn_InportPro, *SBtn_GetMsgLmLit, *Sbtn_MySendMbMsgNo, *SBtn_TZDJ_PL;
    QFrame* Pnl_TZDJ;
    QDoubleSpinBox* SpEdt_TZSL;
    QMenu* PMN_Inport;

protected:
    // The party's fields from customer 6061, dealer 6066 or supplier 7002; for purchase contract
    // 7015 its number into the link field. No row changes nothing.
    LinkedRecords linkedRecords() const override;
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    void afterSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeControls();
    void layOut();
    void connectControls();
    void labelByKind();
    void lockCompleted();
    void tintOpenFields(bool tinted);
    QString linesTable() const;
    // Whether the database has the stock-in voucher's purchase contract / payment agreement.
    bool purchaseContracts() const;
    bool paymentAgreement() const;
    QString settingKey(const char* in, const char* out) const;
    void makeImportMenu();
    // The record picker for one record; the chosen row's returned columns into `columns`. The id,
    // -1 when cancelled; `kind` gets the module the record came from.
    qint64 pickOne(RecordPick pick, QStringList& columns, int* kind = nullptr);
    // Lines of a source document from the first row, then the hidden totals. False when the read
    // failed (shown).
    bool importLines(qint64 sourceId, int sourceCode, int mode, bool zeroCost = false);
    void copyTotals(bool zeroCost);
    void importSaleBill(qint64 id);
    void importContract(bool withReview);
    void importContractLines(qint64 id);
    void applyPresets();
    void makePrintControls();
    enum class DirectPrint { A4, Size2414, NoPrice };
    void printDirect(DirectPrint kind);
    void previewPanel();
    // The panel as it prints and back: the editing controls out, the print list, totals and
    // remarks in, the panel as tall as its content.
    void enterPrintLayout();
    void fitPanelForPrint();
    void leavePrintLayout();
    void printHtml(const QString& templateName, const QString& outputName, int mode);
    QString fillVoucherHtml(const QString& page, int mode);

    QString m_savingStatus;
    // The sale bill's shipping mark ("同意发货") as the import read it; empty when not read.
    QString m_billShipMark;
    // That mark, held by the save that ships the bill.
    booking::BookingGuards m_holds;
    QString m_savedMessage;
    bool m_setUp = false;
    bool m_shownOnce = false;
    PanelPage m_printPage{.size = {2100, 2970}, .margin = 38, .footer = false};
    QList<QWidget*> m_hiddenForPrint;
    QRect m_panelGeometry;
};
