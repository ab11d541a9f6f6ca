// TFmEdittjConItems "编辑 合同条款": one clause record, of the clause library (module 7013,
// tjConBaseItems) or of a contract's clause lines (7014 tjConItemsLit of a sales contract, 7020
// tjBuyConItemsLit of a purchase contract). A member of the record-form base, numbered "TK-" (an
// empty number at the first save becomes the new id); no audit mark, no attachments. Its extras:
//
// - a clause line names its contract: the contract's id (iFK7001 / iFK7015) and its number at the
//   time of the save (sSortInfo). The number shows in "相关合同:" and is picked from the contracts of
//   the kind; a cancelled pick unlinks the clause at the next save. The library has no contract and
//   hides those controls. A clause opened from a contract starts linked to it; 新增 inside the form
//   starts an unlinked one.
// - the title follows the clause text the user types: the first line's first 20 GBK bytes, a
//   character that would be cut in half left out. Leaving a title while the text is empty copies
//   the title into the text.
// - the position of a contract's clause (iRowNo) belongs to the contract editor and is never written
//   here.
#pragma once

#include "record/recordform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TFmEdittjConItems : public RecordForm {
    Q_OBJECT
public:
    static constexpr int LibraryModule = 7013, SalesLineModule = 7014, PurchaseLineModule = 7020;
    static constexpr int CategoryType = 6888;
    // The title is at most this many GBK bytes of the clause text's first line.
    static constexpr int TitleBytes = 20;

    TFmEdittjConItems(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    bool library() const { return TableCode() == LibraryModule; }
    // The related contracts' ids, -1 for none; a clause line saves the one of its kind.
    qint64 SalesContractId = -1, PurchaseContractId = -1;

    // The number of the contract (module 7001 or 7015) into "相关合同:"; empty when it is gone.
    void ShowRelatedContract(qint64 contractId, int contractModule);
    // The related-contract picker (Sbtn_RelCon).
    void Sbtn_RelConClick();
    // The title the clause text gives: the first line, trimmed, cut to TitleBytes; empty for none.
    static QString titleOf(const QString& clauseText);

    QLineEdit *Edt_sName, *Edt_sEmAgent, *Edt_sKeyWords, *Edt_sRelCont;
    QComboBox* Cbb_sHabitus;
    QPlainTextEdit *CBB_sMemo, *Edt_sItems;
    QLabel* Lbl_RelCont;
    QPushButton *Sbtn_RelCon, *SBtn_sEmGetMoney;

protected:
    void beforeNew() override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeWrite() override;
    void showEvent(QShowEvent* event) override;

private:
    void layOut();
    void clauseTextChanged();
    void titleLeft();
    void showRelatedContracts();
    const char* contractColumn() const;

    bool m_started = false;
};
