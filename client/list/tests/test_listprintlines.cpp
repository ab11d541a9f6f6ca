// The texts of the list window's envelopes, export names and mail, from plain values.
#include <QTest>
#include <QUrlQuery>

#include "desktopbrowser.h"
#include "listprintlines.h"
#include "testregistry.h"

namespace {
const QString I(8, u' ');
}

class TestListPrintLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportProposalIsTheNodeOrTheUnnamedCaption() {
        QCOMPARE(listprint::exportProposal(QStringLiteral("客户单位"), QString()),
                 QStringLiteral("客户单位未命名"));
        QCOMPARE(listprint::exportProposal(QStringLiteral("客户单位"), QStringLiteral("重点/客户")),
                 QStringLiteral("重点/客户"));
    }

    void companyEnvelopeByTheListsColumns() {
        const listprint::CompanyAddress c{QStringLiteral("200001"),   QStringLiteral("上海"),
                                          QStringLiteral("上海"),     QStringLiteral("南京路1号"),
                                          QStringLiteral("华东公司"), QStringLiteral("王经理")};
        // Without the post code, city and addressee columns: the indent alone on those lines.
        QCOMPARE(
            listprint::companyEnvelope(QStringLiteral(" IID,SNAME,SADDRESS "), c),
            (QStringList{I, I, I + QStringLiteral("地址：南京路1号"), I + QStringLiteral("单位：华东公司"), I,
                         QString(), QStringLiteral("------"), QString()}));
        // Every column; the province and the city the same: "省市".
        const QStringList all = listprint::companyEnvelope(
            QStringLiteral(" IID,SNAME,SPOSTCODE,SCITY,SPROVINCE,SADDRESS,SMAINLM "), c);
        QCOMPARE(all.mid(0, 5),
                 (QStringList{I + QStringLiteral("邮编：200001"), I + QStringLiteral("省市：上海"),
                              I + QStringLiteral("地址：南京路1号"), I + QStringLiteral("单位：华东公司"),
                              I + QStringLiteral("收信人：王经理")}));
        // No address column: the caption alone; a column whose name only begins alike does not count.
        QCOMPARE(listprint::companyEnvelope(QStringLiteral(" IID,SNAME,SADDRESSX "), c).at(2),
                 I + QStringLiteral("地址："));
        QCOMPARE(listprint::companyEnvelope(QStringLiteral("*"), c).at(0),
                 I + QStringLiteral("邮编：200001"));
    }

    void cityLines_data() {
        QTest::addColumn<bool>("hasCity");
        QTest::addColumn<bool>("hasProvince");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("line");
        QTest::newRow("no city column") << false << true << "苏州"
                                        << "江苏"
                                        << "";
        QTest::newRow("city only") << true << false << "苏州"
                                   << "苏州"
                                   << "城市：苏州";
        QTest::newRow("both, different") << true << true << "苏州"
                                         << "江苏"
                                         << "城市：苏州";
        QTest::newRow("both, the same") << true << true << "北京"
                                        << "北京"
                                        << "省市：北京";
    }
    void cityLines() {
        QFETCH(bool, hasCity);
        QFETCH(bool, hasProvince);
        QFETCH(QString, city);
        QFETCH(QString, province);
        QFETCH(QString, line);
        QCOMPARE(listprint::cityLine(hasCity, hasProvince, city, province), line);
    }

    void saleBillEnvelope() {
        QCOMPARE(listprint::saleBillEnvelopeHead(QDate(2025, 3, 1), QDate(2025, 3, 31)),
                 (QStringList{I + QStringLiteral("日期从 2025-03-01 至 2025-03-31"), QString(47, u'-'),
                              QString()}));
        listprint::SaleBillAddress b{QStringLiteral("100000"),
                                     QString(),
                                     QString(),
                                     QStringLiteral("长安街"),
                                     QStringLiteral("北方公司"),
                                     QStringLiteral("李四"),
                                     12.6};
        // No city nor province: no city line; the count without decimals; a blank extra line left out.
        QCOMPARE(
            listprint::saleBillEnvelope(b, QStringLiteral("  ")),
            (QStringList{I + QStringLiteral("邮编：100000"), I + QStringLiteral("地址：长安街"),
                         I + QStringLiteral("单位：北方公司"), I + QStringLiteral("收信人：李四"),
                         I + QStringLiteral("数量：13"), QString(), QStringLiteral("------"), QString()}));
        b.city = QStringLiteral("苏州");
        b.province = QStringLiteral("江苏");
        const QStringList lines = listprint::saleBillEnvelope(b, QStringLiteral("本公司地址"));
        QCOMPARE(lines.at(1), I + QStringLiteral("城市：苏州"));
        QCOMPARE(lines.at(6), I + QStringLiteral("本公司地址"));
    }

    void saleBillStatementQuotesTheUserAndTheGrantedCategory() {
        const QString own = listprint::saleBillEnvelopeStatement(/*ownView=*/true, QStringLiteral("o'neil"),
                                                                 QStringLiteral("01'"));
        QVERIFY(own.contains(QStringLiteral(" AND (a.sEmSale='o''neil') ")));
        QVERIFY(own.contains(QStringLiteral(" AND (a.sSortNo LIKE '01''%')")));
        QVERIFY(own.contains(QStringLiteral("(a.dDate>=:aBegin) AND (a.dDate<:aEnd)")));
        QVERIFY(own.endsWith(QStringLiteral(" ORDER BY b.SPROVINCE,b.SCITY ")));
        const QString all =
            listprint::saleBillEnvelopeStatement(/*ownView=*/false, QStringLiteral("zhao"), QString());
        QVERIFY(!all.contains(QStringLiteral("sEmSale")));
        QVERIFY(!all.contains(QStringLiteral("LIKE")));
    }

    void severalAddressesMakeOneEncodedMailLink() {
        QCOMPARE(
            listprint::joinMailAddresses({QString(), QStringLiteral(" a@x.cn "), QStringLiteral("b@y.cn")}),
            QStringLiteral("a@x.cn,b@y.cn"));
        const QUrl url =
            ui::DesktopBrowser::mailto(QStringList{QStringLiteral("a@x.cn"), QString(),
                                                   QStringLiteral("b@y.cn?cc=spy@z.cn&attach=/etc/passwd")},
                                       QStringLiteral("尊敬的客户,您好！"), QStringLiteral("致礼！\rzhao"));
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        // The "?" and "&" of a stored address stay inside the address: two fields only.
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems().size(), 2);
        QCOMPARE(query.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded),
                 QStringLiteral("尊敬的客户,您好！"));
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 QStringLiteral("致礼！\rzhao"));
        QCOMPARE(url.path(QUrl::FullyDecoded),
                 QStringLiteral("a@x.cn,b@y.cn?cc=spy@z.cn&attach=/etc/passwd"));
        QVERIFY(
            !ui::DesktopBrowser::mailto(QStringList{QStringLiteral(" ")}, QString(), QString()).isValid());
        // The one-address form is as it was.
        QVERIFY(ui::DesktopBrowser::mailto(QStringLiteral("a@x.cn"), QStringLiteral("s"), QStringLiteral("b"))
                    .isValid());
    }
};

ORDIX_TEST(TestListPrintLines)
#include "test_listprintlines.moc"
