#include "tfmmobilemsg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "busycursor.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/rightscheck.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "smsmessages.h"
#include "stringcodec.h"
#include "webengine.h"
#include "wireerror.h"

using ui::Dialogs;
namespace msg = messaging::msg;

TFmmobilemsg::TFmmobilemsg(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("TFmmobilemsg"));
    setWindowTitle(QStringLiteral("手机短信发送"));
    resize(900, 600);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(36);
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(6, 2, 6, 2);
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, Panel1);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    Edit_Set_MsgUName = new QLineEdit(Panel1);
    Edit_Set_MsgUName->setObjectName(QStringLiteral("Edit_Set_MsgUName"));
    Edit_Set_MsgUName->setMaximumWidth(140);
    Edit_Set_MsgUPw = new QLineEdit(Panel1);
    Edit_Set_MsgUPw->setObjectName(QStringLiteral("Edit_Set_MsgUPw"));
    Edit_Set_MsgUPw->setMaximumWidth(120);
    Edit_Set_MsgUPw->setEchoMode(QLineEdit::Password);
    Edit_Set_MsgUPw->setEnabled(false);
    Sbtn_Set_AdminSeePw = button("Sbtn_Set_AdminSeePw", QStringLiteral("admin察看密码"));
    SBtn_refresh = button("SBtn_refresh", QStringLiteral("刷新"));
    Lbl_Hint = new QLabel(QStringLiteral("在下面登录窗口录入账户和密码"), Panel1);
    Lbl_Hint->setObjectName(QStringLiteral("Lbl_Hint"));
    SBtn_CZCX_LinkQMVBuy = button("SBtn_CZCX_LinkQMVBuy", QStringLiteral("联系Morvane客服充值"));
    Sbtn_Close = button("Sbtn_Close", QStringLiteral("退出"));
    bar->addWidget(new QLabel(QStringLiteral("短信帐号："), Panel1));
    bar->addWidget(Edit_Set_MsgUName);
    bar->addWidget(new QLabel(QStringLiteral("密码："), Panel1));
    bar->addWidget(Edit_Set_MsgUPw);
    bar->addWidget(Sbtn_Set_AdminSeePw);
    bar->addWidget(SBtn_refresh);
    bar->addWidget(Lbl_Hint);
    bar->addStretch();
    bar->addWidget(SBtn_CZCX_LinkQMVBuy);
    bar->addWidget(Sbtn_Close);

    Pnl_WEb = new QFrame(this);
    Pnl_WEb->setObjectName(QStringLiteral("Pnl_WEb"));
    // The login user's own cookies: the back-end's login stays his.
    WebBrow_Main =
        new WebBrowser(browser::profileFolder(m_dm.dmNormal().UserDataDir, m_dm.CurrentUserId), Pnl_WEb);
    WebBrow_Main->setObjectName(QStringLiteral("WebBrow_Main"));
    auto* web = new QVBoxLayout(Pnl_WEb);
    web->setContentsMargins(0, 0, 0, 0);
    web->addWidget(WebBrow_Main);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Pnl_WEb, 1);

    connect(Sbtn_Set_AdminSeePw, &QPushButton::clicked, this, &TFmmobilemsg::AdminSeePassword);
    connect(SBtn_refresh, &QPushButton::clicked, this, &TFmmobilemsg::RefreshBackend);
    connect(SBtn_CZCX_LinkQMVBuy, &QPushButton::clicked, this, &TFmmobilemsg::OpenRechargePage);
    connect(Sbtn_Close, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFmmobilemsg::isAdministrator() const {
    return RightsCheck::isAdministrator(m_dm.CurrentUserName);
}

void TFmmobilemsg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

void TFmmobilemsg::FormShow() {
    const bool admin = isAdministrator();
    Edit_Set_MsgUName->setEnabled(admin);
    Sbtn_Set_AdminSeePw->setEnabled(admin);
    Edit_Set_MsgUPw->setEnabled(false);
    Edit_Set_MsgUPw->setEchoMode(QLineEdit::Password);
    LoadSmsAccount();
    if (!admin) {
        Dialogs::show(this, msg::SmsBackendAdminOnly);
        return;
    }
    const QString address = m_account.backendUrl.trimmed();
    if (address.isEmpty()) return Dialogs::show(this, msg::SmsNoBackendPage);
    const ui::BusyCursor busy;
    WebBrow_Main->navigate(QUrl(address, QUrl::StrictMode));
}

void TFmmobilemsg::LoadSmsAccount() {
    m_account = {};
    try {
        m_account = messaging::SmsAccountStore(m_dm.dmNormal().pool(),
                                               CodecKeys::fromSettings(m_dm.dmNormal().SettingsList).account)
                        .load();
    } catch (const WireError& e) {
        // A user without the SMS module has no account to see; the bar stays empty.
        if (e.errorClass() != WireError::Class::Refused) Dialogs::show(this, msg::SmsAccountFailed);
    }
    Edit_Set_MsgUName->setText(m_account.name);
    Edit_Set_MsgUPw->setText(isAdministrator() ? m_account.password : QString());
}

void TFmmobilemsg::AdminSeePassword() {
    if (!isAdministrator()) return Dialogs::show(this, msg::SmsShowPasswordAdminOnly);
    Edit_Set_MsgUPw->setEchoMode(QLineEdit::Normal);
    Edit_Set_MsgUPw->setEnabled(true);
}

void TFmmobilemsg::RefreshBackend() {
    // Another user's browser stays empty.
    if (WebBrow_Main->url().isEmpty()) return;
    const ui::BusyCursor busy;
    WebBrow_Main->reload();
}

void TFmmobilemsg::OpenRechargePage() {
    const QString address = m_account.rechargeUrl.trimmed();
    if (address.isEmpty()) return Dialogs::show(this, msg::SmsNoRechargePage);
    const ui::BusyCursor busy;
    if (!ui::DesktopBrowser::open(QUrl(address, QUrl::StrictMode)))
        Dialogs::show(this, msg::SmsPageNotOpened, {address});
}
