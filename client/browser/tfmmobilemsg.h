// TFmmobilemsg "手机短信发送": the SMS service's web back-end for the administrator (tool
// "ShowSmsCenter", modal through TDM::ShowSmsCenter). The account bar shows the company's SMS
// account from the server; the browser below it shows the service's back-end pages, where the
// administrator logs in with that account. The recharge page opens in the desktop's browser.
//
// Showing: the administrator gets the account edit and "admin察看密码" enabled and the back-end page
// loaded; anybody else gets "admin才能登陆后台查询", both disabled and an empty browser. The password edit is
// masked and disabled until the administrator asks to see it. The window writes nothing.
#pragma once

#include <QDialog>

#include "smsaccountstore.h"
#include "webbrowser.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class TDM;

class TFmmobilemsg : public QDialog {
    Q_OBJECT
public:
    explicit TFmmobilemsg(TDM& dm, QWidget* parent = nullptr);

    QFrame* Panel1;
    QLineEdit* Edit_Set_MsgUName;
    QLineEdit* Edit_Set_MsgUPw;
    QPushButton* Sbtn_Set_AdminSeePw;
    QPushButton* SBtn_refresh;
    QLabel* Lbl_Hint;
    QPushButton* SBtn_CZCX_LinkQMVBuy;
    QPushButton* Sbtn_Close;
    QFrame* Pnl_WEb;
    WebBrowser* WebBrow_Main;

    // The steps of the buttons, for the window and its tests.
    void FormShow();
    void LoadSmsAccount();
    void AdminSeePassword();
    void RefreshBackend();
    void OpenRechargePage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool isAdministrator() const;

    TDM& m_dm;
    messaging::SmsAccount m_account;
    bool m_shown = false;
};
