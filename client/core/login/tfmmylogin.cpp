#include "login/tfmmylogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "attachments/userphotos.h"
#include "autostartentry.h"
#include "desktopbrowser.h"
#include "dm/dataversions.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formwidgets.h"
#include "login/loginmessages.h"
#include "pictures.h"
#include "query/accountcalls.h"
#include "query/clientbuild.h"
#include "query/queryfailure.h"
#include "wireservice.h"

namespace {

// Per-user values of the login.
const QString LastUserKey = QStringLiteral("VX8logu");
const QString CounterKey = QStringLiteral("rm_vxlogremfrna");

// After this many login attempts the first-use hint about admin is no longer shown.
constexpr int HintAttempts = 3;
constexpr int ProductModule = 7003;

const QColor HeaderColour(106, 181, 255);
using W = FormWidgets;

// The hourglass for the time of one blocking step.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Versions are kept times 100 and shown with two decimals: 712 is "7.12".
QString versionText(qint64 v) {
    return QString::number(double(v) / 100.0, 'f', 2);
}

QString productCaption() {
    return ClientBuild::ProductTitle() + u'-' + ClientBuild::VersionCaption();
}

}  // namespace

TFmMyLogin::TFmMyLogin(TDM& dm, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), m_dm(dm), m_dmNormal(dm.dmNormal()) {
    setObjectName(QStringLiteral("FmMyLogin"));
    setWindowTitle(QString::fromUtf8("Morvane-登陆软件"));
    setFixedSize(402, 470);
    W::fillBackground(this, Qt::white);
    buildWindow();

    // FormCreate
    m_userInputMode = 0;
    Chb_autorun->setChecked(SetAutoRun(false, 1));
    BitBtn_Set->setVisible(true);
    lbl_SerIPinfo->setVisible(false);
    W::setTextColour(Lbl_reminfo, Qt::black);
    W::setTextColour(Lbl_prodver, Qt::white);

    ClSoc_Qd = new QTcpSocket(this);
    connect(ClSoc_Qd, &QTcpSocket::connected, this, &TFmMyLogin::ClSoc_QdConnect);
    connect(ClSoc_Qd, &QTcpSocket::errorOccurred, this, &TFmMyLogin::ClSoc_QdError);
    // Whatever the relay might send on this silent connection is of no use here.
    connect(ClSoc_Qd, &QTcpSocket::readyRead, ClSoc_Qd, [s = ClSoc_Qd] { s->readAll(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(VersionCheckMs);
    connect(Timer1, &QTimer::timeout, this, &TFmMyLogin::Timer1Timer);
    Timer1->start();

    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

TFmMyLogin::~TFmMyLogin() {
    // FormDestroy: the probe goes with the window; what the login decided is read by the caller.
    ClSoc_Qd->disconnect(this);
    ClSoc_Qd->abort();
}

// The one window built at fixed pixel positions: its picture-exact look is the users' first sight
// of the program. It is the exception; every other window lays its controls out with layouts.
void TFmMyLogin::buildWindow() {
    Label2014 = W::label("Label2014", "", this);
    Label2014->setGeometry(0, 0, 402, 107);
    W::fillBackground(Label2014, HeaderColour);
    Img_log2014 = W::label("Img_log2014", "", this);
    Img_log2014->setText(ClientBuild::ProductTitle());
    Img_log2014->setGeometry(24, 28, 300, 44);
    QFont title = Img_log2014->font();
    title.setPointSize(title.pointSize() + 9);
    title.setBold(true);
    Img_log2014->setFont(title);
    W::setTextColour(Img_log2014, Qt::white);
    Lbl_prodver = W::label("Lbl_prodver", "", this);
    Lbl_prodver->setGeometry(326, 80, 68, 20);
    Lbl_prodver->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Sbtn_Close =
        W::toolButton("Sbtn_Close", "关闭", style()->standardIcon(QStyle::SP_TitleBarCloseButton), this);
    Sbtn_Close->setGeometry(372, 4, 26, 24);

    Img_Main = W::label("Img_Main", "", this);
    Img_Main->setGeometry(0, 107, 402, 363);
    Img_Main->lower();

    Lbl_reminfo = W::label("Lbl_reminfo", "", this);
    Lbl_reminfo->setGeometry(12, 110, 378, 20);
    Lbl_reminfo->setVisible(false);
    lbl_SerIPinfo = W::label("lbl_SerIPinfo", "", this);
    lbl_SerIPinfo->setGeometry(12, 110, 378, 20);

    Img_ExtraGL = W::label("Img_ExtraGL", "", this);
    Img_ExtraGL->setGeometry(26, 140, 84, 84);
    Img_ExtraGL->setToolTip(QString::fromUtf8("双击添加头像"));
    Img_ExtraGL->setAlignment(Qt::AlignCenter);
    Img_ExtraGL->setFrameShape(QFrame::StyledPanel);
    Img_ExtraGL->setPixmap(defaultPicture());

    Lbl_User = W::label("Lbl_User", "用户：", this);
    Lbl_User->setGeometry(124, 140, 52, 26);
    CbB_User = W::comboBox("CbB_User", this);
    CbB_User->setGeometry(178, 140, 180, 26);
    CbB_User->setProperty("Tag", -1);
    CbB_UserInput = W::lineEdit("CbB_UserInput", this);
    CbB_UserInput->setText(QString::fromUtf8("请录入登陆用户"));
    W::setTextColour(CbB_UserInput, Qt::gray);
    CbB_UserInput->setVisible(false);
    CbB_UserInput->installEventFilter(this);
    Img_SearchUser = W::toolButton("Img_SearchUser", "查找用户",
                                   style()->standardIcon(QStyle::SP_FileDialogContentsView), this);
    Img_SearchUser->setGeometry(362, 140, 26, 26);
    CBB_sUGroupName = W::comboBox("CBB_sUGroupName", this);
    CBB_sUGroupName->setVisible(false);
    auto* groupLabel = W::label("", "部门：", this);
    groupLabel->setGeometry(124, 174, 52, 26);
    Edit_sUGroupName = W::lineEdit("Edit_sUGroupName", this);
    Edit_sUGroupName->setGeometry(178, 174, 180, 26);
    Edit_sUGroupName->setReadOnly(true);
    Edit_sUGroupName->setFocusPolicy(Qt::NoFocus);  // shown, never typed into
    Lbl_PassWord = W::label("Lbl_PassWord", "密码：", this);
    Lbl_PassWord->setGeometry(124, 208, 52, 26);
    Edt_PassWord = W::passwordEdit("Edt_PassWord", this);
    Edt_PassWord->setGeometry(178, 208, 180, 26);
    Edit_SerachUser = W::lineEdit("Edit_SerachUser", this);
    Edit_SerachUser->setText(QString::fromUtf8("查找用户"));
    Edit_SerachUser->setGeometry(178, 240, 124, 24);
    Edit_SerachUser->setVisible(false);
    Sbtn_Search = W::button("Sbtn_Search", "查找", this);
    Sbtn_Search->setGeometry(306, 240, 52, 24);
    Sbtn_Search->setVisible(false);

    Img_LoginUserImg2014_front = W::toolButton("Img_LoginUserImg2014_front", "登陆",
                                               style()->standardIcon(QStyle::SP_DialogApplyButton), this);
    Img_LoginUserImg2014_front->setGeometry(124, 272, 40, 36);
    SpeedButton1 = W::button("SpeedButton1", "登陆", this);
    SpeedButton1->setGeometry(178, 272, 180, 36);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    SpeedButton1->setFont(bold);
    BitBtn_Login = W::button("BitBtn_Login", "登陆", this);
    BitBtn_Login->setVisible(false);

    Chb_autorun = W::checkBox("Chb_autorun", "开机运行", this);
    Chb_autorun->setGeometry(26, 322, 120, 24);
    Chb_hitloginfo = W::checkBox("Chb_hitloginfo", "我知道了：首次登陆用户:admin , 没有密码!!!", this);
    Chb_hitloginfo->setGeometry(26, 352, 350, 26);
    W::fillBackground(Chb_hitloginfo, QColor(255, 255, 204));
    W::setTextColour(Chb_hitloginfo, Qt::red);
    Chb_hitloginfo->setFont(bold);

    Pnl_botset = new QWidget(this);
    Pnl_botset->setObjectName(QStringLiteral("Pnl_botset"));
    Pnl_botset->setGeometry(0, 428, 402, 42);
    W::fillBackground(Pnl_botset, QColor(235, 244, 255));
    auto* bar = new QHBoxLayout(Pnl_botset);
    BitBtn_ModPw = W::button("BitBtn_ModPw", "密码", Pnl_botset);
    BitBtn_Cancel = W::button("BitBtn_Cancel", "取消", Pnl_botset);
    BitBtn_Set = W::button("BitBtn_Set", "联网", Pnl_botset);
    Sbtn_Serveronline = W::button("Sbtn_Serveronline", "咨询", Pnl_botset);
    for (QPushButton* b : {BitBtn_ModPw, BitBtn_Cancel, BitBtn_Set, Sbtn_Serveronline}) bar->addWidget(b);

    Pnl_ModPw = new QWidget(this);
    Pnl_ModPw->setObjectName(QStringLiteral("Pnl_ModPw"));
    Pnl_ModPw->setGeometry(0, 318, 402, 110);
    W::fillBackground(Pnl_ModPw, QColor(245, 250, 255));
    W::label("", "新密码：", Pnl_ModPw)->setGeometry(40, 10, 100, 26);
    Edt_ModPw = W::passwordEdit("Edt_ModPw", Pnl_ModPw);
    Edt_ModPw->setGeometry(150, 10, 180, 26);
    W::label("", "确认新密码：", Pnl_ModPw)->setGeometry(40, 42, 100, 26);
    Edt_ModPw2 = W::passwordEdit("Edt_ModPw2", Pnl_ModPw);
    Edt_ModPw2->setGeometry(150, 42, 180, 26);
    SBtn_ModPwOk = W::button("SBtn_ModPwOk", "确认修改", Pnl_ModPw);
    SBtn_ModPwOk->setGeometry(150, 76, 100, 28);
    SBtn_ModPwClo = W::toolButton("SBtn_ModPwClo", "关闭",
                                  style()->standardIcon(QStyle::SP_DialogCloseButton), Pnl_ModPw);
    SBtn_ModPwClo->setGeometry(370, 4, 26, 24);
    Pnl_ModPw->setVisible(false);

    // Enter logs in from anywhere in the window; in the user search it searches, and with the
    // password panel open it changes the password.
    updateDefaultButton();
    Edit_SerachUser->installEventFilter(this);

    for (QWidget* w : {static_cast<QWidget*>(Img_Main), static_cast<QWidget*>(Img_log2014),
                       static_cast<QWidget*>(Label2014)})
        w->installEventFilter(this);

    connect(SpeedButton1, &QPushButton::clicked, this, &TFmMyLogin::BitBtn_LoginClick);
    connect(BitBtn_Login, &QPushButton::clicked, this, &TFmMyLogin::BitBtn_LoginClick);
    connect(Img_LoginUserImg2014_front, &QToolButton::clicked, this, &TFmMyLogin::BitBtn_LoginClick);
    connect(BitBtn_Cancel, &QPushButton::clicked, this, &TFmMyLogin::BitBtn_CancelClick);
    connect(Sbtn_Close, &QToolButton::clicked, this, &TFmMyLogin::BitBtn_CancelClick);
    connect(BitBtn_Set, &QPushButton::clicked, this, &TFmMyLogin::BitBtn_SetClick);
    connect(BitBtn_ModPw, &QPushButton::clicked, this, &TFmMyLogin::BitBtn_ModPwClick);
    connect(SBtn_ModPwOk, &QPushButton::clicked, this, &TFmMyLogin::SBtn_ModPwOkClick);
    connect(SBtn_ModPwClo, &QToolButton::clicked, this, &TFmMyLogin::SBtn_ModPwCloClick);
    connect(Edt_ModPw2, &QLineEdit::textChanged, this, &TFmMyLogin::Edt_ModPw2Change);
    connect(CbB_User, &QComboBox::activated, this, &TFmMyLogin::CbB_UserChange);
    connect(Img_SearchUser, &QToolButton::clicked, this, &TFmMyLogin::Img_SearchUserClick);
    connect(Sbtn_Search, &QPushButton::clicked, this, &TFmMyLogin::Sbtn_SearchClick);
    connect(Edit_SerachUser, &QLineEdit::textEdited, this, &TFmMyLogin::Sbtn_SearchClick);
    connect(Chb_autorun, &QCheckBox::clicked, this, &TFmMyLogin::Chb_autorunClick);
    connect(Chb_hitloginfo, &QCheckBox::clicked, this, &TFmMyLogin::Chb_hitloginfoClick);
    connect(Sbtn_Serveronline, &QPushButton::clicked, this, &TFmMyLogin::Sbtn_ServeronlineClick);
}

void TFmMyLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown) return;
    m_shown = true;

    QString counter = m_dm.ReadRegString(CounterKey);
    if (counter.isEmpty()) counter = QStringLiteral("1");
    if (counter.toInt() > HintAttempts) Chb_hitloginfo->setVisible(false);

    BitBtn_Set->setToolTip(!m_dmNormal.ServerUrl.trimmed().isEmpty()
                               ? QString::fromUtf8("联网到服务端域名：") + m_dmNormal.ServerUrl
                               : QString::fromUtf8("联网到服务端IP：") + m_dmNormal.ServerIP);
    m_userInputMode = ReadSystemFlag();
    applyInputMode();
    Lbl_prodver->setText(versionText(ClientBuild::ClientVersion));
    connectProbe();
    if (CbB_User->count() == 0) showStatus(client::msg::ConnectingStatus);
    Edt_PassWord->setFocus();
}

void TFmMyLogin::applyInputMode() {
    if (m_userInputMode == 1) {
        CbB_UserInput->setGeometry(CbB_User->geometry());
        CbB_UserInput->setVisible(true);
        CbB_User->setVisible(false);
        Img_SearchUser->setVisible(false);
    } else {
        CbB_UserInput->setVisible(false);
    }
}

void TFmMyLogin::connectProbe() {
    ClSoc_Qd->abort();
    const QString host = m_dmNormal.ServerIP;
    if (!host.isEmpty()) ClSoc_Qd->connectToHost(host, quint16(m_dmNormal.ChatPort.toUInt()));
}

void TFmMyLogin::showFailure(const WireError& error, const ui::MessageText* site) {
    // The busy server's general text speaks of a search to narrow and of nothing saved: a login has
    // neither.
    if (error.errorClass() == WireError::Class::Busy) {
        QueryFailure::log(error);
        ui::Dialogs::show(this, client::msg::LoginServerBusy);
        return;
    }
    QueryFailure::show(error, site, this);
}

void TFmMyLogin::showStatus(const char* text) {
    Lbl_reminfo->setText(QString::fromUtf8(text));
    Lbl_reminfo->setVisible(true);
}

int TFmMyLogin::ReadSystemFlag() {
    try {
        return int(AccountCalls(m_dmNormal.pool()).loginMode());
    } catch (const WireError&) {
        return 0;
    }
}

bool TFmMyLogin::LoadUsers() {
    Dataset users;
    try {
        users = AccountCalls(m_dmNormal.pool()).loginUsers();
    } catch (const WireError&) {
        ui::Dialogs::show(this, client::msg::LoginUsersFailed);
        return false;
    }
    CbB_User->clear();
    CBB_sUGroupName->clear();
    for (qsizetype r = 0; r < users.rowCount(); ++r) {
        CbB_User->addItem(users.value(r, u"sUserName").toString(), users.value(r, u"iUserID"));
        CBB_sUGroupName->addItem(users.value(r, u"sUGroupName").toString());
    }
    CbB_User->setCurrentIndex(CbB_User->count() > 0 ? 0 : -1);
    return true;
}

bool TFmMyLogin::ReadVersionRows() {
    m_dm.DataVersion = 0;
    Dataset rows;
    try {
        rows = AccountCalls(m_dmNormal.pool()).versionRows();
    } catch (const WireError&) {
        showStatus(client::msg::VersionRowsFailedStatus);
        return false;
    }
    const QString variant = QString::number(ClientBuild::BuildVariant);
    for (qsizetype r = 0; r < rows.rowCount(); ++r) {
        if (rows.value(r, u"iID").toLongLong() == -1) {
            m_dm.DataVersion = rows.value(r, u"iPara1").toInt();
            m_dm.ServerBuild = rows.value(r, u"iPara6").toInt();
        } else if (rows.value(r, u"sPara1").toString() == variant) {
            m_dm.MinClientVersion = rows.value(r, u"iPara4").toInt();
            m_dm.MaxClientVersion = rows.value(r, u"iPara5").toInt();
            m_dm.UpgradePackageName = rows.value(r, u"sPara6").toString();
        }
    }
    Lbl_reminfo->setVisible(false);
    return true;
}

void TFmMyLogin::ClSoc_QdConnect() {
    if (m_userInputMode == 0) {
        m_userInputMode = ReadSystemFlag();
        applyInputMode();
    }
    LoadUsers();
    if (CbB_User->count() > 0) {
        Lbl_reminfo->setVisible(false);
        if (ReadVersionRows()) {
            selectLastUser();
            if (CbB_User->currentIndex() >= 0) showGroupOfUser();
        } else {
            disableUserChoice();
        }
    } else {
        showStatus(client::msg::NoUsersStatus);
    }
    if (CbB_User->currentIndex() >= 0) loadUserPicture();
}

void TFmMyLogin::selectLastUser() {
    const QString last = m_dm.ReadRegString(LastUserKey);
    if (last.isEmpty()) return;
    CbB_User->setCurrentIndex(CbB_User->findText(last, Qt::MatchExactly | Qt::MatchCaseSensitive));
    CbB_UserInput->setText(last);
    W::setTextColour(CbB_UserInput, Qt::black);
}

void TFmMyLogin::showGroupOfUser() {
    CBB_sUGroupName->setCurrentIndex(CbB_User->currentIndex());
    Edit_sUGroupName->setText(CBB_sUGroupName->currentText());
}

void TFmMyLogin::disableUserChoice() {
    CbB_User->setCurrentIndex(-1);
    CbB_User->setEnabled(false);
    CbB_UserInput->setEnabled(false);
}

void TFmMyLogin::loadUserPicture() {
    // Only the cached picture: before login the server answers no query, and the window knows the
    // user's id, by which the cache is kept.
    WaitCursor wait;
    const QString file = UserPhotos(m_dmNormal.pool(), m_dmNormal.cltFile, m_dmNormal.UserDataDir)
                             .cachedFile(CbB_User->currentData().toLongLong());
    QPixmap photo;
    if (QFileInfo::exists(file) && photo.load(file)) {
        Img_ExtraGL->setPixmap(
            photo.scaled(Img_ExtraGL->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        Img_ExtraGL->setToolTip(CbB_User->currentText());
    } else {
        Img_ExtraGL->setPixmap(defaultPicture());
        Img_ExtraGL->setToolTip(QString());
    }
}

QPixmap TFmMyLogin::defaultPicture() const {
    return ui::Pictures::get(ui::Picture::User, Img_ExtraGL->size());
}

void TFmMyLogin::ClSoc_QdError() {
    if (ClSoc_Qd->error() != QAbstractSocket::ConnectionRefusedError) return;
    ui::Dialogs::show(this, m_dmNormal.ServerUrl.trimmed().isEmpty() ? client::msg::LoginRefusedOnLan
                                                                     : client::msg::LoginRefusedByDomain);
    BitBtn_SetClick();
}

bool TFmMyLogin::resolveTypedUser() {
    const QString typed = CbB_UserInput->text().trimmed();
    if (typed.isEmpty()) {
        ui::Dialogs::show(this, client::msg::LoginTypeUser);
        CbB_UserInput->setFocus();
        return false;
    }
    const int index = CbB_User->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        ui::Dialogs::show(this, client::msg::LoginNoSuchUser);
        if (CbB_UserInput->isEnabled()) CbB_UserInput->setFocus();
        return false;
    }
    CbB_User->setCurrentIndex(index);
    return true;
}

QString TFmMyLogin::readMacText() {
    const QString mac = TdmNormal::GetMacAddress();
    m_macText = mac.isEmpty() ? QString::fromLatin1(UnknownMacText) : mac;
    return m_macText;
}

void TFmMyLogin::BitBtn_LoginClick() {
    if (m_userInputMode == 1 && !resolveTypedUser()) return;
    if (CbB_User->currentIndex() < 0) {
        ui::Dialogs::show(this, Chb_hitloginfo->isVisible() ? client::msg::LoginChooseUserFirstUse
                                                            : client::msg::LoginChooseUser);
        if (CbB_User->count() > 0) {
            CbB_User->setCurrentIndex(0);
            CbB_UserChange();
        }
        return;
    }

    QString counter = m_dm.ReadRegString(CounterKey);
    if (counter.isEmpty()) counter = QStringLiteral("1");
    const int attempts = counter.toInt();
    m_dm.WriteRegString(CounterKey, QString::number(attempts + 1));
    if (attempts > HintAttempts) Chb_hitloginfo->setVisible(false);

    const qint64 userId = CbB_User->currentData().toLongLong();
    const QString userName = CbB_User->currentText();
    m_dm.ColumnLayoutMode = 0;
    LoginAnswer answer;
    {
        WaitCursor wait;
        try {
            answer =
                AccountCalls(m_dmNormal.pool()).login(userId, Edt_PassWord->text().trimmed(), readMacText());
        } catch (const WireError& e) {
            showFailure(e, nullptr);
            return;
        }
        m_dm.ServerBuild = int(answer.serverBuild);
        if (answer.step == LoginAnswer::Step::Ok) {
            loggedIn(answer, userName);
            return;
        }
    }
    refuse(answer, userName);
}

void TFmMyLogin::refuse(const LoginAnswer& a, const QString& userName) {
    using Step = LoginAnswer::Step;
    switch (a.step) {
        case Step::ServerBuild:
            ui::Dialogs::show(this, client::msg::LoginServerTooOld);
            return;
        case Step::ClientTooOld: {
            m_dm.MinClientVersion = int(a.minClientVersion);
            const QString min = versionText(a.minClientVersion);
            const QString rule(72, u'-');
            const QStringList lines{QString::fromUtf8("信息提示：【客户端登陆失败】；请您升级【客户端】到 ") +
                                        min + QString::fromUtf8(" 及以上，再使用!"),
                                    QString(),
                                    rule,
                                    productCaption(),
                                    rule,
                                    QString::fromUtf8("您当前使用【客户端】产品版本号为：") +
                                        versionText(ClientBuild::ClientVersion),
                                    QString::fromUtf8("登陆要求的【客户端】版本号不低于：") + min,
                                    rule,
                                    QString(),
                                    QString::fromUtf8("如果您不确定也可以联系Morvane软件")};
            ui::Dialogs::showText(
                this, ui::MessageKind::Information,
                QString::fromUtf8("提示:请您升级【客户端】到 ") + min + QString::fromUtf8(" 及以上，再使用!"),
                lines.join(u'\r'), QString::fromLatin1(client::msg::ClientTooOldId));
            return;
        }
        case Step::ClientTooNew: {
            m_dm.MaxClientVersion = int(a.maxClientVersion);
            const QString rule(69, u'-');
            const QStringList lines{
                QString::fromUtf8("产品信息提示：[登陆失败]") + productCaption(),
                rule,
                QString::fromUtf8("您当前使用产品版本号：") + versionText(ClientBuild::ClientVersion),
                QString::fromUtf8("登陆要求版本号不高于：") + versionText(a.maxClientVersion),
                rule,
                QString::fromUtf8("请您确认适合软件版本，再使用"),
                QString::fromUtf8("如果您不确定也可以联系Morvane软件")};
            ui::Dialogs::showText(this, ui::MessageKind::Information, QString::fromUtf8(ui::CaptionNotice),
                                  lines.join(u'\r'), QString::fromLatin1(client::msg::ClientTooNewId));
            return;
        }
        case Step::Binding:
            m_dm.CurrentUserId = int(CbB_User->currentData().toLongLong());
            m_dm.CurrentUserName = userName;
            ui::Dialogs::show(this, client::msg::LoginBoundNotice, {userName});
            ui::Dialogs::show(this, client::msg::LoginBoundFailed, {userName});
            return;
        case Step::Password:
            m_dm.CurrentUserId = int(CbB_User->currentData().toLongLong());
            m_dm.CurrentUserName = userName;
            if (a.locked)
                ui::Dialogs::show(this, client::msg::LoginLocked, {QString::number(a.retryAfterSeconds)});
            else if (a.retryAfterSeconds > 0)
                ui::Dialogs::show(this, client::msg::LoginWrongPasswordWait,
                                  {QString::number(a.retryAfterSeconds)});
            else
                ui::Dialogs::show(this, client::msg::LoginWrongPassword);
            return;
        case Step::Ok:
            return;
    }
}

void TFmMyLogin::loggedIn(const LoginAnswer& a, const QString& userName) {
    m_dmNormal.setSessionToken(a.token);
    m_dmNormal.keepUnsettledOnDisk(a.userId);
    m_dm.WriteRegString(LastUserKey, userName);
    m_dm.LoggedIn = true;
    m_dm.CurrentUser = {int(a.userId), userName, int(a.userGroupNo), a.groupName, a.title};
    m_dm.UpdateUserLoginState(m_macText, a.userId, 1);
    if (dataversion::has(m_dm.DataVersion, dataversion::Feature::ColumnLayout)) loadProductSettings();
    accept();
}

void TFmMyLogin::loadProductSettings() {
    m_dm.ColumnLayoutMode = 1;
    TProlitTypeRecord& p = m_dm.ProductLineSettings;
    p.productsExist = m_dm.HasProducts();
    const auto on = [this](const char* column) {
        return m_dm.IsModuleFieldEnabled(QString::fromLatin1(column), ProductModule);
    };
    p.sizeTextShown = on("specif");
    p.modelShown = on("smodel");
    p.reserveShown = on("sReserve1");
    p.memoShown = on("sMemo");
    p.numberShown = on("sNo");
    p.discountPriceShown = on("fdisprice");
    p.discountPriceInUse = p.discountPriceShown;
    p.categoryShown = on("ssortname");
    p.barcodeShown = on("sBarcode");
    m_dm.LoadProductAttributeSettings();
    for (int module : {6061, 6066, 7002}) m_dm.LoadCustomFieldSettings(module);
}

void TFmMyLogin::BitBtn_CancelClick() {
    reject();
}

void TFmMyLogin::BitBtn_SetClick() {
    if (!m_dmNormal.ShowNetworkSettings()) return;
    WaitCursor wait;
    connectProbe();
    if (!ReadVersionRows()) return;
    Lbl_reminfo->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(CbB_User), static_cast<QWidget*>(CbB_UserInput),
                       static_cast<QWidget*>(Edt_PassWord), static_cast<QWidget*>(BitBtn_Login)})
        w->setEnabled(true);
    m_userInputMode = ReadSystemFlag();
    applyInputMode();
    selectLastUser();
    if (CbB_User->currentIndex() < 0 && CbB_User->count() > 0) CbB_User->setCurrentIndex(0);
}

void TFmMyLogin::updateDefaultButton() {
    W::setDefaultButton(this, Pnl_ModPw->isHidden() ? SpeedButton1 : SBtn_ModPwOk);
}

void TFmMyLogin::BitBtn_ModPwClick() {
    Pnl_ModPw->setVisible(Pnl_ModPw->isHidden());
    updateDefaultButton();
    if (!Pnl_ModPw->isHidden()) Edt_ModPw->setFocus();
}

void TFmMyLogin::SBtn_ModPwCloClick() {
    Pnl_ModPw->setVisible(false);
    updateDefaultButton();
}

void TFmMyLogin::Edt_ModPw2Change() {
    W::setTextColour(Edt_ModPw2,
                     Edt_ModPw->text().trimmed() != Edt_ModPw2->text().trimmed() ? Qt::red : Qt::black);
}

void TFmMyLogin::SBtn_ModPwOkClick() {
    if (m_userInputMode == 1 && !resolveTypedUser()) return;
    if (CbB_User->count() == 0 || CbB_User->currentIndex() < 0) {
        ui::Dialogs::show(this, client::msg::ModPwChooseUser);
        return;
    }
    const QString newPassword = Edt_ModPw->text().trimmed();
    const QString confirmation = Edt_ModPw2->text().trimmed();
    if (newPassword.isEmpty()) {
        ui::Dialogs::show(this, client::msg::ModPwNeedNew);
        Edt_ModPw->setFocus();
        return;
    }
    if (confirmation.isEmpty()) {
        ui::Dialogs::show(this, client::msg::ModPwNeedConfirm);
        Edt_ModPw2->setFocus();
        return;
    }
    if (newPassword != confirmation) {
        ui::Dialogs::show(this, client::msg::ModPwDiffer);
        return;
    }
    PasswordChange result;
    {
        WaitCursor wait;
        try {
            result = AccountCalls(m_dmNormal.pool())
                         .changePasswordAtLogin(CbB_User->currentData().toLongLong(),
                                                Edt_PassWord->text().trimmed(), newPassword, readMacText());
        } catch (const WireError& e) {
            showFailure(e, &client::msg::ModPwFailed);
            Edt_ModPw->setFocus();
            return;
        }
    }
    switch (result) {
        case PasswordChange::Ok:
            Pnl_ModPw->setVisible(false);
            updateDefaultButton();
            Edt_ModPw->clear();
            Edt_ModPw2->clear();
            ui::Dialogs::show(this, client::msg::ModPwDone);
            return;
        case PasswordChange::Bound:
            ui::Dialogs::show(this, client::msg::LoginBoundNotice, {CbB_User->currentText()});
            [[fallthrough]];
        case PasswordChange::WrongPassword:
            ui::Dialogs::show(this, client::msg::ModPwWrongOld);
            Edt_PassWord->setFocus();
            return;
        case PasswordChange::TooLong:
            ui::Dialogs::show(this, client::msg::PasswordTooLong,
                              {QString::number(WireService::MaxPasswordLength)});
            Edt_ModPw->setFocus();
            return;
        case PasswordChange::Empty:
        case PasswordChange::Failed:
            ui::Dialogs::show(this, client::msg::ModPwFailed);
            Edt_ModPw->setFocus();
            return;
    }
}

void TFmMyLogin::CbB_UserChange() {
    showGroupOfUser();
    loadUserPicture();
}

void TFmMyLogin::Img_SearchUserClick() {
    if (!CbB_User->isEnabled()) return;
    const bool show = !Edit_SerachUser->isVisible();
    Edit_SerachUser->setVisible(show);
    Sbtn_Search->setVisible(show);
    if (show) Edit_SerachUser->setFocus();
}

void TFmMyLogin::Sbtn_SearchClick() {
    const QString wanted = Edit_SerachUser->text().trimmed();
    if (wanted.isEmpty()) return;
    for (int i = 0; i < CbB_User->count(); ++i) {
        if (CbB_User->itemText(i).contains(wanted)) {
            CbB_User->setCurrentIndex(i);
            CbB_UserChange();
            return;
        }
    }
}

bool TFmMyLogin::SetAutoRun(bool ticked, int mode) {
    const AutostartEntry entry(QString::fromLatin1(AutorunName));
    if (mode == 1) return entry.isSet();
    return ticked ? entry.set(QCoreApplication::applicationFilePath()) : entry.remove();
}

void TFmMyLogin::Chb_autorunClick() {
    if (!SetAutoRun(Chb_autorun->isChecked(), 0)) Chb_autorun->setChecked(false);
}

void TFmMyLogin::Chb_hitloginfoClick() {
    if (!Chb_hitloginfo->isChecked()) return;
    m_dm.WriteRegString(CounterKey, QStringLiteral("5"));
    Chb_hitloginfo->setVisible(false);
}

void TFmMyLogin::Timer1Timer() {
    if (!ReadVersionRows()) disableUserChoice();
}

void TFmMyLogin::Sbtn_ServeronlineClick() {
    ui::DesktopBrowser::open(QUrl(QString::fromLatin1(client::VendorPageUrl)));
}

bool TFmMyLogin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit_SerachUser) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Sbtn_SearchClick();
                return true;
            }
        }
        return false;
    }
    if (watched == CbB_UserInput) {
        if (event->type() == QEvent::FocusIn &&
            CbB_UserInput->text().trimmed() == QString::fromUtf8("请录入登陆用户")) {
            CbB_UserInput->clear();
            W::setTextColour(CbB_UserInput, Qt::black);
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) break;
            m_dragging = true;
            m_dragAnchor = e->globalPosition().toPoint();
            return true;
        }
        case QEvent::MouseMove:
            if (m_dragging) {
                const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                move(pos() + now - m_dragAnchor);
                m_dragAnchor = now;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}
