// Every document with lines saved against a Server process held past the client's wait at its batch,
// the line to it held as a stalled network holds it (and, where asked, restarted before the next press, so
// that it no longer knows the batch): the press cannot tell whether the document was stored. The user then
// works on its lines: raises the first stored line, removes the line the held save sent new and picks another
// product. The next press finds the document as stored and keeps that work over it, named in its message, not
// yet saved; the press after stores it. Nothing is stored twice and nothing typed is dropped. A contract's
// lines are saved apart, by 保存产品.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string_view>

#include "clientfixture.h"
#include "demodocuments.h"
#include "dialogs.h"
#include "holdatnextbatch.h"
#include "lineframe/tframeditselpro.h"
#include "linegridhands.h"
#include "lines/linegridmodel.h"
#include "lines/linetables.h"
#include "query/connectionpool.h"
#include "record/recordform.h"
#include "record/recordmessages.h"
#include "serverprocess.h"
#include "testregistry.h"

namespace {

// The client's wait for an answer; the server is held past it and past the asking after it.
constexpr int Wait = 1500;

const testkit::PickedProduct SentNew{QStringLiteral("CP9006"), QStringLiteral("订书机"), 18.0, 18.0, 9.0};
const testkit::PickedProduct PickedSince{QStringLiteral("CP9002"), QStringLiteral("打印纸"), 25.0, 25.0,
                                         15.0};

}  // namespace

class TestDocumentLostSave : public QObject {
    Q_OBJECT

    // The press that saves the document's lines: 保存, or a contract's 保存产品.
    static void press(RecordForm& f, int code) {
        if (apptest::isContract(code))
            f.findChild<QPushButton*>(QStringLiteral("SBtn_ProSav"))->click();
        else
            QTest::mouseClick(f.SBtn_Save, Qt::LeftButton);
    }

private Q_SLOTS:
    void workOnTheLinesAfterALostSaveIsKeptAndStored_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("restarted");
        for (const apptest::Document& d : apptest::documents())
            QTest::addRow("%d", d.code) << d.code << false << false;
        for (int code : {6025, 6071, 7001}) QTest::addRow("%d, restarted", code) << code << false << true;
        for (int code : {6025, 6072}) QTest::addRow("%d, fixed layout", code) << code << true << false;
    }
    void workOnTheLinesAfterALostSaveIsKeptAndStored() {
        QFETCH(int, code);
        QFETCH(bool, fixed);
        QFETCH(bool, restarted);
        const apptest::Document& d =
            *std::find_if(apptest::documents().cbegin(), apptest::documents().cend(),
                          [code](const apptest::Document& x) { return x.code == code; });
        testkit::ServerProcess server({.demo = true, .fixtureSql = d.fixture});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        apptest::User user(server.port(), server.login(), fixed);
        QVERIFY2(user.registered.isEmpty(), qPrintable(user.registered));
        ConnectionPool& pool = user.fixture.dm().dmNormal().pool();
        pool.setTimeouts(5000, Wait);
        auto f = user.open(code, d.id);
        QVERIFY(f);
        TFramEditSelPro& frame = apptest::frameOf(*f);
        lines::LineGridModel& m = frame.model();
        const lines::LineTable& table = *lines::lineTableOf(code);
        const auto storedCount = [&](const QString& where) {
            return server
                .sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE %2=%3%4")
                         .arg(table.name(), table.foreignKey())
                         .arg(d.id)
                         .arg(where.isEmpty() ? QString() : QStringLiteral(" AND ") + where))
                .value(0, 0)
                .toInt();
        };
        const qint64 first = m.row(0).id;
        QVERIFY(first > 0);
        const QString firstProduct = m.value(0, m.layout().productNo).toString().trimmed();
        const auto firstQuantity = [&] {
            return server
                .sql(QStringLiteral("SELECT iNumber FROM %1 WHERE iID=%2").arg(table.name()).arg(first))
                .value(0, 0)
                .toDouble();
        };
        const double firstWas = firstQuantity();
        const int linesWere = storedCount({});
        // The memo the record form saves with its lines, typed into after the held save too.
        QWidget* memo = apptest::isContract(code) ? nullptr : f->editor(u"sMemo");

        testkit::addProductLine(m, SentNew, 1);
        ui::DialogRecorder boxes;
        {
            testkit::HoldAtNextBatch held(server, pool, 3 * Wait);
            press(*f, code);
            QCOMPARE(boxes.lastId(), ui::messageId(client::msg::RecordSaveUnsettled));
            QVERIFY(held);
            held.join();
        }
        // A new session, as the client's after the server restarted: the batch is no longer known.
        // A restarted server has run the held batch or never will; this one runs it once it goes on,
        // so the new session asks only after it has.
        if (restarted) {
            QTRY_COMPARE_WITH_TIMEOUT(storedCount(QStringLiteral("sNo='CP9006'")), 1, 20000);
            pool.setToken(server.login());
        }
        testkit::setLineQuantity(m, testkit::rowOfLine(m, first), firstWas + 7);
        const QStringList deleting = testkit::deleteLineAt(frame, m.findProduct(SentNew.no));
        QVERIFY2(m.findProduct(SentNew.no) < 0, qPrintable(deleting.join(u',')));
        testkit::addProductLine(m, PickedSince, 3);
        if (memo) {
            memo->setFocus();
            QTest::keyClicks(memo, QStringLiteral("call first"));
        }

        boxes.clear();
        press(*f, code);
        // Across a restart the save's receipt tells it stored as well.
        const QString kept = ui::messageId(client::msg::RecordSavedEarlierEditsKept);
        QVERIFY2(boxes.ids().contains(kept), qPrintable(boxes.ids().join(u',') + u' ' + boxes.lastText()));
        const QString told = boxes.entries().at(boxes.ids().lastIndexOf(kept)).text;
        for (const QString& named :
             QStringList{QStringLiteral("修改产品") + firstProduct, QStringLiteral("删除产品CP9006"),
                         QStringLiteral("新增产品CP9002")})
            QVERIFY2(told.contains(named), qPrintable(told));
        // The memo first, by its caption without the colon its label or tab shows.
        if (memo)
            QVERIFY2(told.contains(QStringLiteral("（备注")) && !told.contains(u'：'), qPrintable(told));
        // The held save stored its new line once; what was done since is shown, not yet stored.
        QCOMPARE(storedCount(QStringLiteral("sNo='CP9006'")), 1);
        QCOMPARE(storedCount(QStringLiteral("sNo='CP9002'")), 0);
        QCOMPARE(firstQuantity(), firstWas);
        QCOMPARE(m.findProduct(SentNew.no), -1);
        const int picked = m.findProduct(PickedSince.no);
        QVERIFY(picked >= 0);
        QCOMPARE(m.number(picked, m.column(u"INUMBER")), 3.0);
        QCOMPARE(m.number(testkit::rowOfLine(m, first), m.column(u"INUMBER")), firstWas + 7);
        QVERIFY(frame.hasUnsavedChanges());
        QVERIFY(apptest::isContract(code) || f->hasUnsavedChanges());

        boxes.clear();
        press(*f, code);
        QVERIFY2(!boxes.ids().contains(ui::messageId(client::msg::DocumentChanged)),
                 qPrintable(boxes.ids().join(u',')));
        QCOMPARE(storedCount(QStringLiteral("sNo='CP9006'")), 0);
        QCOMPARE(storedCount(QStringLiteral("sNo='CP9002' AND iNumber=3")), 1);
        QCOMPARE(storedCount({}), linesWere + 1);
        QCOMPARE(firstQuantity(), firstWas + 7);
        QCOMPARE(server
                     .sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE iID=%2")
                              .arg(QLatin1String(d.table))
                              .arg(d.id))
                     .value(0, 0)
                     .toInt(),
                 1);
        QVERIFY(!frame.hasUnsavedChanges());
        QVERIFY(!f->hasUnsavedChanges());
    }

    // What was typed after a held save is named in the message by the captions the user reads: a
    // figure standing in a box with its button, a name beside its "..." button.
    void workKeptIsNamedByTheCaptionsShown() {
        testkit::ServerProcess server({.demo = true});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        apptest::User user(server.port(), server.login(), false);
        ConnectionPool& pool = user.fixture.dm().dmNormal().pool();
        pool.setTimeouts(5000, Wait);
        const qint64 order =
            server.sql(QStringLiteral("SELECT Min(iID) FROM tlserforcust")).value(0, 0).toLongLong();
        auto f = user.open(6012, order);
        QVERIFY(f);
        ui::DialogRecorder boxes;
        {
            testkit::HoldAtNextBatch held(server, pool, 3 * Wait);
            QTest::mouseClick(f->SBtn_Save, Qt::LeftButton);
            QCOMPARE(boxes.lastId(), ui::messageId(client::msg::RecordSaveUnsettled));
            held.join();
        }
        for (const char16_t* column : {u"sItem02", u"fItem02", u"fSerMoney"}) {
            auto* e = f->editor<QLineEdit>(column);
            QVERIFY(e);
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, column == std::u16string_view(u"sItem02") ? QStringLiteral("visit")
                                                                          : QStringLiteral("30"));
        }
        QTest::mouseClick(f->SBtn_Save, Qt::LeftButton);
        QCOMPARE(boxes.lastId(), ui::messageId(client::msg::RecordSavedEarlierEditsKept));
        const QString told = boxes.lastText();
        for (const char* caption : {"（费用2、", "、费用、", "服务项目名称2）"})
            QVERIFY2(told.contains(QString::fromUtf8(caption)), qPrintable(told));
        for (const char* column : {"sItem02", "fItem02", "fSerMoney", "："})
            QVERIFY2(!told.contains(QString::fromUtf8(column)), qPrintable(told));
    }
};

ORDIX_TEST(TestDocumentLostSave)
#include "test_documentlostsave.moc"
