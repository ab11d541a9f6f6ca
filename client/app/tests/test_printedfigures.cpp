// Every print the documents' print menus offer, read back from the PDF as a user's program reads it
// (pdftotext, nothing normalised): the sale bill, the quote, the contract, the stock vouchers, the
// price list and the service order, each in the column layout and in the sixteen-column fixed
// layout of older data versions, over one server on the demo database and one client.
//
// Fixture: each document opened on its first demo record (the service order has no lines), its
// lines replaced by three a user may well enter: a long Chinese name at 1480.00 x 12.5, and
// 13800.50 x 3.25 and 23800.50 x 1.5 with discounts; the delivery address "杭州市西湖区文三路".
// A print is whole when the PDF holds every figure of its lines as the grid shows it (the prices
// only where the page has a price column), no "…" of a cut text, every character of the long name
// in order and each product number whole, no character of the CJK radical blocks, and the captions the panel
// shows
// ("日期", "联系人") and the address as typed.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "contractprint.h"
#include "demosuite.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/tdmnormal.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "lines/linegridmodel.h"
#include "pdftext.h"
#include "record/recordform.h"
#include "registry/windowregistry.h"
#include "reports/gridprint.h"
#include "testregistry.h"
#include "tfmedittjcon.h"

namespace printedfigures {

const QString LongName = QStringLiteral("高速彩色激光多功能一体机（双面打印复印扫描传真网络版）");
const QString Address = QStringLiteral("杭州市西湖区文三路");

struct Line {
    const char* no;
    QString name;
    double quantity, price, discounted;
};
const Line Lines[] = {{"CP9001", LongName, 12.5, 1480.00, 1480.00},
                      {"CP9002", QStringLiteral("服务器"), 3.25, 13800.50, 13500.00},
                      {"CP9003", QStringLiteral("存储阵列"), 1.5, 23800.50, 23000.00}};

struct Document {
    const char* name;
    int module;
    const char* table;
};
const Document Documents[] = {
    {"sale bill", 6025, "tlsalebill"},           {"quote", 6017, "tlsalechance"},
    {"sales contract", 7001, "tjConBaseInfo"},   {"stock-out voucher", 6072, "tlExpoProMang"},
    {"stock-in voucher", 6071, "tlInpoProMang"}, {"price list", 6100, "tlpriceform"},
    {"service order", 6012, "tlserforcust"}};

// The menu entries that print to paper: the HTML pages, the settings, the text window and the
// relabelling are not prints of the page.
bool printsToPaper(const QAction& a) {
    static const QStringList others{QStringLiteral("Htm"), QStringLiteral("设置"), QStringLiteral("文本"),
                                    QStringLiteral("改为"), QStringLiteral("Excel")};
    if (a.menu() || a.isSeparator() || a.text().isEmpty()) return false;
    for (const QString& o : others)
        if (a.text().contains(o)) return false;
    return true;
}

QList<QAction*> paperEntries(const QMenu& menu) {
    QList<QAction*> out;
    for (QAction* a : menu.actions()) {
        if (a->menu())
            out << paperEntries(*a->menu());
        else if (printsToPaper(*a))
            out << a;
    }
    return out;
}

// The long name's characters in order, whatever the reader put between them.
bool holdsInOrder(const QString& text, const QString& name) {
    qsizetype at = 0;
    for (QChar c : name) {
        at = text.indexOf(c, at);
        if (at < 0) return false;
        ++at;
    }
    return true;
}

bool holdsFigure(const QString& text, const QString& figure) {
    const QRegularExpression whole(QStringLiteral("(?<![0-9.,])") + QRegularExpression::escape(figure) +
                                   QStringLiteral("(?![0-9])"));
    return text.contains(whole);
}

}  // namespace printedfigures

class TestPrintedFigures : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

    TDM& dm() { return m_client->dm(); }

    qint64 firstRecord(const char* table) {
        return m_server->sql(QStringLiteral("SELECT MIN(iID) FROM %1").arg(QLatin1String(table)))
            .value(0, 0)
            .toLongLong();
    }

    std::unique_ptr<RecordForm> open(int module, qint64 id) {
        const RecordEditorEntry* entry = dm().windows().recordEditor(module);
        if (!entry) return nullptr;
        RecordOpen o;
        o.TableCode = o.ViewCode = module;
        o.TreeTypeId = entry->treeTypeId;
        o.Rights = testkit::AllRights;
        o.RecordId = id;
        std::unique_ptr<RecordForm> f = entry->make(dm(), o, nullptr);
        f->closeStepMs = 0;
        f->show();
        return f;
    }

    // The lines of the fixture in place of the record's, as the picker and the user put them.
    static void putLines(TFramEditSelPro& frame) {
        lines::LineGridModel& m = frame.model();
        while (m.rowCount() > 0 && m.row(0).isLine()) m.removeRows(0, 1);
        const bool fixed = m.layout().fixed;
        const auto at = [&](const char16_t* key, int fixedColumn) {
            const int c = m.column(key);
            return c >= 0 ? c : (fixed ? fixedColumn : -1);
        };
        for (const printedfigures::Line& l : printedfigures::Lines) {
            const int r = m.addProduct([&](const QString& key) -> QVariant {
                if (key == u"SNO") return QString::fromLatin1(l.no);
                if (key == u"SNAME") return l.name;
                if (key == u"SUNIT") return QStringLiteral("台");
                if (key == u"SWAREHOUSE") return QStringLiteral("总仓库");
                if (key == u"FEACHPRICE") return l.price;
                if (key == u"FDISPRICE") return l.discounted;
                return {};
            });
            m.setValue(r, at(u"INUMBER", lines::FixedQuantityColumn), l.quantity);
            m.setValue(r, at(u"FEACHPRICE", lines::FixedPriceColumn), l.price);
            m.setValue(r, at(u"FDISPRICE", lines::FixedDiscountPriceColumn), l.discounted);
            m.RecalcLineTotals(0, r);
        }
    }

    // The figures of the lines as the grid shows them: quantities, and with prices the prices and
    // amounts.
    static QStringList figures(const TFramEditSelPro& frame, bool prices) {
        const lines::LineGridModel& m = frame.model();
        const bool fixed = m.layout().fixed;
        QList<int> columns;
        if (fixed) {
            columns << lines::FixedQuantityColumn;
            if (prices) columns << lines::FixedPriceColumn << lines::FixedTotalColumn;
        } else {
            columns << m.column(u"INUMBER");
            if (prices) columns << m.column(u"FEACHPRICE") << m.column(u"FTOTALPRICE");
        }
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r) {
            if (!m.row(r).isLine()) continue;
            for (int c : columns)
                if (c >= 0 && !frame.SG_Main->isColumnHidden(c)) out << m.displayText(r, c).trimmed();
        }
        out.removeAll(QString());
        return out;
    }

    // The captions of the panel a print shows, of those the check looks for.
    static QStringList shownCaptions(const QWidget& panel) {
        QStringList out;
        for (const QLabel* l : panel.findChildren<QLabel*>())
            for (const QString& word : {QStringLiteral("日期"), QStringLiteral("联系人")})
                if (l->isVisibleTo(&panel) && l->text().contains(word) && !out.contains(word)) out << word;
        return out;
    }

    struct Printed {
        QString entry, text;
        // The form's panel, not a text of its own.
        bool panel = false;
    };
    // Each paper entry of the form's print menus into a PDF.
    QList<Printed> printAll(RecordForm& f) {
        const QString pdf = m_client->folder().filePath(QStringLiteral("printed.pdf"));
        bool panelPrinted = false;
        f.runPrintPreview = [&](QPrinter& printer, QWidget& panel) {
            panelPrinted = true;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            RecordForm::printPanel(printer, panel, f.printPage);
        };
        if (auto* contract = qobject_cast<TFmEdittjCon*>(&f))
            contract->Printing->runTextPreview =
                [&](const GridPrint::Table& table, const GridPrint::Options& options,
                    const std::function<void(QWidget*)>&) { GridPrint::savePdf(table, options, pdf); };
        QList<Printed> out;
        for (const QMenu* menu : f.findChildren<QMenu*>(QStringLiteral("PMN_Print")))
            for (QAction* entry : printedfigures::paperEntries(*menu)) {
                QFile::remove(pdf);
                panelPrinted = false;
                entry->trigger();
                if (QFile::exists(pdf)) out.append({entry->text(), testkit::pdfText(pdf), panelPrinted});
            }
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString failed = apptest::startDemoSuite(m_server, m_client);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        dm().LoadLoginUser(1);
        dm().LoggedIn = true;
        // Quantities with their decimals, as a user who sells by weight sets them.
        dm().QuantityFormat = QStringLiteral("0.00");
        // The pickers some entries ask (the own company's account) are cancelled.
        dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
    }
    void cleanupTestCase() {
        m_client.reset();
        m_server.reset();
    }

    void everyPrintHoldsItsFiguresWhole_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("layoutMode");
        for (const auto& d : printedfigures::Documents)
            for (const auto& [layout, mode] : {std::pair{"column layout", 1}, std::pair{"fixed layout", 0}})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(d.name), QLatin1String(layout))))
                    << d.module << QString::fromLatin1(d.table) << mode;
    }
    void everyPrintHoldsItsFiguresWhole() {
        QFETCH(int, module);
        QFETCH(QString, table);
        QFETCH(int, layoutMode);
        dm().ColumnLayoutMode = layoutMode;
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder browser;
        const qint64 id = firstRecord(qPrintable(table));
        QVERIFY2(id > 0, qPrintable(table));
        std::unique_ptr<RecordForm> f = open(module, id);
        QVERIFY(f);
        auto* frame = f->findChild<TFramEditSelPro*>();
        if (frame) putLines(*frame);
        if (auto* address = f->findChild<QLineEdit*>(QStringLiteral("Edt_sInProAdd")))
            address->setText(printedfigures::Address);
        const QStringList captions = shownCaptions(*f->Pnl_Print);
        const QStringList withPrices = frame ? figures(*frame, true) : QStringList();
        const QStringList quantities = frame ? figures(*frame, false) : QStringList();

        const auto printed = printAll(*f);
        QVERIFY2(!printed.isEmpty(), "no entry printed");
        for (const auto& [entry, text, panel] : printed) {
            const QString where = entry + u'\n' + text;
            for (QChar c : text)
                QVERIFY2(!(c.unicode() >= 0x2E80 && c.unicode() <= 0x2EFF) &&
                             !(c.unicode() >= 0x2F00 && c.unicode() <= 0x2FDF),
                         qPrintable(QStringLiteral("U+%1 in ").arg(c.unicode(), 4, 16) + where));
            for (const QString& line : text.split(u'\n'))
                QVERIFY2(!line.contains(u'…'), qPrintable(entry + QStringLiteral(": ") + line));
            for (const QString& caption : panel ? captions : QStringList())
                QVERIFY2(text.contains(caption), qPrintable(caption + u'\n' + where));
            if (f->findChild<QLineEdit*>(QStringLiteral("Edt_sInProAdd")) &&
                text.contains(QStringLiteral("收货地址")))
                QVERIFY2(text.contains(printedfigures::Address), qPrintable(where));
            // A page of lines: each figure whole, the prices where the page has a price column.
            if (!frame || !text.contains(QStringLiteral("数量"))) continue;
            const bool prices = text.contains(QStringLiteral("单价"));
            for (const QString& figure : prices ? withPrices : quantities)
                QVERIFY2(printedfigures::holdsFigure(text, figure), qPrintable(figure + u'\n' + where));
            QVERIFY2(printedfigures::holdsInOrder(text, printedfigures::LongName), qPrintable(where));
            if (text.contains(QStringLiteral("编号")))
                for (const printedfigures::Line& l : printedfigures::Lines)
                    QVERIFY2(text.contains(QLatin1String(l.no)),
                             qPrintable(QLatin1String(l.no) + u'\n' + where));
        }
    }
};

ORDIX_TEST(TestPrintedFigures)
#include "test_printedfigures.moc"
