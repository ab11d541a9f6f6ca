// The HTML template prints without a document: where templates are found and pages go, GBK in and
// out with CR LF lines, the one-pass fill, the empty dates, a missing template; and the fit of a
// print list's column widths.
#include <QDir>
#include <QFile>
#include <QTest>

#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dialogs/htmlprintmessages.h"
#include "dialogs/htmltemplateprinter.h"
#include "gbk.h"
#include "lineframe/productlistprint.h"
#include "query/vendorpages.h"
#include "testregistry.h"

class TestHtmlTemplatePrinter : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::ClientFixture> m_setup;
    QTemporaryDir m_program;

    HtmlTemplatePrinter printer() {
        HtmlTemplatePrinter p(m_setup->dm());
        p.programDir = m_program.path();
        return p;
    }
    static void put(const QString& folder, const QString& name, const QByteArray& bytes) {
        QVERIFY(QDir().mkpath(folder));
        QFile f(QDir(folder).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private Q_SLOTS:
    void init() {
        m_setup = std::make_unique<testkit::ClientFixture>();
        QVERIFY(m_program.isValid());
        QDir(HtmlTemplatePrinter::templateFolder(m_program.path())).removeRecursively();
    }
    void cleanup() { m_setup.reset(); }

    // Which of the four places wins, by the files present: "u" the user's folder, "p" the
    // program's, each ".htm" or ".html".
    void theUsersTemplateComesFirst_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("program htm only") << QStringList{"p.htm"} << "p.htm";
        QTest::newRow("program html only") << QStringList{"p.html"} << "p.html";
        QTest::newRow("htm before html") << QStringList{"p.html", "p.htm"} << "p.htm";
        QTest::newRow("the user's html before the program's htm")
            << QStringList{"p.htm", "u.html"} << "u.html";
        QTest::newRow("the user's htm first") << QStringList{"p.htm", "u.html", "u.htm"} << "u.htm";
        QTest::newRow("none") << QStringList{} << "";
    }
    void theUsersTemplateComesFirst() {
        QFETCH(QStringList, present);
        QFETCH(QString, chosen);
        const HtmlTemplatePrinter p = printer();
        const auto pathOf = [&](const QString& place) {
            const QString folder =
                place.startsWith(u'u') ? p.userFolder() : HtmlTemplatePrinter::templateFolder(p.programDir);
            return QDir(folder).filePath(QStringLiteral("ckd01") + place.mid(1));
        };
        for (const QString& place : present) {
            put(QFileInfo(pathOf(place)).path(), QFileInfo(pathOf(place)).fileName(), "x");
        }
        QCOMPARE(p.templatePath(QStringLiteral("ckd01")), chosen.isEmpty() ? QString() : pathOf(chosen));
    }

    // GBK in, placeholders replaced at every occurrence in one pass (a value holding a
    // placeholder's text stays), GBK out with CR LF line ends, in the user's folder, opened there.
    void aPageRoundTripsInGbk() {
        const HtmlTemplatePrinter p = printer();
        put(HtmlTemplatePrinter::templateFolder(p.programDir), QStringLiteral("bjd01.htm"),
            gbk::encode(QStringLiteral("<p>[客户] 与 [客户]</p>\n<p>[备注]</p>\r\n[未知]")));
        const std::optional<QString> text = p.readTemplate(QStringLiteral("bjd01"), nullptr);
        QVERIFY(text);
        const QString filled = HtmlTemplatePrinter::fill(
            *text, {{QStringLiteral("[客户]"), HtmlTemplatePrinter::text(QStringLiteral("甲&[备注]"))},
                    {QStringLiteral("[备注]"), HtmlTemplatePrinter::memo(QStringLiteral("一\n<二>"))}});
        ui::DesktopBrowserRecorder browser;
        QVERIFY(p.writeAndOpen(QStringLiteral("ab01.htm"), filled, nullptr));
        const QString out = p.outputPath(QStringLiteral("ab01.htm"));
        QCOMPARE(QFileInfo(out).path(), p.userFolder());
        QCOMPARE(browser.urls(), QList<QUrl>{QUrl::fromLocalFile(out)});
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(),
                 gbk::encode(QStringLiteral(
                     "<p>甲&amp;[备注] 与 甲&amp;[备注]</p>\r\n<p>一 <br /> \r\n&lt;二&gt; <br /> "
                     "\r\n</p>\r\n[未知]\r\n")));
    }

    void datesNotAfter1900PrintEmpty_data() {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withTime");
        QTest::newRow("none") << QDateTime() << ""
                              << "";
        QTest::newRow("the empty date edit") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << ""
                                             << "";
        QTest::newRow("1900-01-01") << QDateTime(QDate(1900, 1, 1), QTime(12, 0)) << ""
                                    << "";
        QTest::newRow("the day after") << QDateTime(QDate(1900, 1, 2), QTime(0, 0)) << "1900-01-02"
                                       << "1900-01-02 00:00";
        QTest::newRow("a voucher's date") << QDateTime(QDate(2026, 12, 1), QTime(9, 30)) << "2026-12-01"
                                          << "2026-12-01 09:30";
    }
    void datesNotAfter1900PrintEmpty() {
        QFETCH(QDateTime, date);
        QFETCH(QString, text);
        QFETCH(QString, withTime);
        QCOMPARE(HtmlTemplatePrinter::date(date), text);
        QCOMPARE(HtmlTemplatePrinter::dateTime(date), withTime);
    }

    void aMissingTemplateOffersTheMakersSite() {
        const HtmlTemplatePrinter p = printer();
        for (const bool yes : {true, false}) {
            ui::DialogRecorder recorder;
            recorder.defaultAnswer = yes;
            ui::DesktopBrowserRecorder browser;
            QVERIFY(!p.readTemplate(QStringLiteral("xsd01"), nullptr));
            QCOMPARE(recorder.ids(), QStringList{QString::fromLatin1(client::msg::PrintTemplateMissing.id)});
            QCOMPARE(browser.urls(),
                     yes ? QList<QUrl>{QUrl(QString::fromLatin1(client::VendorPageUrl))} : QList<QUrl>{});
        }
    }

    // A page that cannot be written is said and opens nothing.
    void anUnwritablePageOpensNothing() {
        const HtmlTemplatePrinter p = printer();
        // A folder where the page should be.
        QVERIFY(QDir().mkpath(p.outputPath(QStringLiteral("ax01.htm"))));
        ui::DialogRecorder recorder;
        ui::DesktopBrowserRecorder browser;
        QVERIFY(!p.writeAndOpen(QStringLiteral("ax01.htm"), QStringLiteral("x"), nullptr));
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::PrintPageNotWritten.id));
        QVERIFY(browser.urls().isEmpty());
    }

    // A page nothing opens (no browser on the machine) is written and the user told where it is;
    // one that opens says nothing.
    void aPageNoProgramOpensIsSaid() {
        const HtmlTemplatePrinter p = printer();
        for (const bool opens : {true, false}) {
            ui::DialogRecorder recorder;
            ui::DesktopBrowserRecorder browser;
            browser.answer = opens;
            QVERIFY(p.writeAndOpen(QStringLiteral("ax01.htm"), QStringLiteral("x"), nullptr));
            QVERIFY(QFile::exists(p.outputPath(QStringLiteral("ax01.htm"))));
            QCOMPARE(
                recorder.ids(),
                opens ? QStringList{} : QStringList{QString::fromLatin1(client::msg::PrintPageNotOpened.id)});
            if (!opens)
                QVERIFY2(recorder.lastText().contains(p.outputPath(QStringLiteral("ax01.htm"))),
                         qPrintable(recorder.lastText()));
        }
    }

    void printListWidthsFitTheList_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("fitted");
        QTest::addColumn<QList<int>>("least");
        QTest::newRow("760 into 700: columns 3 to 8 lose 10 each")
            << QList<int>{100, 100, 100, 100, 100, 100, 80, 80} << 700
            << QList<int>{100, 100, 90, 90, 90, 90, 70, 70} << QList<int>{};
        // The least widths of whole figures: a price column never loses a pixel of its text; the
        // name gives what the figures cannot, the first two columns last.
        QTest::newRow("figures keep their least, the name gives the rest")
            << QList<int>{30, 60, 200, 70, 70, 70} << 400 << QList<int>{30, 60, 100, 70, 70, 70}
            << QList<int>{30, 60, 30, 70, 70, 70};
        QTest::newRow("the first two give last")
            << QList<int>{30, 90, 40, 70, 70, 70} << 350 << QList<int>{30, 70, 40, 70, 70, 70}
            << QList<int>{30, 50, 40, 70, 70, 70};
        QTest::newRow("least wider than the list: the least")
            << QList<int>{30, 60, 40, 90, 90} << 250 << QList<int>{30, 60, 40, 90, 90}
            << QList<int>{30, 60, 40, 90, 90};
        QTest::newRow("an uneven excess: the last column takes the rest")
            << QList<int>{50, 50, 50, 50, 50} << 200 << QList<int>{50, 50, 34, 34, 32} << QList<int>{};
        QTest::newRow("narrower: the last column grows")
            << QList<int>{50, 50, 50} << 200 << QList<int>{50, 50, 100} << QList<int>{};
        QTest::newRow("two columns: only the last")
            << QList<int>{300, 300} << 500 << QList<int>{300, 200} << QList<int>{};
        QTest::newRow("none") << QList<int>{} << 650 << QList<int>{} << QList<int>{};
    }
    void printListWidthsFitTheList() {
        QFETCH(QList<int>, widths);
        QFETCH(int, width);
        QFETCH(QList<int>, fitted);
        QFETCH(QList<int>, least);
        QCOMPARE(ProductListPrint::fitWidths(widths, width, least), fitted);
    }
};

ORDIX_TEST(TestHtmlTemplatePrinter)
#include "test_htmltemplateprinter.moc"
