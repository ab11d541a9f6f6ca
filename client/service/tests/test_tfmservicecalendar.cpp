// The dispatch calendar against a real server with a frozen clock (2026-03-04 10:00): the load grid
// of a month, the person proposed for an order, assigning (by "确定分配", by the preset editor, by
// two dispatchers at once, without the edit right), the months and the day list's labels.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "dispatchcalendar.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "jetdate.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "service.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditserforcust.h"
#include "tfmservicecalendar.h"

namespace {

using Calendar = TFmServiceCalendar;
namespace dispatch = service::dispatch;

const QString DispatchRights = QString(25, u'1');
const QDateTime DispatchNow(QDate(2026, 3, 4), QTime(10, 0));

// A service order of March 2026: staff, day of the month, time, status.
struct DispatchOrder {
    qint64 id;
    QString staff;
    int day;
    QTime time = QTime(9, 0);
    QString status = QStringLiteral("受理中");
};

}  // namespace

Q_DECLARE_METATYPE(QList<DispatchOrder>)

class TestServiceCalendar : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    // No test waits on a box it did not expect.
    std::unique_ptr<ui::DialogRecorder> m_unexpectedBoxes;

    TDM& dm() { return m_setup->dm(); }

    static void prepare(TDM& d, const QString& rights = DispatchRights) {
        d.CurrentUserId = 1;
        d.CurrentUserName = QStringLiteral("admin");
        d.setClock([] { return DispatchNow; });
        d.ModuleTreeCodes = {TFmEditserforcust::Module};
        d.ModuleRightsList = {rights};
        service::registerWindows(d.windows());
    }
    void insert(const QList<DispatchOrder>& orders) {
        for (const DispatchOrder& o : orders)
            m_server->sql(
                QStringLiteral(
                    "INSERT INTO tlserforcust (iID, sSortNo, sSortName, sNo, sName, sHabitus, "
                    "sSerLM, sCompanyCus, sLmCus, dBook, dDate, sBookType, sMemo) VALUES "
                    "(%1, '0001', '所有服务单据', 'FW-%1', '检修%1', '%2', '%3', '东方食品', '王经理', "
                    "%4, %5, '电话', '带梯子')")
                    .arg(o.id)
                    .arg(o.status, o.staff)
                    .arg(jetdate::fromDateTime(QDateTime(QDate(2026, 3, o.day), o.time)), 0, 'f', 10)
                    .arg(jetdate::fromDateTime(DispatchNow), 0, 'f', 10));
    }
    static std::unique_ptr<Calendar> window(TDM& d) {
        auto w = std::make_unique<Calendar>(d);
        w->show();
        return w;
    }
    // Rows below the header as "number|staff|count|day:marks ...".
    static QStringList rowsOf(const Calendar& w) {
        QStringList rows;
        for (int r = 1; r <= w.staffRows(); ++r) {
            QStringList marks;
            for (int d = 1; d <= 31; ++d)
                if (!w.cell(d + dispatch::FirstDayColumn - 1, r).isEmpty())
                    marks << QStringLiteral("%1:%2").arg(d).arg(w.cell(d + dispatch::FirstDayColumn - 1, r));
            rows << QStringList{w.cell(dispatch::ColNo, r), w.cell(dispatch::ColStaff, r),
                                w.cell(dispatch::ColCount, r), marks.join(u' ')}
                        .join(u'|');
        }
        return rows;
    }
    static int rowOf(const Calendar& w, const QString& staff) {
        for (int r = 1; r <= w.staffRows(); ++r)
            if (w.cell(dispatch::ColStaff, r) == staff) return r;
        return -1;
    }
    static void chooseOrder(Calendar& w, qint64 id) {
        for (int i = 0; i < w.LV_ServiceList->topLevelItemCount(); ++i)
            if (w.LV_ServiceList->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == id)
                w.LV_ServiceList->setCurrentItem(w.LV_ServiceList->topLevelItem(i));
    }
    static QStringList listed(const Calendar& w) {
        QStringList ids;
        for (int i = 0; i < w.LV_ServiceList->topLevelItemCount(); ++i)
            ids << w.LV_ServiceList->topLevelItem(i)->data(0, Qt::UserRole).toString();
        return ids;
    }
    Dataset stored(qint64 id) {
        return m_server->sql(
            QStringLiteral("SELECT sSerLM, CAST(dBook AS REAL), sHabitus FROM tlserforcust WHERE iID=%1")
                .arg(id));
    }

private Q_SLOTS:
    void init() {
        m_server = std::make_unique<testkit::TestServer>(testkit::ClientFixture::usersServerOptions());
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        m_unexpectedBoxes = std::make_unique<ui::DialogRecorder>();
        prepare(dm());
    }
    void cleanup() {
        m_unexpectedBoxes.reset();
        m_setup.reset();
        m_server.reset();
    }

    void loadGrid_data() {
        QTest::addColumn<QList<DispatchOrder>>("orders");
        QTest::addColumn<bool>("showDisabled");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("no bookings") << QList<DispatchOrder>{} << false
                                     << QStringList{"1|admin||", "2|zhang||", "3|Li||"};
        QTest::newRow("no bookings, disabled users too")
            << QList<DispatchOrder>{} << true << QStringList{"1|admin||", "2|zhang||", "3|Li||", "4|wang||"};
        // Every status counts; February's order and an unassigned one mark nothing.
        QTest::newRow("three on the 5th, one on the 9th")
            << QList<DispatchOrder>{{1, "zhang", 5},
                                    {2, "zhang", 5, QTime(14, 30)},
                                    {3, "zhang", 5, QTime(23, 59), "已完成"},
                                    {4, "zhang", 9},
                                    {5, "", 9}}
            << false << QStringList{"001|zhang|4|5:*** 9:*", "2|admin||", "3|Li||"};
        QTest::newRow("two names are a person of their own")
            << QList<DispatchOrder>{{1, "zhang,Li", 5}, {2, "Li", 7}, {3, "Li", 8}} << false
            << QStringList{"001|zhang,Li|1|5:*", "002|Li|2|7:* 8:*", "3|admin||", "4|zhang||"};
    }
    void loadGrid() {
        QFETCH(QList<DispatchOrder>, orders);
        QFETCH(bool, showDisabled);
        QFETCH(QStringList, rows);
        insert(orders);
        m_server->sql(
            QStringLiteral("INSERT INTO tlserforcust (iID, sSerLM, sHabitus, dBook) VALUES (99, 'zhang', "
                           "'受理中', %1)")
                .arg(jetdate::fromDateTime(QDateTime(QDate(2026, 2, 28), QTime(12, 0))), 0, 'f', 10));
        dm().WriteRegString(QString::fromLatin1(Calendar::ShowDisabledKey),
                            showDisabled ? QStringLiteral("1") : QStringLiteral("0"));
        ui::DialogRecorder boxes;
        auto w = window(dm());
        QCOMPARE(w->CHB_ShowUnAll->isChecked(), showDisabled);
        QCOMPARE(w->SG_EmServiceList->columnCount(), 31 + 5);
        QCOMPARE(w->cell(dispatch::FirstDayColumn + 30, 0), QStringLiteral("31"));
        QCOMPARE(rowsOf(*w), rows);
        QCOMPARE(boxes.ids(), QStringList());
    }

    void automaticChoice_data() {
        QTest::addColumn<QStringList>("day");
        QTest::addColumn<int>("row");
        QTest::newRow("first free") << QStringList{"*", "", ""} << 1;
        QTest::newRow("lightest day wins over row order") << QStringList{"**", "***", "*"} << 2;
        QTest::newRow("blank counts as free") << QStringList{"****", " "} << 1;
        QTest::newRow("four is still a choice") << QStringList{"*****", "****"} << 1;
        QTest::newRow("five everywhere: the first row") << QStringList{"*****", "******", "*****"} << 0;
        QTest::newRow("no rows") << QStringList{} << 0;
    }
    void automaticChoice() {
        QFETCH(QStringList, day);
        QFETCH(int, row);
        QCOMPARE(dispatch::proposedRow(day), row);
    }

    // zhang has a booking on the 9th and heads the grid; on the 5th he is free, so the order of the
    // 5th goes to him rather than to admin, who has no booking in the month at all.
    void orderProposesTheFirstFreePerson() {
        insert({{1, "zhang", 9}, {2, "", 5, QTime(14, 30)}, {3, "", 12}});
        auto w = window(dm());
        QCOMPARE(listed(*w), QStringList({"2", "3"}));
        QVERIFY(!w->SBtn_SerFP->isEnabled());
        chooseOrder(*w, 2);
        QCOMPARE(w->Lbl_EmService->text(), QStringLiteral("zhang"));
        QCOMPARE(w->Lbl_selectSerDateText->text(), QStringLiteral("03月05日"));
        QCOMPARE(w->Lbl_Cust->text(), QStringLiteral("东方食品"));
        QCOMPARE(w->selectedOrderId(), qint64(2));
        QCOMPARE(w->currentRow(), 1);
        QCOMPARE(w->currentColumn(), 5 + dispatch::FirstDayColumn - 1);
        QVERIFY(w->SBtn_SerFP->isEnabled());
        QVERIFY(w->SBtn_NewServiceBook->isEnabled());
        // Choosing another cell points the order elsewhere; the order stays chosen.
        w->SG_EmServiceList->setCurrentCell(rowOf(*w, QStringLiteral("Li")) - 1,
                                            20 + dispatch::FirstDayColumn - 1);
        QCOMPARE(w->Lbl_EmService->text(), QStringLiteral("Li"));
        QCOMPARE(w->Lbl_selectSerDate->text(), QStringLiteral("03-20"));
        QCOMPARE(w->selectedOrderId(), qint64(2));
        // A cell with bookings shows that person's day.
        w->SG_EmServiceList->setCurrentCell(0, 9 + dispatch::FirstDayColumn - 1);
        QVERIFY(w->Pnl_Bottom->isVisibleTo(w.get()));
        QCOMPARE(w->lbDays->count(), 1);
        QVERIFY(w->lbDays->item(0)->text().startsWith(
            QStringLiteral("5天后：检修1\r\n2026-03-09 09:00 电话 受理中")));
    }

    void confirmAssignsOnTheDayAtMidnight() {
        insert({{1, "zhang", 9}, {2, "", 5, QTime(14, 30)}});
        ui::DialogRecorder boxes;
        auto w = window(dm());
        chooseOrder(*w, 2);
        QCOMPARE(w->Lbl_EmService->text(), QStringLiteral("zhang"));
        const int column = 5 + dispatch::FirstDayColumn - 1;
        QVERIFY(w->SBtn_SerFPClick());
        const Dataset row = stored(2);
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("zhang"));
        QCOMPARE(row.value(0, 1).toDouble(),
                 jetdate::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(0, 0))));
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("受理中"));
        QCOMPARE(w->cell(column, 1), QStringLiteral("*"));
        QCOMPARE(w->cell(dispatch::ColCount, 1), QStringLiteral("2"));
        QCOMPARE(listed(*w), QStringList());
        QVERIFY(w->Lbl_SaveInfo->isVisibleTo(w.get()));
        QVERIFY(!w->SBtn_SerFP->isEnabled());
        QCOMPARE(w->lbDays->count(), 1);
        QVERIFY(w->lbDays->item(0)->text().startsWith(QStringLiteral("1天后：检修2")));
        QCOMPARE(boxes.ids(), QStringList());

        // A user's first assignment fills the blank count with 1.
        insert({{3, "", 6}});
        w->Sbtn_RefreshClick();
        chooseOrder(*w, 3);
        QCOMPARE(w->Lbl_EmService->text(), QStringLiteral("zhang"));
        w->SG_EmServiceList->setCurrentCell(rowOf(*w, QStringLiteral("Li")) - 1,
                                            6 + dispatch::FirstDayColumn - 1);
        QVERIFY(w->SBtn_SerFPClick());
        QCOMPARE(w->cell(dispatch::ColCount, rowOf(*w, QStringLiteral("Li"))), QStringLiteral("1"));
        QCOMPARE(stored(3).value(0, 0).toString(), QStringLiteral("Li"));
    }

    void presetEditorMarksButKeepsTheCount() {
        insert({{1, "zhang", 9}, {2, "", 5, QTime(14, 30)}});
        QString staffShown;
        dm().recordOpener().runForm = [&](RecordForm& rf) {
            auto& f = static_cast<TFmEditserforcust&>(rf);
            f.closeStepMs = 0;
            f.show();
            staffShown = qobject_cast<QLineEdit*>(f.field("Edt_sSerLM"))->text();
            QVERIFY(f.Save());
        };
        auto w = window(dm());
        chooseOrder(*w, 2);
        w->SG_EmServiceList->setCurrentCell(0, 9 + dispatch::FirstDayColumn - 1);
        w->SBtn_NewServiceBookClick();
        QCOMPARE(staffShown, QStringLiteral("zhang"));
        QCOMPARE(w->cell(9 + dispatch::FirstDayColumn - 1, 1), QStringLiteral("**"));
        QCOMPARE(w->cell(dispatch::ColCount, 1), QStringLiteral("1"));
        QCOMPARE(listed(*w), QStringList());
        QCOMPARE(stored(2).value(0, 1).toDouble(),
                 jetdate::fromDateTime(QDateTime(QDate(2026, 3, 9), QTime(0, 0))));

        // Without a chosen order the editor does not open.
        ui::DialogRecorder boxes;
        w->SBtn_NewServiceBookClick();
        QCOMPARE(boxes.ids(), QStringList({"service.dispatch.selectOrder"}));
    }

    // A form closed without being told saved (its save's fate not learnt: the order stored
    // meanwhile, as the server found later) leaves the lists showing what is stored: the order
    // assigned is no longer listed as waiting.
    void aFormNotToldSavedLeavesTheStoredOrderShown() {
        insert({{1, "zhang", 9}, {2, "", 5, QTime(14, 30)}});
        dm().recordOpener().runForm = [&](RecordForm& rf) {
            // What the lost save stored, the form closed without learning it.
            m_server->sql(QStringLiteral("UPDATE tlserforcust SET sSerLM='zhang' WHERE iID=2"));
            QCOMPARE(rf.saveTag(), 0);
        };
        auto w = window(dm());
        chooseOrder(*w, 2);
        w->SG_EmServiceList->setCurrentCell(0, 9 + dispatch::FirstDayColumn - 1);
        w->SBtn_NewServiceBookClick();
        QCOMPARE(listed(*w), QStringList());
    }

    // Two dispatchers load the same month; the one who confirms second is told and sees the order
    // gone, and the first assignment stays.
    void secondDispatcherIsRefused() {
        insert({{2, "", 5}});
        testkit::ClientFixture other(*m_server);
        prepare(other.dm());
        auto first = window(dm());
        auto second = window(other.dm());
        chooseOrder(*first, 2);
        chooseOrder(*second, 2);
        second->SG_EmServiceList->setCurrentCell(rowOf(*second, QStringLiteral("Li")) - 1,
                                                 5 + dispatch::FirstDayColumn - 1);
        QCOMPARE(second->Lbl_EmService->text(), QStringLiteral("Li"));
        QVERIFY(first->SBtn_SerFPClick());
        ui::DialogRecorder boxes;
        QVERIFY(!second->SBtn_SerFPClick());
        QCOMPARE(boxes.ids(), QStringList({"service.dispatch.alreadyAssigned"}));
        QCOMPARE(stored(2).value(0, 0).toString(), QStringLiteral("admin"));
        // The second window refreshed: the order is gone and admin carries its mark.
        QCOMPARE(listed(*second), QStringList());
        QCOMPARE(second->cell(5 + dispatch::FirstDayColumn - 1, rowOf(*second, QStringLiteral("admin"))),
                 QStringLiteral("*"));
    }

    void assigningNeedsTheEditRight() {
        insert({{2, "", 5}});
        QString rights = DispatchRights;
        rights[11] = u'0';
        dm().ModuleRightsList = {rights};
        auto w = window(dm());
        chooseOrder(*w, 2);
        QVERIFY(w->SBtn_SerFP->isEnabled());
        ui::DialogRecorder boxes;
        QVERIFY(!w->SBtn_SerFPClick());
        QCOMPARE(boxes.ids(), QStringList({QString::number(TdmNormal::RightsHintId)}));
        QCOMPARE(stored(2).value(0, 0).toString(), QString());
        QCOMPARE(listed(*w), QStringList({"2"}));
    }

    void monthsStepOverTheYear() {
        auto w = window(dm());
        QCOMPARE(w->month(), QDate(2026, 3, 1));
        w->SEdt_Year->setValue(2011);
        w->SEdt_Month->setValue(1);
        w->SBtn_MonthPreClick();
        QCOMPARE(w->month(), QDate(2010, 12, 1));
        QCOMPARE(w->SG_EmServiceList->columnCount(), 31 + 5);
        w->SBtn_MonthNextClick();
        QCOMPARE(w->month(), QDate(2011, 1, 1));
        w->SEdt_Month->setValue(12);
        w->SBtn_MonthNextClick();
        QCOMPARE(w->month(), QDate(2012, 1, 1));
        w->SEdt_Month->setValue(2);
        w->Sbtn_RefreshClick();
        QCOMPARE(w->SG_EmServiceList->columnCount(), 29 + 5);
    }

    void distanceLabels_data() {
        QTest::addColumn<QDateTime>("booked");
        QTest::addColumn<QString>("label");
        const QDate today = DispatchNow.date();
        QTest::newRow("00:00 today") << QDateTime(today, QTime(0, 0)) << "今天";
        QTest::newRow("23:59 yesterday") << QDateTime(today.addDays(-1), QTime(23, 59)) << "1天前";
        QTest::newRow("00:00 tomorrow") << QDateTime(today.addDays(1), QTime(0, 0)) << "1天后";
        QTest::newRow("next year") << QDateTime(QDate(2027, 3, 4), QTime(8, 0)) << "365天后";
    }
    void distanceLabels() {
        QFETCH(QDateTime, booked);
        QFETCH(QString, label);
        QCOMPARE(dispatch::distanceLabel(booked.date(), DispatchNow.date()), label);
    }

    // The tool the service order list's menu runs, through the opener.
    void openerRunsTheRegisteredWindow() {
        QString title;
        dm().dispatcher().runModal = [&title](QDialog& d) {
            title = d.windowTitle();
            QVERIFY(qobject_cast<Calendar*>(&d));
        };
        ui::DialogRecorder boxes;
        dm().ShowServiceCalendar();
        QCOMPARE(title, QStringLiteral("服务调度管理 - 自动优选功能已启动"));
        QCOMPARE(boxes.ids(), QStringList());
    }
};

ORDIX_TEST(TestServiceCalendar)
#include "test_tfmservicecalendar.moc"
