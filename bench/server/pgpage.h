#pragma once
// The list's page from PostgreSQL on the same rows, for the server's figures of record: the
// customers' shown columns copied from the SQLite file into a table with the same key, the page
// asked as a prepared statement through libpq (the plan walks the primary key's index backward).
//
// The server to ask: ORDIX_BENCH_PG (a libpq connection string), else a cluster of its own in a
// temporary folder on 127.0.0.1 (port ORDIX_BENCH_PG_PORT when set) when PostgreSQL's programs are on this
// machine (under the "postgres" account when run as root), stopped at the end. Nothing is installed: without
// libpq or a server the figures say "not measured" and why.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <optional>
#include <vector>

#ifdef ORDIX_BENCH_HAVE_LIBPQ
#include <libpq-fe.h>
#include <unistd.h>
#endif

namespace benchpg {

#ifdef ORDIX_BENCH_HAVE_LIBPQ

// A throw-away cluster: initdb, pg_ctl start on a free loopback port, pg_ctl stop.
class Cluster {
public:
    ~Cluster() {
        if (m_started)
            run(m_bin + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), m_data, QStringLiteral("-m"),
                                                    QStringLiteral("fast"), QStringLiteral("stop")});
    }
    // The connection string, or nothing with why set.
    std::optional<QString> start(QString& why) {
        const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql"))
                                         .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& v : versions)
            if (QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(v)))
                m_bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(v);
        if (m_bin.isEmpty()) {
            why = QStringLiteral("PostgreSQL is not installed");
            return std::nullopt;
        }
        if (!m_dir.isValid()) {
            why = QStringLiteral("no temporary folder");
            return std::nullopt;
        }
        m_asPostgres = ::geteuid() == 0;
        if (m_asPostgres)
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), m_dir.path()});
        m_data = m_dir.path() + QStringLiteral("/data");
        // ORDIX_BENCH_PG_PORT: a port of the caller's choosing on a machine shared by several runs.
        const int asked = qEnvironmentVariableIntValue("ORDIX_BENCH_PG_PORT");
        const quint16 port =
            asked > 0 ? quint16(asked) : 20000 + quint16(QCoreApplication::applicationPid() % 20000);
        if (!run(m_bin + QStringLiteral("/initdb"),
                 {QStringLiteral("-D"), m_data, QStringLiteral("-A"), QStringLiteral("trust"),
                  QStringLiteral("-U"), QStringLiteral("bench")})) {
            why = QStringLiteral("initdb failed");
            return std::nullopt;
        }
        const QString options =
            QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c shared_buffers=512MB")
                .arg(port)
                .arg(m_dir.path());
        if (!run(m_bin + QStringLiteral("/pg_ctl"),
                 {QStringLiteral("-D"), m_data, QStringLiteral("-o"), options, QStringLiteral("-l"),
                  m_dir.path() + QStringLiteral("/log"), QStringLiteral("-w"), QStringLiteral("start")})) {
            why = QStringLiteral("pg_ctl start failed");
            return std::nullopt;
        }
        m_started = true;
        return QStringLiteral("host=127.0.0.1 port=%1 user=bench dbname=postgres").arg(port);
    }

private:
    bool run(const QString& program, const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setStandardOutputFile(QProcess::nullDevice());
        if (m_asPostgres)
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                           QStringLiteral("--"), program} +
                                                   args);
        else
            p.start(program, args);
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/ordix-pg-XXXXXX")};
    QString m_bin, m_data;
    bool m_asPostgres = false;
    bool m_started = false;
};

#endif

class Page {
public:
    Page() = default;
    ~Page() {
#ifdef ORDIX_BENCH_HAVE_LIBPQ
        if (m_conn) PQfinish(m_conn);
#endif
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    QString why;  // not measured: why

    // Copies `columns` (and sSortNo) of `table` into PostgreSQL and prepares the page: `rows` rows of
    // those whose sSortNo starts with `category`, newest first. False with why set.
    bool prepare(const QString& conninfo, const QString& sqliteFile, const QString& table,
                 const QStringList& columns, const QString& category, int rows) {
#ifndef ORDIX_BENCH_HAVE_LIBPQ
        Q_UNUSED(conninfo)
        Q_UNUSED(sqliteFile)
        Q_UNUSED(table)
        Q_UNUSED(columns)
        Q_UNUSED(category)
        Q_UNUSED(rows)
        why = QStringLiteral("built without libpq");
        return false;
#else
        m_conn = PQconnectdb(conninfo.toUtf8().constData());
        if (PQstatus(m_conn) != CONNECTION_OK) return fail(PQerrorMessage(m_conn));
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(sqliteFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db);
            return fail("cannot open the SQLite file");
        }
        QStringList all = columns;
        if (!all.contains(QStringLiteral("SSORTNO"), Qt::CaseInsensitive)) all << QStringLiteral("sSortNo");
        const QByteArray select = ("SELECT " + all.join(u',') + " FROM " + table).toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, select.constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return fail("cannot read the rows");
        }
        const QString pgTable = QStringLiteral("bench_%1").arg(table.toLower());
        QStringList defs;
        for (int i = 0; i < all.size(); ++i) {
            const QByteArray decl = QByteArray(sqlite3_column_decltype(st, i)).toUpper();
            const char* type = decl.contains("INT")                             ? "bigint"
                               : decl.contains("CHAR") || decl.contains("TEXT") ? "text"
                               : decl.isEmpty()                                 ? "text"
                                                                                : "double precision";
            defs << all[i].toLower() + u' ' + QLatin1String(type);
        }
        bool ok = exec("DROP TABLE IF EXISTS " + pgTable) &&
                  exec("CREATE TABLE " + pgTable + " (" + defs.join(u',') + ")") &&
                  exec("COPY " + pgTable + " FROM STDIN", PGRES_COPY_IN);
        QByteArray line;
        while (ok && sqlite3_step(st) == SQLITE_ROW) {
            line.resize(0);
            for (int i = 0; i < all.size(); ++i) {
                if (i) line += '\t';
                switch (sqlite3_column_type(st, i)) {
                    case SQLITE_NULL:
                    case SQLITE_BLOB:
                        line += "\\N";
                        break;
                    case SQLITE_INTEGER:
                        line += QByteArray::number(sqlite3_column_int64(st, i));
                        break;
                    case SQLITE_FLOAT:
                        line += QByteArray::number(sqlite3_column_double(st, i), 'g', 17);
                        break;
                    default: {
                        const QByteArray text(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                              sqlite3_column_bytes(st, i));
                        for (char c : text) {
                            if (c == '\\')
                                line += "\\\\";
                            else if (c == '\t')
                                line += "\\t";
                            else if (c == '\n')
                                line += "\\n";
                            else if (c == '\r')
                                line += "\\r";
                            else
                                line += c;
                        }
                    }
                }
            }
            line += '\n';
            ok = PQputCopyData(m_conn, line.constData(), int(line.size())) == 1;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (!ok || PQputCopyEnd(m_conn, nullptr) != 1) return fail(PQerrorMessage(m_conn));
        PGresult* copied = PQgetResult(m_conn);
        ok = PQresultStatus(copied) == PGRES_COMMAND_OK;
        PQclear(copied);
        while (PGresult* more = PQgetResult(m_conn)) PQclear(more);
        if (!ok) return fail(PQerrorMessage(m_conn));
        if (!exec("ALTER TABLE " + pgTable + " ADD PRIMARY KEY (iid)") || !exec("VACUUM ANALYZE " + pgTable))
            return false;
        const QByteArray page =
            ("SELECT " + columns.join(u',').toLower() + " FROM " + pgTable + " WHERE ssortno LIKE '" +
             category + "%' ORDER BY iid DESC LIMIT " + QString::number(rows))
                .toUtf8();
        PGresult* prepared = PQprepare(m_conn, "page", page.constData(), 0, nullptr);
        ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
        PQclear(prepared);
        if (!ok) return fail(PQerrorMessage(m_conn));
        PGresult* plan = PQexec(m_conn, QByteArray("EXPLAIN " + page).constData());
        for (int r = 0; r < PQntuples(plan); ++r) m_plan << QString::fromUtf8(PQgetvalue(plan, r, 0));
        PQclear(plan);
        return true;
#endif
    }

    QStringList plan() const {
        return m_plan;
    }

    // Runs the page once: nanoseconds, every cell read; the ids (first column) into ids. With asText
    // each cell is made into the text a window shows (as the served page's cells are), else its bytes
    // are only touched.
    qint64 run(std::vector<qint64>& ids, bool asText = true) {
        ids.clear();
#ifdef ORDIX_BENCH_HAVE_LIBPQ
        const auto start = std::chrono::steady_clock::now();
        PGresult* r = PQexecPrepared(m_conn, "page", 0, nullptr, nullptr, nullptr, 0);
        const int rows = PQresultStatus(r) == PGRES_TUPLES_OK ? PQntuples(r) : 0;
        const int columns = PQnfields(r);
        size_t bytes = 0;
        for (int i = 0; i < rows; ++i) {
            ids.push_back(QByteArray(PQgetvalue(r, i, 0)).toLongLong());
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(r, i, c)) continue;
                if (asText)
                    bytes += size_t(QString::fromUtf8(PQgetvalue(r, i, c), PQgetlength(r, i, c)).size());
                else
                    bytes += size_t(PQgetlength(r, i, c)) + size_t(*PQgetvalue(r, i, c));
            }
        }
        PQclear(r);
        const qint64 ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                .count();
        m_sink += bytes;
        return ns;
#else
        return 0;
#endif
    }

private:
#ifdef ORDIX_BENCH_HAVE_LIBPQ
    bool fail(const char* message) {
        why = QString::fromUtf8(message).trimmed();
        return false;
    }
    bool exec(const QString& sql, ExecStatusType expected = PGRES_COMMAND_OK) {
        PGresult* r = PQexec(m_conn, sql.toUtf8().constData());
        const bool ok = PQresultStatus(r) == expected;
        PQclear(r);
        return ok || fail(PQerrorMessage(m_conn));
    }
    PGconn* m_conn = nullptr;
#endif
    QStringList m_plan;
    size_t m_sink = 0;
};

}  // namespace benchpg
