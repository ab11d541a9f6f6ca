// TFmCustomSourceNet "Lumbrel-- 企业名录搜索": the online company directory. Logs the company's
// service account in (quick login, or the formal login with the stored account), keeps the login
// alive, searches companies by province, city and keyword, pages through the hits and imports the
// ticked ones as customers or hands their mobile numbers to the SMS window.
//
// Modal, made for each opening by TDM::ShowLeadsSearch and released when it closes; closing while
// logged in logs out. Requests block in a local event loop (directoryhttp.h), so the heartbeat
// timer may tick during a search: it has its own connection and neither clears the memo nor
// aborts the running request. The service account lives on the server (accountstore.h): the
// password reaches only the administrator's and the operator's windows, stays masked unless the
// administrator asks to see it, and neither it nor the login's UID goes into the memo or a log.
// Without a configured service address the window still opens and says so.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "accountstore.h"
#include "directoryservice.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class CategoryCombo;
class TDM;

namespace directory {
class DirectoryAccount;
class DirectoryHttp;
}  // namespace directory

class TFmCustomSourceNet : public QDialog {
    Q_OBJECT
public:
    static constexpr int HeartbeatMs = 30000;
    // Columns of Lv_Main.
    enum Column {
        ColCheck,
        ColNo,
        ColName,
        ColContact,
        ColJob,
        ColMobile,
        ColTel,
        ColFax,
        ColEmail,
        ColAddress,
        ColEmployees,
        ColType,
        ColFounded,
        ColProfile,
        ColumnCount
    };

    explicit TFmCustomSourceNet(TDM& dm, QWidget* parent = nullptr);
    ~TFmCustomSourceNet() override;

    QTabWidget* PageControl1;
    QWidget* TabS_help;
    QWidget* TabS_search;
    QWidget* TabS_login;
    QLabel* Lbl_Help;
    QLabel* Lbl_NotConfigured;
    QPushButton* Btn_Formal;  // "正式用户"

    QLineEdit* Edt_LoginUser;
    QLineEdit* Edt_LoginPassword;
    QPushButton* Btn_QuickLogin;  // "登陆", hidden: the auto-login runs it
    QLabel* Lbl_Wait;
    QLabel* Lbl_Wait2;
    QLineEdit* Edt_AccountUser;
    QLineEdit* Edt_AccountPassword;
    QLineEdit* Edt_Operator;
    QPushButton* Btn_SelOperator;
    QCheckBox* Chb_ShowPassword;
    QPushButton* Btn_SaveAccount;
    QPushButton* Btn_FormalLogin;
    QPushButton* Btn_DeleteAccount;
    QPushButton* Btn_Logout2;
    QCheckBox* Chb_AutoLogin;
    QLabel* Lbl_AccountInfo;
    // The login's UID is kept here out of sight; the expiry is shown.
    QLineEdit* edt_UID;
    QLineEdit* edt_ExpTime;

    QComboBox* CbB_Field;
    QLineEdit* Edt_Keyword;
    QComboBox* CbB_Province;
    QComboBox* CbB_City;
    QComboBox* Cbb_CityAll;
    QPushButton* Btn_Search;
    QTreeWidget* Lv_Main;
    QPushButton* Btn_Prev;
    QPushButton* Btn_Next;
    QPushButton* Btn_Refresh;
    QLineEdit* Edt_Page;
    QLabel* Lbl_PageInfo;
    QComboBox* CbB_PerPage;
    QPushButton* Btn_CheckAll;
    QPushButton* Btn_Invert;
    QPlainTextEdit* Mem_Main;
    QProgressBar* ProgressBar1;

    QWidget* Pnl_Tool;
    QPushButton* Btn_Exit;
    QPushButton* Btn_Sms;
    QLabel* Lbl_Status;
    QPushButton* Btn_ImportPanel;
    QPushButton* Btn_Logout;

    QWidget* Pnl_Import;
    CategoryCombo* Cbb_sSortName;
    QRadioButton* Rb_Salesperson;
    QRadioButton* Rb_Pool;
    QLineEdit* Edt_Salesperson;
    QPushButton* Btn_SelSalesperson;
    QPushButton* Btn_Import;
    QPushButton* Btn_OpenModule;

    QTimer* tmr_Hearbeat;

    // The login state.
    QString ServiceUser;
    QString ServicePassword;
    QStringList IdList;
    qint64 ResultTotal = 0;
    int PageCount = 0;
    int RunningNo = 0;

    bool LoginService(const QString& user, const QString& password);
    void LoginWithStoredAccount(int save);
    bool LoadRegions();
    void LoadResultPage(int page);
    void SetSearchEnabled(bool on);
    bool LoadAccount(bool onlyTest);
    // 0 failed (said so), 1 inserted, 2 updated.
    int SaveAccount();
    static bool IsServiceUserName(const QString& text);

    void FormShow();
    void QuickLogin();
    void OpenSearch();
    void FormalLogin();
    void SaveSettings();
    void DeleteSettings();
    void ShowPasswordToggled(bool on);
    void SelectOperator();
    void Logout();
    void HeartbeatTick();
    void ProvinceChosen(int index);
    void CityChosen(int index);
    void Search();
    void NextPage();
    void PrevPage();
    void RefreshPage();
    void ImportSelected();
    void SendSms();
    void OpenCustomerModule();
    void SelectSalesperson();
    void ImportTargetChosen(bool pool);

    // The module "打开客户模块" opens and whose add right the import needs: 6061, 6104 or 0.
    int ImportModule() const { return m_importModule; }
    QUrl baseAddress() const { return m_base; }
    bool isAdministrator() const;

    // The company of a result row, from its columns.
    static directory::Company rowCompany(const QTreeWidgetItem& item);

public:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void wire();
    void PrepareImportPanel();
    void rebuildCities();
    void endLogin();
    void memoLine(const QString& line);
    QByteArray httpGet(const QUrl& url);
    int perPage() const;
    QList<QTreeWidgetItem*> tickedRows() const;
    void showRow(const directory::Company& c);

    TDM& m_dm;
    QUrl m_base;
    std::unique_ptr<directory::DirectoryHttp> m_http;
    std::unique_ptr<directory::DirectoryAccount> m_account;
    directory::SearchTerms m_terms;
    QString m_operator;
    bool m_accountExists = false;
    int m_importModule = 0;
    bool m_mayAdd = false;
    bool m_shown = false;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    bool m_blink = false;
};
