// TFmMyRemdFm ("内部消息"): the small notice that slides up near the bottom-right corner when a
// line arrives, so the user sees it and can answer with one click without opening the message
// window. The session's message window (TFmMyQDMSG) makes it on the first line, fills it for every
// line and owns it; the notice only shows, replies through its owner (sendReply) and remembers
// where the user left it. A reply that did not go out says so in the notice and is kept.
//
// Fixed pixels: 262 × 161, frameless and on top, the background picture Img_bg under everything
// (drawn here, no file). The counter of lines shown since the notice was made is Lbl_Remdinfo's tag
// (RemdinfoTag); the label itself stays hidden. Positions are screen pixels of the top-left corner;
// the close button stores them as decimal text in the per-user values "qdmsgrl" and "qdmsgrt".
//
// A reply goes to ReplyToName, the sender of the last line. A line without a sender leaves the
// name empty, and an empty name would reach every listed user, so then the replies send nothing.
// The close button only hides; a close from the system (Alt+F4) frees the notice (systemClosed
// first, so the owner forgets it at once and the next line counts from 1 again).
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPropertyAnimation;
class QToolButton;
class TDM;

class TFmMyRemdFm : public QWidget {
    Q_OBJECT
public:
    static constexpr int FormWidth = 262, FormHeight = 161;
    static inline const QString PresetReply = QString::fromUtf8("请录入回复内容");

    explicit TFmMyRemdFm(TDM& dm, QWidget* parent = nullptr);
    ~TFmMyRemdFm() override;

    // The place of the first showing: the stored one when both values are numbers and the point
    // lies on one of the screens; otherwise the bottom-right corner of the primary screen
    // (its width − 263, its height − 200).
    static QPoint plannedPosition(const QString& storedLeft, const QString& storedTop,
                                  const QList<QRect>& screens, const QRect& primary);

    QString ReplyToName;
    int SlideInTime = 200;  // milliseconds
    int RemdinfoTag = 0;    // lines shown since the notice was made

    // The line counted: the hidden counter label, the memo with the line, "----------------" and
    // the stamp (as "yyyy-MM-dd hh:mm") under it.
    void showLine(const QString& sender, const QString& body, const QString& line, const QString& stamp);
    // At the planned position, sliding up from below over SlideInTime where the platform can move
    // windows; shown at once where it cannot (offscreen, Wayland) or for a time of 0.
    void ShowAnimated();
    // A quick reply or the free reply's text to ReplyToName, appended to the memo as " [回复:name]:"
    // when it went out. One that did not go out is appended as " [未发送:name]:" with the reason,
    // and its text is the free reply's preset until a reply to that name goes out. False (and
    // nothing sent or appended) without a name or with a blank text, and when it did not go out.
    bool reply(const QString& text);
    // The reply to ReplyToName that did not go out; empty when none.
    QString unsentReply() const;

    void SBtn_CloseClick();
    void SBtn_OpenMsgClick();
    void Lbl_reMsgClick();

    // The free reply's input box; empty: a QInputDialog. Nothing: cancelled.
    std::function<std::optional<QString>(const QString& preset)> askReply;
    // Sends a reply; the reason it did not go out, empty when it went. The message window that owns
    // the notice sets it; empty: through TdmNormal::SendMessageToUsers, which tells the user itself.
    std::function<QString(const QString& text, const QString& to)> sendReply;

    QLabel* Img_bg;
    QLabel* Lbl_Remdinfo;
    QToolButton* SBtn_Close;
    QPlainTextEdit* MemMain;
    QLabel* Label1;
    QLabel *Lbl_sd, *Lbl_hd, *Lbl_lj, *Lbl_qsd, *Lbl_xx, *Lbl_byx;
    QLabel* Lbl_reMsg;
    QToolButton* SBtn_OpenMsg;

Q_SIGNALS:
    // A close from the system, before the notice goes.
    void systemClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    bool dragEvent(QEvent* event);
    void finishSlide();

    TDM& m_dm;
    QPoint m_planned;
    QPropertyAnimation* m_slide = nullptr;
    std::optional<QPoint> m_dragOffset;
    QList<QLabel*> m_quickReplies;
    struct Unsent {
        QString to, text;
    } m_unsent;
};
