// The windows on a laptop's screen (1280x800, 1366x768) and on a desktop's (1600x1000), over one
// server on a fresh demo database and the client composed as the program composes it, its fonts
// and date editors as the program sets them up, in its main window as it opens after a login:
// - every module window opened as a tab leaves the main window within the screen, its top bar's
//   "退出" and the user's picture and the module's own "退出" in view;
// - every record form, new and on a demo record, lies within the screen's available area with its
//   buttons (新增, 保存, 打印, 关闭 and a member's own beside them) in view, whatever its body needs,
//   and shows its body whole, without a scroll bar, wherever the screen has room for it.
// The group "xcb" of client/app/CMakeLists.txt runs it on display servers of those sizes with the
// installed fonts; on a smaller screen (the offscreen platform's 800x600) it says why and skips.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLoggingCategory>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <QScrollArea>
#include <QScrollBar>

#include "clientfixture.h"
#include "clientmodules.h"
#include "demowalk.h"
#include "dialogs.h"
#include "dm/modulecatalogue.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmordixmain.h"

namespace laptoptest {

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The widget's rectangle on the screen, cut to what its parents leave in view.
QRect shownOnScreen(const QWidget& w) {
    QRect r = w.rect();
    for (const QWidget* c = &w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        r.translate(c->pos());
        r &= c->parentWidget()->rect();
    }
    const QWidget* window = w.window();
    return r.translated(window->geometry().topLeft());
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QString buttonText(const QAbstractButton& b) {
    const QString text = QString(b.text()).remove(u'&').trimmed();
    return text.isEmpty() ? b.objectName() : text;
}

// Where the form's body scrolls although the screen's available area would hold the form grown to
// show it whole: what scrolls, by how much, and the size the form would need; empty where it does not.
QString scrolledWithRoom(const QWidget& form, const QRect& available) {
    const auto* body = form.findChild<QScrollArea*>(QStringLiteral("Scr_Body"));
    if (!body || !body->widget()) return {};
    const QScrollBar* across = body->horizontalScrollBar();
    const QScrollBar* down = body->verticalScrollBar();
    const bool wide = across->isVisible() && across->maximum() > 0;
    const bool tall = down->isVisible() && down->maximum() > 0;
    if (!wide && !tall) return {};
    // The form grown by what its body lacks, and by the bars it would no longer show.
    const QSize lacks(across->maximum() + (tall ? down->width() : 0),
                      down->maximum() + (wide ? across->height() : 0));
    const QRect frame = form.frameGeometry();
    const QSize needs = frame.size() + QSize(wide ? lacks.width() : 0, tall ? lacks.height() : 0);
    if (needs.width() > available.width() || needs.height() > available.height()) return {};
    QStringList bars;
    if (wide) bars << QStringLiteral("%1 px across").arg(across->maximum());
    if (tall) bars << QStringLiteral("%1 px down").arg(down->maximum());
    return QStringLiteral("opens %1x%2 and scrolls its body %3, where a frame of %4x%5 fits the screen")
        .arg(form.width())
        .arg(form.height())
        .arg(bars.join(QStringLiteral(" and ")))
        .arg(needs.width())
        .arg(needs.height());
}

}  // namespace laptoptest

class TestLaptopScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        m_available = screen->availableGeometry();
        const QSize size = screen->geometry().size();
        if (size.width() < 1280 || size.height() < 768)
            QSKIP(qPrintable(QStringLiteral("a laptop's screen is 1280x800 or 1366x768; this one is %1x%2 "
                                            "(the xcb group runs it on those and on 1600x1000)")
                                 .arg(size.width())
                                 .arg(size.height())));
        qInfo("screen %dx%d, available %s", size.width(), size.height(),
              qPrintable(laptoptest::rectText(m_available)));
        // The program's fonts and date editors, which size every form as a user sees it.
        setUpClientText(*QCoreApplication::instance());
        QCOMPARE(apptest::startDemoSuite(m_server, m_client), QString());
        QLoggingCategory::setFilterRules(QStringLiteral("ordix.request=false"));
        // The main window as the login leaves it: the whole screen, the module tree open as the
        // screen's width has it.
        m_main = apptest::adminMainWindow(dm());
        m_main->show();
        QVERIFY(dm().LoggedIn);
        QVERIFY(apptest::loadModuleRights(dm()));
        laptoptest::settle();
        m_mainAtLogin = m_main->geometry();
        QVERIFY2(m_available.contains(m_main->frameGeometry()),
                 qPrintable(laptoptest::rectText(m_main->frameGeometry())));
        // A window that asks on the way (a picker) is answered with cancel.
        m_modalWatch.start();
        dm().dispatcher().runModal = [](QDialog&) {};
    }

    void cleanupTestCase() {
        m_modalWatch.stop();
        if (m_client) apptest::closeWindows(dm(), {m_main.get()});
        m_main.reset();
        m_client.reset();
        m_server.reset();
    }

    // The main window stays within the screen whichever module's tab is open: a module's bar too
    // wide for it folds what does not fit, so the top bar's "退出", the user's picture and the
    // module's own "退出" stay where a user can reach them.
    void everyModuleLeavesTheMainWindowOnTheScreen() {
        QStringList faults;
        // Each module from the main window as the login left it.
        const auto fromTheLogin = [this] {
            m_main->setGeometry(m_mainAtLogin);
            laptoptest::settle();
        };
        const auto look = [&](int code, const ModuleCatalogue::Row& row, QWidget& opened) {
            QWidget* window = &opened;
            laptoptest::settle();
            const QString where = QStringLiteral("module %1 \"%2\"").arg(code).arg(row.sTableNameAli);
            if (!m_available.contains(m_main->frameGeometry()))
                faults << QStringLiteral("%1: the main window is %2 on %3")
                              .arg(where, laptoptest::rectText(m_main->frameGeometry()),
                                   laptoptest::rectText(m_available));
            // Laid out whole: a window squeezed below its least width cuts or overlaps its widgets.
            if (window->width() < window->minimumSizeHint().width())
                faults << QStringLiteral("%1: its window is %2 px wide, its layout needs %3")
                              .arg(where)
                              .arg(window->width())
                              .arg(window->minimumSizeHint().width());
            for (QWidget* w : {static_cast<QWidget*>(m_main->Lbl_Logout2014),
                               static_cast<QWidget*>(m_main->Img_LoginUserImg2014)})
                if (w->isVisible() && !m_available.contains(laptoptest::shownOnScreen(*w)))
                    faults << QStringLiteral("%1: the top bar's %2 is %3, off the screen")
                                  .arg(where, w->objectName(),
                                       laptoptest::rectText(laptoptest::shownOnScreen(*w)));
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                if (b->isVisible() && laptoptest::buttonText(*b) == u"退出" &&
                    (laptoptest::shownOnScreen(*b).size() != b->size() ||
                     !m_available.contains(laptoptest::shownOnScreen(*b))))
                    faults << QStringLiteral("%1: its \"退出\" is %2 of %3 on the screen")
                                  .arg(where, laptoptest::rectText(laptoptest::shownOnScreen(*b)),
                                       laptoptest::rectText(b->rect()));
            return true;
        };
        const int walked = apptest::walkModules(dm(), *m_server, look, {m_main.get()}, fromTheLogin);
        qInfo("modules walked: %d", walked);
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(walked > 30);
    }

    // Every record form, new and on the demo's first record, within the screen's available area, its
    // buttons whole in view: a body taller than the screen scrolls and the button row stays; a body
    // the screen has room for is shown whole, the form as large as it needs, without a scroll bar.
    void everyRecordFormFitsWithItsButtonsInView() {
        QStringList faults;
        int walked = 0;
        for (int code : dm().windows().recordEditorCodes()) {
            for (const qint64 id : {qint64(0), apptest::firstRecord(dm(), *m_server, code)}) {
                if (id < 0) continue;
                ui::DialogRecorder boxes;
                bool opened = false;
                dm().recordOpener().runForm = [&](RecordForm& form) {
                    opened = true;
                    form.closeStepMs = 0;
                    form.show();
                    laptoptest::settle();
                    const QString where = QStringLiteral("form %1 \"%2\" (%3)")
                                              .arg(code)
                                              .arg(form.windowTitle(), id > 0 ? u"existing" : u"new");
                    if (!m_available.contains(form.frameGeometry()))
                        faults << QStringLiteral("%1 is %2 on %3")
                                      .arg(where, laptoptest::rectText(form.frameGeometry()),
                                           laptoptest::rectText(m_available));
                    for (QAbstractButton* b :
                         {form.SBtn_New, form.SBtn_Save, form.Sbtn_Print, form.SBtn_Close})
                        if (b->isVisible() && (laptoptest::shownOnScreen(*b).size() != b->size() ||
                                               !m_available.contains(laptoptest::shownOnScreen(*b))))
                            faults << QStringLiteral("%1: \"%2\" is %3 of %4 in view")
                                          .arg(where, laptoptest::buttonText(*b),
                                               laptoptest::rectText(laptoptest::shownOnScreen(*b)),
                                               laptoptest::rectText(b->rect()));
                    if (const QString cut = laptoptest::scrolledWithRoom(form, m_available); !cut.isEmpty())
                        faults << QStringLiteral("%1: %2").arg(where, cut);
                    form.hide();
                };
                dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, id, QString(),
                                      QString(), 0, 0, 1, 0, m_main.get());
                dm().recordOpener().runForm = {};
                if (opened) ++walked;
                apptest::closeWindows(dm(), {m_main.get()});
            }
        }
        qInfo("record forms walked: %d", walked);
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(walked > 80);
    }

private:
    TDM& dm() { return m_client->dm(); }

    QRect m_available;
    QRect m_mainAtLogin;
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    std::unique_ptr<TFmOrdixMain> m_main;
    apptest::ModalWatch m_modalWatch;
};

ORDIX_TEST(TestLaptopScreens)
#include "test_laptopscreens.moc"
