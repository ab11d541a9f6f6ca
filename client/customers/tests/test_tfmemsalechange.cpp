// The reassignment window against a real server with a frozen clock: the quick-assignment views and
// their counts inside and outside the granted category, reassignment with and without the contacts
// (a failing company stays ticked and unchanged), drops onto users, the hand-over's checks and
// whole-name matches, the release of a leaving user's companies, the edit right at opening and the
// comma-list opener.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "companypool.h"
#include "customers.h"
#include "dialogs.h"
#include "jetdate.h"
#include "pickers/tfrmsellogins.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "salesmanmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmemsalechange.h"

namespace {

const QDate ChangeToday(2026, 3, 15);

QString dayAgo(int days) {
    return QString::number(jetdate::fromDate(ChangeToday.addDays(-days)));
}

// Customers (id, name, category, salesperson, service person, last contact) and their contacts;
// company 8 refuses every change.
QStringList seed() {
    QStringList s;
    s << QStringLiteral(
        "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, iSatIcon, iSelIcon, "
        "fReserve1, "
        "dDate) VALUES (9001, 6511, '重点客户', '000101', '重点客户', 31, 32, 0, 0), "
        "(9002, 6511, '普通客户', '000102', '普通客户', 31, 32, 0, 0)");
    struct Row {
        int id;
        const char* name;
        const char* category;
        const char* sales;
        const char* writer;
        QString last;
    };
    const Row rows[] = {
        {1, "甲公司", "000101", "", "", QStringLiteral("NULL")},
        {2, "乙公司", "000101", "zhang", "zhang", dayAgo(40)},
        {3, "丙公司", "000101", "zhang", "Li", dayAgo(10)},
        {4, "丁公司", "000102", "", "", QStringLiteral("0")},
        {5, "戊公司", "000102", "团队共享", "团队共享", dayAgo(50)},
        {6, "己公司,分部", "000101", "zhang,Li", "zhang,Li", dayAgo(5)},
        {7, "庚公司", "000102", "zhang", "zhang", dayAgo(30)},
        {8, "拒绝公司", "000101", "Li", "Li", dayAgo(3)},
    };
    for (const Row& r : rows)
        s << QStringLiteral(
                 "INSERT INTO tlcustomercom (iID, sName, sSortNo, sSortName, sResponPeople, sWritePeople, "
                 "dDate, "
                 "dReserve2) VALUES (%1, '%2', '%3', '', '%4', '%5', %6, %7)")
                 .arg(r.id)
                 .arg(QString::fromUtf8(r.name), QLatin1String(r.category), QString::fromUtf8(r.sales),
                      QString::fromUtf8(r.writer), dayAgo(100), r.last);
    s << QStringLiteral(
        "INSERT INTO tlcustlm (iID, sName, sSortNo, sReserve1, iFK6061) VALUES "
        "(101, '张一', '000101', '', 1), (102, '王二', '000101', 'zhang', 2), (103, '李三', '000101', "
        "'zhang', 3), "
        "(107, '赵七', '000102', 'zhang', 7), (108, '钱八', '000101', 'Li', 8)");
    s << QStringLiteral(
        "CREATE TRIGGER refuse_8 BEFORE UPDATE ON tlcustomercom WHEN OLD.iID=8 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    return s;
}

testkit::TestServer::Options options(const QStringList& extra) {
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    o.fixtureSql << seed() << extra;
    return o;
}

struct Desk {
    testkit::TestServer server;
    bool started;
    testkit::ClientFixture client;

    // extra: fixture SQL of the test, run as SQLite's own.
    explicit Desk(const QStringList& extra = {})
        : server(options(extra)), started(server.start()), client(server) {
        TDM& d = client.dm();
        d.setClock([] { return QDateTime(ChangeToday, QTime(9, 0)); });
        d.CurrentUserName = QStringLiteral("admin");
        d.CurrentUserId = 1;
        d.CurrentUser.userId = 1;
        d.CurrentUser.userName = QStringLiteral("admin");
        d.CurrentUser.userGroupNo = 0;
        d.ModuleTreeCodes = {6061, 6066, 7002, 6104, 6105};
        d.ModuleRightsList = {testkit::AllRights, testkit::AllRights, testkit::AllRights, testkit::AllRights,
                              testkit::AllRights};
    }
    TDM& dm() { return client.dm(); }

    std::unique_ptr<TFMEmsalechange> open(const QList<TdmNormal::CompanyRef>& companies = {},
                                          int table = 6061, int view = 0) {
        auto w = std::make_unique<TFMEmsalechange>(dm(), TdmNormal::companiesContext(companies, table, view));
        w->show();
        return w;
    }
    // "salesperson/service person" of a company.
    QString people(qint64 company) {
        const Dataset d =
            server.sql(QStringLiteral("SELECT sResponPeople, sWritePeople FROM tlcustomercom WHERE iID=%1")
                           .arg(company));
        return d.value(0, 0).toString() + u'/' + d.value(0, 1).toString();
    }
    QString contact(qint64 contactId) {
        return server.sql(QStringLiteral("SELECT sReserve1 FROM tlcustlm WHERE iID=%1").arg(contactId))
            .value(0, 0)
            .toString();
    }
    // The group of the login user sees only the category 000101.
    void grantKeyCustomersOnly() {
        server.sql(QStringLiteral(
            "UPDATE tllSysUserLicense SET iReserve2=9001 WHERE iUserGroupNo=0 AND iSerNo=6061"));
    }
};

QList<qint64> changeListIds(const QTreeWidget& list) {
    QList<qint64> out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << list.topLevelItem(i)->data(0, Qt::UserRole).toLongLong();
    std::sort(out.begin(), out.end());
    return out;
}

void setPeople(TFMEmsalechange& w, const QString& sales, const QString& writer) {
    w.Edt_Em->setText(sales);
    w.CHb_ChangeEm->setChecked(!sales.isEmpty());
    w.Edt_sWritePeople->setText(writer);
    w.Chb_ChangWriter->setChecked(!writer.isEmpty());
}

}  // namespace

class TestSalesmanChange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quickViewsAndCounts_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("keyOnly");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("-1 never contacted") << -1 << false << QList<qint64>{1, 4};
        QTest::newRow("-1 granted") << -1 << true << QList<qint64>{1};
        QTest::newRow("-2 no salesperson") << -2 << false << QList<qint64>{1, 4};
        QTest::newRow("-2 granted") << -2 << true << QList<qint64>{1};
        QTest::newRow("-3 period 30, never contacted too") << -3 << false << QList<qint64>{1, 2, 4, 5, 7};
        QTest::newRow("-3 granted") << -3 << true << QList<qint64>{1, 2};
        QTest::newRow("-4 every category") << -4 << true << QList<qint64>{5};
    }
    void quickViewsAndCounts() {
        QFETCH(int, view);
        QFETCH(bool, keyOnly);
        QFETCH(QList<qint64>, expected);
        Desk desk;
        QVERIFY(desk.started);
        if (keyOnly) desk.grantKeyCustomersOnly();
        ui::DialogRecorder boxes;
        auto w = desk.open();
        QCOMPARE(w->CategoryPrefix, keyOnly ? QStringLiteral("000101") : QStringLiteral("0001"));
        w->ChooseView(view);
        QCOMPARE(w->SEdt_KS_baohuqi->value(), 30);
        QCOMPARE(changeListIds(*w->LV_KS_CustList), expected);
        QCOMPARE(w->Lbl_KS_Count->text(), QStringLiteral("[%1]条记录").arg(expected.size()));
        QCOMPARE(!w->SEdt_KS_baohuqi->isHidden(), view == -3);
        QCOMPARE(!w->Btn_KS_Release->isHidden(), view != -4);
        QCOMPARE(boxes.ids(), QStringList());
    }

    void countLabelShowsTheTotalPastTwoThousand() {
        Desk desk(
            {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i+1 FROM n WHERE i < 3002) "
                            "INSERT INTO tlcustomercom (iID, sName, sSortNo, sResponPeople, sWritePeople) "
                            "SELECT i, 'P' || i, '000101', '团队共享', '团队共享' FROM n")});
        QVERIFY(desk.started);
        auto w = desk.open({}, 6061, -4);
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSShare);
        QCOMPARE(w->LV_CustShare->topLevelItemCount(), 2000);
        QCOMPARE(w->Lbl_Share_Count->text(), QStringLiteral("[2000/2004]条记录"));
    }

    void reassignment_data() {
        QTest::addColumn<QString>("sales");
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("withContacts");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("contact");
        QTest::newRow("salesperson with contacts") << "wang"
                                                   << "" << true << "wang/zhang"
                                                   << "wang";
        QTest::newRow("salesperson without contacts") << "wang"
                                                      << "" << false << "wang/zhang"
                                                      << "zhang";
        QTest::newRow("service person leaves contacts") << ""
                                                        << "wang" << true << "zhang/wang"
                                                        << "zhang";
        QTest::newRow("both") << "wang"
                              << "Li" << true << "wang/Li"
                              << "wang";
    }
    void reassignment() {
        QFETCH(QString, sales);
        QFETCH(QString, writer);
        QFETCH(bool, withContacts);
        QFETCH(QString, company);
        QFETCH(QString, contact);
        Desk desk;
        QVERIFY(desk.started);
        ui::DialogRecorder boxes;
        auto w = desk.open({{2, QStringLiteral("乙公司")}, {8, QStringLiteral("拒绝公司")}});
        QCOMPARE(w->LV_Cust->topLevelItemCount(), 2);
        setPeople(*w, sales, writer);
        w->CHB_ChangeLMEMS->setChecked(withContacts);
        w->SaveChanges();
        QCOMPARE(desk.people(2), company);
        QCOMPARE(desk.contact(102), contact);
        // The refused company stays ticked and unchanged, its contacts too.
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(customers::msg::EmsReassignFailed)});
        QCOMPARE(w->LV_Cust->topLevelItemCount(), 1);
        QCOMPARE(w->LV_Cust->topLevelItem(0)->data(0, Qt::UserRole).toLongLong(), qint64(8));
        QCOMPARE(w->LV_Cust->topLevelItem(0)->checkState(0), Qt::Checked);
        QCOMPARE(desk.people(8), QStringLiteral("Li/Li"));
        QCOMPARE(desk.contact(108), QStringLiteral("Li"));
        QVERIFY(!w->CHb_ChangeEm->isChecked() && !w->Chb_ChangWriter->isChecked());
        QVERIFY(w->Edt_Em->text().isEmpty() && !w->Edt_Em->isVisibleTo(w.get()));
    }

    void saveChecksInOrder() {
        Desk desk;
        QVERIFY(desk.started);
        ui::DialogRecorder boxes;
        int pickers = 0;
        desk.client.dmNormal().runPicker = [&](QDialog&) {
            ++pickers;
            return int(QDialog::Rejected);
        };
        auto w = desk.open();
        w->SaveChanges();  // an empty list: nothing
        QCOMPARE(boxes.ids(), QStringList());
        companypool::addCheckedCompany(*w->LV_Cust, 2, QStringLiteral("乙公司"), 1);
        w->SaveChanges();
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::EmsNeedKind));
        w->CHb_ChangeEm->setChecked(true);
        w->SaveChanges();
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::EmsNeedSalesman));
        QCOMPARE(pickers, 1);
        w->CHb_ChangeEm->setChecked(false);
        w->Chb_ChangWriter->setChecked(true);
        w->SaveChanges();
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::EmsNeedWriter));
        QCOMPARE(pickers, 2);
        w->CHb_ChangeEm->setChecked(true);
        w->Chb_ChangWriter->setChecked(true);
        w->SaveChanges();
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::EmsNeedBoth));
        QCOMPARE(pickers, 4);
        QCOMPARE(desk.people(2), QStringLiteral("zhang/zhang"));
    }

    void pickerTicksItsBoxWithoutReopening() {
        Desk desk;
        QVERIFY(desk.started);
        int pickers = 0;
        desk.client.dmNormal().runPicker = [&](QDialog& d) {
            ++pickers;
            if (auto* p = qobject_cast<TfrmSelLogins*>(&d)) p->ChosenNames = QStringLiteral("wang");
            return int(QDialog::Accepted);
        };
        auto w = desk.open();
        QTest::mouseClick(w->CHb_ChangeEm, Qt::LeftButton);
        QCOMPARE(pickers, 1);
        QVERIFY(w->CHb_ChangeEm->isChecked());
        QCOMPARE(w->Edt_Em->text(), QStringLiteral("wang"));
        QVERIFY(w->Edt_Em->isVisibleTo(w.get()) && w->CHB_ChangeLMEMS->isVisibleTo(w.get()));
        QTest::mouseClick(w->CHb_ChangeEm, Qt::LeftButton);
        QCOMPARE(pickers, 1);
        QVERIFY(w->Edt_Em->text().isEmpty());
    }

    void dropAssignsBothPeopleAndContacts() {
        Desk desk;
        QVERIFY(desk.started);
        ui::DialogRecorder boxes;
        auto w = desk.open({}, 6061, -2);
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet_KsFP);
        QCOMPARE(changeListIds(*w->LV_KS_CustList), (QList<qint64>{1, 4}));
        QVERIFY(w->LV_KS_Emsales->topLevelItemCount() >= 1);

        // Empty space below the users.
        w->DropAt(QPoint(5, w->LV_KS_Emsales->viewport()->height() - 2));
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(customers::msg::EmsDropOnNobody)});
        QCOMPARE(desk.people(1), QStringLiteral("/"));

        QTreeWidgetItem* admin = w->LV_KS_Emsales->topLevelItem(0);
        QCOMPARE(admin->text(0), QStringLiteral("admin"));
        w->LV_KS_CustList->selectAll();
        w->DropAt(w->LV_KS_Emsales->visualItemRect(admin).center());
        QCOMPARE(desk.people(1), QStringLiteral("admin/admin"));
        QCOMPARE(desk.people(4), QStringLiteral("admin/admin"));
        QCOMPARE(desk.contact(101), QStringLiteral("admin"));
        QCOMPARE(w->Lbl_KS_User->text(), QStringLiteral("admin"));
        // Two rows changed: the list is read again and they are gone from the view.
        QCOMPARE(w->LV_KS_CustList->topLevelItemCount(), 0);
    }

    void handOver() {
        Desk desk;
        QVERIFY(desk.started);
        ui::DialogRecorder boxes;
        auto w = desk.open();
        w->Edit_YWJJ_Lzry->setText(QStringLiteral("zhang"));
        w->Edit_YWJJ_JSywy->setText(QStringLiteral("zhang"));
        w->HandOver();
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::EmsSameUser));

        w->Edit_YWJJ_JSywy->setText(QStringLiteral("wang"));
        w->Chb_YWJJ_JSywy->setChecked(false);
        w->Chb_YWJJ_JSkfy->setChecked(false);
        w->HandOver();
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::EmsHandOverNeedKind));
        QCOMPARE(desk.people(2), QStringLiteral("zhang/zhang"));

        w->Chb_YWJJ_JSywy->setChecked(true);
        w->Chb_YWJJ_JSkfy->setChecked(true);
        boxes.clear();
        w->HandOver();
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(desk.people(2), QStringLiteral("wang/wang"));
        QCOMPARE(desk.people(3), QStringLiteral("wang/wang"));
        QCOMPARE(desk.people(7), QStringLiteral("wang/wang"));
        // A column naming the leaving user beside another is not his alone.
        QCOMPARE(desk.people(6), QStringLiteral("zhang,Li/zhang,Li"));
        QCOMPARE(desk.contact(102), QStringLiteral("wang"));
        QCOMPARE(desk.contact(107), QStringLiteral("wang"));
        QVERIFY(!w->PNL_LZJJ_ok->isHidden());
        QVERIFY(w->Edit_YWJJ_Lzry->text().isEmpty());
        QVERIFY(w->Chb_YWJJ_JSywy->isChecked() && !w->Chb_YWJJ_JSkfy->isChecked());
    }

    void handOverStaysInsideTheGrantedCategory() {
        Desk desk;
        QVERIFY(desk.started);
        desk.grantKeyCustomersOnly();
        ui::DialogRecorder boxes;
        auto w = desk.open();
        w->Edit_YWJJ_Lzry->setText(QStringLiteral("zhang"));
        w->Edit_YWJJ_JSywy->setText(QStringLiteral("wang"));
        w->HandOver();
        QCOMPARE(desk.people(2), QStringLiteral("wang/wang"));
        QCOMPARE(desk.people(7), QStringLiteral("zhang/zhang"));
        QCOMPARE(desk.contact(107), QStringLiteral("zhang"));
    }

    void grantedRootWithoutCodeTouchesNothing() {
        Desk desk;
        QVERIFY(desk.started);
        desk.server.sql(
            QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                           "(9003, 6511, '无编码', '', '无编码')"));
        ui::DialogRecorder boxes;
        auto w = desk.open();
        QCOMPARE(w->CategoryPrefix, QStringLiteral("DHFLIXYUFLIFX"));
        w->Edit_YWJJ_Lzry->setText(QStringLiteral("zhang"));
        w->Edit_YWJJ_JSywy->setText(QStringLiteral("wang"));
        w->HandOver();
        QCOMPARE(desk.people(2), QStringLiteral("zhang/zhang"));
        QCOMPARE(desk.contact(102), QStringLiteral("zhang"));
    }

    void releasingALeavingUsersCompaniesLeavesTheContacts() {
        Desk desk;
        QVERIFY(desk.started);
        ui::DialogRecorder boxes;
        boxes.queueAnswers({true});
        auto w = desk.open();
        w->ReleaseLeaving();
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::EmsNeedLeaving));
        w->Edit_YWJJ_Lzry->setText(QStringLiteral("zhang"));
        w->ReleaseLeaving();
        QCOMPARE(boxes.lastId(), ui::messageId(customers::msg::EmsAskReleaseLeaving));
        QCOMPARE(desk.people(2), QStringLiteral("团队共享/团队共享"));
        QCOMPARE(desk.people(3), QStringLiteral("团队共享/团队共享"));
        QCOMPARE(desk.people(6), QStringLiteral("zhang,Li/zhang,Li"));
        QCOMPARE(desk.contact(102), QStringLiteral("zhang"));
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSShare);
        QCOMPARE(changeListIds(*w->LV_CustShare), (QList<qint64>{2, 3, 5, 7}));
    }

    void supplierWindowHasTwoTabsAndNoRelease() {
        Desk desk;
        QVERIFY(desk.started);
        auto w = desk.open({}, 7002, -1);
        QVERIFY(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabSheet1_ywybg)));
        QVERIFY(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabSheet3)));
        QVERIFY(!w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabSheet_KsFP)));
        QVERIFY(!w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabSShare)));
        QVERIFY(!w->Btn_ReleaseCust->isVisibleTo(w.get()));
        QVERIFY(w->Btn_YWJJ_Release->isHidden());
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1_ywybg);
        QCOMPARE(w->Btn_SelCust->text(), QStringLiteral("选择供应商"));
    }

    void openersRefuseWithoutTheEditRight() {
        Desk desk;
        QVERIFY(desk.started);
        customers::registerWindows(desk.dm().windows());
        QStringList shown;
        desk.dm().dispatcher().runModal = [&](QDialog& d) { shown << d.objectName(); };
        ui::DialogRecorder boxes;
        QString noEdit = testkit::AllRights;
        noEdit[11] = u'0';
        desk.dm().ModuleRightsList = {noEdit, testkit::AllRights, testkit::AllRights, noEdit,
                                      testkit::AllRights};
        desk.client.dmNormal().ShowSalesmanChange(QList<TdmNormal::CompanyRef>{}, 6061, 0);
        desk.client.dmNormal().ShowSharedCustomerPool(QList<TdmNormal::CompanyRef>{}, 6104, 0);
        QCOMPARE(shown, QStringList());
        QCOMPARE(boxes.entries().size(), qsizetype(2));
        desk.client.dmNormal().ShowSalesmanChange(QList<TdmNormal::CompanyRef>{}, 6066, 0);
        desk.client.dmNormal().ShowSharedCustomerPool(QList<TdmNormal::CompanyRef>{}, 6105, 0);
        QCOMPARE(shown, (QStringList{QStringLiteral("FMEmsalechange"), QStringLiteral("FmMyCustShare")}));
    }

    void commaListsArePairedByReadingNamesById() {
        Desk desk;
        QVERIFY(desk.started);
        customers::registerWindows(desk.dm().windows());
        QStringList names;
        desk.dm().dispatcher().runModal = [&](QDialog& d) {
            auto* w = qobject_cast<TFMEmsalechange*>(&d);
            QVERIFY(w);
            w->show();
            for (int i = 0; i < w->LV_Cust->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = w->LV_Cust->topLevelItem(i);
                names << item->data(0, Qt::UserRole).toString() + u'=' + item->text(0);
            }
        };
        desk.client.dmNormal().ShowSalesmanChange(QStringLiteral("6,2"), QStringLiteral("己公司,分部,乙公司"),
                                                  6061, 0);
        QCOMPARE(names, (QStringList{QStringLiteral("6=己公司,分部"), QStringLiteral("2=乙公司")}));
    }
};

ORDIX_TEST(TestSalesmanChange)
#include "test_tfmemsalechange.moc"
