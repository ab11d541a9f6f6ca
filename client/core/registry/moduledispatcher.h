// ModuleDispatcher: TDM.OpenModule, the one door through which a module is opened by its number
// (module tree, tool buttons, menus, links of other windows). It reads the module's catalogue row
// with the group's rights row, works out table, filter, title and picture (own-records views,
// fixed titles, owner filters), and opens what the registry offers for it: a list window in a tab
// (an open one is only brought to the front), a record form modally, a special list, a system
// entry, or the exported function of a module library.
//
// Arguments in their fixed order: parent id, user id and name (unused; callers pass the login
// user), module code (with open mode 0: the handle of the open window to bring to the front),
// record id (-1 the list, 0 a new record, above 0 that record), default category "code|name",
// extra text and extra value (for module libraries), source code (the module of the caller's
// record), open mode (1 open, 0 front only) and window mode. The result is the save tag of the
// record forms that give one, -1 otherwise.
//
// The dispatcher tests no rights: callers test the module right first.
#pragma once

#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

#include "registry/modulelibraries.h"
#include "registry/windowregistry.h"

class QDialog;
class QWidget;
class TDM;

class ModuleDispatcher {
public:
    static constexpr int NoResult = -1;

    ModuleDispatcher(TDM& dm, WindowRegistry& registry, const QString& libraryFolder);
    ~ModuleDispatcher();

    int OpenModule(int parentId, int userId, const QString& userName, int moduleCode, int recordId,
                   const QString& defaultCategory, const QString& extraText, int sourceCode, int extraValue,
                   int openMode, int windowMode);
    void FreeModuleLibraries() { m_libraries.freeAll(); }
    ModuleLibraries& libraries() { return m_libraries; }

    // The module numbers this client knows how to open: those with a row in the registry's traits.
    QSet<int> knownModules() const;

    // The catalogue row's values as this call sees them (own-records views, filters and titles
    // applied). Missing when the catalogue holds no row for the module (or the read failed as a
    // statement); Failed when the connection or the server's state stopped the read, which the user
    // was told of.
    enum class ContextRead { Read, Missing, Failed };
    ContextRead readContext(ModuleContext& context, int& mysys, int& exoFm, QString& dllName,
                            QString& dllFunction);

    // Runs a modal window; tests put their own.
    std::function<void(QDialog&)> runModal;

    // The notice for a module whose window this client does not offer yet; silent for openers that
    // run by themselves.
    static void notProvided(bool silent, QWidget* parent = nullptr);

private:
    bool openListWindow(const ModuleContext& context);
    bool openSpecialList(const ModuleContext& context);
    void openSystemEntry(const ModuleContext& context);
    int openRecordForm(const ModuleContext& context, const QString& decodedTable);
    void callLibrary(const ModuleContext& context, int exoFm, const QString& dllName,
                     const QString& dllFunction, const QString& extraText, int extraValue);
    // Brings the open tab of the module to the front; false when it has none.
    bool selectOpenTab(int moduleCode);
    bool addTab(QWidget* window, const ModuleContext& context);
    void runModalWindow(QWidget* window);

    TDM& m_dm;
    WindowRegistry& m_registry;
    ModuleLibraries m_libraries;
    QPointer<QWidget> m_homePage, m_baseInfo, m_assistant;
};
