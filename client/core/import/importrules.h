// The fixed rules of the Excel import by module code: how a column's type is told from its name,
// which duplicate tests a module offers, the prefixes of automatic numbers and the column that
// links an imported row to its company.
//
// Column types: 3 money or quantity (a float), 2 integer, 1 date, 0 text, -1 anything else. Dates
// are stored as day numbers; day 0 (1899-12-30) is the database's empty date.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace importrules {

// The type of a column by the first letter of its upper-cased name, with the two exceptions: the
// quantity INUMBER of the line tables is a float, the performer of contact records a text.
int columnType(int tableCode, const QString& upperName);

struct DuplicateTest {
    QString caption;
    QString column;
};
// The tests offered for a table code, "编号" first.
QList<DuplicateTest> duplicateTests(int tableCode);
// The test selected when the window opens.
int defaultDuplicateTest(int tableCode);

// The prefix of automatic numbers; empty for modules without one.
QString numberPrefix(int tableCode);
// prefix + yyMMdd + "-" + the counter in at least six digits (a counter past 999999 keeps all of
// them, so numbers never repeat).
QString autoNumber(const QString& prefix, const QDate& day, qint64 counter);

// The company a row names: its column, the table looked up and the link column written. Contact
// records (6019) link a customer or a dealer and write 0 into the other link.
struct CompanyLink {
    QString nameColumn;
    QString table;
    QString linkColumn;
    QString unusedLink;
};
std::optional<CompanyLink> companyLink(int tableCode, bool dealer);

// A plain SQL name (letters, digits, underscore; not starting with a digit): the only table and
// column names the import splices into its statements.
bool isPlainName(const QString& name);

// Day 0: what a blank or unreadable date is stored as.
QDate emptyDate();

// The ASCII letters folded to lower case, nothing else: texts the database compares as equal (its
// text columns ignore the case of ASCII letters only) fold to one key.
QString compareKey(const QString& text);

}  // namespace importrules
