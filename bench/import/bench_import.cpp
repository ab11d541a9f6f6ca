// The Excel import's rate: a workbook of 10,000 customer rows (name, telephone, address, salesperson,
// registered capital, head count and date) written, read back and imported through a real server on
// loopback, with the duplicate test by name on and automatic numbers, as a user imports a customer
// list. Prints rows per second beside the target of 2,000 and the machine's core count.
//
// Run: bench_import [rows] 2>/dev/null   (the server logs one line per request to stderr)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "import/excelimport.h"
#include "sheets/sheetreader.h"
#include "sheets/sheetwriter.h"
#include "testserver.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    constexpr double Target = 2000.0;

    testkit::TestServer server;
    if (!server.start()) qFatal("server: %s", qPrintable(server.error()));
    testkit::ClientFixture client(server);
    TDM& dm = client.dm();
    dm.CurrentUserName = QStringLiteral("admin");
    ui::DialogRecorder boxes;

    ExcelImport import(dm.recordServices(),
                       {QStringLiteral("tlcustomercom"), QStringLiteral("客户单位"), 6061, 6061, 6511},
                       [&dm] { return dm.lookups().readGrant(6061, -7); });
    if (!import.loadColumns()) qFatal("no columns");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("customers.xlsx"));
    const QStringList filled{"sName",      "sPhone",   "sAddress", "sResponPeople",
                             "fmarkmoney", "iemcount", "dDate"};
    {
        sheets::SheetWriter writer(path);
        if (!writer.begin()) qFatal("writer: %s", qPrintable(writer.error()));
        for (int c = 0; c < import.columns.size(); ++c) writer.writeText(0, c, import.columns.at(c).caption);
        for (int r = 1; r <= rows; ++r)
            for (const QString& name : filled) {
                const int c = import.columnIndex(name);
                if (name == u"sName")
                    writer.writeText(r, c, QStringLiteral("客户单位%1").arg(r));
                else if (name == u"sPhone")
                    writer.writeText(r, c, QStringLiteral("0571-%1").arg(80000000 + r));
                else if (name == u"sAddress")
                    writer.writeText(r, c, QStringLiteral("杭州市西湖区文三路%1号").arg(r));
                else if (name == u"sResponPeople")
                    writer.writeText(r, c, QStringLiteral("admin"));
                else if (name == u"fmarkmoney")
                    writer.writeNumber(r, c, 10000.0 + r);
                else if (name == u"iemcount")
                    writer.writeNumber(r, c, r % 500);
                else
                    writer.writeDate(r, c, QDate(2024, 1, 1).addDays(r % 365));
            }
        if (!writer.commit()) qFatal("writer: %s", qPrintable(writer.error()));
    }

    QElapsedTimer timer;
    timer.start();
    const sheets::SheetReadResult read = sheets::SheetReader().read(path);
    if (!read.ok) qFatal("the workbook did not read");
    const qint64 readMs = timer.elapsed();
    if (!import.scanHeader(read.table).isEmpty()) qFatal("header");
    // Every column imported but the category code: the key is the customer's name.
    import.columns[import.columnIndex(QStringLiteral("sSortNo"))].checked = false;
    import.targetSortNo = QStringLiteral("0001");
    import.targetSortName = QStringLiteral("所有客户");
    import.autoNumber = true;
    const ExcelImport::Outcome o = import.run(read.table);
    const qint64 ms = std::max<qint64>(1, timer.elapsed());
    const double rate = o.imported * 1000.0 / double(ms);
    std::printf("rows imported     %d of %d (held back %lld)\n", o.imported, rows,
                qlonglong(import.duplicates.size()));
    std::printf("workbook read     %lld ms\n", qlonglong(readMs));
    std::printf("read + import     %lld ms\n", qlonglong(ms));
    std::printf("rows per second   %.0f (target %.0f: %s)\n", rate, Target,
                rate >= Target ? "met" : "NOT met");
    std::printf("cores             %d\n", QThread::idealThreadCount());
    return o.imported == rows ? 0 : 1;
}
