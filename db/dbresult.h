// The outcome of a database set-up step: success, or the message that says what failed and where.
// Steps return it instead of throwing, so the server can show the message and keep the file as it was.
#pragma once

#include <QString>

class DbResult {
public:
    static DbResult success() { return DbResult(); }
    static DbResult failure(QString message) {
        DbResult r;
        r.m_ok = false;
        r.m_message = std::move(message);
        return r;
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    // Empty on success.
    const QString& message() const { return m_message; }

private:
    bool m_ok = true;
    QString m_message;
};
