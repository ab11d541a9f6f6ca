// Every form of the sales library against a fresh schema: its columns exist and each widget name is
// used once.
#include <QTest>

#include "clientfixture.h"
#include "formschema.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "testregistry.h"
#include "testserver.h"

class TestSalesForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registeredFormsMatchTheSchema() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture setup(server);
        WindowRegistry registry;
        sales::registerWindows(registry);
        QCOMPARE(registry.recordEditorCodes(), QList<int>({6017, 6025, 6041, 6064, 6065, 6087, 6100}));
        QCOMPARE(testkit::recordFormFaults(server, setup.dm(), registry), QString());
    }
};

ORDIX_TEST(TestSalesForms)
#include "test_salesforms.moc"
