// The price change form against a real server: what a save writes into the price change and into
// the product row it names, opened the ways its openers open it, with the product picked through the
// record picker (its choices made by an injected runner).
//
// Fixture: product P1 "会议桌" in two warehouses, rows 1 (总仓库) and 2 (分仓库), both priced 10 and
// 9; row 3 "甲,乙桌" (P2) priced 20 and 18; marketing plan 61 "春季计划" and its promotion 71 "五一促销".
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "pickers/tfrmselperson.h"
#include "pricechangemessages.h"
#include "products.h"
#include "registry/formservices.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlchangpric.h"

namespace {

QStringList priceChangeFixture() {
    return {
        QString::fromUtf8("INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, "
                          "specif, sType, sunit, "
                          "fEachPrice, fdisprice) VALUES "
                          "(1, '000101', '总仓库', '总仓库', 'P1', '会议桌', 'M-1', '木', '张', 10, 9), "
                          "(2, '000102', '分仓库', '分仓库', 'P1', '会议桌', 'M-1', '木', '张', 10, 9), "
                          "(3, '000101', '总仓库', '总仓库', 'P2', '甲,乙桌', 'M-2', '钢', '套', 20, 18)"),
        QString::fromUtf8("INSERT INTO tlmarketmiss (iID, sSortNo, sNo, sName, sHabitus) VALUES "
                          "(61, '0001', 'YX-61', '春季计划', '进行中')"),
        QString::fromUtf8("INSERT INTO tlpromomang (iID, sSortNo, sNo, sName, shabitus, iFk6041, sRemrkmiss) "
                          "VALUES (71, '0001', 'CX-71', '五一促销', '进行中', 61, '春季计划')"),
        // The server refuses one price, as a rule of the database would.
        QStringLiteral("CREATE TRIGGER refuse_price BEFORE UPDATE ON qdhproductinfo WHEN NEW.fEachPrice = 99 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

// A picker runner choosing the product row of that id (empty: the picker is cancelled).
std::function<int(QDialog&)> pickProductRow(const QString& id) {
    return [id](QDialog& d) {
        if (id.isEmpty()) return int(QDialog::Rejected);
        auto& p = static_cast<TfrmSelPerson&>(d);
        p.prepare();
        for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(i);
            item->setSelected(item->data(0, Qt::UserRole).toString() == id);
        }
        p.addSelected();
        return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

}  // namespace

class TestTFmEditlchangpric : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }

    std::unique_ptr<TFmEditlchangpric> open(qint64 record = 0, int source = 0, qint64 sourceId = -1) {
        RecordOpen o;
        o.TableCode = TFmEditlchangpric::Module;
        o.TreeTypeId = TFmEditlchangpric::Module;
        o.RecordId = record;
        o.Rights = QString(25, u'1');
        for (int code : {7003, 6041, 6064}) o.LinkedIds.insert(code, code == source ? sourceId : -1);
        auto f = std::make_unique<TFmEditlchangpric>(dm(), o);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    static QLineEdit* edit(TFmEditlchangpric& f, const char16_t* column) {
        return f.editor<QLineEdit>(column);
    }
    QString productPrices(int row) {
        const Dataset d = m_server->sql(
            QStringLiteral("SELECT fEachPrice, fdisprice FROM qdhproductinfo WHERE iID=%1").arg(row));
        return QString::number(d.value(0, 0).toDouble()) + u'/' + QString::number(d.value(0, 1).toDouble());
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = priceChangeFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
    }
    void cleanup() {
        dm().dmNormal().runPicker = nullptr;
        m_setup.reset();
        m_server.reset();
    }

    // One change, saved: what reaches the change's row and the product rows, or the message that
    // stopped it before anything was written.
    void savingAChangeWritesItAndItsProductRow_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<qint64>("sourceId");
        QTest::addColumn<QStringList>("picks");  // product row ids, in order; "" cancels
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");  // sProduct|iFk7003|iFk6041|sRepromomang|fChEachPrice
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("row2");

        QTest::newRow("planned leaves the prices")
            << 7003 << qint64(1) << QStringList() << QStringLiteral("待调价") << QStringLiteral("15")
            << QString() << QStringLiteral("会议桌|1|-1||15") << QStringLiteral("10/9")
            << QStringLiteral("10/9");
        QTest::newRow("applied writes the picked warehouse's row only, to the digit")
            << 7003 << qint64(1) << QStringList() << QStringLiteral("已调价") << QStringLiteral("12.3456")
            << QString() << QStringLiteral("会议桌|1|-1||12.3456") << QStringLiteral("12.3456/8.5")
            << QStringLiteral("10/9");
        QTest::newRow("a cancelled picker unlinks the product")
            << 0 << qint64(-1) << QStringList{QStringLiteral("1"), QString()} << QStringLiteral("已调价")
            << QStringLiteral("15") << messageId(products::msg::PriceNeedProduct) << QString()
            << QStringLiteral("10/9") << QStringLiteral("10/9");
        QTest::newRow("a price that is no number")
            << 7003 << qint64(1) << QStringList() << QStringLiteral("已调价") << QStringLiteral("12a")
            << messageId(products::msg::PriceNotNumber) << QString() << QStringLiteral("10/9")
            << QStringLiteral("10/9");
        QTest::newRow("a refused product update takes the change with it")
            << 7003 << qint64(1) << QStringList() << QStringLiteral("已调价") << QStringLiteral("99")
            << messageId(products::msg::PriceDatabaseError) << QString() << QStringLiteral("10/9")
            << QStringLiteral("10/9");
        QTest::newRow("a product named with a comma")
            << 0 << qint64(-1) << QStringList{QStringLiteral("3")} << QStringLiteral("已调价")
            << QStringLiteral("25") << QString() << QStringLiteral("甲,乙桌|3|-1||25")
            << QStringLiteral("10/9") << QStringLiteral("10/9");
        QTest::newRow("from a promotion, with its plan")
            << 6064 << qint64(71) << QStringList{QStringLiteral("1")} << QStringLiteral("待调价")
            << QStringLiteral("15") << QString() << QStringLiteral("会议桌|1|61|五一促销|15")
            << QStringLiteral("10/9") << QStringLiteral("10/9");
    }
    void savingAChangeWritesItAndItsProductRow() {
        QFETCH(int, source);
        QFETCH(qint64, sourceId);
        QFETCH(QStringList, picks);
        QFETCH(QString, status);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(QString, row1);
        QFETCH(QString, row2);
        ui::DialogRecorder boxes;
        auto f = open(0, source, sourceId);
        QVERIFY2(f->Edt_sNo->text().startsWith(QStringLiteral("TJ-")), qPrintable(f->Edt_sNo->text()));
        QCOMPARE(f->Cbb_sHabitus->currentText(), TFmEditlchangpric::Applied);
        QCOMPARE(edit(*f, u"sEmAgent")->text(), QStringLiteral("admin"));
        for (const QString& pick : picks) {
            dm().dmNormal().runPicker = pickProductRow(pick);
            f->Sbtn_sProduct->click();
        }
        if (!picks.isEmpty() && !picks.last().isEmpty()) {
            // The picked row's own values, a name holding "," whole.
            const bool comma = picks.last() == u"3";
            QCOMPARE(edit(*f, u"sProduct")->text(),
                     comma ? QStringLiteral("甲,乙桌") : QStringLiteral("会议桌"));
            QCOMPARE(edit(*f, u"sunit")->text(), comma ? QStringLiteral("套") : QStringLiteral("张"));
            QCOMPARE(f->value(u"fEachPrice").toDouble(), comma ? 20.0 : 10.0);
            QCOMPARE(f->value(u"fdisprice").toDouble(), comma ? 18.0 : 9.0);
            QCOMPARE(edit(*f, u"sNoPro")->text(), comma ? QStringLiteral("P2") : QStringLiteral("P1"));
        }
        f->Cbb_sHabitus->setEditText(status);
        edit(*f, u"fChEachPrice")->setText(price);
        edit(*f, u"fchdisprice")->setText(QStringLiteral("8.5"));
        QCOMPARE(f->Save(), message.isEmpty());
        QCOMPARE(boxes.ids(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f->saveTag() == RecordSession::SavedFlag, message.isEmpty());
        QCOMPARE(productPrices(1), row1);
        QCOMPARE(productPrices(2), row2);
        const Dataset d = m_server->sql(
            QStringLiteral("SELECT sProduct, iFk7003, iFk6041, sRepromomang, fChEachPrice, sNo, fEachPrice "
                           "FROM tlchangpric"));
        if (stored.isEmpty()) {
            QCOMPARE(d.rowCount(), 0);
            QCOMPARE(f->recordTag() <= 0, true);
            return;
        }
        QCOMPARE(d.rowCount(), 1);
        QStringList got;
        for (int c = 0; c < 5; ++c) got << d.value(0, c).toString();
        got[4] = QString::number(d.value(0, 4).toDouble());
        QCOMPARE(got.join(u'|'), stored);
        QVERIFY(d.value(0, 5).toString().startsWith(QStringLiteral("TJ-")));
        // The old price is the row's before the change.
        QCOMPARE(d.value(0, 6).toDouble(), stored.startsWith(u"甲") ? 20.0 : 10.0);
        // Saved, the status and the product are settled.
        QVERIFY(!f->Cbb_sHabitus->isEnabled());
        QVERIFY(!f->Sbtn_sProduct->isEnabled());
    }

    // A planned change opened again and applied writes its prices then; an applied one opens with
    // its status and product settled, and "新增" starts without the product it came from.
    void aPlannedChangeAppliesLater() {
        ui::DialogRecorder boxes;
        auto f = open(0, 7003, 2);
        f->Cbb_sHabitus->setEditText(TFmEditlchangpric::Planned);
        edit(*f, u"fChEachPrice")->setText(QStringLiteral("11"));
        edit(*f, u"fchdisprice")->setText(QStringLiteral("10.5"));
        QVERIFY(f->Save());
        const qint64 id = f->recordTag();
        QCOMPARE(productPrices(2), QStringLiteral("10/9"));

        auto g = open(id);
        QVERIFY(g->Cbb_sHabitus->isEnabled());
        QCOMPARE(g->ProductRowId, qint64(2));
        g->Cbb_sHabitus->setEditText(TFmEditlchangpric::Applied);
        QVERIFY(g->Save());
        QCOMPARE(productPrices(2), QStringLiteral("11/10.5"));
        QCOMPARE(productPrices(1), QStringLiteral("10/9"));

        auto h = open(id);
        QVERIFY(!h->Cbb_sHabitus->isEnabled());
        QVERIFY(!h->Sbtn_sProduct->isEnabled());
        h->SBtn_New->click();
        QCOMPARE(h->ProductRowId, qint64(-1));
        QVERIFY(h->Cbb_sHabitus->isEnabled());
        QCOMPARE(edit(*h, u"sProduct")->text(), QString());
        QCOMPARE(boxes.ids(), QStringList());
    }

    // An emptied number stores the id, without the prefix.
    void anEmptiedNumberStoresTheId() {
        auto f = open(0, 7003, 1);
        f->Edt_sNo->clear();
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT sNo FROM tlchangpric")).toString(),
                 QString::number(f->recordTag()));
    }

    // The product list's related panel opens a new change through the dispatcher with the row as
    // parent and 7003 as source.
    void theDispatcherOpensTheFormWithTheProductRow() {
        dm().LoggedIn = true;
        dm().CurrentUserId = 1;
        installFormServices(dm());
        products::registerWindows(dm().windows());
        QString shown;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            QVERIFY(qobject_cast<TFmEditlchangpric*>(&form));
            form.show();
            shown = form.value(u"sProduct").toString() + u'/' +
                    QString::number(static_cast<TFmEditlchangpric&>(form).ProductRowId);
        };
        dm().OpenModule(3, 1, QStringLiteral("admin"), 6085, 0, QString(), QString(), 7003, 0, 1, 1);
        QCOMPARE(shown, QStringLiteral("甲,乙桌/3"));
    }
};

ORDIX_TEST(TestTFmEditlchangpric)
#include "test_tfmeditlchangpric.moc"
