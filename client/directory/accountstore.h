// DirectoryAccountStore: the company's one directory-service account, kept by the server in a
// table no client statement reaches, through its three functions (getdirectoryaccount,
// setdirectoryaccount, cleardirectoryaccount). The password travels and rests in the text codec's
// form under the account key (Settings.ini's CodecKeyAccount); the server hands it only to the
// administrator and to the operator, and only the administrator stores or clears the account.
// Every call throws WireError when the server cannot answer or refuses.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class ConnectionPool;

namespace directory {

struct StoredAccount {
    bool exists = false;
    QString user;
    QString op;  // the operator: the login user who may use the account
    // The server gave the password (the administrator's and the operator's sessions).
    bool mayUse = false;
    // Decoded; empty when not given or not decodable.
    QString password;
};

class DirectoryAccountStore {
public:
    DirectoryAccountStore(ConnectionPool& pool, QByteArray accountKey)
        : m_pool(pool), m_key(std::move(accountKey)) {}

    StoredAccount load();
    // True when the row was inserted, false when it was updated.
    bool save(const QString& user, const QString& password, const QString& op);
    // True when there was a row to clear.
    bool clear();

private:
    ConnectionPool& m_pool;
    QByteArray m_key;
};

}  // namespace directory
