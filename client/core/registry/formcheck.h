// FormCheck: what the consistency tests ask of the registry: each record form's field columns exist
// in its table (as a fresh schema has it) and each widget name is used once in the form (the forms
// are made, not shown, so nothing reaches the server); each opener name has a tool window or stands
// on the list of windows not built yet; each known module code has a catalogue row.
#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QStringList>
#include <functional>
#include <span>

class TDM;
class WindowRegistry;

class FormCheck {
public:
    // A widget embedded in a form whose parts are named in a scope of their own (true): the line
    // grid a document hosts, whose totals share names with the host's. Its parts are not counted.
    static constexpr const char* OwnNameScope = "ownNameScope";

    // The columns of a table, empty when there is no such table.
    using Columns = std::function<QStringList(const QString& table)>;

    // One line per problem: "<table code> <what>"; empty when all is well.
    static QStringList recordForms(TDM& dm, const WindowRegistry& registry, const Columns& columnsOf);

    // One line per opener name of toolnames.h that has no window and is not in notBuilt, per name in
    // notBuilt that has a window after all (the list only shrinks), and per registered tool window
    // under a name no opener uses.
    static QStringList openers(const WindowRegistry& registry, std::span<const QLatin1StringView> notBuilt);

    // One line per positive module code of the registry's traits without a row in dm's catalogue,
    // leaving out the codes in uncatalogued.
    static QStringList moduleRows(TDM& dm, const WindowRegistry& registry, const QList<int>& uncatalogued);
};
