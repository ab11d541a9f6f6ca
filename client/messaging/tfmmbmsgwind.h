// TFmmbmsgwind "发送短信": sends text messages through the server's SMS functions (tool
// "ShowSendSms", modal through TDM::ShowSendSms, which hands the numbers and the text in the
// context's phoneNumbers and messageText). Pages: sending, the company's account (the administrator's), fixed
// notes, and how to get an account.
//
// The window never reads the account's storage: SmsAccountStore brings the account from the
// server, with its password for the administrator only. Another user's password edit holds a fixed
// mask when a password is stored, and his sends and balance queries use the stored account.
//
// Every message ends with the company signature (CompanySignature, copied from TDM::SmsSignature
// when the window is made and replaced by the stored sender signature on showing) and, while
// "个人发送签名" is ticked, the user's own. Line breaks of the content go out as CR LF, as they
// are counted.
#pragma once

#include <QDialog>
#include <QString>

#include "registry/windowregistry.h"
#include "smsaccountstore.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDM;
namespace ui {
struct MessageText;
}

class TFmmbmsgwind : public QDialog {
    Q_OBJECT
public:
    TFmmbmsgwind(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);

    // Characters as the service bills them, over the GBK bytes: 33-126 and 10-32 one each, 0-9
    // nothing, and bytes from 127 on half each (a double-byte character counts one).
    static int CountSmsChars(const QString& text);
    // The number count's caption for the number text: items ("n个号") when it holds a comma, else
    // "1个号" for exactly 11 characters, else "0".
    static QString CountNumbers(const QString& numbers);
    // The service's answer in words, for the operation the server used.
    static QString SendResultText(const QString& operation, int code);
    // The non-blank items of a number text, split at commas and blanks.
    static QStringList numberItems(const QString& numbers);

    QString CompanySignature;

    QTabWidget* PCtrl_MyMobileMsg;
    QWidget* TabS_SenMsg;
    QWidget* TabSheet1;
    QWidget* TabSheet3;
    QWidget* TabSheet4;

    QPlainTextEdit* Memo_seng_Cont;
    QPlainTextEdit* Memo_MbNo;
    QLabel* Lbl_MsgCount;
    QPushButton* Lbl_MbNoCount;
    QLineEdit* Edit_MySign;
    QCheckBox* Chb_MySign;
    QPushButton* Sbtn_SaveMySign;
    QComboBox* Cbb_Send_UsallyMsg;
    QPushButton* Sbtn_setUsallyMsg;
    QPushButton* Sbtn_SelectUsall;
    QPushButton* Sbtn_selectCustMb;
    QMenu* Pmn_SelectCust;
    QAction* Pmn_CustMainMb;
    QAction* Pmn_CustPhone;
    QAction* Pmn_LinkManMb;
    QPushButton* SBtn_Send_ClearMbNo;
    QPushButton* BitBtn_ClearCont;
    QLabel* Lbl_help_sen;
    QPushButton* SBtn_Send_SendOk;
    QPushButton* BitBtn_Close;

    QLineEdit* Edit_Set_MsgUName;
    QLineEdit* Edit_Set_MsgUPw;
    QLineEdit* Edit_Set_SenderName;
    QLabel* Lbl_CZCX_FH_info;
    QPushButton* SBtn_CZCX_MoneyNow;
    QPushButton* SBtn_CZCX_LoginWeb;
    QPushButton* SBtn_CZCX_LinkQMVBuy;
    QPushButton* SBtnt_Set_SaveSet;
    QPushButton* Sbtn_Set_AdminSeePw;
    QPushButton* Sbtn_ShowPnlModPw;
    QFrame* Pnl_ModMyPw;
    QLineEdit* Edit_NewPasswo;
    QLineEdit* Edit_NewPasswo2;
    QPushButton* Sbtn_ModPwOk;
    QPushButton* Sbtn_ClosePnlModPw;
    QPushButton* Sbtn_SET_LinkQMV_Kh;

    // The steps of the buttons, for the window and its tests.
    void FormShow();
    void LoadSmsAccount();
    void SendMessage();
    bool QueryBalance();
    void SaveSettings();
    void ChangePassword();
    void SaveMySignature();
    void SelectPhrase();
    void EditPhrases();
    // item 0 the companies' main mobiles, 1 their phones, 2 the contacts' mobiles.
    void ImportNumbers(int item);
    void OpenSmsCenter();
    void UpdateCharCount();
    void UpdateNumberCount();
    // The message as it goes to the service.
    QString messageText() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isAdministrator() const;
    messaging::SmsAccountStore store() const;
    // The administrator sends with his edits; others with the stored account.
    QString callName() const;
    QString callPassword() const;
    void failAt(const ui::MessageText& m, int page, QWidget* focus);
    bool checkSignature(const QString& signature, const ui::MessageText& blank);
    void pageChanged(int page);
    void openPage(const QString& address);
    void fillPhrases(int mode);
    void mergeNumbers(const QString& picked);

    TDM& m_dm;
    messaging::SmsAccount m_account;
    bool m_shown = false;
    bool m_dropPhrases = false;
};
