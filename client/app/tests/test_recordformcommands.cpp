// The record forms' print, delete and attachments, each against what its form is meant to offer, over
// the window registry's record editors as the program composes them (one server on a fresh demo
// database, each form opened on a new record). A form offers
// - a print when its print button is there to press,
// - a delete when a button of its own reads "删除" (the list window's delete is not the form's),
// - attachments when it holds the attachment list.
#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

#include "demodocuments.h"
#include "demosuite.h"
#include "dialogs.h"
#include "record/recordform.h"
#include "registry/windowregistry.h"
#include "testregistry.h"

class TestRecordFormCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

private Q_SLOTS:
    void initTestCase() {
        const QString failed = apptest::startDemoSuite(m_server, m_client);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_client->dm().LoadLoginUser(1);
        m_client->dm().LoggedIn = true;
    }
    void cleanupTestCase() {
        m_client.reset();
        m_server.reset();
    }

    void eachFormOffersWhatItShould() {
        const struct {
            int module;
            const char* form;
            // 1 offered, 0 not, -1 either (nothing is said of it).
            int print, remove, attachments;
        } forms[] = {
            {6079, "receipt", 0, 0, 0},
            {6073, "invoice", 0, 0, 0},
            {6031, "other income and expense", 1, 0, 0},
            {6022, "customer feedback", -1, 0, -1},
            {6023, "returned goods", 0, 0, -1},
            {6054, "knowledge base", 1, 0, 1},
            {6056, "return visit", 0, 0, 0},
            {6051, "work report", 0, -1, -1},
            {6052, "work evaluation", 0, -1, -1},
            {6087, "market lead", 0, -1, -1},
            {7013, "contract clause", -1, -1, 0},
        };
        TDM& dm = m_client->dm();
        ui::DialogRecorder boxes;
        QStringList faults;
        for (const auto& c : forms) {
            const RecordEditorEntry* entry = dm.windows().recordEditor(c.module);
            if (!entry) {
                faults << QStringLiteral("%1 (%2): not registered").arg(QLatin1String(c.form)).arg(c.module);
                continue;
            }
            RecordOpen o;
            o.TableCode = o.ViewCode = c.module;
            o.TreeTypeId = entry->treeTypeId;
            o.Rights = apptest::AllRights;
            std::unique_ptr<RecordForm> f = entry->make(dm, o, nullptr);
            f->closeStepMs = 0;
            f->show();
            bool remove = false;
            // The line grid's "删除" deletes a line, not the record.
            for (const QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
                bool ofLines = false;
                for (const QObject* p = b->parent(); p && !ofLines; p = p->parent())
                    ofLines = p->inherits("TFramEditSelPro");
                if (!ofLines && b->isVisibleTo(f.get()) && b->text().trimmed() == QStringLiteral("删除"))
                    remove = true;
            }
            const int seen[] = {!f->Sbtn_Print->isHidden(), remove,
                                f->findChild<QWidget*>(QStringLiteral("lvAttPanel")) != nullptr};
            const int meant[] = {c.print, c.remove, c.attachments};
            const char* what[] = {"print", "delete", "attachments"};
            for (int i = 0; i < 3; ++i)
                if (meant[i] >= 0 && seen[i] != meant[i])
                    faults << QStringLiteral("%1 (%2): %3 %4")
                                  .arg(QLatin1String(c.form))
                                  .arg(c.module)
                                  .arg(QLatin1String(what[i]),
                                       seen[i] ? QStringLiteral("offered") : QStringLiteral("missing"));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

ORDIX_TEST(TestRecordFormCommands)
#include "test_recordformcommands.moc"
