// A database file in a fresh temporary folder, opened on a raw connection as the server opens it
// (with the Jet functions), with small readers for the checks of the tests.
#pragma once

#include <sqlite3.h>
#include <QStringList>
#include <QVariant>

#include "jetfunctions.h"
#include "tempdatafolder.h"

class TestDatabase {
public:
    // vfs: the name of a registered SQLite VFS to open the file through (one with its own clock, say);
    // nullptr: the default.
    explicit TestDatabase(const char* vfs = nullptr) {
        const QByteArray path = m_folder.filePath(QStringLiteral("VXDB.db")).toUtf8();
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs) !=
            SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        static const JetClock clock = &JetFunctions::systemNow;
        JetFunctions::registerAll(m_db, &clock);
    }
    ~TestDatabase() { sqlite3_close(m_db); }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    sqlite3* handle() const { return m_db; }
    const testkit::TempDataFolder& folder() const { return m_folder; }

    // Every row of a statement, values as QVariant (null as an invalid QVariant). An error ends
    // the rows early and is kept in lastError().
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) {
        QList<QVariantList> out;
        m_lastError.clear();
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
            m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
            return out;
        }
        for (int i = 0; i < params.size(); ++i) {
            const QVariant& p = params.at(i);
            if (p.typeId() == QMetaType::QString) {
                const QByteArray v = p.toString().toUtf8();
                sqlite3_bind_text(stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(stmt, i + 1, p.toLongLong());
            }
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_NULL:
                        row << QVariant();
                        break;
                    case SQLITE_INTEGER:
                        row << QVariant(qint64(sqlite3_column_int64(stmt, c)));
                        break;
                    case SQLITE_FLOAT:
                        row << QVariant(sqlite3_column_double(stmt, c));
                        break;
                    default:
                        row << QVariant(
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                              sqlite3_column_bytes(stmt, c)));
                }
            }
            out << row;
        }
        if (rc != SQLITE_DONE) m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
        return out;
    }
    // The first column of the first row; invalid when there is none.
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        const QList<QVariantList> r = rows(sql, params);
        return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
    }
    bool exec(const QString& sql) {
        rows(sql);
        return m_lastError.isEmpty();
    }
    QStringList tables() {
        QStringList names;
        for (const QVariantList& r :
             rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")))
            names << r.first().toString();
        return names;
    }
    const QString& lastError() const { return m_lastError; }

private:
    testkit::TempDataFolder m_folder;
    sqlite3* m_db = nullptr;
    QString m_lastError;
};
