// The alarm clock, its editor and its pop-up against a real server, with a clock the test moves
// and a recording pop-up: the one-second walk, the list and its commands, the editor's load and
// save, the ring option, the contact-record form's "设置提醒" and the start-up from the main window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include "clientfixture.h"
#include "customers.h"
#include "dialogs.h"
#include "dm/mainwindowhost.h"
#include "gbk.h"
#include "mainwindowfixture.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "registry/toolnames.h"
#include "reminders.h"
#include "testregistry.h"
#include "tfmedittlsalebusin.h"
#include "tfmmytimeremind.h"
#include "timedreminders.h"
#include "treminddsgnform.h"
#include "tremindform.h"

using namespace reminders;

namespace {

const QDate AlarmDay(2026, 3, 16);
constexpr int AlarmAdmin = 1, AlarmZhang = 2;

struct ReminderRow {
    int id;
    int user;
    QDateTime start;
    int type;
    int value;
    QString content;
    int event = SoundSpeaker;
    QString file = QStringLiteral("0");
};

QString alarmQuoted(const QString& s) {
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

QStringList reminderRowsSql(const QList<ReminderRow>& rows) {
    QStringList sql;
    for (const ReminderRow& r : rows)
        sql << QStringLiteral(
                   "INSERT INTO Remind (RemindID, UserID, RemindDate, RemindTime, RecycRemindType, "
                   "RecycRemind, "
                   "RemindEvent, RemindFile, RemindContent) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                   .arg(r.id)
                   .arg(r.user)
                   .arg(MinuteNumber(r.start.date(), QTime()))
                   .arg(MinuteNumber(QDate(), r.start.time()))
                   .arg(r.type)
                   .arg(r.value)
                   .arg(r.event)
                   .arg(alarmQuoted(r.file), alarmQuoted(r.content));
    return sql;
}

// The main window's side that plays sounds, recorded.
struct AlarmSoundHost : MainWindowHost {
    bool tabsEnabled() const override { return true; }
    void appendModuleTab(const QString&) override {}
    void removeModuleTab(int) override {}
    int currentModuleTab() const override { return -1; }
    void selectModuleTab(int) override {}
    void showModuleWindow(QWidget&) override {}
    void toggleNavigationTree() override {}
    void showToolbarBadges(bool, int) override {}
    void showOrClose(int) override {}
    bool moduleTreeEnabled() const override { return true; }
    void playSoundFile(const QString& path) override { played << path; }
    QStringList played;
};

// A server with the rows, admin logged in with the clock at `now` (which tests move), the alarm
// clock made with its timer stopped and its pop-ups recorded.
struct AlarmSession {
    explicit AlarmSession(const QList<ReminderRow>& rows,
                          QDateTime start = QDateTime(AlarmDay, QTime(9, 30, 5)))
        : now(start), client(options(rows), QStringLiteral("admin"), start) {
        if (!client.started) return;
        dm().CurrentUserId = AlarmAdmin;
        dm().setClock([this] { return now; });
        reminders::registerWindows(dm().windows());
        // The session's own alarm clock, which the editor's saves reload.
        dm().ShowAlarmClock(1);
        window = TFmMyTimeRemind::of(dm());
        if (!window) return;
        window->ClockTimer->stop();
        window->popUp = [this](const DueReminder& r) { popped << r.content; };
    }
    ~AlarmSession() {
        if (client.started) dm().setMainWindow(nullptr);
    }
    static testkit::TestServer::Options options(const QList<ReminderRow>& rows) {
        testkit::TestServer::Options o;
        o.fixtureSql = reminderRowsSql(rows);
        return o;
    }
    TDM& dm() { return client.dm(); }
    bool ready() const { return client.started && window; }
    // One tick at hh:mm:ss that day; the contents popped up by it.
    QStringList tick(int h, int m, int s, QDate day = AlarmDay) {
        now = QDateTime(day, QTime(h, m, s));
        popped.clear();
        window->ClockTimerTimer();
        return popped;
    }
    QStringList gridContents() const {
        QStringList texts;
        for (int r = 0; r < window->StrGrid_Remind->rowCount(); ++r)
            if (auto* cell = window->StrGrid_Remind->item(r, 4)) texts << cell->text();
        return texts;
    }
    int gridRowOf(int id) const {
        for (int r = 0; r < window->StrGrid_Remind->rowCount(); ++r)
            if (auto* cell = window->StrGrid_Remind->item(r, 0);
                cell && cell->data(Qt::UserRole).toInt() == id)
                return r;
        return -1;
    }
    // Runs the editor through the alarm clock's 新增 (id 0) or 编辑 on the reminder's row, `fill`
    // playing the user; true when it saved.
    bool edit(int id, const std::function<void(TRemindDsgnForm&)>& fill) {
        bool saved = false;
        dm().dispatcher().runModal = [&](QDialog& d) {
            auto& editor = dynamic_cast<TRemindDsgnForm&>(d);
            editor.FormShow();
            fill(editor);
            saved = editor.result() == QDialog::Accepted;
        };
        if (id == 0) {
            window->Sbtn_New->click();
        } else {
            window->FillReminderGrid(TFmMyTimeRemind::AllReminders);
            window->StrGrid_Remind->setCurrentCell(gridRowOf(id), 0);
            window->SBtn_Edit->click();
        }
        dm().dispatcher().runModal = [](QDialog&) {};
        return saved;
    }
    qint64 count(const QString& where) const { return client.count(QStringLiteral("Remind"), where); }

    QDateTime now;
    testkit::ServedClient client;
    QPointer<TFmMyTimeRemind> window;
    QStringList popped;
};

QDateTime alarmAt(int h, int m) {
    return QDateTime(AlarmDay, QTime(h, m));
}

}  // namespace

class TestAlarmClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both due in the same minute: one a tick, then neither again; zhang's is not loaded.
    void twoDueInOneMinutePopUpOnConsecutiveTicks() {
        AlarmSession a({{9001, AlarmAdmin, alarmAt(9, 30), 0, 0, QStringLiteral("甲")},
                        {9002, AlarmAdmin, alarmAt(9, 30), 0, 2, QStringLiteral("乙")},
                        {9003, AlarmZhang, alarmAt(9, 30), 0, 0, QStringLiteral("张的")},
                        {9004, AlarmAdmin, alarmAt(9, 0), 0, 0, QStringLiteral("过去的")}});
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        QCOMPARE(a.window->dueList().size(), 2);
        QVERIFY(a.window->memTodayRemind->toPlainText().startsWith(QStringLiteral("今日提醒：2项")));
        QStringList both = a.tick(9, 30, 6) + a.tick(9, 30, 7);
        both.sort();
        QCOMPARE(both, (QStringList{QStringLiteral("乙"), QStringLiteral("甲")}));
        QCOMPARE(a.tick(9, 30, 8), QStringList());
        QCOMPARE(a.tick(9, 31, 0), QStringList());
        QCOMPARE(a.tick(9, 32, 0), QStringList());
        QCOMPARE(a.tick(9, 30, 0, AlarmDay.addDays(1)), QStringList{QStringLiteral("乙")});
        QCOMPARE(a.client.recorder.ids(), QStringList());
    }

    // A reminder that fired is not fired again in that minute by the reload after a save of
    // another one; an hourly one fires again an hour later. One saved at 09:30:20 for 09:30 fires
    // in that minute.
    void aSaveInTheFiringMinuteDoesNotRepeatIt() {
        AlarmSession a({{9001, AlarmAdmin, alarmAt(8, 30), 0, 1, QStringLiteral("每小时")}});
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        QCOMPARE(a.tick(9, 30, 10), QStringList{QStringLiteral("每小时")});
        a.now = QDateTime(AlarmDay, QTime(9, 30, 20));
        QVERIFY(a.edit(0, [](TRemindDsgnForm& e) {
            e.memRemindContent->setPlainText(QStringLiteral("新的"));
            e.dtpRemindTime->setTime(QTime(9, 30));
            QVERIFY(e.SBtn_SaveClick());
        }));
        QCOMPARE(a.window->dueList().size(), 2);
        QCOMPARE(a.tick(9, 30, 30), QStringList{QStringLiteral("新的")});
        QCOMPARE(a.tick(9, 30, 40), QStringList());
        QCOMPARE(a.tick(10, 30, 0), QStringList{QStringLiteral("每小时")});
        // The save paused the timer only while it reloaded: a running timer runs again.
        a.window->ClockTimer->start();
        QVERIFY(a.edit(0, [](TRemindDsgnForm& e) {
            e.memRemindContent->setPlainText(QStringLiteral("再一个"));
            QVERIFY(e.SBtn_SaveClick());
        }));
        QVERIFY(a.window->ClockTimer->isActive());
    }

    // Delete needs a row, asks nothing, and a reminder due later today no longer pops up.
    void deletingAReminderDueLaterStopsIt() {
        AlarmSession a({{9001, AlarmAdmin, alarmAt(15, 0), 0, 0, QStringLiteral("下午")},
                        {9002, AlarmAdmin, alarmAt(16, 0), 0, 0, QStringLiteral("留下")}});
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        a.window->show();
        a.window->StrGrid_Remind->setCurrentCell(a.window->StrGrid_Remind->rowCount() - 1, 0);
        a.window->SBtn_Delete->click();
        QCOMPARE(a.client.recorder.ids(), QStringList{QStringLiteral("alarm.pickToDelete")});
        a.client.recorder.clear();
        a.window->StrGrid_Remind->setCurrentCell(a.gridRowOf(9001), 0);
        a.window->SBtn_Delete->click();
        QCOMPARE(a.client.recorder.ids(), QStringList());
        QCOMPARE(a.count(QStringLiteral("1=1")), 1);
        QCOMPARE(a.gridContents(), QStringList{QStringLiteral("留下")});
        QCOMPARE(a.tick(15, 0, 1), QStringList());
        QCOMPARE(a.tick(16, 0, 1), QStringList{QStringLiteral("留下")});
    }

    // "清空" asks (No keeps everything), then empties the user's list and the due list.
    void clearAsksThenEmptiesBothLists() {
        AlarmSession a({{9001, AlarmAdmin, alarmAt(15, 0), 0, 2, QStringLiteral("每天")},
                        {9002, AlarmZhang, alarmAt(15, 0), 0, 2, QStringLiteral("张的")}});
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        a.window->show();
        a.client.recorder.queueAnswers({false, true});
        a.window->SBtn_QKdata->click();
        QCOMPARE(a.client.recorder.ids(), QStringList{QStringLiteral("alarm.clearAsk")});
        QCOMPARE(a.client.recorder.entries().last().caption, QStringLiteral("警告！"));
        QCOMPARE(a.count(QStringLiteral("1=1")), 2);
        a.window->SBtn_QKdata->click();
        QCOMPARE(a.count(QStringLiteral("UserID=1")), 0);
        QCOMPARE(a.count(QStringLiteral("UserID=2")), 1);
        QCOMPARE(a.gridContents(), QStringList());
        QCOMPARE(a.window->StrGrid_Remind->rowCount(), 1);
        QCOMPARE(a.window->dueList().size(), 0);
        QCOMPARE(a.tick(15, 0, 1), QStringList());
    }

    void cleanUpHintAboveFifty_data() {
        QTest::addColumn<int>("reminders");
        QTest::addColumn<bool>("hint");
        QTest::newRow("50") << 50 << false;
        QTest::newRow("51") << 51 << true;
    }
    // After every fill: the showing, "刷新" and a search.
    void cleanUpHintAboveFifty() {
        QFETCH(int, reminders);
        QFETCH(bool, hint);
        QList<ReminderRow> rows;
        for (int i = 0; i < reminders; ++i)
            rows << ReminderRow{9001 + i, AlarmAdmin, alarmAt(8, 0).addDays(-i),
                                0,        2,          QStringLiteral("第%1条").arg(i)};
        AlarmSession a(rows);
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        a.client.recorder.clear();  // the start-up's own fill
        a.window->show();
        QCOMPARE(a.window->StrGrid_Remind->rowCount(), reminders + 1);
        a.window->Sbtn_Refresh->click();
        a.window->Edt_SearTxt->setText(QStringLiteral("条"));
        a.window->SBtn_SearchA->click();
        const QStringList expected =
            hint ? QStringList(3, QStringLiteral("alarm.cleanUpHint")) : QStringList();
        QCOMPARE(a.client.recorder.ids(), expected);
    }

    // A text of 100 GBK bytes whose 80th byte falls inside a character: whole in the list, cut
    // before that character in the summary and the pop-up.
    void longTextsAreCutOnACharacterBoundary() {
        const QString text = u'a' + QString(49, QChar(0x4E2D)) + u'b';
        QCOMPARE(gbk::byteLength(text), 100);
        const QString cut = u'a' + QString(39, QChar(0x4E2D));
        AlarmSession a({{9001, AlarmAdmin, alarmAt(9, 31), 0, 0, text}});
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        a.window->show();
        QCOMPARE(a.gridContents(), QStringList{text});
        QVERIFY(a.window->memTodayRemind->toPlainText().contains(
            QStringLiteral("    1) 时间:2026-03-16 09:31:00 提醒内容:") + cut + u'\n'));
        QCOMPARE(a.tick(9, 31, 0), QStringList{cut});
    }

    // The search binds its text: a quote and a percent sign find exactly theirs.
    void searchFindsQuotesAndWildcardsAsTyped_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("quote") << "'" << QStringList{"O'Brien 来电"};
        QTest::newRow("percent") << "%" << QStringList{"打折50%"};
        QTest::newRow("underscore") << "_" << QStringList();
        QTest::newRow("plain") << "打折" << QStringList{"打折50%", "打折500"};
    }
    void searchFindsQuotesAndWildcardsAsTyped() {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        AlarmSession a({{9001, AlarmAdmin, alarmAt(8, 0), 0, 2, QStringLiteral("O'Brien 来电")},
                        {9002, AlarmAdmin, alarmAt(8, 0).addDays(-1), 0, 2, QStringLiteral("打折50%")},
                        {9003, AlarmAdmin, alarmAt(8, 0).addDays(-2), 0, 2, QStringLiteral("打折500")},
                        {9004, AlarmZhang, alarmAt(8, 0), 0, 2, QStringLiteral("张的打折%'")}});
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        a.window->show();
        a.window->Edt_SearTxt->setText(search);
        QTest::keyClick(a.window->Edt_SearTxt, Qt::Key_Return);
        QCOMPARE(a.gridContents(), found);
        QCOMPARE(a.client.recorder.ids(), QStringList());
    }

    void emptySearchAndNoRowAreRefused() {
        AlarmSession a({{9001, AlarmAdmin, alarmAt(8, 0), 0, 2, QStringLiteral("一条")}});
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        a.window->show();
        a.window->Edt_SearTxt->setText(QStringLiteral("  "));
        a.window->SBtn_SearchA->click();
        a.window->StrGrid_Remind->setCurrentCell(1, 0);
        QList<int> edited;
        a.window->editReminder = [&](int id) {
            edited << id;
            return false;
        };
        a.window->SBtn_Edit->click();
        QCOMPARE(a.client.recorder.ids(),
                 (QStringList{QStringLiteral("alarm.searchEmpty"), QStringLiteral("alarm.pickToEdit")}));
        QCOMPARE(a.gridContents(), QStringList{QStringLiteral("一条")});
        // The double click edits a row's reminder and makes a new one from the empty row.
        a.window->StrGrid_Remind->setCurrentCell(0, 0);
        a.window->StrGrid_RemindDblClick();
        a.window->StrGrid_Remind->setCurrentCell(1, 0);
        a.window->StrGrid_RemindDblClick();
        QCOMPARE(edited, (QList<int>{9001, 0}));
    }

    // The list's cells of a stored reminder.
    void listShowsTheStoredFields() {
        AlarmSession a({{9001, AlarmAdmin, alarmAt(0, 0), 1, 3, QStringLiteral("三天"), SoundSpeaker,
                         QStringLiteral("-1")},
                        {9002, AlarmAdmin, alarmAt(7, 5).addDays(-1), 0, 6, QStringLiteral("音乐"),
                         SoundMusic, QStringLiteral("/tmp/a.mp3")}});
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        a.window->show();
        QStringList cells;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 6; ++c) cells << a.window->StrGrid_Remind->item(r, c)->text();
        QCOMPARE(cells, (QStringList{"1", "2026-03-16", "00:00:00", "每3天一次", "三天", "无声音",  //
                                     "2", "2026-03-15", "07:05:00", "每月一次", "音乐", "播放音乐"}));
    }
};

class TestReminderEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A stored midnight loads as 00:00 (not the current time) and an unchanged save keeps it.
    void midnightLoadsAndSavesUnchanged() {
        AlarmSession a(
            {{9001, AlarmAdmin, QDateTime(AlarmDay.addDays(2), QTime(0, 0)), 1, 20, QStringLiteral("午夜")}},
            QDateTime(AlarmDay, QTime(14, 20, 33)));
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        const QString stored = QStringLiteral(
            "SELECT RemindDate, RemindTime, RecycRemindType, RecycRemind, RemindContent FROM Remind");
        const auto before = a.client.sql(stored);
        QVERIFY(a.edit(9001, [](TRemindDsgnForm& e) {
            QCOMPARE(e.dtpRemindTime->time(), QTime(0, 0));
            QCOMPARE(e.dtpRemindDate->date(), AlarmDay.addDays(2));
            QVERIFY(e.rbCustomRemind->isChecked());
            QCOMPARE(e.edtDays->text(), QStringLiteral("20"));
            QVERIFY(e.SBtn_SaveClick());
            QCOMPARE(e.reminderId(), 9001);
        }));
        const auto after = a.client.sql(stored);
        QCOMPARE(after.rowCount(), 1);
        for (int c = 0; c < before.columns.size(); ++c) QCOMPARE(after.value(0, c), before.value(0, c));
    }

    void refusalsKeepTheDialogOpen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty text") << " \n "
                                    << "5"
                                    << "alarm.needContent";
        QTest::newRow("0 days") << "提醒"
                                << "0"
                                << "alarm.daysBelowOne";
        QTest::newRow("no number") << "提醒"
                                   << "x"
                                   << "alarm.daysBelowOne";
    }
    void refusalsKeepTheDialogOpen() {
        QFETCH(QString, text);
        QFETCH(QString, days);
        QFETCH(QString, refusal);
        AlarmSession a({});
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        QVERIFY(!a.edit(0, [&](TRemindDsgnForm& e) {
            e.memRemindContent->setPlainText(text);
            e.rbCustomRemind->setChecked(true);
            e.edtDays->setText(days);
            QVERIFY(!e.SBtn_SaveClick());
            QCOMPARE(e.result(), int(QDialog::Rejected));
        }));
        QCOMPARE(a.client.recorder.ids(), QStringList{refusal});
        if (refusal == QLatin1String("alarm.daysBelowOne"))
            QCOMPARE(a.client.recorder.entries().last().caption, QStringLiteral("输入错误"));
        QCOMPARE(a.count(QStringLiteral("1=1")), 0);
    }

    // A new reminder takes its id from the counter, its text with a quote round-trips, and the
    // picked repeat, day and minute are stored as the due rule reads them.
    void newReminderRoundTrips() {
        AlarmSession a({});
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        const QString text = QStringLiteral("给O'Brien回电话");
        int id = 0;
        QVERIFY(a.edit(0, [&](TRemindDsgnForm& e) {
            QCOMPARE(e.dtpRemindDate->date(), AlarmDay);
            e.memRemindContent->setPlainText(text);
            e.dtpRemindDate->setDate(AlarmDay.addDays(1));
            e.dtpRemindTime->setTime(QTime(8, 45));
            e.cbRemindType->setCurrentIndex(4);
            QVERIFY(e.SBtn_SaveClick());
            id = e.reminderId();
        }));
        QVERIFY(id > 0);
        const auto row = a.client.sql(QStringLiteral("SELECT UserID, RemindDate, RemindTime, "
                                                     "RecycRemindType, RecycRemind, RemindEvent, RemindFile, "
                                                     "RemindContent FROM Remind WHERE RemindID=%1")
                                          .arg(id));
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.value(0, 0).toInt(), AlarmAdmin);
        QCOMPARE(row.value(0, 1).toInt(), MinuteNumber(AlarmDay.addDays(1), QTime()));
        QCOMPARE(row.value(0, 2).toInt(), 8 * 60 + 45);
        QCOMPARE(row.value(0, 3).toInt(), 0);
        QCOMPARE(row.value(0, 4).toInt(), 4);
        QCOMPARE(row.value(0, 5).toInt(), SoundSpeaker);
        QCOMPARE(row.value(0, 6).toString(), QStringLiteral("-1"));
        QCOMPARE(row.value(0, 7).toString(), text);
        QCOMPARE(a.gridContents(), QStringList{text});
        QVERIFY(a.edit(id, [&](TRemindDsgnForm& e) {
            QCOMPARE(e.memRemindContent->toPlainText(), text);
            QCOMPARE(e.cbRemindType->currentIndex(), 4);
            e.reject();
        }) == false);
        QCOMPARE(a.tick(8, 45, 0, AlarmDay.addDays(8)), QStringList{text});
    }

    // "播放声音：" writes the option and rings once; the next pop-up rings; the pop-up refuses to
    // close before it was shown and frees itself after.
    void ringOptionRingsThePopUp() {
        AlarmSession a({{9001, AlarmAdmin, alarmAt(9, 31), 0, 0, QStringLiteral("响铃")}});
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        AlarmSoundHost host;
        a.dm().setMainWindow(&host);
        const QString ring = a.dm().dmNormal().AppDir + QStringLiteral("/sound/msg/ring.wav");
        QVERIFY(QDir().mkpath(QFileInfo(ring).path()));
        QFile f(ring);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        TRemindDsgnForm e(a.dm());
        e.FormShow();
        QVERIFY(!e.cbPlaySound->isChecked());
        e.cbPlaySound->click();
        QCOMPARE(a.dm().ReadRegString(QStringLiteral("qdring")), QStringLiteral("1"));
        QCOMPARE(host.played, QStringList{ring});
        TRemindDsgnForm again(a.dm());
        again.FormShow();
        QVERIFY(again.cbPlaySound->isChecked());
        QCOMPARE(host.played.size(), 2);

        // The real pop-up of the alarm clock.
        host.played.clear();
        a.window->popUp = [&a](const DueReminder& r) { a.window->showRemindForm(r); };
        a.now = QDateTime(AlarmDay, QTime(9, 31, 2));
        a.window->ClockTimerTimer();
        QPointer<TRemindForm> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<TRemindForm*>(w)) shown = p;
        QVERIFY(shown);
        QCOMPARE(shown->memRemind->toPlainText(), QStringLiteral("响铃"));
        QCOMPARE(shown->windowTitle(), QStringLiteral("定时提醒:2026-03-16"));
        QCOMPARE(host.played, QStringList{ring});
        QVERIFY(shown->btnClose->isEnabled());
        shown->btnClose->click();
        QTRY_VERIFY(!shown);

        // Unticked: "0", and a pop-up stays silent.
        again.cbPlaySound->click();
        QCOMPARE(a.dm().ReadRegString(QStringLiteral("qdring")), QStringLiteral("0"));
        QPointer<TRemindForm> unshown = new TRemindForm(QStringLiteral("未显示"), AlarmDay, [] {});
        QVERIFY(!unshown->close());
        QVERIFY(unshown);
        unshown->show();
        QVERIFY(unshown->close());
        QTRY_VERIFY(!unshown);
    }
};

// The contact-record form's "设置提醒" opens the registered editor prefilled; the saved id comes
// back, and a cancel releases the button.
class TestContactRecordReminder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void setReminderOpensTheEditorPrefilled() {
        AlarmSession a({});
        QVERIFY2(a.ready(), qPrintable(a.client.server.error()));
        customers::registerWindows(a.dm().windows());
        a.dm().DataVersion = 1013;
        RecordOpen o;
        o.TableCode = 6019;
        o.ViewCode = 6019;
        o.TreeTypeId = 6261;
        o.Rights = QString(25, u'1');
        for (int code : TFmEdittlsalebusin::LinkOrder) o.LinkedIds.insert(code, -1);
        TFmEdittlsalebusin f(a.dm(), o);
        f.show();
        qobject_cast<QComboBox*>(f.field("Cbb_sName"))->setEditText(QStringLiteral("回访"));
        f.DTP_dBegdateTime->setTime(QTime(16, 40));
        const QString expected = f.reminderText();
        bool save = true;
        QString seenText;
        QDateTime seenStart;
        a.dm().dispatcher().runModal = [&](QDialog& d) {
            auto& e = dynamic_cast<TRemindDsgnForm&>(d);
            e.FormShow();
            seenText = e.memRemindContent->toPlainText();
            seenStart = QDateTime(e.dtpRemindDate->date(), e.dtpRemindTime->time());
            if (save)
                e.SBtn_SaveClick();
            else
                e.SBtn_Close->click();
        };
        QTest::mouseClick(f.SBtn_InportRemind, Qt::LeftButton);
        QCOMPARE(seenText, expected);
        QCOMPARE(seenStart, alarmAt(16, 40));
        QVERIFY(f.SBtn_InportRemind->isChecked());
        QVERIFY(f.reminderId() > 0);
        QCOMPARE(a.count(QStringLiteral("RemindID=%1 AND RemindTime=1000").arg(f.reminderId())), 1);

        QTest::mouseClick(f.SBtn_InportRemind, Qt::LeftButton);  // released
        save = false;
        QTest::mouseClick(f.SBtn_InportRemind, Qt::LeftButton);
        QCOMPARE(f.reminderId(), -1);
        QVERIFY(!f.SBtn_InportRemind->isChecked());
        QCOMPARE(a.client.recorder.ids(), QStringList());
    }
};

// The main window starts the alarm clock hidden and running when the data version is 1010 or more;
// showing it later shows that same window.
class TestAlarmClockAtStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsHiddenFromDataVersion1010_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("1010") << 1010;
        QTest::newRow("1009") << 1009;
    }
    void startsHiddenFromDataVersion1010() {
        QFETCH(int, version);
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        server.sql(QStringLiteral("UPDATE Tllistp SET iPara1=%1 WHERE iID=-1").arg(version));
        MainWindowFixture f(server);
        reminders::registerWindows(f.dm->windows());
        ui::DialogRecorder boxes;
        auto w = f.makeWindow();
        w->show();
        QVERIFY(f.dm->LoggedIn);
        QCOMPARE(f.dm->DataVersion, version);
        QPointer<TFmMyTimeRemind> clock = TFmMyTimeRemind::of(*f.dm);
        QCOMPARE(bool(clock), version >= 1010);
        if (clock) {
            QVERIFY(!clock->isVisible());
            QVERIFY(clock->ClockTimer->isActive());
        }
        f.dm->ShowAlarmClock(0);
        TFmMyTimeRemind* shown = TFmMyTimeRemind::of(*f.dm);
        QVERIFY(shown && shown->isVisible());
        if (clock) QCOMPARE(shown, clock.data());
        shown->Sbtn_Close->click();
        QVERIFY(!shown->isVisible());
        QCOMPARE(TFmMyTimeRemind::of(*f.dm), shown);
        QCOMPARE(boxes.ids(), QStringList());
        w->closeWithoutAsking();
    }
};

ORDIX_TEST(TestAlarmClock)
ORDIX_TEST(TestReminderEditor)
ORDIX_TEST(TestContactRecordReminder)
ORDIX_TEST(TestAlarmClockAtStart)
#include "test_tfmmytimeremind.moc"
