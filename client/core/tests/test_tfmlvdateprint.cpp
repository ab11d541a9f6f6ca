// The print window "数据打印": the recipient replacement, the ".txt" rule and the written file, the
// font size kept per user, the extra panels by module code, the writers' calls through the data
// module (one window at a time, freed on close) and printing to a PDF file.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dialogs/tfmlvdateprint.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "testregistry.h"

using client::TFmLVDatePrint;

namespace {
// n lines "L0" ... "L<n-1>".
QStringList numbered(int n) {
    QStringList lines;
    for (int i = 0; i < n; ++i) lines << QStringLiteral("L%1").arg(i);
    return lines;
}
QString recipient(const QString& name) {
    return QStringLiteral("        ") + name;
}
}  // namespace

class TestTFmLVDatePrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replacesEveryEighthLineBeforeTheLast_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("onlyBlank");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("4 lines unchanged") << numbered(4) << false << numbered(4);
        QStringList twenty = numbered(20);
        twenty[5] = twenty[13] = recipient(QStringLiteral("张三"));
        QTest::newRow("20 lines: 5 and 13") << numbered(20) << false << twenty;
        QStringList twentyTwo = numbered(22);
        twentyTwo[5] = twentyTwo[13] = recipient(QStringLiteral("张三"));
        QTest::newRow("22 lines: the last, 21, stays") << numbered(22) << false << twentyTwo;
        QStringList named = numbered(14);
        named[5] = QStringLiteral("        收信人：");
        named[13] = QStringLiteral("   ");
        QStringList namedExpected = named;
        namedExpected[13] = recipient(QStringLiteral("张三"));
        QTest::newRow("only blank: a recipient line is kept") << named << true << QStringList(named);
        QStringList withLast = named;
        withLast << QStringLiteral("end");
        QStringList withLastExpected = namedExpected;
        withLastExpected << QStringLiteral("end");
        QTest::newRow("only blank: a blank one is filled") << withLast << true << withLastExpected;
    }
    void replacesEveryEighthLineBeforeTheLast() {
        QFETCH(QStringList, lines);
        QFETCH(bool, onlyBlank);
        QFETCH(QStringList, expected);
        QCOMPARE(TFmLVDatePrint::replaceRecipients(lines, QStringLiteral("张三"), onlyBlank), expected);
    }

    void replaceButtonWorksOnTheText() {
        testkit::ClientFixture c;
        TFmLVDatePrint w(c.settings());
        w.setModuleCode(6061);
        w.show();
        QVERIFY(w.Pnl_Extra->isVisible());
        QCOMPARE(w.Edt_SetInfo->text(), QStringLiteral("替换联系人名"));
        w.REM_Date->setPlainText(numbered(22).join(u'\n'));
        w.Edt_SetInfo->setText(QStringLiteral("李四"));
        QTest::keyClick(w.Edt_SetInfo, Qt::Key_Return);
        const QStringList lines = w.REM_Date->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines[5], recipient(QStringLiteral("李四")));
        QCOMPARE(lines[13], recipient(QStringLiteral("李四")));
        QCOMPARE(lines[21], QStringLiteral("L21"));
    }

    void textFileNameGetsTxt_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << QStringLiteral("/d/地址") << QStringLiteral("/d/地址.txt");
        QTest::newRow("ends in .txt") << QStringLiteral("/d/a.txt") << QStringLiteral("/d/a.txt");
        QTest::newRow("other extension") << QStringLiteral("/d/a.doc") << QStringLiteral("/d/a.doc.txt");
    }
    void textFileNameGetsTxt() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(TFmLVDatePrint::textFileName(chosen), written);
    }

    void saveWritesUtf8Lines() {
        testkit::ClientFixture c;
        TFmLVDatePrint w(c.settings());
        w.REM_Date->setPlainText(QStringLiteral("收信人：王五\nline 2"));
        QString suggested;
        w.chooseSaveFile = [&](const QString& s) {
            suggested = s;
            return c.folder().filePath(QStringLiteral("信封"));
        };
        QVERIFY(w.Save());
        QCOMPARE(suggested, QStringLiteral("数据打印.txt"));
        QCOMPARE(c.folder().read(QStringLiteral("信封.txt")),
                 QStringLiteral("收信人：王五\nline 2\n").toUtf8());
    }

    void failedSaveSaysSoAndWritesNothing() {
        testkit::ClientFixture c;
        ui::DialogRecorder rec;
        TFmLVDatePrint w(c.settings());
        w.REM_Date->setPlainText(QStringLiteral("x"));
        const QString target = c.folder().filePath(QStringLiteral("missing/folder/a.txt"));
        w.chooseSaveFile = [&](const QString&) { return target; };
        QVERIFY(!w.Save());
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("printtext.save")});
        QVERIFY(!QFile::exists(target));
    }

    void fontSizeIsKeptPerUser_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("size");
        QTest::newRow("none") << QString() << 9;
        QTest::newRow("not a number") << QStringLiteral("big") << 9;
        QTest::newRow("12") << QStringLiteral("12") << 12;
    }
    void fontSizeIsKeptPerUser() {
        QFETCH(QString, stored);
        QFETCH(int, size);
        testkit::ClientFixture c;
        c.settings().writeString(QStringLiteral("prtxtfs"), stored);
        TFmLVDatePrint w(c.settings());
        QCOMPARE(w.SpinEdit_FontSize->value(), size);
        QCOMPARE(w.REM_Date->font().pointSize(), size);
        w.SpinEdit_FontSize->setValue(14);
        QCOMPARE(w.REM_Date->font().pointSize(), 14);
        QCOMPARE(c.settings().readString(QStringLiteral("prtxtfs")), QStringLiteral("14"));
    }

    void panelsFollowTheModuleCode() {
        testkit::ClientFixture c;
        c.settings().writeString(QStringLiteral("prtxtsalebillinfo"), QStringLiteral("本公司地址"));
        for (int code : {6061, 6066, 6104, 6105, 6106, 7002, 6025, 0, 6019}) {
            TFmLVDatePrint w(c.settings());
            w.setModuleCode(code);
            w.show();
            QCOMPARE(w.Pnl_Extra->isVisible(), code != 6025 && code != 0 && code != 6019);
            QCOMPARE(w.Pnl_bot->isVisible(), code == 6025);
        }
        TFmLVDatePrint w(c.settings());
        w.setModuleCode(6025);
        w.show();
        QCOMPARE(w.Edit_SaleBillMyinfo->text(), QStringLiteral("本公司地址"));
        w.Edit_SaleBillMyinfo->setText(QStringLiteral("新地址"));
        w.SBtn_SaveSet->click();
        QCOMPARE(c.settings().readString(QStringLiteral("prtxtsalebillinfo")), QStringLiteral("新地址"));
    }

    void writersShareOneWindowFreedOnClose() {
        testkit::ClientFixture c;
        TdmNormal& dm = c.dmNormal();
        QVERIFY(!dm.printTextWindow());
        // A new window holds one empty line: the address lists count lines after it.
        PrintTextWriter& writer = dm.PrintText();
        writer.setModuleCode(6061);
        writer.appendLine(QStringLiteral("a"));
        writer.appendLine(QStringLiteral("b"));
        writer.showText();
        auto* w = qobject_cast<TFmLVDatePrint*>(dm.printTextWindow());
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->REM_Date->toPlainText(), QStringLiteral("\na\nb"));
        QCOMPARE(w->ModuleCode, 6061);

        dm.ShowPrintText(QStringLiteral("【公告标题】"), 0, QStringLiteral("one\rtwo"), 1);
        QCOMPARE(dm.printTextWindow(), w);
        QCOMPARE(w->REM_Date->toPlainText(), QStringLiteral("\na\nb\n【公告标题】\none\ntwo"));
        dm.ShowPrintText(QStringLiteral("ignored"), 0, QStringLiteral("memo"), 0);
        QCOMPARE(w->REM_Date->toPlainText(), QStringLiteral("memo"));

        // The contract form clears first: its first line is the first of the text.
        dm.PrintText().clear();
        dm.PrintText().appendLine(QStringLiteral("合同"));
        QCOMPARE(w->REM_Date->toPlainText(), QStringLiteral("合同"));

        QPointer<QWidget> closed = w;
        w->TBtn_Exit->click();
        QTRY_VERIFY(!closed);
        QVERIFY(!dm.printTextWindow());
        dm.ShowPrintText(QString(), 0, QStringLiteral("again"), 0);
        QVERIFY(dm.printTextWindow() && dm.printTextWindow() != closed);
    }

    void printsTheTextToPdf() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        testkit::ClientFixture c;
        TFmLVDatePrint w(c.settings());
        w.REM_Date->setPlainText(QStringLiteral("Envelope 100081\nRecipient Wang"));
        const QString pdf = c.folder().filePath(QStringLiteral("out.pdf"));
        w.runPrintDialog = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        w.Print();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(
            out.contains(QStringLiteral("Envelope 100081")) && out.contains(QStringLiteral("Recipient Wang")),
            qPrintable(out));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        if (info.waitForFinished(30000) && info.exitCode() == 0)
            QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                        .contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    }
};

ORDIX_TEST(TestTFmLVDatePrint)
#include "test_tfmlvdateprint.moc"
