// TFmconprosalesat "销售合同产品销售分析工具": the sales contracts in progress (upper list) and, for
// the chosen one, how much of each contracted product the sale bills pointing to it have sold:
// contracted, sold, rest and completion rate per line, with a totals row. Reads only; one window at
// a time, not modal, opened as the tool window "ShowContractProductSales"; it frees itself on close.
//
// Row data (column 0, Qt::UserRole) is the contract's id, the totals row's -1. The days-left cell
// carries the overdue mark (42) at 0 days or less and the due-soon mark (45) at 1 to 5 days; a
// cell's mark is also kept under SharedImages::ImageRole.
#pragma once

#include <QWidget>

#include "reports/gridprint.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

class TFmconprosalesat : public QWidget {
    Q_OBJECT
public:
    enum ContractColumn { CcRow, CcNumber, CcCustomer, CcSalesperson, CcBegin, CcEnd, CcDaysLeft, CcStatus };
    enum LineColumn { LcRow, LcNumber, LcName, LcModel, LcUnit, LcContracted, LcSold, LcRest, LcRate };
    static constexpr int ContractPicture = 10, OverdueMark = 42, DueSoonMark = 45;

    explicit TFmconprosalesat(TDM& dm, QWidget* parent = nullptr);

    QLineEdit* Edt_sEarch;
    QPushButton* SBtn_Search;
    QPushButton* Sbtn_Refresh;
    QPushButton* Sbtn_Print;
    QPushButton* Sbtn_Close;
    QTreeWidget* LV_Left;
    QTreeWidget* LV_Main;

    // mode 0: every contract in progress; 1: those whose customer or number holds the search text.
    // False (the list as it was, the message shown) when the read failed.
    bool LoadContracts(QTreeWidget& list, int mode);
    // The product lines of the contract with their sold quantities and the totals row. False when a
    // read failed: unreadable lines keep the list as it was; an unreadable sold quantity stops there.
    bool LoadProductLines(QTreeWidget& list, qint64 contractId);

    // The print: landscape letter, the contract in the header, who and when in the footer.
    GridPrint::Options printOptions() const;

public Q_SLOTS:
    void Sbtn_RefreshClick();
    void SBtn_SearchClick();
    void LV_LeftClick();
    void printList();

private:
    void sortContracts(int column);

    TDM& m_dm;
    int m_sortColumn = -1;
    bool m_ascending = false;
};
