// Every window of the client worked by Tab alone, over one server on a fresh demo database and the
// client composed as the program composes it: every record form (new, and on its first demo record),
// every list window and module window of its own, every system and tool window of the registry and
// every window a record form's "..." opens and the product picker opens with the focus in it, and Tab from
// there reaches every control a user sees, each once, out of every grid, round to where it started.
// A record form gone through that way holds nothing to save, nor after a print or a panel shown and
// hidden again: its close asks nothing.
// A failure names the window and the controls.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "clientfixture.h"
#include "clientmodules.h"
#include "demowalk.h"
#include "dialogs.h"
#include "dm/modulecatalogue.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "lines/linepick.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"

namespace keyboardtest {

constexpr QSize TabArea(1366, 700);

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QString nameOf(const QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    QString name = w->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        name += u'"' + b->text() + u'"';
    return name;
}

// The controls a user sees in the window and reaches by Tab, found apart from the walk's own
// reading: shown, enabled, taking Tab, not a part of a box, a list or a tab bar that is the stop.
QList<QWidget*> controls(QWidget& window) {
    QList<QWidget*> found;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisibleTo(&window) || !w->isEnabled() || w->focusProxy() ||
            (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        bool part = false;
        for (QWidget* up = w->parentWidget(); up && up != &window && !part; up = up->parentWidget())
            part = qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up) ||
                   qobject_cast<QAbstractItemView*>(up) || qobject_cast<QTabBar*>(up) ||
                   qobject_cast<QPlainTextEdit*>(up) || qobject_cast<QTextEdit*>(up) ||
                   up->inherits("QWebEngineView");
        if (!part) found << w;
    }
    return found;
}

// The stop holding the focus: the control itself, or the one a box's inner editor belongs to.
QWidget* stopOf(const QList<QWidget*>& stops, QWidget* focus) {
    if (!focus || stops.contains(focus)) return focus;
    for (QWidget* s : stops)
        if (s->isAncestorOf(focus)) return s;
    return focus;
}

// What keeps Tab from going round the window from where it opened: no focus, a control reached
// twice before the start comes again, a press that leaves the focus where it was, controls never
// reached.
QStringList tabFaults(QWidget& window) {
    settle();
    QWidget* start = window.focusWidget();
    if (!start || !start->isVisible()) return {QStringLiteral("opens with the focus nowhere")};
    if (!window.isActiveWindow()) {
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window, 1000);
    }
    start->setFocus(Qt::ActiveWindowFocusReason);
    const QList<QWidget*> all = controls(window);
    start = stopOf(all, start);
    QList<QWidget*> walk{start};
    QStringList faults;
    for (int press = 0; press < 2 * all.size() + 4; ++press) {
        QWidget* from = QApplication::focusWidget();
        if (!from || from->window() != &window) {
            faults << QStringLiteral("Tab leaves the window after %1").arg(nameOf(walk.last()));
            break;
        }
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget* now = stopOf(all, QApplication::focusWidget());
        if (now == start) break;
        if (now == stopOf(all, from)) {
            faults << QStringLiteral("Tab stays in %1").arg(nameOf(now));
            break;
        }
        if (walk.contains(now)) {
            faults << QStringLiteral("Tab comes to %1 twice").arg(nameOf(now));
            break;
        }
        walk << now;
    }
    if (faults.isEmpty() && stopOf(all, QApplication::focusWidget()) != start)
        faults << QStringLiteral("Tab does not come round to %1").arg(nameOf(start));
    // Buttons of which one alone is on (a group of radio buttons) are one stop, the one on; the
    // arrows go among them.
    const auto groupOf = [](QWidget* c) {
        QList<QWidget*> group;
        auto* b = qobject_cast<QAbstractButton*>(c);
        if (!b || !b->isCheckable()) return group;
        if (b->group() && b->group()->exclusive()) {
            for (QAbstractButton* other : b->group()->buttons()) group << other;
        } else if (b->autoExclusive()) {
            for (QAbstractButton* other :
                 b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
                if (other->autoExclusive() && other->isCheckable()) group << other;
        }
        return group;
    };
    QStringList missed;
    // A control the window turned off meanwhile (a page button once the list's count came) is
    // none.
    const QList<QWidget*> still = controls(window);
    for (QWidget* c : all) {
        if (walk.contains(c) || !still.contains(c)) continue;
        const QList<QWidget*> group = groupOf(c);
        if (std::none_of(group.begin(), group.end(), [&walk](QWidget* g) { return walk.contains(g); }))
            missed << nameOf(c);
    }
    if (!missed.isEmpty() && qEnvironmentVariableIsSet("ORDIX_TAB_TRACE")) {
        QStringList names;
        for (QWidget* w : walk) names << nameOf(w);
        qWarning("walk: %s", qPrintable(names.join(u' ')));
    }
    if (!missed.isEmpty()) faults << QStringLiteral("never reached: ") + missed.join(u' ');
    return faults;
}

}  // namespace keyboardtest

class TestWindowsByKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        setUpClientText(*QCoreApplication::instance());
        // A window that asks on the way (a picker) is walked where asked, then cancelled; a menu a
        // button opened goes as a user's Esc closes it.
        QCOMPARE(m_suite.start(), QString());
        dm().dispatcher().runModal = [](QDialog&) {};
    }

    void cleanupTestCase() { m_suite.end(); }

    // New and on a demo record, gone through to the start and then closed: no question.
    void tabGoesRoundEveryRecordFormAndLeavesNothingToSave() {
        QStringList faults;
        int walked = 0;
        for (int code : dm().windows().recordEditorCodes()) {
            for (const qint64 id : {qint64(0), apptest::firstRecord(dm(), *m_suite.server, code)}) {
                if (id < 0) continue;
                ui::DialogRecorder boxes;
                dm().recordOpener().runForm = [&](RecordForm& form) {
                    form.show();
                    const QString name = QStringLiteral("form %1 %2").arg(code).arg(id ? "record" : "new");
                    for (const QString& f : keyboardtest::tabFaults(form)) faults << name + u": " + f;
                    if (form.hasUnsavedChanges()) faults << name + QStringLiteral(": changed by Tab alone");
                    // What leaves the record as it was: a print (its preview closed), a panel shown
                    // by a button held down and hidden again (the sale bill's 设置).
                    if (id > 0 && form.Sbtn_Print->isVisible() && form.Sbtn_Print->isEnabled() &&
                        !form.Sbtn_Print->menu()) {
                        form.Sbtn_Print->click();
                        if (form.hasUnsavedChanges()) faults << name + QStringLiteral(": changed by a print");
                    }
                    for (QPushButton* toggle : form.findChildren<QPushButton*>())
                        if (toggle->isCheckable() && toggle->isVisible() && toggle->isEnabled() &&
                            !toggle->menu()) {
                            toggle->click();
                            toggle->click();
                            if (form.hasUnsavedChanges())
                                faults << name + QStringLiteral(": changed by %1 and back")
                                                     .arg(keyboardtest::nameOf(toggle));
                        }
                    ++walked;
                    form.hide();
                };
                dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, id, QString(),
                                      QString(), 0);
                dm().recordOpener().runForm = {};
                apptest::closeWindows(dm(), {});
            }
        }
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(walked > 80);
    }

    void tabGoesRoundEveryModuleWindow() {
        QStringList faults;
        const int walked = apptest::walkModules(
            dm(), *m_suite.server, [&](int code, const ModuleCatalogue::Row&, QWidget& window) {
                window.resize(keyboardtest::TabArea);
                window.show();
                for (const QString& f : keyboardtest::tabFaults(window))
                    faults << QStringLiteral("module %1: %2").arg(code).arg(f);
                return true;
            });
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(walked > 40);
    }

    // The system windows (the home page, the user administration, data initialisation, the
    // assistant) and every opener's tool window, each as its factory makes it.
    void tabGoesRoundEverySystemAndToolWindow() {
        QStringList faults;
        int walked = 0;
        const auto walkMade = [&](const QString& name, const ModuleWindowFactory* make) {
            if (!make || !*make) return;
            ui::DialogRecorder boxes;
            ModuleContext context;
            context.userName = dm().CurrentUserName;
            QPointer<QWidget> window = (*make)(dm(), context);
            if (!window) return;
            if (!window->isWindow()) window->setParent(nullptr, Qt::Window);
            window->show();
            ++walked;
            for (const QString& f : keyboardtest::tabFaults(*window)) faults << name + u": " + f;
            delete window.data();
            apptest::closeWindows(dm(), {});
        };
        for (int code : {-1, -1004, -1005, -1006, -1800})
            walkMade(QStringLiteral("system window %1").arg(code), dm().windows().systemWindow(code));
        for (const QString& tool : dm().windows().toolNames())
            walkMade(QStringLiteral("tool ") + tool, dm().windows().toolWindow(tool));
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(walked > 20);
    }

    void tabGoesRoundEveryPickerOfARecordForm() {
        QStringList faults;
        QString where;
        int looked = 0;
        m_suite.modalWatch.look = [&](QDialog& modal) {
            ++looked;
            for (const QString& f : keyboardtest::tabFaults(modal))
                faults << QStringLiteral("%1 (%2): %3").arg(where, keyboardtest::nameOf(&modal), f);
        };
        for (int code : dm().windows().recordEditorCodes()) {
            ui::DialogRecorder boxes;
            dm().recordOpener().runForm = [&](RecordForm& form) {
                form.show();
                apptest::pressEveryDots(
                    form,
                    [&](QAbstractButton& dots) {
                        where = QStringLiteral("form %1 %2").arg(code).arg(dots.objectName());
                    },
                    [&](QWidget& w) {
                        // A menu of whom to pick from: the arrows and Enter are its own.
                        if (w.windowType() == Qt::Popup) return;
                        for (const QString& f : keyboardtest::tabFaults(w))
                            faults << QStringLiteral("%1 (%2): %3").arg(where, keyboardtest::nameOf(&w), f);
                    });
                form.hide();
            };
            dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, 0, QString(),
                                  QString(), 0);
            dm().recordOpener().runForm = {};
            apptest::closeWindows(dm(), {});
        }
        // The product picker "选择", for a document's lines and for a contract's clauses.
        for (const int mode : {0, 2}) {
            where = QStringLiteral("product picker mode %1").arg(mode);
            lines::LinePick pick;
            pick.PickerMode = mode;
            pick.HostModule = mode == 2 ? 7001 : 6025;
            if (const LinePickerRun* run = dm().windows().linePicker(picker::ProductLines)) {
                ui::DialogRecorder boxes;
                (*run)(dm(), pick, nullptr);
            }
        }
        m_suite.modalWatch.look = {};
        faults.removeDuplicates();
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(looked > 20);
    }

private:
    TDM& dm() { return m_suite.dm(); }

    apptest::AdminSuite m_suite{true};
};

ORDIX_TEST(TestWindowsByKeyboard)
#include "test_windowsbykeyboard.moc"
