// The openers of the custom-field caption editor and the combined query: both registered by the
// custom-query library under the opener's name, made for one use, run modally and released.
// The combined query hands back its condition and rows as its result (ToolResult), as this folder
// knows none of the library's classes.
#include <QDialog>
#include <QPointer>
#include <memory>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "registry/moduledispatcher.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"

namespace {

// The registered window as a dialog, run modally the way the dispatcher runs its modal windows.
std::unique_ptr<QDialog> runTool(TDM& dm, const QString& opener, const ModuleContext& context,
                                 QWidget* parent = nullptr) {
    const ModuleWindowFactory* make = dm.windows().toolWindow(opener);
    if (!make) {
        ModuleDispatcher::notProvided(false);
        return nullptr;
    }
    std::unique_ptr<QWidget> window((*make)(dm, context));
    if (!qobject_cast<QDialog*>(window.get())) return nullptr;
    std::unique_ptr<QDialog> dialog(static_cast<QDialog*>(window.release()));
    if (parent) dialog->setParent(parent, dialog->windowFlags());
    // A child of the parent too: gone with it, it is not ours to free any more.
    const QPointer<QDialog> running(dialog.get());
    if (dm.dispatcher().runModal)
        dm.dispatcher().runModal(*dialog);
    else
        dialog->exec();
    if (!running) (void)dialog.release();
    return dialog;
}

}  // namespace

bool TDM::EditCustomFieldCaptions(int moduleCode, QWidget& form, int count) {
    ModuleContext c;
    c.moduleCode = c.baseCode = c.tableCode = c.viewCode = moduleCode;
    c.userName = CurrentUserName;
    c.values = {moduleCode, count};
    c.kind = count;
    const std::unique_ptr<QDialog> dialog = runTool(*this, tool::EditCustomFieldCaptions, c);
    if (!dialog || dialog->result() != QDialog::Accepted) return false;
    ApplyCustomFieldCaptions(moduleCode, form, count);
    return true;
}

void TdmNormal::ShowMultiSearch(QString& savedRows, const QString& listName, const QString& rights,
                                int moduleCode, int, QString& condition, QWidget* parent) {
    condition.clear();
    if (!m_dataModule) return;
    ModuleContext c;
    c.moduleCode = c.baseCode = c.tableCode = c.viewCode = moduleCode;
    c.userName = m_dataModule->CurrentUserName;
    c.rights = rights;
    c.title = listName;
    c.values = {moduleCode};
    c.texts = {savedRows, listName};
    c.text = savedRows;
    const std::unique_ptr<QDialog> dialog = runTool(*m_dataModule, tool::ShowMultiSearch, c, parent);
    if (!dialog || dialog->result() != QDialog::Accepted) return;
    const auto* result = dynamic_cast<const ToolResult*>(dialog.get());
    if (!result) return;
    condition = result->resultText();
    savedRows = result->resultState();
}
