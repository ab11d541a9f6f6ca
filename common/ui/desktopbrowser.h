// The desktop's own programs: an address opens in the user's web browser, a local file in the
// program the desktop associates with its type (a workbook in the spreadsheet program).
//
// While a DesktopBrowserRecorder is alive nothing is opened: each address is recorded and the
// recorder's answer returned, so tests see what would have opened and no browser starts.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QObject;

namespace ui {

class DesktopBrowser {
public:
    // Opens an http, https or mailto address, or a file: address. False when the address is not
    // valid, has another scheme, or the desktop could not open it.
    static bool open(const QUrl& url);
    // A local file by its path, with the desktop's program for its type.
    static bool openFile(const QString& path);
    // The same, for a file the user waits to see (a page to print). The desktop's opener (xdg-open)
    // answers only once it has looked for a program: where it then says that none opens the file (no
    // browser installed), notOpened runs, later, while context lives. False, with nothing run, when
    // no opener could be started at all.
    static bool openFile(const QString& path, QObject* context, std::function<void()> notOpened);
    // A "mailto:" address for the mail program: the address as its path, subject and body
    // percent-encoded, so no text of a record can add fields (cc, bcc, attach) of its own. An
    // invalid QUrl for a blank address or one holding "?" or "&".
    static QUrl mailto(const QString& address, const QString& subject, const QString& body);
    // One "mailto:" address for several recipients: the non-blank addresses in their order, joined
    // by ",", each percent-encoded but for "@" and the characters an address holds unencoded, so a
    // "?" or "&" of a stored address stays part of it and adds no field. An invalid QUrl when no
    // address is left.
    static QUrl mailto(const QStringList& addresses, const QString& subject, const QString& body);
};

// Records what the desktop would have opened, for its lifetime. Only one is active at a time.
class DesktopBrowserRecorder {
public:
    DesktopBrowserRecorder();
    ~DesktopBrowserRecorder();
    DesktopBrowserRecorder(const DesktopBrowserRecorder&) = delete;
    DesktopBrowserRecorder& operator=(const DesktopBrowserRecorder&) = delete;

    // What open() returns for a recorded address (a desktop that cannot open it: false).
    bool answer = true;

    const QList<QUrl>& urls() const { return m_urls; }
    QUrl last() const { return m_urls.isEmpty() ? QUrl() : m_urls.last(); }
    void clear() { m_urls.clear(); }

    static DesktopBrowserRecorder* active();

private:
    friend class DesktopBrowser;
    QList<QUrl> m_urls;
    DesktopBrowserRecorder* m_previous = nullptr;
};

}  // namespace ui
