// The line tables and the product-line settings of a fresh database, through a real server: the
// login reads the seed's switches, and every line table keeps a fractional quantity.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lines/linegridmodel.h"
#include "login/tfmmylogin.h"
#include "query/tclientquery.h"
#include "testregistry.h"

class TestLineTables : public testkit::ClientServerTest {
    Q_OBJECT
private Q_SLOTS:
    void aFreshDatabaseShowsNumberDiscountPriceAndSize() {
        testkit::ClientFixture c(*server, {testkit::ClientFixture::LoggedIn::No});
        ui::DialogRecorder rec;
        TFmMyLogin w(c.dm());
        w.show();
        QVERIFY(QTest::qWaitFor([&] { return w.CbB_User->count() > 0; }, 10000));
        w.CbB_User->setCurrentIndex(w.CbB_User->findText(QStringLiteral("admin")));
        w.SpeedButton1->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const TProlitTypeRecord& p = c.dm().ProductLineSettings;
        QVERIFY(p.numberShown);
        QVERIFY(p.discountPriceShown);
        QVERIFY(p.discountPriceInUse);
        QVERIFY(p.sizeTextShown);
        for (bool off : {p.reserveShown, p.modelShown, p.colourShown, p.sizeShown, p.placeShown, p.brandShown,
                         p.batchShown, p.validityShown, p.memoShown, p.categoryShown, p.barcodeShown})
            QVERIFY(!off);

        // The sale bill's grid from those settings.
        lines::LineGridModel m(c.dm());
        m.setHost(6025);
        QList<int> shown;
        for (int i = 0; i < m.columns().size(); ++i)
            if (m.columns().at(i).shown) shown << i;
        QCOMPARE(shown, (QList<int>{6, 7, 10, 14, 18, 19, 20, 21, 22, 23}));
    }

    void aFractionalQuantityRoundTripsThroughEveryLineTable() {
        testkit::ClientFixture c(*server);
        TClientQuery q(c.dmNormal().pool());
        for (const char* table : {"tlsalchprolit", "tlbackprolit", "tlsaleprolit", "tjInpoProLit",
                                  "tjExpoProLit", "tlpriformprolit", "tjConProLit", "tjBuyConProLit"}) {
            const QString t = QString::fromLatin1(table);
            q.SQL = QStringLiteral("INSERT INTO ") + t +
                    QStringLiteral(
                        " (iID, iRowNo, iNumber, fEachPrice) VALUES (:aiID, 1, :aiNumber, :afEachPrice)");
            q.param(u"aiID") = 73;
            q.param(u"aiNumber") = 2.5;
            q.param(u"afEachPrice") = 1.23456789;
            q.ExecSQL();
            q.SQL = QStringLiteral("SELECT iNumber, fEachPrice FROM ") + t + QStringLiteral(" WHERE iID=73");
            q.Open();
            QCOMPARE(q.RecordCount(), 1);
            QVERIFY2(q.field(u"iNumber").asFloat() == 2.5, table);
            QVERIFY2(q.field(u"fEachPrice").asFloat() == 1.23456789, table);
            q.Close();
        }
    }
};

ORDIX_TEST(TestLineTables)
#include "test_linetables.moc"
