// The left pane on a host of its own, without the list window: rows the host hands over move to a
// dropped-on node with their contacts and the host reloads once; the topic columns and values
// write the selection to the ListState, list only what the host's grant and owner filter allow,
// and hand the exact value to the host.
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "clientfixture.h"
#include "dialogs.h"
#include "listcategorypane.h"
#include "listmodulefacts.h"
#include "liststate.h"
#include "liststatement.h"
#include "listwindowfixture.h"
#include "registry/modulecodes.h"
#include "testregistry.h"
#include "testserver.h"
#include "userfilter.h"

namespace {

class PaneHost : public list::CategoryPaneHost {
public:
    list::ListState state;
    QString granted, topic;
    QObject listSource;
    QList<qint64> selected;
    bool mayMove = true, statisticsTakes = false;
    int moved = 0, rebuilt = 0, pageChanges = 0;
    QList<std::pair<QString, QString>> topicLoads;

    list::ListState& listState() override { return state; }
    QString grantedCategory() const override { return granted; }
    QString& topicColumn() override { return topic; }
    bool isRecordSource(QObject* source) const override { return source == &listSource; }
    QList<qint64> selectedRecordIds() const override { return selected; }
    bool mayMoveRecords() const override { return mayMove; }
    void recordsMoved() override { ++moved; }
    void categoriesChanged() override { ++rebuilt; }
    bool statisticsTopicClick(QTreeWidgetItem&) override { return statisticsTakes; }
    void loadTopicValue(const list::ListSelection& selection, const QString& value) override {
        topicLoads.append({selection.column + u'=' + selection.text + u'|' + selection.before, value});
    }
    void panePageChanged() override { ++pageChanges; }
};

QTreeWidgetItem* paneNode(QTreeWidget& tree, const QString& text) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->text(0) == text || (*it)->text(1) == text) return *it;
    return nullptr;
}

QStringList paneValues(const QTreeWidget& list) {
    QStringList v;
    for (int i = 0; i < list.topLevelItemCount(); ++i) v << list.topLevelItem(i)->text(1);
    v.sort();
    return v;
}

testkit::TestServer::Options paneFixture() {
    testkit::TestServer::Options o;
    o.fixtureSql = {
        QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID=6511"),
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                       "(901, 6511, '客户', '01', '客户'), (902, 6511, '甲类', '0101', '甲类'), "
                       "(903, 6511, '乙类', '0102', '乙类')"),
        QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sZone, sResponPeople) VALUES "
            "(1, '0101', '甲类', '一', '东', 'zhao'), (2, '0101', '甲类', '二', '西', 'li'), "
            "(3, '0102', '乙类', '三', '南', 'zhao')"),
        QStringLiteral("INSERT INTO tlcustlm (iID, sSortNo, sSortName, sName, iFK6061) VALUES "
                       "(11, '0101', '甲类', '一的人', 1)")};
    return o;
}

list::CategoryPaneModule paneCustomers() {
    return {modulecode::Customer, modulecode::Customer, 6511, QStringLiteral("tlcustomercom"), 0, 172};
}

}  // namespace

class TestCategoryPane : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void droppedRowsComeFromTheHost() {
        testkit::TestServer server(paneFixture());
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        ui::DialogRecorder recorder;
        PaneHost host;
        list::CategoryPane pane(f.dm(), host, paneCustomers(), nullptr);
        pane.buildCategoryTree();
        QTreeWidgetItem* target = paneNode(*pane.TV_Left, QStringLiteral("乙类"));
        QVERIFY(target);
        QCOMPARE(pane.nodeCode(target), QStringLiteral("0102"));
        const auto where = [&server](const char* table, int id) {
            const Dataset row = server.sql(
                QStringLiteral("SELECT sSortNo FROM %1 WHERE iID=%2").arg(QLatin1StringView(table)).arg(id));
            return row.value(0, 0).toString();
        };

        // Another source, or no node: nothing asked, nothing moved.
        QObject foreign;
        host.selected = {1, 2};
        QVERIFY(!pane.TV_LeftDragOver(&foreign, target));
        QVERIFY(!pane.TV_LeftDragOver(&host.listSource, nullptr));
        pane.TV_LeftDragDrop(&foreign, target);
        pane.TV_LeftDragDrop(&host.listSource, nullptr);
        QVERIFY(recorder.entries().isEmpty());

        // Without the host's edit right: the refusal, no question.
        host.mayMove = false;
        pane.TV_LeftDragDrop(&host.listSource, target);
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("list.move.noEdit")});
        QCOMPARE(host.moved, 0);

        // With it: asked once, the host's rows move with their contacts, the host reloads once.
        host.mayMove = true;
        recorder.clear();
        pane.TV_LeftDragDrop(&host.listSource, target);
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("list.move.ask")});
        QCOMPARE(host.moved, 1);
        QCOMPARE(where("tlcustomercom", 1), QStringLiteral("0102"));
        QCOMPARE(where("tlcustomercom", 2), QStringLiteral("0102"));
        QCOMPARE(where("tlcustlm", 11), QStringLiteral("0102"));
        QCOMPARE(where("tlcustomercom", 3), QStringLiteral("0102"));
    }

    void topicsWriteTheStateAndLoadThroughTheHost() {
        testkit::TestServer server(paneFixture());
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture f(server);
        ui::DialogRecorder recorder;
        PaneHost host;
        host.granted = QStringLiteral("0101");
        host.state.ownerFilter =
            list::BuildUserFilter(listtest::moduleFacts(), QStringLiteral("zhao"), modulecode::Customer);
        list::CategoryPane pane(f.dm(), host, paneCustomers(), nullptr);
        pane.show();
        auto* zone =
            new QTreeWidgetItem(pane.LV_Left, {QString(), QStringLiteral("地区"), QStringLiteral("sZone")});
        pane.LV_Left->setCurrentItem(zone);

        // The statistics face takes the column: the values and the state stay.
        host.statisticsTakes = true;
        pane.LV_LeftClick();
        QVERIFY(host.topic.isEmpty());
        QCOMPARE(pane.LV_TopicName->topLevelItemCount(), 0);

        // The list's column: the values of the granted category's records of the filtered owner.
        host.statisticsTakes = false;
        pane.LV_LeftClick();
        QCOMPARE(host.topic, QStringLiteral("sZone"));
        QCOMPARE(host.state.searchMode, 2);
        QCOMPARE(paneValues(*pane.LV_TopicName), QStringList{QStringLiteral("东")});
        QVERIFY(!pane.selectedTopicValue());

        // A value: the exact selection goes to the host, the paging starts again.
        host.state.paging.pageEnd = 150;
        pane.LV_TopicName->setCurrentItem(pane.LV_TopicName->topLevelItem(0));
        pane.LV_TopicNameClick();
        QCOMPARE(host.topicLoads.size(), 1);
        QCOMPARE(host.topicLoads.first().first, QStringLiteral("sZone=东|"));
        QCOMPARE(host.topicLoads.first().second, QStringLiteral("东"));
        QCOMPARE(host.state.paging.pageEnd, host.state.paging.pageSize);
        QCOMPARE(pane.selectedTopicValue(), std::optional<QString>(QStringLiteral("东")));

        // A column that is not in the table: the message, and the values stay.
        pane.FillTopicValues(*pane.LV_TopicName, QStringLiteral("sNoSuchColumn"));
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("list.topic.failed")});
        QCOMPARE(paneValues(*pane.LV_TopicName), QStringList{QStringLiteral("东")});

        // The user turns the page: the mode follows and the host hears of it; the statistics face
        // turns it quietly.
        pane.PC_LeftTop->setCurrentIndex(1);
        pane.PC_LeftTop->setCurrentIndex(0);
        QCOMPARE(host.state.searchMode, 0);
        QCOMPARE(host.pageChanges, 2);
        pane.setStatisticsFace(true);
        QCOMPARE(pane.PC_LeftTop->currentIndex(), 1);
        QVERIFY(pane.LV_TopicName->isHidden());
        QCOMPARE(host.pageChanges, 2);
        QCOMPARE(host.state.searchMode, 0);
        pane.setStatisticsFace(false);
        QCOMPARE(pane.PC_LeftTop->currentIndex(), 0);
        QVERIFY(!pane.LV_TopicName->isHidden());
    }
};

ORDIX_TEST(TestCategoryPane)
#include "test_categorypane.moc"
