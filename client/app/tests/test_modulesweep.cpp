// The suite as a new user of each demo group meets it, over one server on a fresh demo database and
// one client built the way the program builds it (registerClientModules):
// - every module of every group's module tree opens a window through TDM::OpenModule (a tab, a modal
//   window or a window of its own), with no box on the way; a folder opens nothing;
// - every list window among them, shown as the main window shows it, runs its statements without an
//   error: its first load, this week's records over its date column, and both in the paged views
//   (the count, then the page) and in the DB grid (every row);
// - every record editor of the registry takes a new record with its editors filled (the required
//   fields among them, whether the field table or the form's own check asks for them), saves it,
//   and shows the same values when opened again by id.
// A failure names the module code.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <atomic>
#include <functional>

#include "clientfixture.h"
#include "clientmodules.h"
#include "demosuite.h"
#include "dialogs.h"
#include "dm/modulecatalogue.h"
#include "dm/openmodules.h"
#include "dm/tdm.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "record/recordsession.h"
#include "recordsweep.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmmyformmodal_f2.h"

namespace modulesweeptest {

using namespace apptest;

// The statements the list windows reported failed (their log, ordix.list, written on the UI
// thread): the list shows its user no box for a first statement that fails, so its log is where the
// fault shows. Every message, the server's threads' too, passes on to the handler installed before.
std::atomic<QtMessageHandler> g_previousHandler = nullptr;
QStringList g_listFailures;
void recordListFailures(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (qstrcmp(context.category, "ordix.list") == 0) g_listFailures << text;
    if (const QtMessageHandler previous = g_previousHandler.load()) previous(type, context, text);
}

// A list window as its user meets it: shown (its first load by module, in the view its user keeps),
// then this week's records over its date column, then the same in the other kind of view (the paged
// views count the selection and ask for the page; the DB grid takes every row). Empty when every
// statement ran, else the failed statements with the server's words.
QString listFaults(TFmMyFormModal_f2& list) {
    g_listFailures.clear();
    list.show();
    const list::CalendarPeriod week = list::periodOf(list::WeekView, list.today());
    list.loadRange(week.begin, week.end, list.state().dateColumn);
    list.showView(list.state().view == 0 ? 2 : 0, false);
    g_listFailures.removeDuplicates();
    return g_listFailures.join(QStringLiteral("; "));
}

// A value as the session binds it, as text, so a stored integer and its loaded twin compare alike.
QString bound(const FieldSpec& f, const QVariant& v) {
    const QVariant p = RecordSession::param(f, v);
    if (p.typeId() == QMetaType::Double) return QString::number(p.toDouble(), 'f', 4);
    return p.toString();
}

}  // namespace modulesweeptest

using namespace modulesweeptest;

class TestModuleSweep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(apptest::startDemoSuite(m_server, m_client), QString());
        QLoggingCategory::setFilterRules(QStringLiteral("ordix.request=false"));
        g_previousHandler = qInstallMessageHandler(recordListFailures);
        // As after the administrator's login.
        dm().LoadLoginUser(1);
        QCOMPARE(dm().CurrentUserName, QStringLiteral("admin"));
        dm().LoggedIn = true;
        dm().setMainWindow(&m_host);
        // A window that asks modally on the way (a picker) is answered with cancel and named.
        connect(&m_modalWatch, &QTimer::timeout, this, [this] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                m_modalsAsked << QString::fromLatin1(modal->metaObject()->className());
                modal->reject();
            }
        });
        m_modalWatch.start(20);
        dm().dispatcher().runModal = [this](QDialog& dialog) {
            ++m_modals;
            shoot(dialog);
        };
        m_shots = qEnvironmentVariable("ORDIX_SWEEP_SHOTS");
        // The pictures show the program's Chinese calendars and dialogs.
        if (!m_shots.isEmpty()) ui::installTranslations(*QCoreApplication::instance());
    }

    void cleanupTestCase() {
        qInstallMessageHandler(g_previousHandler);
        apptest::closeWindows(dm(), {});
        dm().setMainWindow(nullptr);
        m_client.reset();
        m_server.reset();
    }

    void everyModuleOfEveryGroupTreeOpensAWindow() {
        const Dataset groups = m_server->sql(QStringLiteral("SELECT iUserGroupNo FROM tllSysUserGroup"));
        QVERIFY(groups.rowCount() > 0);
        const int ownGroup = dm().CurrentUser.userGroupNo;
        QStringList faults;
        int opened = 0;
        for (qsizetype g = 0; g < groups.rowCount(); ++g) {
            const int group = groups.value(g, 0).toInt();
            dm().CurrentUser.userGroupNo = group;
            QTreeWidget tree;
            QStringList sortCodes;
            QVERIFY(dm().BuildSortNoTree(tree, 0, QString::number(group), QStringLiteral("sOwnerSortNo"),
                                         QStringLiteral("sTableNameAli"), sortCodes, -2, nullptr, QString(),
                                         0, nullptr));
            for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
                const int code = (*it)->data(0, Qt::UserRole).toInt();
                const QString fault = openFromTree(code);
                if (fault.isEmpty()) {
                    ++opened;
                    continue;
                }
                faults << QStringLiteral("group %1 module %2 (%3): %4")
                              .arg(group)
                              .arg(code)
                              .arg((*it)->text(0), fault);
                // The failure's own text is cut short: each fault is said whole here.
                qWarning("%s", qPrintable(faults.last()));
            }
        }
        // Building a group's tree sets the rights the client checks: the administrator's again.
        dm().CurrentUser.userGroupNo = ownGroup;
        QTreeWidget ownTree;
        QStringList ownCodes;
        QVERIFY(dm().BuildSortNoTree(ownTree, 0, QString::number(ownGroup), QStringLiteral("sOwnerSortNo"),
                                     QStringLiteral("sTableNameAli"), ownCodes, -2, nullptr, QString(), 0,
                                     nullptr));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(opened > 50);
    }

    void everyRecordEditorSavesAndReopensItsRecord() {
        QStringList faults;
        QList<int> codes = dm().windows().recordEditorCodes();
        // The parents first.
        std::stable_sort(codes.begin(), codes.end(),
                         [](int a, int b) { return sourceOf(a) == 0 && sourceOf(b) != 0; });
        for (int code : codes) {
            if (notWritten(code)) continue;
            const QString fault = roundTrip(code);
            if (!fault.isEmpty()) faults << QString::number(code) + QStringLiteral(": ") + fault;
            if (!fault.isEmpty()) qWarning("%s", qPrintable(faults.last()));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

private:
    TDM& dm() { return m_client->dm(); }

    // Opens a module as a double-click on its node does. Empty when it opened a window (or, for a
    // folder, nothing and quietly); otherwise what went wrong.
    QString openFromTree(int code) {
        const std::optional<ModuleCatalogue::Row> row = dm().catalogue().row(code);
        const bool folder = code < 0 && row && row->iMysys == 0;
        // A list whose records open in a form (not the product lines, which are only listed): its
        // "新增" and "修改" reach a registered form, not the notice.
        const WindowRegistry& registry = dm().windows();
        const int base = registry.traits().baseOf(code);
        if (row && row->iMysys == 2 && row->iExoFM > 0 && !registry.traits().has(base, trait::ProductLine) &&
            !registry.recordEditor(base))
            return QStringLiteral("its records have no form");
        const QList<QWidget*> before = apptest::visibleWindows();
        const int tabs = int(m_host.tabs.size());
        const int modals = m_modals;
        ui::DialogRecorder boxes;
        m_code = code;
        dm().OpenModule(0, dm().CurrentUserId, dm().CurrentUserName, code, -1, QString(), QString(), 0, 0, 1,
                        1);
        QStringList shown;
        for (const ui::DialogRecorder::Entry& e : boxes.entries()) shown << e.id + u' ' + e.text;
        QString listFault;
        if (m_host.tabs.size() > tabs) {
            QWidget* opened = dm().openModules().windowAt(dm().openModules().count() - 1);
            if (auto* list = qobject_cast<TFmMyFormModal_f2*>(opened)) listFault = listFaults(*list);
            shoot(*opened);
        }
        const bool window = m_host.tabs.size() > tabs || m_modals > modals ||
                            apptest::visibleWindows().size() > before.size();
        apptest::closeWindows(dm(), before);
        if (!shown.isEmpty()) return QStringLiteral("box ") + shown.join(QStringLiteral("; "));
        if (!listFault.isEmpty()) return listFault;
        if (folder) return window ? QStringLiteral("a folder opened a window") : QString();
        return window ? QString() : QStringLiteral("no window");
    }

    // With ORDIX_SWEEP_SHOTS naming a folder, each window opened is saved there as <code>.png, to
    // look at the suite as a user does (run on a display to see its real fonts).
    void shoot(QWidget& window) {
        if (m_shots.isEmpty()) return;
        window.resize(1400, 860);
        window.show();
        QTest::qWait(400);
        window.grab().save(m_shots + u'/' + QString::number(m_code) + QStringLiteral(".png"));
    }

    // A new record of the editor with its required fields filled, saved, opened again by id and
    // compared column by column. Empty when all went well.
    QString roundTrip(int code) {
        RecordOpener& opener = dm().recordOpener();
        ui::DialogRecorder boxes;
        qint64 id = 0;
        QMap<QString, QString> written;
        QString fault;
        opener.runForm = [&](RecordForm& form) {
            form.closeStepMs = 0;
            form.show();
            for (const FieldSpec& f : form.session().fields())
                if (*f.widget && form.value(QString::fromUtf8(f.column)).toString().trimmed().isEmpty())
                    form.setValue(QString::fromUtf8(f.column), sample(f, code));
            if (const auto fill = extraFills().constFind(code); fill != extraFills().constEnd())
                (*fill)(form);
            if (!form.Save()) {
                fault = QStringLiteral("save failed");
                return;
            }
            id = form.session().id();
            for (const FieldSpec& f : form.session().fields())
                written.insert(QString::fromUtf8(f.column),
                               bound(f, form.session().value(QString::fromUtf8(f.column))));
        };
        const int source = sourceOf(code);
        const qint64 parent = source ? m_saved.value(source, 0) : 0;
        if (source && parent <= 0) return QStringLiteral("no record of %1 to belong to").arg(source);
        dm().OpenRecordEditor(int(parent), dm().CurrentUserId, dm().CurrentUserName, code, code, 0, QString(),
                              QString(), source);
        if (fault.isEmpty() && id <= 0) fault = QStringLiteral("no form or no id");
        if (fault.isEmpty()) m_saved.insert(code, id);
        if (fault.isEmpty()) {
            opener.runForm = [&](RecordForm& form) {
                form.show();
                if (form.session().id() != id) {
                    fault = QStringLiteral("reopened record %1 as %2").arg(id).arg(form.session().id());
                    return;
                }
                QStringList differ;
                for (const FieldSpec& f : form.session().fields()) {
                    const QString column = QString::fromUtf8(f.column);
                    const QString now = bound(f, form.session().value(column));
                    if (now != written.value(column))
                        differ << column + QStringLiteral(" saved ") + written.value(column) +
                                      QStringLiteral(" read ") + now;
                }
                if (!differ.isEmpty()) fault = differ.join(QStringLiteral(", "));
            };
            dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code, id, QString(),
                                  QString(), 0);
        }
        opener.runForm = {};
        if (!m_modalsAsked.isEmpty()) {
            fault += QStringLiteral(" (asked modally: ") + m_modalsAsked.join(QStringLiteral(", ")) + u')';
            m_modalsAsked.clear();
        }
        if (!boxes.entries().isEmpty() && !fault.isEmpty()) {
            QStringList shown;
            for (const ui::DialogRecorder::Entry& e : boxes.entries()) shown << e.id + u' ' + e.text;
            fault += QStringLiteral(" (boxes: ") + shown.join(QStringLiteral("; ")) + u')';
        }
        return fault;
    }

    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    testkit::TabHost m_host;
    int m_modals = 0;
    int m_code = 0;
    QMap<int, qint64> m_saved;
    QTimer m_modalWatch;
    QStringList m_modalsAsked;
    QString m_shots;
};

ORDIX_TEST(TestModuleSweep)
#include "test_modulesweep.moc"
