// The card book window against a real server: what a node lists for its user, the tile grid's
// layout, moving a selection by a drop, deleting a card with its contacts, and the commands that
// need a current card.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "cardbook.h"
#include "cardfixture.h"
#include "cardmessages.h"
#include "cards.h"
#include "cardtilemodel.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "tfracustoms.h"
#include "tfrmcusmain.h"
#include "tfrmeditaddr.h"

namespace {

struct Window {
    explicit Window(cardfixture::Book& book) {
        ModuleContext c;
        c.moduleCode = c.baseCode = TfrmCusMain::ModuleCode;
        w = std::make_unique<TfrmCusMain>(book.dm(), c);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->runDialog = [this](QDialog& d) {
            ++dialogs;
            return onDialog ? onDialog(d) : int(QDialog::Rejected);
        };
        w->resize(925, 500);
        w->show();
    }
    // Lists the node of a code.
    QStringList list(const QString& code) {
        w->tvCustom->setCurrentItem(w->nodeOf(code));
        w->btnRefreshClick();
        return ids();
    }
    QStringList ids() const {
        QStringList ids;
        for (const QString& t : w->tiles->tiles()) ids << CardBook::tileCardId(t);
        ids.sort();
        return ids;
    }
    void select(const QString& id) { w->sgCus->setCurrentIndex(w->tiles->indexOfCard(id)); }
    std::unique_ptr<TfrmCusMain> w;
    std::function<int(QDialog&)> onDialog;
    int dialogs = 0;
};

}  // namespace

class TestTfrmCusMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registeredForModule5001() {
        WindowRegistry registry;
        cards::registerWindows(registry);
        QVERIFY(registry.specialList(5001));
    }

    void treeEndsWithTheRecycleBin() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        Window win(book);
        QTreeWidget* tree = win.w->tvCustom;
        QCOMPARE(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0), QStringLiteral("回收站"));
        QCOMPARE(win.w->CategoryCodes.last(), QStringLiteral("98"));
        QCOMPARE(win.w->CategoryCodes.size(), 4);
        QCOMPARE(win.w->gsUser->text(), QStringLiteral("zhang"));
        QCOMPARE(win.w->TileColumns, 3);
    }

    // Own cards and shared ones of the node's subtree; another user's unshared card never.
    void listing_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("root") << QStringLiteral("0001") << QStringList{"101", "102", "104", "107"};
        QTest::newRow("friends") << QStringLiteral("000101") << QStringList{"102"};
        QTest::newRow("shared") << QStringLiteral("000102") << QStringList{"104", "107"};
        QTest::newRow("recycle bin with 98 codes") << QStringLiteral("98") << QStringList{"105", "106"};
    }
    void listing() {
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        Window win(book);
        QCOMPARE(win.list(code), expected);
    }

    void refreshWithoutSelectionListsTheTopNode() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        Window win(book);
        win.w->tvCustom->setCurrentItem(nullptr);
        win.w->btnRefreshClick();
        QCOMPARE(win.ids(), (QStringList{"101", "102", "104", "107"}));
        QVERIFY(!win.w->CurrentCardId.isEmpty());
    }

    // The tile text: id, share, owner, name, company, then label + value of non-empty slots.
    void tileText() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        Window win(book);
        win.list(QStringLiteral("0001"));
        const QModelIndex i = win.w->tiles->indexOfCard(QStringLiteral("101"));
        QCOMPARE(win.w->tiles->tileAt(i.row(), i.column()),
                 QStringLiteral("101\r\rzhang\r东方\r东方公司\r电话:0571-1\r邮箱：a@b.cn"));
    }

    void tiles_data() {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << 0 << 3 << 1;
        QTest::newRow("one row") << 3 << 3 << 1;
        QTest::newRow("remainder") << 4 << 3 << 2;
        QTest::newRow("one column") << 5 << 1 << 5;
        QTest::newRow("ten columns") << 11 << 10 << 2;
    }
    void tiles() {
        QFETCH(int, cards);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QStringList list;
        for (int i = 0; i < cards; ++i) list << QStringLiteral("%1\r\rzhang\rn%1\rc").arg(500 + i);
        CardTileModel model;
        model.setTiles(list, columns);
        QCOMPARE(model.rowCount(), rows);
        QCOMPARE(model.columnCount(), columns + 1);
        QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemFlags(Qt::NoItemFlags));
        if (cards > 0) {
            QCOMPARE(CardBook::tileCardId(model.index(0, 1).data().toString()), QStringLiteral("500"));
            // The last card sits in the last row.
            const int last = cards - 1;
            QCOMPARE(CardBook::tileCardId(model.tileAt(last / columns, last % columns + 1)),
                     QString::number(500 + last));
        }
        // Cells after the last card are empty and cannot be selected.
        if (cards % columns != 0 || cards == 0)
            QCOMPARE(model.flags(model.index(rows - 1, columns)), Qt::ItemFlags(Qt::NoItemFlags));
    }

    void columnsAndWidths() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        Window win(book);
        win.list(QStringLiteral("0001"));
        QTableView* grid = win.w->sgCus;
        const int gridWidth = grid->width();
        QCOMPARE(grid->columnWidth(0), 3);
        QCOMPARE(grid->columnWidth(1), (gridWidth - 25) / 3);
        QCOMPARE(grid->rowHeight(0), 145);
        QCOMPARE(win.w->tiles->rowCount(), 2);
        win.w->SpeedButton2Click();
        QCOMPARE(win.w->TileColumns, 2);
        QCOMPARE(grid->columnWidth(2), (gridWidth - 25) / 2);
        QCOMPARE(win.w->tiles->rowCount(), 2);
        win.w->SpeedButton2Click();
        QCOMPARE(win.w->TileColumns, 1);
        QCOMPARE(win.w->tiles->rowCount(), 4);
        win.w->SpeedButton2Click();
        QCOMPARE(win.w->TileColumns, 1);
        for (int i = 0; i < 12; ++i) win.w->SpeedButton3Click();
        QCOMPARE(win.w->TileColumns, 10);
        QCOMPARE(win.w->tiles->columnCount(), 11);
        QCOMPARE(grid->columnWidth(10), (gridWidth - 25) / 10);
    }

    void emptyListingHasNoCurrentCard() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        Window win(book);
        win.list(QStringLiteral("0001"));
        QVERIFY(!win.w->CurrentCardId.isEmpty());
        book.server.sql(QStringLiteral("DELETE FROM tComs WHERE sSortNo LIKE '98%'"));
        QCOMPARE(win.list(QStringLiteral("98")), QStringList());
        QCOMPARE(win.w->tiles->rowCount(), 1);
        QVERIFY(win.w->CurrentCardId.isEmpty());
        // Nothing opens and nothing is deleted without a current card.
        win.w->btnNewCusClick();
        win.w->mnuNewWorkClick();
        win.w->mnuFeeClick();
        win.w->mnuModifyClick();
        QCOMPARE(win.dialogs, 0);
        win.w->N9Click();
        QCOMPARE(book.recorder.ids(), QStringList{"card.selectToDelete"});
    }

    // A rectangle over two columns and two rows of which one cell is empty: zhang's cards go to the
    // recycle bin with its name and back to a category; li's shared card stays.
    void dropMovesOwnCardsWithTheirCategoryName() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        Window win(book);
        win.w->SpeedButton2Click();  // two columns: 101 102 / 104 107 (server order)
        win.list(QStringLiteral("0001"));
        book.server.sql(QStringLiteral("DELETE FROM tComs WHERE iID=107"));
        win.list(QStringLiteral("0001"));
        CardTileModel* m = win.w->tiles;
        QCOMPARE(m->rowCount(), 2);
        QVERIFY(m->tileAt(1, 2).isEmpty());
        win.w->sgCus->selectionModel()->select(QItemSelection(m->index(0, 1), m->index(1, 2)),
                                               QItemSelectionModel::ClearAndSelect);
        std::unique_ptr<QMimeData> payload(m->mimeData(win.w->sgCus->selectionModel()->selectedIndexes()));
        QVERIFY(payload);
        const QStringList ids = CardTileModel::idsOf(*payload);
        QCOMPARE(ids.size(), 3);

        win.w->tvCustomDragDrop(win.w->nodeOf(QStringLiteral("98")), ids);
        QCOMPARE(book.recorder.ids(), QStringList{"card.notOwnMove"});
        QCOMPARE(book.count(QStringLiteral("tComs"),
                            QStringLiteral("iID IN (101, 102) AND sSortNo='98' AND sSortName='回收站'")),
                 2);
        QCOMPARE(book.value(QStringLiteral("SELECT sSortNo FROM tComs WHERE iID=104")).toString(),
                 QStringLiteral("000102"));
        QCOMPARE(win.ids(), (QStringList{"104"}));

        win.w->tvCustomDragDrop(win.w->nodeOf(QStringLiteral("000102")), {QStringLiteral("101")});
        const Dataset back = book.sql(QStringLiteral("SELECT sSortNo, sSortName FROM tComs WHERE iID=101"));
        QCOMPARE(back.value(0, 0).toString(), QStringLiteral("000102"));
        QCOMPARE(back.value(0, 1).toString(), QStringLiteral("客户"));

        // A node the book holds no code for.
        QTreeWidgetItem stray({QStringLiteral("?")});
        book.recorder.clear();
        win.w->tvCustomDragDrop(&stray, {QStringLiteral("102")});
        QCOMPARE(book.recorder.ids(), QStringList{"card.dropOnCategory"});
    }

    void deleteTakesCardAndContactsOnly() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        Window win(book);
        win.list(QStringLiteral("0001"));
        win.select(QStringLiteral("101"));
        QCOMPARE(win.w->CurrentCardId, QStringLiteral("101"));
        book.recorder.queueAnswers({false});
        win.w->N9Click();
        QCOMPARE(book.count(QStringLiteral("tComs"), QStringLiteral("iID=101")), 1);
        book.recorder.clear();
        win.w->N9Click();
        QCOMPARE(book.recorder.ids(), (QStringList{"card.confirmDelete", "card.deleted"}));
        QCOMPARE(book.count(QStringLiteral("tComs"), QStringLiteral("iID=101")), 0);
        QCOMPARE(book.count(QStringLiteral("tCustoms"), QStringLiteral("icusID=101")), 0);
        QCOMPARE(book.count(QStringLiteral("tCustomWork"), QStringLiteral("lmID=101")), 1);
        QCOMPARE(book.count(QStringLiteral("tFee"), QStringLiteral("dtLink=101")), 1);
        QVERIFY(!win.ids().contains(QStringLiteral("101")));
    }

    void failedContactDeleteKeepsTheCard() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        Window win(book);
        win.list(QStringLiteral("0001"));
        win.select(QStringLiteral("107"));
        win.w->N9Click();
        QCOMPARE(book.recorder.ids(), (QStringList{"card.confirmDelete", "card.deleteFailed"}));
        QCOMPARE(book.count(QStringLiteral("tComs"), QStringLiteral("iID=107")), 1);
        QCOMPARE(book.count(QStringLiteral("tCustoms"), QStringLiteral("icusID=107")), 1);
    }

    void anotherUsersSharedCardIsNotDeleted() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        Window win(book);
        win.list(QStringLiteral("0001"));
        win.select(QStringLiteral("104"));
        win.w->N9Click();
        QCOMPARE(book.recorder.ids(), (QStringList{"card.confirmDelete", "card.notOwnDelete"}));
        QCOMPARE(book.count(QStringLiteral("tComs"), QStringLiteral("iID=104")), 1);
    }

    // "新建名片" through the editor: the new card is listed after OK.
    void newCardIsListed() {
        cardfixture::Book book;
        QVERIFY2(book.started, qPrintable(book.server.error()));
        Window win(book);
        win.list(QStringLiteral("0001"));
        win.onDialog = [](QDialog& d) {
            auto* editor = qobject_cast<TfrmEditAddr*>(&d);
            if (!editor) return int(QDialog::Rejected);
            editor->FormShow();
            editor->edtName->setText(QStringLiteral("新卡"));
            editor->fraCustoms1->edtName->setText(QStringLiteral("联系人"));
            editor->btnOKClick();
            return d.result();
        };
        win.w->btnNewClick();
        QCOMPARE(book.recorder.ids(), QStringList());
        QCOMPARE(win.ids().size(), 5);
        QCOMPARE(book.count(QStringLiteral("tComs"), QStringLiteral("sName='新卡' AND sSortNo='0001'")), 1);
    }
};

ORDIX_TEST(TestTfrmCusMain)
#include "test_tfrmcusmain.moc"
