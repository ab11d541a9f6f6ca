// Every form of the products library against a fresh schema: its columns exist and each widget
// name is used once; and the record-editor opener reaches the product form.
#include <QTest>

#include "clientfixture.h"
#include "formschema.h"
#include "products.h"
#include "registry/formservices.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditproductinfo.h"
#include "tfmedittlexpopromang.h"

class TestProductForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registeredFormsMatchTheSchema() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture setup(server);
        WindowRegistry registry;
        products::registerWindows(registry);
        QCOMPARE(registry.recordEditorCodes(), QList<int>({6071, 6072, 6085, 6096, 6098, 7003}));
        QCOMPARE(registry.recordEditor(6072)->treeTypeId, 6541);
        QCOMPARE(registry.recordEditor(7003)->treeTypeId, 7003);
        QCOMPARE(testkit::recordFormFaults(server, setup.dm(), registry), QString());
    }

    void recordEditorOpensTheProductForm() {
        testkit::TestServer::Options o;
        o.demo = true;
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture setup(server);
        TDM& dm = setup.dm();
        installFormServices(dm);
        products::registerWindows(dm.windows());
        QString shownName;
        qint64 shownId = 0;
        dm.recordOpener().runForm = [&](RecordForm& form) {
            QVERIFY(qobject_cast<TFmEditproductinfo*>(&form));
            form.show();
            shownId = form.recordTag();
            shownName = form.value(u"sName").toString();
        };
        dm.OpenRecordEditor(0, 1, QStringLiteral("admin"), 7003, 7003, 3, QString(), QString(25, u'1'), 0);
        QCOMPARE(shownId, 3);
        QCOMPARE(shownName, QStringLiteral("会议桌"));

        // A new stock-out voucher opened from a sale bill takes the bill; its kind and categories are
        // the table code's.
        TFmEdittlExpoPromang* voucher = nullptr;
        qint64 bill = 0;
        int categories = 0;
        dm.recordOpener().runForm = [&](RecordForm& form) {
            voucher = qobject_cast<TFmEdittlExpoPromang*>(&form);
            QVERIFY(voucher);
            form.show();
            bill = voucher->SaleBillId;
            categories = voucher->CategoryType;
            shownName = voucher->Edt_sNo->text();
        };
        dm.OpenRecordEditor(1, 1, QStringLiteral("admin"), 6072, 6072, 0, QString(), QString(25, u'1'), 6025);
        QCOMPARE(bill, qint64(1));
        QCOMPARE(categories, 6541);
        QVERIFY2(shownName.startsWith(QStringLiteral("CK-")), qPrintable(shownName));
    }
};

ORDIX_TEST(TestProductForms)
#include "test_productforms.moc"
