// SmsAccountStore: the company's SMS account and the SMS service, both reached only through the
// server's functions (getsmsaccount, smsbalance, sendsms, setsmsaccount, changesmspassword): the
// account rests in a table no client statement reaches, and the server alone talks to the
// service. Passwords travel in the text codec's form under the account key (Settings.ini's
// CodecKeyAccount); the stored password comes back to the administrator's session only.
//
// A refusal (no SMS module, not the administrator, a value the server's checks refuse) or a
// server that cannot answer throws WireError. A service call that the server made but the service
// did not answer is an outcome with ok false and the reason.
#pragma once

#include <QByteArray>
#include <QString>

class ConnectionPool;

namespace messaging {

struct SmsAccount {
    bool exists = false;
    QString name;
    QString signature;
    bool hasPassword = false;
    QString password;         // decoded; the administrator's only
    bool configured = false;  // the server has a service address
    QString backendUrl;
    QString rechargeUrl;
};

struct SmsOutcome {
    bool ok = false;
    int code = 0;
    QString operation;  // "Send", "BatchSend", "SelSum", "UpdPwd"
    QString error;      // when not ok and the service gave no code
    QString stored;     // a save: "inserted" or "updated"
    bool hasCode() const { return !operation.isEmpty() && error.isEmpty(); }
};

class SmsAccountStore {
public:
    SmsAccountStore(ConnectionPool& pool, QByteArray accountKey)
        : m_pool(pool), m_key(std::move(accountKey)) {}

    SmsAccount load();
    // The stored account's balance; the administrator may name the account of his edits.
    SmsOutcome balance(const QString& name = {}, const QString& password = {});
    // content goes as given: the caller adds the signatures.
    SmsOutcome send(const QString& mobile, const QString& content, const QString& name = {},
                    const QString& password = {});
    // The administrator only: stored when the service answers the balance with these values.
    SmsOutcome save(const QString& name, const QString& password, const QString& signature);
    // The administrator only: the service's password; the stored one changes by a save.
    SmsOutcome changePassword(const QString& name, const QString& password, const QString& newPassword);

private:
    QString coded(const QString& plain) const;
    SmsOutcome call(const QString& function, const QVariantList& args);

    ConnectionPool& m_pool;
    QByteArray m_key;
};

}  // namespace messaging
