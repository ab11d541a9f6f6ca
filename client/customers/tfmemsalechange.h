// TFMEmsalechange: the resource-dispatch window "客户资源调度-业务员变更" of the managers. It changes
// who looks after companies of one kind (customers 6061, dealers 6066, suppliers 7002): the
// salesperson column sResponPeople and the customer-service column sWritePeople of the company
// table, and the salesperson sReserve1 of the company's contacts. Four tabs:
//   - reassignment (TabSheet1_ywybg): hand-picked companies get new people, optionally their
//     contacts too;
//   - quick assignment (TabSheet_KsFP): a filtered list (never contacted -1, without salesperson
//     -2, past the protection period -3, in the pool -4) dragged onto a user;
//   - hand-over (TabSheet3): every company of a leaving salesperson goes to a successor;
//   - pool (TabSShare): the companies in the shared pool.
// Customers and dealers can also be released to the shared pool ("团队共享" in both columns).
//
// Every change of a company runs as one batch with its contacts' change, so a failure leaves both
// as they were; a failed company stays ticked in the list and the failures are counted in one
// message. The hand-over's two table-wide statements are one batch too. Company statements are
// limited to the group's granted category (CategoryPrefix, bound as a LIKE prefix); user names and
// dates are parameters. The window refuses to open for a user without the edit right of its kind.
// Runs on the user-interface thread with blocking calls.
#pragma once

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QList>

#include "booking/bookingguard.h"
#include "dm/tdmnormal.h"

class ClientParams;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TClientQuery;
class TDM;
struct ModuleContext;

class TFMEmsalechange : public QDialog {
    Q_OBJECT
public:
    // Whether the login user may change companies of the table code (position 12 of its rights);
    // says why not when refused.
    static bool mayOpen(TDM& dm, int tableCode, QWidget* parent = nullptr);

    // The opener's values: table code, view code and the companies of the reassignment list.
    TFMEmsalechange(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);
    ~TFMEmsalechange() override;

    int TableCode = 6061;
    QString TableName;
    QList<TdmNormal::CompanyRef> Companies;
    QString CategoryPrefix;

    // The window's operations. ReassignCompany mode 0 follows the two boxes, mode 1 changes both
    // people; false when the company (and its contacts) stayed as they were.
    bool ReassignCompany(qint64 id, const QString& salesperson, int mode, const QString& writer);
    void LoadCompanyList(QTreeWidget& list, int view);
    void LoadUserList(QTreeWidget& list, bool all);
    bool HandOverCompanies(const QString& leaving, const QString& successor, int mode);
    void LoadSearchResult(QTreeWidget& list, const QString& condition);
    bool ReleaseCompanyToPool(qint64 id);

    // The commands of the tabs, as their buttons run them.
    void PickCompanies();
    void SearchCompanies();
    void PickSalesperson();
    void PickWriter();
    void SaveChanges();
    void ReleaseChecked();
    void ChooseView(int view);
    void RefreshQuick();
    // A drop of the selected quick-assignment rows at a point of the user list's viewport.
    void DropAt(const QPoint& viewportPos);
    void AssignSelectedTo(QTreeWidgetItem* user);
    void ReleaseSelected();
    void PickLeaving();
    void PickSuccessor();
    void HandOver();
    void ReleaseLeaving();
    void RefreshPool();

    // Modes of ReassignCompany and HandOverCompanies.
    static constexpr int ByBoxes = 0, BothPeople = 1;
    static constexpr int HandOverMode = 0, ReleaseMode = 1;

    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheet1_ywybg = nullptr, *TabSheet_KsFP = nullptr, *TabSheet3 = nullptr, *TabSShare = nullptr;
    QLabel *Lbl_Steps1 = nullptr, *Lbl_Steps3 = nullptr;
    QTreeWidget* LV_Cust = nullptr;
    QPushButton *Btn_SelCust = nullptr, *Btn_MultiSearch = nullptr, *Btn_ClearList = nullptr;
    QCheckBox *CHb_ChangeEm = nullptr, *Chb_ChangWriter = nullptr, *CHB_ChangeLMEMS = nullptr;
    QLineEdit *Edt_Em = nullptr, *Edt_sWritePeople = nullptr;
    QToolButton *Btn_SelEm = nullptr, *Btn_SelWriter = nullptr;
    QPushButton *Btn_SaveChange = nullptr, *Btn_ReleaseCust = nullptr;
    QToolButton *Btn_KS_NoEm = nullptr, *Btn_KS_NoContact = nullptr, *Btn_KS_Overdue = nullptr,
                *Btn_KS_Shared = nullptr;
    QLabel *Lbl_KS_baohuqi = nullptr, *Lbl_KS_baohuqiOpen = nullptr, *Lbl_KS_Count = nullptr,
           *Lbl_KS_User = nullptr;
    QSpinBox* SEdt_KS_baohuqi = nullptr;
    QTreeWidget *LV_KS_CustList = nullptr, *LV_KS_Emsales = nullptr;
    QPushButton *Btn_KS_Refresh = nullptr, *Btn_KS_SelAll = nullptr, *Btn_KS_Invert = nullptr,
                *Btn_KS_Release = nullptr;
    QCheckBox* CHB_KS_AllUsers = nullptr;
    QPushButton *Btn_YWJJ_Lzry = nullptr, *Btn_YWJJ_JSywy = nullptr, *Btn_YWJJ_Exec = nullptr,
                *Btn_YWJJ_Release = nullptr;
    QLineEdit *Edit_YWJJ_Lzry = nullptr, *Edit_YWJJ_JSywy = nullptr;
    QCheckBox *Chb_YWJJ_JSywy = nullptr, *Chb_YWJJ_JSkfy = nullptr;
    QFrame* PNL_LZJJ_ok = nullptr;
    QPushButton* Btn_LZJJ_Back = nullptr;
    QTreeWidget* LV_CustShare = nullptr;
    QLabel* Lbl_Share_Count = nullptr;
    QPushButton* Btn_Share_Refresh = nullptr;
    QComboBox* Cbb_sSortName = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void prepare();
    void setStep(QLabel& strip, const QStringList& steps, int current);
    void enterTab(int index);
    QDate protectionDate() const;
    QString categoryClause(const QString& column = QStringLiteral("sSortNo")) const;
    void bindCategory(ClientParams& params) const;
    // Removes an item of the quick list, or reloads the list when more than one row was changed.
    void afterQuickChange(int changed);
    // The salesperson and the service person of listed companies as the window read them: a change
    // goes only while the company still has them (booking/bookingguard.h).
    void rememberOwners(const TClientQuery& row);
    void readOwners(const QList<qint64>& ids);
    // Tells of the companies another user reassigned since they were listed (left ticked, their
    // people read again), and forgets them.
    void showMoved();
    // Names a company found with other people than read, for showMoved(), and reads them again.
    void noteMoved(qint64 id);

    TDM& m_dm;
    int m_viewCode = -2;
    bool m_prepared = false;
    bool m_tabActions = false;
    QStringList m_steps1, m_steps3;
    struct Owners {
        QString sales, writer;
    };
    QHash<qint64, Owners> m_owners;
    booking::BookingGuards m_holds;
    // The companies a reassignment found reassigned by another user meanwhile, as named now.
    QStringList m_moved;
};
