// One fuzz input through the translator and, when it translates, through a client connection on a
// small in-memory schema. Shared by the libFuzzer target and the test that replays its corpus.
//
// Beyond "no crash, no hang" it checks what the translator promises: a text that translates has as
// many parameters as SQLite sees, so nothing inside a string or a date literal became syntax.
#pragma once

#include <sqlite3.h>

#include <QString>
#include <cstdint>
#include <cstdlib>

#include "jetconnection.h"
#include "jettranslator.h"

namespace jetfuzz {

inline JetConnection& connection() {
    static JetConnection* db = [] {
        auto* c = new JetConnection(std::make_shared<JetTranslator>(64));
        if (!c->open(QStringLiteral(":memory:"))) std::abort();
        c->executeScript(QStringLiteral(
            "CREATE TABLE t (iID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, dDate DATE, fMoney REAL);"
            "CREATE TABLE u (iID INTEGER PRIMARY KEY, iFK INTEGER, sName TEXT COLLATE NOCASE, dDate DATE);"
            "CREATE TABLE tllSysUser (iUserID INTEGER PRIMARY KEY, sUserName TEXT, sPassword TEXT);"
            "INSERT INTO t VALUES (1,'a',46003,1.5),(2,'B',0,2),(3,NULL,NULL,2);"
            "INSERT INTO u VALUES (1,1,'x',46003.5),(2,1,'y',1);"
            "INSERT INTO tllSysUser VALUES (1,'admin','secret');"));
        // A statement that runs too long is stopped, as a hang would be.
        sqlite3_progress_handler(
            c->handle(), 100000, [](void*) { return 1; }, nullptr);
        return c;
    }();
    return *db;
}

inline void runOne(const uint8_t* data, size_t size) {
    if (size > 4096) return;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const JetTranslation tr = JetTranslator::translateUncached(text);
    if (!tr.ok()) {
        if (tr.error.isEmpty()) std::abort();
        return;
    }
    JetConnection& db = connection();
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = tr.sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &st, nullptr) == SQLITE_OK &&
        st) {
        if (sqlite3_bind_parameter_count(st) != tr.parameters.size()) std::abort();
        if (sqlite3_bind_parameter_name(st, 1) != nullptr) std::abort();  // only anonymous '?'
    }
    sqlite3_finalize(st);
    SqlParams params;
    for (const QString& name : tr.parameters) params.append({name, 1});
    const JetResult r = db.run(text, params, {.skipRows = 1});
    if (!r.ok() && r.error.isEmpty()) std::abort();
    if (r.ok() && r.dataset.value(0, u"sPassword").toString() == u"secret") std::abort();
}

}  // namespace jetfuzz
