#include "desktopbrowser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrlQuery>

namespace ui {

namespace {
DesktopBrowserRecorder* g_recorder = nullptr;

// Addresses reach here from pages and records: only what a browser or a file's own program
// should open, never a scheme that runs a handler of its own.
bool allowedScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto") || scheme == QLatin1String("file");
}
}  // namespace

bool DesktopBrowser::open(const QUrl& url) {
    if (!url.isValid() || !allowedScheme(url)) return false;
    if (g_recorder) {
        g_recorder->m_urls.append(url);
        return g_recorder->answer;
    }
    return QDesktopServices::openUrl(url);
}

bool DesktopBrowser::openFile(const QString& path) {
    if (path.isEmpty()) return false;
    return open(QUrl::fromLocalFile(path));
}

bool DesktopBrowser::openFile(const QString& path, QObject* context, std::function<void()> notOpened) {
    if (path.isEmpty()) return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (g_recorder || opener.isEmpty()) return openFile(path);
    // Started detached the opener's failure would go unseen: the user would wait for a page that
    // never comes. Kept by the application, not the context, so a window closed meanwhile does not
    // end the opener (nor the browser it may wait for).
    auto* run = new QProcess(QCoreApplication::instance());
    run->setProgram(opener);
    run->setArguments({path});
    run->setStandardOutputFile(QProcess::nullDevice());
    run->setStandardErrorFile(QProcess::nullDevice());
    const QPointer<QObject> alive(context);
    QObject::connect(run, &QProcess::finished, run,
                     [run, alive, notOpened = std::move(notOpened)](int code, QProcess::ExitStatus status) {
                         run->deleteLater();
                         if ((status != QProcess::NormalExit || code != 0) && alive && notOpened) notOpened();
                     });
    run->start();
    if (run->waitForStarted()) return true;
    delete run;
    return false;
}

QUrl DesktopBrowser::mailto(const QString& address, const QString& subject, const QString& body) {
    const QString to = address.trimmed();
    if (to.isEmpty() || to.contains(u'?') || to.contains(u'&')) return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(to);
    QUrlQuery query;
    // Encoded by hand: QUrlQuery would leave "&" and "=" of a value readable as delimiters.
    query.setQuery(u"Subject=" + QString::fromLatin1(QUrl::toPercentEncoding(subject)) + u"&body=" +
                   QString::fromLatin1(QUrl::toPercentEncoding(body)));
    url.setQuery(query);
    return url.isValid() ? url : QUrl();
}

QUrl DesktopBrowser::mailto(const QStringList& addresses, const QString& subject, const QString& body) {
    QStringList encoded;
    for (const QString& address : addresses) {
        const QString to = address.trimmed();
        if (!to.isEmpty()) encoded << QString::fromLatin1(QUrl::toPercentEncoding(to, "@!$'()*+;="));
    }
    if (encoded.isEmpty()) return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(encoded.join(u','), QUrl::TolerantMode);
    QUrlQuery query;
    query.setQuery(u"Subject=" + QString::fromLatin1(QUrl::toPercentEncoding(subject)) + u"&body=" +
                   QString::fromLatin1(QUrl::toPercentEncoding(body)));
    url.setQuery(query);
    return url.isValid() ? url : QUrl();
}

DesktopBrowserRecorder::DesktopBrowserRecorder() : m_previous(g_recorder) {
    g_recorder = this;
}

DesktopBrowserRecorder::~DesktopBrowserRecorder() {
    g_recorder = m_previous;
}

DesktopBrowserRecorder* DesktopBrowserRecorder::active() {
    return g_recorder;
}

}  // namespace ui
