// TFmMyDataIni: the data initialisation "数据初始化", a modal wizard of eight pages that the module
// dispatcher opens for -1006. It moves forward only: 0 agreement, 1 the administrator's password,
// 2 the module list and the emptying, 3 done, 4 the own company, 5 the receiving account, 6 users,
// 7 finish; "退出" closes it on every page. Pages 4 to 7 are reached only through emptying.
//
// The version row is marked (iPara7 20) before any module is emptied, and "我不想初始化,并不再提示"
// marks it without emptying anything; either hides the main window's "清空演示数据" commands. Each
// checked module empties as one batch (datainitialisation.h): a module that fails stays whole,
// the log says which table failed, and the next module goes on.
#pragma once

#include <QDialog>
#include <functional>

#include "datainitialisation.h"
#include "registry/roletraits.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;
class RecordForm;
struct RecordOpen;
class TDM;

class TFmMyDataIni : public QDialog {
    Q_OBJECT
public:
    static constexpr int ModuleCode = -1006;
    // The list's data roles: the module code and its table.
    static constexpr int CodeRole = Qt::UserRole, TableRole = Qt::UserRole + 1;

    explicit TFmMyDataIni(TDM& dm, QWidget* parent = nullptr);

    // The window mode modules open in (the main window's choice).
    int WindowMode = 1;

    // The handlers, as the buttons run them.
    void ChB_AgreeClick();
    void ChB_DeclineClick();
    void SBtn_Next0Click();
    void SBtn_CheckPasswordClick();
    void SBtn_Next1Click();
    void SBtn_RefreshClick();
    void SBtn_RunClick();
    void SBtn_NextClick(int page);
    void SBtn_AddCompanyClick();
    void SBtn_AddAccountClick();
    void SBtn_AddUsersClick();
    void SBtn_AddCustomersClick();
    void SBtn_AddProductsClick();

    QWidget* Panel1;
    QPushButton* SBtn_Exit;
    QLabel* Lbl_line;
    QTabWidget* PCtrl_main;
    // Page 0.
    QLabel *Lbl_Step1, *Lbl_Warning;
    QCheckBox *ChB_Agree, *ChB_Decline;
    QPushButton* SBtn_Next0;
    // Page 1.
    QLabel *Lbl_AdminOnly, *Lbl_Step2, *Lbl_PasswordHint;
    QLineEdit* Edt_Password;
    QPushButton *SBtn_CheckPassword, *SBtn_Next1;
    // Page 2.
    QTreeWidget* LV_Main;
    QPlainTextEdit* Mem_main;
    QLabel* Lbl_ListHint;
    QPushButton *SBtn_Refresh, *SBtn_CheckAll, *SBtn_Invert, *SBtn_Run;
    // Page 3.
    QLabel *Lbl_Done, *Lbl_DoneHint;
    QPushButton* SBtn_Next3;
    // Page 4.
    QLabel *Lbl_CompanyUse, *Lbl_CompanyDone, *Lbl_MyComName;
    QPushButton *SBtn_AddCompany, *SBtn_Next4;
    // Page 5.
    QLabel *Lbl_AccountUse, *Lbl_AccountDone;
    QPushButton *SBtn_AddAccount, *SBtn_Next5;
    // Page 6.
    QLabel *Lbl_UsersUse, *Lbl_UsersSkip;
    QPushButton *SBtn_AddUsers, *SBtn_Next6;
    // Page 7.
    QLabel *Lbl_Finished, *Lbl_FinishedHint;
    QPushButton *SBtn_AddCustomers, *SBtn_AddProducts, *SBtn_Quit;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct FormOutcome {
        int saveTag = -1;
        qint64 id = 0;
        QString name;
    };
    // A registered record form for a new record with the wizard's presets, modal; the registry's
    // notice when none is registered.
    FormOutcome runNewRecordForm(int tableCode, const std::function<void(RecordOpen&)>& presets);
    void openModuleAndClose(int moduleCode);
    // The module (or tree) the libraries registered for the role; 0 when none did.
    int role(ShellRole role) const;
    void hideClearDataCommands();
    void skipPasswordPrompt(bool passwordRight);
    QWidget* page(QVBoxLayout*& layout);

    TDM& m_dm;
    DataInitialisation m_work;
    QVBoxLayout* m_logPlace = nullptr;
    bool m_shown = false;
};

QWidget* makeDataInitialisationWindow(TDM& dm, int windowMode);
