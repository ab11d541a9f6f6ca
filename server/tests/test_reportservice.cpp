// The report service through a real server: pages broken by the template's bands with every row
// once, the heading object, staff-badge backgrounds, the answers without a report, errors that come
// back as errors, names kept inside the template folder, the page limit, and the template the
// server ships.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QtConcurrent>

#include "reportpages.h"
#include "reportservice.h"
#include "reporttemplate.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "testserver.h"
#include "thrownclass.h"
#include "wireclient.h"

using testkit::thrownClass;

namespace {

// 25 rows "行001" ... "行025".
QStringList rowsFixture() {
    return {QStringLiteral(
                "CREATE TABLE tlreportrows (iID INTEGER PRIMARY KEY, sName TEXT, fAmount REAL, dDate DATE)"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25) "
                           "INSERT INTO tlreportrows SELECT i, printf('行%03d', i), i * 1.5, 46000 FROM n")};
}

QString rowName(int i) {
    return QStringLiteral("行%1").arg(i, 3, 10, QLatin1Char('0'));
}

QString firstRows(int n) {
    return QStringLiteral("SELECT iID, sName, fAmount, dDate FROM tlreportrows WHERE iID<=%1 ORDER BY iID")
        .arg(n);
}

// A list whose page holds exactly `perPage` detail rows of 10 mm: 10 mm margins, a 20 mm page
// header (with the heading object when asked), an 8 mm column header and an 8 mm footer, and 5 mm
// to spare.
QByteArray listTemplate(int perPage, bool heading = true) {
    const int height = 20 + 20 + 8 + 8 + 10 * perPage + 5;
    QByteArray t = "ordix-report 1\npage 150 " + QByteArray::number(height) + "\nmargins 10 10 10 10\n";
    t += "band pageheader 20\n";
    if (heading) t += "text MM_companyName 0 0 130 12 \"公司\" align=center size=14 bold\n";
    t += "text Caption 0 12 130 8 \"清单\" align=center\n";
    t += "band header 8\ntext HName 0 0 60 8 \"名称\" frame\ntext HAmount 60 0 40 8 \"金额\" frame\n";
    t += "band detail 10\nfield FName 0 0 60 10 sName frame\nfield FAmount 60 0 40 10 fAmount decimals=2 "
         "frame\n"
         "field FDate 100 0 30 10 dDate\n";
    t += "band footer 8\ntext PageNo 0 0 130 8 \"Page [Page] of [Pages]\" align=center\n";
    return t;
}

class ReportServer {
public:
    explicit ReportServer(testkit::TestServer::Options options = {}) : server(withRows(std::move(options))) {}
    bool start() { return server.start(); }

    void writeTemplate(const QString& name, const QByteArray& text) {
        write(QStringLiteral("myreport2/ywdj/") + name, text);
    }
    void write(const QString& relative, const QByteArray& bytes) {
        const QString path = QDir(server.dataFolder()).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The answer's bytes; throws the error answer.
    QByteArray call(const QString& statement, const QVariantList& args) {
        if (!m_client) m_client = server.client();
        return m_client->call(WireRequest::report(statement, args)).value.toByteArray();
    }
    std::optional<PreparedReport> report(const QString& statement, const QString& name,
                                         const QString& heading = QStringLiteral("星河贸易有限公司")) {
        return PreparedReport::decode(
            call(statement, {QStringLiteral("QDRD"), name, heading, 0, 0, 0, 0, 0}));
    }

    testkit::TestServer server;

private:
    static testkit::TestServer::Options withRows(testkit::TestServer::Options o) {
        o.fixtureSql += rowsFixture();
        return o;
    }
    std::unique_ptr<WireClient> m_client;
};

}  // namespace

class TestReportService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesHoldEveryRowOnceUnderTheHeading_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("perPage");
        QTest::newRow("no rows: one page") << 0 << 3;
        QTest::newRow("one row") << 1 << 3;
        QTest::newRow("pages just full") << 9 << 3;
        QTest::newRow("one row over") << 10 << 3;
        QTest::newRow("one page") << 25 << 30;
        QTest::newRow("one row a page") << 4 << 1;
    }
    void pagesHoldEveryRowOnceUnderTheHeading() {
        if (!reportpages::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(int, rows);
        QFETCH(int, perPage);
        ReportServer s;
        QVERIFY2(s.start(), qPrintable(s.server.error()));
        s.writeTemplate(QStringLiteral("List.frf"), listTemplate(perPage));

        // The name is matched ignoring case, as the clients always sent it.
        const std::optional<PreparedReport> r = s.report(firstRows(rows), QStringLiteral("list.FRF"));
        QVERIFY(r);
        const int pages = qMax(1, (rows + perPage - 1) / perPage);
        QCOMPARE(r->pages.size(), pages);
        QCOMPARE(r->title, QStringLiteral("打印"));
        QCOMPARE(r->pageSizeMm, QSizeF(150, 61 + 10 * perPage));

        const QStringList text = reportpages::pdfPages(*r);
        QCOMPARE(text.size(), pages);
        const QString all = text.join(u'\f');
        for (const QString& page : text)
            QVERIFY2(page.contains(QStringLiteral("星河贸易有限公司")), qPrintable(page));
        for (int i = 1; i <= rows; ++i) {
            QCOMPARE(all.count(rowName(i)), 1);
            const QString& page = text[(i - 1) / perPage];
            QVERIFY2(page.indexOf(QStringLiteral("星河贸易有限公司")) < page.indexOf(rowName(i)),
                     qPrintable(page));
        }
        QCOMPARE(all.count(rowName(rows + 1)), 0);
        QVERIFY2(text.first().contains(QStringLiteral("Page 1 of %1").arg(pages)), qPrintable(text.first()));
        QVERIFY(text.last().contains(QStringLiteral("Page %1 of %1").arg(pages)));
        if (rows > 0) {
            QVERIFY(text.first().contains(QStringLiteral("1.50")));        // decimals=2
            QVERIFY(text.first().contains(QStringLiteral("2025-12-09")));  // day number 46000
        }
    }

    void headingOnlyWhereTheTemplateHasIt() {
        if (!reportpages::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        ReportServer s;
        QVERIFY2(s.start(), qPrintable(s.server.error()));
        s.writeTemplate(QStringLiteral("plain.frf"), listTemplate(5, false));
        const std::optional<PreparedReport> r = s.report(firstRows(3), QStringLiteral("plain.frf"));
        QVERIFY(r);
        const QString text = reportpages::pdfPages(*r).join(u'\f');
        QVERIFY(!text.contains(QStringLiteral("星河贸易有限公司")));
        QVERIFY(text.contains(QStringLiteral("清单")));
        QVERIFY(text.contains(rowName(3)));
    }

    void badgeTemplatesTakeTheirBackground() {
        ReportServer s;
        QVERIFY2(s.start(), qPrintable(s.server.error()));
        const QByteArray badge =
            "ordix-report 1\npage 90 60\nmargins 0 0 0 0\nband title 60\n"
            "picture Pbk_105 10 10 40 30\ntext MM_companyName 0 50 90 8 \"公司\" align=center\n";
        s.writeTemplate(QStringLiteral("人员档案工作证样式01.frf"), badge);
        s.writeTemplate(QStringLiteral("人员档案工作证样式05.frf"), badge);  // not one of the four
        const QString statement = firstRows(1);
        auto centre = [&](const QString& name) {
            const std::optional<PreparedReport> r = s.report(statement, name);
            return r ? reportpages::image(*r, 0).pixelColor(30 * 4, 25 * 4) : QColor();
        };
        QCOMPARE(centre(QStringLiteral("人员档案工作证样式01.frf")), QColor(Qt::white));  // no picture yet

        QImage red(200, 150, QImage::Format_RGB32);
        red.fill(QColor(220, 20, 20));
        QByteArray jpg;
        QBuffer out(&jpg);
        out.open(QIODevice::WriteOnly);
        QVERIFY(red.save(&out, "JPG"));
        s.write(QStringLiteral("myreport/人员档案工作证样式01背景.jpg"), jpg);
        s.write(QStringLiteral("myreport/人员档案工作证样式05背景.jpg"), jpg);

        const QColor c = centre(QStringLiteral("人员档案工作证样式01.frf"));
        QVERIFY2(c.red() > 180 && c.green() < 60 && c.blue() < 60, qPrintable(c.name()));
        // Outside the picture object the page stays white.
        const std::optional<PreparedReport> r =
            s.report(statement, QStringLiteral("人员档案工作证样式01.frf"));
        QCOMPARE(reportpages::image(*r, 0).pixelColor(5 * 4, 5 * 4), QColor(Qt::white));
        QCOMPARE(centre(QStringLiteral("人员档案工作证样式05.frf")), QColor(Qt::white));
    }

    void answersWithoutAReport_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("code one letter off") << QStringLiteral("QDRA") << QStringLiteral("List.frf");
        QTest::newRow("code in lower case") << QStringLiteral("qdrd") << QStringLiteral("List.frf");
        QTest::newRow("no such template") << QStringLiteral("QDRD") << QStringLiteral("缺少.frf");
        QTest::newRow("no template name") << QStringLiteral("QDRD") << QString();
        // A wrong code answers before the name is looked at.
        QTest::newRow("wrong code, bad name") << QStringLiteral("QDRX") << QStringLiteral("../List.frf");
    }
    void answersWithoutAReport() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        ReportServer s;
        QVERIFY2(s.start(), qPrintable(s.server.error()));
        s.writeTemplate(QStringLiteral("List.frf"), listTemplate(3));
        QByteArray bytes = "x";
        QCOMPARE(thrownClass([&] {
                     bytes = s.call(firstRows(2), {code, name, QString()});
                 }),
                 WireError::Class(0));
        QVERIFY(bytes.isEmpty());
    }

    void failuresComeBackAsErrors_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<int>("errorClass");
        QTest::addColumn<QString>("says");
        const QByteArray good = listTemplate(3);
        QTest::newRow("unknown column") << QStringLiteral("SELECT sNothing FROM tlreportrows") << good
                                        << int(WireError::Class::Sql) << QStringLiteral("sNothing");
        QTest::newRow("no statement") << QString() << good << int(WireError::Class::Sql) << QString();
        QTest::newRow("a write") << QStringLiteral("DELETE FROM tlreportrows") << good
                                 << int(WireError::Class::Sql) << QStringLiteral("SELECT");
        QTest::newRow("server-only table") << QStringLiteral("SELECT * FROM tllSession") << good
                                           << int(WireError::Class::Refused) << QString();
        QByteArray damaged = good;
        damaged.replace("band header 8", "band heder 8");
        QTest::newRow("damaged template")
            << firstRows(3) << damaged << int(WireError::Class::File) << QStringLiteral("line 7");
        QTest::newRow("not a template") << firstRows(3) << QByteArray("\x01\x02FRF\0binary", 12)
                                        << int(WireError::Class::File) << QStringLiteral("not a text file");
        QTest::newRow("field without its column")
            << QStringLiteral("SELECT iID, sName FROM tlreportrows") << good << int(WireError::Class::File)
            << QStringLiteral("line 12: the statement's rows have no column \"fAmount\"");
    }
    void failuresComeBackAsErrors() {
        QFETCH(QString, statement);
        QFETCH(QByteArray, layout);
        QFETCH(int, errorClass);
        QFETCH(QString, says);
        ReportServer s;
        QVERIFY2(s.start(), qPrintable(s.server.error()));
        s.writeTemplate(QStringLiteral("t.frf"), layout);
        QString message;
        QCOMPARE(int(thrownClass([&] { s.report(statement, QStringLiteral("t.frf")); }, &message)),
                 errorClass);
        QVERIFY2(message.contains(says), qPrintable(message));
        // Nothing was written, and the connection serves the next request.
        QCOMPARE(s.server.sql(QStringLiteral("SELECT COUNT(*) FROM tlreportrows")).value(0, 0).toInt(), 25);
        s.writeTemplate(QStringLiteral("t.frf"), listTemplate(3));
        QVERIFY(s.report(firstRows(2), QStringLiteral("t.frf")));
    }

    void namesStayInsideTheTemplateFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << QStringLiteral("../outside.frf");
        QTest::newRow("dots inside") << QStringLiteral("a..frf");
        QTest::newRow("slash") << QStringLiteral("sub/inner.frf");
        QTest::newRow("backslash") << QStringLiteral("sub\\inner.frf");
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd");
        QTest::newRow("drive") << QStringLiteral("C:outside.frf");
        QTest::newRow("control character") << QStringLiteral("List\n.frf");
    }
    void namesStayInsideTheTemplateFolder() {
        QFETCH(QString, name);
        ReportServer s;
        QVERIFY2(s.start(), qPrintable(s.server.error()));
        s.write(QStringLiteral("myreport2/outside.frf"), listTemplate(3));
        s.writeTemplate(QStringLiteral("sub/inner.frf"), listTemplate(3));
        QString message;
        QCOMPARE(thrownClass([&] { s.report(firstRows(2), name); }, &message), WireError::Class::BadRequest);
        QVERIFY2(message.contains(QStringLiteral("refused")), qPrintable(message));
    }

    void reportsPastThePageLimitAreRefused() {
        ReportServer s;
        s.write(QStringLiteral("Settings.ini"), "ReportMaxPages=2\r\n");
        QVERIFY2(s.start(), qPrintable(s.server.error()));
        s.writeTemplate(QStringLiteral("List.frf"), listTemplate(3));
        QCOMPARE(s.report(firstRows(6), QStringLiteral("List.frf"))->pages.size(), 2);
        QString message;
        QCOMPARE(thrownClass([&] { s.report(firstRows(7), QStringLiteral("List.frf")); }, &message),
                 WireError::Class::Refused);
        QVERIFY2(
            message.contains(QStringLiteral("2 pages")) && message.contains(QStringLiteral("ReportMaxPages")),
            qPrintable(message));
    }

    void onlySessionsAndConcurrentReports() {
        ReportServer s;
        QVERIFY2(s.start(), qPrintable(s.server.error()));
        s.writeTemplate(QStringLiteral("List.frf"), listTemplate(3));
        const QVariantList args{QStringLiteral("QDRD"), QStringLiteral("List.frf"), QString()};
        QCOMPARE(
            thrownClass([&] { s.server.anonymousClient()->call(WireRequest::report(firstRows(5), args)); }),
            WireError::Class::NotLoggedIn);

        // Each request renders on its own connection and thread; none sees another's rows.
        s.server.token();  // made once, before the threads ask for it
        QList<int> sizes{1, 4, 9, 13, 25, 7};
        const QList<int> pages = QtConcurrent::blockingMapped(sizes, [&](int n) {
            auto c = s.server.client();
            const QByteArray bytes = c->call(WireRequest::report(firstRows(n), args)).value.toByteArray();
            const std::optional<PreparedReport> r = PreparedReport::decode(bytes);
            return r ? int(r->pages.size()) : -1;
        });
        QCOMPARE(pages, (QList<int>{1, 2, 3, 5, 9, 3}));
    }

    // A text of 45 M characters in one field: each box lays out only what it can show, the start
    // of a text aligned to the top, the end of one on one line aligned to the right; the page is
    // drawn in a moment and holds kilobytes (laid out whole it took minutes and gigabytes in one
    // step, past every watch).
    void aLongTextDrawsWhatItsBoxShows() {
        if (!reportpages::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        testkit::TestServer::Options o;
        o.fixtureSql << QStringLiteral("CREATE TABLE tlmemo (iID INTEGER PRIMARY KEY, sText TEXT)")
                     << QStringLiteral(
                            "INSERT INTO tlmemo VALUES (1, '开头' || replace(printf('%.*c', "
                            "15000000, 'x'), 'x', 'ab ') || '结尾')");
        ReportServer s(o);
        QVERIFY2(s.start(), qPrintable(s.server.error()));
        s.writeTemplate(QStringLiteral("Memo.frf"),
                        "ordix-report 1\npage 210 297\nmargins 10 10 10 10\n"
                        "band detail 270\n"
                        "field Top 0 0 190 100 sText wrap valign=top\n"
                        "field Bottom 0 110 190 100 sText wrap valign=bottom\n"
                        "field Right 0 220 190 10 sText align=right\n");
        QElapsedTimer timer;
        timer.start();
        const std::optional<PreparedReport> r =
            s.report(QStringLiteral("SELECT sText FROM tlmemo"), QStringLiteral("Memo.frf"));
        QVERIFY(r);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(r->pages.size(), 1);
        QVERIFY2(r->pages.first().size() < 1024 * 1024, qPrintable(QString::number(r->pages.first().size())));
        const QString text = reportpages::pdfPages(*r).join(u'\f');
        QCOMPARE(text.count(QStringLiteral("开头")), 1);
        // The bottom box's last line is Qt's to place (it lays an overflowing text out a line below
        // its box): the line aligned to the right shows the end.
        QVERIFY(text.contains(QStringLiteral("结尾")));
    }

    // Eight reports of one salesperson at once (her request turns are eight), each of pages that
    // would pass what an answer carries, in a Server of 4 GiB of address space: they fail one by one
    // within her held memory or at the answer's bound, Refused in words for the user (before, the
    // pages grew unbounded and ended the server); the server lives, and the administrator's save
    // and a report of his own go through.
    void eightLargeReportsAtOnceLeaveTheServerRunning() {
        testkit::ServerProcess::Options o;
        o.demo = true;
        o.addressSpaceMiB = 4096;
        testkit::ServerProcess server(o);
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        // One row a page of 30000 lines: pages of about a megabyte, each drawn in milliseconds.
        QByteArray lines = "ordix-report 1\npage 210 297\nmargins 10 10 10 10\nband detail 270\n";
        for (int i = 0; i < 30000; ++i)
            lines += "line L" + QByteArray::number(i) + " 0 " + QByteArray::number(i % 270) + " 190 " +
                     QByteArray::number((i * 7) % 270) + "\n";
        const QString folder = QDir(server.dataFolder()).filePath(QStringLiteral("myreport2/ywdj"));
        QFile frf(QDir(folder).filePath(QStringLiteral("Lines.frf")));
        QVERIFY(frf.open(QIODevice::WriteOnly));
        frf.write(lines);
        frf.close();
        const auto report = [](int rows) {
            return WireRequest::report(
                QStringLiteral("SELECT TOP %1 a.sName FROM tlcustomercom a, tlcustomercom b").arg(rows),
                {QStringLiteral("QDRD"), QStringLiteral("Lines.frf"), QString()});
        };
        QList<QByteArray> tokens;
        for (int i = 0; i < 8; ++i) tokens << server.login(9);
        const QStringList answers =
            QtConcurrent::blockingMapped(tokens, [&](const QByteArray& token) -> QString {
                WireClient c(QStringLiteral("127.0.0.1"), server.port());
                c.setToken(token);
                QString message;
                const WireError::Class failed = thrownClass([&] { c.call(report(200)); }, &message);
                return QString::number(int(failed)) + u' ' + message;
            });
        // Refused at her share or at the answer's bound, or, on a slow machine, stopped at the time
        // limit first: each a clean answer.
        const QString refused = QString::number(int(WireError::Class::Refused)) + u' ';
        const QString busy = QString::number(int(WireError::Class::Busy)) + u' ';
        for (const QString& a : answers)
            QVERIFY2((a.startsWith(refused) && (a.contains(u"64MB") || a.contains(u"256MB"))) ||
                         (a.startsWith(busy) && a.contains(u"time limit")),
                     qPrintable(a));
#if !defined(__SANITIZE_ADDRESS__)
        // Instrumented, the pages draw several times slower and all of them meet the time limit first.
        QVERIFY2(answers.join(u'\n').contains(refused), qPrintable(answers.join(u'\n')));
#endif
        QVERIFY(server.isRunning());

        WireClient admin(QStringLiteral("127.0.0.1"), server.port());
        admin.setToken(server.login());
        QCOMPARE(
            admin.call(WireRequest::execute(QStringLiteral("UPDATE tlcustomercom SET sMemo='x' WHERE iID=2")))
                .count,
            qint64(1));
        QCOMPARE(PreparedReport::decode(admin.call(report(3)).value.toByteArray())->pages.size(), 3);
    }

    void shippedTemplateListsTheDemoProducts() {
        if (!reportpages::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        testkit::TestServer::Options o;
        o.demo = true;
        ReportServer s(o);
        QVERIFY2(s.start(), qPrintable(s.server.error()));
        const QString name = ReportService::shippedTemplates().first();
        const QString statement = QStringLiteral(
            "SELECT sNo, sName, specif, sunit, fEachPrice, fwhnow, swarehouse FROM qdhproductinfo ORDER BY "
            "sNo, swarehouse");
        const std::optional<PreparedReport> r = s.report(statement, name);
        QVERIFY(r);
        const QString text = reportpages::pdfPages(*r).join(u'\f');
        QVERIFY2(text.contains(QStringLiteral("星河贸易有限公司")), qPrintable(text));
        const Dataset products = s.server.sql(QStringLiteral("SELECT DISTINCT sName FROM qdhproductinfo"));
        QVERIFY(products.rowCount() > 5);
        for (const QVariantList& row : products.rows)
            QVERIFY2(text.contains(row.value(0).toString()), qPrintable(row.value(0).toString()));

        // A company's edit of the shipped template survives the next start.
        s.writeTemplate(name, listTemplate(3));
        QVERIFY(s.server.restart());
        QFile kept(QDir(s.server.dataFolder()).filePath(QStringLiteral("myreport2/ywdj/") + name));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), listTemplate(3));
    }

    void damagedTemplatesNameTheLine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        const QByteArray head = "ordix-report 1\npage 100 100\n";
        QTest::newRow("no signature")
            << QByteArray("page 100 100\n") << QStringLiteral("line 1: not a report template");
        QTest::newRow("empty") << QByteArray("# nothing\n\n") << QStringLiteral("not a report template");
        QTest::newRow("object before a band") << head + "text A 0 0 10 10 \"x\"\n"
                                              << QStringLiteral("line 3: an object before the first band");
        QTest::newRow("unclosed quote") << head + "band title 10\ntext A 0 0 10 10 \"x\n"
                                        << QStringLiteral("line 4: a quote is not closed");
        QTest::newRow("bad number") << head + "band title 1O\n"
                                    << QStringLiteral("line 3: the band height \"1O\"");
        QTest::newRow("second band of a kind") << head + "band title 10\nband title 10\n"
                                               << QStringLiteral("line 4: a second title band");
        QTest::newRow("duplicate name") << head + "band title 10\ntext A 0 0 1 1 \"x\"\nline A 0 0 1 1\n"
                                        << QStringLiteral("line 5: a second object named \"A\"");
        QTest::newRow("unknown option") << head + "band title 10\ntext A 0 0 1 1 \"x\" blink\n"
                                        << QStringLiteral("line 4: unknown option \"blink\"");
        QTest::newRow("bad colour") << head + "band title 10\nrect A 0 0 1 1 fill=red\n"
                                    << QStringLiteral("line 4: fill=red is not a colour");
        QTest::newRow("field without column") << head + "band detail 10\nfield A 0 0 1 1\n"
                                              << QStringLiteral("line 4: the column is missing");
        QTest::newRow("bands taller than the page")
            << head + "margins 10 10 10 10\nband header 50\nband detail 31\n"
            << QStringLiteral("line 5: the bands are 81 mm high and the page holds 80 mm");
        QTest::newRow("margins fill the page") << head + "margins 50 0 50 0\n"
                                               << QStringLiteral("the margins leave no room");
    }
    void damagedTemplatesNameTheLine() {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        QString why;
        QVERIFY(!ReportTemplate::parse(text, &why));
        QVERIFY2(why.startsWith(error) || why.contains(error), qPrintable(why));
    }
};

ORDIX_TEST(TestReportService)
#include "test_reportservice.moc"
