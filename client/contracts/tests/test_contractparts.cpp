// The contract editor's parties, product lines, audit lock, figures and notices against a real
// server, offscreen, with a frozen clock (2026-03-04) and the real record picker.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <memory>
#include <optional>

#include "batchoutcome.h"
#include "chatclient.h"
#include "clientfixture.h"
#include "contractmessages.h"
#include "contracts.h"
#include "dialogs.h"
#include "dm/messagewindow.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "lines/linemessages.h"
#include "lookup/categorycombo.h"
#include "pickers/tfrmselperson.h"
#include "record/recordmessages.h"
#include "recordedmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testpeer.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittjcon.h"
#include "wireclient.h"

namespace {

using Form = TFmEdittjCon;
const QDateTime PartsNow(QDate(2026, 3, 4), QTime(10, 0));

// Companies of each kind (customer 11 with "," in its address; 12 to 15 for the own-customers
// filter), own company 3, a category of each contract tree; sales contract 61 (amount 1000, two
// stored lines costing 600 in all, a settled and an unsettled settlement, expenses 50), sales
// contract 62 whose audit write fails, sales contract 63 (amount 700, no lines), purchase contract
// 71 (audited) and 72 (amount 1000, expenses 50, an unsettled settlement); quote 41 and sale bill
// 51 in progress with one line each; triggers refusing a line named "坏品".
QStringList partsFixtureSql() {
    return {
        QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sNo, sName, sAddress, sPhone, sFax, "
                       "sMainlm, sBankName, "
                       "sBankNo, sTaxNo, sResponPeople, sWritePeople) VALUES "
                       "(11, '0001', 'C11', '东方食品', '杭州,西湖', '0571-1', '0571-2', '王经理', '工行', "
                       "'6222', 'T11', "
                       "'admin', 'admin'), "
                       "(12, '0001', 'C12', '甲方一', '', '', '', '', '', '', '', 'A,B', ''), "
                       "(13, '0001', 'C13', '甲方二', '', '', '', '', '', '', '', 'BB', 'BBB'), "
                       "(14, '0001', 'C14', '甲方三', '', '', '', '', '', '', '', '', 'C,B,D'), "
                       "(15, '0001', 'C15', '甲方四', '', '', '', '', '', '', '', 'O''Neil', '')"),
        QStringLiteral(
            "INSERT INTO tlsalecustom (iID, sSortNo, sNo, sName, sAddress, sPhone, sMainlm, sTaxNo) "
            "VALUES (21, '0001', 'C21', '华信经销', '武汉', '027-1', '赵主任', 'T21')"),
        QStringLiteral("INSERT INTO tjsupplcust (iID, sSortNo, sNo, sName, sAddress, sPhone, sFax, sMainlm, "
                       "sBankName, sBankNo, sTaxNo) VALUES (31, '0001', 'C31', '广源供应', '南京', '025-1', "
                       "'025-2', '钱采购', '建行', '6227', 'T31')"),
        QStringLiteral(
            "INSERT INTO tlselfcompany (iID, sSortNo, sNo, sName, sAddoffice, sPhone, sFax, sBankBase, "
            "sBankNoBase, sValueadtaxNo) VALUES (3, '0001', 'S3', '本公司', '上海', '021-1', '021-2', "
            "'中行', '6011', 'T3')"),
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, iSelIcon, "
            "fReserve1, dDate) VALUES (9101, 7001, '工程合同', '0001', '工程合同', 31, 32, 0, 0), "
            "(9102, 7093, '原料采购', '0001', '原料采购', 31, 32, 0, 0)"),
        QStringLiteral(
            "INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, sServiceCompany, "
            "shabitus, sJudge, fpromoney, fMoney, iFk6061, iFk6066, iFk7002, iFk6063, iFK6041, sReserve1, "
            "sWritePeople, sMemo, dDate) VALUES "
            "(61, '0001', '工程合同', 'HX-061', '工程合同', '东方食品', '本公司', '进行中', '未审核', 5, "
            "1000, 11, "
            "-1, -1, -1, -1, 'admin', 'admin', '旧备注', 46085), "
            "(62, '0001', '工程合同', 'HX-062', '审核失败', '东方食品', '本公司', '进行中', '未审核', 0, 0, "
            "11, -1, "
            "-1, 3, -1, 'admin', 'admin', '', 46085), "
            "(63, '0001', '工程合同', 'HX-063', '设备合同', '东方食品', '本公司', '进行中', '未审核', 0, "
            "700, 11, "
            "-1, -1, 3, -1, 'zhang', 'admin', '', 46085)"),
        QStringLiteral(
            "INSERT INTO tjBuyConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
            "sServiceCompany, "
            "shabitus, sJudge, fMoney, iFk6061, iFk6066, iFk7002, iFk6063, sReserve1, dDate) VALUES "
            "(71, '0001', '原料采购', 'HC-071', '原料采购', '本公司', '广源供应', '进行中', '已审核', 0, -1, "
            "-1, 31, "
            "3, 'admin', 46085), "
            "(72, '0001', '原料采购', 'HC-072', '原料采购', '本公司', '广源供应', '进行中', '未审核', 1000, "
            "-1, -1, "
            "31, 3, 'admin', 46085)"),
        QStringLiteral(
            "INSERT INTO tjConProLit (iID, iRowNo, iFK7001, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fTotalPrice, fRealTotalPrice, fReserve1) VALUES "
            "(801, 1, 61, 'P1', '螺丝', 10, 70, 70, 700, 700, 40), "
            "(802, 2, 61, 'P2', '螺母', 5, 60, 60, 300, 300, 40)"),
        QStringLiteral(
            "INSERT INTO tjConPayCheck (iID, sSortNo, sNo, sHabitus, fGetMoney, fPayMoney, iFK7001) VALUES "
            "(901, '0001', 'JS-1', '已结算', 300, 20, 61), (902, '0001', 'JS-2', '未结算', 999, 999, 61)"),
        QStringLiteral(
            "INSERT INTO tjBuyConPayCheck (iID, sSortNo, sNo, sHabitus, fGetMoney, fPayMoney, iFK7015) "
            "VALUES (903, '0001', 'JS-3', '结算中', 999, 999, 72)"),
        QStringLiteral(
            "INSERT INTO tlsalebusin (iID, sSortNo, sNo, sName, fSpend, iFK7001, iFK7015) VALUES "
            "(951, '0001', 'SW-1', '拜访', 30, 61, -1), (952, '0001', 'SW-2', '宴请', 20, 61, -1), "
            "(953, '0001', 'SW-3', '考察', 50, -1, 72)"),
        QStringLiteral(
            "INSERT INTO tlsalechance (iID, sSortNo, sNo, sName, sCustom, sCusLM, shabitus) VALUES "
            "(41, '0001', 'BJ-41', '螺丝报价', '东方食品', '王经理', '进行中')"),
        QStringLiteral(
            "INSERT INTO tlsalchprolit (iID, iRowNo, iFK6017, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fTotalPrice, fRealTotalPrice, fReserve1) VALUES (411, 1, 41, 'P1', '螺丝', 10, 86.05, "
            "86.05, 860.5, 860.5, 50)"),
        QStringLiteral("INSERT INTO tlsalebill (iID, sSortNo, sNo, sName, sCustom, sHabitus, sEmSale) VALUES "
                       "(51, '0001', 'XS-51', '螺母销售', '东方食品', '进行中', 'admin')"),
        QStringLiteral(
            "INSERT INTO tlsaleprolit (iID, iRowNo, iFK6025, sNo, sName, iNumber, fEachPrice, fdisPrice, "
            "fTotalPrice, fRealTotalPrice, fReserve1, funProCout) VALUES (511, 1, 51, 'P2', '螺母', 4, "
            "99, 99, 396, 396, 30, 4)"),
        QStringLiteral("CREATE TRIGGER refuse_bad_line BEFORE INSERT ON tjConProLit WHEN NEW.sName='坏品' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        QStringLiteral("CREATE TRIGGER refuse_audit_62 BEFORE UPDATE ON tjConBaseInfo WHEN OLD.iID=62 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

QLineEdit* fieldEdit(Form& f, const char* name) {
    return qobject_cast<QLineEdit*>(f.field(name));
}

// A picker run that chooses the row of record `recordId`, after switching to party kind `kind`
// (0 customer, 1 dealer, 2 supplier; -1 as opened); recordId 0 cancels.
std::function<int(QDialog&)> choose(qint64 recordId, int kind = -1) {
    return [=](QDialog& d) {
        auto& p = static_cast<TfrmSelPerson&>(d);
        if (recordId == 0) return int(QDialog::Rejected);
        p.prepare();
        if (kind >= 0) p.switchKind(kind);
        // Every category: the opening list of customers holds only those due today.
        p.categoryChosen();
        for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(i);
            item->setSelected(item->data(0, Qt::UserRole).toLongLong() == recordId);
        }
        p.addSelected();
        return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

void configure(TDM& dm) {
    dm.CurrentUserId = 1;
    dm.CurrentUserName = QStringLiteral("admin");
    dm.CurrentUser.userName = QStringLiteral("admin");
    dm.DataVersion = 1013;
    dm.ModuleTreeCodes = {7001, 7015};
    dm.ModuleRightsList = {testkit::AllRights, testkit::AllRights};
    dm.setClock([] { return PartsNow; });
    contracts::registerWindows(dm.windows());
}

// Opens the editor through the record opener, runs body on the shown form and returns what the
// opener read (10 after a save or an audit change).
int openContract(TDM& dm, int tableCode, qint64 recordId, const std::function<void(Form&)>& body,
                 const QString& rights = testkit::AllRights) {
    dm.recordOpener().runForm = [&](RecordForm& shown) {
        auto& f = static_cast<Form&>(shown);
        f.closeStepMs = 0;
        f.show();
        body(f);
    };
    return dm.OpenRecordEditor(0, 1, QStringLiteral("admin"), tableCode, tableCode, recordId, QString(),
                               rights, 0);
}

// Between a client and the test server: every request goes on to the server and its answer back,
// but a batch's answer stays away while batchesLost, and so do the first asksLost asks what became
// of one: the server did the work, its client never heard.
struct LosingRelay {
    explicit LosingRelay(testkit::TestServer& server) {
        peer.setResponder([this, port = server.port()](
                              const WireRequest& r) -> std::optional<testkit::TestPeer::Reply> {
            const bool ask = r.kind == WireRequest::Kind::Function &&
                             r.name.compare(QLatin1String(BatchOutcome::Function), Qt::CaseInsensitive) == 0;
            if (ask && asksLost > 0) {
                --asksLost;
                return std::nullopt;
            }
            if (!onward) onward = std::make_unique<WireClient>(QStringLiteral("127.0.0.1"), port);
            WireAnswer answer;
            try {
                answer = onward->call(r);
            } catch (const WireError& e) {
                answer = WireAnswer::error(0, e);
            }
            if (r.kind == WireRequest::Kind::Batch && batchesLost) return std::nullopt;
            answer.id = r.id;
            return testkit::TestPeer::Reply{answer.toFrame()};
        });
    }
    testkit::TestPeer peer;
    std::atomic<bool> batchesLost = false;
    std::atomic<int> asksLost = 0;
    std::unique_ptr<WireClient> onward;  // the peer's thread's
};

// A line as the product picker adds it.
void addLine(Form& f, const QString& name, double quantity, double price) {
    lines::LineGridModel& m = f.FramEditSelPro1->model();
    const int r = m.addProduct([&](const QString& key) -> QVariant {
        if (key == u"SNO") return QString(QStringLiteral("N-") + name);
        if (key == u"SNAME") return name;
        if (key == u"FEACHPRICE" || key == u"FDISPRICE") return price;
        if (key == u"FRESERVE1") return 1.0;
        return {};
    });
    m.setValue(r, m.column(u"INUMBER"), quantity);
    m.RecalcLineTotals(0, r);
}

}  // namespace

class TestContractParts : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QList<testkit::SentMessage> m_sent;

    TDM& dm() { return m_setup->dm(); }
    Dataset sql(const QString& text) { return m_server->sql(text); }
    QVariant scalar(const QString& text) { return sql(text).value(0, 0); }
    int open(int tableCode, qint64 recordId, const std::function<void(Form&)>& body,
             const QString& rights = testkit::AllRights) {
        return openContract(dm(), tableCode, recordId, body, rights);
    }
    QString contract(int table, qint64 recordId, const char* columns) {
        const Dataset row =
            sql(QStringLiteral("SELECT %1 FROM %2 WHERE iID=%3")
                    .arg(QString::fromLatin1(columns),
                         table == 7001 ? QStringLiteral("tjConBaseInfo") : QStringLiteral("tjBuyConBaseInfo"))
                    .arg(recordId));
        QStringList values;
        for (int c = 0; c < int(row.columns.size()); ++c) values << row.value(0, c).toString();
        return values.join(u'|');
    }

private Q_SLOTS:
    void init() {
        // The login users zhang and Li hear the notices.
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += partsFixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        configure(dm());
        m_sent.clear();
        testkit::recordMessages(dm(), m_sent);
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // The party buttons: the picked record's kind sets its link and clears the other two, the own
    // company its own link; the fields come by position, whole; a cancel keeps everything but
    // still writes the caption.
    void partyPickers_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<qint64>("record");
        QTest::addColumn<bool>("sideA");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("picked");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("caption");
        QTest::newRow("dealer as party A of a sales contract")
            << 7001 << qint64(61) << true << 1 << qint64(21) << "华信经销|武汉|027-1||||T21|赵主任"
            << "-1|21|-1|-1"
            << "编辑销售合同 甲方：华信经销";
        QTest::newRow("address holding a comma") << 7001 << qint64(61) << true << -1 << qint64(11)
                                                 << "东方食品|杭州,西湖|0571-1|0571-2|工行|6222|T11|王经理"
                                                 << "11|-1|-1|-1"
                                                 << "编辑销售合同 甲方：东方食品";
        QTest::newRow("supplier as party B of a purchase contract")
            << 7015 << qint64(72) << false << -1 << qint64(31)
            << "广源供应|南京|025-1|025-2|建行|6227|T31|钱采购"
            << "-1|-1|31|3"
            << "编辑采购合同 乙方：广源供应";
        QTest::newRow("own company as party B of a sales contract")
            << 7001 << qint64(61) << false << -1 << qint64(3) << "本公司|上海|021-1|021-2|中行|6011|T3| "
            << "11|-1|-1|3"
            << "";
        QTest::newRow("own company as party A of a purchase contract")
            << 7015 << qint64(72) << true << -1 << qint64(3) << "本公司|上海|021-1|021-2|中行|6011|T3| "
            << "-1|-1|31|3"
            << "";
        QTest::newRow("cancelled pick keeps the party")
            << 7001 << qint64(61) << true << -1 << qint64(0) << "东方食品||||||| "
            << "11|-1|-1|-1"
            << "编辑销售合同 甲方：东方食品";
    }
    void partyPickers() {
        QFETCH(int, table);
        QFETCH(qint64, record);
        QFETCH(bool, sideA);
        QFETCH(int, kind);
        QFETCH(qint64, picked);
        QFETCH(QString, party);
        QFETCH(QString, links);
        QFETCH(QString, caption);
        ui::DialogRecorder boxes;
        dm().dmNormal().runPicker = choose(picked, kind);
        QString shown, title, before;
        QCOMPARE(open(table, record,
                      [&](Form& f) {
                          before = f.windowTitle();
                          // Representative of the own side is no field of the own company.
                          const char* rep = sideA ? "Edt_sConsignRepresent" : "Edt_sServiceRepresent";
                          fieldEdit(f, rep)->setText(QStringLiteral(" "));
                          if (sideA)
                              f.SBtn_ConCompany->click();
                          else
                              f.SBtn_ServiceConpany->click();
                          const QStringList names =
                              sideA
                                  ? QStringList{"Edt_sConCompany", "Edt_sConCompAddr",      "Edt_sConCompPho",
                                                "Edt_sConCompFax", "Edt_sBankNameJF",       "Edt_sBankNoJF",
                                                "EDt_sTaxNoJF",    QString::fromLatin1(rep)}
                                  : QStringList{"Edt_sServiceCompany", "Edt_sSerCompAddr",
                                                "Edt_sSerCompPho",     "Edt_sSerCompFax",
                                                "Edt_sBankNameYF",     "Edt_sBankNoYF",
                                                "Edt_sTaxNoYF",        QString::fromLatin1(rep)};
                          QStringList values;
                          for (const QString& name : names) values << f.findChild<QLineEdit*>(name)->text();
                          shown = values.join(u'|');
                          title = f.windowTitle();
                          QVERIFY(f.SBtn_SaveClick());
                      }),
                 10);
        QCOMPARE(boxes.ids().join(u','), QString());
        QCOMPARE(shown, party);
        QCOMPARE(title, caption.isEmpty() ? before : caption);
        QCOMPARE(contract(table, record, "iFk6061, iFk6066, iFk7002, iFk6063"), links);
    }

    // With OwnCustomersOnly the business-party list holds the companies whose salesperson or
    // entered-by list names the user as a whole member; the own-company list is never narrowed.
    void ownCustomersOnly_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("member of either list") << "B" << QStringList{"甲方一", "甲方三"};
        QTest::newRow("quote in the name") << "O'Neil" << QStringList{"甲方四"};
    }
    void ownCustomersOnly() {
        QFETCH(QString, user);
        QFETCH(QStringList, offered);
        dm().OwnCustomersOnly = 1;
        QStringList titles, listed, own;
        dm().dmNormal().runPicker = [&](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            titles << p.Title;
            p.prepare();
            // The filter holds for the search as well as for the opening list.
            p.edtFind->setText(QStringLiteral("甲方"));
            p.search();
            QStringList& into = p.TableCode == 6063 ? own : listed;
            for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i)
                into << p.lvSomeOne->topLevelItem(i)->text(0);
            if (p.TableCode == 6063) {
                p.edtFind->clear();
                p.search();
                own.clear();
                for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i)
                    own << p.lvSomeOne->topLevelItem(i)->text(0);
            }
            return int(QDialog::Rejected);
        };
        ui::DialogRecorder boxes;
        open(7001, 61, [&](Form& f) {
            dm().CurrentUserName = user;
            f.SBtn_ConCompany->click();
            f.SBtn_ServiceConpany->click();
        });
        QCOMPARE(boxes.ids(), QStringList());
        listed.sort();
        QCOMPARE(listed, offered);
        QCOMPARE(own, QStringList{QStringLiteral("本公司")});
        QCOMPARE(titles, (QStringList{QStringLiteral("我的业务单位"), QStringLiteral("选择乙方")}));
    }

    // The marketing plan picker puts the plan's name and id.
    void marketingPlan() {
        sql(QStringLiteral(
            "INSERT INTO tlmarketmiss (iID, sSortNo, sNo, sName, sHabitus) VALUES (44, '0001', "
            "'YX-44', '春季推广', '进行中'), (45, '0001', 'YX-45', '冬季推广', '已完成')"));
        dm().dmNormal().runPicker = choose(44);
        ui::DialogRecorder boxes;
        QCOMPARE(open(7001, 61,
                      [&](Form& f) {
                          f.SBtn_sMarketmiss->click();
                          QCOMPARE(fieldEdit(f, "Edt_sMarketmiss")->text(), QStringLiteral("春季推广"));
                          QCOMPARE(f.MarketingPlanId(), 44);
                          QVERIFY(f.SBtn_SaveClick());
                      }),
                 10);
        QCOMPARE(contract(7001, 61, "sMarketmiss, iFK6041"), QStringLiteral("春季推广|44"));
    }

    // A new contract refuses 选产品 and 保存产品 until it is saved; a quote imported before stays
    // in the grid, unwritten, through the contract's save, and 保存产品 writes it.
    void productsOfAnUnsavedContract() {
        ui::DialogRecorder boxes;
        dm().dmNormal().runPicker = choose(41);
        qint64 saved = 0;
        QCOMPARE(
            open(
                7001, 0,
                [&](Form& f) {
                    fieldEdit(f, "Edt_sServiceCompany")->setText(QStringLiteral("本公司"));
                    f.PageContract_Edit->setCurrentIndex(2);
                    f.FramEditSelPro1->SBtn_AddPro->click();
                    QVERIFY(!f.SBtn_ProSavClick());
                    QCOMPARE(boxes.ids(), QStringList(2, ui::messageId(contracts::msg::ContractNotSaved)));
                    f.SBtn_AddSelCh->click();
                    QCOMPARE(f.FramEditSelPro1->model().findProduct(QStringLiteral("P1")), 0);
                    boxes.queueAnswers({false});
                    QVERIFY(f.SBtn_SaveClick());
                    saved = f.recordTag();
                    QCOMPARE(
                        scalar(QStringLiteral("SELECT COUNT(*) FROM tjConProLit WHERE iFK7001=%1").arg(saved))
                            .toInt(),
                        0);
                    QCOMPARE(f.FramEditSelPro1->model().findProduct(QStringLiteral("P1")), 0);
                    QVERIFY(f.SBtn_ProSavClick());
                }),
            10);
        const Dataset row = sql(
            QStringLiteral("SELECT sNo, iNumber, fEachPrice FROM tjConProLit WHERE iFK7001=%1").arg(saved));
        QCOMPARE(row.rowCount(), qsizetype(1));
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("P1"));
        QCOMPARE(row.value(0, 2).toDouble(), 86.05);
    }

    // 保存产品 writes the lines with what they carry of the contract, and an amount that differs
    // from the lines' discounted total takes it, stored with them.
    void savingLinesTakesTheirTotal() {
        ui::DialogRecorder boxes;
        QString amount, hit;
        open(7001, 63, [&](Form& f) {
            addLine(f, QStringLiteral("阀门"), 10, 86.05);
            QVERIFY(f.SBtn_ProSavClick());
            amount = fieldEdit(f, "Edt_fMoney")->text();
            hit = f.Lbl_SaveHit->isVisible() ? f.Lbl_SaveHit->text() : QString();
        });
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(amount, QStringLiteral("860.50"));
        QCOMPARE(hit, QStringLiteral("合同产品已保存 更新金额为：860.50"));
        const Dataset row = sql(
            QStringLiteral("SELECT l.sName, l.sSortInfo, l.sSortNo, l.sSortName, CASE WHEN l.ddate = c.dDate "
                           "THEN 'same day' ELSE 'other day' END, l.sReserve2, l.sReserve3 "
                           "FROM tjConProLit l JOIN tjConBaseInfo c ON c.iID=l.iFK7001 WHERE l.iFK7001=63"));
        QCOMPARE(row.rowCount(), qsizetype(1));
        QStringList values;
        for (int c = 0; c < int(row.columns.size()); ++c) values << row.value(0, c).toString();
        QCOMPARE(values.join(u'|'), QStringLiteral("阀门|HX-063|0001|工程合同|same day|东方食品|zhang"));
        // The amount, its capitals and the gross profit are stored with the lines: what the form says.
        QCOMPARE(contract(7001, 63, "fMoney, sBigMoney, fpromoney, fGrossprofit"),
                 QStringLiteral("860.5|") + TDM::AmountToChineseUpper(860.5) + QStringLiteral("|10|850.5"));
    }

    // A contract another user audited since the form read it: 保存产品 stores neither the amount nor
    // the lines, and says the contract changed.
    void linesAndAmountAreRefusedTogether() {
        const QString meanwhile = QStringLiteral("UPDATE tjConBaseInfo SET sJudge='已审核' WHERE iID=63");
        ui::DialogRecorder boxes;
        const QString before = contract(7001, 63, "fMoney, sBigMoney");
        open(7001, 63, [&](Form& f) {
            addLine(f, QStringLiteral("阀门"), 10, 86.05);
            sql(meanwhile);
            QVERIFY(!f.SBtn_ProSavClick());
        });
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::DocumentChanged)});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjConProLit WHERE iFK7001=63")).toInt(), 0);
        QCOMPARE(contract(7001, 63, "fMoney, sBigMoney"), before);
    }

    // The lines saved before carry the contract's number and category as the record is saved again.
    void savedLinesFollowTheContractsNumber() {
        ui::DialogRecorder boxes;
        open(7001, 63, [&](Form& f) {
            addLine(f, QStringLiteral("阀门"), 10, 86.05);
            QVERIFY(f.SBtn_ProSavClick());
            f.Edt_sNo->setText(QStringLiteral("HX-063-2"));
            QVERIFY(f.SBtn_SaveClick());
        });
        QCOMPARE(boxes.ids(), QStringList());
        const Dataset row =
            sql(QStringLiteral("SELECT sSortInfo, sSortNo, sSortName FROM tjConProLit WHERE iFK7001=63"));
        QCOMPARE(row.rowCount(), qsizetype(1));
        QCOMPARE(
            QStringList({row.value(0, 0).toString(), row.value(0, 1).toString(), row.value(0, 2).toString()}),
            QStringList({QStringLiteral("HX-063-2"), QStringLiteral("0001"), QStringLiteral("工程合同")}));
    }

    // A line the server refuses takes the other lines with it, and the amount stays.
    void refusedLineWritesNone() {
        ui::DialogRecorder boxes;
        QString amount;
        open(7001, 63, [&](Form& f) {
            addLine(f, QStringLiteral("阀门"), 1, 10);
            addLine(f, QStringLiteral("坏品"), 1, 10);
            QVERIFY(!f.SBtn_ProSavClick());
            amount = fieldEdit(f, "Edt_fMoney")->text();
        });
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::SaveFailed)});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjConProLit WHERE iFK7001=63")).toInt(), 0);
        QVERIFY(amount != QStringLiteral("20.00"));
    }

    // 保存产品 whose answer never came, though the server stored the lines, and whose asking after
    // it went unanswered too: the form says it cannot tell; the next 保存产品 finds the lines
    // stored, shows them as stored and writes none twice.
    void linesWhoseAnswerWasLostAreStoredOnce() {
        LosingRelay relay(*m_server);
        testkit::ClientFixture setup(relay.peer.port(), m_server->token());
        configure(setup.dm());
        setup.dm().dmNormal().pool().setTimeouts(5000, 1000);
        ui::DialogRecorder boxes;
        bool shown = false, unchanged = false;
        openContract(setup.dm(), 7001, 63, [&](Form& f) {
            addLine(f, QStringLiteral("阀门"), 10, 86.05);
            relay.batchesLost = true;
            relay.asksLost = 1;
            QVERIFY(!f.SBtn_ProSavClick());
            relay.batchesLost = false;
            QVERIFY(f.SBtn_ProSavClick());
            shown = f.FramEditSelPro1->model().findProduct(QStringLiteral("N-阀门")) >= 0;
            unchanged = !f.FramEditSelPro1->hasUnsavedChanges();
        });
        QCOMPARE(boxes.ids(), (QStringList{QStringLiteral("record.saveUnsettled"),
                                           QStringLiteral("record.savedEarlier")}));
        QVERIFY(shown);
        QVERIFY(unchanged);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjConProLit WHERE iFK7001=63")).toInt(), 1);
    }

    // Lines imported into a purchase contract from a sale bill or a sales contract come priced at
    // the source line's cost.
    void purchaseImportsTakeTheSourceCost_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<qint64>("source");
        QTest::addColumn<QString>("product");
        QTest::addColumn<double>("price");
        QTest::newRow("sale bill") << "SBtn_InportFromSaleBill" << qint64(51) << "P2" << 30.0;
        QTest::newRow("sales contract") << "SBtn_InportFromConBuy" << qint64(61) << "P1" << 40.0;
    }
    void purchaseImportsTakeTheSourceCost() {
        QFETCH(QString, button);
        QFETCH(qint64, source);
        QFETCH(QString, product);
        QFETCH(double, price);
        ui::DialogRecorder boxes;
        dm().dmNormal().runPicker = choose(source);
        open(7015, 72, [&](Form& f) {
            f.PageContract_Edit->setCurrentIndex(2);
            QVERIFY(!f.SBtn_AddSelCh->isVisible());
            auto* b = f.findChild<QPushButton*>(button);
            QVERIFY(b->isVisible());
            b->click();
            const lines::LineGridModel& m = f.FramEditSelPro1->model();
            const int r = m.findProduct(product);
            QVERIFY(r >= 0);
            QCOMPARE(m.row(r).cells.at(m.column(u"FEACHPRICE")).toDouble(), price);
            QCOMPARE(m.row(r).cells.at(m.column(u"FDISPRICE")).toDouble(), price);
            QVERIFY(f.SBtn_ProSavClick());
        });
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(scalar(QStringLiteral("SELECT fEachPrice FROM tjBuyConProLit WHERE iFK7015=72")).toDouble(),
                 price);
    }

    // The fixed layout of older databases: the stored lines load at the opening, 保存产品 writes the
    // new line through the frame's own save in one batch, the purchase imports stay hidden, and the
    // discount option is kept in the registry.
    void fixedLayoutLines() {
        dm().DataVersion = 1010;
        dm().ColumnLayoutMode = 0;
        ui::DialogRecorder boxes;
        QString amount;
        int lastLine = 0;
        open(7001, 61, [&](Form& f) {
            TFramEditSelPro& frame = *f.FramEditSelPro1;
            lastLine = frame.LastLineRow;
            QList<lines::LineRow> rows = frame.model().rows();
            lines::LineRow added;
            added.id = 0;
            added.rowNo = int(rows.size()) + 1;
            added.cells.resize(lines::FixedWarehouseColumn + 1);
            added.cells[lines::FixedProductNoColumn] = QStringLiteral("P3");
            added.cells[lines::FixedNameColumn] = QStringLiteral("垫片");
            added.cells[lines::FixedQuantityColumn] = 2.0;
            added.cells[lines::FixedPriceColumn] = 50.0;
            added.cells[lines::FixedDiscountPriceColumn] = 50.0;
            rows << added;
            frame.model().setRows(rows);
            frame.RecalcTotals(-1);
            QVERIFY(f.SBtn_ProSavClick());
            amount = fieldEdit(f, "Edt_fMoney")->text();
            f.PageContract_Edit->setCurrentIndex(2);
            QVERIFY(!f.SBtn_AddSelCh->isHidden());
            f.CHB_showzkj->click();
        });
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(lastLine, 5);
        QCOMPARE(amount, QStringLiteral("1100.00"));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjConProLit WHERE iFK7001=61")).toInt(), 3);
        QCOMPARE(scalar(QStringLiteral("SELECT sSortInfo FROM tjConProLit WHERE sNo='P3'")).toString(),
                 QStringLiteral("HX-061"));
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdsyzkjg")), QStringLiteral("0"));
        QCOMPARE(dm().ShowDiscounts, 0);
        open(7015, 72, [&](Form& f) {
            f.PageContract_Edit->setCurrentIndex(2);
            QVERIFY(f.SBtn_InportFromSaleBill->isHidden() && f.SBtn_InportFromConBuy->isHidden());
        });
    }

    // 审核锁定 in its cases: the form turns audited, and tells the recipients, only after the mark was
    // stored.
    void audit_data() {
        QTest::addColumn<qint64>("record");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("hit");
        QTest::addColumn<bool>("audited");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("messages");
        QString noAudit = testkit::AllRights;
        noAudit[3] = u'0';
        QTest::newRow("no audit right")
            << qint64(61) << noAudit << ui::messageId(contracts::msg::ContractNoAuditRight) << "" << false
            << "未审核|" << 0;
        QTest::newRow("unsaved") << qint64(0) << testkit::AllRights << ""
                                 << "请先保存合同" << false << "" << 0;
        QTest::newRow("failed write")
            << qint64(62) << testkit::AllRights << ui::messageId(contracts::msg::ContractAuditFailed) << ""
            << false << "未审核|" << 0;
        QTest::newRow("audited") << qint64(61) << testkit::AllRights << ""
                                 << "" << true << "已审核|admin" << 1;
    }
    void audit() {
        QFETCH(qint64, record);
        QFETCH(QString, rights);
        QFETCH(QString, box);
        QFETCH(QString, hit);
        QFETCH(bool, audited);
        QFETCH(QString, stored);
        QFETCH(int, messages);
        ui::DialogRecorder boxes;
        QString shownHit, mark;
        bool saveEnabled = false, stamp = false, unauditShown = false, auditEnabled = false;
        const int result = open(
            7001, record,
            [&](Form& f) {
                f.CHB_AutoMsgRmd->setChecked(true);
                f.Edt_RemdSenPro->setText(QStringLiteral("zhang"));
                auditEnabled = f.SBtn_sJudge->isEnabled();
                f.SBtn_sJudgeClick();
                shownHit = f.Lbl_SaveHit->isVisible() ? f.Lbl_SaveHit->text() : QString();
                mark = f.findChild<QComboBox*>(QStringLiteral("Cbb_sJudge"))->currentText();
                saveEnabled = f.SBtn_Save->isEnabled();
                stamp = f.Img_sJudge->isVisible();
                unauditShown = f.SBtn_UnsJudge->isVisible();
            },
            rights);
        QCOMPARE(auditEnabled, rights == testkit::AllRights);
        QCOMPARE(boxes.ids().join(u','), box);
        QCOMPARE(shownHit, hit);
        QCOMPARE(mark, audited ? QStringLiteral("已审核") : QStringLiteral("未审核"));
        QCOMPARE(saveEnabled, !audited);
        QCOMPARE(stamp, audited);
        QCOMPARE(unauditShown, audited);
        QCOMPARE(result, audited ? 10 : 0);
        if (record > 0) QCOMPARE(contract(7001, record, "sJudge, sReserve2"), stored);
        QCOMPARE(m_sent.size(), qsizetype(messages));
        if (messages > 0) {
            QCOMPARE(m_sent.first().text,
                     QStringLiteral("2026-03-04 admin 已审核合同 [HX-061] 甲方:东方食品 乙方：本公司"));
            QCOMPARE(m_sent.first().names, QStringLiteral("zhang,admin"));
            QCOMPARE(m_sent.first().mode, -2);
        }
    }

    // Audit writes the mark and the auditor only; then Save and every change of the lines is
    // refused, until Unaudit, after which Save writes the edits.
    void auditLocksUntilUnaudited() {
        ui::DialogRecorder boxes;
        dm().dmNormal().runPicker = choose(41);
        open(7001, 61, [&](Form& f) {
            f.CBB_sMemo->setPlainText(QStringLiteral("新备注"));
            f.SBtn_sJudge->click();
            QCOMPARE(contract(7001, 61, "sJudge, sReserve2, sMemo"), QStringLiteral("已审核|admin|旧备注"));
            QVERIFY(!f.SBtn_SaveClick());
            QCOMPARE(f.Lbl_SaveHit->text(), QString::fromUtf8(contracts::msg::ContractAuditedMeanwhile.text));
            boxes.clear();
            f.FramEditSelPro1->SBtn_AddPro->click();
            f.FramEditSelPro1->SBtn_Del->click();
            f.SBtn_AddSelCh->click();
            f.SBtn_InportFromSaleBillClick();
            f.SBtn_InportFromConBuyClick();
            QVERIFY(!f.SBtn_ProSavClick());
            QCOMPARE(boxes.ids(), QStringList(6, ui::messageId(contracts::msg::ContractLocked)));
            QCOMPARE(f.FramEditSelPro1->model().findProduct(QStringLiteral("P1")), 0);
            QCOMPARE(f.FramEditSelPro1->model().findProduct(QStringLiteral("P2")), 1);
            QVERIFY(f.SBtn_UnsJudge->isVisible());
            f.SBtn_UnsJudge->click();
            QCOMPARE(contract(7001, 61, "sJudge, sReserve2"), QStringLiteral("未审核|"));
            QVERIFY(f.SBtn_sJudge->isVisible() && f.SBtn_Save->isEnabled());
            QVERIFY(!f.Img_sJudge->isVisible());
            QVERIFY(f.SBtn_SaveClick());
        });
        QCOMPARE(contract(7001, 61, "sJudge, sMemo"), QStringLiteral("未审核|新备注"));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjConProLit WHERE iFK7001=61")).toInt(), 2);
    }

    // The figures at the opening: the stored lines count without the Products tab shown; a
    // settlement counts only when settled; Save stores what the labels show.
    void figures_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<qint64>("record");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");
        QTest::newRow("sales profit") << 7001 << qint64(61) << 1013 << "600.00|50.00|350.00"
                                      << "合同金额：1000.00 结算收到：300.00 支出：20.00 商务费用：50.00 "
                                         "产品成本：600.00 合同毛利：350.00"
                                      << "600|50|350";
        QTest::newRow("purchase gross cost") << 7015 << qint64(72) << 1013 << "0.00|50.00|1050.00"
                                             << "合同金额：1000.00 结算收到：0.00 支出：0.00 商务费用：50.00 "
                                                "合同毛成本：1050.00"
                                             << "0|50|1050";
        QTest::newRow("data version 1006") << 7001 << qint64(61) << 1006 << "0|0|0"
                                           << ""
                                           << "5|0|0";
    }
    void figures() {
        QFETCH(int, table);
        QFETCH(qint64, record);
        QFETCH(int, version);
        QFETCH(QString, labels);
        QFETCH(QString, line);
        QFETCH(QString, stored);
        dm().DataVersion = version;
        ui::DialogRecorder boxes;
        QString shown, figureLine;
        open(table, record, [&](Form& f) {
            // Labels of a database without the figures stay as they start.
            for (QLabel* l : {f.Lbl_ProMoney, f.Lbl_fbusinmoney, f.Lbl_fGrossprofit})
                if (version <= 1006) QCOMPARE(l->text(), QStringLiteral("0"));
            shown = QStringList{f.Lbl_ProMoney->text(), f.Lbl_fbusinmoney->text(), f.Lbl_fGrossprofit->text()}
                        .join(u'|');
            figureLine = f.Lbl_Con_MlR->text();
            QVERIFY(f.SBtn_SaveClick());
        });
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(shown, labels);
        QCOMPARE(figureLine, line);
        QCOMPARE(contract(table, record,
                          "COALESCE(fpromoney,0), COALESCE(fbusinmoney,0), COALESCE(fGrossprofit,0)"),
                 stored);
    }

    // Through the real message window: a save with the option ticked reaches the recipient and the
    // salesperson, audit and unaudit send theirs.
    void noticesReachTheUsers() {
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        ChatClient li(*m_server, 3, QStringLiteral("Li"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected() && li.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")) && admin.listsOnline(QStringLiteral("Li")));
        configure(admin.dm());
        ui::DialogRecorder boxes;
        QCOMPARE(openContract(admin.dm(), 7001, 61,
                              [&](Form& f) {
                                  f.CHB_AutoMsgRmd->click();
                                  f.Edt_RemdSenPro->setText(QStringLiteral("zhang"));
                                  f.findChild<QComboBox*>(QStringLiteral("Cbb_sResponPeople"))
                                      ->setEditText(QStringLiteral("Li"));
                                  QVERIFY(f.SBtn_SaveClick());
                                  f.SBtn_sJudge->click();
                                  f.SBtn_UnsJudge->click();
                              }),
                 10);
        QCOMPARE(admin.dm().ReadRegString(QStringLiteral("qdmsgconauto")), QStringLiteral("1"));
        const QString saved =
            QStringLiteral("2026-03-04 admin 进行中[未审核]销售合同[HX-061] 甲方:东方食品 乙方：本公司");
        const QString audited =
            QStringLiteral("2026-03-04 admin 已审核合同 [HX-061] 甲方:东方食品 乙方：本公司");
        const QString unlocked =
            QStringLiteral("2026-03-04 admin 已解锁合同 [HX-061] 甲方:东方食品 乙方：本公司");
        for (ChatClient* c : {&zhang, &li})
            for (const QString& text : {saved, audited, unlocked})
                QTRY_VERIFY2(c->log().contains(text), qPrintable(c->log()));
    }
};

ORDIX_TEST(TestContractParts)
#include "test_contractparts.moc"
