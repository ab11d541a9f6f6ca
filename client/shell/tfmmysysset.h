// TFmMySysSet ("系统设置"): the small borderless hub under the top bar's "系统设置" entry, with the
// ways into the settings windows of other parts, each enabled by the login user's module rights on
// every showing. Pages "设置", "关于" and "初始化", their tabs at the bottom. Made once by
// TDM::ShowSystemSettings and kept; it hides when it loses the focus or "X" is pressed.
//
// "用户(授权)" is the administrator's always (its caption grey when his group lacks -1005) and
// otherwise a group's holding -1005; "清空数据(admin)" is there only while the database held the
// demonstration data when the hub was made.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;
class TDM;

class TFmMySysSet : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 323, Height = 389;

    explicit TFmMySysSet(TDM& dm, QWidget* parent = nullptr);

    QTabWidget* PC_SysSet;
    QWidget *Tab_Set, *Tab_About, *Tab_Init;
    QLabel *Lbl_BaseHeading, *Lbl_SysHeading;
    QPushButton *SBtn_Decimal, *SBtn_Password, *SBtn_UserLicense, *SBtn_MyPhoto, *SBtn_OwnCompany,
        *SBtn_BankAccount, *SBtn_Industry, *SBtn_NaviTree, *SBtn_ClearData, *SBtn_Hide, *SBtn_ExitSoft;
    QLabel* Lbl_OnlineUsers;
    QLabel *Lbl_Version, *Lbl_ShowVersion, *Img_ShowVersion;
    QLabel *Lbl_InitText, *Lbl_InitNote;
    QPushButton* SBtn_InitData;

    // What every showing sets: the online-user text and the entries' states from the rights.
    void FormShow();

public Q_SLOTS:
    void SBtn_DecimalClick();
    void SBtn_PasswordClick();
    void SBtn_UserLicenseClick();
    void SBtn_MyPhotoClick();
    void SBtn_OwnCompanyClick();
    void SBtn_BankAccountClick();
    void SBtn_IndustryClick();
    void SBtn_NaviTreeClick();
    void SBtn_ClearDataClick();
    void SBtn_ExitSoftClick();
    void Lbl_OnlineUsersClick();
    void Lbl_ShowVersionClick();
    void SBtn_InitDataClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isAdministrator() const;

    TDM& m_dm;
};
