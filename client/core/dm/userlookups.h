// UserLookups: the small database helpers that record forms share through the connection data
// module - user names to ids, the link tables that hold several users per record, the check that
// a number is not taken yet - and the network-card address the login stores with the user.
//
// Every value reaches the server as a bound parameter. Table names cannot be parameters: a link
// table's name must be a plain identifier, and the table searched for a number must be one that
// the module catalogue names (its coded sTableName, under the catalogue key of Settings.ini).
// A link table is any table with sID (the record's id) and sUser (one user name per row).
// Each call uses a query object of its own, so it never disturbs the rows a caller is reading.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

class ConnectionPool;
class QWidget;

class UserLookups {
public:
    explicit UserLookups(ConnectionPool& pool, QWidget* parent = nullptr) : m_pool(pool), m_parent(parent) {}

    // The sUser of every link row of the record, joined by "," in the order returned. A failed
    // query throws WireError, as does a table name that is no identifier (class BadRequest).
    QString GetLinkedUsers(qint64 recordId, const QString& table);
    // One link row per name of the comma list (blank entries skipped), written together in one
    // batch. Throws WireError as above; nothing is written when any row fails.
    void AddLinkedUsers(qint64 recordId, const QString& names, const QString& table);
    // The ids of the names, joined by ","; the names split at "," or, when there is none, at ";".
    // A name shared by several users gives the highest id; unknown names and failed lookups are
    // skipped.
    QString UserNamesToIds(const QString& names);
    // The first id of that user name, -10 when there is none or the lookup failed.
    qint64 UserIdByName(const QString& name);
    // Whether a record of table already carries that number: the text to show when it does
    // ("编号[..]已经存在" and the record's date for modules 6025, 6071 and 7072, else its name),
    // empty when the number is free, std::nullopt when it could not be checked (a failed query or
    // a table the catalogue does not name; a message was shown). catalogueKey decodes the
    // catalogue's table names (CodecKeys::catalogue).
    std::optional<QString> CheckNumberExists(const QString& number, const QString& table, int moduleCode,
                                             const QByteArray& catalogueKey);

    // The first network card's address as "00-1A-2B-3C-4D-5E"; empty when the machine has none.
    static QString GetMacAddress();
    // Bytes as two upper-case hex digits each, joined by "-".
    static QString BytesToDashedHex(QByteArrayView bytes);
    // A table name that may be spliced into a statement: letters, digits and "_", not starting
    // with a digit.
    static bool isPlainIdentifier(const QString& name);

private:
    bool catalogueNamesTable(const QString& table, int moduleCode, const QByteArray& catalogueKey);

    ConnectionPool& m_pool;
    QWidget* m_parent;
};
