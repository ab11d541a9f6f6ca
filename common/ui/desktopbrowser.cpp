#include "desktopbrowser.h"

#include <QDesktopServices>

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
