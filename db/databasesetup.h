// Creating and upgrading the server's database from the files embedded under :/db/ (or another
// folder of the same layout, which the tests use).
//
// Migrations are <root>/migrations/NNNN-what.sql, applied in number order; PRAGMA user_version holds
// the number of the last one applied, and an applied file is never edited (a change is a new file).
// A database with version 0 and no tables is new: it gets every migration and then the seed
// (<root>/seed/*.sql in name order) in one transaction, so a failure leaves it empty and the next
// start tries again. An existing database gets its pending migrations, each in a transaction of its
// own together with its user_version.
//
// The module catalogue's coded columns are written in plain text by the files; right after a file
// ran, inside the same transaction, every catalogue row it added and every coded column it changed
// in an older row are encoded under the catalogue key. The columns it left alone are kept as stored.
//
// Every function works on the caller's raw connection (the server's own, with no authorizer) and
// reports failure as a value; nothing is left half applied.
#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "dbresult.h"

struct sqlite3;
struct CodecKeys;

struct Migration {
    int number = 0;
    QString name;  // the "what" of NNNN-what.sql
    QString path;  // the file under the root folder
    bool operator==(const Migration&) const = default;
};

class DatabaseSetup {
public:
    static constexpr const char* EmbeddedRoot = ":/db";
    explicit DatabaseSetup(QString root = QLatin1String(EmbeddedRoot)) : m_root(std::move(root)) {}

    // The well-named migrations in number order.
    QList<Migration> migrations() const;
    // The number of the last migration: the version a prepared database has.
    int latestVersion() const;
    // Splits "0001-core.sql" into number and name; nullopt for any other form of name.
    static std::optional<Migration> parseMigrationName(const QString& fileName);

    // Creates a new database or applies the pending migrations of an existing one. *created (when
    // given) tells whether the database was new. Refuses a database of a newer version than the
    // migration files and a non-empty database that never had a migration.
    DbResult prepare(sqlite3* db, const CodecKeys& keys, bool* created = nullptr) const;

    // Loads the demo data (<root>/demo/*.sql in name order) into a prepared database in one
    // transaction, raises each module's id counter past the ids the demo used, and sets the demo
    // flag of the version row (iPara7 = 10). Refused when the flag is already set. The demo writes a
    // document's amount in capitals with the Jet function AmountInCapitals, so the connection has the
    // Jet functions (server/jet/jetfunctions.h), as the server's connections have.
    DbResult loadDemo(sqlite3* db, const CodecKeys& keys) const;

    // Raises each module's id counter (TllMyTable_f.iValue) to the highest id its table holds, so
    // records added later do not take ids that rows written past the counters already use. A
    // database without the module catalogue has no counters: nothing to do. With tables given, only
    // the counters of modules kept in those tables.
    static DbResult raiseIdCounters(sqlite3* db, const CodecKeys& keys, const QStringList& tables = {});

    // PRAGMA user_version; nullopt when it cannot be read.
    static std::optional<int> schemaVersion(sqlite3* db);

private:
    QString folder(const char* name) const;

    QString m_root;
};
