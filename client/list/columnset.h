// A module's column set: the rows of the column catalogue TllMyFiled_f that its lists show, less
// the columns the user's rights withhold, in display order; and the select list built from it.
//
// The withheld columns are left out by the statement itself, so a withheld column never reaches
// the client's combos, editor or views. Rights positions are 1-based; a position beyond the end of
// the rights string counts as neither '1' nor '0'.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "record/fieldkind.h"

class ModuleTraits;
class TClientQuery;
class QWidget;

namespace list {

// What decides which columns are withheld.
struct ColumnSetRequest {
    int baseModuleCode = 0;    // the iSerNo of the set (an own view reads its base module's rows)
    int calledModuleCode = 0;  // the code opened, own views included
    QString rights;            // the rights string of the module (rights entry of the tab)
    // Whether the user has a module (a rule may withhold columns without it); none: he has.
    std::function<bool(int moduleCode)> moduleRight;
    int dataVersion = 0;
    // The modules' column facts (what their rights withhold); none: nothing is withheld.
    const ModuleTraits* traits = nullptr;
};

// One catalogue row as the column editor keeps it.
struct ColumnRow {
    qint64 id = 0;    // iID
    int order = 0;    // iNo
    QString caption;  // sFieldNameAli
    int width = 0;    // iwidth, pixels
    QString fieldName;
    int fieldType = 0;  // iFieldType: above 0 a lookup column, 2 and 3 offered for grouping
    int fieldSort = 0;  // iFieldSort: the lookup type id
    int fieldColor = 0;
    bool shown = false;  // iFieldshow 0
    // How the column's values show: in the string grid, the list view and the export; in the DB grid
    // (describeColumn).
    FieldKind kind = FieldKind::Text;
    FieldKind gridKind = FieldKind::Text;

    // The lookup type the search-column chooser keeps with the field name: iFieldSort when the
    // column is a lookup column with a type, else 0.
    int lookupType() const { return fieldType > 0 && fieldSort > 0 ? fieldSort : 0; }
    bool groupable() const { return fieldType == 2 || fieldType == 3; }
};

// Sets the row's kinds from its field name and the module traits' overrides for the table.
void describeColumn(ColumnRow& row, int baseModuleCode);

// The least width that shows the column's whole value in `view` (its font and its cells' margins)
// where the column's kind fixes how long the value is: a date as "yyyy-MM-dd", a date-time with
// its "hh:mm" (in either view's kind), the document number (sNo) as the module's records are
// numbered; 0 for every other column. The views widen a narrower stored width to it.
int fullValueWidth(const ColumnRow& row, int baseModuleCode, const QWidget& view);

// Whether a cut value of the column would mislead the reader: a figure, a date, a document or
// account number (a text field named "...No"), a category or an option list's word. The views widen
// such a column to its values after their first fill.
bool sizedToContent(const ColumnRow& row);
// The width a view gives a column after its first fill with rows, from the width it has and the
// width its values need (the view's size hint for the column): a column sized to its content, or
// one that holds a document number (`firstValue`), as wide as its values; any other as wide as its
// values up to a usual company name; never narrower than it is.
int fittedWidth(const ColumnRow& row, const QString& firstValue, int width, int needed, const QWidget& view);
// Whether a cell's text is a document number ("XS-261216-000012"), which a column of any name may
// hold (the number of a line's document, of a linked record).
bool isDocumentNumber(const QString& text);

// The columns withheld for the request, by the module's column facts, in the order their fragments are
// written.
QStringList withheldColumns(const ColumnSetRequest& request);
// The statement that reads the set.
QString columnSetStatement(const ColumnSetRequest& request);

// Reads the set on `query`. On failure shows "访问数据库出现错误20100329-02！" and answers nothing.
std::optional<QList<ColumnRow>> loadColumnSet(TClientQuery& query, const ColumnSetRequest& request,
                                              QWidget* parent = nullptr);

// The select list of the shown columns: their field names upper-cased, joined by ",", between
// blanks, with " IID," in front unless the id column IID is one of them.
QString buildSelectList(const QStringList& shownFieldNames);

}  // namespace list
