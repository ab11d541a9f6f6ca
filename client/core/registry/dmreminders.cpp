// TdmNormal::EditTimedReminder: the reminder editor is a tool window registered under
// "EditTimedReminder". It gets the text, date and time, the reminder id (toolRecordId), the record
// id and the table code in the context's named fields; it hands back the id of the reminder it
// saved as its result (ToolResult::resultId) when it closes with OK. Defined here because the
// window registry sits in this folder.
#include <QDialog>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "registry/moduledispatcher.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"

int TdmNormal::EditTimedReminder(const QString& text, int reminderId, qint64 recordId, int tableCode,
                                 const QTime& time, const QDate& date, QWidget* parent) {
    if (!m_dataModule) return -1;
    const ModuleWindowFactory* make = m_dataModule->windows().toolWindow(tool::EditTimedReminder);
    if (!make) {
        ModuleDispatcher::notProvided(false, parent);
        return -1;
    }
    ModuleContext c;
    c.userName = m_dataModule->CurrentUserName;
    c.recordId = recordId;
    c.tableCode = tableCode;
    c.text = text;
    c.date = date;
    c.time = time;
    c.toolRecordId = reminderId;
    std::unique_ptr<QWidget> window((*make)(*m_dataModule, c));
    auto* editor = qobject_cast<QDialog*>(window.get());
    if (!editor) return -1;
    if (m_dataModule->dispatcher().runModal)
        m_dataModule->dispatcher().runModal(*editor);
    else
        editor->exec();
    if (editor->result() != QDialog::Accepted) return -1;
    const auto* result = dynamic_cast<const ToolResult*>(editor);
    return result ? int(result->resultId()) : -1;
}
