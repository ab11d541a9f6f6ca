// The home page's browser tab against a real server, after the main window's login, with the web
// engine loading the program's start page and the pages of a loopback web server: typed addresses,
// links, back and forward, the load band and "停止"; its "VAREX:" links by the code table, from a
// click and from a page's script (the view never goes to them); addresses that fail; the home
// button with the user's choice and the ".html" twin; the favourites and mail addresses as rows of
// inisys.
#include <unistd.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

#include "browserwindows.h"
#include "dialogs.h"
#include "dm/openmodules.h"
#include "dm/tdmnormal.h"
#include "mainwindowfixture.h"
#include "messaging.h"
#include "pageserver.h"
#include "query/tclientquery.h"
#include "query/vendorpages.h"
#include "registry/moduledispatcher.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tfmordixexplore.h"
#include "usersettingkeys.h"
#include "webtestsetup.h"

namespace {

constexpr int LoadMs = 20000;

const QByteArray StartPage = R"(<html><head><title>Start</title></head><body>
<a id="desk" href="VAREX:4970">desk</a> <a id="birthdays" href="VAREX:4972">birthdays</a>
<a id="message" href="varex:5000">message</a> <a id="note" href="VAREX:-6075">note</a>
<a id="bills" href="VAREX:6025">bills</a> <a id="letters" href="VAREX:abc">letters</a>
<a id="none" href="VAREX:4975">none</a> <img id="picture" src="img/dot.svg">
</body></html>)";

// A logged-in main window whose list windows are plain widgets, so a module's tab shows what opened,
// and whose tools and modal windows say what they were asked.
struct HomeFixture {
    explicit HomeFixture(testkit::TestServer& server, bool startPage = true) : f(server) {
        if (startPage) {
            f.folder.write(QStringLiteral("vxmuikhxs/startvx6.htm"), StartPage);
            f.folder.write(QStringLiteral("vxmuikhxs/img/dot.svg"),
                           "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
        }
        WindowRegistry& r = f.dm->windows();
        messaging::registerWindows(r);
        browser::registerWindows(r);
        r.addListWindow(0, [](TDM&, const ModuleContext&) -> QWidget* { return new QWidget; });
        const auto tool = [this](QLatin1StringView name) {
            f.dm->windows().addToolWindow(name, [this, name](TDM&, const ModuleContext& c) -> QWidget* {
                asked << QString(name) + u':' + QString::number(c.kind);
                return new QWidget;
            });
        };
        tool(tool::OpenWorkDesk);
        tool(tool::ShowContactBirthdays);
        tool(tool::SendMessageToUsers);
        f.dm->dispatcher().runModal = [this](QDialog& d) {
            asked << QString::fromLatin1(d.metaObject()->className());
        };
        // Record forms run their own modal loop: it is closed once it is seen.
        closeModals.setInterval(50);
        QObject::connect(&closeModals, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                asked << QString::fromLatin1(d->metaObject()->className());
                d->reject();
            }
        });
        closeModals.start();
        window = f.makeWindow();
        window->show();
    }
    ~HomeFixture() { window->closeWithoutAsking(); }

    TFmOrdixexplore* open() {
        TDM& dm = *f.dm;
        dm.OpenModule(0, dm.CurrentUserId, dm.CurrentUserName, TFmOrdixexplore::ModuleCode, -1, QString(),
                      QString(), 0, 0, 1, 1);
        const int i = dm.openModules().indexOfCode(TFmOrdixexplore::ModuleCode);
        return i < 0 ? nullptr : qobject_cast<TFmOrdixexplore*>(dm.openModules().windowAt(i));
    }
    bool opened(int code) const { return f.dm->OpenModuleList.contains(QString::number(code)); }
    // The user's rows of a kind: "name|address|default" in id order.
    QStringList rows(int kind) {
        TClientQuery q(f.dmNormal->pool());
        q.SQL = QStringLiteral("SELECT * FROM inisys WHERE iflag=:k AND iPara1=:u ORDER BY iID");
        q.param(u"k") = kind;
        q.param(u"u") = f.dm->CurrentUserId;
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << q.field(u"sPara1").asString() + u'|' + q.field(u"sMemo").asString() + u'|' +
                       QString::number(q.field(u"iPara2").asInteger());
        return out;
    }

    MainWindowFixture f;
    std::unique_ptr<TFmOrdixMain> window;
    QStringList asked;
    QTimer closeModals;
};

// Types the address and presses "浏览".
void type(TFmOrdixexplore& home, const QString& address) {
    home.CbB_WebAdd->setEditText(address);
    home.SBtn_View->click();
}

bool loaded(TFmOrdixexplore& home, const QString& title) {
    return QTest::qWaitFor(
        [&] { return home.WebBrow_Main->title() == title && !home.WebBrow_Main->isLoading(); }, LoadMs);
}

bool idle(TFmOrdixexplore& home) {
    return QTest::qWaitFor([&] { return !home.WebBrow_Main->isLoading(); }, LoadMs);
}

// Runs the step and waits until the load it starts has ended, well or not.
bool loadEnds(TFmOrdixexplore& home, const std::function<void()>& step) {
    QSignalSpy finished(home.WebBrow_Main, &WebBrowser::loadFinished);
    step();
    return finished.wait(LoadMs) || !finished.isEmpty();
}

void runScript(TFmOrdixexplore& home, const QString& script) {
    home.WebBrow_Main->runScript(script);
}

QVariant evaluate(TFmOrdixexplore& home, const QString& script);

// A user's click on the element of the page (the engine takes a script's click for no user's, and
// its history then skips the page).
void clickOn(TFmOrdixexplore& home, const char* id) {
    const QVariantList box =
        evaluate(home, QStringLiteral(
                           "(function(){ const r = document.getElementById('%1').getBoundingClientRect();"
                           " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                           .arg(QLatin1String(id)))
            .toList();
    QWidget* target = home.WebBrow_Main->view()->focusProxy() ? home.WebBrow_Main->view()->focusProxy()
                                                              : home.WebBrow_Main->view();
    const QPoint at = box.size() == 2 ? QPoint(int(box[0].toDouble()), int(box[1].toDouble())) : QPoint();
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
}

QVariant evaluate(TFmOrdixexplore& home, const QString& script) {
    QVariant result;
    bool done = false;
    home.WebBrow_Main->runScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, LoadMs)) return QStringLiteral("(no answer)");
    return result;
}

// The client as root with the engine's sandbox left on, as the program keeps it (the test programs
// switch it off as root): the home page opens, and the process lives on to print what the view says.
int homePageAsRoot(const QStringList&) {
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    testkit::TestServer server;
    if (!server.start()) return 2;
    HomeFixture h(server);
    TFmOrdixexplore* home = h.open();
    if (!home) return 3;
    QTest::qWait(500);
    std::printf("%s\n", qUtf8Printable(home->WebBrow_Main->refusal()));
    std::fflush(stdout);
    // The rest of the client works on: a module typed into the box opens in its tab.
    h.f.dm->Commands.TBtn_SalesBill.tag = 6025;
    type(*home, QStringLiteral("VAREX:6025"));
    return h.opened(6025) && h.window->isVisible() ? 0 : 4;
}

}  // namespace

ORDIX_TEST_CHILD("homePageAsRoot", homePageAsRoot)

class TestTFmOrdixexplore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linkCodes_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("isLink");
        QTest::addColumn<int>("code");  // -99999: no number
        QTest::newRow("upper") << "VAREX:6025" << true << 6025;
        QTest::newRow("lower") << "varex:6025" << true << 6025;
        QTest::newRow("mixed, negative") << "VaReX:-6075" << true << -6075;
        QTest::newRow("blank around") << "  VAREX: 4975 " << true << 4975;
        QTest::newRow("letters") << "VAREX:abc" << true << -99999;
        QTest::newRow("empty") << "VAREX:" << true << -99999;
        QTest::newRow("web") << "https://www.example.com/" << false << 0;
        QTest::newRow("short") << "VARE" << false << 0;
    }
    void addresses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("bare host") << "www.example.com"
                                   << "http://www.example.com";
        QTest::newRow("host and port") << "localhost:8080/a"
                                       << "http://localhost:8080/a";
        QTest::newRow("as written") << "https://a.example/x y"
                                    << "https://a.example/x%20y";
        QTest::newRow("script") << "JavaScript:void(0)"
                                << "javascript:void(0)";
        QTest::newRow("local path") << "/tmp/a/../b.htm"
                                    << "file:///tmp/b.htm";
        QTest::newRow("spaces") << "a b c"
                                << "";
    }
    void addresses() {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QCOMPARE(TFmOrdixexplore::addressOf(text).toString(QUrl::FullyEncoded), url);
    }

    void linkCodes() {
        QFETCH(QString, address);
        QFETCH(bool, isLink);
        QFETCH(int, code);
        const TFmOrdixexplore::LinkCode link = TFmOrdixexplore::linkCode(address);
        QCOMPARE(link.isLink, isLink);
        if (isLink) QCOMPARE(link.code.value_or(-99999), code);
    }

    // Each link of the start page, clicked or followed by the page's script, acts by its code and
    // leaves the page where it is.
    void linksOfThePageActByTheCodeTable() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        HomeFixture h(server);
        ui::DialogRecorder rec;
        TFmOrdixexplore* home = h.open();
        QVERIFY(home);
        QCOMPARE(h.f.dm->OpenModuleList.last(), QStringLiteral("-1"));
        QVERIFY(loaded(*home, QStringLiteral("Start")));
        const QUrl start = home->WebBrow_Main->url();
        QCOMPARE(start.fileName(), QStringLiteral("startvx6.htm"));
        // The start page's pictures beside it show.
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(*home, QStringLiteral("document.getElementById('picture').naturalWidth")).toInt(), 8,
            LoadMs);

        struct Case {
            const char* name;
            QString action;  // "#id": a user's click on that link; else a script of the page
            std::function<void()> arrange;
            std::function<bool()> acted;
            QStringList notices;
        };
        const auto click = [](const char* id) { return QString(u'#').append(QLatin1String(id)); };
        const auto asked = [&h](const QString& what) {
            return [&h, what] { return h.asked.contains(what); };
        };
        const Case cases[] = {
            {"work desk", click("desk"), {}, [&h] { return h.opened(4970); }, {}},
            {"birthdays", click("birthdays"), {}, asked(QStringLiteral("ShowContactBirthdays:100")), {}},
            {"message, lower case", click("message"), {}, asked(QStringLiteral("SendMessageToUsers:0")), {}},
            {"new note", click("note"), {}, asked(QStringLiteral("TFmEditMemoNote")), {}},
            // The sale-bill link opens whatever the sale-bill command carries now.
            {"sale bills with the right",
             click("bills"),
             [&h] { h.f.dm->Commands.TBtn_SalesBill.tag = 6102; },
             [&h] { return h.opened(6102) && !h.opened(6025); },
             {}},
            {"sale bills without",
             click("bills"),
             [&h] { h.f.dm->Commands.TBtn_SalesBill.tag = 0; },
             {},
             {QStringLiteral("shell.explore.linkNoRight")}},
            {"no number", click("letters"), {}, {}, {QStringLiteral("shell.explore.linkNotNumber")}},
            // A page's script goes the same way as a click.
            {"by script",
             QStringLiteral("window.location.href = 'VAREX:4972'"),
             [&h] { h.asked.clear(); },
             asked(QStringLiteral("ShowContactBirthdays:100")),
             {}},
            {"by script, no right",
             QStringLiteral("window.location.assign('VAREX:6066')"),
             [&h] { h.f.dm->ModuleTreeCodes.removeAll(6066); },
             {},
             {QStringLiteral("shell.explore.linkNoRight")}},
        };
        for (const Case& c : cases) {
            rec.clear();
            if (c.arrange) c.arrange();
            const QStringList before = h.f.dm->OpenModuleList;
            if (c.action.startsWith(u'#'))
                clickOn(*home, qPrintable(c.action.mid(1)));
            else
                runScript(*home, c.action);
            if (c.acted)
                QVERIFY2(QTest::qWaitFor(c.acted, LoadMs), c.name);
            else
                QVERIFY2(QTest::qWaitFor([&] { return !rec.ids().isEmpty(); }, LoadMs), c.name);
            QCOMPARE(rec.ids(), c.notices);
            if (!c.acted) QCOMPARE(h.f.dm->OpenModuleList, before);
            QVERIFY2(idle(*home), c.name);
            QCOMPARE(home->WebBrow_Main->url(), start);
            QCOMPARE(home->WebBrow_Main->title(), QStringLiteral("Start"));
        }
        // 4975 is swallowed.
        rec.clear();
        const QStringList before = h.f.dm->OpenModuleList;
        const QStringList askedBefore = h.asked;
        clickOn(*home, "none");
        QTest::qWait(300);
        QCOMPARE(rec.ids(), QStringList());
        QCOMPARE(h.f.dm->OpenModuleList, before);
        QCOMPARE(h.asked, askedBefore);

        // A second request for the home page shows the one window.
        QCOMPARE(h.open(), home);
    }

    // Pages of a web server: typed, by a link, back and forward with their buttons, refresh, a slow
    // page and "停止"; a "VAREX:" link of a page from elsewhere opens nothing.
    void browsingTheWeb() {
        testkit::PageServer web;
        QVERIFY(web.listen());
        web.addPage(QStringLiteral("/one"),
                    "<html><head><title>Page one</title></head><body><a id='next' href='/two'>two</a>"
                    "<a id='bills' href='VAREX:6025'>bills</a></body></html>");
        web.addPage(QStringLiteral("/two"),
                    "<html><head><title>Page two</title></head><body>2</body></html>");
        web.addPage(QStringLiteral("/slow"), "<html><head><title>Slow</title></head><body>late</body></html>",
                    60000);
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        HomeFixture h(server);
        ui::DialogRecorder rec;
        TFmOrdixexplore* home = h.open();
        QVERIFY(home);
        QVERIFY(loaded(*home, QStringLiteral("Start")));

        const QString one = web.url(QStringLiteral("/one"));
        type(*home, one);
        QVERIFY(loaded(*home, QStringLiteral("Page one")));
        QCOMPARE(home->CbB_WebAdd->findText(one), 0);
        // A click into the box from the page starts a new address: the box is emptied and what the
        // user types is the whole address (the box takes the focus itself, not its line edit).
        h.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        home->WebBrow_Main->view()->setFocus();
        QCOMPARE(home->CbB_WebAdd->currentText(), one);
        QTest::mouseClick(home->CbB_WebAdd->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(home->CbB_WebAdd->hasFocus());
        QCOMPARE(home->CbB_WebAdd->currentText(), QString());
        QTest::keyClicks(home->CbB_WebAdd->lineEdit(), QStringLiteral("ab"));
        QCOMPARE(home->CbB_WebAdd->currentText(), QStringLiteral("ab"));
        QVERIFY(home->Sbtn_Webrefresh->isVisibleTo(home));
        clickOn(*home, "next");
        QVERIFY(loaded(*home, QStringLiteral("Page two")));
        QTRY_VERIFY(home->SBtn_Web_Goback->isEnabled());
        QVERIFY(!home->SBtn_Web_GoForward->isEnabled());
        home->SBtn_Web_Goback->click();
        QVERIFY(loaded(*home, QStringLiteral("Page one")));
        QTRY_VERIFY(home->SBtn_Web_GoForward->isEnabled());
        home->SBtn_Web_GoForward->click();
        QVERIFY(loaded(*home, QStringLiteral("Page two")));
        QTRY_VERIFY(!home->SBtn_Web_GoForward->isEnabled());
        const qsizetype asked = web.requests().count(QStringLiteral("/two"));
        home->Sbtn_Webrefresh->click();
        QTRY_COMPARE_WITH_TIMEOUT(web.requests().count(QStringLiteral("/two")), asked + 1, LoadMs);

        // A page from elsewhere cannot open modules; the user's own typing can.
        home->SBtn_Web_Goback->click();
        QVERIFY(loaded(*home, QStringLiteral("Page one")));
        h.f.dm->Commands.TBtn_SalesBill.tag = 6025;
        clickOn(*home, "bills");
        QTest::qWait(500);
        QVERIFY(!h.opened(6025));
        QCOMPARE(home->WebBrow_Main->title(), QStringLiteral("Page one"));
        type(*home, QStringLiteral("VAREX:6025"));
        QVERIFY(h.opened(6025));

        // While a page loads, "停止" stands in for "浏览" and the address box has its frame.
        QVERIFY(home->SBtn_View->isVisibleTo(home));
        type(*home, web.url(QStringLiteral("/slow")));
        QTRY_VERIFY_WITH_TIMEOUT(home->SBtn_View_stop->isVisibleTo(home), LoadMs);
        QVERIFY(!home->SBtn_View->isVisibleTo(home));
        QVERIFY(home->Shape_CbB_WebAdd->isVisibleTo(home));
        home->SBtn_View_stop->click();
        QVERIFY(home->SBtn_View->isVisibleTo(home));
        QVERIFY(!home->SBtn_View_stop->isVisibleTo(home));
        QVERIFY(!home->Shape_CbB_WebAdd->isVisibleTo(home));
        QVERIFY(idle(*home));
        QVERIFY(home->WebBrow_Main->title() != QStringLiteral("Slow"));
        QCOMPARE(rec.ids(), QStringList());
    }

    // As root the engine would end the whole client at its first page; the view says why instead.
    void homePageAsRootWithTheSandboxOn() {
        if (::geteuid() != 0) QSKIP("the engine refuses its sandbox to root only");
        QProcess child;
        const QStringList command = testkit::childCommand("homePageAsRoot", {});
        child.start(command.first(), command.mid(1));
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(QStringLiteral("exit %1: ").arg(child.exitCode()) + out +
                            QString::fromUtf8(child.readAllStandardError().right(2000))));
        QVERIFY2(out.contains(QStringLiteral("以 root（系统管理员）身份运行")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX=1")), qPrintable(out));
    }

    // Addresses that cannot load end in the engine's error page or a notice, never in a wait; the
    // box keeps what the user typed, and a page sees nothing of the client.
    void addressesThatFail() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        HomeFixture h(server);
        ui::DialogRecorder rec;
        TFmOrdixexplore* home = h.open();
        QVERIFY(home);
        QVERIFY(loaded(*home, QStringLiteral("Start")));

        const QStringList addresses{QStringLiteral("http://127.0.0.1:9/refused"),
                                    QStringLiteral("nosuchhost.invalid"),
                                    QStringLiteral("file:///no/such/file.htm")};
        for (const QString& address : addresses) {
            QVERIFY2(loadEnds(*home, [&] { type(*home, address); }), qPrintable(address));
            QVERIFY(home->SBtn_View->isVisibleTo(home));
            QCOMPARE(home->CbB_WebAdd->currentText(), address);
            // The failed address is the page shown (the engine's error page).
            QVERIFY(home->WebBrow_Main->url().toString().startsWith(
                TFmOrdixexplore::addressOf(address).toString()));
        }
        QCOMPARE(rec.ids(), QStringList());

        // Text that makes no address says so and loads nothing.
        const QUrl before = home->WebBrow_Main->url();
        for (const QString& text : {QStringLiteral("http://a b/"), QStringLiteral("a b c")}) {
            rec.clear();
            type(*home, text);
            QCOMPARE(rec.ids(), QStringList{QStringLiteral("shell.explore.notOpened")});
            QCOMPARE(home->CbB_WebAdd->currentText(), text);
            QCOMPARE(home->WebBrow_Main->url(), before);
        }

        // A typed script runs in the page as in any browser; the page has no door into the client.
        type(*home, home->HomePageFile);
        QVERIFY(loaded(*home, QStringLiteral("Start")));
        QCOMPARE(evaluate(*home, QStringLiteral("typeof qt")).toString(), QStringLiteral("undefined"));
        type(*home, QStringLiteral("javascript:void(document.title='typed')"));
        QTRY_COMPARE_WITH_TIMEOUT(home->WebBrow_Main->title(), QStringLiteral("typed"), LoadMs);
    }

    void homeButtonAndTheUsersChoice() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        HomeFixture h(server, false);
        h.f.folder.write(QStringLiteral("vxmuikhxs/startvx6.html"),
                         "<html><head><title>Twin</title></head><body>Twin</body></html>");
        ui::DialogRecorder rec;
        TFmOrdixexplore* home = h.open();
        QVERIFY(home);
        // No ".htm": its ".html" twin.
        QVERIFY(loaded(*home, QStringLiteral("Twin")));
        QCOMPARE(home->WebBrow_Main->url().fileName(), QStringLiteral("startvx6.html"));
        QVERIFY(home->Sbtn_Webrefresh->isVisibleTo(home));

        // The current page becomes the user's home page; "恢复默认首页" asks and clears it.
        h.f.folder.write(QStringLiteral("vxmuikhxs/mine.htm"),
                         "<html><head><title>Mine</title></head><body>Mine</body></html>");
        QVERIFY(home->navigate(h.f.folder.filePath(QStringLiteral("vxmuikhxs/mine.htm"))));
        QVERIFY(loaded(*home, QStringLiteral("Mine")));
        home->PMN_SHP_Add->trigger();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("shell.explore.homeStored")});
        QCOMPARE(h.f.dm->ReadRegString(QLatin1String(usersetting::HomePageChoice)),
                 h.f.folder.filePath(QStringLiteral("vxmuikhxs/mine.htm")));
        QVERIFY(home->navigate(h.f.folder.filePath(QStringLiteral("vxmuikhxs/startvx6.html"))));
        QVERIFY(loaded(*home, QStringLiteral("Twin")));
        home->SBtn_MainViewMap->click();
        QVERIFY(loaded(*home, QStringLiteral("Mine")));
        rec.queueAnswers({false, true});
        home->PMN_SHP_Cancle->trigger();
        QVERIFY(!h.f.dm->ReadRegString(QLatin1String(usersetting::HomePageChoice)).isEmpty());
        home->PMN_SHP_Cancle->trigger();
        QCOMPARE(h.f.dm->ReadRegString(QLatin1String(usersetting::HomePageChoice)), QString());
        home->SBtn_MainViewMap->click();
        QVERIFY(loaded(*home, QStringLiteral("Twin")));

        // A module's guide page comes to this browser while the home page is in front.
        h.f.folder.write(QStringLiteral("vxmuikhxs/guide6061.htm"),
                         "<html><head><title>Guide</title></head><body>Guide</body></html>");
        h.f.dm->ShowModuleGuidePage(h.f.folder.filePath(QStringLiteral("vxmuikhxs/guide6061.htm")), 6061);
        QVERIFY(loaded(*home, QStringLiteral("Guide")));

        // Neither start page: the window says in words that the start page is missing and which
        // folder should hold it, and stays usable.
        QFile::remove(h.f.folder.filePath(QStringLiteral("vxmuikhxs/startvx6.html")));
        home->SBtn_MainViewMap->click();
        QVERIFY(loaded(*home, QStringLiteral("找不到起始页")));
        const QString shown = evaluate(*home, QStringLiteral("document.body.innerText")).toString();
        QVERIFY2(shown.contains(QDir::toNativeSeparators(
                     QFileInfo(h.f.folder.filePath(QStringLiteral("vxmuikhxs"))).absoluteFilePath())),
                 qPrintable(shown));
        QVERIFY(home->SBtn_View->isVisibleTo(home));
    }

    void favouritesAndTheDefaultMailAddress() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        HomeFixture h(server);
        ui::DialogRecorder rec;
        TFmOrdixexplore* home = h.open();
        QVERIFY(home);
        QVERIFY(loaded(*home, QStringLiteral("Start")));
        QCOMPARE(home->LV_webList->topLevelItemCount(), 0);

        // On the suite's own pages "添加收藏" proposes the maker's address.
        home->SBtn_InNoteUrl->click();
        QVERIFY(home->Pnl_EditUrl->isVisible());
        QCOMPARE(home->Edit_WebName->text(), QString::fromUtf8("未命名"));
        QCOMPARE(home->Edit_WebUrl->text(), QString::fromLatin1(client::VendorPageUrl));

        // A favourite without address or name is still saved.
        home->Edit_WebName->clear();
        home->Edit_WebUrl->clear();
        home->BitBtn_SaveUrl->click();
        QCOMPARE(h.rows(80), QStringList{QString::fromUtf8("未命名||0")});
        QCOMPARE(home->LV_webList->topLevelItemCount(), 1);
        QTRY_VERIFY(!home->Pnl_EditUrl->isVisible());

        // Two mail addresses: each new one becomes the default, one mark at a time.
        h.f.folder.write(QStringLiteral("mail/a.htm"), "<html><head><title>Mail A</title></head></html>");
        const QString mailA =
            QUrl::fromLocalFile(h.f.folder.filePath(QStringLiteral("mail/a.htm"))).toString();
        for (const QString& address : {mailA, QStringLiteral("https://mail.b.example/")}) {
            home->SBtn_InNoteUrl->click();
            home->Edit_WebName->clear();
            home->Edit_WebUrl->setText(address);
            home->Sbtn_SetFirstEmail2->click();
        }
        QCOMPARE(h.rows(21), (QStringList{QString::fromUtf8("未命名邮箱|%1|0").arg(mailA),
                                          QString::fromUtf8("未命名邮箱|https://mail.b.example/|1")}));
        // The list: mail addresses first, then the favourites.
        QCOMPARE(home->LV_webList->topLevelItemCount(), 3);
        QCOMPARE(home->LV_webList->topLevelItem(0)->text(1), mailA);

        // Marking the first one moves the mark and opens the address in this browser.
        home->SBtn_MyNoteUrl->click();
        QVERIFY(home->Pnl_WebList->isVisible());
        home->LV_webList->setCurrentItem(home->LV_webList->topLevelItem(0));
        home->Sbtn_SetFirstEmail->click();
        QCOMPARE(h.rows(21), (QStringList{QString::fromUtf8("未命名邮箱|%1|1").arg(mailA),
                                          QString::fromUtf8("未命名邮箱|https://mail.b.example/|0")}));
        QVERIFY(loaded(*home, QStringLiteral("Mail A")));
        QTRY_VERIFY(!home->Pnl_WebList->isVisible());
        QCOMPARE(rec.ids(), QStringList());

        // A favourite cannot take the mark: the notice, and the marks stay.
        home->LV_webList->setCurrentItem(home->LV_webList->topLevelItem(2));
        home->Sbtn_SetFirstEmail->click();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("shell.explore.favouriteNoMail")});
        QCOMPARE(h.rows(21).filter(QStringLiteral("|1")).size(), 1);

        // Deleting needs a choice, then removes the row without asking.
        home->LV_webList->setCurrentItem(nullptr);
        home->BitBtn_SaveUrlDel->click();
        QCOMPARE(rec.lastId(), QStringLiteral("shell.explore.selectToDelete"));
        home->LV_webList->setCurrentItem(home->LV_webList->topLevelItem(2));
        home->BitBtn_SaveUrlDel->click();
        QCOMPARE(h.rows(80), QStringList());
        QCOMPARE(home->LV_webList->topLevelItemCount(), 2);
    }
};

ORDIX_TEST(TestTFmOrdixexplore)
#include "test_tfmordixexplore.moc"
