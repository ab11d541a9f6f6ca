// Every form of the customers library against a fresh schema: its columns exist and each widget
// name is used once.
#include <QTest>

#include "clientfixture.h"
#include "customers.h"
#include "formschema.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

class TestCustomerForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registeredFormsMatchTheSchema() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture setup(server);
        WindowRegistry registry;
        customers::registerWindows(registry);
        QCOMPARE(registry.recordEditorCodes(), QList<int>({6019, 6061, 6066, 6067, 6068, 6069, 6114, 7002}));
        QCOMPARE(testkit::recordFormFaults(server, setup.dm(), registry), QString());
    }
};

ORDIX_TEST(TestCustomerForms)
#include "test_customerforms.moc"
