// The traits the generic windows read, over the client as the program composes it: every module
// the demo database's catalogue shows has each fact its list window and the rights page ask for,
// registered by the library that brings it. A missing fact names the module and the kind.
#include <QTest>

#include "clientfixture.h"
#include "clientmodules.h"
#include "customers.h"
#include "demosuite.h"
#include "dm/tdm.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

// A kind of fact and whether a module has it. A new kind the list or the shell reads is one line.
struct FactKind {
    const char* name;
    bool (*has)(const ModuleTraits& traits, int code);
};

const FactKind Kinds[] = {
    {"module row", [](const ModuleTraits& t, int code) { return t.known(code); }},
    {"rights row", [](const ModuleTraits& t, int code) { return t.rightsRow(code) != nullptr; }},
};

QStringList missingFacts(const ModuleTraits& traits, const QList<int>& codes) {
    QStringList missing;
    for (int code : codes)
        for (const FactKind& kind : Kinds)
            if (!kind.has(traits, code))
                missing << QString::number(code) + QStringLiteral(": no ") + QLatin1StringView(kind.name);
    return missing;
}

// The shell's roles nobody registered, by name.
QStringList missingRoles(const ModuleTraits& traits) {
    QStringList missing;
    for (int r = 0; r < ShellRoleCount; ++r)
        if (traits.moduleFor(ShellRole(r)) == 0)
            missing << QLatin1StringView(ShellRoleNames[r]) + QStringLiteral(": no role row");
    return missing;
}

}  // namespace

class TestModuleTraits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(apptest::startDemoSuite(m_server, m_client), QString());
        const Dataset shown =
            m_server->sql(QStringLiteral("SELECT iSerNo FROM TllMyTable_f WHERE ishow=1 AND iSerNo>0"));
        for (int r = 0; r < shown.rowCount(); ++r) m_catalogue << shown.value(r, 0).toInt();
        QVERIFY(m_catalogue.size() > 50);
    }

    void everyCataloguedModuleHasEveryFact() {
        QCOMPARE(missingFacts(m_client->dm().windows().traits(), m_catalogue).join(u'\n'), QString());
    }

    // A library left out of the composition: its modules are named, fact by fact; the others are
    // whole.
    void aMissingLibraryIsNamedByItsModules() {
        WindowRegistry partial;
        customers::registerWindows(partial);
        const QStringList missing = missingFacts(partial.traits(), {6061, 6104, 6025, 7001});
        QCOMPARE(missing,
                 (QStringList{QStringLiteral("6025: no module row"), QStringLiteral("6025: no rights row"),
                              QStringLiteral("7001: no module row"), QStringLiteral("7001: no rights row")}));
    }

    // A second row for a code is refused whole, whichever library brings it.
    void aSecondRightsRowIsRefused() {
        WindowRegistry registry;
        QVERIFY(registerClientWindows(registry).isEmpty());
        const RightsTraitRow again[] = {{.code = 7099}, {.code = 6025, .noRights = true}};
        QVERIFY(!registry.addRights(again));
        QVERIFY(!registry.traits().rightsRow(7099));
        QVERIFY(!registry.traits().rights(6025).noRights);
        QVERIFY(registry.errors().contains(QStringLiteral("rights row 6025 registered twice")));
    }

    // Every role the shell reads comes with the library of its module, each once; the shell's
    // work areas and their tree groups stay apart.
    void everyShellRoleIsRegisteredOnce() {
        const ModuleTraits& traits = m_client->dm().windows().traits();
        QCOMPARE(missingRoles(traits).join(u'\n'), QString());
        QCOMPARE(traits.moduleFor(ShellRole::StockHub), 6048);
        QCOMPARE(traits.moduleFor(ShellRole::StockGroup), -6048);
        QVERIFY(!traits.isRole(0, ShellRole::StockHub));

        WindowRegistry partial;
        customers::registerWindows(partial);
        const QStringList missing = missingRoles(partial.traits());
        QVERIFY(missing.contains(QStringLiteral("SaleBills: no role row")));
        QVERIFY(missing.contains(QStringLiteral("FinanceHub: no role row")));
        QVERIFY(!missing.contains(QStringLiteral("OwnCustomers: no role row")));
        QVERIFY(!missing.contains(QStringLiteral("TeamSalesGroup: no role row")));
        QVERIFY(!partial.traits().isRole(0, ShellRole::SaleBills));

        // A second row for a role is refused whole and named; the first one stands.
        WindowRegistry registry;
        QVERIFY(registerClientWindows(registry).isEmpty());
        const RoleTraitRow again[] = {{ShellRole::CardBook, 7099}, {ShellRole::Notes, 7098}};
        QVERIFY(!registry.addRoleTraits(again));
        QCOMPARE(registry.traits().moduleFor(ShellRole::CardBook), 5001);
        QCOMPARE(registry.traits().moduleFor(ShellRole::Notes), 6075);
        QVERIFY(registry.errors().contains(QStringLiteral("role row CardBook,Notes registered twice")));
    }

private:
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    QList<int> m_catalogue;
};

ORDIX_TEST(TestModuleTraits)
#include "test_moduletraits.moc"
