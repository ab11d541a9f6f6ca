// CountersToday's work counters and the announcement grid against a real server: one person (a quote in
// the name included) or the whole team, the rules of each count, a failed count's own message, the
// grid's pinned block followed by the latest ones, its headline and flags, and a failure that
// reaches the caller.
#include <QTableWidget>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/workcounters.h"
#include "testregistry.h"
#include "wireerror.h"

namespace {

const QDate CountersToday(2026, 2, 17);

QString counterDay(int offset, double fraction = 0) {
    return QString::number(QDate(1899, 12, 30).daysTo(CountersToday) + offset + fraction);
}

QStringList workRows() {
    const QString t = counterDay(0), later = counterDay(0, 0.4), yesterday = counterDay(-1),
                  tomorrow = counterDay(1);
    return {
        // Planned for today: not yet contacted (two), contacted today, planned tomorrow.
        QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sName, dReserve1, dReserve2, sResponPeople) VALUES "
            "(1, 'a', %1, NULL, 'O''Brien'), (2, 'b', %2, %3, 'zhang'), (3, 'c', %2, %2, 'zhang'), "
            "(4, 'd', %4, NULL, 'zhang')")
            .arg(later, t, yesterday, tomorrow),
        QStringLiteral(
            "INSERT INTO tlsalebusin (iID, dBegDate, sHabitus, performer) VALUES "
            "(1, %1, '进行中', 'O''Brien'), (2, %2, '进行中', 'zhang'), (3, %2, '已完成', 'zhang'), "
            "(4, %3, '进行中', 'zhang')")
            .arg(later, t, yesterday),
        QStringLiteral(
            "INSERT INTO tlsalebill (iID, shabitus, sEmSale, fwritinvo, fgetmoney, fRealTotalMoney, "
            "fprocount, fExpoprocou, sAlProd) VALUES "
            "(1, '进行中', 'O''Brien', 100, 100, 100, 5, 5, '同意发货'), "
            "(2, '进行中', 'zhang', 0, 100, 100, 5, 3, '同意发货'), "
            "(3, '进行中', 'zhang', 100, 100, 100, 5, 3, ''), "
            "(4, '已完成', 'zhang', 0, 0, 100, 5, 0, '同意发货'), "
            // Collected and shipped in full up to binary remainders: neither receivable nor to ship.
            "(5, '进行中', 'li', 300.3, 300.29999999999995, 300.3, 5, 4.99999999, '同意发货')"),
    };
}

QStringList announcements() {
    QStringList rows;
    // Three pinned, the oldest first; then six others, one of them important with a plain urgency.
    for (int i = 1; i <= 3; ++i)
        rows << QStringLiteral(
                    "INSERT INTO tlannounce (iID, sImport, sPri, shabitus, dDate, stitle, sMemo, "
                    "sSortNo, sDeptann, sEmAnn) VALUES (%1, '置顶', '紧急', '发布', %2, '置顶%1', "
                    "'内容%1', '01', '行政部', 'admin')")
                    .arg(i)
                    .arg(counterDay(i - 3));
    for (int i = 11; i <= 16; ++i)
        rows << QStringLiteral(
                    "INSERT INTO tlannounce (iID, sImport, sPri, shabitus, dDate, stitle, sMemo, "
                    "sSortNo, sDeptann, sEmAnn) VALUES (%1, '%2', '一般', '发布', %3, '通知%1', "
                    "'正文%1', '0101', '行政部', 'admin')")
                    .arg(i)
                    .arg(i == 16 ? QString::fromUtf8("重要") : QString::fromUtf8("一般"))
                    .arg(counterDay(0));
    return rows;
}

QString cell(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

class TestWorkCounters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countsForOnePersonOrTheTeam() {
        testkit::TestServer::Options o;
        o.fixtureSql = workRows();
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        TDM& dm = client.dm();
        dm.setClock([] { return QDateTime(CountersToday, QTime(9, 0)); });
        ui::DialogRecorder rec;

        const QString quoted = QStringLiteral("O'Brien"), zhang = QStringLiteral("zhang");
        for (const QString& team : {QString::fromUtf8("团队整体"), QString::fromUtf8(" 整个团队 ")}) {
            QCOMPARE(dm.CountTodayPlannedCustomers(team), 2);
            QCOMPARE(dm.CountTodayContacts(team), 2);
            QCOMPARE(dm.CountOpenSalesBills(team), 4);
        }
        QCOMPARE(dm.CountTodayPlannedCustomers(quoted), 1);
        QCOMPARE(dm.CountTodayContacts(quoted), 1);
        QCOMPARE(dm.CountOpenSalesBills(quoted), 1);
        QCOMPARE(dm.CountTodayPlannedCustomers(zhang), 1);
        QCOMPARE(dm.CountTodayContacts(zhang), 1);
        QCOMPARE(dm.CountOpenSalesBills(zhang), 2);
        QCOMPARE(dm.CountTodayContacts(QStringLiteral("nobody")), 0);
        QCOMPARE(dm.CountOpenReceivables(), 1);
        QCOMPARE(dm.CountBillsToShip(), 1);
        QCOMPARE(rec.ids(), QStringList());
    }

    void aFailedCountSaysSoAndGivesZero() {
        testkit::TestServer::Options o;
        o.fixtureSql = {QStringLiteral("DROP TABLE tlsalebusin")};
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        ui::DialogRecorder rec;
        QCOMPARE(client.dm().CountTodayContacts(QStringLiteral("zhang")), 0);
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("dm.count.contacts")});
        QCOMPARE(rec.entries().last().caption, QString::fromUtf8("错误"));
    }

    void announcementGridPinnedThenLatest() {
        testkit::TestServer::Options o;
        o.fixtureSql = announcements();
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        TDM& dm = client.dm();
        QTableWidget grid;

        QCOMPARE(dm.FillAnnouncementGrid(grid, QString(), QDate(), 400, 60, 0, 0, QString()), 3);
        QCOMPARE(grid.rowCount(), 6);
        QCOMPARE(grid.property("Tag").toInt(), 3);
        QCOMPARE(grid.columnCount(), 8);
        QVERIFY(grid.isColumnHidden(0) && grid.isColumnHidden(4) && !grid.isColumnHidden(6));
        QCOMPARE(grid.columnWidth(7), 400);
        // Newest first, numbered from 1, id in both rows.
        QCOMPARE((QStringList{cell(grid, 0, 6), cell(grid, 2, 6), cell(grid, 4, 6)}),
                 (QStringList{"1", "2", "3"}));
        QCOMPARE((QStringList{cell(grid, 0, 0), cell(grid, 1, 0), cell(grid, 4, 0)}),
                 (QStringList{"3", "3", "1"}));
        QCOMPARE(cell(grid, 0, 1), QStringLiteral("1"));
        QCOMPARE(cell(grid, 0, 7),
                 QString::fromUtf8("发布 置顶 紧急 2026-02-17 置顶3    发布：行政部 admin"));
        QCOMPARE(cell(grid, 1, 7), QString::fromUtf8("内容3"));
        QCOMPARE(grid.rowHeight(0), 22);
        QCOMPARE(grid.rowHeight(1), 60);

        QCOMPARE(dm.FillAnnouncementGrid(grid, QString(), QDate(), 400, 0, 5, 2, QString()), 5);
        QCOMPARE(grid.rowCount(), 16);
        QCOMPARE(cell(grid, 5, 0), QStringLiteral("1"));  // the pinned block stays
        QCOMPARE(cell(grid, 6, 6), QStringLiteral("4"));
        QCOMPARE(cell(grid, 14, 6), QStringLiteral("8"));
        QCOMPARE(cell(grid, 6, 0), QStringLiteral("16"));
        QCOMPARE(grid.rowHeight(6), 22);
        QCOMPARE(grid.rowHeight(7), 120);
        // Important with a plain urgency: flagged, four blanks where the urgency goes.
        QCOMPARE(cell(grid, 6, 1), QStringLiteral("1"));
        QCOMPARE(cell(grid, 6, 7),
                 QString::fromUtf8("发布 重要      2026-02-17 通知16    发布：行政部 admin"));
        QCOMPARE(cell(grid, 8, 1), QStringLiteral("0"));
        QCOMPARE(cell(grid, 8, 7).left(13), QString::fromUtf8("发布") + QString(11, u' '));

        // Search and category: the text is a parameter, the category goes through the quoting helper.
        QTableWidget found;
        QCOMPARE(dm.FillAnnouncementGrid(found, QStringLiteral("通知1"), QDate(), 300, 0, 0, 3, QString()),
                 6);
        QCOMPARE(dm.FillAnnouncementGrid(found, QStringLiteral("0101"), QDate(), 300, 0, 0, 4, QString()), 6);
        QCOMPARE(dm.FillAnnouncementGrid(found, QString(), QDate(), 300, 0, 9, 2, QStringLiteral("01'")), 0);
        QCOMPARE(
            dm.FillAnnouncementGrid(found, QString(), CountersToday, 300, 0, 0, 1, QStringLiteral("0101")),
            6);
    }

    void aFailedGridQueryReachesTheCaller() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        server.stop();
        QTableWidget grid;
        QVERIFY_THROWS_EXCEPTION(
            WireError, client.dm().FillAnnouncementGrid(grid, QString(), QDate(), 300, 0, 5, 2, QString()));
        QCOMPARE(grid.columnCount(), 8);
    }
};

ORDIX_TEST(TestWorkCounters)
#include "test_workcounters.moc"
