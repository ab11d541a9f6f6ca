#include "query/queryfailure.h"

#include <QLoggingCategory>

#include "query/clientcoremessages.h"

Q_LOGGING_CATEGORY(lcClientSql, "ordix.sql", QtWarningMsg)

namespace {

// A refusal the server wrote for the user (a missing right) rather than for the log.
bool refusalForTheUser(const QString& message) {
    for (const QChar c : message)
        if (c.unicode() >= 0x2E80) return true;
    return false;
}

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

void QueryFailure::show(const WireError& error, const ui::MessageText* site, QWidget* parent) {
    qCWarning(lcClientSql).noquote() << "call failed:" << QString::fromUtf8(error.what());
    if (const ui::MessageText* cause = causeText(error)) return ui::Dialogs::show(parent, *cause);
    if (site) return ui::Dialogs::show(parent, *site);
    if (error.errorClass() == WireError::Class::Refused && refusalForTheUser(error.message()))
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
