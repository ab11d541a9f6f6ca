// Two users completing one pending stock voucher, each from a session of his own against one
// server: both open it pending, the first saves it completed, then the second saves. The voucher
// books once: every stock is its start plus the stored lines of the completed vouchers, a sale bill's
// unshipped quantities are its lines less the completed stock-out lines, and the second save, made
// over a voucher no longer as it loaded it (completed or deleted meanwhile), writes nothing and says
// so once.
//
// Fixture: P1 (stock row 1, 100) and P2 (row 3, 120) in 总仓库. Stock-in voucher 8 pending, lines
// P1×10 and P2×5. Sale bill 1 with line 11 (P1×10, all unshipped), and its stock-out voucher 9
// pending, line P1×4.
#include <QComboBox>
#include <QTest>
#include <tuple>

#include "clientfixture.h"
#include "dialogs.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "products.h"
#include "record/recordmessages.h"
#include "registry/windowregistry.h"
#include "testserver.h"
#include "tfmedittlexpopromang.h"

namespace {

using Voucher = TFmEdittlExpoPromang;

const QDateTime TwoClerksNow(QDate(2026, 12, 14), QTime(10, 0));

QStringList twoClerksFixture() {
    const QString day = QString::number(QDate(1899, 12, 30).daysTo(TwoClerksNow.date()));
    return {
        QString::fromUtf8(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fwhnow) VALUES "
            "(1, '000101', '总仓库', '总仓库', 'P1', '甲', 100), (3, '000101', '总仓库', '总仓库', 'P2', "
            "'乙', 120)"),
        QString::fromUtf8(
            "INSERT INTO tlInpoProMang (iID, sSortNo, sSortName, sNo, shabitus, sInProCom, "
            "sExpoProCom, dDate, fprocount, fMoney, fReserve1) VALUES (8, '0001', '所有入库单', "
            "'RK-8', '未入库', '供方', '本公司', %1, 15, 0, 0)")
            .arg(day),
        QString::fromUtf8("INSERT INTO tjInpoProLit (iID, iRowNo, iFK6071, sNo, sName, swarehouse, iNumber) "
                          "VALUES (81, 1, 8, 'P1', '甲', '总仓库', 10), (82, 2, 8, 'P2', '乙', '总仓库', 5)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sNo, sHabitus, sAlProd, fprocount, fExpoprocou) VALUES "
            "(1, 'XS-1', '进行中', '同意发货', 10, 0)"),
        QString::fromUtf8("INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, swarehouse, iNumber, "
                          "funProCout) VALUES (11, 1, 1, 'P1', '甲', '总仓库', 10, 10)"),
        QString::fromUtf8("INSERT INTO tlExpoProMang (iID, sSortNo, sSortName, sNo, shabitus, sInProCom, "
                          "sExpoProCom, sName, iFK6025, dDate, fprocount) VALUES (9, '0001', '所有出库单', "
                          "'CK-9', '未出库', '甲公司', '本公司', 'XS-1', 1, %1, 4)")
            .arg(day),
        QString::fromUtf8("INSERT INTO tjExpoProLit (iID, iRowNo, iFK6072, iFK6026, sNo, sName, swarehouse, "
                          "iNumber) VALUES (91, 1, 9, 11, 'P1', '甲', '总仓库', 4)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=700 WHERE iSerNo IN (7011, 7012)"),
    };
}

// A clerk of his own: his session, his settings, his windows.
struct Clerk {
    explicit Clerk(testkit::TestServer& server) : fixture(server) {
        TDM& dm = fixture.dm();
        dm.CurrentUserName = QStringLiteral("admin");
        dm.setClock([] { return TwoClerksNow; });
        products::registerWindows(dm.windows());
        for (const char* kind : {"rk", "ck"}) {
            dm.WriteRegString(QString::fromLatin1(kind) + QStringLiteral("comna"), QStringLiteral("本公司"));
            dm.WriteRegString(QString::fromLatin1(kind) + QStringLiteral("comid"), QStringLiteral("7"));
        }
    }
    std::unique_ptr<Voucher> open(int code, qint64 id) {
        RecordOpen o;
        o.TableCode = code;
        o.TreeTypeId = code == Voucher::StockIn ? 6540 : 6541;
        o.RecordId = id;
        o.Rights = QString(25, u'1');
        auto f = std::make_unique<Voucher>(fixture.dm(), o);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    testkit::ClientFixture fixture;
};

void setLineQuantity(Voucher& f, const QString& product, double quantity) {
    lines::LineGridModel& m = f.FramEditSelPro1->model();
    const int r = m.findProduct(product);
    m.setValue(r, m.column(u"INUMBER"), quantity);
    m.RecalcLineTotals(0, r);
}

}  // namespace

class TestVoucherTwoUsers : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

    Dataset sql(const QString& statement) { return m_server->sql(statement); }
    // Everything a voucher's save touches, to compare around a refusal.
    QString stored() {
        QStringList out;
        for (const char* table : {"qdhproductinfo", "tlInpoProMang", "tjInpoProLit", "tlExpoProMang",
                                  "tjExpoProLit", "tlsaleprolit"}) {
            const Dataset d = sql(QStringLiteral("SELECT * FROM %1 ORDER BY iID").arg(QLatin1String(table)));
            for (int r = 0; r < d.rowCount(); ++r)
                for (int c = 0; c < int(d.columns.size()); ++c) out << d.value(r, c).toString();
        }
        return out.join(u'|');
    }
    // Stock, unshipped quantities and the vouchers' totals against the stored lines; empty when all
    // agree.
    QString mismatches() {
        QStringList out;
        const Dataset stock = sql(QString::fromUtf8(
            "SELECT p.sNo, p.fwhnow, CASE p.iID WHEN 1 THEN 100 ELSE 120 END "
            "+ COALESCE((SELECT SUM(l.iNumber) FROM tjInpoProLit l JOIN tlInpoProMang v ON v.iID=l.iFK6071 "
            "WHERE l.sNo=p.sNo AND v.shabitus='已入库'),0) "
            "- COALESCE((SELECT SUM(l.iNumber) FROM tjExpoProLit l JOIN tlExpoProMang v ON v.iID=l.iFK6072 "
            "WHERE l.sNo=p.sNo AND v.shabitus='已出库'),0) FROM qdhproductinfo p ORDER BY p.iID"));
        for (int r = 0; r < stock.rowCount(); ++r)
            if (stock.value(r, 1).toDouble() != stock.value(r, 2).toDouble())
                out << QStringLiteral("stock %1 %2 (lines %3)")
                           .arg(stock.value(r, 0).toString(), stock.value(r, 1).toString(),
                                stock.value(r, 2).toString());
        const Dataset unshipped = sql(QString::fromUtf8(
            "SELECT b.funProCout, b.iNumber - COALESCE((SELECT SUM(l.iNumber) FROM tjExpoProLit l JOIN "
            "tlExpoProMang v ON v.iID=l.iFK6072 WHERE l.iFK6026=b.iID AND v.shabitus='已出库'),0) "
            "FROM tlsaleprolit b"));
        if (unshipped.value(0, 0).toDouble() != unshipped.value(0, 1).toDouble())
            out << QStringLiteral("unshipped %1 (lines %2)")
                       .arg(unshipped.value(0, 0).toString(), unshipped.value(0, 1).toString());
        for (const auto& [head, lines, fk] : {std::tuple{"tlInpoProMang", "tjInpoProLit", "iFK6071"},
                                              std::tuple{"tlExpoProMang", "tjExpoProLit", "iFK6072"}}) {
            const Dataset t = sql(QStringLiteral("SELECT h.iID, h.fprocount, (SELECT SUM(iNumber) FROM %2 "
                                                 "WHERE %3=h.iID) FROM %1 h")
                                      .arg(QLatin1String(head), QLatin1String(lines), QLatin1String(fk)));
            for (int r = 0; r < t.rowCount(); ++r)
                if (t.value(r, 1).toDouble() != t.value(r, 2).toDouble())
                    out << QStringLiteral("quantity of %1 %2 (lines %3)")
                               .arg(t.value(r, 0).toString(), t.value(r, 1).toString(),
                                    t.value(r, 2).toString());
        }
        return out.join(QStringLiteral("; "));
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << twoClerksFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanup() { m_server.reset(); }

    // first: what the first clerk does before he saves it completed ("" nothing, "P1 12" a new
    // quantity, "delete" deletes the voucher instead, "-" leaves it alone); second: the same for the other,
    // whose save comes second ("pending" keeps it pending, "delete P1" deletes that stored line instead).
    void bothSaveThePendingVoucher_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("stock");
        QTest::newRow("stock-in completed by both") << int(Voucher::StockIn) << ""
                                                    << ""
                                                    << "110,125";
        QTest::newRow("stock-in completed by both, each with a quantity") << int(Voucher::StockIn) << "P1 12"
                                                                          << "P1 15"
                                                                          << "112,125";
        QTest::newRow("stock-in completed, the other changes it pending") << int(Voucher::StockIn) << ""
                                                                          << "pending P2 9"
                                                                          << "110,125";
        QTest::newRow("stock-out completed by both") << int(Voucher::StockOut) << ""
                                                     << ""
                                                     << "96,120";
        QTest::newRow("stock-in deleted by one, completed by the other") << int(Voucher::StockIn) << "delete"
                                                                         << "P1 15"
                                                                         << "100,120";
        QTest::newRow("stock-in completed, the other deletes a line") << int(Voucher::StockIn) << ""
                                                                      << "delete P1"
                                                                      << "110,125";
        QTest::newRow("stock-in left pending, the other deletes a line") << int(Voucher::StockIn) << "-"
                                                                         << "delete P1"
                                                                         << "100,120";
    }
    void bothSaveThePendingVoucher() {
        QFETCH(int, code);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, stock);
        const qint64 id = code == Voucher::StockIn ? 8 : 9;
        Clerk a(*m_server), b(*m_server);
        auto fa = a.open(code, id);
        auto fb = b.open(code, id);
        ui::DialogRecorder boxes;
        if (first == u"delete") {
            sql(QStringLiteral("DELETE FROM tjInpoProLit WHERE iFK6071=8"));
            sql(QStringLiteral("DELETE FROM tlInpoProMang WHERE iID=8"));
        } else if (first != u"-") {
            if (!first.isEmpty())
                setLineQuantity(*fa, first.section(u' ', 0, 0), first.section(u' ', 1).toDouble());
            fa->Cbb_shabitus->setCurrentText(fa->completedStatus());
            QVERIFY2(fa->Save(), qPrintable(boxes.ids().join(u',')));
            QCOMPARE(boxes.ids(), QStringList());
        }
        if (second.startsWith(u"delete ")) {
            const QString before = stored();
            {
                ui::DialogRecorder asked;
                asked.queueAnswers({true, true});
                fb->FramEditSelPro1->CurrentRow = fb->FramEditSelPro1->model().findProduct(second.mid(7)) + 1;
                fb->FramEditSelPro1->SBtn_Del->click();
                QCOMPARE(asked.ids().mid(2), first == u"-"
                                                 ? QStringList()
                                                 : QStringList{ui::messageId(client::msg::DocumentChanged)});
            }
            const Dataset left = sql(QStringLiteral("SELECT COUNT(*) FROM tjInpoProLit"));
            QCOMPARE(left.value(0, 0).toInt(), first == u"-" ? 1 : 2);
            if (first != u"-") QCOMPARE(stored(), before);
            const Dataset s = sql(QStringLiteral("SELECT fwhnow FROM qdhproductinfo ORDER BY iID"));
            QCOMPARE(QStringLiteral("%1,%2").arg(s.value(0, 0).toDouble()).arg(s.value(1, 0).toDouble()),
                     stock);
            QCOMPARE(mismatches(), QString());
            return;
        }
        QString change = second;
        if (change.startsWith(u"pending "))
            change = change.mid(8);
        else
            fb->Cbb_shabitus->setCurrentText(fb->completedStatus());
        if (!change.isEmpty())
            setLineQuantity(*fb, change.section(u' ', 0, 0), change.section(u' ', 1).toDouble());
        const QString before = stored();
        QVERIFY(!fb->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::DocumentChanged)});
        QCOMPARE(stored(), before);
        const Dataset s = sql(QStringLiteral("SELECT fwhnow FROM qdhproductinfo ORDER BY iID"));
        QCOMPARE(QStringLiteral("%1,%2").arg(s.value(0, 0).toDouble()).arg(s.value(1, 0).toDouble()), stock);
        QCOMPARE(mismatches(), QString());
    }
};

ORDIX_TEST(TestVoucherTwoUsers)
#include "test_vouchertwousers.moc"
