// The tab 条款 of the contract editor against a real server, offscreen: clauses kept for a new
// contract, the clause write under the rights and as one batch, dates, deleting, moving, the
// clause commands that open the clause form or the picker, and the tab's showing, which reads
// nothing over clauses not stored.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "clientfixture.h"
#include "contractclauses.h"
#include "contractmessages.h"
#include "contracts.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "jetdate.h"
#include "lines/clauselinesmodel.h"
#include "lines/linepick.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittjcon.h"
#include "tfmedittjconitems.h"

namespace {

using Form = TFmEdittjCon;
using lines::ClauseLine;
const QDateTime ClausesNow(QDate(2026, 3, 4), QTime(10, 0));
constexpr int ClausesTab = 1;

// Sales contract 61 with its clauses 41-43 (numbers 1-3), a contract category, two library clauses
// and a trigger that refuses a clause line reading "fail".
QStringList clausesFixtureSql() {
    return {
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
            "iSelIcon, fReserve1, dDate) VALUES (9101, 7001, '工程合同', '0001', '工程合同', 31, 32, "
            "0, 0)"),
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
                       "iSelIcon, fReserve1, dDate) VALUES (9201, 6888, '付款条款', '0001', '付款条款', 31, "
                       "32, 0, 0)"),
        QStringLiteral("INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
                       "sServiceCompany, shabitus, sJudge, iFk6061, iFk6066, iFk7002, iFk6063, sReserve1) "
                       "VALUES (61, '0001', '工程合同', 'HX-061', '工程合同', '东方食品', '本公司', "
                       "'进行中', '未审核', -1, -1, -1, -1, 'admin')"),
        QStringLiteral(
            "INSERT INTO tjConItemsLit (iID, iRowNo, sMemo, sName, dDate, iFK7001, sSortInfo) VALUES "
            "(41, 1, '第一条', '一', 46000, 61, 'HX-061'), (42, 2, '第二条', '二', 46000, 61, "
            "'HX-061'), (43, 3, '第三条', '三', 46000, 61, 'HX-061')"),
        QStringLiteral(
            "INSERT INTO tjConBaseItems (iID, sSortNo, sSortName, sNo, sName, sHabitus, sMemo, dDate) "
            "VALUES (1, '0001', '付款条款', 'TK-1', '预付', '使用中', '预付百分之三十', 46080), "
            "(2, '0001', '付款条款', 'TK-2', '尾款', '使用中', '验收后付清尾款', 0)"),
        QStringLiteral("CREATE TRIGGER refuse_fail_line BEFORE INSERT ON tjConItemsLit WHEN NEW.sMemo LIKE "
                       "'%fail%' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

ClauseLine clause(const QString& memo, const QString& date = QString()) {
    ClauseLine c;
    c.memo = memo;
    c.date = date;
    return c;
}

}  // namespace

class TestContractClauses : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    // What a clause form the contract opens is shown for.
    std::function<void(TFmEdittjConItems&)> m_onClauseForm;

    TDM& dm() { return m_setup->dm(); }
    Dataset sql(const QString& text) { return m_server->sql(text); }
    QVariant scalar(const QString& text) { return sql(text).value(0, 0); }
    // "id:number:text" of the contract's stored clauses in their order.
    QStringList stored(qint64 contract) {
        const Dataset d =
            sql(QStringLiteral(
                    "SELECT iID, iRowNo, sMemo FROM tjConItemsLit WHERE iFK7001=%1 ORDER BY iRowNo, iID")
                    .arg(contract));
        QStringList rows;
        for (qsizetype r = 0; r < d.rowCount(); ++r)
            rows << d.value(r, 0).toString() + u':' + d.value(r, 1).toString() + u':' +
                        d.value(r, 2).toString();
        return rows;
    }
    static QStringList shown(const ContractClauses& c) {
        QStringList rows;
        for (const ClauseLine& l : c.model->rows()) rows << QString::number(l.rowNo) + u':' + l.memo;
        return rows;
    }

    int open(qint64 recordId, const std::function<void(Form&, ContractClauses&)>& body,
             const QString& rights = testkit::AllRights) {
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            if (auto* clauseForm = qobject_cast<TFmEdittjConItems*>(&shown)) {
                if (m_onClauseForm) m_onClauseForm(*clauseForm);
                return;
            }
            auto& f = static_cast<Form&>(shown);
            f.closeStepMs = 0;
            f.show();
            f.PageContract_Edit->setCurrentIndex(ClausesTab);
            body(f, *f.Clauses);
        };
        return dm().OpenRecordEditor(0, 1, QStringLiteral("admin"), 7001, 7001, recordId, QString(), rights,
                                     0);
    }
    static void fillNewContract(Form& f) {
        f.findChild<QLineEdit*>(QStringLiteral("Edt_sConCompany"))->setText(QStringLiteral("华信经销"));
        f.findChild<QLineEdit*>(QStringLiteral("Edt_sServiceCompany"))->setText(QStringLiteral("本公司"));
        f.findChild<QLineEdit*>(QStringLiteral("Edt_sName"))->setText(QStringLiteral("新合同"));
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = clausesFixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().DataVersion = 1013;
        dm().ModuleTreeCodes = {7001, 7014};
        dm().ModuleRightsList = {testkit::AllRights, testkit::AllRights};
        dm().setClock([] { return ClausesNow; });
        contracts::registerWindows(dm().windows());
    }
    void cleanup() {
        m_onClauseForm = {};
        m_setup.reset();
        m_server.reset();
    }

    // 保留条款新增: New keeps the clauses as unwritten rows, the new contract's first save inserts
    // them as its own with new ids, and the old contract keeps its lines.
    void keptClausesBecomeTheNewContracts() {
        qint64 newContract = 0;
        QCOMPARE(open(61,
                      [&](Form& f, ContractClauses& c) {
                          QCOMPARE(shown(c), QStringList({"1:第一条", "2:第二条", "3:第三条"}));
                          QVERIFY(f.CHB_NewAndConlit->isVisible());
                          f.CHB_NewAndConlit->setChecked(true);
                          f.SBtn_NewClick();
                          QVERIFY(!f.CHB_NewAndConlit->isVisible());
                          QCOMPARE(c.model->rowCount(), 3);
                          for (const ClauseLine& l : c.model->rows()) QCOMPARE(l.id, 0);
                          fillNewContract(f);
                          QVERIFY(f.SBtn_SaveClick());
                          newContract = f.recordTag();
                          QCOMPARE(f.Lbl_SaveHit->text(), QStringLiteral("合同条款已保存"));
                          // The saved contract offers its clauses for the next one at once.
                          QVERIFY(f.CHB_NewAndConlit->isVisible());
                      }),
                 10);
        QVERIFY(newContract > 0 && newContract != 61);
        QCOMPARE(stored(61), QStringList({"41:1:第一条", "42:2:第二条", "43:3:第三条"}));
        const QStringList copies = stored(newContract);
        QCOMPARE(copies.size(), 3);
        for (const QString& row : copies) {
            QVERIFY(row.section(u':', 0, 0).toLongLong() > 0);
            QVERIFY(!QStringList({"41", "42", "43"}).contains(row.section(u':', 0, 0)));
        }
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(DISTINCT iID) FROM tjConItemsLit")).toInt(), 6);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(DISTINCT sSortInfo) FROM tjConItemsLit WHERE iFK7001=%1")
                            .arg(newContract))
                     .toInt(),
                 1);
    }

    // With the add right but not the edit right the new contract is saved and its kept clauses are
    // refused with the edit right's message.
    void keptClausesNeedTheEditRight() {
        QString rights = testkit::AllRights;
        rights[11] = u'0';
        dm().ModuleRightsList = {rights, rights};
        ui::DialogRecorder boxes;
        qint64 newContract = 0;
        open(
            61,
            [&](Form& f, ContractClauses&) {
                f.CHB_NewAndConlit->setChecked(true);
                f.SBtn_NewClick();
                fillNewContract(f);
                boxes.clear();
                QVERIFY(f.SBtn_SaveClick());
                newContract = f.recordTag();
                QVERIFY(f.Lbl_SaveHit->text() != QStringLiteral("合同条款已保存"));
            },
            rights);
        QVERIFY(newContract > 0);
        QCOMPARE(boxes.entries().size(), qsizetype(1));
        QVERIFY(boxes.lastText().contains(QStringLiteral("编辑")));
        QCOMPARE(stored(newContract), QStringList());
    }

    // The clauses go as one batch: a refused third insert writes none and says so; the retry stores
    // each clause once. Dates are stored as dates, an empty one as day 0, and read back as shown.
    void clauseWriteIsOneBatch() {
        sql(QStringLiteral("DELETE FROM tjConItemsLit"));
        ui::DialogRecorder boxes;
        open(61, [&](Form& f, ContractClauses& c) {
            c.LoadClauses(-1);
            c.model->appendClause(clause(QStringLiteral("甲"), QStringLiteral("2026-03-01")));
            c.model->appendClause(clause(QStringLiteral("乙")));
            c.model->appendClause(clause(QStringLiteral("fail")));
            f.Lbl_SaveHit->hide();
            QVERIFY(!c.SBtn_ItemsSavClick());
            QCOMPARE(boxes.lastId(), QString::fromLatin1(contracts::msg::ClauseSaveFailed.id));
            QVERIFY(f.Lbl_SaveHit->isHidden());
            for (const ClauseLine& l : c.model->rows()) QCOMPARE(l.id, 0);
            QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjConItemsLit")).toInt(), 0);

            sql(QStringLiteral("DROP TRIGGER refuse_fail_line"));
            QVERIFY(c.SBtn_ItemsSavClick());
            QCOMPARE(f.Lbl_SaveHit->text(), QStringLiteral("合同条款已保存"));
            QVERIFY(f.Lbl_SaveHit->isVisible());
            // Written rows are updated by a second save, not inserted again.
            QVERIFY(c.SBtn_ItemsSavClick());
            c.LoadClauses(61);
            QCOMPARE(c.model->row(0).date, QStringLiteral("2026-03-01"));
            QCOMPARE(c.model->row(1).date, QString());
        });
        QCOMPARE(stored(61).join(u'|').count(u':'), 6);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjConItemsLit")).toInt(), 3);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(DISTINCT sMemo) FROM tjConItemsLit")).toInt(), 3);
        // Day numbers, not date text.
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM tjConItemsLit WHERE typeof(dDate)='text'")).toInt(),
            0);
        QCOMPARE(scalar(QStringLiteral("SELECT CAST(dDate AS REAL) FROM tjConItemsLit WHERE sMemo='乙'"))
                     .toDouble(),
                 0.0);
        QCOMPARE(scalar(QStringLiteral("SELECT CAST(dDate AS REAL) FROM tjConItemsLit WHERE sMemo='甲'"))
                     .toDouble(),
                 jetdate::fromDate(QDate(2026, 3, 1)));
    }

    // Deleting clause 2 of 3 leaves numbers 1 and 3 until the tab is shown again. A stored clause
    // without the edit right stays; an unwritten one needs no right.
    void deletingClauses() {
        ui::DialogRecorder boxes;
        open(61, [&](Form& f, ContractClauses& c) {
            c.selectRow(1);
            c.SBtn_ItemsDelClick();
            QCOMPARE(shown(c), QStringList({"1:第一条", "3:第三条"}));
            f.PageContract_Edit->setCurrentIndex(0);
            f.PageContract_Edit->setCurrentIndex(ClausesTab);
            QCOMPARE(shown(c), QStringList({"1:第一条", "2:第三条"}));
        });
        QCOMPARE(stored(61), QStringList({"41:1:第一条", "43:3:第三条"}));

        QString rights = testkit::AllRights;
        rights[11] = u'0';
        open(
            61,
            [&](Form&, ContractClauses& c) {
                c.model->appendClause(clause(QStringLiteral("未写")));
                boxes.clear();
                c.selectRow(0);
                c.SBtn_ItemsDelClick();
                QCOMPARE(boxes.entries().size(), qsizetype(1));
                QVERIFY(boxes.lastText().contains(QStringLiteral("编辑")));
                QCOMPARE(c.model->rowCount(), 3);
                c.selectRow(2);
                c.SBtn_ItemsDelClick();
                QCOMPARE(shown(c), QStringList({"1:第一条", "2:第三条"}));
                c.SG_Main->setCurrentIndex({});
                boxes.clear();
                c.SBtn_ItemsDelClick();
                QCOMPARE(boxes.lastId(), QString::fromLatin1(contracts::msg::ClauseSelectToDelete.id));
            },
            rights);
        QCOMPARE(stored(61), QStringList({"41:1:第一条", "43:3:第三条"}));
    }

    // 上移 on the first clause and 下移 on the last are disabled; a moved clause is stored with the
    // number of its new place.
    void movingClauses() {
        open(61, [&](Form&, ContractClauses& c) {
            c.selectRow(0);
            QVERIFY(!c.SBtn_MovUp->isEnabled());
            QVERIFY(c.SBtn_MovDown->isEnabled());
            QCOMPARE(c.Mm_sItems->toPlainText(), QStringLiteral("第一条"));
            c.selectRow(2);
            QVERIFY(c.SBtn_MovUp->isEnabled());
            QVERIFY(!c.SBtn_MovDown->isEnabled());
            c.SBtn_MovUp->click();
            QCOMPARE(shown(c), QStringList({"1:第一条", "2:第三条", "3:第二条"}));
            QCOMPARE(c.selectedRow(), 1);
            QVERIFY(c.SBtn_ItemsSavClick());
        });
        QCOMPARE(stored(61), QStringList({"41:1:第一条", "43:2:第三条", "42:3:第二条"}));
    }

    // Two library clauses picked become rows 1 and 2 and are written at once; 修改 on a row not
    // written yet opens the clause form for a new clause.
    void importedClauses() {
        sql(QStringLiteral("DELETE FROM tjConItemsLit"));
        dm().windows().addLinePicker(picker::ProductLines, [this](TDM&, lines::LinePick& pick, QWidget*) {
            const Dataset lib = sql(QStringLiteral("SELECT * FROM tjConBaseItems ORDER BY iID"));
            lines::ClauseLinesModel picked;
            picked.setRows(pick.clauses);
            for (qsizetype r = 0; r < lib.rowCount(); ++r)
                picked.appendClause(ClauseLine::fromRow([&](QStringView f) { return lib.value(r, f); }));
            pick.clauses = picked.rows();
            return true;
        });
        qint64 editedRecord = -9, linkedTo = 0;
        open(61, [&](Form&, ContractClauses& c) {
            QCOMPARE(c.model->rowCount(), 0);
            c.SBtn_ItemsAddClick();
            QCOMPARE(shown(c), QStringList({"1:预付百分之三十", "2:验收后付清尾款"}));
            QVERIFY(c.model->row(0).id > 0);
            QCOMPARE(c.SG_Main->rowHeight(0), lines::ClauseLinesModel::RowHeight + ContractClauses::RowStep);

            c.LoadClauses(-2);
            m_onClauseForm = [&](TFmEdittjConItems& clauseForm) {
                clauseForm.show();
                editedRecord = clauseForm.recordTag();
                linkedTo = clauseForm.SalesContractId;
            };
            c.selectRow(1);
            c.SBtn_EditItemTKClick();
        });
        QCOMPARE(editedRecord, -1);
        QCOMPARE(linkedTo, 61);
        QCOMPARE(
            sql(QStringLiteral("SELECT iRowNo, sName, sNo FROM tjConItemsLit ORDER BY iRowNo")).rowCount(),
            2);
        QCOMPARE(stored(61).value(1).section(u':', 1), QStringLiteral("2:验收后付清尾款"));
    }

    // Showing the tab reads a saved contract's clauses again, but never over clauses the table does
    // not hold: the clauses kept for a new contract whose save could not write them, and clauses
    // moved and not saved, stay as the user left them until 保存 writes them.
    void showingTheTabKeepsWhatIsNotStored() {
        ui::DialogRecorder boxes;
        qint64 newContract = 0;
        open(61, [&](Form& f, ContractClauses& c) {
            f.CHB_NewAndConlit->setChecked(true);
            f.SBtn_NewClick();
            QCOMPARE(f.PageContract_Edit->currentIndex(), 0);
            fillNewContract(f);
            sql(
                QStringLiteral("CREATE TRIGGER refuse_all BEFORE INSERT ON tjConItemsLit BEGIN SELECT "
                               "RAISE(ABORT, 'refused'); END"));
            boxes.clear();
            f.SBtn_SaveClick();
            newContract = f.recordTag();
            QVERIFY(newContract > 0);
            QCOMPARE(boxes.lastId(), QString::fromLatin1(contracts::msg::ClauseSaveFailed.id));
            f.PageContract_Edit->setCurrentIndex(ClausesTab);
            QCOMPARE(shown(c), QStringList({"1:第一条", "2:第二条", "3:第三条"}));
            sql(QStringLiteral("DROP TRIGGER refuse_all"));
            c.SBtn_ItemsSav->click();
            QCOMPARE(f.Lbl_SaveHit->text(), QStringLiteral("合同条款已保存"));
            // Stored now: the next showing reads them.
            sql(QStringLiteral("UPDATE tjConItemsLit SET sMemo='第一条（改）' WHERE iFK7001=%1 AND iRowNo=1")
                    .arg(newContract));
            f.PageContract_Edit->setCurrentIndex(0);
            f.PageContract_Edit->setCurrentIndex(ClausesTab);
            QCOMPARE(shown(c), QStringList({"1:第一条（改）", "2:第二条", "3:第三条"}));
        });
        QCOMPARE(stored(newContract).size(), 3);
        QCOMPARE(stored(61), QStringList({"41:1:第一条", "42:2:第二条", "43:3:第三条"}));

        open(61, [&](Form& f, ContractClauses& c) {
            c.selectRow(2);
            c.SBtn_MovUp->click();
            f.PageContract_Edit->setCurrentIndex(0);
            f.PageContract_Edit->setCurrentIndex(ClausesTab);
            QCOMPARE(shown(c), QStringList({"1:第一条", "2:第三条", "3:第二条"}));
            QCOMPARE(stored(61), QStringList({"41:1:第一条", "42:2:第二条", "43:3:第三条"}));
            c.SBtn_ItemsSav->click();
        });
        QCOMPARE(stored(61), QStringList({"41:1:第一条", "43:2:第三条", "42:3:第二条"}));
    }
};

ORDIX_TEST(TestContractClauses)
#include "test_contractclauses.moc"
