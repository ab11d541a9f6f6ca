// Long texts as a client's statement meets them: stored in the database, as a long memo is, and
// read by the statement. A client's statement cannot make them (it may not call printf, and Jet
// text has no operator that joins texts); the server's own statements make them before it starts.
#pragma once

#include <QString>
#include <QStringList>

// The statements that store the texts, each made by the server's own SQLite expression: the
// first is text 1, and so on (ServerProcess::Options::fixtureSql).
inline QStringList longTexts(const QStringList& sqliteExpressions) {
    QStringList sql{QStringLiteral("CREATE TABLE tLongText (iID INTEGER PRIMARY KEY, sText TEXT)")};
    for (qsizetype i = 0; i < sqliteExpressions.size(); ++i)
        sql << QStringLiteral("INSERT INTO tLongText VALUES (%1, %2)").arg(i + 1).arg(sqliteExpressions[i]);
    return sql;
}

// Text n as a client's statement reads it.
inline QString longText(int n) {
    return QStringLiteral("(SELECT sText FROM tLongText WHERE iID=%1)").arg(n);
}
