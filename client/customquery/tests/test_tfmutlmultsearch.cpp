// The combined query as a user drives it, against a real server: the column set, the editors over
// the current row, the row messages, adding and ending rows, the opener's two outcomes, restored
// rows that are refused, and conditions that the list window's statement runs.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "clientfixture.h"
#include "customquery.h"
#include "customquerymessages.h"
#include "dialogs.h"
#include "liststatement.h"
#include "registry/moduledispatcher.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmutlmultsearch.h"

namespace {

const QString AllRights(25, u'1');

}  // namespace

class TestMultiSearchDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

    TDM& dm() { return m_client->dm(); }
    std::unique_ptr<TFmUtlmultsearch> dialog(int module = 6061, const QString& rights = AllRights,
                                             const QString& saved = QString()) {
        auto d = std::make_unique<TFmUtlmultsearch>(dm(), module, rights, saved);
        d->show();
        return d;
    }
    static int captionIndex(TFmUtlmultsearch& d, const char* field) {
        return d.CbB_ListTitleFieldSet->findText(QString::fromLatin1(field));
    }
    // One row as the user fills it: the column, the operator, the value, then the joining word.
    static void fillRow(TFmUtlmultsearch& d, int row, const char* field, const QString& op,
                        const QString& value, const QString& join) {
        d.SG_MainSelectCell(row, 2);
        d.CbB_ListTitleTextSetChange(captionIndex(d, field));
        d.CBB_FormulaTxtChange(d.CBB_FormulaTxt->findText(op));
        if (d.cell(row, 8) == u"-1")
            d.DTP_dDate->setDate(QDate::fromString(value, QStringLiteral("yyyy-MM-dd")));
        else
            d.CbB_SearchTxt->setEditText(value);
        d.CBB_LogicTxtChange(d.CBB_LogicTxt->findText(join));
    }
    QStringList namesFound(const QString& condition) {
        list::ListStatementState st;
        st.selectList = QStringLiteral(" IID,SNAME ");
        st.tableName = QStringLiteral("tlcustomercom");
        st.orderColumn = QStringLiteral("iID");
        st.baseModuleCode = 6061;
        st.combinedCondition = condition;
        TMyClientQuery& q = dm().query(3);
        q.Close();
        q.SQL = list::ListStatement(st, list::ListSelection::allCategories()).mainStatement();
        q.Open();
        QStringList names;
        for (; !q.Eof(); q.Next()) names << q.field(u"sName").asString();
        q.Close();
        names.sort();
        return names;
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = {
            QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName) VALUES (9001, 7073, '展会'), "
                           "(9002, 7073, '网络')"),
            QStringLiteral(
                "INSERT INTO tlcustomercom (iID, sSortNo, sName, sCity) VALUES (1, '01', 'O''Neil 贸易', "
                "'杭州'), (2, '01', '50%', '宁波'), (3, '01', '500', '杭州'), (4, '01', '50%off', '上海')")};
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        customquery::registerWindows(dm().windows());
    }
    void cleanup() {
        m_client.reset();
        m_server.reset();
    }

    void columnsWithheldByRights() {
        auto granted = dialog(6072, AllRights);
        auto withheld = dialog(6072, QString(25, u'0'));
        QVERIFY(captionIndex(*granted, "fMoney") >= 0);
        QCOMPARE(captionIndex(*withheld, "fMoney"), -1);
        QCOMPARE(withheld->CbB_ListTitleTextSet->count(), granted->CbB_ListTitleTextSet->count() - 1);
        QCOMPARE(granted->CbB_ListTitleTextSet->currentIndex(), -1);
        QCOMPARE(granted->windowTitle(), QStringLiteral("Morvane组合查询"));
        QCOMPARE(granted->SG_Main->rowCount(), 2);
        QCOMPARE(granted->cell(0, 2), QStringLiteral("条件"));
    }

    void twoRowsGiveTheExampleCondition() {
        auto d = dialog();
        fillRow(*d, 1, "sName", QStringLiteral("全模糊"), QStringLiteral("abc"), QStringLiteral("并且"));
        QCOMPARE(d->SG_Main->rowCount(), 3);
        QCOMPARE(d->cell(1, 0), QStringLiteral("1"));
        QCOMPARE(d->cell(1, 7), QStringLiteral("sName"));
        QCOMPARE(d->cell(1, 8), QStringLiteral("0"));
        d->SG_MainSelectCell(2, 2);
        d->CbB_ListTitleTextSetChange(captionIndex(*d, "dDate"));
        QCOMPARE(d->cell(2, 8), QStringLiteral("-1"));
        QVERIFY(d->DTP_dDate->isVisible());
        QVERIFY(!d->CbB_SearchTxt->isVisible());
        QCOMPARE(d->CBB_FormulaTxt->count(), 6);
        fillRow(*d, 2, "dDate", QStringLiteral("等于"), QStringLiteral("2013-09-29"), QStringLiteral("结束"));
        QCOMPARE(d->cell(2, 4), QStringLiteral("2013-09-29"));
        d->SBtn_Save->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(
            d->Condition,
            QStringLiteral("((sName LIKE '%abc%') AND (dDate >= #2013-09-29# AND dDate < #2013-09-30#)   )"));
        QCOMPARE(d->SG_Main2->item(1, 2)->text(), QStringLiteral("sName"));
        QCOMPARE(d->SG_Main2->item(2, 3)->text(), QStringLiteral("="));

        // Opened again on the saved rows, the same rows come back.
        auto again = dialog(6061, AllRights, d->SavedRows);
        QCOMPARE(again->SG_Main->rowCount(), 3);
        for (int c = 0; c < 9; ++c) QCOMPARE(again->cell(2, c), d->cell(2, c));
    }

    void rowMessagesAndEnding() {
        ui::DialogRecorder boxes;
        auto d = dialog();
        d->SG_MainSelectCell(1, 6);
        d->CBB_LogicTxtChange(1);
        QCOMPARE(boxes.lastId(), ui::messageId(customquery::msg::MultiSearchNeedField));
        QCOMPARE(boxes.lastText(), QStringLiteral("请先选择[1]行的[条件]"));
        QCOMPARE(d->CBB_LogicTxt->currentIndex(), -1);
        d->CbB_ListTitleTextSetChange(captionIndex(*d, "sCity"));
        d->CBB_LogicTxtChange(1);
        QCOMPARE(boxes.lastId(), ui::messageId(customquery::msg::MultiSearchNeedOperator));
        d->CbB_SearchTxt->setEditText(QStringLiteral("杭"));
        QCOMPARE(boxes.lastId(), ui::messageId(customquery::msg::MultiSearchNeedField));
        d->CBB_FormulaTxtChange(0);
        d->CbB_SearchTxt->setEditText(QString());
        d->CBB_LogicTxtChange(1);
        QCOMPARE(boxes.lastId(), ui::messageId(customquery::msg::MultiSearchNeedValue));
        QCOMPARE(d->SG_Main->rowCount(), 2);
        d->SBtn_Save->click();
        QCOMPARE(boxes.lastText(), QStringLiteral("请先将第[1]行选择[结束]"));
        QVERIFY(d->result() != QDialog::Accepted);

        d->CbB_SearchTxt->setEditText(QStringLiteral("杭州"));
        d->CBB_LogicTxtChange(2);  // 或者: a row below
        fillRow(*d, 2, "sCity", QStringLiteral("全等于"), QStringLiteral("宁波"), QStringLiteral("并且"));
        fillRow(*d, 3, "sName", QStringLiteral("全等于"), QStringLiteral("500"), QStringLiteral("并且"));
        QCOMPARE(d->SG_Main->rowCount(), 5);
        // 结束 on the first row drops every row below it.
        d->SG_MainSelectCell(1, 6);
        d->CBB_LogicTxtChange(0);
        QCOMPARE(d->SG_Main->rowCount(), 2);
        d->SBtn_Save->click();
        QCOMPARE(d->Condition, QStringLiteral("((sCity LIKE '杭州')   )"));
    }

    void firstColumnAndLookupsAreHandled() {
        auto d = dialog();
        d->SG_MainSelectCell(1, 2);
        d->CbB_ListTitleTextSetChange(captionIndex(*d, "dDate"));
        QCOMPARE(d->cell(1, 8), QStringLiteral("-1"));
        QCOMPARE(captionIndex(*d, "sName"), 0);
        d->CbB_ListTitleTextSetChange(0);
        QCOMPARE(d->cell(1, 8), QStringLiteral("0"));
        QVERIFY(d->CbB_SearchTxt->isVisible());
        QVERIFY(!d->DTP_dDate->isVisible());
        d->CbB_ListTitleTextSetChange(captionIndex(*d, "sOringal"));
        QCOMPARE(d->cell(1, 8), QStringLiteral("7073"));
        QCOMPARE(d->CbB_SearchTxt->count(), 2);
        QCOMPARE(d->CbB_SearchTxt->itemText(1), QStringLiteral("网络"));
    }

    void numericValuesTakeOnlyTheirKeys() {
        auto d = dialog();
        d->SG_MainSelectCell(1, 2);
        d->CbB_ListTitleTextSetChange(captionIndex(*d, "fmarkmoney"));
        d->CBB_FormulaTxtChange(1);
        QTest::keyClicks(d->CbB_SearchTxt->lineEdit(), QStringLiteral("1a-2.3.4"));
        QCOMPARE(d->CbB_SearchTxt->currentText(), QStringLiteral("1-2.34"));
        d->CbB_ListTitleTextSetChange(captionIndex(*d, "iemcount"));
        d->CBB_FormulaTxtChange(1);
        QTest::keyClicks(d->CbB_SearchTxt->lineEdit(), QStringLiteral("12a-3"));
        QCOMPARE(d->CbB_SearchTxt->currentText(), QStringLiteral("123"));
        d->CbB_SearchTxt->setEditText(QString());
        d->CbB_SearchTxtExit();
        QCOMPARE(d->CbB_SearchTxt->currentText(), QStringLiteral("0"));
    }

    void openerHandsBackConditionOrNothing() {
        QString saved = QStringLiteral("1,(,城市,全等于,杭州,),结束,sCity,0");
        QString condition = QStringLiteral("old");
        dm().dispatcher().runModal = [](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("SBtn_Close"))->click();
        };
        dm().dmNormal().ShowMultiSearch(saved, QStringLiteral("客户"), AllRights, 6061, 0, condition);
        QCOMPARE(condition, QString());
        QCOMPARE(saved, QStringLiteral("1,(,城市,全等于,杭州,),结束,sCity,0"));

        dm().dispatcher().runModal = [](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("SBtn_Save"))->click();
        };
        dm().dmNormal().ShowMultiSearch(saved, QStringLiteral("客户"), AllRights, 6061, 0, condition);
        QCOMPARE(condition, QStringLiteral("((sCity LIKE '杭州')   )"));
        QCOMPARE(namesFound(condition), (QStringList{QStringLiteral("500"), QStringLiteral("O'Neil 贸易")}));
    }

    void restoredRowsAreChecked_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("message");
        QTest::newRow("money not a number") << "1,(,注册资金,大于,1-2,),结束,fmarkmoney,0"
                                            << ui::messageId(customquery::msg::MultiSearchNeedValue);
        QTest::newRow("money with a statement") << "1,(,注册资金,大于,\"1) OR (1=1\",),结束,fmarkmoney,0"
                                                << ui::messageId(customquery::msg::MultiSearchNeedValue);
        QTest::newRow("malformed date") << "1,(,录入日期,等于,2013-13-01,),结束,dDate,-1"
                                        << ui::messageId(customquery::msg::MultiSearchNeedValue);
        QTest::newRow("unknown field") << "1,(,客户单位,全等于,a,),结束,\"sName) OR (1=1\",0"
                                       << ui::messageId(customquery::msg::MultiSearchNeedField);
    }
    void restoredRowsAreChecked() {
        QFETCH(QString, saved);
        QFETCH(QString, message);
        ui::DialogRecorder boxes;
        QString condition;
        dm().dispatcher().runModal = [](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("SBtn_Save"))->click();
        };
        dm().dmNormal().ShowMultiSearch(saved, QString(), AllRights, 6061, 0, condition);
        QCOMPARE(condition, QString());
        QCOMPARE(boxes.lastId(), message);
    }

    void valuesFindTheirRecordsThroughTheList() {
        auto d = dialog();
        fillRow(*d, 1, "sName", QStringLiteral("左模糊"), QStringLiteral("'Neil 贸易"),
                QStringLiteral("结束"));
        d->SBtn_Save->click();
        QCOMPARE(namesFound(d->Condition), QStringList{QStringLiteral("O'Neil 贸易")});

        d->SBtn_New->click();
        QCOMPARE(d->SG_Main->rowCount(), 2);
        QVERIFY(d->SavedRows.isEmpty());
        fillRow(*d, 1, "sName", QStringLiteral("全等于"), QStringLiteral("50%"), QStringLiteral("结束"));
        d->SBtn_Save->click();
        QCOMPARE(namesFound(d->Condition), QStringList{QStringLiteral("50%")});
    }
};

ORDIX_TEST(TestMultiSearchDialog)
#include "test_tfmutlmultsearch.moc"
