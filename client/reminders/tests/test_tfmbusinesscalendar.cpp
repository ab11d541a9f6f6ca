// The contact schedule offscreen against a real server: which records each code shows for whom and
// where they land on the four pages, the day heading, the navigation, the embedded list, opening
// through the dispatcher, and the drawing read back from grabs of the widgets.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "calendargrid.h"
#include "contactpainting.h"
#include "contactschedule.h"
#include "contactschedulefixture.h"
#include "dm/openmodules.h"
#include "listgridmodel.h"
#include "lunarcalendar.h"
#include "registry/windowregistry.h"
#include "reminders.h"
#include "tabhost.h"
#include "testregistry.h"
#include "tfmbusinesscalendar.h"
#include "tfmmyformmodal_f2.h"

using namespace reminders;
using contactfixture::Today;

namespace {

using Calendar = TFmBusinessCalendar;

std::unique_ptr<Calendar> openCalendar(TDM& dm, int code) {
    ModuleContext c;
    c.moduleCode = c.viewCode = code;
    c.baseCode = c.tableCode = 6019;
    auto w = std::make_unique<Calendar>(dm, c);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->resize(1100, 800);
    w->show();
    return w;
}

// The page, then the day picked in the small calendar.
void showDay(Calendar& w, int page, QDate day) {
    w.showPage(page);
    w.edtYear->setText(QString::number(day.year()));
    w.cbMonth->setCurrentIndex(day.month() - 1);
    const auto [row, column] = monthGridCell(FillMonthGrid(day.year(), day.month()), day);
    w.sgCanl->setCurrentCell(row, column);
}

// The ids the shown page holds: day items in order, grid cells as "id@row,column".
QStringList shown(const Calendar& w) {
    QStringList ids;
    switch (w.page()) {
        case Calendar::DayPage:
            for (int i = 0; i < w.lbDays->count(); ++i)
                ids << w.lbDays->item(i)->data(Qt::UserRole).toString();
            break;
        case Calendar::WeekPage:
            for (int r = 1; r < WeekGridRows; ++r)
                for (int c = 1; c < WeekGridColumns; ++c)
                    for (const QString& line : w.weekCellLines(r, c))
                        ids << QStringLiteral("%1@%2,%3").arg(weekLineKey(line)).arg(r).arg(c);
            break;
        default:
            for (int r = 1; r < MonthGridRows; ++r)
                for (int c = 0; c < MonthGridColumns; ++c)
                    for (const QString& line : w.monthCellLines(r, c))
                        ids << QStringLiteral("%1@%2,%3").arg(monthKeyId(monthLineKey(line))).arg(r).arg(c);
            break;
    }
    return ids;
}

int countColour(const QImage& image, const QRect& area, const QColor& colour) {
    int n = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

QImage grabViewport(QAbstractItemView& view) {
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

const QColor EntryFill(0xFF, 0xCC, 0x69), EndedFill(0xE0, 0xE0, 0xE0), TodayTint(0xF0, 0xF0, 0xBB);

}  // namespace

class TestTfmBusinessCalendar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesPlaceTheRecords_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("page");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("ids");
        const QDate saturday(2026, 3, 14);
        // Week rows: 9:00 is 2, 15:00 is 8, 17:00 is 10, 0:00 is 17 (below 23:00, row 16).
        QTest::newRow("week: Saturday 15:20, Thursday 00:10 below 23:00")
            << "zhang" << 5 << 6108 << int(Calendar::WeekPage) << saturday
            << QStringList{"10@2,3", "11@2,3", "12@2,3", "1@8,7", "13@10,4", "3@17,5"};
        QTest::newRow("week whose Saturday is the month grid's last cell")
            << "zhang" << 5 << 6019 << int(Calendar::WeekPage) << QDate(2026, 4, 11) << QStringList{"2@8,7"};
        QTest::newRow("month: last cell, whole last day")
            << "zhang" << 5 << 6108 << int(Calendar::MonthPage) << Today
            << QStringList{"10@2,2", "11@2,2", "12@2,2", "13@2,3", "3@2,4",
                           "1@2,6",  "7@3,1",  "9@3,1",  "14@3,2", "2@6,6"};
        QTest::newRow("day, all records of the granted category")
            << "zhang" << 5 << 6019 << int(Calendar::DayPage) << Today
            << QStringList{"8", "6", "4", "7", "9"};
        QTest::newRow("day, own view: the performer must equal the user")
            << "zhang" << 5 << 6108 << int(Calendar::DayPage) << Today << QStringList{"7", "9"};
        QTest::newRow("day, own view of Li: not the record of zhang,Li")
            << "Li" << 5 << 6108 << int(Calendar::DayPage) << Today << QStringList{"4", "5"};
        QTest::newRow("day, a quote in the name")
            << "o'neil" << 5 << 6108 << int(Calendar::DayPage) << Today << QStringList{"8"};
        QTest::newRow("group without a granted category")
            << "zhao" << 6 << 6019 << int(Calendar::DayPage) << Today << QStringList();
        QTest::newRow("group without a granted category, month")
            << "zhao" << 6 << 6019 << int(Calendar::MonthPage) << Today << QStringList();
    }
    void pagesPlaceTheRecords() {
        QFETCH(QString, user);
        QFETCH(int, group);
        QFETCH(int, code);
        QFETCH(int, page);
        QFETCH(QDate, day);
        contactfixture::Contacts c(user, 2, group);
        QVERIFY2(c.started, qPrintable(c.server.error()));
        auto w = openCalendar(c.dm(), code);
        QFETCH(QStringList, ids);
        showDay(*w, page, day);
        QCOMPARE(shown(*w), ids);
        QCOMPARE(c.recorder.ids(), QStringList());
    }

    void filtersAndCaptionsByCode() {
        contactfixture::Contacts c(QStringLiteral("o'neil"), 7);
        QVERIFY2(c.started, qPrintable(c.server.error()));
        auto own = openCalendar(c.dm(), 6108);
        QCOMPARE(own->windowTitle(), QStringLiteral("我的联系"));
        QCOMPARE(own->Lbl_LeftTop_GL_Emsale->text(), QStringLiteral("[o'neil]的联系记录"));
        QCOMPARE(own->Chb_ExtraGL->text(), QStringLiteral("按[o'neil]过滤"));
        QCOMPARE(own->RecordFilter, QStringLiteral(" AND (performer='o''neil') "));
        QVERIFY(own->Pnl_LeftTop2->isHidden());
        auto all = openCalendar(c.dm(), 6019);
        QCOMPARE(all->windowTitle(), QStringLiteral("所有联系"));
        QCOMPARE(all->CategoryFilter, QStringLiteral(" AND (sSortNo LIKE '01%')"));
        QCOMPARE(all->RecordFilter, all->CategoryFilter);
        QCOMPARE(all->Pnl_LeftTop2->height(), 18);
        QCOMPARE(contacts::categoryFilter(QString()), QStringLiteral(" AND (sSortNo LIKE 'DHFLIXYUFLIF')"));
    }

    void openOnlyHidesEndedRecords() {
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        auto w = openCalendar(c.dm(), 6108);
        QCOMPARE(shown(*w), (QStringList{"7", "9"}));
        w->Chb_NotEnd->click();
        QCOMPARE(shown(*w), QStringList{"9"});
    }

    void dayItemsAndHeading() {
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        auto w = openCalendar(c.dm(), 6019);
        QCOMPARE(w->Label5->text(), QStringLiteral("2026-03-16 星期一 丙午 马年 ") + LunarDayCaption(Today));
        // Own view: the kind; all records: the performer.
        QCOMPARE(w->lbDays->item(2)->text(),
                 QStringLiteral("李的拜访\r\n开始：10:00:00 Li [进行中]\r\n"
                                "  单位：甲公司 联系人：王经理\r\n李的拜访的内容"));
        auto own = openCalendar(c.dm(), 6108);
        QVERIFY(own->lbDays->item(0)->text().contains(QStringLiteral("开始：14:00:00 拜访 [已结束]")));
        // Stepping past New Year keeps the year the window shows.
        showDay(*w, Calendar::DayPage, QDate(2026, 12, 31));
        w->SBtn_CalView_Next->click();
        QCOMPARE(w->Label5->text(),
                 QStringLiteral("2027-01-01 星期五 丙午 马年 ") + LunarDayCaption(QDate(2027, 1, 1)));
    }

    void navigation() {
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        auto w = openCalendar(c.dm(), 6108);
        QCOMPARE(w->SBtn_CalView_Prev->text(), QStringLiteral("昨天"));
        QCOMPARE(w->SBtn_CalView_Next->text(), QStringLiteral("明天"));
        w->SBtn_CalView_Next->click();
        QCOMPARE(w->dtpFrom->date(), Today.addDays(1));
        QCOMPARE(shown(*w), QStringList{"14"});
        QCOMPARE(w->SBtn_CalView_Prev->text(), QStringLiteral("前一日"));
        QCOMPARE(w->SBtn_CalView_Next->text(), QStringLiteral("后一日"));
        w->SBtn_CalView_Prev->click();
        QCOMPARE(w->SBtn_CalView_Prev->text(), QStringLiteral("昨天"));

        // The month arrows wrap the year.
        w->cbMonth->setCurrentIndex(11);
        w->SpeedButton2->click();
        QCOMPARE(w->edtYear->text(), QStringLiteral("2027"));
        QCOMPARE(w->cbMonth->currentIndex(), 0);
        w->SpeedButton1->click();
        w->SpeedButton1->click();
        QCOMPARE(w->edtYear->text(), QStringLiteral("2026"));
        QCOMPARE(w->cbMonth->currentIndex(), 10);

        // The year box: digits only, kept within 1910..2555, the buttons stop there.
        w->edtYear->clear();
        QTest::keyClicks(w->edtYear, QStringLiteral("3x00a0"));
        QCOMPARE(w->edtYear->text(), QStringLiteral("3000"));
        QTest::keyClick(w->edtYear, Qt::Key_Return);
        QCOMPARE(w->edtYear->text(), QStringLiteral("2555"));
        w->btnDown->click();
        QCOMPARE(w->edtYear->text(), QStringLiteral("2555"));
        w->edtYear->setText(QStringLiteral("1911"));
        w->btnUp->click();
        w->btnUp->click();
        QCOMPARE(w->edtYear->text(), QStringLiteral("1910"));
        QCOMPARE(w->canlCellDate(1, 0).year(), 1910);

        // "转到今天" from elsewhere; the month page follows the small calendar's selection.
        w->btnToday->click();
        QCOMPARE(w->dtpFrom->date(), Today);
        QCOMPARE(w->edtYear->text(), QStringLiteral("2026"));
        w->showPage(Calendar::MonthPage);
        QCOMPARE(w->sgMonth->currentRow(), w->sgCanl->currentRow());
        QCOMPARE(w->sgMonth->currentColumn(), w->sgCanl->currentColumn());
        w->sgMonth->setCurrentCell(2, 3);
        QCOMPARE(w->sgCanl->currentRow(), 2);
        QCOMPARE(w->sgCanl->currentColumn(), 3);
    }

    void viewStripAndListPage() {
        contactfixture::Contacts c(QStringLiteral("o'neil"), 7);
        QVERIFY2(c.started, qPrintable(c.server.error()));
        list::registerWindows(c.dm().windows());
        auto w = openCalendar(c.dm(), 6108);
        w->Image5->setFixedWidth(229);
        QApplication::processEvents();
        QCOMPARE(w->Image5->width(), 229);
        QTest::mouseClick(w->Image5, Qt::LeftButton, {}, QPoint(120, 10));
        QCOMPARE(w->page(), int(Calendar::MonthPage));
        QCOMPARE(w->PageControl1->currentIndex(), int(Calendar::MonthPage));

        w->SBtn_To_Xls->click();
        QCOMPARE(w->page(), int(Calendar::ListPage));
        QVERIFY(w->Pnl_Left->isHidden());
        QVERIFY(w->btnRefresh->isHidden());
        QVERIFY(w->SBtn_To_Xls->isHidden());
        auto* list = qobject_cast<TFmMyFormModal_f2*>(w->embeddedList());
        QVERIFY(list);
        QCOMPARE(list->objectName(), QStringLiteral("My_Fm6108_Child"));
        QCOMPARE(list->parentWidget(), w->Pnl_Parent);
        QVERIFY(list->isVisible());
        QVERIFY(!list->TBtn_Close->isVisible());
        QCOMPARE(list->state().ownerFilter, QStringLiteral(" (performer='o''neil') "));
        QCOMPARE(list->TableName, QStringLiteral("tlsalebusin"));
        QCOMPARE(list->ModuleCode, 6108);
        QCOMPARE(list->BaseModuleCode, 6019);
        QCOMPARE(list->SortTypeId, 6261);
        QCOMPARE(list->IconIndex, 95);
        // His one record, listed by the window itself (on the test's day).
        list->today = [] { return Today; };
        list->ReloadList();
        QCOMPARE(list->gridModel().rowCount() + list->LV_Main->topLevelItemCount(), 1);
        // Not a tab or an open module of its own.
        QCOMPARE(c.dm().openModules().count(), 0);

        QTest::mouseClick(w->Image5, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(w->page(), int(Calendar::DayPage));
        QVERIFY(w->Pnl_Left->isVisible());
        w->showPage(Calendar::ListPage);
        QCOMPARE(w->embeddedList(), list);
        QCOMPARE(w->Pnl_Parent->findChildren<TFmMyFormModal_f2*>().size(), 1);
        QPointer<QWidget> gone = list;
        w.reset();
        QVERIFY(gone.isNull());
    }

    void openingThroughTheDispatcher() {
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        TDM& dm = c.dm();
        dm.windows().letLaterReplace();
        reminders::registerWindows(dm.windows());
        dm.LoggedIn = true;
        testkit::TabHost tabs;
        dm.setMainWindow(&tabs);
        auto open = [&dm](int code, int parent = 0) {
            dm.OpenModule(parent, dm.CurrentUserId, dm.CurrentUserName, code, -1, QString(), QString(), 0, 0,
                          1, 1);
        };
        open(6019);
        auto* all = qobject_cast<Calendar*>(tabs.shown);
        QVERIFY(all);
        QCOMPARE(all->ModuleCode, 6019);
        open(6108, -100);
        auto* own = qobject_cast<Calendar*>(tabs.shown);
        QVERIFY(own && own != all);
        QCOMPARE(own->ModuleCode, 6108);
        QVERIFY(own->Chb_NotEnd->isChecked());
        QCOMPARE(shown(*own), QStringList{"9"});
        QVERIFY(!all->Chb_NotEnd->isChecked());
        QCOMPARE(tabs.tabs.size(), 2);
        QCOMPARE(tabs.current, 1);
        open(6019);
        QCOMPARE(tabs.current, 0);
        QCOMPARE(tabs.tabs.size(), 2);
        QCOMPARE(dm.openModules().count(), 2);
        QCOMPARE(c.recorder.ids(), QStringList());
        // Closing one takes its own tab, whichever is in front.
        delete own;
        QCOMPARE(tabs.tabs.size(), 1);
        QCOMPARE(dm.openModules().count(), 1);
        delete all;
        QCOMPARE(dm.openModules().count(), 0);
        dm.setMainWindow(nullptr);
    }

    void aFailingLoadShowsNothingAndTheWindowGoesOn() {
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        auto w = openCalendar(c.dm(), 6108);
        showDay(*w, Calendar::WeekPage, QDate(2026, 3, 14));
        c.server.sql(QStringLiteral("ALTER TABLE tlsalebusin RENAME TO tlsalebusinAway"));
        w->btnRefreshClick();
        w->showPage(Calendar::MonthPage);
        w->showPage(Calendar::DayPage);
        QCOMPARE(c.recorder.ids(), QStringList());
        c.server.sql(QStringLiteral("ALTER TABLE tlsalebusinAway RENAME TO tlsalebusin"));
        w->btnRefreshClick();
        QCOMPARE(shown(*w), (QStringList{"7", "9"}));
    }

    void weekGridDrawing() {
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        auto w = openCalendar(c.dm(), 6108);
        showDay(*w, Calendar::WeekPage, QDate(2026, 3, 14));
        // Heights: three entries with the ended mark, one word, two words, none.
        QCOMPARE(w->sgWeek->rowHeight(weekRowOfHour(15)), 40);
        QCOMPARE(w->sgWeek->rowHeight(weekRowOfHour(17)), 60);
        QCOMPARE(w->sgWeek->rowHeight(weekRowOfHour(12)), 30);
        QCOMPARE(w->sgWeek->rowHeight(0), 50);
        const int hour9 = weekRowOfHour(9);
        w->sgWeek->scrollToTop();
        QImage image = grabViewport(*w->sgWeek);
        const QRect cell = w->sgWeek->visualRect(w->sgWeek->model()->index(hour9, 3));
        const auto band = [&cell](int k) {
            return QRect(cell.left(), cell.top() + 20 * k, cell.width(), 20);
        };
        QVERIFY(countColour(image, band(0), EntryFill) > 100);
        QCOMPARE(countColour(image, band(1), EntryFill), 0);
        QVERIFY(countColour(image, band(1), EndedFill) > 100);
        QVERIFY(countColour(image, band(2), EntryFill) > 100);
        QCOMPARE(countColour(image, band(3), EntryFill) + countColour(image, band(3), EndedFill), 0);

        // Today's column is tinted on odd rows only.
        showDay(*w, Calendar::WeekPage, Today);
        w->sgWeek->scrollToTop();
        image = grabViewport(*w->sgWeek);
        const int todayColumn = weekColumnOfDate(Today);
        const auto area = [&w](int row, int column) {
            return w->sgWeek->visualRect(w->sgWeek->model()->index(row, column)).adjusted(2, 2, -2, -2);
        };
        QVERIFY(countColour(image, area(3, todayColumn), TodayTint) > 100);
        QCOMPARE(countColour(image, area(4, todayColumn), TodayTint), 0);
        QCOMPARE(countColour(image, area(3, todayColumn + 1), TodayTint), 0);
    }

    void monthAndDayDrawing() {
        contactfixture::Contacts c(QStringLiteral("wang"), 4);
        QVERIFY2(c.started, qPrintable(c.server.error()));
        auto quiet = openCalendar(c.dm(), 6108);
        quiet->showPage(Calendar::MonthPage);
        const auto cell = monthGridCell(FillMonthGrid(2026, 3), Today);
        const int row = cell.first;
        const int column = cell.second;
        const auto todayCell = [row, column](Calendar& w) {
            const QImage image = grabViewport(*w.sgMonth);
            return countColour(image, w.sgMonth->visualRect(w.sgMonth->model()->index(row, column)),
                               TodayTint);
        };
        QCOMPARE(todayCell(*quiet), 0);
        c.dm().CurrentUserName = QStringLiteral("zhang");
        auto busy = openCalendar(c.dm(), 6108);
        busy->showPage(Calendar::MonthPage);
        QVERIFY(todayCell(*busy) > 100);

        // The day list's band: $69CCFF for records in progress only.
        busy->showPage(Calendar::DayPage);
        busy->lbDays->clearSelection();
        busy->lbDays->setCurrentRow(-1);
        QApplication::processEvents();
        const QImage image = grabViewport(*busy->lbDays);
        const auto band = [&busy](int i) {
            const QRect r = busy->lbDays->visualItemRect(busy->lbDays->item(i));
            return QRect(r.left() + 3, r.top() + 3, r.width() - 6, 17);
        };
        QCOMPARE(shown(*busy), (QStringList{"7", "9"}));
        QCOMPARE(countColour(image, band(0), EntryFill), 0);
        QVERIFY(countColour(image, band(0), QColor(0xC0, 0xC0, 0xC0)) > 100);
        QVERIFY(countColour(image, band(1), EntryFill) > 100);
        QCOMPARE(contactpaint::dayItemBand(QStringLiteral("x [进行中]"), true), QColor(0xB3, 0xD3, 0xFF));
    }

    void viewStripDrawsItsThirtyFiveRows() {
        QImage strip(229, 40, QImage::Format_RGB32);
        FlatPainting::drawTabStrip(strip, QStringLiteral("当天安排;周视图;月视图;列表查询"), 2, QFont(),
                                   FlatPainting::tallTabStrip());
        // The active tab (114..170): row 24 is the darkest, 34 back to row 15's shade, 35 white.
        QCOMPARE(strip.pixelColor(118, 24), FlatPainting::tabLineColour(24));
        QCOMPARE(strip.pixelColor(118, 34), FlatPainting::tabLineColour(15));
        QCOMPARE(strip.pixelColor(115, 30), FlatPainting::tabEdgeColour(19));
        QCOMPARE(strip.pixelColor(118, 35), QColor(Qt::white));
        QCOMPARE(strip.pixelColor(57, 38), FlatPainting::storedColour(0xCBCBCB));
    }
};

ORDIX_TEST(TestTfmBusinessCalendar)
#include "test_tfmbusinesscalendar.moc"
