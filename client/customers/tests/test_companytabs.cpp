// The company form's bottom tabs, follow-up, custom fields, lookups and outside actions against a
// real server with a frozen clock (Wednesday 2026-03-04 10:00).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "clientfixture.h"
#include "companykinds.h"
#include "companymessages.h"
#include "contactfixture.h"
#include "customers.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "jetdate.h"
#include "pickers/tfrmsellogins.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmcustomer_edit.h"

namespace {

const QDateTime Now(QDate(2026, 3, 4), QTime(10, 0));
const QDate Today = Now.date();

// The custom-title window's stand-in: accepted, it answers with its title.
struct TitleAnswer : QDialog, ToolResult {
    explicit TitleAnswer(QString title) : title(std::move(title)) {}
    QString resultText() const override { return title; }
    QString title;
};

double day(const QDate& date) {
    return jetdate::fromDateTime(QDateTime(date, QTime(0, 0)));
}

const QList<int> FullTree = {6061, 6066, 7002, 6104, 6105, 6106, 6019, 6108, 6017, 6103, 6025, 6102};

}  // namespace

class TestCompanyTabs : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    void sql(const QString& statement) { m_server->sql(statement); }

    void setTree(const QList<int>& codes) {
        dm().ModuleTreeCodes = codes;
        dm().ModuleRightsList = QStringList(codes.size(), testkit::AllRights);
    }
    static RecordOpen opening(int table, qint64 record, int view = 0) {
        const CompanyKind& k = *CompanyKinds::byCode(table);
        RecordOpen o;
        o.TableCode = table;
        o.ViewCode = view > 0 ? view : table;
        o.TreeTypeId = k.treeCode;
        o.Table = QString::fromLatin1(k.table);
        o.RecordId = record;
        o.Rights = testkit::AllRights;
        return o;
    }
    std::unique_ptr<TFmCustomer_Edit> form(int table, qint64 record, int view = 0) {
        auto f = std::make_unique<TFmCustomer_Edit>(dm(), opening(table, record, view));
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    static bool tabShown(QTabWidget* tabs, QWidget* page) { return tabs->isTabVisible(tabs->indexOf(page)); }
    static QDateEdit* nextEdit(const TFmCustomer_Edit& f) {
        return qobject_cast<QDateEdit*>(f.field("DTP_dBegDateNext"));
    }
    void setCustomFields(int kind, const QList<int>& inUse) {
        auto& fields = dm().CustomFieldSettings[size_t(kind)].fields;
        for (int n = 1; n <= 10; ++n) fields[size_t(n - 1)].inUse = inUse.contains(n);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = contactfixture::sql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().setClock([] { return Now; });
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().ServerBuild = 2008;
        dm().LoggedIn = true;
        setTree(FullTree);
        customers::registerWindows(dm().windows());
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    // ---- Bottom tabs ----

    void bottomTabsFollowTheTree_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("tree");
        QTest::addColumn<bool>("business");
        QTest::addColumn<bool>("quotes");
        QTest::addColumn<int>("saleBillTag");
        QTest::newRow("customer, all modules") << 6061 << FullTree << true << true << 6025;
        QTest::newRow("customer, own views")
            << 6061 << QList<int>{6061, 6108, 6103, 6102} << true << true << 6102;
        QTest::newRow("customer, none") << 6061 << QList<int>{6061} << false << false << 0;
        QTest::newRow("supplier, all modules") << 7002 << FullTree << true << false << 0;
    }
    void bottomTabsFollowTheTree() {
        QFETCH(int, kind);
        QFETCH(QList<int>, tree);
        QFETCH(bool, business);
        QFETCH(bool, quotes);
        QFETCH(int, saleBillTag);
        setTree(tree);
        auto f = form(kind, contactfixture::company(kind).id);
        QCOMPARE(tabShown(f->Pctrl_Bottom, f->TabSheet_Business), business);
        QCOMPARE(tabShown(f->Pctrl_Bottom, f->TabSheet_Quote), quotes);
        QCOMPARE(tabShown(f->Pctrl_Bottom, f->TabSheet_SaleBill), saleBillTag > 0);
        QCOMPARE(f->TabSheet_SaleBill->property("Tag").toInt(), saleBillTag);
        QVERIFY(tabShown(f->Pctrl_Bottom, f->TabSheet_Attach));
        QVERIFY(!f->Sbtn_addbuss2014->isHidden());
        // A new company has none of them until it is saved.
        auto fresh = form(kind, 0);
        QVERIFY(!tabShown(fresh->Pctrl_Bottom, fresh->TabSheet_Business));
        QVERIFY(!tabShown(fresh->Pctrl_Bottom, fresh->TabSheet_Quote));
        QVERIFY(fresh->Sbtn_addbuss2014->isHidden());
    }

    void ownContactRecordsOnlyGoThroughTheirView() {
        setTree({6061, 6108});
        int openedAs = 0, listAsked = 0;
        dm().recordOpener().runForm = [&](RecordForm& shown) { openedAs = shown.ViewCode(); };
        dm().windows().addListWindow(6019, [&](TDM&, const ModuleContext& c) -> QWidget* {
            listAsked = c.moduleCode;
            return nullptr;
        });
        auto f = form(6061, 11);
        QCOMPARE(f->Pctrl_Bottom->currentWidget(), f->TabSheet_Business);
        QCOMPARE(f->Sbtn_AddBusin->property("Tag").toInt(), 6108);
        f->AddContactRecord();
        QCOMPARE(openedAs, 6108);
        sql(QStringLiteral(
                "INSERT INTO tlsalebusin (iID, iFK6061, dBegDate, sName) VALUES (901, 11, %1, '拜访')")
                .arg(day(Today)));
        f->Pctrl_BottomChange();
        QVERIFY(!f->Sbtn_Viewbuss2014->isHidden());
        f->Sbtn_Viewbuss2014->click();
        QCOMPARE(listAsked, 6108);
    }

    // ---- Business history ----

    void contactRecordsListAndActions() {
        sql(QStringLiteral("INSERT INTO tlsalebusin (iID, iFK6061, dBegDate, sName, sImport) VALUES "
                           "(902, 11, %1, '旧事', ''), (903, 11, %2, '复查', '')")
                .arg(day(QDate(1900, 1, 1)))
                .arg(day(Today.addDays(3))));
        auto f = form(6061, 11);
        QCOMPARE(f->LV_Business->topLevelItemCount(), 2);
        QCOMPARE(f->Lbl_bot_buslist->text(), QStringLiteral("联系记录[2]条"));
        QTreeWidgetItem* later = f->LV_Business->topLevelItem(0);
        QCOMPARE(later->text(1), QStringLiteral("3天后"));
        QTreeWidgetItem* old = f->LV_Business->topLevelItem(1);
        QCOMPARE(old->text(0), QString());
        QCOMPARE(old->text(1), QString());

        // A record saved from the tab: listed as today's, and both company dates reread.
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            sql(QStringLiteral(
                    "INSERT INTO tlsalebusin (iID, iFK6061, dBegDate, sName) VALUES (904, 11, %1, '电话')")
                    .arg(day(Today)));
            sql(QStringLiteral("UPDATE tlcustomercom SET dReserve2=%1, dReserve1=%2 WHERE iID=11")
                    .arg(day(Today))
                    .arg(day(Today.addDays(5))));
            shown.SBtn_Save->setProperty("Tag", 10);
        };
        f->AddContactRecord();
        QCOMPARE(f->LV_Business->topLevelItemCount(), 3);
        QCOMPARE(f->LV_Business->topLevelItem(1)->text(1), QStringLiteral("今天"));
        QVERIFY(f->lbl_LastDays->text().contains(QStringLiteral("今天")));
        QCOMPARE(nextEdit(*f)->date(), Today.addDays(5));
        QVERIFY(f->CHb_NextBus->isChecked());

        // A cancelled one reloads nothing.
        dm().recordOpener().runForm = [&](RecordForm&) {
            sql(QStringLiteral("INSERT INTO tlsalebusin (iID, iFK6061, dBegDate) VALUES (905, 11, %1)")
                    .arg(day(Today)));
        };
        f->AddContactRecord();
        QCOMPARE(f->LV_Business->topLevelItemCount(), 3);

        // Deleting asks nothing.
        ui::DialogRecorder boxes;
        f->LV_Business->setCurrentItem(f->LV_Business->topLevelItem(1));
        f->Sbtn_DelBusin->click();
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(scalar(QStringLiteral("SELECT Count(*) FROM tlsalebusin WHERE iID=904")).toInt(), 0);
        QCOMPARE(f->LV_Business->topLevelItemCount(), 2);
    }

    void contactRecordRightsAreChecked_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("message");
        QString noAdd = testkit::AllRights;
        noAdd[10] = u'0';
        QTest::newRow("no add right") << noAdd << ui::messageId(customers::msg::HistoryNoContactAdd);
        QTest::newRow("empty rights") << QString() << ui::messageId(customers::msg::HistoryNoContactAdd);
    }
    void contactRecordRightsAreChecked() {
        QFETCH(QString, rights);
        QFETCH(QString, message);
        auto f = form(6061, 11);
        f->BusinessRights = rights;
        bool opened = false;
        dm().recordOpener().runForm = [&](RecordForm&) { opened = true; };
        ui::DialogRecorder boxes;
        f->AddContactRecord();
        QCOMPARE(boxes.ids(), QStringList{message});
        QVERIFY(boxes.lastText().contains(QStringLiteral("[所有联系记录]")));
        QVERIFY(!opened);
    }

    void quoteAndSaleBillCommands() {
        setTree({6061, 6019, 6103, 6102});
        QString noAdd = testkit::AllRights;
        noAdd[10] = u'0';
        dm().ModuleRightsList[3] = noAdd;  // the own sale bills may not add
        int opened = 0;
        dm().recordOpener().runForm = [&](RecordForm& shown) { opened = shown.TableCode(); };
        auto f = form(6061, 11);
        ui::DialogRecorder boxes;
        // The add panel follows the page: sale bills without the add right are refused.
        f->Pctrl_Bottom->setCurrentWidget(f->TabSheet_SaleBill);
        QCOMPARE(f->Lbl_Sbtn_addbuss2014->text(), QStringLiteral("   开销售订单"));
        f->AddPanelClicked();
        QCOMPARE(boxes.lastText(), QStringLiteral("您没开销售订单的相关权限，请联系admin授权后使用"));
        QCOMPARE(opened, 0);
        // Quotes from the all-customers module go through 6017; an empty rights string grants nothing.
        f->Pctrl_Bottom->setCurrentWidget(f->TabSheet_Quote);
        QCOMPARE(f->Sbtn_AddBJD->property("Tag").toInt(), 6017);
        f->QuoteRights.clear();
        boxes.clear();
        f->AddPanelClicked();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(customers::msg::HistoryNoQuoteAdd)});
        // Without a contact-record module behind the page nothing opens.
        f->Sbtn_AddBusin->setProperty("Tag", 0);
        f->OpenContactModule();
        QCOMPARE(boxes.lastText(), QStringLiteral("您没有联系记录模块权限，请联系admin授权后使用"));
    }

    // ---- Follow-up ----

    void followUpDateAndMark_data() {
        QTest::addColumn<int>("ahead");  // days of the stored date from today; 0 none
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("mark");  // empty: no mark
        QTest::newRow("two days ahead") << 2 << true << "(2天后)"
                                        << "跟进中……";
        QTest::newRow("passed") << -3 << false << ""
                                << "";
        QTest::newRow("none") << 0 << false << ""
                              << "未跟进    ";
    }
    void followUpDateAndMark() {
        QFETCH(int, ahead);
        QFETCH(bool, checked);
        QFETCH(QString, days);
        QFETCH(QString, mark);
        sql(QStringLiteral("UPDATE tlcustomercom SET dReserve1=%1 WHERE iID=11")
                .arg(ahead ? day(Today.addDays(ahead)) : 0.0));
        auto f = form(6061, 11);
        QCOMPARE(f->CHb_NextBus->isChecked(), checked);
        if (checked) QCOMPARE(f->lbl_NextDays->text(), days);
        QCOMPARE(f->Lbl_followuphint->isHidden(), mark.isEmpty());
        if (!mark.isEmpty()) QCOMPARE(f->Lbl_followuphint->text(), mark);
    }

    void tickingProposesTwoDaysAndUntickingStoresNone() {
        auto f = form(6061, 11);
        QVERIFY(!f->CHb_NextBus->isChecked());
        f->CHb_NextBus->click();
        QCOMPARE(nextEdit(*f)->date(), Today.addDays(2));
        QCOMPARE(f->lbl_NextDays->text(), QStringLiteral("(2)天后"));
        QVERIFY(!f->Sbtn_dBegDateNext->isHidden());
        QCOMPARE(f->Lbl_followuphint->text(), QStringLiteral("跟进中……"));
        ui::DialogRecorder boxes;  // the fixture's company has no salesperson yet
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT CAST(dReserve1 AS REAL) FROM tlcustomercom WHERE iID=11"))
                     .toDouble(),
                 day(Today.addDays(2)));
        f->CHb_NextBus->click();
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT CAST(dReserve1 AS REAL) FROM tlcustomercom WHERE iID=11"))
                     .toDouble(),
                 0.0);
    }

    void separateSaveWritesTheDateAlone() {
        sql(QStringLiteral("UPDATE tlcustomercom SET dReserve1=%1 WHERE iID=11").arg(day(Today.addDays(2))));
        auto f = form(6061, 11);
        qobject_cast<QLineEdit*>(f->field("Edt_sName"))->setText(QStringLiteral("改名未保存"));
        nextEdit(*f)->setDate(Today.addDays(7));
        QCOMPARE(f->lbl_NextDays->text(), QStringLiteral("(7天后)"));
        ui::DialogRecorder boxes;
        f->Sbtn_dBegDateNext->click();
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(f->saveTag(), 10);
        QCOMPARE(f->Lbl_SaveHit->text(), QStringLiteral("保存下次联系成功"));
        QCOMPARE(scalar(QStringLiteral("SELECT CAST(dReserve1 AS REAL) FROM tlcustomercom WHERE iID=11"))
                     .toDouble(),
                 day(Today.addDays(7)));
        QCOMPARE(scalar(QStringLiteral("SELECT sName FROM tlcustomercom WHERE iID=11")).toString(),
                 QStringLiteral("东方食品"));
        // The company deleted meanwhile: a failure, not a saved date.
        sql(QStringLiteral("DELETE FROM tlcustomercom WHERE iID=11"));
        f->Sbtn_dBegDateNext->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(customers::msg::HistoryNextDateFailed)});
    }

    // ---- "下一个" ----

    void nextPlannedCompany() {
        const double today = day(Today);
        sql(QStringLiteral("UPDATE tlcustomercom SET dReserve1=%1 WHERE iID=11").arg(today));
        auto single = form(6061, 11);
        QVERIFY(!single->Sbtn_NewFwup->isHidden());
        ui::DialogRecorder boxes;
        single->Sbtn_NewFwup->click();
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("10001")});
        QCOMPARE(boxes.lastText(), QStringLiteral("今日安排回访的仅此一个客户"));
        single.reset();

        for (int i : {12, 13})
            sql(QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, dReserve1) VALUES "
                               "(%1, '000101', '重点客户', '客户%1', %2)")
                    .arg(i)
                    .arg(today));
        auto f = form(6061, 11);
        f->Sbtn_NewFwup->click();
        QCOMPARE(f->session().id(), 11);
        QCOMPARE(f->Sbtn_NewFwup->text(), QStringLiteral("下一个(余3个)"));
        f->Sbtn_NewFwup->click();
        QCOMPARE(f->session().id(), 12);
        f->Sbtn_NewFwup->click();
        QCOMPARE(f->session().id(), 13);
        QCOMPARE(f->Sbtn_NewFwup->text(), QStringLiteral("下一个(余1个)"));
        // 12 was contacted meanwhile: past the last it drops out.
        sql(QStringLiteral("UPDATE tlcustomercom SET dReserve2=%1 WHERE iID=12").arg(today));
        f->Sbtn_NewFwup->click();
        QCOMPARE(f->session().id(), 11);
        QCOMPARE(f->Lv_followuplist->topLevelItemCount(), 2);
        QCOMPARE(f->Sbtn_NewFwup->text(), QStringLiteral("下一个(余2个)"));
        f->Sbtn_NewFwup->click();
        QCOMPARE(f->session().id(), 13);
        QCOMPARE(boxes.ids(), QStringList{QStringLiteral("10001")});
    }

    void nextPlannedDealerStepsThroughDealers() {
        const double today = day(Today);
        sql(QStringLiteral("UPDATE tlsalecustom SET dReserve1=%1 WHERE iID=21").arg(today));
        sql(QStringLiteral("INSERT INTO tlsalecustom (iID, sSortNo, sSortName, sName, dReserve1) VALUES "
                           "(22, '000101', '一级经销商', '华南经销', %1)")
                .arg(today));
        // A customer planned today with the same id must not be shown in the dealer form.
        sql(QStringLiteral("INSERT INTO tlcustomercom (iID, sName, dReserve1) VALUES (22, '别的客户', %1)")
                .arg(today));
        auto f = form(6066, 21);
        f->Sbtn_NewFwup->click();
        f->Sbtn_NewFwup->click();
        QCOMPARE(f->session().id(), 22);
        QCOMPARE(qobject_cast<QLineEdit*>(f->field("Edt_sName"))->text(), QStringLiteral("华南经销"));
    }

    // ---- Custom fields ----

    void customFieldRows_data() {
        QTest::addColumn<QList<int>>("inUse");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("more");
        QTest::newRow("fields 1 and 4") << QList<int>{1, 4} << 50 << true;
        QTest::newRow("field 9") << QList<int>{3, 9} << 125 << false;
        QTest::newRow("none") << QList<int>{} << 0 << false;
    }
    void customFieldRows() {
        QFETCH(QList<int>, inUse);
        QFETCH(int, height);
        QFETCH(bool, more);
        setCustomFields(0, inUse);
        auto f = form(6061, 11);
        QCOMPARE(f->Pnl_ByCustomSet->height(), height);
        QCOMPARE(!f->Lbl_moreself->isHidden(), more);
        for (int n = 1; n <= 10; ++n) QCOMPARE(!f->customCombo(n)->isHidden(), inUse.contains(n));
        setCustomFields(0, {});
        auto none = form(6061, 11);
        QCOMPARE(none->Pnl_ByCustomSet->height(), 0);
        QCoreApplication::processEvents();
        const int noneTop = none->Pctrl_Bottom->mapTo(none.get(), QPoint()).y();
        const int top = f->Pctrl_Bottom->mapTo(f.get(), QPoint()).y();
        QVERIFY2(height == 0 ? top == noneTop : top > noneTop,
                 qPrintable(QStringLiteral("%1 %2").arg(top).arg(noneTop)));
    }

    void customFieldRightsByView_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own customers") << 6104 << false;
        QTest::newRow("all customers") << 6061 << true;
    }
    void customFieldRightsByView() {
        QFETCH(int, view);
        QFETCH(bool, allowed);
        dm().CurrentUserName = QStringLiteral("张三");
        setCustomFields(0, {1});
        int asked = 0;
        dm().windows().addToolWindow(QStringLiteral("AskCustomTitle"), [&](TDM&, const ModuleContext& c) {
            asked = c.values.value(1);
            return new TitleAnswer(QStringLiteral("等级"));
        });
        dm().dispatcher().runModal = [](QDialog& d) { d.accept(); };
        auto f = form(6061, 11, view);
        QCOMPARE(f->Chb_Self[0]->isEnabled(), allowed);
        ui::DialogRecorder boxes;
        QTest::mouseDClick(f->Lbl_sSelf[0], Qt::LeftButton);
        QCOMPARE(boxes.ids(),
                 allowed ? QStringList() : QStringList{ui::messageId(customers::msg::CustomOwnCustomers)});
        QCOMPARE(asked, allowed ? 1 : 0);
        QCOMPARE(f->Lbl_sSelf[0]->text(), allowed ? QStringLiteral("等级") : QStringLiteral("自定义一"));
        dm().CustomFieldSettings[0].fields[0].caption = QStringLiteral("自定义一");
    }

    void switchingAFieldWritesItsRow() {
        setCustomFields(0, {});
        int asked = 0;
        dm().windows().addToolWindow(QStringLiteral("AskCustomTitle"), [&](TDM&, const ModuleContext& c) {
            asked = c.values.value(1);
            return new QDialog;
        });
        dm().dispatcher().runModal = [](QDialog& d) { d.reject(); };
        auto f = form(6061, 11);
        f->Sbtn_SetClick();
        QCOMPARE(f->PgeCol_Customer->currentWidget(), f->TabSheet_ZDY);
        f->Chb_Self[1]->click();
        QCOMPARE(scalar(QStringLiteral("SELECT iFieldshow FROM TllMyFiled_f WHERE iSerNo=6061 AND "
                                       "sFieldName='sSelf2'"))
                     .toInt(),
                 0);
        QVERIFY(dm().CustomFieldSettings[0].fields[1].inUse);
        QCOMPARE(f->Pnl_ByCustomSet->height(), 25);
        // Switched on after the tab was filled: its title is asked; no answer keeps the old one.
        QCOMPARE(asked, 2);
        QCOMPARE(f->Lbl_sSelf[1]->text(), QStringLiteral("自定义二"));
        f->Chb_Self[1]->click();
        QCOMPARE(scalar(QStringLiteral("SELECT iFieldshow FROM TllMyFiled_f WHERE iSerNo=6061 AND "
                                       "sFieldName='sSelf2'"))
                     .toInt(),
                 1);
        f->Sbtn_SetClick();
        QVERIFY(!tabShown(f->PgeCol_Customer, f->TabSheet_ZDY));
    }

    void optionListsByKind() {
        QCOMPARE(TFmCustomer_Edit::customOptionType(6066, 3), 6021);
        QCOMPARE(TFmCustomer_Edit::customOptionType(6061, 1), 7083);
        QCOMPARE(TFmCustomer_Edit::customOptionType(7002, 10), 6038);
        sql(
            QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
                           "iSelIcon, fReserve1, dDate) VALUES (9200, 6021, 'A级', '', '', 0, 0, 0, 0)"));
        setCustomFields(1, {3});
        auto f = form(6066, 21);
        QComboBox* c = f->customCombo(3);
        QCOMPARE(c->property("Tag").toInt(), 6021);
        c->setEditText(QStringLiteral("自填"));
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(c, &in);
        QCOMPARE(c->count(), 1);
        QCOMPARE(c->itemText(0), QStringLiteral("A级"));
        QCOMPARE(c->currentText(), QStringLiteral("自填"));
    }

    // The invoice type is the option list of its type, filled on entering like the other lists; a
    // type typed by hand is kept as typed.
    void invoiceTypeIsAnOptionList() {
        sql(
            // The schema registers the list already; the row is written whole either way.
            QStringLiteral("DELETE FROM TllMyBaseInfoSet WHERE iTypeID=6413; INSERT INTO TllMyBaseInfoSet "
                           "(iTypeID, sBaseInfo, sSerNo, iFieldType) VALUES (6413, '发票类型', '选项', 2)"));
        sql(
            QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, "
                           "iSelIcon, fReserve1, dDate) VALUES (9301, 6413, '普通发票', '', '', 0, 0, 0, 0), "
                           "(9302, 6413, '增值税专用发票', '', '', 0, 0, 0, 0)"));
        sql(QStringLiteral("UPDATE tlcustomercom SET sTypeinvo='增值税专用发票' WHERE iID=11"));
        auto f = form(6061, 11);
        auto* invoice = qobject_cast<QComboBox*>(f->field("Edt_sTypeinvo"));
        QVERIFY(invoice);
        QVERIFY(invoice->isEditable());
        QCOMPARE(invoice->currentText(), QStringLiteral("增值税专用发票"));
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(invoice, &in);
        QStringList listed;
        for (int i = 0; i < invoice->count(); ++i) listed << invoice->itemText(i);
        listed.sort();
        QCOMPARE(listed, (QStringList{QStringLiteral("增值税专用发票"), QStringLiteral("普通发票")}));
        QCOMPARE(invoice->currentText(), QStringLiteral("增值税专用发票"));
        QVERIFY(!f->findChild<QPushButton*>(QStringLiteral("Sbtn_sTypeinvo")));
        ui::DialogRecorder boxes;
        invoice->setEditText(QStringLiteral("收据"));
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT sTypeinvo FROM tlcustomercom WHERE iID=11")).toString(),
                 QStringLiteral("收据"));
        sql(QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID=6413"));
        sql(QStringLiteral("DELETE FROM TllMyBaseInfoSet WHERE iTypeID=6413"));
    }

    // ---- Lookups and actions ----

    void citiesOfTheProvince_data() {
        QTest::addColumn<QString>("province");
        QTest::addColumn<QStringList>("cities");
        QTest::newRow("北京") << "北京" << QStringList{QStringLiteral("北京")};
        QTest::newRow("海南") << "海南"
                              << QStringList{QStringLiteral("海口"), QStringLiteral("三亚"),
                                             QStringLiteral("省直辖")};
        QTest::newRow("unknown") << "火星" << QStringList();
    }
    void citiesOfTheProvince() {
        QFETCH(QString, province);
        QFETCH(QStringList, cities);
        auto f = form(6061, 11);
        auto* city = qobject_cast<QComboBox*>(f->field("Cbb_sCity"));
        qobject_cast<QComboBox*>(f->field("Cbb_sProvince"))->setEditText(province);
        city->hidePopup();
        QStringList listed;
        for (int i = 0; i < city->count(); ++i) listed << city->itemText(i);
        QCOMPARE(listed, cities);
    }

    void jilinEndsWithDunhua() {
        auto f = form(6061, 11);
        auto* city = qobject_cast<QComboBox*>(f->field("Cbb_sCity"));
        f->FillCityList(QStringLiteral("吉林"), *city);
        QCOMPARE(city->itemText(city->count() - 1), QStringLiteral("敦化"));
    }

    void phoneSmsButtonOnlyForMobiles() {
        auto f = form(6061, 11);
        auto* phone = qobject_cast<QLineEdit*>(f->field("Edt_sPhone"));
        phone->setText(QStringLiteral("13812345678"));
        QVERIFY(!f->Sbtn_MySendMbMsgNo->isHidden());
        phone->setText(QStringLiteral("010-12345678"));
        QVERIFY(f->Sbtn_MySendMbMsgNo->isHidden());
    }

    void webLinks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");  // empty: refused
        QTest::newRow("no scheme") << "www.example.cn"
                                   << "http://www.example.cn";
        QTest::newRow("https") << " https://example.cn/a "
                               << "https://example.cn/a";
        QTest::newRow("host and port") << "example.cn:8080/x"
                                       << "http://example.cn:8080/x";
        QTest::newRow("file") << "file:readme.txt"
                              << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("local path") << "C:\\Windows\\notepad.exe"
                                    << "";
    }
    void webLinks() {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        auto f = form(6061, 11);
        qobject_cast<QLineEdit*>(f->field("Edt_sWeb"))->setText(typed);
        QVERIFY(!f->Sbtn_Web->isHidden());
        ui::DesktopBrowserRecorder browser;
        ui::DialogRecorder boxes;
        f->Sbtn_Web->click();
        QCOMPARE(browser.urls().size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty()) QCOMPARE(browser.last().toString(), opened);
        QCOMPARE(boxes.ids(), opened.isEmpty() ? QStringList{ui::messageId(customers::msg::CompanyNeedWeb)}
                                               : QStringList());
        // The double-click opens the home page's browser under the same rule.
        QString guide;
        dm().moduleGuidePage = [&](const QString& address) { guide = address; };
        QTest::mouseDClick(f->field("Edt_sWeb"), Qt::LeftButton);
        QCOMPARE(guide, opened);
    }

    void mailLinkKeepsTheContactInTheSubject() {
        auto f = form(6061, 11);
        qobject_cast<QComboBox*>(f->field("CBB_sMainlm"))->setEditText(QStringLiteral("A&B"));
        qobject_cast<QLineEdit*>(f->field("Edt_sEmail"))->setText(QStringLiteral("buyer@example.cn"));
        ui::DesktopBrowserRecorder browser;
        f->Sbtn_SendMail->click();
        QCOMPARE(browser.urls().size(), 1);
        const QUrl url = browser.last();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("buyer@example.cn"));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded),
                 QStringLiteral("A&B,您好！"));
        QVERIFY(!query.hasQueryItem(QStringLiteral("B,您好！")));
    }

    void pickedRecipientsStayWithTheirKind() {
        dm().dmNormal().runPicker = [](QDialog& d) {
            static_cast<TfrmSelLogins&>(d).ChosenNames = QStringLiteral("李四,王五");
            return int(QDialog::Accepted);
        };
        {
            auto f = form(6061, 11);
            f->CHB_AutoMsgRmd->click();
            QVERIFY(!f->Edt_RemdSenPro->isHidden());
            f->SBtn_GetMsgLmLit->click();
            QCOMPARE(f->Edt_RemdSenPro->text(), QStringLiteral("李四,王五"));
            // Typed names serve this form only.
            f->Edt_RemdSenPro->setText(QStringLiteral("赵六"));
        }
        auto customer = form(6061, 0);
        QVERIFY(customer->CHB_AutoMsgRmd->isChecked());
        QCOMPARE(customer->Edt_RemdSenPro->text(), QStringLiteral("李四,王五"));
        auto dealer = form(6066, 0);
        QCOMPARE(dealer->Edt_RemdSenPro->text(), QString());
    }
};

ORDIX_TEST(TestCompanyTabs)
#include "test_companytabs.moc"
