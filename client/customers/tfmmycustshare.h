// TFmMyCustShare: the salesperson's own view of the shared pool, for customers (6104, over
// tlcustomercom) and dealers (6105, over tlsalecustom). Two tabs:
//   - the pool (TabSShare): companies nobody looks after (sResponPeople "团队共享"), newest first,
//     searchable by name; the user takes them over ("转为我的客户"), optionally into a chosen
//     category, and plans or starts contacting them;
//   - the own tab (TabSheet_My): the user's companies never contacted (-1), past the warning
//     period (-3), due today (-17), or the companies the opener handed in (0); they get a next
//     contact date, are contacted at once or are released back into the pool.
//
// Pages: PageEnd is the row the current page ends at, counted in the newest-first order of a
// "SELECT TOP PageEnd" statement; the server skips the rows before the page, so every page sends at
// most PageSize rows. A page is listed from its oldest company to its newest.
//
// A take-over changes a company only while it is still in the pool (or already the user's own), so
// two users taking the same company do not overwrite each other: the second is told, and only the
// rows the user really took are scheduled. User names, dates and category values are parameters;
// the name search goes through the quoting helper's LIKE term. The window refuses to open without
// the edit right of its module. Runs on the user-interface thread with blocking calls.
#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

#include "dm/tdmnormal.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;
struct ModuleContext;

class TFmMyCustShare : public QDialog {
    Q_OBJECT
public:
    // Whether the login user may change companies of the module (position 12 of its rights); says
    // why not when refused.
    static bool mayOpen(TDM& dm, int tableCode, QWidget* parent = nullptr);

    TFmMyCustShare(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);
    ~TFmMyCustShare() override;

    int TableCode = 6104;
    QString TableName;
    QList<TdmNormal::CompanyRef> Companies;
    static constexpr int PageSize = 100;
    int PageEnd = PageSize;

    // Outcomes of UpdateCompany.
    enum class Update { Done, NotInPool, Failed };
    static constexpr int TakeOverMode = 0, ReleaseMode = 1, NextContactMode = 2;

    // The window's operations.
    void LoadPage(QTreeWidget& list, int view);
    Update UpdateCompany(qint64 id, const QString& categoryCode, int mode, const QString& categoryName);
    void ScheduleContact(int days);
    void ShowCompanyInfo(qint64 id);

    // The commands, as their buttons run them. TakeOver answers the rows the user now owns.
    QList<QTreeWidgetItem*> TakeOver();
    void ScheduleTomorrow();
    void ContactNow();
    void SearchPool();
    void RefreshPool();
    void RefreshOwn();
    void SetOwnView(int view);
    void ContactOwnNow();
    void ReleaseOwn();
    void NextPage();
    void PriorPage();
    int OwnView() const { return m_ownView; }

    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSShare = nullptr, *TabSheet_My = nullptr;
    QLineEdit* Edt_Search = nullptr;
    QPushButton *Btn_Search = nullptr, *Btn_Share_Refresh = nullptr;
    QTreeWidget* LV_CustShare = nullptr;
    QPlainTextEdit* Memo_ComInof = nullptr;
    QCheckBox* CHB_ZY_sSortName = nullptr;
    QComboBox* Cbb_sSortName_CustShare = nullptr;
    QPushButton *Btn_TakeOver = nullptr, *Btn_Tomorrow = nullptr, *Btn_ContactNow = nullptr,
                *Btn_Share_SelAll = nullptr, *Btn_Share_Invert = nullptr;
    QFrame* Pnl_Links = nullptr;
    QToolButton *Lbl_NeverContacted = nullptr, *Lbl_Overdue = nullptr;
    QSpinBox* SEdt_KS_baohuqi = nullptr;
    QLabel* Lbl_Warning = nullptr;
    QLabel* Lbl_WarningOpen = nullptr;
    QTreeWidget* LV_KS_CustList = nullptr;
    QPushButton *Btn_My_Refresh = nullptr, *Btn_Schedule = nullptr, *Btn_My_ContactNow = nullptr,
                *Btn_My_Release = nullptr, *Btn_My_SelAll = nullptr, *Btn_My_Invert = nullptr;
    QMenu* Pm_Schedule = nullptr;
    QPushButton *Btn_PriorPage = nullptr, *Btn_NextPage = nullptr;
    QLabel* Lbl_PageCount = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void prepare();
    QTreeWidget& activeList() const;
    void reloadActive();
    void openOwnList();
    // The next-contact date for the ticked rows; the scheduled picture on each changed row.
    int setNextContact(const QList<QTreeWidgetItem*>& rows, const QDate& date);
    void storeCategoryChoice();

    TDM& m_dm;
    int m_ownView = -1;
    bool m_prepared = false;
    // The date the next mode-2 update writes (today between uses).
    QDate m_nextContact;
};
