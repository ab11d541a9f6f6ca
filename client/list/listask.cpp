#include "listask.h"

#include <QMessageBox>

namespace list {

bool askNoDefault(QWidget* parent, const ui::MessageText& m, const QStringList& args) {
    const QString caption = QString::fromUtf8(m.caption), text = ui::Dialogs::format(m, args);
    if (const auto answer =
            ui::Dialogs::recorded(ui::MessageKind::Question, caption, text, QString::fromLatin1(m.id)))
        return *answer;
    auto box = ui::Dialogs::makeBox(parent, ui::MessageKind::Question, caption, text);
    box->setDefaultButton(QMessageBox::No);
    return box->exec() == QMessageBox::Yes;
}

}  // namespace list
