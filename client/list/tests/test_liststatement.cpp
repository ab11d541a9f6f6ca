// The list statements byte for byte from the window's state: the pieces, the three statements of
// filter mode 0, the stored statement of mode 1, the title sort and the heat caption; then the
// paging arithmetic with its labels and buttons.
#include <QTest>

#include "listmodulefacts.h"
#include "listpaging.h"
#include "liststate.h"
#include "liststatement.h"
#include "registry/moduletraits.h"
#include "testregistry.h"

using list::ListPaging;
using list::ListSelection;
using list::ListStatement;
using list::ListStatementState;
using list::PagingButton;

Q_DECLARE_METATYPE(ListStatementState)
Q_DECLARE_METATYPE(ListSelection)
Q_DECLARE_METATYPE(list::ListState)

namespace {

ListStatementState customerListState() {
    ListStatementState s;
    s.selectList = QStringLiteral(" IID,SNAME ");
    s.tableName = QStringLiteral("tlcustomercom");
    s.orderColumn = QStringLiteral("iID");
    s.baseModuleCode = 6061;
    s.followUpRange = listtest::moduleFacts().list(6061).followUpRange;
    return s;
}

list::ListSource customerSource() {
    list::ListSource s;
    s.selectList = QStringLiteral(" IID,SNAME ");
    s.tableName = QStringLiteral("tlcustomercom");
    s.orderColumn = QStringLiteral("iID");
    s.baseModuleCode = 6061;
    s.followUpRange = listtest::moduleFacts().list(6061).followUpRange;
    return s;
}

}  // namespace

class TestListStatement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statements_data() {
        QTest::addColumn<ListStatementState>("state");
        QTest::addColumn<ListSelection>("selection");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("page150");

        const ListSelection node = ListSelection::category(QStringLiteral("sSortNo"), QStringLiteral("0102"));
        QTest::newRow("category node")
            << customerListState() << node
            << "SELECT  IID,SNAME  FROM tlcustomercom WHERE (sSortNo LIKE '0102%')  ORDER BY iID DESC"
            << "SELECT iID FROM tlcustomercom WHERE (sSortNo LIKE '0102%')  GROUP BY iID"
            << "SELECT TOP 150  IID,SNAME  FROM tlcustomercom WHERE (sSortNo LIKE '0102%')  ORDER BY iID "
               "DESC";

        ListStatementState granted = customerListState();
        granted.grantedSortNo = QStringLiteral("0102");
        granted.filterText = QStringLiteral(" (sEmSale='B') ");
        granted.combinedCondition = QStringLiteral("(sCity='杭州')");
        QTest::newRow("granted 0102 with a condition and the combined query")
            << granted << ListSelection::allCategories()
            << "SELECT  IID,SNAME  FROM tlcustomercom WHERE (sSortNo LIKE '%%')  AND (sSortNo LIKE '0102%') "
               "AND  "
               "(sEmSale='B')  AND (sCity='杭州') ORDER BY iID DESC"
            << "SELECT iID FROM tlcustomercom WHERE (sSortNo LIKE '%%')  AND (sSortNo LIKE '0102%') AND  "
               "(sEmSale='B')  AND (sCity='杭州') GROUP BY iID"
            << "SELECT TOP 150  IID,SNAME  FROM tlcustomercom WHERE (sSortNo LIKE '%%')  AND (sSortNo LIKE "
               "'0102%') AND  (sEmSale='B')  AND (sCity='杭州') ORDER BY iID DESC";

        ListStatementState range = customerListState();
        range.dateRange = true;
        range.dateColumn = QStringLiteral("DRESERVE1");
        range.rangeBegin = QDate(2025, 3, 1);
        range.rangeEnd = QDate(2025, 3, 31);
        range.relatedCategory = true;
        range.relatedCode = QStringLiteral("01");
        QTest::newRow("follow-up range of a company list, related category")
            << range << ListSelection::allCategories()
            << "SELECT  IID,SNAME  FROM tlcustomercom WHERE (sSortNo LIKE '%%')  AND "
               "(DRESERVE1>=#2025-03-01#) AND "
               "(DRESERVE1<#2025-04-01#) AND ((dReserve2<DRESERVE1) OR (dReserve2 is null)) AND (sSortNo "
               "LIKE "
               "'01%') ORDER BY iID DESC"
            << "SELECT iID FROM tlcustomercom WHERE (sSortNo LIKE '%%')  AND (DRESERVE1>=#2025-03-01#) AND "
               "(DRESERVE1<#2025-04-01#) AND ((dReserve2<DRESERVE1) OR (dReserve2 is null)) AND (sSortNo "
               "LIKE "
               "'01%') GROUP BY iID"
            << "SELECT TOP 150  IID,SNAME  FROM tlcustomercom WHERE (sSortNo LIKE '%%')  AND "
               "(DRESERVE1>=#2025-03-01#) AND (DRESERVE1<#2025-04-01#) AND ((dReserve2<DRESERVE1) OR "
               "(dReserve2 "
               "is null)) AND (sSortNo LIKE '01%') ORDER BY iID DESC";

        ListStatementState contacts = customerListState();
        contacts.tableName = QStringLiteral("tlsalebusin");
        contacts.baseModuleCode = 6019;
        contacts.followUpRange = listtest::moduleFacts().list(6019).followUpRange;
        contacts.recordDateColumn = QString::fromLatin1(listtest::moduleFacts().list(6019).rangeDateColumn);
        contacts.dateRange = true;
        contacts.rangeBegin = contacts.rangeEnd = QDate(2025, 12, 31);
        QTest::newRow("contact records range over dBegDate")
            << contacts << ListSelection::allCategories()
            << "SELECT  IID,SNAME  FROM tlsalebusin WHERE (sSortNo LIKE '%%')  AND (dBegDate>=#2025-12-31#) "
               "AND "
               "(dBegDate<#2026-01-01#) ORDER BY iID DESC"
            << "SELECT iID FROM tlsalebusin WHERE (sSortNo LIKE '%%')  AND (dBegDate>=#2025-12-31#) AND "
               "(dBegDate<#2026-01-01#) GROUP BY iID"
            << "SELECT TOP 150  IID,SNAME  FROM tlsalebusin WHERE (sSortNo LIKE '%%')  AND "
               "(dBegDate>=#2025-12-31#) AND (dBegDate<#2026-01-01#) ORDER BY iID DESC";

        ListStatementState heat = customerListState();
        heat.heat = true;
        heat.heatCutoff = QDate(2024, 12, 7);
        QTest::newRow("heat")
            << heat << ListSelection::value(QStringLiteral("sOringal"), QStringLiteral("展会"))
            << "SELECT  IID,SNAME  FROM tlcustomercom WHERE (sOringal LIKE '展会')  AND "
               "(DRESERVE2<=#2024-12-07# OR "
               "DRESERVE2 IS null) ORDER BY iID DESC"
            << "SELECT iID FROM tlcustomercom WHERE (sOringal LIKE '展会')  AND (DRESERVE2<=#2024-12-07# OR "
               "DRESERVE2 IS null) GROUP BY iID"
            << "SELECT TOP 150  IID,SNAME  FROM tlcustomercom WHERE (sOringal LIKE '展会')  AND "
               "(DRESERVE2<=#2024-12-07# OR DRESERVE2 IS null) ORDER BY iID DESC";

        QTest::newRow("search with a quote")
            << customerListState()
            << ListSelection::search(QStringLiteral("sName"), QStringLiteral("O'Brien"), true)
            << "SELECT  IID,SNAME  FROM tlcustomercom WHERE (sName LIKE '%O''Brien%')  ORDER BY iID DESC"
            << "SELECT iID FROM tlcustomercom WHERE (sName LIKE '%O''Brien%')  GROUP BY iID"
            << "SELECT TOP 150  IID,SNAME  FROM tlcustomercom WHERE (sName LIKE '%O''Brien%')  ORDER BY iID "
               "DESC";
        QTest::newRow("search with a percent sign, exact")
            << customerListState()
            << ListSelection::search(QStringLiteral("sName"), QStringLiteral("50%"), false)
            << "SELECT  IID,SNAME  FROM tlcustomercom WHERE (sName LIKE '50\\%' ESCAPE '\\')  ORDER BY iID "
               "DESC"
            << "SELECT iID FROM tlcustomercom WHERE (sName LIKE '50\\%' ESCAPE '\\')  GROUP BY iID"
            << "SELECT TOP 150  IID,SNAME  FROM tlcustomercom WHERE (sName LIKE '50\\%' ESCAPE '\\')  ORDER "
               "BY iID "
               "DESC";
    }
    void statements() {
        QFETCH(ListStatementState, state);
        QFETCH(ListSelection, selection);
        QFETCH(QString, main);
        QFETCH(QString, count);
        QFETCH(QString, page150);
        const ListStatement st(state, selection);
        QCOMPARE(st.mainStatement(), main);
        QCOMPARE(st.firstStatement(0), st.mainStatement());
        QCOMPARE(st.countStatement(), count);
        QCOMPARE(st.firstStatement(1), st.countStatement());
        QCOMPARE(st.pageStatement(150), page150);
    }

    void storedStatementTakesTheGrant() {
        ListStatementState s = customerListState();
        s.filterMode = 1;
        s.filterText = QStringLiteral("SELECT * FROM tlcustomercom WHERE (iID>0)");
        const ListSelection node = ListSelection::category(QStringLiteral("sSortNo"), QStringLiteral("01"));
        QCOMPARE(
            ListStatement(s, node).storedStatement(),
            QStringLiteral("SELECT * FROM tlcustomercom WHERE (iID>0) AND (tlcustomercom.sSortNo LIKE '01%') "
                           "ORDER BY iID"));
        s.grantedSortNo = QStringLiteral("0102");
        s.heat = true;  // no piece of mode 0 joins a stored statement
        s.heatCutoff = QDate(2024, 1, 1);
        const ListStatement granted(s, node);
        QCOMPARE(
            granted.storedStatement(),
            QStringLiteral("SELECT * FROM tlcustomercom WHERE (iID>0) AND (tlcustomercom.sSortNo LIKE '01%') "
                           "AND (tlcustomercom.sSortNo LIKE '0102%') ORDER BY iID"));
        QCOMPARE(granted.firstStatement(0), granted.storedStatement());
        QCOMPARE(granted.firstStatement(2), granted.storedStatement());
    }

    // The window's state as a value: which of its pieces reach the statement, and when.
    void statementFollowsTheState_data() {
        QTest::addColumn<list::ListState>("state");
        QTest::addColumn<QString>("main");
        const QString head = QStringLiteral("SELECT  IID,SNAME  FROM tlcustomercom WHERE ");
        const QString tail = QStringLiteral(" ORDER BY iID DESC");
        const QString range = QStringLiteral(" AND (DDATE>=#2025-03-01#) AND (DDATE<#2025-04-01#)");

        list::ListState search;
        search.searchMode = 1;
        search.selection = ListSelection::search(QStringLiteral("sName"), QStringLiteral("甲"), true);
        search.rangeBegin = QDate(2025, 3, 1);
        search.rangeEnd = QDate(2025, 3, 31);
        search.relatedCode = QStringLiteral("01");
        search.heatCutoff = QDate(2024, 12, 7);
        QTest::newRow("a search leaves out the range, the related code and the cutoff while they are off")
            << search << head + QStringLiteral("(sName LIKE '%甲%') ") + tail;
        list::ListState relatedDate = search;
        relatedDate.relatedDate = true;
        QTest::newRow("the related date ranges the search")
            << relatedDate << head + QStringLiteral("(sName LIKE '%甲%') ") + range + tail;

        list::ListState dates;
        dates.searchMode = 3;
        dates.rangeBegin = QDate(2025, 3, 1);
        dates.rangeEnd = QDate(2025, 3, 31);
        dates.dateColumn = QStringLiteral("DRESERVE2");  // the bar's next column is not this load's
        QTest::newRow("a date load ranges over its own column")
            << dates << head + QStringLiteral("(sSortNo LIKE '%%') ") + range + tail;
        dates.rangeColumn = QStringLiteral("DRESERVE1");
        QTest::newRow("a company's follow-up range")
            << dates
            << head +
                   QStringLiteral(
                       "(sSortNo LIKE '%%')  AND (DRESERVE1>=#2025-03-01#) AND "
                       "(DRESERVE1<#2025-04-01#) AND ((dReserve2<DRESERVE1) OR (dReserve2 is null))") +
                   tail;

        list::ListState node;
        node.selection = ListSelection::category(QStringLiteral("sSortNo"), QStringLiteral("0102"));
        node.relatedCategory = true;
        node.relatedCode = QStringLiteral("01");
        node.heat = true;
        node.heatCutoff = QDate(2024, 12, 7);
        node.ownerFilter = QStringLiteral(" (sEmSale='B') ");
        node.combinedCondition = QStringLiteral("(sCity='杭州')");
        QTest::newRow("every piece on, in the builder's order")
            << node
            << head +
                   QStringLiteral(
                       "(sSortNo LIKE '0102%')  AND  (sEmSale='B')  AND (sCity='杭州') AND (sSortNo "
                       "LIKE '01%') AND (DRESERVE2<=#2024-12-07# OR DRESERVE2 IS null)") +
                   tail;
    }
    void statementFollowsTheState() {
        QFETCH(list::ListState, state);
        QFETCH(QString, main);
        const ListStatement st = list::listStatement(customerSource(), state);
        QCOMPARE(st.firstStatement(0), main);
        QCOMPARE(st.firstStatement(1), st.countStatement());
    }

    void storedStatementFromTheState() {
        list::ListSource source = customerSource();
        source.filterMode = 1;
        source.grantedSortNo = QStringLiteral("0102");
        list::ListState state;
        state.ownerFilter = QStringLiteral("SELECT * FROM tlcustomercom WHERE (iID>0)");
        state.selection = ListSelection::category(QStringLiteral("sSortNo"), QStringLiteral("01"));
        state.heat = true;
        state.heatCutoff = QDate(2024, 1, 1);
        QCOMPARE(
            list::listStatement(source, state).firstStatement(1),
            QStringLiteral("SELECT * FROM tlcustomercom WHERE (iID>0) AND (tlcustomercom.sSortNo LIKE '01%') "
                           "AND (tlcustomercom.sSortNo LIKE '0102%') ORDER BY iID"));
    }

    void titleSortAlternatesAndCutsAtItsOwnOrderBy() {
        const ListSelection search =
            ListSelection::search(QStringLiteral("sName"), QStringLiteral("ORDER"), true);
        const QString held = ListStatement(customerListState(), search).mainStatement();
        int flag = 1;
        const QString first = list::titleSortStatement(held, QStringLiteral("SNAME"), flag);
        QCOMPARE(first,
                 QStringLiteral("SELECT  IID,SNAME  FROM tlcustomercom WHERE (sName LIKE '%ORDER%')  ORDER "
                                "BY SNAME DESC"));
        QCOMPARE(flag, 0);
        QCOMPARE(list::titleSortStatement(first, QStringLiteral("SNAME"), flag),
                 QStringLiteral(
                     "SELECT  IID,SNAME  FROM tlcustomercom WHERE (sName LIKE '%ORDER%')  ORDER BY SNAME "
                     "ASC"));
        QCOMPARE(flag, 1);
        QCOMPARE(list::titleSortStatement(QStringLiteral("  "), QStringLiteral("SNAME"), flag), QString());
        QCOMPARE(flag, 1);
    }

    void heatCaption() {
        QCOMPARE(
            list::heatCaption(QStringLiteral("客户管理"), QStringLiteral("30"), QStringLiteral("潜在客户")),
            QStringLiteral("客户管理热度分析：已经30天没有[联系记录]的潜在客户"));
    }

    // Page size 50 throughout.
    void lastPageRule_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pageEnd");
        QTest::addColumn<int>("rowsOnPage");
        QTest::newRow("137") << 137 << 150 << 37;
        QTest::newRow("100") << 100 << 100 << 50;
        QTest::newRow("50") << 50 << 50 << 50;
        QTest::newRow("1") << 1 << 50 << 1;
        QTest::newRow("none") << 0 << 50 << 0;
    }
    void lastPageRule() {
        QFETCH(int, count);
        QFETCH(int, pageEnd);
        QFETCH(int, rowsOnPage);
        QCOMPARE(ListPaging::lastPageEnd(count, 50), pageEnd);
        QCOMPARE(ListPaging::rowsOnPage(count, 50), rowsOnPage);
    }

    void firstLoadShowsTheLastPageThenFirstGoesBack() {
        ListPaging p;
        p.beforePageLoad(0, 137);
        QCOMPARE(p.pageEnd, 150);
        QCOMPARE(p.lastRequest, 0);
        QCOMPARE(p.expectedRows(0, 137), 137);
        QCOMPARE(p.skipFor(137), 100);
        p.pageLoaded(137);
        QCOMPARE(p.labelText(137, ListPaging::countText(true, 137)), QStringLiteral("第100-137条 [共137条]"));
        QVERIFY(!p.nextEnabled);
        QVERIFY(!p.lastEnabled);

        QVERIFY(p.before(PagingButton::First));
        p.beforePageLoad(0, 137);
        QCOMPARE(p.pageEnd, 50);
        QCOMPARE(p.expectedRows(0, 137), 50);
        QCOMPARE(p.skipFor(50), 0);
        p.pageLoaded(50);
        p.after(PagingButton::First);
        QCOMPARE(p.labelText(50, ListPaging::countText(true, 137)), QStringLiteral("第0-50条 [共137条]"));
        QVERIFY(!p.previousEnabled);
        QVERIFY(p.nextEnabled);
        QVERIFY(p.lastEnabled);

        // "上页" on the first page loads nothing.
        QVERIFY(!p.before(PagingButton::Previous));
        QCOMPARE(p.pageEnd, 50);
    }

    void emptySelection() {
        ListPaging p;
        p.beforePageLoad(0, 0);
        QCOMPARE(p.pageEnd, 50);
        p.pageLoaded(0);
        QCOMPARE(p.labelText(0, ListPaging::countText(true, 0)), QStringLiteral("第0-0条 [共0条]"));
        QVERIFY(!p.nextEnabled);
        QVERIFY(!p.lastEnabled);
    }

    void hundredRowsNextAndLast() {
        ListPaging p;
        p.lastRequest = 0;
        p.total = 100;
        QVERIFY(p.before(PagingButton::First));
        p.pageLoaded(50);
        p.after(PagingButton::First);
        QVERIFY(p.before(PagingButton::Next));
        p.pageLoaded(100);
        p.after(PagingButton::Next);
        QVERIFY(p.previousEnabled);
        QVERIFY(p.nextEnabled);
        QVERIFY(p.before(PagingButton::Next));
        QCOMPARE(p.pageEnd, 150);
        QCOMPARE(p.expectedRows(0, 100), 100);
        QCOMPARE(p.skipFor(100), 50);  // rows 51-100
        p.pageLoaded(100);
        QCOMPARE(p.rangeText(100), QStringLiteral("第100-100条"));
        QVERIFY(!p.nextEnabled);

        QVERIFY(p.before(PagingButton::Last));
        QCOMPARE(p.pageEnd, 100);  // "SELECT TOP 100"
        p.pageLoaded(100);
        p.after(PagingButton::Last);
        QVERIFY(!p.nextEnabled);
        QVERIFY(p.lastEnabled);
        QVERIFY(p.previousEnabled);
    }

    void storedStatementPagesOverEveryRow() {
        ListPaging p;
        p.beforePageLoad(1, 137);  // no last-page move in mode 1
        QCOMPARE(p.pageEnd, 50);
        QCOMPARE(p.lastRequest, -1);
        QCOMPARE(p.expectedRows(1, 137), 137);
        QCOMPARE(p.skipFor(137), 100);
    }

    void withoutCountTheFirstLoadShowsTheFirstPage() {
        ListPaging p;
        p.beforePageLoad(0, 0);  // heat analysis: nothing counted
        QCOMPARE(p.pageEnd, 50);
        QCOMPARE(ListPaging::countText(false, 0), QStringLiteral("条"));
        p.pageLoaded(50);
        QCOMPARE(p.labelText(50, ListPaging::countText(false, 0)), QStringLiteral("第0-50条 [共条]"));
    }
};

ORDIX_TEST(TestListStatement)
#include "test_liststatement.moc"
