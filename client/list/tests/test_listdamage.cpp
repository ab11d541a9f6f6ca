// The list window on a server whose database file was damaged while it ran: every view tells the
// user the storage failed and keeps the rows it showed, marked as not refreshed, never passing an
// empty list off as no records.
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "listgridmodel.h"
#include "listwindowfixture.h"
#include "testregistry.h"
#include "testserver.h"

using listtest::loginAs;
using listtest::openWindow;
using listtest::rights;
using listtest::rightsRow;

class TestListDamage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Customers due today, the list's first selection; their table spans pages, so its root page
    // is read by every page of the list.
    void damageMetAtARefreshIsTold_data() {
        QTest::addColumn<int>("view");
        QTest::newRow("DB grid") << 0;
        QTest::newRow("string grid") << 1;
        QTest::newRow("list view") << 2;
    }
    void damageMetAtARefreshIsTold() {
        QFETCH(int, view);
        testkit::TestServer::Options o;
        o.fixtureSql = {
            rightsRow(7, 6061, rights({10})),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                           "INSERT INTO tlcustomercom (iID, sSortNo, sName, sAddress, dReserve1) "
                           "SELECT i, '0001', printf('客户%03d', i), printf('%0200d', i), %1 FROM n")
                .arg(listtest::dayNumber(listtest::Today))};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        loginAs(client.dm(), QStringLiteral("zhao"), 7);

        ui::DialogRecorder recorder;
        auto w = openWindow(client.dm(), 6061);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Nb_Main->setCurrentIndex(view);
        QTest::mouseClick(w->TBtn_ReFresh, Qt::LeftButton);
        const auto rows = [&] {
            return view == 0   ? w->gridModel().rowCount()
                   : view == 1 ? w->SG_Main->rowCount()
                               : w->LV_Main->topLevelItemCount();
        };
        const int before = rows();
        QVERIFY(before > 0);
        QCOMPARE(recorder.ids(), QStringList());

        QVERIFY(server.damageTable(QStringLiteral("tlcustomercom")));
        QTest::mouseClick(w->TBtn_ReFresh, Qt::LeftButton);
        // The DB grid reads its page as it paints, and tells of a failed read after the paint.
        QTRY_COMPARE(recorder.ids(), QStringList{QStringLiteral("client.query.storageFailed")});
        QCOMPARE(rows(), before);
        QCOMPARE(w->SB_Panels[1]->text(), QStringLiteral("列表未刷新"));
        QVERIFY(w->Lbl_NotRefreshed->isVisible());
    }
};

ORDIX_TEST(TestListDamage)
#include "test_listdamage.moc"
