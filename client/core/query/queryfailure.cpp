#include "query/queryfailure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>

#include "query/clientcoremessages.h"
#include "query/recordids.h"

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

// The failures of the server's state the user was told of in the action under way: each is said
// once, however many of the action's calls meet it.
class CauseNotice : public QObject {
public:
    static CauseNotice& instance() {
        static QPointer<CauseNotice> notice;
        if (!notice) notice = new CauseNotice(QCoreApplication::instance());
        return *notice;
    }

    // True when the box of `cause` is to be shown now; the calls after it in the same action are quiet.
    bool takeTurn(const ui::MessageText* cause) {
        if (m_told.contains(cause)) return false;
        m_told.append(cause);
        ++m_action;
        return true;
    }
    // The box was closed: from here on the action ends when control is back in the event loop it
    // ran from (an object deleted later goes exactly then: not in a dialog the action opened), or
    // with the user's next key or click.
    void boxClosed() {
        if (m_told.isEmpty()) return;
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
    explicit CauseNotice(QObject* parent) : QObject(parent) {}

    void over() {
        m_told.clear();
        QCoreApplication::instance()->removeEventFilter(this);
    }

    QList<const ui::MessageText*> m_told;
    int m_action = 0;
};

// Shows the box of a failure of the server's state, once per user action as above.
void tellCause(const ui::MessageText& cause, QWidget* parent) {
    CauseNotice& notice = CauseNotice::instance();
    if (!notice.takeTurn(&cause)) return;
    ui::Dialogs::show(parent, cause);
    notice.boxClosed();
}

}  // namespace

const ui::MessageText* QueryFailure::causeText(const WireError& error) {
    switch (error.errorClass()) {
        case WireError::Class::Transport:
        case WireError::Class::Timeout:
            return error.unsettledBatch() ? &client::msg::BatchUnsettled : &client::msg::LostConnection;
        case WireError::Class::EarlierStored:
            return &client::msg::EarlierBatchStored;
        case WireError::Class::EarlierUnknown:
            return &client::msg::EarlierBatchUnknown;
        case WireError::Class::EarlierOtherStored:
            return &client::msg::EarlierOtherBatchStored;
        case WireError::Class::NotLoggedIn:
            return &client::msg::SessionEnded;
        case WireError::Class::Storage:
            return &client::msg::ServerStorageFailed;
        case WireError::Class::Unreadable:
            return &client::msg::ServerStorageUnreadable;
        case WireError::Class::Maintenance:
            return &client::msg::ServerInMaintenance;
        case WireError::Class::Busy:
            return &client::msg::ServerBusy;
        default:
            return nullptr;
    }
}

bool QueryFailure::isCauseText(const ui::MessageText& text) {
    for (const ui::MessageText* cause :
         {&client::msg::LostConnection, &client::msg::BatchUnsettled, &client::msg::EarlierBatchStored,
          &client::msg::EarlierBatchUnknown, &client::msg::EarlierOtherBatchStored,
          &client::msg::SessionEnded, &client::msg::ServerStorageFailed,
          &client::msg::ServerStorageUnreadable, &client::msg::ServerInMaintenance, &client::msg::ServerBusy})
        if (&text == cause) return true;
    return false;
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

QString QueryFailure::serverWords(const WireError& error) {
    return serverWroteForTheUser(error) ? error.message() : QString();
}

QString QueryFailure::userText(const WireError& error) {
    log(error);
    if (serverWroteForTheUser(error)) return error.message();
    return ui::Dialogs::format(classText(error), {});
}

void QueryFailure::showLostConnection(QWidget* parent) {
    tellCause(client::msg::LostConnection, parent);
}

void QueryFailure::showText(const ui::MessageText& text, const QStringList& args, QWidget* parent) {
    if (args.isEmpty() && isCauseText(text)) return tellCause(text, parent);
    ui::Dialogs::show(parent, text, args);
}

void QueryFailure::show(const WireError& error, const ui::MessageText* site, QWidget* parent) {
    if (site && RecordIds::isDrawFailure(error)) {
        const auto [text, args] = RecordIds::failureText(error, *site);
        return showText(*text, args, parent);
    }
    log(error);
    if (const ui::MessageText* cause = causeText(error)) return tellCause(*cause, parent);
    if (site) return ui::Dialogs::show(parent, *site);
    if (serverWroteForTheUser(error))
        return ui::Dialogs::show(parent, client::msg::ServerError, {error.message()});
    ui::Dialogs::show(parent, classText(error));
}

void QueryFailure::showCause(const WireError& error, QWidget* parent) {
    log(error);
    if (const ui::MessageText* cause = causeText(error)) tellCause(*cause, parent);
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
