// The list window on a server whose database file was damaged while it ran: every view tells the
// user the data could not be read (not that a save failed) and keeps the rows it showed, marked as
// not refreshed, never passing an empty list off as no records; the DB grid tells of a page it
// cannot read as the user scrolls.
#include <QHeaderView>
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

namespace {

// Customers due today, the list's first selection, more than the DB grid reads at once; their
// table spans pages, so its root page is read by every statement of the list.
testkit::TestServer::Options dueCustomers() {
    testkit::TestServer::Options o;
    o.fixtureSql = {
        rightsRow(7, 6061, rights({10})),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                       "INSERT INTO tlcustomercom (iID, sSortNo, sName, sAddress, dReserve1) "
                       "SELECT i, '0001', printf('客户%03d', i), printf('%0200d', i), %1 FROM n")
            .arg(listtest::dayNumber(listtest::Today))};
    return o;
}

}  // namespace

class TestListDamage : public QObject {
    Q_OBJECT
    // A fresh server for each case: the damage stays in its file.
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

    // The customer list in a view, loaded before the damage: no box yet.
    std::unique_ptr<TFmMyFormModal_f2> loadedList(int view, const ui::DialogRecorder& recorder) {
        auto w = openWindow(m_client->dm(), 6061);
        if (!w) return w;
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
        w->Nb_Main->setCurrentIndex(view);
        QTest::mouseClick(w->TBtn_ReFresh, Qt::LeftButton);
        if (!recorder.ids().isEmpty()) return nullptr;
        return w;
    }

private Q_SLOTS:
    void init() {
        m_server = std::make_unique<testkit::TestServer>(dueCustomers());
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        loginAs(m_client->dm(), QStringLiteral("zhao"), 7);
    }
    void cleanup() {
        m_client.reset();
        m_server.reset();
    }

    void damageMetAtARefreshIsTold_data() {
        QTest::addColumn<int>("view");
        QTest::newRow("DB grid") << 0;
        QTest::newRow("string grid") << 1;
        QTest::newRow("list view") << 2;
    }
    void damageMetAtARefreshIsTold() {
        QFETCH(int, view);
        ui::DialogRecorder recorder;
        const auto w = loadedList(view, recorder);
        QVERIFY(w);
        const auto rows = [&] {
            return view == 0   ? w->gridModel().rowCount()
                   : view == 1 ? w->SG_Main->rowCount()
                               : w->LV_Main->topLevelItemCount();
        };
        const int before = rows();
        QVERIFY(before > 0);

        QVERIFY(m_server->damageTable(QStringLiteral("tlcustomercom")));
        QTest::mouseClick(w->TBtn_ReFresh, Qt::LeftButton);
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("client.query.storageUnreadable")});
        QCOMPARE(rows(), before);
        QCOMPARE(w->SB_Panels[1]->text(), QStringLiteral("列表未刷新"));
        QVERIFY(w->Lbl_NotRefreshed->isVisible());
    }

    // The DB grid reads its rows a page at a time as it shows them: a title click sorts by the
    // server and reads the first page again, and a page the damage keeps from it is told once the
    // grid has painted, not left as blank rows.
    void damageMetSortingTheDbGridIsTold() {
        ui::DialogRecorder recorder;
        const auto w = loadedList(0, recorder);
        QVERIFY(w);
        QCOMPARE(w->gridModel().rowCount(), 600);

        QVERIFY(m_server->damageTable(QStringLiteral("tlcustomercom")));
        const QHeaderView* header = w->DB_Main->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QTRY_COMPARE(recorder.ids(), QStringList{QStringLiteral("client.query.storageUnreadable")});
        // Painting the blank rows again reads nothing more into a second box.
        w->DB_Main->viewport()->repaint();
        QTest::qWait(50);
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("client.query.storageUnreadable")});
    }
};

ORDIX_TEST(TestListDamage)
#include "test_listdamage.moc"
