// Two users on one stored document with lines, each from a session of his own against one server
// over the demo database, in both layouts of the line grid. Both open the document, the first
// changes one line (or deletes it) and saves, then the second changes one and saves. A save writes
// only the lines its user changed: changes of two lines both stay, and of a change of a line the
// other changed or deleted meanwhile, or a delete of a line the other changed, the later is refused
// with the one message and writes nothing. After a save its grid shows the lines as stored: the
// other's line added, changed or deleted meanwhile too.
//
// And a sale-bill line is not cut below what was shipped of it: typed below it (0 and a negative
// quantity too) the save is refused naming the line and the quantity shipped; shipped meanwhile by
// another user, the store refuses the cut. Nothing is written either way.
//
// Fixture: the demo documents below, a few made editable (a voucher pending, a contract not yet
// audited) and the two without lines in the demo given two.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "celltyping.h"
#include "clientfixture.h"
#include "clientmodules.h"
#include "demodocuments.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "linegridhands.h"
#include "lines/fixedcolumns.h"
#include "lines/linemessages.h"
#include "lines/linetables.h"
#include "lookup/categorycombo.h"
#include "record/recordform.h"
#include "record/recordmessages.h"
#include "registry/windowregistry.h"
#include "seededrandom.h"
#include "testregistry.h"
#include "testserver.h"

namespace lineconflicts {

using apptest::demoLine;
using apptest::Document;
using apptest::documents;
using apptest::frameOf;
using apptest::isContract;
using apptest::User;

int rowOf(RecordForm& f, qint64 line) {
    return testkit::rowOfLine(frameOf(f).model(), line);
}

void setQuantity(RecordForm& f, qint64 line, double quantity) {
    testkit::setLineQuantity(frameOf(f).model(), rowOf(f, line), quantity);
}

QStringList deleteLine(RecordForm& f, qint64 line) {
    return testkit::deleteLineAt(frameOf(f), rowOf(f, line));
}

// The form's save of its lines ("保存产品" for a contract, whose lines are saved apart); what was said.
QStringList save(RecordForm& f, int code) {
    ui::DialogRecorder boxes;
    if (isContract(code))
        f.findChild<QPushButton*>(QStringLiteral("SBtn_ProSav"))->click();
    else
        f.Save();
    return boxes.ids();
}

const QString Changed = ui::messageId(client::msg::DocumentChanged);

class TestDocumentLineConflicts : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

    Dataset sql(const QString& s) { return m_server->sql(s); }
    // The stored quantity of a line; -1 when it is gone.
    double quantity(const lines::LineTable& t, qint64 line) {
        const Dataset d = sql(QStringLiteral("SELECT iNumber FROM %1 WHERE iID=%2").arg(t.name()).arg(line));
        return d.rowCount() == 0 ? -1 : d.value(0, 0).toDouble();
    }
    // The document's row and its lines, to compare around a refusal.
    QString stored(const lines::LineTable& t, const QString& header, qint64 id) {
        QStringList out;
        for (const QString& s : {QStringLiteral("SELECT * FROM %1 WHERE iID=%2").arg(header).arg(id),
                                 QStringLiteral("SELECT * FROM %1 WHERE %2=%3 ORDER BY iID")
                                     .arg(t.name(), t.foreignKey())
                                     .arg(id)}) {
            const Dataset d = sql(s);
            for (int r = 0; r < d.rowCount(); ++r)
                for (int c = 0; c < int(d.columns.size()); ++c) out << d.value(r, c).toString();
        }
        return out.join(u'|');
    }

    // The document's lines as stored, in their order: id and quantity.
    QString storedLines(const lines::LineTable& t, qint64 id) {
        const Dataset d = sql(QStringLiteral("SELECT iID, iNumber FROM %1 WHERE %2=%3 ORDER BY iRowNo, iID")
                                  .arg(t.name(), t.foreignKey())
                                  .arg(id));
        QStringList out;
        for (int r = 0; r < d.rowCount(); ++r)
            out << QStringLiteral("%1x%2").arg(d.value(r, 0).toLongLong()).arg(d.value(r, 1).toDouble());
        return out.join(u',');
    }
    // The lines the form's grid shows, likewise.
    static QString shownLines(RecordForm& f) {
        const lines::LineGridModel& m = frameOf(f).model();
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.row(r).id > 0)
                out << QStringLiteral("%1x%2").arg(m.row(r).id).arg(m.number(r, m.column(u"INUMBER")));
        return out.join(u',');
    }

    // The rows of a test of every document in both layouts: its code, and the fixed layout or not.
    static void everyDocumentInBothLayouts() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("fixed");
        for (const Document& d : documents())
            for (bool fixed : {false, true})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2").arg(d.code).arg(fixed ? "fixed" : "columns")))
                    << d.code << fixed;
    }
    static const Document& document(int code) {
        return *std::find_if(documents().cbegin(), documents().cend(),
                             [code](const Document& x) { return x.code == code; });
    }
    // The document of the code, its fixture written.
    const Document& prepared(int code) {
        const Document& d = document(code);
        for (const QString& s : d.fixture) sql(s);
        return d;
    }

private Q_SLOTS:

    // A quantity typed into a line whose discounted price differs from its unit price, the cell left
    // by each key that leaves a cell: no price of any line moves, in every document of both layouts.
    void aTypedQuantityLeavesEveryPriceAsItWas_data() { everyDocumentInBothLayouts(); }
    void aTypedQuantityLeavesEveryPriceAsItWas() {
        QFETCH(int, code);
        QFETCH(bool, fixed);
        const Document& d = prepared(code);
        const lines::LineTable& table = *lines::lineTableOf(code);
        sql(QStringLiteral("UPDATE %1 SET fdisPrice=fEachPrice-7, fRealTotalPrice=iNumber*(fEachPrice-7) "
                           "WHERE %2=%3")
                .arg(table.name(), table.foreignKey())
                .arg(d.id));
        const auto prices = [](const lines::LineGridModel& m) {
            QStringList out;
            for (int r = 0; r < m.rowCount(); ++r)
                out << m.displayText(r, m.column(u"FEACHPRICE")) + u'/' +
                           m.displayText(r, m.column(u"FDISPRICE"));
            return out.join(u' ');
        };
        for (testkit::LeaveBy leave : testkit::LeavingWays) {
            User user(*m_server, fixed);
            auto f = user.open(code, d.id);
            QVERIFY(f);
            // The page that holds the lines (a contract's tab "产品") shown, as the user opens it.
            for (QWidget* w = &frameOf(*f); w && w != f.get(); w = w->parentWidget())
                if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()))
                    pages->setCurrentWidget(w);
            const lines::LineGridModel& m = frameOf(*f).model();
            const QString before = prices(m);
            QVERIFY(testkit::typeIntoCell(frameOf(*f), 0, u"INUMBER", QStringLiteral("7"), leave));
            QCOMPARE(m.number(0, m.column(u"INUMBER")), 7.0);
            QVERIFY2(
                prices(m) == before,
                qPrintable(QStringLiteral("%1: %2 -> %3").arg(testkit::nameOf(leave), before, prices(m))));
        }
    }

    void init() {
        testkit::TestServer::Options o;
        o.demo = true;
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanup() { m_server.reset(); }

    void twoUsersOnOneDocument_data() { everyDocumentInBothLayouts(); }
    void twoUsersOnOneDocument() {
        QFETCH(int, code);
        QFETCH(bool, fixed);
        const Document& d = prepared(code);
        const lines::LineTable& table = *lines::lineTableOf(code);
        const QString header = QString::fromLatin1(d.table);
        // What the first does, then the second, each to a line by its place in the document as the
        // case starts (-1: none, a line is added); each "change" raises the line by its step.
        struct Case {
            const char* name;
            const char* first;
            int firstAt;
            const char* second;
            int secondAt;
        };
        const Case cases[] = {
            {"two lines", "change", 0, "change", 1},
            {"one line", "change", 0, "change", 0},
            // The later save's grid shows the other's line added, and not the one he deleted.
            {"a line added, another changed", "add", -1, "change", 1},
            {"a line deleted, another changed", "delete", 2, "change", 0},
            {"a line deleted, then changed", "delete", 1, "change", 1},
            {"a line changed, then deleted", "change", 0, "delete", 0},
        };
        for (const Case& c : cases) {
            const QByteArray at = QByteArray(c.name) + ": ";
            const Dataset ids = sql(QStringLiteral("SELECT iID FROM %1 WHERE %2=%3 ORDER BY iRowNo, iID")
                                        .arg(table.name(), table.foreignKey())
                                        .arg(d.id));
            QVERIFY2(ids.rowCount() > std::max(c.firstAt, c.secondAt), at.constData());
            const auto lineAt = [&ids](int place) {
                return place < 0 ? 0 : ids.value(place, 0).toLongLong();
            };
            const qint64 firstLine = lineAt(c.firstAt), secondLine = lineAt(c.secondAt);
            User a(*m_server, fixed), b(*m_server, fixed);
            QVERIFY2(a.registered.isEmpty(), qPrintable(a.registered));
            auto fa = a.open(code, d.id);
            auto fb = b.open(code, d.id);
            QVERIFY(fa && fb);
            QVERIFY2(rowOf(*fb, secondLine) >= 0, at.constData());
            const double firstWas = quantity(table, firstLine), secondWas = quantity(table, secondLine);
            const auto act = [&](RecordForm& f, const char* what, qint64 line, double was,
                                 double step) -> QStringList {
                if (QByteArray(what) == "delete") return deleteLine(f, line);
                if (QByteArray(what) == "add")
                    apptest::addPaperLine(frameOf(f).model(), step);
                else
                    setQuantity(f, line, was + step);
                return save(f, code);
            };
            const QStringList firstTold = act(*fa, c.first, firstLine, firstWas, 1);
            QVERIFY2(!firstTold.contains(Changed),
                     QByteArray(at + firstTold.join(u',').toUtf8()).constData());
            const bool refused = firstLine == secondLine;
            const QString before = stored(table, header, d.id);
            const QStringList secondTold = act(*fb, c.second, secondLine, secondWas, 2);
            QVERIFY2(secondTold.contains(Changed) == refused,
                     QByteArray(at + secondTold.join(u',').toUtf8()).constData());
            if (refused) QVERIFY2(stored(table, header, d.id) == before, at.constData());
            const auto expected = [&](const char* what, double was, double step) {
                return QByteArray(what) == "delete" ? -1 : was + step;
            };
            if (firstLine > 0) QCOMPARE(quantity(table, firstLine), expected(c.first, firstWas, 1));
            if (refused) continue;
            QCOMPARE(quantity(table, secondLine), expected(c.second, secondWas, 2));
            if (QByteArray(c.second) == "change") QCOMPARE(shownLines(*fb), storedLines(table, d.id));
        }
    }

    // "删除" of a stored line deletes it at once and writes, in the same batch, the header's figures
    // the lines make from the lines left, in both layouts: a document closed without a save matches
    // its lines. The figures by an account of each document's own: a column and its sum over the
    // lines, or a column and the figure of the header it must equal.
    void aDeletedLineTakesItsHeaderFigures_data() { everyDocumentInBothLayouts(); }
    void aDeletedLineTakesItsHeaderFigures() {
        QFETCH(int, code);
        QFETCH(bool, fixed);
        const Document& d = prepared(code);
        struct Figure {
            const char* column;
            const char* figure;
            bool overLines;
        };
        const QHash<int, QList<Figure>> figures{
            {6017,
             {{"fprocount", "iNumber", true},
              {"fProMoney", "fTotalPrice", true},
              {"fRealTotalMoney", "fRealTotalPrice", true},
              {"sBigMoney", "AmountInCapitals(fRealTotalMoney)", false}}},
            {6023, {{"fcouback", "iNumber", true}, {"fsumback", "fRealTotalPrice", true}}},
            {6025,
             {{"fprocount", "iNumber", true},
              {"fProMoney", "fTotalPrice", true},
              {"fReserve1", "iNumber*fReserve1", true},
              {"fReserve2", "Round(fRealTotalMoney-fReserve1,2)", false}}},
            {6071,
             {{"fprocount", "iNumber", true},
              {"fMoney", "fRealTotalPrice", true},
              {"fReserve1", "iNumber*fReserve1", true}}},
            {6072,
             {{"fprocount", "iNumber", true},
              {"fMoney", "fRealTotalPrice", true},
              {"fReserve1", "iNumber*fReserve1", true}}},
            {6100,
             {{"fCount", "iNumber", true},
              {"fMoney", "fTotalPrice", true},
              {"fRealTotalMoney", "fRealTotalPrice", true}}},
            {7001,
             {{"fpromoney", "iNumber*fReserve1", true},
              {"fGrossprofit", "Round(fMoney-fpromoney-COALESCE(fbusinmoney,0),2)", false}}},
            {7015,
             {{"fpromoney", "fRealTotalPrice", true},
              {"fGrossprofit", "Round(fMoney+COALESCE(fbusinmoney,0),2)", false}}},
        };
        const lines::LineTable& table = *lines::lineTableOf(code);
        const QString header = QString::fromLatin1(d.table);
        const Dataset ids = sql(QStringLiteral("SELECT iID FROM %1 WHERE %2=%3 ORDER BY iRowNo, iID")
                                    .arg(table.name(), table.foreignKey())
                                    .arg(d.id));
        QVERIFY(ids.rowCount() > 1);
        User user(*m_server, fixed);
        auto f = user.open(code, d.id);
        QVERIFY(f);
        const QStringList told = deleteLine(*f, ids.value(0, 0).toLongLong());
        QVERIFY2(!told.contains(Changed), qPrintable(told.join(u',')));
        QCOMPARE(quantity(table, ids.value(0, 0).toLongLong()), -1.0);
        f.reset();
        for (const Figure& x : figures.value(code)) {
            const QString column = QString::fromLatin1(x.column);
            const QVariant stored =
                sql(QStringLiteral("SELECT %1 FROM %2 WHERE iID=%3").arg(column, header).arg(d.id))
                    .value(0, 0);
            const QVariant expected =
                x.overLines ? sql(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3=%4")
                                      .arg(QString::fromLatin1(x.figure), table.name(), table.foreignKey())
                                      .arg(d.id))
                                  .value(0, 0)
                            : sql(QStringLiteral("SELECT %1 FROM %2 WHERE iID=%3")
                                      .arg(QString::fromLatin1(x.figure), header)
                                      .arg(d.id))
                                  .value(0, 0);
            if (column.startsWith(u's'))
                QCOMPARE(stored.toString(), expected.toString());
            else
                QVERIFY2(qAbs(stored.toDouble() - expected.toDouble()) < 0.005,
                         qPrintable(QStringLiteral("%1: %2, the lines make %3")
                                        .arg(column)
                                        .arg(stored.toDouble())
                                        .arg(expected.toDouble())));
        }
    }

    // Sales contract 2 between two users: A raises the first line and saves the products (the amount
    // is stored as the stored lines' total with them), B lowers the second and saves the products,
    // or the contract too (the amount again the stored lines' total). A's save of the contract then
    // writes no amount over it: the stored amount stays the lines' total. A grid holding A's own
    // refused line change gives no amount: refused with the one message, nothing written.
    void aStaleAmountIsNotStored_data() {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("takeTotal");
        QTest::addColumn<bool>("refused");
        for (bool fixed : {false, true}) {
            const char* layout = fixed ? "fixed: " : "columns: ";
            const auto row = [layout](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(layout + QString::fromLatin1(name)));
            };
            row("nothing meanwhile") << fixed << "nothing" << true << false;
            // 保存产品 stored the amount of the lines as stored with them: A's form holds that
            // amount, and its save writes none over B's.
            row("lines and amount saved, total not taken") << fixed << "lines and amount" << false << false;
            row("lines and amount saved, total taken") << fixed << "lines and amount" << true << false;
            row("lines saved") << fixed << "lines" << true << false;
            row("own line change refused, total taken") << fixed << "same line" << true << true;
        }
    }
    void aStaleAmountIsNotStored() {
        QFETCH(bool, fixed);
        QFETCH(QString, meanwhile);
        QFETCH(bool, takeTotal);
        QFETCH(bool, refused);
        const Dataset ids =
            sql(QStringLiteral("SELECT iID, iNumber FROM tjConProLit WHERE iFK7001=2 "
                               "ORDER BY iRowNo, iID"));
        QVERIFY(ids.rowCount() > 1);
        const qint64 first = ids.value(0, 0).toLongLong(), second = ids.value(1, 0).toLongLong();
        const double firstWas = ids.value(0, 1).toDouble(), secondWas = ids.value(1, 1).toDouble();
        User a(*m_server, fixed), b(*m_server, fixed);
        auto fa = a.open(7001, 2);
        auto fb = b.open(7001, 2);
        QVERIFY(fa && fb);
        const auto header = [this] {
            return sql(QStringLiteral("SELECT fMoney, sBigMoney, fpromoney, fGrossprofit FROM tjConBaseInfo "
                                      "WHERE iID=2"))
                .rows;
        };
        if (meanwhile == u"same line") {
            setQuantity(*fb, first, firstWas + 1);
            QVERIFY(!save(*fb, 7001).contains(Changed));
            setQuantity(*fa, first, firstWas + 2);
            QVERIFY(save(*fa, 7001).contains(Changed));
        } else {
            setQuantity(*fa, first, firstWas + 2);
            QVERIFY(!save(*fa, 7001).contains(Changed));
            if (meanwhile != u"nothing") {
                setQuantity(*fb, second, secondWas - 2);
                QVERIFY(!save(*fb, 7001).contains(Changed));
            }
            if (meanwhile == u"lines and amount") {
                ui::DialogRecorder boxes;
                QVERIFY(fb->Save());
            }
        }
        const auto before = header();
        // The products tab was shown: the save asks whether to take the lines' total.
        fa->findChild<QWidget*>(QStringLiteral("Pnl_ConProductLit"))->setProperty("Tag", 1);
        ui::DialogRecorder boxes;
        boxes.queueAnswers({takeTotal});
        const bool saved = fa->Save();
        QCOMPARE(saved, !refused);
        if (refused) {
            QCOMPARE(boxes.lastId(), Changed);
            QCOMPARE(header(), before);
        }
        // The stored amount is the stored lines' total whenever a save took it from them.
        const double lines =
            sql(QStringLiteral("SELECT SUM(fRealTotalPrice) FROM tjConProLit WHERE iFK7001=2"))
                .value(0, 0)
                .toDouble();
        if (!refused || meanwhile == u"lines and amount")
            QCOMPARE(
                sql(QStringLiteral("SELECT fMoney FROM tjConBaseInfo WHERE iID=2")).value(0, 0).toDouble(),
                lines);
    }

    // The contract's row as stored against itself: the amount in words names the amount, the product
    // figure is the stored lines' and the gross figure follows the amount and it. What disagrees, or
    // empty.
    QString contractDisagrees(int code) {
        const Document& d = document(code);
        const bool sales = code == 7001;
        const lines::LineTable& t = *lines::lineTableOf(code);
        const Dataset h = sql(QStringLiteral("SELECT fMoney, sBigMoney, fpromoney, fGrossprofit, "
                                             "COALESCE(fbusinmoney,0) FROM %1 WHERE iID=%2")
                                  .arg(QLatin1String(d.table))
                                  .arg(d.id));
        const double amount = h.value(0, 0).toDouble(), product = h.value(0, 2).toDouble(),
                     gross = h.value(0, 3).toDouble(), expenses = h.value(0, 4).toDouble();
        const double lines =
            sql(QStringLiteral("SELECT Round(COALESCE(SUM(%1),0),2) FROM %2 WHERE %3=%4")
                    .arg(sales ? QStringLiteral("iNumber*fReserve1") : QStringLiteral("fRealTotalPrice"),
                         t.name(), t.foreignKey())
                    .arg(d.id))
                .value(0, 0)
                .toDouble();
        const auto differ = [](double x, double y) { return qAbs(x - y) >= 0.005; };
        QStringList out;
        if (h.value(0, 1).toString() != TDM::AmountToChineseUpper(amount))
            out << QStringLiteral("amount %1 in words %2")
                       .arg(amount, 0, 'f', 2)
                       .arg(h.value(0, 1).toString());
        if (differ(product, lines))
            out << QStringLiteral("product figure %1, lines %2").arg(product).arg(lines);
        const double follows = sales ? amount - product - expenses : amount + expenses;
        if (differ(gross, follows))
            out << QStringLiteral("gross figure %1, amount makes %2").arg(gross).arg(follows);
        return out.join(QStringLiteral("; "));
    }
    // What the form shows of the amount against what is stored: the amount and its words. What
    // differs, or empty.
    QString shownDisagrees(RecordForm& f, int code) {
        const Document& d = document(code);
        const Dataset h = sql(QStringLiteral("SELECT fMoney, sBigMoney FROM %1 WHERE iID=%2")
                                  .arg(QLatin1String(d.table))
                                  .arg(d.id));
        const QString amount = f.findChild<QLineEdit*>(QStringLiteral("Edt_fMoney"))->text();
        const QString words = f.findChild<QLineEdit*>(QStringLiteral("Edt_sBigMoney"))->text();
        if (qAbs(amount.toDouble() - h.value(0, 0).toDouble()) < 0.005 && words == h.value(0, 1).toString())
            return {};
        return QStringLiteral("shown %1 %2, stored %3 %4")
            .arg(amount, words, h.value(0, 0).toString(), h.value(0, 1).toString());
    }
    // The contract's figures made to agree with its lines before the users start: its amount their
    // total.
    void contractAgreed(int code) {
        const Document& d = prepared(code);
        const lines::LineTable& t = *lines::lineTableOf(code);
        const QString lines = QStringLiteral(" FROM %1 WHERE %2=%3)").arg(t.name(), t.foreignKey()).arg(d.id);
        sql(QStringLiteral("UPDATE %1 SET fMoney=(SELECT Round(COALESCE(SUM(fRealTotalPrice),0),2)%2, "
                           "fpromoney=(SELECT Round(COALESCE(SUM(%3),0),2)%2 WHERE iID=%4")
                .arg(QLatin1String(d.table), lines,
                     code == 7001 ? QStringLiteral("iNumber*fReserve1") : QStringLiteral("fRealTotalPrice"))
                .arg(d.id));
        sql(QStringLiteral("UPDATE %1 SET sBigMoney='%2', fGrossprofit=Round(%3,2) WHERE iID=%4")
                .arg(QLatin1String(d.table), TDM::AmountToChineseUpper(contractAmount(code)),
                     code == 7001
                         ? QStringLiteral("COALESCE(fMoney,0)-COALESCE(fpromoney,0)-COALESCE(fbusinmoney,0)")
                         : QStringLiteral("COALESCE(fMoney,0)+COALESCE(fbusinmoney,0)"))
                .arg(d.id));
    }
    double contractAmount(int code) {
        const Document& d = document(code);
        return sql(QStringLiteral("SELECT fMoney FROM %1 WHERE iID=%2").arg(QLatin1String(d.table)).arg(d.id))
            .value(0, 0)
            .toDouble();
    }
    static void bothContractsInBothLayouts() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("fixed");
        for (int code : {7001, 7015})
            for (bool fixed : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(code == 7001 ? "sales" : "purchase",
                                                                     fixed ? "fixed" : "columns")))
                    << code << fixed;
    }

    // Two users on one contract's products, sales and purchase, in both layouts: A types line 1's
    // quantity and saves the products; B, who opened before A saved, types line 2's, saves the
    // products, then the contract. The amount each 保存产品 stores is the stored lines' total, A's
    // line with B's; the amount in words and the gross figure name it, as stored and as the form that
    // saved shows them. A's save of the contract then writes back none of the figures his form read.
    void theAmountInWordsNamesTheStoredAmount_data() { bothContractsInBothLayouts(); }
    void theAmountInWordsNamesTheStoredAmount() {
        QFETCH(int, code);
        QFETCH(bool, fixed);
        contractAgreed(code);
        const Document& d = document(code);
        const lines::LineTable& t = *lines::lineTableOf(code);
        const Dataset ids = sql(QStringLiteral("SELECT iID, iNumber FROM %1 WHERE %2=%3 ORDER BY iRowNo, iID")
                                    .arg(t.name(), t.foreignKey())
                                    .arg(d.id));
        QVERIFY(ids.rowCount() > 1);
        const qint64 first = ids.value(0, 0).toLongLong(), second = ids.value(1, 0).toLongLong();
        User a(*m_server, fixed), b(*m_server, fixed);
        auto fa = a.open(code, d.id);
        auto fb = b.open(code, d.id);
        QVERIFY(fa && fb);
        const auto storedTotal = [&] {
            return sql(QStringLiteral("SELECT Round(SUM(fRealTotalPrice),2) FROM %1 WHERE %2=%3")
                           .arg(t.name(), t.foreignKey())
                           .arg(d.id))
                .value(0, 0)
                .toDouble();
        };
        setQuantity(*fa, first, ids.value(0, 1).toDouble() + 3);
        QCOMPARE(save(*fa, code), QStringList());
        QCOMPARE(contractAmount(code), storedTotal());
        QCOMPARE(contractDisagrees(code), QString());
        QCOMPARE(shownDisagrees(*fa, code), QString());

        setQuantity(*fb, second, ids.value(1, 1).toDouble() + 5);
        QCOMPARE(save(*fb, code), QStringList());
        QCOMPARE(contractAmount(code), storedTotal());
        QCOMPARE(contractDisagrees(code), QString());
        QCOMPARE(shownDisagrees(*fb, code), QString());
        {
            ui::DialogRecorder boxes;
            QVERIFY(fb->Save());
        }
        QCOMPARE(contractAmount(code), storedTotal());
        QCOMPARE(contractDisagrees(code), QString());
        QCOMPARE(shownDisagrees(*fb, code), QString());

        const Dataset before =
            sql(QStringLiteral("SELECT fMoney, sBigMoney, fGrossprofit FROM %1 WHERE iID=%2")
                    .arg(QLatin1String(d.table))
                    .arg(d.id));
        {
            ui::DialogRecorder boxes;
            QVERIFY(fa->Save());
        }
        QCOMPARE(sql(QStringLiteral("SELECT fMoney, sBigMoney, fGrossprofit FROM %1 WHERE iID=%2")
                         .arg(QLatin1String(d.table))
                         .arg(d.id))
                     .rows,
                 before.rows);
        QCOMPARE(contractDisagrees(code), QString());
        QCOMPARE(shownDisagrees(*fa, code), QString());
        // Not the amount his 保存产品 told, stored no more.
        QCOMPARE(fa->Lbl_SaveHit->text(), QStringLiteral("合同信息已保存"));
    }

    // Random work of two users on one contract, sales and purchase, in both layouts, from a seed:
    // each step one of them changes a line's quantity and saves the products, types an amount and
    // saves the contract, saves the contract (the lines' total taken or not when it is asked), or
    // opens the contract again. One refused with the message opens it again, as the message asks.
    // After every step the amount in words and the gross figure name the stored amount, and the form
    // that saved shows the stored amount with its words. A failure names the seed and the step;
    // ORDIX_CONTRACT_SEED=<n> runs that seed alone.
    void twoUsersWorkOnOneContract_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<quint64>("seed");
        bool given = false;
        const quint64 seed = qEnvironmentVariable("ORDIX_CONTRACT_SEED").toULongLong(&given);
        const QList<quint64> seeds = given ? QList<quint64>{seed} : QList<quint64>{5, 29};
        for (int code : {7001, 7015})
            for (bool fixed : {false, true})
                for (quint64 s : seeds)
                    QTest::newRow(
                        qPrintable(QStringLiteral("%1 %2 seed %3")
                                       .arg(code == 7001 ? "sales" : "purchase", fixed ? "fixed" : "columns")
                                       .arg(s)))
                        << code << fixed << s;
    }
    void twoUsersWorkOnOneContract() {
        QFETCH(int, code);
        QFETCH(bool, fixed);
        QFETCH(quint64, seed);
        constexpr int Steps = 12;
        contractAgreed(code);
        const Document& d = document(code);
        const lines::LineTable& t = *lines::lineTableOf(code);
        const Dataset ids = sql(QStringLiteral("SELECT iID FROM %1 WHERE %2=%3 ORDER BY iRowNo, iID")
                                    .arg(t.name(), t.foreignKey())
                                    .arg(d.id));
        QVERIFY(ids.rowCount() > 1);
        testkit::SeededRandom rng(seed);
        const std::unique_ptr<User> users[2] = {std::make_unique<User>(*m_server, fixed),
                                                std::make_unique<User>(*m_server, fixed)};
        std::unique_ptr<RecordForm> forms[2] = {users[0]->open(code, d.id), users[1]->open(code, d.id)};
        QStringList done;
        for (int step = 0; step < Steps; ++step) {
            const int u = rng.below(2);
            RecordForm& f = *forms[u];
            QString what;
            QStringList told;
            bool acted = true;
            // Mostly the products, now and then the contract or a fresh look.
            const int pick = rng.below(20);
            switch (pick < 10 ? 0 : pick < 13 ? 1 : pick < 17 ? 2 : 3) {
                case 0: {
                    const qint64 line = ids.value(rng.below(int(ids.rowCount())), 0).toLongLong();
                    const double quantity = 1 + rng.below(9);
                    what = QStringLiteral("%1 line %2 x%3, 保存产品").arg(u).arg(line).arg(quantity);
                    setQuantity(f, line, quantity);
                    told = save(f, code);
                    break;
                }
                case 1: {
                    const QString amount =
                        QStringLiteral("%1.%2").arg(100 + rng.below(9000)).arg(rng.below(100));
                    what = QStringLiteral("%1 amount %2, 保存").arg(u).arg(amount);
                    auto* edit = f.findChild<QLineEdit*>(QStringLiteral("Edt_fMoney"));
                    edit->selectAll();
                    QTest::keyClicks(edit, amount);
                    ui::DialogRecorder boxes;
                    boxes.defaultAnswer = false;
                    acted = f.Save();
                    told = boxes.ids();
                    break;
                }
                case 2: {
                    const bool take = rng.chance(50);
                    what = QStringLiteral("%1 保存, total %2").arg(u).arg(take ? "taken" : "not taken");
                    f.findChild<QWidget*>(QStringLiteral("Pnl_ConProductLit"))->setProperty("Tag", 1);
                    ui::DialogRecorder boxes;
                    boxes.defaultAnswer = take;
                    acted = f.Save();
                    told = boxes.ids();
                    break;
                }
                default:
                    what = QStringLiteral("%1 opens again").arg(u);
                    acted = false;
                    forms[u].reset();
                    forms[u] = users[u]->open(code, d.id);
                    break;
            }
            done << what + (told.isEmpty() ? QString() : u' ' + told.join(u','));
            const QByteArray at = QStringLiteral("seed %1, steps:\n  %2\n")
                                      .arg(seed)
                                      .arg(done.join(QStringLiteral("\n  ")))
                                      .toUtf8();
            const QString disagrees = contractDisagrees(code);
            QVERIFY2(disagrees.isEmpty(), QByteArray(at + disagrees.toUtf8()).constData());
            if (told.contains(Changed)) {
                // As the message asks: opened again.
                forms[u].reset();
                forms[u] = users[u]->open(code, d.id);
                continue;
            }
            if (!acted) continue;
            const QString shown = shownDisagrees(*forms[u], code);
            QVERIFY2(shown.isEmpty(), QByteArray(at + shown.toUtf8()).constData());
        }
    }

    // Demo sale bill 2, its first line made CP0010 机械键盘 x5 of which 3 shipped. typed: the quantity;
    // shippedMeanwhile: what another user ships of it after the form opened.
    void aLineIsNotCutBelowWhatShipped_data() {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("shippedMeanwhile");
        QTest::addColumn<QString>("told");
        QTest::addColumn<double>("unshipped");
        const QString below =
            QString::fromUtf8("第1行“CP0010 机械键盘”已出库3，数量不能少于已出库的数量，请改正后再保存。");
        for (bool fixed : {false, true}) {
            const char* layout = fixed ? "fixed: " : "columns: ";
            const auto row = [layout](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(layout + QString::fromLatin1(name)));
            };
            row("below what shipped") << fixed << 2.0 << 0.0 << below << 2.0;
            row("0") << fixed << 0.0 << 0.0 << below << 2.0;
            row("negative") << fixed << -1.0 << 0.0 << below << 2.0;
            row("down to what shipped") << fixed << 3.0 << 0.0 << QString() << 0.0;
            row("more shipped meanwhile") << fixed << 4.0 << 2.0 << Changed << 0.0;
        }
    }
    void aLineIsNotCutBelowWhatShipped() {
        QFETCH(bool, fixed);
        QFETCH(double, typed);
        QFETCH(double, shippedMeanwhile);
        QFETCH(QString, told);
        QFETCH(double, unshipped);
        sql(
            QStringLiteral("UPDATE tlsaleprolit SET iNumber=5, funProCout=2, fTotalPrice=5*fEachPrice, "
                           "fRealTotalPrice=5*fdisPrice WHERE iID=3"));
        const lines::LineTable& table = *lines::lineTableOf(6025);
        User user(*m_server, fixed);
        auto f = user.open(6025, 2);
        QVERIFY(f);
        if (shippedMeanwhile != 0)
            sql(QStringLiteral("UPDATE tlsaleprolit SET funProCout=funProCout-%1 WHERE iID=3")
                    .arg(shippedMeanwhile));
        const QString before = stored(table, QStringLiteral("tlsalebill"), 2);
        setQuantity(*f, 3, typed);
        ui::DialogRecorder boxes;
        const bool saved = f->Save();
        QCOMPARE(saved, told.isEmpty());
        if (!told.isEmpty()) {
            QCOMPARE(boxes.entries().size(), 1);
            QCOMPARE(told == Changed ? boxes.lastId() : boxes.lastText(), told);
            QCOMPARE(stored(table, QStringLiteral("tlsalebill"), 2), before);
        } else {
            QCOMPARE(quantity(table, 3), typed);
        }
        QCOMPARE(
            sql(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=3")).value(0, 0).toDouble(),
            unshipped);
    }
};

}  // namespace lineconflicts

ORDIX_TEST(lineconflicts::TestDocumentLineConflicts)
#include "test_documentlineconflicts.moc"
