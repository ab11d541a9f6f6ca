#include "query/queryfailure.h"

#include <QLoggingCategory>

#include "query/clientcoremessages.h"

Q_LOGGING_CATEGORY(lcClientSql, "ordix.sql", QtWarningMsg)

void QueryFailure::show(const WireError& error, const ui::MessageText* site, QWidget* parent) {
    qCWarning(lcClientSql).noquote() << "call failed:" << QString::fromUtf8(error.what());
    if (error.isConnectionLost()) return ui::Dialogs::show(parent, client::msg::LostConnection);
    if (site) return ui::Dialogs::show(parent, *site);
    ui::Dialogs::show(parent, client::msg::ServerError, {error.message()});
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
