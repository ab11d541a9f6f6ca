// The function navigator against a real server, after the main window's login: "其他功能" and
// "营销工具" open it on their page, the group's module list, the module search that appends while
// it holds three results or fewer, the stored search mode, the note button without and with unread
// notes, the rights of the approval and SMS buttons, and hiding on losing the focus and on opening a
// module.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/tdmnormal.h"
#include "mainwindowfixture.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tfmmyfunctnavig2014.h"
#include "usersettingkeys.h"

namespace {

struct NavigatorFixture {
    explicit NavigatorFixture(testkit::TestServer& server) : f(server) {
        f.dm->windows().addListWindow(0, [](TDM&, const ModuleContext&) -> QWidget* { return new QWidget; });
        window = f.makeWindow();
        window->show();
        // The navigator hides when it loses the focus: the main window takes it first.
        active = QTest::qWaitForWindowActive(window.get());
    }
    // The data module keeps its single tool windows for the run; this run ends here.
    ~NavigatorFixture() {
        window->closeWithoutAsking();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFmMyfunctnavig2014*>(w)) delete w;
    }

    // The navigator as "其他功能" (page 0) or "营销工具" (page 1) opens it.
    TFmMyfunctnavig2014* open(int page = 0) {
        QTest::mouseClick(page == 0 ? window->lbl_Tb2014_Direct : window->lbl_Tb2014_saleTool,
                          Qt::LeftButton);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* n = qobject_cast<TFmMyfunctnavig2014*>(w)) {
                if (n->isVisible()) active = QTest::qWaitForWindowActive(n);
                return n;
            }
        return nullptr;
    }
    bool opened(int code) const { return f.dm->OpenModuleList.contains(QString::number(code)); }
    int modulesNamed(TFmMyfunctnavig2014& n, const QString& text) const {
        int count = 0;
        for (int i = 0; i < n.Lv_functModal->count(); ++i)
            if (n.Lv_functModal->item(i)->text().contains(text, Qt::CaseInsensitive)) ++count;
        return count;
    }

    MainWindowFixture f;
    std::unique_ptr<TFmOrdixMain> window;
    bool active = false;
};

}  // namespace

class TestTFmMyfunctnavig2014 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void topBarOpensItOnItsPage() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        NavigatorFixture h(server);
        ui::DialogRecorder rec;
        TFmMyfunctnavig2014* n = h.open(0);
        QVERIFY(n);
        QVERIFY(n->isVisible());
        QCOMPARE(n->size(), QSize(323, 445));
        QCOMPARE(n->PCtrl_Main->currentIndex(), 0);
        QVERIFY(n->PCtrl_Main->isTabVisible(0));
        QVERIFY(!n->PCtrl_Main->isTabVisible(1));
        // The group's shown modules with their decoded names, no system entries.
        QVERIFY(n->Lv_functModal->count() > 10);
        QVERIFY(h.modulesNamed(*n, QString::fromUtf8("客户单位")) > 0);
        for (int i = 0; i < n->Lv_functModal->count(); ++i)
            QVERIFY(n->Lv_functModal->item(i)->data(TFmMyfunctnavig2014::ModuleRole).toInt() > 0);
        // Every name shows whole: its picture and its wrapped name fit the cell.
        for (int i = 0; i < n->Lv_functModal->count(); ++i) {
            const QSize needs = n->Lv_functModal->sizeHintForIndex(n->Lv_functModal->model()->index(i, 0));
            QVERIFY2(needs.height() <= n->Lv_functModal->gridSize().height() &&
                         needs.width() <= n->Lv_functModal->gridSize().width(),
                     qPrintable(n->Lv_functModal->item(i)->text()));
        }

        // A module opens from the list, its picture marked.
        QListWidgetItem* customers = nullptr;
        for (int i = 0; i < n->Lv_functModal->count(); ++i)
            if (n->Lv_functModal->item(i)->data(TFmMyfunctnavig2014::ModuleRole).toInt() == 6061)
                customers = n->Lv_functModal->item(i);
        QVERIFY(customers);
        QCOMPARE(customers->text(), QString::fromUtf8("客户单位"));
        n->Lv_functModal->scrollToItem(customers);
        QTest::mouseClick(n->Lv_functModal->viewport(), Qt::LeftButton, {},
                          n->Lv_functModal->visualItemRect(customers).center());
        QVERIFY(h.opened(6061));
        // The module takes the focus: the drop-down is not left over its tab.
        QVERIFY(!n->isVisible());
        // So do the work desk and the buttons beside it.
        h.open(0);
        n->Sbtn_MyMsg->click();
        QVERIFY(!n->isVisible());

        // "营销工具": the same window on its second page; losing the focus hides it.
        QCOMPARE(h.open(1), n);
        QCOMPARE(n->PCtrl_Main->currentIndex(), 1);
        QVERIFY(!n->PCtrl_Main->isTabVisible(0));
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(n, &deactivate);
        QVERIFY(!n->isVisible());

        // "商学院" goes to the desktop's browser and hides the window.
        ui::DesktopBrowserRecorder browser;
        h.open(1);
        n->Sbtn_BussSchool->click();
        QCOMPARE(browser.urls().size(), 1);
        QVERIFY(!n->isVisible());
        QCOMPARE(rec.ids(), QStringList());
    }

    void moduleSearchAppendsUpToThreeResults() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        NavigatorFixture h(server);
        ui::DialogRecorder rec;
        TFmMyfunctnavig2014* n = h.open();
        QVERIFY(n);
        QTest::mouseClick(n->Lbl_Sear_Modal, Qt::LeftButton);
        QCOMPARE(n->searchMode(), TFmMyfunctnavig2014::ModuleMode);
        QCOMPARE(h.f.dm->ReadRegString(QLatin1String(usersetting::NavigatorSearchMode)),
                 QStringLiteral("moda"));

        const QString two = QString::fromUtf8("客户单位");  // 客户单位, 我的客户单位
        const QString three = QString::fromUtf8("销售单");  // 我的销售单, 销售单, 销售单产品明细
        QCOMPARE(h.modulesNamed(*n, two), 2);
        QCOMPARE(h.modulesNamed(*n, three), 3);
        n->CbB_SearchTxt->setText(three);
        n->SBtn_ListSearch->click();
        QCOMPARE(n->LV_searchresult->count(), 3);
        QVERIFY(n->LV_searchresult->isVisible());
        // Three results: the next search appends (the same modules twice here).
        n->CbB_SearchTxt->setText(two);
        QTest::keyClick(n->CbB_SearchTxt, Qt::Key_Return);
        QCOMPARE(n->LV_searchresult->count(), 5);
        // Above three: the next search starts again.
        n->SBtn_ListSearch->click();
        QCOMPARE(n->LV_searchresult->count(), 2);
        QVERIFY(n->LV_searchresult->item(0)->text().contains(two));

        // A result opens its module; an empty text collapses the list.
        QListWidgetItem* result = n->LV_searchresult->item(0);
        QTRY_VERIFY(n->LV_searchresult->height() > 20);
        QTest::mouseClick(n->LV_searchresult->viewport(), Qt::LeftButton, {},
                          n->LV_searchresult->visualItemRect(result).center());
        QVERIFY(h.opened(result->data(TFmMyfunctnavig2014::ModuleRole).toInt()));
        h.open();
        n->CbB_SearchTxt->clear();
        QTRY_VERIFY(!n->LV_searchresult->isVisible());
        QCOMPARE(rec.ids(), QStringList());

        // The mode survives in the user's settings: a new navigator starts in it.
        TFmMyfunctnavig2014 again(*h.f.dm);
        QCOMPARE(again.searchMode(), TFmMyfunctnavig2014::ModuleMode);
        QTest::mouseClick(again.Lbl_Sear_Cust, Qt::LeftButton);
        QCOMPARE(h.f.dm->ReadRegString(QLatin1String(usersetting::NavigatorSearchMode)),
                 QStringLiteral("cust"));
        QCOMPARE(again.Lbl_Sear_Cust->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(again.Lbl_Sear_Modal->palette().color(QPalette::WindowText), QColor(Qt::gray));
    }

    void noteButtonOpensANewNote() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        NavigatorFixture h(server);
        ui::DialogRecorder rec;
        QList<qint64> notes;
        h.f.dmNormal->memoNoteEditor = [&notes](bool, bool, qint64 id, int, int) { notes << id; };
        TFmMyfunctnavig2014* n = h.open();
        QVERIFY(n);
        QVERIFY(!n->noteBadgeShown());
        QVERIFY(!n->Img_Tb2014_NoteRemind->isVisible());
        n->Sbtn_MyNote->click();
        QCOMPARE(notes, QList<qint64>{0});
        QVERIFY(!n->isVisible());

        // Without the notes module: the notice, and no note.
        h.open();
        h.f.dm->ModuleTreeCodes.removeAll(6075);
        n->Sbtn_MyNote->click();
        QCOMPARE(notes.size(), 1);
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("shell.navigator.noNotes")});
    }

    void noteButtonOpensTheListWithUnreadNotes() {
        // Two unread notes from user 2 to admin.
        testkit::TestServer::Options o;
        o.fixtureSql = {
            QStringLiteral("INSERT INTO tMemos (iID, iUserID, iIDEmRece, iEmRead, sMemo) VALUES "
                           "(1, 2, 1, 0, 'a'), (2, 2, 1, 0, 'b')")};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        NavigatorFixture h(server);
        ui::DialogRecorder rec;
        QList<int> lists;
        h.f.dm->windows().addToolWindow(QStringLiteral("OpenNoteList"),
                                        [&lists](TDM&, const ModuleContext& c) -> QWidget* {
                                            lists << c.parentId;
                                            return new QWidget;
                                        });
        int notes = 0;
        h.f.dmNormal->memoNoteEditor = [&notes](bool, bool, qint64, int, int) { ++notes; };
        TFmMyfunctnavig2014* n = h.open();
        QVERIFY(n);
        QVERIFY(n->noteBadgeShown());
        QCOMPARE(n->Lbl_Tb2014_NoteRemind->text(), QStringLiteral("2"));
        QVERIFY(n->Img_Tb2014_NoteRemind->isVisible());
        // The first press opens the list on its first page and takes the badge away; the next one
        // writes a note.
        n->Sbtn_MyNote->click();
        QCOMPARE(lists, QList<int>{1});
        QVERIFY(h.opened(6075));
        QVERIFY(!n->Lbl_Tb2014_NoteRemind->isVisible());
        QCOMPARE(notes, 0);
        n->Sbtn_MyNote->click();
        QCOMPARE(notes, 1);
        QCOMPARE(rec.ids(), QStringList());
    }

    void approvalsAndSmsFollowTheRights() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        NavigatorFixture h(server);
        ui::DialogRecorder rec;
        TFmMyfunctnavig2014* n = h.open();
        QVERIFY(n);
        // Without the approvals of all users: the own ones; without those too, the notice.
        h.f.dm->ModuleTreeCodes.removeAll(6015);
        n->Sbtn_Myapply->click();
        QVERIFY(h.opened(6059));
        QVERIFY(!h.opened(6015));
        h.f.dm->ModuleTreeCodes.removeAll(6059);
        h.f.dm->ModuleTreeCodes.removeAll(6076);
        n->Sbtn_Myapply->click();
        n->Sbtn_Announce->click();
        QCOMPARE(rec.ids(),
                 (QStringList{QStringLiteral("dm.right.module"), QStringLiteral("dm.right.module")}));
        rec.clear();

        // The administrator reaches the SMS window (not offered yet), the work desk too.
        h.open(1);
        n->Sbtn_MbMsg->click();
        QVERIFY(!n->isVisible());
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("dispatch.notProvided")});
    }
};

ORDIX_TEST(TestTFmMyfunctnavig2014)
#include "test_tfmmyfunctnavig2014.moc"
