// The product form against a real server: numbers, the stock key's questions, prices, stock that
// other windows book, warehouses, "保留新增", rights and the calculator button.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "attachments/attachmentlist.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "dialogs/calculatormessages.h"
#include "dm/usersettings.h"
#include "lookup/categorycombo.h"
#include "productmessages.h"
#include "record/recordmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditproductinfo.h"

namespace {

const QString RightsBox = QString::number(TdmNormal::RightsHintId);

// A rights string with "1" at the given 1-based positions.
QString rights(std::initializer_list<int> positions) {
    QString r(25, u'0');
    for (int p : positions) r[p - 1] = u'1';
    return r;
}
const QString Editor = rights({10, 11, 12, 13, 14});

RecordOpen opening(qint64 record = 0, const QString& r = Editor) {
    RecordOpen o;
    o.TableCode = TFmEditproductinfo::Module;
    o.TreeTypeId = TFmEditproductinfo::Module;
    o.RecordId = record;
    o.Rights = r;
    return o;
}

const QString Main = QStringLiteral("000101|总仓库"), Shop = QStringLiteral("000102|门市仓库");

// Two warehouses; CP0001 stocked in both, CP0002 in the main one only.
QStringList fixture() {
    return {
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
            "(901, 7003, '总仓库', '000101', '总仓库'), (902, 7003, '门市仓库', '000102', '门市仓库')"),
        QStringLiteral(
            "INSERT INTO qdhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, fEachPrice, "
            "fdisprice, fReserve1, fwhnow, fwhmin, fwhmax, sReserve2, scomponent) VALUES "
            "(1, '000101', '总仓库', '总仓库', 'CP0001', '办公椅', 320, 280, 180.125, 2.5, -1, -1, "
            "'销售中', '钢木'), "
            "(2, '000102', '门市仓库', '门市仓库', 'CP0001', '办公椅', 320, 280, 180, 97, -1, -1, "
            "'销售中', ''), "
            "(3, '000101', '总仓库', '总仓库', 'CP0002', '会议桌', 2600, 2400, 1500, 108, 5, -1, "
            "'销售中', '')"),
        QStringLiteral("UPDATE TllMyTable_f SET iValue=10 WHERE iSerNo=7003"),
        // A write the server refuses.
        QStringLiteral(
            "CREATE TRIGGER refuse_product BEFORE INSERT ON qdhproductinfo WHEN NEW.sName='写不进' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

template <typename W = QLineEdit>
W* edit(const TFmEditproductinfo& f, const char* name) {
    return qobject_cast<W*>(f.field(name));
}

// Types into a line edit as a user does (clearing it first), so its textEdited handlers run.
void type(QLineEdit* e, const QString& text) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

}  // namespace

class TestProductForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    std::unique_ptr<TFmEditproductinfo> form(const RecordOpen& open = opening()) {
        auto f = std::make_unique<TFmEditproductinfo>(dm(), open);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    Dataset product(qint64 id) {
        return m_server->sql(QStringLiteral("SELECT sNo, sName, swarehouse, sSortName, sSortNo, fEachPrice, "
                                            "fdisprice, fwhnow, fwhmin, sSpelling, scomponent, fReserve1 "
                                            "FROM qdhproductinfo WHERE iID=%1")
                                 .arg(id));
    }
    qint64 count() {
        return m_server->sql(QStringLiteral("SELECT Count(*) FROM qdhproductinfo")).value(0, 0).toLongLong();
    }
    QString column(qint64 id, const char* name) {
        return m_server
            ->sql(
                QStringLiteral("SELECT %1 FROM qdhproductinfo WHERE iID=%2").arg(QLatin1String(name)).arg(id))
            .value(0, 0)
            .toString();
    }
    static void chooseWarehouse(TFmEditproductinfo& f, const QString& item) {
        f.Cbb_sSortName->setCurrentIndex(f.Cbb_sSortName->findText(item));
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << fixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void numbersPreviewTheCounterAndFollowTheId() {
        ui::DialogRecorder boxes;
        dm().ProductLineSettings.productsExist = false;
        auto f = form();
        const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        QCOMPARE(f->Edt_sNo->text(), QStringLiteral("CP%1-000011").arg(today));
        QVERIFY(f->Edt_sNo->isReadOnly());
        QVERIFY(f->Chb_NewBl->isHidden());
        chooseWarehouse(*f, Main);
        edit<QComboBox>(*f, "Edt_sName")->setEditText(QStringLiteral("文件柜"));
        // An empty number is the new id's.
        f->Edt_sNo->clear();
        edit(*f, "Edt_fEachPrice")->setText(QStringLiteral("0"));
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        const Dataset row = product(11);
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("CP%1-000011").arg(today));
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("总仓库"));
        QCOMPARE(row.value(0, 3).toString(), QStringLiteral("总仓库"));
        QCOMPARE(row.value(0, 4).toString(), QStringLiteral("000101"));
        QCOMPARE(row.value(0, 9).toString(), QStringLiteral("WJG"));
        QVERIFY(dm().ProductLineSettings.productsExist);
        QCOMPARE(f->saveTag(), RecordSession::SavedFlag);
        QVERIFY(!f->Chb_NewBl->isHidden());

        // Typed by hand: the box is remembered, a new number starts empty and is required.
        f->CHb_UnAotuNo->click();
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdprodifounautno")), QStringLiteral("1"));
        auto g = form();
        QVERIFY(g->CHb_UnAotuNo->isChecked());
        QVERIFY(!g->Edt_sNo->isReadOnly());
        QCOMPARE(g->Edt_sNo->text(), QString());
        edit<QComboBox>(*g, "Edt_sName")->setEditText(QStringLiteral("书架"));
        QVERIFY(!g->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(products::msg::ProductNeedNumber)});
        QCOMPARE(count(), 4);
        // Unticking numbers the product at once.
        g->CHb_UnAotuNo->click();
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdprodifounautno")), QStringLiteral("0"));
        QCOMPARE(g->Edt_sNo->text(), QStringLiteral("CP%1-000012").arg(today));
    }

    // Which saves ask about the stock key (a number in one warehouse), and what an answer does.
    void stockKeyQuestions_data() {
        QTest::addColumn<qint64>("record");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("written");
        const QString inWarehouse = ui::messageId(products::msg::ProductExistsInWarehouse),
                      gaveUp = ui::messageId(products::msg::ProductGaveUp),
                      elsewhere = ui::messageId(client::msg::RecordNumberRepeatAsk);
        QTest::newRow("new in a second warehouse: only the number check asks")
            << qint64(0) << "CP0002" << Shop << false << QStringList{elsewhere} << false;
        QTest::newRow("new in a second warehouse, No keeps the number")
            << qint64(0) << "CP0002" << Shop << true << QStringList{elsewhere} << true;
        QTest::newRow("new in the same warehouse")
            << qint64(0) << "CP0002" << Main << false << QStringList{inWarehouse, gaveUp} << false;
        QTest::newRow("stored, number changed to a taken one")
            << qint64(1) << "CP0002" << Main << false << QStringList{inWarehouse, gaveUp} << false;
        QTest::newRow("stored, moved into a warehouse holding its number")
            << qint64(1) << "CP0001" << Shop << false << QStringList{inWarehouse, gaveUp} << false;
        QTest::newRow("stored, moved, Yes shows the row found")
            << qint64(1) << "CP0001" << Shop << true << QStringList{inWarehouse} << false;
        QTest::newRow("stored, moved into a free warehouse")
            << qint64(3) << "CP0002" << Shop << false << QStringList() << true;
        QTest::newRow("stored, other changes")
            << qint64(1) << "CP0001" << Main << false << QStringList() << true;
    }
    void stockKeyQuestions() {
        QFETCH(qint64, record);
        QFETCH(QString, number);
        QFETCH(QString, warehouse);
        QFETCH(bool, answer);
        QFETCH(QStringList, asked);
        QFETCH(bool, written);
        ui::DialogRecorder boxes;
        // For the Yes/No/Cancel question: false then true is No, false then false Cancel.
        boxes.queueAnswers(record == 0 ? std::initializer_list<bool>{false, answer}
                                       : std::initializer_list<bool>{answer});
        auto f = form(opening(record));
        chooseWarehouse(*f, warehouse);
        f->Edt_sNo->setText(number);
        edit<QComboBox>(*f, "Edt_sName")->setEditText(QStringLiteral("新名称"));
        QCOMPARE(f->Save(), written);
        QCOMPARE(boxes.ids(), asked);
        const qint64 savedId = record == 0 ? 11 : record;
        QCOMPARE(column(savedId, "sName") == QStringLiteral("新名称"), written);
        if (written) {
            QCOMPARE(column(savedId, "sNo"), number);
            QCOMPARE(column(savedId, "swarehouse"), CategoryCombo::nameOf(warehouse));
        }
        // Yes shows the row found in place of the one being edited.
        if (asked.size() == 1 && asked.first() == ui::messageId(products::msg::ProductExistsInWarehouse))
            QCOMPARE(f->recordTag(), 2);
    }

    // What the form starts on from the user's stored choice, and the discount price of a price of
    // 1000 typed then: no rate chosen (a new installation, or the automatic mode picked alone)
    // leaves the price whole.
    void discountModeStartsOnTheStoredChoice_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("discounted");
        const auto row = [](const char* name, const char* mode, const char* rate, bool automatic,
                            const char* discounted) {
            QTest::newRow(name) << (mode ? QString::fromLatin1(mode) : QString())
                                << (rate ? QString::fromLatin1(rate) : QString()) << automatic
                                << QString::fromLatin1(discounted);
        };
        row("nothing stored", nullptr, nullptr, true, "1000");
        row("automatic without a rate", "1", nullptr, true, "1000");
        row("a rate chosen", "1", "8", true, "800.00");
        row("the lowest rate chosen", "1", "1", true, "100.00");
        row("typed by hand: left as it was", "-1", "8", false, "");
    }
    void discountModeStartsOnTheStoredChoice() {
        QFETCH(QString, mode);
        QFETCH(QString, rate);
        QFETCH(bool, automatic);
        QFETCH(QString, discounted);
        ui::DialogRecorder boxes;
        if (!mode.isNull()) dm().WriteRegString(QStringLiteral("qdprodifofdisper"), mode);
        if (!rate.isNull()) dm().WriteRegString(QStringLiteral("qdprodifofdisperzl"), rate);
        auto f = form();
        QCOMPARE(f->Rbtn_AutoDis->isChecked(), automatic);
        QCOMPARE(f->Cbb_DisPer->currentText(), rate);
        chooseWarehouse(*f, Main);
        edit<QComboBox>(*f, "Edt_sName")->setEditText(QStringLiteral("投影仪"));
        const QString before = edit(*f, "Edt_fdisprice")->text();
        auto* price = edit(*f, "Edt_fEachPrice");
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("1000"));
        QCOMPARE(edit(*f, "Edt_fdisprice")->text(), automatic ? discounted : before);
        if (!automatic) return;
        // Stored as shown, without a question.
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(column(11, "fdisprice").toDouble(), discounted.toDouble());
    }

    void discountPriceFollowsThePrice() {
        ui::DialogRecorder boxes;
        auto f = form();
        auto* price = edit(*f, "Edt_fEachPrice");
        auto* discounted = edit(*f, "Edt_fdisprice");
        QVERIFY(f->Rbtn_AutoDis->isChecked());
        type(f->Cbb_DisPer->lineEdit(), QStringLiteral("9"));
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdprodifofdisperzl")), QStringLiteral("9"));
        type(price, QStringLiteral("10.00"));
        QCOMPARE(discounted->text(), QStringLiteral("9.00"));
        // An empty price reads 0.
        type(price, QString());
        QCOMPARE(price->text(), QStringLiteral("0"));
        QCOMPARE(discounted->text(), QStringLiteral("0.00"));
        // Typed by hand: the discount price is left alone.
        f->Rbtn_HandDis->click();
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdprodifofdisper")), QStringLiteral("-1"));
        type(price, QStringLiteral("12"));
        QCOMPARE(discounted->text(), QStringLiteral("0.00"));
        auto g = form();
        QVERIFY(g->Rbtn_HandDis->isChecked());
        QCOMPARE(g->Cbb_DisPer->currentText(), QStringLiteral("9"));
    }

    void priceWithoutDiscountPriceAsks() {
        ui::DialogRecorder boxes;
        auto f = form();
        f->Rbtn_HandDis->click();
        chooseWarehouse(*f, Main);
        edit<QComboBox>(*f, "Edt_sName")->setEditText(QStringLiteral("投影仪"));
        type(edit(*f, "Edt_fEachPrice"), QStringLiteral("1.23456"));
        boxes.queueAnswers({false});
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(products::msg::ProductNoDiscountPrice),
                                           ui::messageId(products::msg::ProductSaveFailed)}));
        QCOMPARE(count(), 3);
        boxes.clear();
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(products::msg::ProductNoDiscountPrice)});
        // Every digit of a unit price comes back.
        QCOMPARE(column(11, "fEachPrice"), QStringLiteral("1.23456"));
        QCOMPARE(column(11, "fdisprice"), QStringLiteral("1.23456"));
        auto g = form(opening(11));
        QCOMPARE(edit(*g, "Edt_fEachPrice")->text(), QStringLiteral("1.23456"));
    }

    void discountPricesOffCopyThePrice() {
        ui::DialogRecorder boxes;
        dm().ProductLineSettings.discountPriceShown = false;
        auto f = form();
        QVERIFY(edit(*f, "Edt_fdisprice")->isHidden());
        QVERIFY(!f->Cbb_DisPer->isVisibleTo(f.get()));
        chooseWarehouse(*f, Main);
        edit<QComboBox>(*f, "Edt_sName")->setEditText(QStringLiteral("投影仪"));
        edit(*f, "Edt_fEachPrice")->setText(QStringLiteral("99.5"));
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(column(11, "fdisprice"), QStringLiteral("99.5"));
    }

    void stockTypedIsStoredAsTyped() {
        ui::DialogRecorder boxes;
        dm().QuantityFormat = QStringLiteral("0");
        auto f = form(opening(1));
        QCOMPARE(edit(*f, "Edit_fwhnow")->text(), QStringLiteral("2.5"));
        edit<QPlainTextEdit>(*f, "Cbb_sMemo")->setPlainText(QStringLiteral("备注"));
        QVERIFY(f->Save());
        QCOMPARE(column(1, "fwhnow"), QStringLiteral("2.5"));
        // The component no control shows, and the cost's digits, are written as they were.
        QCOMPARE(column(1, "scomponent"), QStringLiteral("钢木"));
        QCOMPARE(column(1, "fReserve1"), QStringLiteral("180.125"));

        // A voucher books 3 while the form is open; a save that leaves the stock alone keeps it,
        // and shows it as stored.
        m_server->sql(QStringLiteral("UPDATE qdhproductinfo SET fwhnow=fwhnow+3 WHERE iID=1"));
        edit<QPlainTextEdit>(*f, "Cbb_sMemo")->setPlainText(QStringLiteral("备注二"));
        QVERIFY(f->Save());
        QCOMPARE(column(1, "fwhnow"), QStringLiteral("5.5"));
        QCOMPARE(edit(*f, "Edit_fwhnow")->text(), QStringLiteral("5.5"));
        // The user types the stock counted, one more than the form showed: stored as typed.
        edit(*f, "Edit_fwhnow")->setText(QStringLiteral("6.5"));
        QVERIFY(f->Save());
        QCOMPARE(column(1, "fwhnow"), QStringLiteral("6.5"));
        QCOMPARE(boxes.ids(), QStringList());
        // Another voucher books 2, and the user types over the stock the form showed: refused, no
        // figure stored that nobody typed.
        m_server->sql(QStringLiteral("UPDATE qdhproductinfo SET fwhnow=fwhnow+2 WHERE iID=1"));
        edit(*f, "Edit_fwhnow")->setText(QStringLiteral("7.5"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::DocumentChanged)});
        QCOMPARE(column(1, "fwhnow"), QStringLiteral("8.5"));
    }

    // The warehouse has two "..." buttons, and its name a hidden box that follows the choice and
    // holds a loaded row's name.
    void warehouseButtonsAndName() {
        auto f = form(opening(2));
        QCOMPARE(f->Sbtn_sSortName->toolTip(), QStringLiteral("设置仓库"));
        QVERIFY(f->SBtn_swarehouse->isVisible());
        QCOMPARE(f->SBtn_swarehouse->text(), QStringLiteral("..."));
        QCOMPARE(f->SBtn_swarehouse->toolTip(), QStringLiteral("选择仓库"));
        QVERIFY(f->Edit_swarehouse->isHidden());
        QCOMPARE(f->Edit_swarehouse->currentText(), QStringLiteral("门市仓库"));
        chooseWarehouse(*f, Main);
        QCOMPARE(f->Edit_swarehouse->currentText(), QStringLiteral("总仓库"));
    }

    // Without discount prices the cost takes the discount price's place under the price; with them
    // it sits beside the discount price. The window is as high as its visible panels need, so a
    // shown attribute panel makes it higher by that panel.
    void costPlaceAndHeightFollowTheSettings() {
        const auto columnOf = [](TFmEditproductinfo& f, const char* name) {
            return f.field(name)->mapTo(&f, QPoint()).x();
        };
        dm().ProductLineSettings.discountPriceShown = true;
        auto with = form();
        QVERIFY(edit(*with, "Edt_fdisprice")->isVisible());
        QCOMPARE(columnOf(*with, "Edt_fdisprice"), columnOf(*with, "Edt_fEachPrice"));
        QCOMPARE(columnOf(*with, "Box_fReserve1"), columnOf(*with, "Box_DisRate"));

        dm().ProductLineSettings.discountPriceShown = false;
        auto without = form();
        QVERIFY(!edit(*without, "Edt_fdisprice")->isVisible());
        QVERIFY(without->field("Box_fReserve1")->isVisible());
        QCOMPARE(columnOf(*without, "Box_fReserve1"), columnOf(*without, "Edt_fEachPrice"));
        QVERIFY(columnOf(*without, "Lbl_fReserve1") < columnOf(*without, "Edt_fEachPrice"));

        dm().ProductLineSettings.batchShown = true;
        auto taller = form();
        QWidget* medicine = taller->field("Pnl_medicine");
        QVERIFY(medicine->isVisible());
        QVERIFY(!without->field("Pnl_medicine")->isVisible());
        QVERIFY2(taller->height() - without->height() >= medicine->sizeHint().height(),
                 qPrintable(QStringLiteral("%1 %2").arg(taller->height()).arg(without->height())));
        QCOMPARE(without->height(),
                 qMax(without->minimumSizeHint().height(), without->layout()->totalSizeHint().height()));
    }

    void noWarehouseRefusesTheSave() {
        m_server->sql(QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID=7003"));
        ui::DialogRecorder boxes;
        auto f = form();
        QCOMPARE(f->Cbb_sSortName->count(), 0);
        edit<QComboBox>(*f, "Edt_sName")->setEditText(QStringLiteral("投影仪"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(products::msg::ProductNeedWarehouse)});
        QCOMPARE(count(), 3);
    }

    void failedWriteSaysSoAndKeepsNothing() {
        ui::DialogRecorder boxes;
        dm().ProductLineSettings.productsExist = false;
        auto f = form();
        chooseWarehouse(*f, Main);
        edit<QComboBox>(*f, "Edt_sName")->setEditText(QStringLiteral("写不进"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(products::msg::ProductWriteFailed)});
        QCOMPARE(count(), 3);
        QVERIFY(!dm().ProductLineSettings.productsExist);
        QVERIFY(f->Lbl_SaveHit->isHidden());
        QCOMPARE(f->recordTag(), 0);
    }

    void keepNewCopiesTheProductUnderNewNumbers() {
        ui::DialogRecorder boxes;
        auto f = form();
        chooseWarehouse(*f, Shop);
        edit<QComboBox>(*f, "Edt_sName")->setEditText(QStringLiteral("投影仪"));
        type(edit(*f, "Edit_fwhmin"), QStringLiteral("7"));
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdprofwhmin")), QStringLiteral("7"));
        f->Rbtn_HandDis->click();
        edit(*f, "Edt_fEachPrice")->setText(QStringLiteral("1500"));
        edit(*f, "Edt_fdisprice")->setText(QStringLiteral("1450"));
        QVERIFY(f->Save());
        f->Chb_NewBl->setChecked(true);
        QStringList numbers{column(11, "sNo")};
        for (qint64 copy : {12, 13}) {
            f->SBtn_New->click();
            QVERIFY(f->Edt_sNo->styleSheet().contains(QStringLiteral("ff0000")));
            QCOMPARE(edit<QComboBox>(*f, "Edt_sName")->currentText(), QStringLiteral("投影仪"));
            QVERIFY(f->Save());
            QVERIFY(f->Edt_sNo->styleSheet().isEmpty());
            const Dataset row = product(copy);
            QVERIFY2(!numbers.contains(row.value(0, 0).toString()), qPrintable(row.value(0, 0).toString()));
            numbers << row.value(0, 0).toString();
            QCOMPARE(row.value(0, 1).toString(), QStringLiteral("投影仪"));
            QCOMPARE(row.value(0, 2).toString(), QStringLiteral("门市仓库"));
            QCOMPARE(row.value(0, 5).toDouble(), 1500.0);
            QCOMPARE(row.value(0, 6).toDouble(), 1450.0);
            QCOMPARE(row.value(0, 8).toDouble(), 7.0);
        }
        QCOMPARE(boxes.ids(), QStringList());
        // The lower limit typed for one product is where the next one starts.
        auto g = form();
        QCOMPARE(edit(*g, "Edit_fwhmin")->text(), QStringLiteral("7"));
        QCOMPARE(edit<QComboBox>(*g, "Edt_sName")->currentText(), QString());
    }

    void rightsGateTheSaveAndTheCost() {
        ui::DialogRecorder boxes;
        auto withheld = form(opening(1, rights({6, 10, 11, 12})));
        QVERIFY(withheld->field("Box_fReserve1")->isHidden());
        QVERIFY(withheld->field("Lbl_fReserve1")->isHidden());
        QVERIFY(!form()->field("Box_fReserve1")->isHidden());

        auto adding = form(opening(0, rights({10, 12})));
        chooseWarehouse(*adding, Main);
        edit<QComboBox>(*adding, "Edt_sName")->setEditText(QStringLiteral("投影仪"));
        QVERIFY(!adding->Save());
        auto editing = form(opening(1, rights({10, 11})));
        edit<QComboBox>(*editing, "Edt_sName")->setEditText(QStringLiteral("改名"));
        QVERIFY(!editing->Save());
        QCOMPARE(boxes.ids(), (QStringList{RightsBox, RightsBox}));
        QCOMPARE(count(), 3);
        QCOMPARE(column(1, "sName"), QStringLiteral("办公椅"));

        // An attachment needs the record saved first.
        boxes.clear();
        form()->attachments()->AttachmentAction(1);
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordAttachNeedsSave)});
    }

    void calculatorStartsTheConfiguredProgram() {
        m_setup->settings().writeString(QString::fromLatin1(usersetting::CalculatorProgram),
                                        QStringLiteral("sh"));
        auto f = form();
        QVERIFY(!f->SBtn_Calc->isHidden());
        QStringList started;
        f->calculator.launch = [&started](const QString& program, const QStringList&) {
            started << program;
            return true;
        };
        f->SBtn_Calc->click();
        QCOMPARE(started.size(), 1);
        QVERIFY2(started.first().endsWith(QStringLiteral("/sh")), qPrintable(started.first()));

        m_setup->settings().writeString(QString::fromLatin1(usersetting::CalculatorProgram),
                                        QStringLiteral("no-such-calculator-here"));
        // None found: the button stays and says so.
        ui::DialogRecorder boxes;
        auto none = form();
        QVERIFY(!none->SBtn_Calc->isHidden());
        none->SBtn_Calc->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::CalculatorNotFound)});
    }
};

ORDIX_TEST(TestProductForm)
#include "test_tfmeditproductinfo.moc"
