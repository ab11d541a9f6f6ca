// The note list against a real server: the received page marks what it shows read, cards per row
// from the grid's width, clearing keeps memos, only admin deletes public notes (and never by
// dragging), a search takes "%" literally, and the opener keeps one window in one tab.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include "dialogs.h"
#include "dm/openmodules.h"
#include "notefixture.h"
#include "testregistry.h"
#include "tfmmynotelist.h"

using testkit::ClientServerTest;

namespace {

// admin is 1, zhang 2. Notes 1-3 admin's own (3 a memo), 4-5 received from zhang, 6 zhang's own,
// 7 public by zhang, 8 admin's own with a percent sign.
void addNotes(testkit::TestServer& server) {
    server.sql(QStringLiteral("UPDATE TllMyTable_f SET iValue=100 WHERE iSerNo=6075"));
    server.sql(QStringLiteral(
        "INSERT INTO tMemos (iID, sUser, iUserID, sEmRece, iIDEmRece, iEmRead, iType, dDate, sMemo, sName) "
        "VALUES (1, 'admin', 1, 'admin', 1, 0, 0, 46150, '500 件货', ''), "
        "(2, 'admin', 1, 'admin', 1, 0, NULL, 46150, '打电话', ''), "
        "(3, 'admin', 1, 'admin', 1, 0, 1, 46150, '备忘：续费', ''), "
        "(4, 'zhang', 2, 'admin', 1, 0, 0, 46150, '报价单已发', ''), "
        "(5, 'zhang', 2, 'admin', 1, 0, 0, 46150, '请回电', ''), "
        "(6, 'zhang', 2, 'zhang', 2, 0, 0, 46150, '张的', ''), "
        "(7, 'zhang', 2, 'zhang', -100, 0, 0, 46150, '公告', '通知'), "
        "(8, 'admin', 1, 'admin', 1, 0, 0, 46150, '打 50% 折', '')"));
}

QList<qint64> ids(const QTableWidget& grid) {
    QList<qint64> list;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.columnCount(); ++c)
            if (const qint64 id = TFmMyNoteList::cardId(grid, r, c); id > 0) list << id;
    return list;
}

void select(QTableWidget& grid, qint64 id) {
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 1; c < grid.columnCount(); ++c)
            if (TFmMyNoteList::cardId(grid, r, c) == id) {
                grid.setCurrentCell(r, c);
                return;
            }
}

std::unique_ptr<TFmMyNoteList> openList(TDM& dm, int page) {
    ModuleContext c;
    c.parentId = page;
    auto list = std::make_unique<TFmMyNoteList>(dm, c);
    list->resize(900, 600);
    list->show();
    return list;
}

}  // namespace

class TestMyNoteList : public ClientServerTest {
    Q_OBJECT
private Q_SLOTS:
    void cardsPerRow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("perRow");
        QTest::newRow("narrow") << 150 << 3;
        QTest::newRow("just under one") << 179 << 3;
        QTest::newRow("one") << 180 << 1;
        QTest::newRow("three") << 560 << 3;
        QTest::newRow("five") << 900 << 5;
    }
    void cardsPerRow() {
        QFETCH(int, width);
        QFETCH(int, perRow);
        QCOMPARE(TFmMyNoteList::notesPerRow(width), perRow);
    }

    void pagesListTheirNotesAsCards() {
        addNotes(*server);
        NoteClient c(*server);
        ui::DialogRecorder rec;
        auto list = openList(c.dm(), 0);
        QCOMPARE(ids(*list->SG_MyNote), (QList<qint64>{8, 3, 2, 1}));
        QCOMPARE(list->SBtn_DelAllMyNote->text(), QString::fromUtf8("一键清空便签"));
        QVERIFY(!list->CHb_UnReadNote->isVisible());
        const QStringList card = TFmMyNoteList::cardLines(list->SG_MyNote->item(0, 1)->text());
        QCOMPARE(card, (QStringList{"8", "0", "admin", "2026-05-08:  ", QString::fromUtf8("打 50% 折")}));
        list->ChangePage(2);
        QCOMPARE(ids(*list->SG_MyNote_Memo), QList<qint64>{7});
        QCOMPARE(TFmMyNoteList::cardLines(list->SG_MyNote_Memo->item(0, 1)->text()).value(3),
                 QString::fromUtf8("2026-05-08:zhang  通知"));
        QVERIFY(!list->SBtn_DelAllMyNote->isVisible());
        QCOMPARE(list->SG_MyNote_Memo->rowHeight(0), 188);

        // A narrow grid still takes three cards a row.
        QTableWidget narrow;
        narrow.resize(150, 400);
        QVERIFY(list->LoadNotes(narrow, 10));
        QCOMPARE(list->NotesPerRow, 3);
        QCOMPARE(narrow.columnCount(), 4);
        QCOMPARE(narrow.rowCount(), 2);
        QCOMPARE(ids(narrow), (QList<qint64>{8, 3, 2, 1}));
        list->ChangePage(0);
        QCOMPARE(list->SG_MyNote->rowHeight(0), 145);
        QCOMPARE(rec.ids(), QStringList());
    }

    void theReceivedPageMarksAllRead() {
        addNotes(*server);
        NoteClient c(*server);
        ui::DialogRecorder rec;
        QCOMPARE(c.dm().CountMemos(-21), 2);
        auto list = openList(c.dm(), 0);
        list->CHb_UnReadNote->setChecked(true);
        list->ChangePage(1);
        QVERIFY(list->CHb_UnReadNote->isVisible());
        QCOMPARE(list->SBtn_DelAllMyNote->text(), QString::fromUtf8("一键清空留言"));
        // Shown once as unread, then read.
        QCOMPARE(ids(*list->SG_GetNote), (QList<qint64>{5, 4}));
        QCOMPARE(c.dm().CountMemos(-21), 0);
        list->Refresh();
        QCOMPARE(ids(*list->SG_GetNote), QList<qint64>());
        list->CHb_UnReadNote->click();
        QCOMPARE(ids(*list->SG_GetNote), (QList<qint64>{5, 4}));
        QCOMPARE(rec.ids(), QStringList());
    }

    void selectingAReceivedCardMarksItRead() {
        addNotes(*server);
        NoteClient c(*server);
        auto list = openList(c.dm(), 1);
        // The page marked both; make one unread again and show it.
        server->sql(QStringLiteral("UPDATE tMemos SET iEmRead=0 WHERE iID=4"));
        list->CHb_UnReadNote->click();
        QCOMPARE(ids(*list->SG_GetNote), QList<qint64>{4});
        select(*list->SG_GetNote, 4);
        QCOMPARE(TFmMyNoteList::cardLines(list->SG_GetNote->item(0, 1)->text()).value(1),
                 QStringLiteral("1"));
        QCOMPARE(c.dm().CountMemos(-21), 0);
    }

    void searchTakesThePercentSignLiterally() {
        addNotes(*server);
        NoteClient c(*server);
        ui::DialogRecorder rec;
        auto list = openList(c.dm(), 0);
        list->CbB_SearchTxt->setEditText(QStringLiteral("50%"));
        list->Search();
        QCOMPARE(ids(*list->SG_MyNote), QList<qint64>{8});
        list->CbB_SearchTxt->setEditText(QStringLiteral("0"));
        list->Search();
        QCOMPARE(ids(*list->SG_MyNote), (QList<qint64>{8, 1}));
        list->ChangePage(2);
        list->CbB_SearchTxt->setEditText(QString::fromUtf8("通知"));
        list->Search();
        QCOMPARE(ids(*list->SG_MyNote_Memo), QList<qint64>{7});
        QCOMPARE(rec.ids(), QStringList());
    }

    void clearingMyNotesKeepsMemos() {
        addNotes(*server);
        NoteClient c(*server);
        ui::DialogRecorder rec;
        auto list = openList(c.dm(), 0);
        rec.queueAnswers({false});
        list->ClearAll();
        QCOMPARE(ids(*list->SG_MyNote).size(), 4);
        list->ClearAll();
        QCOMPARE(rec.ids().mid(0, 2), (QStringList{"notes.confirmClear", "notes.confirmClear"}));
        QCOMPARE(rec.entries().at(0).text, QString::fromUtf8("确定要清空[我的便签]？确认"));
        QCOMPARE(ids(*list->SG_MyNote), QList<qint64>{3});
        // Others' notes and the received ones stay.
        QCOMPARE(server->sql(QStringLiteral("SELECT iID FROM tMemos")).rowCount(), 5);
    }

    void onlyAdminDeletesPublicNotes() {
        addNotes(*server);
        NoteClient c(*server);
        ui::DialogRecorder rec;
        c.actAs(2, QStringLiteral("zhang"));
        auto list = openList(c.dm(), 2);
        select(*list->SG_MyNote_Memo, 7);
        list->DeleteNote();
        QCOMPARE(rec.lastId(), QStringLiteral("notes.onlyAdminDeletesPublic"));
        list->DropSelectionOnBin();
        QCOMPARE(rec.lastId(), QStringLiteral("notes.noDragPublic"));
        QCOMPARE(server->sql(QStringLiteral("SELECT iID FROM tMemos WHERE iID=7")).rowCount(), 1);

        c.actAs(1, QStringLiteral("Admin"));
        rec.clear();
        list->Refresh();
        select(*list->SG_MyNote_Memo, 7);
        list->DeleteNote();
        QCOMPARE(rec.ids().first(), QStringLiteral("notes.confirmDelete"));
        QCOMPARE(server->sql(QStringLiteral("SELECT iID FROM tMemos WHERE iID=7")).rowCount(), 0);
        QCOMPARE(ids(*list->SG_MyNote_Memo), QList<qint64>());
    }

    void deletingNeedsASelectionAndTheRight() {
        addNotes(*server);
        NoteClient c(*server);
        ui::DialogRecorder rec;
        auto list = openList(c.dm(), 1);
        list->SG_GetNote->clearSelection();
        list->DeleteNote();
        list->EditNote();
        QCOMPARE(rec.ids(), (QStringList{"notes.selectToDelete.1", "notes.selectToEdit.1"}));
        // Dragging two cards to the bin deletes both without asking.
        list->SG_GetNote->setRangeSelected(QTableWidgetSelectionRange(0, 1, 0, 2), true);
        rec.clear();
        list->DropSelectionOnBin();
        QVERIFY(!rec.ids().contains(QStringLiteral("notes.confirmDelete")));
        QCOMPARE(ids(*list->SG_GetNote), QList<qint64>());
        c.grantNoteRights(QStringLiteral("11111111111100000000"));
        list->NoteRights = c.dm().GetModuleRights(6075);
        rec.clear();
        list->ClearAll();
        QCOMPARE(rec.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
    }

    void newAndEditOpenTheEditorAndRefresh() {
        addNotes(*server);
        NoteClient c(*server);
        ui::DialogRecorder rec;
        auto list = openList(c.dm(), 0);
        c.onModal = [&](TFmEditMemoNote& e) {
            e.Cbb_sMemo->setPlainText(QStringLiteral("new one"));
            QVERIFY(e.SaveNote());
        };
        list->NewNote();
        QCOMPARE(rec.ids(), QStringList());
        QCOMPARE(ids(*list->SG_MyNote).size(), 5);
        c.onModal = [&](TFmEditMemoNote& e) {
            QCOMPARE(e.session().id(), qint64(8));
            e.Cbb_sMemo->setPlainText(QStringLiteral("changed"));
            QVERIFY(e.SaveNote());
        };
        select(*list->SG_MyNote, 8);
        list->EditNote();
        QCOMPARE(server->sql(QStringLiteral("SELECT sMemo FROM tMemos WHERE iID=8")).value(0, 0).toString(),
                 QStringLiteral("changed"));
        // A new note on the public page is a public memo.
        list->ChangePage(2);
        c.onModal = [&](TFmEditMemoNote& e) {
            QVERIFY(e.CHb_Share->isChecked() && e.CHb_Memo->isChecked());
            e.reject();
        };
        list->NewNote();
        QCOMPARE(c.modals, 3);
        QCOMPARE(rec.ids(), QStringList());
    }

    void openNoteListTwiceGivesOneTab() {
        NoteClient c(*server);
        testkit::TabHost tabs;
        c.dm().setMainWindow(&tabs);
        c.dm().OpenNoteList(0);
        c.dm().OpenNoteList(2);
        QCOMPARE(tabs.tabs, QStringList{QString::fromUtf8("我的便签")});
        auto* list = qobject_cast<TFmMyNoteList*>(tabs.shown);
        QVERIFY(list);
        QCOMPARE(list->page(), 2);
        c.dm().setMainWindow(nullptr);
        delete list;
    }
};

ORDIX_TEST(TestMyNoteList)
#include "test_tfmmynotelist.moc"
