// The workbook reader: cell texts as the user sees them in both file formats, the date systems,
// the refusals of broken and hostile files, and the format codes that make a number a date.
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "biffbook.h"
#include "sheetfixture.h"
#include "sheets/sheetcells.h"
#include "sheets/sheetmessages.h"
#include "sheets/sheetreader.h"
#include "testregistry.h"

using namespace sheetfixture;
using sheets::SheetReader;
using sheets::SheetReadResult;

namespace {

// One row per case: column A names it, column B holds the value, column C a marker so that an
// empty B lies inside the table.
struct Row {
    const char* name;
    const char* expected;
    std::function<void(lxw_workbook*, lxw_worksheet*, lxw_row_t)> write;
    // What the .xls reader gives where it differs: it reads booleans as numbers.
    const char* xlsExpected = nullptr;
};

lxw_datetime at(int y, int m, int d, int h = 0, int min = 0, double s = 0) {
    return {y, m, d, h, min, s};
}

const std::vector<Row>& rows() {
    static const std::vector<Row> r = {
        {"text", "客户 ABC",
         [](auto*, auto* s, lxw_row_t n) { worksheet_write_string(s, n, 1, "客户 ABC", nullptr); }},
        {"integral number", "42",
         [](auto*, auto* s, lxw_row_t n) { worksheet_write_number(s, n, 1, 42, nullptr); }},
        {"decimal number", "3.25",
         [](auto*, auto* s, lxw_row_t n) { worksheet_write_number(s, n, 1, 3.25, nullptr); }},
        {"negative decimal", "-0.1",
         [](auto*, auto* s, lxw_row_t n) { worksheet_write_number(s, n, 1, -0.1, nullptr); }},
        {"13-digit phone number", "8613800138000",
         [](auto*, auto* s, lxw_row_t n) { worksheet_write_number(s, n, 1, 8613800138000.0, nullptr); }},
        {"leading zeros as text", "00123",
         [](auto*, auto* s, lxw_row_t n) { worksheet_write_string(s, n, 1, "00123", nullptr); }},
        {"formula-like text", "=1+1",
         [](auto*, auto* s, lxw_row_t n) { worksheet_write_string(s, n, 1, "=1+1", nullptr); }},
        {"date before 1900-03-01", "1900-02-28",
         [](auto* b, auto* s, lxw_row_t n) {
             lxw_datetime d = at(1900, 2, 28);
             worksheet_write_datetime(s, n, 1, &d, numberFormat(b, "yyyy-mm-dd"));
         }},
        {"first day of the 1900 system", "1900-01-01",
         [](auto* b, auto* s, lxw_row_t n) {
             worksheet_write_number(s, n, 1, 1, numberFormat(b, "yyyy-mm-dd"));
         }},
        {"fictitious 1900-02-29", "1900-02-29",
         [](auto* b, auto* s, lxw_row_t n) {
             worksheet_write_number(s, n, 1, 60, numberFormat(b, "yyyy-mm-dd"));
         }},
        {"date after 1900-03-01", "2024-01-02",
         [](auto* b, auto* s, lxw_row_t n) {
             lxw_datetime d = at(2024, 1, 2);
             worksheet_write_datetime(s, n, 1, &d, numberFormat(b, "yyyy-mm-dd"));
         }},
        {"date and time", "2024-01-02 13:45:30",
         [](auto* b, auto* s, lxw_row_t n) {
             lxw_datetime d = at(2024, 1, 2, 13, 45, 30);
             worksheet_write_datetime(s, n, 1, &d, numberFormat(b, "yyyy-mm-dd hh:mm:ss"));
         }},
        {"time of day", "12:00:00",
         [](auto* b, auto* s, lxw_row_t n) {
             worksheet_write_number(s, n, 1, 0.5, numberFormat(b, "hh:mm"));
         }},
        {"Chinese date format", "2024-01-01",
         [](auto* b, auto* s, lxw_row_t n) {
             worksheet_write_number(s, n, 1, 45292, numberFormat(b, "yyyy\"年\"m\"月\"d\"日\""));
         }},
        {"built-in date format", "2024-01-01",
         [](auto* b, auto* s, lxw_row_t n) {
             lxw_format* f = workbook_add_format(b);
             format_set_num_format_index(f, 14);
             worksheet_write_number(s, n, 1, 45292, f);
         }},
        {"empty cell", "", [](auto*, auto*, lxw_row_t) {}},
        {"boolean", "TRUE", [](auto*, auto* s, lxw_row_t n) { worksheet_write_boolean(s, n, 1, 1, nullptr); },
         "1"},
        {"formula with a text result", "ab",
         [](auto*, auto* s, lxw_row_t n) {
             worksheet_write_formula_str(s, n, 1, "=\"a\"&\"b\"", nullptr, "ab");
         }},
        {"formula with a number result", "2",
         [](auto*, auto* s, lxw_row_t n) { worksheet_write_formula_num(s, n, 1, "=1+1", nullptr, 2); }},
        {"large number", "1E+20",
         [](auto*, auto* s, lxw_row_t n) { worksheet_write_number(s, n, 1, 1e20, nullptr); }},
        {"small decimal", "0.000001",
         [](auto*, auto* s, lxw_row_t n) { worksheet_write_number(s, n, 1, 0.000001, nullptr); }},
        {"long decimal", "1234567.891",
         [](auto*, auto* s, lxw_row_t n) { worksheet_write_number(s, n, 1, 1234567.891, nullptr); }},
    };
    return r;
}

void writeRows(lxw_workbook* book, lxw_worksheet* sheet) {
    for (size_t i = 0; i < rows().size(); ++i) {
        const Row& row = rows()[i];
        worksheet_write_string(sheet, lxw_row_t(i), 0, row.name, nullptr);
        row.write(book, sheet, lxw_row_t(i));
        worksheet_write_string(sheet, lxw_row_t(i), 2, "|", nullptr);
    }
}

QString sheetTestData(const char* name) {
    return QDir(QStringLiteral(ORDIX_CORE_TEST_DATA)).filePath(QLatin1String(name));
}

}  // namespace

class TestSheetReader : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_rowsBook;
    SheetReadResult m_xlsx;
    SheetReadResult m_xls;

    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    static QString refusal(const SheetReadResult& r) {
        return r.ok || !r.error ? QString() : QString::fromLatin1(r.error->id);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_rowsBook = path("rows.xlsx");
        QVERIFY(writeBook(m_rowsBook, writeRows));
        m_xlsx = SheetReader().read(m_rowsBook);
        QVERIFY2(m_xlsx.ok, qPrintable(m_xlsx.args.join(QLatin1Char(' '))));
        // Made once from rows.xlsx: ssconvert --export-type=Gnumeric_Excel:excel_biff8 rows.xlsx
        // sheetrows.xls
        m_xls = SheetReader().read(sheetTestData("sheetrows.xls"));
        QVERIFY2(m_xls.ok, qPrintable(m_xls.args.join(QLatin1Char(' '))));
    }

    void cellTexts_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        for (size_t i = 0; i < rows().size(); ++i)
            QTest::newRow(rows()[i].name) << int(i) << QString::fromUtf8(rows()[i].expected);
    }
    void cellTexts() {
        QFETCH(int, row);
        QFETCH(QString, expected);
        QCOMPARE(m_xlsx.table.columnCount, 3);
        QCOMPARE(m_xlsx.table.rows.size(), qsizetype(rows().size()));
        QCOMPARE(m_xlsx.table.cell(row, 0), QString::fromUtf8(rows()[size_t(row)].name));
        QCOMPARE(m_xlsx.table.cell(row, 1), expected);
    }

    void oldFormatGivesTheSameTexts_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        for (size_t i = 0; i < rows().size(); ++i) {
            const Row& r = rows()[i];
            QTest::newRow(r.name) << int(i) << QString::fromUtf8(r.xlsExpected ? r.xlsExpected : r.expected);
        }
    }
    void oldFormatGivesTheSameTexts() {
        QFETCH(int, row);
        QFETCH(QString, expected);
        QCOMPARE(m_xls.table.columnCount, 3);
        QCOMPARE(m_xls.table.cell(row, 0), QString::fromUtf8(rows()[size_t(row)].name));
        QCOMPARE(m_xls.table.cell(row, 1), expected);
    }

    // A workbook made in a spreadsheet program and saved in the older format keeps each formula's last
    // result: a number, a text (in a record of its own), a date, a boolean, an error, an empty text.
    // A result that is not there to read is named, never read as an empty cell.
    void formulaCellsReadAsTheirLastResult() {
        // Made in LibreOffice Calc (a customer row of the import template, formulas typed), saved
        // as "MS Excel 97".
        const QByteArray book = fileBytes(sheetTestData("customerformulas.xls"));
        const QString file = path("formulas.xls");
        QVERIFY(writeBytes(file, book));
        SheetReadResult r = SheetReader().read(file);
        QVERIFY2(r.ok, qPrintable(r.args.join(QLatin1Char(' '))));
        const struct {
            int column;
            const char* text;
        } cells[] = {{0, "公式客户"}, {3, "021-58880009"}, {11, "2024-03-05"}, {31, "AB"}, {35, "50000"},
                     {37, "10"},      {41, "FALSE"},       {44, "#DIV/0!"},    {45, ""}};
        for (const auto& c : cells) QCOMPARE(r.table.cell(1, c.column), QString::fromUtf8(c.text));
        QVERIFY(r.table.unreadable.isEmpty());

        // The phone's text result without its record.
        const QByteArray damaged = formulasWithoutPhoneText(book);
        QVERIFY(!damaged.isEmpty());
        QVERIFY(writeBytes(file, damaged));
        r = SheetReader().read(file);
        QVERIFY(r.ok);
        QCOMPARE(r.table.unreadable, (QList<std::pair<int, int>>{{1, 3}}));
        QVERIFY(r.table.isUnreadable(1, 3));
        QCOMPARE(r.table.cell(1, 3), QString());
        QCOMPARE(r.table.cell(1, 31), QStringLiteral("AB"));
    }

    // Each cell's number format comes back beside its text; an empty cell inside the table keeps
    // its format, one outside it does not make the table larger.
    void numberFormatsReadBack() {
        const QString book = path("formats.xlsx");
        QVERIFY(writeBook(book, [](lxw_workbook* b, lxw_worksheet* s) {
            worksheet_write_string(s, 0, 0, "00123", numberFormat(b, "@"));
            worksheet_write_number(s, 0, 1, 3.5, numberFormat(b, "0.00"));
            worksheet_write_number(s, 0, 2, 1234.5, numberFormat(b, "#,##0.0000"));
            worksheet_write_number(s, 0, 3, 7, nullptr);
            worksheet_write_string(s, 0, 4, "", numberFormat(b, "@"));
            worksheet_write_string(s, 0, 5, "|", nullptr);
            worksheet_write_string(s, 1, 0, "x", nullptr);
            worksheet_write_blank(s, 4, 8, numberFormat(b, "0.00"));
        }));
        const SheetReadResult read = SheetReader().read(book);
        QVERIFY(read.ok);
        QCOMPARE(read.table.columnCount, 6);
        QCOMPARE(read.table.rows.size(), 2);
        QCOMPARE(read.table.formats.at(0),
                 (QStringList{QStringLiteral("@"), QStringLiteral("0.00"), QStringLiteral("#,##0.0000"),
                              QStringLiteral("General"), QStringLiteral("@"), QStringLiteral("General")}));
        QCOMPARE(read.table.cell(0, 1), QStringLiteral("3.5"));
        QCOMPARE(read.table.format(1, 0), QStringLiteral("General"));
        QCOMPARE(read.table.format(4, 8), QString());
    }

    // The older format's cells carry the formats they were written with, as the newer one's do.
    void oldFormatGivesTheSameFormats() {
        int dated = 0;
        for (int row = 0; row < int(rows().size()); ++row) {
            const QString xlsx = m_xlsx.table.format(row, 1), xls = m_xls.table.format(row, 1);
            QVERIFY2(!xls.isEmpty(), rows()[size_t(row)].name);
            QVERIFY2(
                sheets::dateKindOfCode(xls) == sheets::dateKindOfCode(xlsx),
                qPrintable(
                    QStringLiteral("%1: %2 / %3").arg(QLatin1String(rows()[size_t(row)].name), xlsx, xls)));
            if (sheets::dateKindOfCode(xls) != sheets::DateKind::None) ++dated;
        }
        QVERIFY(dated > 0);
        QCOMPARE(m_xls.table.format(0, 0), QStringLiteral("General"));
    }

    void the1904SystemCountsFrom1904() {
        const QString book = path("dates.xlsx");
        QVERIFY(writeBook(book, [](lxw_workbook* b, lxw_worksheet* s) {
            worksheet_write_number(s, 0, 0, 43830, numberFormat(b, "yyyy-mm-dd"));
            worksheet_write_number(s, 0, 1, 0, numberFormat(b, "yyyy-mm-dd"));
        }));
        QCOMPARE(SheetReader().read(book).table.rows, QList<QStringList>({{"2019-12-31", "1899-12-31"}}));

        QMap<QString, QByteArray> parts = readPackage(book);
        QByteArray& workbook = parts[QStringLiteral("xl/workbook.xml")];
        QVERIFY(workbook.contains("<workbookPr "));
        workbook.replace("<workbookPr ", "<workbookPr date1904=\"1\" ");
        const QString book1904 = path("dates1904.xlsx");
        QVERIFY(writePackage(book1904, parts));
        QCOMPARE(SheetReader().read(book1904).table.rows, QList<QStringList>({{"2024-01-01", "1904-01-01"}}));
    }

    // What other writers put in a sheet that libxlsxwriter does not: inline strings, error
    // values, rich shared strings with phonetic runs, escaped control characters, cells without
    // references, rows out of order.
    void handMadeParts() {
        QMap<QString, QByteArray> parts = minimalPackage(
            sheetXml("<row r=\"2\"><c t=\"inlineStr\"><is><t>inline</t></is></c><c t=\"e\"><v>#DIV/0!</v></c>"
                     "<c t=\"s\"><v>0</v></c><c t=\"b\"><v>0</v></c></row>"
                     "<row r=\"1\"><c r=\"B1\" t=\"s\"><v>1</v></c></row>"));
        parts.insert(
            QStringLiteral("xl/sharedStrings.xml"),
            "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<si><r><t>东</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">京 </t></r>"
            "<rPh sb=\"0\" eb=\"1\"><t>とう</t></rPh></si>"
            "<si><t>a_x000D_b</t></si></sst>");
        parts[QStringLiteral("xl/_rels/workbook.xml.rels")].replace(
            "</Relationships>",
            "<Relationship Id=\"rId2\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "sharedStrings\" Target=\"/xl/sharedStrings.xml\"/></Relationships>");
        const QString book = path("handmade.xlsx");
        QVERIFY(writePackage(book, parts));
        const SheetReadResult r = SheetReader().read(book);
        QVERIFY(r.ok);
        QCOMPARE(r.table.rows,
                 QList<QStringList>({{"", "a\rb", "", ""}, {"inline", "#DIV/0!", "东京 ", "FALSE"}}));
    }

    void refusedFilesGiveAMessageAndNoTable_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray xlsx = fileBytes(m_rowsBook);
        const QByteArray xls = fileBytes(sheetTestData("sheetrows.xls"));
        QTest::newRow("truncated xlsx") << xlsx.left(xlsx.size() / 2) << "sheets.read.broken";
        QTest::newRow("truncated xls") << xls.left(xls.size() / 2) << "sheets.read.broken";
        // A file that makes the .xls library read far past its buffers.
        QTest::newRow("xls that upsets its library")
            << fileBytes(sheetTestData("../../fuzz/crashes/freexl-iconv-stack-underflow.xls")) << "*";
        QTest::newRow("not a workbook") << QByteArray("name,phone\r\n") << "sheets.read.broken";
        QTest::newRow("empty file") << QByteArray() << "sheets.read.broken";

        QByteArray bomb(8 << 20, ' ');
        bomb.prepend("<?xml version=\"1.0\"?><worksheet><sheetData>");
        QTest::newRow("zip bomb") << packageBytes(minimalPackage(bomb)) << "sheets.read.tooLarge";
        // The same bomb whose zip headers claim a small size.
        QTest::newRow("zip bomb with lying sizes") << lyingSizes(packageBytes(minimalPackage(bomb))) << "*";

        QMap<QString, QByteArray> dtd = minimalPackage(
            "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
            "<worksheet><sheetData><row><c "
            "t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData></worksheet>");
        QTest::newRow("document type declaration") << packageBytes(dtd) << "sheets.read.broken";
        QTest::newRow("shared string out of range")
            << packageBytes(minimalPackage(sheetXml("<row><c t=\"s\"><v>7</v></c></row>")))
            << "sheets.read.broken";
        QTest::newRow("row beyond the last")
            << packageBytes(
                   minimalPackage(sheetXml("<row r=\"1048577\"><c r=\"A1048577\"><v>1</v></c></row>")))
            << "sheets.read.tooLarge";
        QMap<QString, QByteArray> noSheet = minimalPackage(sheetXml({}));
        noSheet[QStringLiteral("xl/workbook.xml")].replace("<sheet ", "<other ");
        QTest::newRow("no sheet") << packageBytes(noSheet) << "sheets.read.broken";
        // Saved with a password by a spreadsheet program; the newer format's encrypted package is
        // a compound file with a stream of that name.
        const QByteArray protectedBook = fileBytes(sheetTestData("protected.xls"));
        QTest::newRow("password, older format") << protectedBook << "sheets.read.protected";
        // The directory entry of sheetrows.xls's "Workbook" stream renamed (names are UTF-16, their
        // length in bytes with the terminator at 0x40).
        const auto utf16 = [](const QString& text) {
            return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        };
        QByteArray encrypted = fileBytes(sheetTestData("sheetrows.xls"));
        const QByteArray packageName = utf16(QStringLiteral("EncryptedPackage"));
        const qsizetype entry =
            encrypted.indexOf(QByteArray(utf16(QStringLiteral("Workbook")) + QByteArray(2, '\0')));
        QVERIFY(entry >= 0);
        encrypted.replace(entry, packageName.size(), packageName);
        encrypted[entry + 0x40] = char(packageName.size() + 2);
        QTest::newRow("password, newer format") << encrypted << "sheets.read.encrypted";
    }
    void refusedFilesGiveAMessageAndNoTable() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString file = path("refused.bin");
        QVERIFY(writeBytes(file, bytes));
        sheets::SheetLimits limits;
        limits.maxEntryBytes = 4 << 20;
        const SheetReadResult r = SheetReader(limits).read(file);
        QVERIFY(!r.ok);
        QVERIFY(r.table.rows.isEmpty());
        if (message != QLatin1String("*")) QCOMPARE(refusal(r), message);
        QVERIFY(r.error != nullptr);
        QCOMPARE(r.args.value(0), file);
        // The reason reads in the messages' own language.
        const QString reason = r.args.value(1);
        QVERIFY2(reason.isEmpty() || reason.contains(QRegularExpression(QStringLiteral("\\p{Han}"))),
                 qPrintable(reason));
    }

    // Workbooks the spreadsheet program opens without asking: Excel 95's (BIFF5, its texts in its
    // code page) and the newer binary format's encrypted with the format's default password, as a
    // workbook with a protected structure is saved. Every cell shows what the program shows (its
    // export of the same files as text), and keeps its value.
    void olderAndEncryptedWorkbooksReadAsTheProgramShows_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("customer");
        const QStringList captions{"客户单位", "地址",     "电话",     "录入日期",
                                   "注册资金", "人员规模", "自定义一", "自定义二"};
        biffbook::Book book;
        book.sheetName = QStringLiteral("客户");
        book.version = biffbook::Version::Biff5;
        book.codePage = 936;
        book.cells = biffbook::customerCells(captions, QStringLiteral("九五客户"));
        QTest::newRow("Excel 95, code page 936") << biffbook::workbook(book) << "九五客户";
        book.version = biffbook::Version::Biff8;
        book.cells = biffbook::customerCells(captions, QStringLiteral("加密客户"));
        book.encryption = biffbook::Encryption::Rc4;
        QTest::newRow("default password, RC4") << biffbook::workbook(book) << "加密客户";
        book.encryption = biffbook::Encryption::CryptoApiRc4;
        QTest::newRow("default password, CryptoAPI RC4") << biffbook::workbook(book) << "加密客户";
        book.keyBits = 40;
        QTest::newRow("default password, CryptoAPI RC4, a 40-bit header")
            << biffbook::workbook(book) << "加密客户";
    }
    void olderAndEncryptedWorkbooksReadAsTheProgramShows() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, customer);
        const QString file = path("older.xls");
        QVERIFY(writeBytes(file, bytes));
        const SheetReadResult r = SheetReader().read(file);
        QVERIFY2(r.ok, qPrintable(r.args.join(QLatin1Char(' '))));
        QCOMPARE(r.table.sheetName, QStringLiteral("客户"));
        QCOMPARE(r.table.sheetNames, QStringList{QStringLiteral("客户")});
        QCOMPARE(r.table.rows.at(0).at(4), QStringLiteral("注册资金"));
        QStringList shown;
        for (int c = 0; c < r.table.columnCount; ++c) shown << r.table.shownText(1, c);
        QCOMPARE(shown, (QStringList{customer, "上海市浦东新区世纪大道100号", "021-58880009", "2024-03-05",
                                     "1234567.50", "25", "甲级", "8"}));
        QCOMPARE(r.table.cell(1, 4), QStringLiteral("1234567.5"));
        QCOMPARE(r.table.format(1, 3), QStringLiteral("yyyy\\-mm\\-dd"));
        QVERIFY(r.table.unreadable.isEmpty());
    }

    // Excel 95's byte strings in the Western code page, where it differs from Latin-1.
    void excel95WesternCodePage() {
        biffbook::Book book;
        book.version = biffbook::Version::Biff5;
        book.codePage = 1252;
        book.sheetName = QStringLiteral("Kunden – Köln");
        book.cells = {{biffbook::Cell::Text, 0, 0, QStringLiteral("Café – Müller")},
                      {biffbook::Cell::FormulaText, 0, 1, QStringLiteral("Königstraße 5 € “A”")}};
        const QString file = path("western.xls");
        QVERIFY(writeBytes(file, biffbook::workbook(book)));
        const SheetReadResult r = SheetReader().read(file);
        QVERIFY(r.ok);
        QCOMPARE(r.table.sheetName, QStringLiteral("Kunden – Köln"));
        QCOMPARE(r.table.rows, QList<QStringList>({{"Café – Müller", "Königstraße 5 € “A”"}}));
    }

    // What a user must do differs: a password opens the file; an encryption this reader does
    // not undo is removed by saving the workbook anew; a workbook older than Excel 5.0 is saved in
    // a newer format. The reason names it.
    void lockedAndOlderWorkbooksAreRefusedWithTheirReason_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        biffbook::Book book;
        book.cells = biffbook::customerCells(
            {"客户单位", "地址", "电话", "录入日期", "注册资金", "人员规模", "自定义一", "自定义二"},
            QStringLiteral("甲"));
        book.password = QStringLiteral("secret");
        book.encryption = biffbook::Encryption::Rc4;
        QTest::newRow("password to open, RC4") << biffbook::workbook(book) << "sheets.read.protected"
                                               << "";
        book.encryption = biffbook::Encryption::CryptoApiRc4;
        QTest::newRow("password to open, CryptoAPI RC4")
            << biffbook::workbook(book) << "sheets.read.protected"
            << "";
        book.version = biffbook::Version::Biff5;
        book.codePage = 936;
        book.encryption = biffbook::Encryption::Xor;
        QTest::newRow("Excel 95, password to open") << biffbook::workbook(book) << "sheets.read.protected"
                                                    << "";
        book.password = QStringLiteral("VelvetSweatshop");
        QTest::newRow("Excel 95, obfuscated with the default password")
            << biffbook::workbook(book) << "sheets.read.encrypted"
            << "Excel 95";
        book.encryption = biffbook::Encryption::None;
        QByteArray excel4 = biffbook::Writer(book).stream();
        excel4[1] = 0x04;  // BOF 0x0409
        QTest::newRow("Excel 4.0 in a compound file")
            << biffbook::compoundFile(excel4, QStringLiteral("Book")) << "sheets.read.oldVersion"
            << "";
        // As Excel 4.0 and 3.0 saved them: the record stream alone.
        QTest::newRow("Excel 4.0 worksheet") << excel4 << "sheets.read.oldVersion"
                                             << "";
        QByteArray excel3 = excel4;
        excel3[1] = 0x02;  // BOF 0x0209
        QTest::newRow("Excel 3.0 worksheet") << excel3 << "sheets.read.oldVersion"
                                             << "";
        QTest::newRow("a compound file of another program")
            << biffbook::compoundFile(biffbook::Writer(book).stream(), QStringLiteral("WordDocument"))
            << "sheets.read.broken"
            << "不是Excel工作簿";
    }
    void lockedAndOlderWorkbooksAreRefusedWithTheirReason() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        const QString file = path("locked.xls");
        QVERIFY(writeBytes(file, bytes));
        const SheetReadResult r = SheetReader().read(file);
        QCOMPARE(refusal(r), message);
        QVERIFY(r.table.rows.isEmpty());
        QVERIFY2(r.args.value(1).contains(reason), qPrintable(r.args.join(QLatin1Char(' '))));
        // In memory, as the newer format's reader takes it.
        if (message != QLatin1String("sheets.read.broken"))
            QCOMPARE(refusal(SheetReader().readXlsx(bytes, file)), message);
    }

    void limitsBoundTheTable() {
        // Two cells at opposite corners of the largest sheet: few cells, but a table no one can hold.
        const QString corners = path("corners.xlsx");
        QVERIFY(writeBook(corners, [](lxw_workbook*, lxw_worksheet* s) {
            worksheet_write_string(s, 0, 0, "a", nullptr);
            worksheet_write_string(s, 1048575, 16383, "z", nullptr);
        }));
        QCOMPARE(refusal(SheetReader().read(corners)), QStringLiteral("sheets.read.tooLarge"));

        const QString tall = path("tall.xlsx");
        QVERIFY(writeBook(tall, [](lxw_workbook*, lxw_worksheet* s) {
            for (lxw_row_t r = 0; r < 150; ++r) worksheet_write_number(s, r, 0, r, nullptr);
        }));
        sheets::SheetLimits limits;
        limits.maxRows = 100;
        QCOMPARE(refusal(SheetReader(limits).read(tall)), QStringLiteral("sheets.read.tooLarge"));
        limits = {};
        limits.maxSharedStrings = 10;
        QVERIFY(SheetReader(limits).read(tall).ok);  // numbers use no shared strings
        QVERIFY(!SheetReader(limits).read(m_rowsBook).ok);
    }

    void missingFileSaysItCannotOpen() {
        QCOMPARE(refusal(SheetReader().read(path("missing.xlsx"))), QStringLiteral("sheets.read.open"));
    }

    void formatCodesThatMakeDates_data() {
        using sheets::DateKind;
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind");
        QTest::newRow("General") << "General" << int(DateKind::None);
        QTest::newRow("money") << "#,##0.00;[Red]-#,##0.00" << int(DateKind::None);
        QTest::newRow("quoted letters") << "0\" days\"" << int(DateKind::None);
        QTest::newRow("escaped letter") << "0\\d" << int(DateKind::None);
        QTest::newRow("exponent") << "0.00E+00" << int(DateKind::None);
        QTest::newRow("ISO date") << "yyyy-mm-dd" << int(DateKind::Date);
        QTest::newRow("Chinese date") << QString::fromUtf8("yyyy\"年\"m\"月\"d\"日\"") << int(DateKind::Date);
        QTest::newRow("locale bracket") << "[$-804]mmm d" << int(DateKind::Date);
        QTest::newRow("minutes") << "mm:ss" << int(DateKind::Time);
        QTest::newRow("elapsed hours are a duration") << "[h]:mm" << int(DateKind::None);
        QTest::newRow("12-hour clock") << "h:mm AM/PM" << int(DateKind::Time);
        QTest::newRow("Chinese weekday") << "[$-804]aaaa" << int(DateKind::Date);
        QTest::newRow("quoted date letters") << "\"Model-\"0" << int(DateKind::None);
        QTest::newRow("Chinese numerals") << "[DBNum1][$-804]General" << int(DateKind::None);
        QTest::newRow("date and time") << "yyyy-mm-dd hh:mm" << int(DateKind::DateTime);
    }
    void formatCodesThatMakeDates() {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QCOMPARE(int(sheets::dateKindOfCode(code)), kind);
    }

    // What a number shows in a number format, as the spreadsheet program draws it.
    void numbersShowInTheirFormats_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero padding") << "000000" << 1234.0 << "001234";
        QTest::newRow("more digits than padding") << "000" << 123456.0 << "123456";
        QTest::newRow("percent") << "0%" << 0.25 << "25%";
        QTest::newRow("percent rounds") << "0.0%" << 0.12345 << "12.3%";
        QTest::newRow("fixed decimals") << "0.000" << 12.5 << "12.500";
        QTest::newRow("half away from zero at 15 digits") << "0.00" << 2.675 << "2.68";
        QTest::newRow("thousands") << "#,##0.00" << 1234567.5 << "1,234,567.50";
        QTest::newRow("negative thousands") << "#,##0.00" << -1234567.5 << "-1,234,567.50";
        QTest::newRow("thousands below a thousand") << "#,##0" << 12.0 << "12";
        QTest::newRow("scaled by a thousand") << "#,##0," << 1234567.0 << "1,235";
        QTest::newRow("negative section") << "0.00;\\(0.00\\)" << -42.0 << "(42.00)";
        QTest::newRow("zero section") << "0;-0;\"无\"" << 0.0 << "无";
        QTest::newRow("colour and padding") << "#,##0.00_);[Red](#,##0.00)" << -5.0 << "(5.00)";
        QTest::newRow("boolean true") << "\"TRUE\";\"TRUE\";\"FALSE\"" << 1.0 << "TRUE";
        QTest::newRow("boolean false") << "\"TRUE\";\"TRUE\";\"FALSE\"" << 0.0 << "FALSE";
        QTest::newRow("General keeps a long number") << "General" << 13800138000.0 << "13800138000";
        QTest::newRow("General in a section") << "[Red]General\"件\"" << 3.5 << "3.5件";
        QTest::newRow("text format shows General") << "@" << 0.1 << "0.1";
        QTest::newRow("a format only for text shows General") << "\"编号：\"@" << 12.0 << "12";
        QTest::newRow("a fourth section is for text") << "0.00;-0.00;0.00;\"备注：\"@" << 5.0 << "5.00";
        QTest::newRow("tenths of a second") << "mm:ss.0" << 62.5 / 86400 << "00:01:02.5";
        QTest::newRow("optional digits") << "#.##" << 0.5 << ".5";
        QTest::newRow("optional decimals") << "0.0#" << 1.5 << "1.5";
        QTest::newRow("literal inside digits") << "000-0000" << 1234567.0 << "123-4567";
        QTest::newRow("currency bracket") << "[$¥-804]#,##0.00" << 1234.5 << "¥1,234.50";
        QTest::newRow("quoted unit") << "0\"元\"" << 5.0 << "5元";
        QTest::newRow("exponent") << "0.00E+00" << 12345.0 << "1.23E+04";
        QTest::newRow("small exponent") << "0.0E+0" << 0.00012 << "1.2E-4";
        QTest::newRow("conditions") << "[>=100]\"多\";[<0]\"负\";0" << 150.0 << "多";
        QTest::newRow("condition falls through") << "[>=100]\"多\";[<0]\"负\";0" << 7.0 << "7";
        QTest::newRow("date format") << "yyyy-mm-dd" << 45356.0 << "2024-03-05";
        // As the spreadsheet program draws them; 45721 is Wednesday 2025-03-05.
        QTest::newRow("elapsed hours") << "[h]:mm" << 1.5 << "36:00";
        QTest::newRow("elapsed minutes") << "[mm]:ss" << 1.5 << "2160:00";
        QTest::newRow("negative elapsed hours") << "[h]:mm" << -1.5 << "-36:00";
        QTest::newRow("elapsed seconds' decimals") << "[h]:mm:ss.00" << 3661.26 / 86400 << "1:01:01.26";
        QTest::newRow("weekday") << "[$-804]aaaa" << 45721.0 << "星期三";
        QTest::newRow("short weekday") << "[$-804]aaa" << 45721.0 << "三";
        QTest::newRow("weekday in the locale's words") << "[$-804]dddd" << 45721.0 << "星期三";
        QTest::newRow("weekday without a locale") << "AAAA" << 45721.0 << "星期三";
        QTest::newRow("English weekday") << "ddd" << 45721.0 << "Wed";
        QTest::newRow("Japanese weekday") << "[$-411]aaaa" << 45721.0 << "水曜日";
        QTest::newRow("date with its weekday") << "yyyy-mm-dd aaaa" << 45721.0 << "2025-03-05";
        QTest::newRow("lower numerals") << "[DBNum1][$-804]General" << 123.0 << "一百二十三";
        QTest::newRow("lower numerals' zeros") << "[DBNum1]General" << 100500.0 << "一十万〇五百";
        QTest::newRow("lower numerals' decimals") << "[DBNum1]General" << 123.45 << "一百二十三．四五";
        QTest::newRow("financial numerals") << "[DBNum2][$-804]General" << 500000.0 << "伍拾万";
        QTest::newRow("financial numerals' zeros") << "[DBNum2]General" << 10005.0 << "壹万零伍";
        QTest::newRow("financial zero") << "[DBNum2]General" << 0.0 << "零";
        QTest::newRow("quoted date letters") << "\"Model-\"0" << 8.0 << "Model-8";
        QTest::newRow("fraction shows General") << "# ?/?" << 1.5 << "1.5";
        QTest::newRow("percent beyond a double") << QString(200, u'%') << 2.5 << "2.5";
        QTest::newRow("code beyond 255 characters") << "0." + QString(300, u'0') << 2.5 << "2.5";
        // A _x pads by the width of x: two spaces for a wide character.
        QTest::newRow("padding by a wide character") << "0_元\"元\"" << 5.0 << "5  元";
    }
    void numbersShowInTheirFormats() {
        QFETCH(QString, code);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(sheets::formattedNumber(value, code, sheets::DateSystem::From1900), shown);
    }

    // What a text shows through its format's section for text: a _x pads by the width of x (one
    // space, two for a wide character) between what the section shows, as in a number's section,
    // and nothing at its edges.
    void textsShowInTheirFormats_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("quoted text after") << "@\"号\""
                                           << "12"
                                           << "12号";
        QTest::newRow("padding inside") << "@_)\"号\""
                                        << "12"
                                        << "12 号";
        QTest::newRow("padding on both sides") << "\"<\"_-@_-\">\""
                                               << "ab"
                                               << "< ab >";
        QTest::newRow("padding at the edges") << "_(@_)"
                                              << "ab"
                                              << "ab";
        QTest::newRow("the text's own spaces") << "_(@_)"
                                               << " ab "
                                               << " ab ";
        QTest::newRow("fill") << "@*-"
                              << "ab"
                              << "ab";
        QTest::newRow("two paddings") << "@_)_)\"号\""
                                      << "12"
                                      << "12  号";
        QTest::newRow("padding by a Chinese character") << "@_号\"号\""
                                                        << "12"
                                                        << "12  号";
        QTest::newRow("padding by a full-width bracket") << "@_）_)\"号\""
                                                         << "12"
                                                         << "12   号";
        QTest::newRow("padding by a character beyond the basic plane") << "@_𠀀\"号\""
                                                                       << "12"
                                                                       << "12  号";
    }
    void textsShowInTheirFormats() {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(sheets::formattedText(text, code), shown);
    }

    // An older workbook of 800 texts (tests/data/shownworkbooks.py): its shared strings run on
    // into CONTINUE records, some split inside a text, and every text reads whole.
    void sharedStringsAcrossContinueRecords() {
        const SheetReadResult read = SheetReader().read(sheetTestData("manystrings.xls"));
        QVERIFY(read.ok);
        QCOMPARE(read.table.sheetName, QStringLiteral("文本"));
        QCOMPARE(read.table.rows.size(), 800);
        for (int n = 1; n <= 800; ++n)
            QCOMPARE(read.table.cell(n - 1, 0),
                     n % 2 ? QStringLiteral("第%1号客户").arg(n)
                           : QStringLiteral("customer number %1 of the list").arg(n));
    }

    // A row made in a spreadsheet program: both formats show the same texts, and keep the values.
    void formattedCellsShowTheSameInBothFormats() {
        const SheetReadResult xlsx = SheetReader().read(sheetTestData("customerformats.xlsx"));
        const SheetReadResult xls = SheetReader().read(sheetTestData("customerformats.xls"));
        QVERIFY(xlsx.ok && xls.ok);
        QCOMPARE(xls.table.rows.size(), 2);
        // 电话, 企业简称, 助记码, 税号, 邮编, 传真, 注册资金, 自定义一.
        const QList<int> columns{3, 14, 15, 22, 27, 28, 35, 41};
        const QStringList shown{"13800138000", "25%",     "12.500",       "1,234,567.50",
                                "001234",      "(42.00)", "1,234,567.50", "TRUE"};
        const QStringList values{"13800138000", "0.25", "12.5", "1234567.5", "1234", "-42", "1234567.5"};
        for (qsizetype i = 0; i < columns.size(); ++i) {
            QCOMPARE(xlsx.table.shownText(1, columns.at(i)), shown.at(i));
            QCOMPARE(xls.table.shownText(1, columns.at(i)), shown.at(i));
            if (i < values.size()) {
                QCOMPARE(xlsx.table.cell(1, columns.at(i)), values.at(i));
                QCOMPARE(xls.table.cell(1, columns.at(i)), values.at(i));
            }
        }
    }

private:
    QByteArray packageBytes(const QMap<QString, QByteArray>& parts) {
        const QString file = path("package.tmp");
        QFile::remove(file);
        return writePackage(file, parts) ? fileBytes(file) : QByteArray();
    }

    // Sets every size field of the zip headers to 1000 bytes.
    static QByteArray lyingSizes(QByteArray zip) {
        auto put = [&zip](qsizetype at) {
            const char small[4] = {char(0xE8), 0x03, 0, 0};
            zip.replace(at, 4, small, 4);
        };
        for (qsizetype i = zip.indexOf("PK\x03\x04"); i >= 0; i = zip.indexOf("PK\x03\x04", i + 4))
            put(i + 22);
        for (qsizetype i = zip.indexOf("PK\x01\x02"); i >= 0; i = zip.indexOf("PK\x01\x02", i + 4))
            put(i + 24);
        return zip;
    }
};

ORDIX_TEST(TestSheetReader)
#include "test_sheetreader.moc"
