// WebBrowser: the client's one web view, for the windows that show outside pages (the home page
// tab, the SMS back-end). Pages load in the engine of this library; this header keeps the engine's
// headers out of the windows that use it.
//
// Every navigation - typed, a link a user clicks, a script's location change, a redirect, a
// frame - passes navigationHook first, which may cancel it. The pages run in the login user's
// profile (webengine.h): cookies and cache in his data folder, nothing of the client reachable from
// a page. A page that cannot load shows the engine's own error page; the view never waits on it.
// Where the engine cannot start (browser::engineRefusal: as root with its sandbox on) no engine
// object is made: the view says why and what to do, and the commands do nothing.
#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class WebBrowser : public QWidget {
    Q_OBJECT
public:
    struct Navigation {
        QUrl url;
        bool mainFrame = true;
        bool typed = false;  // asked by the window (navigate), not by a page
        QUrl from;           // the page being shown when it was asked
    };
    // True lets the navigation go on, false cancels it.
    using NavigationHook = std::function<bool(const Navigation&)>;

    // profileFolder: where the user's cookies and cache live (webengine.h); empty: the process's
    // one profile that keeps nothing on disk.
    explicit WebBrowser(const QString& profileFolder, QWidget* parent = nullptr);
    ~WebBrowser() override;

    void setNavigationHook(NavigationHook hook);

    void navigate(const QUrl& url);
    // A page of the program's own words where no page can load; baseUrl names it.
    void showText(const QString& html, const QUrl& baseUrl);
    void reload();
    void stop();
    void back();
    void forward();

    QUrl url() const;
    QString title() const;
    // What the view says in place of pages where the engine cannot start; empty where it can.
    QString refusal() const;
    bool isLoading() const;
    bool canGoBack() const;
    bool canGoForward() const;

    // Runs a script in the page's own world; the result comes to done (never when the page goes
    // first). For tests and for pages of the suite.
    void runScript(const QString& script, std::function<void(const QVariant&)> done = {});

    // The engine's view inside (the refusal's text where there is none), for focus and keys.
    QWidget* view() const;

Q_SIGNALS:
    void loadStarted();
    // 0 to 100 while a page loads.
    void loadProgress(int percent);
    void loadFinished(bool ok);
    // What the history allows after each change.
    void historyChanged(bool canGoBack, bool canGoForward);
    void urlChanged(const QUrl& url);
    void titleChanged(const QString& title);

private:
    struct Engine;
    std::unique_ptr<Engine> d;
};
