// The windows that save an entry of their own, outside the record forms, pressed again after a
// press whose answer was lost: a Server program held past the client's wait and past its asking
// after the batch, which it then stores; the server running on, or restarted meanwhile (the client
// logged in again, the server knowing nothing of the batch). The second press says the first one
// stored the entry and does what the window does after a save (the dialog closes, the list shows
// the entry); the entry is stored once.
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <optional>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "dm/usersettings.h"
#include "holdatnextbatch.h"
#include "journalsession.h"
#include "lookup/tfmbaseinfoset.h"
#include "optionentry.h"
#include "query/clientcoremessages.h"
#include "query/connectionpool.h"
#include "serverprocess.h"
#include "testregistry.h"
#include "tfmmyextrafile.h"
#include "tfmutlsalejournal.h"
#include "tfrmcalendar.h"
#include "tfrmeditcanc.h"
#include "treminddsgnform.h"

namespace {

// The client's wait for an answer; the server is held past it and past the asking after it.
constexpr int AnswerWait = 1500;
const QString Typed = QStringLiteral("未收到应答的条目");

// One window of the table: its save pressed twice as the user presses it, what happens between
// the presses done in between; whether it then stands as after a save, and how many of its entries
// are stored.
struct EntryWindow {
    std::function<void(const std::function<void()>& between)> pressTwice;
    std::function<bool()> afterSave;
    QString countStatement;
    std::shared_ptr<void> keep;
};

// Pressed twice through the window's own press.
std::function<void(const std::function<void()>&)> twice(std::function<void()> press) {
    return [press](const std::function<void()>& between) {
        press();
        between();
        press();
    };
}

bool listed(const QTreeWidget& list, int column, const QString& text) {
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(column).contains(text)) return true;
    return false;
}

// 日程安排's "新建日程": the schedule window opens the editor, where both presses fall; the day it
// shows lists the entry once the editor closed as saved.
EntryWindow calendarEntry(TDM& dm) {
    auto w = std::make_shared<reminders::TfrmCalendar>(dm, ModuleContext());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    const auto dayLists = [w] {
        for (int i = 0; i < w->lbDays->count(); ++i)
            if (w->lbDays->item(i)->text().contains(Typed)) return true;
        return false;
    };
    return {[w, &dm](const std::function<void()>& between) {
                w->openEntryEditor = [&dm, window = w.get(),
                                      between](const reminders::CalendarEntryOpen& open) {
                    reminders::TfrmEditCanc d(dm, open, window);
                    d.FormShow();
                    d.edtTitle->setEditText(Typed);
                    d.edtExecer->setText(QStringLiteral("admin"));
                    d.btnOKClick();
                    between();
                    d.btnOKClick();
                    return d.result() == QDialog::Accepted;
                };
                w->btnNewClick();
            },
            [dayLists] { return QTest::qWaitFor(dayLists, 5000); },
            QStringLiteral("SELECT Count(*) FROM tCanc c JOIN tCancUsers u ON u.sID=c.sID WHERE c.sHint='%1'")
                .arg(Typed),
            w};
}

EntryWindow timedReminder(TDM& dm) {
    auto f = std::make_shared<reminders::TRemindDsgnForm>(dm);
    f->FormShow();
    f->memRemindContent->setPlainText(Typed);
    return {twice([f] { f->SBtn_SaveClick(); }), [f] { return f->result() == QDialog::Accepted; },
            QStringLiteral("SELECT Count(*) FROM Remind WHERE RemindContent='%1'").arg(Typed), f};
}

EntryWindow businessJournal(TDM& dm) {
    ModuleContext c;
    c.moduleCode = c.viewCode = reminders::journal::OwnView;
    c.baseCode = c.tableCode = c.treeType = reminders::journal::BaseCode;
    c.rights = testkit::AllRights;
    c.userName = dm.CurrentUserName;
    auto w = std::make_shared<reminders::TFmUtlSalejournal>(dm, c);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->NewJournal();
    w->Cbb_sMemo->setPlainText(Typed);
    return {twice([w] { w->SaveClick(); }),
            [w] {
                return listed(*w->LV_Main, reminders::TFmUtlSalejournal::ColTitle, Typed) &&
                       !w->SBtn_Save->isEnabled();
            },
            QStringLiteral("SELECT Count(*) FROM tlSalejournal WHERE sMemo='%1'").arg(Typed), w};
}

EntryWindow myFile(TDM& dm, const QString& path) {
    ModuleContext c;
    c.moduleCode = c.baseCode = TFmmyextrafile::ModuleNo;
    c.rights = testkit::AllRights;
    dm.ServerBuild = TFmmyextrafile::RequiredServerBuild;
    dm.WriteRegString(QLatin1String(usersetting::NoUploadReminder), QStringLiteral("1"));
    auto w = std::make_shared<TFmmyextrafile>(dm, c);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->showDeleteNotice = [] {};
    w->chooseFile = [path] { return path; };
    const QString name = QFileInfo(path).fileName();
    return {twice([w] { w->Upload(); }),
            [w, name] { return listed(*w->LV_sOwner, TFmmyextrafile::ColName, name); },
            QStringLiteral("SELECT Count(*) FROM tlmyextrafile WHERE sName='%1'").arg(name), w};
}

EntryWindow listOption(TDM& dm) {
    auto e = apptest::typedOptionEntry(dm, Typed);
    return {twice([e] { e->save(); }), [e] { return e->Edt_BaseInfo->text().isEmpty(); },
            QStringLiteral("SELECT Count(*) FROM TllMyBaseInfo WHERE sName='%1' AND iTypeID=6550").arg(Typed),
            e};
}

}  // namespace

class TestLostEntryPresses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aPressAgainFindsTheLostOneStored_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("restart");
        for (const char* window :
             {"日程安排 新建日程", "我的定时提醒", "我的业务日志", "我的文件夹 上传", "常用下拉选项"}) {
            QTest::addRow("%s, the server running on", window) << QString::fromUtf8(window) << false;
            QTest::addRow("%s, the server restarted", window) << QString::fromUtf8(window) << true;
        }
    }
    void aPressAgainFindsTheLostOneStored() {
        QFETCH(QString, window);
        QFETCH(bool, restart);
        testkit::ServerProcess server;
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        testkit::ClientFixture client(server.port(), server.login());
        TDM& dm = client.dm();
        dm.CurrentUserId = 1;
        dm.CurrentUserName = QStringLiteral("admin");
        dm.dmNormal().pool().setTimeouts(5000, AnswerWait);
        testkit::TempDataFolder local;
        QVERIFY(local.write(QStringLiteral("lost.txt"), QByteArray(999, 'x')));

        EntryWindow w = window.startsWith(u"日程")       ? calendarEntry(dm)
                        : window.startsWith(u"我的定时") ? timedReminder(dm)
                        : window.startsWith(u"我的业务") ? businessJournal(dm)
                        : window.startsWith(u"我的文件")
                            ? myFile(dm, local.filePath(QStringLiteral("lost.txt")))
                            : listOption(dm);
        const auto stored = [&] { return server.sql(w.countStatement).value(0, 0).toInt(); };
        ui::DialogRecorder boxes;
        std::optional<testkit::HoldAtNextBatch> held;
        held.emplace(server, dm.dmNormal().pool(), 3 * AnswerWait);
        bool between = false;
        w.pressTwice([&] {
            between = true;
            QVERIFY(*held);
            QCOMPARE(boxes.lastId(), QString::fromLatin1(client::msg::BatchUnsettled.id));
            held->join();
            held.reset();
            // Stored once the server goes on.
            QTRY_COMPARE(stored(), 1);
            if (restart) {
                const QString again = server.restart();
                QVERIFY2(again.isEmpty(), qPrintable(again));
                dm.dmNormal().setSessionToken(server.login());
                // A server started anew starts its statement workers anew: a client's whole wait.
                dm.dmNormal().pool().setTimeouts(5000, 20000);
            }
            boxes.clear();
        });
        QVERIFY(between);
        QCOMPARE(boxes.lastId(), QString::fromLatin1(client::msg::EarlierBatchStored.id));
        QVERIFY(w.afterSave());
        QCOMPARE(stored(), 1);
    }
};

ORDIX_TEST(TestLostEntryPresses)
#include "test_lostentrypresses.moc"
