// Reports the server renders, from the connection data module: the shipped template over the demo
// products previewed and printed to a PDF that holds them, and no preview when there is no report
// or the server answers an error.
#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "query/clientcoremessages.h"
#include "reports/reportpreview.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

const QString ProductList = QStringLiteral(
    "SELECT sNo, sName, specif, sunit, fEachPrice, fwhnow, swarehouse FROM qdhproductinfo ORDER BY sNo, "
    "swarehouse");
const QString SampleTemplate = QStringLiteral("示例清单.frf");

// Counts the previews a test causes and, while one is open, prints it as the user's print
// button would, into a PDF.
struct PdfPreviewProbe {
    PdfPreviewProbe(const QString& pdf) {
        ReportPreview::setRunner([this, pdf](QPrintPreviewDialog& dialog) {
            ++shown;
            title = dialog.windowTitle();
            hasTools = dialog.findChild<QAction*>(QStringLiteral("Act_SavePdf")) &&
                       dialog.findChild<QAction*>(QStringLiteral("Act_ClosePreview"));
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            if (!preview) return;
            preview->updatePreview();
            pages = preview->pageCount();
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            preview->print();
        });
    }
    ~PdfPreviewProbe() { ReportPreview::setRunner({}); }
    int shown = 0;
    int pages = 0;
    bool hasTools = false;
    QString title;
};

}  // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void previewsAndPrintsTheServersPages() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        testkit::TestServer::Options o;
        o.demo = true;
        testkit::TestServer server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture setup(server);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
        PdfPreviewProbe probe(pdf);
        ui::DialogRecorder boxes;

        QVERIFY(setup.dmNormal().PreviewServerReport(ProductList, SampleTemplate,
                                                     QStringLiteral("星河贸易有限公司")));
        QCOMPARE(probe.shown, 1);
        QCOMPARE(probe.title, QStringLiteral("打印"));
        QVERIFY(probe.hasTools);
        QVERIFY(probe.pages >= 1);
        QVERIFY(boxes.entries().isEmpty());

        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QCOMPARE(printed.count(u'\f'), probe.pages);
        QVERIFY2(printed.contains(QStringLiteral("星河贸易有限公司")), qPrintable(printed));
        const Dataset products = server.sql(QStringLiteral("SELECT sNo, sName FROM qdhproductinfo"));
        QVERIFY(products.rowCount() > 5);
        for (const QVariantList& row : products.rows) {
            QVERIFY2(printed.contains(row.value(0).toString()), qPrintable(row.value(0).toString()));
            QVERIFY2(printed.contains(row.value(1).toString()),
                     qPrintable(row.value(1).toString() + u'\n' + printed));
        }
    }

    void noPreviewWithoutPages_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::newRow("no such template") << ProductList << QStringLiteral("没有这个.frf") << QString();
        QTest::newRow("SQL error") << QStringLiteral("SELECT sNothing FROM qdhproductinfo") << SampleTemplate
                                   << QString::fromUtf8(client::msg::ServerSqlFailed.id);
        QTest::newRow("refused name") << ProductList << QStringLiteral("../VXDB.db")
                                      << QString::fromUtf8(client::msg::ServerBadRequest.id);
    }
    void noPreviewWithoutPages() {
        QFETCH(QString, statement);
        QFETCH(QString, name);
        QFETCH(QString, box);
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture setup(server);
        QTemporaryDir dir;
        PdfPreviewProbe probe(dir.filePath(QStringLiteral("x.pdf")));
        ui::DialogRecorder boxes;
        QVERIFY(!setup.dmNormal().PreviewServerReport(statement, name, QStringLiteral("公司")));
        QCOMPARE(probe.shown, 0);
        QCOMPARE(boxes.ids(), box.isEmpty() ? QStringList() : QStringList{box});
        if (!box.isEmpty()) QVERIFY(!boxes.lastText().isEmpty());
    }
};

ORDIX_TEST(TestReportPreview)
#include "test_reportpreview.moc"
