// The product quick search of the document lines against a real server, opened from a document's
// line grid as the grid opens it: what a pick refuses and where it goes, mnemonic typing, the
// group's granted warehouse, typed wildcards, the window following the new lines, a search without
// results, a new product, leaving the window, and the window over a modal record form.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "clientfixture.h"
#include "dialogs.h"
#include "lineframe/tframeditselpro.h"
#include "paintedtext.h"
#include "products.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "selectprolistmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmselectprolist.h"

using namespace lines;

namespace {

// Two warehouses, 主仓库 (000101) and 分仓库 (000201); group 7 is granted the first, group 8 a
// category since deleted. Stock 10, 0 and -3 in the main warehouse, 5 in the other; one product
// without a number; "50%" beside "500".
QStringList quickFixture() {
    return {
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
            "(901, 7003, '主仓库', '000101', '主仓库'), (902, 7003, '分仓库', '000201', '分仓库')"),
        QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iReserve2, sPara1) VALUES "
                       "(9001, 7003, 7, 901, '1111111111111111111111111'), "
                       "(9002, 7003, 8, 999, '1111111111111111111111111')"),
        QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, sSpelling, sunit, "
            "fEachPrice, fdisprice, fReserve1, fwhnow) VALUES "
            "(1, '000101', '主仓库', '主仓库', 'A001', '螺丝', 'LSD', '个', 2.5, 2.4, 1.25, 10), "
            "(2, '000101', '主仓库', '主仓库', 'A002', '垫片', 'DP', '个', 1, 1, 0.5, 0), "
            "(3, '000101', '主仓库', '主仓库', 'A003', '扳手', 'BS', '把', 30, 28, 20, -3), "
            "(4, '000201', '分仓库', '分仓库', 'A004', '钳子', 'QZA', '把', 12, 12, 8, 5), "
            "(5, '000101', '主仓库', '主仓库', '', '无号件', 'WHJ', '个', 3, 3, 2, 5), "
            "(6, '000101', '主仓库', '主仓库', 'B050', '50%', 'BFB', '个', 1, 1, 1, 1), "
            "(7, '000101', '主仓库', '主仓库', 'B051', '500', 'WBL', '个', 1, 1, 1, 1)"),
    };
}

// A document as far as its lines go.
class QuickLinesHost : public QWidget {
public:
    QuickLinesHost(TDM& dm, int hostCode, const QString& rights, QWidget* parent = nullptr)
        : QWidget(parent), frame(new TFramEditSelPro(dm, this)) {
        auto* box = new QVBoxLayout(this);
        box->addWidget(frame);
        resize(1000, 300);
        show();
        frame->ModuleCode = hostCode;
        frame->HostRights = rights;
        frame->SetupLinesGrid(QStringLiteral("tlsaleprolit"), 0, 0);
    }
    LineGridModel& model() { return frame->model(); }
    QString cell(int column, int row) { return model().displayText(row - 1, column); }
    TFramEditSelPro* frame;
};

QString quickAllRights() {
    return QString(25, u'1');
}
QString quickNoZeroStock() {
    return QString(25, u'1').replace(2, 1, u'0');
}

QStringList quickShown(TFMSelectProList& w) {
    QStringList numbers;
    for (int r = 0; r < w.results().rowCount(); ++r)
        numbers << w.results().displayText(r, ProductNoColumn) + u'/' +
                       w.results().displayText(r, NameColumn);
    return numbers;
}

}  // namespace

class TestTFMSelectProList : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    std::unique_ptr<TFMSelectProList> m_window;

    TDM& dm() { return m_client->dm(); }

    // Opens the quick search from the host's grid on a row, as a click on its name cell does.
    TFMSelectProList& open(QuickLinesHost& host, int row = 1) {
        while (host.model().rowCount() < row) host.model().appendRow();
        host.frame->SG_Main->setCurrentIndex(host.model().index(row - 1, NameColumn));
        host.frame->PickFromStockList();
        if (!m_window)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<TFMSelectProList*>(w)) m_window.reset(found);
        Q_ASSERT(m_window);
        if (!QTest::qWaitForWindowActive(m_window.get())) qWarning("the quick search did not become active");
        return *m_window;
    }

    // Selects the result row of a product (by number, or by name for one without; searched for when
    // not listed) and presses Enter.
    void pick(TFMSelectProList& w, const QString& product) {
        if (!quickShown(w).join(u',').contains(product)) search(w, product);
        for (int r = 0; r < w.results().rowCount(); ++r) {
            if (w.results().displayText(r, ProductNoColumn) != product &&
                w.results().displayText(r, NameColumn) != product)
                continue;
            w.SG_ProList_New_Search->setCurrentIndex(w.results().index(r, NameColumn));
            QTest::keyClick(w.SG_ProList_New_Search, Qt::Key_Return);
            return;
        }
        QFAIL(qPrintable(u"not listed: " + product));
    }

    void search(TFMSelectProList& w, const QString& text) {
        w.CbB_SearchTxt->setFocus();
        w.CbB_SearchTxt->setText(text);
        QTest::keyClick(w.CbB_SearchTxt, Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = quickFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanupTestCase() { m_server.reset(); }
    void init() {
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        products::registerWindows(dm().windows());
    }
    void cleanup() {
        m_window.reset();
        m_client.reset();
    }

    // ---- Adding ----

    void aPickIsCheckedAndGoesIntoTheNextEmptyLine_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("again");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("lines");
        const QString stock = ui::messageId(products::msg::QuickPickZeroStock);
        QTest::newRow("sale bill without the zero-stock right: stock 0 and below refused")
            << 6025 << quickNoZeroStock() << false << QStringList{"A002", "A003", "A001"}
            << QStringList{stock, stock} << QStringList{"A001"};
        QTest::newRow("sale bill with the zero-stock right")
            << 6025 << quickAllRights() << false << QStringList{"A002"} << QStringList{}
            << QStringList{"A002"};
        QTest::newRow("stock-out voucher without the right")
            << 6072 << quickNoZeroStock() << false << QStringList{"A002"} << QStringList{stock}
            << QStringList{};
        QTest::newRow("a quote takes stock 0")
            << 6017 << quickNoZeroStock() << false << QStringList{"A002", "A003"} << QStringList{}
            << QStringList{"A002", "A003"};
        QTest::newRow("可复选 off: the second pick refused")
            << 6017 << quickAllRights() << false << QStringList{"A001", "A001"}
            << QStringList{ui::messageId(products::msg::QuickPickTwice)} << QStringList{"A001"};
        QTest::newRow("可复选 on: the second pick into the next row")
            << 6017 << quickAllRights() << true << QStringList{"A001", "A001"} << QStringList{}
            << QStringList{"A001", "A001"};
        QTest::newRow("a product without a number")
            << 6017 << quickAllRights() << false << QStringList{"无号件"}
            << QStringList{ui::messageId(products::msg::QuickPickNoNumber)} << QStringList{};
    }
    void aPickIsCheckedAndGoesIntoTheNextEmptyLine() {
        QFETCH(int, host);
        QFETCH(QString, rights);
        QFETCH(bool, again);
        QFETCH(QStringList, picks);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, lines);
        QuickLinesHost doc(dm(), host, rights);
        ui::DialogRecorder boxes;
        TFMSelectProList& w = open(doc);
        QVERIFY(w.isVisible());
        w.CHb_CanSname->setChecked(again);
        for (const QString& p : picks) pick(w, p);
        QCOMPARE(boxes.ids(), messages);
        QStringList added;
        for (int r = 0; r < doc.model().rowCount() && doc.model().row(r).isLine(); ++r) {
            added << doc.cell(ProductNoColumn, r + 1);
            QCOMPARE(doc.model().row(r).id, qint64(0));
            QCOMPARE(doc.model().row(r).rowNo, r + 1);
            QCOMPARE(doc.model().value(r, u"INUMBER").toDouble(), 1.0);
        }
        QCOMPARE(added, lines);
        // The placeholder row was the first empty one; the grid keeps eight rows with its header.
        if (!lines.isEmpty()) QVERIFY(doc.model().rowCount() >= 7);
    }

    void aStockInLineIsPricedAtCostWithCostZero() {
        dm().PricesVisible = 1;
        QuickLinesHost doc(dm(), 6071, quickAllRights());
        ui::DialogRecorder boxes;
        TFMSelectProList& w = open(doc);
        // The purchase documents' search hides the sale prices.
        QVERIFY(w.SG_ProList_New_Search->isColumnHidden(PriceColumn));
        QVERIFY(!w.SG_ProList_New_Search->isColumnHidden(WarehouseColumn));
        pick(w, QStringLiteral("A001"));
        QCOMPARE(boxes.ids(), QStringList());
        LineGridModel& m = doc.model();
        QCOMPARE(m.value(0, PriceColumn).toDouble(), 1.25);
        QCOMPARE(m.value(0, u"FDISPRICE").toDouble(), 1.25);
        QCOMPARE(m.value(0, CostColumn).toDouble(), 0.0);
        QCOMPARE(m.value(0, TotalColumn).toDouble(), 1.25);
    }

    // ---- Typing ----

    void mnemonicTypingSearchesFromThreeLettersOrDigits() {
        QuickLinesHost doc(dm(), 6017, quickAllRights());
        TFMSelectProList& w = open(doc);
        QTest::mouseClick(w.Chb_pinyin, Qt::LeftButton);
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdsmyzjm_qy")), QStringLiteral("1"));
        const QStringList recent = quickShown(w);
        QVERIFY(recent.size() > 1);
        QSignalSpy searches(&w.results(), &QAbstractItemModel::modelReset);
        w.CbB_SearchTxt->setFocus();
        QCOMPARE(w.CbB_SearchTxt->text(), QString());  // the hint gave way
        QTest::keyClicks(w.CbB_SearchTxt, QStringLiteral("LS"));
        QCOMPARE(searches.size(), 0);
        QTest::keyClick(w.CbB_SearchTxt, Qt::Key_D);
        QCOMPARE(searches.size(), 1);
        QCOMPARE(quickShown(w), QStringList{QStringLiteral("A001/螺丝")});
        for (const QString& text : {QStringLiteral("LS-D"), QStringLiteral("螺丝D"), QStringLiteral("L D")}) {
            w.CbB_SearchTxt->setText(text);
            QCOMPARE(searches.size(), 1);
        }
    }

    // ---- Grants and wildcards ----

    void searchesKeepToTheGrantedWarehouse_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("mnemonic");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("caption");
        const QString granted = QStringLiteral(" 您被授权管理[主仓库]");
        QTest::newRow("granted warehouse, first showing")
            << 7 << QString() << QStringList{"B051/500", "B050/50%", "/无号件", "A002/垫片", "A001/螺丝"}
            << granted;
        QTest::newRow("a number of the other warehouse by mnemonic")
            << 7 << QStringLiteral("A00") << QStringList{"A001/螺丝", "A002/垫片", "A003/扳手"} << granted;
        QTest::newRow("a mnemonic of the other warehouse")
            << 7 << QStringLiteral("QZA") << QStringList{} << granted;
        QTest::newRow("the same for a group granted everything")
            << 0 << QStringLiteral("QZA") << QStringList{"A004/钳子"} << QStringLiteral("授权管理[全部类别]");
        QTest::newRow("the granted category deleted")
            << 8 << QString() << QStringList{}
            << QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！");
        QTest::newRow("the granted category deleted, mnemonic")
            << 8 << QStringLiteral("A00") << QStringList{}
            << QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！");
    }
    void searchesKeepToTheGrantedWarehouse() {
        QFETCH(int, group);
        QFETCH(QString, mnemonic);
        QFETCH(QStringList, found);
        QFETCH(QString, caption);
        dm().CurrentUser.userGroupNo = group;
        QuickLinesHost doc(dm(), 6017, quickAllRights());
        TFMSelectProList& w = open(doc);
        QCOMPARE(w.windowTitle(), caption);
        // The hidden category box holds the granted warehouse; none when all or nothing is granted.
        QVERIFY(w.CBB_sSortName->isHidden());
        QCOMPARE(w.CBB_sSortName->currentText().section(u'|', 1),
                 group == 7 ? QStringLiteral("主仓库") : QString());
        if (!mnemonic.isEmpty()) {
            w.Chb_pinyin->setChecked(true);
            w.CbB_SearchTxt->setText(mnemonic);
        }
        QCOMPARE(quickShown(w), found);
    }

    void typedWildcardsMatchThemselves() {
        QuickLinesHost doc(dm(), 6017, quickAllRights());
        TFMSelectProList& w = open(doc);
        search(w, QStringLiteral("50%"));
        QCOMPARE(quickShown(w), QStringList{QStringLiteral("B050/50%")});
        search(w, QStringLiteral("A_0"));
        QCOMPARE(quickShown(w), QStringList());
    }

    void aSearchWithoutResultsEmptiesTheGrid() {
        QuickLinesHost doc(dm(), 6017, quickAllRights());
        ui::DialogRecorder boxes;
        TFMSelectProList& w = open(doc);
        QVERIFY(w.results().rowCount() > 0);
        search(w, QStringLiteral("没有这种产品"));
        QCOMPARE(w.results().rowCount(), 0);
        // Enter in the empty grid picks nothing.
        QTest::keyClick(w.SG_ProList_New_Search, Qt::Key_Return);
        QCOMPARE(boxes.ids(), QStringList());
        QVERIFY(!doc.model().row(0).isLine());
        // "查询" with the box empty lists the newest again; "更多..." those in stock.
        search(w, QString());
        QCOMPARE(w.SG_ProList_New_Search->property("Tag").toInt(), 6);
        QTest::mouseClick(w.Lbl_Moreproduct, Qt::LeftButton);
        QCOMPARE(quickShown(w), (QStringList{"B051/500", "B050/50%", "/无号件", "A004/钳子", "A001/螺丝"}));
    }

    // ---- The window ----

    // The bar as drawn: its blue, the search box's grey prompt and "更多..." readable in their white
    // boxes, the pointer off the link and on it.
    void theBarReadsAsDrawn() {
        QuickLinesHost doc(dm(), 6017, quickAllRights());
        ui::DialogRecorder boxes;
        TFMSelectProList& w = open(doc);
        w.CbB_SearchTxt->clear();
        w.SG_ProList_New_Search->setFocus();
        QCOMPARE(w.CbB_SearchTxt->text(), TFMSelectProList::placeholder());
        QCOMPARE(testkit::drawnTexts(*w.CbB_SearchTxt).size(), 1);
        const QStringList prompt =
            testkit::faintDrawnTexts(*w.CbB_SearchTxt, TFMSelectProList::placeholder());
        QVERIFY2(prompt.isEmpty(), qPrintable(prompt.join(u'\n')));
        QCOMPARE(testkit::drawnGround(*w.Pnl_Top, QRect(0, 0, w.Pnl_Top->width(), 2)),
                 QColor(0x6A, 0xB5, 0xFF));
        for (const QEvent::Type pointer : {QEvent::Leave, QEvent::Enter}) {
            QEvent event(pointer);
            QCoreApplication::sendEvent(w.Lbl_Moreproduct, &event);
            QCOMPARE(testkit::drawnGround(*w.Lbl_Moreproduct), QColor(Qt::white));
            QCOMPARE(testkit::drawnTexts(*w.Lbl_Moreproduct).size(), 1);
            const QStringList faint = testkit::faintDrawnTexts(*w.Lbl_Moreproduct, QStringLiteral("更多..."));
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));
        }
        QCOMPARE(boxes.ids(), QStringList());
    }

    void theWindowFollowsNewLinesSixRowsDown_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("moved");
        QTest::newRow("opened on row 1") << 1 << 4 * 19;
        QTest::newRow("opened on row 3") << 3 << 3 * 19;
        QTest::newRow("opened on row 6") << 6 << 0;
    }
    void theWindowFollowsNewLinesSixRowsDown() {
        QFETCH(int, row);
        QFETCH(int, moved);
        QuickLinesHost doc(dm(), 6017, quickAllRights());
        TFMSelectProList& w = open(doc, row);
        w.CHb_CanSname->setChecked(true);
        const QPoint start = w.pos();
        for (int i = 0; i < 4; ++i) pick(w, QStringLiteral("A001"));
        QCOMPARE(w.pos(), start + QPoint(0, moved));
    }

    void aNewProductReloadsTheList_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("listed");
        QTest::newRow("saved") << quickAllRights() << true << QStringList{} << true;
        QTest::newRow("not saved") << quickAllRights() << false << QStringList{} << false;
        QTest::newRow("without the add right")
            << quickNoZeroStock().replace(10, 1, u'0') << true
            << QStringList{QString::number(TdmNormal::RightsHintId)} << false;
    }
    void aNewProductReloadsTheList() {
        QFETCH(QString, rights);
        QFETCH(bool, saves);
        QFETCH(QStringList, messages);
        QFETCH(bool, listed);
        dm().ModuleTreeCodes = {7003};
        dm().ModuleRightsList = {rights};
        int forms = 0;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            ++forms;
            if (!saves) return;
            m_server->sql(QStringLiteral(
                "INSERT INTO qdhproductinfo (iID, sSortNo, swarehouse, sNo, sName, fwhnow) VALUES "
                "(100, '000101', '主仓库', 'N100', '新到货', 0)"));
            form.SBtn_Save->setProperty("Tag", 10);
        };
        QuickLinesHost doc(dm(), 6017, quickAllRights());
        ui::DialogRecorder boxes;
        TFMSelectProList& w = open(doc);
        QTest::mouseClick(w.Sbtn_addProduct, Qt::LeftButton);
        QCOMPARE(boxes.ids(), messages);
        QCOMPARE(forms, messages.isEmpty() ? 1 : 0);
        QCOMPARE(quickShown(w).contains(QStringLiteral("N100/新到货")), listed);
        m_server->sql(QStringLiteral("DELETE FROM qdhproductinfo WHERE iID=100"));
    }

    void leavingTheWindowRecomputesTheOwnersTotals() {
        QuickLinesHost doc(dm(), 6017, quickAllRights());
        TFMSelectProList& w = open(doc, 2);
        QCOMPARE(w.property("Tag").toInt(), 2);
        search(w, QStringLiteral("螺丝"));
        doc.model().setTypedTotal(QStringLiteral("99"));
        QVERIFY(doc.model().hasTypedTotal());
        doc.activateWindow();
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(!doc.model().hasTypedTotal());
        QCOMPARE(w.property("Tag").toInt(), 0);
        QCOMPARE(w.CbB_SearchTxt->text(), TFMSelectProList::placeholder());
        QVERIFY(w.CbB_SearchTxt->palette().color(QPalette::Text) != QColor(Qt::black));

        // Shown again for the same document, the last results stay; Esc hides it the same way.
        const QStringList before = quickShown(w);
        open(doc, 1);
        QVERIFY(w.isVisible());
        QCOMPARE(quickShown(w), before);
        QTest::keyClick(w.CbB_SearchTxt, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // A record form is modal and blocks every window that is not its own: the quick search opened
    // from its lines is the form's tool window, takes a pick, and leaves when Esc closes the form,
    // outliving it.
    void aModalRecordFormLetsItsQuickSearchThrough() {
        QPointer<TFMSelectProList> kept;
        {
            QDialog form;
            form.setObjectName(QStringLiteral("recordForm"));
            auto* doc = new QuickLinesHost(dm(), 6017, quickAllRights(), &form);
            (new QVBoxLayout(&form))->addWidget(doc);
            form.setWindowModality(Qt::ApplicationModal);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QCOMPARE(QApplication::activeModalWidget(), &form);

            TFMSelectProList& w = open(*doc);
            kept = &w;
            QVERIFY(w.isVisible());
            QVERIFY(w.isWindow());
            QVERIFY(w.parentWidget() && w.parentWidget()->window() == &form);
            QCOMPARE(w.windowFlags() & (Qt::Tool | Qt::FramelessWindowHint),
                     Qt::Tool | Qt::FramelessWindowHint);

            pick(w, QStringLiteral("A001"));
            QCOMPARE(doc->cell(ProductNoColumn, 1), QStringLiteral("A001"));

            QTest::keyClick(&form, Qt::Key_Escape);
            QVERIFY(!form.isVisible());
            QVERIFY(!w.isVisible());
            QVERIFY(!w.parentWidget());
        }
        QVERIFY(kept);
        QVERIFY(!kept->isVisible());
    }
};

ORDIX_TEST(TestTFMSelectProList)
#include "test_tfmselectprolist.moc"
