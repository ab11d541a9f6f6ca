// The main window against a real server: the first showing logs in and sets up the workplace, a
// second showing changes nothing, the geometry and panel rules, closing with and without the
// question, what destroying the window stores, the module tree's double-click and folding, the
// module tabs kept equal to the open modules and their windows, skin and sounds.
#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "dialogs.h"
#include "dm/openmodules.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "mainskin.h"
#include "mainwindowfixture.h"
#include "media/sharedimages.h"
#include "media/soundplayer.h"
#include "query/connectionpool.h"
#include "testregistry.h"
#include "usersettingkeys.h"

namespace {

QString setting(TDM& dm, const char* name) {
    return dm.ReadRegString(QLatin1String(name));
}

int tabIcon(const QTabBar& bar, int i) {
    // Icons are compared by the picture they show.
    const QIcon icon = bar.tabIcon(i);
    if (icon.isNull()) return -1;
    const QImage shown = icon.pixmap(16, 16).toImage();
    for (int image : {31, 132})
        if (SharedImages::pixmap(image).toImage() == shown) return image;
    return 0;
}

}  // namespace

class TestTFmOrdixMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstShowingSetsUpTheWorkplaceOnce() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        f.folder.write(QStringLiteral("sound/remind/start.wav"), QByteArray("RIFF"));
        ui::DialogRecorder rec;
        auto w = f.makeWindow();
        int noticeSteps = 0;  // the pop-up notice's step runs on every showing
        w->hooks.hideReminderPopup = [&noticeSteps] {
            ++noticeSteps;
            return false;
        };
        QCOMPARE(w->windowTitle(), QString::fromUtf8("Morvane企管软件"));
        w->show();
        QVERIFY(f.dm->LoggedIn);
        QCOMPARE(w->windowTitle(), QString::fromUtf8("Morvane通用企管软件 服务端IP:127.0.0.1 用户[admin]"));
        QVERIFY(w->isVisible());
        QVERIFY(w->isMaximized());  // no stored geometry
        QVERIFY(w->TV_Left->topLevelItemCount() > 0);
        QVERIFY(w->TV_Left->topLevelItem(0)->isExpanded());
        QCOMPARE(w->TreeNodeList.size(), f.dm->ModuleRightsList.size());
        QCOMPARE(f.dm->ModuleTreeCodes.size(), f.dm->ModuleRightsList.size());
        QVERIFY(TDM::TreeHasNodeData(*w->TV_Left, 6025));
        QCOMPARE(w->Lbl_connect->text(), QString::fromUtf8("  服务端IP:127.0.0.1"));
        // The administrator's rights rows of the seed.
        QCOMPARE(f.dm->NoteModuleRights, f.dm->GetModuleRights(6075));
        QVERIFY(!f.dm->NoteModuleRights.isEmpty());
        QCOMPARE(f.dm->StockOutRight, 1);
        QCOMPARE(f.dm->OwnCustomersOnly, 0);
        QCOMPARE(w->noteImage, 95);
        QVERIFY(!w->Lbl_Tb2015_MainNavi->isVisibleTo(w.get()));
        QVERIFY(!w->lbl_Tb2014_Custom->isVisibleTo(w.get()));
        QVERIFY(w->Lbl_iQdMsgOlUc->isVisibleTo(w->Pnl_botBar));
        QVERIFY(!w->Pnl_botBar->isVisibleTo(w.get()));
        QCOMPARE(w->soundPlayer().lastFile(), f.folder.filePath(QStringLiteral("sound/remind/start.wav")));
        QCOMPARE(rec.ids(), QStringList());

        const QString title = w->windowTitle();
        const int nodes = w->TreeNodeList.size();
        w->hide();
        w->show();
        QCOMPARE(f.logins, 1);
        QCOMPARE(noticeSteps, 2);
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(w->TreeNodeList.size(), nodes);
    }

    void cancelledLoginClosesWithoutAsking() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        ui::DialogRecorder rec;
        TFmOrdixMain w(*f.dm);
        w.LoginRunner = [](TDM&, QWidget*) { return false; };
        w.show();
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(!f.dm->LoggedIn);
        QCOMPARE(w.TV_Left->topLevelItemCount(), 0);
        QCOMPARE(rec.ids(), QStringList());
    }

    void storedGeometry_data() {
        QTest::addColumn<QStringList>("stored");  // m, l, t, h, w
        QTest::addColumn<QRect>("normal");        // null: maximised
        QTest::newRow("nothing stored") << QStringList{"", "", "", "", ""} << QRect();
        QTest::newRow("maximised") << QStringList{"1", "10", "20", "300", "400"} << QRect();
        QTest::newRow("normal") << QStringList{"0", "10", "20", "300", "400"} << QRect(10, 20, 400, 300);
        QTest::newRow("no left") << QStringList{"0", "", "20", "300", "400"} << QRect();
        QTest::newRow("not a number") << QStringList{"0", "10", "x", "300", "400"} << QRect();
        QTest::newRow("missing height") << QStringList{"0", "10", "20", "", "400"} << QRect();
    }
    void storedGeometry() {
        QFETCH(QStringList, stored);
        QFETCH(QRect, normal);
        const std::optional<QRect> r =
            TFmOrdixMain::storedGeometry(stored[0], stored[1], stored[2], stored[3], stored[4]);
        QCOMPARE(r.value_or(QRect()), normal);
    }

    void panelAtStart_data() {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("open");
        QTest::newRow("wide, nothing stored") << 1280 << "" << true;
        QTest::newRow("wide, folded") << 1280 << "0" << false;
        QTest::newRow("wide, open") << 1280 << "1" << true;
        QTest::newRow("narrow, nothing stored") << 1024 << "" << false;
        QTest::newRow("narrow, folded") << 1024 << "0" << false;
        QTest::newRow("narrow, open") << 1024 << "1" << true;
        QTest::newRow("exactly 1200") << 1200 << "" << true;
    }
    void panelAtStart() {
        QFETCH(int, screenWidth);
        QFETCH(QString, stored);
        QFETCH(bool, open);
        const TFmOrdixMain::PanelState p = TFmOrdixMain::panelAtStart(screenWidth, stored);
        QCOMPARE(p.open, open);
        QCOMPARE(p.width, open ? 158 : 7);
    }

    void restoresAndStoresGeometryAndLeaving() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        for (auto [k, v] : {std::pair{usersetting::MainMaximised, "0"},
                            {usersetting::MainLeft, "10"},
                            {usersetting::MainTop, "40"},
                            {usersetting::MainHeight, "500"},
                            {usersetting::MainWidth, "790"}})
            f.dm->WriteRegString(QLatin1String(k), QLatin1String(v));
        ui::DialogRecorder rec;
        auto w = f.makeWindow();
        w->show();
        QVERIFY(!w->isMaximized());
        QCOMPARE(w->geometry(), QRect(10, 40, 790, 500));
        QCOMPARE(
            server.sql(QStringLiteral("SELECT iStat FROM tllSysUser WHERE iUserID=1")).value(0, 0).toInt(),
            1);

        // No keeps the window and the login; Yes lets it close.
        rec.queueAnswers({false, true});
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(f.dm->LoggedIn);
        QVERIFY(w->close());
        QCOMPARE(rec.ids(), (QStringList{"shell.quit", "shell.quit"}));
        QCOMPARE(rec.entries().first().caption, QString());
        QCOMPARE(rec.entries().first().text, QString::fromUtf8("是否真要退出?"));

        // A press whose fate is still open is named in the question; No keeps the window.
        f.dm->dmNormal().pool().keepUnsettled({.id = 77,
                                               .subject = QStringLiteral("record:tlledgerzz:-1:1"),
                                               .caption = QString::fromUtf8("转账"),
                                               .sent = QDateTime(QDate(2026, 12, 18), QTime(9, 30))});
        rec.clear();
        w->show();
        rec.queueAnswers({false});
        QVERIFY(!w->close());
        QCOMPARE(rec.ids(), QStringList{"shell.quit.unsettled"});
        QVERIFY2(rec.entries().first().text.contains(QString::fromUtf8("【转账】2026-12-18 09:30:00")),
                 qPrintable(rec.entries().first().text));
        QVERIFY(rec.entries().first().text.contains(QString::fromUtf8("是否真要退出?")));
        f.dm->dmNormal().pool().settled(77);
        rec.queueAnswers({true});
        QVERIFY(w->close());

        w->setGeometry(5, 60, 780, 480);
        w.reset();
        QCOMPARE(
            server.sql(QStringLiteral("SELECT iStat FROM tllSysUser WHERE iUserID=1")).value(0, 0).toInt(),
            0);
        QCOMPARE(setting(*f.dm, usersetting::MainMaximised), QStringLiteral("0"));
        QCOMPARE(setting(*f.dm, usersetting::MainLeft), QStringLiteral("5"));
        QCOMPARE(setting(*f.dm, usersetting::MainTop), QStringLiteral("60"));
        QCOMPARE(setting(*f.dm, usersetting::MainHeight), QStringLiteral("480"));
        QCOMPARE(setting(*f.dm, usersetting::MainWidth), QStringLiteral("780"));
        const QDateTime left =
            QDateTime::fromString(setting(*f.dm, usersetting::LastLeft), QStringLiteral("yyyy-MM-dd hh:mm"));
        QVERIFY(left.isValid());
        QVERIFY(qAbs(left.secsTo(QDateTime::currentDateTime())) < 120);
    }

    void closingWithoutAskingAndShowOrClose() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        ui::DialogRecorder rec;
        auto w = f.makeWindow();
        w->show();
        w->hide();
        f.dm->ShowOrCloseMainForm(1);
        QVERIFY(w->isVisible());
        rec.queueAnswers({false});
        f.dm->ShowOrCloseMainForm(0);
        QVERIFY(w->isVisible());
        w->closeWithoutAsking();
        QVERIFY(!w->isVisible());
        QCOMPARE(rec.ids(), QStringList{"shell.quit"});
    }

    void treeFoldingAndDoubleClick() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        f.dm->WriteRegString(QLatin1String(usersetting::MainPanelOpen), QStringLiteral("1"));
        auto w = f.makeWindow();
        w->show();
        // Open: its own width, or wider where the tree's longest name needs it.
        const int open = w->Pnl_Right->width();
        QVERIFY(open >= 158);
        // Every name shows whole, its deepest and longest too ("销售合同产品明细").
        w->TV_Left->expandAll();
        QCoreApplication::processEvents();
        const QFontMetrics fm(w->TV_Left->font());
        QStringList cut;
        for (QTreeWidgetItemIterator it(w->TV_Left); *it; ++it) {
            const QRect r = w->TV_Left->visualItemRect(*it);
            // The delegate's picture, gap and boxed name.
            const int right = r.left() + 2 + 16 + 5 + fm.horizontalAdvance((*it)->text(0)) + 8;
            if (right > w->TV_Left->viewport()->width())
                cut << QStringLiteral("%1 ends at %2 px of %3")
                           .arg((*it)->text(0))
                           .arg(right)
                           .arg(w->TV_Left->viewport()->width());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        w->TV_Left->collapseAll();

        QTest::mouseClick(w->Lbl_leftTreeSp, Qt::LeftButton);
        QCOMPARE(w->Pnl_Right->width(), 7);
        QCOMPARE(w->Lbl_leftTreeSp->text(), QStringLiteral("<"));
        QCOMPARE(setting(*f.dm, usersetting::MainPanelOpen), QStringLiteral("0"));
        QTest::mouseClick(w->Lbl_leftTreeSp, Qt::LeftButton);
        QCOMPARE(w->Pnl_Right->width(), open);
        QCOMPARE(w->Lbl_leftTreeSp->text(), QStringLiteral(">"));
        QCOMPARE(setting(*f.dm, usersetting::MainPanelOpen), QStringLiteral("1"));
        f.dm->ToggleNavigationTree();
        QCOMPARE(w->Pnl_Right->width(), 7);
        QCOMPARE(w->Lbl_ModlTree_show->text(), QString::fromUtf8("展开导航树"));
        f.dm->ToggleNavigationTree();
        QCOMPARE(w->Lbl_ModlTree_show->text(), QString::fromUtf8("关闭导航树"));
        QCOMPARE(setting(*f.dm, usersetting::MainPanelOpen), QStringLiteral("1"));

        // Double-click: modules open, the three excluded entries do not.
        QSignalSpy opened(w.get(), &TFmOrdixMain::openModuleRequested);
        for (int code : {-1007, -1008, -1011, 6025}) {
            auto* item = new QTreeWidgetItem(w->TV_Left, {QString::number(code)});
            item->setData(0, Qt::UserRole, code);
            Q_EMIT w->TV_Left->itemDoubleClicked(item, 0);
        }
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toInt(), 6025);

        // The icon option flips the stored value; refresh rebuilds with it.
        w->PMN_left_Icon->trigger();
        QCOMPARE(setting(*f.dm, usersetting::MainTreeIcons), QStringLiteral("1"));
        QCOMPARE(w->PMN_left_Icon->property("Tag").toInt(), 1);
        w->PMN_left_Refresh->trigger();
        QVERIFY(!TDM::TreeHasNodeData(*w->TV_Left, -1007));
        QVERIFY(TDM::TreeHasNodeData(*w->TV_Left, 6025));
        w->PMN_left_Icon->trigger();
        QCOMPARE(setting(*f.dm, usersetting::MainTreeIcons), QStringLiteral("0"));
        w->closeWithoutAsking();
    }

    // Three module windows closed in every order: tabs, open modules and windows stay equal, and the
    // tab in front stays in front unless it was the one closing.
    void tabsFollowTheirWindows_data() {
        QTest::addColumn<QList<int>>("order");
        QList<int> order{0, 1, 2};
        do {
            QTest::newRow(qPrintable(QStringLiteral("%1%2%3").arg(order[0]).arg(order[1]).arg(order[2])))
                << order;
        } while (std::next_permutation(order.begin(), order.end()));
    }
    void tabsFollowTheirWindows() {
        QFETCH(QList<int>, order);
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        auto w = f.makeWindow();
        w->hooks.openHomeNavigator = {};  // the tabs of this test only
        w->show();
        TDM& dm = *f.dm;
        const int codes[] = {6097, 6048, 6061};
        QList<QPointer<QWidget>> windows;
        for (int i = 0; i < 3; ++i) {
            auto* m = new QWidget;
            m->setAttribute(Qt::WA_DeleteOnClose);
            QVERIFY(dm.AddOrCloseModuleTab(QStringLiteral("m%1").arg(i), m, 1, codes[i]) >=
                    OpenModules::FirstHandle);
            windows << m;
        }
        QCOMPARE(dm.OpenModuleList, (QStringList{"6097", "6048", "6061"}));
        QCOMPARE(w->TabCtr_MainTop2->currentIndex(), 2);
        QCOMPARE(w->Pnl_Client->currentWidget(), windows[2].data());
        // Bring the middle one to the front, then close in the given order.
        w->TabCtr_MainTop2->setCurrentIndex(1);
        QCOMPARE(w->Pnl_Client->currentWidget(), windows[1].data());
        for (int k : order) {
            QWidget* front = w->Pnl_Client->currentWidget();
            const bool closingFront = front == windows[k];
            windows[k]->close();
            QTRY_VERIFY(!windows[k]);
            QStringList expected;
            for (int i = 0; i < 3; ++i)
                if (windows[i]) expected << QString::number(codes[i]);
            QCOMPARE(dm.OpenModuleList, expected);
            QCOMPARE(w->TabCtr_MainTop2->count(), expected.size());
            QCOMPARE(dm.openModules().count(), expected.size());
            for (int i = 0; i < expected.size(); ++i) {
                QCOMPARE(w->TabCtr_MainTop2->tabText(i), dm.openModules().entries()[i].caption);
                QVERIFY(dm.openModules().windowAt(i));
            }
            if (expected.isEmpty()) break;
            const int current = w->TabCtr_MainTop2->currentIndex();
            if (closingFront)
                QCOMPARE(current, expected.size() - 1);
            else
                QCOMPARE(w->Pnl_Client->currentWidget(), front);
            QCOMPARE(w->Pnl_Client->currentWidget(), dm.openModules().windowAt(current));
        }
        w->closeWithoutAsking();
    }

    void tabImagesAndHomeEntry() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        auto w = f.makeWindow();
        w->hooks.openHomeNavigator = {};  // the tabs of this test only
        w->show();
        TDM& dm = *f.dm;
        for (int code : {4976, 6097, 6048, 6027})
            dm.AddOrCloseModuleTab(QString::number(code), new QWidget, 1, code);
        QTabBar& bar = *w->TabCtr_MainTop2;
        QCOMPARE(bar.currentIndex(), 3);
        QCOMPARE((QList<int>{tabIcon(bar, 0), tabIcon(bar, 1), tabIcon(bar, 2), tabIcon(bar, 3)}),
                 (QList<int>{-1, 31, 31, 132}));
        QVERIFY(w->Lbl_Tb2015_MainNavi->isVisibleTo(w.get()));
        dm.SelectFirstTopTab();
        QCOMPARE(bar.currentIndex(), 0);
        QCOMPARE((QList<int>{tabIcon(bar, 0), tabIcon(bar, 1), tabIcon(bar, 2), tabIcon(bar, 3)}),
                 (QList<int>{132, 31, 31, 31}));
        QVERIFY(!w->Lbl_Tb2015_MainNavi->isVisibleTo(w.get()));
        QVERIFY(!w->Img_Tb2015_MainNavi->isVisibleTo(w.get()));
        bar.setCurrentIndex(2);
        QVERIFY(w->Lbl_Tb2015_MainNavi->isVisibleTo(w.get()));
        QVERIFY(!w->lbl_Tb2014_Custom->isVisibleTo(w.get()));
        dm.ShowToolbarBadges(true, 1);
        QVERIFY(w->lbl_Tb2014_Custom->isVisibleTo(w.get()));
        QVERIFY(w->Img_Tb2014_Money->isVisibleTo(w.get()));
        QVERIFY(!w->Lbl_Custom2014_remind->isVisibleTo(w.get()));

        // The dispatcher's handle names an open window; a closed window's handle names none.
        const int handle = dm.openModules().entries()[2].handle;
        QCOMPARE(dm.openModules().windowOfHandle(handle), dm.openModules().windowAt(2));
        dm.AddOrCloseModuleTab(QString(), dm.openModules().windowAt(2), 0);
        QCOMPARE(dm.OpenModuleList, (QStringList{"4976", "6097", "6027"}));
        QVERIFY(!dm.openModules().windowOfHandle(handle));
        w->closeWithoutAsking();
    }

    void skinFilesReplaceOnlyTheirPictures() {
        testkit::TempDataFolder dir;
        QWidget window;
        auto* strip = new QLabel(&window);
        strip->setObjectName(QStringLiteral("Splitter_Right1"));
        auto* header = new QLabel(&window);
        header->setObjectName(QStringLiteral("Img_cng01"));
        QCOMPARE(MainSkin::apply(window, dir.path(), 6), QStringList());

        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        QDir().mkpath(MainSkin::folder(dir.path(), 6));
        QVERIFY(img.save(MainSkin::folder(dir.path(), 6) + QStringLiteral("cns01.jpg")));
        QVERIFY(
            img.save(MainSkin::folder(dir.path(), 6) + QStringLiteral("wmi01.bmp")));  // no such button here
        dir.write(QStringLiteral("myskin/vx6/cng01.jpg"), QByteArray("not a picture"));
        QCOMPARE(MainSkin::apply(window, dir.path(), 6), QStringList{QStringLiteral("Splitter_Right1")});
        QVERIFY(!strip->pixmap().isNull());
        QVERIFY(header->pixmap().isNull());
    }

    void soundsComeFromTheSoundFolder() {
        testkit::TempDataFolder dir;
        dir.write(QStringLiteral("sound/remind/swith.wav"), QByteArray("RIFF"));
        SoundPlayer player(dir.path());
        QCOMPARE(player.play(QStringLiteral("swith.wav")),
                 dir.filePath(QStringLiteral("sound/remind/swith.wav")));
        QCOMPARE(player.play(QStringLiteral("start.wav")), QString());
        QCOMPARE(player.lastFile(), QString());
        QCOMPARE(player.fileFor(QStringLiteral("../remind/swith.wav")), QString());
    }
};

ORDIX_TEST(TestTFmOrdixMain)
#include "test_tfmordixmain.moc"
