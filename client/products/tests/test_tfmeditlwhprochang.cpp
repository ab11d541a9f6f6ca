// The product transfer record against a real server: what a save moves and writes (together or not
// at all), the refusals ahead of it, numbers, the lock of a stored transfer, the dispatcher's way in,
// and the list window's delete, which moves the row back or is refused.
//
// Fixture: warehouses 总仓库 000101, 门市仓库 000102, 备件仓库 000103 (categories of 7003). Product
// rows 1 (A01 "螺丝,M4" in 总仓库, stock 12.5, prices 1.25 and 1.1), 2 (A01 in 门市仓库, stock 3) and
// 3 (B02 in 总仓库, stock 7). While tlfailswitch holds a row, the transfer table refuses inserts; while
// tlmoveswitch holds one, writing a transfer record moves row 3 to 门市仓库 (another client's move).
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "lookup/lookuplists.h"
#include "lookup/tfmbaseinfoset.h"
#include "pickers/tfrmselperson.h"
#include "products.h"
#include "record/recordmessages.h"
#include "registry/formservices.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "stocktoolsfixture.h"
#include "testregistry.h"
#include "tests/listwindowfixture.h"
#include "testserver.h"
#include "tfmeditlwhprochang.h"
#include "transfermessages.h"

// Named, not anonymous: the test files of this folder share translation units.
namespace transferrecordtest {

constexpr int Group = 1;

QStringList transferFixture() {
    return stocktools::warehouses() +
           QStringList{
               QStringLiteral(
                   "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, specif, "
                   "sunit, "
                   "fEachPrice, fdisprice, fwhnow) VALUES "
                   "(1, '000101', '总仓库', '总仓库', 'A01', '螺丝,M4', 'M4', '个', 1.25, 1.1, 12.5), "
                   "(2, '000102', '门市仓库', '门市仓库', 'A01', '螺丝,M4', 'M4', '个', 1.25, 1.1, 3), "
                   "(3, '000101', '总仓库', '总仓库', 'B02', '垫片', '', '片', 0.5, 0.5, 7)"),
               QStringLiteral("CREATE TABLE tlfailswitch (i INTEGER)"),
               QStringLiteral(
                   "CREATE TRIGGER refuse_transfer BEFORE INSERT ON tlwhprochang WHEN EXISTS (SELECT 1 "
                   "FROM tlfailswitch) BEGIN SELECT RAISE(ABORT, 'refused'); END"),
               // Another client moving row 3 away right after a transfer record is written.
               QStringLiteral("CREATE TABLE tlmoveswitch (i INTEGER)"),
               QStringLiteral(
                   "CREATE TRIGGER move_away AFTER INSERT ON tlwhprochang WHEN EXISTS (SELECT 1 FROM "
                   "tlmoveswitch) BEGIN UPDATE qdhproductinfo SET swarehouse='门市仓库' WHERE iID=3; END"),
               listtest::rightsRow(Group, 6098, listtest::rights({10, 11, 12, 13, 14})),
           };
}

// Where a product row stands and what it holds: "warehouse|name|code|stock".
using Place = QString;

// The picker's answer: the row of that id chosen, or (id -1) the picker cancelled.
std::function<int(QDialog&)> pickRow(qint64 id) {
    return [id](QDialog& d) {
        if (id < 0) return int(QDialog::Rejected);
        auto& p = static_cast<TfrmSelPerson&>(d);
        p.prepare();
        for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i)
            p.lvSomeOne->topLevelItem(i)->setSelected(p.lvSomeOne->topLevelItem(i)->data(0, Qt::UserRole) ==
                                                      id);
        p.addSelected();
        return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

class TestTransferRecord : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    qint64 records() { return scalar(QStringLiteral("SELECT COUNT(*) FROM tlwhprochang")).toLongLong(); }
    Place place(int row) {
        const Dataset d = m_server->sql(
            QStringLiteral("SELECT swarehouse, sSortName, sSortNo, fwhnow FROM qdhproductinfo WHERE iID=%1")
                .arg(row));
        return QStringList{d.value(0, 0).toString(), d.value(0, 1).toString(), d.value(0, 2).toString(),
                           QString::number(d.value(0, 3).toDouble())}
            .join(u'|');
    }

    std::unique_ptr<TFmEditlwhprochang> form(qint64 record = 0) {
        RecordOpen o;
        o.TableCode = o.ViewCode = TFmEditlwhprochang::Module;
        o.TreeTypeId = TFmEditlwhprochang::Module;
        o.RecordId = record;
        o.Rights = listtest::rights({10, 11, 12, 13, 14});
        auto f = std::make_unique<TFmEditlwhprochang>(dm(), o);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    // Picks the product row and the destination warehouse ("code|name") with the form's pickers.
    void choose(TFmEditlwhprochang& f, qint64 row, const QString& destination) {
        dm().dmNormal().runPicker = pickRow(row);
        f.SBtn_SName->click();
        dm().lookups().runEditor = [destination](TFmBaseInfoSet& e) {
            e.ChosenSortNo = destination.section(u'|', 0, 0);
            e.ChosenName = destination.section(u'|', 1);
            return true;
        };
        f.SBtn_swhnow->click();
    }
    // A transfer saved through the form; the id of its record, or -1.
    qint64 transfer(qint64 row, const QString& destination) {
        ui::DialogRecorder boxes;
        auto f = form();
        choose(*f, row, destination);
        return f->Save() ? f->recordTag() : -1;
    }
    bool deleteInList(qint64 record) {
        auto w = listtest::openWindow(dm(), TFmEditlwhprochang::Module);
        if (!w) return false;
        w->show();
        return w->DeleteRecord(w->TableName, w->IdField, record);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = transferFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        listtest::loginAs(dm(), QStringLiteral("admin"), Group);
        dm().setClock([] { return stocktools::Now; });
        installFormServices(dm());
        products::registerWindows(dm().windows());
    }
    void cleanup() {
        dm().dmNormal().runPicker = nullptr;
        dm().lookups().runEditor = nullptr;
        m_setup.reset();
        m_server.reset();
    }

    void aSaveMovesTheRowWithItsRecordOrNothing_data() {
        QTest::addColumn<qint64>("repick");  // 0: no second pick; -1: a second pick cancelled
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("emptyNumber");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<Place>("row1");
        const Place stays = QStringLiteral("总仓库|总仓库|000101|12.5");
        QTest::newRow("moves the whole row with its stock")
            << qint64(0) << "000103|备件仓库" << QString() << false
            << QStringList{messageId(products::msg::TransferSaved)}
            << Place(QStringLiteral("备件仓库|备件仓库|000103|12.5"));
        QTest::newRow("an emptied number becomes the id")
            << qint64(0) << "000103|备件仓库" << QString() << true
            << QStringList{messageId(products::msg::TransferSaved)}
            << Place(QStringLiteral("备件仓库|备件仓库|000103|12.5"));
        QTest::newRow("a cancelled picker leaves no row to move")
            << qint64(-1) << "000103|备件仓库" << QString() << false
            << QStringList{messageId(products::msg::TransferNeedProduct)} << stays;
        QTest::newRow("the destination holds the number")
            << qint64(0) << "000102|门市仓库" << QString() << false
            << QStringList{messageId(products::msg::TransferDestinationHolds)} << stays;
        QTest::newRow("the row's own warehouse")
            << qint64(0) << "000101|总仓库" << QString() << false
            << QStringList{messageId(products::msg::TransferDestinationHolds)} << stays;
        QTest::newRow("a refused record leaves the row where it was")
            << qint64(0) << "000103|备件仓库" << QStringLiteral("INSERT INTO tlfailswitch VALUES (1)")
            << false << QStringList{messageId(products::msg::TransferWriteFailed)} << stays;
    }
    void aSaveMovesTheRowWithItsRecordOrNothing() {
        QFETCH(qint64, repick);
        QFETCH(QString, destination);
        QFETCH(QString, setup);
        QFETCH(bool, emptyNumber);
        QFETCH(Place, row1);
        if (!setup.isEmpty()) m_server->sql(setup);
        auto f = form();
        QVERIFY2(f->Edt_sNo->text().startsWith(QStringLiteral("DB-")), qPrintable(f->Edt_sNo->text()));
        choose(*f, 1, destination);
        if (repick) {
            dm().dmNormal().runPicker = pickRow(repick);
            f->SBtn_SName->click();
        }
        if (emptyNumber) f->Edt_sNo->clear();
        ui::DialogRecorder boxes;
        const bool saved = f->Save();
        QTEST(boxes.ids(), "boxes");
        QCOMPARE(place(1), row1);
        QCOMPARE(records(), qint64(saved ? 1 : 0));
        QCOMPARE(f->SBtn_Save->isEnabled(), !saved);
        // The other rows of the number and other products stay.
        QCOMPARE(place(2), Place(QStringLiteral("门市仓库|门市仓库|000102|3")));
        QCOMPARE(place(3), Place(QStringLiteral("总仓库|总仓库|000101|7")));
        if (!saved) {
            // A picker cancelled after a pick keeps what it showed.
            QCOMPARE(f->value(u"sName").toString(), QStringLiteral("螺丝,M4"));
            return;
        }
        // The record keeps the picked row's values whole, a name holding "," among them.
        const Dataset r =
            m_server->sql(QStringLiteral("SELECT iID, sNo, sName, specif, sUnit, fEachPrice, fdisprice, "
                                         "swhSour, swhnow, fdcount, iFk7003, "
                                         "sEmagent, sSortName FROM tlwhprochang"));
        const qint64 id = r.value(0, 0).toLongLong();
        QCOMPARE(f->recordTag(), id);
        if (emptyNumber)
            QCOMPARE(r.value(0, 1).toString(), QString::number(id));
        else
            QVERIFY(r.value(0, 1).toString().startsWith(QStringLiteral("DB-")));
        QCOMPARE(r.value(0, 2).toString(), QStringLiteral("螺丝,M4"));
        QCOMPARE(r.value(0, 3).toString(), QStringLiteral("M4"));
        QCOMPARE(r.value(0, 4).toString(), QStringLiteral("个"));
        QCOMPARE(r.value(0, 5).toDouble(), 1.25);
        QCOMPARE(r.value(0, 6).toDouble(), 1.1);
        QCOMPARE(r.value(0, 7).toString(), QStringLiteral("总仓库"));
        QCOMPARE(r.value(0, 8).toString(), QStringLiteral("备件仓库"));
        QCOMPARE(r.value(0, 9).toDouble(), 12.5);
        QCOMPARE(r.value(0, 10).toLongLong(), qint64(1));
        QCOMPARE(r.value(0, 11).toString(), QStringLiteral("admin"));
        QCOMPARE(r.value(0, 12).toString(), QStringLiteral("所有产品调拨"));
    }

    void aRowMovedMeanwhileFailsTheWholeSave() {
        auto f = form();
        choose(*f, 3, QStringLiteral("000103|备件仓库"));
        // Another client moves the row after the checks read it: the guarded move finds nothing.
        m_server->sql(QStringLiteral("INSERT INTO tlmoveswitch VALUES (1)"));
        ui::DialogRecorder boxes;
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{messageId(products::msg::TransferWriteFailed)});
        QCOMPARE(records(), qint64(0));
        QCOMPARE(place(3), Place(QStringLiteral("总仓库|总仓库|000101|7")));
        QVERIFY(f->SBtn_Save->isEnabled());
    }

    void aStoredTransferOpensLockedAndTheDispatcherOpensIt() {
        const qint64 id = transfer(3, QStringLiteral("000103|备件仓库"));
        QVERIFY(id > 0);
        auto f = form(id);
        QCOMPARE(f->value(u"swhnow").toString(), QStringLiteral("备件仓库"));
        QCOMPARE(f->ProductRowId, qint64(3));
        QVERIFY(!f->SBtn_Save->isEnabled());
        // "新增" starts a transfer that may be saved.
        f->SBtn_New->click();
        QVERIFY(f->SBtn_Save->isEnabled());
        QCOMPARE(f->ProductRowId, qint64(-1));

        dm().LoggedIn = true;
        dm().ModuleTreeCodes = {TFmEditlwhprochang::Module};
        dm().ModuleRightsList = {listtest::rights({10, 11, 12, 13, 14})};
        bool opened = false, locked = false;
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            shown.show();
            opened = qobject_cast<TFmEditlwhprochang*>(&shown) && shown.recordTag() == id;
            locked = !shown.SBtn_Save->isEnabled();
        };
        ui::DialogRecorder boxes;
        dm().OpenModule(0, dm().CurrentUserId, dm().CurrentUserName, TFmEditlwhprochang::Module, int(id),
                        QString(), QString(), 0, 0, 1, 1);
        QCOMPARE(boxes.ids(), QStringList());
        QVERIFY(opened);
        QVERIFY(locked);
    }

    void aDeleteInTheListMovesTheRowBack() {
        const qint64 first = transfer(3, QStringLiteral("000103|备件仓库"));
        const qint64 second = transfer(3, QStringLiteral("000102|门市仓库"));
        QVERIFY(first > 0 && second > 0);
        ui::DialogRecorder boxes;
        // Moved on by the second transfer: the first cannot take it back.
        QVERIFY(!deleteInList(first));
        QCOMPARE(boxes.ids(), QStringList{messageId(products::msg::TransferDeleteMovedOn)});
        QCOMPARE(records(), qint64(2));
        QCOMPARE(place(3), Place(QStringLiteral("门市仓库|门市仓库|000102|7")));
        boxes.clear();
        QVERIFY(deleteInList(second));
        QCOMPARE(place(3), Place(QStringLiteral("备件仓库|备件仓库|000103|7")));
        QVERIFY(deleteInList(first));
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(place(3), Place(QStringLiteral("总仓库|总仓库|000101|7")));
        QCOMPARE(records(), qint64(0));
    }

    void aDeleteThatCannotMoveBackIsRefused_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("moved nothing: goes") << QStringLiteral("-1, '总仓库', '备件仓库'") << QString();
        QTest::newRow("the old warehouse holds the number")
            << QStringLiteral("2, '总仓库', '门市仓库'") << messageId(products::msg::TransferDeleteMovedOn);
        QTest::newRow("the row stands elsewhere")
            << QStringLiteral("3, '门市仓库', '备件仓库'") << messageId(products::msg::TransferDeleteMovedOn);
        QTest::newRow("the old warehouse is no longer a category")
            << QStringLiteral("3, '旧仓库', '总仓库'") << messageId(products::msg::TransferDeleteNoSource);
    }
    void aDeleteThatCannotMoveBackIsRefused() {
        QFETCH(QString, record);
        QFETCH(QString, refusal);
        m_server->sql(
            QStringLiteral("INSERT INTO tlwhprochang (iID, sSortNo, sSortName, sNo, iFk7003, swhSour, "
                           "swhnow) VALUES (50, '0001', '所有产品调拨', 'DB-50', ") +
            record + u')');
        ui::DialogRecorder boxes;
        QCOMPARE(deleteInList(50), refusal.isEmpty());
        QCOMPARE(boxes.ids(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(records(), qint64(refusal.isEmpty() ? 0 : 1));
        QCOMPARE(place(2), Place(QStringLiteral("门市仓库|门市仓库|000102|3")));
        QCOMPARE(place(3), Place(QStringLiteral("总仓库|总仓库|000101|7")));
    }
};

}  // namespace transferrecordtest

ORDIX_TEST(transferrecordtest::TestTransferRecord)
#include "test_tfmeditlwhprochang.moc"
