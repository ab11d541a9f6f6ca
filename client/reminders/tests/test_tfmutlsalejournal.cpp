// The business journal window offscreen against a real server: a journal's life between author,
// approver and a third user with their message windows, the save rule against a forced save, failed
// writes, the periods, the search, the categories and views, and opening the module.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "chatclient.h"
#include "dm/openmodules.h"
#include "journalfixture.h"
#include "journalsession.h"
#include "paintedtext.h"
#include "readabletext.h"
#include "reminders.h"
#include "tabhost.h"
#include "testregistry.h"
#include "tfmutlsalejournal.h"

using namespace reminders;
using namespace reminders::journal;

namespace {

using Journal = TFmUtlSalejournal;

QList<qint64> shownIds(const Journal& w) {
    QList<qint64> ids;
    for (const Journal::ShownRow& r : w.shownRows()) ids << r.id;
    return ids;
}

const Journal::ShownRow* shownRow(const Journal& w, qint64 id) {
    static Journal::ShownRow found;
    for (const Journal::ShownRow& r : w.shownRows())
        if (r.id == id) return &(found = r);
    return nullptr;
}

void select(Journal& w, qint64 id) {
    for (int i = 0; i < w.LV_Main->topLevelItemCount(); ++i)
        if (w.LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == id) {
            w.LV_Main->setCurrentItem(w.LV_Main->topLevelItem(i));
            w.ShowSelectedJournal();
            return;
        }
    QFAIL("journal not listed");
}

void write(Journal& w, const QString& content, const QString& approver) {
    w.Cbb_sMemo->setPlainText(content);
    w.Edt_sConfLm->setEditText(approver);
}

}  // namespace

class TestJournalWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registeredForModule6089() {
        WindowRegistry registry;
        reminders::registerWindows(registry);
        QVERIFY(registry.specialList(BaseCode));
    }

    // Two users at "新增" are shown the same number (the counter plus one); both save: the second
    // journal takes the number of its own id, which its window then shows. No number is stored twice.
    void twoNewJournalsAtOnceKeepTheirNumbersApart() {
        journalfixture::Journals j;
        QVERIFY2(j.started, qPrintable(j.server.error()));
        testkit::ClientFixture other(j.server, {testkit::ClientFixture::LoggedIn::No});
        other.dmNormal().setSessionToken(j.server.sessionFor(3, QStringLiteral("Li")));
        journalfixture::logIn(other.dm(), 3, QStringLiteral("Li"), 5);
        auto zhang = journalfixture::openJournal(j.dm(), OwnView);
        auto li = journalfixture::openJournal(other.dm(), OwnView);
        zhang->SBtn_New->click();
        li->SBtn_New->click();
        const QString shown = zhang->Edt_sNo->text();
        QVERIFY(shown.startsWith(QStringLiteral("YB260316-")));
        QCOMPARE(li->Edt_sNo->text(), shown);
        write(*zhang, QStringLiteral("张的日志"), QString());
        zhang->SaveClick();
        write(*li, QStringLiteral("李的日志"), QString());
        li->SaveClick();
        QCOMPARE(j.recorder.ids(), QStringList());
        const auto numberOf = [&j](const QString& memo) {
            return j.server.sql(QStringLiteral("SELECT sNo FROM tlSalejournal WHERE sMemo='%1'").arg(memo))
                .value(0, 0)
                .toString();
        };
        QCOMPARE(numberOf(QStringLiteral("张的日志")), shown);
        QCOMPARE(numberOf(QStringLiteral("李的日志")), li->Edt_sNo->text());
        QVERIFY(li->Edt_sNo->text() != shown);
        QCOMPARE(
            j.server.sql(QStringLiteral("SELECT sNo FROM tlSalejournal GROUP BY sNo HAVING Count(*) > 1"))
                .rowCount(),
            0);
    }

    // One journal through author, approver and a third user, each logged in with a message window.
    void aJournalsLifeBetweenThreeClients() {
        testkit::TestServer server(journalfixture::options());
        QVERIFY2(server.start(), qPrintable(server.error()));
        ChatClient zhang(server, 2, QStringLiteral("zhang"));
        ChatClient li(server, 3, QStringLiteral("Li"));
        ChatClient wang(server, 4, QStringLiteral("wang"));
        QTRY_VERIFY(zhang.window->isConnected() && li.window->isConnected() && wang.window->isConnected());
        QTRY_VERIFY(zhang.listsOnline(QStringLiteral("Li")));
        journalfixture::logIn(zhang.dm(), 2, QStringLiteral("zhang"), 5);
        journalfixture::logIn(li.dm(), 3, QStringLiteral("Li"), 5);
        journalfixture::logIn(wang.dm(), 4, QStringLiteral("wang"), 5);
        ui::DialogRecorder boxes;
        auto author = journalfixture::openJournal(zhang.dm(), OwnView);
        auto approver = journalfixture::openJournal(li.dm(), OwnView);
        auto third = journalfixture::openJournal(wang.dm(), BaseCode);

        // A new journal to the approver waits for him, and he is told.
        author->SBtn_New->click();
        QVERIFY(author->Edt_sNo->text().startsWith(QStringLiteral("YB")));
        write(*author, QStringLiteral("-----\n本周拜访三家客户\n详情"), QStringLiteral("Li"));
        author->SaveClick();
        const qint64 id = author->journalId();
        QVERIFY(id > 0);
        QCOMPARE(author->Edt_sName->text(), QStringLiteral("本周拜访三家客户"));
        const QString notice = QStringLiteral("26-03-16zhang待批示[业务日志]本周拜访三家客户 类型:日报");
        QCOMPARE(author->session().sentNotices(), (QList<JournalNotice>{{QStringLiteral("Li"), notice}}));
        QTRY_VERIFY2(li.log().contains(notice), qPrintable(li.log()));
        QVERIFY(!author->SBtn_Save->isEnabled());

        // The author's list shows it awaiting another, the approver's as awaiting him.
        QCOMPARE(shownRow(*author, id)->image, ImageAwaiting);
        QCOMPARE(shownRow(*author, id)->status, pendingText());
        approver->RefreshClick();
        QCOMPARE(shownRow(*approver, id)->image, ImageAwaitingMe);

        // A third user may not comment it.
        third->RefreshClick();
        select(*third, id);
        QVERIFY(!third->Sbtn_SaveConf->isEnabled());
        third->Cbb_sConfirm->setPlainText(QStringLiteral("我来批"));
        third->SaveConfClick();
        QCOMPARE(boxes.lastId(), QStringLiteral("journal.notApprover"));

        // The approver's comment; the author is told.
        select(*approver, id);
        QVERIFY(approver->Sbtn_SaveConf->isEnabled());
        approver->Cbb_sConfirm->setPlainText(QStringLiteral("很好，继续跟进"));
        approver->SaveConfClick();
        QCOMPARE(approver->Edt_sHabitus->text(), commentedText());
        QCOMPARE(
            server.sql(QStringLiteral("SELECT sHabitus, sConfirm FROM tlSalejournal WHERE iID=%1").arg(id))
                .value(0, 1)
                .toString(),
            QStringLiteral("很好，继续跟进"));
        select(*approver, id);
        QCOMPARE(approver->DTP_dConf->date(), journalfixture::Today);
        const QString told = QStringLiteral("2026-03-16Li已批示[业务日志]本周拜访三家客户");
        QCOMPARE(approver->session().sentNotices(), (QList<JournalNotice>{{QStringLiteral("zhang"), told}}));
        QTRY_VERIFY2(zhang.log().contains(told), qPrintable(zhang.log()));

        // Commented: the author's save is refused and changes nothing.
        author->RefreshClick();
        select(*author, id);
        QVERIFY(!author->SBtn_Save->isEnabled());
        author->Cbb_sMemo->setPlainText(QStringLiteral("改过了"));
        author->SaveClick();
        QCOMPARE(boxes.lastId(), QStringLiteral("journal.locked"));
        QVERIFY(server.sql(QStringLiteral("SELECT sMemo FROM tlSalejournal WHERE iID=%1").arg(id))
                    .value(0, 0)
                    .toString()
                    .startsWith(QStringLiteral("-----")));

        // A journal to oneself is commented at once, sends nothing, refuses a comment and saves again.
        author->NewJournal();
        write(*author, QStringLiteral("自己的计划"), QStringLiteral("zhang"));
        author->SaveClick();
        const qint64 own = author->journalId();
        QCOMPARE(author->Edt_sHabitus->text(), commentedText());
        QCOMPARE(author->session().sentNotices().size(), 1);
        author->Cbb_sConfirm->setPlainText(QStringLiteral("自批"));
        author->SaveConfClick();
        QCOMPARE(boxes.lastId(), QStringLiteral("journal.ownComment"));
        const int shownBoxes = int(boxes.entries().size());
        author->Cbb_sMemo->setPlainText(QStringLiteral("自己的计划（改）"));
        author->SaveClick();
        QCOMPARE(int(boxes.entries().size()), shownBoxes);
        QCOMPARE(server.sql(QStringLiteral("SELECT sName, sHabitus FROM tlSalejournal WHERE iID=%1").arg(own))
                     .value(0, 0)
                     .toString(),
                 QStringLiteral("自己的计划（改）"));
        QCOMPARE(author->session().sentNotices().size(), 1);
    }

    // The comment's refusals in order: nothing shown, not the approver (covered above), blank text.
    void commentRefusals() {
        journalfixture::Journals j(QStringLiteral("Li"), 3);
        QVERIFY2(j.started, qPrintable(j.server.error()));
        auto w = journalfixture::openJournal(j.dm(), OwnView);
        w->NewJournal();
        w->SaveConfClick();
        QCOMPARE(j.recorder.lastId(), QStringLiteral("journal.nothingToComment"));
        select(*w, 1);
        w->Cbb_sConfirm->setPlainText(QStringLiteral("   "));
        w->SaveConfClick();
        QCOMPARE(j.recorder.lastId(), QStringLiteral("journal.commentEmpty"));
        QCOMPARE(j.text(1, "sHabitus"), pendingText());
    }

    // A user with the edit right cannot overwrite another author's pending journal, by the button or
    // by a save forced past it.
    void anotherAuthorsPendingJournalStaysHis() {
        journalfixture::Journals j(QStringLiteral("wang"), 4);
        QVERIFY2(j.started, qPrintable(j.server.error()));
        auto w = journalfixture::openJournal(j.dm(), BaseCode);
        select(*w, 1);  // zhang's, to Li
        QVERIFY(!w->SBtn_Save->isEnabled());
        QTest::mouseClick(w->Cbb_sMemo->viewport(), Qt::LeftButton);
        QVERIFY(!w->SBtn_Save->isEnabled());
        QCOMPARE(w->session().saveRule(), JournalSession::SaveRule::NotYours);
        w->Cbb_sMemo->setPlainText(QStringLiteral("覆盖"));
        w->Edt_sConfLm->setEditText(QStringLiteral("wang"));
        w->SaveClick();
        QCOMPARE(j.recorder.lastId(), QStringLiteral("journal.notYours"));
        QCOMPARE(j.text(1, "sMemo"), QStringLiteral("周一拜访\n详细内容"));
        QCOMPARE(j.text(1, "sConfLm"), QStringLiteral("Li"));

        // A pending journal without an approver is offered to him in the full module; a click in
        // the memo enables the save again after it.
        select(*w, 3);
        QVERIFY(w->SBtn_Save->isEnabled());
        select(*w, 2);  // Li's to zhang
        QVERIFY(!w->SBtn_Save->isEnabled());
        w->Calendar_Main->setSelectedDate(journalfixture::Today.addDays(-1));
        select(*w, 4);  // his own, to himself, commented: the button waits for a click into the memo
        QVERIFY(!w->SBtn_Save->isEnabled());
        QTest::mouseClick(w->Cbb_sMemo->viewport(), Qt::LeftButton);
        QVERIFY(w->SBtn_Save->isEnabled());
    }

    // In the full module the viewer of a journal nobody was asked of comments it as its approver.
    void anOpenJournalIsCommentedByItsViewer() {
        journalfixture::Journals j(QStringLiteral("zhang"), 2);
        QVERIFY2(j.started, qPrintable(j.server.error()));
        auto w = journalfixture::openJournal(j.dm(), BaseCode);
        select(*w, 3);
        QCOMPARE(w->Edt_sConfLm->currentText(), QStringLiteral("zhang"));
        w->Cbb_sConfirm->setPlainText(QStringLiteral("已阅"));
        w->SaveConfClick();
        QCOMPARE(j.text(3, "sHabitus"), commentedText());
        QCOMPARE(j.text(3, "sConfLm"), QStringLiteral("zhang"));
        QCOMPARE(w->session().sentNotices().size(), 1);
        QCOMPARE(w->session().sentNotices().first().to, QStringLiteral("wang"));
    }

    // Another's journal shows its comment's date and approver locked (disabled): they still read, the
    // date editor's day as much as the boxes' text, at 4.5:1 or more against their background.
    void theLockedCommentReads() {
        journalfixture::Journals j(QStringLiteral("zhang"), 2);
        QVERIFY2(j.started, qPrintable(j.server.error()));
        auto w = journalfixture::openJournal(j.dm(), OwnView);
        select(*w, 1);
        QVERIFY(!w->DTP_dConf->isEnabled());
        QVERIFY(!w->DTP_dConf->text().isEmpty());
        QStringList faint;
        for (const QLineEdit* e : w->findChildren<QLineEdit*>()) {
            if (!e->isVisible() || (e->isEnabled() && !e->isReadOnly())) continue;
            const QPalette::ColorGroup group = e->isEnabled() ? QPalette::Active : QPalette::Disabled;
            const QColor text = e->palette().color(group, QPalette::Text);
            const QColor back = e->palette().color(group, QPalette::Base);
            if (ui::contrast(text, back) < 4.5)
                faint << e->parentWidget()->objectName() + u'/' + e->objectName() + u' ' + text.name() +
                             QStringLiteral(" on ") + back.name();
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));
    }

    void failedWritesSendNothing() {
        journalfixture::Journals j(QStringLiteral("zhang"), 2);
        QVERIFY2(j.started, qPrintable(j.server.error()));
        auto w = journalfixture::openJournal(j.dm(), OwnView);
        const qint64 before = j.count(QStringLiteral("1=1"));

        // A refused insert: no row, no notice, the id back to 0; the next save inserts once.
        w->NewJournal();
        write(*w, QStringLiteral("拒绝的日志"), QStringLiteral("Li"));
        w->SaveClick();
        QCOMPARE(j.recorder.lastId(), QStringLiteral("journal.saveFailed"));
        QCOMPARE(w->journalId(), qint64(0));
        QCOMPARE(j.count(QStringLiteral("1=1")), before);
        QVERIFY(w->session().sentNotices().isEmpty());
        w->Cbb_sMemo->setPlainText(QStringLiteral("重新写的日志"));
        w->SaveClick();
        QVERIFY2(w->journalId() > 0, qPrintable(j.recorder.ids().join(u',') + u' ' + j.recorder.lastText() +
                                                u' ' + w->Edt_sConfLm->currentText()));
        QCOMPARE(j.count(QStringLiteral("sName='重新写的日志'")), 1);
        QCOMPARE(j.count(QStringLiteral("1=1")), before + 1);
        QCOMPARE(w->session().sentNotices().size(), 1);

        // A refused update of a stored journal, and a refused comment.
        select(*w, 1);
        w->Cbb_sMemo->setPlainText(QStringLiteral("拒绝修改"));
        w->SaveClick();
        QCOMPARE(j.recorder.lastId(), QStringLiteral("journal.saveFailed"));
        QCOMPARE(w->journalId(), qint64(1));
        QCOMPARE(w->session().sentNotices().size(), 1);
        select(*w, 2);  // Li's, to zhang
        w->Cbb_sConfirm->setPlainText(QStringLiteral("拒绝批示"));
        w->SaveConfClick();
        QCOMPARE(j.recorder.lastId(), QStringLiteral("journal.saveFailed"));
        QCOMPARE(j.text(2, "sHabitus"), pendingText());
        QCOMPARE(w->session().sentNotices().size(), 1);
    }

    void periods() {
        journalfixture::Journals j(QStringLiteral("zhang"), 2, 5, QDate(2025, 1, 1));
        QVERIFY2(j.started, qPrintable(j.server.error()));
        auto w = journalfixture::openJournal(j.dm(), BaseCode);
        w->WeekClick();
        QCOMPARE(w->DTP_begin->date(), QDate(2024, 12, 30));
        QCOMPARE(w->DTP_End->date(), QDate(2025, 1, 5));
        QCOMPARE(w->Lbl_CalView_Info->text(), QStringLiteral("第1周"));
        QVERIFY(!w->periodCaptionRed());
        QCOMPARE(shownIds(*w), (QList<qint64>{104, 103, 102, 101, 100}));  // newest first
        w->StepPeriod(1);
        QVERIFY(w->periodCaptionRed());

        w->MonthClick();
        w->StepPeriod(-1);
        QCOMPARE(w->DTP_begin->date(), QDate(2024, 12, 1));
        QCOMPARE(w->DTP_End->date(), QDate(2024, 12, 31));
        QCOMPARE(w->Lbl_CalView_Info->text(), QStringLiteral("12月"));
        QVERIFY(!w->periodCaptionRed());
        w->StepPeriod(1);
        w->StepPeriod(1);
        QCOMPARE(w->DTP_begin->date(), QDate(2025, 2, 1));
        QVERIFY(w->periodCaptionRed());

        // A day picked in the calendar is the period.
        w->TodayClick();
        w->Calendar_Main->setSelectedDate(QDate(2025, 1, 3));
        QCOMPARE(shownIds(*w), QList<qint64>{102});
        QCOMPARE(w->Lbl_Today->text(), QStringLiteral("2025-1-3"));
    }

    // The period strip as drawn: the pressed period's caption and the others', the steps and the
    // period's caption (red for a period to come) all read on what they stand on.
    void thePeriodStripReads() {
        journalfixture::Journals j(QStringLiteral("zhang"), 2, 5, QDate(2025, 1, 1));
        QVERIFY2(j.started, qPrintable(j.server.error()));
        auto w = journalfixture::openJournal(j.dm(), BaseCode);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const auto faint = [&w] {
            QStringList faults;
            for (QWidget* caption : std::initializer_list<QWidget*>{
                     w->Sbtn_WeekDay, w->Sbtn_WeekCal, w->Sbtn_WeekMonth, w->SBtn_CalView_Prev,
                     w->Lbl_CalView_Info, w->SBtn_CalView_Next}) {
                if (!caption->isVisible()) continue;
                if (testkit::drawnTexts(*caption).isEmpty())
                    faults << caption->objectName() + QStringLiteral(" shows no text");
                faults << testkit::faintDrawnTexts(*caption, caption->objectName());
            }
            return faults.join(u'\n');
        };
        QVERIFY2(faint().isEmpty(), qPrintable(faint()));
        w->WeekClick();
        QVERIFY(w->Lbl_CalView_Info->isVisible());
        QVERIFY2(faint().isEmpty(), qPrintable(faint()));
        w->MonthClick();
        w->StepPeriod(1);
        QVERIFY(w->periodCaptionRed());
        QVERIFY2(faint().isEmpty(), qPrintable(faint()));
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("ids");
        QList<qint64> newest;
        for (qint64 id = 129; id > 104; --id) newest << id;
        QTest::newRow("at most 25, newest first, any period") << QStringLiteral("季度搜索") << newest;
        QTest::newRow("a quote") << QStringLiteral("'") << QList<qint64>{200};
        QTest::newRow("a percent sign is no wildcard") << QStringLiteral("100%") << QList<qint64>{201};
        QTest::newRow("the author column") << QStringLiteral("wan") << QList<qint64>{3, 4, 202, 201, 200};
    }
    void search() {
        QFETCH(QString, text);
        journalfixture::Journals j(QStringLiteral("zhang"), 2);
        QVERIFY2(j.started, qPrintable(j.server.error()));
        auto w = journalfixture::openJournal(j.dm(), BaseCode);
        w->CbB_SearchTxt->setEditText(text);
        w->SearchClick();
        QTEST(shownIds(*w), "ids");
        QCOMPARE(w->journalId(), qint64(-1));
        QVERIFY(j.recorder.ids().isEmpty());
    }

    void searchWithoutTextOrHits() {
        journalfixture::Journals j(QStringLiteral("zhang"), 2);
        QVERIFY2(j.started, qPrintable(j.server.error()));
        auto w = journalfixture::openJournal(j.dm(), BaseCode);
        w->CbB_SearchTxt->setEditText(QStringLiteral("  "));
        w->SearchClick();
        QCOMPARE(j.recorder.lastId(), QStringLiteral("journal.searchEmpty"));
        w->CbB_SearchTxt->setEditText(QStringLiteral("没有这样的日志"));
        w->SearchClick();
        QCOMPARE(w->CbB_SearchTxt->currentText(), QStringLiteral("没有找到"));
        QVERIFY(w->shownRows().isEmpty());
    }

    // Which journals each view lists on 2026-03-16, and the first one shown.
    void viewsAndCategories_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("userId");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("module");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("6089, the granted category only")
            << "zhang" << 2 << 5 << BaseCode << QList<qint64>{3, 2, 1};
        QTest::newRow("6090, author or approver") << "zhang" << 2 << 5 << OwnView << QList<qint64>{2, 1};
        QTest::newRow("6089 without a granted category") << "zhao" << 5 << 6 << BaseCode << QList<qint64>{};
        QTest::newRow("6090 without a granted category") << "zhao" << 5 << 6 << OwnView << QList<qint64>{};
    }
    void viewsAndCategories() {
        QFETCH(QString, user);
        QFETCH(int, userId);
        QFETCH(int, group);
        QFETCH(int, module);
        journalfixture::Journals j(user, userId, group);
        QVERIFY2(j.started, qPrintable(j.server.error()));
        auto w = journalfixture::openJournal(j.dm(), module);
        QTEST(shownIds(*w), "ids");
        if (!w->shownRows().isEmpty()) {
            QCOMPARE(w->journalId(), w->shownRows().first().id);
            QCOMPARE(w->Edt_sName->text(), w->shownRows().first().title);
        } else {
            QCOMPARE(w->CategoryCode, QStringLiteral("XTenjMLKtlidl03"));
        }
        QCOMPARE(w->windowTitle(),
                 module == OwnView ? QStringLiteral("我的业务日志") : QStringLiteral("业务日志"));
        QVERIFY(j.recorder.ids().isEmpty());
    }

    void aFailingListShowsTheQueryMessageAndKeepsTheRows() {
        journalfixture::Journals j(QStringLiteral("zhang"), 2);
        QVERIFY2(j.started, qPrintable(j.server.error()));
        auto w = journalfixture::openJournal(j.dm(), BaseCode);
        const QList<qint64> before = shownIds(*w);
        j.server.sql(QStringLiteral("ALTER TABLE tlSalejournal RENAME TO tlSalejournalAway"));
        QCOMPARE(w->LoadJournalList(0), -1);
        QCOMPARE(j.recorder.ids(), QStringList{"client.query.sqlFailed"});
        QCOMPARE(shownIds(*w), before);
        j.server.sql(QStringLiteral("ALTER TABLE tlSalejournalAway RENAME TO tlSalejournal"));
    }

    void settingsOfTheTitleColumnAndTheFont() {
        journalfixture::Journals j(QStringLiteral("zhang"), 2);
        QVERIFY2(j.started, qPrintable(j.server.error()));
        j.dm().WriteRegString(QStringLiteral("qdywrztit"), QStringLiteral("1"));
        j.dm().WriteRegString(QStringLiteral("qdywrzfontsze"), QStringLiteral("50"));
        auto w = journalfixture::openJournal(j.dm(), BaseCode);
        QVERIFY(w->CHB_shoTit->isChecked());
        QCOMPARE(w->LV_Main->columnWidth(Journal::ColTitle), 0);
        QCOMPARE(w->SpEdt_FontSize->value(), 9);
        w->CHB_shoTit->click();
        QCOMPARE(j.dm().ReadRegString(QStringLiteral("qdywrztit")), QStringLiteral("0"));
        QCOMPARE(w->LV_Main->columnWidth(Journal::ColTitle), Journal::TitleWidth);
        w->SpEdt_FontSize->setValue(14);
        QCOMPARE(j.dm().ReadRegString(QStringLiteral("qdywrzfontsze")), QStringLiteral("14"));
        QCOMPARE(w->Cbb_sMemo->font().pointSize(), 14);
    }

    void openingTheModuleTwiceGivesOneWindowAndOneTab() {
        journalfixture::Journals j(QStringLiteral("admin"), 1, 0);
        QVERIFY2(j.started, qPrintable(j.server.error()));
        TDM& dm = j.dm();
        dm.windows().letLaterReplace();
        reminders::registerWindows(dm.windows());
        dm.LoggedIn = true;
        testkit::TabHost tabs;
        dm.setMainWindow(&tabs);
        auto open = [&dm] {
            dm.OpenModule(0, dm.CurrentUserId, dm.CurrentUserName, BaseCode, -1, QString(), QString(), 0, 0,
                          1, 1);
        };
        open();
        open();
        QCOMPARE(tabs.tabs, QStringList{QStringLiteral("业务日志")});
        QCOMPARE(dm.openModules().count(), 1);
        auto* window = qobject_cast<Journal*>(tabs.shown);
        QVERIFY(window);
        QCOMPARE(window->objectName(), QStringLiteral("My_tlSalejournal6089"));
        delete window;
        QCOMPARE(tabs.tabs, QStringList());
        QCOMPARE(dm.openModules().count(), 0);
        dm.setMainWindow(nullptr);
    }
};

ORDIX_TEST(TestJournalWindow)
#include "test_tfmutlsalejournal.moc"
