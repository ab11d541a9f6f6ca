// ExcelImport: the work of the Excel import without its window. It knows the module's importable
// columns (the column catalogue), checks a workbook's header row against them, and writes the
// workbook's rows into the module's table, holding back the rows its duplicate test finds already
// present in the target category subtree; the window then imports those as new records, overwrites
// the records they match, or adds them as contacts of the customers they name.
//
// Rows are the workbook's cells (sheets/sheetreader.h): a text column takes the text a cell shows in
// its number format ("001234" for 1234 in 000000, "编号：ABC" for the text ABC in "编号："@), a
// figure or date column the cell's value. Row
// index 0 is the header, index 1 is workbook row 2. Only rows 2 to 25000 are read; the first
// checked column is the key, a row with a blank key is skipped (the memo names a skipped row that
// holds anything) and the tenth blank key in a row ends the import.
//
// Writing: every value is a parameter, and only plain names of the module's catalogue become
// column and table names in a statement. Each record is one INSERT or UPDATE that succeeds or fails
// alone: rows travel in blocks as one BATCH, and a block the server refuses is sent again row by
// row, so one bad row costs only itself. Ids are drawn from the module's counter in blocks, one per
// row to insert. A value that does not fit its column (a text in a money column) or that the
// workbook does not give readably (sheets::SheetTable::unreadable) is reported for its row and
// column and the row is not written; so is a date that is no date, which is written empty. Every
// line of the memo that warns or refuses names the workbook row, and the column when it is about
// a cell. An overwrite reaches only records of the category subtree
// the user's group is granted and, from an own-records view, only the user's own records. Rows an
// earlier press of the same rows stored, its answer lost, are written nowhere again: the memo says
// so for each, and they are not counted as imported (written, Outcome::imported, the window's
// "已导入:n").
//
// Progress and the memo lines go to the callbacks; messages are shown over parent.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "import/importrules.h"
#include "lookup/lookuplists.h"

class QWidget;
class TClientQuery;
struct RecordServices;
namespace sheets {
struct SheetTable;
}

struct ImportColumn {
    QString caption;    // sFieldNameAli: the header cell must read this
    QString name;       // sFieldName as the catalogue writes it
    QString upperName;  // upper-cased, as the rules compare it
    int type = 0;       // importrules::columnType
    int width = 80;     // pixels
    bool checked = true;
};

struct ImportRow {
    int sheetRow = 0;    // 1-based row of the workbook
    QStringList values;  // one text per column of the list
    // The columns whose cells hold a value the workbook does not give readably.
    QList<int> unreadable;
};

class ExcelImport {
public:
    struct Setup {
        QString table;
        QString title;
        int calledCode = 0;  // the module opened: the table's own or an own-records view
        int tableCode = 0;   // the table's module: counter, columns, prefixes, links
        int categoryType = 0;
    };
    // Workbook rows read at most (index 25000 is workbook row 25001).
    static constexpr int LastRowIndex = 24999;
    static constexpr int BlankKeysThatEnd = 10;

    // The category grant of the login user's group for the table (mode -7), or nullopt when it could
    // not be read (the reader says why): what an overwrite is limited to.
    using GrantReader = std::function<std::optional<LookupLists::Grant>()>;

    // The import writes through the record services alone; readGrant is asked once per overwrite.
    ExcelImport(const RecordServices& services, Setup setup, GrantReader readGrant);
    ~ExcelImport();
    ExcelImport(const ExcelImport&) = delete;
    ExcelImport& operator=(const ExcelImport&) = delete;

    const Setup& setup() const { return m_setup; }
    // False when the table name is not a plain name (nothing can be imported into it).
    bool validTable() const { return importrules::isPlainName(m_setup.table); }

    // Reads the importable columns; false (message shown) when the catalogue could not be read.
    // Columns whose names are not plain names are left out.
    bool loadColumns();
    QList<ImportColumn> columns;
    int columnIndex(const QString& name) const;

    // Checks every column whose header cell (trimmed) equals its caption and unchecks the others;
    // returns one memo line per mismatch ("第n列的… 必须改为[…]"), none when the header fits.
    QStringList scanHeader(const sheets::SheetTable& table);

    // ---- Options ----
    // Each row numbered by the import (prefix, today, its id: a number no other window makes).
    bool autoNumber = false;
    QList<importrules::DuplicateTest> tests;
    int testIndex = 0;
    QString targetSortNo;
    // The target's name, written as the category name when the sheet's category column is not
    // imported.
    QString targetSortName;
    bool matchSalesman = false;  // 6067: the company must also have the row's salesperson
    bool linkDealer = false;     // 6019: link the dealer instead of the customer
    // The list column of the chosen test, or -1 when the list has none.
    int testColumn() const;

    // ---- Callbacks ----
    std::function<void(const QString& line)> log;
    std::function<void(int done, int total)> progress;
    // A row was held back (the window shows its duplicate page).
    std::function<void(const ImportRow& row)> heldBack;
    QWidget* parent = nullptr;
    // Rows per BATCH; 1 sends each row on its own.
    int blockSize = 200;

    struct Outcome {
        bool ran = false;  // false: stopped before the first row (message shown)
        int imported = 0;
        int failed = 0;
        // Rows sent whose answer was lost, and what became of them could not be learnt.
        int unknown = 0;
        // Rows an earlier press of them stored, its answer lost: told so, not imported by this run.
        int storedEarlier = 0;
    };
    // Imports the rows of the table (its row 0 is the header).
    Outcome run(const sheets::SheetTable& table);
    // The rows held back by the last run, in workbook order.
    QList<ImportRow> duplicates;

    // The duplicate page's choices, for the rows given; each returns the records written.
    int insertRows(const QList<ImportRow>& rows);
    int overwriteRows(const QList<ImportRow>& rows);
    // Adds each row as a contact of the customer of the same name in the target subtree; stops at
    // the first failure (the memo says where).
    int addContacts(const QList<ImportRow>& rows);
    // The text of a row's test column.
    QString testValue(const ImportRow& row) const;

    // Records written through this object since it was made: inserted or updated by its own
    // statements, not the rows an earlier press was found to have stored.
    int written = 0;
    // Rows found stored by an earlier press since the object was made.
    int storedEarlier() const { return m_storedEarlier; }

private:
    struct Pending;
    struct Bound;
    void writeBlock(QList<Pending>& block, bool testDuplicates);
    // What a block of rows is to the lost-answer asking (query/clientbatch.h): a block pressed again
    // is the same rows, whatever ids they were given; other rows, of this file or another, another.
    QString rowsSubject(const QList<Pending*>& rows) const;
    std::optional<Bound> bind(const ImportRow& row, bool forUpdate, QStringList& notes);
    QString categoryCode(const QString& name);
    qint64 companyId(const QString& name, const ImportRow& row);
    void say(const QString& line) {
        if (log) log(line);
    }
    QString valuesLine(const ImportRow& row, bool nonBlankOnly) const;
    QSet<QString> existingValues(const QStringList& values, bool& failed);
    QStringList insertColumns() const;
    bool isFixedColumn(const QString& upperName) const;
    bool writesColumn(int index) const;

    const RecordServices& m_services;
    Setup m_setup;
    GrantReader m_readGrant;
    std::unique_ptr<TClientQuery> m_query;
    QHash<QString, QString> m_categories;
    QHash<QString, qint64> m_companies;
    QSet<QString> m_seen;  // compare keys of the test values written by this run
    bool m_stop = false;
    int m_unknown = 0;        // rows told "cannot tell" since the object was made
    int m_storedEarlier = 0;  // rows found stored by an earlier press since the object was made
};
