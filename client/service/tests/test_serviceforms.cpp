// Every form of the service library against a fresh schema: its columns exist and each widget name
// is used once.
#include <QTest>

#include "clientfixture.h"
#include "registry/formcheck.h"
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
        QCOMPARE(registry.recordEditorCodes(), QList<int>({6012}));
        auto columnsOf = [&server](const QString& table) {
            QStringList columns;
            const Dataset d =
                server.sql(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
            for (qsizetype r = 0; r < d.rowCount(); ++r) columns << d.value(r, 0).toString();
            return columns;
        };
        QCOMPARE(FormCheck::recordForms(setup.dm(), registry, columnsOf).join(u'\n'), QString());
    }
};

ORDIX_TEST(TestServiceForms)
#include "test_serviceforms.moc"
