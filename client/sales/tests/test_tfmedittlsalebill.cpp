// The sale bill form against a real server: a new bill (number, boxes, seller, category), a stored
// bill and its locks, a new bill filled from the record it was opened from, "新增", the summary
// edits and the seller picker.
//
// Fixture: customer 1 甲公司 (main contact 张三, salesperson zhang) and dealer 2 乙经销 (李四, li);
// own company 7 "甲,乙公司"; quote 5 of 丙客户 (王五, wang) with two lines and no company; contract 9
// "HT-9" of customer 1, sold by own company 7, with one line. Bills: 1 in progress, approved for
// shipping, nothing shipped, one line; 2 completed; 3 in progress, not approved, 2.5 shipped, three
// lines stored out of their order, linked to customer 1, quote 5, contract 9 and own company 7;
// 4 with a status the form does not know. A second bill category 00010001 零售单.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lineframe/lineframemessages.h"
#include "lineframe/tframeditselpro.h"
#include "linegridhands.h"
#include "lines/linegridmodel.h"
#include "lookup/categorycombo.h"
#include "pickers/tfrmselperson.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "salesmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlsalebill.h"

namespace {

using Form = TFmEdittlsalebill;

QString billRights(std::initializer_list<int> withheld = {}) {
    QString r(25, u'1');
    for (int p : withheld) r[p - 1] = u'0';
    return r;
}
const QString RightsBox = QString::number(TdmNormal::RightsHintId);
const QDateTime Now(QDate(2026, 12, 14), QTime(10, 0));

QStringList billFixture() {
    return {
        QString::fromUtf8("INSERT INTO tlcustomercom (iID, sName, sMainlm, sResponPeople, sPhone, sAddress, "
                          "sComInvo) VALUES "
                          "(1, '甲公司', '张三', 'zhang', '010-1', '北京', '甲公司开票')"),
        QString::fromUtf8("INSERT INTO tlsalecustom (iID, sName, sMainlm, sResponPeople, sPhone, sAddress, "
                          "sComInvo) VALUES "
                          "(2, '乙经销', '李四', 'li', '020-2', '广州', '乙经销开票')"),
        QString::fromUtf8(
            "INSERT INTO tlselfcompany (iID, sSortNo, sSortName, sName, sNo, sAddoffice) VALUES "
            "(7, '0001', '本单位', '甲,乙公司', 'BD-7', '一号楼')"),
        QString::fromUtf8(
            "INSERT INTO tlsalechance (iID, sNo, sCustom, sCusLM, sEmsale, sPhoneCust, sInProAdd, iFk6061, "
            "iFk6066) VALUES (5, 'BJ-5', '丙客户', '王五', 'wang', '030-3', '上海', -1, -1)"),
        QString::fromUtf8(
            "INSERT INTO tlsalchprolit (iID, iRowNo, iFK6017, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fReserve1, fTotalPrice, fRealTotalPrice) VALUES (51, 1, 5, 'Q1', '报价甲', 2, 10, 10, 4, 20, "
            "20), "
            "(52, 2, 5, 'Q2', '报价乙', 1, 30, 30, 9, 30, 30)"),
        QString::fromUtf8(
            "INSERT INTO tjConBaseInfo (iID, sNo, sServiceCompany, iFk6063, iFk6061, iFk6066) VALUES "
            "(9, 'HT-9', '甲,乙公司', 7, 1, -1)"),
        QString::fromUtf8("INSERT INTO tjConProLit (iID, iRowNo, iFK7001, sNo, sName, iNumber, fEachPrice, "
                          "fdisPrice, fReserve1, fTotalPrice, fRealTotalPrice) VALUES "
                          "(91, 1, 9, 'C1', '合同甲', 4, 25, 25, 10, 100, 100)"),
        QString::fromUtf8("INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sCusLM, sHabitus, "
                          "sEmSale, sAlProd, "
                          "sAlInvo, fExpoprocou, fprocount, fRealTotalMoney, sMoneyType, dDate, dInPro, "
                          "dGetmonylim, iFk6061, "
                          "iFK6066, iFk6017, iFk7001, iFk6063, iFk6041, sSaleCompany) VALUES "
                          "(1, '0001', '所有销售单据', 'XS-1', '甲公司', '张三', '进行中', 'zhang', "
                          "'同意发货', '同意开票', 0, 1, "
                          "20, '人民币', 46000, 0, 0, 1, -1, -1, -1, 7, -1, '甲,乙公司'), "
                          "(2, '0001', '所有销售单据', 'XS-2', '甲公司', '张三', '已完成', 'zhang', "
                          "'同意发货', '同意开票', 1, "
                          "1, 20, '人民币', 46000, 0, 0, 1, -1, -1, -1, 7, -1, '甲,乙公司'), "
                          "(3, '00010001', '零售单', 'XS-3', '甲公司', '张三', '进行中', 'zhang', "
                          "'不可发货', '不可开票', 2.5, "
                          "3.5, 1234.5, '美元', 46000, 0, 0, 1, -1, 5, 9, 7, -1, '甲,乙公司'), "
                          "(4, '0001', '所有销售单据', 'XS-4', '丁公司', '', '已取消', 'zhang', '不可发货', "
                          "'不可开票', 0, 0, "
                          "0, '人民币', 46000, 0, 0, -1, -1, -1, -1, -1, -1, '')"),
        QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fTotalPrice, fRealTotalPrice) VALUES (11, 1, 1, 'P1', '一号', 1, 20, 20, 20, 20), "
            "(33, 3, 3, 'P3', '三号', 1, 100, 100, 100, 100), (31, 1, 3, 'P1', '一号', 2, 500, 500, 1000, "
            "1000), "
            "(32, 2, 3, 'P2', '二号', 0.5, 269, 269, 134.5, 134.5), (21, 1, 2, 'P1', '一号', 1, 20, 20, 20, "
            "20)"),
        QString::fromUtf8(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
            "iSelIcon, fReserve1, dDate) VALUES (900, 6410, '零售单', '00010001', '零售单', 31, 32, 0, "
            "0)"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=41 WHERE iSerNo=6025"),
    };
}

}  // namespace

class TestSaleBill : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }

    // The bill as an opener shows it: the registry's row, the group holding every right of both views.
    std::unique_ptr<Form> form(qint64 record, int view = Form::Module, const QString& rights = billRights()) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(Form::Module);
        RecordOpen o;
        if (!dm().recordOpener().prepare(*entry, 0, Form::Module, view, record, QString(), rights, 0, o))
            return nullptr;
        auto f = std::unique_ptr<Form>(static_cast<Form*>(entry->make(dm(), o, nullptr).release()));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    static QString text(Form& f, const char16_t* column) {
        if (auto* e = f.editor<QLineEdit>(column)) return e->text();
        if (auto* d = f.editor<QDateTimeEdit>(column)) return d->text();
        if (auto* c = f.editor<QComboBox>(column)) return c->currentText();
        return f.editor<QPlainTextEdit>(column)->toPlainText();
    }
    static QString lineNames(Form& f) {
        QStringList names;
        const lines::LineGridModel& m = f.FramEditSelPro1->model();
        for (int r = 0; r < m.rows().size(); ++r)
            if (m.row(r).isLine()) names << m.value(r, u"SNAME").toString();
        return names.join(u',');
    }
    static QString links(const Form& f) {
        return QStringLiteral("%1,%2,%3,%4,%5")
            .arg(f.QuoteId)
            .arg(f.CustomerId)
            .arg(f.DealerId)
            .arg(f.ContractId)
            .arg(f.OwnCompanyId);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << billFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        dm().setClock([] { return Now; });
        dm().ModuleTreeCodes = {Form::Module, Form::OwnView};
        dm().ModuleRightsList = {billRights(), billRights()};
        sales::registerWindows(dm().windows());
        dm().WriteRegString(QStringLiteral("sscomna"), QStringLiteral("甲,乙公司"));
        dm().WriteRegString(QStringLiteral("sscomid"), QStringLiteral("7"));
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void newBill_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("invoiceSetting");
        QTest::addColumn<QString>("defaultCategory");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("category");
        // boxes: "可发货" ticked / enabled, "可开票" ticked.
        QTest::newRow("approver, invoicing never set") << billRights() << ""
                                                       << ""
                                                       << "111"
                                                       << "0001";
        QTest::newRow("approver, invoicing last unticked") << billRights() << "0"
                                                           << ""
                                                           << "110"
                                                           << "0001";
        QTest::newRow("no approve right") << billRights({4}) << "1"
                                          << ""
                                          << "001"
                                          << "0001";
        QTest::newRow("default category in the list")
            << billRights() << "" << QString::fromUtf8("00010001|零售单") << "111"
            << "00010001";
        QTest::newRow("default category not in the list")
            << billRights() << "" << QString::fromUtf8("0009|别的") << "111"
            << "0001";
    }
    void newBill() {
        QFETCH(QString, rights);
        QFETCH(QString, invoiceSetting);
        QFETCH(QString, defaultCategory);
        QFETCH(QString, boxes);
        QFETCH(QString, category);
        if (!invoiceSetting.isEmpty()) dm().WriteRegString(QStringLiteral("qdsalebillinvo"), invoiceSetting);
        ui::DialogRecorder recorded;
        QString shown;
        dm().recordOpener().runForm = [&](RecordForm& opened) {
            auto& f = static_cast<Form&>(opened);
            f.closeStepMs = 0;
            f.show();
            const auto flag = [](bool b) { return b ? u'1' : u'0'; };
            QString state;
            state += flag(f.ChB_sAlProd->isChecked());
            state += flag(f.ChB_sAlProd->isEnabled());
            state += flag(f.ChB_sAlInvo->isChecked());
            shown = QStringList{f.Edt_sNo->text(),
                                state,
                                f.Lbl_sSortNo->text(),
                                text(f, u"sHabitus"),
                                text(f, u"sEmSale"),
                                text(f, u"sSaleCompany"),
                                text(f, u"dInPro").trimmed(),
                                text(f, u"dGetmonylim").trimmed(),
                                QString::number(f.recordTag()),
                                QString::number(f.OwnCompanyId),
                                text(f, u"fRealTotalMoney")}
                        .join(u'|');
        };
        QVERIFY(dm().OpenRecordEditor(0, 1, QStringLiteral("admin"), Form::Module, Form::Module, 0,
                                      defaultCategory, rights, 0) != RecordOpener::NotOpened);
        QCOMPARE(recorded.ids(), QStringList());
        QCOMPARE(shown,
                 QStringList({QStringLiteral("XS-261214-000042"), boxes, category, QStringLiteral("进行中"),
                              QStringLiteral("admin"), QStringLiteral("甲,乙公司"), QString(), QString(),
                              QStringLiteral("-1"), QStringLiteral("7"), QStringLiteral("0.00")})
                     .join(u'|'));
        // Peeking at the number takes nothing from the counter.
        QCOMPARE(scalar(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6025")).toInt(), 41);
    }

    void loadsAStoredBill() {
        dm().QuantityFormat = QStringLiteral("0.000");
        dm().WriteRegString(QStringLiteral("qdsalebillinvo"), QStringLiteral("1"));
        ui::DialogRecorder recorded;
        auto f = form(3);
        QCOMPARE(recorded.ids(), QStringList());
        QCOMPARE(f->recordTag(), 3);
        QCOMPARE(f->Lbl_sSortNo->text(), QStringLiteral("00010001"));
        QCOMPARE(f->Cbb_sSortName->currentText(), QStringLiteral("00010001|零售单"));
        QCOMPARE(text(*f, u"fRealTotalMoney"), QStringLiteral("1234.50"));
        QCOMPARE(text(*f, u"fgetmoney"), QStringLiteral("0.00"));
        QCOMPARE(text(*f, u"fprocount"), QStringLiteral("3.50"));
        QCOMPARE(text(*f, u"fExpoprocou"), QStringLiteral("2.500"));
        QCOMPARE(text(*f, u"dInPro").trimmed(), QString());
        QCOMPARE(text(*f, u"dGetmonylim").trimmed(), QString());
        QCOMPARE(f->FramEditSelPro1->CBB_MoneyType->currentText(), QStringLiteral("美元"));
        QCOMPARE(links(*f), QStringLiteral("5,1,-1,9,7"));
        QCOMPARE(lineNames(*f), QStringLiteral("一号,二号,三号"));
        QVERIFY(!f->ChB_sAlProd->isChecked());
        QVERIFY(!f->ChB_sAlInvo->isChecked());
        QVERIFY(f->Lbl_SendProhab->isVisible());
        QCOMPARE(f->Lbl_SendProhab->text(), QStringLiteral("待审核发货"));
        // Loading the unticked box wrote nothing; a stored bill's buyer is chosen, not typed.
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdsalebillinvo")), QStringLiteral("1"));
        QVERIFY(f->editor<QLineEdit>(u"sCustom")->isReadOnly());
        // An untouched figure hands back the stored value, not its shown format.
        dm().QuantityFormat = QStringLiteral("0");
        f->setValue(u"fExpoprocou", 2.5);
        QCOMPARE(text(*f, u"fExpoprocou"), QStringLiteral("3"));
        QCOMPARE(f->value(u"fExpoprocou").toDouble(), 2.5);
        // A status the form does not know loads as an empty box.
        auto unknown = form(4);
        QCOMPARE(unknown->Cbb_sHabitus->currentText(), QString());
    }

    void aFailedLoadLeavesNothingToSave() {
        m_server->sql(QStringLiteral("ALTER TABLE tlsalebill RENAME TO tlsalebill_gone"));
        ui::DialogRecorder recorded;
        auto f = form(3);
        QCOMPARE(recorded.ids(), QStringList({QString::fromLatin1(sales::msg::SaleBillLoadFailed.id)}));
        QVERIFY(f->session().loadFailed());
        QVERIFY(!f->SBtn_Save->isEnabled());
    }

    void locks_data() {
        QTest::addColumn<int>("bill");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("rights");
        // status, date, lines (and the grid's tag), summary page, buyer side, tint of the deadlines,
        // receivable total, "可手动修改应收总额", salesperson.
        QTest::addColumn<QString>("states");
        const QString open =
            QStringLiteral("status date lines:0 summary buyer white total manual salesperson");
        QTest::newRow("in progress") << 1 << Form::Module << billRights() << open;
        QTest::newRow("completed") << 2 << Form::Module << billRights()
                                   << QStringLiteral("- - -:0 - buyer white - - salesperson");
        QTest::newRow("own view, nothing shipped")
            << 1 << Form::OwnView << billRights()
            << QStringLiteral("status date lines:0 summary buyer white total manual -");
        QTest::newRow("own view, shipped")
            << 3 << Form::OwnView << billRights()
            << QStringLiteral("status date -:101 summary buyer white total manual -");
        QTest::newRow("shipped, all bills") << 3 << Form::Module << billRights() << open;
        QTest::newRow("approved, no approve right")
            << 1 << Form::Module << billRights({4})
            << QStringLiteral("status - -:0 summary - tinted total manual -");
        QTest::newRow("not approved, no approve right") << 3 << Form::Module << billRights({4}) << open;
        QTest::newRow("no summary right")
            << 1 << Form::Module << billRights({7})
            << QStringLiteral("status date lines:0 summary buyer white - - salesperson");
    }
    void locks() {
        QFETCH(int, bill);
        QFETCH(int, view);
        QFETCH(QString, rights);
        QFETCH(QString, states);
        dm().WriteRegString(QStringLiteral("qdxsd_sdxgysze"), QStringLiteral("1"));
        ui::DialogRecorder recorded;
        auto f = form(bill, view, rights);
        QCOMPARE(recorded.ids(), QStringList());
        const auto on = [](bool b, const char* name) {
            return b ? QString::fromLatin1(name) : QStringLiteral("-");
        };
        const QWidget* lines = f->FramEditSelPro1->Pnl_BotEdit;
        const QColor tint = f->editor(u"dInPro")->palette().color(QPalette::Base);
        QCOMPARE(f->editor(u"dGetmonylim")->palette().color(QPalette::Base), tint);
        QCOMPARE(f->editor(u"sMemo")->palette().color(QPalette::Base), tint);
        const bool buyer =
            !f->editor<QLineEdit>(u"sCusLM")->isReadOnly() && f->SBtn_sSaleCompany->isEnabled();
        QCOMPARE(buyer, !f->editor<QLineEdit>(u"sPhoneCust")->isReadOnly());
        const QStringList shown{
            on(f->Cbb_sHabitus->isEnabled(), "status"),
            on(f->editor(u"dDate")->isEnabled(), "date"),
            on(lines->isEnabled(), "lines") + u':' + lines->property("Tag").toString(),
            on(f->TabSheet_gy->isEnabled(), "summary"),
            on(buyer, "buyer"),
            tint == QColor(Qt::white)          ? QStringLiteral("white")
            : tint == QColor(0xDF, 0xEF, 0xFF) ? QStringLiteral("tinted")
                                               : tint.name(),
            on(f->editor(u"fRealTotalMoney")->isEnabled() &&
                   !f->editor<QLineEdit>(u"fRealTotalMoney")->isReadOnly(),
               "total"),
            on(f->Chb_CanReMoney_BYEm->isEnabled() && f->Chb_CanReMoney_BYEm->isChecked(), "manual"),
            on(f->editor(u"sEmSale")->isEnabled() && !f->editor<QLineEdit>(u"sEmSale")->isReadOnly(),
               "salesperson"),
        };
        QCOMPARE(shown.join(u' '), states);
        QCOMPARE(f->FramEditSelPro1->model().isLocked(), !lines->isEnabled());
    }

    void ownViewRefusesEditsOfShippedLinesBeyondColumnTen() {
        auto f = form(3, Form::OwnView);
        QTableView* grid = f->FramEditSelPro1->SG_Main;
        const lines::LineGridModel& m = f->FramEditSelPro1->model();
        ui::DialogRecorder recorded;
        grid->setCurrentIndex(m.index(0, 2));
        grid->setCurrentIndex(m.index(0, 3));
        QCOMPARE(recorded.ids(), QStringList());
        grid->setCurrentIndex(m.index(0, 11));
        grid->setCurrentIndex(m.index(0, 2));
        QCOMPARE(recorded.ids(), QStringList({QString::fromLatin1(client::msg::OwnViewLocked.id)}));
        // The status stays the user's to set.
        QVERIFY(f->Cbb_sHabitus->isEnabled());
    }

    void newBillFromItsSource_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("parent");
        QTest::addColumn<int>("view");
        // buyer, contact, phone, address, invoice name, contract number, seller, salesperson
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("lines");
        // total, quantity, capitals
        QTest::addColumn<QString>("totals");
        // The seller is the last one chosen, or the contract's.
        const QString quote = QString::fromUtf8("丙客户|王五|030-3|上海|||甲,乙公司|");
        const QString customer = QString::fromUtf8("甲公司|张三|010-1|北京|甲公司开票||甲,乙公司|");
        const QString contract = QString::fromUtf8("甲公司|张三|010-1|北京|甲公司开票|HT-9|甲,乙公司|");
        const QString dealer = QString::fromUtf8("乙经销|李四|020-2|广州|乙经销开票||甲,乙公司|");
        const QString noTotals = QStringLiteral("0.00|0.00|");
        for (int view : {Form::Module, Form::OwnView}) {
            const bool own = view == Form::OwnView;
            const QByteArray tag = own ? QByteArray(" (own view)") : QByteArray();
            const auto person = [own](const char* source) {
                return own ? QStringLiteral("admin") : QString::fromLatin1(source);
            };
            QTest::newRow(QByteArray("quote" + tag).constData())
                << 6017 << 5 << view << QString(quote + person("wang")) << "5,-1,-1,-1,7"
                << QString::fromUtf8("报价甲,报价乙")
                << QString(QStringLiteral("50.00|3.00|") + TDM::AmountToChineseUpper(50));
            QTest::newRow(QByteArray("contract" + tag).constData())
                << 7001 << 9 << view << QString(contract + person("zhang")) << "-1,1,-1,9,7"
                << QString::fromUtf8("合同甲")
                << QString(QStringLiteral("100.00|4.00|") + TDM::AmountToChineseUpper(100));
            QTest::newRow(QByteArray("customer" + tag).constData())
                << 6061 << 1 << view << QString(customer + person("zhang")) << "-1,1,-1,-1,7" << QString()
                << noTotals;
            QTest::newRow(QByteArray("dealer" + tag).constData())
                << 6066 << 2 << view << QString(dealer + person("li")) << "-1,-1,2,-1,7" << QString()
                << noTotals;
        }
    }
    void newBillFromItsSource() {
        QFETCH(int, source);
        QFETCH(int, parent);
        QFETCH(int, view);
        QFETCH(QString, buyer);
        QFETCH(QString, links);
        QFETCH(QString, lines);
        QFETCH(QString, totals);
        ui::DialogRecorder recorded;
        QStringList shown;
        dm().recordOpener().runForm = [&](RecordForm& opened) {
            auto& f = static_cast<Form&>(opened);
            f.closeStepMs = 0;
            f.show();
            QStringList fields;
            for (const char16_t* c : {u"sCustom", u"sCusLM", u"sPhoneCust", u"sInProAdd", u"sComInvo",
                                      u"sRelCont", u"sSaleCompany", u"sEmSale"})
                fields << text(f, c);
            shown << fields.join(u'|') << TestSaleBill::links(f) << lineNames(f)
                  << QStringList{text(f, u"fRealTotalMoney"), text(f, u"fprocount"), text(f, u"sBigMoney")}
                         .join(u'|');
        };
        QVERIFY(dm().OpenRecordEditor(parent, 1, QStringLiteral("admin"), Form::Module, view, 0, QString(),
                                      billRights(), source) != RecordOpener::NotOpened);
        QCOMPARE(recorded.ids(), QStringList());
        QCOMPARE(shown, QStringList({buyer, links, lines, totals}));
    }

    // Esc where a user leaves the memo or a cell: a new bill with two lines picked is not closed
    // without a question, whose No keeps it with its lines; Esc in a cell only takes that cell back;
    // a stored bill whose typed quantity left the cell asks too, and one left as loaded closes at once.
    void escAsksBeforeTheLinesAreLost() {
        ui::DialogRecorder boxes;
        const QStringList asked{ui::messageId(client::msg::RecordDiscardChanges)};
        const auto escIn = [](QWidget* w) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
        };
        auto bill = form(0);
        bill->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(bill.get()));
        auto* memo = bill->editor<QPlainTextEdit>(u"sMemo");
        escIn(memo);
        QCOMPARE(boxes.ids(), QStringList());
        QVERIFY(!bill->isVisible());

        bill = form(0);
        bill->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(bill.get()));
        lines::LineGridModel& picked = bill->FramEditSelPro1->model();
        testkit::addProductLine(picked, {QStringLiteral("P1"), QStringLiteral("甲"), 10, 10, 6}, 2);
        testkit::addProductLine(picked, {QStringLiteral("P2"), QStringLiteral("乙"), 20, 20, 9}, 1);
        bill->RefreshSummary();
        boxes.queueAnswers({false});
        escIn(bill->editor<QPlainTextEdit>(u"sMemo"));
        QCOMPARE(boxes.ids(), asked);
        QVERIFY(bill->isVisible());
        QCOMPARE(lineNames(*bill), QStringLiteral("甲,乙"));
        boxes.clear();
        boxes.queueAnswers({true});
        bill->close();
        QCOMPARE(boxes.ids(), asked);
        QVERIFY(!bill->isVisible());

        boxes.clear();
        // A bill in progress, not approved for shipping and nothing shipped: its lines are open.
        m_server->sql(QString::fromUtf8(
            "INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sCusLM, sHabitus, sEmSale, "
            "sAlProd, sAlInvo, fExpoprocou, fprocount, fRealTotalMoney, fProMoney, fReserve2, fungetmoney, "
            "sBigMoney, sMoneyType, dDate, iFk6061, iFK6066, iFk6063, sSaleCompany) VALUES (5, '0001', "
            "'所有销售单据', 'XS-5', '甲公司', '张三', '进行中', 'zhang', '不可发货', '不可开票', 0, 1, 20, "
            "20, "
            "20, 20, '贰拾零元零角零分', '人民币', 46000, 1, -1, 7, '甲,乙公司')"));
        m_server->sql(QString::fromUtf8(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, iNumber, funProCout, fEachPrice, "
            "fdisPrice, fTotalPrice, fRealTotalPrice) VALUES (55, 1, 5, 'P1', '一号', 1, 1, 20, 20, 20, "
            "20)"));
        auto stored = form(5);
        stored->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(stored.get()));
        TFramEditSelPro& frame = *stored->FramEditSelPro1;
        const int quantity = frame.model().column(u"INUMBER");
        const auto typeQuantity = [&](Qt::Key leaving) {
            frame.SG_Main->setFocus();
            // Into the quantity from the cell before it, as a user comes back to the cell.
            frame.SG_Main->setCurrentIndex(frame.model().index(0, quantity - 1));
            frame.SG_Main->setCurrentIndex(frame.model().index(0, quantity));
            QVERIFY(frame.SpEdt_SZIn->isVisible());
            QTest::keyClicks(frame.SpEdt_SZIn, QStringLiteral("7"));
            QTest::keyClick(frame.SpEdt_SZIn, leaving);
        };
        typeQuantity(Qt::Key_Escape);
        QVERIFY(stored->isVisible());
        QVERIFY(frame.SpEdt_SZIn->isHidden());
        QVERIFY(!stored->hasUnsavedChanges());
        typeQuantity(Qt::Key_Tab);
        QCOMPARE(frame.model().value(0, u"INUMBER").toDouble(), 7.0);
        boxes.queueAnswers({false});
        escIn(stored->editor<QPlainTextEdit>(u"sMemo"));
        QCOMPARE(boxes.ids(), asked);
        QVERIFY(stored->isVisible());
        QVERIFY(stored->Save());
        boxes.clear();
        escIn(stored->editor<QPlainTextEdit>(u"sMemo"));
        QCOMPARE(boxes.ids(), QStringList());
        QVERIFY(!stored->isVisible());
    }

    void newNeedsTheAddRight() {
        ui::DialogRecorder recorded;
        auto f = form(3, Form::Module, billRights({11}));
        f->SBtn_New->click();
        QCOMPARE(recorded.ids(), QStringList({RightsBox}));
        QCOMPARE(f->recordTag(), 3);
        QCOMPARE(text(*f, u"sCustom"), QStringLiteral("甲公司"));
        QCOMPARE(lineNames(*f), QStringLiteral("一号,二号,三号"));
    }

    void newStartsABillOfItsOwn() {
        auto f = form(3);
        ui::DialogRecorder recorded;
        f->SBtn_New->click();
        QCOMPARE(recorded.ids(), QStringList());
        QCOMPARE(f->recordTag(), -1);
        QCOMPARE(f->Edt_sNo->text(), QStringLiteral("XS-261214-000042"));
        QCOMPARE(text(*f, u"sCustom"), QString());
        QVERIFY(!f->editor<QLineEdit>(u"sCustom")->isReadOnly());
        QCOMPARE(lineNames(*f), QString());
        // The seller comes back with its link; every other link goes.
        QCOMPARE(links(*f), QStringLiteral("-1,-1,-1,-1,7"));
        QCOMPARE(text(*f, u"sSaleCompany"), QStringLiteral("甲,乙公司"));
        QVERIFY(f->Cbb_sHabitus->isEnabled());
        QVERIFY(f->FramEditSelPro1->Pnl_BotEdit->isEnabled());
    }

    void aFinanceWindowShowsTheBillWithoutRights() {
        ui::DialogRecorder recorded;
        bool shownWithoutRights = false;
        dm().recordOpener().runForm = [&](RecordForm& opened) {
            auto& f = static_cast<Form&>(opened);
            f.closeStepMs = 0;
            f.show();
            QCOMPARE(f.recordTag(), 3);
            QCOMPARE(text(f, u"sCustom"), QStringLiteral("甲公司"));
            QVERIFY(!f.ChB_sAlProd->isEnabled());
            QVERIFY(!f.editor(u"fRealTotalMoney")->isEnabled());
            f.SBtn_New->click();
            QCOMPARE(f.recordTag(), 3);
            shownWithoutRights = true;
        };
        QCOMPARE(dm().OpenRecordEditor(0, 1, QStringLiteral("admin"), Form::Module, Form::OwnView, 3,
                                       QString(), QString(20, u'0'), 0),
                 0);
        QVERIFY(shownWithoutRights);
        QCOMPARE(recorded.ids(), QStringList({RightsBox}));
    }

    void summaryEditsAndBoxes() {
        auto f = form(1);
        auto* total = f->editor<QLineEdit>(u"fgetmoney");
        total->clear();
        QTest::keyClicks(total, QStringLiteral("1.2.3"));
        QCOMPARE(total->text(), QStringLiteral("1.23"));
        // Left empty: as focus leaves it (Return would press the dialog's default button).
        total->clear();
        Q_EMIT total->editingFinished();
        QCOMPARE(total->text(), QStringLiteral("0"));

        // "可开票" by hand: the setting follows and the invoice name with it.
        f->ChB_sAlInvo->click();
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdsalebillinvo")), QStringLiteral("0"));
        QCOMPARE(text(*f, u"sComInvo"), QString());
        f->ChB_sAlInvo->click();
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdsalebillinvo")), QStringLiteral("1"));
        QCOMPARE(text(*f, u"sComInvo"), QStringLiteral("甲公司"));

        // "可手动修改应收总额" opens the receivable total for typing, for the next bill too.
        QVERIFY(f->editor<QLineEdit>(u"fRealTotalMoney")->isReadOnly());
        f->Chb_CanReMoney_BYEm->click();
        QVERIFY(!f->editor<QLineEdit>(u"fRealTotalMoney")->isReadOnly());
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdxsd_sdxgysze")), QStringLiteral("1"));

        // "可发货" on a bill in progress tells its shipping state.
        f->ChB_sAlProd->click();
        QCOMPARE(f->Lbl_SendProhab->text(), QStringLiteral("待审核发货"));
    }

    void sellerPicker() {
        auto f = form(0);
        dm().WriteRegString(QStringLiteral("sscomid"), QString());
        dm().dmNormal().runPicker = [](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i)
                p.lvSomeOne->topLevelItem(i)->setSelected(true);
            p.addSelected();
            return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        f->SBtn_sSaleCompany->click();
        // The name as it stands, "," and all.
        QCOMPARE(text(*f, u"sSaleCompany"), QStringLiteral("甲,乙公司"));
        QCOMPARE(f->OwnCompanyId, qint64(7));
        QCOMPARE(dm().ReadRegString(QStringLiteral("sscomid")), QStringLiteral("7"));
        QCOMPARE(dm().ReadRegString(QStringLiteral("sscomna")), QStringLiteral("甲,乙公司"));

        // A cancel leaves the seller as it was.
        dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
        f->SBtn_sSaleCompany->click();
        QCOMPARE(text(*f, u"sSaleCompany"), QStringLiteral("甲,乙公司"));
        QCOMPARE(f->OwnCompanyId, qint64(7));
        QCOMPARE(dm().ReadRegString(QStringLiteral("sscomid")), QStringLiteral("7"));
    }
};

ORDIX_TEST(TestSaleBill)
#include "test_tfmedittlsalebill.moc"
