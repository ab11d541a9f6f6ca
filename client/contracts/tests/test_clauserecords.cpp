// The clause record form against a real server, offscreen, with a frozen clock (2026-03-04): the
// title taken from the clause text, a library clause numbered by its id, a sales contract's clause
// line linked to its contract (shown, picked, cancelled, New), a purchase contract's line picked,
// and an insert the server refuses.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "contractmessages.h"
#include "contracts.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "gbk.h"
#include "pickers/tfrmselperson.h"
#include "registry/recordopener.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittjconitems.h"

namespace {

using ItemsForm = TFmEdittjConItems;
const QDateTime ClauseNow(QDate(2026, 3, 4), QTime(10, 0));

// A clause category, sales contracts 61 and 62, purchase contract 71, a stored clause line 81 of
// contract 61 with its own title, and a trigger that refuses a library clause reading "fail".
QStringList clauseRecordsFixtureSql() {
    return {
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
                       "iSelIcon, fReserve1, dDate) VALUES (9201, 6888, '付款条款', '0001', '付款条款', 31, "
                       "32, 0, 0)"),
        QStringLiteral("INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
                       "sServiceCompany, sJudge) VALUES (61, '0001', '工程合同', 'HX-061', '工程合同', "
                       "'东方食品', '本公司', '未审核')"),
        QStringLiteral("INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
                       "sServiceCompany, sJudge) VALUES (62, '0001', '维护合同', 'HX-062', '维护合同', "
                       "'华信经销', '本公司', '未审核')"),
        QStringLiteral("INSERT INTO tjBuyConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
                       "sServiceCompany, sJudge) VALUES (71, '0001', '原料采购', 'HC-071', '原料采购', "
                       "'本公司', '广源供应', '未审核')"),
        QStringLiteral("INSERT INTO tjConItemsLit (iID, iRowNo, sMemo, sNo, sSortName, sHabitus, sEmAgent, "
                       "dDate, sName, sKeywords, sItems, sSortNo, sSortInfo, iFK7001) VALUES (81, 2, "
                       "'甲方应于签约后七日内支付预付款', 'TK-81', '付款条款', '使用中', 'admin', 46000, "
                       "'预付款', '', '', '0001', 'HX-061', 61)"),
        QStringLiteral("CREATE TRIGGER refuse_fail_clause BEFORE INSERT ON tjConBaseItems WHEN NEW.sMemo "
                       "LIKE '%fail%' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

// The record picker's answer: the contract with that id (0 cancels).
std::function<int(QDialog&)> chooseContract(qint64 contractId) {
    return [=](QDialog& d) {
        auto& p = static_cast<TfrmSelPerson&>(d);
        if (contractId == 0) return int(QDialog::Rejected);
        p.prepare();
        p.categoryChosen();
        for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = p.lvSomeOne->topLevelItem(i);
            item->setSelected(item->data(0, Qt::UserRole).toLongLong() == contractId);
        }
        p.addSelected();
        return p.confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

}  // namespace

class TestClauseRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    Dataset sql(const QString& text) { return m_server->sql(text); }
    QVariant scalar(const QString& text) { return sql(text).value(0, 0); }
    // The first row's values as text.
    QStringList firstRow(const QString& text) {
        const Dataset d = sql(text);
        QStringList values;
        for (int c = 0; c < d.columns.size(); ++c) values << d.value(0, c).toString();
        return values;
    }

    // Opens the form through the record opener (from a contract: source its module, parentId its
    // id), runs body on the shown form and returns what the opener read (10 after a save).
    int open(int tableCode, qint64 recordId, const std::function<void(ItemsForm&)>& body, int source = 0,
             int parentId = 0) {
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<ItemsForm&>(shown);
            f.closeStepMs = 0;
            f.show();
            body(f);
        };
        return dm().OpenRecordEditor(parentId, 1, QStringLiteral("admin"), tableCode, tableCode, recordId,
                                     QString(), testkit::AllRights, source);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = clauseRecordsFixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().DataVersion = 1013;
        dm().ModuleTreeCodes = {7001, 7013, 7014, 7015, 7020};
        dm().ModuleRightsList = {testkit::AllRights, testkit::AllRights, testkit::AllRights,
                                 testkit::AllRights, testkit::AllRights};
        dm().setClock([] { return ClauseNow; });
        contracts::registerWindows(dm().windows());
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // The title follows the first line of the typed text, cut to 20 GBK bytes and never inside a
    // character.
    void titleFollowsTheClauseText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("longer than 20 bytes") << "  Payment within thirty days\nsecond line"
                                              << "Payment within thirt";
        QTest::newRow("a letter and ten characters") << "A甲方应于签约后七日内付"
                                                     << "A甲方应于签约后七日";
        QTest::newRow("short first line") << "违约责任\n任何一方违约"
                                          << "违约责任";
    }
    void titleFollowsTheClauseText() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        open(ItemsForm::LibraryModule, 0, [&](ItemsForm& f) {
            f.CBB_sMemo->setPlainText(text);
            QCOMPARE(f.Edt_sName->text(), title);
            QVERIFY(gbk::byteLength(f.Edt_sName->text()) <= ItemsForm::TitleBytes);
        });
    }

    void titleAndTextOtherwise() {
        open(ItemsForm::LibraryModule, 0, [&](ItemsForm& f) {
            f.CBB_sMemo->setPlainText(QStringLiteral("违约责任"));
            // Clearing the text keeps the title it gave.
            f.CBB_sMemo->clear();
            QCOMPARE(f.Edt_sName->text(), QStringLiteral("违约责任"));
            // Leaving a title with no text copies the whole title, however long.
            const QString longTitle = QStringLiteral("关于付款方式及付款期限的约定");
            f.Edt_sName->setText(longTitle);
            Q_EMIT f.Edt_sName->editingFinished();
            QCOMPARE(f.CBB_sMemo->toPlainText(), longTitle);
            QCOMPARE(f.Edt_sName->text(), longTitle);
            // A text there already stays.
            f.Edt_sName->setText(QStringLiteral("别的"));
            Q_EMIT f.Edt_sName->editingFinished();
            QCOMPARE(f.CBB_sMemo->toPlainText(), longTitle);
        });
        // A stored clause shows its own title, not one made from its text.
        open(ItemsForm::SalesLineModule, 81,
             [&](ItemsForm& f) { QCOMPARE(f.Edt_sName->text(), QStringLiteral("预付款")); });
    }

    // A library clause saved with no number is numbered by its id and has no contract.
    void libraryClauseNumberedByItsId() {
        QCOMPARE(open(ItemsForm::LibraryModule, 0,
                      [&](ItemsForm& f) {
                          QVERIFY(!f.Edt_sRelCont->isVisibleTo(&f));
                          QVERIFY(!f.Lbl_RelCont->isVisibleTo(&f));
                          QCOMPARE(f.Cbb_sHabitus->currentText(), QStringLiteral("使用中"));
                          QCOMPARE(f.Edt_sEmAgent->text(), QStringLiteral("admin"));
                          QVERIFY(f.Edt_sNo->text().startsWith(QStringLiteral("TK-260304-")));
                          f.Edt_sNo->clear();
                          f.CBB_sMemo->setPlainText(QStringLiteral("本合同一式两份"));
                          QVERIFY(f.Save());
                      }),
                 10);
        const Dataset row =
            sql(QStringLiteral("SELECT iID, sNo, sName, sSortNo, sHabitus, dDate FROM tjConBaseItems"));
        QCOMPARE(row.rowCount(), 1);
        QVERIFY(row.value(0, 0).toLongLong() > 0);
        QCOMPARE(row.value(0, 1).toString(), row.value(0, 0).toString());
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("本合同一式两份"));
        QCOMPARE(row.value(0, 3).toString(), QStringLiteral("0001"));
        QCOMPARE(row.value(0, 4).toString(), QStringLiteral("使用中"));
    }

    // A clause line opened from its sales contract is linked to it; a cancelled pick unlinks it at
    // the next save; New inside the form starts an unlinked clause. The position is never written.
    void salesClauseLineAndItsContract() {
        QCOMPARE(open(
                     ItemsForm::SalesLineModule, 0,
                     [&](ItemsForm& f) {
                         QVERIFY(f.Edt_sRelCont->isVisibleTo(&f));
                         QCOMPARE(f.Edt_sRelCont->text(), QStringLiteral("HX-062"));
                         f.CBB_sMemo->setPlainText(QStringLiteral("乙方负责安装调试"));
                         QVERIFY(f.Save());
                     },
                     7001, 62),
                 10);
        const Dataset added = sql(QStringLiteral(
            "SELECT iFK7001, sSortInfo, iRowNo FROM tjConItemsLit WHERE sMemo='乙方负责安装调试'"));
        QCOMPARE(added.rowCount(), 1);
        QCOMPARE(added.value(0, 0).toLongLong(), 62);
        QCOMPARE(added.value(0, 1).toString(), QStringLiteral("HX-062"));
        QVERIFY(added.value(0, 2).isNull());

        // The stored line shows its contract; the pick cancelled unlinks it, the position stays.
        dm().dmNormal().runPicker = chooseContract(0);
        open(ItemsForm::SalesLineModule, 81, [&](ItemsForm& f) {
            QCOMPARE(f.Edt_sRelCont->text(), QStringLiteral("HX-061"));
            f.Sbtn_RelCon->click();
            QCOMPARE(f.Edt_sRelCont->text(), QString());
            QVERIFY(f.Save());
        });
        QCOMPARE(firstRow(QStringLiteral(
                     "SELECT iFK7001, sSortInfo, iRowNo, sName FROM tjConItemsLit WHERE iID=81")),
                 QStringList({"-1", "", "2", "预付款"}));

        // New inside the form: no contract shown, none stored.
        open(
            ItemsForm::SalesLineModule, 0,
            [&](ItemsForm& f) {
                f.SBtn_New->click();
                QCOMPARE(f.Edt_sRelCont->text(), QString());
                f.CBB_sMemo->setPlainText(QStringLiteral("不可抗力条款"));
                QVERIFY(f.Save());
            },
            7001, 61);
        QCOMPARE(scalar(QStringLiteral("SELECT iFK7001 FROM tjConItemsLit WHERE sMemo='不可抗力条款'"))
                     .toLongLong(),
                 -1);
    }

    // A purchase contract's clause line takes the contract picked from the purchase contracts.
    void purchaseClauseLinePicked() {
        dm().dmNormal().runPicker = chooseContract(71);
        open(ItemsForm::PurchaseLineModule, 0, [&](ItemsForm& f) {
            QCOMPARE(f.Edt_sRelCont->text(), QString());
            f.Sbtn_RelCon->click();
            QCOMPARE(f.Edt_sRelCont->text(), QStringLiteral("HC-071"));
            f.CBB_sMemo->setPlainText(QStringLiteral("货到验收合格后付款"));
            QVERIFY(f.Save());
        });
        QCOMPARE(firstRow(QStringLiteral("SELECT iFK7015, sSortInfo FROM tjBuyConItemsLit")),
                 QStringList({"71", "HC-071"}));
    }

    // An insert the server refuses leaves the clause new and unsaved; the opener hears no save.
    void refusedInsertLeavesTheClauseNew() {
        ui::DialogRecorder boxes;
        QCOMPARE(open(ItemsForm::LibraryModule, 0,
                      [&](ItemsForm& f) {
                          // An empty text does not get as far as the server.
                          QVERIFY(!f.Save());
                          QCOMPARE(boxes.lastId(), QString::fromLatin1(contracts::msg::ClauseNeedText.id));
                          f.CBB_sMemo->setPlainText(QStringLiteral("fail"));
                          QVERIFY(!f.Save());
                          QVERIFY(f.recordTag() <= 0);
                          QVERIFY(f.saveTag() != 10);
                          QVERIFY(f.Lbl_SaveHit->isHidden());
                          QCOMPARE(boxes.lastText(), QStringLiteral("访问数据库出现错误！"));
                      }),
                 0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjConBaseItems")).toInt(), 0);
    }
};

ORDIX_TEST(TestClauseRecords)
#include "test_clauserecords.moc"
