// TDM.OpenRecordEditor over the window registry: what the opener hands the registered forms (linked
// ids by source, the category tag, the view code), what opens nothing, and rights masks that only
// narrow the group's rights.
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "lookup/categorycombo.h"
#include "registry/recordopener.h"
#include "samplerecordform.h"
#include "testregistry.h"
#include "testserver.h"

class TestRecordOpener : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QList<RecordOpen> m_opened;

    TDM& dm() { return m_setup->dm(); }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = sample::sql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        WindowRegistry& windows = dm().windows();
        sample::registerWindows(windows);
        // The contact forms and the sale bill, as their libraries register them (on the sample form).
        for (int code : {6067, 6068, 6069})
            windows.addRecordEditor({.tableCode = code,
                                     .treeTypeId = code == 6067   ? 6511
                                                   : code == 6068 ? 6526
                                                                  : 7002,
                                     .table = "tlsample",
                                     .caption = "客户联系人",
                                     .linked = {6061, 6066, 7002},
                                     .sourceTagsCategory = true,
                                     .make = sample::make});
        windows.addRecordEditor({.tableCode = 6025,
                                 .treeTypeId = 6410,
                                 .table = "tlsample",
                                 .keepsView = true,
                                 .linked = {6017, 6061, 6066, 7001},
                                 .make = sample::make});
        windows.addRecordEditor({.tableCode = 6071,
                                 .treeTypeId = 6540,
                                 .table = "tlsample",
                                 .linked = {7002, 7015},
                                 .presetLinked = false,
                                 .make = sample::make});
        dm().recordOpener().runForm = [this](RecordForm& form) {
            m_opened << form.open();
            QCOMPARE(form.Cbb_sSortName->property("Tag").toInt(), form.open().CategoryTag);
        };
        dm().ModuleTreeCodes = {6025, 6102, 6067};
        dm().ModuleRightsList = {QStringLiteral("1111111111101111111111111"), QString(25, u'1'),
                                 QString(25, u'1')};
    }
    void cleanupTestCase() {
        m_setup.reset();
        m_server.reset();
    }
    void init() { m_opened.clear(); }

    void contactFromACustomer() {
        dm().OpenRecordEditor(42, 1, QStringLiteral("admin"), 6067, 0, 0, QString(), QString(), 6061);
        QCOMPARE(m_opened.size(), 1);
        const RecordOpen& o = m_opened.first();
        QCOMPARE(o.linkedId(6061), qint64(42));
        QCOMPARE(o.LinkedIds.value(6066), qint64(-1));
        QCOMPARE(o.LinkedIds.value(7002), qint64(-1));
        QCOMPARE(o.CategoryTag, 1);
        QCOMPARE(o.TreeTypeId, 6511);
        QCOMPARE(o.ViewCode, 6067);
        QCOMPARE(o.Caption, QStringLiteral("客户联系人"));
    }

    void viewCodes() {
        dm().OpenRecordEditor(0, 1, QString(), 6025, 0, 0, QString(), QString(), 0);
        dm().OpenRecordEditor(0, 1, QString(), 6025, 6102, 0, QString(), QString(), 0);
        dm().OpenRecordEditor(0, 1, QString(), 6067, 6102, 0, QString(), QString(), 0);
        QCOMPARE(m_opened.size(), 3);
        QCOMPARE(m_opened.at(0).ViewCode, 6025);
        QCOMPARE(m_opened.at(1).ViewCode, 6102);
        // A form that keeps no view code works on its table's.
        QCOMPARE(m_opened.at(2).ViewCode, 6067);
        QCOMPARE(m_opened.at(2).CategoryTag, 0);
    }

    void linkedIdsThatStartUnset() {
        dm().OpenRecordEditor(9, 1, QString(), 6071, 0, 0, QString(), QString(), 7015);
        QCOMPARE(m_opened.first().LinkedIds.size(), 1);
        QCOMPARE(m_opened.first().linkedId(7015), qint64(9));
    }

    void opensNothing_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<qint64>("record");
        QTest::newRow("unregistered table") << 4711 << qint64(0);
        QTest::newRow("negative record id") << 6025 << qint64(-1);
    }
    void opensNothing() {
        QFETCH(int, table);
        QFETCH(qint64, record);
        const int result = dm().OpenRecordEditor(0, 1, QString(), table, 0, record, QString(), QString(), 0);
        QVERIFY(result != 10);
        QVERIFY(m_opened.isEmpty());
    }

    void aMaskOnlyNarrowsTheGroupsRights() {
        QCOMPARE(RecordOpener::narrowRights(QStringLiteral("1101"), QStringLiteral("0111")),
                 QStringLiteral("0101"));
        QCOMPARE(RecordOpener::narrowRights(QStringLiteral("1111"), QStringLiteral("11")),
                 QStringLiteral("1100"));
        QCOMPARE(RecordOpener::narrowRights(QStringLiteral("1011"), QString()), QStringLiteral("1011"));

        m_server->sql(QStringLiteral(
            "INSERT INTO tlsample (iID, sSortNo, sSortName, sName) VALUES (1, '01', '华东', 'a')"));
        ui::DialogRecorder recorder;
        RecordForm* shown = nullptr;
        bool saved = true;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            shown = &form;
            form.show();
            saved = form.Save();
        };
        const int result =
            dm().OpenRecordEditor(0, 1, QString(), 6025, 0, 1, QString(), QString(20, u'1'), 6061);
        QVERIFY(shown);
        QVERIFY(!saved);
        QVERIFY(result != 10);
        QCOMPARE(recorder.lastId(), QString::number(TdmNormal::RightsHintId));
    }
};

ORDIX_TEST(TestRecordOpener)
#include "test_recordopener.moc"
