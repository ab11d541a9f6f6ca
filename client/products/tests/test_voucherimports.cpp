// The stock voucher's party, link and imports against a real server: the pickers (their choices
// made by an injected runner), what each import brings in, the presets a voucher opened from a
// sale bill or a purchase contract starts with, and lines an import replaced on a stored voucher.
//
// Fixture: customer 21 "客户甲" and 22 "甲,乙公司", dealer 31, supplier 41. Sale bills: 1 running and
// approved with lines 11 (P1, 6 unshipped), 12 (P2, 4) and 13 (P1, shipped whole); 2 completed; 3
// not approved; 4 shipped whole. Purchase contract 51 of supplier 41 with a line of P1, and 52
// completed. Stock-out vouchers 902 (pending, one line of P2) and 903 (no lines); stock-in voucher
// 801, stored with a line.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <QDialog>
#include <QDoubleSpinBox>

#include "attachments/attachmentlist.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "lineframe/tframeditselpro.h"
#include "pickers/tfrmselperson.h"
#include "products.h"
#include "record/recordmessages.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlexpopromang.h"
#include "vouchermessages.h"

namespace {

using ImportForm = TFmEdittlExpoPromang;

QString importRights() {
    QString r(25, u'0');
    for (int p : {11, 12, 13, 14, 17}) r[p - 1] = u'1';
    return r;
}

QStringList importFixture() {
    return {
        QString::fromUtf8(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fwhnow) VALUES "
            "(1, '000101', '总仓库', '总仓库', 'P1', '甲', 100), (3, '000101', '总仓库', '总仓库', 'P2', "
            "'乙', 30)"),
        QString::fromUtf8(
            "INSERT INTO tlcustomercom (iID, sName, sMainlm, sPhone, sAddress) VALUES "
            "(21, '客户甲', '张三', '13812345678', '北京'), (22, '甲,乙公司', '赵六', '021-9', '天津')"),
        QString::fromUtf8("INSERT INTO tlsalecustom (iID, sName, sMainlm, sPhone, sAddress) VALUES "
                          "(31, '经销商乙', '李四', '010-1', '上海')"),
        QString::fromUtf8("INSERT INTO tjsupplcust (iID, sName, sMainlm, sPhone, sAddress) VALUES "
                          "(41, '供应商丙', '王五', '020-1', '广州')"),
        QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sSortNo, sNo, sHabitus, sAlProd, fprocount, fExpoprocou, sCustom, "
            "sCusLM, "
            "sInProAdd, sPhoneCust, sEmSale, iFK6061, iFK6066, sSaleCompany, sReserve1) VALUES "
            "(1, '0001', 'XS-1', '进行中', '同意发货', 12, 2, '客户甲', '张三', '北京', '13812345678', "
            "'小王', 21, "
            "-1, "
            "'本公司', '先发急件'), (2, '0001', 'XS-2', '已完成', '同意发货', 10, 3, '客户甲', '', '', '', "
            "'', 21, "
            "-1, "
            "'', ''), (3, '0001', 'XS-3', '进行中', '不同意发货', 10, 3, '客户甲', '', '', '', '', 21, -1, "
            "'', ''), "
            "(4, '0001', 'XS-4', '进行中', '同意发货', 5, 5, '客户甲', '', '', '', '', 21, -1, '', '')"),
        QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, swarehouse, iNumber, funProCout, "
            "fReserve1, fEachPrice, fdisPrice) VALUES (11, 1, 1, 'P1', '甲', '总仓库', 6, 6, 12.5, 20, 20), "
            "(12, 2, 1, 'P2', '乙', '总仓库', 4, 4, 12.5, 20, 20), "
            "(13, 3, 1, 'P1', '甲', '总仓库', 2, 0, 12.5, 20, 20), "
            "(14, 1, 4, 'P1', '甲', '总仓库', 5, 0, 12.5, 20, 20)"),
        QString::fromUtf8(
            "INSERT INTO tjBuyConBaseInfo (iID, sSortNo, sNo, sName, shabitus, iFK7002) VALUES "
            "(51, '0001', 'HT-51', '采购一', '进行中', 41), (52, '0001', 'HT-52', '采购二', '已完成', 41)"),
        QString::fromUtf8(
            "INSERT INTO tjBuyConProLit (iID, iRowNo, iFK7015, sNo, sName, swarehouse, iNumber, "
            "fReserve1, fEachPrice, fdisPrice) VALUES (61, 1, 51, 'P1', '甲', '总仓库', 3, 8, 10, 10)"),
        QString::fromUtf8("INSERT INTO tlExpoProMang (iID, sSortNo, sSortName, sNo, shabitus, fprocount, "
                          "dDate, sExpoProCom) "
                          "VALUES (902, '0001', '所有出库单', 'CK-902', '未出库', 5, 46000, '本公司'), "
                          "(903, '0001', '所有出库单', 'CK-903', '已出库', 0, 46000, '本公司')"),
        QString::fromUtf8("INSERT INTO tjExpoProLit (iID, iRowNo, iFK6072, sNo, sName, swarehouse, iNumber) "
                          "VALUES (95, 1, 902, 'P2', '乙', '总仓库', 5)"),
        QString::fromUtf8(
            "INSERT INTO tlInpoProMang (iID, sSortNo, sSortName, sNo, shabitus, sAlPay, fprocount, dDate, "
            "sExpoProCom) VALUES (801, '0001', '所有入库单', 'RK-801', '已入库', '同意付款', 2, 46000, "
            "'本公司')"),
        QString::fromUtf8("INSERT INTO tjInpoProLit (iID, iRowNo, iFK6071, sNo, sName, swarehouse, iNumber, "
                          "fEachPrice, fdisPrice) VALUES (81, 1, 801, 'P1', '甲', '总仓库', 2, 20, 20)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=1000 WHERE iSerNo IN (6071, 6072, 7011, 7012)"),
    };
}

// Product numbers and quantities of the grid's lines.
QStringList gridLines(ImportForm& f) {
    const lines::LineGridModel& m = f.FramEditSelPro1->model();
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) {
        const QString no = m.value(r, u"SNO").toString();
        if (!no.isEmpty()) out << no + u'x' + QString::number(m.number(r, m.column(u"INUMBER")));
    }
    return out;
}

// A picker runner choosing the row that shows `text` in any column, after switching to `kind` (0
// keeps the picker's); `listed` gets what the picker offered, one row's columns joined by "|".
// Parties are searched for by the text: a customer list opens on today's follow-ups only.
std::function<int(QDialog&)> chooseRow(const QString& text, int kind = 0, QStringList* listed = nullptr,
                                       bool search = false) {
    return [=](QDialog& d) {
        auto& p = static_cast<TfrmSelPerson&>(d);
        p.prepare();
        // The picker's kinds: 0 customers, 1 dealers, 2 suppliers.
        if (kind > 0) p.switchKind(kind == 6061 ? 0 : kind == 6066 ? 1 : 2);
        if (search) {
            p.edtFind->setText(text);
            p.search();
        }
        for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < item->columnCount(); ++c) cells << item->text(c);
            if (listed) *listed << cells.join(u'|');
            item->setSelected(cells.contains(text));
        }
        p.addSelected();
        return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

}  // namespace

class TestVoucherImports : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }

    std::unique_ptr<ImportForm> open(int code, qint64 record = 0, QList<std::pair<int, qint64>> links = {}) {
        RecordOpen o;
        o.TableCode = code;
        o.TreeTypeId = code == ImportForm::StockIn ? 6540 : 6541;
        o.RecordId = record;
        o.Rights = importRights();
        for (const auto& [source, id] : links) o.LinkedIds.insert(source, id);
        auto f = std::make_unique<ImportForm>(dm(), o);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    static QString text(ImportForm& f, const char16_t* column) { return f.value(column).toString(); }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << importFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        products::registerWindows(dm().windows());
        for (const char* kind : {"rk", "ck"}) {
            dm().WriteRegString(QString::fromLatin1(kind) + QStringLiteral("comna"),
                                QStringLiteral("本公司"));
            dm().WriteRegString(QString::fromLatin1(kind) + QStringLiteral("comid"), QStringLiteral("7"));
        }
    }
    void cleanup() {
        dm().dmNormal().runPicker = nullptr;
        m_setup.reset();
        m_server.reset();
    }

    void theReceiverFollowsThePickedParty_data() {
        QTest::addColumn<int>("startKind");
        QTest::addColumn<qint64>("startId");
        QTest::addColumn<int>("pickKind");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<qint64>("customer");
        QTest::addColumn<qint64>("dealer");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("phone");
        QTest::newRow("dealer after customer")
            << 6061 << qint64(21) << 6066 << QStringLiteral("经销商乙") << qint64(-1) << qint64(31)
            << QStringLiteral("经销商乙") << QStringLiteral("010-1");
        QTest::newRow("customer after dealer")
            << 6066 << qint64(31) << 6061 << QStringLiteral("客户甲") << qint64(21) << qint64(-1)
            << QStringLiteral("客户甲") << QStringLiteral("13812345678");
        QTest::newRow("supplier after customer")
            << 6061 << qint64(21) << 7002 << QStringLiteral("供应商丙") << qint64(-1) << qint64(-1)
            << QStringLiteral("供应商丙") << QStringLiteral("020-1");
        QTest::newRow("name holding a comma")
            << 0 << qint64(0) << 6061 << QStringLiteral("甲,乙公司") << qint64(22) << qint64(-1)
            << QStringLiteral("甲,乙公司") << QStringLiteral("021-9");
        QTest::newRow("cancelled") << 6061 << qint64(21) << 0 << QString() << qint64(21) << qint64(-1)
                                   << QStringLiteral("客户甲") << QStringLiteral("13812345678");
    }
    void theReceiverFollowsThePickedParty() {
        QFETCH(int, startKind);
        QFETCH(qint64, startId);
        QFETCH(int, pickKind);
        QFETCH(QString, pick);
        QList<std::pair<int, qint64>> links;
        if (startKind) links.append({startKind, startId});
        auto f = open(ImportForm::StockOut, 0, links);
        // The opener's party is in place before anything is picked.
        if (startKind) QVERIFY(!text(*f, u"sInProCom").isEmpty());
        ui::DialogRecorder boxes;
        if (pick.isEmpty())
            dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
        else
            dm().dmNormal().runPicker = chooseRow(pick, pickKind, nullptr, true);
        f->SBtn_RelCusComClick();
        QCOMPARE(boxes.ids(), QStringList());
        QTEST(f->CustomerId, "customer");
        QTEST(f->DealerId, "dealer");
        QTEST(text(*f, u"sInProCom"), "company");
        QTEST(text(*f, u"sPhoneCust"), "phone");
    }

    void aStockInVoucherTakesItsSupplier() {
        auto f = open(ImportForm::StockIn);
        dm().dmNormal().runPicker = chooseRow(QStringLiteral("供应商丙"), 0, nullptr, true);
        f->SBtn_RelCusComClick();
        QCOMPARE(f->SupplierId, qint64(41));
        QCOMPARE(text(*f, u"sInProCom"), QStringLiteral("供应商丙"));
        QCOMPARE(text(*f, u"sCusLM"), QStringLiteral("王五"));
        QCOMPARE(text(*f, u"sInProAdd"), QStringLiteral("广州"));
    }

    void theSaleBillPickerListsBillsLeftToShip() {
        auto f = open(ImportForm::StockOut);
        ui::DialogRecorder boxes;
        QStringList listed;
        dm().dmNormal().runPicker = chooseRow(QStringLiteral("XS-1"), 0, &listed);
        f->PMN_Inport_XSDClick();
        QCOMPARE(listed.size(), 1);
        QVERIFY(listed.first().split(u'|').contains(QStringLiteral("XS-1")));
    }

    void aSaleBillImportShipsItsUnshippedLines() {
        auto f = open(ImportForm::StockOut);
        ui::DialogRecorder boxes;
        dm().dmNormal().runPicker = chooseRow(QStringLiteral("XS-1"));
        f->PMN_Inport_XSDClick();
        QCOMPARE(f->SaleBillId, qint64(1));
        QCOMPARE(gridLines(*f), (QStringList{QStringLiteral("P1x6"), QStringLiteral("P2x4")}));
        const lines::LineGridModel& m = f->FramEditSelPro1->model();
        QCOMPARE(m.value(0, 1).toLongLong(), qint64(11));
        QCOMPARE(m.value(1, 1).toLongLong(), qint64(12));
        QCOMPARE(f->value(u"fprocount").toDouble(), 10.0);
        QCOMPARE(text(*f, u"sName"), QStringLiteral("XS-1"));
        QCOMPARE(text(*f, u"sInProCom"), QStringLiteral("客户甲"));
        QCOMPARE(text(*f, u"sEmSale"), QStringLiteral("小王"));
        QCOMPARE(text(*f, u"sReserve1"), QStringLiteral("先发急件"));
        QCOMPARE(f->CustomerId, qint64(21));
        QCOMPARE(f->DealerId, qint64(-1));

        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(funProCout) FROM (SELECT funProCout FROM "
                                       "tlsaleprolit WHERE iFK6025=1 ORDER BY iID)"))
                     .toString(),
                 QStringLiteral("0.0,0.0,0.0"));
        QCOMPARE(scalar(QStringLiteral("SELECT iFK6025 FROM tlExpoProMang WHERE sName='XS-1'")).toLongLong(),
                 qint64(1));

        // Cancelled: the link, the header and the lines stay as they were.
        const QString bill = text(*f, u"sName");
        dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
        f->SBtn_sNameClick();
        QCOMPARE(f->SaleBillId, qint64(1));
        QCOMPARE(text(*f, u"sName"), bill);
        QCOMPARE(text(*f, u"sInProCom"), QStringLiteral("客户甲"));
        QCOMPARE(gridLines(*f).size(), 2);
    }

    void anImportOfNoLinesLeavesTheVouchersLines() {
        auto f = open(ImportForm::StockOut);
        dm().dmNormal().runPicker = chooseRow(QStringLiteral("XS-1"));
        f->PMN_Inport_XSDClick();
        dm().dmNormal().runPicker = chooseRow(QStringLiteral("CK-903"));
        f->PMN_Inport_CKDClick();
        QCOMPARE(gridLines(*f), (QStringList{QStringLiteral("P1x6"), QStringLiteral("P2x4")}));
        // An earlier voucher with lines replaces them.
        dm().dmNormal().runPicker = chooseRow(QStringLiteral("CK-902"));
        f->PMN_Inport_CKDClick();
        QCOMPARE(gridLines(*f), QStringList{QStringLiteral("P2x5")});
    }

    void aContractOnAStoredStockInVoucherOnlyLinks() {
        auto f = open(ImportForm::StockIn, 801);
        ui::DialogRecorder boxes;
        dm().dmNormal().runPicker = chooseRow(QStringLiteral("HT-51"));
        f->SBtn_sNameClick();
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(f->PurchaseContractId, qint64(51));
        QCOMPARE(text(*f, u"sName"), QStringLiteral("HT-51"));
        QCOMPARE(f->SupplierId, qint64(-1));
        QCOMPARE(text(*f, u"sInProCom"), QString());
        QCOMPARE(gridLines(*f), QStringList{QStringLiteral("P1x2")});
    }

    void aContractFillsANewStockInVoucher() {
        for (const bool yes : {false, true}) {
            auto f = open(ImportForm::StockIn);
            ui::DialogRecorder boxes;
            boxes.queueAnswers({yes});
            QStringList listed;
            dm().dmNormal().runPicker = chooseRow(QStringLiteral("HT-51"), 0, &listed);
            f->PMN_Inport_CGHTClick();
            QCOMPARE(listed.size(), 1);
            QCOMPARE(boxes.ids(), QStringList{messageId(products::msg::VoucherAskContractLines)});
            QCOMPARE(f->SupplierId, qint64(41));
            QCOMPARE(text(*f, u"sInProCom"), QStringLiteral("供应商丙"));
            QCOMPARE(gridLines(*f), yes ? QStringList{QStringLiteral("P1x3")} : QStringList());
            if (yes) {
                QCOMPARE(f->value(u"fprocount").toDouble(), 3.0);
                QCOMPARE(f->value(u"fReserve1").toDouble(), 0.0);
                // With lines in the voucher, a second contract asks nothing and brings none.
                boxes.clear();
                f->PMN_Inport_CGHTClick();
                QCOMPARE(boxes.ids(), QStringList());
            }
        }
    }

    void aVoucherOpenedFromItsSourceStartsFilled() {
        ui::DialogRecorder boxes;
        auto out = open(ImportForm::StockOut, 0, {{6025, 1}});
        QCOMPARE(gridLines(*out), (QStringList{QStringLiteral("P1x6"), QStringLiteral("P2x4")}));
        QCOMPARE(text(*out, u"sName"), QStringLiteral("XS-1"));
        QCOMPARE(text(*out, u"sPhoneCust"), QStringLiteral("13812345678"));
        QCOMPARE(out->CustomerId, qint64(21));

        auto in = open(ImportForm::StockIn, 0, {{7015, 51}});
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(gridLines(*in), QStringList{QStringLiteral("P1x3")});
        QCOMPARE(text(*in, u"sName"), QStringLiteral("HT-51"));
        QCOMPARE(in->SupplierId, qint64(41));
        QCOMPARE(text(*in, u"sInProCom"), QStringLiteral("供应商丙"));
        QCOMPARE(in->value(u"fReserve1").toDouble(), 0.0);
    }

    void linesAnImportReplacedGoAtTheNextSave() {
        auto f = open(ImportForm::StockOut, 902);
        QCOMPARE(gridLines(*f), QStringList{QStringLiteral("P2x5")});
        ui::DialogRecorder boxes;
        dm().dmNormal().runPicker = chooseRow(QStringLiteral("XS-1"));
        f->PMN_Inport_XSDClick();
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit WHERE iID=95")).toInt(), 0);
        auto again = open(ImportForm::StockOut, 902);
        QCOMPARE(gridLines(*again), (QStringList{QStringLiteral("P1x6"), QStringLiteral("P2x4")}));
    }

    void theSmsButtonFollowsTheTelephone() {
        auto f = open(ImportForm::StockOut);
        auto* phone = f->editor<QLineEdit>(u"sPhoneCust");
        phone->setText(QStringLiteral("13812345678"));
        QVERIFY(f->Sbtn_MySendMbMsgNo->isVisible());
        phone->setText(QStringLiteral("010-12345678"));
        QVERIFY(!f->Sbtn_MySendMbMsgNo->isVisible());

        QStringList sms;
        dm().windows().addToolWindow(QStringLiteral("ShowSendSms"), [&sms](TDM&, const ModuleContext& c) {
            sms = QStringList{c.phoneNumbers, c.messageText};
            return new QDialog;
        });
        dm().dispatcher().runModal = [](QDialog&) {};
        phone->setText(QStringLiteral(" 13812345678 "));
        f->setValue(u"sCusLM", QStringLiteral("张三"));
        f->setValue(u"sTransMode", QStringLiteral("YD-1 "));
        f->Sbtn_MySendMbMsgNoClick();
        QCOMPARE(sms,
                 (QStringList{QStringLiteral("13812345678"), QStringLiteral("张三您好!货品已经发出。YD-1")}));
    }

    void anUnsavedVoucherTakesNoAttachment() {
        auto f = open(ImportForm::StockOut);
        ui::DialogRecorder boxes;
        QVERIFY(!f->attachments()->AttachmentAction(1));
        QCOMPARE(boxes.ids(), QStringList{messageId(client::msg::RecordAttachNeedsSave)});
        QCOMPARE(f->attachments()->lvAtt->topLevelItemCount(), 0);
    }

    void theBatchAdjustmentMultipliesTheQuantities() {
        auto f = open(ImportForm::StockOut);
        dm().dmNormal().runPicker = chooseRow(QStringLiteral("XS-1"));
        f->PMN_Inport_XSDClick();
        const lines::LineGridModel& m = f->FramEditSelPro1->model();
        const double total = m.summaryNumber(3).value_or(0);
        f->SBtn_TZDJ_PL->setChecked(true);
        QVERIFY(f->Pnl_TZDJ->isVisible());
        QCOMPARE(f->SpEdt_TZSL->value(), 2.0);
        // The panel lays its controls out: none covers another, all inside it.
        QList<QRect> placed;
        for (const char* name :
             {"Lbl_TZDJ", "RB_TZSL", "SpEdt_TZSL", "SBtn_ProLit_TZDJ", "SBtn_CloseExcRate"}) {
            auto* w = f->Pnl_TZDJ->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(w && f->Pnl_TZDJ->rect().contains(w->geometry()), name);
            for (const QRect& other : placed) QVERIFY2(!other.intersects(w->geometry()), name);
            placed << w->geometry();
        }
        f->SBtn_ProLit_TZDJClick();
        QVERIFY(!f->Pnl_TZDJ->isVisible());
        QVERIFY(!f->SBtn_TZDJ_PL->isChecked());
        QCOMPARE(gridLines(*f), (QStringList{QStringLiteral("P1x12"), QStringLiteral("P2x8")}));
        QCOMPARE(m.summaryNumber(4).value_or(0), 20.0);
        QCOMPARE(m.summaryNumber(3).value_or(0), 2 * total);
        // Closed without "确定", nothing changes.
        f->SBtn_TZDJ_PL->setChecked(true);
        f->SBtn_CloseExcRateClick();
        QCOMPARE(m.summaryNumber(4).value_or(0), 20.0);
    }

    void theMessageOptionShowsItsRecipients() {
        auto f = open(ImportForm::StockIn);
        QVERIFY(!f->Edt_MsgLmLit->isVisible());
        f->CHB_AutoMsgRmd->click();
        QVERIFY(f->Edt_MsgLmLit->isVisible());
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdmsgrkauto")), QStringLiteral("1"));
        auto again = open(ImportForm::StockIn);
        QVERIFY(again->CHB_AutoMsgRmd->isChecked());
        QVERIFY(again->Edt_MsgLmLit->isVisible());
        again->CHB_AutoMsgRmd->click();
        QVERIFY(!again->Edt_MsgLmLit->isVisible());
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdmsgrkauto")), QStringLiteral("0"));
    }
};

ORDIX_TEST(TestVoucherImports)
#include "test_voucherimports.moc"
