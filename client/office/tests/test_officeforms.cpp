// Every form of the office library against a fresh schema: its columns exist and each widget name is
// used once.
#include <QTest>

#include "clientfixture.h"
#include "formschema.h"
#include "office.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

class TestOfficeForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registeredFormsMatchTheSchema() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture setup(server);
        WindowRegistry registry;
        office::registerWindows(registry);
        QCOMPARE(registry.recordEditorCodes(),
                 QList<int>({6013, 6015, 6016, 6032, 6033, 6034, 6035, 6036, 6037, 6038, 6040, 6043, 6051,
                             6052, 6057, 6076, 6082, 6094, 6095}));
        QVERIFY(registry.specialList(6076));
        QCOMPARE(testkit::recordFormFaults(server, setup.dm(), registry), QString());
    }
};

ORDIX_TEST(TestOfficeForms)
#include "test_officeforms.moc"
