// The quote form against a real server: the save of a quote with its lines in one batch and its
// refusals, a failure that leaves nothing, the status and the chance rate, the sale bill made from
// a quote, the prefill from the opener's link, the pickers, a price list's lines, the notice after
// a save, the exchange tool, the tracking page and the attachment gate.
//
// Fixture: customers 1 甲公司 (张三, zhang), 3 O'Neil贸易 (li,zhang), 4 戊公司 (zhangsan), 6 庚公司
// (d'an); dealer 2 乙经销 (李四); contacts 王,五 (a mobile) and 赵六 (none) of 甲公司; market leads
// 7 线索甲 (in progress) and 17 (ended). Quote 5 "BJ-5" of 甲公司 (linked), in progress,
// rate "95%", with lines 51 (P1, 2 x 50) and 52 (P2, 1 x 30); quote 6 "已结束". Price lists 8 (已生效,
// lines P7 1 x 10 and P8 3 x 20) and 9 (已失效). Contact records 21 and 22 of quote 5, 23 of quote 6.
// Triggers fail a statement while tlfailswitch holds its name.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "attachments/attachmentlist.h"
#include "chatclient.h"
#include "clientfixture.h"
#include "customers.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "lookup/categorycombo.h"
#include "pickers/tfrmselperson.h"
#include "quotemessages.h"
#include "record/recordmessages.h"
#include "recordedmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditsalechance.h"
#include "tfmedittlsalebill.h"

namespace {

using ChanceForm = TFmEditSaleChance;

QString quoteRights(std::initializer_list<int> withheld = {}) {
    QString r(25, u'1');
    for (int p : withheld) r[p - 1] = u'0';
    return r;
}
const QString ChanceRightsBox = QString::number(TdmNormal::RightsHintId);
const QDateTime QuoteNow(QDate(2026, 12, 14), QTime(10, 0));

QStringList quoteFixture() {
    QStringList sql{
        QString::fromUtf8(
            "INSERT INTO tlcustomercom (iID, sName, sMainlm, sResponPeople, sWritePeople, sPhone, sAddress) "
            "VALUES (1, '甲公司', '张三', 'zhang', '', '010-1', '北京'), "
            "(3, 'O''Neil贸易', 'Tom', 'li,zhang', '', '010-3', '天津'), "
            "(4, '戊公司', '', 'zhangsan', '', '', ''), (6, '庚公司', '', '', 'd''an', '', '')"),
        QString::fromUtf8("INSERT INTO tlsalecustom (iID, sName, sMainlm, sPhone, sAddress) VALUES "
                          "(2, '乙经销', '李四', '020-2', '广州')"),
        QString::fromUtf8(
            "INSERT INTO tlcustlm (iID, sSortNo, sName, sTel, sMobel, sDept, sCompany, sReserve1, iFK6061) "
            "VALUES (31, '0001', '王,五', '010-31', '13800000031', '采购', '甲公司', 'li', 1), "
            "(32, '0001', '赵六', '010-32', '', '财务', '甲公司', 'li', 1), "
            "(33, '0001', '钱八', '010-33', '13800000033', '', '戊公司', 'li', 4)"),
        QString::fromUtf8("INSERT INTO tlmarketclue (iID, sSortNo, sName, shabitus) VALUES "
                          "(7, '0001', '线索甲', '进行中'), (17, '0001', '线索乙', '已结束')"),
        QString::fromUtf8(
            "INSERT INTO tlsalechance (iID, sSortNo, sSortName, sNo, sCustom, sCusLM, sEmsale, shabitus, "
            "sChancerate, sSaleFlow, fchancemoney, fRealTotalMoney, dDate, iFk6061, iFk6066, iFK6087, "
            "sPhoneCust, sInProAdd) VALUES "
            "(5, '0001', '所有销售单据', 'BJ-5', '甲公司', '张三', 'zhang', '进行中', '95%', '洽谈', 130, "
            "130, 46366, 1, -1, -1, '010-1', '北京'), "
            "(6, '0001', '所有销售单据', 'BJ-6', '甲公司', '', 'zhang', '已结束', '', '', 0, 0, 46366, 1, "
            "-1, -1, '', '')"),
        QString::fromUtf8(
            "INSERT INTO tlsalchprolit (iID, iRowNo, iFK6017, sNo, sName, iNumber, funProCout, fEachPrice, "
            "fdisPrice, fTotalPrice, fRealTotalPrice) VALUES "
            "(51, 1, 5, 'P1', '甲', 2, 0, 50, 50, 100, 100), (52, 2, 5, 'P2', '乙', 1, 0, 30, 30, 30, 30)"),
        QString::fromUtf8("INSERT INTO tlpriceform (iID, sSortNo, sNo, sName, sHabitus, sSortName) VALUES "
                          "(8, '0001', 'JG-8', '春季价', '已生效', '价格表'), "
                          "(9, '0001', 'JG-9', '旧价', '已失效', '价格表')"),
        QString::fromUtf8(
            "INSERT INTO tlpriformprolit (iID, iRowNo, iFK6100, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fTotalPrice, fRealTotalPrice) VALUES (81, 1, 8, 'P7', '庚', 1, 10, 10, 10, 10), "
            "(82, 2, 8, 'P8', '辛', 3, 20, 20, 60, 60), (91, 1, 9, 'P9', '壬', 1, 99, 99, 99, 99)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebusin (iID, iFK6017, dBegDate, sType, sName, performer, sMemo) VALUES "
            "(21, 5, 46357, '电话', '初访', 'zhang', ''), (22, 5, 46366, '上门', '洽谈', 'zhang', '带样品'), "
            "(23, 6, 46368, '电话', '别的报价', 'zhang', '')"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=41 WHERE iSerNo=6017"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=700 WHERE iSerNo IN (6018, 6025, 6026)"),
        QStringLiteral("CREATE TABLE tlfailswitch (what TEXT)"),
        QStringLiteral("CREATE TRIGGER fail_secondLine BEFORE INSERT ON tlsalchprolit WHEN NEW.iRowNo=2 AND "
                       "EXISTS (SELECT 1 FROM tlfailswitch WHERE what='secondLine') "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
    return sql;
}

// What a picker was shown; it answers with the rows whose first column is `name`, after a switch to
// `kind` when given; an empty name cancels.
struct ChancePickerRun {
    QString title, filter;
    QStringList offered;
};

}  // namespace

class TestTFmEditSaleChance : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QList<testkit::SentMessage> m_sent;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    int count(const QString& sql) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }

    static std::unique_ptr<ChanceForm> openForm(TDM& dm, qint64 record, const QString& rights,
                                                int view = ChanceForm::Module, int source = 0,
                                                int parent = 0) {
        const RecordEditorEntry* entry = dm.windows().recordEditor(ChanceForm::Module);
        RecordOpen o;
        if (!dm.recordOpener().prepare(*entry, parent, ChanceForm::Module, view, record, QString(), rights,
                                       source, o))
            return nullptr;
        auto f = std::unique_ptr<ChanceForm>(static_cast<ChanceForm*>(entry->make(dm, o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    std::unique_ptr<ChanceForm> form(qint64 record = 0, const QString& rights = quoteRights(),
                                     int view = ChanceForm::Module) {
        return openForm(dm(), record, rights, view);
    }
    static int addLine(ChanceForm& f, const char* no, double quantity, double price) {
        lines::LineGridModel& m = f.FramEditSelPro1->model();
        const int r = m.addProduct([&](const QString& key) -> QVariant {
            if (key == u"SNO" || key == u"SNAME") return QString::fromLatin1(no);
            if (key == u"FEACHPRICE" || key == u"FDISPRICE") return price;
            return {};
        });
        m.setValue(r, m.column(u"INUMBER"), quantity);
        m.RecalcLineTotals(0, r);
        return r;
    }
    static double unitPrice(ChanceForm& f, int row) {
        lines::LineGridModel& m = f.FramEditSelPro1->model();
        return m.value(row, m.column(u"FEACHPRICE")).toDouble();
    }
    // A new quote of 甲公司 with three lines: 2 x 10, 1 x 20 and 4 x 5 (a total of 60).
    std::unique_ptr<ChanceForm> newQuote() {
        auto f = form();
        f->setValue(u"sCustom", QString::fromUtf8("甲公司"));
        f->CustomerId = 1;
        addLine(*f, "P1", 2, 10);
        addLine(*f, "P2", 1, 20);
        addLine(*f, "P3", 4, 5);
        return f;
    }
    void answerPicker(ChancePickerRun& run, const QString& name, int kind = -1) {
        dm().dmNormal().runPicker = [&run, name, kind](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            if (kind >= 0) p.switchKind(kind);
            run.title = p.Title;
            run.filter = p.FilterText;
            if (p.lvSomeOne->topLevelItemCount() == 0) p.search();
            run.offered.clear();
            for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(i);
                run.offered << item->text(0);
                item->setSelected(item->text(0) == name);
            }
            if (name.isEmpty()) return int(QDialog::Rejected);
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
    QString quoteState(int quote) {
        const Dataset row = m_server->sql(
            QStringLiteral("SELECT shabitus, sChancerate FROM tlsalechance WHERE iID=%1").arg(quote));
        return row.value(0, 0).toString() + u'|' + row.value(0, 1).toString();
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << quoteFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        dm().setClock([] { return QuoteNow; });
        dm().ModuleTreeCodes = {ChanceForm::Module, ChanceForm::OwnView, 6025, 6019};
        dm().ModuleRightsList = {quoteRights(), quoteRights(), quoteRights(), quoteRights()};
        dm().DataVersion = ChanceForm::TrackingVersion;
        sales::registerWindows(dm().windows());
        customers::registerWindows(dm().windows());
        m_sent.clear();
        testkit::recordMessages(dm(), m_sent);
    }
    void cleanup() {
        dm().dmNormal().runPicker = nullptr;
        m_setup.reset();
        m_server.reset();
    }

    void newQuoteSavesWithItsLines() {
        ui::DialogRecorder boxes;
        auto f = newQuote();
        QCOMPARE(f->recordTag(), -1);
        QVERIFY(f->Sbtn_FromPriForm->isVisible());
        QVERIFY(!f->SBtn_ToSaleBill->isVisible());
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(f->recordTag(), 42);
        QCOMPARE(f->saveTag(), 10);
        QVERIFY(f->Edt_sNo->text().startsWith(u"BJ-"));
        const Dataset row = m_server->sql(QStringLiteral(
            "SELECT sNo, fprocount, fProMoney, fRealTotalMoney, fchancemoney, shabitus, sEmsale, iFk6061, "
            "iFk6066, iFK6087, sChancerate FROM tlsalechance WHERE iID=42"));
        QCOMPARE(row.value(0, 0).toString(), f->Edt_sNo->text());
        QCOMPARE(row.value(0, 1).toDouble(), 7.0);
        QCOMPARE(row.value(0, 2).toDouble(), 60.0);
        QCOMPARE(row.value(0, 3).toDouble(), 60.0);
        QCOMPARE(row.value(0, 4).toDouble(), 60.0);
        QCOMPARE(row.value(0, 5).toString(), QStringLiteral("进行中"));
        QCOMPARE(row.value(0, 6).toString(), QStringLiteral("admin"));
        QCOMPARE(row.value(0, 7).toLongLong(), qint64(1));
        QCOMPARE(row.value(0, 8).toLongLong(), qint64(-1));
        QCOMPARE(row.value(0, 9).toLongLong(), qint64(-1));
        QCOMPARE(row.value(0, 10).toString(), QString());
        const Dataset lines = m_server->sql(QStringLiteral(
            "SELECT iRowNo, sNo, sSortInfo FROM tlsalchprolit WHERE iFK6017=42 ORDER BY iRowNo"));
        QCOMPARE(lines.rowCount(), 3);
        for (int i = 0; i < 3; ++i) QCOMPARE(lines.value(i, 0).toInt(), i + 1);
        QCOMPARE(lines.value(2, 1).toString(), QStringLiteral("P3"));
        QCOMPARE(lines.value(0, 2).toString(), f->Edt_sNo->text());
        // After a save: no price-list import, the sale bill offered.
        QVERIFY(f->Sbtn_FromPriForm->isHidden());
        QVERIFY(f->SBtn_ToSaleBill->isVisible());
        QCOMPARE(f->SBtn_ToSaleBill->property("Tag").toInt(), 6025);

        // A second save updates the quote and its lines in place.
        lines::LineGridModel& m = f->FramEditSelPro1->model();
        m.setValue(0, m.column(u"INUMBER"), 5.0);
        m.RecalcLineTotals(0, 0);
        f->setValue(u"sMainanta", QStringLiteral("对手乙"));
        QVERIFY(f->Save());
        QCOMPARE(count(QStringLiteral("tlsalechance WHERE iID=42")), 1);
        QCOMPARE(count(QStringLiteral("tlsalchprolit WHERE iFK6017=42")), 3);
        QCOMPARE(scalar(QStringLiteral("SELECT iNumber FROM tlsalchprolit WHERE iFK6017=42 AND iRowNo=1"))
                     .toDouble(),
                 5.0);
        QCOMPARE(scalar(QStringLiteral("SELECT fRealTotalMoney FROM tlsalechance WHERE iID=42")).toDouble(),
                 90.0);
        // The expected amount typed at the first save stays: 60 is not 0.
        QCOMPARE(scalar(QStringLiteral("SELECT fchancemoney FROM tlsalechance WHERE iID=42")).toDouble(),
                 60.0);
        QCOMPARE(scalar(QStringLiteral("SELECT sMainanta FROM tlsalechance WHERE iID=42")).toString(),
                 QStringLiteral("对手乙"));
        QCOMPARE(dm().ReadRegString(QStringLiteral("s6017sType")), f->value(u"sType").toString());
    }

    // "新增" after a stored quote: a quote of its own, linked to nothing, without lines or the loaded
    // quote's extra rate.
    void newAfterAStoredQuote() {
        ui::DialogRecorder boxes;
        dm().WriteRegString(QStringLiteral("s6017sType"), QStringLiteral("电话"));
        auto f = form(5);
        f->SBtn_New->click();
        QCOMPARE(f->recordTag(), -1);
        QCOMPARE(QStringLiteral("%1,%2,%3").arg(f->CustomerId).arg(f->DealerId).arg(f->ClueId),
                 QStringLiteral("-1,-1,-1"));
        auto* rates = f->editor<QComboBox>(u"sChancerate");
        QCOMPARE(rates->count(), 11);
        QCOMPARE(rates->currentIndex(), -1);
        QCOMPARE(f->value(u"sType").toString(), QStringLiteral("电话"));
        QCOMPARE(f->FramEditSelPro1->model().totals().quantity, 0.0);
        QVERIFY(!f->SBtn_ToSaleBill->isVisible());
        QVERIFY(f->Sbtn_FromPriForm->isVisible());
        QVERIFY(!f->SBtn_SelCustLink->isEnabled());
        f->setValue(u"sCustom", QStringLiteral("X"));
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(quoteState(42), QStringLiteral("进行中|"));
        QCOMPARE(quoteState(5), QStringLiteral("进行中|95%"));
    }

    void expectedAmount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("blank takes the discounted total") << "" << 60.0;
        QTest::newRow("0 takes the discounted total") << "0" << 60.0;
        QTest::newRow("a typed amount stays") << "500" << 500.0;
    }
    void expectedAmount() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        ui::DialogRecorder boxes;
        auto f = newQuote();
        f->editor<QLineEdit>(u"fchancemoney")->setText(typed);
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT fchancemoney FROM tlsalechance WHERE iID=42")).toDouble(),
                 stored);
    }

    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("new quote without right 11") << "rights11" << ChanceRightsBox;
        QTest::newRow("stored quote without right 12") << "rights12" << ChanceRightsBox;
        QTest::newRow("no category") << "category" << ui::messageId(client::msg::RecordNeedCategory);
    }
    void refusalsWriteNothing() {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        ui::DialogRecorder boxes;
        std::unique_ptr<ChanceForm> f;
        if (setup == u"rights12") {
            f = form(5, quoteRights({12}));
            f->setValue(u"sMainanta", QStringLiteral("改过"));
        } else {
            f = setup == u"rights11" ? form(0, quoteRights({11})) : form();
            f->setValue(u"sCustom", QStringLiteral("X"));
            addLine(*f, "P1", 1, 1);
            if (setup == u"category") f->Cbb_sSortName->setCurrentIndex(-1);
        }
        boxes.clear();
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), message);
        QCOMPARE(count(QStringLiteral("tlsalechance")), 2);
        QCOMPARE(count(QStringLiteral("tlsalchprolit")), 2);
        QCOMPARE(
            scalar(QStringLiteral("SELECT COALESCE(sMainanta,'') FROM tlsalechance WHERE iID=5")).toString(),
            QString());
        QCOMPARE(f->saveTag(), 0);
    }

    // The quote and its lines go together: a refused second line leaves no quote and no line.
    void failureOnTheSecondLineWritesNothing() {
        ui::DialogRecorder boxes;
        auto f = newQuote();
        f->CHB_AutoMsgRmd->setChecked(true);
        f->Edt_RemdSenPro->setText(QStringLiteral("zhang"));
        m_server->sql(QStringLiteral("INSERT INTO tlfailswitch VALUES ('secondLine')"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), ui::messageId(sales::msg::QuoteWriteFailed));
        QCOMPARE(count(QStringLiteral("tlsalechance")), 2);
        QCOMPARE(count(QStringLiteral("tlsalchprolit")), 2);
        QCOMPARE(f->recordTag(), 0);
        QCOMPARE(f->saveTag(), 0);
        QVERIFY(f->Lbl_SaveHit->isHidden());
        QVERIFY(m_sent.isEmpty());
        // The next save inserts again, with all three lines.
        m_server->sql(QStringLiteral("DELETE FROM tlfailswitch"));
        QVERIFY(f->Save());
        QVERIFY(f->recordTag() > 0);
        QCOMPARE(count(QStringLiteral("tlsalchprolit WHERE iFK6017=%1").arg(f->recordTag())), 3);
        QCOMPARE(m_sent.size(), 1);
    }

    void status_data() {
        QTest::addColumn<int>("quote");
        QTest::addColumn<bool>("loadedTicked");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("stored");
        QTest::newRow("open quote ended by the box") << 5 << false << true << "已完成|95%";
        QTest::newRow("已结束 loads ticked, saves 已完成") << 6 << true << true << "已完成|";
        QTest::newRow("unticked reopens") << 6 << true << false << "进行中|";
        QTest::newRow("open stays open, its rate kept") << 5 << false << false << "进行中|95%";
    }
    void status() {
        QFETCH(int, quote);
        QFETCH(bool, loadedTicked);
        QFETCH(bool, tick);
        QFETCH(QString, stored);
        ui::DialogRecorder boxes;
        auto f = form(quote);
        QCOMPARE(f->ChB_sHab->isChecked(), loadedTicked);
        QCOMPARE(f->SBtn_ToSaleBill->isVisible(), !loadedTicked);
        if (quote == 5) QCOMPARE(f->editor<QComboBox>(u"sChancerate")->currentText(), QStringLiteral("95%"));
        f->ChB_sHab->setChecked(tick);
        f->setValue(u"sMemo", QStringLiteral("存"));
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(quoteState(quote), stored);
        QCOMPARE(f->SBtn_ToSaleBill->isVisible(), !tick);
    }

    void conversion_data() {
        QTest::addColumn<bool>("saveBill");
        QTest::newRow("the bill saved completes the quote") << true;
        QTest::newRow("the bill cancelled leaves it open") << false;
    }
    void conversion() {
        QFETCH(bool, saveBill);
        ui::DialogRecorder boxes;
        dm().WriteRegString(QStringLiteral("sscomna"), QStringLiteral("本公司"));
        dm().WriteRegString(QStringLiteral("sscomid"), QStringLiteral("7"));
        dm().WriteRegString(QStringLiteral("qdsalebillinvo"), QStringLiteral("0"));
        auto f = form(5);
        // Edits not saved are not what the bill takes.
        f->setValue(u"sCustom", QStringLiteral("未保存的名字"));
        QString seen;
        dm().recordOpener().runForm = [&](RecordForm& opened) {
            auto* bill = qobject_cast<TFmEdittlsalebill*>(&opened);
            QVERIFY(bill);
            bill->show();
            lines::LineGridModel& m = bill->FramEditSelPro1->model();
            QStringList got{bill->value(u"sCustom").toString(),
                            bill->value(u"sCusLM").toString(),
                            QString::number(bill->CustomerId),
                            QString::number(bill->QuoteId),
                            QString::number(bill->value(u"fRealTotalMoney").toDouble()),
                            QString::number(bill->ViewCode())};
            for (int r = 0; r < m.rowCount(); ++r)
                if (!m.value(r, m.column(u"SNO")).toString().isEmpty())
                    got << m.value(r, m.column(u"SNO")).toString();
            seen = got.join(u'|');
            if (saveBill) QVERIFY(bill->Save());
        };
        f->N_ToBillOk->trigger();
        dm().recordOpener().runForm = nullptr;
        QCOMPARE(seen, QStringLiteral("甲公司|张三|1|5|130|6025|P1|P2"));
        QVERIFY(!f->isVisible());
        if (saveBill) {
            QCOMPARE(quoteState(5), QStringLiteral("已完成|成交"));
            QCOMPARE(scalar(QStringLiteral("SELECT iFk6017 FROM tlsalebill")).toInt(), 5);
        } else {
            QCOMPARE(quoteState(5), QStringLiteral("进行中|95%"));
            QCOMPARE(count(QStringLiteral("tlsalebill")), 0);
        }
        QCOMPARE(scalar(QStringLiteral("SELECT sCustom FROM tlsalechance WHERE iID=5")).toString(),
                 QStringLiteral("甲公司"));
    }

    void conversionRefused_data() {
        QTest::addColumn<int>("quote");
        QTest::addColumn<QList<int>>("modules");
        QTest::addColumn<QString>("message");
        QTest::newRow("ended quote") << 6 << QList<int>{6017, 6025}
                                     << ui::messageId(sales::msg::QuoteAlreadyEnded);
        QTest::newRow("without 6025 and 6102")
            << 5 << QList<int>{6017} << ui::messageId(sales::msg::QuoteNoSaleBillRight);
    }
    void conversionRefused() {
        QFETCH(int, quote);
        QFETCH(QList<int>, modules);
        QFETCH(QString, message);
        dm().ModuleTreeCodes = modules;
        ui::DialogRecorder boxes;
        auto f = form(quote);
        QVERIFY(!f->SBtn_ToSaleBill->isVisible());
        bool opened = false;
        dm().recordOpener().runForm = [&](RecordForm&) { opened = true; };
        f->N_ToBillOk->trigger();
        dm().recordOpener().runForm = nullptr;
        QCOMPARE(boxes.ids(), QStringList{message});
        QVERIFY(!opened);
        QVERIFY(f->isVisible());
    }

    void ownSaleBillView() {
        dm().ModuleTreeCodes = {6017, 6102};
        auto f = form(5);
        QCOMPARE(f->SBtn_ToSaleBill->property("Tag").toInt(), 6102);
    }

    // The prefill: the link the opener hands in, or the buyer menu's walk-in buyer.
    void prefill_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("parent");
        // company | contact | address | phone | lead, then the links and the contact buttons.
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("links");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("market lead") << 6087 << 7 << "||||线索甲"
                                     << "-1,-1,7" << false;
        QTest::newRow("customer") << 6061 << 1 << "甲公司|张三|北京|010-1|"
                                  << "1,-1,-1" << true;
        QTest::newRow("dealer") << 6066 << 2 << "乙经销|李四|广州|020-2|"
                                << "-1,2,-1" << true;
        QTest::newRow("walk-in after a customer") << 6061 << 1 << "散客||||"
                                                  << "-1,-1,-1" << false;
    }
    void prefill() {
        QFETCH(int, source);
        QFETCH(int, parent);
        QFETCH(QString, fields);
        QFETCH(QString, links);
        QFETCH(bool, buttons);
        ui::DialogRecorder boxes;
        auto f = openForm(dm(), 0, quoteRights(), ChanceForm::Module, source, parent);
        if (QString::fromLatin1(QTest::currentDataTag()).startsWith(u"walk-in")) f->N_WalkIn->trigger();
        QStringList got;
        for (const char16_t* column : {u"sCustom", u"sCusLM", u"sInProAdd", u"sPhoneCust", u"sMarktClue"})
            got << f->value(column).toString();
        QCOMPARE(got.join(u'|'), fields);
        QCOMPARE(QStringLiteral("%1,%2,%3").arg(f->CustomerId).arg(f->DealerId).arg(f->ClueId), links);
        QCOMPARE(f->SBtn_SelCustLink->isEnabled(), buttons);
        QCOMPARE(f->SBtn_GetLM_MBNo->isEnabled(), buttons);
        QCOMPARE(boxes.ids(), QStringList());
        QVERIFY(f->Save());
        const Dataset row =
            m_server->sql(QStringLiteral("SELECT iFk6061, iFk6066, iFK6087 FROM tlsalechance WHERE iID=42"));
        QCOMPARE(QStringLiteral("%1,%2,%3")
                     .arg(row.value(0, 0).toLongLong())
                     .arg(row.value(0, 1).toLongLong())
                     .arg(row.value(0, 2).toLongLong()),
                 links);
    }

    void ownViewOffersTheUsersCompaniesOnly() {
        dm().OwnCustomersOnly = 1;
        ui::DialogRecorder boxes;
        const std::pair<QString, QStringList> users[] = {
            {QStringLiteral("zhang"), {QStringLiteral("O'Neil贸易"), QStringLiteral("甲公司")}},
            {QStringLiteral("d'an"), {QStringLiteral("庚公司")}},
        };
        for (const auto& [user, offered] : users) {
            dm().CurrentUserName = user;
            auto f = form(0, quoteRights(), ChanceForm::OwnView);
            ChancePickerRun run;
            answerPicker(run, offered.first());
            f->N_CustCom->trigger();
            QCOMPARE(boxes.ids(), QStringList());
            QCOMPARE(run.title, QStringLiteral("我的业务单位"));
            QStringList got = run.offered;
            got.sort();
            QStringList want = offered;
            want.sort();
            QCOMPARE(got, want);
            QCOMPARE(f->value(u"sCustom").toString(), offered.first());
            QVERIFY(f->CustomerId > 0);
            QVERIFY(f->SBtn_SelCustLink->isEnabled());
        }
    }

    void contactsAndTheirMobiles() {
        ui::DialogRecorder boxes;
        auto f = form(5);
        QVERIFY(f->SBtn_SelCustLink->isEnabled());
        // Only the buyer's own contacts, the name whole, the mobile before the office phone.
        ChancePickerRun run;
        answerPicker(run, QStringLiteral("王,五"));
        f->SBtn_SelCustLink->click();
        QCOMPARE(run.title, QStringLiteral("甲公司 相关联系人"));
        QStringList offered = run.offered;
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("王,五"), QStringLiteral("赵六")}));
        QCOMPARE(f->value(u"sCusLM").toString(), QStringLiteral("王,五"));
        QCOMPARE(f->value(u"sPhoneCust").toString(), QStringLiteral("13800000031"));
        answerPicker(run, QStringLiteral("赵六"));
        f->SBtn_SelCustLink->click();
        QCOMPARE(f->value(u"sPhoneCust").toString(), QStringLiteral("010-32"));

        // "提取联系人手机": none for 赵六; 王,五's goes in front of the phone shown.
        boxes.clear();
        f->SBtn_GetLM_MBNo->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::QuoteContactNoMobile)});
        f->setValue(u"sCusLM", QStringLiteral("王,五"));
        f->SBtn_GetLM_MBNo->click();
        QCOMPARE(f->value(u"sPhoneCust").toString(), QStringLiteral("13800000031,010-32"));
        f->setValue(u"sCusLM", QString());
        boxes.clear();
        f->SBtn_GetLM_MBNo->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(sales::msg::QuoteNeedContact)});
    }

    void marketLead() {
        ui::DialogRecorder boxes;
        auto f = form(5);
        ChancePickerRun run;
        answerPicker(run, QStringLiteral("线索甲"));
        f->SBtn_sMarktClue->click();
        // Leads in progress only.
        QCOMPARE(run.offered, QStringList{QStringLiteral("线索甲")});
        QCOMPARE(f->value(u"sMarktClue").toString(), QStringLiteral("线索甲"));
        QCOMPARE(f->ClueId, qint64(7));
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT iFK6087 FROM tlsalechance WHERE iID=5")).toInt(), 7);
        // A cancelled picker leaves the lead as it was.
        answerPicker(run, QString());
        f->SBtn_sMarktClue->click();
        QCOMPARE(f->value(u"sMarktClue").toString(), QStringLiteral("线索甲"));
        QCOMPARE(f->ClueId, qint64(7));
        QCOMPARE(boxes.ids(), QStringList());
    }

    void priceListLinesComeInAsNew() {
        ui::DialogRecorder boxes;
        auto f = form();
        f->setValue(u"sCustom", QStringLiteral("X"));
        ChancePickerRun run;
        answerPicker(run, QStringLiteral("已生效"));
        f->Sbtn_FromPriForm->click();
        QCOMPARE(run.offered, QStringList{QStringLiteral("已生效")});
        QCOMPARE(run.title, QStringLiteral("生效中的价格表"));
        const lines::LineGridModel& m = f->FramEditSelPro1->model();
        QStringList numbers;
        for (int r = 0; r < m.rowCount(); ++r) {
            if (m.value(r, m.column(u"SNO")).toString().isEmpty()) continue;
            numbers << m.value(r, m.column(u"SNO")).toString();
            QVERIFY(m.row(r).id <= 0);
        }
        QCOMPARE(numbers, (QStringList{QStringLiteral("P7"), QStringLiteral("P8")}));
        QCOMPARE(f->value(u"fRealTotalMoney").toDouble(), 70.0);
        QCOMPARE(f->value(u"fprocount").toDouble(), 4.0);
        QVERIFY(f->Save());
        QCOMPARE(count(QStringLiteral("tlsalchprolit WHERE iFK6017=42")), 2);
        // The price list keeps its own lines.
        QCOMPARE(count(QStringLiteral("tlpriformprolit WHERE iFK6100=8")), 2);
        QVERIFY(f->Sbtn_FromPriForm->isHidden());
        QCOMPARE(boxes.ids(), QStringList());
        // A stored quote does not offer it.
        QVERIFY(form(5)->Sbtn_FromPriForm->isHidden());
    }

    void noticeReachesTheChosenUsers() {
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")));
        TDM& d = admin.dm();
        d.ModuleTreeCodes = {ChanceForm::Module};
        d.ModuleRightsList = {quoteRights()};
        sales::registerWindows(d.windows());
        d.WriteRegString(QStringLiteral("qdmsgsalechanauto"), QStringLiteral("1"));
        d.WriteRegString(QStringLiteral("qdsalechancemsg"), QStringLiteral("zhang"));
        ui::DialogRecorder boxes;
        auto f = openForm(d, 0, quoteRights());
        QVERIFY(f->CHB_AutoMsgRmd->isChecked());
        QVERIFY(f->Edt_RemdSenPro->isVisible());
        f->setValue(u"sCustom", QStringLiteral("A"));
        f->setValue(u"dDate", QDate(2024, 3, 5));
        addLine(*f, "P1", 12, 100);
        QVERIFY(f->Save());
        const QString text = QStringLiteral("24-03-05[报价单]1200.00元 对方:A");
        QCOMPARE(f->noticeText(), text);
        QTRY_VERIFY2(zhang.log().contains(text), qPrintable(zhang.log()));
        // Unticking hides the recipients and is remembered.
        f->CHB_AutoMsgRmd->click();
        QVERIFY(!f->Edt_RemdSenPro->isVisible());
        QCOMPARE(d.ReadRegString(QStringLiteral("qdmsgsalechanauto")), QStringLiteral("0"));
    }

    void exchangeRate_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("message");
        QTest::newRow("转外汇 divides") << "foreign" << 6.5 << 2.0 << "";
        QTest::newRow("转人民币 multiplies") << "rmb" << 6.5 << 84.5 << "";
        QTest::newRow("转外汇 at rate 0 changes nothing") << "foreign" << 0.0 << 13.0 << "";
        QTest::newRow("no choice") << "" << 6.5 << 13.0 << ui::messageId(sales::msg::QuoteNeedRateDirection);
    }
    void exchangeRate() {
        QFETCH(QString, direction);
        QFETCH(double, rate);
        QFETCH(double, price);
        QFETCH(QString, message);
        ui::DialogRecorder boxes;
        auto f = form();
        const int row = addLine(*f, "P1", 2, 13);
        f->SBtn_ChanEXcR->click();
        QVERIFY(f->Pnl_ExcRate->isVisible());
        f->SpEdt_Excrate->setValue(rate);
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdbjdexcrate")).toDouble(), rate);
        if (direction == u"foreign") f->RB_ToForeign->setChecked(true);
        if (direction == u"rmb") f->RB_ToRmb->setChecked(true);
        f->SBtn_ProLitExcRate->click();
        QCOMPARE(boxes.ids(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(unitPrice(*f, row), price);
        QVERIFY(!f->RB_ToForeign->isChecked() && !f->RB_ToRmb->isChecked());
        f->SBtn_CloseExcRate->click();
        QVERIFY(!f->Pnl_ExcRate->isVisible());
        QVERIFY(!f->SBtn_ChanEXcR->isChecked());
        // The next form starts at the stored rate.
        if (rate > 0) QCOMPARE(form()->SpEdt_Excrate->value(), rate);
    }

    void trackingListsTheQuotesContactRecords() {
        ui::DialogRecorder boxes;
        auto f = form(5);
        f->PCtrl_Botm->setCurrentWidget(f->TabSheet_Busin);
        const auto listed = [&f] {
            QStringList rows;
            for (int i = 0; i < f->LV_Business->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = f->LV_Business->topLevelItem(i);
                rows << item->text(0) + u' ' + item->text(2) + u' ' + item->data(0, Qt::UserRole).toString();
            }
            return rows;
        };
        QCOMPARE(listed(),
                 (QStringList{QStringLiteral("2026-12-10 洽谈 22"), QStringLiteral("2026-12-01 初访 21")}));
        // "添加": the contact-record form linked to this quote; its record is listed first.
        qint64 linked = 0;
        dm().recordOpener().runForm = [&](RecordForm& opened) {
            linked = opened.open().linkedId(6017);
            m_server->sql(
                QString::fromUtf8("INSERT INTO tlsalebusin (iID, iFK6017, dBegDate, sName) VALUES "
                                  "(24, 5, 46370, '新跟进')"));
        };
        f->SpeedButton2->click();
        dm().recordOpener().runForm = nullptr;
        QCOMPARE(linked, qint64(5));
        QCOMPARE(listed().value(0), QStringLiteral("2026-12-14 新跟进 24"));
        QCOMPARE(listed().size(), 3);
        QCOMPARE(boxes.ids(), QStringList());
    }

    void trackingPageShown_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QList<int>>("modules");
        QTest::addColumn<bool>("shown");
        QTest::newRow("data version 1011") << 1011 << QList<int>{6017, 6019} << false;
        QTest::newRow("without 6019 and 6108") << 1012 << QList<int>{6017} << false;
        QTest::newRow("with the own view 6108") << 1012 << QList<int>{6017, 6108} << true;
    }
    void trackingPageShown() {
        QFETCH(int, version);
        QFETCH(QList<int>, modules);
        QFETCH(bool, shown);
        dm().DataVersion = version;
        dm().ModuleTreeCodes = modules;
        auto f = form(5);
        QCOMPARE(f->PCtrl_Botm->isTabVisible(f->PCtrl_Botm->indexOf(f->TabSheet_Busin)), shown);
    }

    void attachmentGate_data() {
        QTest::addColumn<int>("quote");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("add to a new quote")
            << 0 << quoteRights() << 1 << ui::messageId(client::msg::RecordAttachNeedsSave);
        QTest::newRow("add without right 12") << 5 << quoteRights({12}) << 1 << ChanceRightsBox;
        QTest::newRow("delete without right 13") << 5 << quoteRights({13}) << 4 << ChanceRightsBox;
    }
    void attachmentGate() {
        QFETCH(int, quote);
        QFETCH(QString, rights);
        QFETCH(int, command);
        QFETCH(QString, message);
        ui::DialogRecorder boxes;
        auto f = form(quote, rights);
        f->PCtrl_Botm->setCurrentWidget(f->TabSheet_Att);
        boxes.clear();
        QVERIFY(!f->attachments()->AttachmentAction(command));
        QCOMPARE(boxes.ids().value(0), message);
    }
};

ORDIX_TEST(TestTFmEditSaleChance)
#include "test_tfmeditsalechance.moc"
