#include "query/tclientquery.h"

#include <QLoggingCategory>

#include "query/clientbatch.h"
#include "query/connectionpool.h"
#include "query/queryfailure.h"
#include "wireclient.h"

Q_DECLARE_LOGGING_CATEGORY(lcClientSql)

TClientQuery::TClientQuery(ConnectionPool& pool)
    : SQL([this] {
          Close();
          Params.reset(SQL.Text());
      }),
      m_pool(pool) {}

TClientQuery::~TClientQuery() = default;

void TClientQuery::Open() {
    Open(0);
}

void TClientQuery::Open(qint64 skip, qint64 selectionRows) {
    if (m_active) return;
    const QString statement = SQL.Text();
    qCDebug(lcClientSql).noquote() << "open:" << statement << "skip" << skip;
    qint64 statementRows = -1;
    DatasetCells rows =
        m_pool.lease()->queryCells(statement, Params.toSqlParams(), skip, &statementRows, selectionRows);
    m_cells = std::move(rows);
    m_data.reset();
    m_statementRows = skip > 0 ? statementRows : -1;
    m_row = 0;
    m_active = true;
}

qint64 TClientQuery::CountRows() {
    Close();
    const QString statement = SQL.Text();
    qCDebug(lcClientSql).noquote() << "count:" << statement;
    return m_pool.lease()->count(statement, Params.toSqlParams());
}

void TClientQuery::ExecSQL(const char* file, int line) {
    Close();
    const QString statement = SQL.Text();
    qCDebug(lcClientSql).noquote() << "exec:" << statement;
    m_rowsAffected = 0;
    ClientBatch one(m_pool);
    one.add(statement) = Params;
    m_rowsAffected = one.Exec(file, line);
}

void TClientQuery::Close() {
    m_active = false;
    m_statementRows = -1;
    m_cells = DatasetCells();
    m_data.reset();
    m_row = 0;
}

const Dataset& TClientQuery::data() const {
    if (!m_data) m_data = m_cells.toDataset();
    return *m_data;
}

bool TClientQuery::tryRun(bool open, const ui::MessageText* failure, QWidget* parent, const char* file,
                          int line) {
    // A failed Open leaves the query closed, and ExecSQL closes it first.
    return QueryFailure::guard([this, open, file, line] { open ? Open() : ExecSQL(file, line); }, failure,
                               parent);
}

void TClientQuery::Next() {
    if (!Eof()) ++m_row;
}

ClientField TClientQuery::field(int index) const {
    if (!m_active || index < 0 || index >= m_cells.columns().size()) return ClientField();
    return ClientField(m_cells.value(m_row, index), m_cells.columns().at(index).type);
}

ClientField TClientQuery::field(QStringView name) const {
    if (!m_active) return ClientField();
    const int index = m_cells.columnIndex(name);
    if (index < 0)
        qCWarning(lcClientSql).noquote() << "no field" << name << "in the result of:" << SQL.Text();
    return field(index);
}

QString TClientQuery::fieldName(int index) const {
    return m_active && index >= 0 && index < m_cells.columns().size() ? m_cells.columns().at(index).name
                                                                      : QString();
}
