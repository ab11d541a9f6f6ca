#include <QTest>
#include <QTreeWidget>
#include "clientfixture.h"
#include "dialogs.h"
#include "import/tfmexldatainport.h"
#include "sheetfixture.h"
#include "testregistry.h"
#include "testserver.h"
class TestZzShot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shot() {
        if (qEnvironmentVariableIsEmpty("ORDIX_SHOT")) QSKIP("manual");
        testkit::TestServer::Options o;
        o.fixtureSql = {QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sPhone) VALUES (501, '0001', '所有客户', '甲公司', '111')")};
        testkit::TestServer server(o);
        QVERIFY(server.start());
        testkit::ClientFixture c(server);
        c.dm().CurrentUserName = QStringLiteral("admin");
        ui::DialogRecorder boxes;
        TFmExlDataInport w(c.dm(), QStringLiteral("tlcustomercom"), QStringLiteral("客户单位"), 6511, 6061, 6061);
        const QString path = c.folder().path() + QStringLiteral("/s.xlsx");
        sheetfixture::writeBook(path, [&](lxw_workbook*, lxw_worksheet* s) {
            for (int i = 0; i < w.engine().columns.size(); ++i)
                worksheet_write_string(s, 0, i, w.engine().columns.at(i).caption.toUtf8().constData(), nullptr);
            worksheet_write_string(s, 1, 0, "甲公司", nullptr);
            worksheet_write_string(s, 1, 2, "王五", nullptr);
            worksheet_write_string(s, 1, 3, "0571-8888", nullptr);
            worksheet_write_string(s, 2, 0, "新公司", nullptr);
        });
        w.setWorkbook(path);
        w.scan();
        w.runImport();
        w.show();
        QTest::qWait(8000);
    }
};
ORDIX_TEST(TestZzShot)
#include "test_zzshot.moc"
