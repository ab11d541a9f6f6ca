// The command codes, the top bar and the shortcuts of the main window against a real server: the
// hub codes and their "?" badges, the hints of hubs the user may not open, the shortcuts through
// the dispatcher, the notes shortcut in its three ways, the hover that moves between the function
// navigator and the settings hub, the menu "我的" beside "其他功能", and the maker's site from the
// logo.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/commandstate.h"
#include "dm/tdmnormal.h"
#include "mainwindowfixture.h"
#include "media/soundplayer.h"
#include "paintedtext.h"
#include "query/vendorpages.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "shellmessages.h"
#include "shellusers.h"
#include "testregistry.h"

namespace {

void enter(QWidget* w) {
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(w, &e);
}

void leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

bool pressShortcut(QWidget* w, Qt::Key key) {
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) return false;
    QTest::keyClick(w, key, Qt::ControlModifier | Qt::AltModifier);
    return true;
}

QColor textColour(const QLabel* l) {
    return l->palette().color(QPalette::WindowText);
}

}  // namespace

class TestTopBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void administratorGetsTheFirstChoicesAndQuestionMarks() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        ui::DialogRecorder rec;
        auto w = f.makeWindow();
        w->show();
        QVERIFY(f.dm->LoggedIn);
        const CommandState& c = f.dm->Commands;
        QCOMPARE(c.TBtn_ComKH.tag, 6061);
        QVERIFY(c.Pnl_QuickSearchVisible);
        QCOMPARE(c.TBtn_TopTool_CPKC.tag, 6048);
        QCOMPARE(c.TBtn_TopTool_Service.tag, 6012);
        // Hub codes; nothing to do today on an empty database, so the open hubs say "?".
        QCOMPARE(w->Img_Tb2014_Custom->property("Tag").toInt(), 6097);
        QCOMPARE(w->lbl_Tb2014_Custom->text(), QString::fromUtf8("团队销售"));
        QCOMPARE(w->Lbl_Custom2014_remind->text(), QStringLiteral("?"));
        QCOMPARE(w->lbl_Tb2014_HwRemind->text(), QStringLiteral("?"));  // no product recorded
        QCOMPARE(w->Img_Tb2014_Houseware->property("Tag").toInt(), 6048);
        QCOMPARE(w->Img_Tb2014_Money->property("Tag").toInt(), 6027);
        QCOMPARE(w->Lbl_Tb2014_MoneyRemind->text(), QStringLiteral("0"));
        // The home page is the first tab; the hub entries wait until a window shows them.
        QCOMPARE(f.dm->OpenModuleList.value(0), QStringLiteral("4976"));
        QVERIFY(!w->Lbl_Custom2014_remind->isVisibleTo(w.get()));
        f.dm->ShowToolbarBadges(true, 0);
        QVERIFY(w->Lbl_Custom2014_remind->isVisibleTo(w.get()));
        QCOMPARE(rec.ids(), QStringList());

        // An open hub plays its sound and opens its window (not offered yet: the notice says so).
        f.folder.write(QStringLiteral("sound/remind/swith.wav"), QByteArray("RIFF"));
        QTest::mouseClick(w->lbl_Tb2014_Custom, Qt::LeftButton);
        QCOMPARE(w->soundPlayer().lastFile(), f.folder.filePath(QStringLiteral("sound/remind/swith.wav")));
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("dispatch.notProvided")});
        QVERIFY(!w->Lbl_Custom2014_remind->isVisibleTo(w.get()));
        w->closeWithoutAsking();
    }

    void hubsWithoutRightsHintAndTurnGrey() {
        testkit::TestServer server(salesGroupServerOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        ui::DialogRecorder rec;
        auto w = f.makeWindow(QStringLiteral("zhang"));
        w->show();
        QVERIFY(f.dm->LoggedIn);
        // Own sales only: the own views, the quick search with them.
        QCOMPARE(f.dm->Commands.TBtn_ComKH.tag, 6104);
        QCOMPARE(w->Img_Tb2014_Custom->property("Tag").toInt(), 6045);
        QCOMPARE(w->lbl_Tb2014_Custom->text(), QString::fromUtf8("我的销售"));
        QCOMPARE(w->Img_Tb2014_Houseware->property("Tag").toInt(), 0);
        f.dm->ShowToolbarBadges(true, 1);

        struct Hub {
            QLabel* label;
            const char* text;
        };
        for (const Hub& hub :
             {Hub{w->lbl_Tb2014_Houseware, "您没有【仓库管理】相关模块权限，请联系admin授权"},
              Hub{w->Lbl_Tb2014_Money, "您没有【财务管理】相关模块权限，请联系admin授权"}}) {
            rec.clear();
            QTest::mouseClick(hub.label, Qt::LeftButton);
            QCOMPARE(rec.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
            QCOMPARE(rec.lastText(), QString::fromUtf8(hub.text));
            enter(hub.label);
            QCOMPARE(textColour(hub.label), QColor(Qt::gray));
            QVERIFY(!w->imgBtn2014->isVisible());
            leave(hub.label);
            QCOMPARE(textColour(hub.label), QColor(Qt::white));
        }
        // An open hub gets the highlight and a black caption.
        enter(w->lbl_Tb2014_Custom);
        QVERIFY(w->imgBtn2014->isVisible());
        QCOMPARE(textColour(w->lbl_Tb2014_Custom), QColor(Qt::black));
        leave(w->lbl_Tb2014_Custom);
        QVERIFY(!w->imgBtn2014->isVisible());
        w->closeWithoutAsking();
    }

    void shortcutsOpenTheirSlotsThroughTheDispatcher() {
        testkit::TestServer server(salesGroupServerOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        for (const QString& user : {QStringLiteral("admin"), QStringLiteral("zhang")}) {
            MainWindowFixture f(server);
            QList<int> opened;
            const ModuleWindowFactory record = [&opened](TDM&, const ModuleContext& c) -> QWidget* {
                opened << c.moduleCode;
                return new QWidget;
            };
            f.dm->windows().addListWindow(0, record);
            f.dm->windows().addListWindow(6019, record);
            ui::DialogRecorder rec;
            auto w = f.makeWindow(user);
            w->show();
            for (Qt::Key key : {Qt::Key_K, Qt::Key_W, Qt::Key_J, Qt::Key_X})
                QVERIFY(pressShortcut(w.get(), key));
            // zhang has only the own customers and contacts views: the other slots stay 0, and the
            // dispatcher opens nothing for 0.
            if (user == QLatin1String("admin"))
                QCOMPARE(opened, (QList<int>{6061, 6019, 6017, 6025}));
            else
                QCOMPARE(opened, (QList<int>{6104, 6108}));
            QCOMPARE(rec.ids(), QStringList());
            w->closeWithoutAsking();
        }
    }

    void notesShortcutRefusesListsOrWrites() {
        testkit::TestServer server(salesGroupServerOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        {
            // Refused: the rights message, nothing opens.
            MainWindowFixture f(server);
            ui::DialogRecorder rec;
            auto w = f.makeWindow(QStringLiteral("zhang"));
            int notes = 0;
            w->hooks.editMemoNote = [&notes](int, const QPoint&) { ++notes; };
            w->show();
            QVERIFY(pressShortcut(w.get(), Qt::Key_S));
            QCOMPARE(rec.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
            QCOMPARE(notes, 0);
            w->closeWithoutAsking();
        }
        MainWindowFixture f(server);
        ui::DialogRecorder rec;
        QList<int> pages;
        f.dm->windows().addToolWindow(QStringLiteral("OpenNoteList"),
                                      [&pages](TDM&, const ModuleContext& c) -> QWidget* {
                                          pages << c.parentId;
                                          return new QWidget;
                                      });
        auto w = f.makeWindow();
        QList<std::pair<int, QPoint>> edited;
        w->hooks.editMemoNote = [&edited](int id, const QPoint& at) { edited << std::pair{id, at}; };
        w->hooks.countUnreadNotes = [] { return 2; };
        w->show();
        QCOMPARE(w->noteImage, 113);
        QCOMPARE(w->Lbl_Tb2014_DirectRemind->text(), QStringLiteral("2"));
        // Unread notes: the note list on its page 1, then the picture says read.
        QVERIFY(pressShortcut(w.get(), Qt::Key_S));
        QCOMPARE(pages, QList<int>{1});
        QCOMPARE(w->noteImage, 95);
        QVERIFY(edited.isEmpty());
        // Nothing unread: a new note under the top bar's right end.
        QVERIFY(pressShortcut(w.get(), Qt::Key_S));
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited[0].first, 0);
        const QRect bar(w->Pnl_TopCRM2014->mapToGlobal(QPoint(0, 0)), w->Pnl_TopCRM2014->size());
        QVERIFY(qAbs(edited[0].second.y() - bar.bottom()) <= 2);
        QVERIFY(edited[0].second.x() > bar.center().x() && edited[0].second.x() <= bar.right());
        QCOMPARE(pages.size(), 1);
        QCOMPARE(rec.ids(), QStringList());
        w->closeWithoutAsking();
    }

    void noteImageFollowsTheUnreadNotes() {
        // One unread note from user 2 to admin, one read one; then the unread one read too.
        testkit::TestServer::Options o;
        o.fixtureSql = {
            QStringLiteral("INSERT INTO tMemos (iID, iUserID, iIDEmRece, iEmRead, sMemo) VALUES "
                           "(1, 2, 1, 0, 'a'), (2, 2, 1, 1, 'b')")};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        for (const bool unread : {true, false}) {
            if (!unread) server.sql(QStringLiteral("UPDATE tMemos SET iEmRead=1"));
            MainWindowFixture f(server);
            auto w = f.makeWindow();
            w->show();
            QCOMPARE(w->noteImage, unread ? 113 : 95);
            QCOMPARE(w->Lbl_Tb2014_DirectRemind->text(), unread ? QStringLiteral("1") : QStringLiteral("0"));
            QCOMPARE(w->Lbl_Tb2014_DirectRemind->isVisibleTo(w.get()), unread);
            w->closeWithoutAsking();
        }
    }

    void hoverMovesBetweenNavigatorAndSettingsHub() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        ui::DialogRecorder rec;
        auto w = f.makeWindow();
        w->show();
        QWidget navigator, hub;
        f.dm->windows().addToolWindow(QStringLiteral("ShowFunctionNavigator"),
                                      [&navigator](TDM&, const ModuleContext&) { return &navigator; });
        f.dm->windows().addToolWindow(QStringLiteral("ShowSystemSettings"),
                                      [&hub](TDM&, const ModuleContext&) { return &hub; });
        const QPoint settingsCorner =
            w->Lbl_Tb2014_SysSet->mapToGlobal(QPoint(0, w->Lbl_Tb2014_SysSet->height()));
        enter(w->Lbl_Tb2014_SysSet);
        QVERIFY(hub.isVisible());
        QCOMPARE(hub.pos(), settingsCorner + QPoint(-260, 1));
        leave(w->Lbl_Tb2014_SysSet);
        enter(w->lbl_Tb2014_Direct);
        QVERIFY(!hub.isVisible());
        QVERIFY(navigator.isVisible());
        QCOMPARE(navigator.property("Page").toInt(), 0);
        QCOMPARE(
            navigator.pos(),
            w->lbl_Tb2014_Direct->mapToGlobal(QPoint(0, w->lbl_Tb2014_Direct->height())) + QPoint(-186, 1));
        leave(w->lbl_Tb2014_Direct);
        enter(w->lbl_Tb2014_saleTool);
        QCOMPARE(navigator.property("Page").toInt(), 1);
        leave(w->lbl_Tb2014_saleTool);
        enter(w->Lbl_Tb2014_Money);
        QVERIFY(!navigator.isVisible());
        leave(w->Lbl_Tb2014_Money);
        QCOMPARE(rec.ids(), QStringList());
        navigator.hide();
        hub.hide();
        w->closeWithoutAsking();
    }

    // Beside "其他功能": the alarm clock's button and the menu "我的" reach their windows, in the
    // sales entry's view; the own company and the accounts need their modules.
    void myMenuOpensItsWindows() {
        testkit::TestServer server(salesGroupServerOptions());
        QVERIFY2(server.start(), qPrintable(server.error()));
        for (const QString& user : {QStringLiteral("admin"), QStringLiteral("zhang")}) {
            MainWindowFixture f(server);
            QStringList opened;
            QWidget* alarm = nullptr;
            QWidget* assistant = nullptr;
            const auto tool = [&](const char* name, QWidget** kept = nullptr) {
                f.dm->windows().addToolWindow(
                    QLatin1String(name), [&, name, kept](TDM&, const ModuleContext& c) {
                        opened << QLatin1String(name) + u':' + QString::number(c.mode);
                        QWidget* w = kept ? new QWidget : new QDialog;
                        if (kept) *kept = w;
                        return w;
                    });
            };
            tool("ShowAlarmClock", &alarm);
            tool("ShowSalesAssistant", &assistant);
            tool("EditOwnCompany");
            tool("NewLedgerAccount");
            f.dm->dispatcher().runModal = [](QDialog&) {};
            ui::DialogRecorder rec;
            auto w = f.makeWindow(user);
            w->show();
            QVERIFY(f.dm->LoggedIn);
            const bool admin = user == QStringLiteral("admin");
            // The login starts the alarm clock hidden; its button shows it.
            QCOMPARE(opened, QStringList{QStringLiteral("ShowAlarmClock:1")});
            QCOMPARE(w->SBtn_TopRemind->isVisible(), f.dm->DataVersion >= 1010);
            QVERIFY(alarm && !alarm->isVisible());
            w->SBtn_TopRemind->click();
            QVERIFY(alarm->isVisible());
            alarm->hide();
            w->PMN_MyV_MyRemind->trigger();
            QVERIFY(alarm->isVisible());
            delete alarm;

            w->PMN_MyV_SalesRemind->trigger();
            QVERIFY(assistant);
            QCOMPARE(assistant->property("ViewMode").toInt(), admin ? 6097 : 6045);
            delete assistant;

            opened.clear();
            rec.clear();
            w->PMN_MyV_OwnCompany->trigger();
            w->PMN_MyV_Accounts->trigger();
            if (admin) {
                QCOMPARE(opened, (QStringList{QStringLiteral("EditOwnCompany:0"),
                                              QStringLiteral("NewLedgerAccount:1")}));
                QCOMPARE(rec.ids(), QStringList());
            } else {
                QCOMPARE(opened, QStringList());
                QCOMPARE(rec.ids().value(0), QString::fromLatin1(shell::msg::NoOwnCompanyTemplate.id));
                QCOMPARE(rec.ids().size(), 2);
            }
            w->closeWithoutAsking();
        }
    }

    // The white captions of "我的" and the alarm clock read on the bar in every state a user leaves
    // them in: at rest, hovered, held down while the window its menu opened is up, and hovered still
    // after that window took the pointer away.
    void myMenuButtonsReadInEveryState() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        bool accountsOpen = false;
        f.dm->windows().addToolWindow(QStringLiteral("NewLedgerAccount"), [&](TDM&, const ModuleContext&) {
            accountsOpen = true;
            return new QDialog;
        });
        f.dm->dispatcher().runModal = [](QDialog&) {};
        ui::DialogRecorder rec;
        auto w = f.makeWindow();
        w->show();
        w->PMN_MyV_Accounts->trigger();
        QVERIFY(accountsOpen);
        for (QToolButton* b : {w->SBtn_MyView, w->SBtn_TopRemind}) {
            b->show();
            const auto look = [&](const char* state) {
                b->update();
                for (const QString& f : testkit::faintPaintedTexts(*b, b->objectName()))
                    QFAIL(qPrintable(QString::fromLatin1(state) + u": " + f));
            };
            look("at rest");
            b->setAttribute(Qt::WA_UnderMouse, true);
            enter(b);
            look("hovered");
            b->setDown(true);
            look("held down");
            b->setDown(false);
            look("hovered after its window");
            b->setAttribute(Qt::WA_UnderMouse, false);
            leave(b);
        }
        w->closeWithoutAsking();
    }

    void logoTitleAndPhoto() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        ui::DialogRecorder rec;
        ui::DesktopBrowserRecorder browser;
        int cards = 0;
        // The card sets a photo: a red picture in the user's cache, as its download leaves it.
        f.dm->CurrentUserName = QStringLiteral("admin");
        const qint64 admin =
            server.sql(QStringLiteral("SELECT iUserID FROM tllSysUser WHERE sUserName='admin'"))
                .value(0, 0)
                .toLongLong();
        QVERIFY(admin > 0);
        const QString cached = f.folder.filePath(QStringLiteral("data/myuicon/%1.jpg").arg(admin));
        f.dm->windows().addToolWindow(QStringLiteral("ShowMyInfoCard"),
                                      [&cards, cached](TDM&, const ModuleContext&) -> QWidget* {
                                          ++cards;
                                          QDir().mkpath(QFileInfo(cached).absolutePath());
                                          QImage red(20, 20, QImage::Format_RGB32);
                                          red.fill(Qt::red);
                                          red.save(cached, "JPG");
                                          return new QDialog;
                                      });
        f.dm->dispatcher().runModal = [](QDialog&) {};
        auto w = f.makeWindow();
        w->show();
        QTest::mouseClick(w->Img_log2014, Qt::LeftButton);
        QTest::mouseClick(w->Lbl_softVer2014, Qt::LeftButton);
        QCOMPARE(browser.urls(), (QList<QUrl>{QUrl(QString::fromLatin1(client::VendorPageUrl)),
                                              QUrl(QString::fromLatin1(client::VendorPageUrl))}));
        enter(w->Lbl_softVer2014);
        QVERIFY(w->Lbl_wakeupsaletelen->isVisible());
        leave(w->Lbl_softVer2014);
        QVERIFY(!w->Lbl_wakeupsaletelen->isVisible());
        QTest::mouseDClick(w->Img_LoginUserImg2014_front, Qt::LeftButton);
        QCOMPARE(cards, 1);
        QCOMPARE(rec.ids(), QStringList());
        // From 系统设置 too, the top bar shows the card's photo once the card is closed.
        w->Img_LoginUserImg2014->setPixmap(QPixmap());
        f.dm->ShowMyInfoCard();
        QCOMPARE(cards, 2);
        const QImage shown = w->Img_LoginUserImg2014->pixmap().toImage();
        QVERIFY(!shown.isNull());
        QVERIFY(qRed(shown.pixel(shown.width() / 2, shown.height() / 2)) > 200);
        w->closeWithoutAsking();
    }
};

ORDIX_TEST(TestTopBar)
#include "test_topbar.moc"
