#include "databasesetup.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <iterator>

#include "sqlscript.h"
#include "stringcodec.h"

namespace {

// The catalogue columns kept in the codec's form.
const char* const codedColumns[] = {"sTableName", "sTableNameAli", "sIDName",  "sSortNoName", "sFilter",
                                    "sSqlTxt",    "sTopicName",    "sDllName", "sDllFun"};

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) : m_db(db) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
            m_error = QString::fromUtf8(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return m_stmt != nullptr; }
    void bind(int index, qint64 v) { sqlite3_bind_int64(m_stmt, index, v); }
    void bind(int index, const QString& v) {
        const QByteArray text = v.toUtf8();
        sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    // True while a row is there; false at the end or on an error (see error()).
    bool next() {
        if (!m_stmt) return false;
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return false;
    }
    void reset() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_error.clear();
    }
    bool run() {
        next();
        return m_error.isEmpty();
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    QString text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)) : QString();
    }
    const QString& error() const { return m_error; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_error;
};

DbResult setupFailure(const QString& what, const QString& error) {
    return DbResult::failure(what % QStringLiteral(": ") % error);
}

bool tableExists(sqlite3* db, const QString& table) {
    Statement s(db,
                QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
    s.bind(1, table);
    return s.next();
}

QString quotedIdentifier(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') % q % QLatin1Char('"');
}

QString codedColumnList() {
    QString columns;
    for (const char* c : codedColumns) {
        if (!columns.isEmpty()) columns += QLatin1Char(',');
        columns += QLatin1String(c);
    }
    return columns;
}

constexpr int codedColumnCount = int(std::size(codedColumns));

// The coded columns of every catalogue row, by module number (none before the catalogue table
// exists).
using CatalogueSnapshot = QHash<qint64, QStringList>;

std::optional<CatalogueSnapshot> catalogueSnapshot(sqlite3* db) {
    CatalogueSnapshot rows;
    if (!tableExists(db, QStringLiteral("TllMyTable_f"))) return rows;
    Statement s(db,
                QStringLiteral("SELECT iSerNo,") % codedColumnList() % QStringLiteral(" FROM TllMyTable_f"));
    while (s.next()) {
        QStringList values;
        for (int i = 1; i <= codedColumnCount; ++i) values << s.text(i);
        rows.insert(s.integer(0), values);
    }
    if (!s.error().isEmpty()) return std::nullopt;
    return rows;
}

// Encodes what a file wrote in plain text: every coded column of a row that is not in `before`,
// and the coded columns of the other rows whose value the file changed. A column the file left
// alone holds its coded form already and keeps it.
DbResult encodeCatalogueChanges(sqlite3* db, const CodecKeys& keys, const CatalogueSnapshot& before) {
    const QString what = QStringLiteral("encoding the module catalogue");
    const std::optional<CatalogueSnapshot> after = catalogueSnapshot(db);
    if (!after) return setupFailure(what, QString::fromUtf8(sqlite3_errmsg(db)));
    if (after->isEmpty()) return DbResult::success();
    QString assignments;
    int index = 1;
    for (const char* c : codedColumns) {
        if (index > 1) assignments += QLatin1Char(',');
        assignments += QLatin1String(c) % QStringLiteral("=?") % QString::number(index++);
    }
    Statement write(db, QStringLiteral("UPDATE TllMyTable_f SET ") % assignments %
                            QStringLiteral(" WHERE iSerNo=?") % QString::number(index));
    if (!write.prepared()) return setupFailure(what, write.error());
    const StringCodec codec;
    for (auto row = after->cbegin(); row != after->cend(); ++row) {
        const auto old = before.constFind(row.key());
        QStringList coded = row.value();
        bool changed = false;
        for (int i = 0; i < codedColumnCount; ++i) {
            if (old != before.cend() && old->at(i) == coded.at(i)) continue;
            coded[i] = codec.encode(coded.at(i), keys.catalogue);
            changed = true;
        }
        if (!changed) continue;
        write.reset();
        for (int i = 0; i < codedColumnCount; ++i) write.bind(i + 1, coded.at(i));
        write.bind(index, row.key());
        if (!write.run())
            return setupFailure(QStringLiteral("encoding catalogue row ") % QString::number(row.key()),
                                write.error());
    }
    return DbResult::success();
}

std::optional<QByteArray> readResource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

// Runs one embedded SQL file and encodes the catalogue texts it wrote.
DbResult runFile(sqlite3* db, const CodecKeys& keys, const QString& path) {
    const std::optional<QByteArray> text = readResource(path);
    const QString name = QDir(path).dirName();
    if (!text) return DbResult::failure(QStringLiteral("cannot read ") % path);
    const std::optional<CatalogueSnapshot> before = catalogueSnapshot(db);
    if (!before) return DbResult::failure(QStringLiteral("cannot read the module catalogue"));
    if (DbResult r = SqlScript(name, *text).run(db); !r) return r;
    return encodeCatalogueChanges(db, keys, *before);
}

// The .sql files of a resource folder in name order; anything else in it is an error, since the
// loader would silently leave it out.
DbResult sqlFiles(const QString& folder, QStringList& paths) {
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& n : names) {
        if (!n.endsWith(QStringLiteral(".sql")))
            return DbResult::failure(QStringLiteral("not an SQL file: ") % folder % QLatin1Char('/') % n);
        paths << folder % QLatin1Char('/') % n;
    }
    return DbResult::success();
}

DbResult setVersion(sqlite3* db, int version) {
    return SqlScript::exec(db, QByteArray("PRAGMA user_version=" + QByteArray::number(version)).constData());
}

// Runs `work` inside BEGIN IMMEDIATE .. COMMIT; anything that fails rolls everything back.
template <typename Work>
DbResult inTransaction(sqlite3* db, Work work) {
    if (DbResult r = SqlScript::exec(db, "BEGIN IMMEDIATE"); !r) return r;
    DbResult r = work();
    if (r) r = SqlScript::exec(db, "COMMIT");
    if (!r) SqlScript::exec(db, "ROLLBACK");
    return r;
}

bool hasUserTables(sqlite3* db) {
    Statement s(db,
                QStringLiteral("SELECT 1 FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    return s.next();
}

}  // namespace

DbResult DatabaseSetup::raiseIdCounters(sqlite3* db, const CodecKeys& keys, const QStringList& tables) {
    if (!tableExists(db, QStringLiteral("TllMyTable_f"))) return DbResult::success();  // no catalogue
    Statement read(db, QStringLiteral("SELECT iSerNo,sTableName,sIDName FROM TllMyTable_f WHERE iSerNo>0"));
    const StringCodec codec;
    struct Counter {
        qint64 number;
        QString table, key;
    };
    QList<Counter> counters;
    while (read.next()) {
        const auto table = codec.decode(read.text(1), keys.catalogue);
        const auto key = codec.decode(read.text(2), keys.catalogue);
        if (table && key && !table->isEmpty() && !key->isEmpty())
            counters.append({read.integer(0), *table, *key});
    }
    if (!read.error().isEmpty()) return setupFailure(QStringLiteral("reading the id counters"), read.error());
    for (const Counter& c : counters) {
        if (!tables.isEmpty() && !tables.contains(c.table, Qt::CaseInsensitive)) continue;
        if (!tableExists(db, c.table)) continue;
        Statement column(db,
                         QStringLiteral("SELECT 1 FROM pragma_table_info(?1) WHERE name=?2 COLLATE NOCASE"));
        column.bind(1, c.table);
        column.bind(2, c.key);
        if (!column.next()) continue;
        const QString top = QStringLiteral("(SELECT COALESCE(MAX(") % quotedIdentifier(c.key) %
                            QStringLiteral("),0) FROM ") % quotedIdentifier(c.table) % QLatin1Char(')');
        Statement raise(db, QStringLiteral("UPDATE TllMyTable_f SET iValue=") % top %
                                QStringLiteral(" WHERE iSerNo=?1 AND COALESCE(iValue,0)<") % top);
        raise.bind(1, c.number);
        if (!raise.run())
            return setupFailure(QStringLiteral("raising the id counter of ") % c.table, raise.error());
    }
    return DbResult::success();
}

std::optional<Migration> DatabaseSetup::parseMigrationName(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-([A-Za-z0-9][A-Za-z0-9_-]*)\\.sql$"));
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch() || m.captured(1).toInt() == 0) return std::nullopt;
    return Migration{m.captured(1).toInt(), m.captured(2), fileName};
}

QString DatabaseSetup::folder(const char* name) const {
    return m_root % QLatin1Char('/') % QLatin1String(name);
}

QList<Migration> DatabaseSetup::migrations() const {
    QList<Migration> list;
    const QString dir = folder("migrations");
    for (const QString& n : QDir(dir).entryList(QDir::Files, QDir::Name))
        if (auto m = parseMigrationName(n)) {
            m->path = dir % QLatin1Char('/') % n;
            list.append(*m);
        }
    return list;
}

int DatabaseSetup::latestVersion() const {
    const QList<Migration> list = migrations();
    return list.isEmpty() ? 0 : list.last().number;
}

std::optional<int> DatabaseSetup::schemaVersion(sqlite3* db) {
    Statement s(db, QStringLiteral("PRAGMA user_version"));
    if (!s.next()) return std::nullopt;
    return int(s.integer(0));
}

DbResult DatabaseSetup::prepare(sqlite3* db, const CodecKeys& keys, bool* created) const {
    if (created) *created = false;
    // Every file in the folder must be a migration, numbers unique: a misnamed file would
    // otherwise never be applied, and two files of one number would apply in an unstated order.
    QList<Migration> list;
    const QString dir = folder("migrations");
    for (const QString& n : QDir(dir).entryList(QDir::Files, QDir::Name)) {
        auto m = parseMigrationName(n);
        if (!m) return DbResult::failure(QStringLiteral("not a migration file name: ") % n);
        if (!list.isEmpty() && list.last().number == m->number)
            return DbResult::failure(QStringLiteral("two migrations numbered ") % QString::number(m->number));
        m->path = dir % QLatin1Char('/') % n;
        list.append(*m);
    }
    if (list.isEmpty()) return DbResult::failure(QStringLiteral("no migrations are embedded"));

    const std::optional<int> version = schemaVersion(db);
    if (!version)
        return DbResult::failure(QStringLiteral("cannot read the schema version: ") %
                                 QString::fromUtf8(sqlite3_errmsg(db)));
    const int latest = list.last().number;
    if (*version > latest)
        return DbResult::failure(QStringLiteral("the database has schema version ") %
                                 QString::number(*version) % QStringLiteral(", newer than this server's ") %
                                 QString::number(latest));

    if (*version == 0) {
        if (hasUserTables(db))
            return DbResult::failure(QStringLiteral(
                "the database holds tables but no schema version; it was not made by this server"));
        QStringList seed;
        if (DbResult r = sqlFiles(folder("seed"), seed); !r) return r;
        DbResult r = inTransaction(db, [&]() -> DbResult {
            for (const Migration& m : list)
                if (DbResult step = runFile(db, keys, m.path); !step) return step;
            for (const QString& path : seed)
                if (DbResult step = runFile(db, keys, path); !step) return step;
            return setVersion(db, latest);
        });
        if (r && created) *created = true;
        return r;
    }

    for (const Migration& m : list) {
        if (m.number <= *version) continue;
        DbResult r = inTransaction(db, [&]() -> DbResult {
            if (DbResult step = runFile(db, keys, m.path); !step) return step;
            return setVersion(db, m.number);
        });
        if (!r) return r;
    }
    return DbResult::success();
}

DbResult DatabaseSetup::loadDemo(sqlite3* db, const CodecKeys& keys) const {
    const std::optional<int> version = schemaVersion(db);
    if (!version || *version != latestVersion())
        return DbResult::failure(
            QStringLiteral("demo data goes only into a database at the latest schema version"));
    QStringList files;
    if (DbResult r = sqlFiles(folder("demo"), files); !r) return r;
    if (files.isEmpty()) return DbResult::failure(QStringLiteral("no demo data is embedded"));
    {
        Statement flag(db, QStringLiteral("SELECT iPara7 FROM Tllistp WHERE iID=-1"));
        if (!flag.next()) return DbResult::failure(QStringLiteral("the version row is missing"));
        if (flag.integer(0) == 10)
            return DbResult::failure(QStringLiteral("the demo data is already loaded"));
    }
    return inTransaction(db, [&]() -> DbResult {
        for (const QString& path : files)
            if (DbResult step = runFile(db, keys, path); !step) return step;
        if (DbResult step = raiseIdCounters(db, keys); !step) return step;
        return SqlScript::exec(db, "UPDATE Tllistp SET iPara7=10 WHERE iID=-1");
    });
}
