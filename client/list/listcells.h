// The text of a list cell: the string grid and the list view show every date of year 1900 or
// earlier as empty; the DB grid empties only the two empty-date days (1899-12-30 and 1899-12-31) of
// the date columns its module binds. The contact records and the service orders show hours and
// minutes in their time columns.
#pragma once

#include <QString>
#include <QVariant>

namespace list {

// String grid and list view.
QString listCellText(int baseModuleCode, const QString& field, const QVariant& value);
// DB grid.
QString gridCellText(int baseModuleCode, const QString& field, const QVariant& value);

}  // namespace list
