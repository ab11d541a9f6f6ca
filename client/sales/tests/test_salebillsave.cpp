// The save of a sale bill against a real server: the refusals ahead of any write, a new bill with
// its lines, the buyer linked or made a customer, the stock-out written in the same batch, failed
// batches that leave nothing, figures booked by others while the bill was open, completion, the
// message after a save and the options panel.
//
// Fixture: customer 1 甲公司 (张三); quote 5 in progress; products P1 (stock row 1, 100 in 总仓库)
// and P2 (row 3, 30), P3 without a stock row. Bill 1 "XS-1", in progress, total 100 of which
// nothing collected, with line 11 (P1, 5). Voucher categories 所有出库单 and 销售出库.
// Triggers fail a statement while tlfailswitch holds its name.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/messagewindow.h"
#include "dm/recordservices.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "lines/linemessages.h"
#include "lines/voucherfields.h"
#include "lookup/categorycombo.h"
#include "query/clientcoremessages.h"
#include "record/recordmessages.h"
#include "record/recordsession.h"
#include "recordedmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "salesmessages.h"
#include "serverhost.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlsalebill.h"

namespace {

using Form = TFmEdittlsalebill;

QString saveRights(std::initializer_list<int> withheld = {}) {
    QString r(25, u'1');
    for (int p : withheld) r[p - 1] = u'0';
    return r;
}
const QString SaveRightsBox = QString::number(TdmNormal::RightsHintId);
const QDateTime SaveNow(QDate(2026, 12, 14), QTime(10, 0));

QStringList saveFixture() {
    QStringList sql{
        QString::fromUtf8(
            "INSERT INTO tlcustomercom (iID, sName, sMainlm, sResponPeople, sPhone, sAddress) VALUES "
            "(1, '甲公司', '张三', 'zhang', '010-1', '北京')"),
        QString::fromUtf8("INSERT INTO tlsalechance (iID, sNo, sCustom, shabitus, sChancerate) VALUES "
                          "(5, 'BJ-5', '丙客户', '进行中', '洽谈')"),
        QString::fromUtf8(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fwhnow) VALUES "
            "(1, '000101', '总仓库', '总仓库', 'P1', '甲', 100), (3, '000101', '总仓库', '总仓库', 'P2', "
            "'乙', 30)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sHabitus, sEmSale, sAlProd, "
            "sAlInvo, "
            "fprocount, fProMoney, fRealTotalMoney, fgetmoney, fungetmoney, fwritinvo, fExpoprocou, "
            "fMoneyloss, sMoneyType, dDate, iFk6061, iFk6063, sSaleCompany) VALUES "
            "(1, '0001', '所有销售单据', 'XS-1', '甲公司', '进行中', 'zhang', '同意发货', '不可开票', 5, "
            "100, "
            "100, 0, 100, 0, 0, 0, '人民币', 46000, 1, 7, '本公司')"),
        QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, swarehouse, iNumber, funProCout, "
            "fEachPrice, fdisPrice, fTotalPrice, fRealTotalPrice) VALUES "
            "(11, 1, 1, 'P1', '甲', '总仓库', 5, 5, 20, 20, 100, 100)"),
        QString::fromUtf8(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
            "iSelIcon, fReserve1, dDate) VALUES (901, 6541, '销售出库', '00010001', '销售出库', 31, "
            "32, 0, 0)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=41 WHERE iSerNo=6025"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=700 WHERE iSerNo IN (6026, 6061, 6072, 7012)"),
        QStringLiteral("CREATE TABLE tlfailswitch (what TEXT)"),
    };
    // Each trigger fails its statement while the switch names it.
    const std::pair<const char*, const char*> failing[] = {
        {"bill", "BEFORE INSERT ON tlsalebill"},
        {"secondLine", "BEFORE INSERT ON tlsaleprolit WHEN NEW.iRowNo=2 AND"},
        {"voucher", "BEFORE INSERT ON tlExpoProMang"},
        {"voucherLine", "BEFORE INSERT ON tjExpoProLit"},
        {"customer", "BEFORE INSERT ON tlcustomercom"},
    };
    for (const auto& [what, when] : failing) {
        QString on = QString::fromLatin1(when);
        if (!on.endsWith(u"AND")) on += QStringLiteral(" WHEN");
        sql << QStringLiteral(
                   "CREATE TRIGGER fail_%1 %2 EXISTS (SELECT 1 FROM tlfailswitch WHERE what='%1') "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                   .arg(QString::fromLatin1(what), on);
    }
    return sql;
}

}  // namespace

class TestSaleBillSave : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QList<testkit::SentMessage> m_sent;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    double number(const QString& sql) { return scalar(sql).toDouble(); }
    qint64 count(const char* table) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toLongLong();
    }
    double stock(int row) {
        return number(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=%1").arg(row));
    }
    // Everything a save may write, to compare before and after a refusal or a failure.
    QString stored() {
        return QStringList{QString::number(count("tlsalebill")),
                           QString::number(count("tlsaleprolit")),
                           QString::number(count("tlExpoProMang")),
                           QString::number(count("tjExpoProLit")),
                           QString::number(count("tlcustomercom")),
                           QString::number(stock(1)),
                           QString::number(stock(3)),
                           scalar(QStringLiteral("SELECT shabitus FROM tlsalechance WHERE iID=5")).toString()}
            .join(u',');
    }

    std::unique_ptr<Form> form(qint64 record = 0, const QString& rights = saveRights(), qint64 quote = 0) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(Form::Module);
        RecordOpen o;
        if (!dm().recordOpener().prepare(*entry, 0, Form::Module, Form::Module, record, QString(), rights, 0,
                                         o))
            return nullptr;
        if (quote > 0) o.LinkedIds.insert(6017, quote);
        auto f = std::unique_ptr<Form>(static_cast<Form*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    // A new bill of buyer 甲公司 (linked), with lines of products and quantities.
    std::unique_ptr<Form> newBill(std::initializer_list<std::pair<const char*, double>> lines,
                                  bool stockOut = false) {
        auto f = form();
        f->setValue(u"sCustom", QString::fromUtf8("甲公司"));
        f->CustomerId = 1;
        f->ChB_sAlInvo->setChecked(false);
        for (const auto& [no, quantity] : lines) addLine(*f, no, quantity);
        f->chk_AndOutPro->setChecked(stockOut);
        return f;
    }
    static void addLine(Form& f, const char* no, double quantity) {
        lines::LineGridModel& m = f.FramEditSelPro1->model();
        const int r = m.addProduct([&](const QString& key) -> QVariant {
            if (key == u"SNO" || key == u"SNAME") return QString::fromLatin1(no);
            if (key == u"SWAREHOUSE") return QString::fromUtf8("总仓库");
            if (key == u"FEACHPRICE" || key == u"FDISPRICE") return 20.0;
            return {};
        });
        m.setValue(r, m.column(u"INUMBER"), quantity);
        m.RecalcLineTotals(0, r);
    }
    void failNext(const char* what) {
        m_server->sql(QStringLiteral("INSERT INTO tlfailswitch VALUES ('%1')").arg(QLatin1String(what)));
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << saveFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        dm().setClock([] { return SaveNow; });
        dm().ModuleTreeCodes = {Form::Module, Form::OwnView, 6072};
        dm().ModuleRightsList = {saveRights(), saveRights(), saveRights()};
        dm().StockOutRight = 1;
        sales::registerWindows(dm().windows());
        dm().WriteRegString(QStringLiteral("sscomna"), QStringLiteral("本公司"));
        dm().WriteRegString(QStringLiteral("sscomid"), QStringLiteral("7"));
        dm().WriteRegString(QStringLiteral("qdsalecksort"), QStringLiteral("00010001|销售出库"));
        m_sent.clear();
        testkit::recordMessages(dm(), m_sent);
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // Each refusal stops before any write, with its own message, in the order the save checks.
    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("message");
        QTest::newRow("no right to add") << "rights11" << QList<bool>{} << SaveRightsBox;
        QTest::newRow("no right to change") << "rights12" << QList<bool>{} << SaveRightsBox;
        QTest::newRow("no buyer") << "buyer" << QList<bool>{} << SaveRightsBox;
        QTest::newRow("no category") << "category" << QList<bool>{}
                                     << ui::messageId(client::msg::RecordNeedCategory);
        QTest::newRow("unknown status")
            << "status" << QList<bool>{} << ui::messageId(sales::msg::SaleBillNeedStatus);
        QTest::newRow("stock-out without category")
            << "voucherCategory" << QList<bool>{} << ui::messageId(sales::msg::SaleBillNeedVoucherCategory);
        QTest::newRow("number taken, Cancel") << "number" << QList<bool>{false} << "";
        QTest::newRow("no seller, No")
            << "seller" << QList<bool>{false} << ui::messageId(sales::msg::SaleBillSaveRefused);
        QTest::newRow("product without stock row")
            << "noStockRow" << QList<bool>{} << ui::messageId(client::msg::NoStockRow);
    }
    void refusalsWriteNothing() {
        QFETCH(QString, setup);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, message);
        const QString before = stored();
        ui::DialogRecorder boxes;
        for (bool a : answers) boxes.queueAnswers({a});
        std::unique_ptr<Form> f;
        if (setup == u"rights12") {
            f = form(1, saveRights({12}));
        } else {
            f = newBill({{"P1", 2}, {setup == u"noStockRow" ? "P3" : "P2", 1}}, true);
            if (setup == u"rights11") f = form(0, saveRights({11}));
            if (setup == u"buyer") f->setValue(u"sCustom", QString());
            if (setup == u"category") f->Cbb_sSortName->setCurrentIndex(-1);
            if (setup == u"status") {
                f->Cbb_sHabitus->addItem(QStringLiteral("暂停"));
                f->Cbb_sHabitus->setCurrentText(QStringLiteral("暂停"));
            }
            if (setup == u"voucherCategory") f->cbb_OutProSort->setCurrentIndex(-1);
            if (setup == u"number") f->Edt_sNo->setText(QStringLiteral("XS-1"));
            if (setup == u"seller") f->setValue(u"sSaleCompany", QString());
        }
        boxes.clear();
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(),
                 message.isEmpty() ? ui::messageId(client::msg::RecordNumberTakenAsk) : message);
        QCOMPARE(stored(), before);
        QCOMPARE(f->saveTag(), 0);
        if (setup == u"number") QCOMPARE(f->Edt_sNo->text(), QStringLiteral("XS-1"));
        if (setup != u"rights12") QCOMPARE(f->value(u"fExpoprocou").toDouble(), 0.0);
    }

    void newBillSavesWithItsLines() {
        ui::DialogRecorder boxes;
        auto f = newBill({{"P1", 2}, {"P2", 1.5}});
        f->Edt_sNo->clear();
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(f->recordTag(), 42);
        QCOMPARE(f->Edt_sNo->text(), QStringLiteral("XS-261214-000042"));
        QCOMPARE(f->saveTag(), 10);
        QVERIFY(!f->SBtn_Save->isEnabled());
        QVERIFY(f->Lbl_SaveHit->isVisible());
        const Dataset row = m_server->sql(QStringLiteral(
            "SELECT sNo, fprocount, fRealTotalMoney, fungetmoney, fExpoprocou, iFk6061, iFk6063, sAlProd "
            "FROM tlsalebill WHERE iID=42"));
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("XS-261214-000042"));
        QCOMPARE(row.value(0, 1).toDouble(), 3.5);
        QCOMPARE(row.value(0, 2).toDouble(), 70.0);
        QCOMPARE(row.value(0, 3).toDouble(), 70.0);
        QCOMPARE(row.value(0, 4).toDouble(), 0.0);
        QCOMPARE(row.value(0, 5).toLongLong(), qint64(1));
        QCOMPARE(row.value(0, 6).toLongLong(), qint64(7));
        QCOMPARE(row.value(0, 7).toString(), QStringLiteral("同意发货"));
        const Dataset lines = m_server->sql(QStringLiteral(
            "SELECT iID, sNo, iNumber, funProCout, sSortInfo FROM tlsaleprolit WHERE iFK6025=42 "
            "ORDER BY iRowNo"));
        QCOMPARE(lines.rowCount(), 2);
        QCOMPARE(lines.value(1, 1).toString(), QStringLiteral("P2"));
        QCOMPARE(lines.value(1, 3).toDouble(), 1.5);
        QCOMPARE(lines.value(0, 4).toString(), QStringLiteral("XS-261214-000042"));
        // The grid knows its lines' ids now: a further save updates them.
        QCOMPARE(f->FramEditSelPro1->model().row(0).id, lines.value(0, 0).toLongLong());
        QCOMPARE(count("tlExpoProMang"), 0);
        // "新增" opens the next bill for saving.
        f->New();
        QVERIFY(f->SBtn_Save->isEnabled());
    }

    void aNumberTakenMeanwhile_data() {
        QTest::addColumn<bool>("renumber");
        QTest::newRow("Yes renumbers from the new id") << true;
        QTest::newRow("Cancel gives the save up") << false;
    }
    void aNumberTakenMeanwhile() {
        QFETCH(bool, renumber);
        ui::DialogRecorder boxes;
        auto f = newBill({{"P1", 1}});
        // Another client stored a bill under the number this form previewed.
        m_server->sql(QStringLiteral("UPDATE tlsalebill SET sNo='%1' WHERE iID=1").arg(f->Edt_sNo->text()));
        m_server->sql(QStringLiteral("UPDATE TllMyTable_f SET iValue=42 WHERE iSerNo=6025"));
        boxes.queueAnswers({renumber});
        QCOMPARE(f->Save(), renumber);
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordNumberTakenAsk)});
        if (!renumber) {
            QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalebill WHERE iID>=42")).toInt(), 0);
            return;
        }
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalebill WHERE sNo='XS-261214-000042'")).toInt(),
            1);
        QCOMPARE(f->Edt_sNo->text(), QStringLiteral("XS-261214-000043"));
    }

    // Steps 7 and 12: the buyer linked, made a customer, or left alone.
    void buyers_data() {
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<bool>("dealCategory");
        QTest::addColumn<QString>("salesperson");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("expected");  // link | contact | new customer's category, number, owner
        QTest::newRow("walk-in buyer asks nothing") << "散客" << false << "zhang" << QList<bool>{} << "-1||";
        QTest::newRow("typed name of a customer")
            << "甲公司" << false << "zhang" << QList<bool>{} << "1|张三|";
        QTest::newRow("new buyer, Yes, deal category") << "新客户" << true << "zhang" << QList<bool>{true}
                                                       << "701||0009,成交客户,KU-261214-000701,zhang";
        QTest::newRow("new buyer, Yes, no salesperson")
            << "新客户" << false << "" << QList<bool>{true} << "701||0001,未分类,KU-261214-000701,admin";
        QTest::newRow("new buyer, No") << "新客户" << false << "zhang" << QList<bool>{false} << "-1||";
    }
    void buyers() {
        QFETCH(QString, buyer);
        QFETCH(bool, dealCategory);
        QFETCH(QString, salesperson);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, expected);
        if (dealCategory)
            m_server->sql(QString::fromUtf8(
                "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, iSelIcon, "
                "fReserve1, dDate) VALUES (902, 6511, '成交客户', '0009', '成交客户', 31, 32, 0, 0)"));
        ui::DialogRecorder boxes;
        for (bool a : answers) boxes.queueAnswers({a});
        auto f = form();
        f->setValue(u"sCustom", buyer);
        f->setValue(u"sEmSale", salesperson);
        f->ChB_sAlInvo->setChecked(false);
        addLine(*f, "P1", 1);
        QVERIFY(f->Save());
        const Dataset bill =
            m_server->sql(QStringLiteral("SELECT iFk6061, sCusLM FROM tlsalebill WHERE iID=42"));
        QString shown =
            QString::number(bill.value(0, 0).toLongLong()) + u'|' + bill.value(0, 1).toString() + u'|';
        const Dataset made = m_server->sql(
            QStringLiteral("SELECT sSortNo, sSortName, sNo, sResponPeople FROM tlcustomercom WHERE iID=701"));
        if (made.rowCount() == 1)
            shown += QStringList{made.value(0, 0).toString(), made.value(0, 1).toString(),
                                 made.value(0, 2).toString(), made.value(0, 3).toString()}
                         .join(u',');
        QCOMPARE(shown, expected);
    }

    void aQuoteIsCompletedWithTheBill() {
        ui::DialogRecorder boxes;
        auto f = form(0, saveRights(), 5);
        f->setValue(u"sCustom", QString::fromUtf8("散客"));
        addLine(*f, "P1", 1);
        QVERIFY(f->Save());
        const Dataset quote =
            m_server->sql(QStringLiteral("SELECT shabitus, sChancerate FROM tlsalechance WHERE iID=5"));
        QCOMPARE(quote.value(0, 0).toString(), QStringLiteral("已完成"));
        QCOMPARE(quote.value(0, 1).toString(), QStringLiteral("成交"));
        QCOMPARE(scalar(QStringLiteral("SELECT iFk6017 FROM tlsalebill WHERE iID=42")).toLongLong(),
                 qint64(5));

        // A quote deleted meanwhile fails nothing.
        f->New();
        f->QuoteId = 5;
        m_server->sql(QStringLiteral("DELETE FROM tlsalechance"));
        f->setValue(u"sCustom", QString::fromUtf8("散客"));
        addLine(*f, "P1", 1);
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
    }

    void stockOutShipsTheNewBill() {
        ui::DialogRecorder boxes;
        auto f = newBill({{"P1", 6}, {"P2", 4}}, true);
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::SaleBillVoucherDone)});
        const Dataset voucher = m_server->sql(QStringLiteral(
            "SELECT iID, sNo, shabitus, iFK6025, sSortNo, fprocount, sName FROM tlExpoProMang"));
        QCOMPARE(voucher.rowCount(), 1);
        QCOMPARE(voucher.value(0, 1).toString(), QStringLiteral("CK-261214-000701"));
        QCOMPARE(voucher.value(0, 2).toString(), QStringLiteral("已出库"));
        QCOMPARE(voucher.value(0, 3).toLongLong(), qint64(42));
        QCOMPARE(voucher.value(0, 4).toString(), QStringLiteral("00010001"));
        QCOMPARE(voucher.value(0, 5).toDouble(), 10.0);
        QCOMPARE(voucher.value(0, 6).toString(), f->Edt_sNo->text());
        // One voucher line per bill line, pointing to it; nothing left to ship; stock lowered.
        QCOMPARE(scalar(QStringLiteral(
                            "SELECT COUNT(*) FROM tjExpoProLit v JOIN tlsaleprolit s ON s.iID=v.iFK6026 "
                            "WHERE s.iFK6025=42 AND v.iFK6072=701 AND v.iNumber=s.iNumber"))
                     .toInt(),
                 2);
        QCOMPARE(number(QStringLiteral("SELECT SUM(funProCout) FROM tlsaleprolit WHERE iFK6025=42")), 0.0);
        QCOMPARE(stock(1), 94.0);
        QCOMPARE(stock(3), 26.0);
        QCOMPARE(number(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=42")), 10.0);
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdsalecksort")), QStringLiteral("00010001|销售出库"));

        // A stored bill writes no voucher, whatever the option says.
        auto stored = form(42);
        stored->chk_AndOutPro->setChecked(true);
        stored->setValue(u"sMemo", QStringLiteral("备注"));
        QVERIFY(stored->Save());
        QCOMPARE(count("tlExpoProMang"), 1);
        QCOMPARE(stock(1), 94.0);
    }

    // The voucher the bill writes, read back through the voucher form's own field table: every
    // column the form has is what the bill gave it, or left empty where the bill gives nothing.
    void theVoucherReadsBackThroughItsFormsFields() {
        ui::DialogRecorder boxes;
        auto f = newBill({{"P1", 6}, {"P2", 4}}, true);
        const QDate deadline(2026, 12, 20);
        f->setValue(u"sInProAdd", QString::fromUtf8(" 上海路1号 "));
        f->setValue(u"dInPro", deadline);
        f->setValue(u"sReserve1", QString::fromUtf8("先发P1"));
        f->setValue(u"sCusLM", QString::fromUtf8("张三"));
        f->setValue(u"sPhoneCust", QStringLiteral("010-1"));
        f->setValue(u"sEmSale", QStringLiteral("zhang"));
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::SaleBillVoucherDone)});

        RecordOpen o;
        o.TableCode = 6072;
        RecordSession voucher(dm().recordServices(), o, lines::StockOutVoucherFields,
                              {.table = "tlExpoProMang", .prefix = "CK-"});
        QVERIFY(voucher.load(701).ok());
        QCOMPARE(voucher.id(), qint64(701));
        const QMap<QString, QVariant> expected{
            {QStringLiteral("sInProCom"), QString::fromUtf8("甲公司")},
            {QStringLiteral("sInProAdd"), QString::fromUtf8("上海路1号")},
            {QStringLiteral("sExpoProCom"), QString::fromUtf8("本公司")},
            {QStringLiteral("sExproProAdd"), QString()},
            {QStringLiteral("dInPro"), deadline},
            {QStringLiteral("dDate"), SaveNow.date()},
            {QStringLiteral("fprocount"), 10.0},
            {QStringLiteral("fMoney"), f->value(u"fRealTotalMoney").toDouble()},
            {QStringLiteral("fReserve1"), 0.0},
            {QStringLiteral("sName"), f->Edt_sNo->text()},
            {QStringLiteral("sTransMode"), QString()},
            {QStringLiteral("fTransmon"), 0.0},
            {QStringLiteral("sPay"), QString()},
            {QStringLiteral("sEmAgent"), QStringLiteral("zhang")},
            {QStringLiteral("shabitus"), QString::fromUtf8("已出库")},
            {QStringLiteral("sMemo"), QString()},
            {QStringLiteral("sReserve1"), QString::fromUtf8("先发P1")},
            {QStringLiteral("iFK6063"), qint64(7)},
            {QStringLiteral("sCusLM"), QString::fromUtf8("张三")},
            {QStringLiteral("sPhoneCust"), QStringLiteral("010-1")},
            {QStringLiteral("sEmSale"), QStringLiteral("zhang")},
            {QStringLiteral("iFK6025"), qint64(f->recordTag())},
            {QStringLiteral("iFK6061"), qint64(1)},
            {QStringLiteral("iFK6066"), qint64(-1)},
        };
        for (const FieldSpec& field : lines::StockOutVoucherFields) {
            const QString column = QString::fromUtf8(field.column);
            QVERIFY2(expected.contains(column), qPrintable(column + u" is not checked"));
            const QVariant want = expected.value(column), got = voucher.value(column);
            if (want.typeId() == QMetaType::QString)
                QCOMPARE(got.toString(), want.toString());
            else if (want.typeId() == QMetaType::QDate)
                QCOMPARE(got.toDate(), want.toDate());
            else
                QCOMPARE(got.toDouble(), want.toDouble());
        }
        QCOMPARE(voucher.value(u"sNo").toString(), QStringLiteral("CK-261214-000701"));
        QCOMPARE(voucher.value(u"sSortNo").toString(), QStringLiteral("00010001"));
        QCOMPARE(voucher.value(u"sSortName").toString(), QString::fromUtf8("销售出库"));
    }

    void withoutTheOptionTheBillSavesAlone() {
        ui::DialogRecorder boxes;
        auto f = newBill({{"P3", 1}}, false);
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(count("tlExpoProMang"), 0);
        QCOMPARE(number(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iFK6025=42")), 1.0);
    }

    // A batch failing anywhere leaves nothing; the new bill stays new and a retry saves it whole.
    void failuresLeaveNothing_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("message");
        QTest::newRow("bill row") << "bill" << ui::messageId(sales::msg::SaleBillWriteFailed);
        QTest::newRow("second line") << "secondLine" << ui::messageId(client::msg::SaveFailed);
        QTest::newRow("voucher") << "voucher" << ui::messageId(sales::msg::SaleBillVoucherFailed);
        QTest::newRow("voucher line") << "voucherLine" << ui::messageId(sales::msg::SaleBillVoucherFailed);
    }
    void failuresLeaveNothing() {
        QFETCH(QString, failing);
        QFETCH(QString, message);
        const QString before = stored();
        ui::DialogRecorder boxes;
        auto f = form(0, saveRights(), 5);
        f->setValue(u"sCustom", QString::fromUtf8("甲公司"));
        f->CustomerId = 1;
        f->ChB_sAlInvo->setChecked(false);
        addLine(*f, "P1", 6);
        addLine(*f, "P2", 4);
        f->chk_AndOutPro->setChecked(true);
        f->Edt_sNo->clear();
        failNext(failing.toLatin1().constData());
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{message});
        QCOMPARE(stored(), before);
        QCOMPARE(f->recordTag(), 0);
        QCOMPARE(f->saveTag(), 0);
        QVERIFY(f->SBtn_Save->isEnabled());
        // What the save filled in went back: the empty number, nothing shipped.
        QCOMPARE(f->Edt_sNo->text(), QString());
        QCOMPARE(f->value(u"fExpoprocou").toDouble(), 0.0);
        QCOMPARE(f->FramEditSelPro1->model().row(0).id, qint64(0));

        // Retried without the stock-out, the bill is stored as not shipped.
        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        f->chk_AndOutPro->setChecked(false);
        QVERIFY(f->Save());
        QCOMPARE(
            number(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=%1").arg(f->recordTag())),
            0.0);
        QCOMPARE(count("tlExpoProMang"), 0);
        QCOMPARE(count("tlsaleprolit"), 3);
        QCOMPARE(stock(1), 100.0);
    }

    // The server gone (killed mid-save) or the session ended (a restore) reads as that, whatever
    // step of the save met it: here the ids of a new line of a stored bill, before any write.
    void theServerGoneOrTheSessionEndedReadsAsSuch_data() {
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QString>("message");
        QTest::newRow("server gone") << true << ui::messageId(client::msg::LostConnection);
        QTest::newRow("session ended") << false << ui::messageId(client::msg::SessionEnded);
    }
    void theServerGoneOrTheSessionEndedReadsAsSuch() {
        QFETCH(bool, stopped);
        QFETCH(QString, message);
        auto f = form(1);
        addLine(*f, "P2", 1);
        ui::DialogRecorder boxes;
        if (stopped) {
            m_server->stop();
        } else {
            QMetaObject::invokeMethod(
                m_server->host(), [host = m_server->host()] { host->endAllSessions(); },
                Qt::BlockingQueuedConnection);
        }
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{message});
        QCOMPARE(f->saveTag(), 0);
    }

    // A buyer made a customer is written in the bill's batch: a failure anywhere in it leaves neither
    // the bill nor the customer, and the retry makes the customer once and links the bill to it.
    void aNewCustomerIsWrittenWithTheBillOrNotAtAll_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("message");
        QTest::newRow("bill row") << "bill" << ui::messageId(sales::msg::SaleBillWriteFailed);
        QTest::newRow("voucher") << "voucher" << ui::messageId(sales::msg::SaleBillVoucherFailed);
        QTest::newRow("customer row")
            << "customer" << ui::messageId(sales::msg::SaleBillCustomerCreateFailed);
    }
    void aNewCustomerIsWrittenWithTheBillOrNotAtAll() {
        QFETCH(QString, failing);
        QFETCH(QString, message);
        const QString before = stored();
        ui::DialogRecorder boxes;
        auto f = form();
        f->setValue(u"sCustom", QStringLiteral("新客户"));
        f->ChB_sAlInvo->setChecked(false);
        addLine(*f, "P1", 1);
        f->chk_AndOutPro->setChecked(true);
        failNext(failing.toLatin1().constData());
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList({ui::messageId(sales::msg::SaleBillAskCreateCustomer), message}));
        QCOMPARE(stored(), before);
        QCOMPARE(f->CustomerId, qint64(-1));

        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        boxes.clear();
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids().first(), ui::messageId(sales::msg::SaleBillAskCreateCustomer));
        const Dataset made =
            m_server->sql(QStringLiteral("SELECT iID, sNo FROM tlcustomercom WHERE sName='新客户'"));
        QCOMPARE(made.rowCount(), qsizetype(1));
        QCOMPARE(scalar(QStringLiteral("SELECT iFk6061 FROM tlsalebill WHERE iID=%1").arg(f->recordTag()))
                     .toLongLong(),
                 made.value(0, 0).toLongLong());
        QVERIFY(made.value(0, 1).toString().startsWith(u"KU-"));
    }

    // Receipts, invoices and vouchers booked by others while the bill is open stay booked.
    void figuresBookedMeanwhileStay() {
        ui::DialogRecorder boxes;
        auto f = form(1);
        m_server->sql(
            QStringLiteral("UPDATE tlsalebill SET fgetmoney=fgetmoney+30, fungetmoney=fungetmoney-30, "
                           "fwritinvo=fwritinvo+50, fExpoprocou=fExpoprocou+2 WHERE iID=1"));
        const auto figures = [this] {
            const Dataset d =
                m_server->sql(QStringLiteral("SELECT fgetmoney, fungetmoney, fwritinvo, fExpoprocou, "
                                             "fMoneyloss FROM tlsalebill WHERE iID=1"));
            QStringList v;
            for (int c = 0; c < 5; ++c) v << QString::number(d.value(0, c).toDouble());
            return v.join(u',');
        };
        f->setValue(u"sMemo", QStringLiteral("改备注"));
        QVERIFY(f->Save());
        QCOMPARE(figures(), QStringLiteral("30,70,50,2,0"));
        // The save shows them as stored, the other bookings in them.
        QCOMPARE(f->value(u"fgetmoney").toDouble(), 30.0);
        QCOMPARE(f->value(u"fungetmoney").toDouble(), 70.0);

        // Ten more typed as collected adds ten to the figure as it stands, and takes it off what
        // is outstanding; the form then shows both as stored.
        m_server->sql(QStringLiteral(
            "UPDATE tlsalebill SET fgetmoney=fgetmoney+5, fungetmoney=fungetmoney-5 WHERE iID=1"));
        f->editor<QLineEdit>(u"fgetmoney")->setText(QStringLiteral("40.00"));
        QVERIFY(f->Save());
        QCOMPARE(figures(), QStringLiteral("45,55,50,2,0"));
        QCOMPARE(f->value(u"fgetmoney").toDouble(), 45.0);
        QCOMPARE(f->value(u"fungetmoney").toDouble(), 55.0);
    }

    void completingAsksAndWritesTheBadDebt() {
        ui::DialogRecorder boxes;
        auto f = form(1);
        m_server->sql(QStringLiteral("UPDATE tlsalebill SET fgetmoney=40, fungetmoney=60 WHERE iID=1"));
        f->Cbb_sHabitus->setCurrentText(QStringLiteral("已完成"));
        // "No" to the second question: nothing written, the form stays with the edits.
        boxes.queueAnswers({true, false});
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(sales::msg::SaleBillAskCompleteOutstanding),
                                           ui::messageId(sales::msg::SaleBillAskCompleteUnshipped)}));
        QVERIFY(boxes.entries().first().text.contains(QStringLiteral("[60.00]")));
        QVERIFY(f->isVisible());
        QCOMPARE(f->Cbb_sHabitus->currentText(), QStringLiteral("已完成"));
        QCOMPARE(scalar(QStringLiteral("SELECT sHabitus FROM tlsalebill WHERE iID=1")).toString(),
                 QStringLiteral("进行中"));
        QCOMPARE(f->value(u"fMoneyloss").toDouble(), 0.0);

        boxes.clear();
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids().size(), 3);
        const Dataset d = m_server->sql(QStringLiteral(
            "SELECT sHabitus, fMoneyloss, fungetmoney, fgetmoney FROM tlsalebill WHERE iID=1"));
        QCOMPARE(d.value(0, 0).toString(), QStringLiteral("已完成"));
        QCOMPARE(d.value(0, 1).toDouble(), 60.0);
        QCOMPARE(d.value(0, 2).toDouble(), 60.0);
        QCOMPARE(d.value(0, 3).toDouble(), 40.0);
        QVERIFY(!f->isVisible());
    }

    void twoBillsShippingOneProductBothCount() {
        ui::DialogRecorder boxes;
        auto first = newBill({{"P1", 5}}, true);
        auto second = newBill({{"P1", 7}}, true);
        QVERIFY(first->Save());
        QVERIFY(second->Save());
        QCOMPARE(stock(1), 88.0);
        QCOMPARE(count("tlExpoProMang"), 2);
    }

    void theMessageFollowsASuccessfulSaveOnly() {
        ui::DialogRecorder boxes;
        auto f = newBill({{"P1", 1}});
        f->CHB_AutoMsgRmd->setChecked(true);
        f->Edt_RemdSenPro->setText(QString());
        QVERIFY(f->Save());
        QCOMPARE(m_sent.size(), 0);

        f->New();
        f->setValue(u"sCustom", QString::fromUtf8("散客"));
        addLine(*f, "P1", 1);
        f->Edt_RemdSenPro->setText(QStringLiteral("boss,kuguan"));
        failNext("bill");
        QVERIFY(!f->Save());
        QCOMPARE(m_sent.size(), 0);
        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        QVERIFY(f->Save());
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.first().names, QStringLiteral("boss,kuguan"));
        QCOMPARE(m_sent.first().mode, -2);
        QCOMPARE(m_sent.first().text, QStringLiteral("26-12-14进行中[销售单]20.00元 购买单位:散客"));
    }

    void theOptionsPanel() {
        ui::DialogRecorder boxes;
        dm().StockOutRight = 0;
        auto f = form();
        QCOMPARE(f->Lbl_jxchit->text(), QStringLiteral("您没有新增出库单权限"));
        QVERIFY(!f->chk_AndOutPro->isEnabled());
        QVERIFY(!f->pnl_OutPro->isVisible());
        f->Sbtn_Set->click();
        QVERIFY(f->Pnl_saleflow->isVisible());
        QVERIFY(f->Lbl_jxchit->isVisible());
        // The import bar lies over the panel while "设置" is down.
        QVERIFY(f->pnl_OutPro->isVisible());
        QVERIFY(f->SBtn_InportPro->isVisible());
        // Both lie below the top row, which stays whole in view: 状态, 可发货, 可开票 and 设置.
        for (QWidget* top :
             std::initializer_list<QWidget*>{f->Cbb_sHabitus, f->ChB_sAlProd, f->ChB_sAlInvo, f->Sbtn_Set}) {
            const int bottom = top->mapTo(f.get(), QPoint(0, top->height())).y();
            QVERIFY2(f->Pnl_saleflow->geometry().top() >= bottom, qPrintable(top->objectName()));
            QVERIFY2(f->pnl_OutPro->geometry().top() >= bottom, qPrintable(top->objectName()));
        }

        // Each step of the flow shows its hint while the mouse is over it, one at a time.
        const struct {
            QLabel* step;
            QLabel* hint;
            QString text;
        } steps[] = {
            {f->Lbl_flowSaleBill, f->Lbl_flowSaleBillHint,
             QStringLiteral("开单操作步骤：\n\n选择购货单位(或导入单据) -> 添加产品 -> 保存")},
            {f->Lbl_flowToShip, f->Lbl_flowToShipHint,
             QStringLiteral(
                 "多种审单发货流程：业务员自己审单、或由财务收款审单后才可发货，或由经理审单后才可发货")},
            {f->Lbl_flowReceivable, f->Lbl_flowReceivableHint,
             QStringLiteral("多种收款方式：【先款后货】、【先货后款】、【分期付款】等模式")},
        };
        for (const auto& s : steps) {
            QVERIFY(s.step->isVisible());
            QVERIFY(!s.hint->isVisible());
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(s.step, &enter);
            QVERIFY(s.hint->isVisible());
            QCOMPARE(s.hint->text(), s.text);
            for (const auto& other : steps)
                if (other.hint != s.hint) QVERIFY(!other.hint->isVisible());
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(s.step, &leave);
            QVERIFY(!s.hint->isVisible());
        }
        for (const char* caption :
             {"【销售订单】处理流程示意图：", "仓库出库(库存减少)", "财务收款（开票）", "自动生成"}) {
            bool found = false;
            for (const QLabel* l : f->Pnl_saleflow->findChildren<QLabel*>())
                found = found || l->text() == QString::fromUtf8(caption);
            QVERIFY2(found, caption);
        }
        f->chk_AndOutPro->setEnabled(true);
        f->chk_AndOutPro->click();
        QCOMPARE(boxes.lastId(), ui::messageId(sales::msg::SaleBillNoStockOutRight));
        QVERIFY(!f->chk_AndOutPro->isChecked());
        f->findChild<QPushButton*>(QStringLiteral("SBtn_SaleflowBack"))->click();
        QVERIFY(!f->Pnl_saleflow->isVisible());
        QVERIFY(!f->pnl_OutPro->isVisible());
        // Importing shows the bill below by raising "设置"; the bar goes with it.
        f->Sbtn_Set->click();
        QVERIFY(f->pnl_OutPro->isVisible());
        f->Sbtn_Set->setChecked(false);
        QVERIFY(!f->pnl_OutPro->isVisible());

        // With the right but no voucher category to choose, "保存设置" says so and switches off.
        dm().StockOutRight = 1;
        f->chk_AndOutPro->setChecked(true);
        f->cbb_OutProSort->clear();
        f->SBtn_DefaultExportSort->click();
        QCOMPARE(boxes.lastId(), ui::messageId(sales::msg::SaleBillNeedDefaultVoucherCategory));
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdvxjxcm_09")), QStringLiteral("0"));
    }
};

ORDIX_TEST(TestSaleBillSave)
#include "test_salebillsave.moc"
