// ContractRelated: the contract editor's records of the contract and its custom fields.
//
// - The tabs 进展, 变更, 结算 and 商务联系 list the contract's progress, change, settlement and
//   business-contact records. They share one query (RelatedQuery), so only the list of the tab last
//   shown is read; showing a tab reads it again. The lists are read-only and select whole rows.
// - 增加 / 编辑 (and a double click) open the record forms linked to the contract: settlements,
//   progress and changes through ContractRecordForm::openFromContract, contact records through the
//   module dispatcher (module 6019, the contract as its source). 编辑 on an empty list opens a new
//   record. Afterwards the list is read again, and for settlements and contacts the figures too.
//   Each list's pop-up menu (PopMeu_Progress, PopMeu_Change, PopMeu_PayCheck, PopMeu_Business)
//   offers 新增, 编辑 and 刷新 as its buttons do.
// - The settlement list shows only to a user who may manage settlements; the others see the text
//   "您没有被授权管理合同结算" in its place and nothing is read.
// - The tab 自定义: the custom fields' captions from the column catalogue on the labels
//   Lbl_sSelf1..Lbl_sSelf10 (design captions where the module has none), their editor
//   (修改自定义标题), the combos' option list (7086 sales, 7087 purchase) read when a combo first
//   gets the focus, and the list's editor ("...").
#pragma once

#include <QObject>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;
class TClientQuery;
class TDM;
class TFmEdittjCon;

class ContractRelated : public QObject {
    Q_OBJECT
public:
    enum Kind { Progress, Change, Settlement, Contact, KindCount };

    ContractRelated(TFmEdittjCon& form, TDM& dm);
    ~ContractRelated() override;

    // Reads the list of that kind for the shown contract (empty for a new one); false when it
    // failed (settlements say why, the others stay empty).
    bool LoadList(Kind kind);
    // 增加: a saved contract opens a new record of that kind.
    void AddClick(Kind kind);
    // 编辑: the current row's record, or a new one when the list is empty.
    void EditClick(Kind kind);
    // 刷新.
    void RefreshClick(Kind kind);
    // Whether the user may see the settlements; false puts the notice in the list's place.
    void setSettlementsAllowed(bool allowed);
    bool settlementsAllowed() const { return m_settles; }

    // The custom fields' captions from the column catalogue.
    void ApplyCaptions();
    void BBtn_SelfFieldClick();
    void SpeedButton2Click();

    QTreeWidget* list(Kind kind) const { return m_lists[kind]; }
    QPushButton* addButton(Kind kind) const { return m_add[kind]; }
    QPushButton* editButton(Kind kind) const { return m_edit[kind]; }
    // The settlement page's list with its buttons (hidden without the right).
    QWidget* Pnl_PayList = nullptr;
    QLabel* Lbl_NoPayRight = nullptr;
    QPushButton *BBtn_SelfField = nullptr, *SpeedButton2 = nullptr;
    std::unique_ptr<TClientQuery> RelatedQuery;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeList(Kind kind);
    void makeCustomFields();
    void tabChanged(int index);
    void open(Kind kind, qint64 recordId);
    qint64 currentId(Kind kind) const;

    TFmEdittjCon& m_form;
    TDM& m_dm;
    QTreeWidget* m_lists[KindCount] = {};
    QPushButton* m_add[KindCount] = {};
    QPushButton* m_edit[KindCount] = {};
    bool m_settles = true;
};
