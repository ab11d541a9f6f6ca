#include "smsservice.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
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

SmsResult SmsService::call(const QString& operation, const Params& params) {
    if (!m_settings.configured()) return SmsResult::failure(smsText("未配置短信服务"));
    QNetworkAccessManager manager;
    QNetworkRequest request(m_settings.endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    request.setRawHeader("SOAPAction", '"' + (m_settings.serviceNamespace + operation).toUtf8() + '"');
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager.post(request, envelope(m_settings.serviceNamespace, operation, params));
    reply->setReadBufferSize(0);

    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > MaxAnswer) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(m_settings.timeoutMs);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    if (!tooLarge) body += reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    delete reply;

    if (timedOut)
        return SmsResult::failure(smsText("短信服务在%1秒内没有回答").arg(m_settings.timeoutMs / 1000));
    if (tooLarge || body.size() > MaxAnswer) return SmsResult::failure(smsText("短信服务的回答过大"));
    if (error != QNetworkReply::NoError) {
        // A SOAP fault comes with an HTTP error status; its reason says more than the status does.
        if (!body.isEmpty()) {
            const SmsResult fault = parseAnswer(operation, body);
            if (!fault.ok && fault.error.startsWith(SmsFaultPrefix)) return fault;
        }
        return SmsResult::failure(smsText("连接短信服务失败：") + errorText);
    }
    return parseAnswer(operation, body);
}
