// TFmMyQDMSG ("消息通"): the session's instant-message window. One per TdmNormal, made hidden by
// SendMessageToUsers and kept until the shared data module goes. It holds one connection to the
// message relay at the settings' server address and chat port, announces the login user there,
// lists who is online, sends typed and programmatic messages and shows every received line in the
// pop-up notice with a tone or read aloud; a message the relay could not deliver becomes a note.
//
// Relay frames (relayframe.h): the token frame of the login's session first (the relay reads
// nothing before it), then F on connecting, L for the online list, S for a message and for the
// keep-alive (a message to oneself with the body "Con&&nected"). Bodies are coded with the string
// codec under the chat key of Settings.ini. The relay's frames are cut from the byte stream by
// RelayFrameReader, so frames that arrive together or in pieces are each handled once and whole.
//
// Recipients are comma lists in which every item is followed by ",": ids in Edt_GetID, names in
// LBl_getUse. User list items: caption the user name, Qt::UserRole the user id, column 1 the state
// "在线"/"离线", the shared picture index under UserLists::ImageIndexRole (22 online, 61 offline,
// 116 online more than once or not in the list) and the connection count under CountRole.
//
// Timers (MessageTiming): Timer_AutoCon reconnects while not connected, Timer_AskSer sends the
// keep-alive once KeepAliveMinutes passed without a frame, Timer_ReFSer drops the connection when
// nothing came back in time. Everything runs on the user-interface thread.
#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "dm/messagewindow.h"
#include "messagetiming.h"
#include "stringcodec.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTcpSocket;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class RelayFrame;
class RelayFrameReader;
class TDM;
class TFmMyRemdFm;

class TFmMyQDMSG : public QWidget, public MessageWindow {
    Q_OBJECT
public:
    static constexpr int OnlineImage = 22, OfflineImage = 61, RepeatedImage = 116;
    static constexpr int CountRole = 0x0100 + 3;  // Qt::UserRole + 3
    static inline const QString KeepAliveBody = QStringLiteral("Con&&nected");
    static inline const QString VoiceInvitation = QString::fromUtf8("呼叫语音通话");

    explicit TFmMyQDMSG(TDM& dm, MessageTiming timing = {}, QWidget* parent = nullptr);
    ~TFmMyQDMSG() override;

    // MessageWindow
    QWidget* widget() override { return this; }
    void SendMessageToUsers(const QString& text, const QString& names, int userId, int mode) override;

    int UserId = 0;
    QString UserName;
    QString ServerHost;
    QString ServerChatPort;
    QDateTime LastReceived;
    // 1 until the first showing has connected and filled the lists.
    int Tag = 1;

    // The online list from the relay's id and name lists: mode 0 marks the listed users online in
    // the full list, mode 1 lists only them.
    void ShowOnlineUsers(const QString& ids, const QString& names, int mode);
    // The line in the pop-up notice, with the tone or read aloud.
    void ShowMessagePopup(const QString& line, int slideMs = 200);
    // "[name] 最后登录时间：... 登陆IP:... MAC:..." of a user; empty without a row; nothing when
    // the query failed.
    std::optional<QString> UserLoginInfo(qint64 userId);

    // A message sent hidden (mode -2) for a window of this library that tells its user itself
    // when it was not sent (the notice's replies): true when it went to the relay. Nothing else
    // says so; sendFailure() holds why not.
    bool sendQuietly(const QString& text, const QString& names);
    // Why the last send did not go out, in the user's words; empty after a send that went out.
    QString sendFailure() const { return m_sendFailure; }

    // The window's commands, as the buttons and the menu run them. The send is true when the
    // message went to the relay.
    void Sbtn_ConnectClick();
    void SBtn_DisConClick();
    bool SBtn_SendClick();
    void SBtn_FreshUseLitClick();
    void RBmpBtn_PhoneClick();
    void CHB_OlyShowOClick();
    void Timer_AskSerTimer();
    void Timer_ReFSerTimer();
    void Timer_AutoConTimer();

    bool isConnected() const;
    bool disconnected() const { return m_disconnected; }
    int connectAttempts() const { return m_connectAttempts; }
    int lineCounter() const { return m_lineCounter; }
    QString keepAliveState() const;
    // The pop-up notice while it exists.
    TFmMyRemdFm* popup() const;

    QTcpSocket* ClSoc_Qd;
    QLabel* Lbl_Title;
    QLabel* Lbl_LBinfo;
    QPlainTextEdit* Memo_Main;
    QTreeWidget* LV_User;
    QComboBox* CBB_Msg;
    QPushButton* SBtn_Send;
    QLineEdit *Edt_SenderID, *Edt_sendName, *Edt_GetID, *Edt_AskSer;
    QLabel* LBl_getUse;
    QList<QLabel*> QuickReplies;  // Lbl_sd, Lbl_hd, Lbl_lj, Lbl_xx, Lbl_byx, Lbl_qsd
    QCheckBox* CHB_OlyShowO;
    QToolButton *Sbtn_SelAll, *Sbtn_UnSelAll, *Sbtn_Connect, *SBtn_DisCon, *SBtn_FreshUseLit, *SBtn_Oper;
    QFrame* Pnl_QdPhoneU;
    QLabel* Lbl_TUID;
    QToolButton* RBmpBtn_Phone;
    QFrame* Pnl_Set;
    QCheckBox *ChB_RemSound, *CHb_AutozNote, *Chb_NotRemLogOrOut;
    QRadioButton *Rbtn_SoundS, *Rbtn_SoundC;
    QMenu* PMN_Menu;
    QTimer *Timer_AutoCon, *Timer_AskSer, *Timer_ReFSer;
    // The tag of CHb_AutozNote: 1 while the next undelivered report is the caller's own concern.
    int AutozNoteTag = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void restoreOptions();
    void firstShowing();
    void onConnected();
    void onReadyRead();
    void onSocketError();
    void onDisconnected();
    void handleFrame(const RelayFrame& frame);
    void handleMessage(const QString& a, const QString& b);
    void handleList(char kind, const QString& a, const QString& b, const QString& who);
    void handleUndelivered(const QString& a, const QString& b);
    // Writes a whole frame; false when not connected or the write failed.
    bool writeFrame(const QByteArray& frame);
    bool sendList();
    bool failSend(const char* logLine, const QString& reason);
    // The ticked users that no longer exist (deleted meanwhile): refused by name, the list refreshed.
    bool refuseGoneRecipients(const QString& ids);
    void log(const QString& line);
    QString stamp() const;
    QDateTime now() const;
    void hideAndForget();
    // The enabled users named in the comma list, each found one put in front: ids and names.
    bool resolveNames(const QString& names, QString& ids, QString& foundNames);
    void setItemState(QTreeWidgetItem& item, int image, bool online, int count);

    TDM& m_dm;
    MessageTiming m_timing;
    StringCodec m_codec;
    QByteArray m_chatKey;
    std::unique_ptr<RelayFrameReader> m_reader;
    // Made on the first line; a system close of the notice frees it and clears this.
    QPointer<TFmMyRemdFm> m_popup;
    bool m_disconnected = true;
    int m_connectAttempts = 0;
    int m_lineCounter = 0;
    int m_newItemImage = OnlineImage;
    bool m_listFilled = false;
    // A send whose recipients the caller resolved: the check marks are not read again.
    bool m_fixedRecipients = false;
    // A hidden send whose caller tells the user about a failure itself.
    bool m_quietSend = false;
    // A send of mode -2 or -3 (nobody looks at this window).
    bool m_hiddenSend = false;
    // The last send was refused for users deleted meanwhile (the list is refreshed since).
    bool m_recipientsGone = false;
    bool m_resendingToAll = false;
    QString m_sendFailure;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};
