// TFmEdittlsalebill "销售单": the sale bill form, a member of the record-form base over tlsalebill
// (module 6025, numbers "XS-", categories of tree type 6410), hosting the line grid over the bill's
// lines in tlsaleprolit. The same form serves every user's bills (6025) and the user's own (6102),
// which fixes the salesperson and locks the lines of a bill that shipped anything.
//
// Opening: the first show fills the lists (currency 7011, invoice types 6413, the two internal notes
// 6414 and 6415, each under the view code's category right), reads the user's settings, sets up the
// grid, then either loads the bill with its lines and applies the locks, or starts a new bill and
// fills it from the record it was opened from (a quote, a contract, a customer or a dealer). The
// rights of the summary (position 7) and the own view's salesperson apply to both.
//
// State kept outside the editors: the six link ids (-1 none), read from the row at a load and
// written by whatever fills the bill; the two approval boxes ("同意发货" / "同意开票" when ticked).
//
// Display: money as "0.00", the total quantity fprocount as "0.00", the shipped quantity
// fExpoprocou in the user's QuantityFormat; the session keeps every figure exact, so an untouched
// editor hands back the stored value whatever its format showed.
//
// Per-user settings (ReadRegString): "qdsalebillinvo" (the last state of "可开票"; only a click of
// the box writes it), "qdxsd_sdxgysze" (the receivable total may be typed), "qdmsgsaleauto" and
// "qdsalebillmsg" (the message after a save), "qdsalebillpltzkj" (the batch discount),
// "qdvxjxcm_09" and "qdsalecksort" (the stock-out written with a new bill), "qdxsdtitle" and
// "prtbottom01" to "prtbottom03" (the printed title and footers), "sscomna" and "sscomid" (the
// seller of the previous bill).
//
// The save (salebillsave.cpp): the checks in their order (the right, the buyer, the category, the
// status, a new bill's number taken meanwhile, the invoice name, the seller, the questions of a
// completion, a new bill's stock-out category), the lines and the stock-out voucher planned before
// anything is written, a typed buyer linked to its customer or made one, then one batch: the bill
// row, its bad debt, the quote it completes, its lines and, for a new bill with "同步生成出库单",
// the voucher "已出库", its lines, the unshipped quantities and stock it lowers and the bill's
// shipped total. The figures that receipts, invoices and vouchers book (fgetmoney, fungetmoney,
// fwritinvo, fExpoprocou) are written as their change only. A failure writes nothing and puts back
// what the save filled in; the message to the chosen users follows a successful save only.
//
// The buyer side (salebillbuyer.cpp): the buyer menu (a customer or dealer, or "散客"), the
// contact picker and the contact's mobile, the SMS button, the salesperson, plan and list editors,
// "核算" with its sums of the bill's receipts, invoices and vouchers, the batch adjustment and the
// calculator. Picker texts are read per chosen row, so a name holding "," stays whole, and every
// name a picker's filter holds is quoted.
//
// The contract picker and the imports of a new bill (salebillimports.cpp): a quote's lines directly
// or ticked in "复选产品", a price list's appended, an earlier bill's with its buyer side, a
// contract's with its links.
//
// The bottom pages "赠品", "跟进" and "附件" (salebillpages.cpp) load when they are shown: the
// buyer's gifts (by the dealer link, else the customer link, or by the buyer's name) with the gift
// form opened for the buyer, the contact records linked to the bill, and the base's attachment
// panel under 6025. "跟进" is hidden below data version 1012 and from users without contact records.
//
// The prints (salebillprint.cpp): the print panel on three papers, with or without prices, and
// the user's HTML template "xsd01" filled with the bill, its totals and its lines; the printed
// title and the three footer lines by double click.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "dialogs/desktopcalculator.h"
#include "dialogs/htmltemplateprinter.h"
#include "record/recordform.h"

class CompanyRow;
class QAction;
class QCheckBox;
class QDialog;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QMenu;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TFramEditSelPro;
namespace lines {
class StockOutVoucher;
}  // namespace lines

class TFmEdittlsalebill : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6025, OwnView = 6102, CategoryTypeId = 6410;
    static constexpr int LineCode = 6026;

    TFmEdittlsalebill(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);
    ~TFmEdittlsalebill() override;

    bool ownView() const { return ViewCode() == OwnView; }

    // ---- Form state, as the opener leaves it ----
    int CategoryType = 0;
    QString DefaultCategory;
    QString Rights;
    // The link columns; -1 (or 0) no link.
    qint64 CustomerId = -1, DealerId = -1, OwnCompanyId = -1, PlanId = -1, QuoteId = -1, ContractId = -1;

    // ---- Operations ----
    // A new bill's fields, boxes and locks (the base has given it its id state, number preview and
    // category already).
    void ClearForNew();
    // The stored bill into the form; false after the read failed (shown), which leaves it unable
    // to save. No row leaves the form as it was.
    bool LoadRecord(qint64 id);
    // The buyer side read-only (true) or editable (false), its buttons with it; the deadlines and
    // the remarks tinted while locked.
    void LockBuyerFields(bool flag);
    // The buyer and its links from the quote; the own view keeps its salesperson.
    void LoadBuyerFromQuote(qint64 id);
    // Mode 0 stores the seller for the next bill, mode 1 puts the stored one in (when an id was
    // stored).
    void RememberSeller(int mode);
    // The seller: one own company. A cancel empties the seller and sets OwnCompanyId -1.
    void SBtn_sSaleCompanyClick();
    // The grid's totals into the bill, then the amount in capitals; a receivable total typed by
    // hand ("可手动修改应收总额") stays where keepTypedTotal says so.
    void RefreshSummary(bool keepTypedTotal = false);

    // ---- The buyer side, the summary and the batch adjustment (salebillbuyer.cpp) ----
    // "选择单位客户": the customer or, switched in the picker, the dealer. A cancel changes nothing.
    void ChooseCompanyBuyer();
    // "散客": no link, no contact, phone, address or invoice fields.
    void ChooseWalkInBuyer();
    void Sbtn_RefreshClick();
    // The contact: the chosen row's name whole, the phone its mobile or else its office phone.
    void SBtn_SelCustLinkClick();
    void SBtn_GetLM_MBNoClick();
    // The user whose own customers alone the pickers offer; empty: everyone's.
    QString ownCustomersOnly() const;
    // The mobile of the buyer's contact of that name in front of the phone; false when none.
    void Sbtn_MySendMbMsgNoClick();
    void Sbtn_sUserClick();
    void Sbtn_stitleClick();
    // The list editor of the invoice types (6413) or the internal notes (6414, 6415).
    void EditList(int typeId);
    // "核算": the grid's totals, then the sums.
    void Sbtn_CountMlrClick();
    // The margin, and what receipts, invoices and vouchers booked on this bill. The figures are
    // then marked as recomputed: the save writes them as the sums at its commit.
    void RecalcSummary();
    void Edt_fRealTotalMoneyChange();
    void SBtn_TZDJ_PLClick();
    void SBtn_TZDJOKClick();
    bool summaryRecomputed() const { return m_recomputed; }

    // ---- The contract and the imports (salebillimports.cpp) ----
    void SBtn_sRelContClick();
    // "从报价单直接导入产品" (false) or "从报价单复选导入产品" (true).
    void ImportFromQuote(bool pickLines);
    void ImportFromPriceList();
    void ImportFromHistory();
    // The buyer side of an earlier bill; the plan name stays.
    void LoadBuyerFromBill(qint64 id);
    // Runs "复选产品" modally; tests put their own.
    std::function<int(QDialog&)> runLinePicker;

    // ---- The save (salebillsave.cpp) ----
    // The customer of that exact name: its id, and the form takes its name, main contact, phone and
    // address. -1 when there is none; std::nullopt when the read failed (shown).
    std::optional<qint64> FindCustomerByName(const QString& name);
    // The buyer as a new customer ("KU-", category "成交客户" where the list has it, else "未分类"
    // "0001"), owned by the salesperson or the login user: its id reserved now, its row written in
    // the bill's batch, so a bill that fails leaves no customer behind. -1 when it failed (shown).
    qint64 CreateCustomer();
    // The stock-out written with this save: a new bill whose switch is still open, the right to add
    // stock-out vouchers and "同步生成出库单" ticked.
    bool stockOutWithSave() const;

    // ---- The save options (Pnl_saleflow) ----
    void Sbtn_SetClick();
    void chk_AndOutProClick();
    void cbb_OutProSortChange();
    void SBtn_DefaultExportSortClick();
    void CHB_AutoMsgRmdClick();
    void SBtn_GetMsgLmLitClick();
    // The flow of a sale order drawn on the options panel, with a hint under three of its steps
    // while the mouse is over them.
    void makeFlowDiagram();
    // The hint of a flow step shown on entering it and hidden on leaving; false for other widgets.
    bool flowHover(QObject* watched, QEvent* event);

    // ---- The gift, follow-up and attachment pages (salebillpages.cpp) ----
    // The page shown now loaded: the buyer's gifts, the bill's contact records, or the attachments
    // while their list is empty.
    void PCtrl_BotmChange();
    // The gifts given to the buyer, the dealer's link first, else the customer's, or given under
    // the buyer's name. False when the read failed (shown; the list as it was).
    bool LoadGifts(QTreeWidget& list, const QString& buyer);
    // The gift form for the buyer, modally (a new gift for id -1); true when it closed with OK,
    // which it does after a save.
    bool OpenGiftForm(qint64 giftId);
    // False when the delete failed (shown).
    bool DeleteGift(qint64 giftId);
    void PMN_NewprofelitClick();
    void PMN_EditprofelitClick();
    void PMN_DelprofelitClick();
    void LV_profelitDblClick();
    // The contact records linked to the bill through iFK + module, newest first; a new bill's list
    // is emptied. False when the read failed (shown; the list as it was).
    bool LoadFollowUps(QTreeWidget& list, qint64 billId, int module);
    // The contact-record form for the bill: the record of the item, or a new one (nullptr).
    void OpenFollowUp(QTreeWidgetItem* item);

    QWidget *TabSheet_profelit, *TabSheet_Business, *TabSheet_Att;
    QTreeWidget *LV_profelit, *LV_Business;
    QMenu* PMN_profelit;
    QAction *PMN_Newprofelit, *PMN_Editprofelit, *PMN_Delprofelit;
    QPushButton* SpeedButton2;
    // ---- The prints (salebillprint.cpp) ----
    enum class PanelPaper { Size2414, Size2412, A4, Size2414Invoice, NoPrice };
    void Sbtn_PrintMouseUp();
    // The print panel as it prints (right 14): the lines with or without prices, the footer text,
    // no line for an empty deadline, never the shipping state. NoPrice keeps the last paper.
    void PrintPanelOn(PanelPaper paper);
    // The HTML page, mode 0 with money or 2 money masked, written as "ax01.htm" and opened.
    void PrintHtml(int mode);
    // The template "xsd01" filled; nothing without a template (after the question).
    std::optional<QString> FillHtmlTemplate(int mode);
    // "prtbottom01", then "prtbottom02" and "prtbottom03" on lines of their own; empty ones skipped.
    QString FooterText() const;
    void Lbl_TitleDblClick();
    // The footer line 1 to 3.
    void FooterDblClick(int line);
    // The edit box of the title and the footers; tests answer it (nullopt: cancelled).
    std::function<std::optional<QString>(const QString& proposed)> askText;
    HtmlTemplatePrinter htmlPrint;
    QMenu* PMN_Print;
    QAction *PMN_P_Print2414, *PMN_P_Print249, *PMN_P_Print, *PMN_P_Print2414dp, *PMN_P_NoPrice,
        *PMN_P_ZDY_WJ_Html01, *PMN_P_ZDY_Html01, *PMN_P_Set;
    QTreeWidget* LV_Print;
    QLabel *Lbl_PrintNo, *Lbl_PrintCount, *Memo_Print, *Lbl_MyComIinfo;

    // ---- Handlers ----
    void ChB_sAlProdClick();
    void ChB_sAlInvoClick();
    void Chb_CanReMoney_BYEmClick();

    // ---- Components (the base's are in recordform.h) ----
    TFramEditSelPro* FramEditSelPro1;
    QWidget *Pnl_Topc, *Pnl_saleflow;
    QFrame* Pnl_TZDJ;
    QComboBox *Cbb_sHabitus, *CBB_SalType, *cbb_OutProSort;
    QCheckBox *ChB_sAlProd, *ChB_sAlInvo, *Chb_CanReMoney_BYEm, *CHB_AutoMsgRmd, *chk_AndOutPro;
    QLabel *Lbl_Title, *Lbl_SendProhab, *Lbl_zcbTit, *Lbl_MlrTit, *Lbl_mlr, *Lbl_jxchit;
    QLabel *LBl_prtbottom01, *LBl_prtbottom02, *LBl_prtbottom03;
    QLineEdit *Edt_Zhekou, *Edt_RemdSenPro;
    QPushButton *Sbtn_Set, *SBtn_SaleflowBack, *SBtn_DefaultExportSort, *SBtn_GetMsgLmLit;
    QLabel* Lbl_OutProSort;
    // The import bar ("导入单据"), shown exactly while "设置" is down.
    QWidget* pnl_OutPro;
    QLabel *Lbl_flowSaleBill, *Lbl_flowToShip, *Lbl_flowReceivable;
    QLabel *Lbl_flowSaleBillHint, *Lbl_flowToShipHint, *Lbl_flowReceivableHint;
    QPushButton *Sbtn_sCustCom, *SBtn_SelCustLink, *SBtn_GetLM_MBNo, *Sbtn_Refresh, *SBtn_sSaleCompany,
        *Sbtn_sUser, *Sbtn_sTypeinvo, *Sbtn_stitle, *SBtn_sRelCont, *Sbtn_sReserve1, *Sbtn_sReserve2,
        *SBtn_InportPro, *SBtn_TZDJ_PL, *Sbtn_CountMlr;
    QTabWidget* PCtrl_Botm;
    QWidget* TabSheet_gy;
    QMenu *Menu_Buyer, *Menu_Import;
    QAction *N_CustCom, *N_WalkIn, *N_QuoteDirect, *N_QuotePick, *N_Contract, *N_PriceList, *N_History;
    QPushButton *Sbtn_MySendMbMsgNo, *SBtn_Calc, *SBtn_TZDJClose, *SBtn_TZDJOK;
    QRadioButton *RB_Percent, *RB_Amount, *RB_Discount, *RB_Quantity;
    QDoubleSpinBox* SpEdt_TZDJ;
    QSpinBox* SpEdt_TZSL;
    DesktopCalculator calculator;

protected:
    // The buyer company: a customer or a dealer (the own view: the user's own when so set), read
    // from its record.
    PartyPick partyPick() const override;
    void partyPicked(const PartyChoice& choice) override;
    // The buyer from customer 6061 or dealer 6066, or the contract number, the seller and the
    // buyer's link from contract 7001. In the own view the salesperson stays as it is. No row
    // changes nothing.
    LinkedRecords linkedRecords() const override;
    void linkedRecordLoaded(int kind, const TClientQuery& row) override;
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    QString displayText(const FieldSpec& field, const QVariant& value) const override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    QStringList computedColumns() const override;
    void afterSave() override;
    void afterFailedSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeControls();
    void makePrintControls();
    void previewPanel();
    void enterPrintLayout();
    void leavePrintLayout();
    void layOut();
    void connectControls();
    void fillLists();
    void readUserSettings();
    void lockLines(bool shipped);
    void applyLoadedLocks();
    void openFromSource();
    bool loadLines(qint64 sourceId, int sourceCode, int mode, int startRow = 1);
    void showShippingState();
    void applySummaryRight();
    qint64 linkOf(const char16_t* column);
    void makeBuyerControls();
    void makeImportControls();
    void connectBuyerControls();
    void showBill();
    void showSmsButton();
    void takeGridTotals();
    void addRecomputedSums(ClientBatch& batch, qint64 id);

    // The save's steps (salebillsave.cpp).
    bool checkBeforeSave();
    // Whether the outstanding amount shown is the one loaded or the receivable less the collected
    // amount, rather than one typed: it then follows the receivable as the save stores it.
    bool outstandingFollows();
    bool askCompletion();
    // The bill's lines, then the voucher a new bill ships them with.
    bool planLinesAndVoucher();
    bool linkBuyer();
    void restoreFilled();
    void addStockOutVoucher(ClientBatch& batch, qint64 billId);
    const ui::MessageText* failedStepText(qsizetype statement) const;
    void makeSaveOptions();
    void makeBottomPages();

    // What a save filled into the bill, put back when it does not go through.
    struct Filled {
        QString number;
        QVariant shipped, outstanding, badDebt;
    };
    Filled m_filled;
    std::unique_ptr<lines::StockOutVoucher> m_voucher;
    // The new customer this save writes with the bill, and where its row stands in the batch.
    std::unique_ptr<CompanyRow> m_newCustomer;
    qsizetype m_newCustomerAt = -1;
    bool m_writesVoucher = false;
    bool m_writesBadDebt = false;
    // Where the voucher starts in the batch, to name the step that failed.
    qsizetype m_voucherAt = -1;

    // "核算" ran since the bill was loaded or saved: the save writes the booked figures as sums.
    bool m_recomputed = false;
    // The receivable this save of a stored bill writes as typed by hand: written with the lines'
    // sums, so the outstanding amount moves by its change from the receivable stored at commit.
    std::optional<double> m_typedReceivable;
    bool m_setUp = false;
    bool m_shownOnce = false;
    bool m_loading = false;
    // What the print layout hid, and the panel's place before it.
    QList<QWidget*> m_hiddenForPrint;
    QRect m_panelGeometry;
};
