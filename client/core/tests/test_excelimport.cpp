// The Excel import against a real server: the header scan, the rows read and the rows written,
// the duplicate page's three choices, the own-records view, the list window's two entries. The
// wizard is driven through its named widgets; the row rules run on ExcelImport directly with the
// rows in memory.
//
// Fixture: customer categories 000101 华东客户 and 000102 华北客户 under the seeded root 0001, and
// 0002 外地 beside it; customers 501 甲公司 (000101), 502 甲公司 (0002) and 503 O'Neil 商行
// (000101). The administrator's group is granted 0001 of the customers.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "biffbook.h"
#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "import/excelimport.h"
#include "import/listimport.h"
#include "import/tfmexldatainport.h"
#include "registry/moduledispatcher.h"
#include "sheetfixture.h"
#include "sheets/sheetreader.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

using Row = QMap<QString, QString>;

QStringList fixtureSql() {
    return {
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
            "(9101, 6511, '华东客户', '000101', '华东客户'), (9102, 6511, '华北客户', '000102', '华北客户'), "
            "(9103, 6511, '外地', '0002', '外地')"),
        QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sPhone) VALUES "
            "(501, '000101', '华东客户', '甲公司', '111'), (502, '0002', '外地', '甲公司', '222'), "
            "(503, '000101', '华东客户', 'O''Neil 商行', '333')"),
        QStringLiteral("UPDATE tllSysUserLicense SET iReserve2 = 1 WHERE iUserGroupNo = 0 AND iSerNo = 6061"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue = 600 WHERE iSerNo = 6061"),
    };
}

QString testData(const char* name) {
    return QStringLiteral(ORDIX_CORE_TEST_DATA "/") + QLatin1String(name);
}

// The first row holds the captions of the columns, or the override of a column; the others the
// values by column name.
bool writeWorkbook(const QString& path, const QList<ImportColumn>& columns, const QList<Row>& rows,
                   const Row& captions = {}) {
    return sheetfixture::writeBook(path, [&](lxw_workbook*, lxw_worksheet* sheet) {
        for (int c = 0; c < columns.size(); ++c) {
            const QString caption = captions.value(columns.at(c).name, columns.at(c).caption);
            worksheet_write_string(sheet, 0, lxw_col_t(c), caption.toUtf8().constData(), nullptr);
            for (int r = 0; r < rows.size(); ++r) {
                const QString v = rows.at(r).value(columns.at(c).name);
                if (!v.isEmpty())
                    worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), v.toUtf8().constData(),
                                           nullptr);
            }
        }
    });
}

// The rows as the reader hands them over, header included; a null row is a blank one.
sheets::SheetTable table(const QList<ImportColumn>& columns, const QList<Row>& rows) {
    sheets::SheetTable t;
    t.columnCount = int(columns.size());
    QStringList header;
    for (const ImportColumn& c : columns) header << c.caption;
    t.rows << header;
    for (const Row& row : rows) {
        QStringList cells;
        for (const ImportColumn& c : columns) cells << row.value(c.name);
        t.rows << cells;
    }
    return t;
}

// Keeps only the named columns of the loaded list, in that order.
void keepColumns(ExcelImport& import, const QStringList& names) {
    QList<ImportColumn> kept;
    for (const QString& n : names) {
        const int i = import.columnIndex(n);
        if (i >= 0) kept << import.columns.at(i);
    }
    import.columns = kept;
}

qint64 count(testkit::TestServer& server, const QString& where) {
    return server.sql(QStringLiteral("SELECT COUNT(*) AS n FROM ") + where).rows.at(0).at(0).toLongLong();
}

QString value(testkit::TestServer& server, const QString& statement) {
    const Dataset d = server.sql(statement);
    return d.rows.isEmpty() ? QStringLiteral("<none>") : d.rows.at(0).at(0).toString();
}

template <typename W>
W* child(QWidget& window, const char* name) {
    return window.findChild<W*>(QLatin1String(name));
}

}  // namespace

class TestExcelImport : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    std::unique_ptr<ui::DialogRecorder> m_boxes;
    std::unique_ptr<ui::DesktopBrowserRecorder> m_desktop;
    QString m_dir;
    QTemporaryDir m_made;  // workbooks made from the fixtures

    TDM& dm() { return m_client->dm(); }

    std::unique_ptr<ExcelImport> engine(int tableCode, const QString& table, int calledCode,
                                        const QStringList& names) {
        auto e = std::make_unique<ExcelImport>(
            dm().recordServices(),
            ExcelImport::Setup{table, QStringLiteral("测试"), calledCode, tableCode, 6511},
            [this, tableCode] { return dm().lookups().readGrant(tableCode, -7); });
        e->blockSize = 3;
        e->targetSortNo = QStringLiteral("0001");
        if (!e->loadColumns()) return nullptr;
        keepColumns(*e, names);
        return e;
    }

    std::unique_ptr<TFmExlDataInport> customers(int calledCode = 6061) {
        return std::make_unique<TFmExlDataInport>(dm(), QStringLiteral("tlcustomercom"),
                                                  QStringLiteral("客户单位"), 6511, 6061, calledCode);
    }

    // The customers' full sheet with the given rows, scanned and ready to import.
    void scanCustomers(TFmExlDataInport& w, const QList<Row>& rows) {
        const QString path = m_dir + QStringLiteral("/customers.xlsx");
        QVERIFY(writeWorkbook(path, w.engine().columns, rows));
        QVERIFY(w.setWorkbook(path));
        w.scan();
        QVERIFY(child<QPushButton>(w, "BitBtn_AddINportInfo")->isEnabled());
    }

private Q_SLOTS:
    // customerrows (five customers down to row 6, a value in its 53rd column) with a size record
    // that claims fewer rows or columns than the sheet holds, as some writers leave it.
    void initTestCase() {
        QVERIFY(m_made.isValid());
        struct Lie {
            const char* name;
            int rows;
            int columns;
        };
        for (const Lie& lie : {Lie{"customerrows-3rows", 3, 53}, Lie{"customerrows-14columns", 6, 14}}) {
            const QByteArray xls = sheetfixture::claimedSize(
                sheetfixture::fileBytes(testData("customerrows.xls")), lie.rows, lie.columns);
            QVERIFY(!xls.isEmpty());
            QVERIFY(sheetfixture::writeBytes(m_made.filePath(QLatin1String(lie.name) + u".xls"), xls));
            QMap<QString, QByteArray> package = sheetfixture::readPackage(testData("customerrows.xlsx"));
            QByteArray& sheet = package[QStringLiteral("xl/worksheets/sheet1.xml")];
            const QByteArray claimed =
                "<dimension ref=\"A1:" + sheetfixture::columnName(lie.columns - 1).toLatin1() +
                QByteArray::number(lie.rows) + "\"/>";
            QVERIFY(sheet.contains("<dimension ref=\"A1:BA6\"/>"));
            sheet.replace("<dimension ref=\"A1:BA6\"/>", claimed);
            QVERIFY(sheetfixture::writePackage(m_made.filePath(QLatin1String(lie.name) + u".xlsx"), package));
        }
        // The customer sheet's captions in workbooks the spreadsheet program opens without asking:
        // Excel 95's in code page 936, and the newer binary format's encrypted with the default
        // password (tests/biffbook.h).
        const sheets::SheetReadResult captions = sheets::SheetReader().read(testData("customertext.xlsx"));
        QVERIFY(captions.ok);
        biffbook::Book book;
        book.sheetName = QStringLiteral("客户");
        book.version = biffbook::Version::Biff5;
        book.codePage = 936;
        book.cells = biffbook::customerCells(captions.table.rows.at(0), QStringLiteral("九五客户"));
        QVERIFY(sheetfixture::writeBytes(m_made.filePath(QStringLiteral("excel95.xls")),
                                         biffbook::workbook(book)));
        book.version = biffbook::Version::Biff8;
        book.cells = biffbook::customerCells(captions.table.rows.at(0), QStringLiteral("加密客户"));
        book.encryption = biffbook::Encryption::Rc4;
        QVERIFY(sheetfixture::writeBytes(m_made.filePath(QStringLiteral("default-rc4.xls")),
                                         biffbook::workbook(book)));
        book.encryption = biffbook::Encryption::CryptoApiRc4;
        QVERIFY(sheetfixture::writeBytes(m_made.filePath(QStringLiteral("default-cryptoapi.xls")),
                                         biffbook::workbook(book)));
    }
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = fixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userGroupNo = 0;
        m_boxes = std::make_unique<ui::DialogRecorder>();
        m_desktop = std::make_unique<ui::DesktopBrowserRecorder>();
        m_dir = m_client->folder().path();
    }
    void cleanup() {
        m_desktop.reset();
        m_boxes.reset();
        m_client.reset();
        m_server.reset();
    }

    void wrongThirdCaptionBlocksTheImport() {
        auto w = customers();
        const QString path = m_dir + QStringLiteral("/wrong.xlsx");
        QVERIFY(writeWorkbook(path, w->engine().columns, {{{"sName", "新公司"}}}, {{"sMainlm", "联系人"}}));
        QVERIFY(w->setWorkbook(path));
        QCOMPARE(w->page(), int(TFmExlDataInport::ScanPage));
        w->scan();
        QVERIFY(child<QPlainTextEdit>(*w, "Memo_Hint")
                    ->toPlainText()
                    .contains(u"第3列的联系人 必须改为[主联系人]"));
        QCOMPARE(child<QLabel>(*w, "Lbl_ScanResult")->text(),
                 QStringLiteral("格式不符合要求，请使用导入模板"));
        QVERIFY(!child<QPushButton>(*w, "BitBtn_AddINportInfo")->isEnabled());
        QVERIFY(child<QTreeWidget>(*w, "LV_InportFiled")->topLevelItem(2)->checkState(0) == Qt::Unchecked);
        w->runImport();
        QCOMPARE(m_boxes->lastId(), QStringLiteral("import.needHeader"));
        QCOMPARE(count(*m_server, QStringLiteral("tlcustomercom")), 3);
    }

    void extensionsInAnyCaseAreTaken() {
        auto w = customers();
        QVERIFY(w->setWorkbook(QStringLiteral("/x/a.XLS")));
        QVERIFY(w->setWorkbook(QStringLiteral("/x/a.Xlsx")));
        QVERIFY(!w->setWorkbook(QStringLiteral("/x/a.csv")));
        QCOMPARE(m_boxes->lastId(), QStringLiteral("import.wrongExtension"));
    }

    void keysAndRowLimit_data() {
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("filledBefore");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nine blank keys go on") << 9 << 1 << QStringList{"A1", "B"};
        QTest::newRow("the tenth blank key ends") << 10 << 1 << QStringList{"A1"};
        // Rows 2 to 25000 filled: row 25001 is never read.
        QTest::newRow("row 25001 is never read") << 0 << ExcelImport::LastRowIndex << QStringList{"A24999"};
    }
    void keysAndRowLimit() {
        QFETCH(int, gap);
        QFETCH(int, filledBefore);
        QFETCH(QStringList, expected);
        auto e = engine(6061, QStringLiteral("tlcustomercom"), 6061, {"sName", "sPhone"});
        QVERIFY(e);
        e->blockSize = 500;
        QList<Row> rows;
        for (int i = 1; i <= filledBefore; ++i) rows << Row{{"sName", QStringLiteral("A%1").arg(i)}};
        for (int i = 0; i < gap; ++i) rows << Row{{"sPhone", "no key"}};
        rows << Row{{"sName", "B"}};
        const ExcelImport::Outcome o = e->run(table(e->columns, rows));
        QCOMPARE(o.imported, filledBefore + (expected.contains(u"B") ? 1 : 0));
        for (const QString& name : expected)
            QCOMPARE(count(*m_server, QStringLiteral("tlcustomercom WHERE sName='%1'").arg(name)), 1);
        QCOMPARE(count(*m_server, QStringLiteral("tlcustomercom WHERE sName='B'")),
                 expected.contains(u"B") ? 1 : 0);
    }

    void automaticNumberFollowsTheCounter() {
        m_server->sql(QStringLiteral("UPDATE TllMyTable_f SET iValue = 41 WHERE iSerNo = 6061"));
        auto e = engine(6061, QStringLiteral("tlcustomercom"), 6061, {"sName", "sNo"});
        QVERIFY(e);
        e->autoNumber = true;
        QCOMPARE(e->run(table(e->columns, {{{"sName", "新客户"}, {"sNo", "ignored"}}})).imported, 1);
        const QString day = dm().helpers().today().toString(QStringLiteral("yyMMdd"));
        QCOMPARE(value(*m_server, QStringLiteral("SELECT iID FROM tlcustomercom WHERE sName='新客户'")),
                 QStringLiteral("42"));
        QCOMPARE(value(*m_server, QStringLiteral("SELECT sNo FROM tlcustomercom WHERE sName='新客户'")),
                 QStringLiteral("KU-") + day + QStringLiteral("-000042"));
        QCOMPARE(importrules::autoNumber(QStringLiteral("KU-"), QDate(2026, 1, 2), 1234567),
                 QStringLiteral("KU-260102-1234567"));
    }

    void contactsLinkTheirCompany_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("link");
        QTest::newRow("a name with a quote") << QStringLiteral("O'Neil 商行") << QStringLiteral("503");
        QTest::newRow("an unknown name") << QStringLiteral("不存在') OR ('1'='1") << QStringLiteral("-1");
    }
    void contactsLinkTheirCompany() {
        QFETCH(QString, company);
        QFETCH(QString, link);
        auto e = engine(6067, QStringLiteral("tlcustlm"), 6067, {"sName", "sCompany"});
        QVERIFY(e);
        QCOMPARE(e->run(table(e->columns, {{{"sName", "赵六"}, {"sCompany", company}}})).imported, 1);
        QCOMPARE(value(*m_server, QStringLiteral("SELECT iFK6061 FROM tlcustlm WHERE sName='赵六'")), link);
    }

    void productsWithoutCategoryGoToNoWarehouse() {
        TFmExlDataInport w(dm(), QStringLiteral("qdhproductinfo"), QStringLiteral("产品库存"), 7003, 7003,
                           7003);
        QVERIFY(w.setWorkbook(testData("importproducts.xls")));
        w.scan();
        QVERIFY2(child<QPushButton>(w, "BitBtn_AddINportInfo")->isEnabled(),
                 qPrintable(child<QPlainTextEdit>(w, "Memo_Hint")->toPlainText()));
        // The category columns unchecked: the key is the product number.
        auto* columns = child<QTreeWidget>(w, "LV_InportFiled");
        for (int i = 0; i < 3; ++i) columns->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        w.runImport();
        QCOMPARE(w.result(), 10);
        QCOMPARE(
            count(*m_server, QStringLiteral("qdhproductinfo WHERE swarehouse='未分仓库' AND sSortNo='0001'")),
            2);
        QCOMPARE(value(*m_server, QStringLiteral("SELECT fEachPrice FROM qdhproductinfo WHERE sNo='P-001'"))
                     .toDouble(),
                 1.5);
        const QString day =
            value(*m_server, QStringLiteral("SELECT dDate FROM qdhproductinfo WHERE sNo='P-001'"));
        QVERIFY2(day.startsWith(u"2024-03-05"), qPrintable(day));
    }

    // A customer row made in a spreadsheet program with formulas (注册资金 =1000*50, 人员规模 =2*5,
    // 备注 ="A"&"B", 电话 ="021-"&"58880009", 录入日期 =DATE(2024;3;5), a boolean, an error) and
    // saved in the older format: each column takes the formula's last result, as the program shows
    // it. A result the file does not give readably is named by row and column, and the row is not
    // written.
    void formulaResultsOfAnOldWorkbookAreImported() {
        auto w = customers();
        QVERIFY(w->setWorkbook(testData("customerformulas.xls")));
        w->scan();
        QVERIFY2(child<QPushButton>(*w, "BitBtn_AddINportInfo")->isEnabled(),
                 qPrintable(child<QPlainTextEdit>(*w, "Memo_Hint")->toPlainText()));
        w->runImport();
        QCOMPARE(w->result(), 10);
        const auto stored = [this](const char* column) {
            return value(*m_server,
                         QStringLiteral("SELECT %1 FROM tlcustomercom WHERE sName='公式客户'").arg(column));
        };
        QCOMPARE(stored("fmarkmoney").toDouble(), 50000.0);
        QCOMPARE(stored("iemcount"), QStringLiteral("10"));
        QCOMPARE(stored("sMemo"), QStringLiteral("AB"));
        QCOMPARE(stored("sPhone"), QStringLiteral("021-58880009"));
        QVERIFY2(stored("dDate").startsWith(u"2024-03-05"), qPrintable(stored("dDate")));
        QCOMPARE(stored("sSelf1"), QStringLiteral("FALSE"));
        QCOMPARE(stored("sSelf2"), QStringLiteral("#DIV/0!"));

        // The phone's text result without the record that holds it.
        m_server->sql(QStringLiteral("DELETE FROM tlcustomercom WHERE sName='公式客户'"));
        const QByteArray book =
            sheetfixture::formulasWithoutPhoneText(sheetfixture::fileBytes(testData("customerformulas.xls")));
        QVERIFY(!book.isEmpty());
        const QString damaged = m_dir + QStringLiteral("/damaged.xls");
        QVERIFY(sheetfixture::writeBytes(damaged, book));
        auto again = customers();
        QVERIFY(again->setWorkbook(damaged));
        again->scan();
        again->runImport();
        const QString memo = child<QPlainTextEdit>(*again, "Memo_Hint")->toPlainText();
        QVERIFY2(memo.contains(u"*** 第2行[电话]的值未能从文件中读出 ***"), qPrintable(memo));
        QVERIFY(memo.contains(u"第2行保存数据出现错误"));
        QCOMPARE(count(*m_server, QStringLiteral("tlcustomercom WHERE sName='公式客户'")), 0);
    }

    // A customer row made in a spreadsheet program with formatted numbers, saved in both formats:
    // each text column stores what its cell shows, each figure column the full value.
    void textColumnsTakeWhatTheCellShows_data() {
        QTest::addColumn<QString>("book");
        QTest::newRow("xlsx") << testData("customerformats.xlsx");
        QTest::newRow("xls") << testData("customerformats.xls");
    }
    void textColumnsTakeWhatTheCellShows() {
        QFETCH(QString, book);
        auto w = customers();
        QVERIFY(w->setWorkbook(book));
        w->scan();
        QVERIFY2(child<QPushButton>(*w, "BitBtn_AddINportInfo")->isEnabled(),
                 qPrintable(child<QPlainTextEdit>(*w, "Memo_Hint")->toPlainText()));
        w->runImport();
        QCOMPARE(w->result(), 10);
        const Dataset stored = m_server->sql(QStringLiteral(
            "SELECT sPostCode, sSimpleName, sSpelling, sTaxNo, sFax, sSelf1, sSelf2, sPhone, fmarkmoney, "
            "iemcount, dDate FROM tlcustomercom WHERE sName='格式客户'"));
        QCOMPARE(stored.rows.size(), 1);
        const QVariantList& row = stored.rows.at(0);
        // 000000, 0%, 0.000, #,##0.00, 0.00;(0.00), two booleans, a long number in General.
        const QStringList shown{"001234",  "25%",  "12.500", "1,234,567.50",
                                "(42.00)", "TRUE", "FALSE",  "13800138000"};
        for (int c = 0; c < shown.size(); ++c) QCOMPARE(row.at(c).toString(), shown.at(c));
        QCOMPARE(row.at(8).toDouble(), 1234567.5);
        QCOMPARE(row.at(9).toInt(), 10);
        QVERIFY2(row.at(10).toString().startsWith(u"2024-03-05"), qPrintable(row.at(10).toString()));
    }

    // Workbooks typed in a spreadsheet program and saved by it in both formats (how: tests/data/
    // shownworkbooks.py). customershown holds a customer per kind of format whose shown text is no
    // plain number: an elapsed time, weekdays, Chinese numerals, quoted text with date letters;
    // customertext texts in formats with a section for text and numbers in them, and a lap time
    // with tenths of a second, also as a script library writes them (-lib.xlsx, inline strings);
    // hiddenfirstsheet a hidden first sheet of old rows before the visible, active sheet 客户;
    // notesheetactive the rows on its first sheet 客户 and a note sheet 说明 left active; the
    // customerrows workbooks made in initTestCase a size record that claims less than the sheet
    // holds; customerpadding texts in sections for text padded with _x, which show a space; the
    // Excel 95 and default-password workbooks made in initTestCase a customer whose cells the
    // program shows as the rows say. A text column stores what its cell shows, a figure or date column the
    // cell's value; only the first visible sheet is imported, whole, and the memo names it.
    void workbooksImportAsTheSheetShows_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        struct Case {
            const char* name;
            const char* book;
            const char* customer;
            const char* column;
            const char* stored;
            // The files of the book: the spreadsheet program's in both formats unless named.
            QStringList files = {QStringLiteral(".xlsx"), QStringLiteral(".xls")};
        };
        const QStringList threeProducers{QStringLiteral(".xlsx"), QStringLiteral(".xls"),
                                         QStringLiteral("-lib.xlsx")};
        const QStringList made{QStringLiteral("@.xlsx"), QStringLiteral("@.xls")};
        const QStringList oldMade{QStringLiteral("@.xls")};
        const Case cases[] = {
            {"[h]:mm in a text column", "customershown", "工时客户", "sSelf1", "36:00"},
            {"[h]:mm in a money column", "customershown", "工时客户", "fmarkmoney", "1.5"},
            {"[$-804]aaaa", "customershown", "星期客户", "sSelf1", "星期三"},
            {"[$-804]aaa", "customershown", "星期客户", "sSelf2", "三"},
            {"dddd", "customershown", "星期客户", "sSelf3", "Wednesday"},
            {"aaaa", "customershown", "星期客户", "sSelf4", "星期三"},
            {"[$-804]aaaa in a date column", "customershown", "星期客户", "dDate", "2025-03-05"},
            {"[DBNum1]", "customershown", "大写客户", "sSelf1", "一百二十三"},
            {"[DBNum2]", "customershown", "大写客户", "sSelf2", "伍拾万"},
            {"[DBNum2] in a money column", "customershown", "大写客户", "fmarkmoney", "500000"},
            {"quoted date letters", "customershown", "型号客户", "sSelf1", "Model-8"},
            {"quoted date letters in an integer column", "customershown", "型号客户", "iemcount", "8"},
            {"a text in \"编号：\"@", "customertext", "文本客户", "sMemo", "编号：ABC", threeProducers},
            {"a text in @\"号\"", "customertext", "文本客户", "sSelf1", "12号", threeProducers},
            {"a text in \"转\"@", "customertext", "文本客户", "sSelf2", "转8001", threeProducers},
            {"a text in @\"市\"", "customertext", "文本客户", "sSelf3", "北京市", threeProducers},
            {"a number in a format only for text", "customertext", "文本客户", "sSelf4", "12",
             threeProducers},
            {"a text in a fourth section", "customertext", "文本客户", "sSelf5", "备注：甲", threeProducers},
            {"a number beside a fourth section", "customertext", "文本客户", "sSelf6", "5.00",
             threeProducers},
            {"tenths of a second in mm:ss.0", "customertext", "圈速客户", "sSelf1", "00:01:02.5",
             threeProducers},
            {"hidden first sheet", "hiddenfirstsheet", "新客户", "sName", "新客户"},
            {"a note sheet left active", "notesheetactive", "新客户", "sName", "新客户"},
            {"a size that claims 3 of 6 rows", "customerrows-3rows", "第五客户", "sSelf10", "十五", made},
            {"a size that claims 14 of 53 columns", "customerrows-14columns", "第一客户", "sSelf10", "十一",
             made},
            {"a text in @_)\"号\"", "customerpadding", "留白客户", "sSelf1", "12 号"},
            {"a text in \"<\"_-@_-\">\"", "customerpadding", "留白客户", "sSelf2", "< ab >"},
            {"an Excel 95 text in code page 936", "excel95", "九五客户", "sAddress",
             "上海市浦东新区世纪大道100号", oldMade},
            {"an Excel 95 rich text", "excel95", "九五客户", "sPhone", "021-58880009", oldMade},
            {"an Excel 95 date", "excel95", "九五客户", "dDate", "2024-03-05", oldMade},
            {"an Excel 95 number in 0.00 in a money column", "excel95", "九五客户", "fmarkmoney", "1234567.5",
             oldMade},
            {"an Excel 95 RK integer", "excel95", "九五客户", "iemcount", "25", oldMade},
            {"an Excel 95 formula's text", "excel95", "九五客户", "sSelf1", "甲级", oldMade},
            {"an Excel 95 formula's number in a text column", "excel95", "九五客户", "sSelf2", "8", oldMade},
            {"the default password, RC4: a text", "default-rc4", "加密客户", "sAddress",
             "上海市浦东新区世纪大道100号", oldMade},
            {"the default password, RC4: a date", "default-rc4", "加密客户", "dDate", "2024-03-05", oldMade},
            {"the default password, CryptoAPI RC4: a text", "default-cryptoapi", "加密客户", "sAddress",
             "上海市浦东新区世纪大道100号", oldMade},
            {"the default password, CryptoAPI RC4: a formula's text", "default-cryptoapi", "加密客户",
             "sSelf1", "甲级", oldMade},
        };
        for (const Case& c : cases) {
            for (const QString& file : c.files) {
                const bool madeHere = file.startsWith(u'@');
                const QString name =
                    QString::fromUtf8(c.name) + QStringLiteral(", ") + (madeHere ? file.mid(1) : file);
                const QString path = madeHere ? m_made.filePath(QLatin1String(c.book) + file.mid(1))
                                              : testData(qPrintable(QLatin1String(c.book) + file));
                QTest::newRow(qPrintable(name)) << path << QString::fromUtf8(c.customer)
                                                << QString::fromUtf8(c.column) << QString::fromUtf8(c.stored);
            }
        }
    }
    void workbooksImportAsTheSheetShows() {
        QFETCH(QString, book);
        QFETCH(QString, customer);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        auto w = customers();
        QVERIFY(w->setWorkbook(book));
        w->scan();
        const auto* memo = child<QPlainTextEdit>(*w, "Memo_Hint");
        QVERIFY2(child<QPushButton>(*w, "BitBtn_AddINportInfo")->isEnabled(),
                 qPrintable(memo->toPlainText()));
        const QString scanned = memo->toPlainText();
        w->runImport();
        QCOMPARE(w->result(), 10);
        QCOMPARE(count(*m_server, QStringLiteral("tlcustomercom WHERE sName='旧客户'")), 0);
        const Dataset d = m_server->sql(
            QStringLiteral("SELECT %1 FROM tlcustomercom WHERE sName='%2'").arg(column, customer));
        QVERIFY2(d.rows.size() == 1, qPrintable(memo->toPlainText()));
        const QVariant value = d.rows.at(0).at(0);
        QString text = value.toString();
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
            text = value.toDate().toString(Qt::ISODate);
        else if (value.typeId() == QMetaType::Double)
            text = QString::number(value.toDouble(), 'g', 15);
        QCOMPARE(text, stored);
        QVERIFY2(scanned.contains(u"读取的工作表：客户"), qPrintable(scanned));
        QVERIFY2(memo->toPlainText().contains(u"导入的工作表：客户"), qPrintable(memo->toPlainText()));
    }

    // Every line of the memo that warns or refuses names the workbook row, and the column when it is
    // about a cell, in the workbook's order; a row with a blank key that holds anything is told, a
    // blank row is not.
    void memoNamesTheRowAndColumnOfWhatItRefuses() {
        auto e = engine(6061, QStringLiteral("tlcustomercom"), 6061,
                        {"sName", "sNo", "sPhone", "sAddress", "dDate"});
        QVERIFY(e);
        QStringList memo;
        e->log = [&](const QString& line) { memo << line; };
        const ExcelImport::Outcome o =
            e->run(table(e->columns, {{{"sName", "甲"}},
                                      {{"sNo", "KH-9"}, {"sPhone", "021-1"}, {"sAddress", "南京路"}},
                                      {},
                                      {{"sName", "乙"}, {"dDate", "下周"}}}));
        QCOMPARE(o.imported, 2);
        QCOMPARE(count(*m_server, QStringLiteral("tlcustomercom WHERE sNo='KH-9'")), 0);
        const QStringList expected = {
            QStringLiteral(" 甲    "), QStringLiteral("*** 第3行[客户单位]为空 -- 此行未导入 ***"),
            QStringLiteral("*** 第5行[录入日期]日期格式有误1 -- 此日期未导入：下周 ***"),
            QStringLiteral(" 乙    下周")};
        QCOMPARE(memo.mid(0, expected.size()), expected);
        QCOMPARE(memo.filter(u"第4行"), QStringList());
    }

    void duplicateByName_data() {
        QTest::addColumn<QString>("choice");
        QTest::newRow("as a new record") << QStringLiteral("RB_DupNew");
        QTest::newRow("overwriting the granted matches") << QStringLiteral("RB_DupOverwrite");
        QTest::newRow("as a contact") << QStringLiteral("RB_DupContact");
    }
    void duplicateByName() {
        QFETCH(QString, choice);
        auto w = customers();
        scanCustomers(*w, {{{"sName", "甲公司"}, {"sMainlm", "王五"}, {"sPhone", "999"}},
                           {{"sName", "新公司"}, {"sPhone", "888"}}});
        w->runImport();
        QCOMPARE(w->page(), int(TFmExlDataInport::DuplicatesPage));
        QCOMPARE(w->result(), 0);
        QCOMPARE(count(*m_server, QStringLiteral("tlcustomercom WHERE sName='新公司'")), 1);
        QCOMPARE(count(*m_server, QStringLiteral("tlcustomercom WHERE sName='甲公司'")), 2);
        auto* list = child<QTreeWidget>(*w, "Lv_StoreInport");
        QCOMPARE(list->topLevelItemCount(), 1);
        QVERIFY(child<QPlainTextEdit>(*w, "Memo_Hint")
                    ->toPlainText()
                    .contains(u"***未导入 第2行[名称]重复记录  甲公司 王五 999"));
        QVERIFY(child<QRadioButton>(*w, "RB_DupContact")->isVisibleTo(w.get()));

        child<QPushButton>(*w, "BitBtn_AddINportInfo")->click();
        QCOMPARE(m_boxes->lastId(), QStringLiteral("import.needChecked"));
        list->topLevelItem(0)->setCheckState(0, Qt::Checked);
        child<QRadioButton>(*w, choice.toLatin1().constData())->setChecked(true);
        m_boxes->queueAnswers({true});
        child<QPushButton>(*w, "BitBtn_AddINportInfo")->click();
        QCOMPARE(w->page(), int(TFmExlDataInport::DonePage));
        QCOMPARE(w->result(), 10);

        const qint64 named = count(*m_server, QStringLiteral("tlcustomercom WHERE sName='甲公司'"));
        if (choice == u"RB_DupNew") {
            QCOMPARE(named, 3);
        } else if (choice == u"RB_DupOverwrite") {
            QCOMPARE(m_boxes->lastId(), QStringLiteral("import.confirmOverwrite"));
            QCOMPARE(named, 2);
            QCOMPARE(value(*m_server, QStringLiteral("SELECT sPhone FROM tlcustomercom WHERE iID=501")),
                     QStringLiteral("999"));
            // Outside the group's granted subtree: untouched.
            QCOMPARE(value(*m_server, QStringLiteral("SELECT sPhone FROM tlcustomercom WHERE iID=502")),
                     QStringLiteral("222"));
        } else {
            QCOMPARE(named, 2);
            QCOMPARE(value(*m_server, QStringLiteral("SELECT iFK6061 FROM tlcustlm WHERE sName='王五'")),
                     QStringLiteral("501"));
            QVERIFY(value(*m_server, QStringLiteral("SELECT sNo FROM tlcustlm WHERE sName='王五'"))
                        .startsWith(u"LM-"));
        }
    }

    void textInMoneyColumnCostsOnlyItsRow() {
        auto e = engine(6061, QStringLiteral("tlcustomercom"), 6061, {"sName", "fmarkmoney", "iemcount"});
        QVERIFY(e);
        QStringList memo;
        e->log = [&](const QString& line) { memo << line; };
        const ExcelImport::Outcome o =
            e->run(table(e->columns, {{{"sName", "甲"}, {"fmarkmoney", "一百万"}},
                                      {{"sName", "乙"}, {"fmarkmoney", "12.5"}, {"iemcount", "30"}},
                                      {{"sName", "丙"}, {"iemcount", "2.5"}}}));
        QCOMPARE(o.imported, 1);
        QCOMPARE(count(*m_server, QStringLiteral("tlcustomercom WHERE sName IN ('甲','丙')")), 0);
        QCOMPARE(value(*m_server, QStringLiteral("SELECT fmarkmoney FROM tlcustomercom WHERE sName='乙'"))
                     .toDouble(),
                 12.5);
        const QString all = memo.join(u'\n');
        QVERIFY2(all.contains(u"第2行[注册资金]的值不是数字：一百万"), qPrintable(all));
        QVERIFY(all.contains(u"第4行[人员规模]的值不是整数：2.5"));
        QCOMPARE(all.count(u"保存数据出现错误"), 2);
    }

    void ownCustomersViewGivesNewRecordsToTheImporter() {
        auto e = engine(6061, QStringLiteral("tlcustomercom"), 6104, {"sName", "sResponPeople"});
        QVERIFY(e);
        QCOMPARE(e->run(table(e->columns, {{{"sName", "丁"}, {"sResponPeople", "别人"}}, {{"sName", "戊"}}}))
                     .imported,
                 2);
        QCOMPARE(count(*m_server,
                       QStringLiteral("tlcustomercom WHERE sName IN ('丁','戊') AND sResponPeople='admin' "
                                      "AND sWritePeople='admin'")),
                 2);
    }

    void cancellingAfterWritingReturnsTen() {
        const QString path = m_dir + QStringLiteral("/cancel.xlsx");
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto& w = static_cast<TFmExlDataInport&>(d);
            QVERIFY(writeWorkbook(path, w.engine().columns, {{{"sName", "甲公司"}}, {{"sName", "新公司"}}}));
            QVERIFY(w.setWorkbook(path));
            w.scan();
            w.runImport();
            QCOMPARE(w.page(), int(TFmExlDataInport::DuplicatesPage));
            child<QPushButton>(w, "BitBtn_DupCancel")->click();
        };
        QCOMPARE(m_client->dmNormal().ShowExcelImport(QStringLiteral("tlcustomercom"),
                                                      QStringLiteral("客户单位"), 6511, 6061, 6061),
                 10);
    }

    void truncatedWorkbookWritesNothing() {
        auto w = customers();
        scanCustomers(*w, {{{"sName", "新公司"}}});
        const QString path = w->fileName();
        const QByteArray bytes = sheetfixture::fileBytes(path);
        QVERIFY(sheetfixture::writeBytes(path, bytes.left(bytes.size() / 2)));
        w->runImport();
        QVERIFY(m_boxes->lastId().startsWith(u"sheets.read."));
        QCOMPARE(w->result(), 0);
        QCOMPARE(count(*m_server, QStringLiteral("tlcustomercom")), 3);
    }

    void templateHoldsTheCaptions() {
        auto w = customers();
        QString proposed;
        w->chooseSaveFile = [&](QWidget*, const QString& p) -> QString {
            proposed = p;
            return m_dir + QStringLiteral("/t.xlsx");
        };
        w->makeTemplate();
        QVERIFY2(m_boxes->entries().isEmpty(), qPrintable(m_boxes->lastText()));
        QVERIFY(proposed.endsWith(u"客户单位Excel数据导入模版.xlsx"));
        QCOMPARE(m_desktop->last().toLocalFile(), m_dir + QStringLiteral("/t.xlsx"));
        const sheets::SheetReadResult read = sheets::SheetReader().read(m_dir + QStringLiteral("/t.xlsx"));
        QVERIFY(read.ok);
        QCOMPARE(read.table.cell(0, 2), QStringLiteral("主联系人"));
        QCOMPARE(read.table.columnCount, int(w->engine().columns.size()));
        // A second template over an existing file takes the counter in front of its name.
        w->makeTemplate();
        QVERIFY(QFile::exists(m_dir + QStringLiteral("/2客户单位Excel数据导入模版.xlsx")));
        QCOMPARE(w->fileName(), m_dir + QStringLiteral("/2客户单位Excel数据导入模版.xlsx"));
    }

    void listEntriesTestTheImportRight_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("contacts");
        QTest::addColumn<bool>("opens");
        QTest::newRow("non-admin without position 9") << QStringLiteral("zhang") << false << false;
        QTest::newRow("admin passes") << QStringLiteral("admin") << false << true;
        QTest::newRow("contacts test admin too") << QStringLiteral("admin") << true << false;
    }
    void listEntriesTestTheImportRight() {
        QFETCH(QString, user);
        QFETCH(bool, contacts);
        QFETCH(bool, opens);
        dm().CurrentUserName = user;
        bool opened = false, today = false;
        dm().dispatcher().runModal = [&](QDialog& d) {
            opened = true;
            auto& w = static_cast<TFmExlDataInport&>(d);
            const QString path = m_dir + QStringLiteral("/entry.xlsx");
            QVERIFY(writeWorkbook(path, w.engine().columns, {{{"sName", "今日客户"}}}));
            QVERIFY(w.setWorkbook(path));
            w.scan();
            w.runImport();
        };
        const QString rights(25, u'0');
        const int result = contacts ? listimport::importContacts(dm(), rights)
                                    : listimport::importRecords(dm(), rights, QStringLiteral("tlcustomercom"),
                                                                QStringLiteral("客户单位"), 6511, 6061, 6061,
                                                                [&] { today = true; });
        QCOMPARE(opened, opens);
        QCOMPARE(result, opens ? 10 : 0);
        QCOMPARE(today, opens);
        if (!opens) QCOMPARE(m_boxes->lastId(), QStringLiteral("import.noRight"));
    }
};

ORDIX_TEST(TestExcelImport)
#include "test_excelimport.moc"
