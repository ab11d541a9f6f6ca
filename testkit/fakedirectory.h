// FakeDirectory: a stand-in for the online company directory, on 127.0.0.1 only, for tests and for
// a run on this machine. It serves the account endpoints of directoryaccount.h (Login.php,
// Heartbeat.php, Logout.php) and the directory's Local.php, Search.php and PageNotZip.php over
// plain HTTP/1.1, one request per connection, and records every request it gets.
//
// The directory holds a few provinces and cities and the companies a test adds; accounts are
// user-password pairs. A test can force the answer of a script (an error word, an empty or a broken
// body), the code of the next logins or heartbeats, or make a script never answer.
//
// It runs on the thread that made it: the client's blocking requests wait in a local event loop,
// which serves this object too.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace testkit {

class FakeDirectory : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;  // as sent: path and encoded query
        QString script;     // "Search.php"
        QByteArray rawQuery;
        QHash<QString, QString> query;  // form-decoded ("+" is a space)
        QByteArray body;
        QHash<QString, QString> form;  // the body's fields, form-decoded
        QByteArray userAgent;
    };
    struct Company {
        QString id, name, contact, gender, job, phone, tel, fax, email, address, employees, companyType,
            registered, profile, province, city;
    };
    struct Region {
        int id;
        QString name;
        int superiors;
    };

    explicit FakeDirectory(QObject* parent = nullptr);
    ~FakeDirectory() override;

    // On a free port, or the given one; false when it cannot listen.
    bool listen(quint16 port = 0);
    quint16 port() const;
    // "http://127.0.0.1:<port>/ServerProgram/BusinessDirectory/"
    QString baseUrl() const;

    QList<Request> requests;
    QList<Request> requestsTo(const QString& script) const;

    QHash<QString, QString> accounts;  // user -> password
    QList<Region> regions;
    QList<Company> companies;
    // The UID the next successful login answers; empty: "uid-" and a counter.
    QString nextUid;
    QString expiry = QStringLiteral("2027-12-31");
    QSet<QString> liveUids;

    // Answers that replace the script's own, by script name.
    QHash<QString, QByteArray> forced;
    // Scripts that never answer (the client's time-out ends them).
    QSet<QString> silent;
    std::optional<int> loginCode;
    std::optional<int> heartbeatCode;

    // n companies "<prefix>1" .. "<prefix>n" in a province and city.
    void addCompanies(int n, const QString& prefix, const QString& province, const QString& city);

    static QHash<QString, QString> formDecode(const QByteArray& encoded);

private:
    void serve(QTcpSocket* socket);
    QByteArray answer(const Request& r);
    QByteArray search(const Request& r, bool page);

    QTcpServer* m_server;
    int m_uidCounter = 0;
};

}  // namespace testkit
