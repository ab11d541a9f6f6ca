#include "directoryhttp.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace directory {

QUrl configuredBase(const QString& settingsValue) {
    QString text = qEnvironmentVariable("ORDIX_DIRECTORY_URL").trimmed();
    if (text.isEmpty()) text = settingsValue.trimmed();
    if (text.isEmpty()) return QUrl();
    if (!text.endsWith(u'/')) text += u'/';
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) return QUrl();
    return url;
}

DirectoryHttp::~DirectoryHttp() {
    abort();
}

void DirectoryHttp::abort() {
    if (m_open) {
        QNetworkReply* r = m_open;
        m_open = nullptr;
        r->abort();
        r->deleteLater();
    }
}

namespace {

QNetworkRequest request(const QUrl& url, int timeoutMs) {
    QNetworkRequest r(url);
    r.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(DirectoryHttp::UserAgent));
    r.setRawHeader("Accept", "text/html, */*");
    r.setTransferTimeout(timeoutMs);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return r;
}

}  // namespace

QByteArray DirectoryHttp::get(const QUrl& url) {
    abort();
    if (!url.isValid() || url.isEmpty()) return {};
    return run(m_manager.get(request(url, m_timeoutMs)));
}

QByteArray DirectoryHttp::post(const QUrl& url, const QByteArray& form) {
    abort();
    if (!url.isValid() || url.isEmpty()) return {};
    QNetworkRequest r = request(url, m_timeoutMs);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return run(m_manager.post(r, form));
}

QByteArray DirectoryHttp::run(QNetworkReply* reply) {
    m_open = reply;
    reply->setReadBufferSize(0);
    QByteArray body;
    bool tooLarge = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > MaxBody) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [this](qint64 received, qint64 total) {
        if (progress) progress(received, total);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Aborted from elsewhere (a newer request, the window closing): the loop must end too.
    QObject::connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (m_open != reply) return {};
    m_open = nullptr;
    body += reply->readAll();
    const bool ok = reply->error() == QNetworkReply::NoError && !tooLarge && body.size() <= MaxBody;
    reply->deleteLater();
    return ok ? body : QByteArray();
}

}  // namespace directory
