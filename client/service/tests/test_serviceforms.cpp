// Every form of the service library against a fresh schema: its columns exist and each widget name
// is used once.
#include <QTest>

#include "clientfixture.h"
#include "formschema.h"
#include "registry/windowregistry.h"
#include "service.h"
#include "testregistry.h"
#include "testserver.h"

class TestServiceForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registeredFormsMatchTheSchema() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture setup(server);
        WindowRegistry registry;
        service::registerWindows(registry);
        QCOMPARE(registry.recordEditorCodes(), QList<int>({6012, 6022, 6023, 6054, 6056}));
        QCOMPARE(testkit::recordFormFaults(server, setup.dm(), registry), QString());
    }
};

ORDIX_TEST(TestServiceForms)
#include "test_serviceforms.moc"
