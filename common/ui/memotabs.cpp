#include "memotabs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

// Sees every widget polished and every key pressed in the application.
class MemoTabs : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::KeyPress) return false;
        auto* plain = qobject_cast<QPlainTextEdit*>(watched);
        auto* rich = plain ? nullptr : qobject_cast<QTextEdit*>(watched);
        if (!plain && !rich) return false;
        if (type == QEvent::Polish) {
            if (plain) plain->setTabChangesFocus(true);
            if (rich) rich->setTabChangesFocus(true);
            return false;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier) return false;
        if (plain ? plain->isReadOnly() : rich->isReadOnly()) return false;
        if (plain)
            plain->insertPlainText(QStringLiteral("\t"));
        else
            rich->insertPlainText(QStringLiteral("\t"));
        return true;
    }
};

}  // namespace

void tabLeavesEveryMemo() {
    auto* app = QCoreApplication::instance();
    app->installEventFilter(new MemoTabs(app));
}

}  // namespace ui
