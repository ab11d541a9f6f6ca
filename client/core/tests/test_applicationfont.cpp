// The application font of the programs' start-up (ui::installTranslations), whatever font the desktop
// gives: text drawn in it onto paper reads back from the PDF as it was typed (pdftotext, nothing
// normalised), Chinese and a document number alike. Desktops: the alias that Qt's generic desktop
// gives ("Sans Serif", no family of the font database), a Latin family, and the Chinese face the
// suite's own face is made from.
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "dialogs.h"
#include "hanface.h"
#include "pdftext.h"
#include "testregistry.h"

class TestApplicationFont : public QObject {
    Q_OBJECT
    QFont m_before;

private Q_SLOTS:
    void initTestCase() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        if (hanface::sourceFamily().isEmpty()) QSKIP("no installed face writes simplified Chinese");
        m_before = QGuiApplication::font();
    }
    void cleanupTestCase() { QGuiApplication::setFont(m_before); }

    void textOnPaperReadsBackAsTyped_data() {
        QTest::addColumn<QString>("desktop");
        QTest::newRow("alias") << QStringLiteral("Sans Serif");
        QTest::newRow("Latin family") << QStringLiteral("DejaVu Serif");
        QTest::newRow("Chinese face") << hanface::sourceFamily();
    }
    void textOnPaperReadsBackAsTyped() {
        QFETCH(QString, desktop);
        QGuiApplication::setFont(QFont(desktop, 9));
        ui::installTranslations(*QCoreApplication::instance());
        const QFont font = QGuiApplication::font();

        const QString typed =
            QStringLiteral("日期：2026-02-20 联系人 No.XS-260220-000002 编号：RK-261216-000012");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("font.pdf"));
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            QPainter p(&printer);
            p.setFont(QFont(font, &printer));
            p.drawText(QPointF(100, 500), typed);
        }
        QCOMPARE(testkit::pdfText(pdf).trimmed(), typed);
    }
};

ORDIX_TEST(TestApplicationFont)
#include "test_applicationfont.moc"
