// The product picker over the fixed sixteen-column lines of a database at data version 1010 or
// lower, against a real server whose version row says so: the list by data version, picking by
// host, the editor and its keys, deleting stored lines, and the hand-over from the line grid.
//
// Products (qdhproductinfo): P1 in 主仓 (stock 10) and in 分仓 (stock 20); P2 in 主仓 (50, maximum
// 50); P0 with no stock; a row without a number. Sale bill 77's line 7701 (P1, 2 unshipped) is
// shipped by stock-out voucher 60's stored lines 6001 and 6002 (P1, 主仓).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "clientfixture.h"
#include "currencymessages.h"
#include "dialogs.h"
#include "lineframe/tframeditselpro.h"
#include "lines/fixedcolumns.h"
#include "lines/linegridmodel.h"
#include "lines/linemessages.h"
#include "lines/linepick.h"
#include "lines/linestore.h"
#include "lines/linetables.h"
#include "pickerlistmodel.h"
#include "products.h"
#include "query/clientbatch.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmcurrency.h"

namespace {

const QString FixedMainStore = QString::fromUtf8("主仓");
const QString FixedBranchStore = QString::fromUtf8("分仓");

QStringList fixedPickerFixture() {
    return {
        QStringLiteral("UPDATE Tllistp SET iPara1=1010 WHERE iID=-1"),
        QString::fromUtf8(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, specif, sUnit, "
            "fEachPrice, fdisprice, fReserve1, fwhnow, fwhmax) VALUES "
            "(901, '0001', '主仓', '主仓', 'P1', '螺丝', 'M4', '个', 2, 1.5, 0.8, 10, 0), "
            "(902, '0002', '分仓', '分仓', 'P1', '螺丝', 'M4', '个', 2, 1.5, 0.8, 20, 0), "
            "(903, '0001', '主仓', '主仓', 'P2', '垫片', '', '片', 1, 1, 0.25, 50, 50), "
            "(904, '0001', '主仓', '主仓', 'P0', '空', '', '个', 3, 3, 1, 0, 0), "
            "(905, '0001', '主仓', '主仓', '', '无编号', '', '个', 4, 4, 1, 5, 0)"),
        QStringLiteral("INSERT INTO tlsaleprolit (iID, iFK6025, iRowNo, sNo, sName, iNumber, fEachPrice, "
                       "fdisPrice, funProCout) VALUES (7701, 77, 1, 'P1', 'a', 5, 2, 2, 2)"),
        QString::fromUtf8("INSERT INTO tjExpoProLit (iID, iFK6072, iFK6026, iRowNo, sNo, sName, iNumber, "
                          "swarehouse) VALUES (6001, 60, 7701, 1, 'P1', 'a', 1, '主仓'), "
                          "(6002, 60, 7701, 2, 'P1', 'a', 2, '主仓')"),
    };
}

QString fixedRights(std::initializer_list<int> positions) {
    QString r(25, u'0');
    r[9] = r[16] = u'1';
    for (int p : positions) r[p - 1] = u'1';
    return r;
}

int fixedListRow(const TFmCurrency& w, const QString& number, const QString& warehouse = QString()) {
    const products::PickerListModel& list = w.listModel();
    for (int r = 0; r < list.rowCount(); ++r)
        if (list.value(r, u"sNo").toString() == number &&
            (warehouse.isEmpty() || list.value(r, u"sSortName").toString() == warehouse))
            return r;
    return -1;
}

void fixedPickRow(TFmCurrency& w, const QString& number, const QString& warehouse = QString()) {
    const int row = fixedListRow(w, number, warehouse);
    QVERIFY2(row >= 0, qPrintable(number));
    Q_EMIT w.DBGrid1->doubleClicked(w.listModel().index(row, 0));
}

// A document form at data version 1010 as far as its lines go (the frame in its fixed layout).
class FixedDocumentHost : public QWidget {
public:
    FixedDocumentHost(TDM& dm, int host) : frame(new TFramEditSelPro(dm, this)), m_dm(dm), m_host(host) {
        (new QVBoxLayout(this))->addWidget(frame);
        resize(760, 260);
        show();
        frame->ModuleCode = host;
        frame->InitFrame(0, 0);
    }
    void open(qint64 id) { frame->LoadDocument(id, m_host, lines::lineTableOf(m_host)->name()); }
    // The voucher's save, completed: its lines, what they book, one batch.
    bool saveCompleted(qint64 id) {
        if (!frame->SaveLines(id, m_host, lines::lineTableOf(m_host)->lineCode,
                              lines::lineTableOf(m_host)->name(), QStringLiteral("CK-1"),
                              QStringLiteral("01"), QString::fromUtf8("默认"), QDate(2026, 12, 1), QString(),
                              QString()))
            return false;
        if (m_host == 6072 && (!frame->SyncUnshippedQuantities(0, 2) ||
                               !frame->SyncUnshippedQuantities(0, 0) || !frame->UpdateStockByProductNo(1)))
            return false;
        if (m_host == 6071 && !frame->UpdateStockByProductNo(0)) return false;
        ClientBatch batch(m_dm.dmNormal().pool());
        frame->addLineStatements(batch);
        if (!batch.tryExec()) return false;
        frame->linesCommitted();
        return true;
    }
    lines::LineGridModel& model() { return frame->model(); }
    TFramEditSelPro* frame;

private:
    TDM& m_dm;
    int m_host;
};

}  // namespace

class TestFixedPicker : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

    TDM& dm() { return m_client->dm(); }
    Dataset sql(const QString& s) const { return m_server->sql(s); }
    double scalar(const QString& s) const { return sql(s).value(0, 0).toDouble(); }
    void grant(int host, const QString& rights) {
        dm().ModuleTreeCodes = {host};
        dm().ModuleRightsList = {rights};
    }
    // As the login sets them from the version row.
    void readVersion() {
        dm().DataVersion = int(scalar(QStringLiteral("SELECT iPara1 FROM Tllistp WHERE iID=-1")));
        dm().ColumnLayoutMode = dm().DataVersion >= 1011 ? 1 : 0;
    }

    // A picker over the fixed lines of the host, as the line grid hands them over.
    std::unique_ptr<TFmCurrency> picker(int host, const lines::LineGridModel* lines = nullptr,
                                        const QString& table = QString()) {
        lines::LineGridModel document(dm());
        document.useFixedColumns(host);
        if (lines) lines::LineGridModel::CopyGrid(*lines, document, 0);
        lines::LinePick pick;
        pick.HostModule = host;
        pick.LinesTable = table.isEmpty() ? lines::lineTableOf(host)->name() : table;
        pick.CostColumnShown = 1;
        pick.columns = document.columns();
        pick.layout = document.layout();
        pick.rows = document.rows();
        auto w = std::make_unique<TFmCurrency>(dm());
        w->setLines(pick);
        w->show();
        return w;
    }
    // Runs `steps` inside the modal picker the call opens; false when none opened.
    template <typename Call, typename Steps>
    bool inPicker(Call call, Steps steps) {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* w = qobject_cast<TFmCurrency*>(QApplication::activeModalWidget());
            if (!w) return;
            seen = true;
            steps(*w);
        });
        call();
        return seen;
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = fixedPickerFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        products::registerWindows(dm().windows());
        readVersion();
        QCOMPARE(dm().ColumnLayoutMode, 0);
        dm().QuantityFormat = QStringLiteral("0");
        dm().MoneyFormat = QStringLiteral("0.00");
        grant(6025, fixedRights({}));
    }
    void cleanup() {
        m_client.reset();
        m_server.reset();
    }

    // ---- The list by data version ----

    void theClassColumnAndComboFollowTheDataVersion_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("classes");
        QTest::newRow("1004") << 1004 << false;
        QTest::newRow("1005") << 1005 << true;
        QTest::newRow("1010") << 1010 << true;
    }
    void theClassColumnAndComboFollowTheDataVersion() {
        QFETCH(int, version);
        QFETCH(bool, classes);
        sql(QStringLiteral("UPDATE Tllistp SET iPara1=%1 WHERE iID=-1").arg(version));
        readVersion();
        auto w = picker(6017);
        QCOMPARE(w->Edit_sReserve1->isVisible(), classes);
        const QList<products::PickerColumn>& columns = w->listColumns();
        QCOMPARE(columns.first().caption, classes ? QStringLiteral("产品分类") : QStringLiteral("产品编号"));
        QCOMPARE(columns.size(), classes ? 12 : 11);
        // The list reads only the older table's fields: every product row of the granted stores.
        QCOMPARE(w->listModel().rowCount(), 5);
        QCOMPARE(w->ListFields, products::fixedListFields());
    }

    // The text search looks in six fields only, with what was typed bound and its wildcards
    // escaped; the class and unit are among them.
    void theTextSearchCoversSixFieldsWithTheTypedTextEscaped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<qint64>>("found");
        QTest::newRow("50%: no wildcard") << "50%" << QList<qint64>{906};
        QTest::newRow("a_c: no wildcard") << "A_C" << QList<qint64>{};
        QTest::newRow("by class") << "FURN" << QList<qint64>{907};
        QTest::newRow("by unit") << "片" << QList<qint64>{903};
        QTest::newRow("the model is not looked in") << "MODELX" << QList<qint64>{};
    }
    void theTextSearchCoversSixFieldsWithTheTypedTextEscaped() {
        QFETCH(QString, typed);
        QFETCH(QList<qint64>, found);
        sql(
            QStringLiteral("INSERT INTO qdhproductinfo (iID, sSortNo, sNo, sName, smodel, sReserve1) VALUES "
                           "(906, '0001', 'A50%', 'x', 'MODELX', ''), (907, '0001', 'ABC', 'y', '', 'FURN'), "
                           "(908, '0001', 'A500', 'z', '', '')"));
        auto w = picker(6017);
        w->Edt_Search->setText(typed);
        w->SBtn_Search->click();
        QList<qint64> ids;
        for (int r = 0; r < w->listModel().rowCount(); ++r)
            ids << w->listModel().value(r, u"iID").toLongLong();
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, found);
    }

    // ---- Picking ----

    void pickingByHostAndRights_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("zeroStockRight");
        QTest::addColumn<bool>("multiPick");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("lines");
        const QString hint = QString::number(TdmNormal::RightsHintId);
        const QString noStock = messageId(products::msg::PickerNoStockAsk);
        const QString atMax = messageId(products::msg::PickerMaxStockAsk);
        const QString duplicate = messageId(products::msg::PickerDuplicate);
        // The document holds a line of P2 already.
        QTest::newRow("the same product again")
            << 6017 << "P2" << false << false << true << QStringList{duplicate} << 1;
        QTest::newRow("again, with 可复选产品")
            << 6017 << "P2" << false << true << true << QStringList{} << 2;
        QTest::newRow("sale bill, no stock, right 3, yes")
            << 6025 << "P0" << true << false << true << QStringList{noStock} << 2;
        QTest::newRow("sale bill, no stock, right 3, no")
            << 6025 << "P0" << true << false << false << QStringList{noStock} << 1;
        QTest::newRow("sale bill, no stock, no right")
            << 6025 << "P0" << false << false << true << QStringList{hint} << 1;
        QTest::newRow("own sale bill, no stock, no right")
            << 6102 << "P0" << false << false << true << QStringList{hint} << 1;
        QTest::newRow("stock-out, no stock, right 3, yes")
            << 6072 << "P0" << true << false << true << QStringList{noStock} << 2;
        QTest::newRow("stock-in at its maximum, no")
            << 6071 << "P2" << false << true << false << QStringList{atMax} << 1;
        QTest::newRow("stock-in at its maximum, yes")
            << 6071 << "P2" << false << true << true << QStringList{atMax} << 2;
        QTest::newRow("stock-in, no maximum")
            << 6071 << "P1" << false << false << false << QStringList{} << 2;
        QTest::newRow("a product without a number")
            << 6017 << "" << false << false << true << QStringList{} << 2;
    }
    void pickingByHostAndRights() {
        QFETCH(int, host);
        QFETCH(QString, number);
        QFETCH(bool, zeroStockRight);
        QFETCH(bool, multiPick);
        QFETCH(bool, answer);
        QFETCH(QStringList, boxes);
        QFETCH(int, lines);
        grant(host, zeroStockRight ? fixedRights({3}) : fixedRights({}));
        lines::LineGridModel held(dm());
        held.useFixedColumns(host);
        held.appendRow();
        held.setLineId(0, 0);
        held.setValue(0, lines::FixedProductNoColumn, QStringLiteral("P2"));
        auto w = picker(host, &held);
        w->ChB_MultiPick->setChecked(multiPick);
        ui::DialogRecorder recorder;
        recorder.defaultAnswer = answer;
        fixedPickRow(*w, number);
        QCOMPARE(recorder.ids(), boxes);
        QCOMPARE(w->lineModel().rowCount(), lines);
        if (boxes == QStringList{QString::number(TdmNormal::RightsHintId)}) {
            const QString document = host == 6102 ? QStringLiteral("我的销售单") : QStringLiteral("销售单");
            QVERIFY2(recorder.lastText().contains(u"不能开【" + document + u'】'),
                     qPrintable(recorder.lastText()));
        }
        if (lines == 2) {
            const lines::LineGridModel& m = w->lineModel();
            QCOMPARE(m.row(1).id, qint64(0));
            QCOMPARE(m.displayText(1, lines::FixedRowNoColumn), QStringLiteral("2"));
            QCOMPARE(m.displayText(1, lines::FixedProductNoColumn), number);
            QCOMPARE(w->LastLineRow(), 5);
        }
    }

    void aPickedLineTakesTheHostsPricesAndTheRowsWarehouse_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discountPrice");
        QTest::addColumn<QString>("cost");
        const auto row = [](const char* name, int host, const char* price, const char* discount,
                            const char* cost) {
            QTest::newRow(name) << host << QString::fromLatin1(price) << QString::fromLatin1(discount)
                                << QString::fromLatin1(cost);
        };
        row("sale bill: list prices, the cost", 6025, "2.00", "1.50", "0.8");
        // Without a cost column the line's cost is the model's 0.
        row("stock-in: the cost as both prices", 6071, "0.80", "0.80", "0");
        row("return: list prices", 6023, "2.00", "1.50", "0");
    }
    void aPickedLineTakesTheHostsPricesAndTheRowsWarehouse() {
        QFETCH(int, host);
        QFETCH(QString, price);
        QFETCH(QString, discountPrice);
        QFETCH(QString, cost);
        auto w = picker(host);
        fixedPickRow(*w, QStringLiteral("P1"), FixedBranchStore);
        const lines::LineGridModel& m = w->lineModel();
        QCOMPARE(m.rowCount(), 1);
        const QStringList expected{QStringLiteral("1"),
                                   QStringLiteral("P1"),
                                   QStringLiteral("螺丝"),
                                   QStringLiteral("M4"),
                                   QStringLiteral("个"),
                                   QStringLiteral("1"),
                                   price,
                                   discountPrice};
        for (int c = lines::FixedRowNoColumn; c <= lines::FixedDiscountPriceColumn; ++c)
            QCOMPARE(m.displayText(0, c), expected.at(c - lines::FixedRowNoColumn));
        QCOMPARE(m.value(0, lines::FixedWarehouseColumn).toString(), FixedBranchStore);
        QCOMPARE(m.value(0, lines::FixedCostColumn).toString(), cost);
        QCOMPARE(m.value(0, lines::FixedUnshippedColumn).toDouble(), 0.0);
        QCOMPARE(w->Lbl_TotalNumber->text(), QStringLiteral("总数：1"));
    }

    // ---- The list and the lines by host ----

    void theStockColumnsAndMoneyFollowTheHost() {
        QString noPrices(25, u'0');
        noPrices[9] = u'1';
        grant(6072, noPrices);
        auto out = picker(6072);
        for (int c : {lines::FixedPriceColumn, lines::FixedDiscountPriceColumn, lines::FixedTotalColumn,
                      lines::FixedDiscountTotalColumn})
            QVERIFY(out->SG_Main->isColumnHidden(c));
        QVERIFY(!out->Lbl_TotalMoney->isVisibleTo(out.get()));
        QVERIFY(!out->SG_Main->isColumnHidden(lines::FixedQuantityColumn));
        QVERIFY(out->SG_Main->isColumnHidden(lines::FixedWarehouseColumn));

        // Returns hide the three stock columns; another host shows them.
        for (const int host : {6023, 6017}) {
            grant(host, fixedRights({}));
            auto w = picker(host);
            const QList<products::PickerColumn>& columns = w->listColumns();
            int stockColumns = 0;
            for (int c = 0; c < columns.size(); ++c) {
                if (!columns.at(c).field.startsWith(u"fwh")) continue;
                ++stockColumns;
                QCOMPARE(w->DBGrid1->isColumnHidden(c), host == 6023);
            }
            QCOMPARE(stockColumns, 3);
            QVERIFY(w->Lbl_TotalMoney->isVisibleTo(w.get()));
        }
    }

    // ---- The editor and its keys ----

    void anEnterPickOpensTheEditorOnTheNewQuantity() {
        auto w = picker(6017);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        fixedPickRow(*w, QStringLiteral("P2"));
        w->DBGrid1->setFocus();
        w->DBGrid1->setCurrentIndex(
            w->listModel().index(fixedListRow(*w, QStringLiteral("P1"), FixedMainStore), 0));
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        QCOMPARE(w->lineModel().rowCount(), 2);
        QLineEdit& editor = *w->Edt_Input;
        QVERIFY(editor.isVisible());
        QVERIFY(editor.hasFocus());
        QCOMPARE(editor.text(), QStringLiteral("1"));
        const QModelIndex quantity = w->lineModel().index(1, lines::FixedQuantityColumn);
        QCOMPARE(w->SG_Main->currentIndex(), quantity);
        QCOMPARE(editor.geometry().topLeft(), w->SG_Main->visualRect(quantity).topLeft());
        // What is typed is the line's at once: OK right after it loses nothing.
        editor.selectAll();
        QTest::keyClicks(&editor, QStringLiteral("3"));
        QCOMPARE(w->lineModel().displayText(1, lines::FixedTotalColumn), QStringLiteral("6.00"));
        QCOMPARE(w->Lbl_TotalMoney->text(), QStringLiteral("总额：7.00"));
        if (const QByteArray shot = qgetenv("ORDIX_FIXED_PICKER_SHOT"); !shot.isEmpty())
            w->grab().save(QString::fromLocal8Bit(shot));
        // Esc takes that edit back and leaves the picker open with both lines.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(!editor.isVisible());
        QCOMPARE(w->lineModel().rowCount(), 2);
        QCOMPARE(w->lineModel().displayText(1, lines::FixedTotalColumn), QStringLiteral("2.00"));
        QCOMPARE(w->Lbl_TotalMoney->text(), QStringLiteral("总额：3.00"));
    }

    void aLetterIsRefusedInAPriceAndTakenInTheQuantity_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("price") << int(lines::FixedPriceColumn) << "a1.5.x"
                               << "1.5";
        QTest::newRow("discount price") << int(lines::FixedDiscountPriceColumn) << "-2b"
                                        << "-2";
        QTest::newRow("quantity") << int(lines::FixedQuantityColumn) << "a1"
                                  << "a1";
    }
    void aLetterIsRefusedInAPriceAndTakenInTheQuantity() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        auto w = picker(6017);
        fixedPickRow(*w, QStringLiteral("P1"), FixedMainStore);
        w->SG_Main->setCurrentIndex(w->lineModel().index(0, column));
        QLineEdit& editor = *w->Edt_Input;
        QVERIFY(editor.isVisible());
        editor.clear();
        QTest::keyClicks(&editor, typed);
        QCOMPARE(editor.text(), text);
        QCOMPARE(w->lineModel().value(0, column).toString(), text);
    }

    void theEditorsKeys_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toColumn");
        QTest::addColumn<int>("toRow");
        const int q = lines::FixedQuantityColumn, p = lines::FixedPriceColumn,
                  d = lines::FixedDiscountPriceColumn;
        QTest::newRow("Enter in the quantity: next line") << q << 0 << int(Qt::Key_Return) << q << 1;
        QTest::newRow("Enter on the last line stays") << q << 1 << int(Qt::Key_Return) << q << 1;
        QTest::newRow("Enter in a price stays") << p << 0 << int(Qt::Key_Return) << p << 0;
        QTest::newRow("Right from the quantity") << q << 0 << int(Qt::Key_Right) << p << 0;
        QTest::newRow("Right from the discount price: next quantity")
            << d << 0 << int(Qt::Key_Right) << q << 1;
        QTest::newRow("Right on the last line: the first") << d << 1 << int(Qt::Key_Right) << q << 0;
        QTest::newRow("Left from the price") << p << 1 << int(Qt::Key_Left) << q << 1;
        QTest::newRow("Left from the quantity stays") << q << 1 << int(Qt::Key_Left) << q << 1;
        QTest::newRow("Up from the first line stays") << p << 0 << int(Qt::Key_Up) << p << 0;
        QTest::newRow("Down") << d << 0 << int(Qt::Key_Down) << d << 1;
    }
    void theEditorsKeys() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(int, toColumn);
        QFETCH(int, toRow);
        auto w = picker(6017);
        fixedPickRow(*w, QStringLiteral("P1"), FixedMainStore);
        fixedPickRow(*w, QStringLiteral("P2"));
        w->SG_Main->setCurrentIndex(w->lineModel().index(row, column));
        QTest::keyClick(w->Edt_Input, Qt::Key(key));
        QCOMPARE(w->SG_Main->currentIndex(), w->lineModel().index(toRow, toColumn));
        // A move opens the editor on its new cell; a key that stays leaves the focus in the grid.
        QCOMPARE(w->Edt_Input->isVisible(), toRow != row || toColumn != column);
    }

    // ---- Deleting ----

    void aBookedVoucherLineIsRefusedAPendingOneGoesAtOnce_data() {
        QTest::addColumn<bool>("pending");
        QTest::newRow("completed") << false;
        QTest::newRow("pending") << true;
    }
    void aBookedVoucherLineIsRefusedAPendingOneGoesAtOnce() {
        QFETCH(bool, pending);
        grant(6072, fixedRights({}));
        lines::LineGridModel voucher(dm());
        voucher.useFixedColumns(6072);
        QVERIFY(lines::LoadLinesByColumns(dm().dmNormal().pool(), voucher, 60, 6072,
                                          QStringLiteral("tjExpoProLit"), -1, 0)
                    .ok());
        if (pending) voucher.ZeroColumn(lines::FixedBookedColumn);
        auto w = picker(6072, &voucher);
        QCOMPARE(w->lineModel().rowCount(), 2);
        w->SG_Main->setCurrentIndex(w->lineModel().index(0, lines::FixedNameColumn));
        ui::DialogRecorder recorder;
        w->Mni_ConfirmDel->trigger();
        QCOMPARE(recorder.ids(), pending ? QStringList{} : QStringList{messageId(client::msg::LineBooked)});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit WHERE iID=6001")),
                 pending ? 0.0 : 1.0);
        // The sale-bill line it shipped keeps its figure either way.
        QCOMPARE(scalar(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=7701")), 2.0);
        const lines::LineGridModel& m = w->lineModel();
        QCOMPARE(m.rowCount(), pending ? 1 : 2);
        QCOMPARE(m.row(0).id, pending ? qint64(6002) : qint64(6001));
        QCOMPARE(m.displayText(0, lines::FixedRowNoColumn), QStringLiteral("1"));
        QCOMPARE(w->LastLineRow(), pending ? 4 : 5);
    }

    void withNoLineSelectedTheDeleteSaysSo() {
        auto w = picker(6017);
        ui::DialogRecorder recorder;
        w->Mni_ConfirmDel->trigger();
        QCOMPARE(recorder.ids(), QStringList{QStringLiteral("lines.selectRow")});
    }

    // ---- From the line grid ----

    void theHandOverReturnsTheLastRowOrMinusOne_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("关闭") << false;
    }
    void theHandOverReturnsTheLastRowOrMinusOne() {
        QFETCH(bool, ok);
        FixedDocumentHost host(dm(), 6017);
        host.open(-1);
        int result = 0;
        QVERIFY(inPicker(
            [&] {
                result = dm().EditLinesInProductPicker(0, 0, 6017, 0, 0, QStringLiteral("qdhproductinfo"),
                                                       QStringLiteral("tlsalchprolit"), host.model(),
                                                       QString(), &host, 0);
            },
            [&](TFmCurrency& w) {
                QVERIFY(w.fixedLayout());
                fixedPickRow(w, QStringLiteral("P1"), FixedBranchStore);
                fixedPickRow(w, QStringLiteral("P2"));
                (ok ? w.sBtn_OK : w.SBtn_Close)->click();
            }));
        QCOMPARE(result, ok ? 5 : -1);
        QCOMPARE(host.model().rowCount(), ok ? 2 : 0);
        if (!ok) return;
        QCOMPARE(host.model().displayText(1, lines::FixedProductNoColumn), QStringLiteral("P2"));
        QCOMPARE(host.model().displayText(1, lines::FixedRowNoColumn), QStringLiteral("2"));
        QCOMPARE(host.model().value(0, lines::FixedWarehouseColumn).toString(), FixedBranchStore);
    }

    // A stock-out voucher picks P1 from the second of its two warehouses: saved completed it books
    // that row only, and a second showing of the picker refuses to delete the booked line.
    void aPickFromTheSecondWarehouseBooksThatRow() {
        grant(6072, fixedRights({}));
        FixedDocumentHost host(dm(), 6072);
        host.open(-1);
        QVERIFY(inPicker([&] { host.frame->SBtn_AddPro->click(); },
                         [&](TFmCurrency& w) {
                             fixedPickRow(w, QStringLiteral("P1"), FixedBranchStore);
                             w.sBtn_OK->click();
                         }));
        QCOMPARE(host.frame->LastLineRow, 4);
        QVERIFY(host.saveCompleted(95));
        QCOMPARE(scalar(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=901")), 10.0);
        QCOMPARE(scalar(QStringLiteral("SELECT fwhnow FROM qdhproductinfo WHERE iID=902")), 19.0);
        QCOMPARE(sql(QStringLiteral("SELECT swarehouse FROM tjExpoProLit WHERE iFK6072=95"))
                     .value(0, 0)
                     .toString(),
                 FixedBranchStore);

        ui::DialogRecorder recorder;
        QVERIFY(inPicker([&] { host.frame->SBtn_AddPro->click(); },
                         [&](TFmCurrency& w) {
                             w.SG_Main->setCurrentIndex(w.lineModel().index(0, lines::FixedNameColumn));
                             w.Mni_ConfirmDel->trigger();
                             w.SBtn_Close->click();
                         }));
        QCOMPARE(recorder.ids(), QStringList{messageId(client::msg::LineBooked)});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tjExpoProLit WHERE iFK6072=95")), 1.0);
        QCOMPARE(host.model().rowCount(), 1);
    }
};

ORDIX_TEST(TestFixedPicker)

#include "test_fixedpicker.moc"
