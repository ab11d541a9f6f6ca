// The product picker "选择" against a real server: the statements of its searches and the rows they
// find, the sort direction, granted warehouses, the product lookup with its stock analysis, a copy
// of a document's lines, the product form's buttons, "复制", the decimal places and the opener.
#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include "clientfixture.h"
#include "currencymessages.h"
#include "dialogs.h"
#include "dm/usersettings.h"
#include "lines/linegridmodel.h"
#include "lookup/categorycombo.h"
#include "lookup/lookuplists.h"
#include "pickerlistmodel.h"
#include "pickersearch.h"
#include "products.h"
#include "query/tclientquery.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmcurrency.h"

using products::SearchKind;
using namespace Qt::StringLiterals;

namespace {

QString pickerRights(std::initializer_list<int> positions) {
    QString r(25, u'0');
    for (int p : positions) r[p - 1] = u'1';
    return r;
}

// Two warehouses under the seed's "0001|所有仓库"; six product rows. Product 4's name holds "50%",
// product 5's name "5000" matches "50%" only as an unescaped pattern; product 3 has an empty
// size ("规格"), the only empty value the text search looks at. CP0001 has a pending stock-in of 4
// (and 100 already received) and 3 unshipped on a sale bill.
QStringList pickerFixture() {
    return {
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
            "(901, 7003, '总仓库', '000101', '总仓库'), (902, 7003, '门市仓库', '000102', '门市仓库'), "
            "(903, 6518, '家具', '', ''), (904, 6518, '电子', '', '')"),
        QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, sSpelling, "
            "sReserve1, sUnit, specif, fEachPrice, fdisprice, fReserve1, fwhnow, sReserve2) VALUES "
            "(1, '000101', '总仓库', '总仓库', 'CP0001', '办公椅', 'BGY', '家具', '把', 'A1', 320, 280, 180, "
            "10, "
            "'销售中'), "
            "(2, '000102', '门市仓库', '门市仓库', 'CP0001', '办公椅', 'BGY', '家具', '把', 'A1', 320, 280, "
            "180, "
            "5, '销售中'), "
            "(3, '000101', '总仓库', '总仓库', 'CP0002', '会议桌', 'HYZ', '家具', '张', '', 2600, 2400, "
            "1500, 8, "
            "'销售中'), "
            "(4, '000101', '总仓库', '总仓库', 'CP0003', '50%折扣券', 'ZKQ', '票券', '张', 'B', 50, 50, 0, "
            "100, "
            "'销售中'), "
            "(5, '000102', '门市仓库', '门市仓库', 'CP0004', '5000克装', 'KZ', '食品', '袋', 'C', 9, 9, 5, "
            "20, "
            "'销售中'), "
            "(6, '000102', '门市仓库', '门市仓库', 'CP0005', '显示器', 'ABC', '电子', '台', 'D', 900, 880, "
            "700, 3, "
            "'已停销')"),
        QStringLiteral("INSERT INTO tlInpoProMang (iID, sNo, shabitus) VALUES (1, 'RK-1', '未入库'), "
                       "(2, 'RK-2', '已入库')"),
        QStringLiteral("INSERT INTO tjInpoProLit (iID, iFK6071, sNo, iNumber) VALUES (1, 1, 'CP0001', 4), "
                       "(2, 2, 'CP0001', 100)"),
        QStringLiteral("INSERT INTO tlsalebill (iID, sNo) VALUES (1, 'XS-1')"),
        QStringLiteral("INSERT INTO tlsaleprolit (iID, iFK6025, sNo, funProCout) VALUES (1, 1, 'CP0001', 3)"),
    };
}

const QString PickerFields = QStringLiteral(
    " iID,sReserve1,sReserve2,sNo,sName,scomponent,sBarcode,sUnit,specif,smodel,sColor,sSize,splace,"
    "sfactory,fEachPrice,fdisPrice,sBatchNo,svalidity,swarehouse,sSortName,fwhnow,fReserve1,fwhMax,fwhmin ");

// The text search's fourteen terms with the operator and what follows each parameter.
QString textTerms(const QString& op, const QString& escape) {
    const char* const terms[][2] = {
        {"sNo", "asNo"},
        {"sName", "asName"},
        {"specif", "aspecif"},
        {"sSpelling", "asSpelling"},
        {"sBarcode", "asBarcode"},
        {"scomponent", "ascomponent"},
        {"smodel", "asmodel"},
        {"sSize", "asSize"},
        {"splace", "asplace"},
        {"sfactory", "asfactory"},
        {"sBatchNo", "asBatchNo"},
        {"svalidity", "asvalidity"},
        {"sReserve1", "asReserve1"},
        {"sUnit", "asUnit"},
    };
    QStringList parts;
    for (const auto& t : terms)
        parts << u'(' + QLatin1String(t[0]) + u' ' + op + QStringLiteral(" :") + QLatin1String(t[1]) +
                     escape + u')';
    return QStringLiteral(" (") + parts.join(QStringLiteral(" or ")) + u')';
}

const QString LikeOp = QStringLiteral(" LIKE "), LikeEscape = QStringLiteral(" ESCAPE '\\'");
const QString TextSearchHead =
    QStringLiteral("SELECT  TOP 50 ") + PickerFields + QStringLiteral(" FROM qdhproductinfo WHERE ");
const QString OrderByCode = QStringLiteral(" ORDER BY sSortNo,iID ");

QList<qint64> idsOf(const products::PickerListModel& m) {
    QList<qint64> ids;
    for (int r = 0; r < m.rowCount(); ++r) ids << m.value(r, u"iID").toLongLong();
    return ids;
}

QStringList numbersOf(const products::PickerListModel& m) {
    QStringList numbers;
    for (int r = 0; r < m.rowCount(); ++r) numbers << m.value(r, u"sNo").toString();
    return numbers;
}

}  // namespace

class TestProductPicker : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }

    // The product ids a search statement finds through the server, in its order.
    QList<qint64> rowsOf(const products::BoundStatement& b) {
        TClientQuery q(dm().dmNormal().pool());
        q.SQL = b.sql;
        for (const auto& [name, value] : b.params) q.param(name) = value;
        q.Open();
        QList<qint64> found;
        for (; !q.Eof(); q.Next()) found << q.field(u"iID").asInteger();
        return found;
    }
    // The user's module tree: each module with its rights string.
    void grant(const QList<std::pair<int, QString>>& modules) {
        dm().ModuleTreeCodes.clear();
        dm().ModuleRightsList.clear();
        for (const auto& [code, r] : modules) {
            dm().ModuleTreeCodes << code;
            dm().ModuleRightsList << r;
        }
    }
    std::unique_ptr<TFmCurrency> lookup() {
        auto w = std::make_unique<TFmCurrency>(dm());
        w->setProductLookup();
        w->show();
        return w;
    }
    static int columnOf(const TFmCurrency& w, const char* field) {
        const auto& columns = w.listColumns();
        for (int c = 0; c < columns.size(); ++c)
            if (columns.at(c).field == QLatin1String(field)) return c;
        return -1;
    }
    static void clickTitle(TFmCurrency& w, const char* field) {
        QHeaderView* header = w.DBGrid1->horizontalHeader();
        const int c = columnOf(w, field);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
    }
    static void selectRowOf(TFmCurrency& w, qint64 productId) {
        const int row = int(idsOf(w.listModel()).indexOf(productId));
        QVERIFY(row >= 0);
        w.DBGrid1->setCurrentIndex(w.listModel().index(row, 0));
    }
    static void choose(QComboBox* combo, const QString& text) {
        const int i = combo->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql << pickerFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        products::registerWindows(dm().windows());
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void searchStatementsAndTheirRows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("linkedCode");
        QTest::addColumn<QString>("orderField");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<qint64>>("rows");

        const QString fuzzyText = TextSearchHead + textTerms(LikeOp, LikeEscape);
        const QString exactText = TextSearchHead + textTerms(QStringLiteral("="), QString());
        const QString emptyExactText = TextSearchHead + textTerms(LikeOp, QString());
        const QString categoryHead = QStringLiteral("SELECT TOP 50 ") + PickerFields +
                                     QStringLiteral(" FROM qdhproductinfo WHERE  (sSortNo LIKE :asSortNo) ");
        const QString classHead = QStringLiteral("SELECT  TOP 50 ") + PickerFields +
                                  QStringLiteral(" FROM qdhproductinfo WHERE  (sReserve1 LIKE :asSortNo) ");
        const QString none;
        const int text = int(SearchKind::Text), category = int(SearchKind::Category),
                  productClass = int(SearchKind::ProductClass);

        QTest::newRow("fuzzy, nothing typed: all")
            << text << none << false << none << none << none << fuzzyText + OrderByCode
            << QList<qint64>{1, 2, 3, 4, 5, 6};
        QTest::newRow("fuzzy 50%: the typed % is no wildcard")
            << text << QStringLiteral("50%") << false << none << none << none << fuzzyText + OrderByCode
            << QList<qint64>{4};
        QTest::newRow("fuzzy mnemonic") << text << QStringLiteral("AB") << false << none << none << none
                                        << fuzzyText + OrderByCode << QList<qint64>{6};
        QTest::newRow("exact mnemonic, any case") << text << QStringLiteral("abc") << true << none << none
                                                  << none << exactText + OrderByCode << QList<qint64>{6};
        QTest::newRow("exact number, both warehouses")
            << text << QStringLiteral("CP0001") << true << none << none << none << exactText + OrderByCode
            << QList<qint64>{1, 2};
        QTest::newRow("exact, nothing typed: only empty values")
            << text << none << true << none << none << none << emptyExactText + OrderByCode
            << QList<qint64>{3};
        QTest::newRow("fuzzy with 关联仓库查询")
            << text << QStringLiteral("CP0001") << false << none << QStringLiteral("000102") << none
            << fuzzyText + QStringLiteral(" AND (sSortNo LIKE :asSortNo) ") + OrderByCode << QList<qint64>{2};
        QTest::newRow("fuzzy, granted warehouse")
            << text << QStringLiteral("CP") << false << QStringLiteral("000101") << none << none
            << fuzzyText + QStringLiteral(" AND (sSortNo LIKE '000101%')") + OrderByCode
            << QList<qint64>{1, 3, 4};
        QTest::newRow("category") << category << QStringLiteral("000102") << false << none << none << none
                                  << categoryHead + OrderByCode << QList<qint64>{2, 5, 6};
        QTest::newRow("category, granted warehouse")
            << category << QStringLiteral("0001") << false << QStringLiteral("000101") << none << none
            << categoryHead + QStringLiteral(" AND (sSortNo LIKE '000101%')") + OrderByCode
            << QList<qint64>{1, 3, 4};
        QTest::newRow("category, deleted grant")
            << category << QStringLiteral("0001") << false << LookupLists::NoCategory() << none << none
            << categoryHead + QStringLiteral(" AND (sSortNo LIKE 'XTenjMLKtlidl03%')") + OrderByCode
            << QList<qint64>{};
        QTest::newRow("product class") << productClass << QStringLiteral("家具") << false << none << none
                                       << none << classHead + OrderByCode << QList<qint64>{1, 2, 3};
        QTest::newRow("product class, granted warehouse")
            << productClass << QStringLiteral("家具") << false << QStringLiteral("000102") << none << none
            << classHead + QStringLiteral(" AND (sSortNo LIKE '000102%')") + OrderByCode << QList<qint64>{2};
        QTest::newRow("title sort") << text << QStringLiteral("CP") << false << none << none
                                    << QStringLiteral("fwhnow")
                                    << fuzzyText + QStringLiteral(" Order By fwhnow desc ,iID ")
                                    << QList<qint64>{4, 5, 1, 3, 2, 6};
        QTest::newRow("an order field from outside orders by code")
            << category << QStringLiteral("000101") << false << none << none
            << QStringLiteral("sNo; DELETE FROM qdhproductinfo") << categoryHead + OrderByCode
            << QList<qint64>{1, 3, 4};
    }
    void searchStatementsAndTheirRows() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, linkedCode);
        QFETCH(QList<qint64>, rows);
        products::PickerSearch s;
        s.kind = SearchKind(kind);
        s.text = text;
        QFETCH(bool, exact);
        s.exact = exact;
        QFETCH(QString, prefix);
        s.authorisedPrefix = prefix;
        s.linkedWarehouse = !linkedCode.isEmpty();
        s.warehouseCode = linkedCode;
        QFETCH(QString, orderField);
        s.orderField = orderField;
        s.direction = QStringLiteral(" desc ");
        const products::BoundStatement b = products::searchStatement(s);
        QTEST(b.sql, "sql");

        QList<qint64> found = rowsOf(b);
        if (orderField.isEmpty() || orderField.contains(u';')) std::sort(found.begin(), found.end());
        QCOMPARE(found, rows);
    }

    // The fuzzy search lists by warehouse code as a Chinese desktop sorts: whether the codes are
    // letters and digits only (which the server may read in its index's order) or not.
    void fuzzySearchListsByCodeInTheLocalesOrder_data() {
        QTest::addColumn<QStringList>("codes");  // products 101 on; "~" is Null
        QTest::addColumn<QList<qint64>>("rows");
        const QStringList codes{u"B2"_s, u"b2"_s,   u"a10"_s, u"A9"_s, u""_s,
                                u"~"_s,  u"0001"_s, u"1"_s,   u"A9"_s};
        QTest::newRow("codes with case ties, digits, empty and Null")
            << codes << QList<qint64>{106, 105, 107, 108, 103, 104, 109, 101, 102};
        QTest::newRow("a Chinese and a hyphenated code")
            << (QStringList(codes) << u"仓1"_s << u"A-1"_s)
            << QList<qint64>{106, 105, 107, 108, 111, 103, 104, 109, 101, 102, 110};
    }
    void fuzzySearchListsByCodeInTheLocalesOrder() {
        QFETCH(QStringList, codes);
        TClientQuery insert(dm().dmNormal().pool());
        insert.SQL =
            u"INSERT INTO qdhproductinfo (iID, sSortNo, sNo, sName, sSpelling) "
            "VALUES (:aiID, :asSortNo, 'ZZ', '排序', 'ZZQ')"_s;
        for (qsizetype i = 0; i < codes.size(); ++i) {
            insert.param(u"aiID"_s) = 101 + i;
            insert.param(u"asSortNo"_s) = codes[i] == u"~" ? QVariant() : QVariant(codes[i]);
            insert.ExecSQL();
        }
        products::PickerSearch s;
        s.text = u"ZZQ"_s;
        QTEST(rowsOf(products::searchStatement(s)), "rows");
    }

    // Every run flips the direction: the search at opening takes the first flip.
    void titleClickSortsAscendingAfterTheOpeningSearch() {
        auto w = lookup();
        QCOMPARE(w->listModel().rowCount(), 6);
        clickTitle(*w, "sNo");
        QCOMPARE(numbersOf(w->listModel()).first(), QStringLiteral("CP0001"));
        QCOMPARE(numbersOf(w->listModel()).last(), QStringLiteral("CP0005"));
        clickTitle(*w, "sNo");
        QCOMPARE(numbersOf(w->listModel()).first(), QStringLiteral("CP0005"));
    }
    void titleClickSortsDescendingWithoutTheOpeningSearch() {
        dm().WriteRegString(QStringLiteral("qdprocpscatshow"), QStringLiteral("1"));
        auto w = lookup();
        QVERIFY(w->ChB_NoAutoShow->isChecked());
        QCOMPARE(w->listModel().rowCount(), 0);
        QCOMPARE(w->Lbl_CounPro->text(), QStringLiteral("记录数[0]"));
        clickTitle(*w, "sNo");
        QCOMPARE(numbersOf(w->listModel()),
                 QStringList({QStringLiteral("CP0005"), QStringLiteral("CP0004"), QStringLiteral("CP0003"),
                              QStringLiteral("CP0002"), QStringLiteral("CP0001"), QStringLiteral("CP0001")}));
    }

    void searchTriggers() {
        ui::DialogRecorder boxes;
        auto w = lookup();
        QCOMPARE(w->windowTitle(), QStringLiteral("产品"));
        // The seed's root and the two warehouses, by code.
        QCOMPARE(w->CBB_sSortName->count(), 3);
        QCOMPARE(w->CBB_sSortName->currentText(), QStringLiteral("0001|所有仓库"));
        choose(w->CBB_sSortName, QStringLiteral("000102|门市仓库"));
        QCOMPARE(w->Lbl_sSortNo->text(), QStringLiteral("000102"));
        QCOMPARE(idsOf(w->listModel()), QList<qint64>({2, 5, 6}));
        QCOMPARE(w->Lbl_CounPro->text(), QStringLiteral("记录数[3]"));
        // Only a non-empty class searches.
        choose(w->Edit_sReserve1, QString());
        QCOMPARE(w->listModel().rowCount(), 3);
        choose(w->Edit_sReserve1, QStringLiteral("电子"));
        QCOMPARE(idsOf(w->listModel()), QList<qint64>({6}));

        // Typed in lower case, found in the mnemonic's upper case; Enter searches.
        w->RB_Exact->click();
        QTest::keyClicks(w->Edt_Search, QStringLiteral(" abc "));
        QTest::keyClick(w->Edt_Search, Qt::Key_Return);
        QCOMPARE(w->SearchText, QStringLiteral("ABC"));
        QCOMPARE(idsOf(w->listModel()), QList<qint64>({6}));
        // "关联仓库查询" limits the text to the chosen warehouse.
        w->RB_Fuzzy->click();
        w->ChB_LinkWarehouse->setChecked(true);
        w->Edt_Search->setText(QStringLiteral("CP0001"));
        w->SBtn_Search->click();
        QCOMPARE(idsOf(w->listModel()), QList<qint64>({2}));
        QVERIFY(boxes.ids().isEmpty());

        w->Edt_Search->setText(QStringLiteral("   "));
        w->SBtn_Search->click();
        QCOMPARE(boxes.lastId(), messageId(products::msg::PickerNeedText));
        QCOMPARE(idsOf(w->listModel()), QList<qint64>({2}));

        // The server gone: said so, and the list closed.
        m_server.reset();
        w->SBtn_Refresh->click();
        QCOMPARE(boxes.lastId(), messageId(products::msg::PickerSearchFailed));
        QCOMPARE(w->listModel().rowCount(), 0);
    }

    void switchesAreStoredAndReadBack() {
        {
            auto w = lookup();
            w->RB_Exact->click();
            w->ChB_NoAutoShow->setChecked(true);
        }
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdprosearjq")), QStringLiteral("1"));
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdprocpscatshow")), QStringLiteral("1"));
        auto again = lookup();
        QVERIFY(again->RB_Exact->isChecked());
        QVERIFY(again->ChB_NoAutoShow->isChecked());
        again->RB_Fuzzy->click();
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdprosearjq")), QStringLiteral("0"));
    }

    void grantedWarehouse_data() {
        QTest::addColumn<int>("granted");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QList<qint64>>("rows");
        QTest::addColumn<bool>("red");
        QTest::newRow("all") << 0 << QStringLiteral("授权管理[全部类别]")
                             << QStringList({QStringLiteral("0001|所有仓库"), QStringLiteral("000101|总仓库"),
                                             QStringLiteral("000102|门市仓库")})
                             << QList<qint64>{1, 2, 3, 4, 5, 6} << false;
        QTest::newRow("one warehouse")
            << 902 << QStringLiteral("您被授权管理[门市仓库]")
            << QStringList({QStringLiteral("000102|门市仓库")}) << QList<qint64>{2, 5, 6} << false;
        QTest::newRow("deleted warehouse")
            << 999 << QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！") << QStringList()
            << QList<qint64>{} << true;
    }
    void grantedWarehouse() {
        QFETCH(int, granted);
        m_server->sql(QStringLiteral("UPDATE tllSysUserLicense SET iReserve2=%1 WHERE iUserGroupNo=0 AND "
                                     "iSerNo=7003")
                          .arg(granted));
        auto w = lookup();
        QTEST(w->Lbl_Authorised->text(), "caption");
        QStringList items;
        for (int i = 0; i < w->CBB_sSortName->count(); ++i) items << w->CBB_sSortName->itemText(i);
        QTEST(items, "items");
        QList<qint64> found = idsOf(w->listModel());
        std::sort(found.begin(), found.end());
        QTEST(found, "rows");
        QFETCH(bool, red);
        QCOMPARE(w->palette().color(QPalette::WindowText) == QColor(Qt::red), red);
        // The final caption replaces the grant's; the red stays.
        QCOMPARE(w->windowTitle(), QStringLiteral("产品"));
    }

    void productLookup() {
        ui::DialogRecorder boxes;
        grant({{6025, pickerRights({10})}});
        auto w = lookup();
        QVERIFY(w->Pnl_Analyse->isVisible());
        QVERIFY(!w->PC_Lines->isVisible());
        QVERIFY(!w->StatusBar1->isVisible());
        QVERIFY(!w->ChB_MultiPick->isVisible());
        // No cost column for the lookup, whatever the rights.
        QCOMPARE(columnOf(*w, "fReserve1"), -1);
        const int lines = w->lineModel().rowCount();

        // Neither Enter nor a double click on a row picks, closes or asks anything.
        selectRowOf(*w, 1);
        w->DBGrid1->setFocus();
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        const QRect cell = w->DBGrid1->visualRect(w->DBGrid1->currentIndex());
        QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), 0);
        QCOMPARE(w->lineModel().rowCount(), lines);
        QVERIFY(boxes.ids().isEmpty());

        // Stock 10, 4 still to come in, 3 sold and not shipped.
        w->SBtn_Analyse->click();
        QCOMPARE(w->Lbl_AnaNo->text(), QStringLiteral("CP0001"));
        QCOMPARE(w->Lbl_AnaNow->text(), QStringLiteral("10"));
        QCOMPARE(w->Lbl_AnaPendingIn->text(), QStringLiteral("4"));
        QCOMPARE(w->Lbl_AnaUnshipped->text(), QStringLiteral("3"));
        QCOMPARE(w->Lbl_AnaTotal->text(), QStringLiteral("11"));
        // A click on a row starts again from zero; a product without lines sums to nothing.
        selectRowOf(*w, 3);
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {},
                          w->DBGrid1->visualRect(w->DBGrid1->currentIndex()).center());
        QCOMPARE(w->Lbl_AnaTotal->text(), QStringLiteral("0"));
        w->SBtn_Analyse->click();
        QCOMPARE(w->Lbl_AnaPendingIn->text(), QStringLiteral("0"));
        QCOMPARE(w->Lbl_AnaTotal->text(), QStringLiteral("8"));
        QVERIFY(boxes.ids().isEmpty());

        // Without the sale bills the analysis is not offered.
        grant({});
        QVERIFY(!lookup()->Pnl_Analyse->isVisible());
    }

    void productModeWorksOnACopyOfTheLines() {
        grant({{6071, pickerRights({10})}});
        lines::LineGridModel document(dm());
        document.setHost(6071);
        document.ApplyColumnLayout();
        document.addProduct([](const QString& key) -> QVariant {
            if (key == u"SNO") return QStringLiteral("CP0002");
            if (key == u"SNAME") return QStringLiteral("会议桌");
            if (key == u"FRESERVE1") return 1500.0;
            return QVariant();
        });
        lines::LineGridModel copy(dm());
        lines::LineGridModel::CopyGrid(document, copy, 0);
        lines::LinePick pick;
        pick.HostModule = 6071;
        pick.LinesTable = QStringLiteral("tjInpoProLit");
        pick.SourceTable = QStringLiteral("qdhproductinfo; DROP TABLE x");
        pick.columns = copy.columns();
        pick.rows = copy.rows();

        TFmCurrency w(dm());
        w.setLines(pick);
        w.show();
        QVERIFY(w.PC_Lines->isVisible());
        QVERIFY(w.StatusBar1->isVisible());
        QVERIFY(!w.Pnl_Analyse->isVisible());
        QCOMPARE(w.SourceTable, QStringLiteral("qdhproductinfo"));
        QCOMPARE(w.listModel().rowCount(), 6);
        // A stock-in without the price right: no sale prices, no cost, no money totals.
        QCOMPARE(columnOf(w, "fEachPrice"), -1);
        QCOMPARE(columnOf(w, "fReserve1"), -1);
        QVERIFY(!w.Lbl_TotalMoney->isVisible());
        QCOMPARE(w.Lbl_TotalNumber->text(), QStringLiteral("总数：1"));

        QCOMPARE(w.SG_Main->model()->rowCount(), document.rowCount());
        const int name = document.column(u"SNAME");
        QCOMPARE(w.SG_Main->model()->index(0, name).data().toString(), QStringLiteral("会议桌"));
        w.lineModel().setValue(0, lines::QuantityColumn, 5.0);
        QCOMPARE(document.value(0, lines::QuantityColumn), QVariant(1.0));
        const lines::LinePick back = w.takeLines();
        QCOMPARE(back.HostModule, 6071);
        QCOMPARE(back.LinesTable, QStringLiteral("tjInpoProLit"));
        QCOMPARE(back.rows.at(0).cells.at(lines::QuantityColumn), QVariant(5.0));

        // With the price right the cost column and the totals come back.
        grant({{6071, pickerRights({10, 17})}});
        TFmCurrency priced(dm());
        priced.setLines(pick);
        priced.show();
        QVERIFY(columnOf(priced, "fReserve1") >= 0);
        QCOMPARE(columnOf(priced, "fEachPrice"), -1);
        QVERIFY(priced.Lbl_TotalMoney->isVisible());

        // The picked lines' figures show whole, as picked and as changed, never cut to "1480.…".
        const auto wholeFigures = [&priced] {
            const QAbstractItemModel& lines = *priced.SG_Main->model();
            for (int c = 0; c < lines.columnCount(); ++c) {
                const QString shown = lines.index(0, c).data().toString();
                if (priced.SG_Main->isColumnHidden(c) || !priced.lineModel().showsFigure(c)) continue;
                if (priced.SG_Main->fontMetrics().horizontalAdvance(shown) + 6 >
                    priced.SG_Main->columnWidth(c))
                    return shown;
            }
            return QString();
        };
        QCOMPARE(wholeFigures(), QString());
        priced.lineModel().setValue(0, lines::PriceColumn, 123456789.5);
        priced.lineModel().setValue(0, lines::QuantityColumn, 1234567.0);
        QCOMPARE(wholeFigures(), QString());
    }

    void productFormButtons() {
        ui::DialogRecorder boxes;
        QList<RecordOpen> opened;
        dm().recordOpener().runForm = [&](RecordForm& form) { opened << form.open(); };
        grant({{7003, pickerRights({10})}});
        auto w = lookup();
        w->SBtn_AddPro->click();
        w->SBtn_EditPro->click();
        QCOMPARE(boxes.ids(), QStringList({messageId(products::msg::PickerNoAddRight),
                                           messageId(products::msg::PickerNoEditRight)}));
        QVERIFY(opened.isEmpty());

        boxes.clear();
        grant({{7003, pickerRights({10, 11, 12})}});
        w = lookup();
        const QString direction = w->SortDirection;
        w->SBtn_AddPro->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).RecordId, 0);
        QCOMPARE(opened.at(0).DefaultCategory, QStringLiteral("0001|所有仓库"));
        // The last search ran again.
        QVERIFY(w->SortDirection != direction);

        selectRowOf(*w, 5);
        w->SBtn_EditPro->click();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(1).RecordId, 5);
        QCOMPARE(w->SortDirection, direction);
        QVERIFY(boxes.ids().isEmpty());

        // Nothing listed: nothing to edit.
        w->RB_Exact->click();
        w->Edt_Search->setText(QStringLiteral("无此产品"));
        w->SBtn_Search->click();
        w->SBtn_EditPro->click();
        QCOMPARE(boxes.lastId(), messageId(products::msg::PickerSelectToEdit));
        QCOMPARE(opened.size(), 2);
    }

    void copyPutsTheRowOnTheClipboard() {
        auto w = lookup();
        selectRowOf(*w, 1);
        w->SBtn_Copy->click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("产品分类：家具\n产品编号：CP0001\n产品名称：办公椅\n规格：A1\n单位：把\n"
                                "销售单价：320\n折扣单价：280\n所属仓库：总仓库"));
    }

    void saveSettingsStoresBothIndicesAndTheFormats() {
        ui::DialogRecorder boxes;
        dm().WriteRegString(QLatin1String(usersetting::QuantityDecimals), QStringLiteral("4"));
        auto w = lookup();
        QCOMPARE(w->CBB_sMyiNoFoXSW_f->currentText(), QStringLiteral("0.0000"));
        QCOMPARE(w->CBB_sMyMoneyXSW_f->currentIndex(), -1);

        w->CBB_sMyiNoFoXSW_f->setCurrentIndex(2);
        w->CBB_sMyMoneyXSW_f->setCurrentIndex(3);
        w->SBtn_SaveSet->click();
        QCOMPARE(boxes.lastId(), messageId(products::msg::PickerSettingsSaved));
        QCOMPARE(dm().ReadRegString(QLatin1String(usersetting::QuantityDecimals)), QStringLiteral("2"));
        QCOMPARE(dm().ReadRegString(QLatin1String(usersetting::MoneyDecimals)), QStringLiteral("3"));
        QCOMPARE(dm().QuantityFormat, QStringLiteral("0.00"));
        QCOMPARE(dm().MoneyFormat, QStringLiteral("0"));

        w->CBB_sMyMoneyXSW_f->setCurrentIndex(-1);
        w->SBtn_SaveSet->click();
        QCOMPARE(dm().ReadRegString(QLatin1String(usersetting::MoneyDecimals)), QStringLiteral("-1"));
        QCOMPARE(dm().MoneyFormat, QStringLiteral("0.00"));
    }

    // A modal window per call: each call searches its own text.
    void showProductPickerSearchesEachCallsText() {
        QList<QList<qint64>> shown;
        QStringList texts;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto* picker = qobject_cast<TFmCurrency*>(&d);
            QVERIFY(picker);
            d.show();
            texts << picker->Edt_Search->text();
            QList<qint64> ids = idsOf(picker->listModel());
            std::sort(ids.begin(), ids.end());
            shown << ids;
            d.reject();
        };
        dm().ShowProductPicker(QStringLiteral(" cp0002 "));
        dm().ShowProductPicker(QStringLiteral("abc"));
        dm().ShowProductPicker(QString());
        QCOMPARE(texts, QStringList({QStringLiteral("cp0002"), QStringLiteral("abc"), QString()}));
        QCOMPARE(shown, QList<QList<qint64>>({{3}, {6}, {1, 2, 3, 4, 5, 6}}));
    }
};

ORDIX_TEST(TestProductPicker)

#include "test_tfmcurrency.moc"
