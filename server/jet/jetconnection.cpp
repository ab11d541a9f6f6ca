#include "jetconnection.h"

#include <sqlite3.h>

#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <list>
#include <optional>
#include <span>
#include <vector>

#include "cborwriter.h"
#include "jetcollation.h"
#include "jetdate.h"
#include "jetmemorybudget.h"
#include "jettokenizer.h"
#include "jettranslator.h"
#include "jetwordcount.h"
#include "wirevalue.h"

#include <utility>

Q_LOGGING_CATEGORY(lcJetData, "ordix.jet.data", QtWarningMsg)

// What client statements may not do, whatever the text: attach or detach files, run PRAGMAs, load
// extensions, change the schema or control transactions (a BEGIN left open would hold the write
// lock of the whole database). Password columns read as Null and cannot be written: passwords move
// only through the server's password functions. Server-only tables (the login sessions, the
// directory's service account) can be neither read nor written: a client that could insert a
// session row could log itself in, one that could read the account would hold its password.
// The tables that grant rights and the settings tables are written only by a session of the user
// administration (JetWriter), as are the system rows of inisys and another user's login row.

namespace {

struct ProtectedColumn {
    const char* table;
    const char* column;
};
const ProtectedColumn protectedColumns[] = {{"tllSysUser", "sPassword"}};

// The authorizer asks for every column a statement reads, and again whenever SQLite re-prepares
// (a LIKE with a parameter does so at each run): compare without building strings.
bool isProtected(const char* table, const char* column) {
    for (const auto& p : protectedColumns)
        if (sqlite3_stricmp(table, p.table) == 0 && sqlite3_stricmp(column, p.column) == 0) return true;
    return false;
}

const char* const serverOnlyTables[] = {"tllSession", "tllDirectoryAccount", "tllSmsAccount"};

// SQLite's own tables of what the connection and the file hold: the statement texts cached on the
// connection, which serves every user in turn (other users' statements and values), and the pages
// of every table and index (their layout and, for sqlite_dbpage, their bytes: password hashes too).
const char* const connectionTables[] = {"sqlite_stmt", "dbstat", "sqlite_dbpage"};

bool isServerOnly(const char* table) {
    if (!table) return false;
    for (const char* t : serverOnlyTables)
        if (sqlite3_stricmp(table, t) == 0) return true;
    for (const char* t : connectionTables)
        if (sqlite3_stricmp(table, t) == 0) return true;
    return false;
}

// Who may log in, as whom and with which rights: the users (their names, ids, groups, enabled flags,
// computer bindings and titles), the groups and the groups' rights. Any session writes its own login
// state, which the client stamps at every login and logout (the row guard below keeps it to its own
// row); every other write of these tables (an INSERT, a DELETE, an UPDATE of another column, the
// rowid too) is the user administration's. A write that a trigger of another table makes counts as
// well: the authorizer is asked for it.
//
// The settings every user's client reads at login and builds its windows from are the
// administration's as well: the module catalogue (whose id counters any session's work moves, and
// the data initialisation sets back), the column catalogue (whose order, widths, shown flags and
// captions the lists' own settings write), the related modules, the lookup lists' kinds, the
// version rows (whose demo flag the data initialisation clears) and the id counters of the tables
// without a catalogue row (only the server's id functions move those).
const char* const loginStateColumns[] = {"iStat",      "sLoginIP",    "iLogCout",
                                         "dLastlogin", "dLastlogout", "sReserve1"};
const char* const catalogueCounter[] = {"iValue"};
const char* const columnLayout[] = {"iNo", "iwidth", "iFieldshow", "sFieldNameAli", "iReserve1"};
const char* const demoFlag[] = {"iPara7"};
struct GrantingTable {
    const char* table;
    std::span<const char* const> freeColumns;
};
const GrantingTable grantingTables[] = {
    {"tllSysUser", loginStateColumns},  {"tllSysUserGroup", {}},        {"tllSysUserLicense", {}},
    {"TllMyTable_f", catalogueCounter}, {"TllMyFiled_f", columnLayout}, {"TllTableReTable", {}},
    {"TllMyBaseInfoSet", {}},           {"Tllistp", demoFlag},          {"tllIdCounter", {}},
};

// "table" or "table.column" when writing it grants rights (column nullptr: an INSERT or DELETE),
// else empty.
QString grantingWrite(const char* table, const char* column) {
    if (!table) return {};
    for (const GrantingTable& g : grantingTables) {
        if (sqlite3_stricmp(table, g.table) != 0) continue;
        if (!column) return QString::fromUtf8(table);
        for (const char* free : g.freeColumns)
            if (sqlite3_stricmp(column, free) == 0) return {};
        return QString::fromUtf8(table) + u'.' + QString::fromUtf8(column);
    }
    return {};
}

// The authorizer names the columns an UPDATE writes but not those of an INSERT. A temporary trigger
// on the client connection sees the row as SQLite resolved it, whatever the statement's quoting or
// column order, and refuses a protected value that a client statement brings.
constexpr const char* ClientStatementFunction = "ordix_client_statement";
constexpr const char* GuardPrefix = "ordix_guard_";

// Refusals by rows rather than columns, which the authorizer cannot see: a session writes only its
// own user's login row, and the system switches of inisys (its negative rows) are the
// administration's, while its other rows (attachments, links) are everybody's work; a module's id
// counter is the data initialisation's to set back, the administration's to raise. Checked after
// the row is written, so the values are those SQLite stored; the refusal undoes the statement.
constexpr const char* WriterUserFunction = "ordix_writer_user";
constexpr const char* WriterAdministersFunction = "ordix_writer_administers";
constexpr const char* AdministrationRefusal = "only the user administration writes ";

struct RowGuard {
    const char* name;
    const char* table;
    const char* event;      // "UPDATE", "INSERT", "DELETE"
    const char* condition;  // the rows refused
    const char* written;    // what the refusal names
    const char* refusal = AdministrationRefusal;
};
const RowGuard rowGuards[] = {
    {"tllSysUser_row", "tllSysUser", "UPDATE", "OLD.iUserID IS NOT ordix_writer_user()",
     "tllSysUser of another user"},
    {"inisys_insert", "inisys", "INSERT", "NEW.iID<0", "inisys system rows"},
    {"inisys_update", "inisys", "UPDATE", "OLD.iID<0 OR NEW.iID<0", "inisys system rows"},
    {"inisys_delete", "inisys", "DELETE", "OLD.iID<0", "inisys system rows"},
    // Ids come from the server's id functions, which keep a counter within what the client stores
    // and what a user may draw. Setting one back is the data initialisation's, after it emptied the
    // module's table: a counter set below the ids in use fails everybody's next saves with a taken
    // id. So only a user whose group holds the data initialisation (-1006) sets one back.
    {"TllMyTable_f_counter", "TllMyTable_f", "UPDATE", "COALESCE(NEW.iValue,0)>COALESCE(OLD.iValue,0)",
     "TllMyTable_f.iValue upwards"},
    {"TllMyTable_f_counter_back", "TllMyTable_f", "UPDATE",
     "COALESCE(NEW.iValue,0)<COALESCE(OLD.iValue,0) AND NOT EXISTS (SELECT 1 FROM main.tllSysUser AS u, "
     "main.tllSysUserLicense AS l WHERE u.iUserID=ordix_writer_user() AND l.iUserGroupNo=u.iUserGroupNo AND "
     "l.iSerNo=-1006)",
     "TllMyTable_f.iValue back", DataInitialisationRefusal},
};

QByteArray rowGuardSql(const RowGuard& g) {
    return QByteArrayLiteral("CREATE TEMP TRIGGER IF NOT EXISTS \"") + GuardPrefix + g.name + "\" AFTER " +
           g.event + " ON main.\"" + g.table + "\" WHEN (" + g.condition + ") AND " +
           ClientStatementFunction + "() AND NOT " + WriterAdministersFunction +
           "() BEGIN SELECT RAISE(ABORT, '" + g.refusal + g.written + "'); END";
}

// The guard reads the protected value it refuses; nothing a client can make carries its name.
bool isGuard(const char* trigger) {
    return trigger && sqlite3_strnicmp(trigger, GuardPrefix, int(strlen(GuardPrefix))) == 0;
}

QByteArray insertGuardSql(const ProtectedColumn& p) {
    return QByteArrayLiteral("CREATE TEMP TRIGGER IF NOT EXISTS \"") + GuardPrefix + p.table + '_' +
           p.column + "\" BEFORE INSERT ON main.\"" + p.table + "\" WHEN NEW.\"" + p.column +
           "\" IS NOT NULL AND " + ClientStatementFunction +
           "() BEGIN SELECT RAISE(ABORT, 'not authorized'); END";
}

// A column's declared type, or Unknown for expressions typed by their values.
enum class ColumnKind : quint8 { Unknown, Integer, Float, Text, DateTime, Boolean, Blob };

ColumnKind kindOfDeclared(const char* decl) {
    if (!decl) return ColumnKind::Unknown;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("DATE") || d.contains("TIME")) return ColumnKind::DateTime;
    if (d.contains("BOOL") || d == "BIT" || d.contains("YESNO")) return ColumnKind::Boolean;
    if (d.contains("INT")) return ColumnKind::Integer;
    if (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT")) return ColumnKind::Text;
    if (d.contains("BLOB")) return ColumnKind::Blob;
    if (d.isEmpty()) return ColumnKind::Unknown;
    return ColumnKind::Float;  // REAL, DOUBLE, FLOAT, NUMERIC, MONEY ...
}

// Jet's date columns by name: 'd' and a capital letter (dDate, dLastlogin), also as alias.col.
bool isDateName(QStringView name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    const QStringView base = dot >= 0 ? name.mid(dot + 1) : name;
    return base.size() >= 2 && base[0] == u'd' && base[1].isUpper();
}

QString columnText(sqlite3_stmt* st, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                             sqlite3_column_bytes(st, i));
}

QVariant dateValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return jetdate::toDateTime(sqlite3_column_double(st, i));
        case SQLITE_TEXT: {
            const QString text = columnText(st, i);
            double day = 0;
            // A text that is no date is kept as it is rather than lost.
            return JetTokenizer::parseDate(text, day) ? QVariant(jetdate::toDateTime(day)) : QVariant(text);
        }
        default:
            return {};
    }
}

QVariant rawValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, i);
        case SQLITE_TEXT:
            return columnText(st, i);
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                              sqlite3_column_bytes(st, i));
        default:
            return {};
    }
}

QVariant typedValue(sqlite3_stmt* st, int i, ColumnKind kind) {
    const int type = sqlite3_column_type(st, i);
    if (type == SQLITE_NULL) return {};
    switch (kind) {
        case ColumnKind::DateTime:
            return dateValue(st, i);
        case ColumnKind::Boolean:
            return type == SQLITE_TEXT ? rawValue(st, i) : QVariant(sqlite3_column_int64(st, i) != 0);
        case ColumnKind::Float:
            return type == SQLITE_INTEGER || type == SQLITE_FLOAT ? QVariant(sqlite3_column_double(st, i))
                                                                  : rawValue(st, i);
        case ColumnKind::Text:
            return type == SQLITE_BLOB ? rawValue(st, i) : QVariant(columnText(st, i));
        default:
            return rawValue(st, i);
    }
}

FieldType fieldTypeOf(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Integer:
            return FieldType::Integer;
        case ColumnKind::Float:
            return FieldType::Float;
        case ColumnKind::DateTime:
            return FieldType::DateTime;
        case ColumnKind::Boolean:
            return FieldType::Boolean;
        case ColumnKind::Blob:
            return FieldType::Blob;
        default:
            return FieldType::Text;
    }
}

// A copy of one ORDER BY key of a row, compared as Jet compares: numbers by value, text ignoring case.
struct KeyValue {
    int type = SQLITE_NULL;
    double number = 0;
    QByteArray text;

    static KeyValue read(sqlite3_stmt* st, int i) {
        KeyValue k;
        k.type = sqlite3_column_type(st, i);
        if (k.type == SQLITE_INTEGER || k.type == SQLITE_FLOAT)
            k.number = sqlite3_column_double(st, i);
        else if (k.type != SQLITE_NULL)
            k.text =
                QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
        return k;
    }
    bool operator==(const KeyValue& o) const {
        const bool num = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
        const bool otherNum = o.type == SQLITE_INTEGER || o.type == SQLITE_FLOAT;
        if (num || otherNum) return num && otherNum && number == o.number;
        if (type != o.type) return false;
        // Tied as the collation of ORDER BY's text keys sorts them.
        return type == SQLITE_NULL || text == o.text ||
               JetCollation::compare(QString::fromUtf8(text), QString::fromUtf8(o.text)) == 0;
    }
};

struct Prepared {
    QString sql;
    sqlite3_stmt* stmt = nullptr;
    bool described = false;
    QList<DatasetColumn> columns;  // visible columns, named
    QList<ColumnKind> kinds;
    QList<int> tieColumns;
    // What the statement writes that grants rights (grantingWrite), as the authorizer saw it
    // prepared: checked at every run, since a statement prepared for one session runs for others.
    QString grantsRights;
    qint64 bytes = 0;  // what it takes in the cache
    ~Prepared() { sqlite3_finalize(stmt); }
};

// The expression column's type from the kinds of value it held: integers, else numbers, else text.
struct ValueKinds {
    bool anyInt = false, anyFloat = false, anyText = false, anyBlob = false;

    FieldType type() const {
        if (anyBlob && !anyText && !anyInt && !anyFloat) return FieldType::Blob;
        if (anyText || anyBlob) return FieldType::Text;
        if (anyFloat) return FieldType::Float;
        if (anyInt) return FieldType::Integer;
        return FieldType::Float;  // only Nulls: an aggregate over no rows
    }
    // Every value is of the type as it stands, with nothing to convert.
    bool fit() const {
        switch (type()) {
            case FieldType::Float:
                return !anyInt;
            case FieldType::Text:
                return !anyInt && !anyFloat && !anyBlob;
            default:
                return true;
        }
    }
};

// A page's cells written from the statement straight into the wire's dataset encoding: text as the
// UTF-8 SQLite holds, numbers as numbers, dates as their day numbers. A cell that the values' way
// would convert or refuse (a text in a date or number column, a blob in a text column) stops it,
// and the page is read again as values, so both ways answer alike.
class PageEncoder {
public:
    // limit: the most bytes the rows may take; past it the page stops as too large.
    PageEncoder(const Prepared& p, qint64 limit) : m_kinds(p.kinds), m_seen(p.kinds.size()), m_limit(limit) {
        m_rows.reserve(4096);
    }

    bool failed() const { return m_failed; }
    bool tooLarge() const { return m_tooLarge; }

    bool row(sqlite3_stmt* st) {
        const int columns = int(m_kinds.size());
        m_starts.append(m_out.size());
        m_out.array(columns);
        // Each value measured before it is copied: a wide row of large values stops at the first
        // that would not fit.
        for (int i = 0; i < columns && !m_failed && !m_tooLarge; ++i) {
            sqlite3_value* const v = sqlite3_column_value(st, i);
            const int type = sqlite3_value_type(v);
            const qint64 size =
                type == SQLITE_TEXT || type == SQLITE_BLOB ? 9 + qint64(sqlite3_value_bytes(v)) : 9;
            m_tooLarge = m_out.size() + size > m_limit;
            if (!m_tooLarge) m_failed = !cell(st, i);
        }
        ++m_count;
        m_tooLarge = m_tooLarge || (!m_failed && m_out.size() > m_limit);
        return !m_failed && !m_tooLarge;
    }

    // The rows in the opposite order (a page read from the far end).
    void reverse() {
        m_out.flush();
        QByteArray turned;
        turned.reserve(m_rows.size());
        for (qsizetype i = m_starts.size() - 1; i >= 0; --i) {
            const qsizetype end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_rows.size();
            turned.append(m_rows.constData() + m_starts[i], end - m_starts[i]);
        }
        m_rows = std::move(turned);
    }

    // The dataset's encoding into r.encoded and its columns into r.dataset; false when an expression
    // column's values would need converting to the column's type.
    bool finish(const QList<DatasetColumn>& described, JetResult& r) {
        QList<DatasetColumn> columns = described;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (m_kinds[i] != ColumnKind::Unknown) continue;
            if (!m_seen[i].fit()) return false;
            columns[i].type = m_seen[i].type();
        }
        m_out.flush();
        QByteArray& bytes = r.encoded;
        bytes.reserve(m_rows.size() + 32 * columns.size() + 32);
        CborWriter out(bytes);
        out.map(2);
        out.text(QLatin1StringView("columns"));
        out.array(columns.size());
        for (const DatasetColumn& c : std::as_const(columns)) {
            out.array(2);
            out.text(c.name);
            out.integer(int(c.type));
        }
        out.text(QLatin1StringView("rows"));
        out.array(m_count);
        out.raw(m_rows);
        r.dataset.columns = std::move(columns);
        return true;
    }

private:
    void text(sqlite3_value* v) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        if (QByteArrayView(t, n).isValidUtf8())
            m_out.utf8(t, n);
        else
            m_out.text(QString::fromUtf8(t, n));  // damaged bytes read as the values' way reads them
    }

    // Read through the column's value: one call of SQLite's statement interface a cell instead of
    // one a question. The connection has no mutex, so the value needs none either.
    bool cell(sqlite3_stmt* st, int i) {
        sqlite3_value* const v = sqlite3_column_value(st, i);
        const int type = sqlite3_value_type(v);
        if (type == SQLITE_NULL) {
            m_out.null();
            return true;
        }
        const bool number = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
        switch (m_kinds[i]) {
            case ColumnKind::DateTime: {
                if (type == SQLITE_BLOB) {  // no date: Null, as the values' way reads it
                    m_out.null();
                    return true;
                }
                double day = 0;
                if (number)
                    day = sqlite3_value_double(v);
                else if (!JetTokenizer::parseDate(columnText(st, i), day))
                    return false;
                return WireValue::writeDay(m_out, day);
            }
            case ColumnKind::Boolean:
                if (type == SQLITE_TEXT) return false;
                m_out.boolean(sqlite3_value_int64(v) != 0);
                return true;
            case ColumnKind::Float:
                if (!number) return false;
                m_out.real(sqlite3_value_double(v));
                return true;
            case ColumnKind::Text:
                if (type == SQLITE_BLOB) return false;
                text(v);
                return true;
            case ColumnKind::Integer:
                if (type != SQLITE_INTEGER) return false;
                m_out.integer(sqlite3_value_int64(v));
                return true;
            case ColumnKind::Blob:
                if (type != SQLITE_BLOB) return false;
                break;
            case ColumnKind::Unknown:
                break;
        }
        ValueKinds& seen = m_seen[i];
        switch (type) {
            case SQLITE_INTEGER:
                seen.anyInt = true;
                m_out.integer(sqlite3_value_int64(v));
                break;
            case SQLITE_FLOAT:
                seen.anyFloat = true;
                m_out.real(sqlite3_value_double(v));
                break;
            case SQLITE_TEXT:
                seen.anyText = true;
                text(v);
                break;
            default: {
                seen.anyBlob = true;
                const void* blob = sqlite3_value_blob(v);
                m_out.bytes(QByteArrayView(static_cast<const char*>(blob), sqlite3_value_bytes(v)));
            }
        }
        return true;
    }

    const QList<ColumnKind>& m_kinds;
    QList<ValueKinds> m_seen;
    QList<qsizetype> m_starts;  // each row's first byte in m_rows
    QByteArray m_rows;
    CborWriter m_out{m_rows};
    qint64 m_count = 0;
    bool m_failed = false;
    const qint64 m_limit;
    bool m_tooLarge = false;
};

// The bytes a row takes in the wire's encoding, near enough to hold an answer to its limit while
// it is read as values.
qint64 encodedSize(sqlite3_stmt* st, int columns) {
    qint64 bytes = 5;
    for (int i = 0; i < columns; ++i) {
        const int type = sqlite3_column_type(st, i);
        bytes += type == SQLITE_TEXT || type == SQLITE_BLOB ? 5 + qint64(sqlite3_column_bytes(st, i)) : 9;
    }
    return bytes;
}

// What one client statement may take of SQLite's heap: a row of values as large as an answer, SQLite
// building another beside it (a value copied into a record, a text grown to its end) and room for
// its work; past it the statement fails as too large (JetMemoryBudget).
constexpr qint64 StatementMemoryBytes = 3 * qint64(WireFrame::MaxPayloadSize);

JetResult tooLargeStatement() {
    JetResult r;
    r.errorKind = JetErrorKind::TooLarge;
    r.error = QStringLiteral(
                  "the statement needed more memory than an answer may carry (%1 MiB) and was stopped; "
                  "nothing of it was written")
                  .arg(WireFrame::MaxPayloadSize / (1024 * 1024));
    return r;
}

JetResult tooLargeAnswer(qint64 limit, qint64 rows) {
    JetResult r;
    r.errorKind = JetErrorKind::TooLarge;
    r.error = QStringLiteral(
                  "the answer passed the limit of %1 MiB after %2 rows and was refused; ask for "
                  "fewer rows or columns")
                  .arg(limit / (1024 * 1024))
                  .arg(rows);
    return r;
}

// Steps the statement's rows as Jet returns them: TOP n and the rows tied at its last place, the
// leading rows the options skip passed over. Each row kept goes to keep(), which stops the walk by
// answering false. The rows produced are counted in r.rowCount. SQLite's code of the last step.
template <typename Keep>
int stepRows(sqlite3_stmt* st, const JetTranslation& tr, const Prepared& p, const JetQueryOptions& opts,
             JetResult& r, Keep&& keep) {
    QList<KeyValue> lastKeys;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const qint64 index = r.rowCount;
        if (tr.top >= 0 && index >= tr.top) {
            // Past TOP's count only rows tied with the last place remain.
            if (p.tieColumns.isEmpty() || lastKeys.isEmpty()) break;
            bool tied = true;
            for (int k = 0; k < p.tieColumns.size() && tied; ++k)
                tied = KeyValue::read(st, p.tieColumns[k]) == lastKeys[k];
            if (!tied) break;
        }
        if (tr.top > 0 && index == tr.top - 1)
            for (int c : p.tieColumns) lastKeys.append(KeyValue::read(st, c));
        ++r.rowCount;
        if (opts.countOnly || index < opts.skipRows) continue;
        if (!keep()) break;
    }
    return rc;
}

// Prepared statements by SQLite text, least recently used dropped first. What stays after a
// statement is bounded in bytes: at most `capacity` statements and `bytes` of their texts and
// SQLite's memory for them, and none of a text longer than the translator keeps (a long IN list, a
// text with a long literal), which lives only until the next statement begins.
class StatementCache {
public:
    StatementCache(int capacity, qint64 bytes) : m_capacity(std::max(capacity, 1)), m_most(bytes) {}
    Prepared* find(const QString& sql) {
        const auto it = m_index.constFind(sql);
        if (it == m_index.constEnd()) return nullptr;
        m_lru.splice(m_lru.begin(), m_lru, *it);
        return m_lru.front().get();
    }
    Prepared* add(std::unique_ptr<Prepared> p) {
        p->bytes = 2 * qint64(p->sql.size()) + sqlite3_stmt_status(p->stmt, SQLITE_STMTSTATUS_MEMUSED, 0);
        if (p->sql.size() > JetTranslator::MaxCachedText || p->bytes > m_most) {
            m_passing.push_back(std::move(p));
            return m_passing.back().get();
        }
        m_bytes += p->bytes;
        m_lru.push_front(std::move(p));
        m_index.insert(m_lru.front()->sql, m_lru.begin());
        Prepared* const added = m_lru.front().get();
        while (m_lru.size() > 1 && (m_lru.size() > size_t(m_capacity) || m_bytes > m_most)) {
            m_bytes -= m_lru.back()->bytes;
            m_index.remove(m_lru.back()->sql);
            m_passing.push_back(std::move(m_lru.back()));  // may be in use by the run
            m_lru.pop_back();
        }
        return added;
    }
    // A statement's run has ended: what was not kept goes.
    void endRun() { m_passing.clear(); }
    void clear() {
        m_index.clear();
        m_lru.clear();
        m_passing.clear();
        m_bytes = 0;
    }

private:
    int m_capacity;
    qint64 m_most;
    qint64 m_bytes = 0;
    std::list<std::unique_ptr<Prepared>> m_lru;
    QHash<QString, std::list<std::unique_ptr<Prepared>>::iterator> m_index;
    std::vector<std::unique_ptr<Prepared>> m_passing;  // made or dropped during the run
};

JetResult failure(JetErrorKind kind, const QString& message) {
    JetResult r;
    r.errorKind = kind;
    r.error = message;
    return r;
}

// Statement parameters are found by name ignoring case; ":asNo" also takes a parameter given as
// "sNo", and a bare ":a" with no parameter of that name takes the first one.
const SqlParam* findParam(const SqlParams& params, const QString& name) {
    for (const SqlParam& p : params)
        if (QStringView(p.name).compare(name, Qt::CaseInsensitive) == 0) return &p;
    if (name.size() > 1 && (name[0] == u'a' || name[0] == u'A'))
        for (const SqlParam& p : params)
            if (QStringView(p.name).compare(QStringView(name).mid(1), Qt::CaseInsensitive) == 0) return &p;
    if (name.compare(u"a", Qt::CaseInsensitive) == 0 && !params.isEmpty()) return &params.first();
    return nullptr;
}

int bindValue(sqlite3_stmt* st, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
        case QMetaType::QDate:
            return sqlite3_bind_double(st, i, jetdate::fromDate(v.toDate()));
        case QMetaType::QDateTime:
            return sqlite3_bind_double(st, i, jetdate::fromDateTime(v.toDateTime()));
        case QMetaType::QTime:
            return sqlite3_bind_double(st, i, double(v.toTime().msecsSinceStartOfDay()) / 86400000.0);
        case QMetaType::Bool:
            return sqlite3_bind_int(st, i, v.toBool() ? -1 : 0);  // Jet's True
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return sqlite3_bind_int64(st, i, v.toLongLong());
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return sqlite3_bind_double(st, i, v.toDouble());
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(st, i, v.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            return sqlite3_bind_blob64(st, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        }
        default: {
            const QString s = v.toString();
            return sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        }
    }
}

}  // namespace

struct JetConnection::Impl {
    std::shared_ptr<JetTranslator> translator;
    JetConnectionOptions options;
    sqlite3* db = nullptr;
    QString openError;
    JetClock clock = &JetFunctions::systemNow;
    bool trusted = false;         // the statement being prepared or run is the server's own
    bool insertsGuarded = false;  // the guards stand on every protected table
    QString preparedGrants;       // what the statement being prepared writes that grants rights
    QString refusedFunction;      // the function the authorizer refused the statement being prepared
    JetWriter writer;             // whose client statements run now
    StatementCache clientCache;
    StatementCache trustedCache;
    // Key columns whose own order is the collation's (JetCollation::ordersAsCodes), each as read
    // at a state of the file: the file's version as other connections leave it and the rows this
    // connection has changed since it opened.
    struct CodeOrder {
        qint64 dataVersion = -1;
        qint64 changes = -1;
        bool plain = false;
    };
    QHash<QString, CodeOrder> codeOrders;
    sqlite3_stmt* dataVersion = nullptr;  // "PRAGMA data_version", made at its first use
    mutable int lastStorageCode = 0;      // SQLite's primary code of the last storage failure
    // The client statements' watch (JetWatch), and why it stopped the statement that runs.
    const JetWatch* watch = nullptr;
    bool watching = false;  // a client statement runs under the watch
    // Once stopped, the statement stays stopped: what it still computes before SQLite gives up is
    // thrown away, and nothing of it is committed (commitHook).
    enum class Stop : quint8 { None, TimeLimit, Abandoned } stopped = Stop::None;
    qint64 deadlineNs = 0;  // the watch's deadline and the next ask, on the monotonic clock
    qint64 nextAskNs = 0;
    QDeadlineTimer running;  // expired once the statement has run the client's grace
    int* budget = nullptr;   // while a code column's index is walked: the strides left
    // Asked by the functions whose work grows faster than their input, as they go (jetfunctions.h).
    JetStopCheck stopCheck = [this] { return watching && watch && stops(); };
    JetMemoryBudget* memory = nullptr;  // while a client statement runs: its share of SQLite's heap
    // The translation of the statement run last, none when its text was refused untranslated: what
    // its failure is told by, without translating a long text again.
    std::shared_ptr<const JetTranslation> translation;

    // A storage failure of a statement that only reads, outside a batch, lost nothing: the data
    // could not be read, and nothing was being saved. A statement that met a damaged file says
    // which tables it read: what the administrator checks and restores.
    JetResult toldFailure(JetResult r, bool inBatch) {
        if (r.errorKind != JetErrorKind::Storage || !translation) return r;
        const auto tr = translation;
        if (!inBatch && tr->kind == JetTranslation::Kind::Select) r.errorKind = JetErrorKind::Unreadable;
        const int code = std::exchange(lastStorageCode, 0);
        if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB) return r;
        QStringList tables;
        for (const JetTranslation::Source& source : tr->sources) tables << source.table << source.within;
        tables.removeAll(QString());
        tables.removeDuplicates();
        if (!tables.isEmpty())
            r.error += QStringLiteral(", reading table ") + tables.join(QStringLiteral(", "));
        return r;
    }

    Impl(std::shared_ptr<JetTranslator> t, JetConnectionOptions o)
        : translator(std::move(t)),
          options(o),
          clientCache(o.statementCacheSize, o.statementCacheBytes),
          trustedCache(32, o.statementCacheBytes) {}

    static int authorize(void* self, int action, const char* a, const char* b, const char*, const char*);
    // Whether the session may write what grants rights is known only when the statement runs: the
    // authorizer notes what it writes, the run decides.
    void noteGrants(const char* table, const char* column) {
        if (preparedGrants.isEmpty()) preparedGrants = grantingWrite(table, column);
    }
    JetResult run(const QString& jet, const SqlParams& params, const JetQueryOptions& options,
                  bool asTrusted);
    JetResult step(const JetTranslation& tr, Prepared& p, const JetQueryOptions& options, bool turn = false);
    bool isRowKey(const QString& table, const QString& column);
    bool keepsOwnOrder(const QString& table, const QString& column);
    // SQLite asks its progress handler at the jumps of a statement's program once so many steps
    // have passed, and one step may convert or compare a value of tens of MB: few steps between two
    // asks keep a loop of such steps stoppable within a fraction of a second. An ask is one read of
    // the coarse clock, a few nanoseconds against the steps' hundreds. A row's straight-line code
    // (thousands of result columns) has no jump: there the pages it reads (jetmemorybudget.h) and
    // the comparisons of long texts (jetcollation.h) ask.
    static constexpr int ProgressStride = 64;
    // The walk of a code column's index for a TOP: its budget of SQLite's steps, counted in strides.
    static constexpr int PlainOrderBudget = 100000 / ProgressStride;
    // SQLite's progress handler, every ProgressStride steps of a statement: nonzero stops it.
    static int progress(void* self) {
        Impl* d = static_cast<Impl*>(self);
        if (d->budget && --*d->budget < 0) return 1;
        return d->watching && d->stops() ? 1 : 0;
    }
    // The monotonic clock (the watch's deadline's) to the kernel's tick, a few milliseconds.
    static qint64 coarseNowNs() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    // Whether the watch stops the client statement now; why, in `stopped`.
    bool stops() {
        if (stopped != Stop::None) return true;
        const qint64 now = coarseNowNs();
        if (now >= deadlineNs) {
            stopped = Stop::TimeLimit;
            return true;
        }
        if (now < nextAskNs) return false;
        nextAskNs = now + qint64(watch->askEveryMs) * 1000000;
        if ((watch->stopping && watch->stopping()) ||
            (watch->clientGone && running.hasExpired() && watch->clientGone())) {
            stopped = Stop::Abandoned;
            return true;
        }
        return false;
    }
    // A statement the watch stopped fails as stopped, whatever it reached.
    JetResult unlessStopped(JetResult r) const {
        return r.ok() && watch && stopped != Stop::None ? stopFailure() : r;
    }
    JetResult stopFailure() const {
        return stopped == Stop::TimeLimit ? JetWatch::timeLimitFailure(watch ? watch->limitSeconds : 0)
                                          : JetWatch::stoppedFailure();
    }
    // What the write-ahead log keeps of its size once it starts again from its beginning.
    static constexpr qint64 LogSizeLimit = 64LL * 1024 * 1024;
    // After a write stopped and rolled back, what it wrote into the log (its pages spilt there as
    // it ran, hundreds of MB in 20 s) is merged away and the file emptied, when nobody reads or
    // writes the log at that moment; else its next start cuts it to its limit. Never waits.
    void boundLog(const JetResult& r) {
        if (r.errorKind != JetErrorKind::TimeLimit && r.errorKind != JetErrorKind::Stopped &&
            r.errorKind != JetErrorKind::TooLarge)
            return;
        if (!db || !sqlite3_get_autocommit(db)) return;
        sqlite3_busy_timeout(db, 0);
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_busy_timeout(db, options.busyTimeoutMs);
    }
    void describe(const JetTranslation& tr, Prepared& p);
    bool execInternal(const char* sql, QString* error = nullptr);
    void guardInserts();
    bool textColumns(const JetTranslation& tr) const;
    QString withoutKeyGrouping(const JetTranslation& tr, const QString& sql);
    std::optional<qint64> rangeCount(const JetTranslation& tr, const QString& counted);
    JetResult sqlFailure(int rc) const {
        // Whatever SQLite answers a stopped statement with (interrupted, the commit refused).
        if (watching && stopped != Stop::None) return stopFailure();
        if ((rc & 0xff) == SQLITE_NOMEM && memory && memory->exhausted()) return tooLargeStatement();
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        if (isStorageFailure(rc)) return storageFailure(message, rc);
        // A row guard's refusal: the session writes what is the administration's.
        if (message.startsWith(QLatin1String(AdministrationRefusal)) ||
            message.startsWith(QLatin1String(DataInitialisationRefusal)))
            return failure(JetErrorKind::GrantsRights, message);
        if ((rc & 0xff) == SQLITE_BUSY) return failure(JetErrorKind::Busy, message);
        // SQLite reports a refused function as a plain error with this text.
        const bool refused = (rc & 0xff) == SQLITE_AUTH || message.startsWith(u"not authorized");
        return failure(refused ? JetErrorKind::Refused : JetErrorKind::Sql, message);
    }
    // A failure of the file rather than of the statement: the administrator has to act, so the
    // message names the file.
    static bool isStorageFailure(int rc) {
        switch (rc & 0xff) {
            case SQLITE_FULL:
            case SQLITE_IOERR:
            case SQLITE_READONLY:
            case SQLITE_CANTOPEN:
            case SQLITE_CORRUPT:
            case SQLITE_NOTADB:
                return true;
            default:
                return false;
        }
    }
    JetResult storageFailure(const QString& message, int rc) const {
        lastStorageCode = rc & 0xff;
        const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
        return failure(
            JetErrorKind::Storage,
            file && *file ? QStringLiteral("%1 (%2)").arg(message, QString::fromUtf8(file)) : message);
    }
    // The failure of the statement execInternal() just ran.
    JetResult lastFailure(const QString& error) const {
        const int rc = db ? sqlite3_extended_errcode(db) : SQLITE_OK;
        if (isStorageFailure(rc)) return storageFailure(error, rc);
        return failure((rc & 0xff) == SQLITE_BUSY ? JetErrorKind::Busy : JetErrorKind::Sql, error);
    }
};

// Everything not listed is refused; reads of protected columns give Null.
int JetConnection::Impl::authorize(void* self, int action, const char* a, const char* b, const char*,
                                   const char* trigger) {
    if (static_cast<Impl*>(self)->trusted) return SQLITE_OK;
    switch (action) {
        case SQLITE_SELECT:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        case SQLITE_INSERT:
        case SQLITE_DELETE:
            if (isServerOnly(a)) return SQLITE_DENY;
            static_cast<Impl*>(self)->noteGrants(a, nullptr);
            return SQLITE_OK;
        case SQLITE_READ:
            if (isServerOnly(a)) return SQLITE_DENY;
            return a && b && isProtected(a, b) && !isGuard(trigger) ? SQLITE_IGNORE : SQLITE_OK;
        case SQLITE_UPDATE:
            if (isServerOnly(a)) return SQLITE_DENY;
            if (a && b && isProtected(a, b)) return SQLITE_DENY;
            static_cast<Impl*>(self)->noteGrants(a, b);
            return SQLITE_OK;
        case SQLITE_FUNCTION:
            // The schema's triggers (the server's own, which clients cannot make) and the guards call
            // what they need; a client's text calls only what the client's statements use.
            if (trigger || JetFunctions::clientMayCall(b)) return SQLITE_OK;
            if (QString& refused = static_cast<Impl*>(self)->refusedFunction; refused.isEmpty())
                refused = QString::fromUtf8(b ? b : "?");
            return SQLITE_DENY;
        default:
            return SQLITE_DENY;
    }
}

bool JetConnection::Impl::execInternal(const char* sql, QString* error) {
    const bool was = trusted;
    trusted = true;
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    trusted = was;
    if (rc != SQLITE_OK && error) *error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// A table made after the connection opened (a new database, a test's fixture) is guarded at the
// first client statement that follows.
void JetConnection::Impl::guardInserts() {
    bool all = true;
    for (const auto& p : protectedColumns) {
        if (sqlite3_table_column_metadata(db, "main", p.table, p.column, nullptr, nullptr, nullptr, nullptr,
                                          nullptr) != SQLITE_OK) {
            all = false;  // not made yet: nothing to write into
            continue;
        }
        QString error;
        if (!execInternal(insertGuardSql(p).constData(), &error)) {
            qWarning("cannot guard %s.%s: %s", p.table, p.column, qPrintable(error));
            all = false;
        }
    }
    for (const RowGuard& g : rowGuards) {
        if (sqlite3_table_column_metadata(db, "main", g.table, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr) != SQLITE_OK) {
            all = false;
            continue;
        }
        QString error;
        if (!execInternal(rowGuardSql(g).constData(), &error)) {
            qWarning("cannot guard %s: %s", g.table, qPrintable(error));
            all = false;
        }
    }
    insertsGuarded = all;
}

// The list's count "SELECT iID FROM t WHERE ... GROUP BY iID" groups by the table's integer key,
// which gives each row a group of its own: the count is the rows', and SQLite need not build a
// temporary tree of the keys to find it. Only that exact shape is counted without its grouping: one
// table, the key alone selected and grouped by, no join nor compound; anything else keeps its text.
QString JetConnection::Impl::withoutKeyGrouping(const JetTranslation& tr, const QString& sql) {
    if (tr.sources.size() != 1 || tr.sources.first().table.isEmpty()) return sql;
    static const QRegularExpression shape(
        QString::fromLatin1(
            R"re(^\s*SELECT\s+(?:[\w"]+\.)?"?(\w+)"?\s+FROM\s+(.*?)\s+GROUP\s+BY\s+(?:[\w"]+\.)?"?(\w+)"?\s*$)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression compound(
        QString::fromLatin1(R"(\b(?:UNION|INTERSECT|EXCEPT|JOIN|HAVING)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = shape.match(sql);
    if (!m.hasMatch() || m.captured(1).compare(m.captured(3), Qt::CaseInsensitive) != 0 ||
        m.captured(2).contains(compound))
        return sql;
    if (!isRowKey(tr.sources.first().table, m.captured(1))) return sql;
    return sql.left(m.capturedEnd(2));
}

// The list's count of a category node, "SELECT iID FROM t WHERE (col LIKE 'code%')" as its range
// of text, reads that range of the column's index entry by entry; the root node of a large table
// is nearly all of it. Counted from whichever side ends first: the rows inside the range, or the
// rows outside it (below, above, or Null) taken from the table's count, which SQLite reads from its
// smallest index without looking at the rows. The two are stepped in turn, so a count costs about
// twice the smaller side, never more than the table. Only for the one test alone: anything beside
// it would make the rows outside the range no longer the rest of the answer. `counted` is the
// ranged text without its grouping; nothing when its shape is another or a step fails (the plain
// count then runs and answers its own error).
std::optional<qint64> JetConnection::Impl::rangeCount(const JetTranslation& tr, const QString& counted) {
    int rc = SQLITE_OK;
    if (tr.sources.size() != 1 || tr.sources.first().table.isEmpty() || tr.prefixColumns.size() != 1 ||
        !tr.parameters.isEmpty())
        return std::nullopt;
    static const QRegularExpression shape(
        QString::fromLatin1(
            R"re(^\s*SELECT\s+(?:(?:"[^"]+"|\w+)\.)?(?:"[^"]+"|\w+)\s+FROM\s+(?:"[^"]+"|\w+)(?:\s+(?:AS\s+)?(?!WHERE\b)(?:"[^"]+"|\w+))?\s+WHERE\s+([(\s]*)((?:(?:"[^"]+"|\w+)\.)?(?:"[^"]+"|\w+))\s+LIKE\s+'(?:[^']|'')*'\s+AND\s+\2\s+>=\s+'((?:[^']|'')*)'\s+AND\s+\2\s+<\s+'((?:[^']|'')*)'([)\s]*)$)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = shape.match(counted);
    if (!m.hasMatch() || m.captured(1).count(u'(') != m.captured(5).count(u')')) return std::nullopt;
    const auto quotedName = [](QString name) -> QString {
        name.replace(u'"', QStringLiteral("\"\""));
        return u'"' + name + u'"';
    };
    const QString table = quotedName(tr.sources.first().table);
    const QString column = quotedName(tr.prefixColumns.first().column);
    const QByteArray low = m.captured(3).replace(QStringLiteral("''"), QStringLiteral("'")).toUtf8();
    const QByteArray high = m.captured(4).replace(QStringLiteral("''"), QStringLiteral("'")).toUtf8();
    struct Statement {
        sqlite3_stmt* st = nullptr;
        ~Statement() { sqlite3_finalize(st); }
    };
    Statement inside, outside, all;
    const auto make = [&](Statement& s, const QString& sql) {
        const QByteArray text = sql.toUtf8();
        rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &s.st, nullptr);
        if (rc != SQLITE_OK || !s.st) return false;
        if (sqlite3_bind_parameter_count(s.st) == 0) return true;
        rc = sqlite3_bind_text(s.st, 1, low.constData(), int(low.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(s.st, 2, high.constData(), int(high.size()), SQLITE_STATIC);
        return rc == SQLITE_OK;
    };
    const QString insideSql =
        u"SELECT 1 FROM " + table + u" WHERE " + column + u" >= ?1 AND " + column + u" < ?2";
    // The rows outside are three searches of the index (below, above, Null), each its own range: as
    // one ORed test SQLite reads the whole index for them, which for the root node finds nothing
    // after a million entries. The part above also tests the low end, so no row is counted twice.
    // Without an index of the column both sides would read the whole table: the plain count reads
    // it once.
    Statement plan;
    if (!make(plan, u"EXPLAIN QUERY PLAN " + insideSql)) return std::nullopt;
    bool indexed = false;
    while (sqlite3_step(plan.st) == SQLITE_ROW) {
        const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(plan.st, 3));
        indexed = indexed || (detail && std::strstr(detail, "INDEX"));
    }
    if (!indexed) return std::nullopt;
    if (!make(inside, insideSql) ||
        !make(outside, u"SELECT 1 FROM " + table + u" WHERE " + column + u" < ?1 UNION ALL SELECT 1 FROM " +
                           table + u" WHERE " + column + u" >= ?2 AND " + column +
                           u" >= ?1 UNION ALL SELECT 1 FROM " + table + u" WHERE " + column + u" IS NULL") ||
        !make(all, u"SELECT count(*) FROM " + table))
        return std::nullopt;
    qint64 in = 0, out = 0;
    for (;;) {
        rc = sqlite3_step(inside.st);
        if (rc == SQLITE_DONE) return in;
        if (rc != SQLITE_ROW) return std::nullopt;
        ++in;
        rc = sqlite3_step(outside.st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return std::nullopt;
        ++out;
    }
    if (sqlite3_step(all.st) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(all.st, 0) - out;
}

// Whether every column of the statement's prefix tests holds text, so the ranged text selects the
// same rows: a column of text affinity (a number written into it is stored as text) compared by
// SQLite's BINARY or NOCASE collation, in a table of the statement's FROM.
bool JetConnection::Impl::textColumns(const JetTranslation& tr) const {
    if (tr.rangedSql.isEmpty()) return false;
    const auto textIn = [this](const QString& table, const QString& column) -> int {  // 1 yes, 0 no, -1 none
        const char* declared = nullptr;
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(db, "main", table.toUtf8().constData(), column.toUtf8().constData(),
                                          &declared, &collation, nullptr, nullptr, nullptr) != SQLITE_OK)
            return -1;
        const QByteArray d = QByteArray(declared).toUpper();
        const bool text =
            !d.contains("INT") && (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT"));
        const bool collated = collation && (sqlite3_stricmp(collation, "BINARY") == 0 ||
                                            sqlite3_stricmp(collation, "NOCASE") == 0);
        return text && collated ? 1 : 0;
    };
    for (const JetTranslation::PrefixColumn& c : tr.prefixColumns) {
        int found = 0;
        bool text = false;
        for (const JetTranslation::Source& src : tr.sources) {
            if (!c.alias.isEmpty() && src.alias.compare(c.alias, Qt::CaseInsensitive) != 0) continue;
            if (src.table.isEmpty()) return false;  // a derived table: not looked into
            const int r = textIn(src.table, c.column);
            if (r < 0) continue;
            ++found;
            text = r == 1;
        }
        if (found != 1 || !text) return false;
    }
    return true;
}

void JetConnection::Impl::describe(const JetTranslation& tr, Prepared& p) {
    sqlite3_stmt* st = p.stmt;
    const int visible = std::max(0, sqlite3_column_count(st) - tr.hiddenColumns);
    QStringList names;
    for (int i = 0; i < visible; ++i) names << QString::fromUtf8(sqlite3_column_name(st, i));
    // Jet names a column that occurs twice by the alias of its table, or of the derived table that
    // reads it: the nth column of one origin goes to the nth source holding that table.
    QHash<QString, int> seen;  // lower-case "table|name" -> occurrences so far
    for (int i = 0; i < visible; ++i) {
        int same = 0;
        for (const QString& n : names) same += n.compare(names[i], Qt::CaseInsensitive) == 0 ? 1 : 0;
        const char* table = sqlite3_column_table_name(st, i);
        QString name = names[i];
        if (same > 1 && table) {
            const QString t = QString::fromUtf8(table);
            const int nth = seen[(t % u'|' % names[i]).toLower()]++;
            int match = 0;
            for (const auto& src : tr.sources)
                if ((src.table.compare(t, Qt::CaseInsensitive) == 0 ||
                     src.within.contains(t, Qt::CaseInsensitive)) &&
                    match++ == nth) {
                    name = src.alias % u'.' % names[i];
                    break;
                }
        }
        ColumnKind kind = kindOfDeclared(sqlite3_column_decltype(st, i));
        if ((kind == ColumnKind::Unknown || kind == ColumnKind::Float || kind == ColumnKind::Integer) &&
            isDateName(name))
            kind = ColumnKind::DateTime;
        p.columns.append({name, fieldTypeOf(kind)});
        p.kinds.append(kind);
    }
    for (const auto& key : tr.tieKeys) {
        int column = -1;
        if (key.how == JetTranslation::TieKey::Position && key.index >= 0 && key.index < visible)
            column = key.index;
        if (key.how == JetTranslation::TieKey::Hidden) column = visible + key.index;
        if (key.how == JetTranslation::TieKey::Alias)
            for (int i = 0; i < visible && column < 0; ++i)
                if (names[i].compare(key.alias, Qt::CaseInsensitive) == 0) column = i;
        if (column >= 0) p.tieColumns.append(column);
    }
    p.described = true;
}

namespace {

// A text in a date, Boolean or number column (written by an older client or an import) travels as the
// text it is rather than failing the whole answer. Each such cell is logged once per process, by the
// row's id and its column, so it can be found and mended; the log keeps at most a few thousand.
void reportStrayText(const Dataset& d, const QList<ColumnKind>& kinds) {
    static QMutex mutex;
    static QSet<QString> logged;
    int idColumn = -1;
    for (int i = 0; i < d.columns.size() && idColumn < 0; ++i)
        if (d.columns[i].name.compare(u"iID", Qt::CaseInsensitive) == 0) idColumn = i;
    for (int i = 0; i < d.columns.size() && idColumn < 0; ++i)
        if (d.columns[i].name.endsWith(u"ID", Qt::CaseInsensitive)) idColumn = i;
    for (int c = 0; c < kinds.size(); ++c) {
        const ColumnKind k = kinds[c];
        if (k != ColumnKind::DateTime && k != ColumnKind::Boolean && k != ColumnKind::Float &&
            k != ColumnKind::Integer)
            continue;
        for (qsizetype r = 0; r < d.rows.size(); ++r) {
            if (d.rows[r][c].typeId() != QMetaType::QString) continue;
            const QString row = idColumn >= 0
                                    ? d.columns[idColumn].name + u'=' + d.rows[r][idColumn].toString()
                                    : QStringLiteral("row %1").arg(r + 1);
            const QString key = d.columns[c].name + u' ' + row;
            QMutexLocker lock(&mutex);
            if (logged.size() >= 4096 || logged.contains(key)) continue;
            logged.insert(key);
            qCWarning(lcJetData).noquote()
                << "text in a column of another type, sent as text: column" << d.columns[c].name << "of"
                << row << "holds" << d.rows[r][c].toString().left(40);
        }
    }
}

}  // namespace

// Whether the column is the table's rowid under its own name: INTEGER PRIMARY KEY, the key alone.
bool JetConnection::Impl::isRowKey(const QString& table, const QString& column) {
    const QByteArray t = table.toUtf8(), c = column.toUtf8();
    const char* declared = nullptr;
    int primaryKey = 0;
    if (sqlite3_table_column_metadata(db, "main", t.constData(), c.constData(), &declared, nullptr, nullptr,
                                      &primaryKey, nullptr) != SQLITE_OK ||
        !primaryKey || !declared || sqlite3_stricmp(declared, "INTEGER") != 0)
        return false;
    // The key alone: a key of several columns may repeat the column's values.
    sqlite3_stmt* keys = nullptr;
    const bool was = trusted;
    trusted = true;
    int keyColumns = 0;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM pragma_table_info(?1) WHERE pk>0", -1, &keys, nullptr) ==
            SQLITE_OK &&
        sqlite3_bind_text(keys, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(keys) == SQLITE_ROW)
        keyColumns = sqlite3_column_int(keys, 0);
    sqlite3_finalize(keys);
    trusted = was;
    return keyColumns == 1;
}

// A TOP of the picker's or a list's rows by a code column (a warehouse's, a category's) would sort
// every row the search finds in the collation before the first ones are known; when the column
// holds only codes, its NOCASE index gives the same order and the scan ends at the last row TOP
// keeps. Checked again whenever the file has changed since; never inside a transaction, where a
// rollback could bring back what the check did not see.
bool JetConnection::Impl::keepsOwnOrder(const QString& table, const QString& column) {
    if (!sqlite3_get_autocommit(db)) return false;
    // The check reads the column as the server: never one a client may not read.
    const QByteArray t = table.toUtf8(), c = column.toUtf8();
    if (isServerOnly(t.constData()) || isProtected(t.constData(), c.constData())) return false;
    const bool was = trusted;
    trusted = true;
    qint64 version = -1;
    if (!dataVersion)
        sqlite3_prepare_v3(db, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &dataVersion, nullptr);
    if (dataVersion && sqlite3_step(dataVersion) == SQLITE_ROW)
        version = sqlite3_column_int64(dataVersion, 0);
    if (dataVersion) sqlite3_reset(dataVersion);
    bool plain = false;
    if (version >= 0) {
        const qint64 changes = sqlite3_total_changes64(db);
        const QString key = table.toLower() + u'.' + column.toLower();
        const auto found = codeOrders.constFind(key);
        if (found != codeOrders.cend() && found->dataVersion == version && found->changes == changes) {
            plain = found->plain;
        } else {
            plain = JetCollation::ordersAsCodes(db, table, column);
            codeOrders.insert(key, {version, changes, plain});
        }
    }
    trusted = was;
    return plain;
}

// turn: the rows came in the opposite order of the statement's and are handed back turned.
JetResult JetConnection::Impl::step(const JetTranslation& tr, Prepared& p, const JetQueryOptions& opts,
                                    bool turn) {
    sqlite3_stmt* st = p.stmt;
    JetResult r;
    if (sqlite3_column_count(st) == 0) {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) return sqlFailure(rc);
        r.rowsAffected = sqlite3_changes64(db);
        return r;
    }
    if (!p.described) describe(tr, p);
    const int visible = int(p.columns.size());
    if (opts.encoded && !opts.countOnly && tr.kind == JetTranslation::Kind::Select) {
        PageEncoder page(p, opts.answerLimitBytes);
        const int rc = stepRows(st, tr, p, opts, r, [&] { return page.row(st); });
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return sqlFailure(rc);
        if (page.tooLarge()) return tooLargeAnswer(opts.answerLimitBytes, r.rowCount);
        if (!page.failed()) {
            if (turn) page.reverse();
            if (page.finish(p.columns, r)) return r;
        }
        // A cell the encoding does not take as it stands: the page again, as values.
        sqlite3_reset(st);
        r = JetResult();
    }
    r.dataset.columns = p.columns;
    qint64 answerBytes = 0;
    const int rc = stepRows(st, tr, p, opts, r, [&] {
        answerBytes += encodedSize(st, visible);
        if (answerBytes > opts.answerLimitBytes) return false;
        QVariantList row;
        row.reserve(visible);
        for (int i = 0; i < visible; ++i) row.append(typedValue(st, i, p.kinds[i]));
        r.dataset.rows.append(std::move(row));
        return true;
    });
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return sqlFailure(rc);
    if (answerBytes > opts.answerLimitBytes) return tooLargeAnswer(opts.answerLimitBytes, r.rowCount);
    if (turn) std::reverse(r.dataset.rows.begin(), r.dataset.rows.end());
    reportStrayText(r.dataset, p.kinds);
    // Expressions take the type of their values: integers, else numbers, else text.
    for (int i = 0; i < visible; ++i) {
        if (p.kinds[i] != ColumnKind::Unknown) continue;
        ValueKinds seen;
        for (const QVariantList& row : std::as_const(r.dataset.rows)) {
            const int id = row[i].typeId();
            seen.anyInt |= id == QMetaType::LongLong;
            seen.anyFloat |= id == QMetaType::Double;
            seen.anyText |= id == QMetaType::QString;
            seen.anyBlob |= id == QMetaType::QByteArray;
        }
        const FieldType type = seen.type();
        r.dataset.columns[i].type = type;
        for (QVariantList& row : r.dataset.rows) {
            QVariant& v = row[i];
            if (v.isNull()) continue;
            if (type == FieldType::Float) v = v.toDouble();
            if (type == FieldType::Text && v.typeId() != QMetaType::QString) v = v.toString();
        }
    }
    return r;
}

JetResult JetConnection::Impl::run(const QString& jet, const SqlParams& params, const JetQueryOptions& opts,
                                   bool asTrusted) {
    translation.reset();
    if (!db) return failure(JetErrorKind::Sql, QStringLiteral("the database is not open"));
    const bool client = !asTrusted && options.clientAuthorizer;
    // A client's text longer than any the client sends is not translated.
    if (client)
        if (const QString tooLong = JetTranslator::refusedLength(jet); !tooLong.isEmpty())
            return failure(JetErrorKind::Refused, tooLong);
    // The watch's time runs from here: a long text's translation counts in it.
    if (client && watch) {
        stopped = Stop::None;
        deadlineNs = watch->deadline.deadlineNSecs();
        nextAskNs = 0;
        running = QDeadlineTimer(watch->clientGraceMs);
    }
    const auto tr = translation = translator->translate(jet);
    if (!tr->ok()) return failure(JetErrorKind::Translation, tr->error);
    if (client && !insertsGuarded) guardInserts();
    const bool was = trusted;
    trusted = !client;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{trusted, was}, unwatched{watching, watching};
    // A client statement takes its share of SQLite's heap at most.
    std::optional<JetMemoryBudget> memoryBudget;
    if (client) memoryBudget.emplace(StatementMemoryBytes, watch ? &stopCheck : nullptr);
    struct Unbudgeted {
        JetMemoryBudget*& memory;
        ~Unbudgeted() { memory = nullptr; }
    } unbudgeted{memory};
    memory = memoryBudget ? &*memoryBudget : nullptr;
    // A client statement runs under the watch; one no longer wanted does not start.
    if (client && watch) {
        watching = true;
        if (stops()) return stopFailure();
    }

    StatementCache& cache = client ? clientCache : trustedCache;
    struct EndRun {
        StatementCache& cache;
        ~EndRun() { cache.endRun(); }
    } endRun{cache};
    JetResult prepareFailure;
    const auto prepared = [&](const QString& sql) -> Prepared* {
        if (Prepared* found = cache.find(sql)) return found;
        auto made = std::make_unique<Prepared>();
        made->sql = sql;
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = nullptr;
        preparedGrants.clear();
        refusedFunction.clear();
        const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                          &made->stmt, &tail);
        made->grantsRights = std::exchange(preparedGrants, QString());
        if (rc != SQLITE_OK && !refusedFunction.isEmpty())
            prepareFailure = failure(
                JetErrorKind::Refused,
                QStringLiteral("the function %1() is refused: a statement may call only "
                               "the functions the client's windows use (%2)")
                    .arg(std::exchange(refusedFunction, QString()), JetFunctions::clientFunctionList()));
        else if (rc != SQLITE_OK)
            prepareFailure = sqlFailure(rc);
        else if (!made->stmt)
            prepareFailure = failure(JetErrorKind::Translation, QStringLiteral("empty statement"));
        else if (tail && *tail)
            prepareFailure =
                failure(JetErrorKind::Translation, QStringLiteral("only one statement can be run at a time"));
        else
            return cache.add(std::move(made));
        return nullptr;
    };
    // Rows come in the order of the Chinese locale; a count needs no order and keeps the plain text.
    // A TOP's order by a column of codes keeps the column's own order, which its index serves.
    const QString collated = JetCollation::orderedSql(*tr, db);
    const QString ordered =
        tr->kind == JetTranslation::Kind::Select && tr->top >= 0 && !opts.countOnly && collated != tr->sql
            ? JetCollation::orderedSql(*tr, db,
                                       [this](const QString& table, const QString& column) {
                                           return keepsOwnOrder(table, column);
                                       })
            : collated;
    Prepared* p = prepared(ordered);
    if (!p) return prepareFailure;
    // Checked after preparing, so a misspelt statement still answers SQLite's syntax error.
    if (client && tr->kind == JetTranslation::Kind::Other)
        return failure(JetErrorKind::Refused,
                       QStringLiteral("only SELECT, INSERT, UPDATE and DELETE are accepted"));
    // A RETURNING clause reads the written row past the authorizer's column checks (a password
    // too); Jet's writes answer the rows they changed and nothing else.
    if (client && tr->kind != JetTranslation::Kind::Select && sqlite3_column_count(p->stmt) > 0)
        return failure(JetErrorKind::Refused, QStringLiteral("a write cannot return rows"));
    if (client && !p->grantsRights.isEmpty() && !writer.administers)
        return failure(JetErrorKind::GrantsRights, QLatin1String(AdministrationRefusal) + p->grantsRights);
    sqlite3_stmt* st = p->stmt;
    // A count is counted by SQLite, without stepping each row out through here, unless TOP's ties
    // must be cut by the rows' keys.
    const bool countInside = opts.countOnly && tr->kind == JetTranslation::Kind::Select && tr->top < 0 &&
                             sqlite3_column_count(st) > 0;
    QList<DatasetColumn> countedColumns;
    if (countInside) {
        if (!p->described) describe(*tr, *p);
        countedColumns = p->columns;  // p may leave the cache as the count joins it
        p = nullptr;
        // A word anywhere in columns that have a table of character pairs is counted from those.
        if (!tr->wordTests.isEmpty() && tr->parameters.isEmpty() &&
            (!tr->wordGrouped || isRowKey(tr->sources.first().table, tr->wordKey))) {
            const std::optional<qint64> words = jetwords::count(db, *tr, [&](const QString& sql) {
                Prepared* made = prepared(sql);
                return made ? made->stmt : nullptr;
            });
            if (words) {
                JetResult r;
                r.rowCount = *words;
                r.dataset.columns = countedColumns;
                return r;
            }
        }
        const bool ranged = textColumns(*tr);
        QString counted = ranged ? tr->rangedSql : tr->sql;
        // A count needs no order: the grouping's added order goes.
        if (!tr->groupOrder.isEmpty() && counted.endsWith(tr->groupOrder))
            counted.chop(tr->groupOrder.size());
        counted = withoutKeyGrouping(*tr, counted);
        if (ranged)
            if (const std::optional<qint64> n = rangeCount(*tr, counted)) {
                JetResult r;
                r.rowCount = *n;
                r.dataset.columns = countedColumns;
                return r;
            }
        const Prepared* counter = prepared(QStringLiteral("SELECT count(*) FROM (") % counted % u')');
        if (!counter) return prepareFailure;
        st = counter->stmt;
    }
    // A page past the middle of TOP's rows, when the caller knows how many rows the selection
    // holds: the statement's order turned, the rows after TOP's cut passed over by SQLite, the
    // page's rows taken and turned back. The order ends with the table's key, so it has no ties and
    // TOP keeps exactly its n rows (or all, when fewer). An order with a key sorted by the Chinese
    // locale is read from the front: the turned text carries no collation.
    bool turned = false;
    if (opts.skipRows > 0 && opts.selectionRows >= 0 && !opts.countOnly &&
        tr->kind == JetTranslation::Kind::Select && tr->top >= 0 && !tr->reversedSql.isEmpty() &&
        collated == tr->sql) {
        const qint64 produced = std::min<qint64>(tr->top, opts.selectionRows);
        const qint64 beyond = opts.selectionRows - produced;
        if (produced > opts.skipRows && beyond < opts.skipRows &&
            isRowKey(tr->sources.first().table, tr->orderColumn)) {
            const int at = int(tr->parameters.size()) + 1;
            Prepared* reversed = prepared(tr->reversedSql % QLatin1String(" LIMIT ? OFFSET ?"));
            if (reversed && sqlite3_bind_parameter_count(reversed->stmt) == at + 1 &&
                sqlite3_bind_int64(reversed->stmt, at, produced - opts.skipRows) == SQLITE_OK &&
                sqlite3_bind_int64(reversed->stmt, at + 1, beyond) == SQLITE_OK) {
                p = reversed;
                turned = true;
            } else {
                p = prepared(tr->sql);  // again, in case the other pushed it out of the cache
                if (!p) return prepareFailure;
            }
            st = p->stmt;
        }
    }
    // A skip is left to SQLite, which passes over the rows without reading them out, where nothing
    // here depends on them: no TOP to cut by their keys, no LIMIT of the statement's own. A statement
    // that takes no LIMIT (one that carries one in its text) has its skipped rows stepped over here.
    qint64 skipHere = turned ? 0 : opts.skipRows;
    if (skipHere > 0 && !opts.countOnly && tr->kind == JetTranslation::Kind::Select && tr->top < 0 &&
        !tr->limited && sqlite3_column_count(st) > 0) {
        const int at = int(tr->parameters.size()) + 1;
        Prepared* skipping = prepared(ordered % QLatin1String(" LIMIT -1 OFFSET ?"));
        if (skipping && sqlite3_bind_parameter_count(skipping->stmt) == at &&
            sqlite3_bind_int64(skipping->stmt, at, opts.skipRows) == SQLITE_OK) {
            p = skipping;
            st = p->stmt;
            skipHere = 0;
        } else {
            p = prepared(ordered);  // again, in case the other pushed it out of the cache
            if (!p) return prepareFailure;
            st = p->stmt;
        }
    }
    const auto bind = [&](sqlite3_stmt* into) -> std::optional<JetResult> {
        for (int i = 0; i < tr->parameters.size(); ++i) {
            const SqlParam* param = findParam(params, tr->parameters[i]);
            if (!param) {
                sqlite3_clear_bindings(into);
                return failure(JetErrorKind::Sql,
                               QStringLiteral("no value given for parameter :%1").arg(tr->parameters[i]));
            }
            const int rc = bindValue(into, i + 1, param->value);
            if (rc != SQLITE_OK) {
                sqlite3_clear_bindings(into);
                return sqlFailure(rc);
            }
        }
        return std::nullopt;
    };
    if (std::optional<JetResult> unbound = bind(st)) return *unbound;
    JetResult r;
    if (countInside) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            r.rowCount = sqlite3_column_int64(st, 0);
            r.dataset.columns = countedColumns;
        } else {
            r = sqlFailure(rc);
        }
    } else {
        JetQueryOptions stepping = opts;
        stepping.skipRows = skipHere;
        if (!turned && ordered != collated && p->sql == ordered) {
            // The index's order pays when the rows TOP keeps come early. A text that few rows hold
            // would walk the whole index, seeking each row, which is slower than reading the table
            // in its own order and sorting what matches: past a budget of steps the walk gives way
            // to the collated statement, which answers the same rows.
            int left = PlainOrderBudget;
            budget = &left;
            r = step(*tr, *p, stepping, false);
            budget = nullptr;
            if (left < 0 && stopped == Stop::None) {
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
                p = prepared(collated);
                if (!p) return prepareFailure;
                st = p->stmt;
                if (std::optional<JetResult> unbound = bind(st)) return *unbound;
                r = step(*tr, *p, stepping, false);
            }
        } else {
            r = step(*tr, *p, stepping, turned);
        }
        if (r.ok() && opts.skipRows > 0) {
            if (skipHere > 0)
                r.statementRows = r.rowCount;
            else if (r.rowCount > 0)
                r.statementRows = opts.skipRows + r.rowCount;
        }
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return r;
}

JetConnection::JetConnection(std::shared_ptr<JetTranslator> translator, JetConnectionOptions options)
    : d(std::make_unique<Impl>(std::move(translator), options)) {}

JetConnection::~JetConnection() {
    close();
}

bool JetConnection::open(const QString& path) {
    close();
    d->openError.clear();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        d->openError = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return false;
    }
    d->db = db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, d->options.busyTimeoutMs);
    sqlite3_progress_handler(db, Impl::ProgressStride, &Impl::progress, d.get());
    // A client statement stopped in a step that cannot fail it (a comparison) may still reach its
    // end: its write is rolled back instead of committed.
    sqlite3_commit_hook(
        db,
        [](void* self) {
            const Impl* d = static_cast<const Impl*>(self);
            const bool refused = d->watching && d->stopped != Impl::Stop::None;
            if (!refused && !d->trusted && d->watch && d->watch->committing) d->watch->committing();
            return refused ? 1 : 0;
        },
        d.get());
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // The two-argument fts3_tokenizer() registers a tokenizer at whatever address it is given.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (d->options.clientAuthorizer) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        // No value a client's statement makes (a string, a blob) may outgrow what an answer carries.
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, int(WireFrame::MaxPayloadSize));
    }
    QString error;
    // The write-ahead log is cut back to its limit whenever it starts again from its beginning: a
    // large write (one stopped and rolled back too) leaves no file of its size behind for good.
    QByteArray pragmas = QByteArrayLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;") +
                         " PRAGMA journal_size_limit=" + QByteArray::number(Impl::LogSizeLimit) + ';';
    // A negative cache_size counts KiB.
    if (d->options.cacheBytes > 0)
        pragmas += " PRAGMA cache_size=-" + QByteArray::number(d->options.cacheBytes / 1024) + ';';
    if (d->options.mapBytes > 0)
        pragmas += " PRAGMA mmap_size=" + QByteArray::number(d->options.mapBytes) + ';';
    if (d->options.maxBytes > 0) {
        // In pages of the file's own size, which its header fixed when it was made.
        sqlite3_stmt* st = nullptr;
        qint64 pageSize = 4096;
        if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            pageSize = std::max<qint64>(sqlite3_column_int64(st, 0), 512);
        sqlite3_finalize(st);
        pragmas += " PRAGMA max_page_count=" +
                   QByteArray::number(std::max<qint64>(1, d->options.maxBytes / pageSize)) + ';';
    }
    if (!d->execInternal(pragmas.constData(), &error) ||
        (rc = JetFunctions::registerAll(db, &d->clock, &d->stopCheck)) != SQLITE_OK ||
        (rc = JetCollation::registerOn(db, &d->stopCheck)) != SQLITE_OK) {
        d->openError = error.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : error;
        close();
        return false;
    }
    if (d->options.clientAuthorizer) {
        const auto isClient = [](sqlite3_context* ctx, int, sqlite3_value**) {
            sqlite3_result_int(ctx, static_cast<Impl*>(sqlite3_user_data(ctx))->trusted ? 0 : 1);
        };
        const auto writerUser = [](sqlite3_context* ctx, int, sqlite3_value**) {
            sqlite3_result_int64(ctx, static_cast<Impl*>(sqlite3_user_data(ctx))->writer.userId);
        };
        const auto writerAdministers = [](sqlite3_context* ctx, int, sqlite3_value**) {
            sqlite3_result_int(ctx, static_cast<Impl*>(sqlite3_user_data(ctx))->writer.administers ? 1 : 0);
        };
        rc = sqlite3_create_function_v2(db, ClientStatementFunction, 0, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                                        d.get(), isClient, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, WriterUserFunction, 0, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                                            d.get(), writerUser, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, WriterAdministersFunction, 0, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                                            d.get(), writerAdministers, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            d->openError = QString::fromUtf8(sqlite3_errstr(rc));
            close();
            return false;
        }
        sqlite3_set_authorizer(db, &Impl::authorize, d.get());
    }
    return true;
}

QString JetConnection::openError() const {
    return d->openError;
}
bool JetConnection::isOpen() const {
    return d->db != nullptr;
}

void JetConnection::close() {
    d->codeOrders.clear();
    sqlite3_finalize(d->dataVersion);
    d->dataVersion = nullptr;
    d->clientCache.clear();
    d->trustedCache.clear();
    if (d->db) sqlite3_close_v2(d->db);
    d->db = nullptr;
}

JetResult JetConnection::run(const QString& jet, const SqlParams& params, const JetQueryOptions& options,
                             JetWriter writer) {
    d->writer = writer;
    JetResult r = d->unlessStopped(d->toldFailure(d->run(jet, params, options, false), false));
    if (!r.ok() && d->translation && d->translation->kind != JetTranslation::Kind::Select) d->boundLog(r);
    d->translation.reset();
    return r;
}

JetResult JetConnection::runTrusted(const QString& jet, const SqlParams& params,
                                    const JetQueryOptions& options) {
    JetResult r = d->toldFailure(d->run(jet, params, options, true), false);
    d->translation.reset();
    return r;
}

JetResult JetConnection::runBatch(const QList<JetBatchStatement>& statements, JetWriter writer) {
    if (!d->db) return failure(JetErrorKind::Sql, QStringLiteral("the database is not open"));
    d->writer = writer;
    // Inside a transaction of the caller the batch is a savepoint, so it still stands or falls whole.
    const bool outer = sqlite3_get_autocommit(d->db) != 0;
    QString error;
    if (!d->execInternal(outer ? "BEGIN IMMEDIATE" : "SAVEPOINT jet_batch", &error))
        return d->lastFailure(error);
    JetResult last;
    qint64 affected = 0;
    for (int i = 0; i < statements.size(); ++i) {
        last = d->unlessStopped(
            d->toldFailure(d->run(statements[i].sql, statements[i].params, {}, false), true));
        d->translation.reset();
        if (last.ok() && !statements[i].expectedRows.accepts(last.rowsAffected))
            last =
                failure(JetErrorKind::NothingChanged, statements[i].expectedRows.mismatch(last.rowsAffected));
        if (!last.ok()) {
            d->execInternal(outer ? "ROLLBACK" : "ROLLBACK TO jet_batch; RELEASE jet_batch");
            last.failedStatement = i;
            d->boundLog(last);
            return last;
        }
        affected += last.rowsAffected;
    }
    if (!d->execInternal(outer ? "COMMIT" : "RELEASE jet_batch", &error)) {
        JetResult failed = d->lastFailure(error);
        d->execInternal(outer ? "ROLLBACK" : "ROLLBACK TO jet_batch; RELEASE jet_batch");
        return failed;
    }
    last.rowsAffected = affected;
    return last;
}

JetResult JetConnection::executeScript(const QString& sqliteScript) {
    if (!d->db) return failure(JetErrorKind::Sql, QStringLiteral("the database is not open"));
    // The schema may change under the cached statements' column descriptions.
    d->clientCache.clear();
    d->trustedCache.clear();
    QString error;
    d->insertsGuarded = false;  // a table the guards stood on may have been made anew
    if (!d->execInternal(sqliteScript.toUtf8().constData(), &error)) return failure(JetErrorKind::Sql, error);
    return {};
}

void JetConnection::setWatch(const JetWatch* watch) {
    d->watch = watch;
}

void JetConnection::setClock(JetClock clock) {
    d->clock = clock ? std::move(clock) : JetClock(&JetFunctions::systemNow);
}

sqlite3* JetConnection::handle() const {
    return d->db;
}

JetResult JetWatch::timeLimitFailure(int limitSeconds) {
    return failure(JetErrorKind::TimeLimit,
                   QStringLiteral("the statement ran past the time limit of %1 s (StatementTimeLimitSeconds) "
                                  "and was stopped; nothing of it was written")
                       .arg(limitSeconds));
}

JetResult JetWatch::stoppedFailure() {
    return failure(JetErrorKind::Stopped,
                   QStringLiteral("the statement was stopped: its client has gone or the server is stopping; "
                                  "nothing of it was written"));
}

const JetWriter JetWriter::Session{};
const JetWriter JetWriter::UserAdministration{0, true};
