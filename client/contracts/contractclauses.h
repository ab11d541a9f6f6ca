// ContractClauses: the tab 条款 of the contract editor. The contract's clause lines (tjConItemsLit
// of a sales contract, tjBuyConItemsLit of a purchase contract) in a grid over the clause-lines
// model, the selected clause's full text below it, and the commands:
//
// - 导入常用条款 appends library clauses through the clause picker and writes them at once;
//   录入 and 修改 open the clause record form (TFmEdittjConItems) and read the clauses again; a row
//   not yet written opens as a new clause.
// - 保存 writes every row as one batch: the rows not yet written take their ids first, and keep
//   them only once the batch went through, so after a failure a retry inserts each row once. Each
//   row is stored with the number its place shows; dates go in as dates (an empty one as day 0).
// - 删除 takes a stored clause from the table at once (it needs the edit right) and an unwritten
//   one from the grid only; the rows below move up keeping their numbers until the next load.
// - 上移 and 下移 swap a clause with its neighbour; the numbers stay with the places.
//
// Everything that changes the clauses is refused while the contract is audited; all but 删除 also
// need a saved contract. 保留条款新增 keeps the clauses for the next new contract as unwritten
// rows, and its first save writes them as its own.
#pragma once

#include <QList>
#include <QObject>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TDM;
class TFmEdittjCon;
namespace lines {
class ClauseLinesModel;
struct ClauseLine;
}  // namespace lines

class ContractClauses : public QObject {
    Q_OBJECT
public:
    // The extra height of a clause row, and of each step of the height buttons.
    static constexpr int RowStep = 18;

    ContractClauses(TFmEdittjCon& form, TDM& dm);

    // -2: the rows shown stay, as rows not yet written; -1: none; an id: that contract's.
    void LoadClauses(qint64 contractId);
    // The write of every row for the contract; false after a failure was shown, nothing written.
    bool SaveClauses(qint64 contractId);
    // The commands, as their controls run them; false when refused or failed.
    bool SBtn_ItemsSavClick();
    void SBtn_ItemsAddClick();
    void SBtn_NewItemTKClick();
    void SBtn_EditItemTKClick();
    void SBtn_ItemsDelClick();
    void MoveClause(bool up);
    void Sbnt_zTkRhClick();
    void Sbnt_jTkRhClick();
    // The tab was shown: a saved contract's clauses are read again, unless the grid holds what the
    // table does not.
    void tabShown();
    // Whether the grid holds clauses not written yet or an order not saved: what a read would drop.
    bool holdsUnsaved() const;

    // The model row of the selected clause; -1 none.
    int selectedRow() const;
    void selectRow(int row);

    lines::ClauseLinesModel* model;
    QTableView* SG_Main;
    QPlainTextEdit* Mm_sItems;
    QPushButton *SBtn_ItemsAdd, *SBtn_NewItemTK, *SBtn_EditItemTK, *SBtn_ItemsDel, *SBtn_ItemsSav,
        *SBtn_MovUp, *SBtn_MovDown, *Sbnt_zTkRh, *Sbnt_jTkRh;

private:
    QString linesTable() const;
    int lineModule() const;
    // The lock and unsaved messages; false when refused.
    bool allowed(bool needSaved);
    bool editRight();
    QList<int> rowHeights() const;
    // The rows into the grid with their heights (a row without one gets the default).
    void setRows(QList<lines::ClauseLine> rows, const QList<int>& heights);
    void openClauseEditor(qint64 recordId);
    void selectionChanged();
    void growRows(int delta, int above);

    TFmEdittjCon& m_form;
    TDM& m_dm;
    // The contract the rows were read for; -1 while they belong to a contract not saved yet.
    qint64 m_owner = -1;
    // Clauses moved since the last read or write.
    bool m_moved = false;
};
