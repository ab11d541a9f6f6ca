#include "smsservice.h"

#include <QDeadlineTimer>
#include <QSslSocket>
#include <QStringList>
#include <QTcpSocket>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>
#include <optional>

#include "settingsfile.h"
#include "settingskeys.h"

namespace {

constexpr const char* SoapEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
const QString SmsFaultPrefix = QString::fromUtf8("短信服务报告错误：");

QString smsText(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

QUrl SmsSettings::endpointOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QUrl();
    if (t.contains(QLatin1String("://"))) {
        const QUrl url(t, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
            return QUrl();
        return url;
    }
    // A bare host, perhaps with a port: the service's usual place on it.
    const QUrl hostOnly(QStringLiteral("http://") + t, QUrl::StrictMode);
    if (!hostOnly.isValid() || hostOnly.host().isEmpty() ||
        !(hostOnly.path().isEmpty() || hostOnly.path() == u"/"))
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(hostOnly.host());
    url.setPort(hostOnly.port(DefaultPort));
    url.setPath(QLatin1String(DefaultPath));
    return url;
}

SmsSettings SmsSettings::fromFile(const SettingsFile& file) {
    SmsSettings s;
    s.endpoint = endpointOf(file.text(settingkeys::SmsServiceUrl));
    s.serviceNamespace = file.text(settingkeys::SmsNamespace).trimmed();
    s.backendUrl = file.text(settingkeys::SmsBackendUrl).trimmed();
    s.rechargeUrl = file.text(settingkeys::SmsRechargeUrl).trimmed();
    s.timeoutMs = qMin(file.number(settingkeys::SmsTimeoutSeconds), MaxTimeoutSeconds) * 1000;
    return s;
}

QString SmsService::sendOperation(const QString& mobile) {
    return mobile.trimmed().size() == 11 ? QStringLiteral("Send") : QStringLiteral("BatchSend");
}

SmsResult SmsService::selSum(const QString& corpId, const QString& password) {
    return call(QStringLiteral("SelSum"),
                {{QStringLiteral("CorpID"), corpId}, {QStringLiteral("Pwd"), password}});
}

SmsResult SmsService::updPwd(const QString& corpId, const QString& password, const QString& newPassword) {
    return call(QStringLiteral("UpdPwd"), {{QStringLiteral("CorpID"), corpId},
                                           {QStringLiteral("Pwd"), password},
                                           {QStringLiteral("NewPwd"), newPassword}});
}

SmsResult SmsService::send(const QString& corpId, const QString& password, const QString& mobile,
                           const QString& content) {
    const QString numbers = mobile.trimmed();
    return call(sendOperation(numbers), {{QStringLiteral("CorpID"), corpId},
                                         {QStringLiteral("Pwd"), password},
                                         {QStringLiteral("Mobile"), numbers},
                                         {QStringLiteral("Content"), content},
                                         {QStringLiteral("Cell"), QString()},
                                         {QStringLiteral("SendTime"), QString()}});
}

QByteArray SmsService::envelope(const QString& serviceNamespace, const QString& operation,
                                const Params& params) {
    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartDocument();
    w.writeNamespace(QLatin1String(SoapEnvelopeNs), QStringLiteral("soap"));
    w.writeStartElement(QLatin1String(SoapEnvelopeNs), QStringLiteral("Envelope"));
    w.writeStartElement(QLatin1String(SoapEnvelopeNs), QStringLiteral("Body"));
    // Document style: the operation's element and its parameters in the service's namespace as
    // the default one, so the parameters need no prefix.
    w.writeStartElement(operation);
    if (!serviceNamespace.isEmpty()) w.writeDefaultNamespace(serviceNamespace);
    for (const auto& [name, value] : params) {
        // A parser turns a literal CR (and CR LF) into LF, so a message's CR LF line breaks would
        // reach the service as LF alone: each CR goes as a character reference.
        w.writeStartElement(name);
        const QStringList pieces = value.split(u'\r');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0) w.writeEntityReference(QStringLiteral("#13"));
            if (!pieces[i].isEmpty()) w.writeCharacters(pieces[i]);
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return body;
}

SmsResult SmsService::parseAnswer(const QString& operation, const QByteArray& body) {
    const QString resultName = operation + QStringLiteral("Result");
    QXmlStreamReader r(body);
    std::optional<SmsResult> found;
    // The whole answer is read: a result inside XML that breaks later is no answer to trust.
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || found) continue;
        if (r.name() == u"Fault" && r.namespaceUri() == QLatin1String(SoapEnvelopeNs)) {
            QString reason;
            while (!r.atEnd() && !(r.isEndElement() && r.name() == u"Fault")) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"faultstring") reason = r.readElementText().trimmed();
            }
            found = SmsResult::failure(SmsFaultPrefix + reason);
        } else if (r.name() == resultName) {
            const QString text = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            bool ok = false;
            const int code = text.toInt(&ok);
            found = ok ? SmsResult{true, code, {}}
                       : SmsResult::failure(smsText("短信服务的回答不是结果代码：") + text.left(40));
        }
    }
    if (r.hasError()) return SmsResult::failure(smsText("短信服务的回答无法解析：") + r.errorString());
    if (found) return *found;
    return SmsResult::failure(smsText("短信服务的回答没有结果：") + resultName);
}

namespace {

constexpr qsizetype MaxAnswerHead = 16 * 1024;

struct HttpAnswer {
    int status = 0;
    QByteArray reason;
    QByteArray body;
};

// Reads the answer's head; false when it is no HTTP/1.x answer.
bool parseHead(const QByteArray& head, HttpAnswer& answer, qint64& length, bool& chunked) {
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    if (status.size() < 2 || !status[0].startsWith("HTTP/1.")) return false;
    bool ok = false;
    answer.status = status[1].toInt(&ok);
    if (!ok) return false;
    answer.reason = lines.value(0).trimmed().mid(status[0].size() + status[1].size() + 2);
    length = -1;
    chunked = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            length = value.toLongLong(&ok);
            if (!ok || length < 0) return false;
        }
        if (name == "transfer-encoding" && value.toLower().contains("chunked")) chunked = true;
    }
    return true;
}

// The body of a chunked answer; nullopt while it is incomplete or when it is damaged.
std::optional<QByteArray> unchunk(const QByteArray& data) {
    QByteArray body;
    qsizetype at = 0;
    for (;;) {
        const qsizetype lineEnd = data.indexOf("\r\n", at);
        if (lineEnd < 0) return std::nullopt;
        QByteArray sizeText = data.mid(at, lineEnd - at);
        if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0) sizeText.truncate(semicolon);
        bool ok = false;
        const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0 || size > SmsService::MaxAnswer + 1) return std::nullopt;
        if (size == 0) return body;
        at = lineEnd + 2;
        if (data.size() < at + size + 2) return std::nullopt;
        body += data.mid(at, size);
        at += size + 2;
    }
}

}  // namespace

// One POST on a connection of its own, asking the service to close it after the answer. Nothing is
// ever sent a second time: a connection that breaks before the answer (even one the service
// closed after reading the whole request) is a failure, since the service may have acted on it.
// Qt's network access manager resends such a request on a new connection, so it is not used.
SmsResult SmsService::call(const QString& operation, const Params& params) {
    if (!m_settings.configured()) return SmsResult::failure(smsText("未配置短信服务"));
    const QUrl& url = m_settings.endpoint;
    const bool tls = url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    if (tls && !QSslSocket::supportsSsl())
        return SmsResult::failure(smsText("连接短信服务失败：本机不支持https"));
    const int port = url.port(tls ? 443 : 80);
    const QByteArray body = envelope(m_settings.serviceNamespace, operation, params);
    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty()) target = "/";
    if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':')) host = '[' + host + ']';
    if (port != (tls ? 443 : 80)) host += ':' + QByteArray::number(port);
    const QByteArray request = "POST " + target + " HTTP/1.1\r\nHost: " + host +
                               "\r\nContent-Type: text/xml; charset=utf-8\r\nSOAPAction: \"" +
                               (m_settings.serviceNamespace + operation).toUtf8() +
                               "\"\r\nContent-Length: " + QByteArray::number(body.size()) +
                               "\r\nConnection: close\r\n\r\n" + body;

    const QDeadlineTimer deadline(m_settings.timeoutMs);
    const auto timedOut = [&] {
        return SmsResult::failure(smsText("短信服务在%1秒内没有回答").arg(m_settings.timeoutMs / 1000));
    };
    const auto failed = [](const QString& why) {
        return SmsResult::failure(smsText("连接短信服务失败：") + why);
    };
    std::unique_ptr<QTcpSocket> socket;
    if (tls) {
        auto ssl = std::make_unique<QSslSocket>();
        ssl->connectToHostEncrypted(url.host(), quint16(port));
        if (!ssl->waitForEncrypted(int(deadline.remainingTime())))
            return deadline.hasExpired() ? timedOut() : failed(ssl->errorString());
        socket = std::move(ssl);
    } else {
        socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(url.host(), quint16(port));
        if (!socket->waitForConnected(int(deadline.remainingTime())))
            return deadline.hasExpired() ? timedOut() : failed(socket->errorString());
    }
    socket->write(request);
    while (socket->bytesToWrite() > 0)
        if (!socket->waitForBytesWritten(int(deadline.remainingTime())))
            return deadline.hasExpired() ? timedOut() : failed(socket->errorString());

    QByteArray data;
    HttpAnswer answer;
    qsizetype headEnd = -1;
    qint64 length = -1;
    bool chunked = false;
    bool complete = false;
    for (;;) {
        data += socket->readAll();
        if (headEnd < 0) {
            headEnd = data.indexOf("\r\n\r\n");
            if (headEnd < 0 && data.size() > MaxAnswerHead) return failed(smsText("回答的头部过大"));
            if (headEnd >= 0 && !parseHead(data.left(headEnd), answer, length, chunked))
                return failed(smsText("回答不是HTTP"));
        }
        if (headEnd >= 0) {
            const qsizetype got = data.size() - headEnd - 4;
            if (length > MaxAnswer || got > MaxAnswer + 64)
                return SmsResult::failure(smsText("短信服务的回答过大"));
            if (chunked) {
                if (std::optional<QByteArray> b = unchunk(data.mid(headEnd + 4))) {
                    answer.body = std::move(*b);
                    complete = true;
                }
            } else if (length >= 0 && got >= length) {
                answer.body = data.mid(headEnd + 4, length);
                complete = true;
            }
        }
        if (complete || socket->state() != QAbstractSocket::ConnectedState) break;
        if (deadline.hasExpired()) return timedOut();
        // False on the deadline or a closed connection: the next round tells them apart.
        socket->waitForReadyRead(int(deadline.remainingTime()));
    }
    if (headEnd < 0) return failed(socket->errorString());
    if (!complete) {
        // No length given: the body ends where the service closed the connection.
        if (chunked || length >= 0) return failed(smsText("回答不完整"));
        answer.body = data.mid(headEnd + 4);
    }
    socket->abort();
    if (answer.body.size() > MaxAnswer) return SmsResult::failure(smsText("短信服务的回答过大"));
    if (answer.status < 200 || answer.status > 299) {
        // A SOAP fault comes with an HTTP error status; its reason says more than the status does.
        if (!answer.body.isEmpty()) {
            const SmsResult fault = parseAnswer(operation, answer.body);
            if (!fault.ok && fault.error.startsWith(SmsFaultPrefix)) return fault;
        }
        return failed(
            QStringLiteral("HTTP %1 %2").arg(answer.status).arg(QString::fromLatin1(answer.reason)));
    }
    return parseAnswer(operation, answer.body);
}
