// The text of a list cell by module and field name, for the callers that hold a field name rather
// than a column row: the column's kind (registry/moduletraits.h, ModuleTraits::columnKind) shown by
// the renderer's rule (record/fieldkind.h). The string grid and the list view show only the zero
// date (1899-12-30) as empty, so 1900-01-01 is shown; the DB grid empties the two empty-date days
// (1899-12-30 and 1899-12-31) of its date columns.
#pragma once

#include <QString>
#include <QVariant>

namespace list {

// String grid and list view.
QString listCellText(int baseModuleCode, const QString& field, const QVariant& value);
// DB grid.
QString gridCellText(int baseModuleCode, const QString& field, const QVariant& value);

}  // namespace list
