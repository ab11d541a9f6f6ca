// The registry as the program builds it (registerClientModules) over a fresh demo database: every
// record form against the schema, every opener name against the windows, every known module code
// against the catalogue, and no code registered twice.
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

#include "clientfixture.h"
#include "clientmodules.h"
#include "customers.h"
#include "demosuite.h"
#include "dm/tdm.h"
#include "formschema.h"
#include "registry/formcheck.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

// Known codes the demo database does not catalogue yet: they open only the no-row notice.
const QList<int> Uncatalogued = {5006, 6122, 7004};

}  // namespace

class TestClientModules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QCOMPARE(apptest::startDemoSuite(m_server, m_client), QString()); }

    void everyRecordFormMatchesTheSchema() {
        QVERIFY(!dm().windows().recordEditorCodes().isEmpty());
        QCOMPARE(testkit::recordFormFaults(*m_server, dm(), dm().windows()), QString());
    }

    void everyOpenerHasAWindowOrIsListedAsNotBuilt() {
        QCOMPARE(FormCheck::openers(dm().windows(), toolsNotBuiltYet()).join(u'\n'), QString());

        // The check finds a name with no window that is not listed, and one listed that has a window.
        WindowRegistry bare;
        bare.addToolWindow(tool::ShowStockClosing, [](TDM&, const ModuleContext&) { return nullptr; });
        const QStringList problems = FormCheck::openers(bare, toolsNotBuiltYet());
        QVERIFY2(problems.contains(QStringLiteral("ShowUsageGuide has no window")),
                 qPrintable(problems.join(u'\n')));
        QVERIFY2(
            problems.contains(QStringLiteral("ShowStockClosing has a window but is listed as not built")),
            qPrintable(problems.join(u'\n')));
    }

    void everyKnownModuleHasACatalogueRow() {
        QCOMPARE(FormCheck::moduleRows(dm(), dm().windows(), Uncatalogued).join(u'\n'), QString());
    }

    // A list that offers the user filter must know whose records are whose: without owner columns
    // the filter, and position 5's own records, would restrict nothing.
    void everyOwnerFilteredListHasOwnerColumns() {
        const ModuleTraits& traits = dm().windows().traits();
        QStringList missing;
        for (int code : traits.codes())
            if (traits.has(code, trait::OwnerFilter) && !traits.list(code).ownerColumns)
                missing << QString::number(code);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no owner columns: ") + missing.join(u',')));
    }

    // Each kind of key a library registers: the second registration is refused, the first stays and
    // the refusal is reported; the composition itself registers nothing twice (initTestCase).
    void secondRegistrationIsRefused() {
        WindowRegistry& registry = dm().windows();
        const RecordEditorEntry* companyForm = registry.recordEditor(6061);
        QVERIFY(companyForm);
        const qsizetype before = registry.errors().size();

        customers::registerWindows(registry);
        QVERIFY(registry.recordEditor(6061) == companyForm);
        QVERIFY(registry.errors().contains(QStringLiteral("record editor 6061 registered twice")));
        QVERIFY(
            registry.errors().contains(QStringLiteral("tool window ShowSalesmanChange registered twice")));
        // The list and related facts likewise, all of the library's rows refused and the first kept.
        const auto refused = [&](const char* kind) {
            return std::any_of(registry.errors().begin(), registry.errors().end(), [&](const QString& e) {
                return e.startsWith(QLatin1StringView(kind)) && e.contains(QStringLiteral("6061"));
            });
        };
        QVERIFY(refused("list traits row"));
        QVERIFY(refused("related traits row"));
        QCOMPARE(registry.traits().list(6061).companyTable, "tlcustomercom");

        const ModuleTraitRow again[] = {{.code = 7099}, {.code = 6061}};
        QVERIFY(!registry.addModules(again));
        QVERIFY(!registry.traits().known(7099));  // all or none
        QVERIFY(registry.errors().contains(QStringLiteral("module row 6061 registered twice")));
        QVERIFY(!registry.addListWindow(0, [](TDM&, const ModuleContext&) { return nullptr; }));
        QVERIFY(registry.errors().size() > before + 3);

        // The module facts of a kind: the library's rows came in with its windows, a second row is
        // refused, and a refused set adds none of its rows.
        QVERIFY(registry.errors().contains(QStringLiteral("statistics row 6019 registered twice")));
        QVERIFY(!registry.errors()
                     .filter(QRegularExpression(QStringLiteral("^column row 6061,.* registered twice$")))
                     .isEmpty());
        const StatisticsTraitRow statistics[] = {{.code = 7099, .sums = " ,SUM(x) as amysum "},
                                                 {.code = 6025}};
        QVERIFY(!registry.addStatistics(statistics));
        QVERIFY(!registry.traits().statistics(7099).sums);
        QVERIFY(registry.traits().statistics(6025).sums);
        QVERIFY(registry.errors().contains(QStringLiteral("statistics row 6025 registered twice")));
    }

    // Every fact a library registers is of a module the client knows, and the modules its rules name
    // (the code a list is opened through, the right a column needs, a company table's contacts) too.
    void everyModuleFactNamesKnownModules() {
        const ModuleTraits& traits = dm().windows().traits();
        QStringList unknown;
        const auto check = [&](int code, const char* what, int owner) {
            if (code != 0 && !traits.known(code))
                unknown << QStringLiteral("%1 of %2: %3").arg(QLatin1StringView(what)).arg(owner).arg(code);
        };
        const QList<StatisticsTraitRow> statistics = traits.statisticsRows();
        QVERIFY(!statistics.isEmpty());
        for (const StatisticsTraitRow& row : statistics) check(row.code, "statistics", row.code);
        const QList<ColumnTraitRow> columns = traits.columnRows();
        QVERIFY(!columns.isEmpty());
        for (const ColumnTraitRow& row : columns) {
            check(row.code, "columns", row.code);
            check(row.contactsCode, "contacts", row.code);
            for (const WithheldColumns& w : row.withheld) {
                check(w.calledCode, "opened through", row.code);
                if (w.when == WithheldColumns::When::NoModuleRight) check(w.position, "right", row.code);
            }
        }
        QCOMPARE(unknown.join(u'\n'), QString());
    }

private:
    TDM& dm() { return m_client->dm(); }

    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
};

ORDIX_TEST(TestClientModules)
#include "test_clientmodules.moc"
