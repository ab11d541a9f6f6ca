#include "webbrowser.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include "webengine.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcWebBrowser, "ordix.web", QtWarningMsg)

namespace {

bool g_prepared = false;

// A module link that no hook took never loads anything.
class LinkSchemeRefusal : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

// One profile per folder for the whole run: pages of one user share his cookies, and a profile
// must outlive every page on it, so the application owns them.
QWebEngineProfile* profileAt(const QString& folder) {
    static QHash<QString, QWebEngineProfile*> profiles;
    if (QWebEngineProfile* known = profiles.value(folder)) return known;
    QWebEngineProfile* profile = nullptr;
    if (folder.isEmpty()) {
        profile = new QWebEngineProfile(qApp);
    } else {
        QDir().mkpath(folder);
        // The storage name only has to be unique in the process.
        profile = new QWebEngineProfile(QStringLiteral("ordix-%1").arg(profiles.size()), qApp);
        profile->setPersistentStoragePath(folder);
        profile->setCachePath(folder + QStringLiteral("/cache"));
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    }
    profile->installUrlSchemeHandler(QByteArray(browser::LinkScheme), new LinkSchemeRefusal(profile));
    // A local page shows its pictures and links to its neighbours (the engine allows that only
    // with file access among local pages); it reaches nothing on the web by script.
    QWebEngineSettings* s = profile->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
    profiles.insert(folder, profile);
    QObject::connect(profile, &QObject::destroyed, [folder] { profiles.remove(folder); });
    return profile;
}

}  // namespace

namespace browser {

void prepareEngine() {
    if (g_prepared) return;
    g_prepared = true;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QWebEngineUrlScheme scheme{QByteArray(LinkScheme)};
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

bool enginePrepared() {
    return g_prepared;
}

QString engineRefusal() {
#ifdef Q_OS_UNIX
    if (::getuid() != 0 && ::geteuid() != 0) return QString();
    const QByteArray noSandbox("--no-sandbox");
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
        qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains(noSandbox) ||
        QCoreApplication::arguments().contains(QString::fromLatin1(noSandbox)))
        return QString();
    return QString::fromUtf8(
        "这里不能显示网页。\n\n"
        "本程序正以 root（系统管理员）身份运行，网页组件不能在 root 下启动它的安全沙箱。\n\n"
        "请以普通用户身份运行本程序；或者在启动本程序前设置环境变量 QTWEBENGINE_DISABLE_SANDBOX=1"
        "（关闭网页沙箱，只在可信的环境中这样做）。\n\n"
        "本程序的其他功能照常可用。");
#else
    return QString();
#endif
}

QString profileFolder(const QString& userDataDir, int userId) {
    return userDataDir + QStringLiteral("/web/user%1").arg(userId);
}

}  // namespace browser

class WebPage : public QWebEnginePage {
public:
    WebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}
    WebBrowser::NavigationHook hook;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!hook) return true;
        return hook({.url = url,
                     .mainFrame = isMainFrame,
                     .typed = type == NavigationTypeTyped,
                     .from = this->url()});
    }
    // A page's new window (a pop-up, a link with a target) opens in the same view.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }
};

struct WebBrowser::Engine {
    QWebEngineView* view = nullptr;
    WebPage* page = nullptr;
    // In place of the view where the engine cannot start.
    QLabel* refusal = nullptr;
    bool loading = false;
};

WebBrowser::WebBrowser(const QString& profileFolder, QWidget* parent) : QWidget(parent), d(new Engine) {
    if (!browser::enginePrepared())
        qCWarning(lcWebBrowser) << "the web engine was not prepared before the application: module links "
                                   "of pages reach no window";
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (const QString why = browser::engineRefusal(); !why.isEmpty()) {
        // No engine object at all: making one would end the program with the user's unsaved work.
        d->refusal = new QLabel(why, this);
        d->refusal->setObjectName(QStringLiteral("Lbl_NoWebEngine"));
        d->refusal->setWordWrap(true);
        d->refusal->setAlignment(Qt::AlignCenter);
        d->refusal->setTextInteractionFlags(Qt::TextSelectableByMouse);
        d->refusal->setMargin(24);
        d->refusal->setStyleSheet(QStringLiteral("background: white; color: #333; font-size: 14px;"));
        column->addWidget(d->refusal);
        setFocusProxy(d->refusal);
        return;
    }
    d->view = new QWebEngineView(this);
    d->view->setObjectName(QStringLiteral("WebEngineView"));
    d->page = new WebPage(profileAt(profileFolder), d->view);
    d->view->setPage(d->page);
    column->addWidget(d->view);
    setFocusProxy(d->view);

    connect(d->page, &QWebEnginePage::loadStarted, this, [this] {
        d->loading = true;
        Q_EMIT loadStarted();
    });
    connect(d->page, &QWebEnginePage::loadProgress, this, &WebBrowser::loadProgress);
    connect(d->page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        d->loading = false;
        Q_EMIT loadFinished(ok);
    });
    connect(d->page, &QWebEnginePage::urlChanged, this, &WebBrowser::urlChanged);
    connect(d->page, &QWebEnginePage::titleChanged, this, &WebBrowser::titleChanged);
    // The engine's own back and forward actions follow its history.
    const auto history = [this] { Q_EMIT historyChanged(canGoBack(), canGoForward()); };
    connect(d->page->action(QWebEnginePage::Back), &QAction::changed, this, history);
    connect(d->page->action(QWebEnginePage::Forward), &QAction::changed, this, history);
}

WebBrowser::~WebBrowser() {
    // The page goes before the view and the view before the profile (which the application owns).
    delete d->view;
}

void WebBrowser::setNavigationHook(NavigationHook hook) {
    if (d->page) d->page->hook = std::move(hook);
}

void WebBrowser::navigate(const QUrl& url) {
    if (d->page) d->page->load(url);
}

void WebBrowser::showText(const QString& html, const QUrl& baseUrl) {
    if (d->page) d->page->setHtml(html, baseUrl);
}

void WebBrowser::reload() {
    if (d->page) d->page->triggerAction(QWebEnginePage::Reload);
}

void WebBrowser::stop() {
    if (d->page) d->page->triggerAction(QWebEnginePage::Stop);
}

void WebBrowser::back() {
    if (d->page) d->page->triggerAction(QWebEnginePage::Back);
}

void WebBrowser::forward() {
    if (d->page) d->page->triggerAction(QWebEnginePage::Forward);
}

QUrl WebBrowser::url() const {
    return d->page ? d->page->url() : QUrl();
}

QString WebBrowser::title() const {
    return d->page ? d->page->title() : QString();
}

QString WebBrowser::refusal() const {
    return d->refusal ? d->refusal->text() : QString();
}

bool WebBrowser::isLoading() const {
    return d->loading;
}

bool WebBrowser::canGoBack() const {
    return d->page && d->page->action(QWebEnginePage::Back)->isEnabled();
}

bool WebBrowser::canGoForward() const {
    return d->page && d->page->action(QWebEnginePage::Forward)->isEnabled();
}

void WebBrowser::runScript(const QString& script, std::function<void(const QVariant&)> done) {
    if (!d->page) return;
    if (done)
        d->page->runJavaScript(script, QWebEngineScript::MainWorld,
                               [done = std::move(done)](const QVariant& v) { done(v); });
    else
        d->page->runJavaScript(script, QWebEngineScript::MainWorld);
}

QWidget* WebBrowser::view() const {
    if (d->refusal) return d->refusal;
    return d->view;
}
