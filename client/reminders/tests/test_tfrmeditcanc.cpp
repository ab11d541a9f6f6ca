// The schedule entry editor against a real server: the save checks, what a save stores (days,
// hours, the reminder moment, participants, what an edit keeps), saves that fail midway, and the
// schedule window opening it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "calendarentryrecord.h"
#include "calendarfixture.h"
#include "calendargrid.h"
#include "dm/tdmnormal.h"
#include "pickers/tfrmsellogins.h"
#include "query/tclientquery.h"
#include "testregistry.h"
#include "tfrmcalendar.h"
#include "tfrmeditcanc.h"

using namespace reminders;
using calendarfixture::Today;

namespace {

const QDate EditTuesday(2026, 3, 10);

QDateTime storedMoment(calendarfixture::Calendar& c, qint64 id, QStringView column) {
    TClientQuery q(c.dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT * FROM tCanc WHERE sID=:a");
    q.param(u"a") = id;
    q.Open();
    return q.Eof() ? QDateTime() : q.field(column).asDateTime();
}

QStringList participantsOf(calendarfixture::Calendar& c, qint64 id) {
    QStringList names;
    const auto rows =
        c.server.sql(QStringLiteral("SELECT sUser FROM tCancUsers WHERE sID=%1 ORDER BY sUser").arg(id));
    for (int r = 0; r < rows.rowCount(); ++r) names << rows.value(r, 0).toString();
    return names;
}

qint64 idOfSubject(calendarfixture::Calendar& c, const QString& subject) {
    const auto rows = c.server.sql(QStringLiteral("SELECT sID FROM tCanc WHERE sHint='%1'").arg(subject));
    return rows.rowCount() ? rows.value(0, 0).toLongLong() : 0;
}

CalendarEntryOpen newEntryOn(QDate day) {
    CalendarEntryOpen open;
    open.start = QDateTime(day, QTime(0, 0));
    return open;
}

CalendarEntryOpen editEntry(qint64 id) {
    CalendarEntryOpen open;
    open.isNew = false;
    open.id = id;
    return open;
}

}  // namespace

class TestTfrmEditCanc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each refusal shows its text, keeps the dialog open and writes nothing; a last day equal to
    // the first is a valid arrangement.
    void saveChecksRefuseInOrder_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("participants");
        QTest::addColumn<int>("lastDayShift");  // -99: single day
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty subject, nobody either") << "   "
                                                      << "" << -99 << "calendar.needSubject";
        QTest::newRow("semicolon") << "会议;A"
                                   << "zhang" << -99 << "calendar.subjectSeparator";
        QTest::newRow("grave accent") << "会议`A"
                                      << "zhang" << -99 << "calendar.subjectSeparator";
        QTest::newRow("no participant") << "会议"
                                        << "" << -99 << "calendar.needParticipant";
        QTest::newRow("last day before the first") << "会议"
                                                   << "zhang" << -1 << "calendar.lastBeforeFirst";
        QTest::newRow("last day the first, accepted") << "会议"
                                                      << "zhang" << 0 << "";
    }
    void saveChecksRefuseInOrder() {
        QFETCH(QString, subject);
        QFETCH(QString, participants);
        QFETCH(int, lastDayShift);
        QFETCH(QString, refusal);
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        const qint64 before = c.count(QStringLiteral("tCanc"), QStringLiteral("1=1"));
        TfrmEditCanc d(c.dm(), newEntryOn(EditTuesday));
        QVERIFY(d.FormShow());
        d.edtTitle->setCurrentText(subject);
        d.edtExecer->setText(participants);
        if (lastDayShift != -99) {
            d.rbMulti->click();
            d.dtpTime->setDate(EditTuesday.addDays(lastDayShift));
        }
        QCOMPARE(d.btnOKClick(), refusal.isEmpty());
        if (refusal.isEmpty()) {
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(c.count(QStringLiteral("tCanc"), QStringLiteral("1=1")), before + 1);
            QCOMPARE(c.recorder.ids(), QStringList());
            return;
        }
        QCOMPARE(c.recorder.ids(), QStringList{refusal});
        QCOMPARE(c.recorder.entries().last().caption, QStringLiteral("提示"));
        QCOMPARE(d.result(), int(QDialog::Rejected));  // still open: never accepted
        QCOMPARE(c.count(QStringLiteral("tCanc"), QStringLiteral("1=1")), before);
    }

    // From the week view's Tuesday 14:00 row: that Tuesday at 14:00; the reminder moment is the
    // moment itself for lead code 0. From the day view: today at the editor's 10:00.
    void newEntriesTakeTheOpenersDayAndHour() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        ModuleContext context;
        TfrmCalendar w(c.dm(), context);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QList<CalendarEntryOpen> opened;
        w.openEntryEditor = [&](const CalendarEntryOpen& open) {
            opened << open;
            return false;
        };
        w.resize(1100, 800);
        w.show();
        w.showPage(TfrmCalendar::WeekPage);
        const auto [row, column] = monthGridCell(FillMonthGrid(2026, 3), EditTuesday);
        w.sgCanl->setCurrentCell(row, column);
        w.sgCanlSelectCell(row, column);
        const QRect cell =
            w.sgWeek->visualRect(w.sgWeek->model()->index(weekRowOfHour(14), weekColumnOfDate(EditTuesday)));
        QTest::mouseDClick(w.sgWeek->viewport(), Qt::LeftButton, {}, cell.center());
        w.showPage(TfrmCalendar::DayPage);
        w.btnNewClick();
        QCOMPARE(opened.size(), 2);

        const QList<std::pair<QString, QDateTime>> expected{
            {QStringLiteral("周二下午"), QDateTime(EditTuesday, QTime(14, 0))},
            {QStringLiteral("今天"), QDateTime(Today, QTime(10, 0))}};
        for (int i = 0; i < 2; ++i) {
            TfrmEditCanc d(c.dm(), opened.at(i));
            QVERIFY(d.FormShow());
            QCOMPARE(d.windowTitle(), QStringLiteral("新建日程安排"));
            QCOMPARE(d.lblCreater->text(), QStringLiteral("zhang"));
            d.edtTitle->setCurrentText(expected.at(i).first);
            QVERIFY(d.btnOKClick());
            const qint64 id = idOfSubject(c, expected.at(i).first);
            QVERIFY(id > 0);
            QCOMPARE(storedMoment(c, id, u"dtExec"), expected.at(i).second);
            QCOMPARE(storedMoment(c, id, u"dtAlert"), expected.at(i).second);
            QCOMPARE(storedMoment(c, id, u"dtTo").date(), expected.at(i).second.date());
            QCOMPARE(participantsOf(c, id), QStringList{"zhang"});
        }
        QCOMPARE(c.recorder.ids(), QStringList());
    }

    // The day count and the last day follow each other; an arrangement stores its first and last
    // day and its category.
    void dayCountAndLastDayFollowEachOther() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        TfrmEditCanc d(c.dm(), newEntryOn(QDate(2026, 1, 30)));
        QVERIFY(d.FormShow());
        QVERIFY(d.seDays->isHidden());
        d.rbMulti->click();
        QVERIFY(!d.seDays->isHidden() && !d.cbType->isHidden());
        QCOMPARE(d.cbType->count(), 16);
        d.seDays->setValue(3);
        QCOMPARE(d.dtpTime->date(), QDate(2026, 2, 1));
        d.dtpTime->setDate(QDate(2026, 2, 5));
        QCOMPARE(d.seDays->value(), 7);
        d.cbType->setCurrentIndex(4);
        d.edtTitle->setCurrentText(QStringLiteral("年初出差"));
        QVERIFY(d.btnOKClick());
        const qint64 id = idOfSubject(c, QStringLiteral("年初出差"));
        QCOMPARE(storedMoment(c, id, u"dtExec"), QDateTime(QDate(2026, 1, 30), QTime(0, 0)));
        QCOMPARE(storedMoment(c, id, u"dtTo").date(), QDate(2026, 2, 5));
        QCOMPARE(c.count(QStringLiteral("tCanc"), QStringLiteral("sID=%1 AND cType=4").arg(id)), 1);
    }

    // Picking only colleagues hides the entry from its creator; they see it.
    void participantsPickedDecideWhoSeesTheEntry() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        c.dm().dmNormal().runPicker = [](QDialog& dialog) {
            auto& picker = static_cast<TfrmSelLogins&>(dialog);
            picker.ChosenNames = QStringLiteral("wang,li");
            return int(QDialog::Accepted);
        };
        TfrmEditCanc d(c.dm(), newEntryOn(EditTuesday));
        QVERIFY(d.FormShow());
        d.btnExecer->click();
        QCOMPARE(d.edtExecer->text(), QStringLiteral("wang,li"));
        d.edtTitle->setCurrentText(QStringLiteral("替同事安排"));
        QVERIFY(d.btnOKClick());
        const qint64 id = idOfSubject(c, QStringLiteral("替同事安排"));
        TClientQuery q(c.dm().dmNormal().pool());
        for (const char* user : {"zhang", "wang", "li"}) {
            bool seen = false;
            for (const CalendarEntry& e :
                 loadSingleDayEntries(q, QLatin1String(user), EditTuesday, EditTuesday, true))
                seen = seen || e.id == id;
            QCOMPARE(seen, qstrcmp(user, "zhang") != 0);
        }
        QCOMPARE(c.count(QStringLiteral("tCanc"),
                         QStringLiteral("sID=%1 AND sOwner='zhang' AND sUser='zhang'").arg(id)),
                 1);
    }

    // An edit keeps creator, lead code, task link and creator-only flag, moves the reminder with
    // the entry and replaces the participants.
    void editKeepsWhatHasNoControl() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        c.server.sql(QStringLiteral(
            "UPDATE tCanc SET sAlert=5, sTask=42, bReadOnly=1, sUser='li', sOwner='li' WHERE sID=101"));
        TfrmEditCanc d(c.dm(), editEntry(101));
        QVERIFY(d.FormShow());
        QCOMPARE(d.windowTitle(), QStringLiteral("修改日程安排"));
        QCOMPARE(d.edtTitle->currentText(), QStringLiteral("周会"));
        QCOMPARE(d.lblCreater->text(), QStringLiteral("li"));
        QCOMPARE(d.sign(), 1);
        QVERIFY(d.rbSigle->isChecked());
        QCOMPARE(d.dtpTime->time(), QTime(9, 0));
        d.dtpTime->setTime(QTime(15, 30));
        d.edtExecer->setText(QStringLiteral("wang,zhao"));
        d.CHB_shabitus->setChecked(true);
        QVERIFY(d.btnOKClick());
        QCOMPARE(
            c.count(QStringLiteral("tCanc"),
                    QStringLiteral("sID=101 AND sAlert=5 AND sTask=42 AND bReadOnly=1 AND sUser='li' AND "
                                   "sOwner='li' AND shabitus='结束' AND clColor=1")),
            1);
        QCOMPARE(storedMoment(c, 101, u"dtExec"), QDateTime(EditTuesday, QTime(15, 30)));
        QCOMPARE(storedMoment(c, 101, u"dtAlert"), QDateTime(EditTuesday, QTime(14, 30)));
        QCOMPARE(participantsOf(c, 101), (QStringList{"wang", "zhao"}));
    }

    // The entry and its participants are one write: a refused participant row leaves a new entry
    // unwritten and an edited one as it was; without the counter row nothing is written.
    void aSaveThatFailsMidwayWritesNothing() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        const qint64 entries = c.count(QStringLiteral("tCanc"), QStringLiteral("1=1"));
        {
            TfrmEditCanc d(c.dm(), newEntryOn(EditTuesday));
            QVERIFY(d.FormShow());
            d.edtTitle->setCurrentText(QStringLiteral("写不成"));
            d.edtExecer->setText(QStringLiteral("zhang,nobody"));
            QVERIFY(!d.btnOKClick());
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(c.recorder.entries().size(), 1);
            QCOMPARE(c.count(QStringLiteral("tCanc"), QStringLiteral("1=1")), entries);
            QCOMPARE(c.count(QStringLiteral("tCancUsers"), QStringLiteral("sUser='nobody'")), 0);
        }
        {
            TfrmEditCanc d(c.dm(), editEntry(102));  // li and zhang are its participants
            QVERIFY(d.FormShow());
            d.edtTitle->setCurrentText(QStringLiteral("改不成"));
            d.edtExecer->setText(QStringLiteral("zhang,nobody"));
            QVERIFY(!d.btnOKClick());
            QCOMPARE(c.count(QStringLiteral("tCanc"), QStringLiteral("sID=102 AND sHint='客户 拜访'")), 1);
            QCOMPARE(participantsOf(c, 102), (QStringList{"li", "zhang"}));
        }
        c.recorder.clear();
        c.server.sql(QStringLiteral("DELETE FROM TllMyTable_f WHERE iSerNo=5005"));
        TfrmEditCanc d(c.dm(), newEntryOn(EditTuesday));
        QVERIFY(d.FormShow());
        d.edtTitle->setCurrentText(QStringLiteral("没有编号"));
        QVERIFY(!d.btnOKClick());
        QCOMPARE(c.recorder.ids(), QStringList{"calendar.noCounter"});
        QCOMPARE(c.count(QStringLiteral("tCanc"), QStringLiteral("1=1")), entries);
        QCOMPARE(c.count(QStringLiteral("tCancUsers"), QStringLiteral("sID<0")), 0);
    }

    // The window opens the editor on an arrangement's bar; a save refreshes from the timer, a
    // cancel does not.
    void theWindowOpensTheEditor() {
        calendarfixture::Calendar c;
        QVERIFY2(c.started, qPrintable(c.server.error()));
        ModuleContext context;
        TfrmCalendar w(c.dm(), context);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        for (const bool save : {false, true}) {
            QString caption, subject;
            bool multi = false;
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<TfrmEditCanc*>(QApplication::activeModalWidget());
                if (!d) return;
                caption = d->windowTitle();
                subject = d->edtTitle->currentText();
                multi = d->rbMulti->isChecked();
                if (!save || !d->btnOKClick()) d->reject();
            });
            w.TaskDblClick(108);
            QCOMPARE(caption, QStringLiteral("修改日程安排"));
            QCOMPARE(subject, QStringLiteral("出差"));
            QVERIFY(multi);
            QCOMPARE(w.Timer1->isActive(), save);
        }
        QCOMPARE(c.recorder.ids(), QStringList());
    }
};

ORDIX_TEST(TestTfrmEditCanc)
#include "test_tfrmeditcanc.moc"
