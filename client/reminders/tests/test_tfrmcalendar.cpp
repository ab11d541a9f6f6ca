// The schedule calendar window offscreen against a real server: which entries each view shows for
// whom, where they land in the grids, what a double click opens, deleting with its participants,
// a failing view query, the any-time range's dates shown whole, and opening the module through the
// dispatcher.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "calendarfixture.h"
#include "calendargrid.h"
#include "calendarmessages.h"
#include "dm/openmodules.h"
#include "lunarcalendar.h"
#include "record/dateeditor.h"
#include "registry/windowregistry.h"
#include "reminders.h"
#include "tabhost.h"
#include "testregistry.h"
#include "tfrmcalendar.h"

using namespace reminders;
using calendarfixture::Today;

namespace {

struct CalendarWindow {
    explicit CalendarWindow(calendarfixture::Calendar& c) {
        ModuleContext context;
        context.moduleCode = context.baseCode = TfrmCalendar::ModuleCode;
        w = std::make_unique<TfrmCalendar>(c.dm(), context);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->openEntryEditor = [this](const CalendarEntryOpen& open) {
            opened << open;
            return false;
        };
        w->resize(1100, 800);
        w->show();
    }
    // The page, then the day in the small calendar (the any-time view takes day..last instead).
    void show(int page, QDate day, QDate last = QDate()) {
        w->showPage(page);
        if (page == TfrmCalendar::AnyTimePage) {
            w->dtpFrom->setDate(day);
            w->dtpTo->setDate(last);
            w->btnRefreshClick();
            return;
        }
        w->edtYear->setText(QString::number(day.year()));
        w->cbMonth->setCurrentIndex(day.month() - 1);
        const auto [row, column] = monthGridCell(FillMonthGrid(day.year(), day.month()), day);
        w->sgCanl->setCurrentCell(row, column);
        w->sgCanlSelectCell(row, column);
    }
    // The ids the shown page lists: grid cells, day items in order, or lvList sorted.
    QStringList shownIds() const {
        QStringList ids;
        switch (w->page()) {
            case TfrmCalendar::WeekPage:
                for (int r = 1; r < WeekGridRows; ++r)
                    for (int c = 1; c < WeekGridColumns; ++c)
                        for (const QString& line : w->weekCellLines(r, c)) ids << weekLineKey(line);
                break;
            case TfrmCalendar::MonthPage:
                for (int r = 1; r < MonthGridRows; ++r)
                    for (int c = 0; c < MonthGridColumns; ++c)
                        for (const QString& line : w->monthCellLines(r, c))
                            ids << QString::number(monthKeyId(monthLineKey(line)));
                break;
            case TfrmCalendar::DayPage:
                for (int i = 0; i < w->lbDays->count(); ++i)
                    ids << w->lbDays->item(i)->data(Qt::UserRole + 1).toString();
                return ids;
            default:
                for (int i = 0; i < w->lvList->topLevelItemCount(); ++i)
                    ids << w->lvList->topLevelItem(i)->text(5);
                break;
        }
        ids.sort();
        return ids;
    }
    QStringList taskIds() const {
        QStringList ids;
        for (int i = 0; i < w->lvTask->topLevelItemCount(); ++i) ids << w->lvTask->topLevelItem(i)->text(1);
        ids.sort();
        return ids;
    }
    QTreeWidgetItem* listItem(const QString& id) const {
        for (int i = 0; i < w->lvList->topLevelItemCount(); ++i)
            if (w->lvList->topLevelItem(i)->text(5) == id) return w->lvList->topLevelItem(i);
        return nullptr;
    }
    void doubleClick(QTableWidget* grid, int row, int column, int yInCell) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           QPoint(cell.left() + 10, cell.top() + yInCell));
    }

    std::unique_ptr<TfrmCalendar> w;
    QList<CalendarEntryOpen> opened;
};

const QDate Tuesday(2026, 3, 10);

}  // namespace

class TestTfrmCalendar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registeredForModule5005() {
        WindowRegistry registry;
        reminders::registerWindows(registry);
        QVERIFY(registry.specialList(TfrmCalendar::ModuleCode));
    }

    // A user sees exactly the entries he is a participant of, whoever made them; the multi-day list
    // holds the arrangements overlapping the range.
    void eachViewShowsTheUsersEntries_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("page");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("tasks");
        const int week = TfrmCalendar::WeekPage, month = TfrmCalendar::MonthPage, day = TfrmCalendar::DayPage;
        const QString zhang = QStringLiteral("zhang");
        QTest::newRow("week, others' entries he is a participant of")
            << zhang << week << Tuesday << QStringList{"101", "102", "104", "105", "106"}
            << QStringList{"108"};
        QTest::newRow("month, the last shown day and an arrangement from February")
            << zhang << month << Tuesday << QStringList{"101", "102", "104", "105", "106", "110"}
            << QStringList{"107", "108"};
        QTest::newRow("day, open before ended")
            << zhang << day << Tuesday << QStringList{"101", "106"} << QStringList{"108"};
        QTest::newRow("month, leading days of August carry their entries")
            << zhang << month << QDate(2026, 8, 5) << QStringList{"111"} << QStringList{};
        QTest::newRow("wang's week") << QStringLiteral("wang") << week << Tuesday << QStringList{"104"}
                                     << QStringList{};
        QTest::newRow("wang's month")
            << QStringLiteral("wang") << month << Tuesday << QStringList{"104"} << QStringList{"107"};
        QTest::newRow("li's week") << QStringLiteral("li") << week << Tuesday << QStringList{"102", "103"}
                                   << QStringList{"109"};
        QTest::newRow("a new user's week")
            << QStringLiteral("zhao") << week << Tuesday << QStringList{} << QStringList{};
        QTest::newRow("a new user's month")
            << QStringLiteral("zhao") << month << Tuesday << QStringList{} << QStringList{};
        QTest::newRow("a quote in the name")
            << QStringLiteral("o'neil") << week << Tuesday << QStringList{"112"} << QStringList{};
    }
    void eachViewShowsTheUsersEntries() {
        QFETCH(QString, user);
        QFETCH(int, page);
        QFETCH(QDate, day);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, tasks);
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        c.dm().CurrentUserName = user;
        CalendarWindow win(c);
        win.show(page, day);
        QCOMPARE(win.shownIds(), ids);
        QCOMPARE(win.taskIds(), tasks);
        QCOMPARE(c.recorder.ids(), QStringList());
    }

    void anyTimeListsTheRangeUpToItsLastDay() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        CalendarWindow win(c);
        win.show(TfrmCalendar::AnyTimePage, QDate(2026, 3, 1), QDate(2026, 3, 14));
        QCOMPARE(win.shownIds(), (QStringList{"101", "102", "104", "105", "106"}));
        QCOMPARE(win.taskIds(), (QStringList{"107", "108"}));
        QTreeWidgetItem* ended = win.listItem(QStringLiteral("102"));
        QVERIFY(ended);
        QCOMPARE(ended->text(1), QStringLiteral("2026-03-14 23:30:00"));
        QCOMPARE(ended->text(3), QStringLiteral("li"));
        // Switching away and back does not reload the list.
        c.server.sql(QStringLiteral("DELETE FROM tCanc WHERE sID=101"));
        win.w->showPage(TfrmCalendar::DayPage);
        win.w->showPage(TfrmCalendar::AnyTimePage);
        QVERIFY(win.listItem(QStringLiteral("101")));
    }

    // The any-time view's range pickers, shown in the narrow left panel, hold their whole dates with
    // the date editors as the client's start-up makes them: the panel widens with them.
    void anyTimeRangePickersShowTheirWholeDates() {
        dateeditor::fitEveryEditor();
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        CalendarWindow win(c);
        win.w->showPage(TfrmCalendar::AnyTimePage);
        QCoreApplication::processEvents();
        for (const QDateEdit* d : {win.w->dtpFrom, win.w->dtpTo}) {
            const QLineEdit* e = d->findChild<QLineEdit*>();
            // A line edit keeps two pixels on each side of its text.
            const int needs = e->fontMetrics().horizontalAdvance(e->text()), room = e->width() - 4;
            QVERIFY2(needs <= room, qPrintable(QStringLiteral("%1 cuts \"%2\" (%3 px in %4)")
                                                   .arg(d->objectName(), e->text())
                                                   .arg(needs)
                                                   .arg(room)));
        }
    }

    void weekGridPlacesEntriesByHourAndDay() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        CalendarWindow win(c);
        win.show(TfrmCalendar::WeekPage, Tuesday);
        TfrmCalendar& w = *win.w;
        const QString mark = QString(27, QLatin1Char(' ')) + QStringLiteral("√");
        QCOMPARE(w.weekCellLines(16, 7),
                 QStringList{QStringLiteral("102`客户 拜访") + mark});              // Saturday 23:30
        QCOMPARE(w.weekCellLines(24, 5), QStringList{QStringLiteral("104`早会")});  // 07:15
        QCOMPARE(w.weekCellLines(17, 4), QStringList{QStringLiteral("105`夜班")});  // 00:10
        QCOMPARE(w.weekCellLines(1, 3), QStringList{QStringLiteral("106`总结") + mark});
        QCOMPARE(w.sgWeek->rowHeight(16), 80);
        QCOMPARE(w.sgWeek->rowHeight(2), 40);
        QCOMPARE(w.sgWeek->rowHeight(5), 30);
        QCOMPARE(w.sgWeek->rowHeight(0), 50);
        // The header carries the shown week's days, not today's week.
        QCOMPARE(w.sgWeek->item(0, 3)->text(), QStringLiteral("2026-03-10;") + LunarDayCaption(Tuesday));
        QCOMPARE(w.sgWeek->item(0, 1)->text().left(10), QStringLiteral("2026-03-08"));
        QCOMPARE(w.dtpFrom->date(), QDate(2026, 3, 8));
        QCOMPARE(w.dtpTo->date(), QDate(2026, 3, 14));
    }

    void monthGridOrdersByTimeAndMarksEnded() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        CalendarWindow win(c);
        win.show(TfrmCalendar::MonthPage, Tuesday);
        TfrmCalendar& w = *win.w;
        QCOMPARE(w.monthCellDate(1, 0), QDate(2026, 3, 1));
        QCOMPARE(w.monthCellLines(2, 2),
                 (QStringList{QStringLiteral("0|106;总结   √"), QStringLiteral("1|101;周会")}));
        QCOMPARE(w.monthCellDate(6, 6), QDate(2026, 4, 11));
        QCOMPARE(w.monthCellLines(6, 6), QStringList{QStringLiteral("0|110;上月")});
        QCOMPARE(w.lblYearMonth->text(), MonthLabelText(2026, 3));
        QCOMPARE(w.sgMonth->currentRow(), 2);
        QCOMPARE(w.sgMonth->currentColumn(), 2);
        // The arrows wrap into the previous year's December.
        w.cbMonth->setCurrentIndex(0);
        w.btnPriorMonth->click();
        QCOMPARE(w.lblYearMonth->text(), MonthLabelText(2025, 12));
        QCOMPARE(w.edtYear->text(), QStringLiteral("2025"));
    }

    void dayViewHeadingBelongsToTheShownDay() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        CalendarWindow win(c);
        TfrmCalendar& w = *win.w;
        // Opening shows today's day view.
        QCOMPARE(w.page(), int(TfrmCalendar::DayPage));
        QCOMPARE(w.Label5->text(), DateHeadingText(Today));
        QCOMPARE(w.gsUser->text(), QStringLiteral("zhang"));
        win.show(TfrmCalendar::DayPage, Tuesday);
        QCOMPARE(w.Label5->text(), DateHeadingText(Tuesday));
        QCOMPARE(w.lbDays->item(0)->text(), QStringLiteral("周会"));
        QCOMPARE(w.lbDays->item(1)->text(), QStringLiteral("总结"));
        QCOMPARE(w.lbDays->item(1)->data(Qt::UserRole + 2).toString(),
                 QStringLiteral("08:30:00 状态:结束 创建:zhang"));
    }

    void yearBoxAndTodayNavigate() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        CalendarWindow win(c);
        TfrmCalendar& w = *win.w;
        w.edtYear->setText(QStringLiteral("3000"));
        QTest::keyClick(w.edtYear, Qt::Key_Return);
        QCOMPARE(w.edtYear->text(), QStringLiteral("2555"));
        QCOMPARE(w.canlCellDate(1, 0).year(), 2555);
        w.btnDown->click();
        QCOMPARE(w.edtYear->text(), QStringLiteral("2555"));
        w.edtYear->clear();
        QTest::keyClick(w.edtYear, Qt::Key_Return);
        QCOMPARE(w.edtYear->text(), QStringLiteral("2005"));
        w.btnUp->click();
        QCOMPARE(w.edtYear->text(), QStringLiteral("2004"));
        w.btnToday->click();
        QCOMPARE(w.edtYear->text(), QStringLiteral("2026"));
        QCOMPARE(w.canlCellDate(w.sgCanl->currentRow(), w.sgCanl->currentColumn()), Today);
        QCOMPARE(w.Label5->text(), DateHeadingText(Today));
        QCOMPARE(c.recorder.ids(), QStringList());
    }

    // The 20-pixel bands of a cell: an entry opens by its id; a spot below the last entry, or the
    // month cell's day number, starts a new entry with the view's preset date.
    void doubleClicksOpenOrStartEntries() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        CalendarWindow win(c);
        TfrmCalendar& w = *win.w;
        win.show(TfrmCalendar::WeekPage, Tuesday);
        win.doubleClick(w.sgWeek, 2, 3, 5);
        QCOMPARE(win.opened.size(), 1);
        QVERIFY(!win.opened.last().isNew);
        QCOMPARE(win.opened.last().id, 101);
        win.doubleClick(w.sgWeek, 2, 3, 25);  // below the only entry of a 40-pixel row
        QCOMPARE(win.opened.size(), 2);
        QVERIFY(win.opened.last().isNew);
        QCOMPARE(win.opened.last().start, QDateTime(Tuesday, QTime(9, 0)));
        win.doubleClick(w.sgWeek, 20, 4, 5);  // 3:00 on Wednesday, empty
        QCOMPARE(win.opened.last().start, QDateTime(QDate(2026, 3, 11), QTime(3, 0)));

        win.show(TfrmCalendar::MonthPage, Tuesday);
        win.doubleClick(w.sgMonth, 2, 2, MonthDayBand + 5);
        QCOMPARE(win.opened.last().id, 106);
        QVERIFY(!win.opened.last().isNew);
        win.doubleClick(w.sgMonth, 2, 2, MonthDayBand + EntryBand + 5);
        QCOMPARE(win.opened.last().id, 101);
        win.doubleClick(w.sgMonth, 2, 2, 5);  // the day number
        QVERIFY(win.opened.last().isNew);
        QCOMPARE(win.opened.last().start.date(), Tuesday);

        win.show(TfrmCalendar::AnyTimePage, QDate(2026, 3, 1), QDate(2026, 3, 14));
        QTest::mouseDClick(w.lvList->viewport(), Qt::LeftButton, {},
                           w.lvList->visualItemRect(win.listItem(QStringLiteral("105"))).center());
        QCOMPARE(win.opened.last().id, 105);
        w.lvList->clearSelection();
        QTest::mouseDClick(w.lvList->viewport(), Qt::LeftButton, {},
                           QPoint(10, w.lvList->viewport()->height() - 5));
        QVERIFY(win.opened.last().isNew);
        w.btnNew->click();
        QCOMPARE(win.opened.last().start.date(), QDate(2026, 3, 1));
        w.showPage(TfrmCalendar::ArrangementPage);
        w.btnNew->click();
        QVERIFY(win.opened.last().multiDay);
        QCOMPARE(win.opened.last().lastDay, Today);
        QCOMPARE(c.recorder.ids(), QStringList());
    }

    void deleteRemovesTheEntryForEveryParticipant() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        CalendarWindow win(c);
        TfrmCalendar& w = *win.w;
        win.show(TfrmCalendar::AnyTimePage, QDate(2026, 3, 1), QDate(2026, 3, 14));

        w.lvList->clearSelection();
        w.N10Click();
        QCOMPARE(c.recorder.ids(), QStringList{"calendar.selectToDelete"});

        c.recorder.clear();
        w.lvList->setCurrentItem(win.listItem(QStringLiteral("102")));  // li's, zhang is a participant
        w.N10Click();
        QCOMPARE(c.recorder.ids(), (QStringList{"calendar.confirmDelete", "calendar.deleted"}));
        QCOMPARE(c.count(QStringLiteral("tCanc"), QStringLiteral("sID=102")), 0);
        QCOMPARE(c.count(QStringLiteral("tCancUsers"), QStringLiteral("sID=102")), 0);
        QVERIFY(!win.listItem(QStringLiteral("102")));

        c.recorder.clear();
        c.recorder.queueAnswers({false});
        w.lvList->setCurrentItem(win.listItem(QStringLiteral("101")));
        w.N10Click();
        QCOMPARE(c.count(QStringLiteral("tCanc"), QStringLiteral("sID=101")), 1);

        c.recorder.clear();
        w.lvTask->setCurrentItem(w.lvTask->topLevelItem(0));
        const QString task = w.lvTask->topLevelItem(0)->text(1);
        w.MenuItem1Click();
        QCOMPARE(c.recorder.ids(), (QStringList{"calendar.confirmDelete", "calendar.deleted"}));
        QCOMPARE(c.count(QStringLiteral("tCanc"), QStringLiteral("sID=") + task), 0);
        QCOMPARE(c.count(QStringLiteral("tCancUsers"), QStringLiteral("sID=") + task), 0);
    }

    // The participants' delete is refused: the entry and all its participants stay.
    void aFailedDeleteLeavesEverything() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        CalendarWindow win(c);
        TfrmCalendar& w = *win.w;
        win.show(TfrmCalendar::AnyTimePage, QDate(2026, 3, 1), QDate(2026, 3, 14));
        w.lvList->setCurrentItem(win.listItem(QStringLiteral("104")));
        w.N10Click();
        QCOMPARE(c.recorder.ids(), (QStringList{"calendar.confirmDelete", "calendar.deleteFailed"}));
        QCOMPARE(c.count(QStringLiteral("tCanc"), QStringLiteral("sID=104")), 1);
        QCOMPARE(c.count(QStringLiteral("tCancUsers"), QStringLiteral("sID=104")), 2);
        QVERIFY(win.listItem(QStringLiteral("104")));
    }

    void aFailingViewQueryShowsItsMessageAndTheWindowStaysUsable() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        CalendarWindow win(c);
        win.show(TfrmCalendar::WeekPage, Tuesday);
        c.server.sql(QStringLiteral("ALTER TABLE tCancUsers RENAME TO tCancUsersAway"));
        win.w->btnRefreshClick();
        QCOMPARE(c.recorder.ids(), QStringList{"client.query.sqlFailed"});
        QCOMPARE(win.shownIds(), (QStringList{"101", "102", "104", "105", "106"}));  // as it was
        c.server.sql(QStringLiteral("ALTER TABLE tCancUsersAway RENAME TO tCancUsers"));
        win.show(TfrmCalendar::MonthPage, Tuesday);
        QCOMPARE(win.shownIds().size(), 6);
        QCOMPARE(c.recorder.ids().size(), 1);
    }

    void openingTheModuleTwiceGivesOneWindowAndOneTab() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        TDM& dm = c.dm();
        dm.windows().letLaterReplace();
        reminders::registerWindows(dm.windows());
        dm.LoggedIn = true;
        dm.CurrentUserId = 1;
        dm.CurrentUser.userGroupNo = 0;
        testkit::TabHost tabs;
        dm.setMainWindow(&tabs);
        auto open = [&dm] {
            dm.OpenModule(0, dm.CurrentUserId, dm.CurrentUserName, TfrmCalendar::ModuleCode, -1, QString(),
                          QString(), 0, 0, 1, 1);
        };
        open();
        open();
        QCOMPARE(tabs.tabs, QStringList{QStringLiteral("日程安排")});
        QCOMPARE(dm.openModules().count(), 1);
        auto* window = qobject_cast<TfrmCalendar*>(tabs.shown);
        QVERIFY(window);
        delete window;
        QCOMPARE(tabs.tabs, QStringList());
        QCOMPARE(dm.openModules().count(), 0);
        dm.setMainWindow(nullptr);
    }
};

ORDIX_TEST(TestTfrmCalendar)
#include "test_tfrmcalendar.moc"
