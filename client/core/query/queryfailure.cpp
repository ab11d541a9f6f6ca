#include "query/queryfailure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>

#include "query/clientcoremessages.h"

Q_LOGGING_CATEGORY(lcClientSql, "ordix.sql", QtWarningMsg)

namespace {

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

void QueryFailure::showLostConnection(QWidget* parent) {
    LostConnectionNotice& notice = LostConnectionNotice::instance();
    if (!notice.takeTurn()) return;
    ui::Dialogs::show(parent, client::msg::LostConnection);
    notice.boxClosed();
}

void QueryFailure::show(const WireError& error, const ui::MessageText* site, QWidget* parent) {
    qCWarning(lcClientSql).noquote() << "call failed:" << QString::fromUtf8(error.what());
    if (error.isConnectionLost()) return showLostConnection(parent);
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
