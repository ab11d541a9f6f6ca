// The statistics face on a host of its own, without the list window: it groups the subject the host
// gives on the host's query, tells the host the rows or the failure, leaves the chart when the host
// refuses the load, and ranges by the host's day.
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "clientfixture.h"
#include "liststatisticsface.h"
#include "listwindowfixture.h"
#include "query/tclientquery.h"
#include "registry/modulecodes.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

class FaceHost : public list::StatisticsFaceHost {
public:
    explicit FaceHost(TDM& dm) : query(dm.dmNormal().pool()) {}

    TClientQuery query;
    QDate day = QDate(2025, 6, 11);
    QString table = QStringLiteral("tlserforcust");
    std::optional<list::StatisticsSubject> subject;
    bool mayLoad = true;
    QList<std::optional<int>> loaded;

    QDate currentDay() const override { return day; }
    QString moduleCaption() const override { return QStringLiteral("服务单"); }
    QString windowCaption() const override { return moduleCaption(); }
    int baseModuleCode() const override { return modulecode::ServiceOrder; }
    QString rightsString() const override { return QString(41, u'1'); }
    QColor rowTint() const override { return Qt::white; }
    std::optional<list::StatisticsSubject> statisticsSubject() override { return subject; }
    bool statisticsMayLoad() override { return mayLoad; }
    list::ListStatementState statisticsListState() const override {
        list::ListStatementState s;
        s.baseModuleCode = modulecode::ServiceOrder;
        s.tableName = table;
        s.orderColumn = QStringLiteral("iID");
        return s;
    }
    TClientQuery& statisticsQuery() override { return query; }
    void statisticsLoaded(std::optional<int> rows) override { loaded << rows; }
};

QStringList reportGroups(const QTreeWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) texts << list.topLevelItem(i)->text(1);
    return texts;
}

}  // namespace

class TestListStatisticsFace : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> fixture;

    void start() {
        testkit::TestServer::Options o;
        o.fixtureSql = {
            QString::fromUtf8("INSERT INTO tlserforcust (iID, sSortNo, sSortName, sName, fSerMoney) "
                              "VALUES (1, '01', 'A', '甲', 5), (2, '01', 'A', '甲', 7), "
                              "(3, '01', 'A', '乙', 1)")};
        server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(server->start(), qPrintable(server->error()));
        fixture = std::make_unique<testkit::ClientFixture>(*server);
        listtest::loginAs(fixture->dm(), QStringLiteral("zhao"), 7);
    }

private Q_SLOTS:
    void cleanup() {
        fixture.reset();
        server.reset();
    }

    void groupsTheHostsSubjectOnItsQuery() {
        start();
        FaceHost host(fixture->dm());
        list::StatisticsFace face(fixture->dm(), host);

        // No subject: nothing runs.
        face.LoadChart();
        QCOMPARE(face.chartLoads(), 0);

        list::StatisticsSubject subject;
        subject.selection = list::ListSelection::search(QStringLiteral("sName"), QString(), true);
        subject.caption = QStringLiteral("客户");
        subject.kind = 1;
        host.subject = subject;
        face.opened();
        QCOMPARE(face.RBtn_Chart_Mr->text(), QStringLiteral("客户"));
        QCOMPARE(face.chartLoads(), 1);
        QVERIFY(host.loaded == (QList<std::optional<int>>{2}));
        // The groups in the module's order (by count), then the totals row.
        QCOMPARE(reportGroups(*face.LV_Report).mid(0, 2),
                 (QStringList{QStringLiteral("乙"), QStringLiteral("甲")}));
        QCOMPARE(face.ChartPoints().size(), 2);
        QCOMPARE(face.VisibleChart(), face.ChartPie);

        // A host that refuses the load still names the subject; the face stays as it was.
        host.mayLoad = false;
        host.subject->caption = QStringLiteral("全部");
        face.SBtn_Chart_Zzt->click();
        QCOMPARE(face.RBtn_Chart_Mr->text(), QStringLiteral("全部"));
        QCOMPARE(face.chartLoads(), 1);

        // A statement that fails tells the host so and keeps the table.
        host.mayLoad = true;
        host.table = QStringLiteral("tlnosuchtable");
        face.LoadChart();
        QCOMPARE(face.chartLoads(), 2);
        QVERIFY(!host.loaded.last().has_value());
        QCOMPARE(reportGroups(*face.LV_Report).mid(0, 2),
                 (QStringList{QStringLiteral("乙"), QStringLiteral("甲")}));
    }

    void periodsCountFromTheHostsDay() {
        start();
        FaceHost host(fixture->dm());
        list::StatisticsFace face(fixture->dm(), host);
        face.SBtn_ChartByDate->click();
        QVERIFY(!face.Pnl_Tool->isHidden());
        QCOMPARE(face.DTP_begin->date(), QDate(2025, 6, 1));
        QCOMPARE(face.DTP_End->date(), QDate(2025, 6, 30));
        QCOMPARE(face.ChartGrouping, int(list::GroupByDay));
        face.SBtn_ChartStatYear->click();
        QCOMPARE(face.DTP_begin->date(), QDate(2025, 1, 1));
        QCOMPARE(face.DTP_End->date(), QDate(2025, 12, 31));
        QVERIFY(!face.SBtn_ChartStatMonth->isChecked());
    }
};

ORDIX_TEST(TestListStatisticsFace)
#include "test_liststatisticsface.moc"
