// Every print the documents' print menus offer, printed as a user prints it and read back from the
// PDF as a user's program reads it (pdftotext, nothing normalised): the sale bill, the quote, the
// contract, the stock vouchers, the price list and the service order, each in the column layout and
// in the sixteen-column fixed layout of older data versions, over one server on the demo database
// and one client with the programs' start-up font (the test kit's main sets it up as the client's).
//
// As a user prints: the document opened from its list, in a tab of the main window (whose style
// sheets keep a font set on a panel from reaching the panel's children), and each entry through the
// print preview, whose printer then prints to a PDF file (the preview paints the page once, the
// print paints it again).
//
// Fixture: each document opened on its first demo record (the service order has no lines), its
// lines replaced by three a user may well enter: a long Chinese name at 1480.00 x 12.5, and
// 13800.50 x 3.25 and 23800.50 x 1.5 with discounts; the delivery address "杭州市西湖区文三路".
// A print is whole when the PDF holds every text the printed page shows, as it shows it: each
// caption, each editor's value, the document's number, each header and cell of its line list;
// every figure of its lines as the grid shows them (the prices only where the page has a price
// column), no "…" of a cut text, every character of the long name in order and each product number
// whole, and no character of the CJK radical blocks; and it embeds the suite's face for Chinese only.
// And it has as many pages as the preview showed.
//
// The sale bills' list, wider than portrait A4 by far, is printed from each of its three views as a
// user prints it ("打印(可另存Excel)", the page setup kept as it is, the preview's print to a PDF file)
// and every row reads back whole: each cell's text, in the order the view shows them.
//
// The customer form, printed from its own "打印", reads back whole too, and every caption of it is drawn
// on the page as it is drawn alone (a covered or clipped caption still reads back from the text).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QtMath>
#include <algorithm>

#include "contractprint.h"
#include "demosuite.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dialogs/tfmlvdateprint.h"
#include "dm/modulecatalogue.h"
#include "dm/openmodules.h"
#include "dm/tdmnormal.h"
#include "frozencolumnsgrid.h"
#include "hanface.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "lines/linegridmodel.h"
#include "lookup/categorycombo.h"
#include "pdftext.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "reports/gridprint.h"
#include "reports/reportpreview.h"
#include "testregistry.h"
#include "tfmedittjcon.h"
#include "tfmordixmain.h"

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

QString withoutSpaces(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The texts the page shows: captions, editors' values (the date and combo boxes' too, a memo's
// lines), buttons' captions, and the headers and cells of its lists. A word-wrapped label or cell is read
// back by its characters in order, since its lines stand between those of the texts beside it.
struct Shown {
    QString text;
    bool wrapped = false;
};
QList<Shown> shownTexts(const QWidget& page) {
    QList<Shown> out;
    const auto add = [&out](const QString& text, bool wrapped = false) {
        if (!withoutSpaces(text).isEmpty()) out.append({text, wrapped});
    };
    for (const QWidget* w : page.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&page)) continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (!Qt::mightBeRichText(l->text())) add(l->text(), l->wordWrap());
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            add(e->text());
        } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) {
            add(memo->toPlainText(), true);
        } else if (const auto* c = qobject_cast<const QComboBox*>(w); c && !c->isEditable()) {
            add(c->currentText());
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            add(QString(b->text()).remove(u'&'));
        } else if (const auto* v = qobject_cast<const QAbstractItemView*>(w);
                   v && !qobject_cast<const QHeaderView*>(w) && v->model()) {
            const QAbstractItemModel& m = *v->model();
            const auto* table = qobject_cast<const QTableView*>(v);
            const auto* tree = qobject_cast<const QTreeView*>(v);
            const bool wrapped = (table && table->wordWrap()) || (tree && tree->wordWrap());
            for (int c = 0; c < m.columnCount(); ++c) {
                if ((table && table->isColumnHidden(c)) || (tree && tree->isColumnHidden(c))) continue;
                add(m.headerData(c, Qt::Horizontal).toString());
                for (int r = 0; r < m.rowCount(); ++r) add(m.index(r, c).data().toString(), wrapped);
            }
        }
    }
    return out;
}

// The rows of a list view as it shows them: the visible columns in their visual order.
QList<QStringList> shownRows(const QAbstractItemView& view) {
    const QAbstractItemModel& m = *view.model();
    const auto* table = qobject_cast<const QTableView*>(&view);
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const QHeaderView* header = table ? table->horizontalHeader() : tree->header();
    QList<QStringList> rows;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList cells;
        for (int v = 0; v < header->count(); ++v)
            if (const int c = header->logicalIndex(v); !header->isSectionHidden(c))
                cells << m.index(r, c).data().toString();
        rows << cells;
    }
    return rows;
}

// A remark typed on one line, longer than any box: Chinese, a Latin sentence with spaces, a Latin word
// longer than a line and characters outside the basic plane (a surrogate pair each). Tagged with the
// field's number, so each field's text is told from the others' on paper.
QString longLine(int field) {
    return QStringLiteral("【%1】").arg(field) +
           QStringLiteral("客户反映打印机卡纸并伴有异响需上门检修更换搓纸轮").repeated(3) +
           QStringLiteral(
               " The customer asked for a technician to visit on Monday morning and bring two "
               "spare rollers. ") +
           QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis").repeated(2) +
           QStringLiteral("𠮷野家😀").repeated(5);
}

// A memo of several paragraphs, the first one the long line: a memo box under texts that wrap gets
// less room on paper than on screen.
QString longMemo(int field) {
    QStringList paragraphs{longLine(field)};
    for (int i = 1; i <= 8; ++i)
        paragraphs << QStringLiteral(
                          "第%1段：货到验收后开具增值税专用发票，质量异议须在收货后七日内书面提出。")
                          .arg(i);
    return paragraphs.join(u'\n');
}

// The editors of the form a user types a free text into: text boxes, memo boxes and the boxes of
// editable lists, neither number nor date boxes, nor the head's category and number.
QList<QWidget*> freeTextEditors(const RecordForm& f) {
    QList<QWidget*> out;
    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (w == f.Edt_sNo || w == f.Cbb_sSortName || !w->isEnabled()) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            auto* combo = qobject_cast<QComboBox*>(w->parentWidget());
            if (e->isReadOnly() || e->validator() || e->echoMode() != QLineEdit::Normal ||
                (w->parentWidget() && !combo && w->parentWidget()->inherits("QAbstractSpinBox")) ||
                combo == f.Cbb_sSortName)
                continue;
            out << w;
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w); t && !t->isReadOnly()) {
            out << w;
        }
    }
    return out;
}

void typeInto(QWidget& editor, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(&editor)) e->setText(text);
    if (auto* t = qobject_cast<QPlainTextEdit*>(&editor)) t->setPlainText(text);
}

QString typedText(const QWidget& editor) {
    if (const auto* e = qobject_cast<const QLineEdit*>(&editor)) return e->text();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(&editor)) return t->toPlainText();
    return QString();
}

// The width of the PDF's pages in points, as pdfinfo gives it.
double pdfPageWidth(const QString& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdfinfo"), {pdf});
    run.waitForFinished(30000);
    static const QRegularExpression size(QStringLiteral("Page size:\\s*([0-9.]+) x"));
    return size.match(QString::fromUtf8(run.readAllStandardOutput())).captured(1).toDouble();
}

// Lets only the widgets kept paint themselves: every other one keeps its place and paints nothing.
class PaintOnly : public QObject {
public:
    explicit PaintOnly(QList<const QObject*> kept) : m_kept(std::move(kept)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::Paint && !m_kept.contains(watched);
    }

private:
    QList<const QObject*> m_kept;
};

}  // namespace printedfigures

class TestPrintedFigures : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

    TDM& dm() { return m_client->dm(); }

    // The demo record a user would open first in the module: the lowest id of its table; 0 for none.
    qint64 firstRecord(int code) {
        const std::optional<ModuleCatalogue::Row> row = dm().catalogue().row(code);
        if (!row || row->sTableName.isEmpty()) return 0;
        const QString id = row->sIDName.isEmpty() ? QStringLiteral("iID") : row->sIDName;
        const Dataset first =
            m_server->sql(QStringLiteral("SELECT MIN(%1) FROM %2").arg(id, row->sTableName));
        return first.rowCount() > 0 ? qMax<qint64>(0, first.value(0, 0).toLongLong()) : 0;
    }

    qint64 firstRecord(const char* table) {
        return m_server->sql(QStringLiteral("SELECT MIN(iID) FROM %1").arg(QLatin1String(table)))
            .value(0, 0)
            .toLongLong();
    }

    // The document's list in a tab of the main window, and the record opened from it as a double
    // click opens it: the form a dialog of the list window. `run` gets the form while it is open.
    void openFromList(int module, qint64 id, const std::function<void(RecordForm&)>& run) {
        const int tabs = dm().openModules().count();
        dm().OpenModule(0, dm().CurrentUserId, dm().CurrentUserName, module, -1, QString(), QString(), 0, 0,
                        1, 1);
        QWidget* list = dm().openModules().count() > tabs ? dm().openModules().windowAt(tabs) : nullptr;
        RecordOpener& opener = dm().recordOpener();
        opener.runForm = [&run](RecordForm& f) {
            f.closeStepMs = 0;
            f.show();
            run(f);
        };
        dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, module, module, id, QString(),
                              QString(), 0, 0, 1, 0, list ? list : m_main.get());
        opener.runForm = {};
        delete list;
    }

    // The lines of the fixture in place of the record's, as the picker and the user put them.
    static void putLines(TFramEditSelPro& frame, int count = int(std::size(printedfigures::Lines))) {
        lines::LineGridModel& m = frame.model();
        while (m.rowCount() > 0 && m.row(0).isLine()) m.removeRows(0, 1);
        const bool fixed = m.layout().fixed;
        const auto at = [&](const char16_t* key, int fixedColumn) {
            const int c = m.column(key);
            return c >= 0 ? c : (fixed ? fixedColumn : -1);
        };
        for (int i = 0; i < count; ++i) {
            const printedfigures::Line& l = printedfigures::Lines[i % std::size(printedfigures::Lines)];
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

    struct Printed {
        QString entry, text;
        QStringList fonts;
        // The texts of the form's page while it was printed; none for a text of its own.
        QList<printedfigures::Shown> shown;
        // The pages the print preview showed (none without one) and the pages printed.
        int previewed = 0, pages = 0;
    };
    // Each paper entry of the form's print menus into a PDF, through the print preview: once it is
    // open, its printer prints to a file, as the print dialog's "打印到文件(PDF)" sets it. A form
    // without a print menu prints through its "打印"; a dialog other than the preview that a print
    // opens is cancelled. afterEach runs once each entry's print is over.
    QList<Printed> printAll(RecordForm& f, const std::function<void(const QString& entry)>& afterEach = {}) {
        const QString pdf = m_client->folder().filePath(QStringLiteral("printed.pdf"));
        QList<printedfigures::Shown> shown;
        int previewed = 0;
        QTimer preview;
        QObject::connect(&preview, &QTimer::timeout, &preview, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
            auto* widget = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
            if (!widget) {
                if (auto* other = qobject_cast<QDialog*>(modal); other && other != &f && !dialog)
                    other->reject();
                return;
            }
            shown = printedfigures::shownTexts(*f.Pnl_Print);
            previewed = widget->pageCount();
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(pdf);
            widget->print();
            dialog->accept();
        });
        preview.start(20);
        if (auto* contract = qobject_cast<TFmEdittjCon*>(&f))
            contract->Printing->runTextPreview =
                [&](const GridPrint::Table& table, const GridPrint::Options& options,
                    const std::function<void(QWidget*)>&) { GridPrint::savePdf(table, options, pdf); };
        QList<Printed> out;
        const auto print = [&](const QString& entry, const std::function<void()>& run) {
            QFile::remove(pdf);
            shown.clear();
            previewed = 0;
            run();
            if (afterEach) afterEach(entry);
            if (QFile::exists(pdf))
                out.append({entry, testkit::pdfText(pdf), testkit::pdfFonts(pdf), shown, previewed,
                            testkit::pdfPageCount(pdf)});
        };
        const QList<QMenu*> menus = f.findChildren<QMenu*>(QStringLiteral("PMN_Print"));
        for (const QMenu* menu : menus)
            for (QAction* entry : printedfigures::paperEntries(*menu))
                print(entry->text(), [entry] { entry->trigger(); });
        if (menus.isEmpty()) print(f.Sbtn_Print->text(), [&f] { f.Sbtn_Print->click(); });
        return out;
    }

    // Each shown widget of the form outside the lists' cells: its place, its least size, whether it
    // wraps its text.
    static QMap<QWidget*, QString> layoutOf(RecordForm& f) {
        QMap<QWidget*, QString> out;
        const auto inView = [&f](const QWidget* w) {
            for (const QWidget* up = w->parentWidget(); up && up != &f; up = up->parentWidget())
                if (qobject_cast<const QAbstractItemView*>(up)) return true;
            return false;
        };
        for (QWidget* w : f.findChildren<QWidget*>()) {
            if (w->isWindow() || !w->isVisibleTo(&f) || inView(w)) continue;
            const QRect g = w->geometry();
            const auto* label = qobject_cast<QLabel*>(w);
            out.insert(w, QStringLiteral("%1,%2 %3x%4 least %5x%6%7")
                              .arg(g.x())
                              .arg(g.y())
                              .arg(g.width())
                              .arg(g.height())
                              .arg(w->minimumWidth())
                              .arg(w->minimumHeight())
                              .arg(label && label->wordWrap() ? QStringLiteral(" wraps") : QString()));
        }
        return out;
    }

    // The height most of a PDF's words have: the size its text is printed at.
    static double usualWordHeight(const QList<testkit::PdfWord>& words) {
        QList<double> heights;
        for (const testkit::PdfWord& w : words) heights << w.box.height();
        if (heights.isEmpty()) return 0;
        std::sort(heights.begin(), heights.end());
        return heights.at(heights.size() / 2);
    }

    std::unique_ptr<TFmOrdixMain> m_main;

private Q_SLOTS:
    void initTestCase() {
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString failed = apptest::startDemoSuite(m_server, m_client);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        // The main window the lists open in, logged in as admin.
        m_main = apptest::adminMainWindow(dm());
        m_main->resize(1400, 900);
        m_main->show();
        QVERIFY(dm().LoggedIn);
        // Quantities with their decimals, as a user who sells by weight sets them.
        dm().QuantityFormat = QStringLiteral("0.00");
        // The pickers some entries ask (the own company's account) are cancelled.
        dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
    }
    void cleanupTestCase() {
        m_main.reset();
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
        bool lines = false;
        QStringList withPrices, quantities;
        QList<Printed> printed;
        openFromList(module, id, [&](RecordForm& f) {
            if (auto* frame = f.findChild<TFramEditSelPro*>()) {
                lines = true;
                putLines(*frame);
                withPrices = figures(*frame, true);
                quantities = figures(*frame, false);
            }
            if (auto* address = f.findChild<QLineEdit*>(QStringLiteral("Edt_sInProAdd")))
                address->setText(printedfigures::Address);
            printed = printAll(f);
        });
        QVERIFY2(!printed.isEmpty(), "no entry printed");
        const QString face = QString(hanface::family()).remove(u' ');
        for (const auto& [entry, text, fonts, shown, previewed, pages] : printed) {
            const QString where = entry + u'\n' + text;
            // The printer gets the pages the preview showed (a page of their own for the totals on
            // the sale bill's narrow papers printed a second sheet the preview did not show).
            if (previewed > 0)
                QVERIFY2(
                    pages == previewed,
                    qPrintable(QStringLiteral("%1 pages printed, %2 previewed: ").arg(pages).arg(previewed) +
                               where));
            // One face on paper, the suite's: an installed face reads back radicals, and a second
            // family sets its runs off the line of the others.
            for (const QString& font : face.isEmpty() ? QStringList() : fonts)
                QVERIFY2(font.contains(face), qPrintable(font + QStringLiteral(" embedded by ") + entry));
            for (QChar c : text)
                QVERIFY2(!(c.unicode() >= 0x2E80 && c.unicode() <= 0x2EFF) &&
                             !(c.unicode() >= 0x2F00 && c.unicode() <= 0x2FDF),
                         qPrintable(QStringLiteral("U+%1 in ").arg(c.unicode(), 4, 16) + where));
            for (const QString& line : text.split(u'\n'))
                QVERIFY2(!line.contains(u'…'), qPrintable(entry + QStringLiteral(": ") + line));
            // Every text of the page as shown, wherever the reader put the spaces of a layout.
            const QString bare = printedfigures::withoutSpaces(text);
            for (const printedfigures::Shown& s : shown) {
                const QString want = printedfigures::withoutSpaces(s.text);
                QVERIFY2(s.wrapped ? printedfigures::holdsInOrder(bare, want) : bare.contains(want),
                         qPrintable(QStringLiteral("\"%1\" not read back from ").arg(s.text) + where));
            }
            // A page of lines: each figure whole, the prices where the page has a price column.
            if (!lines || !text.contains(QStringLiteral("数量"))) continue;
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

    // A print lays the form's page out for paper, as tall as its sheets: the form keeps its size
    // all the same, after every entry of its print menus (a stock voucher of 36 lines grew past the
    // screen's foot and stayed so), and each widget its place, its least size and its wrapping. A print of
    // more than one sheet numbers them, and each sheet that goes on with the lines starts with their
    // captions.
    void everyFormKeepsItsSizeAfterAPrint_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("table");
        for (const auto& d : printedfigures::Documents)
            QTest::newRow(d.name) << d.module << QString::fromLatin1(d.table);
    }
    void everyFormKeepsItsSizeAfterAPrint() {
        QFETCH(int, module);
        QFETCH(QString, table);
        dm().ColumnLayoutMode = 1;
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder browser;
        const qint64 id = firstRecord(qPrintable(table));
        QVERIFY2(id > 0, qPrintable(table));
        QStringList grown;
        QList<Printed> printed;
        openFromList(module, id, [&](RecordForm& f) {
            if (auto* frame = f.findChild<TFramEditSelPro*>()) putLines(*frame, 36);
            // The form as the user sees it before he prints: laid out, nothing left waiting (a body
            // grown by its lines grows its window a step at a time, each step a layout's request).
            for (int round = 0; round < 5; ++round) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QTest::qWait(20);
            }
            const QSize before = f.size();
            const QMap<QWidget*, QString> laidOut = layoutOf(f);
            printed = printAll(f, [&](const QString& entry) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                // And each of its widgets where it was, its least size and its wrapping as they were.
                const QMap<QWidget*, QString> now = layoutOf(f);
                for (auto it = laidOut.cbegin(); it != laidOut.cend(); ++it)
                    if (now.value(it.key()) != it.value())
                        grown << QStringLiteral("%1: %2 %3 after, %4 before")
                                     .arg(entry, it.key()->objectName(), now.value(it.key()), it.value());
                // Its size, or as near as its own layout lets it be (a form smaller than its least
                // size takes that).
                if (f.size() != before.expandedTo(f.minimumSize()))
                    grown << QStringLiteral("%1: %2x%3 after (least %4x%5), %6x%7 before")
                                 .arg(entry)
                                 .arg(f.width())
                                 .arg(f.height())
                                 .arg(f.minimumWidth())
                                 .arg(f.minimumHeight())
                                 .arg(before.width())
                                 .arg(before.height());
            });
        });
        // Known: the contract's panel print leaves its rows of parties lower and its memo lower than
        // before (its size is kept).
        QEXPECT_FAIL("sales contract", "the contract's rows are laid out otherwise after its print",
                     Continue);
        QVERIFY2(grown.isEmpty(), qPrintable(grown.join(u'\n')));
        QVERIFY2(!printed.isEmpty(), "no entry printed");
        bool continued = false;
        for (const Printed& p : printed) {
            // The page's own prints (the grid prints of a text layout are sheets of their own kind).
            const QStringList sheets = p.text.split(u'\f', Qt::SkipEmptyParts);
            if (sheets.size() < 2 || !p.entry.contains(QStringLiteral("直接打印"))) continue;
            const QString captions =
                sheets.first().contains(QStringLiteral("数量")) ? QStringLiteral("数量") : QString();
            for (qsizetype i = 0; i < sheets.size(); ++i) {
                const QString where = p.entry + QStringLiteral(", sheet %1:\n").arg(i + 1) + sheets.at(i);
                QVERIFY2(
                    printedfigures::withoutSpaces(sheets.at(i)).contains(QStringLiteral("第%1页").arg(i + 1)),
                    qPrintable(where));
                if (i == 0 || captions.isEmpty() || !sheets.at(i).contains(QStringLiteral("CP900"))) continue;
                continued = true;
                QVERIFY2(sheets.at(i).contains(captions), qPrintable(where));
            }
        }
        if (module == 6071 || module == 6072)
            QVERIFY2(continued, "no print went on with the lines on a second sheet");
    }

    // The customer form printed from its own "打印" (the panel as the page shows it): every caption
    // and value reads back whole from the PDF, "客户单位" and "联系记录[n]条" too, and is drawn whole
    // on the page.
    void theCustomerFormPrintsEachTextWhole_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("first customer") << QStringLiteral("KH0001");
        QTest::newRow("KH0011") << QStringLiteral("KH0011");
    }
    void theCustomerFormPrintsEachTextWhole() {
        QFETCH(QString, number);
        ui::DialogRecorder boxes;
        ui::DesktopBrowserRecorder browser;
        const qint64 id =
            m_server->sql(QStringLiteral("SELECT iID FROM tlcustomercom WHERE sNo='%1'").arg(number))
                .value(0, 0)
                .toLongLong();
        QVERIFY(id > 0);
        const QString pdf = m_client->folder().filePath(QStringLiteral("customer.pdf"));
        const QString alone = m_client->folder().filePath(QStringLiteral("captions.pdf"));
        QFile::remove(pdf);
        QFile::remove(alone);
        QList<printedfigures::Shown> shown;
        openFromList(6061, id, [&](RecordForm& f) {
            f.runPrintPreview = [&](QPrinter& printer, QWidget& page) {
                shown = printedfigures::shownTexts(page);
                QList<const QObject*> labels;
                for (const QLabel* l : page.findChildren<QLabel*>())
                    if (l->isVisibleTo(&page) && !l->wordWrap() && !Qt::mightBeRichText(l->text()) &&
                        !l->text().contains(u' '))
                        // With what it stands on: the background under a caption shades its edges.
                        for (const QWidget* up = l; up && up != &page; up = up->parentWidget()) labels << up;
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                f.paintPrint(printer);
                // The captions alone, printed again where the page has them.
                printedfigures::PaintOnly only(labels);
                for (QWidget* w : page.findChildren<QWidget*>()) w->installEventFilter(&only);
                QPrinter again(QPrinter::HighResolution);
                again.setOutputFormat(QPrinter::PdfFormat);
                again.setOutputFileName(alone);
                f.paintPrint(again);
            };
            f.Sbtn_Print->click();
        });
        QVERIFY(QFile::exists(pdf));
        const QString text = testkit::pdfText(pdf);
        const QString bare = printedfigures::withoutSpaces(text);
        QStringList texts;
        for (const printedfigures::Shown& s : shown) texts << s.text;
        for (const QString& caption : {QStringLiteral("客户单位"), QStringLiteral("联系记录[")})
            QVERIFY2(texts.join(u'|').contains(caption), qPrintable(texts.join(u'|')));
        for (const printedfigures::Shown& s : shown) {
            const QString want = printedfigures::withoutSpaces(s.text);
            QVERIFY2(s.wrapped ? printedfigures::holdsInOrder(bare, want) : bare.contains(want),
                     qPrintable(QStringLiteral("\"%1\" not read back from\n").arg(s.text) + text));
        }
        // And on paper: each caption drawn as it is drawn alone, none covered or clipped in part (ink
        // in every character's place is not enough: a tab's foot covered all but the foot of "客户单").
        const QString drawnAlone = printedfigures::withoutSpaces(testkit::pdfText(alone));
        for (const QString& caption : {QStringLiteral("客户单位"), QStringLiteral("联系记录[")})
            QVERIFY2(drawnAlone.contains(caption), qPrintable(drawnAlone));
        const QStringList unlike = testkit::wordsDrawnUnlike(pdf, alone);
        QVERIFY2(unlike.isEmpty(), qPrintable(unlike.join(u'|')));
    }

    // A company whose long name and address wrap above a memo as long as its box shows, on the memo's
    // tab, and a contract whose parties' addresses are long (copied onto the paper into labels): each
    // print reads back every character typed, drawn as one run of lines, and prints its text at the
    // size the same print has with the record's own short texts.
    void longTextsPrintWholeAtTheirSize_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QStringList>("editors");  // the long texts typed, in this order
        const QStringList company{QStringLiteral("Edt_sName"), QStringLiteral("Edt_sAddress"),
                                  QStringLiteral("Mem_sMemo")};
        QTest::newRow("customer") << 6061 << company;
        QTest::newRow("dealer") << 6066 << company;
        QTest::newRow("supplier") << 7002 << company;
        QTest::newRow("sales contract")
            << 7001 << QStringList{QStringLiteral("Edt_sConCompAddr"), QStringLiteral("Edt_sSerCompAddr")};
    }
    void longTextsPrintWholeAtTheirSize() {
        QFETCH(int, module);
        QFETCH(QStringList, editors);
        const QString name =
            QStringLiteral("十二轮华东区域食品原料进出口贸易集团股份有限公司上海浦东新区分公司");
        const QString address = QStringLiteral(
            "上海市浦东新区张江高科技园区碧波路六百九十号三号楼五层五百零一室至五百零八室"
            "华东区域食品原料进出口贸易集团股份有限公司上海浦东新区分公司仓储物流中心");
        QVERIFY(name.size() == 33 && address.size() == 74);
        // As many lines as the memo box shows whole on the screen (in the paper's face): on paper the
        // name and the address above it wrap and take room from it.
        const auto memoFor = [](const QPlainTextEdit& box) {
            const int margins = 2 * qCeil(box.document()->documentMargin());
            const int lines = (box.viewport()->height() - margins) /
                                  QFontMetrics(RecordForm::paperFont(box.font())).lineSpacing() -
                              1;
            QStringList paragraphs;
            for (int i = 1; i <= qBound(3, lines, 60); ++i)
                paragraphs << QStringLiteral("第%1条：每月对账一次，货款次月十日前付清。")
                                  .arg(i, 2, 10, QChar(u'0'));
            return paragraphs.join(u'\n');
        };
        ui::DialogRecorder boxes;
        boxes.defaultAnswer = false;
        ui::DesktopBrowserRecorder browser;
        const QString pdf = m_client->folder().filePath(QStringLiteral("printed.pdf"));
        struct Sheet {
            QString entry, drawn;
            double height = 0, width = 0;
            QList<testkit::PdfWord> words;
        };
        QList<Sheet> plain, typed;
        QList<Printed> printed;
        QStringList texts;
        bool opened = false;
        dm().recordOpener().runForm = [&](RecordForm& f) {
            opened = true;
            f.closeStepMs = 0;
            f.show();
            // The tab a user prints the memo from.
            if (auto* memoTab = f.findChild<QWidget*>(QStringLiteral("TabSheet_Memo")))
                for (QWidget* up = memoTab->parentWidget(); up; up = up->parentWidget())
                    if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                        tabs->setCurrentWidget(memoTab);
                        break;
                    }
            QList<Sheet>* into = &plain;
            const auto read = [&](const QString& entry) {
                if (QFile::exists(pdf)) {
                    const QList<testkit::PdfWord> words = testkit::pdfWords(pdf);
                    into->append({entry, testkit::pdfText(pdf, testkit::PdfOrder::Drawn),
                                  usualWordHeight(words), printedfigures::pdfPageWidth(pdf), words});
                }
            };
            printAll(f, read);
            for (const QString& editor : std::as_const(editors)) {
                QWidget* w = f.findChild<QWidget*>(editor);
                QVERIFY2(w, qPrintable(editor));
                const auto* box = qobject_cast<QPlainTextEdit*>(w);
                const QString text = box ? memoFor(*box) : editor == u"Edt_sName" ? name : address;
                printedfigures::typeInto(*w, text);
                texts << text;
            }
            into = &typed;
            printed = printAll(f, read);
        };
        dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, module, module,
                              qMax<qint64>(firstRecord(module), 0), QString(), QString(), 0, 0, 1, 0,
                              m_main.get());
        dm().recordOpener().runForm = {};
        apptest::closeWindows(dm(), {m_main.get()});
        QVERIFY(opened);
        QVERIFY(!typed.isEmpty());
        QCOMPARE(typed.size(), plain.size());
        QCOMPARE(printed.size(), typed.size());
        int checked = 0;
        for (qsizetype i = 0; i < typed.size(); ++i) {
            const Sheet& sheet = typed.at(i);
            for (const QString& text : std::as_const(texts)) {
                // Each text the page shows: a print of the clauses alone shows no address.
                bool shown = false;
                for (const printedfigures::Shown& s : printed.at(i).shown) shown = shown || s.text == text;
                if (!shown) continue;
                ++checked;
                const QString missing = testkit::notDrawnInOrder(sheet.drawn, text);
                QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1: \"%2\" not printed of\n%3")
                                                           .arg(sheet.entry)
                                                           .arg(missing.left(40), sheet.drawn)));
            }
            QVERIFY2(sheet.height >= plain.at(i).height * 0.97,
                     qPrintable(QStringLiteral("%1: text %2 pt high, %3 pt with short texts")
                                    .arg(sheet.entry)
                                    .arg(sheet.height)
                                    .arg(plain.at(i).height)));
            for (const testkit::PdfWord& w : sheet.words)
                QVERIFY2(sheet.width <= 0 || (w.box.left() >= -0.5 && w.box.right() <= sheet.width + 0.5),
                         qPrintable(QStringLiteral("\"%1\" past the paper's edge").arg(w.text)));
        }
        QVERIFY2(checked >= texts.size(), qPrintable(QString::number(checked)));
    }

    // Every record form's panel prints, each entry of its print menu or its "打印", with a long
    // one-line text typed into each of its free-text editors (a memo box: that line and eight
    // paragraphs more): a text that the page shows (its editor
    // on the printed panel, or the text anywhere on the page) reads back whole and in order, drawn as
    // one run of lines, with no "…"; no word runs past the paper's edge or into another word.
    void everyPanelPrintHoldsALongTextWhole() {
        QStringList faults;
        int walked = 0, checked = 0;
        const QString pdf = m_client->folder().filePath(QStringLiteral("printed.pdf"));
        for (int code : dm().windows().recordEditorCodes()) {
            ui::DialogRecorder boxes;
            boxes.defaultAnswer = false;
            ui::DesktopBrowserRecorder browser;
            struct Sheet {
                QString drawn;
                QList<testkit::PdfWord> words;
                double width = 0;
            };
            QList<Sheet> sheets;
            QList<Printed> printed;
            QList<double> sizes;  // each print's text size with the record's own texts
            QStringList typed;
            QString title;
            bool opened = false;
            dm().recordOpener().runForm = [&](RecordForm& f) {
                opened = true;
                f.closeStepMs = 0;
                f.show();
                title = f.windowTitle();
                printAll(f, [&](const QString&) {
                    if (QFile::exists(pdf)) sizes << usualWordHeight(testkit::pdfWords(pdf));
                });
                int n = 0;
                for (QWidget* editor : printedfigures::freeTextEditors(f)) {
                    ++n;
                    printedfigures::typeInto(*editor, qobject_cast<QPlainTextEdit*>(editor)
                                                          ? printedfigures::longMemo(n)
                                                          : printedfigures::longLine(n));
                    typed << printedfigures::typedText(*editor);
                }
                printed = printAll(f, [&](const QString&) {
                    if (QFile::exists(pdf))
                        sheets.append({testkit::pdfText(pdf, testkit::PdfOrder::Drawn),
                                       testkit::pdfWords(pdf), printedfigures::pdfPageWidth(pdf)});
                });
            };
            const qint64 id = firstRecord(code);
            dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, code, code,
                                  qMax<qint64>(id, 0), QString(), QString(), 0, 0, 1, 0, m_main.get());
            dm().recordOpener().runForm = {};
            apptest::closeWindows(dm(), {m_main.get()});
            if (!opened) continue;
            ++walked;
            for (qsizetype i = 0; i < printed.size() && i < sheets.size(); ++i) {
                const QString where =
                    QStringLiteral("form %1 \"%2\", %3").arg(code).arg(title, printed[i].entry);
                const Sheet& sheet = sheets.at(i);
                // A "…" of a cut text: one that a text of the page holds itself ("跟进中……") is none.
                QString bare = printedfigures::withoutSpaces(printed[i].text);
                for (const printedfigures::Shown& s : printed[i].shown)
                    if (s.text.contains(u'…')) bare.remove(printedfigures::withoutSpaces(s.text));
                if (bare.contains(u'…')) faults << where + QStringLiteral(": \"…\" on paper");
                for (const QString& text : std::as_const(typed)) {
                    const QString tag = text.left(text.indexOf(u'】') + 1);
                    bool onPage = printedfigures::withoutSpaces(sheet.drawn).contains(tag);
                    for (const printedfigures::Shown& s : printed[i].shown) onPage = onPage || s.text == text;
                    if (!onPage) continue;
                    ++checked;
                    if (!testkit::notDrawnInOrder(sheet.drawn, text).isEmpty())
                        faults << where + QStringLiteral(": %1 not whole").arg(tag);
                }
                const QList<testkit::PdfWord>& words = sheet.words;
                // One long text never prints the page smaller.
                if (const double size = usualWordHeight(words); i < sizes.size() && size < sizes.at(i) * 0.97)
                    faults << where + QStringLiteral(": text %1 pt high, %2 pt with the record's own texts")
                                          .arg(size)
                                          .arg(sizes.at(i));
                for (qsizetype a = 0; a < words.size(); ++a) {
                    const testkit::PdfWord& w = words[a];
                    if (sheet.width > 0 && (w.box.left() < -0.5 || w.box.right() > sheet.width + 0.5))
                        faults << where + QStringLiteral(": \"%1\" past the paper's edge").arg(w.text);
                    for (qsizetype b = a + 1; b < words.size(); ++b)
                        if (w.page == words[b].page &&
                            w.box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(words[b].box))
                            faults << where + QStringLiteral(": \"%1\" runs into \"%2\"")
                                                  .arg(w.text, words[b].text);
                }
            }
        }
        qInfo("record forms walked: %d, long texts checked on paper: %d", walked, checked);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(walked > 60 && checked > 500);
    }

    // Every window that hands its texts to the print window "数据打印" (the meeting's "打印", the
    // announcement's "导为文本", the contract's "打印导为文本"), with a long text typed into each of
    // its free-text editors: the print window's "打印" puts every typed text it was handed on paper,
    // each character in order, wrapped at the page's width and going on onto the next page (the
    // minutes printed the first 63 characters of each line, the participants lost the last name).
    void everyTextHandedToThePrintWindowPrintsWhole_data() {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("entry");
        QTest::newRow("会议管理 打印") << 6043 << QStringLiteral("Sbtn_Print");
        QTest::newRow("内部公告 导为文本") << 6076 << QStringLiteral("MI_PrintText");
        QTest::newRow("销售合同 打印导为文本") << 7001 << QStringLiteral("PMN_P_ConToText");
    }
    void everyTextHandedToThePrintWindowPrintsWhole() {
        QFETCH(int, module);
        QFETCH(QString, entry);
        ui::DialogRecorder boxes;
        boxes.defaultAnswer = false;
        ui::DesktopBrowserRecorder browser;
        const QString pdf = m_client->folder().filePath(QStringLiteral("window.pdf"));
        QFile::remove(pdf);
        QStringList typed;
        QString handed;
        bool opened = false;
        dm().recordOpener().runForm = [&](RecordForm& f) {
            opened = true;
            f.closeStepMs = 0;
            f.show();
            int n = 0;
            for (QWidget* editor : printedfigures::freeTextEditors(f)) {
                ++n;
                printedfigures::typeInto(*editor, qobject_cast<QPlainTextEdit*>(editor)
                                                      ? printedfigures::longMemo(n)
                                                      : printedfigures::longLine(n));
                typed << printedfigures::typedText(*editor);
            }
            if (auto* action = f.findChild<QAction*>(entry))
                action->trigger();
            else if (auto* button = f.findChild<QAbstractButton*>(entry))
                button->click();
            auto* window = qobject_cast<client::TFmLVDatePrint*>(dm().dmNormal().printTextWindow());
            if (!window) return;
            handed = window->REM_Date->toPlainText();
            window->runPrintDialog = [&](QPrinter& printer) {
                printer.setPageSize(QPageSize(QPageSize::A4));
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                return true;
            };
            window->Print();
        };
        dm().OpenRecordEditor(0, dm().CurrentUserId, dm().CurrentUserName, module, module,
                              qMax<qint64>(firstRecord(module), 0), QString(), QString(), 0, 0, 1, 0,
                              m_main.get());
        dm().recordOpener().runForm = {};
        apptest::closeWindows(dm(), {m_main.get()});
        delete dm().dmNormal().printTextWindow();
        QVERIFY(opened);
        QVERIFY2(QFile::exists(pdf), qPrintable(boxes.ids().join(u' ')));
        const QString drawn = testkit::pdfText(pdf, testkit::PdfOrder::Drawn);
        int checked = 0;
        for (const QString& text : std::as_const(typed)) {
            // Only the fields the window writes into the print window.
            if (!handed.contains(text.left(text.indexOf(u'】') + 1))) continue;
            ++checked;
            const QString rest = testkit::notDrawnInOrder(drawn, text);
            QVERIFY2(rest.isEmpty(),
                     qPrintable(text.left(5) + QStringLiteral(" not printed: ") + rest.left(60)));
        }
        QVERIFY2(checked >= 2, qPrintable(QString::number(checked)));
        // Wrapped within the A4 sheet, none past its edge.
        for (const testkit::PdfWord& w : testkit::pdfWords(pdf))
            QVERIFY2(w.box.left() >= 0 && w.box.right() <= 595.5, qPrintable(w.text));
    }

    void everyListViewPrintsEachCellWhole_data() {
        QTest::addColumn<QString>("view");
        QTest::newRow("quick view") << QStringLiteral("MM_LVS_DB");
        QTest::newRow("fixed-column grid") << QStringLiteral("MM_LVS_SG");
        QTest::newRow("hint list") << QStringLiteral("MM_LVS_LV");
    }
    void everyListViewPrintsEachCellWhole() {
        QFETCH(QString, view);
        const QString pdf = m_client->folder().filePath(QStringLiteral("list.pdf"));
        QFile::remove(pdf);
        const int tabs = dm().openModules().count();
        dm().OpenModule(0, dm().CurrentUserId, dm().CurrentUserName, 6025, -1, QString(), QString(), 0, 0, 1,
                        1);
        QVERIFY(dm().openModules().count() > tabs);
        std::unique_ptr<QWidget> list(dm().openModules().windowAt(tabs));
        QAction* show = list->findChild<QAction*>(view);
        QVERIFY(show);
        show->trigger();
        const auto* pages = list->findChild<QStackedWidget*>(QStringLiteral("Nb_Main"));
        QVERIFY(pages);
        const QStringList names{QStringLiteral("DB_Main"), QStringLiteral("SG_Main"),
                                QStringLiteral("LV_Main")};
        const auto* shown = list->findChild<QAbstractItemView*>(names.value(pages->currentIndex()));
        QVERIFY(shown);
        const QList<QStringList> rows = printedfigures::shownRows(*shown);
        QVERIFY2(rows.size() >= 10 && rows.first().size() >= 15, qPrintable(view));

        // The page setup as it comes (portrait A4), the preview's print to a file.
        GridPrint::setPageSetupRunner([](QPageSetupDialog&) { return int(QDialog::Accepted); });
        ReportPreview::setPrintDialogRunner([&pdf](QPrintDialog& ask) {
            ask.printer()->setOutputFormat(QPrinter::PdfFormat);
            ask.printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        QTimer preview;
        QObject::connect(&preview, &QTimer::timeout, &preview, [&preview] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (QAction* print =
                    dialog ? dialog->findChild<QAction*>(QStringLiteral("Act_Print")) : nullptr) {
                preview.stop();
                print->trigger();
            }
        });
        preview.start(20);
        list->findChild<QAction*>(QStringLiteral("MMN_PE_PrintList"))->trigger();
        GridPrint::setPageSetupRunner({});
        ReportPreview::setPrintDialogRunner({});
        QVERIFY2(QFile::exists(pdf), qPrintable(view));

        // On paper no text runs into another: a cell's text wider than its column is cut at the
        // column's edge, its rest lying under the next cell's text (the PDF's text still holds it).
        const QList<testkit::PdfWord> words = testkit::pdfWords(pdf);
        QVERIFY(!words.isEmpty());
        for (qsizetype i = 0; i < words.size(); ++i)
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const testkit::PdfWord &a = words[i], &b = words[j];
                QVERIFY2(a.page != b.page || !a.box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(b.box),
                         qPrintable(QStringLiteral("%1: \"%2\" runs into \"%3\" on page %4")
                                        .arg(view, a.text, b.text)
                                        .arg(a.page)));
            }
        // Read in the order the page draws them, a row's cells follow one another whole, each
        // cell's lines in turn. The grid's frozen columns stay in place while the others go onto
        // pages side by side: there the row is read back in pieces, each after the frozen cells.
        const auto* grid = qobject_cast<const list::FrozenColumnsGrid*>(shown);
        const int frozen = grid ? grid->frozenInEffect() : 0;
        const QString printed =
            printedfigures::withoutSpaces(testkit::pdfText(pdf, testkit::PdfOrder::Drawn));
        const auto joined = [](const QStringList& row, qsizetype from, qsizetype to) {
            return printedfigures::withoutSpaces(row.mid(from, to - from).join(QString()));
        };
        for (const QStringList& row : rows) {
            // reached[k]: the cells before k read back, in pieces after the frozen cells.
            const QString lead = joined(row, 0, frozen);
            QList<bool> reached(row.size() + 1, false);
            reached[frozen] = true;
            for (qsizetype from = frozen; from < row.size(); ++from)
                for (qsizetype to = row.size(); reached[from] && to > from; --to)
                    if ((frozen > 0 || to == row.size()) && printed.contains(lead + joined(row, from, to)))
                        reached[to] = true;
            QVERIFY2(reached.last(),
                     qPrintable(view + QStringLiteral(": ") + row.join(u'|') +
                                QStringLiteral(" not read back whole from\n") + testkit::pdfText(pdf)));
        }
    }
};

ORDIX_TEST(TestPrintedFigures)
#include "test_printedfigures.moc"
