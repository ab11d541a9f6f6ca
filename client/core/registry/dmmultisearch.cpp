// The data module's opener of the combined-query dialog. Defined here because the window registry
// sits in this folder.
#include <QDialog>
#include <memory>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"

void TdmNormal::ShowMultiSearch(QString& savedRows, const QString& ignored, const QString& rights,
                                int moduleCode, int ignoredValue, QString& condition, QWidget* parent) {
    Q_UNUSED(ignored);
    Q_UNUSED(ignoredValue);
    condition.clear();
    if (!m_dataModule) return;
    const ModuleWindowFactory* make = m_dataModule->windows().toolWindow(QStringLiteral("ShowMultiSearch"));
    if (!make) {
        ModuleDispatcher::notProvided(false, parent);
        return;
    }
    ModuleContext c;
    c.moduleCode = c.baseCode = c.tableCode = c.viewCode = moduleCode;
    c.userName = m_dataModule->CurrentUserName;
    c.rights = rights;
    c.values = {moduleCode};
    c.texts = {savedRows, rights};
    std::unique_ptr<QWidget> window((*make)(*m_dataModule, c));
    auto* dialog = qobject_cast<QDialog*>(window.get());
    if (!dialog) return;
    if (ModuleDispatcher& dispatcher = m_dataModule->dispatcher(); dispatcher.runModal)
        dispatcher.runModal(*dialog);
    else
        dialog->exec();
    if (dialog->result() != QDialog::Accepted) return;
    condition = dialog->property("Condition").toString();
    savedRows = dialog->property("SavedRows").toString();
}
