// The shared pool against a real server with a frozen clock: the page arithmetic and its labels
// (a full last page included), the name search with a wildcard in the text, the own views, two
// clients taking the same company, and the dealer pool's remembered category.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "jetdate.h"
#include "registry/windowregistry.h"
#include "salesmanmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmmycustshare.h"

namespace {

const QDate ShareToday(2026, 3, 15);

QString shareDay(const QDate& d) {
    return QString::number(jetdate::fromDate(d));
}

testkit::TestServer::Options poolOptions(const QStringList& extra) {
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    o.fixtureSql << extra;
    o.fixtureSql << QStringLiteral(
        "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, iSelIcon, "
        "fReserve1, "
        "dDate) VALUES (9001, 6511, '重点客户', '000101', '重点客户', 31, 32, 0, 0), "
        "(9002, 6526, '一级经销商', '000101', '一级经销商', 31, 32, 0, 0)");
    return o;
}

// A client of the server logged in as a user, its clock at ShareToday (plus a shift).
struct Seat {
    testkit::ClientFixture client;

    Seat(testkit::TestServer& server, qint64 userId, const QString& name, int shiftDays = 0)
        : client(server) {
        if (userId != 1) client.dmNormal().setSessionToken(server.sessionFor(userId, name));
        TDM& d = client.dm();
        d.setClock([shiftDays] { return QDateTime(ShareToday.addDays(shiftDays), QTime(9, 0)); });
        d.CurrentUserName = name;
        d.CurrentUserId = int(userId);
        d.CurrentUser.userId = int(userId);
        d.CurrentUser.userName = name;
        d.CurrentUser.userGroupNo = 0;
        d.ModuleTreeCodes = {6104, 6105};
        d.ModuleRightsList = {testkit::AllRights, testkit::AllRights};
    }
    std::unique_ptr<TFmMyCustShare> open(int table = 6104, int view = 0,
                                         const QList<TdmNormal::CompanyRef>& companies = {}) {
        auto w = std::make_unique<TFmMyCustShare>(client.dm(),
                                                  TdmNormal::companiesContext(companies, table, view));
        w->show();
        return w;
    }
};

// Pool companies 1..count, named "C" and their id (fixture SQL, run as SQLite's own).
QString fill(int count) {
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < %1) "
               "INSERT INTO tlcustomercom (iID, sName, sSortNo, sSortName, sResponPeople, "
               "sWritePeople) SELECT i, 'C' || i, '000101', '重点客户', '团队共享', '团队共享' FROM n")
        .arg(count);
}

struct Pool {
    testkit::TestServer server;
    bool started;

    explicit Pool(const QStringList& extra = {}) : server(poolOptions(extra)), started(server.start()) {}

    // The columns' values of a company joined by "|".
    QString row(qint64 company, const QString& columns) {
        const Dataset d =
            server.sql(QStringLiteral("SELECT %1 FROM tlcustomercom WHERE iID=%2").arg(columns).arg(company));
        QStringList values;
        for (int c = 0; c < columns.count(u',') + 1; ++c) values << d.value(0, c).toString();
        return values.join(u'|');
    }
};

QList<qint64> poolListIds(const QTreeWidget& list) {
    QList<qint64> out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << list.topLevelItem(i)->data(0, Qt::UserRole).toLongLong();
    return out;
}

void tick(QTreeWidget& list, qint64 company) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == company)
            list.topLevelItem(i)->setCheckState(0, Qt::Checked);
}

}  // namespace

class TestCustShare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesOfTwoHundredFifty() {
        Pool pool({fill(250)});
        QVERIFY(pool.started);
        Seat seat(pool.server, 1, QStringLiteral("admin"));
        auto w = seat.open();
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSShare);
        QCOMPARE(w->Lbl_PageCount->text(), QStringLiteral("第0-100条"));
        QList<qint64> page = poolListIds(*w->LV_CustShare);
        QCOMPARE(page.size(), qsizetype(100));
        // The newest hundred, from the oldest of them to the newest.
        QCOMPARE(page.first(), qint64(151));
        QCOMPARE(page.last(), qint64(250));
        QVERIFY(w->Btn_NextPage->isEnabled());
        w->NextPage();
        QCOMPARE(w->Lbl_PageCount->text(), QStringLiteral("第100-200条"));
        page = poolListIds(*w->LV_CustShare);
        QCOMPARE(page.size(), qsizetype(100));
        QCOMPARE(page.first(), qint64(51));
        QCOMPARE(page.last(), qint64(150));
        QVERIFY(w->Btn_PriorPage->isEnabled());
        w->NextPage();
        QCOMPARE(w->Lbl_PageCount->text(), QStringLiteral("第200-250条"));
        page = poolListIds(*w->LV_CustShare);
        QCOMPARE(page.size(), qsizetype(50));
        QCOMPARE(page.first(), qint64(1));
        QCOMPARE(page.last(), qint64(50));
        QVERIFY(!w->Btn_NextPage->isEnabled());
        w->PriorPage();
        QCOMPARE(w->Lbl_PageCount->text(), QStringLiteral("第100-200条"));
        QCOMPARE(poolListIds(*w->LV_CustShare).first(), qint64(51));
    }

    void exactlyOneFullPage() {
        Pool pool({fill(100)});
        QVERIFY(pool.started);
        Seat seat(pool.server, 1, QStringLiteral("admin"));
        auto w = seat.open();
        QCOMPARE(w->Lbl_PageCount->text(), QStringLiteral("第0-100条"));
        QCOMPARE(w->LV_CustShare->topLevelItemCount(), 100);
        QVERIFY(w->Btn_NextPage->isEnabled());
        w->NextPage();
        QCOMPARE(w->Lbl_PageCount->text(), QStringLiteral("第100-100条"));
        QCOMPARE(poolListIds(*w->LV_CustShare).size(), qsizetype(100));
        QCOMPARE(poolListIds(*w->LV_CustShare).first(), qint64(1));
        QVERIFY(!w->Btn_NextPage->isEnabled());
    }

    void priorOnTheFirstPageOnlySwitchesTheButtons() {
        Pool pool({fill(250)});
        QVERIFY(pool.started);
        Seat seat(pool.server, 1, QStringLiteral("admin"));
        auto w = seat.open();
        w->Btn_PriorPage->setEnabled(true);
        w->Btn_NextPage->setEnabled(false);
        w->PriorPage();
        QVERIFY(!w->Btn_PriorPage->isEnabled());
        QVERIFY(w->Btn_NextPage->isEnabled());
        QCOMPARE(w->PageEnd, 100);
        QCOMPARE(poolListIds(*w->LV_CustShare).first(), qint64(151));
    }

    void searchTakesWildcardsLiterally() {
        Pool pool({QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sName, sResponPeople, sWritePeople) VALUES "
            "(1, '百分百%纯', '团队共享', '团队共享'), (2, '普通公司', '团队共享', '团队共享'), "
            "(3, '其他%公司', 'zhang', 'zhang')")});
        QVERIFY(pool.started);
        Seat seat(pool.server, 1, QStringLiteral("admin"));
        ui::DialogRecorder boxes;
        auto w = seat.open();
        QCOMPARE(poolListIds(*w->LV_CustShare), (QList<qint64>{1, 2}));
        w->SearchPool();
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::PoolNeedSearch));
        w->Edt_Search->setText(QStringLiteral("%"));
        w->SearchPool();
        QCOMPARE(poolListIds(*w->LV_CustShare), QList<qint64>{1});
    }

    void ownViews_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("-1 never contacted") << -1 << QList<qint64>{1, 2};
        QTest::newRow("-3 past the warning period") << -3 << QList<qint64>{3, 4};
        QTest::newRow("-17 due today") << -17 << QList<qint64>{5};
    }
    void ownViews() {
        QFETCH(int, view);
        QFETCH(QList<qint64>, expected);
        // 1 never, 2 shareDay 0, 3 and 4 past 25 days, 5 due today and last seen before, 6 seen today,
        // 7 another user's.
        Pool pool(
            {QStringLiteral(
                 "INSERT INTO tlcustomercom (iID, sName, sResponPeople, sWritePeople, dReserve1, dReserve2) "
                 "VALUES (1, 'A', 'admin', 'admin', 0, NULL), (2, 'B', 'admin', 'admin', 0, 0), "
                 "(3, 'C', 'admin', 'admin', 0, %1), (4, 'D', 'admin', 'admin', 0, %2), "
                 "(5, 'E', 'admin', 'admin', %3, %4), (6, 'F', 'admin', 'admin', %3, %3), "
                 "(7, 'G', 'zhang', 'zhang', %3, %1)")
                 .arg(shareDay(ShareToday.addDays(-25)), shareDay(ShareToday.addDays(-60)),
                      shareDay(ShareToday), shareDay(ShareToday.addDays(-2)))});
        QVERIFY(pool.started);
        Seat seat(pool.server, 1, QStringLiteral("admin"));
        auto w = seat.open(6104, view);
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet_My);
        QList<qint64> got = poolListIds(*w->LV_KS_CustList);
        std::sort(got.begin(), got.end());
        QCOMPARE(got, expected);
        const bool ticked = w->LV_KS_CustList->topLevelItem(0)->checkState(0) == Qt::Checked;
        QCOMPARE(ticked, view == -17);
        QCOMPARE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabSShare)), view != -17);
    }

    void twoClientsTakeTheSameCompany() {
        Pool pool({fill(3)});
        QVERIFY(pool.started);
        Seat first(pool.server, 1, QStringLiteral("admin"));
        Seat second(pool.server, 2, QStringLiteral("zhang"), 5);
        auto a = first.open();
        auto b = second.open();
        tick(*a->LV_CustShare, 2);
        tick(*b->LV_CustShare, 2);
        tick(*b->LV_CustShare, 3);
        ui::DialogRecorder boxes;
        a->ScheduleTomorrow();
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(pool.row(2, QStringLiteral("sResponPeople,sWritePeople")), QStringLiteral("admin|admin"));
        const QString plannedByFirst = QStringLiteral("2026-03-16T00:00:00.000");
        QCOMPARE(pool.row(2, QStringLiteral("dReserve1")), plannedByFirst);

        b->ScheduleTomorrow();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(customers::msg::PoolTakenByOther)});
        QVERIFY(boxes.lastText().contains(QStringLiteral("C2")));
        QCOMPARE(pool.row(2, QStringLiteral("sResponPeople")), QStringLiteral("admin"));
        QCOMPARE(pool.row(2, QStringLiteral("dReserve1")), plannedByFirst);
        // The row the second user did take is his and planned from his today.
        QCOMPARE(pool.row(3, QStringLiteral("sResponPeople")), QStringLiteral("zhang"));
        QCOMPARE(pool.row(3, QStringLiteral("dReserve1")), QStringLiteral("2026-03-21T00:00:00.000"));
        // Company 2 keeps its look in the second window.
        QCOMPARE(b->LV_CustShare->topLevelItem(1)->text(2), QStringLiteral("团队共享"));
    }

    void takeOverWithTheCategoryAndReleaseBack() {
        Pool pool({fill(2)});
        QVERIFY(pool.started);
        pool.server.sql(QStringLiteral("UPDATE tlcustomercom SET sSortNo='0001', sSortName='所有客户'"));
        Seat seat(pool.server, 1, QStringLiteral("admin"));
        ui::DialogRecorder boxes;
        auto w = seat.open();
        QCOMPARE(w->Cbb_sSortName_CustShare->count(), 2);
        w->CHB_ZY_sSortName->setChecked(true);
        w->Cbb_sSortName_CustShare->setCurrentIndex(1);
        tick(*w->LV_CustShare, 1);
        w->TakeOver();
        QCOMPARE(pool.row(1, QStringLiteral("sSortNo,sSortName,sResponPeople")),
                 QStringLiteral("000101|重点客户|admin"));
        QCOMPARE(pool.row(2, QStringLiteral("sSortNo,sResponPeople")), QStringLiteral("0001|团队共享"));
        QCOMPARE(w->LV_CustShare->topLevelItem(0)->text(1), QStringLiteral("重点客户"));

        auto own = seat.open(6104, -1);
        QCOMPARE(poolListIds(*own->LV_KS_CustList), QList<qint64>{1});
        tick(*own->LV_KS_CustList, 1);
        own->ReleaseOwn();
        QCOMPARE(pool.row(1, QStringLiteral("sResponPeople,sWritePeople")),
                 QStringLiteral("团队共享|团队共享"));
        QCOMPARE(own->PageControl1->currentWidget(), own->TabSShare);
        QCOMPARE(poolListIds(*own->LV_CustShare), (QList<qint64>{1, 2}));
        QCOMPARE(boxes.ids(), QStringList());
    }

    void dealerPoolKeepsItsCategoryChoice() {
        Pool pool;
        QVERIFY(pool.started);
        Seat seat(pool.server, 1, QStringLiteral("admin"));
        {
            auto w = seat.open(6105);
            QCOMPARE(w->windowTitle(), QStringLiteral("我的经销商 之 共享池(团队共享经销商)"));
            QCOMPARE(w->Btn_TakeOver->text(), QStringLiteral("转为我的经销商"));
            w->Cbb_sSortName_CustShare->setCurrentIndex(1);
            QTest::mouseClick(w->CHB_ZY_sSortName, Qt::LeftButton);
            QVERIFY(!w->Cbb_sSortName_CustShare->isHidden());
        }
        QCOMPARE(seat.client.dm().ReadRegString(QStringLiteral("gxjxc_izysort")), QStringLiteral("1"));
        QCOMPARE(seat.client.dm().ReadRegString(QStringLiteral("gxkhc_izysort")), QString());
        auto again = seat.open(6105);
        QVERIFY(again->CHB_ZY_sSortName->isChecked());
        QCOMPARE(again->Cbb_sSortName_CustShare->currentIndex(), 1);
        auto customers = seat.open(6104);
        QVERIFY(!customers->CHB_ZY_sSortName->isChecked());
    }
};

ORDIX_TEST(TestCustShare)
#include "test_tfmmycustshare.moc"
