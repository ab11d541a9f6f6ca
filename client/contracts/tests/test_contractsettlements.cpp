// The settlement record form against a real server, offscreen, with a frozen clock (2026-03-04): a
// new settlement from a sales contract, the question when no contract is chosen, the settled
// totals, a purchase settlement and a refused insert, amounts that are no number, the calculator
// and the openers (the dispatcher called from a contract list, the contract editor).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "contractrecordmessages.h"
#include "contracts.h"
#include "dialogs.h"
#include "dialogs/calculatormessages.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "lookup/categorycombo.h"
#include "pickers/tfrmselperson.h"
#include "registry/formservices.h"
#include "registry/recordopener.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittjcon.h"
#include "tfmedittjconpay.h"

namespace {

using Pay = TFmEdittjConPay;
const QString SettlementRights = QString(25, u'1');
const QDateTime SettlementNow(QDate(2026, 3, 4), QTime(10, 0));

// Two categories of sales contracts and one of purchase contracts; sales contracts 61 (in the
// second category) and 62, purchase contract 71; settlements of 61: 1000.00 and 500.50 settled, 200
// not (row 503, stored with old parties), one of 62; a trigger that refuses a purchase settlement
// whose memo reads "fail".
QStringList settlementFixture() {
    return {
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
                       "iSelIcon, fReserve1, dDate) VALUES (9101, 7001, '工程合同', '0001', '工程合同', 31, "
                       "32, 0, 0), (9102, 7001, '服务合同', '0002', '服务合同', 31, 32, 0, 0), (9103, 7093, "
                       "'原料采购', '0001', '原料采购', 31, 32, 0, 0)"),
        QStringLiteral(
            "INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
            "sServiceCompany, shabitus, sJudge, fMoney) VALUES (61, '0002', '服务合同', 'HX-061', "
            "'维保合同', '东方食品', '本公司', '进行中', '未审核', 5000), (62, '0001', '工程合同', "
            "'HX-062', '工程合同', '华信经销', '本公司', '进行中', '未审核', 800)"),
        QStringLiteral("INSERT INTO tjBuyConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
                       "sServiceCompany, shabitus, sJudge, fMoney) VALUES (71, '0001', '原料采购', 'HC-071', "
                       "'原料采购', '本公司', '广源供应', '进行中', '未审核', 3000)"),
        QStringLiteral(
            "INSERT INTO tjConPayCheck (iID, sSortNo, sSortName, sNo, sPaycompany, sGetMonCo, "
            "fGetMoney, fPayMoney, sHabitus, sJudge, iFK7001, sSortinfo) VALUES "
            "(501, '0002', '服务合同', 'HZ-501', '东方食品', '本公司', 1000, 0, '已结算', '未审核', "
            "61, 'HX-061'), "
            "(502, '0002', '服务合同', 'HZ-502', '东方食品', '本公司', 500.5, 0, '已结算', '未审核', "
            "61, 'HX-061'), "
            "(503, '0002', '服务合同', 'HZ-503', '旧客户', '旧公司', 200, 0, '未结算', '未审核', 61, "
            "'HX-061'), "
            "(504, '0001', '工程合同', 'HZ-504', '华信经销', '本公司', 999, 0, '已结算', '未审核', 62, "
            "'HX-062')"),
        QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sSortNo, sNo, sName) VALUES (11, '0001', 'C11', '北方客户')"),
        QStringLiteral(
            "INSERT INTO tlselfcompany (iID, sSortNo, sNo, sName) VALUES (3, '0001', 'S3', '自家公司')"),
        QStringLiteral("CREATE TRIGGER refuse_fail_settlement BEFORE INSERT ON tjBuyConPayCheck WHEN "
                       "NEW.sMemo LIKE '%fail%' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

// The record picker's answer: the row with that id (0 cancels).
std::function<int(QDialog&)> pickRow(qint64 rowId) {
    return [=](QDialog& d) {
        auto& p = static_cast<TfrmSelPerson&>(d);
        if (rowId == 0) return int(QDialog::Rejected);
        p.prepare();
        p.categoryChosen();
        for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(i);
            item->setSelected(item->data(0, Qt::UserRole).toLongLong() == rowId);
        }
        p.addSelected();
        return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

}  // namespace

class TestContractSettlements : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    Dataset sql(const QString& text) { return m_server->sql(text); }
    QVariant scalar(const QString& text) { return sql(text).value(0, 0); }
    QStringList firstRow(const QString& text) {
        const Dataset d = sql(text);
        QStringList values;
        for (int c = 0; c < d.columns.size(); ++c) values << d.value(0, c).toString();
        return values;
    }
    int settlements(const char* table = "tjConPayCheck") {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
    }

    // Opens the form through the record opener (from a contract: source its module, parentId its
    // id), runs body on the shown form and returns what the opener read (10 after a save).
    int open(int module, qint64 recordId, const std::function<void(Pay&)>& body, int source = 0,
             int parentId = 0) {
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<Pay&>(shown);
            f.closeStepMs = 0;
            f.show();
            body(f);
        };
        return dm().OpenRecordEditor(parentId, 1, QStringLiteral("admin"), module, module, recordId,
                                     QString(), SettlementRights, source);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = settlementFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().DataVersion = 1013;
        dm().ModuleTreeCodes = {7001, 7005, 7015, 7017};
        dm().ModuleRightsList = {SettlementRights, SettlementRights, SettlementRights, SettlementRights};
        dm().setClock([] { return SettlementNow; });
        contracts::registerWindows(dm().windows());
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // A new settlement from a sales contract shows the contract as it is and the settled total of
    // its stored rows; the save stores the contract's id and number. A stored settlement shows the
    // contract's current parties, not the ones stored with it.
    void newSettlementFromASalesContract() {
        QCOMPARE(open(
                     Pay::SalesModule, 0,
                     [&](Pay& f) {
                         QCOMPARE(f.windowTitle(), QStringLiteral("编辑销售合同结算记录"));
                         QCOMPARE(f.Lbl_Tit->text(), QStringLiteral("销售合同结算"));
                         QCOMPARE(f.Edt_sConNo->text(), QStringLiteral("HX-061"));
                         QCOMPARE(f.Edt_sConName->text(), QStringLiteral("维保合同"));
                         QCOMPARE(f.Edt_sPaycompany->text(), QStringLiteral("东方食品"));
                         QCOMPARE(f.Edt_sGetMonCo->text(), QStringLiteral("本公司"));
                         QCOMPARE(f.Lbl_sSortNo->text(), QStringLiteral("0002"));
                         QVERIFY(f.Cbb_sSortName->currentText().contains(QStringLiteral("服务合同")));
                         QCOMPARE(f.Edt_fConMoeny->text(), QStringLiteral("5000.00"));
                         QCOMPARE(f.Lbl_Total->text(), QStringLiteral("已收总额："));
                         QCOMPARE(f.Edt_fGetTotal->text(), QStringLiteral("1500.50"));
                         QCOMPARE(f.Cbb_sHabitus->currentText(), QStringLiteral("已结算"));
                         QCOMPARE(f.JudgeBox->currentText(), QStringLiteral("未审核"));
                         QCOMPARE(f.Edt_sResponsePeople->currentText(), QStringLiteral("admin"));
                         QVERIFY2(QRegularExpression(QStringLiteral("^HZ-260304-\\d{6}$"))
                                      .match(f.Edt_sNo->text())
                                      .hasMatch(),
                                  qPrintable(f.Edt_sNo->text()));
                         // Only the received amount shows, and only it is on the printed panel.
                         QVERIFY(f.Edt_fGetMoney->isVisibleTo(&f));
                         QVERIFY(!f.Edt_fPayMoney->isVisibleTo(&f));
                         QVERIFY(!f.Pnl_Print->isAncestorOf(f.Edt_fPayMoney));
                         QVERIFY(!f.Edt_fPayTotal->isVisibleTo(&f));
                         f.Edt_fGetMoney->setText(QStringLiteral("300"));
                         QVERIFY(f.Save());
                         // The totals count stored rows as they were read.
                         QCOMPARE(f.Edt_fGetTotal->text(), QStringLiteral("1500.50"));
                     },
                     TFmEdittjCon::SalesModule, 61),
                 10);
        QCOMPARE(
            firstRow(QStringLiteral("SELECT iFK7001, sSortinfo, fGetMoney, fPayMoney, sSortNo, sSortName, "
                                    "sHabitus, sJudge, sResponsePeople, sPaycompany FROM tjConPayCheck "
                                    "WHERE iID NOT IN (501, 502, 503, 504)")),
            QStringList(
                {"61", "HX-061", "300", "0", "0002", "服务合同", "已结算", "未审核", "admin", "东方食品"}));

        open(Pay::SalesModule, 503, [&](Pay& f) {
            QCOMPARE(f.Edt_sPaycompany->text(), QStringLiteral("东方食品"));
            QCOMPARE(f.Edt_sGetMonCo->text(), QStringLiteral("本公司"));
            QCOMPARE(f.Edt_fGetMoney->text(), QStringLiteral("200.00"));
            QCOMPARE(f.Edt_fGetTotal->text(), QStringLiteral("1800.50"));
            QVERIFY(f.Save());
        });
        QCOMPARE(firstRow(QStringLiteral("SELECT sPaycompany, sGetMonCo FROM tjConPayCheck WHERE iID=503")),
                 QStringList({"东方食品", "本公司"}));
    }

    // No contract chosen: No refuses; Yes opens the picker of contracts in progress, and a cancel
    // there refuses too; a contract picked there is saved with the record.
    void saveWithoutAContract_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<qint64>("picked");
        QTest::newRow("no") << false << qint64(0);
        QTest::newRow("yes, picker cancelled") << true << qint64(0);
        QTest::newRow("yes, contract picked") << true << qint64(62);
    }
    void saveWithoutAContract() {
        QFETCH(bool, yes);
        QFETCH(qint64, picked);
        ui::DialogRecorder boxes;
        boxes.queueAnswers({yes});
        int pickerRuns = 0;
        dm().dmNormal().runPicker = [&](QDialog& d) {
            ++pickerRuns;
            return pickRow(picked)(d);
        };
        open(Pay::SalesModule, 0, [&](Pay& f) {
            QCOMPARE(f.Edt_sConNo->text(), QString());
            QCOMPARE(f.Save(), picked > 0);
            if (picked > 0) {
                QCOMPARE(f.Edt_sConNo->text(), QStringLiteral("HX-062"));
                QCOMPARE(f.Edt_sPaycompany->text(), QStringLiteral("华信经销"));
                QCOMPARE(f.Edt_fGetTotal->text(), QStringLiteral("999.00"));
            } else {
                QVERIFY(f.recordTag() <= 0);
            }
        });
        QCOMPARE(pickerRuns, yes ? 1 : 0);
        QStringList expected{ui::messageId(contracts::msg::ConPayAskContract)};
        if (picked == 0) expected << ui::messageId(contracts::msg::ConRecordSaveFailed);
        QCOMPARE(boxes.ids(), expected);
        QCOMPARE(settlements(), picked > 0 ? 5 : 4);
        if (picked > 0)
            QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjConPayCheck WHERE iFK7001=62 AND "
                                           "sSortinfo='HX-062'"))
                         .toInt(),
                     2);
    }

    // A purchase settlement shows and stores the paid amount, with the received one 0; an insert the
    // server refuses leaves it new and unsaved, and the retry inserts once.
    void purchaseSettlementAndARefusedInsert() {
        ui::DialogRecorder boxes;
        QCOMPARE(open(
                     Pay::PurchaseModule, 0,
                     [&](Pay& f) {
                         QCOMPARE(f.windowTitle(), QStringLiteral("编辑采购合同结算记录"));
                         QCOMPARE(f.Lbl_MoneyTit->text(), QStringLiteral("支出金额："));
                         QCOMPARE(f.Lbl_Total->text(), QStringLiteral("已支总额："));
                         QVERIFY(f.Edt_fPayMoney->isVisibleTo(&f));
                         QVERIFY(!f.Edt_fGetMoney->isVisibleTo(&f));
                         QVERIFY(!f.Pnl_Print->isAncestorOf(f.Edt_fGetMoney));
                         QCOMPARE(f.Edt_sGetMonCo->text(), QStringLiteral("广源供应"));
                         QCOMPARE(f.Edt_fPayTotal->text(), QStringLiteral("0.00"));
                         f.Edt_fPayMoney->setText(QStringLiteral("800"));
                         f.editor<QPlainTextEdit>(u"sMemo")->setPlainText(QStringLiteral("fail"));
                         QVERIFY(!f.Save());
                         QVERIFY(f.recordTag() <= 0);
                         QVERIFY(f.saveTag() != 10);
                         QVERIFY(f.Lbl_SaveHit->isHidden());
                         QCOMPARE(boxes.lastId(), ui::messageId(contracts::msg::ConRecordWriteFailed));
                         f.editor<QPlainTextEdit>(u"sMemo")->setPlainText(QStringLiteral("首付款"));
                         QVERIFY(f.Save());
                     },
                     TFmEdittjCon::PurchaseModule, 71),
                 10);
        QCOMPARE(settlements("tjBuyConPayCheck"), 1);
        QCOMPARE(
            firstRow(QStringLiteral("SELECT fPayMoney, iFK7015, fGetMoney, sSortinfo, sPaycompany, sGetMonCo "
                                    "FROM tjBuyConPayCheck")),
            QStringList({"800", "71", "0", "HC-071", "本公司", "广源供应"}));
    }

    // What the key filter lets through but is no number stops the save before an id is taken; an
    // emptied amount saves as 0.
    void anAmountThatIsNoNumberIsRefused() {
        const qint64 counterBefore =
            scalar(QStringLiteral("SELECT COALESCE(iValue,0) FROM TllMyTable_f WHERE iSerNo=7005"))
                .toLongLong();
        ui::DialogRecorder boxes;
        open(
            Pay::SalesModule, 0,
            [&](Pay& f) {
                for (const char* typed : {"-", ".", "5-"}) {
                    boxes.clear();
                    f.Edt_fGetMoney->setText(QString::fromLatin1(typed));
                    QVERIFY(!f.Save());
                    QCOMPARE(boxes.ids(), QStringList{ui::messageId(contracts::msg::ConPayBadAmount)});
                    QVERIFY(f.recordTag() <= 0);
                }
                QCOMPARE(
                    scalar(QStringLiteral("SELECT COALESCE(iValue,0) FROM TllMyTable_f WHERE iSerNo=7005"))
                        .toLongLong(),
                    counterBefore);
                f.Edt_fGetMoney->clear();
                QVERIFY(f.Save());
            },
            TFmEdittjCon::SalesModule, 61);
        QCOMPARE(settlements(), 5);
        QCOMPARE(scalar(QStringLiteral("SELECT fGetMoney FROM tjConPayCheck WHERE iID NOT IN (501, 502, 503, "
                                       "504)"))
                     .toDouble(),
                 0.0);
    }

    // The party pickers: a company picked fills the field; a cancelled pick keeps what it held.
    void partyPickers_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("payer");
        QTest::addColumn<qint64>("picked");
        QTest::addColumn<QString>("shown");
        QTest::newRow("sales payer: a customer") << 7005 << true << qint64(11) << "北方客户";
        QTest::newRow("sales payer: cancelled") << 7005 << true << qint64(0) << "东方食品";
        QTest::newRow("sales receiver: cancelled") << 7005 << false << qint64(0) << "本公司";
        QTest::newRow("purchase payer: the own company") << 7017 << true << qint64(3) << "自家公司";
        QTest::newRow("purchase payer: cancelled") << 7017 << true << qint64(0) << "本公司";
        QTest::newRow("purchase receiver: cancelled") << 7017 << false << qint64(0) << "广源供应";
    }
    void partyPickers() {
        QFETCH(int, module);
        QFETCH(bool, payer);
        QFETCH(qint64, picked);
        QFETCH(QString, shown);
        ui::DialogRecorder boxes;
        dm().dmNormal().runPicker = pickRow(picked);
        const bool sales = module == Pay::SalesModule;
        open(
            module, 0,
            [&](Pay& f) {
                if (payer)
                    f.SBtn_sPaycompanyClick();
                else
                    f.SBtn_sGetMonCoClick();
                QCOMPARE((payer ? f.Edt_sPaycompany : f.Edt_sGetMonCo)->text(), shown);
                QCOMPARE(boxes.ids(), QStringList());
            },
            sales ? TFmEdittjCon::SalesModule : TFmEdittjCon::PurchaseModule, sales ? 61 : 71);
    }

    // The calculator button starts the configured program, and says so where there is none.
    void calculatorButton() {
        dm().userSettings().writeString(QString::fromLatin1(usersetting::CalculatorProgram),
                                        QStringLiteral("sh"));
        QStringList started;
        open(Pay::SalesModule, 0, [&](Pay& f) {
            QVERIFY(f.SpeedButton10->isVisibleTo(&f));
            QCOMPARE(f.SpeedButton10->toolTip(), QStringLiteral("计算器"));
            f.calculator.launch = [&started](const QString& program, const QStringList&) {
                started << program;
                return true;
            };
            f.SpeedButton10->click();
        });
        QCOMPARE(started.size(), 1);
        QVERIFY2(started.first().endsWith(QStringLiteral("/sh")), qPrintable(started.first()));

        dm().userSettings().writeString(QString::fromLatin1(usersetting::CalculatorProgram),
                                        QStringLiteral("no-such-calculator-here"));
        ui::DialogRecorder boxes;
        open(Pay::SalesModule, 0, [&](Pay& f) {
            QVERIFY(f.SpeedButton10->isVisibleTo(&f));
            f.SpeedButton10->click();
        });
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::CalculatorNotFound)});
    }

    // The dispatcher called from a contract list opens a settlement linked to the list's contract;
    // the contract editor opens a new one under its category and a stored one by id.
    void openers() {
        dm().LoggedIn = true;
        installFormServices(dm());
        contracts::registerWindows(dm().windows());
        QString shown;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            auto* f = qobject_cast<Pay*>(&form);
            QVERIFY(f);
            f->show();
            shown = f->Edt_sConNo->text() + u'/' + QString::number(f->PurchaseContractId) + u'/' +
                    QString::number(f->recordTag());
        };
        dm().OpenModule(71, 1, QStringLiteral("admin"), Pay::PurchaseModule, 0, QString(), QString(),
                        TFmEdittjCon::PurchaseModule, 0, 1, 1);
        QCOMPARE(shown, QStringLiteral("HC-071/71/-1"));

        RecordOpen contractOpen;
        contractOpen.TableCode = contractOpen.ViewCode = TFmEdittjCon::SalesModule;
        contractOpen.TreeTypeId = TFmEdittjCon::SalesCategoryType;
        contractOpen.RecordId = 62;
        contractOpen.Rights = SettlementRights;
        TFmEdittjCon contract(dm(), contractOpen);
        contract.show();
        QCOMPARE(contract.recordTag(), 62);
        dm().recordOpener().runForm = [&](RecordForm& form) {
            auto& f = static_cast<Pay&>(form);
            f.show();
            shown = f.Edt_sConNo->text() + u'/' + QString::number(f.SalesContractId) + u'/' +
                    QString::number(f.recordTag()) + u'/' + f.Lbl_sSortNo->text();
        };
        QCOMPARE(ContractRecordForm::openFromContract(dm(), contract, Pay::SalesModule, 0), 0);
        QCOMPARE(shown, QStringLiteral("HX-062/62/-1/0001"));
        ContractRecordForm::openFromContract(dm(), contract, Pay::SalesModule, 504);
        QCOMPARE(shown, QStringLiteral("HX-062/62/504/0001"));
    }
};

ORDIX_TEST(TestContractSettlements)
#include "test_contractsettlements.moc"
