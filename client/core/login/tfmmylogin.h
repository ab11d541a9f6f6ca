// TFmMyLogin: the login window, which decides who uses the client.
//
// It first proves that the server is up with a plain connection to the chat port (ClSoc_Qd, held
// open and silent until the window goes); only then does it read the enabled users and the version
// rows. The server decides a login: the window keeps the chosen or typed user and the per-user login
// counter, hands user, password and this computer's network-card address to the server's login
// function, and shows each refusal's messages in the order the login tests them (server build,
// client too old, client too new, computer binding, password). A login that succeeded sets the
// session token, the login context and the login stamp, reads the product and custom-field settings
// and closes the window with Accepted. Everything runs on the user-interface thread; the probe's
// result arrives through the event loop.
//
// The autorun option is an XDG autostart entry named "Morvane" (autostartentry.h).
#pragma once

#include <QDialog>
#include <QPoint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QTcpSocket;
class QTimer;
class QToolButton;
class QWidget;
class TDM;
class TdmNormal;
class WireError;
struct LoginAnswer;
namespace ui {
struct MessageText;
}

class TFmMyLogin : public QDialog {
    Q_OBJECT
public:
    // The name of the autostart entry that starts the client.
    static constexpr const char* AutorunName = "Morvane";
    // The text stored and compared when the network-card address cannot be read.
    static constexpr const char* UnknownMacText = "MC-MA-CA-AC-MM-AA";
    static constexpr int VersionCheckMs = 120000;

    explicit TFmMyLogin(TDM& dm, QWidget* parent = nullptr);
    ~TFmMyLogin() override;

    // 1 = users type their names.
    int UserInputMode() const { return m_userInputMode; }
    // The network-card address the last password test sent.
    QString MacText() const { return m_macText; }

    QLabel* Img_Main;
    QLabel* Label2014;
    QLabel* Img_log2014;
    QLabel* Lbl_prodver;
    QToolButton* Sbtn_Close;
    QLabel* Lbl_reminfo;
    QLabel* lbl_SerIPinfo;
    QLabel* Lbl_User;
    QComboBox* CbB_User;
    QComboBox* CBB_sUGroupName;
    QLineEdit* Edit_sUGroupName;
    QLineEdit* CbB_UserInput;
    QToolButton* Img_SearchUser;
    QLineEdit* Edit_SerachUser;
    QPushButton* Sbtn_Search;
    QLabel* Lbl_PassWord;
    QLineEdit* Edt_PassWord;
    QLabel* Img_ExtraGL;
    QPushButton* SpeedButton1;
    QToolButton* Img_LoginUserImg2014_front;
    QPushButton* BitBtn_Login;
    QCheckBox* Chb_autorun;
    QCheckBox* Chb_hitloginfo;
    QWidget* Pnl_botset;
    QPushButton* BitBtn_ModPw;
    QPushButton* BitBtn_Cancel;
    QPushButton* BitBtn_Set;
    QPushButton* Sbtn_Serveronline;
    QWidget* Pnl_ModPw;
    QLineEdit* Edt_ModPw;
    QLineEdit* Edt_ModPw2;
    QPushButton* SBtn_ModPwOk;
    QToolButton* SBtn_ModPwClo;
    QTimer* Timer1;
    QTcpSocket* ClSoc_Qd;

public Q_SLOTS:
    void ClSoc_QdConnect();
    void ClSoc_QdError();
    void BitBtn_LoginClick();
    void BitBtn_CancelClick();
    void BitBtn_SetClick();
    void BitBtn_ModPwClick();
    void SBtn_ModPwOkClick();
    void SBtn_ModPwCloClick();
    void Edt_ModPw2Change();
    void CbB_UserChange();
    void Img_SearchUserClick();
    void Sbtn_SearchClick();
    void Chb_autorunClick();
    void Chb_hitloginfoClick();
    void Timer1Timer();
    void Sbtn_ServeronlineClick();

    // The enabled users into CbB_User and CBB_sUGroupName; false (with a message) when they could
    // not be read, and the lists stay as they were.
    bool LoadUsers();
    // The version rows into the data version, the server build and the client-version limits;
    // false (with the status line) when they could not be read.
    bool ReadVersionRows();
    // mode 1 reads whether the autostart entry is set, mode 0 sets it (ticked) or removes it; false
    // when it is not set (read) or could not be written.
    static bool SetAutoRun(bool ticked, int mode);
    // The typed-user switch: 1 = users type their names; 0 when it cannot be read.
    int ReadSystemFlag();

protected:
    void showEvent(QShowEvent* event) override;  // FormShow
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Enter presses 登陆, or 确认修改 while the password panel is open.
    void updateDefaultButton();
    void buildWindow();
    void applyInputMode();
    void connectProbe();
    bool resolveTypedUser();
    void selectLastUser();
    void showGroupOfUser();
    void loadUserPicture();
    QPixmap defaultPicture() const;
    void showStatus(const char* text);
    // A failed call of the login or of its password change, as QueryFailure shows it, but for a
    // busy server: that one is told in the login's own words.
    void showFailure(const WireError& error, const ui::MessageText* site);
    void disableUserChoice();
    QString readMacText();
    void refuse(const LoginAnswer& answer, const QString& userName);
    void loggedIn(const LoginAnswer& answer, const QString& userName);
    void loadProductSettings();

    TDM& m_dm;
    TdmNormal& m_dmNormal;
    int m_userInputMode = 0;
    QString m_macText;
    bool m_shown = false;
    bool m_dragging = false;
    QPoint m_dragAnchor;
};
