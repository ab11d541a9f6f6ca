// The directory service's requests and answers without a window: the encodings, the page
// arithmetic, the checks on what the service answers and its error words.
#include <QTest>

#include "directoryimport.h"
#include "directoryservice.h"
#include "testregistry.h"

using namespace directory;

class TestDirectoryService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encodings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QByteArray>("percent");
        QTest::newRow("blank and ampersand")
            << QStringLiteral("a b&c") << QByteArray("a+b%26c") << QByteArray("a%20b%26c");
        QTest::newRow("plus and equals")
            << QStringLiteral("x+y=z") << QByteArray("x%2By%3Dz") << QByteArray("x%2By%3Dz");
        QTest::newRow("chinese as utf-8")
            << QStringLiteral("广州") << QByteArray("%E5%B9%BF%E5%B7%9E") << QByteArray("%E5%B9%BF%E5%B7%9E");
        QTest::newRow("unreserved kept")
            << QStringLiteral("A-z_0.9~") << QByteArray("A-z_0.9~") << QByteArray("A-z_0.9~");
    }
    void encodings() {
        QFETCH(QString, text);
        QFETCH(QByteArray, form);
        QFETCH(QByteArray, percent);
        QCOMPARE(formEncode(text), form);
        QCOMPARE(percentEncode(text), percent);
    }

    void addressesCarryEveryValueEncoded() {
        const QUrl base(QStringLiteral("https://dir.test:8443/ServerProgram/BusinessDirectory/"));
        const SearchTerms t{QStringLiteral("u&x=1"), QStringLiteral("CompanyName"), QStringLiteral("a b&c"),
                            QStringLiteral("广东省"), QStringLiteral("全部")};
        QCOMPARE(
            searchUrl(base, t, QStringLiteral("100")).toEncoded(),
            QByteArray("https://dir.test:8443/ServerProgram/BusinessDirectory/Search.php?u=u%26x%3D1"
                       "&f=CompanyName&k=a+b%26c&p=%E5%B9%BF%E4%B8%9C%E7%9C%81&c=%E5%85%A8%E9%83%A8&rt=100"));
        QCOMPARE(
            pageUrl(base, t, 2, {QStringLiteral("7"), QStringLiteral("8&9")}, QStringLiteral("100"))
                .toEncoded(),
            QByteArray("https://dir.test:8443/ServerProgram/BusinessDirectory/PageNotZip.php?u=u%26x%3D1"
                       "&f=CompanyName&k=a+b%26c&p=%E5%B9%BF%E4%B8%9C%E7%9C%81&c=%E5%85%A8%E9%83%A8&page=2"
                       "&dataId=7,8%269&rt=100"));
        QCOMPARE(regionsUrl(base).toEncoded(),
                 QByteArray("https://dir.test:8443/ServerProgram/BusinessDirectory/Local.php"));
    }

    void stampIsTheLocalClockReadAsSeconds() {
        const QDateTime local(QDate(1970, 1, 2), QTime(0, 0, 5));
        QCOMPARE(requestStamp(local), QStringLiteral("86405"));
    }

    void pages_data() {
        QTest::addColumn<int>("ids");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("pages");
        QTest::newRow("first of 45") << 45 << 20 << 1
                                     << QStringList{QStringLiteral("1"), QStringLiteral("20")} << 3;
        QTest::newRow("last page holds the last 5")
            << 45 << 20 << 3 << QStringList{QStringLiteral("41"), QStringLiteral("45")} << 3;
        QTest::newRow("past the last gives the last id")
            << 45 << 20 << 7 << QStringList{QStringLiteral("45"), QStringLiteral("45")} << 3;
        QTest::newRow("exactly full")
            << 40 << 20 << 2 << QStringList{QStringLiteral("21"), QStringLiteral("40")} << 2;
        QTest::newRow("none") << 0 << 20 << 1 << QStringList() << 0;
    }
    void pages() {
        QFETCH(int, ids);
        QFETCH(int, perPage);
        QFETCH(int, page);
        QFETCH(QStringList, expected);
        QFETCH(int, pages);
        QStringList all;
        for (int i = 1; i <= ids; ++i) all.append(QString::number(i));
        const QStringList got = pageIds(all, perPage, page);
        if (expected.isEmpty()) {
            QVERIFY(got.isEmpty());
        } else {
            QCOMPARE(got.first(), expected.first());
            QCOMPARE(got.last(), expected.last());
            QCOMPARE(got.size(), expected.last().toInt() - expected.first().toInt() + 1);
        }
        QCOMPARE(pageCount(ids, perPage), pages);
    }

    void searchAnswers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("total");
        QTest::newRow("number") << QByteArray(R"({"msg":"Success","cacheid":"a,b","total":2})") << true
                                << qint64(2);
        QTest::newRow("numeric text")
            << QByteArray(R"({"msg":"Success","cacheid":"a,b","total":" 2 "})") << true << qint64(2);
        QTest::newRow("text") << QByteArray(R"({"msg":"Success","cacheid":"a","total":"many"})") << false
                              << qint64(0);
        QTest::newRow("missing") << QByteArray(R"({"msg":"Success","cacheid":"a"})") << false << qint64(0);
        QTest::newRow("fraction") << QByteArray(R"({"msg":"Success","total":1.5})") << false << qint64(0);
        QTest::newRow("negative") << QByteArray(R"({"msg":"Success","total":-3})") << false << qint64(0);
        QTest::newRow("no json") << QByteArray("<html>busy</html>") << false << qint64(0);
        QTest::newRow("an array") << QByteArray("[1,2]") << false << qint64(0);
        QTest::newRow("failed search keeps its msg") << QByteArray(R"({"msg":"Fail"})") << true << qint64(0);
    }
    void searchAnswers() {
        QFETCH(QByteArray, body);
        QFETCH(bool, readable);
        QFETCH(qint64, total);
        const auto a = parseSearch(body);
        QCOMPARE(a.has_value(), readable);
        if (a) QCOMPARE(a->total, total);
    }

    void pageAnswersHoldNoMoreRowsThanAsked() {
        const QByteArray two =
            R"({"msg":"Success","data":[{"companyname":"甲","employees":50,"registered":2008},
                                  {"companyname":"乙"}]})";
        const auto a = parsePage(two, 2);
        QVERIFY(a.has_value());
        QCOMPARE(a->rows.size(), 2);
        QCOMPARE(a->rows[0].employees, QStringLiteral("50"));
        QCOMPARE(a->rows[0].registered, QStringLiteral("2008"));
        QVERIFY(!parsePage(two, 1).has_value());
        QVERIFY(!parsePage(R"({"msg":"Success","data":"x"})", 5).has_value());
    }

    void errorWords_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("regions");
        QTest::newRow("database") << QByteArray("Database connect error")
                                  << QStringLiteral("dir.word.database")
                                  << QStringLiteral("dir.word.database")
                                  << QStringLiteral("dir.regionsDatabase");
        QTest::newRow("user") << QByteArray("UserName Empty") << QStringLiteral("dir.word.userEmpty")
                              << QStringLiteral("dir.word.userEmptyPage") << QStringLiteral("");
        QTest::newRow("field") << QByteArray("Field Empty") << QStringLiteral("dir.word.fieldEmpty")
                               << QStringLiteral("dir.word.fieldEmpty") << QStringLiteral("");
        QTest::newRow("keyword") << QByteArray("Keyword Empty") << QStringLiteral("dir.word.keywordEmpty")
                                 << QStringLiteral("dir.word.keywordEmpty") << QStringLiteral("");
        QTest::newRow("province") << QByteArray("Province Empty") << QStringLiteral("dir.word.provinceEmpty")
                                  << QStringLiteral("dir.word.provinceEmpty") << QStringLiteral("");
        QTest::newRow("city") << QByteArray("City Empty") << QStringLiteral("dir.word.cityEmpty")
                              << QStringLiteral("dir.word.cityEmpty") << QStringLiteral("");
        QTest::newRow("uid") << QByteArray("Not Find UID\r\n") << QStringLiteral("dir.word.noUid")
                             << QStringLiteral("dir.word.noUid") << QStringLiteral("");
        QTest::newRow("page") << QByteArray("Page Empty") << QStringLiteral("dir.word.pageEmpty")
                              << QStringLiteral("dir.word.pageEmpty") << QStringLiteral("");
        QTest::newRow("overflow") << QByteArray("Page Overflow") << QStringLiteral("dir.word.pageOverflow")
                                  << QStringLiteral("dir.word.pageOverflow") << QStringLiteral("");
        QTest::newRow("no word") << QByteArray("Success") << QStringLiteral("") << QStringLiteral("")
                                 << QStringLiteral("");
    }
    void errorWords() {
        QFETCH(QByteArray, word);
        QFETCH(QString, search);
        QFETCH(QString, page);
        QFETCH(QString, regions);
        const auto id = [&](RequestKind k) {
            const ui::MessageText* m = errorWordMessage(k, word);
            return m ? QString::fromLatin1(m->id) : QString();
        };
        QCOMPARE(id(RequestKind::Search), search);
        QCOMPARE(id(RequestKind::Page), page);
        QCOMPARE(id(RequestKind::Regions), regions);
    }

    void mappingPieces() {
        Company c;
        c.contact = QStringLiteral("王五");
        c.job = QStringLiteral("  ");
        QCOMPARE(DirectoryImport::mainContact(c), QStringLiteral("王五"));
        c.job = QStringLiteral("经理");
        QCOMPARE(DirectoryImport::mainContact(c), QStringLiteral("王五经理"));
        QCOMPARE(DirectoryImport::employees(QStringLiteral("50-100")), 0);
        QCOMPARE(DirectoryImport::employees(QStringLiteral(" 75 ")), 75);
        QCOMPARE(DirectoryImport::employees(QString()), 0);
        ImportTarget t;
        t.loginUser = QStringLiteral("admin");
        QCOMPARE(DirectoryImport::people(t), QStringLiteral("admin"));
        t.salesperson = QStringLiteral("zhang");
        QCOMPARE(DirectoryImport::people(t), QStringLiteral("zhang"));
        t.pool = true;
        QCOMPARE(DirectoryImport::people(t), QStringLiteral("团队共享"));
    }
};

ORDIX_TEST(TestDirectoryService)
#include "test_directoryservice.moc"
