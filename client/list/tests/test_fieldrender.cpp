// One table of (module, column, renderer, value) -> text for every renderer of the list window: the
// string grid and the list view, the DB grid (and the related grid), the workbook export; printing
// prints what those show. Each row checks the column's kind from the module traits and the text
// the renderer's rule makes of it.
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "columnlayout.h"
#include "columnset.h"
#include "listcells.h"
#include "query/numbers.h"
#include "record/fieldkind.h"
#include "registry/moduletraits.h"
#include "reports/gridprint.h"
#include "sheets/sheetreader.h"
#include "sheets/sheetwriter.h"
#include "testregistry.h"

namespace {

const QDateTime Visit(QDate(2025, 6, 11), QTime(9, 30));
const QDateTime Midnight(QDate(2025, 6, 11), QTime(0, 0));
const QDateTime DayZero(QDate(1899, 12, 30), QTime(0, 0));
const QDateTime DayOne(QDate(1899, 12, 31), QTime(10, 0));
const QDateTime In1900(QDate(1900, 6, 1), QTime(0, 0));

FieldKinds::DisplayContext exportContext() {
    FieldKinds::DisplayContext c(FieldKinds::ExportOption);
    c.quantityFormat = QStringLiteral("0.000");
    c.moneyFormat = QStringLiteral("0.0000");
    return c;
}

}  // namespace

class TestFieldRender : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyRendererShowsTheColumnsKind_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("option");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, int base, const char* field, FieldKinds::DisplayOption o,
                            const QVariant& v, const char* text) {
            QTest::newRow(name) << base << QString::fromLatin1(field) << int(o) << v
                                << QString::fromUtf8(text);
        };
        constexpr auto L = FieldKinds::ListOption;
        constexpr auto G = FieldKinds::GridOption;
        constexpr auto X = FieldKinds::ExportOption;
        row("list: a date", 6061, "dDate", L, Visit, "2025-06-11");
        row("list: upper-case date column", 6061, "DDATE", L, Visit, "2025-06-11");
        row("list: day 0 is empty", 6061, "dDate", L, DayZero, "");
        row("list: 1900 shows", 6061, "dDate", L, In1900, "1900-06-01");
        row("list: service order's booking with its time", 6012, "dBook", L, Visit, "2025-06-11 09:30");
        row("list: contact record's begin with its time", 6019, "dBegDate", L, Visit, "2025-06-11 09:30");
        row("list: quote's expected sale as a date", 6017, "dEstiSale", L, Visit, "2025-06-11");
        row("list: text that is no date stays", 6061, "dDate", L, QStringLiteral("待定"), "待定");
        row("list: null", 6061, "sName", L, QVariant(), "");
        row("list: money as it comes", 6061, "fMoney", L, 12.5, "12.5");
        row("grid: a date", 6061, "dDate", G, Visit, "2025-06-11");
        row("grid: day 0 is empty", 6061, "dDate", G, DayZero, "");
        row("grid: day 1 is empty", 6061, "dDate", G, DayOne, "");
        row("grid: 1900 shows", 6061, "dDate", G, In1900, "1900-06-01");
        row("grid: contact record's begin with its time", 6019, "dBegDate", G, Visit, "2025-06-11 09:30");
        row("grid: a timed day 1 shows", 6019, "dBegDate", G, DayOne, "1899-12-31 10:00");
        row("grid: a timed day 0 is empty", 6019, "dEndDate", G, DayZero, "");
        row("grid: quote's expected sale with its time", 6017, "DESTISALE", G, Visit, "2025-06-11 09:30");
        row("grid: service order's booking as a date", 6012, "dBook", G, Visit, "2025-06-11");
        row("grid: text that is no date stays", 6061, "dDate", G, QStringLiteral("待定"), "待定");
        row("grid: quantity as it comes", 6025, "fProCount", G, 2.5, "2.5");
        row("export: quantity in the user's format", 6025, "FPROCOUNT", X, 2.5, "2.500");
        row("export: line quantity in the user's format", 6026, "iNumber", X, 3.0, "3.000");
        row("export: unit price in the user's price format", 6026, "fEachPrice", X, 1.5, "1.5000");
        row("export: other numbers with two decimals", 6061, "fMoney", X, 12.5, "12.50");
        row("export: a unit price past the user's format stays whole", 7003, "fEachPrice", X, 12.345678,
            "12.345678");
        row("export: money past two decimals stays whole", 6061, "fMoney", X, 12.345, "12.345");
        row("export: binary noise is no decimal", 6061, "fMoney", X, 0.1 + 0.2, "0.30");
        row("export: a date with its time", 6061, "dDate", X, Visit, "2025-06-11 09:30:00");
        row("export: a date at midnight as the date", 6061, "dDate", X, Midnight, "2025-06-11");
        row("export: day 0 is empty", 6061, "dDate", X, DayZero, "");
        row("export: day 0 as text is empty", 6061, "sMemo", X, QStringLiteral("1899-12-30"), "");
        row("export: text", 6061, "sName", X, QStringLiteral("甲"), "甲");
        row("export: no value", 6061, "sName", X, QVariant(), "");
    }
    void everyRendererShowsTheColumnsKind() {
        QFETCH(int, base);
        QFETCH(QString, field);
        QFETCH(int, option);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        const auto o = FieldKinds::DisplayOption(option);
        list::ColumnRow column;
        column.fieldName = field;
        list::describeColumn(column, base);
        switch (o) {
            case FieldKinds::ListOption:
                QCOMPARE(FieldKinds::toDisplay(value, column.kind, o), text);
                QCOMPARE(list::listCellText(base, field, value), text);
                break;
            case FieldKinds::GridOption:
                QCOMPARE(FieldKinds::toDisplay(value, column.gridKind, o), text);
                QCOMPARE(list::gridCellText(base, field, value), text);
                break;
            default: {
                const FieldKinds::DisplayContext c = exportContext();
                QCOMPARE(FieldKinds::toDisplay(value, column.gridKind, c), text);
                // A number cell is written as the stored value, with at least the format's decimals.
                if (value.typeId() == QMetaType::Double) {
                    QCOMPARE(numbers::parse(text),
                             std::optional<double>(numbers::roundTo(value.toDouble(), 10)));
                    QVERIFY(text.size() - text.indexOf(u'.') - 1 >=
                            numbers::decimalsOf(FieldKinds::numberFormat(column.gridKind, c)));
                }
                break;
            }
        }
    }

    // A double from the server reads in fixed form whatever its size (a double's own text turns
    // 800000 into "8e+05"): in the list's views, printed from a model that holds the double, and in
    // a workbook, whose number format decides what the spreadsheet shows.
    void aFigureReadsInFixedFormEverywhere_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("a half") << 0.5 << "0.5";
        QTest::newRow("1e5") << 1e5 << "100000";
        QTest::newRow("a sales target of 8e5") << 8e5 << "800000";
        QTest::newRow("1e15") << 1e15 << "1000000000000000";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("negative 8e5") << -8e5 << "-800000";
    }
    void aFigureReadsInFixedFormEverywhere() {
        QFETCH(double, value);
        QFETCH(QString, text);
        // The marketing plans' sales target.
        QCOMPARE(list::listCellText(6041, QStringLiteral("fmoneytarg"), value), text);
        QCOMPARE(list::gridCellText(6041, QStringLiteral("fmoneytarg"), value), text);
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), value);
        QCOMPARE(GridPrint::fromModel(model).rows.value(0).value(0), text);
        // A view's value goes out in the decimals of its text (the list's records in their kind's
        // format, the rows above).
        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("figures.xlsx"));
        sheets::SheetWriter writer(book);
        QVERIFY(writer.begin());
        writer.writeValue(0, 0, value);
        QVERIFY2(writer.commit(), qPrintable(writer.error()));
        const QString format = sheets::SheetReader().read(book).table.format(0, 0);
        QVERIFY2(format == u"0" || format.startsWith(u"0.0"), qPrintable(format));
        QCOMPARE(numbers::formatFixed(value, format), text);
    }

    // The views read their columns back from the layout editor: the kinds travel with the rows.
    void editorRowsKeepTheKinds() {
        list::ColumnRow row;
        row.fieldName = QStringLiteral("DDATE");
        list::describeColumn(row, 6012);
        QCOMPARE(row.kind, FieldKind::DateTime);
        QCOMPARE(row.gridKind, FieldKind::Date);
        QTreeWidget editor;
        list::addEditorRow(editor, row);
        const list::ColumnRow back = list::editorRow(*editor.topLevelItem(0));
        QCOMPARE(back.kind, FieldKind::DateTime);
        QCOMPARE(back.gridKind, FieldKind::Date);
    }
};

ORDIX_TEST(TestFieldRender)
#include "test_fieldrender.moc"
