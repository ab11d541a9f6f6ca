// MessagePopup: the plain notice of an incoming line, caption "内部消息", shown near the bottom
// right of the screen without taking the focus. It shows the counter line "(n)>>> body" and the
// lines received so far, and its "回复" opens the message window on the sender. Closing hides it;
// the message window keeps it for the run.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class MessagePopup : public QWidget {
    Q_OBJECT
public:
    explicit MessagePopup(QWidget* parent = nullptr);

    QString ReplyTo;
    int SlideMs = 200;
    int Count = 0;
    // The reply: the message window shown on the sender.
    std::function<void(const QString& name)> reply;

    // Counts the line and shows its body and the line with a stamp under it.
    void addLine(const QString& sender, const QString& body, const QString& line, const QString& stamp);
    // Shown at the bottom right of the screen, without the focus.
    void showNotice();

    QLabel* Lbl_Count;
    QPlainTextEdit* Memo_Msg;
    QPushButton* SBtn_Reply;
    QPushButton* SBtn_Close;
};
