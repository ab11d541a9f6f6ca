#include "fakedirectory.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

namespace testkit {

namespace {

constexpr qsizetype MaxRequest = 1024 * 1024;

QByteArray json(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray codeAnswer(int code) {
    return json({{QStringLiteral("code"), code}});
}

}  // namespace

FakeDirectory::FakeDirectory(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    regions = {{1, QStringLiteral("广东省"), -1}, {11, QStringLiteral("广州市"), 1},
               {12, QStringLiteral("深圳市"), 1}, {2, QStringLiteral("浙江省"), -1},
               {21, QStringLiteral("杭州市"), 2}, {22, QStringLiteral("宁波市"), 2}};
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_server->nextPendingConnection()) serve(s);
    });
}

FakeDirectory::~FakeDirectory() = default;

bool FakeDirectory::listen(quint16 port) {
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 FakeDirectory::port() const {
    return m_server->serverPort();
}

QString FakeDirectory::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/ServerProgram/BusinessDirectory/").arg(port());
}

QList<FakeDirectory::Request> FakeDirectory::requestsTo(const QString& script) const {
    QList<Request> found;
    for (const Request& r : requests)
        if (r.script == script) found.append(r);
    return found;
}

void FakeDirectory::addCompanies(int n, const QString& prefix, const QString& province, const QString& city) {
    const int first = int(companies.size());
    for (int i = 1; i <= n; ++i) {
        Company c;
        c.id = QStringLiteral("D%1").arg(first + i);
        c.name = prefix + QString::number(i);
        c.contact = QStringLiteral("联系人%1").arg(i);
        c.gender = i % 2 ? QStringLiteral("男") : QStringLiteral("女");
        c.job = QStringLiteral("经理");
        c.phone = QStringLiteral("1380000%1").arg(first + i, 4, 10, QLatin1Char('0'));
        c.tel = QStringLiteral("020-8888%1").arg(i, 4, 10, QLatin1Char('0'));
        c.fax = QStringLiteral("020-6666%1").arg(i, 4, 10, QLatin1Char('0'));
        c.email = QStringLiteral("info%1@example.com").arg(i);
        c.address = province + city + QStringLiteral("中山路%1号").arg(i);
        c.employees = QStringLiteral("%1").arg(10 * i);
        c.companyType = QStringLiteral("有限责任公司");
        c.registered = QStringLiteral("2008");
        c.profile = QStringLiteral("电子元件的生产与销售");
        c.province = province;
        c.city = city;
        companies.append(c);
    }
}

QHash<QString, QString> FakeDirectory::formDecode(const QByteArray& encoded) {
    QHash<QString, QString> values;
    for (const QByteArray& pair : encoded.split('&')) {
        if (pair.isEmpty()) continue;
        const qsizetype eq = pair.indexOf('=');
        QByteArray name = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        name.replace('+', ' ');
        value.replace('+', ' ');
        values.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return values;
}

void FakeDirectory::serve(QTcpSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        if (buffer->size() > MaxRequest) return socket->abort();
        const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
        if (headEnd < 0) return;
        const QByteArray head = buffer->left(headEnd);
        const QList<QByteArray> lines = head.split('\n');
        qsizetype length = 0;
        Request r;
        for (const QByteArray& raw : lines.mid(1)) {
            const QByteArray line = raw.trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") length = value.toLongLong();
            if (name == "user-agent") r.userAgent = value;
        }
        if (buffer->size() < headEnd + 4 + length) return;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.target = first.value(1);
        r.body = buffer->mid(headEnd + 4, length);
        const qsizetype q = r.target.indexOf('?');
        const QByteArray path = q < 0 ? r.target : r.target.left(q);
        r.rawQuery = q < 0 ? QByteArray() : r.target.mid(q + 1);
        r.script = QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));
        r.query = formDecode(r.rawQuery);
        r.form = formDecode(r.body);
        requests.append(r);
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        if (silent.contains(r.script)) return;
        const QByteArray body = answer(r);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    });
}

QByteArray FakeDirectory::answer(const Request& r) {
    if (forced.contains(r.script)) return forced.value(r.script);
    if (r.script == u"Login.php") {
        if (loginCode) {
            static const QSet<int> failures{301, 302, 402, 501, 502, 503, 504, 40101, 40102};
            if (!failures.contains(*loginCode)) {
                const QString uid =
                    nextUid.isEmpty() ? QStringLiteral("uid-%1").arg(++m_uidCounter) : nextUid;
                liveUids.insert(uid);
                return json({{QStringLiteral("code"), *loginCode},
                             {QStringLiteral("uid"), uid},
                             {QStringLiteral("expiry"), expiry}});
            }
            return codeAnswer(*loginCode);
        }
        const QString user = r.form.value(QStringLiteral("u"));
        const QString password = r.form.value(QStringLiteral("pw"));
        if (user.isEmpty()) return codeAnswer(301);
        if (password.isEmpty()) return codeAnswer(302);
        if (!accounts.contains(user)) return codeAnswer(40101);
        if (accounts.value(user) != password) return codeAnswer(40102);
        const QString uid = nextUid.isEmpty() ? QStringLiteral("uid-%1").arg(++m_uidCounter) : nextUid;
        liveUids.insert(uid);
        return json({{QStringLiteral("code"), 200},
                     {QStringLiteral("uid"), uid},
                     {QStringLiteral("expiry"), expiry}});
    }
    if (r.script == u"Heartbeat.php") {
        if (heartbeatCode) return codeAnswer(*heartbeatCode);
        return codeAnswer(liveUids.contains(r.query.value(QStringLiteral("u"))) ? 201 : 401);
    }
    if (r.script == u"Logout.php") {
        liveUids.remove(r.query.value(QStringLiteral("u")));
        return codeAnswer(200);
    }
    if (r.script == u"Local.php") {
        QJsonArray a;
        for (const Region& g : regions)
            a.append(QJsonObject{{QStringLiteral("ID"), g.id},
                                 {QStringLiteral("Name"), g.name},
                                 {QStringLiteral("Superiors"), g.superiors}});
        return QJsonDocument(a).toJson(QJsonDocument::Compact);
    }
    if (r.script == u"Search.php") return search(r, false);
    if (r.script == u"PageNotZip.php") return search(r, true);
    return QByteArrayLiteral("Not Found");
}

QByteArray FakeDirectory::search(const Request& r, bool page) {
    const auto v = [&r](const char* name) { return r.query.value(QLatin1String(name)); };
    if (v("u").isEmpty()) return "UserName Empty";
    if (!liveUids.contains(v("u"))) return "Not Find UID";
    if (v("f").isEmpty()) return "Field Empty";
    if (v("k").isEmpty()) return "Keyword Empty";
    if (v("p").isEmpty()) return "Province Empty";
    if (v("c").isEmpty()) return "City Empty";
    if (page) {
        if (v("page").isEmpty()) return "Page Empty";
        const QStringList ids = v("dataId").split(u',', Qt::SkipEmptyParts);
        QJsonArray data;
        for (const Company& c : std::as_const(companies)) {
            if (!ids.contains(c.id)) continue;
            data.append(QJsonObject{{QStringLiteral("companyname"), c.name},
                                    {QStringLiteral("contact"), c.contact},
                                    {QStringLiteral("gender"), c.gender},
                                    {QStringLiteral("job"), c.job},
                                    {QStringLiteral("phone"), c.phone},
                                    {QStringLiteral("tel"), c.tel},
                                    {QStringLiteral("fax"), c.fax},
                                    {QStringLiteral("email"), c.email},
                                    {QStringLiteral("address"), c.address},
                                    {QStringLiteral("employees"), c.employees},
                                    {QStringLiteral("companytype"), c.companyType},
                                    {QStringLiteral("registered"), c.registered},
                                    {QStringLiteral("profile"), c.profile}});
        }
        return json({{QStringLiteral("msg"), QStringLiteral("Success")}, {QStringLiteral("data"), data}});
    }
    QStringList ids;
    const bool byName = v("f") == u"CompanyName";
    for (const Company& c : std::as_const(companies)) {
        if (c.province != v("p")) continue;
        if (v("c") != u"全部" && c.city != v("c")) continue;
        if (!(byName ? c.name : c.profile).contains(v("k"))) continue;
        ids.append(c.id);
    }
    return json({{QStringLiteral("msg"), QStringLiteral("Success")},
                 {QStringLiteral("cacheid"), ids.join(u',')},
                 {QStringLiteral("total"), int(ids.size())}});
}

}  // namespace testkit
