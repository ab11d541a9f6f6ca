// TFmMyQdPhone ("Morvane语音通V1.0"): the client's voice-call window, a small borderless window on
// top of the others, dragged by its background. It places and answers one-to-one calls through the
// voice relay at the settings' server address and phone port, streams the microphone to the partner
// and plays what the partner streams back, and signals each step with a tone.
//
// One window per session while it is open: TdmNormal::ShowVoiceCall makes it on first use and hands
// it every request (offerCall); closing frees it, and the next request makes a new one.
//
// State (CallState, the hidden label Lbl_statinfo): "SDBY" idle, "CALL" placing a call, "CALO" the
// relay holds the call and the callee is being invited, "REPC" an invitation rings here, "REPY" in
// conversation. Lbl_YouInfo holds the partner's name ("对方名称" while none is chosen).
//
// Relay frames (relayframe.h): the token frame of the login's session first (the relay reads
// nothing before it), then signalling "QD%@P" + A + "@U" + verb + B + "$&%@" and audio frames that
// carry their PCM length. Received bytes are cut into frames by RelayFrameReader, so frames merged
// or split by the network are each handled once and whole. Frames go out only on a connected
// socket: CALL and REPY asked for before that are sent by state once it connects, OFFD is dropped
// (there is no call in the relay to end), and audio goes out only while in a call.
//
// Sound comes from a VoiceAudio (voiceaudio.h); tones are sound/phone/<name>.mp3 of the program's
// folder, and a missing one is silence. Everything runs on the user-interface thread.
#pragma once

#include <QWidget>
#include <memory>

#include "dm/voicecallwindow.h"

class QAbstractButton;
class QLabel;
class QTcpSocket;
class QTimer;
class QToolButton;
class RelayFrameReader;
class TDM;
class TonePlayer;
class VoiceAudio;
class VoiceInput;
class VoiceOutput;

class TFmMyQdPhone : public QWidget, public VoiceCallWindow {
    Q_OBJECT
public:
    static inline const QString Idle = QStringLiteral("SDBY");
    static inline const QString Calling = QStringLiteral("CALL");
    static inline const QString Invited = QStringLiteral("CALO");
    static inline const QString Ringing = QStringLiteral("REPC");
    static inline const QString Talking = QStringLiteral("REPY");

    // Tone kinds of PlayPhoneSound.
    enum ToneKind { ToneOnce = 1, ToneLooped = 2, ToneStop = 3 };

    TFmMyQdPhone(TDM& dm, std::shared_ptr<VoiceAudio> audio, QWidget* parent = nullptr);
    ~TFmMyQdPhone() override;

    // VoiceCallWindow: while idle, the peer becomes the partner and the state the call state; a
    // ringing invitation rings, a call to place is placed when the window is already on screen
    // (its first showing places it otherwise).
    void offerCall(const QString& peer, const QString& state) override;

    QString CallState() const;
    QString partner() const;
    QString ownName() const;

    // Places the call or rings the invitation that the state asks for (run on each showing).
    void StartPendingCall();
    // The buttons.
    void SBtn_CallClick();
    void SBtn_ReplyClick();
    void SBtn_OffClick();
    void SBtn_CloseClick();
    void Lbl_YouInfoClick();
    // 0 opens the microphone and the loudspeaker, 1 closes both.
    void SwitchAudio(int mode);
    bool audioOpen() const;
    // Plays sound/phone/<name>.mp3 of the program's folder: kinds 0 and 1 once, 2 looped (the call
    // timer restarts it), 3 stops the tone. False when nothing could be played (kind 3: true).
    bool PlayPhoneSound(const QString& name, int kind);
    void TimerConTimer();
    // The call time as Lbl_Time shows it: whole minutes read as seconds only ("60秒", "120秒").
    static QString CallTimeText(int seconds);

    // The tone's tag: 2 while a looped tone is on.
    int PlayerTag = 0;
    // Seconds counted by the call timer (the tag of Lbl_Time).
    int CallSeconds = 0;

    QLabel* Lbl_Title;
    QLabel* Lbl_statinfo;
    QLabel* Lbl_MyInfo;
    QLabel* Lbl_YouInfo;
    QLabel* Img_You;
    QLabel* Lbl_LBinfo;
    QLabel* Lbl_Time;
    QToolButton* RBmpBtn_You;
    QToolButton *SBtn_Call, *SBtn_Reply, *SBtn_Off, *SBtn_Close;
    QToolButton *Sbtn_OpenAcMD, *SBtn_CloseACM;
    QTcpSocket* CSk_Phone;
    QTimer* TimerCon;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void setCallState(const QString& state);
    void setStatus(const QString& text);
    // Sends the frame when connected; otherwise connects, and the state's frame goes on connection.
    void sendOrConnect(const QByteArray& frame);
    bool writeFrame(const QByteArray& frame);
    // Sends OFFD (unless the partner's OFFD is being answered), closes the sound, goes idle.
    void hangUp(bool tellRelay = true);
    void ring(const QString& tone);
    void resetCallTime();
    void sendChat(const QString& text);
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onSocketError();
    void onSignal(const QString& a, const QString& verb, const QString& b);
    void onChunk(const QByteArray& pcm);
    QByteArray callFrame() const;
    QByteArray answerFrame() const;

    TDM& m_dm;
    std::shared_ptr<VoiceAudio> m_audio;
    std::unique_ptr<VoiceInput> m_input;
    std::unique_ptr<VoiceOutput> m_output;
    std::unique_ptr<TonePlayer> m_tone;
    std::unique_ptr<RelayFrameReader> m_reader;
    QString m_host;
    quint16 m_port = 0;
    QString m_lastTone;
    QPoint m_dragFrom;
};
