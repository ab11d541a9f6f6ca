// The batch warning-limits tool against a real server: which rows a change reaches, the values it
// refuses, and how the button and the success label follow a change.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "lookup/categorycombo.h"
#include "settingsmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmchanageprowarn.h"

namespace {

// A warehouse "01" with two below it, and a warehouse "02" beside it; every limit starts at 7.
QStringList warehouseFixture() {
    return {
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                       "(901, 7003, '总仓库', '01', '总仓库'), (902, 7003, '一号库', '0101', '一号库'), "
                       "(903, 7003, '二号库', '0102', '二号库'), (904, 7003, '门市', '02', '门市')"),
        QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, sNo, sName, fwhmin, fwhmax) VALUES "
            "(1, '01', '总仓库', 'P1', '螺丝', 7, 7), (2, '0101', '一号库', 'P1', '螺丝', 7, 7), "
            "(3, '0102', '二号库', 'P2', '垫片', 7, 7), (4, '02', '门市', 'P1', '螺丝', 7, 7)"),
    };
}

}  // namespace

class TestTFmchanageprowarn : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

    // "min/max" of products 1 to 4.
    QStringList limits() {
        const Dataset d =
            m_server->sql(QStringLiteral("SELECT fwhmin, fwhmax FROM qdhproductinfo ORDER BY iID"));
        QStringList rows;
        for (qsizetype r = 0; r < d.rowCount(); ++r)
            rows << d.value(r, 0).toString() + u'/' + d.value(r, 1).toString();
        return rows;
    }
    static void choose(TFmchanageprowarn& w, const QString& code) {
        for (int k = 0; k < w.Cbb_sSortName->count(); ++k)
            if (CategoryCombo::codeOf(w.Cbb_sSortName->itemText(k)) == code)
                w.Cbb_sSortName->setCurrentIndex(k);
    }

    void start(const QStringList& extra = {}) {
        m_client.reset();
        testkit::TestServer::Options o;
        o.fixtureSql = warehouseFixture() << extra;
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() {
        m_client.reset();
        m_server.reset();
    }

    void changeReachesTheWarehouseSubtree_data() {
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("after");
        const QStringList untouched{"7/7", "7/7", "7/7", "7/7"};
        QTest::newRow("lower limit of 01 and the warehouses below")
            << "01" << 0 << " 5 " << QStringList() << QStringList{"5/7", "5/7", "5/7", "7/7"};
        QTest::newRow("-1 switches the upper limit off")
            << "0101" << 1 << "-1" << QStringList() << QStringList{"7/7", "7/-1", "7/7", "7/7"};
        QTest::newRow("decimals kept to the quantity's four")
            << "02" << 0 << "2.123456" << QStringList() << QStringList{"7/7", "7/7", "7/7", "2.1235/7"};
        QTest::newRow("a lone minus is no number")
            << "01" << 0 << "-" << QStringList{ui::messageId(products::msg::WarnCountNotANumber)}
            << untouched;
        QTest::newRow("a minus inside is no number")
            << "01" << 0 << "1-2" << QStringList{ui::messageId(products::msg::WarnCountNotANumber)}
            << untouched;
        QTest::newRow("no value") << "01" << 0 << "  "
                                  << QStringList{ui::messageId(products::msg::WarnNeedCount)} << untouched;
        QTest::newRow("no warehouse")
            << "" << 0 << "5" << QStringList{ui::messageId(products::msg::WarnNeedWarehouse)} << untouched;
    }
    void changeReachesTheWarehouseSubtree() {
        QFETCH(QString, warehouse);
        QFETCH(int, limit);
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, after);
        ui::DialogRecorder boxes;
        TFmchanageprowarn w(m_client->dm());
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("批量调整产品库存警戒"));
        QVERIFY(w.Cbb_sSortName->findText(QStringLiteral("0101|一号库")) >= 0);
        QCOMPARE(w.Cbb_sSortName->currentIndex(), -1);
        QCOMPARE(w.CBB_ProwhMinMax->currentText(), QStringLiteral("库存下限预警"));
        choose(w, warehouse);
        w.CBB_ProwhMinMax->setCurrentIndex(limit);
        w.Edit_wancount->setText(typed);
        QCOMPARE(w.SBtn_OKClick(), messages.isEmpty());
        QCOMPARE(boxes.ids(), messages);
        QCOMPARE(limits(), after);
        QCOMPARE(w.Lbl_hit->isVisible(), messages.isEmpty());
    }

    void buttonAndLabelFollowTheChange() {
        ui::DialogRecorder boxes;
        TFmchanageprowarn w(m_client->dm());
        w.show();
        QVERIFY(!w.SBtn_OK->isEnabled());
        QVERIFY(w.Lbl_hit->isHidden());
        QCOMPARE(w.Edit_wancount->text(), QStringLiteral("-1"));
        // The key filter: digits, one point, minus signs.
        w.Edit_wancount->clear();
        QTest::keyClicks(w.Edit_wancount, QStringLiteral("1a.2.5"));
        QCOMPARE(w.Edit_wancount->text(), QStringLiteral("1.25"));

        w.activateWindow();
        w.Edit_wancount->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return w.SBtn_OK->isEnabled(); }, 2000));
        choose(w, QStringLiteral("02"));
        w.SBtn_OK->click();
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(limits().last(), QStringLiteral("1.25/7"));
        QVERIFY(w.Lbl_hit->isVisible());
        QVERIFY(!w.SBtn_OK->isEnabled());

        // Another warehouse hides the success text; the button waits for the value's focus again.
        choose(w, QStringLiteral("01"));
        QVERIFY(w.Lbl_hit->isHidden());
        QVERIFY(!w.SBtn_OK->isEnabled());
        w.CBB_ProwhMinMax->setFocus();
        w.Edit_wancount->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return w.SBtn_OK->isEnabled(); }, 2000));
    }

    void failedWriteKeepsTheButton() {
        start(
            {QStringLiteral("CREATE TRIGGER refuse_limits BEFORE UPDATE ON qdhproductinfo "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")});
        ui::DialogRecorder boxes;
        TFmchanageprowarn w(m_client->dm());
        w.show();
        choose(w, QStringLiteral("01"));
        w.SBtn_OK->setEnabled(true);
        w.SBtn_OK->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(products::msg::WarnAdjustFailed)});
        QVERIFY(w.SBtn_OK->isEnabled());
        QVERIFY(w.Lbl_hit->isHidden());
        QCOMPARE(limits(), (QStringList{"7/7", "7/7", "7/7", "7/7"}));
    }
};

ORDIX_TEST(TestTFmchanageprowarn)
#include "test_tfmchanageprowarn.moc"
