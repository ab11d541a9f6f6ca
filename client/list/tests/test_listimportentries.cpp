// The list window's two import entries: "导入Excel" in the Excel menu and "相关联系人Excel导入" in
// the tools menu, reached from the menus of a customer list and run through the real wizard.
#include <QAction>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "import/tfmexldatainport.h"
#include "listwindowfixture.h"
#include "sheets/sheetwriter.h"
#include "tempdatafolder.h"
#include "testregistry.h"
#include "testserver.h"

using listtest::loginAs;
using listtest::openWindow;
using listtest::rights;
using listtest::rightsRow;
using listtest::Today;

namespace {

// A workbook of one customer, its header the wizard's captions, dated today.
bool writeCustomers(const QString& path, TFmExlDataInport& wizard, const QString& name) {
    sheets::SheetWriter sheet(path);
    if (!sheet.begin()) return false;
    const auto& columns = wizard.engine().columns;
    for (int c = 0; c < columns.size(); ++c) {
        sheet.writeText(0, c, columns.at(c).caption);
        if (columns.at(c).upperName == u"SNAME") sheet.writeText(1, c, name);
        if (columns.at(c).upperName == u"DDATE") sheet.writeText(1, c, Today.toString(Qt::ISODate));
    }
    return sheet.commit();
}

}  // namespace

class TestListImportEntries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importEntries() {
        testkit::TestServer::Options o;
        // Group 7 may not import customers; group 8 may (position 9), and may import contacts.
        o.fixtureSql = {rightsRow(7, 6061, rights({10})), rightsRow(8, 6061, rights({9})),
                        rightsRow(7, 6025, rights({9}))};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        TDM& dm = f.dm();
        testkit::TempDataFolder dir;
        int opened = 0;
        QString title;
        QString importName;
        dm.dispatcher().runModal = [&](QDialog& d) {
            ++opened;
            auto& wizard = static_cast<TFmExlDataInport&>(d);
            title = wizard.windowTitle();
            if (importName.isEmpty()) return;  // cancelled
            const QString path = dir.path() + QStringLiteral("/customers.xlsx");
            QVERIFY(writeCustomers(path, wizard, importName));
            QVERIFY(wizard.setWorkbook(path));
            wizard.scan();
            wizard.runImport();
        };

        // The entries by module.
        loginAs(dm, QStringLiteral("zhao"), 7);
        ui::DialogRecorder recorder;
        auto sales = openWindow(dm, 6025);
        sales->show();
        QVERIFY(!sales->action(QStringLiteral("MMN_PE_Inport"))->isVisible());
        QVERIFY(!sales->action(QStringLiteral("PMN_T_ComLmInport"))->isVisible());

        // Without position 9 a user is refused, and nothing opens.
        auto w = openWindow(dm, 6061);
        w->show();
        QAction* records = w->action(QStringLiteral("MMN_PE_Inport"));
        QAction* contacts = w->action(QStringLiteral("PMN_T_ComLmInport"));
        QVERIFY(records->isVisible());
        QVERIFY(contacts->isVisible());
        QCOMPARE(records->text(), QStringLiteral("导入Excel"));
        QCOMPARE(contacts->text(), QStringLiteral("相关联系人Excel导入"));
        records->trigger();
        QCOMPARE(opened, 0);
        QCOMPARE(recorder.lastId(), QStringLiteral("import.noRight"));
        QVERIFY(recorder.lastText().startsWith(QStringLiteral("您没有被授予【导入】记录的权限")));

        // The administrator passes "导入Excel"; the records written, the list shows today's records.
        loginAs(dm, QStringLiteral("Admin"), 7);
        auto admin = openWindow(dm, 6061);
        admin->show();
        QCOMPARE(admin->searchMode(), 3);
        QCOMPARE(admin->state().dateColumn, QStringLiteral("DRESERVE1"));  // today's due customers
        importName = QStringLiteral("导入的客户");
        admin->action(QStringLiteral("MMN_PE_Inport"))->trigger();
        QCOMPARE(opened, 1);
        QVERIFY(title.startsWith(QStringLiteral("客户单位")));
        QCOMPARE(server.sql(QStringLiteral("SELECT count(*) FROM tlcustomercom WHERE sName='导入的客户'"))
                     .value(0, 0)
                     .toInt(),
                 1);
        QCOMPARE(admin->searchMode(), 3);
        QCOMPARE(admin->state().dateColumn, QStringLiteral("DDATE"));
        QCOMPARE(admin->rangeBegin(), Today);
        QCOMPARE(admin->rangeEnd(), Today);
        QCOMPARE(admin->LV_Main->topLevelItemCount(), 1);
        QCOMPARE(admin->LV_Main->topLevelItem(0)->text(0), QStringLiteral("导入的客户"));

        // The contacts import tests everyone, the administrator too.
        recorder.clear();
        admin->action(QStringLiteral("PMN_T_ComLmInport"))->trigger();
        QCOMPARE(opened, 1);
        QCOMPARE(recorder.lastId(), QStringLiteral("import.noRight"));

        // With position 9 it opens the contacts wizard; a cancelled import leaves the list as it was.
        loginAs(dm, QStringLiteral("qian"), 8);
        auto importer = openWindow(dm, 6061);
        importer->show();
        const int loads = importer->loads();
        importName.clear();
        importer->action(QStringLiteral("PMN_T_ComLmInport"))->trigger();
        QCOMPARE(opened, 2);
        QVERIFY(title.startsWith(QStringLiteral("客户联系人")));
        QCOMPARE(importer->loads(), loads);
        importer->action(QStringLiteral("MMN_PE_Inport"))->trigger();
        QCOMPARE(opened, 3);
        QCOMPARE(importer->loads(), loads);
        QCOMPARE(importer->state().dateColumn, QStringLiteral("DRESERVE1"));
    }
};

ORDIX_TEST(TestListImportEntries)
#include "test_listimportentries.moc"
