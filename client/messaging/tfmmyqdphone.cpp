#include "tfmmyqdphone.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dm/messagewindow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/texthelpers.h"
#include "query/connectionpool.h"
#include "relayframe.h"
#include "relayframereader.h"
#include "tfmmyqdmsg.h"
#include "voiceaudio.h"

namespace phonetext {

// What the window says, as its users know it.
inline constexpr const char* Caption = "Morvane语音通V1.0";
inline constexpr const char* NoPartner = "对方名称";
inline constexpr const char* MyName = "我方名称";
inline constexpr const char* Waiting = "提示：等待操作>>>";
inline constexpr const char* SelfCall = "自己呼叫自己失败！";
inline constexpr const char* ChooseFirst = "请先点击[对方图标或名称]来选择！";
inline constexpr const char* Connecting = "连接语音服务>>>";
inline constexpr const char* ConnectionLost = "连接中断!!!";
inline constexpr const char* ConnectFailed = "连接失败";
inline constexpr const char* SendFailed = "发送失败!!!";
inline constexpr const char* AudioFailed = "打开声音出错";
inline constexpr const char* PartnerHungUp = "对方已经挂断呼叫！";
inline constexpr const char* AnswerOdd = "接听出现异常，挂断";
inline constexpr const char* CallOdd = "呼叫出现异常，挂断";
inline constexpr const char* Invitation = "呼叫语音通话";
inline constexpr const char* Answered = "接听语音通话";

QString calling(const QString& who) {
    return u8("呼叫[") + who + u8("]语音通话操作");
}
QString ringing(const QString& who) {
    return u'[' + who + u8("]呼叫通话，等待中！");
}

// Tones of sound/phone.
inline constexpr const char* ToneIncoming = "呼入音";
inline constexpr const char* ToneOutgoing = "呼出音";
inline constexpr const char* ToneBusy = "对方忙";
inline constexpr const char* ToneConnected = "接通音";
inline constexpr const char* ToneHungUp = "挂断音";
inline constexpr const char* ToneFault = "故障音";

}  // namespace phonetext

namespace {

QToolButton* phoneButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(caption));
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QLabel* phoneLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

}  // namespace

TFmMyQdPhone::TFmMyQdPhone(TDM& dm, std::shared_ptr<VoiceAudio> audio, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_dm(dm),
      m_audio(std::move(audio)),
      m_reader(std::make_unique<RelayFrameReader>(RelayFrameReader::Stream::Voice)) {
    setObjectName(QStringLiteral("FmMyQdPhone"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u8(phonetext::Caption));
    buildControls();

    m_input = m_audio->makeInput();
    m_output = m_audio->makeOutput();
    m_tone = m_audio->makeTonePlayer();
    connect(m_input.get(), &VoiceInput::chunkReady, this, &TFmMyQdPhone::onChunk);

    const TdmNormal& n = m_dm.dmNormal();
    m_host = n.ServerIP;
    m_port = quint16(n.PhonePort.toUInt());
    CSk_Phone = new QTcpSocket(this);
    CSk_Phone->setObjectName(QStringLiteral("CSk_Phone"));
    CSk_Phone->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(CSk_Phone, &QTcpSocket::connected, this, &TFmMyQdPhone::onConnected);
    connect(CSk_Phone, &QTcpSocket::readyRead, this, &TFmMyQdPhone::onReadyRead);
    connect(CSk_Phone, &QTcpSocket::disconnected, this, &TFmMyQdPhone::onDisconnected);
    connect(CSk_Phone, &QTcpSocket::errorOccurred, this, &TFmMyQdPhone::onSocketError);

    TimerCon = new QTimer(this);
    TimerCon->setObjectName(QStringLiteral("TimerCon"));
    TimerCon->setInterval(1000);
    connect(TimerCon, &QTimer::timeout, this, &TFmMyQdPhone::TimerConTimer);
}

TFmMyQdPhone::~TFmMyQdPhone() {
    // The relay ends the call of a connection that closes; the devices close with their objects.
    disconnect(CSk_Phone, nullptr, this, nullptr);
    CSk_Phone->flush();
    CSk_Phone->abort();
    SwitchAudio(1);
}

void TFmMyQdPhone::buildControls() {
    Lbl_Title = phoneLabel(this, "Lbl_Title", u8(phonetext::Caption));
    Lbl_statinfo = phoneLabel(this, "Lbl_statinfo", Idle);
    Lbl_statinfo->hide();
    Lbl_MyInfo = phoneLabel(this, "Lbl_MyInfo", u8(phonetext::MyName));
    Img_You = phoneLabel(this, "Img_You", QStringLiteral("\u260E"));
    Img_You->setToolTip(u8("点击选择对方名称"));
    Lbl_YouInfo = phoneLabel(this, "Lbl_YouInfo", u8(phonetext::NoPartner));
    Lbl_YouInfo->setToolTip(u8("点击选择对方名称"));
    Lbl_YouInfo->setCursor(Qt::PointingHandCursor);
    Img_You->setCursor(Qt::PointingHandCursor);
    Img_You->installEventFilter(this);
    Lbl_YouInfo->installEventFilter(this);
    RBmpBtn_You = phoneButton(this, "RBmpBtn_You", "…", "点击选择对方名称");
    Lbl_LBinfo = phoneLabel(this, "Lbl_LBinfo", u8(phonetext::Waiting));
    Lbl_LBinfo->setWordWrap(true);
    Lbl_Time = phoneLabel(this, "Lbl_Time", QString());
    Lbl_Time->hide();

    SBtn_Call = phoneButton(this, "SBtn_Call", "呼叫", "呼叫对方");
    SBtn_Reply = phoneButton(this, "SBtn_Reply", "接听", "接听呼叫");
    SBtn_Off = phoneButton(this, "SBtn_Off", "挂断", nullptr);
    SBtn_Close = phoneButton(this, "SBtn_Close", "×", "关闭");
    Sbtn_OpenAcMD = phoneButton(this, "Sbtn_OpenAcMD", "开声音", "打开声音");
    SBtn_CloseACM = phoneButton(this, "SBtn_CloseACM", "关声音", "关闭声音");
    auto* sound = new QButtonGroup(this);
    for (QToolButton* b : {Sbtn_OpenAcMD, SBtn_CloseACM}) {
        b->setCheckable(true);
        sound->addButton(b);
    }
    SBtn_CloseACM->setChecked(true);

    auto* top = new QHBoxLayout;
    top->addWidget(Lbl_Title, 1);
    top->addWidget(SBtn_Close);
    auto* parties = new QGridLayout;
    parties->addWidget(Lbl_MyInfo, 0, 0, 1, 3);
    parties->addWidget(Img_You, 1, 0);
    parties->addWidget(Lbl_YouInfo, 1, 1);
    parties->addWidget(RBmpBtn_You, 1, 2);
    parties->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {SBtn_Call, SBtn_Reply, SBtn_Off}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Sbtn_OpenAcMD);
    buttons->addWidget(SBtn_CloseACM);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(top);
    layout->addLayout(parties);
    layout->addWidget(Lbl_LBinfo);
    layout->addWidget(Lbl_Time);
    layout->addWidget(Lbl_statinfo);
    layout->addLayout(buttons);
    setMinimumWidth(260);
    setAutoFillBackground(true);

    connect(SBtn_Call, &QToolButton::clicked, this, &TFmMyQdPhone::SBtn_CallClick);
    connect(SBtn_Reply, &QToolButton::clicked, this, &TFmMyQdPhone::SBtn_ReplyClick);
    connect(SBtn_Off, &QToolButton::clicked, this, &TFmMyQdPhone::SBtn_OffClick);
    connect(SBtn_Close, &QToolButton::clicked, this, &TFmMyQdPhone::SBtn_CloseClick);
    connect(RBmpBtn_You, &QToolButton::clicked, this, &TFmMyQdPhone::Lbl_YouInfoClick);
    connect(Sbtn_OpenAcMD, &QToolButton::clicked, this, [this] { SwitchAudio(0); });
    connect(SBtn_CloseACM, &QToolButton::clicked, this, [this] { SwitchAudio(1); });
}

QString TFmMyQdPhone::CallState() const {
    return Lbl_statinfo->text();
}

QString TFmMyQdPhone::partner() const {
    return Lbl_YouInfo->text();
}

QString TFmMyQdPhone::ownName() const {
    return Lbl_MyInfo->text();
}

void TFmMyQdPhone::setCallState(const QString& state) {
    Lbl_statinfo->setText(state);
}

void TFmMyQdPhone::setStatus(const QString& text) {
    Lbl_LBinfo->setText(text);
}

// ---- Opening ----

void TFmMyQdPhone::offerCall(const QString& peer, const QString& state) {
    if (CallState() != Idle) return;
    Lbl_YouInfo->setText(peer);
    setCallState(state);
    if (state == Ringing)
        ring(u8(phonetext::ToneIncoming));
    else if (state == Calling && isVisible())
        StartPendingCall();
}

void TFmMyQdPhone::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window coming back from the task bar places no call again.
    if (event->spontaneous()) return;
    Lbl_MyInfo->setText(m_dm.CurrentUserName);
    Lbl_MyInfo->setProperty("Tag", m_dm.CurrentUserId);
    StartPendingCall();
}

void TFmMyQdPhone::StartPendingCall() {
    const QString who = partner();
    if (CallState() == Calling && who != u8(phonetext::NoPartner)) {
        if (who == ownName()) {
            setStatus(u8(phonetext::SelfCall));
            return;
        }
        setStatus(phonetext::calling(who));
        sendOrConnect(callFrame());
        TimerCon->start();
        if (!who.isEmpty()) sendChat(u8(phonetext::Invitation));
    } else if (CallState() == Ringing) {
        ring(u8(phonetext::ToneIncoming));
    }
}

void TFmMyQdPhone::ring(const QString& tone) {
    setStatus(phonetext::ringing(partner()));
    TimerCon->start();
    PlayPhoneSound(tone, ToneLooped);
}

// ---- Buttons ----

void TFmMyQdPhone::SBtn_CallClick() {
    const QString who = partner();
    if (who == ownName()) {
        setStatus(u8(phonetext::SelfCall));
        return;
    }
    if (who.isEmpty() || who == u8(phonetext::NoPartner)) {
        setStatus(u8(phonetext::ChooseFirst));
        return;
    }
    hangUp();
    setCallState(Calling);
    setStatus(phonetext::calling(who));
    sendOrConnect(callFrame());
    TimerCon->start();
    sendChat(u8(phonetext::Invitation));
}

void TFmMyQdPhone::SBtn_ReplyClick() {
    setCallState(Talking);
    sendOrConnect(answerFrame());
    if (!partner().isEmpty()) sendChat(u8(phonetext::Answered));
}

void TFmMyQdPhone::SBtn_OffClick() {
    hangUp();
}

void TFmMyQdPhone::hangUp(bool tellRelay) {
    if (tellRelay) writeFrame(RelayFrame::signal(ownName(), u"OFFD", partner()));
    SwitchAudio(1);
    SBtn_Call->setEnabled(true);
    SBtn_Reply->setEnabled(true);
    setStatus(u8(phonetext::Waiting));
    setCallState(Idle);
    Lbl_Time->hide();
    TimerCon->stop();
    PlayPhoneSound(u8(phonetext::ToneHungUp), ToneOnce);
}

void TFmMyQdPhone::SBtn_CloseClick() {
    hangUp();
    close();
}

void TFmMyQdPhone::Lbl_YouInfoClick() {
    QString chosen;
    m_dm.dmNormal().SelectLoginUsers(partner(), 1, -100, QString(), chosen, this);
    if (chosen.endsWith(u',')) chosen.chop(1);
    Lbl_YouInfo->setText(chosen);
}

bool TFmMyQdPhone::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Lbl_YouInfo || watched == Img_You) && event->type() == QEvent::MouseButtonRelease) {
        Lbl_YouInfoClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The window has no frame: it is moved by dragging its background.
void TFmMyQdPhone::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void TFmMyQdPhone::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - m_dragFrom);
    QWidget::mouseMoveEvent(event);
}

void TFmMyQdPhone::sendChat(const QString& text) {
    // The line only goes with the call, whose own status tells how it goes: no box when it fails.
    TdmNormal& n = m_dm.dmNormal();
    MessageWindow* window = n.messageWindow();
    if (auto* chat = window ? qobject_cast<TFmMyQDMSG*>(window->widget()) : nullptr)
        chat->sendQuietly(text, partner());
    else
        n.SendMessageToUsers(text, partner(), -1, -2);
}

// ---- The relay connection ----

QByteArray TFmMyQdPhone::callFrame() const {
    return RelayFrame::signal(ownName(), u"CALL", partner());
}

QByteArray TFmMyQdPhone::answerFrame() const {
    return RelayFrame::signal(partner(), u"REPY", ownName());
}

void TFmMyQdPhone::sendOrConnect(const QByteArray& frame) {
    if (CSk_Phone->state() == QAbstractSocket::ConnectedState) {
        writeFrame(frame);
    } else if (CSk_Phone->state() == QAbstractSocket::UnconnectedState) {
        m_reader = std::make_unique<RelayFrameReader>(RelayFrameReader::Stream::Voice);
        CSk_Phone->connectToHost(m_host, m_port);
    }
    // Still connecting: onConnected sends the state's frame.
}

bool TFmMyQdPhone::writeFrame(const QByteArray& frame) {
    if (CSk_Phone->state() != QAbstractSocket::ConnectedState) return false;
    return CSk_Phone->write(frame) == frame.size();
}

void TFmMyQdPhone::onConnected() {
    writeFrame(RelayFrame::token(m_dm.dmNormal().pool().token()));
    if (CallState() == Calling)
        writeFrame(callFrame());
    else if (CallState() == Talking)
        writeFrame(answerFrame());
    setStatus(u8(phonetext::Connecting));
}

void TFmMyQdPhone::onDisconnected() {
    setStatus(u8(phonetext::ConnectionLost));
    setCallState(Idle);
    TimerCon->stop();
    Lbl_Time->hide();
    // No call is left to talk in: the microphone does not stay open.
    SwitchAudio(1);
}

void TFmMyQdPhone::onSocketError() {
    // A failed connect or a broken connection is told in the status line, never thrown.
    setStatus(u8(phonetext::ConnectFailed));
    if (CSk_Phone->state() != QAbstractSocket::UnconnectedState) CSk_Phone->abort();
}

void TFmMyQdPhone::onReadyRead() {
    m_reader->feed(CSk_Phone->readAll());
    while (auto frame = m_reader->next()) {
        if (frame->type == RelayFrame::Type::Audio) {
            if (m_output->isActive()) m_output->play(frame->pcm());
            continue;
        }
        if (frame->kind != RelayFrame::Signal) continue;
        const auto f = frame->fields();
        if (!f) continue;
        onSignal(f->a, f->b.left(4), f->b.mid(4));
        // A frame may have ended the window's connection.
        if (CSk_Phone->state() != QAbstractSocket::ConnectedState) return;
    }
    if (m_reader->failed()) {
        // A stream that no longer splits into frames cannot be trusted past this point.
        CSk_Phone->abort();
    }
}

void TFmMyQdPhone::onSignal(const QString& a, const QString& verb, const QString& b) {
    const auto talk = [this] {
        SwitchAudio(0);
        SBtn_Call->setEnabled(false);
        SBtn_Reply->setEnabled(false);
    };
    if (verb == u"BUSY") {
        setStatus(u'[' + b + u8("]忙，请稍候再呼叫！"));
        PlayPhoneSound(u8(phonetext::ToneBusy), ToneLooped);
    } else if (verb == u"OFFD") {
        // The relay removed the call before telling us. Hanging up there again could only end a
        // new call the partner placed at once (calling during a call hangs up, then calls).
        hangUp(false);
        setStatus(u8(phonetext::PartnerHungUp));
        setCallState(Idle);
        PlayPhoneSound(u8(phonetext::ToneHungUp), ToneOnce);
    } else if (verb == u"REPY") {
        talk();
        setStatus(u'[' + b + u8("]已接听,通话中"));
        setCallState(Talking);
        resetCallTime();
        PlayPhoneSound(u8(phonetext::ToneConnected), ToneOnce);
    } else if (verb == u"REPE") {
        setStatus(u8("接听[") + a + u8("]失败"));
        // There is no call to talk in: the window is free for the next invitation.
        setCallState(Idle);
        TimerCon->stop();
        Lbl_Time->hide();
        PlayPhoneSound(u8(phonetext::ToneHungUp), ToneOnce);
    } else if (verb == u"REPO") {
        if (b == ownName()) {
            talk();
            setStatus(u8("接听[") + a + u8("]成功,通话中"));
            TimerCon->start();
            resetCallTime();
            PlayPhoneSound(u8(phonetext::ToneConnected), ToneOnce);
        } else {
            hangUp();
            setStatus(u8(phonetext::AnswerOdd));
            setCallState(Idle);
            PlayPhoneSound(u8(phonetext::ToneFault), ToneOnce);
        }
    } else if (verb == u"CALL") {
        Lbl_YouInfo->setText(a);
        SBtn_Call->setEnabled(false);
        SBtn_Reply->setEnabled(true);
        setStatus(u'[' + a + u8("]重新呼叫通话，请接听！"));
        PlayPhoneSound(u8(phonetext::ToneIncoming), ToneLooped);
    } else if (verb == u"CALO") {
        if (a == ownName()) {
            setStatus(u8("呼叫[") + b + u8("]中，请等待！"));
            setCallState(Invited);
            SBtn_Call->setEnabled(false);
            SBtn_Reply->setEnabled(false);
            PlayPhoneSound(u8(phonetext::ToneOutgoing), ToneLooped);
        } else {
            hangUp();
            setStatus(u8(phonetext::CallOdd));
            setCallState(Idle);
            PlayPhoneSound(u8(phonetext::ToneFault), ToneOnce);
        }
    }
}

// ---- Audio ----

void TFmMyQdPhone::SwitchAudio(int mode) {
    if (mode == 0) {
        if (!m_input->isActive() || !m_output->isActive()) {
            const bool opened = m_output->start() && m_input->start();
            if (!opened) {
                m_input->stop();
                m_output->stop();
                setStatus(u8(phonetext::AudioFailed));
                SBtn_CloseACM->setChecked(true);
                return;
            }
        }
        Sbtn_OpenAcMD->setChecked(true);
    } else if (mode == 1) {
        m_output->stop();
        m_input->stop();
        SBtn_CloseACM->setChecked(true);
    }
}

bool TFmMyQdPhone::audioOpen() const {
    return m_input->isActive() && m_output->isActive();
}

void TFmMyQdPhone::onChunk(const QByteArray& pcm) {
    if (CallState() == Idle || CSk_Phone->state() != QAbstractSocket::ConnectedState) return;
    const QByteArray frame = RelayFrame::audio(pcm);
    if (frame.isEmpty() || !writeFrame(frame)) setStatus(u8(phonetext::SendFailed));
}

// ---- Tones and the call timer ----

bool TFmMyQdPhone::PlayPhoneSound(const QString& name, int kind) {
    if (kind == ToneStop) {
        if (m_tone->position() > 0) m_tone->stop();
        PlayerTag = 0;
        return true;
    }
    const QString file =
        m_dm.dmNormal().AppDir + QStringLiteral("/sound/phone/") + name + QStringLiteral(".mp3");
    if (!QFileInfo(file).isFile()) return false;
    PlayerTag = kind;
    m_lastTone = file;
    return m_tone->play(file);
}

void TFmMyQdPhone::resetCallTime() {
    CallSeconds = 0;
}

QString TFmMyQdPhone::CallTimeText(int seconds) {
    if (seconds % 60 == 0) return QString::number(seconds) + u8("秒");
    return QString::number(seconds / 60) + u8("分") + QString::number(seconds % 60) + u8("秒");
}

void TFmMyQdPhone::TimerConTimer() {
    if (Lbl_Time->isHidden()) Lbl_Time->show();
    ++CallSeconds;
    Lbl_Time->setText(CallTimeText(CallSeconds));
    if (PlayerTag == ToneLooped && m_tone->stoppedAtEnd()) {
        m_tone->play(m_lastTone);
    }
}
