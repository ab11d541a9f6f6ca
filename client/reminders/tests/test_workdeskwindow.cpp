// The work desk window and the assistant against a real server, logged in as admin on Wednesday
// 2026-03-18 at 10:00: the day picked in the calendar drives the grid, the heading and the pages;
// the grid's actions open the contact-record form of client/customers through the contacts entry;
// clicks on the trees; one window and one tab however it is opened; the main window opening the
// desk after the login as the assistant's option says; the assistant's list.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "customers.h"
#include "dialogs.h"
#include "dm/commandstate.h"
#include "dm/openmodules.h"
#include "dm/usersettings.h"
#include "jetdate.h"
#include "lunarcalendar.h"
#include "mainwindowfixture.h"
#include "media/sharedimages.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "reminders.h"
#include "tabhost.h"
#include "testregistry.h"
#include "tfmmysupperasis_f.h"
#include "tfmremindcrmwork.h"

namespace {

const QDate DeskDay(2026, 3, 18);
const QDateTime DeskNow(DeskDay, QTime(10, 0));
// The contact persons' rights, told apart from the others.
const QString DeskPersonRights = QStringLiteral("1010101") + QString(18, u'0');

QString deskTime(QDate day, int hour, int minute = 0) {
    return QString::number(jetdate::fromDateTime(QDateTime(day, QTime(hour, minute))), 'f', 8);
}

// admin's contact records: four today (one not started and past, one not started and later, one
// done, one cancelled), one at the last minute of yesterday, one at midnight tomorrow, one on
// 2026-03-05; zhang's one today. Nothing on 2026-03-10. A customer of admin's with a contact
// person born in March.
QStringList deskFixtureRows() {
    const QString row = QStringLiteral(
        "INSERT INTO tlsalebusin "
        "(iID,sSortNo,sName,sType,sHabitus,sRelCustom,sRelCuLm,sMemo,performer,iFK6061,"
        "dBegDate) VALUES (%1,'0001','%2','%3','%4','%5','%6','%7','%8',201,%9)");
    auto contact = [&](int id, const char* subject, const char* type, const char* status, const char* memo,
                       const char* performer, const QString& begin) {
        return row.arg(id).arg(QString::fromUtf8(subject), QString::fromUtf8(type), QString::fromUtf8(status),
                               QStringLiteral("甲公司"), QStringLiteral("王经理"), QString::fromUtf8(memo),
                               QString::fromUtf8(performer), begin);
    };
    return {
        contact(11, "报价跟进", "电话", "未开始", "带样品", "admin", deskTime(DeskDay, 9)),
        contact(12, "上门拜访", "上门", "未开始", "  ", "admin", deskTime(DeskDay, 14, 30)),
        contact(13, "催款", "电话", "已完成", "", "admin", deskTime(DeskDay, 8)),
        contact(14, "安装调试", "上门", "已取消", "", "admin", deskTime(DeskDay, 7)),
        contact(15, "昨晚", "电话", "已完成", "", "admin", deskTime(DeskDay.addDays(-1), 23, 59)),
        contact(16, "明天", "电话", "未开始", "", "admin", deskTime(DeskDay.addDays(1), 0)),
        contact(17, "月初", "邮件", "已完成", "", "admin", deskTime(QDate(2026, 3, 5), 11)),
        contact(18, "别人的", "电话", "未开始", "", "zhang", deskTime(DeskDay, 9, 30)),
        QStringLiteral("INSERT INTO tlcustomercom (iID,sName,sOringal,sMainlm,sResponPeople,dDate) VALUES "
                       "(201,'甲公司','网络','王经理','admin',%1)")
            .arg(deskTime(QDate(2025, 1, 1), 0)),
        QStringLiteral("INSERT INTO tlcustlm (iID,sName,sCompany,sMobel,sTel,dtBirth,iFK6061) VALUES "
                       "(301,'王经理','甲公司','139','',%1,201)")
            .arg(deskTime(QDate(1990, 3, 20), 0)),
    };
}

// The contact-record form was run for this view and record; the test's runForm notes it.
struct DeskFormRun {
    int table = 0, view = 0;
    qint64 record = -1;
    QString rights;
};

QStringList deskGridIds(const QTableWidget& grid) {
    QStringList ids;
    for (int r = 0; r < grid.rowCount(); ++r)
        ids << (grid.item(r, 0) ? grid.item(r, 0)->data(Qt::UserRole).toString() : QStringLiteral("-"));
    return ids;
}

QTreeWidgetItem* deskSection(QTreeWidget& tree, const QString& caption) {
    for (int g = 0; g < tree.topLevelItemCount(); ++g)
        for (int i = 0; i < tree.topLevelItem(g)->childCount(); ++i)
            if (tree.topLevelItem(g)->child(i)->text(0).startsWith(caption))
                return tree.topLevelItem(g)->child(i);
    return nullptr;
}

void deskClick(QTreeWidget& tree, QTreeWidgetItem* item) {
    tree.scrollToItem(item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
}

bool deskAllExpanded(const QTreeWidgetItem& item, bool expanded) {
    if (item.childCount() > 0 && item.isExpanded() != expanded) return false;
    for (int i = 0; i < item.childCount(); ++i)
        if (!deskAllExpanded(*item.child(i), expanded)) return false;
    return true;
}

}  // namespace

class TestWorkDeskWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    testkit::TabHost m_host;
    QList<DeskFormRun> m_forms;

    TDM& dm() { return m_client->dm(); }

    // The user's module tree: the contact records through entry 6019, 6108 or none.
    void setModules(QList<int> codes) {
        codes << 6061 << 6067;
        dm().ModuleTreeCodes = codes;
        dm().ModuleRightsList.clear();
        for (int code : codes) dm().ModuleRightsList << (code == 6067 ? DeskPersonRights : QString(25, u'1'));
        dm().Commands = CommandState();
        dm().Commands.apply([this](int code) { return dm().HasModuleRight(code, 0); }, false);
    }
    std::unique_ptr<TFmRemindCRMWork> openDesk() {
        auto desk = std::make_unique<TFmRemindCRMWork>(dm());
        desk->setAttribute(Qt::WA_DeleteOnClose, false);
        desk->resize(1100, 700);
        desk->show();
        return desk;
    }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += deskFixtureRows();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().LoggedIn = true;
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userGroupNo = 0;
        dm().CurrentUser.groupName = QStringLiteral("系统管理");
        dm().setClock([] { return DeskNow; });
        dm().setMainWindow(&m_host);
        dm().windows().letLaterReplace();
        customers::registerWindows(dm().windows());
        reminders::registerWindows(dm().windows());
        dm().recordOpener().runForm = [this](RecordForm& form) {
            m_forms << DeskFormRun{form.open().TableCode, form.open().ViewCode, form.open().RecordId,
                                   form.open().Rights};
        };
        dm().dispatcher().runModal = [](QDialog&) {};
    }
    void cleanupTestCase() {
        dm().setMainWindow(nullptr);
        m_client.reset();
        m_server.reset();
    }
    void init() {
        m_forms.clear();
        setModules({6019});
        dm().WriteRegString(QLatin1String(usersetting::WorkDeskAtLogin), QString());
    }

    // The first showing fills the grid for today; a day picked in the calendar rebuilds the grid,
    // "我的工作" and the heading for that day. "团队工作" is built the first time it is shown, keeps
    // its content while the own page follows other days and changes only with a refresh while it
    // is in front.
    void theCalendarDrivesTheDesk() {
        ui::DialogRecorder boxes;
        auto desk = openDesk();
        QCOMPARE(desk->Calendar_Main->selectedDate(), DeskDay);
        QCOMPARE(desk->Calendar_Main->firstDayOfWeek(), Qt::Sunday);
        QVERIFY(!desk->Calendar_Main->isNavigationBarVisible());
        QCOMPARE(desk->Calendar_Main->minimumDate(), QDate(2026, 3, 1));
        QCOMPARE(desk->Calendar_Main->maximumDate(), QDate(2026, 3, 31));
        QCOMPARE(desk->SelectedDay, DeskDay);
        QCOMPARE(desk->ContactRights, DeskPersonRights);
        QCOMPARE(deskGridIds(*desk->SG_BusIness), (QStringList{"12", "11", "13", "14"}));
        QCOMPARE(desk->Lbl_BusTit->text(), QStringLiteral("今日商务日程(4)项"));
        QCOMPARE(desk->Lbl_TayYl->text(), reminders::DateHeadingText(DeskDay));
        QCOMPARE(desk->SG_BusIness->item(1, 0)->text(), QStringLiteral("09:00\n电话\n未开始"));
        QCOMPARE(desk->SG_BusIness->item(1, 1)->text(),
                 QStringLiteral("报价跟进\n联系人：王经理\n甲公司\n带样品"));
        // A memo makes a row tall; blanks are no memo.
        QCOMPARE(desk->SG_BusIness->rowHeight(1), 80);
        QCOMPARE(desk->SG_BusIness->rowHeight(0), 45);
        QCOMPARE(desk->SG_BusIness->rowHeight(2), 45);
        QVERIFY(deskSection(*desk->TV_MyWork, QStringLiteral("今日由我执行的商务联系"))
                    ->text(0)
                    .contains(u"  4 项"));
        QCOMPARE(desk->TV_TeamWork->topLevelItemCount(), 0);

        desk->Pctrl_Work->setCurrentWidget(desk->Pctrl_Work_Teamwork);
        QTreeWidgetItem* teamContacts = deskSection(*desk->TV_TeamWork, QStringLiteral("今日所有的商务联系"));
        QVERIFY(teamContacts);
        QVERIFY(teamContacts->text(0).contains(u"  5 项"));
        desk->Pctrl_Work->setCurrentWidget(desk->TabSheet1);

        desk->Calendar_Main->setSelectedDate(QDate(2026, 3, 17));
        QCOMPARE(desk->SelectedDay, QDate(2026, 3, 17));
        QCOMPARE(deskGridIds(*desk->SG_BusIness), QStringList{"15"});
        QCOMPARE(desk->Lbl_TayYl->text(), reminders::DateHeadingText(QDate(2026, 3, 17)));
        QVERIFY(deskSection(*desk->TV_MyWork, QStringLiteral("今日由我执行的商务联系"))
                    ->text(0)
                    .contains(u"  1 项"));
        // The team page is not rebuilt by showing it again.
        desk->Pctrl_Work->setCurrentWidget(desk->Pctrl_Work_Teamwork);
        QCOMPARE(deskSection(*desk->TV_TeamWork, QStringLiteral("今日所有的商务联系")), teamContacts);
        QVERIFY(teamContacts->text(0).contains(u"  5 项"));
        // A refresh in front rebuilds the team page only.
        desk->Calendar_Main->setSelectedDate(QDate(2026, 3, 5));
        QVERIFY(deskSection(*desk->TV_TeamWork, QStringLiteral("今日所有的商务联系"))
                    ->text(0)
                    .contains(u"  1 项"));
        QCOMPARE(deskGridIds(*desk->SG_BusIness), QStringList{"15"});
        QCOMPARE(desk->Lbl_TayYl->text(), reminders::DateHeadingText(QDate(2026, 3, 5)));
        // Only days of the month shown can be picked.
        desk->Calendar_Main->setSelectedDate(QDate(2026, 4, 2));
        QCOMPARE(desk->Calendar_Main->selectedDate().month(), 3);
        QCOMPARE(boxes.ids(), QStringList());
    }

    // A day without records: the title says 0, one empty row; 编辑 asks for a row, a double click
    // starts a new record.
    void aDayWithoutRecords() {
        ui::DialogRecorder boxes;
        auto desk = openDesk();
        desk->Calendar_Main->setSelectedDate(QDate(2026, 3, 10));
        QCOMPARE(desk->Lbl_BusTit->text(), QStringLiteral("今日商务日程(0)项"));
        QCOMPARE(deskGridIds(*desk->SG_BusIness), QStringList{"0"});
        desk->SG_BusIness->setCurrentCell(0, 1);
        desk->Sbtn_EditBusiness->click();
        QCOMPARE(boxes.ids(), QStringList{"workdesk.pickContact"});
        QVERIFY(m_forms.isEmpty());
        desk->SG_BusInessDblClick();
        QCOMPARE(m_forms.size(), 1);
        QCOMPARE(m_forms[0].record, qint64(0));
        QCOMPARE(m_forms[0].view, 6019);
    }

    // 添加, 编辑 and the double click go through the contact-records entry, or refuse without one;
    // the grid is read again after the form, saved or not, and keeps its current row.
    void gridActions_data() {
        QTest::addColumn<QList<int>>("modules");
        QTest::addColumn<QString>("expected");  // new; edit; double click on a record
        QTest::newRow("all records") << QList<int>{6019, 6108} << "6019:0;6019:11;6019:11";
        QTest::newRow("own view only") << QList<int>{6108} << "6108:0;6108:11;6108:11";
        QTest::newRow("neither") << QList<int>{}
                                 << "workdesk.noContactRight;workdesk.noContactRight;workdesk.noContactRight";
    }
    void gridActions() {
        QFETCH(QList<int>, modules);
        QFETCH(QString, expected);
        setModules(modules);
        ui::DialogRecorder boxes;
        auto desk = openDesk();
        QStringList seen;
        auto note = [&] {
            if (!boxes.entries().isEmpty()) {
                seen << boxes.lastId();
                boxes.clear();
            } else if (!m_forms.isEmpty()) {
                seen << QStringLiteral("%1:%2").arg(m_forms.last().view).arg(m_forms.last().record);
                m_forms.clear();
            }
        };
        // A record saved meanwhile shows after the form.
        m_server->sql(QStringLiteral("INSERT INTO tlsalebusin (iID,sName,performer,dBegDate) VALUES "
                                     "(90,'刚加的','admin',%1)")
                          .arg(deskTime(DeskDay, 11)));
        desk->Sbtn_NewBusiness->click();
        note();
        desk->SG_BusIness->setCurrentCell(deskGridIds(*desk->SG_BusIness).indexOf(QStringLiteral("11")), 0);
        desk->Sbtn_EditBusiness->click();
        note();
        desk->SG_BusInessDblClick();
        note();
        m_server->sql(QStringLiteral("DELETE FROM tlsalebusin WHERE iID=90"));
        QCOMPARE(seen.join(u';'), expected);
        QCOMPARE(deskGridIds(*desk->SG_BusIness).contains(QStringLiteral("90")), !modules.isEmpty());
    }

    // A click on a group folds it with all below it, the next unfolds all; a click on a record opens
    // it; a birthday contact opens with the contact persons' rights of the last refresh.
    void treeClicks() {
        ui::DialogRecorder boxes;
        auto desk = openDesk();
        QTreeWidget& tree = *desk->TV_MyWork;
        QTreeWidgetItem* group = tree.topLevelItem(0);
        QVERIFY(group->isExpanded());
        deskClick(tree, group);
        QVERIFY(deskAllExpanded(*group, false));
        deskClick(tree, group);
        QVERIFY(deskAllExpanded(*group, true));
        QVERIFY(m_forms.isEmpty());

        QTreeWidgetItem* birthdays = deskSection(tree, QStringLiteral("我的本月过生日的联系人"));
        QVERIFY(birthdays && birthdays->childCount() > 0);
        deskClick(tree, birthdays->child(0));
        QTreeWidgetItem* contacts = deskSection(tree, QStringLiteral("今日由我执行的商务联系"));
        QVERIFY(contacts && contacts->childCount() > 0);
        deskClick(tree, contacts->child(0));
        QCOMPARE(m_forms.size(), 2);
        QCOMPARE(m_forms[0].table, 6067);
        QCOMPARE(m_forms[0].record, qint64(301));
        QCOMPARE(m_forms[0].rights, DeskPersonRights);
        QCOMPARE(m_forms[1].view, 6019);
        QCOMPARE(m_forms[1].record, qint64(12));
        QCOMPARE(boxes.ids(), QStringList());
    }

    // The opener and the module entry share one window and one tab; closing the desk while another
    // tab is in front removes its own tab only.
    void oneWindowOneTab() {
        ui::DialogRecorder boxes;
        dm().OpenWorkDesk();
        dm().OpenModule(0, 1, QStringLiteral("admin"), TFmRemindCRMWork::ModuleCode, -1, QString(), QString(),
                        0, 0, 1, 1);
        dm().OpenWorkDesk();
        QCOMPARE(m_host.tabs, QStringList{"我的工作台"});
        QCOMPARE(dm().OpenModuleList, QStringList{"4970"});
        QPointer<QWidget> desk = dm().openModules().windowAt(0);
        QVERIFY(dynamic_cast<TFmRemindCRMWork*>(desk.data()));
        auto* other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        dm().AddOrCloseModuleTab(QStringLiteral("其他"), other, 1, 6097);
        QCOMPARE(m_host.current, 1);
        static_cast<TFmRemindCRMWork*>(desk.data())->Sbtn_Close->click();
        QTRY_VERIFY(!desk);
        QCOMPARE(m_host.tabs, QStringList{"其他"});
        QCOMPARE(dm().OpenModuleList, QStringList{"6097"});
        other->close();
        QTRY_COMPARE(m_host.tabs, QStringList());
        QCOMPARE(boxes.ids(), QStringList());
    }

    // A failing contact query says so and leaves the grid and the list empty.
    void failingContactQuery() {
        m_server->sql(QStringLiteral("ALTER TABLE tlsalebusin RENAME TO tlsalebusin_away"));
        ui::DialogRecorder boxes;
        auto desk = openDesk();
        QVERIFY(boxes.ids().contains(QStringLiteral("workdesk.contactsFailed")));
        QCOMPARE(deskGridIds(*desk->SG_BusIness), QStringList{"0"});
        QCOMPARE(desk->SG_BusIness->item(0, 1)->text(), QString());
        boxes.clear();
        TFmMysupperasis_f assistant(dm());
        assistant.setAttribute(Qt::WA_DeleteOnClose, false);
        assistant.show();
        m_server->sql(QStringLiteral("ALTER TABLE tlsalebusin_away RENAME TO tlsalebusin"));
        QCOMPARE(boxes.ids(), QStringList{"workdesk.contactsFailed"});
        QCOMPARE(assistant.LV_HelloBoss->topLevelItemCount(), 0);
        QCOMPARE(assistant.LV_HelloBoss->columnCount(), 6);
    }

    // The assistant: one window through -1800, today's records of the user with their marks, the
    // sorting both ways, a double click on a row.
    void assistant() {
        ui::DialogRecorder boxes;
        const auto open = [this] {
            dm().OpenModule(0, 1, QStringLiteral("admin"), -1800, -1, QString(), QString(), 0, 0, 1, 1);
        };
        open();
        open();
        QList<TFmMysupperasis_f*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = dynamic_cast<TFmMysupperasis_f*>(w)) windows << a;
        QCOMPARE(windows.size(), 1);
        QPointer<TFmMysupperasis_f> a = windows[0];
        QVERIFY(a->isVisible());
        QVERIFY(!a->isModal());
        QVERIFY(a->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(a->PC_Main->tabText(0), QStringLiteral("admin[系统管理]您好!"));
        QTreeWidget& list = *a->LV_HelloBoss;
        QCOMPARE(list.headerItem()->text(2), QStringLiteral("商务联系主题"));
        auto column = [&list](int c) {
            QStringList texts;
            for (int i = 0; i < list.topLevelItemCount(); ++i) texts << list.topLevelItem(i)->text(c);
            return texts;
        };
        QCOMPARE(column(2), (QStringList{"上门拜访", "报价跟进", "催款", "安装调试"}));
        QCOMPARE(column(1)[1], QStringLiteral("2026-03-18 09:00"));
        QList<int> images;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            images << list.topLevelItem(i)->data(0, SharedImages::ImageRole).toInt();
        QCOMPARE(images, (QList<int>{TFmMysupperasis_f::ActivityImage, TFmMysupperasis_f::OverdueImage,
                                     TFmMysupperasis_f::DoneImage, TFmMysupperasis_f::CancelledImage}));
        QVERIFY(list.topLevelItem(1)->toolTip(3).contains(QStringLiteral("【方式】：电话")));

        // 报价跟进 (bao), 催款 (cui), 上门拜访 (shang), 安装调试 (an) in pinyin order, then back.
        list.header()->sectionClicked(2);
        QCOMPARE(column(2), (QStringList{"安装调试", "报价跟进", "催款", "上门拜访"}));
        QVERIFY(!list.headerItem()->icon(2).isNull());
        list.header()->sectionClicked(2);
        QCOMPARE(column(2), (QStringList{"上门拜访", "催款", "报价跟进", "安装调试"}));

        list.clearSelection();
        a->LV_HelloBossDblClick();
        QVERIFY(m_forms.isEmpty());
        list.topLevelItem(2)->setSelected(true);
        a->LV_HelloBossDblClick();
        QCOMPARE(m_forms.size(), 1);
        QCOMPARE(m_forms[0].view, 6108);
        QCOMPARE(m_forms[0].record, qint64(11));
        QCOMPARE(boxes.ids(), QStringList());
        a->close();
        QTRY_VERIFY(!a);
    }
};

// The main window opens the work desk after the login when the option says so, without its close
// button; the assistant's check box is what sets it for the next login.
class TestWorkDeskAtLogin : public QObject {
    Q_OBJECT

    static QPointer<TFmRemindCRMWork> deskOf(TDM& dm) {
        const int i = dm.openModules().indexOfCode(TFmRemindCRMWork::ModuleCode);
        return i < 0 ? nullptr : dynamic_cast<TFmRemindCRMWork*>(dm.openModules().windowAt(i));
    }

private Q_SLOTS:
    void optionAtLogin_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("opens");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void optionAtLogin() {
        QFETCH(QString, stored);
        QFETCH(bool, opens);
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        reminders::registerWindows(f.dm->windows());
        f.dm->setClock([] { return DeskNow; });
        if (!stored.isEmpty()) f.dm->WriteRegString(QLatin1String(usersetting::WorkDeskAtLogin), stored);
        ui::DialogRecorder boxes;
        auto w = f.makeWindow();
        w->show();
        QVERIFY(f.dm->LoggedIn);
        QPointer<TFmRemindCRMWork> desk = deskOf(*f.dm);
        QCOMPARE(bool(desk), opens);
        if (desk) {
            QCOMPARE(w->TabCtr_MainTop2->currentIndex(),
                     f.dm->openModules().indexOfCode(TFmRemindCRMWork::ModuleCode));
            QCOMPARE(w->Pnl_Client->currentWidget(), desk.data());
            QVERIFY(!desk->Sbtn_Close->isVisibleTo(desk));
            QCOMPARE(desk->SelectedDay, DeskDay);
        }
        w->closeWithoutAsking();
    }

    // Ticking the option in the assistant and logging in again opens the desk; unticking it and
    // logging in again does not.
    void theAssistantSetsTheOption() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        MainWindowFixture f(server);
        reminders::registerWindows(f.dm->windows());
        f.dm->setClock([] { return DeskNow; });
        ui::DialogRecorder boxes;
        for (bool tick : {true, false}) {
            auto w = f.makeWindow();
            w->show();
            QVERIFY(f.dm->LoggedIn);
            QCOMPARE(bool(deskOf(*f.dm)), !tick);
            f.dm->OpenModule(0, 1, QStringLiteral("admin"), -1800, -1, QString(), QString(), 0, 0, 1, 1);
            QPointer<TFmMysupperasis_f> a;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = dynamic_cast<TFmMysupperasis_f*>(top)) a = found;
            QVERIFY(a);
            QCOMPARE(a->chk_AutoRemind->isChecked(), !tick);
            a->chk_AutoRemind->click();
            QCOMPARE(f.dm->ReadRegString(QLatin1String(usersetting::WorkDeskAtLogin)),
                     tick ? QStringLiteral("1") : QStringLiteral("0"));
            a->close();
            QTRY_VERIFY(!a);
            w->closeWithoutAsking();
            w.reset();
            f.dm->LoggedIn = false;
        }
        auto w = f.makeWindow();
        w->show();
        QVERIFY(!deskOf(*f.dm));
        w->closeWithoutAsking();
    }
};

ORDIX_TEST(TestWorkDeskWindow)
ORDIX_TEST(TestWorkDeskAtLogin)

#include "test_workdeskwindow.moc"
