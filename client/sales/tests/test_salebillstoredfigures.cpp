// The figures a sale bill or quote stores beside its lines, and the ones its form shows after a save,
// against a real server: the amount in capitals follows the stored total whichever write changed
// it (a save, "删除" of a stored line, another user's change meanwhile); the stock-out voucher
// written with a new bill stores the totals of its own lines, its cost total among them; after a
// save the form shows what was stored (totals, margin, outstanding, capitals, each line's unshipped
// quantity), not what it reckoned before the write, and a receivable typed by hand moves the
// outstanding amount by its change from the receivable stored, whatever another user did meanwhile.
//
// Fixture: customer 1 甲公司; products P1, P2, P3 with stock rows of 100 in 总仓库. Bill 1 "XS-1" in
// progress, nothing collected, lines 11 P1×3 (price 100, discounted 90, cost 60), 12 P2×2 (1200,
// 1100, 800) and 13 P3×4 (500, 470, 300), its header figures those of the lines. Quote 5 "BJ-5"
// with lines 51 P1 2×50 and 52 P2 1×30. Voucher category 销售出库.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "amountcapitals.h"
#include "celltyping.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditsalechance.h"
#include "tfmedittlsalebill.h"

namespace storedfigures {

const QString Rights = QString(25, u'1');
const QDateTime Now(QDate(2026, 12, 14), QTime(10, 0));

QStringList fixture() {
    const QString capitals4350 = amountcapitals::of(4350), capitals130 = amountcapitals::of(130);
    return {
        QString::fromUtf8("INSERT INTO tlcustomercom (iID, sName, sMainlm, sResponPeople) VALUES "
                          "(1, '甲公司', '张三', 'zhang')"),
        QString::fromUtf8(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fwhnow) VALUES "
            "(1, '000101', '总仓库', '总仓库', 'P1', '甲', 100), (2, '000101', '总仓库', '总仓库', 'P2', "
            "'乙', 100), (3, '000101', '总仓库', '总仓库', 'P3', '丙', 100)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sCusLM, sHabitus, sEmSale, "
            "sAlProd, sAlInvo, fprocount, fProMoney, fRealTotalMoney, sBigMoney, fReserve1, fReserve2, "
            "fgetmoney, fungetmoney, fwritinvo, fExpoprocou, fMoneyloss, sMoneyType, dDate, iFk6061, "
            "iFk6063, sSaleCompany) VALUES (1, '0001', '所有销售单据', 'XS-1', '甲公司', '张三', '进行中', "
            "'zhang', '不可发货', '不可开票', 9, 4700, 4350, '%1', 2980, 1370, 0, 4350, 0, 0, 0, '人民币', "
            "46000, 1, 7, '本公司')")
            .arg(capitals4350),
        QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, swarehouse, iNumber, funProCout, "
            "fEachPrice, fdisPrice, fTotalPrice, fRealTotalPrice, fReserve1) VALUES "
            "(11, 1, 1, 'P1', '甲', '总仓库', 3, 3, 100, 90, 300, 270, 60), "
            "(12, 2, 1, 'P2', '乙', '总仓库', 2, 2, 1200, 1100, 2400, 2200, 800), "
            "(13, 3, 1, 'P3', '丙', '总仓库', 4, 4, 500, 470, 2000, 1880, 300)"),
        QString::fromUtf8(
            "INSERT INTO tlsalechance (iID, sSortNo, sSortName, sNo, sCustom, sEmsale, shabitus, "
            "sChancerate, fprocount, fProMoney, fRealTotalMoney, sBigMoney, dDate, iFk6061, iFk6066) VALUES "
            "(5, '0001', '所有销售单据', 'BJ-5', '甲公司', 'zhang', '进行中', '洽谈', 3, 130, 130, '%1', "
            "46000, 1, -1)")
            .arg(capitals130),
        QString::fromUtf8(
            "INSERT INTO tlsalchprolit (iID, iRowNo, iFK6017, sNo, sName, iNumber, funProCout, fEachPrice, "
            "fdisPrice, fTotalPrice, fRealTotalPrice) VALUES "
            "(51, 1, 5, 'P1', '甲', 2, 0, 50, 50, 100, 100), (52, 2, 5, 'P2', '乙', 1, 0, 30, 30, 30, 30)"),
        QString::fromUtf8(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, iSelIcon, "
            "fReserve1, dDate) VALUES (901, 6541, '销售出库', '00010001', '销售出库', 31, 32, 0, 0)"),
        QStringLiteral(
            "UPDATE TllMyTable_f SET iValue=700 WHERE iSerNo IN (6017, 6018, 6025, 6026, 6072, 7012)"),
    };
}

// A user of his own: his session, his settings, his windows.
struct User {
    explicit User(testkit::TestServer& server) : fixture(server) {
        TDM& dm = fixture.dm();
        dm.CurrentUserName = QStringLiteral("admin");
        dm.setClock([] { return Now; });
        dm.ModuleTreeCodes = {TFmEdittlsalebill::Module, TFmEdittlsalebill::OwnView,
                              TFmEditSaleChance::Module, 6072};
        dm.ModuleRightsList = {Rights, Rights, Rights, Rights};
        dm.StockOutRight = 1;
        dm.WriteRegString(QStringLiteral("sscomna"), QStringLiteral("本公司"));
        dm.WriteRegString(QStringLiteral("sscomid"), QStringLiteral("7"));
        dm.WriteRegString(QStringLiteral("qdsalecksort"), QStringLiteral("00010001|销售出库"));
        sales::registerWindows(dm.windows());
    }
    // The form of a stored record of the module, or a new one (id 0), shown.
    template <typename Form>
    std::unique_ptr<Form> open(qint64 id) {
        TDM& dm = fixture.dm();
        const RecordEditorEntry* entry = dm.windows().recordEditor(Form::Module);
        RecordOpen o;
        if (!entry ||
            !dm.recordOpener().prepare(*entry, 0, Form::Module, Form::Module, id, QString(), Rights, 0, o))
            return nullptr;
        auto f = std::unique_ptr<Form>(static_cast<Form*>(entry->make(dm, o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    testkit::ClientFixture fixture;
};

lines::LineGridModel& linesOf(RecordForm& f) {
    return f.findChild<TFramEditSelPro*>(QStringLiteral("FramEditSelPro1"))->model();
}

// The quantity typed into the line of the product, as the grid's editor leaves it.
void setQuantity(RecordForm& f, const QString& product, double quantity) {
    lines::LineGridModel& m = linesOf(f);
    const int r = m.findProduct(product);
    m.setValue(r, m.column(u"INUMBER"), quantity);
    m.RecalcLineTotals(0, r);
}

void addProduct(RecordForm& f, const char* product, double quantity, double price, double cost) {
    lines::LineGridModel& m = linesOf(f);
    const int r = m.addProduct([&](const QString& key) -> QVariant {
        if (key == u"SNO" || key == u"SNAME") return QString::fromLatin1(product);
        if (key == u"SWAREHOUSE") return QString::fromUtf8("总仓库");
        if (key == u"FEACHPRICE" || key == u"FDISPRICE") return price;
        if (key == u"FRESERVE1") return cost;
        return {};
    });
    m.setValue(r, m.column(u"INUMBER"), quantity);
    m.setValue(r, m.layout().cost, cost);
    m.RecalcLineTotals(0, r);
}

// "删除" on the stored line of the product, confirmed twice; what it said after the questions.
QStringList deleteLine(RecordForm& f, const QString& product) {
    ui::DialogRecorder boxes;
    boxes.queueAnswers({true, true});
    auto* frame = f.findChild<TFramEditSelPro*>(QStringLiteral("FramEditSelPro1"));
    frame->CurrentRow = frame->model().findProduct(product) + 1;
    frame->SBtn_Del->click();
    return boxes.ids().mid(2);
}

// A new bill of 甲公司 with P1×3 (90, cost 60) and P2×2 (1100, cost 800), shipped by its own save
// when stockOut.
std::unique_ptr<TFmEdittlsalebill> newBill(User& u, bool stockOut) {
    auto f = u.open<TFmEdittlsalebill>(0);
    f->setValue(u"sCustom", QString::fromUtf8("甲公司"));
    f->CustomerId = 1;
    addProduct(*f, "P1", 3, 90, 60);
    addProduct(*f, "P2", 2, 1100, 800);
    f->chk_AndOutPro->setChecked(stockOut);
    return f;
}

}  // namespace storedfigures

class TestSaleBillStoredFigures : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

    Dataset sql(const QString& statement) { return m_server->sql(statement); }
    QVariant scalar(const QString& statement) { return sql(statement).value(0, 0); }

    // What the form shows of its header against the stored row, and each line's unshipped quantity
    // against the stored line; empty when all agree.
    QString shownAgainstStored(RecordForm& f, const QString& table, const QStringList& columns) {
        QStringList out;
        const qint64 id = f.session().id();
        for (const QString& c : columns) {
            const QVariant stored =
                scalar(QStringLiteral("SELECT %1 FROM %2 WHERE iID=%3").arg(c, table).arg(id));
            const QVariant shown = f.value(c);
            const bool same = stored.typeId() == QMetaType::QString || shown.typeId() == QMetaType::QString
                                  ? shown.toString() == stored.toString()
                                  : qAbs(shown.toDouble() - stored.toDouble()) < 0.004;
            if (!same)
                out << QStringLiteral("%1 shown %2, stored %3").arg(c, shown.toString(), stored.toString());
        }
        if (table != u"tlsalebill") return out.join(QStringLiteral("; "));
        const Dataset b =
            sql(QStringLiteral("SELECT fungetmoney, fRealTotalMoney-fgetmoney FROM tlsalebill WHERE iID=%1")
                    .arg(id));
        if (qAbs(b.value(0, 0).toDouble() - b.value(0, 1).toDouble()) >= 0.005)
            out << QStringLiteral("outstanding stored %1, receivable less received %2")
                       .arg(b.value(0, 0).toDouble())
                       .arg(b.value(0, 1).toDouble());
        const lines::LineGridModel& m = storedfigures::linesOf(f);
        for (int r = 0; r < m.rowCount(); ++r) {
            const Dataset line =
                sql(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=%1").arg(m.row(r).id));
            // A line another user deleted meanwhile is no stored figure.
            if (m.row(r).id <= 0 || line.rowCount() == 0) continue;
            const double stored = line.value(0, 0).toDouble();
            if (qAbs(m.number(r, m.layout().unshipped) - stored) > 0.00005)
                out << QStringLiteral("unshipped of line %1 shown %2, stored %3")
                           .arg(m.row(r).id)
                           .arg(m.number(r, m.layout().unshipped))
                           .arg(stored);
        }
        return out.join(QStringLiteral("; "));
    }
    // The stored capitals against the stored total.
    QString capitalsOf(const QString& table, qint64 id) {
        const Dataset d =
            sql(QStringLiteral("SELECT sBigMoney, fRealTotalMoney FROM %1 WHERE iID=%2").arg(table).arg(id));
        const QString expected = amountcapitals::of(d.value(0, 1).toDouble());
        const QString stored = d.value(0, 0).toString();
        return stored == expected
                   ? QString()
                   : QStringLiteral("%1 for a total of %2").arg(stored, d.value(0, 1).toString());
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << storedfigures::fixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanup() { m_server.reset(); }

    // Whichever write changes the stored total, the capitals beside it are its own, also when the
    // form is closed without a save.
    void capitalsFollowTheStoredTotal_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("work");
        QTest::newRow("a bill's stored line deleted") << "bill"
                                                      << "delete";
        QTest::newRow("a quote's stored line deleted") << "quote"
                                                       << "delete";
        QTest::newRow("a bill saved after another user deleted a line") << "bill"
                                                                        << "other deletes";
        QTest::newRow("a quote saved after another user deleted a line") << "quote"
                                                                         << "other deletes";
    }
    void capitalsFollowTheStoredTotal() {
        QFETCH(QString, document);
        QFETCH(QString, work);
        using namespace storedfigures;
        const bool bill = document == u"bill";
        const QString table = bill ? QStringLiteral("tlsalebill") : QStringLiteral("tlsalechance");
        const qint64 id = bill ? 1 : 5;
        User a(*m_server), b(*m_server);
        const auto open = [&](User& u) -> std::unique_ptr<RecordForm> {
            if (bill) return u.open<TFmEdittlsalebill>(id);
            return u.open<TFmEditSaleChance>(id);
        };
        auto fa = open(a);
        QVERIFY(fa);
        if (work == u"delete") {
            QCOMPARE(deleteLine(*fa, QStringLiteral("P2")), QStringList());
            fa.reset();
        } else {
            auto fb = open(b);
            QCOMPARE(deleteLine(*fb, QStringLiteral("P2")), QStringList());
            fb.reset();
            setQuantity(*fa, QStringLiteral("P1"), 5);
            ui::DialogRecorder boxes;
            QVERIFY(fa->Save());
        }
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE sNo='P2'")
                            .arg(bill ? QStringLiteral("tlsaleprolit") : QStringLiteral("tlsalchprolit")))
                     .toInt(),
                 0);
        QCOMPARE(capitalsOf(table, id), QString());
    }

    // The voucher a new bill writes to ship itself stores the totals of its lines, as the voucher
    // form does: quantity, discounted total and the cost total.
    void theStockOutOfANewBillStoresTheTotalsOfItsLines() {
        storedfigures::User u(*m_server);
        auto f = storedfigures::newBill(u, true);
        ui::DialogRecorder boxes;
        QVERIFY(f->Save());
        const Dataset v = sql(QStringLiteral(
            "SELECT m.fprocount, m.fMoney, m.fReserve1, (SELECT SUM(iNumber) FROM tjExpoProLit WHERE "
            "iFK6072=m.iID), "
            "(SELECT SUM(fRealTotalPrice) FROM tjExpoProLit WHERE iFK6072=m.iID), "
            "(SELECT SUM(iNumber*fReserve1) FROM tjExpoProLit WHERE iFK6072=m.iID) FROM tlExpoProMang m"));
        QCOMPARE(v.rowCount(), 1);
        QCOMPARE(v.value(0, 0).toDouble(), 5.0);
        QCOMPARE(v.value(0, 1).toDouble(), 2470.0);
        QCOMPARE(v.value(0, 2).toDouble(), 1780.0);
        for (int c = 0; c < 3; ++c) QCOMPARE(v.value(0, c).toDouble(), v.value(0, c + 3).toDouble());
    }

    // After a save the form shows the figures as stored: the header's totals, margin, outstanding
    // amount and capitals, the shipped quantity and each line's unshipped quantity, whatever the
    // form reckoned before the write and whatever another user wrote meanwhile.
    void theFormShowsWhatTheSaveStored_data() {
        QTest::addColumn<QString>("work");
        QTest::newRow("a line's quantity lowered") << "lower";
        QTest::newRow("another user deleted a line meanwhile") << "other deletes";
        QTest::newRow("a receivable typed after another user deleted a line") << "other deletes, typed";
        QTest::newRow("a new bill shipped by its own save") << "new with stock-out";
        QTest::newRow("a new bill") << "new";
        QTest::newRow("a new bill, the receivable open for typing") << "new, ticked";
        QTest::newRow("a new bill, a receivable typed") << "new, typed";
        QTest::newRow("a new bill shipped by its own save, the receivable open for typing")
            << "new with stock-out, ticked";
        QTest::newRow("a new bill in the fixed layout, the receivable open for typing")
            << "new, fixed, ticked";
        QTest::newRow("a new bill in the fixed layout, a receivable typed") << "new, fixed, typed";
    }
    void theFormShowsWhatTheSaveStored() {
        QFETCH(QString, work);
        using namespace storedfigures;
        User a(*m_server), b(*m_server);
        std::unique_ptr<TFmEdittlsalebill> f;
        if (work.contains(u"fixed")) {
            // The line grid as at data version 1010.
            a.fixture.dm().DataVersion = 1010;
            a.fixture.dm().ColumnLayoutMode = 0;
        }
        if (work.startsWith(u"new")) {
            f = newBill(a, work.contains(u"stock-out"));
            if (work.endsWith(u"ticked") || work.endsWith(u"typed")) {
                f->Chb_CanReMoney_BYEm->click();
                // The receivable follows the lines while nothing is typed over it.
                auto* frame = f->findChild<TFramEditSelPro*>(QStringLiteral("FramEditSelPro1"));
                QVERIFY(
                    testkit::typeIntoCell(*frame, 0, u"INUMBER", QStringLiteral("3"), testkit::LeaveBy::Tab));
                QCOMPARE(f->editor<QLineEdit>(u"fRealTotalMoney")->text().toDouble(), 2470.0);
            }
            if (work.endsWith(u"typed")) {
                auto* total = f->editor<QLineEdit>(u"fRealTotalMoney");
                total->setFocus();
                total->selectAll();
                QTest::keyClicks(total, QStringLiteral("2400"));
            }
        } else {
            f = a.open<TFmEdittlsalebill>(1);
            QVERIFY(f);
            if (work.startsWith(u"other deletes")) {
                auto fb = b.open<TFmEdittlsalebill>(1);
                QCOMPARE(deleteLine(*fb, QStringLiteral("P2")), QStringList());
            }
            if (work.endsWith(u"typed")) {
                // "可手动修改应收总额" ticked, 4000 typed over the receivable.
                f->Chb_CanReMoney_BYEm->click();
                auto* total = f->editor<QLineEdit>(u"fRealTotalMoney");
                total->setFocus();
                total->selectAll();
                QTest::keyClicks(total, QStringLiteral("4000"));
            } else {
                setQuantity(*f, QStringLiteral("P3"), 1);
            }
        }
        ui::DialogRecorder boxes;
        QVERIFY(f->Save());
        QCOMPARE(shownAgainstStored(*f, QStringLiteral("tlsalebill"),
                                    {QStringLiteral("fprocount"), QStringLiteral("fProMoney"),
                                     QStringLiteral("fRealTotalMoney"), QStringLiteral("fReserve1"),
                                     QStringLiteral("fReserve2"), QStringLiteral("fungetmoney"),
                                     QStringLiteral("sBigMoney"), QStringLiteral("fExpoprocou")}),
                 QString());
        // The receivable's box itself, as the user reads it.
        QCOMPARE(
            f->editor<QLineEdit>(u"fRealTotalMoney")->text().toDouble(),
            scalar(
                QStringLiteral("SELECT fRealTotalMoney FROM tlsalebill WHERE iID=%1").arg(f->session().id()))
                .toDouble());
    }

    // A figure the store cannot hold to the cent is refused at the save, named with its line and
    // field, and nothing is written; the form's totals show it as it is, never wrapped negative. The
    // largest receivable the store holds is saved, with capitals that name it.
    void aFigureTooLargeToHoldIsRefusedNamedAndNothingWritten_data() {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refused");  // message id; empty: saved
        QTest::addColumn<QString>("named");    // a part of the message's text
        QTest::newRow("a quantity of 16 digits")
            << "quantity"
            << "1000000000000000"
            << "lines.figureTooLarge" << QString::fromUtf8("第1行“数量”");
        QTest::newRow("a discounted price of 14 digits")
            << "price"
            << "10000000000000"
            << "lines.figureTooLarge" << QString::fromUtf8("第1行“折扣单价”");
        QTest::newRow("a receivable of 14 digits")
            << "receivable"
            << "10000000000000"
            << "record.figureTooLarge" << QString::fromUtf8("“应收总额”");
        QTest::newRow("the largest receivable held") << "receivable"
                                                     << "9999999999999.99" << QString() << QString();
    }
    void aFigureTooLargeToHoldIsRefusedNamedAndNothingWritten() {
        QFETCH(QString, work);
        QFETCH(QString, typed);
        QFETCH(QString, refused);
        QFETCH(QString, named);
        using namespace storedfigures;
        User a(*m_server);
        auto f = a.open<TFmEdittlsalebill>(1);
        QVERIFY(f);
        if (work == u"receivable") {
            f->Chb_CanReMoney_BYEm->click();
            auto* total = f->editor<QLineEdit>(u"fRealTotalMoney");
            total->setFocus();
            total->selectAll();
            QTest::keyClicks(total, typed);
        } else {
            lines::LineGridModel& m = linesOf(*f);
            const int r = m.findProduct(QStringLiteral("P1"));
            QVERIFY(m.setData(m.index(r, m.column(work == u"quantity" ? u"INUMBER" : u"FDISPRICE")), typed));
            for (const char* box : {"Edt_fTotalNumber", "Edt_fTotalMoney", "Edt_fRealTotalMoney"}) {
                const auto* shown = f->FramEditSelPro1->findChild<QLineEdit*>(QLatin1StringView(box));
                QVERIFY2(!shown->text().startsWith(u'-'), qPrintable(shown->text()));
            }
        }
        ui::DialogRecorder boxes;
        QCOMPARE(f->Save(), refused.isEmpty());
        if (refused.isEmpty()) {
            QVERIFY(boxes.ids().isEmpty());
            QCOMPARE(scalar(QStringLiteral("SELECT fRealTotalMoney FROM tlsalebill WHERE iID=1")).toDouble(),
                     9999999999999.99);
            QCOMPARE(capitalsOf(QStringLiteral("tlsalebill"), 1), QString());
            QCOMPARE(scalar(QStringLiteral("SELECT sBigMoney FROM tlsalebill WHERE iID=1")).toString(),
                     amountcapitals::of(9999999999999.99));
            return;
        }
        QCOMPARE(boxes.ids(), QStringList{refused});
        QVERIFY2(boxes.lastText().contains(named), qPrintable(boxes.lastText()));
        QCOMPARE(scalar(QStringLiteral("SELECT fRealTotalMoney FROM tlsalebill WHERE iID=1")).toDouble(),
                 4350.0);
        QCOMPARE(scalar(QStringLiteral("SELECT iNumber FROM tlsaleprolit WHERE iID=11")).toDouble(), 3.0);
        QCOMPARE(scalar(QStringLiteral("SELECT fdisPrice FROM tlsaleprolit WHERE iID=11")).toDouble(), 90.0);
        QCOMPARE(scalar(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=1")).toDouble(), 100.0);
    }

    void theQuoteShowsWhatItsSaveStored() {
        storedfigures::User a(*m_server), b(*m_server);
        auto f = a.open<TFmEditSaleChance>(5);
        QVERIFY(f);
        auto fb = b.open<TFmEditSaleChance>(5);
        QCOMPARE(storedfigures::deleteLine(*fb, QStringLiteral("P2")), QStringList());
        storedfigures::setQuantity(*f, QStringLiteral("P1"), 4);
        ui::DialogRecorder boxes;
        QVERIFY(f->Save());
        QCOMPARE(shownAgainstStored(*f, QStringLiteral("tlsalechance"),
                                    {QStringLiteral("fprocount"), QStringLiteral("fProMoney"),
                                     QStringLiteral("fRealTotalMoney"), QStringLiteral("sBigMoney")}),
                 QString());
    }
};

ORDIX_TEST(TestSaleBillStoredFigures)
#include "test_salebillstoredfigures.moc"
