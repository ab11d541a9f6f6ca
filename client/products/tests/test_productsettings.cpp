// The product settings against a real server: the industry switches of the tab "行业设置" (saving
// them as one batch, what a failure leaves, ticking and the attribute titles, their effect on the
// line grid after the next login), the user's decimal places, and the two settings windows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "clientfixture.h"
#include "customquery.h"
#include "decimalplacesbox.h"
#include "dialogs.h"
#include "dm/usersettings.h"
#include "industrysettingstab.h"
#include "lineframe/tframeditselpro.h"
#include "login/tfmmylogin.h"
#include "products.h"
#include "productsettings.h"
#include "registry/moduledispatcher.h"
#include "settingsmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditproductinfo.h"
#include "tfmmysetseltitle.h"

namespace {

RecordOpen settingsOpening() {
    RecordOpen o;
    o.TableCode = o.TreeTypeId = o.ViewCode = TFmEditproductinfo::Module;
    o.Rights = QString(25, u'1');
    return o;
}

size_t switchIndex(const char* field) {
    const auto& s = products::industrySwitches();
    for (size_t k = 0; k < s.size(); ++k)
        if (qstrcmp(s[k].field, field) == 0) return k;
    return s.size();
}

}  // namespace

class TestProductSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;

    bool start(const QStringList& fixture = {}) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << fixture;
        m_server = std::make_unique<testkit::TestServer>(o);
        if (!m_server->start()) return false;
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        return true;
    }
    TDM& dm() { return m_client->dm(); }

    std::unique_ptr<TFmEditproductinfo> form() {
        auto f = std::make_unique<TFmEditproductinfo>(dm(), settingsOpening());
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    static IndustrySettingsTab& industryTab(TFmEditproductinfo& f) {
        f.PageControl1->setCurrentWidget(f.industryTab);
        return *f.industryTab;
    }
    // One catalogue value per switch of module 7003 (iReserve1), or per mirrored field of a line module
    // (iFieldshow), in the order a save writes them.
    QList<int> stored(int module) {
        QList<int> values;
        const auto row = [&](const char* field, const char* column) {
            values << m_server
                          ->sql(QStringLiteral(
                                    "SELECT %1 FROM TllMyFiled_f WHERE iSerNo=%2 AND sFieldName='%3'")
                                    .arg(QLatin1String(column))
                                    .arg(module)
                                    .arg(QLatin1String(field)))
                          .value(0, 0)
                          .toInt();
        };
        if (module == TFmEditproductinfo::Module)
            for (const auto& s : products::industrySwitches()) row(s.field, "iReserve1");
        else
            for (const char* field : products::mirroredFields()) row(field, "iFieldshow");
        return values;
    }
    // Every switch row and caption of 7003 and the line modules, as one text.
    QString catalogue() {
        const Dataset d = m_server->sql(
            QStringLiteral("SELECT iSerNo, sFieldName, iReserve1, iFieldshow, sFieldNameAli FROM "
                           "TllMyFiled_f WHERE iSerNo IN "
                           "(7003, 6018, 6026, 7010, 7016, 6024, 7012, 7011, 6101) ORDER BY iID"));
        QStringList rows;
        for (qsizetype r = 0; r < d.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c) cells << d.value(r, c).toString();
            rows << cells.join(u',');
        }
        return rows.join(u'\n');
    }
    QString caption(int module, const char* field) {
        return m_server
            ->sql(QStringLiteral("SELECT sFieldNameAli FROM TllMyFiled_f WHERE iSerNo=%1 AND sFieldName='%2'")
                      .arg(module)
                      .arg(QLatin1String(field)))
            .value(0, 0)
            .toString();
    }

private Q_SLOTS:
    void cleanup() {
        m_client.reset();
        m_server.reset();
    }

    void savingWritesTheProductRowsAndTheirMirrors() {
        QVERIFY(start());
        ui::DialogRecorder boxes;
        auto f = form();
        IndustrySettingsTab& tab = industryTab(*f);
        // The seed switches the size column ("规格"), the number and discount prices on.
        QVERIFY(tab.box(switchIndex("specif"))->isChecked());
        QVERIFY(tab.box(switchIndex("sNo"))->isChecked());
        QVERIFY(!tab.box(switchIndex("sBarcode"))->isChecked());

        for (size_t k = 0; k < products::IndustrySwitchCount; ++k) tab.box(k)->setChecked(false);
        // Unticking is not yet saving: the run keeps its settings until the write went through.
        QVERIFY(dm().ProductLineSettings.sizeTextShown);
        tab.SBtn_SaveSetHY->click();
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(products::msg::IndustrySaveAsk),
                                           ui::messageId(products::msg::IndustrySaved)}));
        QCOMPARE(stored(7003), QList<int>(14, 0));
        for (int module : products::LineModules) QCOMPARE(stored(module), QList<int>(11, 1));
        QCOMPARE(products::switchesOf(dm().ProductLineSettings), products::SwitchValues{});
        QCOMPARE(tab.changeMark(), 0);

        // A switch of the lines only (the class) and a mirrored one (barcodes): on is 1 in 7003, 0
        // (shown) in the mirrors.
        tab.box(switchIndex("sReserve1"))->setChecked(true);
        tab.box(switchIndex("sBarcode"))->setChecked(true);
        tab.SBtn_SaveSetHY->click();
        QList<int> product(14, 0);
        product[qsizetype(switchIndex("sReserve1"))] = product[qsizetype(switchIndex("sBarcode"))] = 1;
        QCOMPARE(stored(7003), product);
        QList<int> mirror(11, 1);
        mirror[10] = 0;
        for (int module : products::LineModules) QCOMPARE(stored(module), mirror);
        QVERIFY(dm().ProductLineSettings.reserveShown && dm().ProductLineSettings.barcodeShown);
    }

    void refusedOrFailedSaveWritesNothing() {
        QVERIFY(
            start({QStringLiteral("CREATE TRIGGER refuse_mirror BEFORE UPDATE ON TllMyFiled_f WHEN "
                                  "NEW.iSerNo=7011 BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
        ui::DialogRecorder boxes;
        auto f = form();
        IndustrySettingsTab& tab = industryTab(*f);
        tab.setChangeMark(1);
        const QString before = catalogue();
        const products::SwitchValues settings = products::switchesOf(dm().ProductLineSettings);
        tab.box(switchIndex("specif"))->setChecked(false);
        tab.box(switchIndex("sBarcode"))->setChecked(true);

        boxes.queueAnswers({false});
        tab.SBtn_SaveSetHY->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(products::msg::IndustrySaveAsk)});
        boxes.clear();

        // One line module refuses its rows: no row of any module changes, the message shows once.
        tab.SBtn_SaveSetHY->click();
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(products::msg::IndustrySaveAsk),
                                           ui::messageId(products::msg::IndustrySaveFailed)}));
        QCOMPARE(catalogue(), before);
        QCOMPARE(products::switchesOf(dm().ProductLineSettings), settings);
        QCOMPARE(tab.changeMark(), 1);
    }

    void savedSwitchesShapeTheLineGridAfterTheNextLogin() {
        QVERIFY(start());
        {
            ui::DialogRecorder boxes;
            auto f = form();
            IndustrySettingsTab& tab = industryTab(*f);
            tab.box(switchIndex("specif"))->setChecked(false);
            tab.box(switchIndex("smodel"))->setChecked(true);
            tab.box(switchIndex("sBarcode"))->setChecked(true);
            tab.box(switchIndex("sMemo"))->setChecked(true);
            tab.SBtn_SaveSetHY->click();
            QCOMPARE(boxes.lastId(), ui::messageId(products::msg::IndustrySaved));
        }
        testkit::ClientFixture next(*m_server, {testkit::ClientFixture::LoggedIn::No});
        auto login = std::make_unique<TFmMyLogin>(next.dm());
        login->show();
        QVERIFY(QTest::qWaitFor([&] { return login->CbB_User->count() > 0; }, 10000));
        login->CbB_User->setCurrentIndex(login->CbB_User->findText(QStringLiteral("admin")));
        login->SpeedButton1->click();
        QCOMPARE(login->result(), int(QDialog::Accepted));

        TFramEditSelPro frame(next.dm());
        frame.ModuleCode = 6025;
        frame.HostRights = QString(25, u'1');
        frame.SetupLinesGrid(QStringLiteral("tlsaleprolit"), 0, 0);
        const auto hidden = [&frame](const char16_t* field) {
            const int column = frame.model().column(QStringView(field));
            return column < 0 || frame.SG_Main->isColumnHidden(column);
        };
        QVERIFY(hidden(u"specif"));
        QVERIFY(!hidden(u"smodel"));
        QVERIFY(!hidden(u"sBarcode"));
        QVERIFY(!hidden(u"sMemo"));
        QVERIFY(!hidden(u"sNo"));
        QVERIFY(hidden(u"sColor"));
    }

    void tickingShowsPanelsAndAsksForAttributeTitles() {
        QVERIFY(start());
        customquery::registerWindows(dm().windows());
        ui::DialogRecorder boxes;
        QStringList answers;
        int asked = 0;
        dm().dispatcher().runModal = [&](QDialog& d) {
            ++asked;
            auto* t = qobject_cast<TFmMySetseltitle*>(&d);
            QVERIFY(t);
            if (answers.isEmpty() || answers.first().isEmpty()) {
                if (!answers.isEmpty()) answers.removeFirst();
                t->reject();
                return;
            }
            t->Edit_SelfTit->setText(answers.takeFirst());
            t->Sbtn_Ok->click();
        };
        auto f = form();
        IndustrySettingsTab& tab = industryTab(*f);
        QCOMPARE(asked, 0);  // showing the tab sets the attribute boxes without asking
        QWidget* dress = f->field("Pnl_dress");
        QVERIFY(dress->isHidden());

        // A title given up keeps the caption and marks nothing.
        answers = {QString()};
        tab.box(switchIndex("sSize"))->setChecked(true);
        QCOMPARE(asked, 1);
        QVERIFY(!dress->isHidden());
        QCOMPARE(tab.box(switchIndex("sSize"))->text(), QStringLiteral("尺码"));
        QCOMPARE(tab.changeMark(), 0);

        answers = {QStringLiteral("花色")};
        tab.box(switchIndex("sColor"))->setChecked(true);
        QCOMPARE(asked, 2);
        QCOMPARE(tab.box(switchIndex("sColor"))->text(), QStringLiteral("花色"));
        QCOMPARE(qobject_cast<QLabel*>(f->field("Lbl_sColor"))->text(), QStringLiteral("花色:"));
        QCOMPARE(dm().ProductLineSettings.colourCaption, QStringLiteral("花色"));
        QCOMPARE(tab.changeMark(), 1);
        QCOMPARE(caption(7003, "sColor"), QStringLiteral("花色"));
        for (int module : products::LineModules) QCOMPARE(caption(module, "sColor"), QStringLiteral("花色"));

        // Unticking colour with size still ticked keeps the pair's panel; unticking asks nothing.
        tab.box(switchIndex("sColor"))->setChecked(false);
        QVERIFY(!dress->isHidden());
        tab.box(switchIndex("sSize"))->setChecked(false);
        QVERIFY(dress->isHidden());
        QCOMPARE(asked, 2);

        // Barcodes and discount prices show and hide their controls.
        tab.box(switchIndex("sBarcode"))->setChecked(true);
        QVERIFY(!f->field("Edt_sBarcode")->isHidden());
        tab.box(switchIndex("fdisPrice"))->setChecked(false);
        QVERIFY(f->field("Edt_fdisprice")->isHidden());
        QVERIFY(f->field("Box_DisRate")->isHidden());

        // Back on the tab, the caption comes from the run's settings, again without asking, and the
        // ticks not saved yet stay as the user left them.
        f->PageControl1->setCurrentIndex(0);
        f->PageControl1->setCurrentWidget(f->industryTab);
        QCOMPARE(tab.box(switchIndex("sColor"))->text(), QStringLiteral("花色"));
        QVERIFY(!tab.box(switchIndex("sColor"))->isChecked());
        QVERIFY(tab.box(switchIndex("sBarcode"))->isChecked());
        QVERIFY(!tab.box(switchIndex("fdisPrice"))->isChecked());
        QVERIFY(tab.hasChanges());
        QCOMPARE(asked, 2);
        QCOMPARE(boxes.ids(), QStringList());
    }

    void decimalPlacesAreStoredAndApplyAtOnce_data() {
        QTest::addColumn<bool>("money");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("format");
        QTest::newRow("quantity 2") << false << 2 << "0.00";
        QTest::newRow("quantity 0") << false << 0 << "0";
        QTest::newRow("money 3 has no decimals") << true << 3 << "0";
        QTest::newRow("money 6") << true << 6 << "0.000000";
    }
    void decimalPlacesAreStoredAndApplyAtOnce() {
        QFETCH(bool, money);
        QFETCH(int, index);
        QFETCH(QString, format);
        QVERIFY(start());
        const char* key = money ? usersetting::MoneyDecimals : usersetting::QuantityDecimals;
        {
            auto f = form();
            f->PageControl1->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("Pnl_Limits")));
            QComboBox* combo =
                money ? f->decimalPlaces->CBB_sMyMoneyXSW_f : f->decimalPlaces->CBB_sMyiNoFoXSW_f;
            combo->setCurrentIndex(index);
            Q_EMIT combo->activated(index);
            QCOMPARE(money ? dm().MoneyFormat : dm().QuantityFormat, format);
            QCOMPARE(dm().ReadRegString(QLatin1String(key)), QString::number(index));
        }
        // The next start reads the same format, and the tab shows the stored choice.
        TDM& again = m_client->restart();
        QCOMPARE(money ? again.MoneyFormat : again.QuantityFormat, format);
        TFmEditproductinfo g(again, settingsOpening());
        g.show();
        g.PageControl1->setCurrentWidget(g.findChild<QWidget*>(QStringLiteral("Pnl_Limits")));
        QComboBox* combo = money ? g.decimalPlaces->CBB_sMyMoneyXSW_f : g.decimalPlaces->CBB_sMyiNoFoXSW_f;
        QCOMPARE(combo->currentIndex(), index);
    }

    void storedIndicesBeyondTheItemsAreNotShown() {
        QVERIFY(start());
        dm().WriteRegString(QLatin1String(usersetting::QuantityDecimals), QStringLiteral("5"));
        dm().WriteRegString(QLatin1String(usersetting::MoneyDecimals), QStringLiteral("8"));
        auto f = form();
        f->PageControl1->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("Pnl_Limits")));
        QCOMPARE(f->decimalPlaces->CBB_sMyiNoFoXSW_f->currentIndex(), 0);
        QCOMPARE(f->decimalPlaces->CBB_sMyMoneyXSW_f->currentIndex(), 0);
        // Showing is not choosing: nothing is stored over the values read.
        QCOMPARE(dm().ReadRegString(QLatin1String(usersetting::MoneyDecimals)), QStringLiteral("8"));
    }

    void settingsWindowsShowTheirTabAlone_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("askedOnClose");
        // Nothing changed: closing asks nothing, though the window opens marked.
        QTest::newRow("industry") << 1 << "行业模式设置--销售单等产品需要相关项目"
                                  << "行业设置"
                                  << "SBtn_SaveSetHY" << QStringList();
        QTest::newRow("decimal places") << 2 << "产品小数位数"
                                        << "警戒与小数位数"
                                        << "CBB_sMyMoneyXSW_f" << QStringList();
    }
    void settingsWindowsShowTheirTabAlone() {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QString, tab);
        QFETCH(QString, shown);
        QFETCH(QStringList, askedOnClose);
        QVERIFY(start());
        products::registerWindows(dm().windows());
        ui::DialogRecorder boxes;
        boxes.defaultAnswer = false;
        const QString before = catalogue();
        bool ran = false;
        dm().dispatcher().runModal = [&](QDialog& d) {
            ran = true;
            auto* f = qobject_cast<TFmEditproductinfo*>(&d);
            QVERIFY(f);
            f->show();
            QCOMPARE(f->windowTitle(), caption);
            QCOMPARE(f->open().Rights, mode == 2 ? QString(25, u'1') : dm().GetModuleRights(7003));
            QCOMPARE(f->TreeTypeId(), 7003);
            QCOMPARE(f->industryTab->changeMark(), mode);
            QStringList tabs;
            for (int k = 0; k < f->PageControl1->count(); ++k)
                if (f->PageControl1->isTabVisible(k)) tabs << f->PageControl1->tabText(k);
            QCOMPARE(tabs, QStringList{tab});
            QCOMPARE(f->PageControl1->tabText(f->PageControl1->currentIndex()), tab);
            for (const char* name : {"Cbb_sSortName", "Edt_sNo", "SBtn_Save", "SBtn_New", "Pnl_dress",
                                     "Pnl_SpecModel", "Edt_sName", "Edit_fwhmin", "Lbl_WarnNote"})
                QVERIFY2(!f->findChild<QWidget*>(QLatin1String(name))->isVisible(), name);
            QVERIFY(f->findChild<QWidget*>(shown)->isVisible());
            QVERIFY(f->Sbtn_okSetxsw->isVisible());
            f->Sbtn_okSetxsw->click();
            QVERIFY(!f->isVisible());
        };
        dm().ShowProductSettings(mode);
        QVERIFY(ran);
        QCOMPARE(boxes.ids(), askedOnClose);
        QCOMPARE(catalogue(), before);
    }

    void industryWindowAsksOnClosingUntilSaved() {
        QVERIFY(start());
        products::registerWindows(dm().windows());
        ui::DialogRecorder boxes;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto* f = qobject_cast<TFmEditproductinfo*>(&d);
            f->show();
            // Ticked as a user does: the settings' question, not the record's.
            QTest::mouseClick(f->industryTab->box(switchIndex("sBarcode")), Qt::LeftButton);
            QVERIFY(f->industryTab->box(switchIndex("sBarcode"))->isChecked());
            // Yes to closing runs the save, which asks its own question.
            boxes.queueAnswers({true, true});
            f->reject();
        };
        dm().ShowProductSettings(1);
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(products::msg::IndustryChangedOnClose),
                                           ui::messageId(products::msg::IndustrySaveAsk),
                                           ui::messageId(products::msg::IndustrySaved)}));
        QCOMPARE(stored(7003).at(qsizetype(switchIndex("sBarcode"))), 1);

        boxes.clear();
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto* f = qobject_cast<TFmEditproductinfo*>(&d);
            f->show();
            f->industryTab->SBtn_SaveSetHY->click();
            f->Sbtn_okSetxsw->click();
        };
        dm().ShowProductSettings(1);
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(products::msg::IndustrySaveAsk),
                                           ui::messageId(products::msg::IndustrySaved)}));
    }
};

ORDIX_TEST(TestProductSettings)
#include "test_productsettings.moc"
