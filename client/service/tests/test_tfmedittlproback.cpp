// The returns form "退货服务" against a real server with a frozen clock (2026-03-04 10:00): the
// return's totals from its lines, the link to the dealer that opened it, the batch of header and
// lines, the flag its opener reads, "新增", and the list's delete.
//
// Fixture: dealer 21 "华信经销" (main contact "赵主任"); product P1 with 50 in stock and a sale-bill
// line of it with 4 unshipped; triggers refuse a return named "拒收" and a line named "坏".
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "lines/linegridmodel.h"
#include "lines/linepick.h"
#include "listactionmessages.h"
#include "registry/recorddelete.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "service.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlproback.h"

namespace {

using Return = TFmEdittlproback;

const QString ReturnRights = QString(25, u'1');
const QDateTime ReturnNow(QDate(2026, 3, 4), QTime(10, 0));

QStringList returnFixtureSql() {
    return {
        QStringLiteral("INSERT INTO tlsalecustom (iID, sSortNo, sSortName, sNo, sName, sMainlm) VALUES (21, "
                       "'0001', '经销商', 'D21', '华信经销', '赵主任')"),
        QStringLiteral("INSERT INTO qdhproductinfo (iID, sNo, sName, fwhnow) VALUES (1, 'P1', '空调', 50)"),
        QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sName, fExpoprocou) VALUES (3, 'XS-3', '空调', 1)"),
        QStringLiteral("INSERT INTO tlsaleprolit (iID, iFK6025, iRowNo, sNo, sName, iNumber, funProCout) "
                       "VALUES (31, 3, 1, 'P1', '空调', 5, 4)"),
        QStringLiteral("CREATE TRIGGER refuse_return BEFORE INSERT ON tlproback WHEN NEW.sName='拒收' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        QStringLiteral("CREATE TRIGGER refuse_return_line BEFORE INSERT ON tlbackprolit WHEN NEW.sName='坏' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

// Lines of the given names, quantities and unit prices into the grid.
struct ReturnLine {
    const char* no;
    const char* name;
    double quantity, price;
};
void addReturnLines(Return& f, std::initializer_list<ReturnLine> rows) {
    lines::LineGridModel& m = f.FramEditSelPro1->model();
    for (const ReturnLine& l : rows) {
        const int r = m.addProduct([&l](const QString& key) -> QVariant {
            if (key == u"SNO") return QString::fromLatin1(l.no);
            if (key == u"SNAME") return QString::fromUtf8(l.name);
            if (key == u"FEACHPRICE" || key == u"FDISPRICE") return l.price;
            return {};
        });
        m.setValue(r, m.column(u"INUMBER"), l.quantity);
        m.RecalcLineTotals(0, r);
    }
}

}  // namespace

class TestReturns : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    std::unique_ptr<ui::DialogRecorder> m_unexpectedBoxes;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    int count(const QString& table) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // Stock, the sale-bill line's unshipped quantity and the bill's shipped total.
    QList<double> bookedFigures() {
        return {scalar(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=1")).toDouble(),
                scalar(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=31")).toDouble(),
                scalar(QStringLiteral("SELECT fExpoprocou FROM tlsalebill WHERE iID=3")).toDouble()};
    }

    static RecordOpen opening(qint64 recordId = 0) {
        RecordOpen o;
        o.TableCode = o.ViewCode = Return::Module;
        o.TreeTypeId = Return::CategoryType;
        o.RecordId = recordId;
        o.Rights = ReturnRights;
        return o;
    }
    std::unique_ptr<Return> form(const RecordOpen& open = opening()) {
        auto f = std::make_unique<Return>(dm(), open);
        f->closeStepMs = 0;
        f->show();
        return f;
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += returnFixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        m_unexpectedBoxes = std::make_unique<ui::DialogRecorder>();
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().setClock([] { return ReturnNow; });
        dm().ModuleTreeCodes = {Return::Module};
        dm().ModuleRightsList = {ReturnRights};
        service::registerWindows(dm().windows());
        // The module's own way in asks for a logged-in client.
        dm().LoggedIn = true;
    }
    void cleanup() {
        m_unexpectedBoxes.reset();
        m_setup.reset();
        m_server.reset();
    }

    // From a dealer's related records: the dealer's name and contact, its link; the totals are the
    // lines', whatever the edits showed; every line carries the return; nothing is booked.
    void returnFromADealerTakesItsTotalsFromTheLines() {
        const QList<double> before = bookedFigures();
        qint64 id = 0;
        QString shown;
        QStringList boxes;
        dm().recordOpener().runForm = [&](RecordForm& rf) {
            auto& f = static_cast<Return&>(rf);
            f.closeStepMs = 0;
            f.show();
            shown = QStringList{f.Edt_sCustCom->text(), f.Edt_sCustLM->text(),
                                f.Edt_sEmagent->text(), f.Cbb_shabitus->currentText(),
                                f.Edt_sNo->text(),      f.TabSet_main->tabText(f.TabSet_main->currentIndex())}
                        .join(u'|');
            f.editor<QComboBox>(u"sName")->setEditText(QStringLiteral("质量问题"));
            f.editor<QDateEdit>(u"dproback")->setDate(QDate(2026, 3, 2));
            addReturnLines(f, {{"P1", "空调", 2, 20}, {"P2", "风扇", 3, 30}});
            f.Edt_fsumback->setText(QStringLiteral("999"));
            f.Edt_fcouback->setText(QStringLiteral("1"));
            ui::DialogRecorder recorder;
            QVERIFY(f.Save());
            boxes = recorder.ids();
            id = f.session().id();
            QCOMPARE(f.Edt_fsumback->text(), QStringLiteral("130.00"));
        };
        const int saved = dm().OpenRecordEditor(21, 1, QStringLiteral("admin"), Return::Module,
                                                Return::Module, 0, QString(), ReturnRights, 6066);
        QCOMPARE(saved, 10);
        QCOMPARE(boxes, QStringList{"return.saved"});
        QCOMPARE(shown, QStringLiteral("华信经销|赵主任|admin|已退货|TH-260304-000001|退货信息"));
        const Dataset head = m_server->sql(
            QStringLiteral("SELECT fsumback, fcouback, iFK6061, iFK6066, iFk7002, sCustCom, sCustLM, "
                           "dDate - dproback, dproback, sNo FROM tlproback WHERE iID=%1")
                .arg(id));
        QCOMPARE(head.value(0, 0).toDouble(), 130.0);
        QCOMPARE(head.value(0, 1).toDouble(), 5.0);
        QCOMPARE((QList<qint64>{head.value(0, 2).toLongLong(), head.value(0, 3).toLongLong(),
                                head.value(0, 4).toLongLong()}),
                 (QList<qint64>{-1, 21, -1}));
        QCOMPARE(head.value(0, 5).toString(), QStringLiteral("华信经销"));
        QCOMPARE(head.value(0, 6).toString(), QStringLiteral("赵主任"));
        QCOMPARE(head.value(0, 7).toDouble(), 0.0);
        const Dataset lineRows = m_server->sql(
            QStringLiteral(
                "SELECT sNo, iNumber, fRealTotalPrice, sSortInfo, sReserve2, sReserve3, funProCout, "
                "ddate, sSortName FROM tlbackprolit WHERE iFK6023=%1 ORDER BY iRowNo")
                .arg(id));
        QCOMPARE(lineRows.rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(lineRows.value(r, 3).toString(), head.value(0, 9).toString());
            QCOMPARE(lineRows.value(r, 4).toString(), QStringLiteral("华信经销"));
            QCOMPARE(lineRows.value(r, 5).toString(), QStringLiteral("admin"));
            QCOMPARE(lineRows.value(r, 6).toDouble(), 0.0);
            QCOMPARE(lineRows.value(r, 7).toDouble(), head.value(0, 8).toDouble());
            QVERIFY(!lineRows.value(r, 8).toString().isEmpty());
        }
        QCOMPARE(lineRows.value(0, 2).toDouble(), 40.0);
        QCOMPARE(lineRows.value(1, 2).toDouble(), 90.0);
        QCOMPARE(bookedFigures(), before);

        // Shown again: the lines and the totals as stored.
        dm().recordOpener().runForm = nullptr;
        auto again = form(opening(id));
        QCOMPARE(again->FramEditSelPro1->model().summaryNumber(3).value_or(0), 130.0);
        QCOMPARE(again->Edt_fsumback->text(), QStringLiteral("130.00"));
        QCOMPARE(again->dealerId(), qint64(21));
    }

    // The module's own way in (the list window's): a saved return answers 10, so the list reloads;
    // a return closed without saving answers 0.
    void openModuleReadsTheSavedFlag() {
        for (const bool save : {true, false}) {
            dm().recordOpener().runForm = [save](RecordForm& rf) {
                auto& f = static_cast<Return&>(rf);
                f.closeStepMs = 0;
                f.show();
                if (!save) return;
                ui::DialogRecorder recorder;
                QVERIFY(f.Save());
            };
            QCOMPARE(dm().OpenModule(0, 1, QStringLiteral("admin"), Return::Module, 0, QString(), QString(),
                                     0, 0, 1, 0),
                     save ? 10 : 0);
        }
        QCOMPARE(count(QStringLiteral("tlproback")), 1);
    }

    // A failed header or a failed line writes nothing of the return; it stays new, and the retry
    // writes the return and its lines once.
    void aFailedSaveWritesNothing_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("lineName");
        QTest::newRow("header refused") << "拒收"
                                        << "风扇";
        QTest::newRow("line refused") << "质量问题"
                                      << "坏";
    }
    void aFailedSaveWritesNothing() {
        QFETCH(QString, reason);
        QFETCH(QString, lineName);
        auto f = form();
        f->editor<QComboBox>(u"sName")->setEditText(reason);
        addReturnLines(*f, {{"P1", "空调", 2, 20}});
        const QByteArray name = lineName.toUtf8();
        addReturnLines(*f, {{"P2", name.constData(), 3, 30}});
        {
            ui::DialogRecorder boxes;
            QVERIFY(!f->Save());
            QCOMPARE(boxes.ids(), QStringList{"return.databaseFailed"});
        }
        QCOMPARE(count(QStringLiteral("tlproback")), 0);
        QCOMPARE(count(QStringLiteral("tlbackprolit")), 0);
        QVERIFY(f->session().id() <= 0);
        QCOMPARE(f->saveTag(), 0);

        m_server->sql(QStringLiteral("DROP TRIGGER refuse_return"));
        m_server->sql(QStringLiteral("DROP TRIGGER refuse_return_line"));
        ui::DialogRecorder boxes;
        QVERIFY(f->Save());
        QCOMPARE(count(QStringLiteral("tlproback")), 1);
        QCOMPARE(count(QStringLiteral("tlbackprolit")), 2);
        QCOMPARE(
            scalar(
                QStringLiteral("SELECT COUNT(*) FROM tlbackprolit WHERE iFK6023=%1").arg(f->session().id()))
                .toInt(),
            2);
        QCOMPARE(f->saveTag(), 10);
        // Saved again: the same return and lines, updated.
        QVERIFY(f->Save());
        QCOMPARE(count(QStringLiteral("tlproback")), 1);
        QCOMPARE(count(QStringLiteral("tlbackprolit")), 2);
    }

    // "新增" after a saved return: no link, no lines, totals 0, and the next save is another return.
    void newDropsTheLinkAndTheLines() {
        RecordOpen o = opening();
        o.LinkedIds.insert(6066, 21);
        auto f = form(o);
        addReturnLines(*f, {{"P1", "空调", 2, 20}});
        ui::DialogRecorder boxes;
        QVERIFY(f->Save());
        const qint64 first = f->session().id();
        f->NewByButton();
        QCOMPARE(f->dealerId(), qint64(-1));
        QCOMPARE(f->FramEditSelPro1->model().summaryNumber(4).value_or(0), 0.0);
        QCOMPARE(f->Edt_fsumback->text(), QStringLiteral("0"));
        QVERIFY(f->Save());
        QVERIFY(f->session().id() != first);
        QCOMPARE(scalar(QStringLiteral("SELECT iFK6066 FROM tlproback WHERE iID=%1").arg(f->session().id()))
                     .toInt(),
                 -1);
        QCOMPARE(count(QStringLiteral("tlbackprolit")), 1);
    }

    // At data version 1010 the grid runs its fixed layout: "选产品" brings the picked lines and the
    // totals follow them; the save writes them with the return, and the return shows them again.
    void fixedLayoutLines() {
        dm().ColumnLayoutMode = 0;
        QList<ReturnLine> picks{{"P1", "空调", 2, 20}, {"P2", "风扇", 3, 30}};
        dm().windows().addLinePicker(picker::FixedProductLines,
                                     [&picks](TDM&, lines::LinePick& pick, QWidget*) {
                                         if (picks.isEmpty()) return false;
                                         const ReturnLine p = picks.takeFirst();
                                         lines::LineRow row;
                                         row.cells.resize(pick.columns.size());
                                         row.cells[lines::FixedProductNoColumn] = QString::fromLatin1(p.no);
                                         row.cells[lines::FixedNameColumn] = QString::fromUtf8(p.name);
                                         row.cells[lines::FixedQuantityColumn] = p.quantity;
                                         row.cells[lines::FixedPriceColumn] = p.price;
                                         row.cells[lines::FixedDiscountPriceColumn] = p.price;
                                         pick.rows << row;
                                         return true;
                                     });
        auto f = form();
        QVERIFY(f->FramEditSelPro1->fixedLayout());
        f->FramEditSelPro1->SBtn_AddPro->click();
        QCOMPARE(f->Edt_fsumback->text(), QStringLiteral("40.00"));
        f->FramEditSelPro1->SBtn_AddPro->click();
        QCOMPARE(f->Edt_fsumback->text(), QStringLiteral("130.00"));
        QCOMPARE(f->Edt_fcouback->text(), QStringLiteral("5"));
        {
            ui::DialogRecorder boxes;
            QVERIFY(f->Save());
        }
        const qint64 id = f->session().id();
        QCOMPARE(scalar(QStringLiteral("SELECT fsumback FROM tlproback WHERE iID=%1").arg(id)).toDouble(),
                 130.0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlbackprolit WHERE iFK6023=%1").arg(id)).toInt(),
                 2);
        auto again = form(opening(id));
        QCOMPARE(again->FramEditSelPro1->model().rowCount(), 2);
        QCOMPARE(again->FramEditSelPro1->GetSummaryValue(3), QStringLiteral("130.00"));
        // Saved again unchanged: still the two lines.
        ui::DialogRecorder boxes;
        QVERIFY(again->Save());
        QCOMPARE(count(QStringLiteral("tlbackprolit")), 2);
    }

    // The list's delete: the return and its lines go in one batch, nothing else moves.
    void deleteTakesTheLinesAlong() {
        const QList<double> before = bookedFigures();
        auto f = form();
        addReturnLines(*f, {{"P1", "空调", 2, 20}, {"P2", "风扇", 3, 30}});
        {
            ui::DialogRecorder boxes;
            QVERIFY(f->Save());
        }
        const RecordDeletion record{.baseCode = Return::Module,
                                    .moduleCode = Return::Module,
                                    .table = QStringLiteral("tlproback"),
                                    .keyColumn = QStringLiteral("iID"),
                                    .recordId = f->session().id()};
        QCOMPARE(recorddelete::deleteRecord(dm().recordServices(), dm().windows(), record,
                                            list::msg::ListDeleteDbError),
                 recorddelete::Outcome::Deleted);
        QCOMPARE(count(QStringLiteral("tlproback")), 0);
        QCOMPARE(count(QStringLiteral("tlbackprolit")), 0);
        QCOMPARE(bookedFigures(), before);
    }
};

ORDIX_TEST(TestReturns)
#include "test_tfmedittlproback.moc"
