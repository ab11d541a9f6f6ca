// Two users starting a new record of one kind at the same moment, in two clients against one server
// on the demo database: each window shows the number the counter's next id would give, the same in
// both. Every record editor with a number is tried so: both windows open, then the first saves and
// the second saves. The two numbers stored differ, and the second user is told where his record was
// stored under another number than the one shown (or asked before, where the form asks about a
// number another record holds).
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "clientfixture.h"
#include "clientmodules.h"
#include "demosuite.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "productmessages.h"
#include "record/recordform.h"
#include "record/recordmessages.h"
#include "record/recordsession.h"
#include "recordsweep.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlledgermnge.h"

namespace sharednumberstest {

using namespace apptest;

// A new record's editors filled as the sweep fills them; the number shown is left as the window
// made it.
void fill(RecordForm& form, int code) {
    form.closeStepMs = 0;
    form.show();
    const QString shown = form.Edt_sNo->text();
    for (const FieldSpec& f : form.session().fields())
        if (*f.widget && form.value(QString::fromUtf8(f.column)).toString().trimmed().isEmpty())
            form.setValue(QString::fromUtf8(f.column), sample(f, code));
    if (code == TFmEditlledgermnge::Module) {
        // An account shows its number once it is the company's cash; a bank account's is typed.
        auto* type = form.findChild<QComboBox*>(QStringLiteral("Cbb_sType"));
        type->setCurrentText(TFmEditlledgermnge::CashType);
        Q_EMIT type->activated(type->currentIndex());
        return;
    }
    if (const auto extra = extraFills().constFind(code); extra != extraFills().constEnd()) (*extra)(form);
    form.Edt_sNo->setText(shown);
}

// What became of one window's new record.
struct Saved {
    QString shown;
    qint64 id = 0;
    QString table;
};

}  // namespace sharednumberstest

using namespace sharednumberstest;

class TestSharedNumbers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.demo = true;
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        for (auto* client : {&m_first, &m_second}) {
            *client = std::make_unique<testkit::ClientFixture>(*m_server);
            QCOMPARE(registerClientModules((*client)->dm()), QStringList());
            (*client)->dm().LoadLoginUser(1);
            (*client)->dm().LoggedIn = true;
            (*client)->dm().setMainWindow(&m_host);
            QVERIFY(loadModuleRights((*client)->dm()));
        }
        // A window that asks modally on the way (a picker) is answered with cancel.
        connect(&m_modalWatch, &QTimer::timeout, this, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
        });
        m_modalWatch.start(20);
    }

    void cleanupTestCase() {
        for (auto* client : {&m_first, &m_second}) (*client)->dm().setMainWindow(nullptr);
        m_first.reset();
        m_second.reset();
        m_server.reset();
    }

    // Every record editor with a number, as one table: both windows show one number, both records
    // are stored, under two numbers.
    void twoWindowsOpenAtOnceStoreTwoNumbers() {
        QList<int> codes = m_first->dm().windows().recordEditorCodes();
        std::stable_sort(codes.begin(), codes.end(),
                         [](int a, int b) { return sourceOf(a) == 0 && sourceOf(b) != 0; });
        QStringList faults;
        int tried = 0;
        for (int code : codes) {
            if (notWritten(code)) continue;
            const QString fault = twoWindows(code);
            if (fault == u"no number") continue;
            ++tried;
            if (!fault.isEmpty()) faults << QString::number(code) + QStringLiteral(": ") + fault;
            if (!fault.isEmpty()) qWarning("%s", qPrintable(faults.last()));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The accounts, the contacts, the call lists and the documents among them.
        QVERIFY(tried > 40);
    }

private:
    // Both windows of a record editor open, then saved one after the other. Empty when two numbers
    // were stored and the second user was told of a number changed; "no number" for an editor
    // without one.
    QString twoWindows(int code) {
        ui::DialogRecorder boxes;
        Saved mine, theirs;
        QString fault;
        bool numbered = true;
        const int source = sourceOf(code);
        const qint64 parent = source ? m_saved.value(source, 0) : 0;
        if (source && parent <= 0) return QStringLiteral("no record of %1 to belong to").arg(source);
        RecordOpener& first = m_first->dm().recordOpener();
        RecordOpener& second = m_second->dm().recordOpener();
        first.runForm = [&](RecordForm& a) {
            fill(a, code);
            numbered = a.session().hasHead() && !a.Edt_sNo->isHidden();
            if (!numbered) return;
            mine.shown = a.Edt_sNo->text().trimmed();
            second.runForm = [&](RecordForm& b) {
                fill(b, code);
                theirs.shown = b.Edt_sNo->text().trimmed();
                if (!a.Save()) fault = QStringLiteral("first not saved ");
                if (!b.Save()) fault += QStringLiteral("second not saved ");
                mine = {mine.shown, a.session().id(), a.session().table()};
                theirs = {theirs.shown, b.session().id(), b.session().table()};
            };
            m_second->dm().OpenRecordEditor(int(parent), 1, QStringLiteral("admin"), code, code, 0, QString(),
                                            QString(), source);
            second.runForm = {};
        };
        m_first->dm().OpenRecordEditor(int(parent), 1, QStringLiteral("admin"), code, code, 0, QString(),
                                       QString(), source);
        first.runForm = {};
        if (!numbered) return QStringLiteral("no number");
        if (mine.id > 0) m_saved.insert(code, mine.id);
        // A product's number may repeat only in another warehouse: the second window is refused,
        // named, before anything is written.
        if (code == 7003 && fault == u"second not saved " &&
            boxes.ids().contains(ui::messageId(products::msg::ProductExistsInWarehouse)))
            return {};
        if (fault.isEmpty() && (mine.id <= 0 || theirs.id <= 0)) fault = QStringLiteral("no form or no id");
        if (!fault.isEmpty()) return fault + boxes.ids().join(u',');
        const Dataset stored = m_server->sql(QStringLiteral("SELECT iID, sNo FROM %1 WHERE iID IN (%2,%3)")
                                                 .arg(mine.table)
                                                 .arg(mine.id)
                                                 .arg(theirs.id));
        QMap<qint64, QString> numbers;
        for (int r = 0; r < stored.rowCount(); ++r)
            numbers.insert(stored.value(r, 0).toLongLong(), stored.value(r, 1).toString().trimmed());
        const QString a = numbers.value(mine.id), b = numbers.value(theirs.id);
        if (a.isEmpty() || a == b)
            return QStringLiteral("shown %1 and %2, stored %3 and %4").arg(mine.shown, theirs.shown, a, b);
        const bool told = boxes.ids().contains(ui::messageId(client::msg::RecordRenumbered)) ||
                          boxes.ids().contains(ui::messageId(client::msg::RecordNumberTakenAsk));
        if (!theirs.shown.isEmpty() && b != theirs.shown && !told)
            return QStringLiteral("stored %1 for %2 untold").arg(b, theirs.shown);
        return {};
    }

    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_first, m_second;
    testkit::TabHost m_host;
    QTimer m_modalWatch;
    QMap<int, qint64> m_saved;
};

ORDIX_TEST(TestSharedNumbers)
#include "test_sharednumbers.moc"
