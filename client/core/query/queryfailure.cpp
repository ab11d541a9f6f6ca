#include "query/queryfailure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>

#include "query/clientcoremessages.h"

Q_LOGGING_CATEGORY(lcClientSql, "ordix.sql", QtWarningMsg)

namespace {

// A refusal or a rejected value the server wrote for the user (a missing right, an empty field)
// rather than for the log: Chinese words and no English phrase, since a technical message may
// quote a Chinese name (a path, a column) inside English. Other classes carry the database's or
// the file system's words.
bool serverWroteForTheUser(const WireError& error) {
    if (error.errorClass() != WireError::Class::Refused && error.errorClass() != WireError::Class::BadRequest)
        return false;
    static const QRegularExpression englishPhrase(QStringLiteral("[A-Za-z]+\\s+[A-Za-z]+"));
    const QString message = error.message();
    const bool chinese =
        std::any_of(message.begin(), message.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
    return chinese && !message.contains(englishPhrase);
}

// Whether the user was told of a lost connection in the action under way.
class LostConnectionNotice : public QObject {
public:
    static LostConnectionNotice& instance() {
        static QPointer<LostConnectionNotice> notice;
        if (!notice) notice = new LostConnectionNotice(QCoreApplication::instance());
        return *notice;
    }

    // True when the box is to be shown now; the calls after it in the same action are quiet.
    bool takeTurn() {
        if (m_told) return false;
        m_told = true;
        ++m_action;
        return true;
    }
    // The box was closed: from here on the action ends when control is back in the event loop it
    // ran from (an object deleted later goes exactly then: not in a dialog the action opened), or
    // with the user's next key or click.
    void boxClosed() {
        if (!m_told) return;
        QCoreApplication::instance()->installEventFilter(this);
        auto* actionEnd = new QObject;
        connect(actionEnd, &QObject::destroyed, this, [this, action = m_action] {
            if (action == m_action) over();
        });
        actionEnd->deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
                if (event->spontaneous()) over();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit LostConnectionNotice(QObject* parent) : QObject(parent) {}

    void over() {
        m_told = false;
        QCoreApplication::instance()->removeEventFilter(this);
    }

    bool m_told = false;
    int m_action = 0;
};

}  // namespace

const ui::MessageText* QueryFailure::causeText(const WireError& error) {
    switch (error.errorClass()) {
        case WireError::Class::Transport:
        case WireError::Class::Timeout:
            return &client::msg::LostConnection;
        case WireError::Class::NotLoggedIn:
            return &client::msg::SessionEnded;
        case WireError::Class::Storage:
            return &client::msg::ServerStorageFailed;
        case WireError::Class::Maintenance:
            return &client::msg::ServerInMaintenance;
        default:
            return nullptr;
    }
}

const ui::MessageText& QueryFailure::classText(const WireError& error) {
    if (const ui::MessageText* cause = causeText(error)) return *cause;
    switch (error.errorClass()) {
        case WireError::Class::Refused:
            return client::msg::ServerRefused;
        case WireError::Class::BadRequest:
            return client::msg::ServerBadRequest;
        case WireError::Class::File:
            return client::msg::ServerFileFailed;
        case WireError::Class::NothingChanged:
            return client::msg::ServerNothingChanged;
        default:
            return client::msg::ServerSqlFailed;
    }
}

const ui::MessageText& QueryFailure::siteText(const WireError& error, const ui::MessageText& site) {
    const ui::MessageText* cause = causeText(error);
    return cause ? *cause : site;
}

void QueryFailure::log(const WireError& error) {
    qCWarning(lcClientSql).noquote() << "call failed:" << QString::fromUtf8(error.what());
}

QString QueryFailure::userText(const WireError& error) {
    log(error);
    if (serverWroteForTheUser(error)) return error.message();
    return ui::Dialogs::format(classText(error), {});
}

void QueryFailure::showLostConnection(QWidget* parent) {
    LostConnectionNotice& notice = LostConnectionNotice::instance();
    if (!notice.takeTurn()) return;
    ui::Dialogs::show(parent, client::msg::LostConnection);
    notice.boxClosed();
}

void QueryFailure::showText(const ui::MessageText& text, const QStringList& args, QWidget* parent) {
    if (&text == &client::msg::LostConnection) return showLostConnection(parent);
    ui::Dialogs::show(parent, text, args);
}

void QueryFailure::show(const WireError& error, const ui::MessageText* site, QWidget* parent) {
    log(error);
    if (error.isConnectionLost()) return showLostConnection(parent);
    if (const ui::MessageText* cause = causeText(error)) return ui::Dialogs::show(parent, *cause);
    if (site) return ui::Dialogs::show(parent, *site);
    if (serverWroteForTheUser(error))
        return ui::Dialogs::show(parent, client::msg::ServerError, {error.message()});
    ui::Dialogs::show(parent, classText(error));
}

bool QueryFailure::guard(const std::function<void()>& work, const ui::MessageText* site, QWidget* parent) {
    try {
        work();
        return true;
    } catch (const WireError& e) {
        show(e, site, parent);
        return false;
    }
}
