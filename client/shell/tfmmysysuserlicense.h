// TFmMySysUserLicense: the user administration, in two modes by ModeCode. -1005 "用户与授权": the
// start panel Pnl_Left with "用户管理" beside the work panel Pnl_main, which opens over the window
// on the users page: groups on the left, the group's users on the right with their last login,
// state, password column and adapter address, the detail line under them, and the buttons that
// add, edit, delete, move, disable, enable, clear the password and bind a user to his computer.
// -1004 "系统用户一览": the users page open from the start, with only the binding menu and the
// login-list switch to change anything.
//
// Two instances may live at once: the dispatcher's modal one (made, run, deleted) and the main
// window's kept child (KeptChild: closing only hides it, and it keeps its state). Each opens its
// work panel to its own width.
//
// Every write goes through UserRights and AccountCalls; the server ends a disabled or deleted
// user's sessions and refuses those changes, and the password reset, on the administrator's row.
// The administrator ("admin" in any case of a to z) is protected here too: his row disables the
// user buttons, and each handler leaves him unchanged again. Passwords are never read: the password
// column comes from the server's list of users who have one.
//
// User rows: column 0 holds the user id (Qt::UserRole); column 6 the adapter address and, under
// Qt::UserRole, whether the user is bound. Group rows hold the group number; the all-users row -100.
//
// The rights page ("用户组授权", tfmmysysuserlicenserights.cpp) grants a group whole subtrees of the
// module catalogue, each module with its default rights, revokes them, edits one granted module's
// rights (ModuleRightsItems says which) and names the group's sales supervisor.
#pragma once

#include <QDialog>
#include <QSet>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDM;
namespace ui {
struct MessageText;
}
class WireError;

class TFmMySysUserLicense : public QDialog {
    Q_OBJECT
public:
    static constexpr int UserList = -1004, FullAdministration = -1005;
    static constexpr int AllUsersRow = -100;
    // Login-list switch: inisys row -106, iPara1 1 = the login window lists no users.
    static constexpr int LoginListRow = -106;
    enum Column { ColUser, ColGroup, ColLastLogin, ColLoginIp, ColState, ColPassword, ColAdapter };

    explicit TFmMySysUserLicense(TDM& dm, QWidget* parent = nullptr);

    int ModeCode = FullAdministration;
    // The main window's kept instance: closing hides it (Q_EMIT hiddenToMain) and keeps its state.
    bool KeptChild = false;
    // Runs the quick dialogs; exec() unless a test stands in for the user.
    std::function<int(QDialog&)> runDialog;

    // Top bar and start panel.
    QFrame* Pnl_Top;
    QLabel* Lbl_Caption;
    QPushButton *Sbtn_baktumain2, *Sbtn_Close;
    QFrame* Pnl_Left;
    QPushButton *SBtn_UserManage, *SBtn_UserLinsence;
    QLabel *Lbl_LeftHint, *LBL_LeftDH_JTSQ, *LBL_LeftDH_JTSQ_t, *Img_LeftDH_JTSQ;
    // Work panel and its pages.
    QFrame* Pnl_main;
    QTabWidget* PC_Main;
    QWidget *Tab_Users, *Tab_Rights, *Tab_BatchCategory;
    QLabel* Lbl_sq_hit;
    // Users page.
    QTreeWidget* LV_UserGroup;
    QPushButton *SBtn_Newuser_UserGroupList, *SBtn_Edituser_UserGroupList, *SBtn_Deluser_UserGroupList;
    QPushButton *SBtn_Refresh_UserList, *SBtn_Newuser_UserList, *SBtn_Edituser_UserList,
        *SBtn_Deluser_UserList;
    QPushButton* SBtn_YYYL_ChangeGroup;
    QLabel* Lbl_ChangeGroup;
    QComboBox* CBB_ChangeGroup;
    QPushButton *SBtn_YHXX_UnAllow, *SBtn_YHXX_Allow, *Sbtn_ClearPw, *Sbtn_HightTool;
    QMenu* PMN_Sbtn_HightTool;
    QAction *PMN_HightTool_ShowMac, *PMN_HightTool_Mac, *PMN_HightTool_UnMac, *PMN_HightTool_MacHelp;
    QTreeWidget* LV_UserList;
    QLabel *Img_LoginUserImg, *Lbl_YHXX_User, *Lbl_YHXX_UserGroup, *LBL_YHYL_JGMM_Hit, *Lbl_yhyl_CZ_hit;
    QCheckBox* Chb_UserLoginStyle;
    // Rights page: step 1 the group chooser, step 2 the available and granted trees, the rights of
    // one granted module, its granted category and the group's sales supervisor.
    QLabel *Lbl_JSSQ_Step1, *Lbl_UserGroup;
    QComboBox* CBB_JSSQ_UserGroup;
    QPushButton* SBtn_Refresh;
    QFrame* Pnl_Step2;
    QLabel *Lbl_StandByTitle, *Lbl_ChooseTitle;
    QTreeWidget *TV_StandByList, *TV_ChooseList;
    QPushButton *SpeedButton1, *SBtn_DeletLicense;
    QFrame* Pnl_ModalPower;
    QTreeWidget* LV_ModalPower;
    QPushButton* SBtn_SaveModalPowerSet;
    QLabel* Lbl_SaveDone;
    QFrame* Pnl_LeftVX9;
    QLineEdit* Edt_sMySortNo;
    QPushButton* SBtn_ChooseCategory;
    QLabel* Lbl_UserGroupCaption;
    QLineEdit* Edit_UserGroupCaption;
    QPushButton* Sbtn_UserGroupCaption;
    QMenu* PMN_UserGroupCaption;
    QAction *PMN_UGCapt_Save, *PMN_UGCapt_UnSave, *PMN_UGCapt_Cancel;
    // Beside the trees, in node order: the available nodes' codes; the granted nodes' codes and
    // rights strings (as read when the granted tree was built).
    QStringList StandByCodes, ChooseCodes, ChooseRights;
    // Rights-list item data (column 0): the rights row id, then the flag column, its value and the
    // position in the rights string.
    static constexpr int RowIdRole = 0x0100, FlagRole = 0x0101, ValueRole = 0x0102, PositionRole = 0x0103;

    // Routines.
    bool FillGroupList();
    // All users for AllUsersRow, else the group's; false (list unchanged) when the query failed.
    bool FillUserList(int groupNo);
    bool FillGroupCombos();
    // iPara1 of the inisys row is 1; a missing row or a failed query reads as false.
    bool ReadSystemFlag(int id);
    bool WriteSystemFlag(int id, int value);
    // The rights page's routines.
    bool FillGrantedModuleTree(int groupNo);
    bool LoadModuleRights(int groupNo, int moduleCode);
    bool SaveModuleRights(int groupNo, const QString& rights, int moduleCode);
    void UpdateSupervisorControls();
    // The chosen group's number (-100 when none is chosen) and name.
    int chosenGroup() const;

public Q_SLOTS:
    void FormShow();
    void SBtn_UserManageClick();
    void Sbtn_baktumain2Click();
    void SBtn_Refresh_UserListClick();
    void LV_UserGroupClick();
    void LV_UserListClick();
    void SBtn_Newuser_UserListClick();
    void SBtn_Edituser_UserListClick();
    void SBtn_Deluser_UserListClick();
    void SBtn_YYYL_ChangeGroupClick();
    void CBB_ChangeGroupChange(int index);
    void SBtn_YHXX_UnAllowClick();
    void SBtn_YHXX_AllowClick();
    void Sbtn_ClearPwClick();
    void SBtn_Newuser_UserGroupListClick();
    void SBtn_Edituser_UserGroupListClick();
    void SBtn_Deluser_UserGroupListClick();
    void Sbtn_HightToolMouseUp();
    void PMN_HightTool_ShowMacClick();
    void PMN_HightTool_MacClick();
    void PMN_HightTool_UnMacClick();
    void PMN_HightTool_MacHelpClick();
    void Chb_UserLoginStyleClick();
    void SBtn_UserLinsenceClick();
    void CBB_JSSQ_UserGroupChange();
    void SBtn_RefreshClick();
    void SpeedButton1Click();
    void SBtn_DeletLicenseClick();
    void TV_ChooseListClick();
    void SBtn_SaveModalPowerSetClick();
    void Sbtn_UserGroupCaptionMouseUp();
    void PMN_UGCapt_SaveClick();
    void PMN_UGCapt_UnSaveClick();

Q_SIGNALS:
    void hiddenToMain();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUsersPage();
    void buildRightsPage();
    void rebuildAvailableTree();
    void showStep2(bool shown);
    void afterGrantOrRevoke();
    void openWorkPanel(QWidget* page);
    void closeWorkPanel();
    QTreeWidgetItem* chosenUser(const ui::MessageText& none);
    QTreeWidgetItem* addUserRow(qint64 id, const QString& name, const QString& group);
    void setUserState(QTreeWidgetItem& row, bool allowed);
    void setPasswordCell(QTreeWidgetItem& row, bool hasPassword);
    void setBound(QTreeWidgetItem& row, bool bound);
    void showResult(const QString& text);
    void protectAdministrator(const QTreeWidgetItem* row);
    int runQuickDialog(QDialog& dialog);
    // A refusal shows the server's reason; any other failure as queryfailure.h says, with site.
    void showFailure(const WireError& e, const ui::MessageText& site);
    static bool isAdmin(const QTreeWidgetItem& row);
    static qint64 userId(const QTreeWidgetItem& row);

    TDM& m_dm;
    QHBoxLayout* m_body = nullptr;
    bool m_shown = false;
    // Users who have a password, as the server said at the last filling; unknown when it could not.
    QSet<qint64> m_withPassword;
    bool m_passwordsKnown = false;
};
