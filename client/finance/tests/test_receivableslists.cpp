// The receivables and to-ship list and the salesperson receipts by month against a real server,
// offscreen, each opened through its opener.
//
// Bills (January 2026, in progress unless said): XS-1 of O'Neil paid in full but invoiced 0; XS-2
// of admin 20.00 unpaid, released, 1 of 3 shipped; XS-3 of admin received short of 50 by less
// than a cent; XS-4 of O'Neil settled; XS-5 unpaid but completed; XS-6 of O'Neil settled,
// released, 4 of 10 shipped; XS-7 of admin not released, nothing shipped. Receipts: SK-1 and SK-2
// (the month's last day) pay XS-10 of "A"; SK-3 pays XS-8 of "A,B"; SK-6 pays XS-9 of "B" (a
// December bill); SK-4 is dated 1 February; SK-5 is linked to no bill.
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "finance.h"
#include "registry/moduledispatcher.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmsalemoney2015.h"
#include "tfmsaleperiodstat.h"

namespace receivablestest {

QStringList fixture() {
    return {
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sNo, sCustom, sHabitus, sEmSale, fRealTotalMoney, fgetmoney, "
            "fungetmoney, fwritinvo, fprocount, fExpoprocou, sAlProd, dDate, dGetmonylim, dInPro, sSortName) "
            "VALUES "
            "(1, 'XS-1', '甲公司', '进行中', 'O''Neil', 100, 100, 0, 0, 5, 5, '同意发货', 46025, 46040, "
            "46030, "
            "'批发'), "
            "(2, 'XS-2', '乙公司', '进行中', 'admin', 20, 0, 20, 20, 3, 1, '同意发货', 46026, 46041, 46031, "
            "'零售'), "
            "(3, 'XS-3', '丙公司', '进行中', 'admin', 50, 49.996, 0.004, 50, 2, 2, '同意发货', 46027, NULL, "
            "NULL, '零售'), "
            "(4, 'XS-4', '丁公司', '进行中', 'O''Neil', 100, 100, 0, 100, 1, 1, '同意发货', 46028, NULL, "
            "NULL, "
            "'零售'), "
            "(5, 'XS-5', '戊公司', '已完成', '李', 30, 0, 30, 0, 1, 0, '同意发货', 46029, NULL, NULL, "
            "'零售'), "
            "(6, 'XS-6', '己公司', '进行中', 'O''Neil', 60, 60, 0, 60, 10, 4, '同意发货', 46030, NULL, "
            "46050, "
            "'零售'), "
            "(7, 'XS-7', '庚公司', '进行中', 'admin', 10, 10, 0, 10, 5, 0, '不可发货', 46031, NULL, NULL, "
            "'零售'), "
            "(8, 'XS-8', '辛公司', '已完成', 'A,B', 50, 50, 0, 50, 1, 1, '同意发货', 46000, NULL, NULL, "
            "'零售'), "
            "(9, 'XS-9', '壬公司', '已完成', 'B', 80, 80, 0, 80, 1, 1, '同意发货', 46000, NULL, NULL, "
            "'批发'), "
            "(10, 'XS-10', '甲公司', '已完成', 'A', 300, 300, 0, 300, 1, 1, '同意发货', 46025, NULL, NULL, "
            "'批发')"),
        QString::fromUtf8("INSERT INTO tlsalgmoney (iID, sNo, sPayCom, fmoney, dDate, iFK6025) VALUES "
                          "(1, 'SK-1', '甲公司', 100, 46030, 10), (2, 'SK-2', '甲公司', 200, 46053, 10), "
                          "(3, 'SK-3', '辛公司', 50, 46040, 8), (4, 'SK-4', '壬公司', 80, 46054, 9), "
                          "(5, 'SK-5', '某公司', 10, 46035, -1), (6, 'SK-6', '壬公司', 80, 46045, 9)"),
    };
}

QStringList gridColumn(const QTableWidget& grid, int column) {
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r)
        out << (grid.item(r, column) ? grid.item(r, column)->text() : "");
    return out;
}

QStringList gridRow(const QTableWidget& grid, int row) {
    QStringList out;
    for (int c = 0; c < grid.columnCount(); ++c) out << (grid.item(row, c) ? grid.item(row, c)->text() : "");
    return out;
}

QStringList headings(const QTableWidget& grid) {
    QStringList out;
    for (int c = 0; c < grid.columnCount(); ++c) out << grid.horizontalHeaderItem(c)->text();
    return out;
}

// Caption, receipt number, received, bill number and bill amount of every row.
QStringList listed(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        out << QStringList{item->text(TFmsaleperiodstat::ColNo), item->text(TFmsaleperiodstat::ColReceiptNo),
                           item->text(TFmsaleperiodstat::ColReceived),
                           item->text(TFmsaleperiodstat::ColBillNo),
                           item->text(TFmsaleperiodstat::ColBillAmount)}
                   .join(u'|');
    }
    return out;
}

}  // namespace receivablestest

using namespace receivablestest;

class TestReceivablesLists : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }

    // Runs the opener as the user and hands the shown window to check.
    template <class Window, class Check>
    void openReceivables(const QString& user, int moduleCode, int kind, Check check) {
        dm().CurrentUserName = user;
        bool ran = false;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto& w = dynamic_cast<Window&>(d);
            w.show();
            check(w);
            ran = true;
        };
        dm().ShowReceivables(moduleCode, kind);
        dm().dispatcher().runModal = nullptr;
        QVERIFY(ran);
    }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql = fixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().setClock([] { return QDateTime(QDate(2026, 1, 15), QTime(9, 0)); });
        dm().windows().letLaterReplace();
        finance::registerWindows(dm().windows());
    }
    void cleanupTestCase() {
        m_setup.reset();
        m_server.reset();
    }

    // Which bills each kind lists, for all users and for the own bills (6102), with the title.
    void billsByKindAndOwner_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("moduleCode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");  // every row, 合计 last
        // Paid but not invoiced (XS-1) is open; short by less than a cent (XS-3) is not.
        QTest::newRow("receivables of all")
            << "admin" << 6025 << 1 << "销售应收款一览表"
            << QStringList{"1|XS-2|乙公司|2026-01-19|20.00|0.00|20.00|2026-01-04|admin",
                           "2|XS-1|甲公司|2026-01-18|100.00|100.00|0.00|2026-01-03|O'Neil",
                           "合计||||120.00|100.00|20.00||"};
        QTest::newRow("own receivables of O'Neil")
            << "O'Neil" << 6102 << 1 << "我的销售应收款一览表"
            << QStringList{"1|XS-1|甲公司|2026-01-18|100.00|100.00|0.00|2026-01-03|O'Neil",
                           "合计||||100.00|100.00|0.00||"};
        QTest::newRow("to ship of all")
            << "admin" << 6025 << 2 << "销售应发货一览表"
            << QStringList{"1|XS-6|己公司|2026-01-28|10.00|4.00|6.00|2026-01-08|O'Neil",
                           "2|XS-2|乙公司|2026-01-09|3.00|1.00|2.00|2026-01-04|admin",
                           "合计||||13.00|5.00|8.00||"};
        QTest::newRow("own to ship of O'Neil")
            << "O'Neil" << 6102 << 2 << "我的销售应发货一览表"
            << QStringList{"1|XS-6|己公司|2026-01-28|10.00|4.00|6.00|2026-01-08|O'Neil",
                           "合计||||10.00|4.00|6.00||"};
        // No open bill: one row of "0" cells under the headings, and zero sums.
        QTest::newRow("nothing open") << "nobody" << 6102 << 1 << "我的销售应收款一览表"
                                      << QStringList{"0|0|0|0|0|0|0|0|0", "合计||||0.00|0.00|0.00||"};
    }
    void billsByKindAndOwner() {
        QFETCH(QString, user);
        QFETCH(int, moduleCode);
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        ui::DialogRecorder boxes;
        openReceivables<TFmsalemoney2015>(user, moduleCode, kind, [&](TFmsalemoney2015& w) {
            QCOMPARE(w.Lbl_tit->text(), title);
            QCOMPARE(headings(*w.SG_Main).at(4),
                     kind == 1 ? QStringLiteral("应收金额") : QStringLiteral("产品总数"));
            QStringList shown;
            for (int r = 0; r < w.SG_Main->rowCount(); ++r) shown << gridRow(*w.SG_Main, r).join(u'|');
            QCOMPARE(shown, rows);
        });
        QCOMPARE(boxes.ids(), QStringList());
    }

    // A bill number of its full length, or a large sum, shows whole in both lists: no column cuts it.
    void longNumbersShowWhole() {
        m_server->sql(QStringLiteral(
            "UPDATE tlsalebill SET sNo='XS-261218-00002-补开第二批', fRealTotalMoney=123456789.5, "
            "fungetmoney=123456789.5, fprocount=123456789 WHERE iID=2"));
        for (int kind : {1, 2})
            openReceivables<TFmsalemoney2015>(QStringLiteral("admin"), 6025, kind, [](TFmsalemoney2015& w) {
                QTableWidget& grid = *w.SG_Main;
                // What the cells need, asked as of any item view.
                QAbstractItemView& view = grid;
                for (int c = 0; c < grid.columnCount(); ++c)
                    QVERIFY2(view.sizeHintForColumn(c) <= grid.columnWidth(c),
                             qPrintable(QString::number(c)));
            });
        m_server->sql(
            QStringLiteral("UPDATE tlsalebill SET sNo='XS-2', fRealTotalMoney=20, fungetmoney=20, "
                           "fprocount=3 WHERE iID=2"));
    }

    // Amounts sort as numbers in both directions, the total row kept last; another button only
    // flips the direction.
    void theHeaderSortsFiguresAsNumbers() {
        openReceivables<TFmsalemoney2015>("admin", 6025, 1, [](TFmsalemoney2015& w) {
            QHeaderView* header = w.SG_Main->horizontalHeader();
            header->sectionClicked(TFmsalemoney2015::Amount);
            QCOMPARE(gridColumn(*w.SG_Main, TFmsalemoney2015::Amount),
                     (QStringList{"20.00", "100.00", "120.00"}));
            QCOMPARE(w.SG_Main->item(2, TFmsalemoney2015::No)->text(), QStringLiteral("合计"));
            w.SortByColumn(-1, Qt::RightButton);
            QVERIFY(!w.SortAscending);
            w.SortByColumn(-1, Qt::RightButton);
            header->sectionClicked(TFmsalemoney2015::Amount);
            QCOMPARE(gridColumn(*w.SG_Main, TFmsalemoney2015::Amount),
                     (QStringList{"100.00", "20.00", "120.00"}));
            QCOMPARE(w.SG_Main->rowCount(), 3);
        });
    }

    // The reminder needs the notes' use right; with it the editor opens on a new note.
    void theReminderNeedsTheNoteRight() {
        QList<qint64> opened;
        dm().dmNormal().memoNoteEditor = [&](bool memo, bool isPublic, qint64 id, int, int) {
            QVERIFY(!memo && !isPublic);
            opened << id;
        };
        openReceivables<TFmsalemoney2015>("admin", 6025, 1, [&](TFmsalemoney2015& w) {
            ui::DialogRecorder boxes;
            dm().NoteModuleRights = QString(25, u'0');
            w.Sbtn_sendmsg->click();
            QCOMPARE(boxes.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
            QVERIFY(opened.isEmpty());
            dm().NoteModuleRights = QString(25, u'1');
            w.Sbtn_sendmsg->click();
            QCOMPARE(opened, QList<qint64>{-1});
        });
        dm().dmNormal().memoNoteEditor = nullptr;
        dm().NoteModuleRights.clear();
    }

    // The receipts of the period with their bills, by salesperson; a bill paid twice counts twice.
    void receiptsOfThePeriod_data() {
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<QString>("salesperson");
        QTest::addColumn<QStringList>("rows");
        // The month's last day is in, 1 February out, the receipt without bill never listed.
        QTest::newRow("January, everyone")
            << false << ""
            << QStringList{"1|SK-1|100.00|XS-10|300.00", "2|SK-3|50.00|XS-8|50.00", "3|SK-6|80.00|XS-9|80.00",
                           "4|SK-2|200.00|XS-10|300.00", "合计||430.00||730.00"};
        // "A" is not "A,B".
        QTest::newRow("January, A") << false << " A "
                                    << QStringList{"1|SK-1|100.00|XS-10|300.00", "2|SK-2|200.00|XS-10|300.00",
                                                   "合计||300.00||600.00"};
        QTest::newRow("range over two months")
            << true << "B"
            << QStringList{"1|SK-6|80.00|XS-9|80.00", "2|SK-4|80.00|XS-9|80.00", "合计||160.00||160.00"};
    }
    void receiptsOfThePeriod() {
        QFETCH(bool, byDate);
        QFETCH(QString, salesperson);
        QFETCH(QStringList, rows);
        bool ran = false;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto& w = dynamic_cast<TFmsaleperiodstat&>(d);
            if (byDate) {
                w.SBtn_ChartByDate->click();
                w.DTP_begin->setDate(QDate(2026, 1, 10));
                w.DTP_End->setDate(QDate(2026, 2, 1));
            }
            w.Edit_Emsale->setText(salesperson);
            w.Sbtn_Refresh->click();
            QCOMPARE(listed(*w.LV_Main), rows);
            ran = true;
        };
        dm().ShowSalesPeriodStats();
        dm().dispatcher().runModal = nullptr;
        QVERIFY(ran);
    }

    // The lower list keeps the upper rows of the chosen category and bill month; without a
    // category "合计" leaves it as it is.
    void theLowerListPicksCategoryAndMonth() {
        TFmsaleperiodstat w(dm());
        QCOMPARE(w.DTP_begin->date(), QDate(2026, 1, 1));
        QCOMPARE(w.DTP_End->date(), QDate(2026, 1, 31));
        w.Sbtn_Refresh->click();
        w.Cbb_sSortName->addItems({QStringLiteral("01|批发"), QStringLiteral("02|零售")});
        w.Cbb_sSortName->setCurrentIndex(0);
        w.Sbtn_Stat->click();
        QCOMPARE(listed(*w.Lv_bot), (QStringList{"1|SK-1|100.00|XS-10|300.00", "4|SK-2|200.00|XS-10|300.00",
                                                 "合计||300.00||600.00"}));
        w.SEdt_YearSale->setValue(2025);
        w.CBB_MonthSale->setCurrentIndex(11);
        w.Sbtn_Stat->click();
        QCOMPARE(listed(*w.Lv_bot), (QStringList{"3|SK-6|80.00|XS-9|80.00", "合计||80.00||80.00"}));
        w.Cbb_sSortName->setCurrentIndex(-1);
        w.Sbtn_Stat->click();
        QCOMPARE(listed(*w.Lv_bot), (QStringList{"3|SK-6|80.00|XS-9|80.00", "合计||80.00||80.00"}));
    }
};

ORDIX_TEST(TestReceivablesLists)
#include "test_receivableslists.moc"
