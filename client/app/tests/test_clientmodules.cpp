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
#include "dm/modulecatalogue.h"
#include "dm/tdm.h"
#include "formschema.h"
#include "registry/formcheck.h"
#include "registry/moduledispatcher.h"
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

    // Both ways: a known module without a row cannot open, a shown one the dispatcher does not know
    // opens nothing but the upgrade message.
    void knownModulesMatchTheCatalogue() {
        // Known numbers this database does not catalogue yet: they open only the no-row notice.
        const QSet<int> uncatalogued = {-6070, -6042, -6039, -6021, -1882, -1881, -1009, 5006, 6122, 7004};
        QStringList missing, unknown;
        for (int code : dm().dispatcher().knownModules())
            if (!dm().catalogue().row(code) && !uncatalogued.contains(code)) missing << QString::number(code);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u',')));
        const Dataset shown =
            m_server->sql(QStringLiteral("SELECT iSerNo FROM TllMyTable_f WHERE ishow=1 AND iSerNo>0"));
        for (int r = 0; r < shown.rowCount(); ++r)
            if (!dm().dispatcher().knownModules().contains(shown.value(r, 0).toInt()))
                unknown << shown.value(r, 0).toString();
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u',')));
        QVERIFY(!dm().dispatcher().knownModules().contains(601));
    }

    // The known numbers as the users' list gives them, single numbers and ranges; -1 (the home page)
    // passes too, since "qd-1" begins the list's "qd-1882".
    void knownModulesAreTheListedSet() {
        const char* const listed =
            "-6070, -6050, -6049, -6048, -6047, -6046, -6045, -6044, -6042, -6039, -6027, -6021, -6020, "
            "-1882, "
            "-1881, -1800, -1009, -1006, -1005, -1004, -1001, -1000, 4970, 4990, 5001 to 5006, 6012, "
            "6013, "
            "6015 to 6019, 6022 to 6026, 6028, 6031 to 6038, 6040, 6041, 6043, 6051 to 6054, 6056 to "
            "6061, "
            "6063 to 6069, 6071 to 6073, 6075, 6076, 6079, 6081 to 6083, 6085 to 6090, 6092, 6094 to "
            "6096, "
            "6099 to 6106, 6108 to 6116, 6122, 7001 to 7007, 7010 to 7020";
        // The product transfer (6098) is not on the users' list but the products library has
        // brought its row since it was built.
        QSet<int> expected = {-1, 6098};
        for (const QString& item : QString::fromLatin1(listed).split(QStringLiteral(", "))) {
            const QStringList ends = item.split(QStringLiteral(" to "));
            for (int n = ends.first().toInt(); n <= ends.last().toInt(); ++n) expected.insert(n);
        }
        const QSet<int> known = dm().dispatcher().knownModules();
        QStringList missing, extra;
        for (int n : expected)
            if (!known.contains(n)) missing << QString::number(n);
        for (int n : known)
            if (!expected.contains(n)) extra << QString::number(n);
        QVERIFY2(missing.isEmpty(), qPrintable(u"missing " + missing.join(u',')));
        QVERIFY2(extra.isEmpty(), qPrintable(u"not listed " + extra.join(u',')));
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
