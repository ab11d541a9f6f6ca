// Two users saving one stored sale bill, each from a session of his own against one server: both
// open the bill, each changes it, both save. Whatever each form held, the stored header figures
// (quantity, amount, receivable, cost, margin, outstanding) are those of the stored lines, and each
// line's unshipped quantity is its quantity less what completed stock-out vouchers shipped of it. A
// bill the other user deleted is not written again, nor a line he changed: the save is refused
// whole with one message, and so is "删除" of a line a stock-out voucher shipped after the form
// loaded it.
//
// Fixture: customer 1 甲公司; bill 1 "XS-1" in progress, nothing collected, lines 11 P1×3 (price
// 100, discounted 90, cost 60), 12 P2×2 (1200, 1100, 800) and 13 P3×4 (500, 470, 300), its header
// figures those of the lines. Partly shipped: voucher 5 (completed) ships 2 of line 11.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "linegridhands.h"
#include "lines/linegridmodel.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "testserver.h"
#include "tfmedittlsalebill.h"

namespace {

using Bill = TFmEdittlsalebill;

const QString TwoUsersRights = QString(25, u'1');
const QDateTime TwoUsersNow(QDate(2026, 12, 14), QTime(10, 0));

QStringList twoUsersFixture() {
    return {
        QString::fromUtf8("INSERT INTO tlcustomercom (iID, sName, sMainlm, sResponPeople) VALUES "
                          "(1, '甲公司', '张三', 'zhang')"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sCusLM, sHabitus, sEmSale, "
            "sAlProd, sAlInvo, fprocount, fProMoney, fRealTotalMoney, fReserve1, fReserve2, fgetmoney, "
            "fungetmoney, fwritinvo, fExpoprocou, fMoneyloss, sMoneyType, dDate, iFk6061, iFk6063, "
            "sSaleCompany) VALUES (1, '0001', '所有销售单据', 'XS-1', '甲公司', '张三', '进行中', 'zhang', "
            "'不可发货', '不可开票', 9, 4700, 4350, 2980, 1370, 0, 4350, 0, 0, 0, '人民币', 46000, 1, 7, "
            "'本公司')"),
        QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, swarehouse, iNumber, funProCout, "
            "fEachPrice, fdisPrice, fTotalPrice, fRealTotalPrice, fReserve1) VALUES "
            "(11, 1, 1, 'P1', '甲', '总仓库', 3, 3, 100, 90, 300, 270, 60), "
            "(12, 2, 1, 'P2', '乙', '总仓库', 2, 2, 1200, 1100, 2400, 2200, 800), "
            "(13, 3, 1, 'P3', '丙', '总仓库', 4, 4, 500, 470, 2000, 1880, 300)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=700 WHERE iSerNo IN (6025, 6026)"),
    };
}

// A completed stock-out voucher that shipped 2 of line 11.
const QStringList PartlyShipped{
    QString::fromUtf8("INSERT INTO tlExpoProMang (iID, sNo, shabitus, iFK6025, fprocount) VALUES "
                      "(5, 'CK-5', '已出库', 1, 2)"),
    QString::fromUtf8("INSERT INTO tjExpoProLit (iID, iRowNo, iFK6072, iFK6026, sNo, iNumber) VALUES "
                      "(51, 1, 5, 11, 'P1', 2)"),
    QStringLiteral("UPDATE tlsaleprolit SET funProCout=1 WHERE iID=11"),
    QStringLiteral("UPDATE tlsalebill SET fExpoprocou=2 WHERE iID=1"),
};

// A user of his own: his session, his settings, his windows.
struct BillUser {
    explicit BillUser(testkit::TestServer& server) : fixture(server) {
        TDM& dm = fixture.dm();
        dm.CurrentUserName = QStringLiteral("admin");
        dm.setClock([] { return TwoUsersNow; });
        dm.ModuleTreeCodes = {Bill::Module, Bill::OwnView};
        dm.ModuleRightsList = {TwoUsersRights, TwoUsersRights};
        sales::registerWindows(dm.windows());
    }
    std::unique_ptr<Bill> open(qint64 id) {
        TDM& dm = fixture.dm();
        const RecordEditorEntry* entry = dm.windows().recordEditor(Bill::Module);
        RecordOpen o;
        if (!dm.recordOpener().prepare(*entry, 0, Bill::Module, Bill::Module, id, QString(), TwoUsersRights,
                                       0, o))
            return nullptr;
        auto f = std::unique_ptr<Bill>(static_cast<Bill*>(entry->make(dm, o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    testkit::ClientFixture fixture;
};

int rowOf(Bill& f, const QString& product) {
    return f.FramEditSelPro1->model().findProduct(product);
}

void setQuantity(Bill& f, const QString& product, double quantity) {
    testkit::setLineQuantity(f.FramEditSelPro1->model(), rowOf(f, product), quantity);
    // As the grid's number editor leaves the bill: the summary and, nothing collected, the
    // outstanding amount the receivable.
    f.RefreshSummary();
    f.setValue(u"fungetmoney", f.value(u"fRealTotalMoney").toDouble());
}

void addProduct(Bill& f, const char* product, double quantity, double price, double cost) {
    const QString no = QString::fromLatin1(product);
    testkit::addProductLine(f.FramEditSelPro1->model(), {no, no, price, price, cost}, quantity);
    f.RefreshSummary();
}

// "删除" on the line of the product, confirmed twice; what it said after the two questions.
QStringList deleteLine(Bill& f, const QString& product) {
    return testkit::deleteLineAt(*f.FramEditSelPro1, rowOf(f, product)).mid(2);
}

}  // namespace

class TestSaleBillTwoUsers : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

    Dataset sql(const QString& statement) { return m_server->sql(statement); }
    // Everything the saves touch, to compare around a refusal.
    QString stored() {
        QStringList out;
        for (const char* table : {"tlsalebill", "tlsaleprolit"}) {
            const Dataset d = sql(QStringLiteral("SELECT * FROM %1 ORDER BY iID").arg(QLatin1String(table)));
            for (int r = 0; r < d.rowCount(); ++r)
                for (int c = 0; c < int(d.columns.size()); ++c) out << d.value(r, c).toString();
        }
        return out.join(u'|');
    }
    // The header's figures against the sums over the stored lines, and each line's unshipped
    // quantity against what completed vouchers shipped of it; empty when all agree.
    QString mismatches() {
        const Dataset h = sql(QStringLiteral(
            "SELECT b.fprocount, b.fProMoney, b.fRealTotalMoney, b.fReserve1, b.fReserve2, b.fungetmoney, "
            "(SELECT SUM(iNumber) FROM tlsaleprolit WHERE iFK6025=b.iID), "
            "(SELECT SUM(fTotalPrice) FROM tlsaleprolit WHERE iFK6025=b.iID), "
            "(SELECT SUM(fRealTotalPrice) FROM tlsaleprolit WHERE iFK6025=b.iID), "
            "(SELECT SUM(iNumber*fReserve1) FROM tlsaleprolit WHERE iFK6025=b.iID), b.fgetmoney "
            "FROM tlsalebill b WHERE b.iID=1"));
        QStringList out;
        const auto check = [&out](const char* what, double stored, double expected) {
            if (qAbs(stored - expected) > 0.004)
                out << QStringLiteral("%1 %2 (lines %3)").arg(QLatin1String(what)).arg(stored).arg(expected);
        };
        const auto v = [&h](int c) { return h.value(0, c).toDouble(); };
        check("quantity", v(0), v(6));
        check("amount", v(1), v(7));
        check("receivable", v(2), v(8));
        check("cost", v(3), v(9));
        check("margin", v(4), v(8) - v(9));
        check("outstanding", v(5), v(8) - v(10));
        const Dataset l = sql(QString::fromUtf8(
            "SELECT l.sNo, l.funProCout, l.iNumber - COALESCE((SELECT SUM(v.iNumber) FROM tjExpoProLit v "
            "JOIN tlExpoProMang m ON m.iID=v.iFK6072 WHERE v.iFK6026=l.iID AND m.shabitus='已出库'),0) "
            "FROM tlsaleprolit l WHERE l.iFK6025=1 ORDER BY l.iID"));
        for (int r = 0; r < l.rowCount(); ++r)
            check(qPrintable(QStringLiteral("unshipped ") + l.value(r, 0).toString()),
                  l.value(r, 1).toDouble(), l.value(r, 2).toDouble());
        return out.join(QStringLiteral("; "));
    }
    QString storedLines() {
        const Dataset l =
            sql(QStringLiteral("SELECT sNo, iNumber FROM tlsaleprolit WHERE iFK6025=1 ORDER BY sNo"));
        QStringList out;
        for (int r = 0; r < l.rowCount(); ++r)
            out << l.value(r, 0).toString() + u'x' + l.value(r, 1).toString();
        return out.join(u',');
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << twoUsersFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanup() { m_server.reset(); }

    void bothSaveTheBill_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("shipped");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("changed");
        QTest::newRow("one deletes a line, the other raises another")
            << "delete P2"
            << "P3 7" << false << "P1x3,P3x7" << false;
        QTest::newRow("both add a line") << "add P4"
                                         << "add P5" << false << "P1x3,P2x2,P3x4,P4x1,P5x2" << false;
        // The later save would take back the earlier one's change: it is refused whole.
        QTest::newRow("both change one line") << "P3 5"
                                              << "P3 7" << false << "P1x3,P2x2,P3x5" << true;
        QTest::newRow("partly shipped bill") << "delete P2"
                                             << "P3 7" << true << "P1x3,P3x7" << false;
        QTest::newRow("a field and the memo") << "contact"
                                              << "memo" << false << "P1x3,P2x2,P3x4" << false;
        // The line the other user deletes was shipped after he opened the bill: it stays.
        QTest::newRow("a line shipped meanwhile, the other deletes it")
            << "ship"
            << "delete P1" << false << "P1x3,P2x2,P3x4" << true;
    }
    void bothSaveTheBill() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, shipped);
        QFETCH(QString, lines);
        QFETCH(bool, changed);
        if (shipped)
            for (const QString& s : PartlyShipped) sql(s);
        BillUser a(*m_server), b(*m_server);
        auto fa = a.open(1);
        auto fb = b.open(1);
        QVERIFY(fa && fb);
        QStringList told;
        const auto act = [this, &told](Bill& f, const QString& what) {
            const QStringList w = what.split(u' ');
            if (w.at(0) == u"ship")
                for (const QString& s : PartlyShipped) sql(s);
            else if (w.at(0) == u"delete")
                told += deleteLine(f, w.at(1));
            else if (w.at(0) == u"add")
                addProduct(f, qPrintable(w.at(1)), w.at(1) == u"P4" ? 1 : 2, 50, 20);
            else if (w.at(0) == u"contact")
                f.setValue(u"sCusLM", QString::fromUtf8("李四"));
            else if (w.at(0) == u"memo")
                f.setValue(u"sMemo", QString::fromUtf8("周五送货"));
            else
                setQuantity(f, w.at(0), w.at(1).toDouble());
        };
        ui::DialogRecorder boxes;
        act(*fa, first);
        QVERIFY(fa->Save());
        act(*fb, second);
        // A refused delete leaves nothing to write; a refused save writes nothing.
        QCOMPARE(fb->Save(), !changed || second.startsWith(u"delete"));
        QCOMPARE(told + boxes.ids(),
                 changed ? QStringList{ui::messageId(client::msg::DocumentChanged)} : QStringList());
        QCOMPARE(storedLines(), lines);
        QCOMPARE(mismatches(), QString());
        if (first == u"contact") {
            const Dataset h = sql(QStringLiteral("SELECT sCusLM, sMemo FROM tlsalebill WHERE iID=1"));
            QCOMPARE(h.value(0, 0).toString(), QString::fromUtf8("李四"));
            QCOMPARE(h.value(0, 1).toString(), QString::fromUtf8("周五送货"));
        }
    }

    // "删除" takes a stored line away at once: the header follows in the same write, so a bill
    // closed without saving still matches its lines; the other user's save after it as well.
    void aLineDeletedAndTheBillLeftUnsaved() {
        BillUser a(*m_server), b(*m_server);
        auto fa = a.open(1);
        auto fb = b.open(1);
        QVERIFY(fa && fb);
        deleteLine(*fa, QStringLiteral("P2"));
        fa.reset();
        QCOMPARE(storedLines(), QStringLiteral("P1x3,P3x4"));
        QCOMPARE(mismatches(), QString());
        setQuantity(*fb, QStringLiteral("P1"), 5);
        ui::DialogRecorder boxes;
        QVERIFY(fb->Save());
        QCOMPARE(storedLines(), QStringLiteral("P1x5,P3x4"));
        QCOMPARE(mismatches(), QString());
    }

    // The other user deleted the bill (as the list's delete does, with its lines): the save writes
    // nothing back, neither the bill nor a line, and says so once.
    void aBillDeletedMeanwhileIsNotWrittenAgain() {
        BillUser b(*m_server);
        auto fb = b.open(1);
        QVERIFY(fb);
        sql(QStringLiteral("DELETE FROM tlsaleprolit WHERE iFK6025=1"));
        sql(QStringLiteral("DELETE FROM tlsalebill WHERE iID=1"));
        setQuantity(*fb, QStringLiteral("P3"), 7);
        addProduct(*fb, "P4", 1, 50, 20);
        const QString before = stored();
        ui::DialogRecorder boxes;
        QVERIFY(!fb->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::DocumentChanged)});
        QCOMPARE(stored(), before);
        QCOMPARE(fb->saveTag(), 0);
    }
};

ORDIX_TEST(TestSaleBillTwoUsers)
#include "test_salebilltwousers.moc"
