// Reading the module catalogue TllMyTable_f: one row per module number, its coded text columns
// decoded under the catalogue key of Settings.ini (CodecKeys::catalogue).
//
// A coded column that holds no codec text (not hexadecimal, or a seed without data) reads as empty
// text, is named in the row's `undecodable` and is logged; the other columns of the row, and the
// caller's work on further rows, go on. The id counter iValue is read here only as data: ids are
// drawn through RecordIds, never by writing iValue back.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "stringcodec.h"

class ConnectionPool;
class TClientQuery;

class ModuleCatalogue {
public:
    // One catalogue row; columns a query did not select read as 0 and empty text.
    struct Row {
        int iSerNo = 0;
        int iValue = 0;
        QString sTableName;       // the module's table
        QString sTableNameAli;    // display name: tree node, list title, tab caption
        QString sIDName;          // key column
        QString sSortNoName;      // category column
        int iFilterOrSqlTxt = 0;  // 0 the list filters by sFilter, 1 it runs sSqlTxt
        QString sFilter;
        QString sSqlTxt;
        QString sTopicName;
        int iSortTypeNo = 0;  // category tree type for the record forms
        int iMgIndex = 0;
        int iMysys = 0;  // 0/1 generic list, 2 own forms, 3 module library
        int iExoFM = 0;
        QString sDllName;
        QString sDllFun;
        QString sOwnerSortNo;  // tree position, two characters a level (stored plain)
        int ishow = 0;
        int iUnExtrs = 0;
        int iStatCurr = 0;
        // Coded columns whose stored value could not be decoded (read as empty above).
        QStringList undecodable;
    };

    ModuleCatalogue(ConnectionPool& pool, const CodecKeys& keys);

    // The row of a module number; nullopt when the catalogue has none. Throws WireError.
    std::optional<Row> row(int moduleNumber) const;
    // The current row of an open query that selected catalogue columns (alone, or as "a.*" of a
    // join with the rights rows).
    Row rowOf(const TClientQuery& query) const;

    // A catalogue text from its coded form; empty when coded is empty or malformed (*ok false then).
    QString decode(const QString& coded, bool* ok = nullptr) const;
    // The coded form of a catalogue text, for writers of the coded columns.
    QString encode(const QString& plain) const;

    // The coded columns, by name.
    static QStringList codedColumns();

private:
    ConnectionPool& m_pool;
    StringCodec m_codec;
    QByteArray m_key;
};
