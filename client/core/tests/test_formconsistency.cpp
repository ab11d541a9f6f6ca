// Every registered record form against the schema: its columns exist, its widget names are unique.
// The client core registers no member of its own; the sample member stands for them here, over
// the database its fixture makes, and each business library runs the same check on its table.
#include <QTest>

#include "clientfixture.h"
#include "registry/formcheck.h"
#include "samplerecordform.h"
#include "testregistry.h"
#include "testserver.h"

class TestFormConsistency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registeredFormsMatchTheSchema() {
        testkit::TestServer::Options o;
        o.fixtureSql = sample::sql();
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture setup(server);
        WindowRegistry registry;
        sample::registerWindows(registry);
        auto columnsOf = [&server](const QString& table) {
            QStringList columns;
            const Dataset d =
                server.sql(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
            for (qsizetype r = 0; r < d.rowCount(); ++r) columns << d.value(r, 0).toString();
            return columns;
        };
        QCOMPARE(FormCheck::recordForms(setup.dm(), registry, columnsOf), QStringList());

        // A misspelt column is found.
        registry.addRecordEditor({.tableCode = 9903, .table = "tlcustlm", .make = sample::make});
        const QStringList problems = FormCheck::recordForms(setup.dm(), registry, columnsOf);
        QVERIFY2(problems.contains(QStringLiteral("9903 tlcustlm has no fMoney")),
                 qPrintable(problems.join(u'\n')));
    }
};

ORDIX_TEST(TestFormConsistency)
#include "test_formconsistency.moc"
