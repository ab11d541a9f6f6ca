// Every document with product lines, new on a fresh company's database (no demo data; discount
// prices in use, as a new database has them), filled as a user fills it: a product picked whose
// prices are still 0, its quantity and price typed into the grid, 保存. The line's discount price
// follows the price typed, so neither the line nor the document is stored worth 0. A discount price
// the user set to 0 himself is asked about at the save: yes stores the price, no stores the 0,
// cancel stores nothing.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "demodocuments.h"
#include "lineframe/lineframemessages.h"
#include "lines/linetables.h"
#include "recordsweep.h"
#include "testregistry.h"
#include "testserver.h"

namespace discountpricestest {

using namespace apptest;

// The product module, whose field settings say whether discount prices are in use.
constexpr int ProductModule = 7003;

// A product as a new company enters it: no prices yet.
const QString NewProduct = QString::fromUtf8(
    "INSERT INTO qdhproductinfo (iID, sNo, sName, swarehouse, fwhnow) VALUES (1, 'CP0001', '打印机', "
    "'总仓库', 10)");

// Types into the grid's cell as the user does: the cell chosen, its editor's text replaced.
void typeIntoCell(TFramEditSelPro& frame, int row, int column, const QString& text) {
    // The page the lines are on, where the form keeps them on one of its tabs.
    for (QWidget* w = &frame; w->parentWidget(); w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
            tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    frame.SG_Main->setCurrentIndex(frame.model().index(row, column));
    QLineEdit& editor = *frame.SpEdt_SZIn;
    QVERIFY(editor.isVisible());
    editor.selectAll();
    QTest::keyClicks(&editor, text);
}

}  // namespace discountpricestest

using namespace discountpricestest;

class TestDiscountPrices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = {NewProduct};
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_user = std::make_unique<User>(*m_server, false);
        QCOMPARE(m_user->registered, QString());
        TDM& dm = m_user->fixture.dm();
        dm.LoadLoginUser(1);
        // As the login reads it from the database.
        dm.ProductLineSettings.discountPriceShown =
            dm.IsModuleFieldEnabled(QStringLiteral("fdisprice"), ProductModule);
        QVERIFY(dm.ProductLineSettings.discountPriceShown);
    }

    void cleanupTestCase() {
        m_user.reset();
        m_server.reset();
    }

    void aPriceTypedIsTheDiscountPriceLeftUntouched_data() {
        QTest::addColumn<int>("code");
        for (const Document& d : documents()) QTest::newRow(d.table) << d.code;
    }
    void aPriceTypedIsTheDiscountPriceLeftUntouched() {
        QFETCH(int, code);
        ui::DialogRecorder boxes;
        int row = -1;
        auto f = newDocument(code, 1, row);
        QVERIFY(f);
        TFramEditSelPro& frame = frameOf(*f);
        lines::LineGridModel& m = frame.model();
        typeIntoCell(frame, row, m.column(u"INUMBER"), QStringLiteral("2"));
        typeIntoCell(frame, row, m.column(u"FEACHPRICE"), QStringLiteral("5"));
        QCOMPARE(m.number(row, m.column(u"FDISPRICE")), 5.0);
        QCOMPARE(m.number(row, m.column(u"FREALTOTALPRICE")), 10.0);
        QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
        // A contract's lines go by "保存产品", once the contract is stored.
        if (isContract(code)) f->findChild<QPushButton*>(QStringLiteral("SBtn_ProSav"))->click();
        QCOMPARE(storedLine(code, f->session().id()), QStringLiteral("5/10"));
        QCOMPARE(boxes.ids().filter(QStringLiteral("lines.")), QStringList());
        // The stock-in voucher's worth, which its payments are reckoned from.
        if (code == 6071)
            QCOMPARE(m_server
                         ->sql(QStringLiteral("SELECT fMoney FROM tlInpoProMang WHERE iID=%1")
                                   .arg(f->session().id()))
                         .value(0, 0)
                         .toDouble(),
                     10.0);
    }

    // A discount price typed to 0 over a price: the save asks, and does as answered.
    void aDiscountPriceOfZeroIsAskedAboutAtTheSave_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<bool>>("answers");  // the recorder's: yes; no; cancel
        QTest::addColumn<QString>("stored");       // discount price / discounted total; empty: none
        for (const int code : {6071, 6025}) {
            const QByteArray kind = code == 6071 ? "stock-in" : "sale bill";
            QTest::newRow(QByteArray(kind + ", yes: the price").constData())
                << code << QList<bool>{true} << QStringLiteral("5/10");
            QTest::newRow(QByteArray(kind + ", no: kept at 0").constData())
                << code << QList<bool>{false, true} << QStringLiteral("0/0");
            QTest::newRow(QByteArray(kind + ", cancel: nothing").constData())
                << code << QList<bool>{false, false} << QString();
        }
    }
    void aDiscountPriceOfZeroIsAskedAboutAtTheSave() {
        QFETCH(int, code);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, stored);
        ui::DialogRecorder boxes;
        int row = -1;
        auto f = newDocument(code, 2, row);
        QVERIFY(f);
        TFramEditSelPro& frame = frameOf(*f);
        lines::LineGridModel& m = frame.model();
        typeIntoCell(frame, row, m.column(u"FEACHPRICE"), QStringLiteral("5"));
        typeIntoCell(frame, row, m.column(u"FDISPRICE"), QStringLiteral("0"));
        QCOMPARE(m.number(row, m.column(u"FDISPRICE")), 0.0);
        boxes.clear();
        for (bool a : answers) boxes.queueAnswers({a});
        QCOMPARE(f->Save(), !stored.isEmpty());
        QCOMPARE(boxes.ids().first(), ui::messageId(client::msg::LineNoDiscountPrice));
        QCOMPARE(boxes.entries().first().text.left(3), QStringLiteral("第1行"));
        if (stored.isEmpty())
            QVERIFY(f->session().id() <= 0);
        else
            QCOMPARE(storedLine(code, f->session().id()), stored);
    }

private:
    // A new document as a user opens one, its editors filled, the new product picked into its
    // lines with the quantity (its model row in `row`).
    std::unique_ptr<RecordForm> newDocument(int code, double quantity, int& row) {
        auto f = m_user->open(code, 0);
        if (!f) return nullptr;
        for (const FieldSpec& s : f->session().fields())
            if (*s.widget && f->value(QString::fromUtf8(s.column)).toString().trimmed().isEmpty())
                f->setValue(QString::fromUtf8(s.column), sample(s, code));
        row = testkit::addProductLine(frameOf(*f).model(),
                                      {QStringLiteral("CP0001"), QString::fromUtf8("打印机")}, quantity);
        return f;
    }

    // The document's one line as stored: "discount price/discounted total".
    QString storedLine(int code, qint64 id) {
        const lines::LineTable* t = lines::lineTableOf(code);
        if (!t || id <= 0) return QStringLiteral("no document");
        const Dataset line =
            m_server->sql(QStringLiteral("SELECT fdisPrice, fRealTotalPrice FROM %1 WHERE %2=%3")
                              .arg(t->name(), t->foreignKey())
                              .arg(id));
        if (line.rowCount() != 1) return QStringLiteral("%1 lines").arg(line.rowCount());
        return QString::number(line.value(0, 0).toDouble()) + u'/' +
               QString::number(line.value(0, 1).toDouble());
    }

    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<User> m_user;
};

ORDIX_TEST(TestDiscountPrices)
#include "test_discountprices.moc"
