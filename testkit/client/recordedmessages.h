// The instant messages a window under test sends, kept in a list the test owns instead of sent:
// recordMessages() replaces the message window the data module makes ("SendMessageToUsers").
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "dm/messagewindow.h"
#include "dm/tdm.h"
#include "registry/windowregistry.h"

namespace testkit {

struct SentMessage {
    QString text, names;
    int userId = 0;
    int mode = 0;
};

class RecordedMessages : public QWidget, public MessageWindow {
public:
    explicit RecordedMessages(QList<SentMessage>& sent) : m_sent(sent) {}
    QWidget* widget() override { return this; }
    void SendMessageToUsers(const QString& text, const QString& names, int userId, int mode) override {
        m_sent.append({text, names, userId, mode});
    }

private:
    QList<SentMessage>& m_sent;
};

// From now on the message window `dm` makes keeps what it is asked to send in `sent`, which must
// outlive the window.
inline void recordMessages(TDM& dm, QList<SentMessage>& sent) {
    dm.windows().addToolWindow(
        QStringLiteral("SendMessageToUsers"),
        [&sent](TDM&, const ModuleContext&) -> QWidget* { return new RecordedMessages(sent); });
}

}  // namespace testkit
