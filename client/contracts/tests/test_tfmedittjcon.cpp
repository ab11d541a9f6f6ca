// The contract editor against a real server, offscreen, with a frozen clock (2026-03-04): opening
// from a company, the save's refusals in their order, numbers and duplicates, the data-version
// columns, the centred name, the amount question, a failed save, a contract audited meanwhile and
// New after a loaded contract.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "clientfixture.h"
#include "contractmessages.h"
#include "contracts.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "lookup/categorycombo.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittjcon.h"

namespace {

using Form = TFmEdittjCon;
const QDateTime Now(QDate(2026, 3, 4), QTime(10, 0));

// A company of each kind with its main contact and bank, a category of each contract tree, a
// stored sales contract (61, of customer 11) and a stored purchase contract (71), and a trigger that
// refuses a contract named "fail".
QStringList fixtureSql() {
    return {
        QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sNo, sName, sAddress, sPhone, sFax, sMainlm, sBankName, "
            "sBankNo, sTaxNo) VALUES (11, 'C11', '东方食品', '杭州', '0571-1', '0571-2', '王经理', "
            "'工行', '6222', 'T11')"),
        QStringLiteral("INSERT INTO tlsalecustom (iID, sNo, sName, sAddress, sMainlm) VALUES (21, 'C21', "
                       "'华信经销', '武汉', '赵主任')"),
        QStringLiteral(
            "INSERT INTO tjsupplcust (iID, sNo, sName, sAddress, sPhone, sMainlm, sBankName) VALUES "
            "(31, 'C31', '广源供应', '南京', '025-1', '钱采购', '建行')"),
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
            "iSelIcon, fReserve1, dDate) VALUES (9101, 7001, '工程合同', '0001', '工程合同', 31, 32, "
            "0, 0)"),
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
            "iSelIcon, fReserve1, dDate) VALUES (9102, 7093, '原料采购', '0001', '原料采购', 31, 32, "
            "0, 0)"),
        QStringLiteral(
            "INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
            "sServiceCompany, shabitus, sJudge, sBankNameJF, fpromoney, fMoney, iFk6061, iFk6066, "
            "iFk7002, iFk6063, iFK6041, sReserve1, sWritePeople, sMemo, sConType) VALUES (61, '0001', "
            "'工程合同', "
            "'HX-001', '工程合同', '东方食品', '本公司', '进行中', '未审核', '旧行', 5, 100, 11, -1, -1, "
            "3, -1, 'admin', 'admin', '旧备注', '销售合同')"),
        QStringLiteral(
            "INSERT INTO tjBuyConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
            "sServiceCompany, shabitus, sJudge, iFk6061, iFk6066, iFk7002, iFk6063, sReserve1) VALUES "
            "(71, '0001', '原料采购', 'HC-001', '原料采购', '本公司', '广源供应', '进行中', '已审核', "
            "-1, -1, 31, 3, 'admin')"),
        QStringLiteral("CREATE TRIGGER refuse_fail_con BEFORE INSERT ON tjConBaseInfo WHEN NEW.sName LIKE "
                       "'%fail%' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

QLineEdit* edit(Form& f, const char* name) {
    return qobject_cast<QLineEdit*>(f.field(name));
}

}  // namespace

class TestContractEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    Dataset sql(const QString& text) { return m_server->sql(text); }
    QVariant scalar(const QString& text) { return sql(text).value(0, 0); }
    qint64 counter(int code) {
        return scalar(QStringLiteral("SELECT COALESCE(iValue,0) FROM TllMyTable_f WHERE iSerNo=%1").arg(code))
            .toLongLong();
    }

    // Opens the editor through the record opener, runs body on the shown form and returns what the
    // opener read (10 after a save).
    int open(int tableCode, qint64 recordId, const std::function<void(Form&)>& body, int source = 0,
             int parentId = 0, const QString& rights = testkit::AllRights) {
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<Form&>(shown);
            f.closeStepMs = 0;
            f.show();
            body(f);
        };
        return dm().OpenRecordEditor(parentId, 1, QStringLiteral("admin"), tableCode, tableCode, recordId,
                                     QString(), rights, source);
    }
    // The least a new contract needs: the own company's side filled.
    static void fillOwnSide(Form& f) {
        edit(f, f.sales() ? "Edt_sServiceCompany" : "Edt_sConCompany")->setText(QStringLiteral("本公司"));
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = fixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().DataVersion = 1013;
        dm().ModuleTreeCodes = {7001, 7015};
        dm().ModuleRightsList = {testkit::AllRights, testkit::AllRights};
        dm().setClock([] { return Now; });
        contracts::registerWindows(dm().windows());
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // A company's record opens a new contract with that company as the business party: a customer
    // or dealer as party A, a supplier as party B whatever the kind.
    void opensWithTheCompanyAsParty_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("partyA");
        QTest::addColumn<QString>("partyB");
        QTest::addColumn<QString>("links");
        QTest::newRow("sales from a customer") << 7001 << 6061 << 11 << "东方食品|杭州|王经理|工行"
                                               << "本公司|||"
                                               << "11,-1,-1";
        QTest::newRow("sales from a supplier") << 7001 << 7002 << 31 << "本公司|||"
                                               << "广源供应|南京|钱采购|建行"
                                               << "-1,-1,31";
        QTest::newRow("purchase from a dealer") << 7015 << 6066 << 21 << "华信经销|武汉|赵主任|"
                                                << "|||"
                                                << "-1,21,-1";
    }
    void opensWithTheCompanyAsParty() {
        QFETCH(int, table);
        QFETCH(int, source);
        QFETCH(int, company);
        QFETCH(QString, partyA);
        QFETCH(QString, partyB);
        QFETCH(QString, links);
        ui::DialogRecorder boxes;
        QString a, b, caption;
        QCOMPARE(
            open(
                table, 0,
                [&](Form& f) {
                    auto party = [&f](const char* name, const char* addr, const char* rep, const char* bank) {
                        return QStringList{edit(f, name)->text(), edit(f, addr)->text(), edit(f, rep)->text(),
                                           edit(f, bank)->text()};
                    };
                    // The own side is typed; the business side came from the company.
                    QLineEdit* own =
                        edit(f, source == 7002 || !f.sales() ? "Edt_sConCompany" : "Edt_sServiceCompany");
                    if (own->text().isEmpty()) own->setText(QStringLiteral("本公司"));
                    a = party("Edt_sConCompany", "Edt_sConCompAddr", "Edt_sConsignRepresent",
                              "Edt_sBankNameJF")
                            .join(u'|');
                    b = party("Edt_sServiceCompany", "Edt_sSerCompAddr", "Edt_sServiceRepresent",
                              "Edt_sBankNameYF")
                            .join(u'|');
                    QVERIFY(f.SBtn_SaveClick());
                },
                source, company),
            10);
        QCOMPARE(a, partyA);
        QCOMPARE(b, partyB);
        const QString t =
            table == 7001 ? QStringLiteral("tjConBaseInfo") : QStringLiteral("tjBuyConBaseInfo");
        const Dataset row =
            sql(QStringLiteral("SELECT iFk6061, iFk6066, iFk7002 FROM %1 WHERE iID NOT IN (61, 71)").arg(t));
        QCOMPARE(row.rowCount(), qsizetype(1));
        QCOMPARE(
            QStringList({row.value(0, 0).toString(), row.value(0, 1).toString(), row.value(0, 2).toString()})
                .join(u','),
            links);
    }

    // Each refusal in the order Save checks them; nothing is written.
    void saveRefusals_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<qint64>("record");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QString noEdit = testkit::AllRights, noAdd = testkit::AllRights;
        noEdit[11] = u'0';
        noAdd[10] = u'0';
        QTest::newRow("audited") << 7015 << qint64(71) << testkit::AllRights << ""
                                 << "";
        QTest::newRow("no edit right") << 7001 << qint64(61) << noEdit << ""
                                       << "rights";
        QTest::newRow("no add right") << 7001 << qint64(0) << noAdd << ""
                                      << "rights";
        QTest::newRow("empty number") << 7001 << qint64(0) << testkit::AllRights << "Edt_sNo"
                                      << ui::messageId(contracts::msg::ContractNeedNumber);
        QTest::newRow("empty status") << 7001 << qint64(0) << testkit::AllRights << "CBB_shabitus"
                                      << ui::messageId(contracts::msg::ContractNeedStatus);
        QTest::newRow("empty name") << 7001 << qint64(0) << testkit::AllRights << "Edt_sName"
                                    << ui::messageId(contracts::msg::ContractNeedName);
        QTest::newRow("empty category") << 7001 << qint64(0) << testkit::AllRights << "Cbb_sSortName"
                                        << ui::messageId(contracts::msg::ContractNeedCategory);
        QTest::newRow("sales without party B, party A filled")
            << 7001 << qint64(0) << testkit::AllRights << "Edt_sServiceCompany"
            << ui::messageId(contracts::msg::ContractNeedPartyB);
        QTest::newRow("purchase without party A, party B filled")
            << 7015 << qint64(0) << testkit::AllRights << "Edt_sConCompany"
            << ui::messageId(contracts::msg::ContractNeedPartyA);
    }
    void saveRefusals() {
        QFETCH(int, table);
        QFETCH(qint64, record);
        QFETCH(QString, rights);
        QFETCH(QString, change);
        QFETCH(QString, message);
        dm().ModuleRightsList = {rights, rights};
        const auto contracts = [this] {
            const Dataset sale =
                sql(QStringLiteral("SELECT COUNT(*), SUM(LENGTH(sMemo)) FROM tjConBaseInfo"));
            const Dataset buy = sql(QStringLiteral("SELECT COUNT(*), MAX(sJudge) FROM tjBuyConBaseInfo"));
            return QStringList{sale.value(0, 0).toString(), sale.value(0, 1).toString(),
                               buy.value(0, 0).toString(), buy.value(0, 1).toString()}
                .join(u'|');
        };
        const QString before = contracts();
        const qint64 ids = counter(table);
        ui::DialogRecorder boxes;
        QString saveHit;
        bool hitShown = false;
        QCOMPARE(open(
                     table, record,
                     [&](Form& f) {
                         edit(f, "Edt_sConCompany")->setText(QStringLiteral("甲方公司"));
                         edit(f, "Edt_sServiceCompany")->setText(QStringLiteral("乙方公司"));
                         f.CBB_sMemo->setPlainText(QStringLiteral("改过的备注"));
                         if (change == u"Cbb_sSortName")
                             f.Cbb_sSortName->setCurrentIndex(-1);
                         else if (change == u"CBB_shabitus")
                             f.findChild<QComboBox*>(change)->setEditText(QString());
                         else if (!change.isEmpty())
                             f.findChild<QLineEdit*>(change)->setText(QStringLiteral("  "));
                         boxes.clear();
                         QVERIFY(!f.SBtn_SaveClick());
                         saveHit = f.Lbl_SaveHit->text();
                         hitShown = f.Lbl_SaveHit->isVisible();
                     },
                     0, 0, rights),
                 0);
        if (message.isEmpty()) {
            QCOMPARE(boxes.ids(), QStringList());
            QVERIFY(hitShown);
            QCOMPARE(saveHit, QString::fromUtf8(contracts::msg::ContractAuditedMeanwhile.text));
        } else if (message == u"rights") {
            QCOMPARE(boxes.entries().size(), qsizetype(1));
            QVERIFY(boxes.lastText().contains(record > 0 ? QStringLiteral("编辑") : QStringLiteral("新增")));
        } else {
            QCOMPARE(boxes.ids(), QStringList{message});
        }
        QCOMPARE(contracts(), before);
        QCOMPARE(counter(table), ids);
    }

    // New previews the number without taking the counter; an emptied number saves as the prefix,
    // the date and the new id.
    void numbersPreviewAndFollowTheNewId() {
        ui::DialogRecorder boxes;
        const qint64 before = counter(7001);
        QString preview;
        qint64 saved = 0;
        QCOMPARE(open(7001, 0,
                      [&](Form& f) {
                          preview = f.Edt_sNo->text();
                          QCOMPARE(counter(7001), before);
                          fillOwnSide(f);
                          f.Edt_sNo->clear();
                          // An emptied number is refused; a number follows the new id when a taken
                          // one is renumbered (below).
                          QVERIFY(!f.SBtn_SaveClick());
                          QCOMPARE(boxes.lastId(), ui::messageId(contracts::msg::ContractNeedNumber));
                          f.Edt_sNo->setText(preview);
                          QVERIFY(f.SBtn_SaveClick());
                          QCOMPARE(boxes.ids(),
                                   QStringList{ui::messageId(contracts::msg::ContractNeedNumber)});
                          saved = f.recordTag();
                      }),
                 10);
        QCOMPARE(preview, QStringLiteral("HX-260304-%1").arg(before + 1, 6, 10, QLatin1Char('0')));
        QCOMPARE(saved, before + 1);
        QCOMPARE(scalar(QStringLiteral("SELECT sNo FROM tjConBaseInfo WHERE iID=%1").arg(saved)).toString(),
                 preview);
    }

    // A number another contract holds asks: Yes renumbers from the new id, Cancel writes nothing; No
    // still stores no number twice: the contract gets the number of its new id and the user is told.
    void duplicateNumberAsks_data() {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("renumbered");
        QTest::newRow("yes: renumbered") << QList<bool>{true} << true << true;
        QTest::newRow("cancel: nothing") << QList<bool>{false} << false << false;
    }
    void duplicateNumberAsks() {
        QFETCH(QList<bool>, answers);
        QFETCH(bool, written);
        QFETCH(bool, renumbered);
        ui::DialogRecorder boxes;
        for (bool a : answers) boxes.queueAnswers({a});
        qint64 newId = 0;
        const int result = open(7001, 0, [&](Form& f) {
            fillOwnSide(f);
            f.Edt_sNo->setText(QStringLiteral("HX-001"));
            f.SBtn_SaveClick();
            newId = f.recordTag();
        });
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordNumberTakenAsk)});
        QVERIFY(boxes.lastText().contains(QStringLiteral("HX-001")));
        QCOMPARE(result, written ? 10 : 0);
        const Dataset rows = sql(QStringLiteral("SELECT iID, sNo FROM tjConBaseInfo WHERE iID<>61"));
        QCOMPARE(rows.rowCount(), qsizetype(written ? 1 : 0));
        if (!written) return;
        QCOMPARE(rows.value(0, 0).toLongLong(), newId);
        QCOMPARE(rows.value(0, 1).toString(),
                 renumbered ? QStringLiteral("HX-260304-%1").arg(newId, 6, 10, QLatin1Char('0'))
                            : QStringLiteral("HX-001"));
    }

    // Bank and tax columns are read and written above data version 1005, the figures above 1006;
    // below 1006 Save shows the patch notice and goes on.
    void dataVersionsChooseTheColumns_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<double>("figure");
        QTest::addColumn<bool>("notice");
        QTest::newRow("1005: neither") << 1005 << "旧行" << 5.0 << true;
        QTest::newRow("1006: bank only") << 1006 << "新行" << 5.0 << false;
        // Save stores the figures counted again from the lines (none here), not the 5 it read.
        QTest::newRow("1007: both") << 1007 << "新行" << 0.0 << false;
    }
    void dataVersionsChooseTheColumns() {
        QFETCH(int, version);
        QFETCH(QString, bank);
        QFETCH(double, figure);
        QFETCH(bool, notice);
        dm().DataVersion = version;
        ui::DialogRecorder boxes;
        QString shownBank;
        QCOMPARE(open(7001, 61,
                      [&](Form& f) {
                          if (QLineEdit* e = edit(f, "Edt_sBankNameJF")) {
                              shownBank = e->text();
                              e->setText(QStringLiteral("新行"));
                          }
                          QVERIFY(f.SBtn_SaveClick());
                      }),
                 10);
        QCOMPARE(shownBank, version > 1005 ? QStringLiteral("旧行") : QString());
        QCOMPARE(boxes.ids().contains(QStringLiteral("dispatch.patch144")), notice);
        const Dataset row =
            sql(QStringLiteral("SELECT sBankNameJF, fpromoney FROM tjConBaseInfo WHERE iID=61"));
        QCOMPARE(row.value(0, 0).toString(), bank);
        QCOMPARE(row.value(0, 1).toDouble(), figure);
    }

    // The name shows centred by its box, with no gap of blanks before it, new, stored and shown again.
    void contractNameShowsCentredWithoutBlanks() {
        ui::DialogRecorder boxes;
        qint64 saved = 0;
        QCOMPARE(open(7001, 0,
                      [&](Form& f) {
                          QLineEdit* name = edit(f, "Edt_sName");
                          QCOMPARE(name->text(), QStringLiteral("销售合同"));
                          QVERIFY(name->alignment() & Qt::AlignHCenter);
                          fillOwnSide(f);
                          QVERIFY(f.SBtn_SaveClick());
                          saved = f.recordTag();
                      }),
                 10);
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM tjConBaseInfo WHERE iID=%1").arg(saved)).toString(),
                 QStringLiteral("销售合同"));
        bool shown = false;
        open(7001, saved, [&](Form& f) {
            shown = true;
            QCOMPARE(edit(f, "Edt_sName")->text(), QStringLiteral("销售合同"));
        });
        QVERIFY(shown);
    }

    // The discounted total of the lines replaces the amount only after the Products tab was shown.
    void amountQuestionFollowsTheProductsTab() {
        ui::DialogRecorder boxes;
        boxes.defaultAnswer = true;
        qint64 saved = 0;
        QCOMPARE(open(7001, 0,
                      [&](Form& f) {
                          fillOwnSide(f);
                          f.Cbb_sSortName->setCurrentIndex(0);
                          // An emptied amount shows zero and its capitals.
                          edit(f, "Edt_fMoney")->clear();
                          QCOMPARE(edit(f, "Edt_fMoney")->text(), QStringLiteral("0.00"));
                          QCOMPARE(edit(f, "Edt_sBigMoney")->text(), TDM::AmountToChineseUpper(0));
                          edit(f, "Edt_fMoney")->setText(QStringLiteral("700"));
                          QVERIFY(f.SBtn_SaveClick());
                          QCOMPARE(boxes.ids().join(u','), QString());
                          f.PageContract_Edit->setCurrentIndex(2);
                          QVERIFY(f.SBtn_SaveClick());
                          QCOMPARE(boxes.ids(),
                                   QStringList{ui::messageId(contracts::msg::ContractTakeTotal)});
                          QCOMPARE(edit(f, "Edt_fMoney")->text(), QStringLiteral("0.00"));
                          saved = f.recordTag();
                      }),
                 10);
        QCOMPARE(
            scalar(QStringLiteral("SELECT fMoney FROM tjConBaseInfo WHERE iID=%1").arg(saved)).toDouble(),
            0.0);
    }

    // A new contract of either kind shows the grid's currency 人民币 on its products tab and saves it,
    // as a stored contract shows its own.
    void aNewContractTakesTheDefaultCurrency_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("sql");
        QTest::newRow("sales") << 7001 << "SELECT sMoneyType FROM tjConBaseInfo WHERE iID=%1";
        QTest::newRow("purchase") << 7015 << "SELECT sMoneyType FROM tjBuyConBaseInfo WHERE iID=%1";
    }
    void aNewContractTakesTheDefaultCurrency() {
        QFETCH(int, table);
        QFETCH(QString, sql);
        ui::DialogRecorder boxes;
        qint64 saved = 0;
        QCOMPARE(open(table, 0,
                      [&](Form& f) {
                          fillOwnSide(f);
                          edit(f, f.sales() ? "Edt_sConCompany" : "Edt_sServiceCompany")
                              ->setText(QStringLiteral("对方"));
                          f.Cbb_sSortName->setCurrentIndex(0);
                          f.PageContract_Edit->setCurrentIndex(2);
                          QCOMPARE(f.FramEditSelPro1->CBB_MoneyType->currentText(), QStringLiteral("人民币"));
                          QVERIFY2(f.SBtn_SaveClick(), qPrintable(boxes.ids().join(u',')));
                          saved = f.recordTag();
                      }),
                 10);
        QCOMPARE(scalar(sql.arg(saved)).toString(), QStringLiteral("人民币"));
    }

    // A write the server refuses leaves the contract new and calls none of the follow-up hooks.
    void failedSaveStaysNew() {
        ui::DialogRecorder boxes;
        int followUps = 0;
        QCOMPARE(open(7001, 0,
                      [&](Form& f) {
                          f.hooks.saveClauses = [&](qint64) { ++followUps; };
                          f.hooks.notify = [&] { ++followUps; };
                          f.CHB_AutoMsgRmd->setChecked(true);
                          f.Edt_RemdSenPro->setText(QStringLiteral("admin"));
                          fillOwnSide(f);
                          edit(f, "Edt_sName")->setText(QStringLiteral("fail"));
                          QVERIFY(!f.SBtn_SaveClick());
                          QVERIFY(f.recordTag() <= 0);
                          QVERIFY(!f.Lbl_SaveHit->isVisible());
                          QVERIFY(!f.PageContract_Edit->isTabVisible(3));
                      }),
                 0);
        QCOMPARE(boxes.ids().join(u','), ui::messageId(contracts::msg::ContractWriteFailed));
        QCOMPARE(followUps, 0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjConBaseInfo")).toInt(), 1);
    }

    // Someone audits the contract while it is open here: Save changes nothing and says why.
    void contractAuditedMeanwhileIsNotRewritten() {
        ui::DialogRecorder boxes;
        QCOMPARE(open(7001, 61,
                      [&](Form& f) {
                          sql(QStringLiteral(
                              "UPDATE tjConBaseInfo SET sJudge='已审核', sReserve2='王审' WHERE iID=61"));
                          f.CBB_sMemo->setPlainText(QStringLiteral("新备注"));
                          QVERIFY(!f.SBtn_SaveClick());
                          QVERIFY(f.Lbl_SaveHit->isVisible());
                          QCOMPARE(f.Lbl_SaveHit->text(),
                                   QString::fromUtf8(contracts::msg::ContractAuditedMeanwhile.text));
                      }),
                 0);
        const Dataset row =
            sql(QStringLiteral("SELECT sJudge, sReserve2, sMemo FROM tjConBaseInfo WHERE iID=61"));
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("已审核"));
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("王审"));
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("旧备注"));
    }

    // A stored contract shows the capitals of its amount, whatever capitals were stored with it
    // (none in a row written without them).
    void aStoredContractShowsTheCapitalsOfItsAmount_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("stored");  // sBigMoney as stored
        QTest::newRow("sales, none stored") << 7001 << qint64(61) << "NULL";
        QTest::newRow("purchase, empty") << 7015 << qint64(71) << "''";
        QTest::newRow("sales, stale") << 7001 << qint64(61) << "'壹元整'";
    }
    void aStoredContractShowsTheCapitalsOfItsAmount() {
        QFETCH(int, table);
        QFETCH(qint64, id);
        QFETCH(QString, stored);
        sql(QStringLiteral("UPDATE %1 SET fMoney=59000, sBigMoney=%2 WHERE iID=%3")
                .arg(table == 7001 ? QStringLiteral("tjConBaseInfo") : QStringLiteral("tjBuyConBaseInfo"),
                     stored)
                .arg(id));
        QString capitals;
        open(table, id, [&](Form& f) { capitals = edit(f, "Edt_sBigMoney")->text(); });
        QCOMPARE(capitals, TDM::AmountToChineseUpper(59000));
    }

    // New after a loaded contract keeps no line and no party link; blank dates store day 0 and come
    // back blank.
    void newAfterALoadedContractStartsClean() {
        ui::DialogRecorder boxes;
        qint64 saved = 0;
        QCOMPARE(open(7001, 61,
                      [&](Form& f) {
                          QCOMPARE(f.CustomerId(), 11);
                          QCOMPARE(f.Cbb_sConType->currentText(), QStringLiteral("销售合同"));
                          f.FramEditSelPro1->model().addProduct([](const QString& key) -> QVariant {
                              return key.startsWith(u'F') ? QVariant(8.5) : QVariant(QStringLiteral("P-1"));
                          });
                          QVERIFY(f.FramEditSelPro1->model().findProduct(QStringLiteral("P-1")) >= 0);
                          f.SBtn_NewClick();
                          QCOMPARE(f.FramEditSelPro1->model().findProduct(QStringLiteral("P-1")), -1);
                          QCOMPARE(f.CustomerId(), -1);
                          QCOMPARE(f.OwnCompanyId(), -1);
                          QVERIFY(!f.PageContract_Edit->isTabVisible(3));
                          fillOwnSide(f);
                          QVERIFY(f.SBtn_SaveClick());
                          saved = f.recordTag();
                      }),
                 10);
        const Dataset row =
            sql(QStringLiteral("SELECT iFk6061, iFk6066, iFk7002, iFk6063, iFK6041, dBeginDate, "
                               "dDate FROM tjConBaseInfo WHERE iID=%1")
                    .arg(saved));
        for (int c = 0; c < 5; ++c) QCOMPARE(row.value(0, c).toLongLong(), -1);
        QDate begin;
        QString date;
        open(7001, saved, [&](Form& f) {
            begin = qobject_cast<QDateEdit*>(f.field("DTP_dBeginDate"))->date();
            date = qobject_cast<QDateEdit*>(f.field("DTP_dDate"))->text();
        });
        QCOMPARE(begin, QDate(1899, 12, 30));
        QCOMPARE(date, QStringLiteral("2026-03-04"));
    }
};

ORDIX_TEST(TestContractEditor)
#include "test_tfmedittjcon.moc"
