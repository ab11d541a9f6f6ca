// TFmEdittjCon "编辑合同": the one editor of sales contracts (module 7001, tjConBaseInfo, category
// tree 7001) and purchase contracts (7015, tjBuyConBaseInfo, tree 7093). A member of the record-form
// base: its field table (chosen by data version: bank and tax columns above 1005, the three figures
// above 1006, the marketing plan for sales only), its layout and these extras:
//
// - the kinds differ in which party is the own company: party B of a sales contract, party A of a
//   purchase contract; that party is required at save, its representative is picked from the users.
// - a new contract numbers "HX-" or "HC-" + yyMMdd + "-" + six digits as a preview; the id comes at
//   the first save, and a number the user emptied (or renumbering a duplicate) takes the new id.
// - the name is centred by leading blanks on GBK byte lengths, as the printed contract has it.
// - the audit mark "已审核" freezes the contract: Save is refused, and a save of an editor opened
//   before someone else audited changes no row (the UPDATE carries the mark as it must not be).
// - the line grid is the shared frame; a new contract starts it empty.
//
// The clauses, the related tabs and the prints hook in through `hooks`; each does nothing until it is
// built. The gross-profit figures and the notification are the form's own (RecalcGrossProfit,
// notifyRecipients) and run as well as the hooks.
#pragma once

#include <functional>

#include "dm/recordpick.h"
#include "lines/linestore.h"
#include "record/recordform.h"

class ContractClauses;
class ContractPrint;
class ContractRelated;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QPlainTextEdit;
class QTabWidget;
class TFramEditSelPro;

class TFmEdittjCon : public RecordForm {
    Q_OBJECT
    friend class ContractClauses;
    friend class ContractPrint;
    friend class ContractRelated;

public:
    static constexpr int SalesModule = 7001, PurchaseModule = 7015;
    static constexpr int SalesCategoryType = 7001, PurchaseCategoryType = 7093;

    TFmEdittjCon(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    bool sales() const { return TableCode() == SalesModule; }
    QString TableName() const;
    QString ContractKind() const;
    int CustomListType() const { return sales() ? 7086 : 7087; }
    int CostView() const { return m_costView; }

    // The party links (-1 none).
    qint64 CustomerId() const;
    qint64 DealerId() const;
    qint64 SupplierId() const;
    qint64 OwnCompanyId() const;
    qint64 MarketingPlanId() const;

    // The name box centres the name it shows, without blanks before it.
    void CenterContractName();

    // The commands, as their controls run them.
    void SBtn_NewClick();
    // False when refused or failed; a contract audited meanwhile says so in Lbl_SaveHit.
    bool SBtn_SaveClick();
    void SBtn_ComNameClick();

    // The parties (甲乙方) and the marketing plan (自定义), through the record picker. A cancelled
    // pick of the business party keeps the links and the fields but still rewrites the caption.
    void SBtn_ConCompanyClick();
    void SBtn_ServiceConpanyClick();
    void SBtn_sMarketmissClick();

    // The product lines (产品). Lines are written only by 保存产品, alone in one batch; the imports
    // append the source's lines as new ones and write nothing. Everything here is refused while
    // the contract is audited.
    void FramEditSelPro1SBtn_AddProClick();
    void FramEditSelPro1SBtn_DelClick();
    // False when refused or failed.
    bool SBtn_ProSavClick();
    void SBtn_AddSelChClick();
    void SBtn_InportFromSaleBillClick();
    void SBtn_InportFromConBuyClick();
    void CHB_showzkjClick();
    // Column layout: whether the prints show the discount price (CHB_showzkj unchecked).
    bool DiscountPricesPrinted = true;

    // The audit lock: only the mark and the auditor are written; the form shows the new state (and
    // tells the recipients) only after that write went through.
    void SBtn_sJudgeClick();
    void SBtn_UnsJudgeClick();
    bool WriteAuditState(const QString& mark, const QString& auditor, qint64 id);
    // The settled sums, the business expenses and the lines' figures into the figure labels and
    // the figures line; above data version 1006 only, apart from the settled sums.
    void RecalcGrossProfit();
    // The amount, its capitals, the product cost and gross profit as the contract holds them now, as
    // the form's stored values.
    void readStoredFigures();
    // The recipients and the contract's salesperson hear `text` when the option is ticked.
    void notifyRecipients(const QString& text);
    void SBtn_GetMsgLmLitClick();
    void CHB_AutoMsgRmdClick();

    // What the form's later windows do at these points; unset: nothing.
    struct Hooks {
        // Clauses of a contract id (-1 an empty grid, -2 keep the shown ones as new rows).
        std::function<void(qint64 id)> loadClauses;
        // Writes the clauses after the first save of a new contract.
        std::function<void(qint64 id)> saveClauses;
        std::function<void()> recalcGrossProfit;
        // Tells the chosen users about the save.
        std::function<void()> notify;
    };
    Hooks hooks;
    // The tab 条款 (contractclauses.h).
    ContractClauses* Clauses = nullptr;
    // The related records and the custom fields (contractrelated.h), the prints (contractprint.h).
    ContractRelated* Related = nullptr;
    ContractPrint* Printing = nullptr;

    TFramEditSelPro* FramEditSelPro1;
    QTabWidget *PageContract_Edit, *PCtrl_Botm;
    QWidget* Pnl_ConProductLit;
    QComboBox *Cbb_sConType, *CBB_sMoneyType;
    QPlainTextEdit* CBB_sMemo;
    QPushButton *SBtn_ComName, *Sbtn_smode, *Sbtn_sWritePeople, *Sbtn_sResponPeople, *SBtn_sConRep,
        *SBtn_sServiceRep;
    QLabel *Lbl_hit_sJudge, *Lbl_Con_MlR, *Img_sJudge, *Img_UnsJudge;
    QLabel *Lbl_ProMoney, *Lbl_fbusinmoney, *Lbl_fGrossprofit;
    QCheckBox *CHB_AutoMsgRmd, *CHB_NewAndConlit, *CHB_showzkj;
    QPushButton *SBtn_ConCompany, *SBtn_ServiceConpany, *SBtn_sMarketmiss, *SBtn_ProSav, *SBtn_AddSelCh,
        *SBtn_InportFromSaleBill, *SBtn_InportFromConBuy, *SBtn_sJudge, *SBtn_UnsJudge, *SBtn_GetMsgLmLit;
    QLineEdit* Edt_RemdSenPro;

protected:
    void afterLoad() override;
    void afterNew() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;
    // The product lines save apart ("保存产品"): the lines saved before take the contract's number
    // and category as the record is written, the product cost and the gross profit are summed
    // from the lines as stored, and the capitals written from the amount as stored (headerTotals).
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;
    QStringList computedColumns() const override { return headerTotals().columns(); }
    void showEvent(QShowEvent* event) override;
    // A new contract's business party from a customer (6061), dealer (6066) or supplier (7002)
    // record: the first two fill party A, a supplier party B.
    LinkedRecords linkedRecords() const override;

private:
    // The header figures written after every save from the row and its lines as stored: the
    // amount's capitals and, above data version 1006, the product cost (a purchase contract's product
    // total) and the gross profit or gross cost. amountOfLines: the amount too, as the stored
    // lines' discounted total ("保存产品"), so its capitals and gross figure name that amount.
    lines::HeaderTotals headerTotals(bool amountOfLines = false) const;
    QLineEdit* line(QStringView column) const;
    QComboBox* box(QStringView column) const;
    void makeControls();
    void layOut();
    void connectControls();
    void moneyChanged();
    // This save writes an amount worked out of the grid (m_amountFromLines) over the one stored.
    bool amountFromLines() const;
    void showContractType();
    void showAudit(bool audited);
    void showRelatedTabs(bool shown);
    void setUpLines(bool newContract);
    void pickUser(QWidget* target);
    QString partyA() const;
    QString partyB() const;
    bool audited() const;
    // The commands of the lines: the lock and unsaved messages; false when refused.
    bool linesOpen(bool needSaved);
    bool mayAudit();
    void showAuditButtons();
    // Picks a business party (6061, 6066 or 7002) into party A or B; the own company likewise.
    void pickBusinessParty(bool sideA);
    void pickOwnCompany(bool sideA);
    // Another document's lines after the lines shown; false after it said why.
    bool importLines(qint64 sourceId, int sourceCode, int mode);
    // Picks a source document for an import; its id, or 0.
    // A source record still in progress, picked one at a time; 0 when none was.
    qint64 pickSource(RecordPick pick);
    void createPartsControls();
    void connectPartsControls();
    void showFigures();
    QString contractDate() const;
    void runHook(const std::function<void()>& hook) const;

    int m_costView = 0;
    bool m_auditedMeanwhile = false;
    // The amount box holds the lines' total the form worked out (the amount question answered Yes, or
    // "保存产品"), not a figure the user typed: it is stored only from lines the store holds.
    bool m_amountFromLines = false;
    // Where the save's guard on those lines stood in its batch: [first, end).
    qsizetype m_linesGuardFrom = -1, m_linesGuardEnd = -1;
};
