#include "tfmmyqdmsg.h"
#include "dm/texthelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "busycursor.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/userlists.h"
#include "gbk.h"
#include "lists/listsorting.h"
#include "media/sharedimages.h"
#include "messaging.h"
#include "messagingmessages.h"
#include "query/tclientquery.h"
#include "relayframe.h"
#include "relayframereader.h"
#include "tfmmyremdfm.h"
#include "wireerror.h"

namespace {

// The per-user options of the window.
namespace key {
inline constexpr const char* Sound = "qdmsgsd";               // "0" sound on receipt, "1" none
inline constexpr const char* Tone = "qdmsgs";                 // "1" tone, "0" read aloud
inline constexpr const char* AutoNote = "qdmsgznote";         // "1" undelivered becomes a note unasked
inline constexpr const char* NoComeGo = "qdunrmdulo";         // "1" no pop-up when users come and go
inline constexpr const char* OnlyOnline = "qdmsgshowonline";  // "1" only online users listed
}  // namespace key

// The log lines the users know.
const char* const LogConnected = "*****  已经连接   *****";
const char* const LogCheckNetwork = "*=*=*=* 请检查网络是否连通 *=*=*=*";
const char* const LogListFailed = "***** 连接服务出现异常->请录重新连接 *****";
const char* const LogVoiceOneToOne = "***** [呼叫语音通话]失败->语音通话只能一对一，不支持多人语音会议 *****";
const char* const LogSendReconnecting = "***** 发送失败->正在尝试重新连接 *****";
const char* const LogNoText = "***** 发送失败->请录入消息内容 *****";
const char* const LogUncarried = "***** 发送失败->消息中有无法发送的字符 *****";
const char* const LogNoRecipient = "***** 发送失败->请先选择收信人 *****";
const char* const LogSendFailed = "***** 发送失败->请重新连接 *****";
const char* const LogRecipientGone = "***** 发送失败->用户[%1]已不存在 *****";
const char* const LogBadFrame = "     接收消息异常：可能消息在网络传递中有误";
const char* const LogDisconnectedReconnect = "***** 已断开->请录重新连接 *****";
const char* const LogReconnecting = "***** 连接中断=>正在尝试重新连接 *****";
const char* const LogConnectFailed = "***** 连接失败:连接已关闭 *****";
const char* const LogConnectionLost = "***** 连接中断 *****";
const char* const SystemNotice = "*** 系统提示：出现异常，未收到信息 ***";
const char* const KeepAliveLost = "DisConnected";
const char* const NoPartnerName = "对方名称";
const char* const NoNames = "名称";

// Why a send did not go out, as the user who sent it is told.
const char* const ReasonDisconnected = "与服务器的消息连接已断开，正在重新连接";
const char* const ReasonNoText = "没有消息内容";
const char* const ReasonUncarried = "消息中有无法发送的字符“%1”";
const char* const ReasonNoRecipient = "没有收信人（收信人不存在或已被删除）";
const char* const ReasonRecipientGone = "用户[%1]已不存在（已被删除）";
const char* const ReasonVoiceOneToOne = "语音通话只能一对一";

constexpr int VoiceBuild = 20085;
constexpr int QuickMessageType = 6552, NotesModule = 6075;

// Switching a running timer on leaves it running: a tick of one timer that switches on another must
// not push the other's tick back, or two timers of one interval would hold each other off for ever.
void switchOn(QTimer* timer) {
    if (!timer->isActive()) timer->start();
}

// "[sender To names]:body" of a message's field B; nothing when it is not of that form.
struct MessageHead {
    QString sender;
    QString names;
    QString body;
};
std::optional<MessageHead> parseHead(const QString& b) {
    const qsizetype close = b.indexOf(u"]:");
    if (!b.startsWith(u'[') || close < 0) return std::nullopt;
    const qsizetype to = b.indexOf(u" To ");
    if (to < 0 || to > close) return std::nullopt;
    return MessageHead{b.mid(1, to - 1), b.mid(to + 4, close - to - 4), b.mid(close + 2)};
}

QToolButton* toolButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(caption));
    b->setAutoRaise(true);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QCheckBox(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit* hiddenEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->hide();
    return e;
}

}  // namespace

TFmMyQDMSG::TFmMyQDMSG(TDM& dm, MessageTiming timing, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_timing(std::move(timing)) {
    setObjectName(QStringLiteral("FmMyQDMSG"));
    setWindowTitle(u8("消息通"));
    setWindowIcon(SharedImages::icon(OnlineImage));
    resize(560, 420);
    m_chatKey = CodecKeys::fromSettings(dm.dmNormal().SettingsList).chat;
    m_reader = std::make_unique<RelayFrameReader>(RelayFrameReader::Stream::FromChatRelay);

    ClSoc_Qd = new QTcpSocket(this);
    ClSoc_Qd->setObjectName(QStringLiteral("ClSoc_Qd"));
    connect(ClSoc_Qd, &QTcpSocket::connected, this, &TFmMyQDMSG::onConnected);
    connect(ClSoc_Qd, &QTcpSocket::readyRead, this, &TFmMyQDMSG::onReadyRead);
    connect(ClSoc_Qd, &QTcpSocket::errorOccurred, this, &TFmMyQDMSG::onSocketError);
    connect(ClSoc_Qd, &QTcpSocket::disconnected, this, &TFmMyQDMSG::onDisconnected);

    const auto timer = [this](const char* name, int ms, void (TFmMyQDMSG::*tick)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, tick);
        return t;
    };
    Timer_AutoCon = timer("Timer_AutoCon", m_timing.reconnectMs, &TFmMyQDMSG::Timer_AutoConTimer);
    Timer_AskSer = timer("Timer_AskSer", m_timing.keepAliveCheckMs, &TFmMyQDMSG::Timer_AskSerTimer);
    Timer_ReFSer = timer("Timer_ReFSer", m_timing.keepAliveWaitMs, &TFmMyQDMSG::Timer_ReFSerTimer);

    buildControls();
    restoreOptions();
}

TFmMyQDMSG::~TFmMyQDMSG() {
    // The relay tells the others (an O frame); nothing here may fail the run's end.
    ClSoc_Qd->blockSignals(true);
    ClSoc_Qd->abort();
    delete m_popup;
}

void TFmMyQDMSG::buildControls() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    auto* top = new QHBoxLayout;
    Lbl_Title = new QLabel(u8("内部消息通"), this);
    Lbl_Title->setObjectName(QStringLiteral("Lbl_Title"));
    Lbl_Title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Lbl_LBinfo = new QLabel(u8("提示信息"), this);
    Lbl_LBinfo->setObjectName(QStringLiteral("Lbl_LBinfo"));
    SBtn_Oper = toolButton(this, "SBtn_Oper", "工具");
    top->addWidget(Lbl_Title);
    top->addStretch();
    top->addWidget(Lbl_LBinfo);
    top->addWidget(SBtn_Oper);
    column->addLayout(top);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    Memo_Main = new QPlainTextEdit(this);
    Memo_Main->setObjectName(QStringLiteral("Memo_Main"));
    Memo_Main->setReadOnly(true);
    Memo_Main->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    left->addWidget(Memo_Main, 1);

    auto* quick = new QHBoxLayout;
    const std::pair<const char*, const char*> replies[] = {{"Lbl_sd", "收到"},    {"Lbl_hd", "好的"},
                                                           {"Lbl_lj", "了解"},    {"Lbl_xx", "谢谢"},
                                                           {"Lbl_byx", "不用谢"}, {"Lbl_qsd", "请稍等"}};
    for (const auto& [name, caption] : replies) {
        auto* l = new QLabel(u8(caption), this);
        l->setObjectName(QLatin1String(name));
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: #1A5FB4; text-decoration: underline;"));
        l->installEventFilter(this);
        QuickReplies << l;
        quick->addWidget(l);
    }
    quick->addStretch();
    left->addLayout(quick);

    auto* send = new QHBoxLayout;
    CBB_Msg = new QComboBox(this);
    CBB_Msg->setObjectName(QStringLiteral("CBB_Msg"));
    CBB_Msg->setEditable(true);
    CBB_Msg->setInsertPolicy(QComboBox::NoInsert);
    CBB_Msg->setToolTip(u8("提醒：请不要发送帐号、密码等重要信息"));
    connect(CBB_Msg->lineEdit(), &QLineEdit::returnPressed, this, &TFmMyQDMSG::SBtn_SendClick);
    SBtn_Send = new QPushButton(u8("发送"), this);
    SBtn_Send->setObjectName(QStringLiteral("SBtn_Send"));
    connect(SBtn_Send, &QPushButton::clicked, this, &TFmMyQDMSG::SBtn_SendClick);
    send->addWidget(CBB_Msg, 1);
    send->addWidget(SBtn_Send);
    left->addLayout(send);

    Pnl_Set = new QFrame(this);
    Pnl_Set->setObjectName(QStringLiteral("Pnl_Set"));
    Pnl_Set->setFrameShape(QFrame::StyledPanel);
    auto* set = new QHBoxLayout(Pnl_Set);
    ChB_RemSound = checkBox(Pnl_Set, "ChB_RemSound", "提示音");
    Rbtn_SoundS = new QRadioButton(u8("提示音"), Pnl_Set);
    Rbtn_SoundS->setObjectName(QStringLiteral("Rbtn_SoundS"));
    Rbtn_SoundC = new QRadioButton(u8("语音"), Pnl_Set);
    Rbtn_SoundC->setObjectName(QStringLiteral("Rbtn_SoundC"));
    CHb_AutozNote = checkBox(Pnl_Set, "CHb_AutozNote", "离线转留言");
    Chb_NotRemLogOrOut = checkBox(Pnl_Set, "Chb_NotRemLogOrOut", "不提示上下线");
    for (QWidget* w : {static_cast<QWidget*>(ChB_RemSound), static_cast<QWidget*>(Rbtn_SoundS),
                       static_cast<QWidget*>(Rbtn_SoundC), static_cast<QWidget*>(CHb_AutozNote),
                       static_cast<QWidget*>(Chb_NotRemLogOrOut)})
        set->addWidget(w);
    set->addStretch();
    Pnl_Set->hide();
    left->addWidget(Pnl_Set);
    body->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    LV_User = new QTreeWidget(this);
    LV_User->setObjectName(QStringLiteral("LV_User"));
    LV_User->setRootIsDecorated(false);
    LV_User->setColumnCount(2);
    LV_User->setHeaderLabels({u8("已登陆用户"), QString()});
    LV_User->setColumnWidth(0, 120);
    LV_User->setIconSize(QSize(SharedImages::Small, SharedImages::Small));
    right->addWidget(LV_User, 1);
    CHB_OlyShowO = checkBox(this, "CHB_OlyShowO", "仅显示在线用户");
    right->addWidget(CHB_OlyShowO);
    auto* pick = new QHBoxLayout;
    Sbtn_SelAll = toolButton(this, "Sbtn_SelAll", "全选");
    Sbtn_UnSelAll = toolButton(this, "Sbtn_UnSelAll", "反选");
    SBtn_FreshUseLit = toolButton(this, "SBtn_FreshUseLit", "刷新");
    pick->addWidget(Sbtn_SelAll);
    pick->addWidget(Sbtn_UnSelAll);
    pick->addWidget(SBtn_FreshUseLit);
    right->addLayout(pick);
    auto* link = new QHBoxLayout;
    Sbtn_Connect = toolButton(this, "Sbtn_Connect", "连接");
    SBtn_DisCon = toolButton(this, "SBtn_DisCon", "断开");
    link->addWidget(Sbtn_Connect);
    link->addWidget(SBtn_DisCon);
    right->addLayout(link);
    Pnl_QdPhoneU = new QFrame(this);
    Pnl_QdPhoneU->setObjectName(QStringLiteral("Pnl_QdPhoneU"));
    auto* phone = new QHBoxLayout(Pnl_QdPhoneU);
    phone->setContentsMargins(0, 0, 0, 0);
    Lbl_TUID = new QLabel(u8(NoPartnerName), Pnl_QdPhoneU);
    Lbl_TUID->setObjectName(QStringLiteral("Lbl_TUID"));
    RBmpBtn_Phone = toolButton(Pnl_QdPhoneU, "RBmpBtn_Phone", "语音");
    RBmpBtn_Phone->setToolTip(VoiceInvitation);
    phone->addWidget(Lbl_TUID, 1);
    phone->addWidget(RBmpBtn_Phone);
    Pnl_QdPhoneU->hide();
    right->addWidget(Pnl_QdPhoneU);
    body->addLayout(right, 2);
    column->addLayout(body, 1);

    Edt_SenderID = hiddenEdit(this, "Edt_SenderID");
    Edt_sendName = hiddenEdit(this, "Edt_sendName");
    Edt_GetID = hiddenEdit(this, "Edt_GetID");
    Edt_AskSer = hiddenEdit(this, "Edt_AskSer");
    Edt_AskSer->setText(KeepAliveBody);
    LBl_getUse = new QLabel(u8(NoNames), this);
    LBl_getUse->setObjectName(QStringLiteral("LBl_getUse"));
    LBl_getUse->hide();

    PMN_Menu = new QMenu(this);
    PMN_Menu->setObjectName(QStringLiteral("PMN_Menu"));
    PMN_Menu->addAction(u8("打开或关闭设置"), this, [this] { Pnl_Set->setVisible(!Pnl_Set->isVisible()); });
    PMN_Menu->addAction(u8("刷新用户列表"), this, &TFmMyQDMSG::SBtn_FreshUseLitClick);
    PMN_Menu->addAction(u8("重新连接"), this, &TFmMyQDMSG::Sbtn_ConnectClick);
    PMN_Menu->addAction(u8("断开连接"), this, &TFmMyQDMSG::SBtn_DisConClick);
    PMN_Menu->addAction(u8("清空内容框"), this, [this] { Memo_Main->clear(); });
    connect(SBtn_Oper, &QToolButton::clicked, this,
            [this] { PMN_Menu->popup(SBtn_Oper->mapToGlobal(QPoint(0, 30))); });

    connect(Sbtn_Connect, &QToolButton::clicked, this, &TFmMyQDMSG::Sbtn_ConnectClick);
    connect(SBtn_DisCon, &QToolButton::clicked, this, &TFmMyQDMSG::SBtn_DisConClick);
    connect(SBtn_FreshUseLit, &QToolButton::clicked, this, &TFmMyQDMSG::SBtn_FreshUseLitClick);
    connect(RBmpBtn_Phone, &QToolButton::clicked, this, &TFmMyQDMSG::RBmpBtn_PhoneClick);
    connect(Sbtn_SelAll, &QToolButton::clicked, this, [this] { TDM::CheckAllListItems(*LV_User, 0); });
    connect(Sbtn_UnSelAll, &QToolButton::clicked, this, [this] { TDM::InvertListItemChecks(*LV_User, 0); });
    // clicked, not toggled: restoring the stored option sets the box without this reaction.
    connect(CHB_OlyShowO, &QCheckBox::clicked, this, &TFmMyQDMSG::CHB_OlyShowOClick);

    const auto store = [this](const char* name, const QString& value) {
        m_dm.WriteRegString(QLatin1String(name), value);
    };
    connect(ChB_RemSound, &QCheckBox::clicked, this,
            [store](bool on) { store(key::Sound, on ? QStringLiteral("0") : QStringLiteral("1")); });
    connect(Rbtn_SoundS, &QRadioButton::clicked, this, [store] { store(key::Tone, QStringLiteral("1")); });
    connect(Rbtn_SoundC, &QRadioButton::clicked, this, [store] { store(key::Tone, QStringLiteral("0")); });
    connect(CHb_AutozNote, &QCheckBox::clicked, this,
            [store](bool on) { store(key::AutoNote, on ? QStringLiteral("1") : QStringLiteral("0")); });
    connect(Chb_NotRemLogOrOut, &QCheckBox::clicked, this,
            [store](bool on) { store(key::NoComeGo, on ? QStringLiteral("1") : QStringLiteral("0")); });

    connect(LV_User, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        Lbl_TUID->setText(item->text(0));
        Lbl_TUID->setProperty("Tag", item->data(0, Qt::UserRole));
    });
    connect(LV_User, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        Edt_GetID->setText(item->data(0, Qt::UserRole).toString());
        LBl_getUse->setText(item->text(0));
    });
    connect(LV_User, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (!item || !item->isSelected()) return;
        const std::optional<QString> info = UserLoginInfo(item->data(0, Qt::UserRole).toLongLong());
        if (info)
            ui::Dialogs::show(this, messaging::msg::UserInfo, {*info});
        else
            ui::Dialogs::show(this, messaging::msg::UserInfoFailed);
    });
    LV_User->header()->setSectionsClickable(true);
    connect(LV_User->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        TDM::ListViewColumnClick(m_sortColumn, m_sortAscending, *LV_User, column);
    });
}

void TFmMyQDMSG::restoreOptions() {
    const auto stored = [this](const char* name) { return m_dm.ReadRegString(QLatin1String(name)); };
    ChB_RemSound->setChecked(stored(key::Sound) != u"1");
    const bool tone = stored(key::Tone) != u"0";
    Rbtn_SoundS->setChecked(tone);
    Rbtn_SoundC->setChecked(!tone);
    CHb_AutozNote->setChecked(stored(key::AutoNote) != u"0");
    Chb_NotRemLogOrOut->setChecked(stored(key::NoComeGo) != u"0");
    CHB_OlyShowO->setChecked(stored(key::OnlyOnline) != u"0");
}

QDateTime TFmMyQDMSG::now() const {
    return m_timing.now ? m_timing.now() : QDateTime::currentDateTime();
}

QString TFmMyQDMSG::stamp() const {
    return now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void TFmMyQDMSG::log(const QString& line) {
    Memo_Main->appendPlainText(line);
}

bool TFmMyQDMSG::isConnected() const {
    return ClSoc_Qd->state() == QAbstractSocket::ConnectedState;
}

QString TFmMyQDMSG::keepAliveState() const {
    return Edt_AskSer->text();
}

bool TFmMyQDMSG::writeFrame(const QByteArray& frame) {
    if (!isConnected() || frame.isEmpty()) return false;
    return ClSoc_Qd->write(frame) == frame.size();
}

bool TFmMyQDMSG::sendList() {
    if (!isConnected()) return false;
    if (writeFrame(RelayFrame::toRelay('L', QString::number(UserId), UserName))) return true;
    log(u8(LogListFailed));
    return false;
}

// ---- Showing, hiding ----

void TFmMyQDMSG::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    firstShowing();
}

void TFmMyQDMSG::firstShowing() {
    if (Tag == 1) {
        TdmNormal& n = m_dm.dmNormal();
        ServerHost = n.ServerIP;
        ServerChatPort = n.ChatPort;
        Edt_SenderID->setText(QString::number(UserId));
        Edt_sendName->setText(UserName);
        if (!ServerHost.isEmpty()) Sbtn_ConnectClick();
        QString selected;
        m_dm.FillBaseInfoCombo(*CBB_Msg, NotesModule, QuickMessageType, 0, false, selected);
        if (m_dm.ServerBuild > VoiceBuild && CBB_Msg->findText(VoiceInvitation) < 0)
            CBB_Msg->insertItem(0, VoiceInvitation);
        CBB_Msg->setCurrentIndex(-1);
        CBB_Msg->clearEditText();
        if (!m_listFilled) {
            m_listFilled = true;
            m_dm.FillUserListView(*LV_User, UserLists::AllWithState);
            LV_User->setColumnCount(2);
            LV_User->setHeaderLabels({u8("已登陆用户"), QString()});
            LV_User->setColumnWidth(0, 120);
            for (int i = 0; i < LV_User->topLevelItemCount(); ++i) {
                QTreeWidgetItem& item = *LV_User->topLevelItem(i);
                const bool online = item.text(1) == u8("在线");
                item.setFlags(item.flags() | Qt::ItemIsUserCheckable);
                setItemState(item, online ? OnlineImage : OfflineImage, online, 0);
            }
            // Usually not connected yet: the F frame on connecting brings the list.
            sendList();
        }
        LastReceived = now();
        Tag = 0;
    }
    Pnl_QdPhoneU->setVisible(m_dm.ServerBuild > VoiceBuild);
}

void TFmMyQDMSG::hideAndForget() {
    hide();
    LV_User->clearSelection();
    LBl_getUse->setText(u8(NoNames));
    Edt_GetID->setText(QStringLiteral("-1"));
}

void TFmMyQDMSG::closeEvent(QCloseEvent* event) {
    event->ignore();
    hideAndForget();
}

void TFmMyQDMSG::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        QTimer::singleShot(0, this, &TFmMyQDMSG::hideAndForget);
    } else if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
        // A box of this window (the user's login details, the note question) keeps it.
        for (QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
            if (w == this) return;
        if (QApplication::activePopupWidget()) return;
        hide();
    }
}

bool TFmMyQDMSG::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<QLabel*>(watched);
        if (label && QuickReplies.contains(label)) {
            CBB_Msg->setEditText(label->text());
            SBtn_SendClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Driving by the data module ----

bool TFmMyQDMSG::resolveNames(const QString& names, QString& ids, QString& foundNames) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT iUserID,sUserName FROM tllSysUser WHERE iAllow=1 ORDER BY iNo,iUserID");
    try {
        q.Open();
    } catch (const WireError&) {
        return false;
    }
    const bool several = names.contains(u',');
    const QStringList wanted = names.split(u',');
    for (; !q.Eof(); q.Next()) {
        const QString name = q.field(u"sUserName").asString();
        const QString id = QString::number(q.field(u"iUserID").asInteger());
        if (several && wanted.contains(name)) {
            ids.prepend(id + u',');
            foundNames.prepend(name + u',');
        } else if (!several && name == names) {
            ids = id;
            foundNames = name;
        }
    }
    return true;
}

void TFmMyQDMSG::SendMessageToUsers(const QString& text, const QString& names, int userId, int mode) {
    UserId = m_dm.CurrentUserId;
    UserName = m_dm.CurrentUserName;
    Edt_SenderID->setText(QString::number(UserId));
    Edt_sendName->setText(UserName);
    QString labelNames = names;
    bool fixed = false;
    if (mode >= 0) {
        Edt_GetID->setText(QString::number(userId));
    } else {
        const int count = LV_User->topLevelItemCount();
        QString ids, allNames;
        if (!names.isEmpty()) {
            // A single name unchecks the others too: a notice goes to whom it names, not also to
            // whoever an earlier one ticked.
            const bool several = names.contains(u',');
            const QStringList wanted = names.split(u',');
            for (int i = 0; i < count; ++i) {
                QTreeWidgetItem& item = *LV_User->topLevelItem(i);
                const bool hit = several ? wanted.contains(item.text(0)) : item.text(0) == names;
                item.setCheckState(0, hit ? Qt::Checked : Qt::Unchecked);
                if (!hit) continue;
                const QString id = item.data(0, Qt::UserRole).toString();
                if (several)
                    ids.prepend(id + u',');
                else
                    ids = id;
            }
            // Business notices reach every enabled user, listed or not: one who is offline is
            // missing from an online-only list, and the relay must see him to report him undelivered.
            QString resolvedIds, found;
            if ((mode == -2 || mode == -3) && resolveNames(names, resolvedIds, found)) {
                fixed = true;
                ids = resolvedIds;
                labelNames = found;
            }
        } else {
            for (int i = 0; i < count; ++i) {
                QTreeWidgetItem& item = *LV_User->topLevelItem(i);
                item.setCheckState(0, Qt::Checked);
                ids.prepend(item.data(0, Qt::UserRole).toString() + u',');
                allNames.prepend(item.text(0) + u',');
            }
            labelNames = allNames;
        }
        if (count > 0 || fixed) Edt_GetID->setText(ids);
    }
    LBl_getUse->setText(labelNames);
    CBB_Msg->setEditText(text);
    if (mode == -3) AutozNoteTag = 1;
    if (mode == -2 || mode == -3) {
        m_fixedRecipients = fixed;
        m_hiddenSend = true;
        m_recipientsGone = false;
        const bool sent = SBtn_SendClick();
        m_hiddenSend = false;
        m_fixedRecipients = false;
        // A notice to every user goes to those who are users now: the list was refreshed meanwhile.
        if (!sent && names.isEmpty() && m_recipientsGone && !m_resendingToAll) {
            m_resendingToAll = true;
            SendMessageToUsers(text, names, userId, mode);
            m_resendingToAll = false;
            return;
        }
        // No report comes for a message that never went out, so the next one is not the caller's.
        if (!sent) AutozNoteTag = 0;
        // A hidden send is what the user did elsewhere (a save, a reply): he learns that it did not
        // go out, not only this hidden window's log.
        if (!sent && !m_quietSend)
            ui::Dialogs::show(QApplication::activeWindow(), messaging::msg::NotSent,
                              {m_sendFailure, labelNames.isEmpty() ? u8("所有用户") : labelNames, text});
    } else if (mode == 1) {
        // The first showing's work (the connection, the lists) without flashing the window up.
        firstShowing();
    } else {
        showNormal();
        raise();
        activateWindow();
    }
}

bool TFmMyQDMSG::sendQuietly(const QString& text, const QString& names) {
    m_quietSend = true;
    SendMessageToUsers(text, names, -1, -2);
    m_quietSend = false;
    return m_sendFailure.isEmpty();
}

// ---- Connection ----

void TFmMyQDMSG::Sbtn_ConnectClick() {
    SBtn_DisConClick();
    ui::BusyCursor busy;
    m_reader = std::make_unique<RelayFrameReader>(RelayFrameReader::Stream::FromChatRelay);
    ClSoc_Qd->connectToHost(ServerHost, quint16(ServerChatPort.toUInt()));
    ++m_connectAttempts;
    if (m_disconnected && m_connectAttempts > 5) log(u8(LogCheckNetwork));
}

void TFmMyQDMSG::SBtn_DisConClick() {
    ClSoc_Qd->abort();
    m_disconnected = true;
}

void TFmMyQDMSG::onConnected() {
    Lbl_LBinfo->setText(u8("连接到: ") + ClSoc_Qd->peerAddress().toString());
    log(u8(LogConnected));
    // The relay reads nothing of a connection before its session's token.
    writeFrame(RelayFrame::token(m_dm.dmNormal().pool().token()));
    writeFrame(RelayFrame::toRelay('F', QString::number(UserId), UserName));
    m_connectAttempts = 0;
    m_disconnected = false;
    Timer_AutoCon->stop();
    switchOn(Timer_AskSer);
}

void TFmMyQDMSG::onSocketError() {
    m_disconnected = true;
    ++m_connectAttempts;
    Lbl_LBinfo->setText(u8("连接失败"));
    log(u8(LogConnectFailed));
    switchOn(Timer_AutoCon);
    ClSoc_Qd->abort();
}

void TFmMyQDMSG::onDisconnected() {
    Lbl_LBinfo->setText(u8("连接中断"));
    log(u8(LogConnectionLost));
    m_newItemImage = OfflineImage;
    for (int i = 0; i < LV_User->topLevelItemCount(); ++i) {
        QTreeWidgetItem& item = *LV_User->topLevelItem(i);
        item.setData(0, UserLists::ImageIndexRole, OfflineImage);
        item.setIcon(0, SharedImages::icon(OfflineImage));
    }
}

// ---- Sending ----

bool TFmMyQDMSG::failSend(const char* logLine, const QString& reason) {
    log(u8(logLine));
    m_sendFailure = reason;
    return false;
}

bool TFmMyQDMSG::refuseGoneRecipients(const QString& ids) {
    QList<qint64> wanted;
    for (const QString& id : ids.split(u',', Qt::SkipEmptyParts)) wanted << id.trimmed().toLongLong();
    const std::optional<QList<qint64>> gone = messaging::usersGone(m_dm, wanted);
    // Not known: the relay's own report still turns an offline user into a note.
    if (!gone || gone->isEmpty()) return false;
    QStringList names;
    for (int i = 0; i < LV_User->topLevelItemCount(); ++i) {
        const QTreeWidgetItem& item = *LV_User->topLevelItem(i);
        if (gone->contains(item.data(0, Qt::UserRole).toLongLong())) names << item.text(0);
    }
    const QString who = names.join(u',');
    log(u8(LogRecipientGone).arg(who));
    m_recipientsGone = true;
    m_sendFailure = u8(ReasonRecipientGone).arg(who);
    SBtn_FreshUseLitClick();
    if (!m_hiddenSend) ui::Dialogs::show(this, messaging::msg::RecipientGone, {who});
    return true;
}

bool TFmMyQDMSG::SBtn_SendClick() {
    m_sendFailure.clear();
    const QString text = CBB_Msg->currentText();
    const bool voice = m_dm.ServerBuild > VoiceBuild && text == VoiceInvitation;
    int checked = 0;
    for (int i = 0; i < LV_User->topLevelItemCount(); ++i)
        if (LV_User->topLevelItem(i)->checkState(0) == Qt::Checked) ++checked;
    if (voice && checked > 1) return failSend(LogVoiceOneToOne, u8(ReasonVoiceOneToOne));
    if (!isConnected() || m_disconnected) {
        failSend(LogSendReconnecting, u8(ReasonDisconnected));
        if (ServerChatPort.isEmpty()) {
            ServerHost = m_dm.dmNormal().ServerIP;
            ServerChatPort = m_dm.dmNormal().ChatPort;
        }
        Sbtn_ConnectClick();
        return false;
    }
    if (text.trimmed().isEmpty()) return failSend(LogNoText, u8(ReasonNoText));
    // Told before anything goes out: the relay would pass such a character on as another.
    if (const QString lost = gb18030::uncarried(text); !lost.isEmpty()) {
        failSend(LogUncarried, u8(ReasonUncarried).arg(lost));
        if (!m_hiddenSend) ui::Dialogs::show(this, messaging::msg::UncarriedCharacters, {lost});
        return false;
    }
    if (!m_fixedRecipients && LV_User->topLevelItemCount() > 0) {
        QString ids, names;
        for (int i = 0; i < LV_User->topLevelItemCount(); ++i) {
            const QTreeWidgetItem& item = *LV_User->topLevelItem(i);
            if (item.checkState(0) != Qt::Checked) continue;
            ids.prepend(item.data(0, Qt::UserRole).toString() + u',');
            names.prepend(item.text(0) + u',');
        }
        Edt_GetID->setText(ids);
        LBl_getUse->setText(names);
    }
    const QString ids = Edt_GetID->text().trimmed();
    if (ids.isEmpty() || ids == u"-1") return failSend(LogNoRecipient, u8(ReasonNoRecipient));
    // Names the caller resolved just now are users; ticks of the list may be older than a deletion.
    if (!m_fixedRecipients && refuseGoneRecipients(ids)) return false;
    const QString names = LBl_getUse->text();
    const QString head = u'[' + UserName + QStringLiteral(" To ") + names + QStringLiteral("]:");
    // The text stays in the box for sending again.
    if (!writeFrame(RelayFrame::toRelay('S', ids, QString(head + m_codec.encode(text, m_chatKey)))))
        return failSend(LogSendFailed, u8(ReasonDisconnected));
    ++m_lineCounter;
    log(u'(' + QString::number(m_lineCounter) + u')' + stamp() + QStringLiteral(" >>>"));
    log(QStringLiteral("     ") + head + text);
    if (voice) {
        QString partner = names;
        if (partner.endsWith(u',')) partner.chop(1);
        if (partner == UserName)
            m_dm.dmNormal().ShowVoiceCall(u8(NoPartnerName), QStringLiteral("SDBY"));
        else
            m_dm.dmNormal().ShowVoiceCall(partner, QStringLiteral("CALL"));
    }
    CBB_Msg->clearEditText();
    return true;
}

void TFmMyQDMSG::RBmpBtn_PhoneClick() {
    if (m_dm.ServerBuild <= VoiceBuild) return;
    if (Lbl_TUID->text() == u8(NoPartnerName)) {
        QList<QTreeWidgetItem*> checked;
        for (int i = 0; i < LV_User->topLevelItemCount(); ++i)
            if (LV_User->topLevelItem(i)->checkState(0) == Qt::Checked) checked << LV_User->topLevelItem(i);
        if (checked.size() > 1)
            log(u8(LogVoiceOneToOne));
        else if (checked.size() == 1)
            Lbl_TUID->setText(checked.first()->text(0));
    }
    CBB_Msg->setEditText(VoiceInvitation);
    if (Lbl_TUID->text() == UserName)
        m_dm.dmNormal().ShowVoiceCall(u8(NoPartnerName), QStringLiteral("SDBY"));
    else
        m_dm.dmNormal().ShowVoiceCall(Lbl_TUID->text(), QStringLiteral("CALL"));
}

// ---- Receiving ----

void TFmMyQDMSG::onReadyRead() {
    m_reader->feed(ClSoc_Qd->readAll());
    while (auto frame = m_reader->next()) handleFrame(*frame);
    if (m_reader->failed()) {
        // A stream that no longer splits into frames cannot be trusted past this point.
        log(u8(LogBadFrame));
        m_reader = std::make_unique<RelayFrameReader>(RelayFrameReader::Stream::FromChatRelay);
        SBtn_DisConClick();
        switchOn(Timer_AutoCon);
    }
}

void TFmMyQDMSG::handleFrame(const RelayFrame& frame) {
    if (frame.type != RelayFrame::Type::Text) return;
    LastReceived = now();
    Edt_AskSer->setText(KeepAliveBody);
    Timer_ReFSer->stop();
    const std::optional<RelayFrame::Fields> f = frame.fields();
    if (!f) return;
    switch (frame.kind) {
        case 'S':
            handleMessage(f->a, f->b);
            break;
        case 'L':
        case 'F':
        case 'O':
            handleList(frame.kind, f->a, f->b, frame.tail);
            break;
        case 'E':
            handleUndelivered(f->a, f->b);
            break;
        default:
            break;
    }
}

void TFmMyQDMSG::handleMessage(const QString& a, const QString& b) {
    if (a != QString::number(UserId)) return;
    MessageHead head;
    if (const auto h = parseHead(b)) {
        head = *h;
        head.body = m_codec.decode(h->body, m_chatKey).value_or(u8(SystemNotice));
    } else {
        head.body = u8(SystemNotice);
    }
    if (head.body == KeepAliveBody) {
        Edt_AskSer->setText(KeepAliveBody);
        return;
    }
    const QString line =
        u'[' + head.sender + QStringLiteral(" To ") + head.names + QStringLiteral("]:") + head.body;
    ++m_lineCounter;
    log(u'(' + QString::number(m_lineCounter) + u')' + stamp() + QStringLiteral(" <<<"));
    if (line.contains(u"QD%@")) {
        log(u8(LogBadFrame));
    } else {
        log(QStringLiteral("     ") + line);
        ShowMessagePopup(line);
    }
    if (m_dm.ServerBuild > VoiceBuild && head.body == VoiceInvitation && head.names == UserName &&
        head.sender != UserName)
        m_dm.dmNormal().ShowVoiceCall(head.sender, QStringLiteral("REPC"));
}

void TFmMyQDMSG::handleList(char kind, const QString& a, const QString& b, const QString& who) {
    if (a.contains(u',')) ShowOnlineUsers(a, b, CHB_OlyShowO->isChecked() ? 1 : 0);
    if (kind == 'L') return;
    const QString line =
        u'[' + who + QStringLiteral(" To ") + UserName + (kind == 'F' ? u8("]:上线了") : u8("]:离线了"));
    log(u'(' + QString::number(m_lineCounter) + u')' + stamp() + QStringLiteral(" <<<"));
    if (line.contains(u"QD%@")) {
        log(u8(LogBadFrame));
        return;
    }
    log(QStringLiteral("     ") + line);
    if (!Chb_NotRemLogOrOut->isChecked()) ShowMessagePopup(line);
}

void TFmMyQDMSG::handleUndelivered(const QString& a, const QString& b) {
    const qsizetype at = a.indexOf(u'@');
    const QString ids = at < 0 ? a : a.left(at);
    const QString names = at < 0 ? QString() : a.mid(at + 1);
    const auto head = parseHead(b);
    if (!head || head->sender != UserName) return;
    if (names.contains(u"QD%@")) {
        log(u8(LogBadFrame));
        return;
    }
    const QString body = m_codec.decode(head->body, m_chatKey).value_or(u8(SystemNotice));
    if (body == KeepAliveBody) return;
    if (AutozNoteTag) {
        AutozNoteTag = 0;
        return;
    }
    const QString left = stamp() + u8("===== 已留言:") + names + u8("登陆后，会看到  =====");
    const QString cancelled = stamp() + u8("===== 取消留言给:") + names + QStringLiteral("  =====");
    TdmNormal& n = m_dm.dmNormal();
    if (CHb_AutozNote->isChecked()) {
        if (n.SendMemoNote(ids, names, body, -3)) log(left);
    } else if (ui::Dialogs::ask(this, messaging::msg::LeaveNote, {names})) {
        log(n.SendMemoNote(ids, names, body, 0) ? left : cancelled);
    } else {
        log(cancelled);
    }
}

// ---- The online list ----

void TFmMyQDMSG::setItemState(QTreeWidgetItem& item, int image, bool online, int count) {
    item.setData(0, UserLists::ImageIndexRole, image);
    item.setIcon(0, SharedImages::icon(image));
    item.setText(1, u8(online ? "在线" : "离线"));
    item.setData(0, CountRole, count);
    if (!(item.flags() & Qt::ItemIsUserCheckable)) {
        item.setFlags(item.flags() | Qt::ItemIsUserCheckable);
        item.setCheckState(0, Qt::Unchecked);
    } else if (item.data(0, Qt::CheckStateRole).isNull()) {
        item.setCheckState(0, Qt::Unchecked);
    }
}

void TFmMyQDMSG::ShowOnlineUsers(const QString& ids, const QString& names, int mode) {
    const QStringList idList = RelayFrame::splitList(ids);
    const QStringList nameList = RelayFrame::splitList(names);
    const auto nameAt = [&nameList](qsizetype i) { return i < nameList.size() ? nameList[i] : QString(); };
    const auto addItem = [this](const QString& id, const QString& name, int image) {
        auto* item = new QTreeWidgetItem(LV_User);
        item->setText(0, name);
        item->setData(0, Qt::UserRole, id.toLongLong());
        setItemState(*item, image, true, 1);
    };
    m_newItemImage = OnlineImage;
    if (mode == 1 || LV_User->topLevelItemCount() == 0) {
        LV_User->clear();
        for (qsizetype i = 0; i < idList.size(); ++i)
            if (!idList[i].isEmpty()) addItem(idList[i], nameAt(i), m_newItemImage);
    } else {
        for (int i = 0; i < LV_User->topLevelItemCount(); ++i)
            setItemState(*LV_User->topLevelItem(i), OfflineImage, false, 0);
        for (qsizetype i = 0; i < idList.size(); ++i) {
            if (idList[i].isEmpty()) continue;
            QTreeWidgetItem* found = nullptr;
            for (int k = 0; k < LV_User->topLevelItemCount() && !found; ++k)
                if (LV_User->topLevelItem(k)->data(0, Qt::UserRole).toString() == idList[i])
                    found = LV_User->topLevelItem(k);
            if (!found) {
                addItem(idList[i], nameAt(i), RepeatedImage);
                continue;
            }
            const int count = found->data(0, CountRole).toInt() + 1;
            setItemState(*found, count > 1 ? RepeatedImage : m_newItemImage, true, count);
        }
    }

    m_dm.OnlineUserCount = int(idList.size()) - 1;
    int online = 0;
    for (int i = 0; i < LV_User->topLevelItemCount(); ++i) {
        const int image = LV_User->topLevelItem(i)->data(0, UserLists::ImageIndexRole).toInt();
        if (image == OnlineImage || image == RepeatedImage) ++online;
    }
    Lbl_LBinfo->setText(u8("在线[") + QString::number(online) + u8("]人"));
    m_dm.dmNormal().ShowOnlineUserCount();
    if (online < m_dm.OnlineUserCount)
        Lbl_LBinfo->setText(u8("在线[") + QString::number(m_dm.OnlineUserCount) + u8("]人 (重复") +
                            QString::number(m_dm.OnlineUserCount - online) + u8("人)"));
    if (m_sortColumn >= 0) {
        QList<QTreeWidgetItem*> items;
        while (LV_User->topLevelItemCount() > 0) items << LV_User->takeTopLevelItem(0);
        std::stable_sort(items.begin(), items.end(),
                         [this](const QTreeWidgetItem* x, const QTreeWidgetItem* y) {
                             return TDM::ListViewCompare(m_sortColumn, m_sortAscending, *x, *y) < 0;
                         });
        LV_User->addTopLevelItems(items);
    }
}

// ---- The pop-up, sounds ----

TFmMyRemdFm* TFmMyQDMSG::popup() const {
    return m_popup;
}

void TFmMyQDMSG::ShowMessagePopup(const QString& line, int slideMs) {
    const bool created = !m_popup;
    if (created) {
        m_popup = new TFmMyRemdFm(m_dm);
        connect(m_popup, &TFmMyRemdFm::systemClosed, this, [this, notice = m_popup.data()] {
            if (m_popup == notice) m_popup = nullptr;
        });
        m_popup->sendReply = [this](const QString& text, const QString& to) {
            return sendQuietly(text, to) ? QString() : m_sendFailure;
        };
    }
    m_popup->SlideInTime = slideMs;
    QString body = line, sender;
    if (line.trimmed().isEmpty()) {
        body.clear();
    } else if (line.startsWith(u'[') && line.contains(u"]:")) {
        body = line.mid(line.indexOf(u"]:") + 2);
        const qsizetype to = line.indexOf(u" To ");
        sender = to > 0 ? line.mid(1, to - 1) : QString();
    }
    if (!line.trimmed().isEmpty())
        m_popup->showLine(sender, body, line, now().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    if (created)
        m_popup->ShowAnimated();
    else if (!m_popup->isVisible())
        m_popup->show();
    if (ChB_RemSound->isChecked()) {
        if (Rbtn_SoundC->isChecked())
            m_dm.Speak(sender + u8("发来消息 ") + body.trimmed());
        else
            m_dm.dmNormal().PlayMessageSound(QStringLiteral("newmsg"), 1);
    }
}

// ---- Timers ----

void TFmMyQDMSG::Timer_AskSerTimer() {
    if (isConnected() && !m_disconnected) {
        if (LastReceived.secsTo(now()) / 60 > MessageTiming::KeepAliveMinutes) {
            Edt_AskSer->setText(QLatin1String(KeepAliveLost));
            const QString self = QString::number(UserId);
            const QString b = u'[' + UserName + QStringLiteral(" To ") + UserName + QStringLiteral("]:") +
                              m_codec.encode(KeepAliveBody, m_chatKey);
            writeFrame(RelayFrame::toRelay('S', self, b));
            switchOn(Timer_ReFSer);
        }
    } else if (!isConnected()) {
        switchOn(Timer_AutoCon);
    }
}

void TFmMyQDMSG::Timer_ReFSerTimer() {
    if (Edt_AskSer->text() != KeepAliveBody) {
        SBtn_DisConClick();
        switchOn(Timer_AutoCon);
    } else {
        Edt_AskSer->setText(QLatin1String(KeepAliveLost));
        Timer_ReFSer->stop();
    }
}

void TFmMyQDMSG::Timer_AutoConTimer() {
    if (isConnected() && !m_disconnected) return;
    Timer_AskSer->stop();
    log(u8(LogReconnecting));
    Sbtn_ConnectClick();
}

// ---- User list commands ----

void TFmMyQDMSG::SBtn_FreshUseLitClick() {
    ui::BusyCursor busy;
    m_dm.FillUserListView(*LV_User, UserLists::AllWithState);
    LV_User->setColumnCount(2);
    LV_User->setHeaderLabels({u8("已登陆用户"), QString()});
    LV_User->setColumnWidth(0, 120);
    for (int i = 0; i < LV_User->topLevelItemCount(); ++i) {
        QTreeWidgetItem& item = *LV_User->topLevelItem(i);
        const bool online = item.text(1) == u8("在线");
        setItemState(item, online ? OnlineImage : OfflineImage, online, 0);
    }
    if (!isConnected() || m_disconnected) {
        log(u8(LogDisconnectedReconnect));
        Sbtn_ConnectClick();
    } else {
        sendList();
    }
}

void TFmMyQDMSG::CHB_OlyShowOClick() {
    if (CHB_OlyShowO->isChecked()) {
        if (isConnected()) {
            sendList();
            m_dm.WriteRegString(QLatin1String(key::OnlyOnline), QStringLiteral("1"));
        } else {
            log(u8(LogDisconnectedReconnect));
            Sbtn_ConnectClick();
        }
    } else {
        SBtn_FreshUseLitClick();
        m_dm.WriteRegString(QLatin1String(key::OnlyOnline), QStringLiteral("0"));
    }
}

std::optional<QString> TFmMyQDMSG::UserLoginInfo(qint64 userId) {
    TClientQuery q(m_dm.dmNormal().pool());
    q.SQL = QStringLiteral("SELECT * FROM tllSysUser WHERE iUserID=:id");
    q.param(u"id") = userId;
    try {
        q.Open();
    } catch (const WireError&) {
        return std::nullopt;
    }
    if (q.Eof()) return QString();
    return u'[' + q.field(u"sUserName").asString() + u8("] 最后登录时间：") +
           q.field(u"dLastlogin").asDateTime().toString(QStringLiteral("yy-MM-dd hh:mm")) + u8(" 登陆IP:") +
           q.field(u"sLoginIP").asString() + QStringLiteral(" MAC:") + q.field(u"sReserve1").asString();
}
