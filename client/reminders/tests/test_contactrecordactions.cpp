// The contact schedule's actions on records, offscreen against a real server (today is Monday
// 2026-03-16 at 10:00): the salesperson filter and the client-wide pick it leaves, the revisit
// list and its new record, new, open and delete with the contact-record form driven through the
// record opener, the hit tests behind the pop-up menu, and the drag moves.
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "calendargrid.h"
#include "contactpainting.h"
#include "contactschedule.h"
#include "contactschedulefixture.h"
#include "customers.h"
#include "jetdate.h"
#include "journalfixture.h"
#include "pickers/tfrmsellogins.h"
#include "record/fieldspec.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "tfmbusinesscalendar.h"
#include "tfmedittlsalebusin.h"
#include "tfmutlsalejournal.h"

using contactfixture::Today;
using reminders::TFmBusinessCalendar;

namespace contactactions {

const QDateTime Now(Today, QTime(10, 0));
const QString NoRights = QString(41, u'0');

// The rights string with positions 11 to 13 withheld.
QString withoutRecordRights() {
    QString r = contactfixture::AllRights;
    for (int position : {11, 12, 13}) r[position - 1] = u'0';
    return r;
}

std::unique_ptr<TFmBusinessCalendar> open(TDM& dm, int code) {
    ModuleContext c;
    c.moduleCode = c.viewCode = code;
    c.baseCode = c.tableCode = 6019;
    auto w = std::make_unique<TFmBusinessCalendar>(dm, c);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->resize(1100, 800);
    w->show();
    return w;
}

QStringList dayIds(const TFmBusinessCalendar& w) {
    QStringList ids;
    for (int i = 0; i < w.lbDays->count(); ++i) ids << w.lbDays->item(i)->data(Qt::UserRole).toString();
    return ids;
}

QStringList revisitIds(const TFmBusinessCalendar& w) {
    QStringList ids;
    for (int i = 0; i < w.lvTask->topLevelItemCount(); ++i)
        ids << w.lvTask->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return ids;
}

void selectDayItem(TFmBusinessCalendar& w, qint64 id) {
    for (int i = 0; i < w.lbDays->count(); ++i)
        if (w.lbDays->item(i)->data(Qt::UserRole).toLongLong() == id) w.lbDays->setCurrentRow(i);
}

QListWidgetItem* dayItem(const TFmBusinessCalendar& w, qint64 id) {
    for (int i = 0; i < w.lbDays->count(); ++i)
        if (w.lbDays->item(i)->data(Qt::UserRole).toLongLong() == id) return w.lbDays->item(i);
    return nullptr;
}

// The week grid's mouse on a cell, `band` entry lines below its top (-1: the cell's centre).
void mouseOnWeekCell(TFmBusinessCalendar& w, int row, int column, int band = -1) {
    w.sgWeek->scrollToTop();
    const QRect r = w.sgWeek->visualRect(w.sgWeek->model()->index(row, column));
    w.MouseX = r.center().x();
    w.MouseY = band < 0 ? r.center().y() : r.top() + band * reminders::EntryBand + 5;
}

QDateTime stored(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return jetdate::toDateTime(v.toDouble());
}

// Answers the user pickers in turn ("-" cancels) and notes each one's mode and group.
struct Picks {
    QStringList answers;
    QStringList asked;
    void install(TDM& dm) {
        dm.dmNormal().runPicker = [this](QDialog& d) {
            auto& picker = static_cast<TfrmSelLogins&>(d);
            asked << QStringLiteral("%1:%2").arg(picker.MaxChoices).arg(picker.GroupNo);
            const QString answer = answers.isEmpty() ? QStringLiteral("-") : answers.takeFirst();
            if (answer == u"-") return int(QDialog::Rejected);
            picker.ChosenNames = answer;
            return int(QDialog::Accepted);
        };
    }
};

// The contact-record form as the opener runs it: what it was opened with and its start; saved
// with a subject when asked.
struct FormRuns {
    struct Run {
        qint64 record = -1;
        qint64 customer = -1;
        int view = 0;
        QDateTime start;
        bool saved = false;
    };
    QList<Run> runs;
    bool save = false;
    void install(TDM& dm) {
        dm.windows().letLaterReplace();
        customers::registerWindows(dm.windows());
        dm.recordOpener().runForm = [this](RecordForm& form) {
            auto& f = static_cast<TFmEdittlsalebusin&>(form);
            f.closeStepMs = 0;
            f.show();
            Run run{f.open().RecordId, f.link(6061), f.ViewCode(), f.start()};
            if (save) {
                f.setValue(u"sName", QStringLiteral("新的拜访"));
                run.saved = f.Save();
            }
            f.close();
            runs << run;
        };
    }
};

}  // namespace contactactions

using namespace contactactions;

class TestContactRecordActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void salespersonFilter_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("rememberedAfter");
        const QString supervisor = QStringLiteral("销售主管");
        // Today's records: 8 o'neil, 6 "zhang,Li", 4 Li, 5 Li (category 02), 7 and 9 zhang; the
        // group is granted category 01 of 6019.
        QTest::newRow("two salespersons remembered start the all-records view")
            << "zhang"
            << "" << 6019 << "Li,o'neil" << QStringList() << QStringList() << QStringList{"8", "4"}
            << "[Li,o'neil]\n的联系记录" << true << "Li,o'neil";
        QTest::newRow("a salesperson of the granted category only")
            << "zhang"
            << "" << 6019 << "" << QStringList{"Li"} << QStringList{"1:-100"} << QStringList{"4"}
            << "[Li]\n的联系记录" << true << "Li";
        QTest::newRow("a quote in the name")
            << "zhang"
            << "" << 6019 << "" << QStringList{"o'neil"} << QStringList{"1:-100"} << QStringList{"8"}
            << "[o'neil]\n的联系记录" << true << "o'neil";
        QTest::newRow("a cancelled pick restores the category")
            << "zhang"
            << "" << 6019 << "" << QStringList{"-"} << QStringList{"1:-100"}
            << QStringList{"8", "6", "4", "7", "9"} << "所有人员" << false << "";
        QTest::newRow("supervisor unticks and picks nobody: his own name")
            << "zhang" << supervisor << 6108 << "" << QStringList{"-"} << QStringList{"0:5"}
            << QStringList{"7", "9"} << "[zhang]\n的联系记录" << true << "";
        QTest::newRow("supervisor picks two of his group, every category")
            << "zhang" << supervisor << 6108 << "" << QStringList{"Li,o'neil"} << QStringList{"0:5"}
            << QStringList{"8", "4", "5"} << "[Li,o'neil]\n的联系记录" << true << "Li,o'neil";
    }
    void salespersonFilter() {
        QFETCH(QString, user);
        QFETCH(QString, title);
        QFETCH(int, code);
        QFETCH(QString, remembered);
        QFETCH(QStringList, answers);
        contactfixture::Contacts c(user);
        QVERIFY2(c.started, qPrintable(c.server.error()));
        c.dm().CurrentUser.title = title;
        c.dm().CurrentUser.groupName = QStringLiteral("销售部");
        c.dm().ListFilterUserName = remembered;
        Picks picks{answers, {}};
        picks.install(c.dm());
        auto w = open(c.dm(), code);
        QVERIFY(w->Pnl_LeftTop2->isVisibleTo(w.get()));
        if (!answers.isEmpty()) w->Chb_ExtraGL->click();
        QTEST(picks.asked, "asked");
        QTEST(dayIds(*w), "ids");
        QTEST(w->Lbl_LeftTop_GL_Emsale->text(), "label");
        QTEST(w->Chb_ExtraGL->isChecked(), "ticked");
        QCOMPARE(w->Pnl_LeftTop2->height(), w->Chb_ExtraGL->isChecked() ? 76 : 18);
        QTEST(c.dm().ListFilterUserName, "rememberedAfter");
        if (code == 6019 && !w->Chb_ExtraGL->isChecked()) {
            QCOMPARE(w->RecordFilter, w->CategoryFilter);
            QCOMPARE(w->Chb_ExtraGL->text(), QStringLiteral("按业务员过滤"));
        }
        QCOMPARE(c.recorder.ids(), QStringList());
    }

    // The pick is the client's: the next all-records calendar and the journal start with it.
    void thePickStartsTheNextWindows() {
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        Picks picks{{QStringLiteral("Li")}, {}};
        picks.install(c.dm());
        auto first = open(c.dm(), 6019);
        first->Chb_ExtraGL->click();
        QCOMPARE(c.dm().ListFilterUserName, QStringLiteral("Li"));
        auto next = open(c.dm(), 6019);
        QVERIFY(next->Chb_ExtraGL->isChecked());
        QCOMPARE(next->Chb_ExtraGL->text(), QStringLiteral("按[Li]过滤"));
        QCOMPARE(dayIds(*next), QStringList{"4"});
        auto journal = journalfixture::openJournal(c.dm(), reminders::journal::BaseCode);
        QVERIFY(journal->Chb_ExtraGL->isChecked());
        QCOMPARE(picks.asked.size(), 1);
    }

    void revisitList() {
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        const auto day = [](QDate d) { return QString::number(jetdate::fromDate(d)); };
        // Due today: 11 (Li, last contact ten days ago), 12 (zhang, never), 15 (o'neil, day 0);
        // not: 13 (last contact today), 14 (due tomorrow).
        c.server.sql(
            QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sMainlm, sResponPeople, dReserve1, "
                           "dReserve2) VALUES (11, '东方食品', '王经理', 'Li', %1, %2), "
                           "(12, '华信', '赵主任', 'zhang', %1, NULL), (13, '广源', '钱总', 'Li', %1, %3), "
                           "(14, '明天', '孙总', 'Li', %4, NULL), (15, '引号', '周总', 'o''neil', %1, 0)")
                .arg(QString::number(jetdate::fromDateTime(QDateTime(Today, QTime(9, 0))), 'f', 6),
                     day(Today.addDays(-10)), day(Today), day(Today.addDays(1))));
        auto own = open(c.dm(), 6108);
        QCOMPARE(own->Lbl_Task->text(), QStringLiteral("当天安排待回访客户"));
        QCOMPARE(revisitIds(*own), QStringList{"12"});
        QCOMPARE(own->lvTask->topLevelItem(0)->text(0), QStringLiteral("赵主任"));
        QCOMPARE(own->lvTask->topLevelItem(0)->text(1), QStringLiteral("华信"));
        auto team = open(c.dm(), 6019);
        QCOMPARE(revisitIds(*team), (QStringList{"11", "12", "15"}));
        c.dm().ListFilterUserName = QStringLiteral("Li,o'neil");
        team->btnRefreshClick();
        QCOMPARE(revisitIds(*team), (QStringList{"11", "15"}));
        team->SBtn_CalView_Prev->click();
        QCOMPARE(revisitIds(*team), QStringList());
        team->btnToday->click();

        // The action: a new record for that customer, opened under the calendar's code; no reload.
        FormRuns forms;
        forms.install(c.dm());
        QTreeWidgetItem* chosen = team->lvTask->topLevelItem(0);
        team->lvTask->setCurrentItem(chosen);
        team->PmN_LVlistTask_SaleChance->trigger();
        QCOMPARE(forms.runs.size(), 1);
        QCOMPARE(forms.runs[0].record, qint64(0));
        QCOMPARE(forms.runs[0].customer, qint64(11));
        QCOMPARE(forms.runs[0].view, 6019);
        QCOMPARE(team->lvTask->currentItem(), chosen);

        // A failing revisit list says so; the calendar goes on.
        c.recorder.clear();
        c.server.sql(QStringLiteral("ALTER TABLE tlcustomercom RENAME TO tlcustomercomAway"));
        team->btnRefreshClick();
        QCOMPARE(c.recorder.entries().size(), 1);
        QCOMPARE(c.recorder.entries()[0].kind, ui::MessageKind::Error);
        QCOMPARE(revisitIds(*team), QStringList());
        QVERIFY(team->lbDays->count() > 0);
        c.server.sql(QStringLiteral("ALTER TABLE tlcustomercomAway RENAME TO tlcustomercom"));
        team->btnRefreshClick();
        QCOMPARE(revisitIds(*team), (QStringList{"11", "15"}));
    }

    // The start a new record gets on each page; the form is cancelled, then saved.
    void newRecordPresets() {
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        FormRuns forms;
        forms.install(c.dm());
        auto w = open(c.dm(), 6108);
        w->SBtn_CalView_Next->click();
        w->btnNew->click();
        w->showPage(TFmBusinessCalendar::WeekPage);
        w->edtYear->setText(QStringLiteral("2026"));
        w->cbMonth->setCurrentIndex(2);
        w->sgCanl->setCurrentCell(2, 2);  // the week of 2026-03-08
        mouseOnWeekCell(*w, reminders::weekRowOfHour(14), 3);
        w->btnNewClick();
        mouseOnWeekCell(*w, 0, 0);
        w->btnNewClick();
        QCOMPARE(w->sgWeek->currentRow(), 1);
        QCOMPARE(w->sgWeek->currentColumn(), 1);
        w->MouseX = w->MouseY = 5000;
        w->btnNewClick();
        w->showPage(TFmBusinessCalendar::MonthPage);
        w->sgCanl->setCurrentCell(3, 5);
        w->btnNewClick();
        QList<QDateTime> starts;
        for (const FormRuns::Run& run : forms.runs) {
            QCOMPARE(run.record, qint64(0));
            QCOMPARE(run.view, 6108);
            starts << run.start;
        }
        QCOMPARE(starts, (QList<QDateTime>{QDateTime(Today.addDays(1), QTime(10, 0)),
                                           QDateTime(QDate(2026, 3, 10), QTime(14, 0)),
                                           QDateTime(QDate(2026, 3, 8), QTime(8, 0)), Now,
                                           QDateTime(QDate(2026, 3, 20), QTime(10, 0))}));

        // Saved: the day page reads again and shows it. (The fixture's records took the first ids.)
        c.server.sql(QStringLiteral("UPDATE TllMyTable_f SET iValue=100 WHERE iSerNo=6019"));
        w->showPage(TFmBusinessCalendar::DayPage);
        const QStringList before = dayIds(*w);
        forms.save = true;
        w->btnNewClick();
        QVERIFY2(forms.runs.last().saved, qPrintable(c.recorder.ids().join(u',')));
        QCOMPARE(dayIds(*w).size(), before.size() + 1);
        QCOMPARE(c.recorder.ids(), QStringList());
    }

    // Without positions 11, 12 and 13 nothing opens, moves or goes, in the view's own words.
    void refusalsWithoutRights_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("own view") << 6108 << "[我的联系记录]";
        QTest::newRow("all records") << 6019 << "[所有联系记录]";
    }
    void refusalsWithoutRights() {
        QFETCH(int, code);
        QFETCH(QString, name);
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        c.dm().ModuleRightsList = {withoutRecordRights(), withoutRecordRights()};
        FormRuns forms;
        forms.install(c.dm());
        int notices = 0;
        auto w = open(c.dm(), code);
        w->showDeleteNotice = [&notices] { ++notices; };
        selectDayItem(*w, 9);
        w->btnNewClick();
        w->mnuDelClick();
        w->PMN_delete_okClick();
        w->btn_EndBusDrop();
        w->btn_After1dayDrop();
        w->LV_TodayTimeDrop(w->LV_TodayTime->visualItemRect(w->LV_TodayTime->item(9)).center());
        QCOMPARE(c.recorder.ids(),
                 (QStringList{"contacts.noAddRight", "contacts.noDeleteRight", "contacts.noDeleteRight",
                              "contacts.noEditRight", "contacts.noEditRight", "contacts.noEditRight"}));
        for (const auto& e : c.recorder.entries()) QVERIFY2(e.text.contains(name), qPrintable(e.text));
        QVERIFY(forms.runs.isEmpty());
        QCOMPARE(notices, 0);
        const Dataset row =
            c.server.sql(QStringLiteral("SELECT sHabitus, dBegDate FROM tlsalebusin WHERE iID=9"));
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("进行中"));
        QCOMPARE(stored(row.value(0, 1)), QDateTime(Today, QTime(23, 59, 30)));
    }

    // Opening by the day list, the week and month hit tests, and the pop-up menu that follows them.
    void openingAndHitTests() {
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        FormRuns forms;
        forms.install(c.dm());
        auto w = open(c.dm(), 6108);
        w->pmMainPopup();
        QVERIFY(!w->mnuModify->isEnabled());
        QVERIFY(!w->mnuDel->isEnabled());
        selectDayItem(*w, 7);
        w->pmMainPopup();
        QVERIFY(w->mnuModify->isEnabled() && w->mnuDel->isEnabled());
        w->mnuModify->trigger();

        // Tuesday 9:00 of the week of 2026-03-08 holds 10, 11 and 12 in its three bands.
        w->showPage(TFmBusinessCalendar::WeekPage);
        w->cbMonth->setCurrentIndex(2);
        w->sgCanl->setCurrentCell(2, 2);
        const int nine = reminders::weekRowOfHour(9);
        mouseOnWeekCell(*w, nine, 3, 1);
        QCOMPARE(w->WeekEntryAt(), QStringLiteral("11"));
        w->pmMainPopup();
        QVERIFY(w->mnuModify->isEnabled());
        w->mnuDetailClick();
        mouseOnWeekCell(*w, nine, 3, 3);
        QCOMPARE(w->WeekEntryAt(), QString());
        w->pmMainPopup();
        QVERIFY(!w->mnuModify->isEnabled());
        mouseOnWeekCell(*w, nine, 0);
        QCOMPARE(w->WeekEntryAt(), QString());
        // Double clicks: an entry opens, an empty day cell makes a new record, the hours do nothing.
        const auto doubleClick = [&w](int row, int column, int band) {
            mouseOnWeekCell(*w, row, column, band);
            QTest::mouseDClick(w->sgWeek->viewport(), Qt::LeftButton, {}, QPoint(w->MouseX, w->MouseY));
        };
        doubleClick(nine, 3, 2);
        doubleClick(reminders::weekRowOfHour(12), 3, 0);
        doubleClick(nine, 0, 0);

        // The month cell of 2026-03-10: the day band, then 10, 11, 12.
        w->showPage(TFmBusinessCalendar::MonthPage);
        const QRect cell = w->sgMonth->visualRect(w->sgMonth->model()->index(2, 2));
        w->MouseX = cell.center().x();
        w->MouseY = cell.top() + 5;
        QCOMPARE(w->MonthEntryAt(), QString());
        w->MouseY = cell.top() + reminders::MonthDayBand + reminders::EntryBand + 5;
        QCOMPARE(w->MonthEntryAt(), QStringLiteral("9|11"));
        w->mnuDetailClick();

        QList<qint64> records;
        for (const FormRuns::Run& run : forms.runs) {
            records << run.record;
            QCOMPARE(run.view, 6108);
        }
        QCOMPARE(records, (QList<qint64>{7, 11, 12, 0, 11}));
        QCOMPARE(forms.runs[3].start, QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    }

    void deleting() {
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        int notices = 0;
        auto w = open(c.dm(), 6108);
        w->showDeleteNotice = [&notices] { ++notices; };
        const auto exists = [&c](int id) {
            return c.server.sql(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin WHERE iID=%1").arg(id))
                       .value(0, 0)
                       .toInt() == 1;
        };
        w->PMN_delete_okClick();
        QCOMPARE(c.recorder.lastId(), QStringLiteral("contacts.pickToDelete"));

        // The tool button's menu asks nothing.
        c.recorder.clear();
        selectDayItem(*w, 7);
        w->PMN_delete_okClick();
        QCOMPARE(c.recorder.ids(), QStringList());
        QVERIFY(!exists(7));
        QCOMPARE(dayIds(*w), QStringList{"9"});
        QCOMPARE(notices, 1);

        // The pop-up menu asks; No keeps the record.
        selectDayItem(*w, 9);
        c.recorder.queueAnswers({false});
        w->mnuDel->trigger();
        QCOMPARE(c.recorder.ids(), QStringList{"contacts.confirmDelete"});
        QVERIFY(exists(9));
        QCOMPARE(notices, 1);

        // A failed delete says so and still shows the deletion window and reloads (which fails too).
        c.server.sql(QStringLiteral("ALTER TABLE tlsalebusin RENAME TO tlsalebusinAway"));
        c.recorder.clear();
        selectDayItem(*w, 9);
        w->mnuDelClick();
        QCOMPARE(c.recorder.ids(), (QStringList{"contacts.confirmDelete", "contacts.deleteFailed"}));
        QCOMPARE(notices, 2);
        QCOMPARE(dayIds(*w), QStringList());
        c.server.sql(QStringLiteral("ALTER TABLE tlsalebusinAway RENAME TO tlsalebusin"));
        QVERIFY(exists(9));
    }

    void dragMoves_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("messages");
        const QDateTime at143520(Today, QTime(14, 35, 20));
        QTest::newRow("dropped on 09: the same day at 09:35:20")
            << qint64(20) << "hour" << 9 << QDateTime(Today, QTime(9, 35, 20)) << "进行中" << QStringList();
        QTest::newRow("an ended record postponed stays ended")
            << qint64(7) << "postpone" << 0 << QDateTime(Today.addDays(1), QTime(14, 0)) << "已结束"
            << QStringList{"contacts.postponed"};
        QTest::newRow("ended") << qint64(20) << "end" << 0 << at143520 << "已结束" << QStringList();
        QTest::newRow("beside the hour items")
            << qint64(20) << "beside" << 0 << at143520 << "进行中" << QStringList{"contacts.pickHour"};
    }
    void dragMoves() {
        QFETCH(qint64, id);
        QFETCH(QString, target);
        QFETCH(int, hour);
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        c.server.sql(contactfixture::contactRow(20, "01", QStringLiteral("zhang"),
                                                QDateTime(Today, QTime(14, 35, 20)),
                                                QStringLiteral("午后拜访"), "进行中"));
        auto w = open(c.dm(), 6108);
        QVERIFY(w->acceptsDragFrom(w->lbDays));
        QVERIFY(!w->acceptsDragFrom(w->lvTask));
        selectDayItem(*w, id);
        if (target == u"hour") {
            w->LV_TodayTimeDrop(w->LV_TodayTime->visualItemRect(w->LV_TodayTime->item(hour)).center());
        } else if (target == u"postpone") {
            w->btn_After1dayDrop();
        } else if (target == u"end") {
            w->btn_EndBusDrop();
        } else {
            const QPoint beside(5, w->LV_TodayTime->viewport()->height() - 2);
            QVERIFY(!w->LV_TodayTime->itemAt(beside));
            w->LV_TodayTimeDrop(beside);
        }
        QTEST(c.recorder.ids(), "messages");
        const Dataset row = c.server.sql(
            QStringLiteral("SELECT dBegDate, ddate, sHabitus, dEndDate FROM tlsalebusin WHERE iID=%1")
                .arg(id));
        QFETCH(QDateTime, start);
        QCOMPARE(stored(row.value(0, 0)), start);
        QCOMPARE(stored(row.value(0, 1)).date(), start.date());
        QTEST(row.value(0, 2).toString(), "status");
        if (target == u"end") {
            QCOMPARE(stored(row.value(0, 3)), Now);
            // The day list draws it ended; "仅显示进行中" hides it.
            QListWidgetItem* item = dayItem(*w, id);
            QVERIFY(item);
            QCOMPARE(reminders::contactpaint::dayItemPicture(item->text()), 128);
            w->Chb_NotEnd->click();
            QVERIFY(!dayItem(*w, id));
        }
    }

    // Only the day list is a source; a drag from elsewhere is refused at the door.
    void dropTargetsRefuseOtherSources() {
        contactfixture::Contacts c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        auto w = open(c.dm(), 6108);
        QMimeData data;
        data.setText(QStringLiteral("9"));
        for (QWidget* target : {static_cast<QWidget*>(w->btn_EndBus), static_cast<QWidget*>(w->btn_After1day),
                                w->LV_TodayTime->viewport()}) {
            QDragEnterEvent enter(QPoint(2, 2), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            QVERIFY(!enter.isAccepted());
        }
    }
};

ORDIX_TEST(TestContactRecordActions)
#include "test_contactrecordactions.moc"
