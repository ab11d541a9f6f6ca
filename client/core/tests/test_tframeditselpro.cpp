// The document line grid as a host embeds it: a test host over a fixture quote, sale bill or
// stock-out voucher, driven through the grid's cells, editors, keys and buttons against a real
// server. Stored lines are fixture rows of the line tables; the host fills the grid's model with
// the same lines, as a load would.
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "celltyping.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "lineframe/tframeditselpro.h"
#include "lines/linepick.h"
#include "lines/stocklistpicking.h"
#include "query/tclientquery.h"
#include "registry/recordopener.h"
#include "registry/toolnames.h"
#include "registry/windowregistry.h"
#include "samplerecordform.h"
#include "testregistry.h"
#include "testserver.h"

using namespace lines;

namespace {

struct FixtureLine {
    qint64 id;
    const char* no;
    const char* name;
    double quantity, price;
    double booked = 0, unshipped = 0;
};

// Two stored lines and one not yet saved: 2 x 10.5 + 1 x 4 + 3 x 0.125 (0.38) = 25.38.
const FixtureLine QuoteLines[] = {
    {501, "P1", "螺丝", 2, 10.5}, {502, "P2", "垫片", 1, 4}, {0, "P3", "扳手", 3, 0.125}};

QString tableOf(int host) {
    switch (host) {
        case 6025:
        case 6102:
            return QStringLiteral("tlsaleprolit");
        case 6072:
            return QStringLiteral("tjExpoProLit");
        default:
            return QStringLiteral("tlsalchprolit");
    }
}

// A document form as far as its lines go: the frame set up for the host's code, at a host's size.
class LinesHost : public QWidget {
public:
    LinesHost(TDM& dm, int hostCode) : frame(new TFramEditSelPro(dm, this)) {
        auto* box = new QVBoxLayout(this);
        box->addWidget(frame);
        resize(1000, 300);
        show();
        frame->ModuleCode = hostCode;
        frame->HostRights = QString(25, u'1');
        frame->SetupLinesGrid(tableOf(hostCode), 0, 0);
    }

    LineGridModel& model() { return frame->model(); }

    void fill(std::initializer_list<FixtureLine> lines) {
        LineGridModel& m = model();
        QList<LineRow> rows;
        for (const FixtureLine& l : lines) {
            LineRow r;
            r.id = l.id;
            r.rowNo = int(rows.size()) + 1;
            r.booked = l.booked;
            r.cells.resize(m.columns().size());
            r.cells[ProductNoColumn] = QString::fromUtf8(l.no);
            r.cells[NameColumn] = QString::fromUtf8(l.name);
            r.cells[UnshippedColumn] = l.unshipped;
            r.cells[m.column(u"INUMBER")] = l.quantity;
            r.cells[m.column(u"FEACHPRICE")] = l.price;
            r.cells[m.column(u"FDISPRICE")] = l.price;
            rows << r;
        }
        m.setRows(rows);
        m.RecalcLineTotals(1);
    }
    void fillQuote() { fill({QuoteLines[0], QuoteLines[1], QuoteLines[2]}); }

    // Selects a cell of a grid row, as a click on it does.
    void select(int column, int row) { frame->SG_Main->setCurrentIndex(model().index(row - 1, column)); }
    QPoint current() const {
        const QModelIndex at = frame->SG_Main->currentIndex();
        return {at.column(), at.row() + 1};
    }
    QString cell(int column, int row) { return model().displayText(row - 1, column); }
    QRect cellRect(int column, int row) { return frame->SG_Main->visualRect(model().index(row - 1, column)); }

    TFramEditSelPro* frame;
};

// The quick search of a products library, as far as the grid sees it.
class StandInQuickSearch : public QWidget, public StockListPicking {
public:
    void SetOwnerFrame(const StockListOwner& o) override {
        ++calls;
        owner = o;
    }
    int calls = 0;
    StockListOwner owner;
};

}  // namespace

Q_DECLARE_METATYPE(FixtureLine)

class TestTFramEditSelPro : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

    TDM& dm() { return m_client->dm(); }

    bool stored(const QString& table, qint64 id) {
        TClientQuery q(m_client->dmNormal().pool());
        q.SQL = QStringLiteral("SELECT iID FROM ") + table + QStringLiteral(" WHERE iID=:aiID");
        q.param(u"aiID") = id;
        q.Open();
        return q.RecordCount() == 1;
    }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = sample::sql();
        o.fixtureSql << QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sNo, sName, swarehouse, fwhnow) VALUES (900, 'P1', '螺丝', "
            "'主仓库', 10)");
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanupTestCase() { m_server.reset(); }
    void init() {
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().windows().letLaterReplace();
        dm().ProductLineSettings.productsExist = true;
    }
    void cleanup() { m_client.reset(); }

    // ---- Layout ----

    void aDocumentWithoutLinesShowsHeaderFiveRowsAndThePlaceholder() {
        LinesHost host(dm(), 6017);
        QTableView& grid = *host.frame->SG_Main;
        QCOMPARE(host.model().rowCount(), 5);
        QCOMPARE(host.cell(NameColumn, 1), QStringLiteral("    + 添加"));
        QCOMPARE(host.cell(IdColumn, 1), QString());
        QCOMPARE(grid.model()->headerData(NameColumn, Qt::Horizontal).toString(), QStringLiteral("名称"));
        QCOMPARE(grid.model()->headerData(RowNoColumn, Qt::Horizontal).toString(), QStringLiteral("No."));
        QCOMPARE(grid.columnWidth(RowNoColumn), 23);
        QCOMPARE(grid.verticalHeader()->defaultSectionSize(), 22);
        for (int c : {IdColumn, SourceIdColumn, StockColumn, BookedColumn, CostColumn, UnshippedColumn})
            QVERIFY(grid.isColumnHidden(c));
        // The name column takes what the panel has to spare, so the shown columns fill it.
        int sum = 0;
        for (int c = 0; c < host.model().columnCount(); ++c)
            if (!grid.isColumnHidden(c)) sum += grid.columnWidth(c);
        QCOMPARE(sum, host.frame->Pnl_ProLit->width() - 10);
        QCOMPARE(host.frame->CBB_MoneyType->currentText(), QStringLiteral("人民币"));
        for (QLineEdit* box : {host.frame->Edt_fTotalNumber, host.frame->Edt_fTotalMoney})
            QVERIFY(box->isVisible());
    }

    void pricesAndTotalsHiddenBySettings_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<bool>("discount");
        QTest::addColumn<int>("pricesVisible");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QStringList>("hiddenBoxes");
        QTest::addColumn<QString>("discountCaption");
        const QStringList discountBoxes{QStringLiteral("Lbl_DisTotal"),
                                        QStringLiteral("Edt_fRealTotalMoney")};
        QTest::newRow("quote without discount prices")
            << 6017 << false << 1 << QList<int>{21, 23} << discountBoxes << QStringLiteral("应收总额：");
        QTest::newRow("stock-out voucher without the price right")
            << 6072 << true << 0 << QList<int>{20, 21, 22, 23}
            << (discountBoxes + QStringList{QStringLiteral("Lbl_Total"), QStringLiteral("Edt_fTotalMoney")})
            << QStringLiteral("折后总额：");
        QTest::newRow("stock-out voucher with the price right")
            << 6072 << true << 1 << QList<int>{} << QStringList{} << QStringLiteral("折后总额：");
    }
    void pricesAndTotalsHiddenBySettings() {
        QFETCH(int, host);
        QFETCH(bool, discount);
        QFETCH(int, pricesVisible);
        QFETCH(QList<int>, hidden);
        QFETCH(QStringList, hiddenBoxes);
        QFETCH(QString, discountCaption);
        dm().ProductLineSettings.discountPriceShown = discount;
        dm().PricesVisible = pricesVisible;
        LinesHost h(dm(), host);
        h.fillQuote();
        for (int c = PriceColumn; c <= DiscountTotalColumn; ++c)
            QVERIFY2(h.frame->SG_Main->isColumnHidden(c) == hidden.contains(c),
                     qPrintable(QString::number(c)));
        for (const char* name : {"Lbl_Total", "Edt_fTotalMoney", "Lbl_DisTotal", "Edt_fRealTotalMoney"}) {
            auto* w = h.frame->findChild<QWidget*>(QLatin1StringView(name));
            QVERIFY(w);
            QVERIFY2(w->isVisible() != hiddenBoxes.contains(QLatin1StringView(name)), name);
        }
        QCOMPARE(h.frame->Lbl_DisTotal->text(), discountCaption);
    }

    // ---- Editors and typing ----

    void thePlaceholderRowPlacesNoEditor() {
        LinesHost host(dm(), 6017);
        host.select(QuantityColumn, 1);
        QVERIFY(host.frame->SpEdt_SZIn->isHidden());
        QVERIFY(host.frame->Edit_SZINPUt->isHidden());
        QCOMPARE(host.frame->CurrentRow, 1);
    }

    void typingIntoTheQuantityCellUpdatesLineAndTotals() {
        LinesHost host(dm(), 6017);
        host.fillQuote();
        QCOMPARE(host.frame->Edt_fTotalMoney->text(), QStringLiteral("25.38"));
        host.select(QuantityColumn, 2);
        QLineEdit& editor = *host.frame->SpEdt_SZIn;
        QVERIFY(editor.isVisible());
        QVERIFY(host.frame->Edit_SZINPUt->isHidden());
        QCOMPARE(editor.text(), QStringLiteral("1"));
        QVERIFY(editor.geometry().contains(host.cellRect(QuantityColumn, 2).center()));
        QCOMPARE(editor.palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xBF));

        QTest::keyClick(&editor, Qt::Key_2);
        QCOMPARE(host.cell(QuantityColumn, 2), QStringLiteral("2"));
        QCOMPARE(host.cell(TotalColumn, 2), QStringLiteral("8.00"));
        QCOMPARE(host.cell(DiscountTotalColumn, 2), QStringLiteral("8.00"));
        QCOMPARE(host.frame->Edt_fTotalNumber->text(), QStringLiteral("7"));
        QCOMPARE(host.frame->Edt_fTotalMoney->text(), QStringLiteral("29.38"));
        QCOMPARE(host.frame->Edt_fRealTotalMoney->text(), QStringLiteral("29.38"));

        // An emptied editor leaves the cell; a letter never reaches it.
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QTest::keyClick(&editor, Qt::Key_A);
        QCOMPARE(editor.text(), QString());
        QCOMPARE(host.cell(QuantityColumn, 2), QStringLiteral("2"));
    }

    // Esc in a cell's editor takes that edit back; the dialog the grid sits in (a record form, whose
    // Esc would close it and lose what was typed) stays open with its lines.
    void escInACellCancelsThatEditOnly() {
        QDialog form;
        auto* layout = new QVBoxLayout(&form);
        LinesHost host(dm(), 6017);
        host.fillQuote();
        layout->addWidget(&host);
        form.resize(1000, 300);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        host.select(QuantityColumn, 2);
        QLineEdit& editor = *host.frame->SpEdt_SZIn;
        QVERIFY(editor.isVisible());
        QTest::keyClick(&editor, Qt::Key_2);
        QCOMPARE(host.frame->Edt_fTotalMoney->text(), QStringLiteral("29.38"));
        QTest::keyClick(&editor, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QVERIFY(editor.isHidden());
        QCOMPARE(host.cell(QuantityColumn, 2), QStringLiteral("1"));
        QCOMPARE(host.frame->Edt_fTotalMoney->text(), QStringLiteral("25.38"));
    }

    // A price of thousands and its totals read whole in the seeded widths' place: loaded lines and a
    // typed quantity widen the figure columns, never narrow them.
    void figureColumnsWidenToTheirValues() {
        LinesHost host(dm(), 6025);
        const int name = host.frame->SG_Main->columnWidth(NameColumn);
        const auto whole = [&](int column) {
            const QAbstractItemView& view = *host.frame->SG_Main;
            if (host.frame->SG_Main->isColumnHidden(column)) return true;
            for (int row = 0; row < host.model().rowCount(); ++row)
                if (view.sizeHintForIndex(host.model().index(row, column)).width() >
                    host.frame->SG_Main->columnWidth(column))
                    return false;
            return true;
        };
        host.fill({{501, "P1", "服务器", 3, 1800}, {502, "P2", "交换机", 12, 26999.5}});
        for (int column :
             {QuantityColumn, PriceColumn, DiscountPriceColumn, TotalColumn, DiscountTotalColumn})
            QVERIFY2(whole(column), qPrintable(host.model().headerData(column, Qt::Horizontal).toString()));
        const int priceWidth = host.frame->SG_Main->columnWidth(PriceColumn);
        host.select(QuantityColumn, 2);
        QTest::keyClicks(host.frame->SpEdt_SZIn, QStringLiteral("12000"));
        QVERIFY(whole(TotalColumn));
        QCOMPARE(host.frame->SG_Main->columnWidth(PriceColumn), priceWidth);
        QCOMPARE(host.frame->SG_Main->columnWidth(NameColumn), name);
    }

    void theTextEditorWritesFreeText() {
        dm().ProductLineSettings.memoShown = true;
        LinesHost host(dm(), 6017);
        host.fillQuote();
        host.select(27, 1);
        QLineEdit& editor = *host.frame->Edit_SZINPUt;
        QVERIFY(editor.isVisible());
        QVERIFY(host.frame->SpEdt_SZIn->isHidden());
        editor.insert(QStringLiteral("急件"));
        QCOMPARE(host.cell(27, 1), QStringLiteral("急件"));
        editor.clear();
        QCOMPARE(host.cell(27, 1), QString());
    }

    void aSecondPointIsRefused() {
        LinesHost host(dm(), 6017);
        host.fillQuote();
        QLineEdit& total = *host.frame->Edt_fTotalMoney;
        total.setFocus();
        total.end(false);
        QTest::keyClicks(&total, QStringLiteral(".7x"));
        QCOMPARE(total.text(), QStringLiteral("25.387"));
        QCOMPARE(host.frame->GetSummaryValue(2), QStringLiteral("25.387"));

        host.select(PriceColumn, 1);
        QLineEdit& editor = *host.frame->SpEdt_SZIn;
        editor.clear();
        QTest::keyClicks(&editor, QStringLiteral("1.5.2-"));
        QCOMPARE(editor.text(), QStringLiteral("1.52-"));
    }

    // ---- Keys in the editors ----

    void keysMoveToAnotherCell_data() {
        QTest::addColumn<bool>("numberEditor");
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("from");  // (column, grid row); row 3 is the last
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("selections");
        const bool number = true, text = false;
        QTest::newRow("number Enter: next column")
            << number << int(Qt::Key_Return) << QPoint(19, 1) << QPoint(20, 1) << 1;
        QTest::newRow("number Enter: onto a read-only column")
            << number << int(Qt::Key_Enter) << QPoint(21, 2) << QPoint(22, 2) << 1;
        QTest::newRow("number Right on the last row")
            << number << int(Qt::Key_Right) << QPoint(19, 3) << QPoint(19, 3) << 0;
        QTest::newRow("number Left") << number << int(Qt::Key_Left) << QPoint(20, 2) << QPoint(19, 2) << 1;
        QTest::newRow("number Left from column 7")
            << number << int(Qt::Key_Left) << QPoint(7, 1) << QPoint(6, 1) << 1;
        QTest::newRow("number Left below column 7")
            << number << int(Qt::Key_Left) << QPoint(6, 2) << QPoint(6, 2) << 0;
        QTest::newRow("number Up on the first row")
            << number << int(Qt::Key_Up) << QPoint(19, 1) << QPoint(19, 1) << 1;
        QTest::newRow("number Down") << number << int(Qt::Key_Down) << QPoint(19, 1) << QPoint(19, 2) << 1;
        QTest::newRow("number Down on the last row")
            << number << int(Qt::Key_Down) << QPoint(20, 3) << QPoint(20, 3) << 1;
        QTest::newRow("text Enter: next row")
            << text << int(Qt::Key_Return) << QPoint(27, 1) << QPoint(27, 2) << 1;
        QTest::newRow("text Right on the last row")
            << text << int(Qt::Key_Right) << QPoint(27, 3) << QPoint(27, 3) << 0;
        QTest::newRow("text Left") << text << int(Qt::Key_Left) << QPoint(11, 2) << QPoint(10, 2) << 1;
        QTest::newRow("text Up") << text << int(Qt::Key_Up) << QPoint(27, 2) << QPoint(27, 1) << 1;
        QTest::newRow("text Down on the last row")
            << text << int(Qt::Key_Down) << QPoint(11, 3) << QPoint(11, 3) << 1;
    }
    void keysMoveToAnotherCell() {
        QFETCH(bool, numberEditor);
        QFETCH(int, key);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, selections);
        dm().ProductLineSettings.memoShown = true;
        dm().ProductLineSettings.placeShown = true;
        LinesHost host(dm(), 6017);
        host.fillQuote();
        int selected = 0;
        TFramEditSelPro& frame = *host.frame;
        frame.bindings.SG_MainSelectCell = [&](int column, int row, bool& canSelect) {
            ++selected;
            frame.SG_MainSelectCell(column, row, canSelect);
        };
        host.select(from.x(), from.y());
        selected = 0;
        QLineEdit* editor = numberEditor ? frame.SpEdt_SZIn : frame.Edit_SZINPUt;
        if (editor->isVisible())
            QTest::keyClick(editor, Qt::Key(key));
        else if (numberEditor)  // a cell without an editor: the handler as a host calls it
            frame.SpEdt_SZInKeyDown(key);
        else
            frame.Edit_SZINPUtKeyDown(key);
        QCOMPARE(host.current(), to);
        QCOMPARE(selected, selections);
        // The target's editor stands over it, by its input kind.
        const InputKind kind = host.model().columns().at(to.x()).input;
        QLineEdit* placed = kind == InputKind::Number ? frame.SpEdt_SZIn
                            : kind == InputKind::Text ? frame.Edit_SZINPUt
                                                      : nullptr;
        for (QLineEdit* e : {frame.SpEdt_SZIn, frame.Edit_SZINPUt}) QCOMPARE(e->isVisible(), e == placed);
        if (placed) QVERIFY(placed->geometry().contains(host.cellRect(to.x(), to.y()).center()));
    }

    // Every key that leaves a cell keeps what was typed there and changes nothing else: a sale
    // bill's line of 显示器 at 980, discounted 920, quantity 1 typed over with 2 is 2 x 920.
    void everyKeyLeavingACellCommitsTheTypingAndNothingElse_data() {
        QTest::addColumn<testkit::LeaveBy>("leave");
        for (testkit::LeaveBy leave : testkit::LeavingWays) QTest::newRow(testkit::nameOf(leave)) << leave;
    }
    void everyKeyLeavingACellCommitsTheTypingAndNothingElse() {
        QFETCH(testkit::LeaveBy, leave);
        dm().ProductLineSettings.discountPriceShown = true;
        LinesHost host(dm(), 6025);
        host.fill({{501, "P1", "显示器", 1, 980}, {502, "P2", "键盘", 1, 50}});
        host.model().setValue(0, DiscountPriceColumn, 920.0);
        host.model().RecalcLineTotals(1);
        // The keys of a user: the form is the active window and the editor has the focus.
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        host.select(QuantityColumn, 1);
        QLineEdit& editor = *host.frame->SpEdt_SZIn;
        QVERIFY(editor.hasFocus());
        QTest::keyClick(&editor, Qt::Key_2);
        testkit::leaveCell(*host.frame, editor, 1, leave);
        QCOMPARE(host.cell(QuantityColumn, 1), QStringLiteral("2"));
        QCOMPARE(host.cell(PriceColumn, 1), QStringLiteral("980.00"));
        QCOMPARE(host.cell(DiscountPriceColumn, 1), QStringLiteral("920.00"));
        QCOMPARE(host.cell(DiscountTotalColumn, 1), QStringLiteral("1840.00"));
        QCOMPARE(host.cell(QuantityColumn, 2), QStringLiteral("1"));
        QCOMPARE(host.cell(PriceColumn, 2), QStringLiteral("50.00"));
        QCOMPARE(host.frame->Edt_fRealTotalMoney->text(), QStringLiteral("1890.00"));
        // The editor, where one opened, stands over the cell the key went to.
        for (QLineEdit* open : {host.frame->SpEdt_SZIn, host.frame->Edit_SZINPUt})
            if (open->isVisible())
                QVERIFY(open->geometry().contains(
                    host.frame->SG_Main->visualRect(host.frame->SG_Main->currentIndex()).center()));
    }

    // ---- The own-view lock ----

    void theOwnViewLockSpeaksWhenLeavingAPriceColumn_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("leaving");
        QTest::addColumn<bool>("message");
        QTest::newRow("own view, tag 101, leaving column 19") << 6102 << 101 << 19 << true;
        QTest::newRow("own view, tag 101, leaving column 10") << 6102 << 101 << 10 << false;
        QTest::newRow("own view, tag 0") << 6102 << 0 << 19 << false;
        QTest::newRow("all sale bills, tag 101") << 6025 << 101 << 19 << false;
    }
    void theOwnViewLockSpeaksWhenLeavingAPriceColumn() {
        QFETCH(int, host);
        QFETCH(int, tag);
        QFETCH(int, leaving);
        QFETCH(bool, message);
        LinesHost h(dm(), host);
        h.fillQuote();
        h.select(leaving, 1);
        h.frame->Pnl_BotEdit->setEnabled(false);
        h.frame->Pnl_BotEdit->setProperty("Tag", tag);
        ui::DialogRecorder boxes;
        h.select(NameColumn, 2);
        QCOMPARE(boxes.ids(), message ? QStringList{QStringLiteral("lines.ownViewLocked")} : QStringList{});
        // A locked grid places no editor and keeps its row.
        QCOMPARE(h.frame->CurrentRow, 1);
        QVERIFY(h.frame->Edit_SZINPUt->isHidden());
    }

    // ---- Deleting a line ----

    void deletingALine_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<FixtureLine>("line");
        QTest::addColumn<QString>("answers");  // y/n per question
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("deleted");
        const QString ask = QStringLiteral("lines.confirmDelete"),
                      stored = QStringLiteral("lines.confirmStored");
        QTest::newRow("unsaved line at once")
            << 6017 << FixtureLine{0, "P9", "新", 1, 1} << QString() << QStringList{} << true;
        QTest::newRow("stored line after two questions")
            << 6017 << FixtureLine{601, "P1", "螺丝", 2, 10.5} << QStringLiteral("yy")
            << QStringList{ask, stored} << true;
        QTest::newRow("stored line, first question cancelled")
            << 6017 << FixtureLine{602, "P1", "螺丝", 2, 10.5} << QStringLiteral("n") << QStringList{ask}
            << false;
        QTest::newRow("stored line, second question denied")
            << 6017 << FixtureLine{603, "P1", "螺丝", 2, 10.5} << QStringLiteral("yn")
            << QStringList{ask, stored} << false;
        QTest::newRow("sale bill: 5 with 3 unshipped")
            << 6025 << FixtureLine{604, "P1", "螺丝", 5, 1, 5, 3} << QStringLiteral("y")
            << QStringList{ask, QStringLiteral("lines.shipped")} << false;
        QTest::newRow("sale bill: nothing shipped")
            << 6102 << FixtureLine{605, "P1", "螺丝", 5, 1, 5, 5} << QStringLiteral("yy")
            << QStringList{ask, stored} << true;
        QTest::newRow("voucher saved completed")
            << 6072 << FixtureLine{606, "P1", "螺丝", 4, 1, 4} << QStringLiteral("y")
            << QStringList{ask, QStringLiteral("lines.booked")} << false;
        QTest::newRow("pending voucher") << 6072 << FixtureLine{607, "P1", "螺丝", 4, 1, 0}
                                         << QStringLiteral("yy") << QStringList{ask, stored} << true;
    }
    void deletingALine() {
        QFETCH(int, host);
        QFETCH(FixtureLine, line);
        QFETCH(QString, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, deleted);
        const QString table = tableOf(host);
        if (line.id > 0) {
            TClientQuery q(m_client->dmNormal().pool());
            q.SQL =
                QStringLiteral("INSERT INTO ") + table +
                QStringLiteral(
                    " (iID, iRowNo, sNo, iNumber, funProCout, swarehouse) VALUES (:aiID, 2, 'P1', :aq, :au, "
                    "'主仓库')");
            q.param(u"aiID") = line.id;
            q.param(u"aq") = line.quantity;
            q.param(u"au") = line.unshipped;
            q.ExecSQL();
        }
        LinesHost h(dm(), host);
        h.fill({QuoteLines[0], line, QuoteLines[2]});
        h.select(NameColumn, 2);
        ui::DialogRecorder boxes;
        for (QChar a : answers) boxes.queueAnswers({a == u'y'});
        h.frame->SBtn_Del->click();
        QCOMPARE(boxes.ids(), messages);
        QCOMPARE(h.model().rowCount(), deleted ? 2 : 3);
        QCOMPARE(h.cell(ProductNoColumn, 2), QString::fromUtf8(deleted ? "P3" : line.no));
        // The totals follow the lines that stay.
        const double kept = 21 + 0.38 + (deleted ? 0 : std::round(line.quantity * line.price * 100) / 100);
        QCOMPARE(h.frame->Edt_fTotalMoney->text(), QString::number(kept, 'f', 2));
        if (line.id > 0) QCOMPARE(stored(table, line.id), !deleted);
        // Deleting a line books nothing: the product's stock is where it was.
        TClientQuery q(m_client->dmNormal().pool());
        q.SQL = QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=900");
        q.Open();
        QCOMPARE(q.field(u"fwhnow").asFloat(), 10.0);
    }

    void deletingWithoutARowSaysSo() {
        LinesHost host(dm(), 6017);
        host.fillQuote();
        ui::DialogRecorder boxes;
        host.frame->SBtn_Del->click();
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("lines.selectRow")});
        QCOMPARE(host.model().rowCount(), 3);
    }

    // ---- The number or name click ----

    void clickingTheNameOpensQuickSearchOrAsksForProducts_data() {
        QTest::addColumn<bool>("productsExist");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("rights");  // of the products module
        QTest::addColumn<bool>("formSaves");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("forms");
        QTest::addColumn<int>("searches");
        const QString ask = QStringLiteral("lines.askAddProducts");
        const QString all(25, u'1');
        QString noAdd = all;
        noAdd[10] = u'0';
        QTest::newRow("products: quick search") << true << true << all << false << QStringList{} << 0 << 1;
        QTest::newRow("no products, answer no")
            << false << false << all << false << QStringList{ask} << 0 << 0;
        QTest::newRow("no products, no add right")
            << false << true << noAdd << false << QStringList{ask, QStringLiteral("10001")} << 0 << 0;
        QTest::newRow("no products, product saved")
            << false << true << all << true << QStringList{ask} << 1 << 1;
        QTest::newRow("no products, product not saved")
            << false << true << all << false << QStringList{ask} << 1 << 0;
    }
    void clickingTheNameOpensQuickSearchOrAsksForProducts() {
        QFETCH(bool, productsExist);
        QFETCH(bool, answer);
        QFETCH(QString, rights);
        QFETCH(bool, formSaves);
        QFETCH(QStringList, messages);
        QFETCH(int, forms);
        QFETCH(int, searches);
        dm().ProductLineSettings.productsExist = productsExist;
        dm().ModuleTreeCodes = {7003};
        dm().ModuleRightsList = {rights};
        WindowRegistry& windows = dm().windows();
        windows.addRecordEditor({.tableCode = 7003,
                                 .treeTypeId = lookupfixture::Tree,
                                 .table = "tlsample",
                                 .make = sample::make});
        int opened = 0;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            ++opened;
            if (formSaves) form.SBtn_Save->setProperty("Tag", 10);
        };
        QPointer<StandInQuickSearch> search;
        windows.addToolWindow(tool::PickFromStockList, [&search](TDM&, const ModuleContext&) {
            search = new StandInQuickSearch;
            return search.data();
        });

        LinesHost host(dm(), 6017);
        host.fillQuote();
        ui::DialogRecorder boxes;
        boxes.queueAnswers({answer});
        const QRect name = host.cellRect(NameColumn, 2);
        QTest::mouseClick(host.frame->SG_Main->viewport(), Qt::LeftButton, {}, name.center());
        QStringList shown;
        for (const QString& id : boxes.ids())
            if (id.startsWith(u"lines.") || id == u"10001") shown << id;
        QCOMPARE(shown, messages);
        QCOMPARE(opened, forms);
        QCOMPARE(search ? search->calls : 0, searches);
        if (searches) {
            // The window gets the grid's definitions with the current stock last, the lines and
            // a place just under the cell.
            const StockListOwner& o = search->owner;
            QCOMPARE(o.lines.data(), &host.model());
            QCOMPARE(o.columns.size(), host.model().columns().size() + 1);
            QCOMPARE(o.columns.last().key(), QStringLiteral("FWHNOW"));
            QCOMPARE(o.columns.last().caption, QStringLiteral("当前库存"));
            QCOMPARE(o.hostCode, 6017);
            QCOMPARE(o.currentRow, 2);
            const QPoint under = host.frame->SG_Main->viewport()->mapToGlobal(name.bottomLeft());
            QVERIFY(qAbs(o.position.y() - under.y()) <= 4);
        }
        delete search.data();
    }

    void aQuickSearchNobodyRegisteredIsNotProvided() {
        LinesHost host(dm(), 6017);
        host.fillQuote();
        ui::DialogRecorder boxes;
        host.select(ProductNoColumn, 1);
        host.frame->SG_MainClick();
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("dispatch.notProvided")});
    }

    // ---- The product picker ----

    void thePickerWorksOnCopiesAndOkTakesThemBack_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void thePickerWorksOnCopiesAndOkTakesThemBack() {
        QFETCH(bool, ok);
        LinesHost host(dm(), 6017);
        host.fillQuote();
        host.frame->BuyerId = 42;
        host.frame->BuyerKind = 6061;
        LinePick seen;
        dm().windows().addLinePicker(picker::ProductLines, [&](TDM&, LinePick& pick, QWidget*) {
            seen = pick;
            // The picker raises the second line to 5 and adds a fourth.
            LineGridModel m(dm());
            m.setColumns(pick.columns);
            m.setRows(pick.rows);
            m.setValue(1, m.column(u"INUMBER"), 5.0);
            const int r = m.appendRow();
            m.setLineId(r, 0);
            m.setValue(r, RowNoColumn, r + 1);
            m.setValue(r, ProductNoColumn, QStringLiteral("P4"));
            m.setValue(r, m.column(u"INUMBER"), 1.0);
            m.setValue(r, m.column(u"FEACHPRICE"), 100.0);
            m.setValue(r, m.column(u"FDISPRICE"), 100.0);
            pick.rows = m.rows();
            return ok;
        });
        host.frame->SG_Main->setFocus();
        // A double click on the grid, as the view reports it.
        Q_EMIT host.frame->SG_Main->doubleClicked(host.model().index(2, QuantityColumn));
        QCOMPARE(seen.HostModule, 6017);
        QCOMPARE(seen.BuyerId, qint64(42));
        QCOMPARE(seen.BuyerKind, 6061);
        QCOMPARE(seen.LinesTable, QStringLiteral("tlsalchprolit"));
        QCOMPARE(seen.columns.size(), host.model().columns().size());
        QCOMPARE(seen.rows.size(), 3);
        if (ok) {
            QCOMPARE(host.model().rowCount(), 4);
            QCOMPARE(host.cell(TotalColumn, 2), QStringLiteral("20.00"));
            QCOMPARE(host.cell(DiscountTotalColumn, 4), QStringLiteral("100.00"));
            QCOMPARE(host.frame->GetSummaryValue(2), QStringLiteral("141.38"));
            QCOMPARE(host.frame->Edt_fTotalNumber->text(), QStringLiteral("11"));
        } else {
            QCOMPARE(host.model().rowCount(), 3);
            QCOMPARE(host.cell(QuantityColumn, 2), QStringLiteral("1"));
            QCOMPARE(host.frame->Edt_fTotalMoney->text(), QStringLiteral("25.38"));
        }
    }

    void aPickerNobodyRegisteredIsNotProvidedAndALockedBarOpensNone() {
        LinesHost host(dm(), 6017);
        host.fillQuote();
        ui::DialogRecorder boxes;
        host.frame->SBtn_AddPro->click();
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("dispatch.notProvided")});
        boxes.clear();
        host.frame->Pnl_BotEdit->setEnabled(false);
        host.frame->SG_MainDblClick();
        QCOMPARE(boxes.ids(), QStringList{});
    }

    void aHostThatRebindsTheSelectionStillGetsTheEditor() {
        LinesHost host(dm(), 6017);
        host.fillQuote();
        TFramEditSelPro& frame = *host.frame;
        QList<QPoint> seen;
        frame.bindings.SG_MainSelectCell = [&](int column, int row, bool& canSelect) {
            seen << QPoint(column, row);
            frame.SG_MainSelectCell(column, row, canSelect);
        };
        QTest::mouseClick(frame.SG_Main->viewport(), Qt::LeftButton, {},
                          host.cellRect(QuantityColumn, 1).center());
        QCOMPARE(seen, (QList<QPoint>{QPoint(QuantityColumn, 1)}));
        QVERIFY(frame.SpEdt_SZIn->isVisible());
        QCOMPARE(frame.CurrentRow, 1);
        if (const QByteArray shot = qgetenv("ORDIX_LINE_FRAME_SHOT"); !shot.isEmpty())
            host.grab().save(QString::fromLocal8Bit(shot));
    }
};

ORDIX_TEST(TestTFramEditSelPro)
#include "test_tframeditselpro.moc"
