// Every form of the contracts library against a fresh schema: its columns exist and each widget name
// is used once.
#include <QTest>

#include "clientfixture.h"
#include "contracts.h"
#include "formschema.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

class TestContractForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registeredFormsMatchTheSchema() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture setup(server);
        WindowRegistry registry;
        contracts::registerWindows(registry);
        QCOMPARE(registry.recordEditorCodes(),
                 QList<int>({7001, 7005, 7006, 7007, 7013, 7014, 7015, 7017, 7018, 7019, 7020}));
        QCOMPARE(testkit::recordFormFaults(server, setup.dm(), registry), QString());
    }
};

ORDIX_TEST(TestContractForms)
#include "test_contractforms.moc"
