// Paged loads on a real server: the count taken count-only, the page asked with a skip so only its
// rows travel, the labels from the counts, the stored statements of mode 1, the heat analysis
// without a count, and the two failures with their messages.
#include <QRegularExpression>
#include <QTest>

#include "dialogs.h"
#include "listmessages.h"
#include "listpaging.h"
#include "liststatement.h"
#include "pagedload.h"
#include "query/connectionpool.h"
#include "query/tclientquery.h"
#include "serverhost.h"
#include "testregistry.h"
#include "testserver.h"

using list::ListPaging;
using list::ListSelection;
using list::ListStatement;
using list::ListStatementState;
using list::PagedLoadResult;

namespace {

// 137 customers: odd ids in category 0102, even ids in 0201; the last contact of ids 1 to 10 long
// ago, of the others recent.
testkit::TestServer::Options customers137() {
    testkit::TestServer::Options o;
    o.fixtureSql = {
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 137) "
                       "INSERT INTO tlcustomercom (iID, sSortNo, sName, dReserve2) "
                       "SELECT i, CASE WHEN i % 2 = 1 THEN '0102' ELSE '0201' END, 'c' || i, "
                       "CASE WHEN i <= 10 THEN 45000 ELSE 46000 END FROM n")};
    return o;
}

ListStatementState customerState() {
    ListStatementState s;
    s.selectList = QStringLiteral(" IID,SNAME ");
    s.tableName = QStringLiteral("tlcustomercom");
    s.orderColumn = QStringLiteral("iID");
    s.baseModuleCode = 6061;
    return s;
}

template <typename Rows>  // a Dataset or DatasetCells
QList<qint64> ids(const Rows& rows) {
    QList<qint64> out;
    for (qsizetype r = 0; r < rows.rowCount(); ++r) out << rows.value(r, u"iID").toLongLong();
    return out;
}

QList<qint64> range(qint64 from, qint64 to) {  // from down or up to `to`, both included
    QList<qint64> out;
    for (qint64 i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) out << i;
    return out;
}

}  // namespace

class TestPagedLoad : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<ConnectionPool> pool;

private Q_SLOTS:
    void initTestCase() {
        server = std::make_unique<testkit::TestServer>(customers137());
        QVERIFY2(server->start(), qPrintable(server->error()));
        pool = std::make_unique<ConnectionPool>();
        pool->setServer(QStringLiteral("127.0.0.1"), server->port());
        pool->setToken(server->token());
    }
    void cleanupTestCase() {
        pool.reset();
        server.reset();
    }

    void firstLoadShowsTheLastPageThenFirst() {
        TClientQuery ListQuery(*pool);
        ListPaging paging;
        const ListStatement st(customerState(), ListSelection::allCategories());
        PagedLoadResult r = list::loadPagedList(ListQuery, st, paging, 0);
        QVERIFY(r.ok());
        QCOMPARE(paging.pageEnd, 150);
        QCOMPARE(r.counted, 137);
        QCOMPARE(r.returned, 137);
        QCOMPARE(ids(r.page), range(37, 1));  // rows 101 to 137 of newest first: the oldest 37
        QCOMPARE(r.labelText, QStringLiteral("第100-137条 [共137条]"));
        QCOMPARE(r.countText, QStringLiteral("137条"));
        QCOMPARE(paging.total, 137);
        QVERIFY(!paging.nextEnabled);
        QVERIFY(!ListQuery.Active());

        QVERIFY(paging.before(list::PagingButton::First));
        r = list::loadPagedList(ListQuery, st, paging, 0);
        paging.after(list::PagingButton::First);
        QCOMPARE(ids(r.page), range(137, 88));
        QCOMPARE(r.labelText, QStringLiteral("第0-50条 [共137条]"));
        QVERIFY(paging.nextEnabled);

        QVERIFY(paging.before(list::PagingButton::Next));
        r = list::loadPagedList(ListQuery, st, paging, 0);
        QCOMPARE(ids(r.page), range(87, 38));
        QCOMPARE(r.labelText, QStringLiteral("第50-100条 [共137条]"));
    }

    void aSkippedPageCarriesOnlyItsRowsAndTheFullCount() {
        TClientQuery q(*pool);
        q.SQL = ListStatement(customerState(), ListSelection::allCategories()).pageStatement(150);
        q.Open(100);
        QCOMPARE(q.RecordCount(), 37);
        QCOMPARE(q.StatementRows(), 137);
        QCOMPARE(q.field(u"iID").asInteger(), 37);
        q.Close();
        q.SQL = QStringLiteral("SELECT iID FROM tlcustomercom ORDER BY iID");  // skipped by SQLite itself
        q.Open(130);
        QCOMPARE(q.RecordCount(), 7);
        QCOMPARE(q.StatementRows(), 137);
        q.Close();
        q.Open(0);
        QCOMPARE(q.StatementRows(), -1);
        QCOMPARE(q.CountRows(), 137);
    }

    void grantedCategoryOnly() {
        TClientQuery ListQuery(*pool);
        ListPaging paging;
        ListStatementState s = customerState();
        s.grantedSortNo = QStringLiteral("0102");
        const PagedLoadResult r =
            list::loadPagedList(ListQuery, ListStatement(s, ListSelection::allCategories()), paging, 0);
        QCOMPARE(r.counted, 69);
        QCOMPARE(r.labelText, QStringLiteral("第50-69条 [共69条]"));
        for (qint64 id : ids(r.page)) QCOMPARE(id % 2, 1);
        s.grantedSortNo = QStringLiteral("XTenjMLKtlidl03");  // the grant's category is gone
        paging.startSelection();
        const PagedLoadResult none =
            list::loadPagedList(ListQuery, ListStatement(s, ListSelection::allCategories()), paging, 0);
        QCOMPARE(none.labelText, QStringLiteral("第0-0条 [共0条]"));
        QCOMPARE(none.page.rowCount(), 0);
        QVERIFY(!paging.nextEnabled);
        QVERIFY(!paging.lastEnabled);
    }

    void searchesWithQuotesAndWildcardsFindTheirText() {
        TClientQuery ListQuery(*pool);
        ListPaging paging;
        const auto count = [&](const QString& text, bool fuzzy) {
            paging.startSelection();
            const PagedLoadResult r = list::loadPagedList(
                ListQuery,
                ListStatement(customerState(), ListSelection::search(QStringLiteral("sName"), text, fuzzy)),
                paging, 0);
            return r.ok() ? r.counted : -1;
        };
        QCOMPARE(count(QStringLiteral("c13"), true), 9);  // c13 and c130 to c137
        QCOMPARE(count(QStringLiteral("c13"), false), 1);
        QCOMPARE(count(QStringLiteral("c'1"), true), 0);
        QCOMPARE(count(QStringLiteral("c%"), true), 0);
        QCOMPARE(count(QStringLiteral("ORDER"), true), 0);
    }

    void storedStatementPagesToItsLastRows() {
        TClientQuery ListQuery(*pool);
        ListPaging paging;
        ListStatementState s = customerState();
        s.filterMode = 1;
        s.filterText = QStringLiteral("SELECT iID, sName FROM tlcustomercom WHERE (iID>0)");
        const PagedLoadResult r = list::loadPagedList(
            ListQuery, ListStatement(s, ListSelection::category(QStringLiteral("sSortNo"), QString())),
            paging, 1);
        QVERIFY(r.ok());
        QCOMPARE(r.counted, 137);
        QCOMPARE(ids(r.page), range(101, 137));
    }

    // The label and the page follow the rows shown: a page past the selection's end (it shrank, or
    // a failed "下页" moved the page before) shows the last rows and names their page; a new page
    // size keeps the first row shown.
    void thePageFollowsTheRowsShown_data() {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("pageEnd");
        QTest::addColumn<int>("newPageSize");  // 0: unchanged
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("firstId");
        QTest::addColumn<int>("rows");
        QTest::newRow("page past the end") << 50 << 300 << 0 << "第100-137条 [共137条]" << qint64(37) << 37;
        QTest::newRow("one page past the end")
            << 50 << 200 << 0 << "第100-137条 [共137条]" << qint64(37) << 37;
        QTest::newRow("the last page") << 50 << 150 << 0 << "第100-137条 [共137条]" << qint64(37) << 37;
        QTest::newRow("50 to 100 on the first page")
            << 50 << 50 << 100 << "第0-100条 [共137条]" << qint64(137) << 100;
        QTest::newRow("50 to 100 on the second page")
            << 50 << 100 << 100 << "第0-100条 [共137条]" << qint64(137) << 100;
        QTest::newRow("50 to 30 on the second page")
            << 50 << 100 << 30 << "第30-60条 [共137条]" << qint64(107) << 30;
        QTest::newRow("100 to 50 on the second page")
            << 100 << 200 << 50 << "第100-137条 [共137条]" << qint64(37) << 37;
    }
    void thePageFollowsTheRowsShown() {
        QFETCH(int, pageSize);
        QFETCH(int, pageEnd);
        QFETCH(int, newPageSize);
        QFETCH(QString, label);
        QFETCH(qint64, firstId);
        QFETCH(int, rows);
        TClientQuery ListQuery(*pool);
        ListPaging paging;
        paging.lastRequest = 0;
        paging.pageSize = pageSize;
        paging.pageEnd = pageEnd;
        if (newPageSize > 0) paging.setPageSize(newPageSize);
        const ListStatement st(customerState(), ListSelection::allCategories());
        const PagedLoadResult r = list::loadPagedList(ListQuery, st, paging, 0);
        QVERIFY(r.ok());
        QCOMPARE(r.labelText, label);
        QCOMPARE(r.page.rowCount(), rows);
        QCOMPARE(ids(r.page).value(0), firstId);
        // "上页" goes to the page before the one shown.
        if (paging.before(list::PagingButton::Previous)) {
            const int shownFrom = paging.pageEnd;
            const PagedLoadResult back = list::loadPagedList(ListQuery, st, paging, 0);
            QCOMPARE(back.page.rowCount(), paging.pageSize);
            QCOMPARE(back.labelText,
                     QStringLiteral("第%1-%2条 [共137条]").arg(shownFrom - paging.pageSize).arg(shownFrom));
        }
    }

    void heatTakesNoCount() {
        TClientQuery ListQuery(*pool);
        ListPaging paging;
        ListStatementState s = customerState();
        s.heat = true;
        s.heatCutoff = QDate(2024, 1, 1);  // day 45000 is 2023-03-15, 46000 is 2025-12-09
        const PagedLoadResult r =
            list::loadPagedList(ListQuery, ListStatement(s, ListSelection::allCategories()), paging, 0);
        QVERIFY(!r.countTaken);
        QCOMPARE(r.countText, QStringLiteral("条"));
        QCOMPARE(paging.pageEnd, 50);  // the last-page request goes to the first page
        QCOMPARE(ids(r.page), range(10, 1));
        QCOMPARE(r.labelText, QStringLiteral("第0-10条 [共条]"));
    }

    void failures() {
        TClientQuery ListQuery(*pool);
        ListPaging paging;
        ui::DialogRecorder recorder;
        ListStatementState s = customerState();
        s.tableName = QStringLiteral("noSuchTable");
        // The first statement's failure is logged, never shown: SQLite's English is not for users.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("first statement failed:.*noSuchTable")));
        PagedLoadResult r =
            list::loadPagedList(ListQuery, ListStatement(s, ListSelection::allCategories()), paging, 0);
        QCOMPARE(r.outcome, PagedLoadResult::Outcome::FirstFailed);
        QCOMPARE(recorder.entries().size(), 0);
        QVERIFY(!ListQuery.Active());

        s = customerState();
        s.selectList = QStringLiteral(" IID,SNOSUCHCOLUMN ");  // the count runs, the page fails
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("page statement failed:")));
        r = list::loadPagedList(ListQuery, ListStatement(s, ListSelection::allCategories()), paging, 0);
        QCOMPARE(r.outcome, PagedLoadResult::Outcome::PageFailed);
        QCOMPARE(recorder.lastId(), QLatin1StringView(list::msg::ListPageFailed.id));
        QVERIFY(!ListQuery.Active());

        QVERIFY(!list::relatedCategoryReady(true, false));
        QCOMPARE(recorder.lastId(), QLatin1StringView(list::msg::ListPickCategoryFirst.id));
        QVERIFY(list::relatedCategoryReady(true, true));
        QVERIFY(list::relatedCategoryReady(false, false));
    }

    // Last: it ends the session. A restore ended it: the list says so, not nothing, and shows
    // no rows of its own.
    void anEndedSessionIsTold() {
        TClientQuery ListQuery(*pool);
        ListPaging paging;
        ui::DialogRecorder recorder;
        QMetaObject::invokeMethod(
            server->host(), [host = server->host()] { host->endAllSessions(); },
            Qt::BlockingQueuedConnection);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("first statement failed:")));
        const PagedLoadResult r = list::loadPagedList(
            ListQuery, ListStatement(customerState(), ListSelection::allCategories()), paging, 0);
        QCOMPARE(r.outcome, PagedLoadResult::Outcome::FirstFailed);
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("client.query.sessionEnded")});
    }
};

ORDIX_TEST(TestPagedLoad)
#include "test_pagedload.moc"
