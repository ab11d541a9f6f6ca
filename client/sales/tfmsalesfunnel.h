// TFmSalesFunnel "销售漏斗(商机报价流程分析)": how many quotes stand at each stage of the sales
// process and what they are worth, as a list with a totals row and as a funnel of at most eight
// bands; its second page orders the stages and opens the stage list's editor. Modal, opened as the
// tool window "ShowSalesFunnel" (the quote list's "商机销售漏斗分析"). Besides the stage order it
// writes nothing.
//
// The scope is the first quote category (type 6410) the user's group may use in module 6017; a
// group without one sees every stage with 0. The period is every quote (mode 0) or the days of the
// two pickers (mode 1), both included. A stage row carries the stage's IDinfo under Qt::UserRole of
// column 0 and picture 125; the totals row "合计" carries -10 and picture 143, in bold red. The
// figure cells keep the value they show (salesanalysis::figure).
//
// The order on the second page is a draft until "保存顺序", which writes every position in one
// batch: a failure writes none, says so and keeps the draft; a save that went through refreshes.
#pragma once

#include <QDialog>

#include "salesfunnel.h"

class FunnelPicture;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TDM;

class TFmSalesFunnel : public QDialog {
    Q_OBJECT
public:
    enum Column { ColStage, ColCustomers, ColAmount, ColShare };
    static constexpr int StagePicture = 125;
    static constexpr int TotalsData = -10;

    explicit TFmSalesFunnel(TDM& dm, QWidget* parent = nullptr);

    QTabWidget* PGC_Main;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QTreeWidget* LV_SalesFunnelList;
    FunnelPicture* Pnl_Funnel;
    QPushButton* SBtn_All;
    QPushButton* SBtn_Month;
    QPushButton* SBtn_Week;
    QPushButton* SBtn_AnyTime;
    QWidget* Pnl_Dates;
    QDateEdit* DTP_begin;
    QDateEdit* DTP_End;
    QPushButton* SBtn_Refresh;
    QPushButton* SBtn_Close;
    QComboBox* Cbb_sSortName;
    QTreeWidget* LV_ListTitleSet;
    QPushButton* SBtn_Up;
    QPushButton* SBtn_Down;
    QPushButton* SBtn_SaveOrder;
    QPushButton* SBtn_EditStages;
    QComboBox* CbB_Stages;

    // 0 every quote, 1 the quotes of the two days.
    int periodMode() const { return m_periodMode; }

    // The set-up of the first showing: today in both pickers, the scope, the first page, a refresh.
    void FormShow();
    void Refresh();
    // The stages into a list (the funnel's list gets "0" in its value columns); a failed read says
    // so and leaves the list as it was. False when it failed.
    bool LoadStages(QTreeWidget& list);
    // The quote figures of the scope into the stage rows; a failed read says so and leaves "0".
    void LoadStageTotals(QTreeWidget& list, int mode);
    // Shares, bands and the totals row from the stage rows.
    void ShowFunnel(QTreeWidget& list);

public Q_SLOTS:
    void selectPeriod(QPushButton* button);
    void moveUp();
    void moveDown();
    void saveOrder();
    void editStages();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The category code before the first "|" of the scope's text; empty without a scope.
    QString scopeCode() const;
    void swapRows(int a, int b);

    TDM& m_dm;
    salesfunnel::Reader m_reader;
    int m_periodMode = 0;
    bool m_shown = false;
};
