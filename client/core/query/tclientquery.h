// TClientQuery: the query object through which client code runs its SQL on the server's query
// service, reading like a local SQL query:
//
//     q.Close();
//     q.SQL = QStringLiteral("SELECT sName, fMoney FROM tlcustomercom WHERE iID=:aiID");
//     q.param("aiID") = id;
//     if (!q.tryOpen(msg::ReadCustomer)) return false;   // shows the site's text, or the standard one
//     while (!q.Eof()) { names << q.field("sName").asString(); q.Next(); }
//     q.Close();
//
// An open query holds its rows (cells made into values as they are read, datasetcells.h) and a
// current row; it holds no connection: each Open and ExecSQL leases one from the pool for that one
// request. Open and ExecSQL throw WireError; tryOpen and tryExecSQL show the failure
// (queryfailure.h), close the query and return false.
// Changing SQL closes the query and takes the new statement's parameters (clientparams.h).
// Field names match ignoring case; a name the result does not have reads as null and is logged.
//
// Calls block the calling thread until the answer or the time-out; a query object belongs to one
// thread. The shared objects hold nothing between uses, but one must not be reused while an outer
// routine still reads its rows.
#pragma once

#include <optional>

#include "datasetcells.h"
#include "dialogs.h"
#include "query/clientfield.h"
#include "query/clientparams.h"
#include "query/clientsql.h"

class ConnectionPool;

class TClientQuery {
public:
    explicit TClientQuery(ConnectionPool& pool);
    virtual ~TClientQuery();
    TClientQuery(const TClientQuery&) = delete;
    TClientQuery& operator=(const TClientQuery&) = delete;

    ClientSql SQL;
    ClientParams Params;
    ClientParam& param(QStringView name) { return Params.byName(name); }

    // Runs the statement and keeps its rows, the first one current. Does nothing while open.
    void Open();
    // The same, but the server passes over the first `skip` rows without sending them (a page
    // shown from the end of a TOP result). StatementRows() then tells how many rows the statement
    // produced, the skipped ones too (-1 when the server could not tell, and after a plain Open).
    // selectionRows: the rows the statement's selection holds without its TOP, as just counted;
    // the server reads a page past the middle from the end with it (-1 unknown).
    void Open(qint64 skip, qint64 selectionRows = -1);
    qint64 StatementRows() const { return m_statementRows; }
    // Runs the statement for its number of rows only; no rows travel and the query stays closed.
    qint64 CountRows();
    // Runs a statement that returns no rows; RowsAffected() tells how many it wrote. It goes as a
    // batch of one (clientbatch.h), so a lost answer is asked after as a batch's is: what it wrote
    // is told stored, not stored, or not to be told, never only "connection lost"; a second press of
    // it from the same place first finds out what became of the first. file and line: the place,
    // the caller's own by default.
    void ExecSQL(const char* file = __builtin_FILE(), int line = __builtin_LINE());
    void Close();

    bool tryOpen(const ui::MessageText& failure, QWidget* parent = nullptr) {
        return tryRun(true, &failure, parent, nullptr, 0);
    }
    bool tryOpen() { return tryRun(true, nullptr, nullptr, nullptr, 0); }
    bool tryExecSQL(const ui::MessageText& failure, QWidget* parent = nullptr,
                    const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return tryRun(false, &failure, parent, file, line);
    }
    bool tryExecSQL(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return tryRun(false, nullptr, nullptr, file, line);
    }

    bool Active() const { return m_active; }
    bool Eof() const { return !m_active || m_row >= m_cells.rowCount(); }
    void Next();
    void First() { m_row = 0; }
    qsizetype RecordCount() const { return m_active ? m_cells.rowCount() : 0; }
    qint64 RowsAffected() const { return m_rowsAffected; }

    ClientField field(QStringView name) const;
    ClientField field(int index) const;
    ClientField FieldByName(QStringView name) const { return field(name); }
    bool hasField(QStringView name) const { return m_cells.columnIndex(name) >= 0; }
    int FieldCount() const { return m_active ? int(m_cells.columns().size()) : 0; }
    QString fieldName(int index) const;

    // The rows as they came, for code that hands a whole result on (a grid's model).
    const DatasetCells& cells() const { return m_cells; }
    // The same as values, every cell made on the first call.
    const Dataset& data() const;

private:
    bool tryRun(bool open, const ui::MessageText* failure, QWidget* parent, const char* file, int line);

    ConnectionPool& m_pool;
    DatasetCells m_cells;
    mutable std::optional<Dataset> m_data;  // m_cells as values, once asked for
    qsizetype m_row = 0;
    bool m_active = false;
    qint64 m_rowsAffected = 0;
    qint64 m_statementRows = -1;
};
