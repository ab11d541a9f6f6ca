// TFmEditSaleChance "报价单(商机)": a sales opportunity with the quote made for it, a member of the
// record-form base over tlsalechance (module 6017, numbers "BJ-", categories of tree type 6410),
// hosting the line grid over the quote's lines in tlsalchprolit (line code 6018). The same form
// serves every user's quotes (6017) and the user's own (6103), which it keeps as its view code for
// the lists, the pickers and the grid.
//
// State kept outside the editors: the three links (customer 6061, dealer 6066, market lead 6087; -1
// none), read from the row at a load and set by the opener's source or the pickers; the status
// shabitus from "结束此商机" ("已完成" ticked, "进行中" not; a stored "已结束" shows ticked).
//
// The save is one batch: the quote row and its lines. A failure writes nothing, so no line is left
// behind without its quote and no failed save reports success; a new quote then stands at id 0 and
// the next save inserts again. The notice to the chosen users follows a successful save only.
//
// Turning a quote into a sale bill ("确定转销售单") writes nothing here: it opens a new sale bill from
// the stored quote and its lines, and that bill's save completes the quote in its own batch. A bill
// closed without saving leaves the quote as it was.
//
// The chance rate is one of eleven texts; a stored rate outside them is offered as an extra item and
// selected, so a save keeps what it loaded.
//
// The prints (salechanceprint.cpp): the print panel on A4 with the own company's account, tax or
// contact lines as chosen, the user's HTML template "bjd01", the fax header above the quote and
// the printed title.
//
// Per-user settings: "qdbjdexcrate" (the rate of the exchange tool), "qdsalechancemsg" and
// "qdmsgsalechanauto" (the notice after a save), "s6017sType" (the quote way a new quote starts with),
// "qdbjdtitle" (the printed title), "s6017faxc" (the fax header's sender).
#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "dialogs/desktopcalculator.h"
#include "dialogs/htmltemplateprinter.h"
#include "dm/dataversions.h"
#include "record/recordform.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QMenu;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class TFramEditSelPro;

class TFmEditSaleChance : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6017, OwnView = 6103, CategoryTypeId = 6410, LineCode = 6018;
    // The data version from which the tracking page exists.
    static constexpr int TrackingVersion = dataversion::since(dataversion::Feature::FollowUpTabs);
    // The eleven chance rates, in the order of the list.
    static const QStringList ChanceRates;

    TFmEditSaleChance(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);
    ~TFmEditSaleChance() override;

    bool ownView() const { return ViewCode() == OwnView; }

    // ---- Form state, as the opener leaves it ----
    int CategoryType = 0;
    QString DefaultCategory;
    QString Rights;
    qint64 CustomerId = -1, DealerId = -1, ClueId = -1;

    // ---- Operations ----
    // The grid's total, discounted total and quantity into the quote, then the amount in capitals.
    void RefreshTotals();
    // A blank or zero expected amount becomes the discounted total.
    void FollowExpectedAmount();
    // "选择单位客户": a customer or, switched in the picker, a dealer. A cancel changes nothing.
    void ChooseCompanyBuyer();
    // "散客": no links, no contact, address or phone.
    void ChooseWalkInBuyer();
    void SBtn_SelCustLinkClick();
    void SBtn_GetLM_MBNoClick();
    // The user whose own customers alone the pickers offer; empty: everyone's.
    QString ownCustomersOnly() const;
    void SBtn_sMarktClueClick();
    void Sbtn_sEmSaleClick();
    // The option editor of a list (6257 subject, 6258 stage, 6576 quote way), then the list again.
    void EditList(int typeId);
    // "从价格表载入": a valid price list's lines as new lines.
    void Sbtn_FromPriFormClick();
    // Shows "转销售单" for an open quote where the user has the sale bills (6025) or his own (6102).
    void ShowSaleBillButton();
    // "确定转销售单": a new sale bill from the stored quote; this form then closes.
    void PMN_Tobill_okClick();
    // The contact records of the quote, newest first.
    void LoadTracking();
    // "添加" (no record) or the record of the item: the contact-record form, then the list again.
    void OpenContactRecord(qint64 recordId);
    void SBtn_ChanEXcRClick(bool down);
    void SBtn_ProLitExcRateClick();
    void CHB_AutoMsgRmdClick();
    void SBtn_GetMsgLmLitClick();
    // The text of the notice after a save.
    QString noticeText() const;

    // ---- The prints (salechanceprint.cpp) ----
    // The own company's lines of the print: none, the account, the account and tax number, the
    // contact, or the contact with tax number and account.
    enum class CompanyInfo { Plain, Account, AccountTax, Contact, ContactTaxAccount };
    void Sbtn_PrintMouseUp();
    // The print panel on A4 (right 14) with the company lines chosen.
    void PrintPanelWith(CompanyInfo info);
    // The company lines into Lbl_MyComIinfo, each variant from an empty label; the pickers decide.
    void FillCompanyInfo(CompanyInfo info);
    // The HTML page, plain or with the account, written as "ab01.htm" and opened.
    void PrintHtml(bool withAccount);
    // The template "bjd01" filled; nothing without a template (after the question).
    std::optional<QString> FillHtmlTemplate();
    void SBtn_ShowFaxTClick(bool down);
    void Lbl_TitleDblClick();
    void CHB_showzkjClick(bool ticked);
    // The title's edit box; tests answer it (nullopt: cancelled).
    std::function<std::optional<QString>(const QString& proposed)> askTitle;
    HtmlTemplatePrinter htmlPrint;
    QMenu* PMN_Print;
    QAction *PMN_P_Print, *PMN_P_PrintAccount, *PMN_P_PrintAccountTax, *PMN_P_PrintContact,
        *PMN_P_PrintContactAll, *PMN_P_ZDY_Html, *PMN_P_ZDY_HtmlAccount;
    QPushButton* SBtn_ShowFaxT;
    QLineEdit *Edt_FaxTo, *Edt_FaxcFrom;
    QCheckBox* CHB_showzkj;
    QTreeWidget* LV_Print;
    QLabel *Lbl_Title, *Lbl_PrintNo, *Lbl_PrintCount, *Memo_Print, *Lbl_MyComIinfo;

    // ---- Components (the base's are in recordform.h) ----
    TFramEditSelPro* FramEditSelPro1;
    QWidget* Pnl_Topc;
    QCheckBox *ChB_sHab, *CHB_AutoMsgRmd;
    QLineEdit* Edt_RemdSenPro;
    QLabel* Lbl_HabCJ;
    QPushButton *SBtn_GetMsgLmLit, *Sbtn_FromPriForm, *SBtn_ToSaleBill, *SBtn_ChanEXcR, *SBtn_TCalc;
    QPushButton *Sbtn_sCustCom, *SBtn_SelCustLink, *SBtn_GetLM_MBNo, *Sbtn_sEmSale, *SBtn_sType, *Sbtn_stitle,
        *Sbtn_sSaleFlow, *SBtn_sMarktClue;
    QMenu *PMN_SelectCustom, *PMN_ToSaleBill;
    QAction *N_CustCom, *N_WalkIn, *N_ToBillCancel, *N_ToBillOk;
    QTabWidget* PCtrl_Botm;
    QWidget *TabSheet_gy, *TabSheet_Att, *TabSheet_Busin;
    QTreeWidget* LV_Business;
    QPushButton* SpeedButton2;
    QFrame* Pnl_ExcRate;
    QDoubleSpinBox* SpEdt_Excrate;
    QRadioButton *RB_ToForeign, *RB_ToRmb;
    QPushButton *SBtn_ProLitExcRate, *SBtn_CloseExcRate;
    DesktopCalculator calculator;

protected:
    // The buyer company: a customer or a dealer (the own view: the user's own when so set), read
    // from its record.
    PartyPick partyPick() const override;
    void partyPicked(const PartyChoice& choice) override;
    // The lead (6087), customer (6061) or dealer (6066) of that id into the form; no row changes nothing.
    LinkedRecords linkedRecords() const override;
    void showEvent(QShowEvent* event) override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeControls();
    void makePrintControls();
    void preparePrint();
    void storeFaxSender();
    void previewPanel();
    void enterPrintLayout();
    void leavePrintLayout();
    QString accountPart();
    void makeLinkControls();
    void makeRateControls();
    void layOut();
    void connectControls();
    void connectLinkControls();
    void fillLists();
    void resetChanceRates();
    void enableContactButtons(bool on);
    void pageChanged(int page);
    bool trackingAllowed() const;

    bool m_setUp = false;
    bool m_shownOnce = false;
    QList<QWidget*> m_hiddenForPrint;
    QRect m_panelGeometry;
};
