// The record picker "选择" and its opener TdmNormal::PickRecords against a real server with seeded
// customers, contacts and sale bills: the opening, category and search listings, the granted
// category, the count caption, choosing and confirming, the kinds of party and a new customer on
// the spot.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "formlayout.h"
#include "lookup/categorycombo.h"
#include "pickers/pickermessages.h"
#include "pickers/tfrmselperson.h"
#include "record/fieldspec.h"
#include "record/recordform.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

namespace {

// 2026-02-17, the picker's "today", as a day number.
constexpr int TodaySerial = 46070;
const QDate TodayDate(2026, 2, 17);

// Customer categories 77 华北 > 7701 北京, 7702 天津, and 78 华南. Group 8 is granted 华北, group 9
// a category that was deleted. 120 customers in 北京, 40 in 天津; in 华北 two follow up today and
// one tomorrow; three names for the quoting tests; two sale bills; contacts of a customer and a
// supplier.
QStringList personSeed() {
    QStringList s = {
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES "
            "(8001, 6511, '华北', '77'), (8002, 6511, '北京', '7701'), (8003, 6511, '天津', '7702'), "
            "(8004, 6511, '华南', '78')"),
        QStringLiteral(
            "INSERT INTO tllSysUserGroup (iUserGroupNo, sUGroupName, iNo) VALUES (8, '华北组', 3), "
            "(9, '旧组', 4)"),
        QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iReserve2, sPara1) VALUES "
                       "(9801, 6061, 8, 8001, ''), (9901, 6061, 9, 9999, '')"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<120) "
                       "INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sNo) "
                       "SELECT 10000+i, '7701', '北京', '北京客户'||i, 'KH'||i FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<40) "
                       "INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sNo) "
                       "SELECT 20000+i, '7702', '天津', '天津客户'||i, 'TJ'||i FROM n"),
        QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sNo, dReserve1, "
                       "sResponPeople) VALUES "
                       "(30001, '77', '华北', '今日甲', 'A1', %1, 'zhang'), "
                       "(30002, '7702', '天津', '今日乙', 'A2', %1, 'Li'), "
                       "(30003, '77', '华北', '明日丙', 'A3', %2, 'zhang'), "
                       "(30004, '78', '华南', '今日丁', 'A4', %1, 'zhang'), "
                       "(30005, '78', '华南', 'O''Br%ien Ltd', 'Q1', NULL, ''), "
                       "(30006, '78', '华南', 'O''Brien', 'Q2', NULL, ''), "
                       "(30007, '78', '华南', 'XO''Br%', 'Q3', NULL, '')")
            .arg(TodaySerial)
            .arg(TodaySerial + 1),
        QStringLiteral(
            "INSERT INTO tlsalebill (iID, sSortNo, sNo, sCustom, sHabitus) VALUES "
            "(501, '0001', 'XS-1', '今日甲', '不可发货'), (502, '0001', 'XS-2', '今日乙', '进行中')"),
        QStringLiteral("INSERT INTO tlcustlm (iID, sSortNo, sSortName, sName, sNo, sCompany) VALUES "
                       "(601, '0001', '所有客户', '张三', 'LM1', '今日甲')"),
        QStringLiteral("INSERT INTO tlsuppllm (iID, sSortNo, sSortName, sName, sNo, sCompany) VALUES "
                       "(701, '0001', '所有供应商', '李四', 'LM2', '供应商甲')"),
    };
    return s;
}

QStringList captions(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << list.topLevelItem(i)->text(0);
    out.sort();
    return out;
}

int rowOf(const QTreeWidget& list, const QString& caption) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(0) == caption) return i;
    return -1;
}

void selectOnly(QTreeWidget& list, const QString& caption) {
    list.clearSelection();
    const int row = rowOf(list, caption);
    QVERIFY2(row >= 0, qPrintable(caption));
    list.topLevelItem(row)->setSelected(true);
}

// The company record form as the customers' library will register it, reduced to its name.
constexpr FieldSpec PartyFields[] = {{.column = "sName", .widget = "Edt_sName"}};
class PickedPartyForm : public RecordForm {
public:
    PickedPartyForm(TDM& dm, const RecordOpen& open, QWidget* parent)
        : RecordForm(dm, open, PartyFields, {.table = "tlcustomercom", .documentNumbers = false}, parent) {
        setBody(ui::layoutForm(*Pnl_Print, {{{"名称", "Edt_sName"}}}));
        closeStepMs = 0;
    }
};

}  // namespace

class TestTfrmSelPerson : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }

    std::unique_ptr<TfrmSelPerson> picker(int table, const QString& fields, const QString& filter = QString(),
                                          int maxChoices = 0) {
        auto p = std::make_unique<TfrmSelPerson>(dm());
        p->TableCode = table;
        p->FieldList = fields;
        p->CaptionList = fields;
        p->FilterText = filter;
        p->MaxChoices = maxChoices;
        p->today = [] { return TodayDate; };
        return p;
    }
    static void chooseCategory(TfrmSelPerson& p, const QString& code) {
        const int at = code.isEmpty() ? 0 : p.cbTree->findText(code, Qt::MatchStartsWith);
        QVERIFY2(at >= 0, qPrintable(code));
        p.cbTree->setCurrentIndex(at);
        p.categoryChosen();
    }
    static void search(TfrmSelPerson& p, const QString& text) {
        p.edtFind->setText(text);
        p.search();
    }
    void grantRights(const QList<int>& codes, const QString& rights) {
        dm().ModuleTreeCodes = codes;
        dm().ModuleRightsList = QStringList(codes.size(), rights);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << personSeed();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void customersOpenWithTodaysFollowUpsOfTheGrantedSubtree() {
        dm().CurrentUser.userGroupNo = 8;
        ui::DialogRecorder recorder;
        auto p = picker(6061, QStringLiteral("sName,sNo"));
        p->prepare();
        QCOMPARE(recorder.ids(), QStringList());
        QCOMPARE(p->windowTitle(), QStringLiteral("选择"));
        QCOMPARE(p->GrantedSortNo, QStringLiteral("77"));
        QCOMPARE(captions(*p->lvSomeOne), (QStringList{QStringLiteral("今日乙"), QStringLiteral("今日甲")}));
        // The combo offers the granted subtree only, after "|所有内容".
        QCOMPARE(p->cbTree->itemText(0), QStringLiteral("|所有内容"));
        QCOMPARE(p->cbTree->count(), 4);
        chooseCategory(*p, QString());
        QCOMPARE(p->lvSomeOne->topLevelItemCount(), 100);
        QCOMPARE(p->Lbl_Count->text(), QStringLiteral("[100/100]条记录"));
        QVERIFY(rowOf(*p->lvSomeOne, QStringLiteral("今日丁")) < 0);
        QCOMPARE(p->windowTitle(), QStringLiteral("华北 选择"));
    }

    void theCountSaysWhenTheLimitCutTheList() {
        auto p = picker(6061, QStringLiteral("sName,sNo"), QStringLiteral(" (sName<>'') AND "));
        p->prepare();
        QCOMPARE(p->windowTitle(), QStringLiteral("选择"));
        chooseCategory(*p, QStringLiteral("7701"));
        QCOMPARE(p->lvSomeOne->topLevelItemCount(), 100);
        QCOMPARE(p->Lbl_Count->text(), QStringLiteral("[100/100]条记录"));
        chooseCategory(*p, QStringLiteral("7702"));
        QCOMPARE(p->lvSomeOne->topLevelItemCount(), 41);
        QCOMPARE(p->Lbl_Count->text(), QStringLiteral("[41]条记录"));
        // The caller's filter holds in category listings.
        p->FilterText = QStringLiteral(" (sNo LIKE 'TJ%') AND ");
        chooseCategory(*p, QStringLiteral("7702"));
        QCOMPARE(p->Lbl_Count->text(), QStringLiteral("[40]条记录"));
    }

    void aDeletedGrantReadsRedAndListsNothing() {
        dm().CurrentUser.userGroupNo = 9;
        ui::DialogRecorder recorder;
        auto p = picker(6061, QStringLiteral("sName,sNo"));
        p->Title = QStringLiteral("我的客户");
        p->prepare();
        QVERIFY(p->grantDeleted());
        QCOMPARE(p->windowTitle(), QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！"));
        QCOMPARE(p->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(p->cbTree->count(), 1);
        chooseCategory(*p, QString());
        QCOMPARE(p->lvSomeOne->topLevelItemCount(), 0);
        for (const QString& text : {QString(), QStringLiteral("今日"), QStringLiteral("KH1")}) {
            search(*p, text);
            QCOMPARE(p->lvSomeOne->topLevelItemCount(), 0);
        }
        QCOMPARE(p->windowTitle(), QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！"));
        QCOMPARE(recorder.ids(), QStringList());
    }

    void aSearchIgnoresTheFilterUnlessOwnCustomersOnly() {
        auto p = picker(6061, QStringLiteral("sName,sNo"), QStringLiteral(" (sResponPeople='zhang') AND "));
        p->Title = QStringLiteral("我的客户单位");
        p->prepare();
        QCOMPARE(p->windowTitle(), QStringLiteral("选择: 我的客户单位"));
        QCOMPARE(captions(*p->lvSomeOne),
                 (QStringList{QStringLiteral("今日丁"), QStringLiteral("今日甲"), QStringLiteral("明日丙")}));
        search(*p, QStringLiteral("今日"));
        QCOMPARE(p->windowTitle(), QStringLiteral("选择"));
        QCOMPARE(p->lvSomeOne->topLevelItemCount(), 3);
        dm().OwnCustomersOnly = 1;
        search(*p, QStringLiteral("今日"));
        QCOMPARE(captions(*p->lvSomeOne), (QStringList{QStringLiteral("今日丁"), QStringLiteral("今日甲")}));
        // The search also takes numbers from their start.
        search(*p, QStringLiteral("a3"));
        QCOMPARE(captions(*p->lvSomeOne), QStringList{QStringLiteral("明日丙")});
    }

    void aSearchFindsQuotesAndWildcardsAsTyped() {
        ui::DialogRecorder recorder;
        auto p = picker(6061, QStringLiteral("sName,sNo"));
        p->prepare();
        search(*p, QStringLiteral("  O'Br% "));
        QCOMPARE(recorder.ids(), QStringList());
        QCOMPARE(captions(*p->lvSomeOne),
                 (QStringList{QStringLiteral("O'Br%ien Ltd"), QStringLiteral("XO'Br%")}));
        QCOMPARE(p->Lbl_Count->text(), QStringLiteral("[2]条记录"));
    }

    void namesThatAreNoPlainNamesNeverReachTheServer() {
        ui::DialogRecorder recorder;
        auto p = picker(6061, QStringLiteral("sName,sNo"));
        p->prepare();
        const int listed = p->lvSomeOne->topLevelItemCount();
        p->FieldList = QStringLiteral("sName,sNo FROM tllSysUser --");
        search(*p, QStringLiteral("今日"));
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::PickBadName.id));
        QCOMPARE(p->lvSomeOne->topLevelItemCount(), listed);
    }

    void aFailingStatementShowsWhyAndKeepsTheList() {
        ui::DialogRecorder recorder;
        auto p = picker(6061, QStringLiteral("sName,sNo"));
        p->prepare();
        const QStringList before = captions(*p->lvSomeOne);
        p->FilterText = QStringLiteral(" (sNoSuchColumn=1) AND ");
        chooseCategory(*p, QString());
        QCOMPARE(recorder.entries().size(), 1);
        QCOMPARE(captions(*p->lvSomeOne), before);
    }

    void choosingAddsOnceAndASingleChoiceReplaces() {
        ui::DialogRecorder recorder;
        auto p = picker(6061, QStringLiteral("sName,sNo,sResponPeople"), QString(), 1);
        p->ReturnColumns = QStringLiteral("1,2");
        p->prepare();
        QCOMPARE(p->Lbl_Choice->text(), QStringLiteral("[只能选择一条记录]"));
        QVERIFY(p->btnAddAll->isHidden());
        selectOnly(*p->lvSomeOne, QStringLiteral("今日甲"));
        p->addSelected();
        selectOnly(*p->lvSomeOne, QStringLiteral("今日乙"));
        p->addSelected();
        QCOMPARE(captions(*p->lvSeled), QStringList{QStringLiteral("今日乙")});
        QCOMPARE(p->Pnl_SeledTop->text(), QStringLiteral("已选记录[1]"));
        QVERIFY(p->confirm());
        QCOMPARE(p->result(), int(QDialog::Accepted));
        QCOMPARE(p->ChosenTexts, QStringLiteral("A2,Li"));
        QCOMPARE(p->ChosenIds, QStringLiteral("30002"));
    }

    void aMultipleChoiceReturnsOneColumnOfEveryRow() {
        ui::DialogRecorder recorder;
        auto p = picker(6061, QStringLiteral("sName,sNo"), QString(), 2);
        p->prepare();
        QCOMPARE(p->Lbl_Choice->text(), QStringLiteral("[可以选择2条记录]"));
        QCOMPARE(p->Panel1->palette().color(QPalette::Window), QColor(255, 255, 128));
        QVERIFY(!p->confirm());
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::PickNothingChosen.id));
        selectOnly(*p->lvSomeOne, QStringLiteral("今日甲"));
        p->addSelected();
        p->addSelected();
        QCOMPARE(p->lvSeled->topLevelItemCount(), 1);
        p->addAll();
        QCOMPARE(p->lvSeled->topLevelItemCount(), 3);
        QVERIFY(!p->confirm());
        QCOMPARE(recorder.lastText(),
                 QStringLiteral("当前情况仅允许选择[2]条记录，请将多的[1]条已选记录去掉"));
        selectOnly(*p->lvSeled, QStringLiteral("今日丁"));
        p->removeSelected();
        QCOMPARE(p->Pnl_SeledTop->text(), QStringLiteral("已选记录[2]"));
        QVERIFY(p->confirm());
        QCOMPARE(p->ChosenTexts, QStringLiteral("今日甲,今日乙"));
        QCOMPARE(p->ChosenIds, QStringLiteral("30001,30002"));
        // Drops come only from the other list.
        QVERIFY(p->acceptsDrop(p->lvSeled, p->lvSomeOne));
        QVERIFY(p->acceptsDrop(p->lvSomeOne, p->lvSeled));
        QVERIFY(!p->acceptsDrop(p->lvSeled, p->lvSeled));
    }

    void aBlockedSaleBillCannotBeChosen() {
        ui::DialogRecorder recorder;
        auto p = picker(6025, QStringLiteral("sHabitus,sNo,sCustom"), QStringLiteral(" (sNo<>'') AND "));
        p->prepare();
        QCOMPARE(p->lvSomeOne->topLevelItemCount(), 2);
        selectOnly(*p->lvSomeOne, QStringLiteral("不可发货"));
        p->addSelected();
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::PickSaleBillBlocked.id));
        QCOMPARE(recorder.lastText(),
                 QStringLiteral("此销售单设定为【不可发货】\r如果需要，请联系相关人员修改此销售单设置"));
        QCOMPARE(p->lvSeled->topLevelItemCount(), 0);
        selectOnly(*p->lvSomeOne, QStringLiteral("进行中"));
        p->addSelected();
        QCOMPARE(p->lvSeled->topLevelItemCount(), 1);
    }

    // The columns read as the module's list shows them: a deadline of day 0 (a bill saved with it
    // blank) or none blank, a date as its day, a figure as it stands.
    void theRowsShowTheirColumnsAsTheListDoes() {
        m_server->sql(QStringLiteral("UPDATE tlsalebill SET dGetmonylim=0, fgetmoney=12.5 WHERE iID=502"));
        m_server->sql(
            QStringLiteral("INSERT INTO tlsalebill (iID, sSortNo, sNo, sCustom, sHabitus, dGetmonylim, "
                           "fgetmoney) VALUES (504, '0001', 'XS-4', '今日丙', '进行中', %1, 1200)")
                .arg(TodaySerial));
        auto p = picker(6025, QStringLiteral("sNo,dGetmonylim,fgetmoney"));
        p->prepare();
        QStringList rows;
        for (int i = 0; i < p->lvSomeOne->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = p->lvSomeOne->topLevelItem(i);
            rows << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
        }
        rows.sort();
        QCOMPARE(rows, (QStringList{QStringLiteral("XS-1||0"), QStringLiteral("XS-2||12.5"),
                                    QStringLiteral("XS-4|2026-02-17|1200")}));
    }

    // A bill without a category is listed under the root only, and never outside a granted subtree.
    void aRowWithoutCategoryIsListedUnderTheRoot() {
        m_server->sql(
            QStringLiteral("INSERT INTO tlsalebill (iID, sSortNo, sNo, sCustom, sHabitus) VALUES (503, NULL, "
                           "'XS-3', '旧客户', "
                           "'进行中')"));
        auto p = picker(6025, QStringLiteral("sNo,sCustom"));
        p->prepare();
        QCOMPARE(captions(*p->lvSomeOne),
                 (QStringList{QStringLiteral("XS-1"), QStringLiteral("XS-2"), QStringLiteral("XS-3")}));
        p->cbTree->addItem(QStringLiteral("0001|所有销售单"));
        chooseCategory(*p, QStringLiteral("0001"));
        QCOMPARE(captions(*p->lvSomeOne), (QStringList{QStringLiteral("XS-1"), QStringLiteral("XS-2")}));
    }

    void partyKinds_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("caller");
        QTest::addColumn<bool>("supplierRight");
        QTest::addColumn<QString>("shown");  // customer, dealer, supplier
        QTest::addColumn<QString>("checked");
        QTest::newRow("customers without the suppliers' module") << 6061 << 0 << false << "110"
                                                                 << "rbCustomer";
        QTest::newRow("customers with it") << 6061 << 0 << true << "111"
                                           << "rbCustomer";
        QTest::newRow("from a sale bill") << 6066 << 6025 << true << "110"
                                          << "rbDealer";
        QTest::newRow("from a customer") << 6061 << 6061 << true << "100"
                                         << "rbCustomer";
        QTest::newRow("from a dealer") << 6061 << 6066 << true << "010"
                                       << "rbCustomer";
        QTest::newRow("suppliers") << 7002 << 0 << true << "001"
                                   << "rbSupplier";
        QTest::newRow("dealers' contacts") << 6068 << 0 << true << "010"
                                           << "rbDealer";
    }
    void partyKinds() {
        QFETCH(int, table);
        QFETCH(int, caller);
        QFETCH(bool, supplierRight);
        QFETCH(QString, shown);
        QFETCH(QString, checked);
        grantRights({6106}, supplierRight ? QString(25, u'1') : QString());
        auto p = picker(table, QStringLiteral("sName,sNo"));
        p->CallerCode = caller;
        p->prepare();
        QVERIFY(!p->Pal_Company->isHidden());
        QString seen;
        for (const QRadioButton* r : {p->rbCustomer, p->rbDealer, p->rbSupplier})
            seen += r->isHidden() ? u'0' : u'1';
        QCOMPARE(seen, shown);
        QVERIFY(p->findChild<QRadioButton*>(checked)->isChecked());
        QCOMPARE(p->N_NewSupplier->isVisible(), shown.at(2) == u'1');
        QCOMPARE(p->btnNew->isHidden(), table == 6068);
    }

    void aContactPickerSwitchedToSuppliersReturnsTheirModule() {
        m_setup->dmNormal().runPicker = [](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            p.rbSupplier->click();
            if (p.lvSomeOne->topLevelItemCount() != 0) return -2;
            p.edtFind->setText(QStringLiteral("李"));
            p.search();
            if (p.lvSomeOne->topLevelItemCount() != 1) return -3;
            p.lvSomeOne->topLevelItem(0)->setSelected(true);
            p.addSelected();
            p.confirm();
            return p.result();
        };
        const PickedRecords picked =
            m_setup->dmNormal().PickRecords({.table = 6067,
                                             .columns = {{"sName", "姓名"}, {"sCompany", "单位"}},
                                             .maxChoices = 1,
                                             .layout = 1});
        QCOMPARE(picked.table, 6069);
        QCOMPARE(picked.names, QStringLiteral("李四"));
        QCOMPARE(picked.ids, QStringLiteral("701"));
    }

    void theDescriptionShapesTheListsAndTheAnswer() {
        QStringList headers;
        QList<int> widths;
        m_setup->dmNormal().runPicker = [&](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.today = [] { return TodayDate; };
            p.prepare();
            for (int c = 0; c < p.lvSomeOne->columnCount(); ++c) {
                headers << p.lvSomeOne->headerItem()->text(c);
                widths << p.lvSomeOne->columnWidth(c);
            }
            selectOnly(*p.lvSomeOne, QStringLiteral("今日乙"));
            p.addSelected();
            p.confirm();
            return p.result();
        };
        // The second column gives no width: it is as wide as its caption asks, 15 a GBK byte.
        const PickedRecords picked = m_setup->dmNormal().PickRecords(
            {.table = 6061,
             .columns = {{"sName", "名称", 150}, {"sNo", "编号"}, {"sResponPeople", "业务员", 70}},
             .returns = {2, 0},
             .maxChoices = 1});
        QCOMPARE(headers,
                 (QStringList{QStringLiteral("名称"), QStringLiteral("编号"), QStringLiteral("业务员")}));
        QCOMPARE(widths, (QList<int>{150, 60, 70}));
        QCOMPARE(picked.table, 6061);
        QCOMPARE(picked.rows, (QList<QStringList>{{QStringLiteral("Li"), QStringLiteral("今日乙")}}));
        QCOMPARE(picked.names, QStringLiteral("Li,今日乙"));
        QCOMPARE(picked.firstId(), 30002);
    }

    void theOpenerRaisesTheLimitAndCancelGivesNothing() {
        QString names = QStringLiteral("今日甲,今日乙"), ids = QStringLiteral("30001,30002");
        int limit = 0, listed = 0;
        m_setup->dmNormal().runPicker = [&](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            limit = p.RowLimit;
            listed = p.lvSeled->topLevelItemCount();
            return int(QDialog::Rejected);
        };
        const PickedRecords picked = m_setup->dmNormal().PickRecords(
            {.table = 6061, .columns = {{"sName", "名称"}}, .rowLimit = 20}, nullptr, names, ids);
        QCOMPARE(limit, 100);
        QCOMPARE(listed, 2);
        QCOMPARE(picked.table, -1);
        QCOMPARE(picked.names, QString());
        QCOMPARE(picked.ids, QStringLiteral("-1"));
    }

    void theCurrentChoiceComesBackUnchanged() {
        QString names = QStringLiteral("今日甲"), ids = QStringLiteral("30001");
        m_setup->dmNormal().runPicker = [](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            p.confirm();
            return p.result();
        };
        const PickedRecords picked = m_setup->dmNormal().PickRecords(
            {.table = 6061, .columns = {{"sName", "名称"}}, .maxChoices = 1}, nullptr, names, ids);
        QCOMPARE(picked.table, 6061);
        QCOMPARE(picked.names, QStringLiteral("今日甲"));
        QCOMPARE(picked.ids, QStringLiteral("30001"));
    }

    void aNewCustomerOnTheSpotIsListed() {
        dm().windows().addRecordEditor(
            {.tableCode = 6061, .treeTypeId = 6511, .make = [](TDM& d, const RecordOpen& o, QWidget* parent) {
                 return std::unique_ptr<RecordForm>(new PickedPartyForm(d, o, parent));
             }});
        RecordOpen seen;
        dm().recordOpener().runForm = [&](RecordForm& form) {
            seen = form.open();
            form.show();
            form.findChild<QLineEdit*>(QStringLiteral("Edt_sName"))->setText(QStringLiteral("新客户"));
            form.Save();
            form.close();
        };
        ui::DialogRecorder recorder;
        // Without the add right of customers, the own customers' right decides.
        grantRights({6061, 6104}, QString());
        auto p = picker(6061, QStringLiteral("sName,sNo"));
        p->prepare();
        p->addCustomer();
        QCOMPARE(recorder.lastId(), QString::fromLatin1(client::msg::PickNoAddRight.id));
        dm().ModuleRightsList = {QString(), QString(25, u'1')};
        p->addCustomer();
        QCOMPARE(seen.ViewCode, 6104);
        QCOMPARE(seen.Caption, QStringLiteral("客户单位信息"));
        QCOMPARE(p->edtFind->text(), QStringLiteral("新客户"));
        QCOMPARE(captions(*p->lvSomeOne), QStringList{QStringLiteral("新客户")});
    }

    void aNewPartyRecordGivesTheNameEvenWhenCancelled() {
        dm().windows().addRecordEditor(
            {.tableCode = 6066, .make = [](TDM& d, const RecordOpen& o, QWidget* parent) {
                 return std::unique_ptr<RecordForm>(new PickedPartyForm(d, o, parent));
             }});
        QString preset;
        // The name put in is the user's work: the cancel asks, and Yes closes without it.
        ui::DialogRecorder boxes;
        boxes.queueAnswers({true});
        dm().recordOpener().runForm = [&](RecordForm& form) {
            form.show();
            auto* name = form.findChild<QLineEdit*>(QStringLiteral("Edt_sName"));
            preset = name->text();
            name->setText(QStringLiteral("经销商乙"));
            form.reject();
        };
        QString name;
        m_setup->dmNormal().NewPartyRecord(6105, QStringLiteral("经销商甲"), QString(), name);
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordDiscardChanges)});
        QCOMPARE(preset, QStringLiteral("经销商甲"));
        QCOMPARE(name, QStringLiteral("经销商乙"));
        QCOMPARE(m_server->sql(QStringLiteral("SELECT Count(*) FROM tlsalecustom")).value(0, 0).toInt(), 0);
    }
};

ORDIX_TEST(TestTfrmSelPerson)
#include "test_tfrmselperson.moc"
