// Every form of the finance library against a fresh schema: its columns exist and each widget name
// is used once.
#include <QTest>

#include "clientfixture.h"
#include "finance.h"
#include "formschema.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

class TestFinanceForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registeredFormsMatchTheSchema() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture setup(server);
        WindowRegistry registry;
        finance::registerWindows(registry);
        QCOMPARE(registry.recordEditorCodes(), QList<int>({6028, 6031, 6063, 6073, 6079, 6099}));
        QCOMPARE(testkit::recordFormFaults(server, setup.dm(), registry), QString());
    }
};

ORDIX_TEST(TestFinanceForms)
#include "test_financeforms.moc"
