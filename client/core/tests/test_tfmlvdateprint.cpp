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
#include "pdftext.h"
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

    // Every character the window holds is on paper, in order: a line wider than the page wraps at
    // its width (between words, else anywhere in a word) and a text longer than the page goes on
    // onto the next, at the window's font size. The texts writers hand it at their longest: meeting
    // minutes of 500 characters on one line, participants to the last name, an envelope's company
    // line, a contract's clause, a Latin word wider than the page, and 200 lines.
    void printsEveryCharacterWrappedAtThePageWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("pages");
        QString minutes = QStringLiteral("【会议纪要】");
        for (int i = 1; minutes.size() < 500; ++i)
            minutes +=
                QStringLiteral("第%1项：销售部汇报本月回款情况，财务部核对应收账款并提出催款计划。").arg(i);
        minutes.truncate(500);
        QTest::newRow("minutes of 500 characters") << QStringLiteral("\n") + minutes << 9 << 1;
        QStringList names;
        for (int i = 0; i < 60; ++i)
            names << QStringLiteral("张伟,李娜,王磊,陈静,林婷,刘洋").split(u',').at(i % 6) +
                         QString::number(i);
        QTest::newRow("participants to the last name")
            << QStringLiteral("参加人员：") + names.join(QStringLiteral("、")) + QStringLiteral("、欧阳明月")
            << 12 << 1;
        QTest::newRow("an envelope's lines")
            << QStringLiteral(
                   "\n        杭州市西湖区文三路478号华星时代广场A座1801室（邮编310012）\n\n"
                   "        星河贸易有限公司  王经理 收\n"
                   "        本公司地址：上海市浦东新区张江高科技园区碧波路690号，服务时间：工作日9:00-17:00，"
                   "联系电话：021-58888888，传真：021-58888889")
            << 14 << 1;
        QTest::newRow("a warranty clause")
            << QStringLiteral(
                   "3.质保期为验收合格之日起十二个月，质保期内因产品质量问题造成的故障由乙方免费维修或更换，"
                   "质保期满后乙方提供终身有偿维护服务，维修费用按当时市场价格另行协商确定。")
            << 10 << 1;
        QTest::newRow("a Latin word wider than the page")
            << QStringLiteral("Reference:") +
                   QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").repeated(8)
            << 9 << 1;
        QString lines;
        for (int i = 1; i <= 200; ++i) lines += QStringLiteral("第%1行：客户要求每周上门巡检一次。\n").arg(i);
        QTest::newRow("200 lines") << lines << 9 << 3;
    }
    void printsEveryCharacterWrappedAtThePageWidth() {
        QFETCH(QString, text);
        QFETCH(int, fontSize);
        QFETCH(int, pages);
        if (!testkit::havePdfToText()) QSKIP("pdftotext is not installed");
        testkit::ClientFixture c;
        TFmLVDatePrint w(c.settings());
        w.SpinEdit_FontSize->setValue(fontSize);
        w.REM_Date->setPlainText(text);
        const QString pdf = c.folder().filePath(QStringLiteral("out.pdf"));
        w.runPrintDialog = [&](QPrinter& printer) {
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        w.Print();
        const QString drawn = testkit::pdfText(pdf, testkit::PdfOrder::Drawn);
        const QString rest = testkit::notDrawnInOrder(drawn, text);
        QVERIFY2(rest.isEmpty(), qPrintable(QStringLiteral("not printed: ") + rest.left(60) + u'\n' + drawn));
        QVERIFY2(testkit::pdfPageCount(pdf) >= pages,
                 qPrintable(QString::number(testkit::pdfPageCount(pdf))));
        // No word past the paper's edge, and the text at the window's size.
        const QList<testkit::PdfWord> words = testkit::pdfWords(pdf);
        QVERIFY(!words.isEmpty());
        for (const testkit::PdfWord& word : words) {
            QVERIFY2(word.box.left() >= 0 && word.box.right() <= 595.5, qPrintable(word.text));
            QVERIFY2(word.box.height() > fontSize * 0.8 && word.box.height() < fontSize * 1.8,
                     qPrintable(word.text + QStringLiteral(" %1 pt high").arg(word.box.height())));
        }
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        if (info.waitForFinished(30000) && info.exitCode() == 0)
            QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                        .contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    }
};

ORDIX_TEST(TestTFmLVDatePrint)
#include "test_tfmlvdateprint.moc"
