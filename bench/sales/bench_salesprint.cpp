// The prints of a sale bill and a quote through the test kit's server on this machine.
//
// BillHtmlPage / QuoteHtmlPage: the HTML page of a form holding ORDIX_BENCH_LINES lines (500 when
// unset) from the sample template shipped beside the program: the header row read, the totals, the print list
// filled and both product tables made; the page is not written. BillA4Preview: the bill's panel print on A4
// into a PDF, as the preview paints it: the print layout, the print list of every line and the pages
// rendered.
//
// Run: QT_QPA_PLATFORM=offscreen bench_salesprint [benchmark flags]
#include <benchmark/benchmark.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <type_traits>

#include "../common/guimain.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linegridmodel.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "sales.h"
#include "testserver.h"
#include "tfmeditsalechance.h"
#include "tfmedittlsalebill.h"

namespace {

int envCount(const char* name, int fallback) {
    const int n = std::atoi(qgetenv(name).constData());
    return n > 0 ? n : fallback;
}

// A stored bill and a stored quote, id 1 each, without lines: the form holds them.
QStringList printFixture() {
    return {
        QStringLiteral("INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sCustom, sHabitus, dDate, "
                       "sMemo) VALUES (1, '0001', 'all', 'XS-1', 'A&B', 'x', 46366, 'memo')"),
        QStringLiteral("INSERT INTO tlsalechance (iID, sSortNo, sSortName, sNo, sCustom, shabitus, dDate, "
                       "sMemo) VALUES (1, '0001', 'all', 'BJ-1', 'A&B', 'x', 46366, 'memo')")};
}

template <typename F>
struct PrintBench {
    testkit::TestServer server{[] {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql = printFixture();
        return o;
    }()};
    std::unique_ptr<testkit::ClientFixture> setup;
    std::unique_ptr<F> form;
    ui::DialogRecorder boxes;

    bool open(int lines) {
        if (!server.start()) return false;
        setup = std::make_unique<testkit::ClientFixture>(server);
        TDM& dm = setup->dm();
        dm.CurrentUserName = QStringLiteral("admin");
        const QString rights(25, u'1');
        dm.ModuleTreeCodes = {F::Module};
        dm.ModuleRightsList = {rights};
        sales::registerWindows(dm.windows());
        const RecordEditorEntry* entry = dm.windows().recordEditor(F::Module);
        RecordOpen o;
        if (!dm.recordOpener().prepare(*entry, 0, F::Module, F::Module, 1, QString(), rights, 0, o))
            return false;
        form = std::unique_ptr<F>(static_cast<F*>(entry->make(dm, o, nullptr).release()));
        form->closeStepMs = 0;
        form->show();
        lines::LineGridModel& m = form->FramEditSelPro1->model();
        for (int i = 0; i < lines; ++i) {
            const int r = m.addProduct([i](const QString& key) -> QVariant {
                if (key == u"SNO") return QStringLiteral("P%1").arg(i);
                if (key == u"SNAME") return QStringLiteral("产品<%1>").arg(i);
                if (key == u"FEACHPRICE" || key == u"FDISPRICE") return 12.5;
                return {};
            });
            m.setValue(r, m.column(u"INUMBER"), 2.0);
            m.RecalcLineTotals(0, r);
        }
        return true;
    }
};

template <typename F>
void HtmlPage(benchmark::State& state) {
    const int n = envCount("ORDIX_BENCH_LINES", 500);
    PrintBench<F> b;
    if (!b.open(n)) {
        state.SkipWithError("the form did not open");
        return;
    }
    qsizetype size = 0;
    for (auto _ : state) {
        std::optional<QString> page;
        if constexpr (std::is_same_v<F, TFmEdittlsalebill>)
            page = b.form->FillHtmlTemplate(0);
        else
            page = b.form->FillHtmlTemplate();
        if (!page || !page->contains(QStringLiteral("P%1").arg(n - 1))) {
            state.SkipWithError(qPrintable(QStringLiteral("no page: ") + b.boxes.ids().join(u',')));
            break;
        }
        size = page->size();
    }
    state.counters["lines"] = n;
    state.counters["chars"] = double(size);
}

void BillHtmlPage(benchmark::State& state) {
    HtmlPage<TFmEdittlsalebill>(state);
}
void QuoteHtmlPage(benchmark::State& state) {
    HtmlPage<TFmEditSaleChance>(state);
}

void BillA4Preview(benchmark::State& state) {
    const int n = envCount("ORDIX_BENCH_LINES", 500);
    PrintBench<TFmEdittlsalebill> b;
    if (!b.open(n)) {
        state.SkipWithError("the form did not open");
        return;
    }
    QTemporaryDir folder;
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("bill.pdf"));
    b.form->runPrintPreview = [&](QPrinter& printer, QWidget& panel) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        RecordForm::printPanel(printer, panel, b.form->printPage);
    };
    for (auto _ : state) {
        b.form->PMN_P_Print->trigger();
        if (!QFileInfo::exists(pdf)) {
            state.SkipWithError("nothing printed");
            break;
        }
    }
    state.counters["lines"] = n;
}

}  // namespace

BENCHMARK(BillHtmlPage)->Unit(benchmark::kMillisecond);
BENCHMARK(QuoteHtmlPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BillA4Preview)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchgui::App app(argc, argv);
    return benchgui::runRegistered(argc, argv);
}
