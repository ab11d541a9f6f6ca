// The sale bill's imports against a real server: a quote's lines directly and through "复选产品"
// (ticked rows only, renumbered), a price list's appended, an earlier bill's with its buyer side,
// and the contract with its question.
//
// Fixture: customer 3 O'Neil贸易; quotes 5 "BJ-5" (two lines) and 6 "BJ-6" (one line) of O'Neil贸易,
// 7 "BJ-7" of 甲公司, all in progress, 8 "BJ-8" of O'Neil贸易 completed; price lists 1 已生效 (one
// line), 2 未生效 and 3 已失效; bill 3 of 甲公司 (customer 1, seller 7) with two lines; contract 9
// "HT-9" of customer 1 with one line.
#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linecolumns.h"
#include "lines/linegridmodel.h"
#include "pickers/tfrmselperson.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "salesmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlsalebill.h"
#include "tfmselprolistagain.h"

namespace {

using Form = TFmEdittlsalebill;

QString importRights() {
    return QString(25, u'1');
}
const QDateTime ImportClock(QDate(2026, 12, 14), QTime(10, 0));

QStringList importFixture() {
    return {
        QString::fromUtf8(
            "INSERT INTO tlcustomercom (iID, sSortNo, sName, sMainlm, sResponPeople, sPhone, sAddress) "
            "VALUES (1, '0001', '甲公司', '张三', 'zhang', '010-1', '北京'), "
            "(3, '0001', 'O''Neil贸易', 'Tom', 'li', '010-3', '天津')"),
        QString::fromUtf8(
            "INSERT INTO tlsalechance (iID, sSortNo, sNo, sName, sCustom, sCusLM, sEmsale, sPhoneCust, "
            "sInProAdd, "
            "shabitus, iFk6061, iFk6066) VALUES "
            "(5, '0001', 'BJ-5', '主题五', 'O''Neil贸易', 'Tom', 'li', '010-3', '天津', '进行中', 3, -1), "
            "(6, '0001', 'BJ-6', '主题六', 'O''Neil贸易', 'Tom', 'li', '010-3', '天津', '进行中', 3, -1), "
            "(7, '0001', 'BJ-7', '主题七', '甲公司', '张三', 'zhang', '010-1', '北京', '进行中', 1, -1), "
            "(8, '0001', 'BJ-8', '主题八', 'O''Neil贸易', 'Tom', 'li', '010-3', '天津', '已完成', 3, -1)"),
        QString::fromUtf8(
            "INSERT INTO tlsalchprolit (iID, iRowNo, iFK6017, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fTotalPrice, fRealTotalPrice) VALUES (51, 1, 5, 'Q1', '报价甲', 2, 10, 10, 20, 20), "
            "(52, 2, 5, 'Q2', '报价乙', 1, 30, 30, 30, 30), (61, 1, 6, 'Q3', '报价丙', 1, 5, 5, 5, 5)"),
        QString::fromUtf8("INSERT INTO tlpriceform (iID, sSortNo, sName, sHabitus) VALUES "
                          "(1, '0001', '春季价', '已生效'), (2, '0001', '夏季价', '未生效'), "
                          "(3, '0001', '冬季价', '已失效')"),
        QString::fromUtf8(
            "INSERT INTO tlpriformprolit (iID, iRowNo, iFK6100, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fTotalPrice, fRealTotalPrice) VALUES (11, 1, 1, 'J1', '价格甲', 1, 7, 7, 7, 7)"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sCusLM, sHabitus, sEmSale, "
            "sPhoneCust, "
            "sInProAdd, sComInvo, sTypeinvo, sSaleCompany, iFk6061, iFK6066, iFk6063, fprocount, "
            "fRealTotalMoney, dDate) VALUES (3, '0001', '所有销售单据', 'XS-3', '甲公司', '张三', '进行中', "
            "'zhang', '010-1', '北京', '甲公司开票', '增值税发票', '本公司', 1, -1, 7, 3, 70, 46000)"),
        QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fTotalPrice, fRealTotalPrice) VALUES (31, 1, 3, 'P1', '一号', 1, 50, 50, 50, 50), "
            "(32, 2, 3, 'P2', '二号', 2, 10, 10, 20, 20)"),
        QString::fromUtf8(
            "INSERT INTO tjConBaseInfo (iID, sSortNo, sNo, sName, shabitus, sServiceCompany, iFk6063, "
            "iFk6061, iFk6066) VALUES (9, '0001', 'HT-9', '合同九', '进行中', '本公司', 7, 1, -1)"),
        QString::fromUtf8("INSERT INTO tjConProLit (iID, iRowNo, iFK7001, sNo, sName, iNumber, fEachPrice, "
                          "fdisPrice, fTotalPrice, fRealTotalPrice) VALUES "
                          "(91, 1, 9, 'C1', '合同甲', 4, 25, 25, 100, 100)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=41 WHERE iSerNo=6025"),
    };
}

}  // namespace

class TestSaleBillImports : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QStringList m_offered;
    QString m_title;

    TDM& dm() { return m_setup->dm(); }

    std::unique_ptr<Form> form(qint64 record) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(Form::Module);
        RecordOpen o;
        if (!dm().recordOpener().prepare(*entry, 0, Form::Module, Form::Module, record, QString(),
                                         importRights(), 0, o))
            return nullptr;
        auto f = std::unique_ptr<Form>(static_cast<Form*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    // The picker chooses the row that shows `wanted` in any column; the first column of every row
    // offered is kept.
    void choose(const QString& wanted) {
        dm().dmNormal().runPicker = [this, wanted](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            m_title = p.Title;
            m_offered.clear();
            for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(i);
                m_offered << item->text(0);
                bool match = false;
                for (int c = 0; c < item->columnCount(); ++c) match = match || item->text(c) == wanted;
                item->setSelected(match);
            }
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
    // The lines as "name:number" and empty rows as ":number".
    static QString lineList(Form& f) {
        QStringList out;
        const lines::LineGridModel& m = f.FramEditSelPro1->model();
        for (int r = 0; r < m.rows().size(); ++r) {
            const QString name = m.value(r, u"SNAME").toString();
            if (m.row(r).isLine() || m.row(r).rowNo > 0) out << name + u':' + QString::number(m.row(r).rowNo);
        }
        return out.join(u',');
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << importFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        dm().setClock([] { return ImportClock; });
        dm().ModuleTreeCodes = {Form::Module, Form::OwnView};
        dm().ModuleRightsList = {importRights(), importRights()};
        sales::registerWindows(dm().windows());
    }
    void cleanup() {
        dm().dmNormal().runPicker = nullptr;
        m_setup.reset();
        m_server.reset();
    }

    void imports_data() {
        QTest::addColumn<QString>("import");
        QTest::addColumn<QString>("lines");
        // buyer | salesperson | quote number | plan name
        QTest::addColumn<QString>("fields");
        // quote, customer, dealer, seller links
        QTest::addColumn<QString>("links");
        QTest::newRow("quote directly") << "quote"
                                        << "报价甲:1,报价乙:2"
                                        << "O'Neil贸易|li|BJ-5|计划A"
                                        << "5,3,-1,7";
        QTest::newRow("price list appends") << "quote+price"
                                            << "报价甲:1,报价乙:2,价格甲:3"
                                            << "O'Neil贸易|li|BJ-5|计划A"
                                            << "5,3,-1,7";
        QTest::newRow("earlier bill") << "history"
                                      << "一号:1,二号:2"
                                      << "甲公司|zhang||计划A"
                                      << "-1,1,-1,7";
    }
    void imports() {
        QFETCH(QString, import);
        QFETCH(QString, lines);
        QFETCH(QString, fields);
        QFETCH(QString, links);
        auto f = form(0);
        QVERIFY(!f->SBtn_InportPro->isHidden());
        f->setValue(u"sName", QStringLiteral("计划A"));
        f->OwnCompanyId = 7;
        if (import.startsWith(u"quote")) {
            choose(QStringLiteral("BJ-5"));
            f->N_QuoteDirect->trigger();
            QCOMPARE(m_title, QStringLiteral("进行中的商机报价"));
        }
        if (import.endsWith(u"price")) {
            choose(QStringLiteral("春季价"));
            f->N_PriceList->trigger();
            QCOMPARE(m_offered, QStringList{QStringLiteral("已生效")});
        }
        if (import == u"history") {
            choose(QStringLiteral("XS-3"));
            f->N_History->trigger();
        }
        QCOMPARE(lineList(*f), lines);
        const QString got = QStringList{f->value(u"sCustom").toString(), f->value(u"sEmSale").toString(),
                                        f->value(u"sSalechance").toString(), f->value(u"sName").toString()}
                                .join(u'|');
        QCOMPARE(got, fields);
        QCOMPARE(QStringLiteral("%1,%2,%3,%4")
                     .arg(f->QuoteId)
                     .arg(f->CustomerId)
                     .arg(f->DealerId)
                     .arg(f->OwnCompanyId),
                 links);
    }

    void aChosenBuyerListsItsOwnQuotes() {
        auto f = form(0);
        f->setValue(u"sCustom", QStringLiteral("O'Neil贸易"));
        choose(QStringLiteral("BJ-6"));
        f->N_QuoteDirect->trigger();
        m_offered.sort();
        QCOMPARE(m_offered, (QStringList{QStringLiteral("O'Neil贸易"), QStringLiteral("O'Neil贸易")}));
        QCOMPARE(lineList(*f), QStringLiteral("报价丙:1"));
    }

    void pickedLines_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("lines");
        QTest::newRow("all ticked") << "all"
                                    << "报价甲:1,报价乙:2";
        QTest::newRow("none ticked") << "invert"
                                     << "";
        QTest::newRow("some ticked") << "untick first"
                                     << "报价乙:1";
        QTest::newRow("ticked again") << "invert twice"
                                      << "报价甲:1,报价乙:2";
        QTest::newRow("cancel") << "cancel"
                                << "报价甲:1,报价乙:2";
    }
    void pickedLines() {
        QFETCH(QString, action);
        QFETCH(QString, lines);
        auto f = form(0);
        f->runLinePicker = [&](QDialog& d) {
            auto& p = static_cast<TFmSelProListAgain&>(d);
            if (action == u"invert" || action == u"invert twice") p.SBtn_UnSelectAllTitle_SF->click();
            if (action == u"invert twice") p.SBtn_UnSelectAllTitle_SF->click();
            if (action == u"untick first") {
                // A click into another column leaves the mark.
                p.SG_MainSelectCell(lines::NameColumn, 0);
                p.SG_MainSelectCell(lines::RowNoColumn, 0);
            }
            p.SBtn_New->click();
            (action == u"cancel" ? p.SBtn_Close : p.SBtn_Save)->click();
            return p.result();
        };
        choose(QStringLiteral("BJ-5"));
        f->N_QuotePick->trigger();
        QCOMPARE(lineList(*f), lines);
        // Nothing ticked keeps one empty row to type into.
        if (action == u"invert") QCOMPARE(int(f->FramEditSelPro1->model().rows().size()), 1);
        QCOMPARE(f->value(u"fRealTotalMoney").toDouble(), lines.isEmpty()               ? 0.0
                                                          : lines.startsWith(u"报价甲") ? 50.0
                                                                                        : 30.0);
    }

    void emptyRowsAreTickedToo() {
        auto f = form(0);
        // A fresh bill's grid: its empty rows only.
        const int before = int(f->FramEditSelPro1->model().rows().size());
        TFmSelProListAgain d(dm());
        d.CopyLines(f->FramEditSelPro1->model(), d.lines(), 0);
        d.CopyLines(d.lines(), f->FramEditSelPro1->model(), 1);
        QCOMPARE(int(f->FramEditSelPro1->model().rows().size()), before);
        for (int r = 0; r < before; ++r) QCOMPARE(f->FramEditSelPro1->model().row(r).rowNo, r + 1);
    }

    void contractAsksOnlyForAnEmptyNewBill() {
        ui::DialogRecorder boxes;
        boxes.defaultAnswer = true;
        auto f = form(0);
        choose(QStringLiteral("HT-9"));
        f->SBtn_sRelCont->click();
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(sales::msg::SaleBillImportContractLines.id)});
        QCOMPARE(lineList(*f), QStringLiteral("合同甲:1"));
        QCOMPARE(f->value(u"sRelCont").toString(), QStringLiteral("HT-9"));
        QCOMPARE(QStringLiteral("%1,%2,%3").arg(f->ContractId).arg(f->CustomerId).arg(f->DealerId),
                 QStringLiteral("9,1,-1"));
        QCOMPARE(f->value(u"sCustom").toString(), QStringLiteral("甲公司"));

        // With a quantity already, or on a stored bill, nothing is asked.
        boxes.clear();
        f->SBtn_sRelCont->click();
        QVERIFY(boxes.ids().isEmpty());
        auto stored = form(3);
        stored->SBtn_sRelCont->click();
        QVERIFY(boxes.ids().isEmpty());
        QVERIFY(stored->SBtn_InportPro->isHidden());

        // 清空 on an empty new bill lets go of the contract and asks nothing about its lines.
        auto fresh = form(0);
        fresh->ContractId = 9;
        fresh->setValue(u"sRelCont", QStringLiteral("HT-9"));
        dm().dmNormal().runPicker = [](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.btnClear->click();
            return p.result();
        };
        boxes.clear();
        fresh->SBtn_sRelCont->click();
        QVERIFY(boxes.ids().isEmpty());
        QCOMPARE(fresh->ContractId, qint64(-1));
        QCOMPARE(fresh->value(u"sRelCont").toString(), QString());
    }

    // However the lines came, the bill stores the cost and the margin of its stored lines: the
    // margin is the receivable less the cost, the receivable the lines' discounted total unless
    // typed by hand.
    void marginStoredWhateverWayTheLinesCame_data() {
        QTest::addColumn<QString>("way");
        for (const char* way : {"quote converted", "quote imported", "quote lines picked",
                                "price list appended", "earlier bill", "contract", "products picked",
                                "batch adjustment", "line deleted", "summary recomputed", "receivable typed"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void marginStoredWhateverWayTheLinesCame() {
        QFETCH(QString, way);
        for (const char* table : {"tlsalchprolit", "tlpriformprolit", "tlsaleprolit", "tjConProLit"})
            m_server->sql(QStringLiteral("UPDATE %1 SET fReserve1=3").arg(QLatin1String(table)));
        ui::DialogRecorder boxes;
        boxes.defaultAnswer = true;
        std::unique_ptr<Form> f;
        if (way == u"quote converted") {
            const RecordEditorEntry* entry = dm().windows().recordEditor(Form::Module);
            RecordOpen o;
            QVERIFY(dm().recordOpener().prepare(*entry, 0, Form::Module, Form::Module, 0, QString(),
                                                importRights(), 0, o));
            o.LinkedIds.insert(6017, 5);
            f.reset(static_cast<Form*>(entry->make(dm(), o, nullptr).release()));
            f->closeStepMs = 0;
            f->show();
        } else {
            f = form(0);
        }
        if (way == u"quote lines picked") {
            f->runLinePicker = [](QDialog& d) {
                auto& p = static_cast<TFmSelProListAgain&>(d);
                p.SBtn_Save->click();
                return p.result();
            };
            choose(QStringLiteral("BJ-5"));
            f->N_QuotePick->trigger();
        } else if (way == u"price list appended" || way == u"quote imported" || way == u"batch adjustment" ||
                   way == u"line deleted" || way == u"summary recomputed" || way == u"receivable typed") {
            choose(QStringLiteral("BJ-5"));
            f->N_QuoteDirect->trigger();
        }
        if (way == u"price list appended") {
            choose(QStringLiteral("春季价"));
            f->N_PriceList->trigger();
        } else if (way == u"earlier bill") {
            choose(QStringLiteral("XS-3"));
            f->N_History->trigger();
        } else if (way == u"contract") {
            choose(QStringLiteral("HT-9"));
            f->SBtn_sRelCont->click();
        } else if (way == u"products picked") {
            f->setValue(u"sCustom", QStringLiteral("O'Neil贸易"));
            lines::LineGridModel& m = f->FramEditSelPro1->model();
            const int r = m.addProduct([](const QString& key) -> QVariant {
                if (key == u"SNO" || key == u"SNAME") return QStringLiteral("X1");
                if (key == u"FEACHPRICE" || key == u"FDISPRICE") return 40.0;
                if (key == u"FRESERVE1") return 3.0;
                return {};
            });
            m.setValue(r, m.column(u"INUMBER"), 2.0);
            m.setValue(r, m.layout().cost, 3.0);
            m.RecalcLineTotals(0, r);
        } else if (way == u"batch adjustment") {
            f->RB_Percent->setChecked(true);
            f->SpEdt_TZDJ->setValue(10);
            f->SBtn_TZDJOK->click();
        } else if (way == u"line deleted") {
            f->FramEditSelPro1->CurrentRow = 1;
            f->FramEditSelPro1->SBtn_Del->click();
        } else if (way == u"summary recomputed") {
            f->Sbtn_CountMlr->click();
        } else if (way == u"receivable typed") {
            f->Chb_CanReMoney_BYEm->setChecked(true);
            f->setValue(u"fRealTotalMoney", 45.0);
        }
        f->ChB_sAlInvo->setChecked(false);
        f->setValue(u"sSaleCompany", QStringLiteral("本公司"));
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        const qint64 id = f->recordTag();
        const Dataset row = m_server->sql(
            QStringLiteral("SELECT fRealTotalMoney, fReserve1, fReserve2, (SELECT SUM(fRealTotalPrice) FROM "
                           "tlsaleprolit WHERE iFK6025=%1), (SELECT SUM(iNumber*fReserve1) FROM tlsaleprolit "
                           "WHERE iFK6025=%1) FROM tlsalebill WHERE iID=%1")
                .arg(id));
        const double receivable = row.value(0, 0).toDouble(), cost = row.value(0, 1).toDouble();
        QVERIFY(row.value(0, 4).toDouble() > 0);
        QCOMPARE(receivable, way == u"receivable typed" ? 45.0 : row.value(0, 3).toDouble());
        QCOMPARE(cost, row.value(0, 4).toDouble());
        QCOMPARE(row.value(0, 2).toDouble(), receivable - cost);
        // The form shows what it stored.
        QCOMPARE(f->value(u"fReserve2").toDouble(), receivable - cost);
    }
};

ORDIX_TEST(TestSaleBillImports)
#include "test_salebillimports.moc"
