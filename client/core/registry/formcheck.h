// FormCheck: what the consistency test asks of every registered record form: each field's column
// exists in its table (as a fresh schema has it), and each widget name is used once in the form.
// The forms are made, not shown, so nothing reaches the server.
#pragma once

#include <QStringList>
#include <functional>

class TDM;
class WindowRegistry;

class FormCheck {
public:
    // The columns of a table, empty when there is no such table.
    using Columns = std::function<QStringList(const QString& table)>;

    // One line per problem: "<table code> <what>"; empty when all is well.
    static QStringList recordForms(TDM& dm, const WindowRegistry& registry, const Columns& columnsOf);
};
