// The picker "选择" in its clause mode against a real server, opened as a contract opens it
// (TDM::EditLinesInProductPicker): the clause library by category and by text under the group's
// granted clause category, picking clauses into a copy of the contract's clauses, deleting stored
// ones, OK and "关闭"; the product mode's notice until that mode is built.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "clientfixture.h"
#include "dialogs.h"
#include "lineframe/lineframemessages.h"
#include "lines/clauselinesmodel.h"
#include "lines/linegridmodel.h"
#include "lookup/categorycombo.h"
#include "pickerlistmodel.h"
#include "pickersearch.h"
#include "products.h"
#include "query/tclientquery.h"
#include "registry/dispatchmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmcurrency.h"

namespace {

// Clause categories 000101 付款 and 000102 违约 under the seed's "0001"; four library clauses, one of them
// holding "50%" and one "500" that only an unescaped pattern would match. Sales contract 1 has the
// stored clauses 41 and 42, purchase contract 2 the clause 51; sale-bill line 41 shares an id.
QStringList clauseFixture() {
    return {
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                       "(951, 6888, '付款', '000101', '付款'), (952, 6888, '违约', '000102', '违约')"),
        QStringLiteral(
            "INSERT INTO tjConBaseItems (iID, sSortNo, sSortName, sNo, sName, sHabitus, sEmAgent, "
            "sKeyWords, sItems, dDate, sMemo) VALUES "
            "(1, '000101', '付款', 'TK-1', '付款方式', '使用中', 'admin', '付款', '说明一', 46090, "
            "'买方预付50%货款'), "
            "(2, '000101', '付款', 'TK-2', '尾款', '使用中', 'admin', '', '', 0, '尾款500元'), "
            "(3, '000102', '违约', 'TK-3', '违约责任', '使用中', 'lee', '', '', 0, '违约金'), "
            "(4, '000102', '违约', 'TK-4', '争议', '已作废', 'lee', '', '', 0, '仲裁')"),
        QStringLiteral("INSERT INTO tjConItemsLit (iID, iRowNo, sMemo, sNo, iFK7001) VALUES "
                       "(41, 1, '交货期', 'TK-9', 1), (42, 2, '验收', 'TK-8', 1)"),
        QStringLiteral("INSERT INTO tjBuyConItemsLit (iID, iRowNo, sMemo, sNo, iFK7015) VALUES "
                       "(51, 1, '包装', 'TK-7', 2)"),
        QStringLiteral("INSERT INTO tlsaleprolit (iID, iFK6025, sNo) VALUES (41, 1, 'P')"),
    };
}

lines::ClauseLine stored(qint64 id, int rowNo, const char* memo) {
    lines::ClauseLine c;
    c.id = id;
    c.rowNo = rowNo;
    c.memo = QString::fromUtf8(memo);
    return c;
}

QList<qint64> listedIds(const TFmCurrency& w) {
    QList<qint64> ids;
    for (int r = 0; r < w.listModel().rowCount(); ++r) ids << w.listModel().value(r, u"iID").toLongLong();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A click on a clause's text: the view's current cell and the click.
void clickClause(TFmCurrency& w, int row) {
    const QModelIndex at = w.clauseModel().index(row, lines::ClauseLinesModel::Memo);
    w.SG_Main->setCurrentIndex(at);
    Q_EMIT w.SG_Main->clicked(at);
}

int listRowOf(const TFmCurrency& w, qint64 id) {
    for (int r = 0; r < w.listModel().rowCount(); ++r)
        if (w.listModel().value(r, u"iID").toLongLong() == id) return r;
    return -1;
}

}  // namespace

class TestClausePicker : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    bool exists(const QString& table, int id) {
        TClientQuery q(dm().dmNormal().pool());
        q.SQL = QStringLiteral("SELECT iID FROM ") + table + QStringLiteral(" WHERE iID=:aiID");
        q.param(u"aiID") = id;
        q.Open();
        return q.RecordCount() == 1;
    }
    // Opens the clause picker as a sales (7001) or purchase (7015) contract does and runs `drive`
    // in it while it is shown; the picker's result.
    int editClauses(lines::ClauseLinesModel& clauses, int host, const QString& linesTable,
                    const std::function<void(TFmCurrency&)>& drive) {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* w = qobject_cast<TFmCurrency*>(QApplication::activeModalWidget());
            if (!w) return;
            seen = true;
            drive(*w);
            // A failed check returns early: the picker must not stay open over the test.
            if (w->isVisible()) w->reject();
        });
        const int result = dm().EditLinesInProductPicker(
            host == 7015 ? 2 : 0, 0, host, 2, 0, QStringLiteral("tjConBaseItems"), linesTable, clauses);
        if (!seen) qWarning("the picker did not open");
        return result;
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql << clauseFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        products::registerWindows(dm().windows());
        dm().WriteRegString(QStringLiteral("qdprocpscatshow"), QStringLiteral("0"));
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // A contract without clauses: the library opens by its root category, the same clause may be
    // taken twice, and the picked clauses come back as unwritten rows 4 and 5 numbered 1 and 2
    // after OK; "关闭" leaves the contract without clauses.
    void aContractWithoutClausesPicksTwo_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("close") << false;
    }
    void aContractWithoutClausesPicksTwo() {
        QFETCH(bool, ok);
        lines::ClauseLinesModel clauses;
        const int last = editClauses(clauses, 7001, QStringLiteral("tjConItemsLit"), [&](TFmCurrency& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("条款"));
            QCOMPARE(w.PC_Lines->tabText(0), QStringLiteral("已选中的条款"));
            QCOMPARE(w.Lbl_ListTitle->text(), QStringLiteral("可选合同条款列表(合同常用条款模块)"));
            for (QWidget* hidden :
                 std::initializer_list<QWidget*>{w.SBtn_AddPro, w.SBtn_EditPro, w.ChB_MultiPick,
                                                 w.ChB_LinkWarehouse, w.ChB_HisPrice, w.PC_Set})
                QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
            QCOMPARE(w.CBB_sSortName->itemText(0), QStringLiteral("0001|所有合同条款"));
            QCOMPARE(listedIds(w), (QList<qint64>{1, 2, 3, 4}));
            for (int twice = 0; twice < 2; ++twice)
                Q_EMIT w.DBGrid1->doubleClicked(w.listModel().index(listRowOf(w, 1), 0));
            QCOMPARE(w.clauseModel().rowCount(), 2);
            (ok ? w.sBtn_OK : w.SBtn_Close)->click();
        });
        if (!ok) {
            QCOMPARE(last, -1);
            QCOMPARE(clauses.rowCount(), 0);
            return;
        }
        QCOMPARE(last, 5);
        QCOMPARE(clauses.rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(clauses.row(r).id, qint64(0));
            QCOMPARE(clauses.text(r, lines::ClauseLinesModel::Seq), QString::number(r + 1));
        }
        const lines::ClauseLine& c = clauses.row(0);
        QCOMPARE((QStringList{c.memo, c.no, c.sortName, c.habitus, c.emAgent, c.date, c.name, c.keywords,
                              c.items, c.sortNo}),
                 (QStringList{QStringLiteral("买方预付50%货款"), QStringLiteral("TK-1"),
                              QStringLiteral("付款"), QStringLiteral("使用中"), QStringLiteral("admin"),
                              QStringLiteral("2026-03-09"), QStringLiteral("付款方式"),
                              QStringLiteral("付款"), QStringLiteral("说明一"), QStringLiteral("000101")}));
    }

    // A stored clause deleted in the picker leaves its contract's table at once and stays deleted
    // after "关闭", which leaves the contract's grid as it was; an unwritten one goes without a
    // question. A lines table that is no clause table deletes nothing.
    void aStoredClauseDeletedInThePickerStaysDeleted_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("linesTable");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("sales contract") << 7001 << "tjConItemsLit" << 41 << true;
        QTest::newRow("purchase contract") << 7015 << "tjBuyConItemsLit" << 51 << true;
        QTest::newRow("a table that holds no clauses") << 7001 << "tlsaleprolit" << 41 << false;
    }
    void aStoredClauseDeletedInThePickerStaysDeleted() {
        QFETCH(int, host);
        QFETCH(QString, linesTable);
        QFETCH(int, id);
        QFETCH(bool, deleted);
        lines::ClauseLinesModel clauses;
        clauses.setRows({stored(id, 1, "交货期")});
        ui::DialogRecorder recorder;
        const int last = editClauses(clauses, host, linesTable, [&](TFmCurrency& w) {
            // Nothing chosen yet.
            w.Mni_ConfirmDel->trigger();
            QCOMPARE(recorder.lastId(), messageId(client::msg::SelectRowToDelete));
            // A picked, unwritten clause goes without a question.
            Q_EMIT w.DBGrid1->doubleClicked(w.listModel().index(listRowOf(w, 3), 0));
            recorder.clear();
            clickClause(w, 1);
            w.Mni_ConfirmDel->trigger();
            QVERIFY(recorder.ids().isEmpty());
            QCOMPARE(w.clauseModel().rowCount(), 1);
            // The stored one: Cancel keeps it, OK deletes it.
            clickClause(w, 0);
            recorder.queueAnswers({false});
            w.Mni_ConfirmDel->trigger();
            QCOMPARE(w.clauseModel().rowCount(), 1);
            recorder.defaultAnswer = true;
            w.Mni_ConfirmDel->trigger();
            QCOMPARE(recorder.ids().first(), messageId(client::msg::ConfirmDelete));
            QCOMPARE(w.clauseModel().rowCount(), deleted ? 0 : 1);
            if (!deleted) QCOMPARE(recorder.lastId(), messageId(client::msg::DeleteFailed));
            w.SBtn_Close->click();
        });
        QCOMPARE(last, -1);
        QCOMPARE(clauses.rowCount(), 1);
        QCOMPARE(exists(linesTable, id), !deleted);
        // The other contract's clauses are untouched.
        QVERIFY(exists(QStringLiteral("tjConItemsLit"), 42));
    }

    // The library lists what the group's granted clause category holds: all, one category, or
    // nothing when the granted category was deleted. The text search escapes what was typed.
    void theGrantedCategoryLimitsTheLibrary_data() {
        QTest::addColumn<int>("granted");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<qint64>>("listed");
        QTest::addColumn<QList<qint64>>("found50");
        QTest::newRow("all") << 0 << QString() << QList<qint64>{1, 2, 3, 4} << QList<qint64>{1};
        QTest::newRow("one category")
            << 952 << QStringLiteral("您被授权管理[违约]") << QList<qint64>{3, 4} << QList<qint64>{};
        QTest::newRow("deleted category")
            << 999 << QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！")
            << QList<qint64>{} << QList<qint64>{};
    }
    void theGrantedCategoryLimitsTheLibrary() {
        QFETCH(int, granted);
        m_server->sql(
            QStringLiteral("UPDATE tllSysUserLicense SET iReserve2=%1 WHERE iUserGroupNo=0 AND iSerNo=7013")
                .arg(granted));
        lines::ClauseLinesModel clauses;
        editClauses(clauses, 7001, QStringLiteral("tjConItemsLit"), [&](TFmCurrency& w) {
            QFETCH(QString, caption);
            if (!caption.isEmpty()) QCOMPARE(w.Lbl_Authorised->text(), caption);
            QTEST(listedIds(w), "listed");
            w.Edt_Search->setText(QStringLiteral("50%"));
            w.SBtn_Search->click();
            QTEST(listedIds(w), "found50");
            w.SBtn_Close->click();
        });
    }

    void clauseSearchStatements() {
        products::PickerSearch s;
        s.kind = products::SearchKind::Category;
        s.text = QStringLiteral("0001");
        s.authorisedPrefix = QStringLiteral("000102");
        products::BoundStatement b = products::clauseSearchStatement(s);
        QCOMPARE(b.sql,
                 QStringLiteral("SELECT TOP 50  * FROM tjConBaseItems WHERE  (sSortNo LIKE :asSortNo ESCAPE "
                                "'\\') AND (sSortNo LIKE '000102%') ORDER BY sSortNo,iID "));
        QCOMPARE(b.params.value(0).second.toString(), QStringLiteral("0001%"));
        s.kind = products::SearchKind::Text;
        s.text = QStringLiteral("TK");
        s.exact = true;
        s.authorisedPrefix.clear();
        // A title's field orders the list; text that is no field of the library orders by code.
        s.orderField = QStringLiteral("sEmAgent");
        s.direction = QStringLiteral(" desc ");
        b = products::clauseSearchStatement(s);
        QCOMPARE(b.sql,
                 QStringLiteral("SELECT  TOP 50 * FROM tjConBaseItems WHERE  ((sNo = :asNo) or (sSortName = "
                                ":asSortName) or (sMemo = :asMemo) or (sName = :asName) or (sHabitus = "
                                ":asHabitus) or (sEmAgent = :asEmAgent) or (sItems = :asItems))  Order By "
                                "sEmAgent desc ,iID "));
        QCOMPARE(b.params.size(), 7);
        s.orderField = QStringLiteral("sEmAgent;DROP");
        QVERIFY(products::clauseSearchStatement(s).sql.endsWith(QStringLiteral(" ORDER BY sSortNo,iID ")));
    }

    // The title column gives back 89 pixels below a list of 665, takes 50 from there on; the
    // clause text 63 and 39.
    void clauseColumnsAfterAResize_data() {
        QTest::addColumn<int>("listWidth");
        QTest::addColumn<int>("title");
        QTest::addColumn<int>("text");
        QTest::newRow("narrow") << 664 << 664 - 338 + 89 << 900 - 17 - 63;
        QTest::newRow("wide") << 665 << 665 - 338 - 50 << 900 - 17 - 39;
    }
    void clauseColumnsAfterAResize() {
        QFETCH(int, listWidth);
        QTEST(products::clauseTitleWidth(listWidth, 338), "title");
        QTEST(products::clauseTextWidth(900, listWidth, 17, 0), "text");
    }

    // Product mode over lines that are not the fixed layout's shows the dispatcher's notice; so
    // does a clause request with a grid that holds no clauses.
    void otherModesShowTheNotice() {
        ui::DialogRecorder recorder;
        lines::LineGridModel products(dm());
        QCOMPARE(dm().EditLinesInProductPicker(0, 0, 6025, 0, 0, QStringLiteral("qdhproductinfo"),
                                               QStringLiteral("tlsaleprolit"), products),
                 -1);
        QCOMPARE(dm().EditLinesInProductPicker(0, 0, 7001, 2, 0, QStringLiteral("tjConBaseItems"),
                                               QStringLiteral("tjConItemsLit"), products),
                 -1);
        QCOMPARE(recorder.ids(), QStringList(2, messageId(client::msg::ModuleNotProvided)));
    }
};

ORDIX_TEST(TestClausePicker)

#include "test_clausepicker.moc"
