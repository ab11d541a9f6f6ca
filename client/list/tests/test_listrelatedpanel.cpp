// The related-records panel on a host of its own, without the list window: what it asks of its
// host (the record, the module's rights, the category, the drop source) and what it tells it (the
// count), on a real server.
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "listrelatedpanel.h"
#include "listsettingkeys.h"
#include "listwindowfixture.h"
#include "query/tclientquery.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

using listtest::loginAs;
using listtest::rights;
using listtest::rightsRow;

namespace {

constexpr int Group = 7;

class StandInEditor : public RecordForm {
public:
    StandInEditor(TDM& dm, const RecordOpen& open, QWidget* parent)
        : RecordForm(dm, open, {}, {.table = "tlsalebusin"}, parent) {}
};

std::unique_ptr<RecordForm> makeStandIn(TDM& dm, const RecordOpen& open, QWidget* parent) {
    return std::make_unique<StandInEditor>(dm, open, parent);
}

// A host that is only what the panel may know of a window.
class PanelHost : public list::RelatedPanelHost {
public:
    list::RelatedPanelModule module;
    qint64 record = 0;
    QString category, count = QStringLiteral("-");
    const QObject* source = nullptr;
    bool dropTaken = false;
    int takes = 0;

    list::RelatedPanelModule relatedModule() const override { return module; }
    qint64 currentRecordId() const override { return record; }
    QString currentCategory() const override { return category; }
    bool isRecordSource(const QObject* s) const override { return s && s == source; }
    bool takeDroppedRecord() override {
        ++takes;
        if (dropTaken) record = 2;
        return dropTaken;
    }
    void showRelatedCount(const QString& text) override { count = text; }
    QColor rowTint() const override { return Qt::white; }
    QColor gridFixedColor() const override { return QColor(0xC0, 0xC0, 0xC0); }
    QDate today() const override { return listtest::Today; }
};

QStringList tabs(const list::RelatedPanel& p) {
    QStringList captions;
    for (int i = 0; i < p.TabCtr_CenterBottom2->count(); ++i) captions << p.TabCtr_CenterBottom2->tabText(i);
    return captions;
}

QStringList names(const list::RelatedPanel& p) {
    QStringList values;
    if (!p.RelatedQuery->Active()) return values;
    const Dataset& rows = p.RelatedQuery->data();
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        values << rows.value(r, QStringLiteral("sName")).toString();
    values.sort();
    return values;
}

}  // namespace

class TestListRelatedPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> fixture;
    QList<RecordOpen> opened;
    PanelHost host;

    TDM& dm() { return fixture->dm(); }

    void start() {
        testkit::TestServer::Options o;
        o.fixtureSql = {
            rightsRow(Group, 6061, rights({10})), rightsRow(Group, 6019, rights({10, 11, 12})),
            QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sMemo) VALUES "
                           "(1, '0101', '甲类', 'A公司', '旧备注'), (2, '0101', '甲类', 'B公司', '')"),
            QStringLiteral("INSERT INTO tlsalebusin (iID, sName, iFK6061, dBegDate) VALUES "
                           "(11, '一', 1, 45000), (12, '二', 1, 45000), (13, '三', 2, 45000)")};
        server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(server->start(), qPrintable(server->error()));
        fixture = std::make_unique<testkit::ClientFixture>(*server);
        loginAs(dm(), QStringLiteral("zhao"), Group);
        dm().ModuleTreeCodes = {6061, 6019};
        dm().ModuleRightsList = {rights({10}), rights({10, 11, 12})};
        dm().windows().addRecordEditor({.tableCode = 6019, .linked = {6061}, .make = makeStandIn});
        dm().recordOpener().runForm = [this](RecordForm& form) { opened << form.open(); };
        host = PanelHost();
        host.module.baseCode = 6061;
        host.module.moduleCode = 6061;
        host.module.table = QStringLiteral("tlcustomercom");
        host.module.idField = QStringLiteral("iID");
        host.module.caption = QStringLiteral("客户");
        host.module.rights.iEdit = 1;
        host.module.rightsString = rights({10});
        opened.clear();
    }

private Q_SLOTS:
    void cleanup() {
        fixture.reset();
        server.reset();
    }

    // The memo and the related grid follow the host's record; the count goes to the host.
    void followsTheHostsRecord() {
        start();
        dm().WriteRegString(QLatin1StringView(listkeys::RelatedView), QStringLiteral("1"));
        ui::DialogRecorder recorder;
        QWidget window;
        list::RelatedPanel panel(dm(), host, &window);
        host.record = 1;
        panel.atShow();
        QVERIFY(panel.isVisibleTo(&window));
        QCOMPARE(tabs(panel), (QStringList{QStringLiteral("备注"), QStringLiteral("联系记录")}));
        QCOMPARE(panel.RelatedRecordId, qint64(1));
        QCOMPARE(panel.Memo_CenterBottom->toPlainText(), QStringLiteral("旧备注"));
        QCOMPARE(host.count, QString());

        panel.TabCtr_CenterBottom2->setCurrentIndex(1);
        QCOMPARE(panel.Nb_CenterBottom->currentIndex(), 1);
        QCOMPARE(names(panel), (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
        QCOMPARE(host.count, QStringLiteral("相关记录2条"));
        QCOMPARE(panel.CurrentRelatedRights()->OpenCode, 6019);
        // The grid's columns are the ticked rows of the related module's hidden column editor, in
        // its order, titled in the host's fixed colour.
        QTreeWidget& editor = *panel.LV_CenterBottom;
        QVERIFY(editor.isHidden());
        QStringList ticked;
        for (int i = 0; i < editor.topLevelItemCount(); ++i)
            if (editor.topLevelItem(i)->checkState(0) == Qt::Checked)
                ticked << editor.topLevelItem(i)->text(2);
        QVERIFY(ticked.size() > 1);
        QCOMPARE(panel.RelatedTitleList, ticked);
        QCOMPARE(panel.CbB_ListTitleTextSetExtra->count(), editor.topLevelItemCount());
        QCOMPARE(panel.DBGrid_CenterBottom->model()->columnCount(), ticked.size());
        QCOMPARE(panel.DBGrid_CenterBottom->model()
                     ->headerData(0, Qt::Horizontal, Qt::BackgroundRole)
                     .value<QColor>(),
                 host.gridFixedColor());

        host.record = 2;
        panel.currentRecordChanged();
        QCOMPARE(panel.RelatedRecordId, qint64(2));
        QCOMPARE(names(panel), QStringList{QStringLiteral("三")});
        QCOMPARE(host.count, QStringLiteral("相关记录1条"));
        // No record: an empty grid.
        host.record = 0;
        panel.currentRecordChanged();
        QCOMPARE(names(panel), QStringList());

        // The memo's save asks the module's edit right the host gives.
        panel.TabCtr_CenterBottom2->setCurrentIndex(0);
        host.record = 1;
        host.module.rights.iEdit = 0;
        panel.Sbtn_Bot_saveClick();
        QCOMPARE(recorder.lastId(), QStringLiteral("list.related.memo.right"));
    }

    // A related table or the record's memo that the server's damaged storage cannot read is told,
    // once for each move to another record, never shown as a record without related records.
    void damageMetReadingIsTold() {
        start();
        dm().WriteRegString(QLatin1StringView(listkeys::RelatedView), QStringLiteral("1"));
        ui::DialogRecorder recorder;
        QWidget window;
        list::RelatedPanel panel(dm(), host, &window);
        host.record = 1;
        panel.atShow();
        panel.TabCtr_CenterBottom2->setCurrentIndex(1);
        QCOMPARE(names(panel), (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
        QCOMPARE(recorder.ids(), QStringList());

        const QString storage = QStringLiteral("client.query.storageUnreadable");
        QVERIFY(server->damageTable(QStringLiteral("tlsalebusin")));
        host.record = 2;
        panel.currentRecordChanged();
        QCOMPARE(recorder.ids(), QStringList{storage});
        QCOMPARE(names(panel), QStringList());

        QTest::qWait(0);  // the move over: the next is told again
        QVERIFY(server->damageTable(QStringLiteral("tlcustomercom")));
        panel.TabCtr_CenterBottom2->setCurrentIndex(0);
        host.record = 1;
        panel.currentRecordChanged();
        QCOMPARE(recorder.ids(), (QStringList{storage, storage}));
        QCOMPARE(panel.Memo_CenterBottom->toPlainText(), QString());
    }

    // Drops on the cards: only from the host's record list, and only when the host takes the row;
    // the new record belongs to that row.
    void cardDropsGoThroughTheHost() {
        start();
        dm().WriteRegString(QLatin1StringView(listkeys::RelatedView), QStringLiteral("2"));
        ui::DialogRecorder recorder;
        QWidget window;
        list::RelatedPanel panel(dm(), host, &window);
        QObject list, other;
        host.source = &list;
        host.record = 1;
        host.category = QStringLiteral("0101|甲类");
        panel.atShow();
        panel.TabCtr_CenterBottom2->setCurrentIndex(1);
        QCOMPARE(panel.Nb_CenterBottom->currentIndex(), 2);
        QCOMPARE(panel.lbDays->count(), 2);

        QVERIFY(panel.lbDaysDragOver(&list));
        QVERIFY(!panel.lbDaysDragOver(&other));
        panel.lbDaysDragDrop(&other);
        QCOMPARE(host.takes, 0);
        panel.lbDaysDragDrop(&list);  // the host has no single row to give
        QCOMPARE(host.takes, 1);
        QVERIFY(opened.isEmpty());
        host.dropTaken = true;
        panel.lbDaysDragDrop(&list);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().RecordId, qint64(0));
        QCOMPARE(opened.first().linkedId(6061), qint64(2));
        // A card opens its record under the host's category.
        panel.lbDays->setCurrentRow(0);
        panel.lbDaysDblClick();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.last().DefaultCategory, QStringLiteral("0101|甲类"));
        QVERIFY(recorder.ids().isEmpty());
    }
};

ORDIX_TEST(TestListRelatedPanel)
#include "test_listrelatedpanel.moc"
