// The announcement board against a real server: which announcements each view lists and in which
// order, the group's granted category, a failed query, the openers of the editor, the attachments
// of a card and deleting.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "announcefixture.h"
#include "attachments/attachmentlist.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "lookup/categorycombo.h"
#include "office.h"
#include "officemessages.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "tabhost.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmannounce.h"
#include "tfmeditannounce.h"

namespace {

const QString BoardRights = QString(25, u'1');

testkit::TestServer::Options boardServer(QStringList extra = {}) {
    testkit::TestServer::Options o;
    o.fixtureSql = announcefixture::statements();
    // Group 5 is granted 行政 only; group 7 a category that was deleted; group 6 has no rights row.
    o.fixtureSql << QStringLiteral(
        "INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iReserve2, sPara1) VALUES "
        "(9101, 6076, 5, 9001, '0000000001111110000000000'), (9102, 6076, 7, 9999, "
        "'0000000001111110000000000')");
    o.fixtureSql += extra;
    return o;
}

// The ids of the cards, top to bottom.
QString cardIds(const QTableWidget& grid) {
    QStringList ids;
    for (int r = 0; r < grid.rowCount(); r += 2)
        ids << (grid.item(r, 0) ? grid.item(r, 0)->text() : QString());
    return ids.join(u',');
}

}  // namespace

class TestAnnouncementBoard : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

    // A board as the dispatcher makes it, shown (which lists the default view).
    std::unique_ptr<TFmannounce> board(TDM& dm, const QString& rights = BoardRights) {
        ModuleContext c;
        c.moduleCode = c.baseCode = c.tableCode = c.viewCode = TFmannounce::Module;
        c.treeType = 6553;
        c.rights = rights;
        auto b = std::make_unique<TFmannounce>(dm, c);
        b->setAttribute(Qt::WA_DeleteOnClose, false);
        b->resize(900, 600);
        b->show();
        return b;
    }
    void prepare(testkit::ClientFixture& setup, int group = 0) {
        setup.dm().setClock([] { return QDateTime(announcefixture::Today, QTime(9, 0)); });
        setup.dm().CurrentUser.userGroupNo = group;
        setup.dm().ServerBuild = 3000;
    }

private Q_SLOTS:
    void init() {
        m_server = std::make_unique<testkit::TestServer>(boardServer());
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanup() { m_server.reset(); }

    void viewsListTheirSets_data() {
        using announcefixture::ids;
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("grantLabel");
        // Pinned first (newest date first), then the view's set, which never holds a pinned one.
        QTest::newRow("latest 20") << "latest" << 0 << "20" << ids({2, 1}, 30, 11) << "";
        QTest::newRow("a count that is no number gives 20")
            << "latest" << 0 << "abc" << ids({2, 1}, 30, 11) << "";
        QTest::newRow("latest 3") << "latest" << 0 << "3" << ids({2, 1, 30, 29, 28}) << "";
        QTest::newRow("since five days back") << "since" << 0 << "" << ids({2, 1, 3, 4, 6}) << "";
        // The filler binds the search as a LIKE pattern: "%" matches every announcement not pinned.
        QTest::newRow("search %") << "search" << 0 << "%" << ids({2, 1}, 30, 3) << "";
        QTest::newRow("search with a quote") << "search" << 0 << "O'Brien" << ids({2, 1, 5}) << "";
        QTest::newRow("search in the text") << "search" << 0 << "空腹" << ids({2, 1, 6}) << "";
        // A category's set holds its pinned ones as well: 1 is listed twice.
        QTest::newRow("category lists its pinned twice")
            << "category" << 0 << "000101" << ids({2, 1, 7, 5, 3, 1}) << "";
        QTest::newRow("group granted one category")
            << "latest" << 5 << "20" << ids({1, 7, 5, 3}) << "授权管理[行政]类别的 公告";
        QTest::newRow("group without a rights row") << "latest" << 6 << "20"
                                                    << ""
                                                    << "";
        QTest::newRow("group whose category was deleted") << "latest" << 7 << "20"
                                                          << ""
                                                          << "没有任何授权管理公告";
    }
    void viewsListTheirSets() {
        QFETCH(QString, view);
        QFETCH(int, group);
        QFETCH(QString, input);
        QFETCH(QString, listed);
        QFETCH(QString, grantLabel);
        testkit::ClientFixture setup(*m_server);
        prepare(setup, group);
        ui::DialogRecorder boxes;
        auto b = board(setup.dm());
        if (view == QLatin1String("latest")) {
            b->CbB_ListCout->setEditText(input);
            b->Refresh();
        } else if (view == QLatin1String("since")) {
            b->RBtn_fliterByDate->setChecked(true);
            b->Refresh();
        } else if (view == QLatin1String("search")) {
            b->Edt_SearTxt->setText(input);
            b->SBtn_SearchA->click();
        } else {
            b->Cbb_sSortName->setCurrentIndex(b->Cbb_sSortName->findCategory(input, QStringLiteral("行政")));
            QVERIFY(b->Cbb_sSortName->currentIndex() >= 0);
            b->ChooseCategory();
        }
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(cardIds(*b->SG_Main), listed);
        const int n = listed.isEmpty() ? 0 : int(listed.count(u',')) + 1;
        QCOMPARE(b->Lbl_Count->text(), QStringLiteral("共[%1]条记录").arg(n));
        QCOMPARE(b->Llb_MySQSortNo->isVisibleTo(b.get()) ? b->Llb_MySQSortNo->text() : QString(), grantLabel);
    }

    void cardsShowTheSummaryAndTheText() {
        testkit::ClientFixture setup(*m_server);
        prepare(setup);
        auto b = board(setup.dm());
        b->CbB_ListCout->setEditText(QStringLiteral("3"));
        b->SpEdt_RowHei->setValue(80);
        b->Refresh();
        const QTableWidget& g = *b->SG_Main;
        QCOMPARE(g.rowCount(), 10);
        // Pinned and urgent; its running number continues into the next set.
        QCOMPARE(g.item(0, 7)->text(),
                 QStringLiteral("公告中 置顶 紧急 2026-03-08 安全检查    发布：行政部 admin"));
        QCOMPARE(g.item(0, 1)->text(), QStringLiteral("1"));
        QCOMPARE(g.item(1, 7)->text(), QStringLiteral("周五检查消防"));
        QCOMPARE(g.item(4, 6)->text(), QStringLiteral("3"));
        QCOMPARE(g.item(4, 1)->text(), QStringLiteral("0"));
        QCOMPARE(g.rowHeight(0), 22);
        QCOMPARE(g.rowHeight(1), 80);
        // A new height reaches every text row at once; one of 10 or less is not taken.
        b->SpEdt_RowHei->setValue(60);
        QCOMPARE(g.rowHeight(9), 60);
        b->SpEdt_RowHei->setValue(8);
        QCOMPARE(g.rowHeight(9), 60);
    }

    void choicesAreKeptPerUser() {
        testkit::ClientFixture setup(*m_server);
        prepare(setup);
        setup.dm().WriteRegString(QStringLiteral("iannocout"), QStringLiteral("0"));
        setup.dm().WriteRegString(QStringLiteral("iannoheight"), QStringLiteral("abc"));
        {
            auto b = board(setup.dm());
            QVERIFY(b->RBtn_fliterByDate->isChecked());
            QCOMPARE(b->SpEdt_RowHei->value(), 120);
            QCOMPARE(cardIds(*b->SG_Main), announcefixture::ids({2, 1, 3, 4, 6}));
            b->RBtn_fliterByListNo->setChecked(true);
            b->SpEdt_RowHei->setValue(90);
        }
        QCOMPARE(setup.dm().ReadRegString(QStringLiteral("iannocout")), QStringLiteral("1"));
        QCOMPARE(setup.dm().ReadRegString(QStringLiteral("iannoheight")), QStringLiteral("90"));
    }

    void aFailedQueryIsShownAndTheBoardStaysUsable() {
        m_server =
            std::make_unique<testkit::TestServer>(boardServer({QStringLiteral("DROP TABLE tlannounce")}));
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        testkit::ClientFixture setup(*m_server);
        prepare(setup);
        ui::DialogRecorder boxes;
        auto b = board(setup.dm());
        QCOMPARE(boxes.entries().size(), 1);
        QCOMPARE(b->Lbl_Count->text(), QStringLiteral("共[0]条记录"));
        b->SBtn_SearchA->click();
        QCOMPARE(boxes.entries().size(), 2);
        QVERIFY(b->isVisible());
    }

    void editorOpensFromTheBoardAndRefreshesIt() {
        testkit::ClientFixture setup(*m_server);
        prepare(setup);
        ui::DialogRecorder boxes;
        auto b = board(setup.dm(), QStringLiteral("1111111111011"));
        QList<qint64> opened;
        QString preset;
        b->runEditor = [&](RecordForm& f) {
            auto& form = static_cast<TFmEditannounce&>(f);
            form.closeStepMs = 0;
            form.CHB_AutoMsgRmd->setChecked(false);
            form.show();
            opened << form.recordTag();
            preset = form.open().DefaultCategory;
            form.findChild<QComboBox*>(QStringLiteral("Cbb_stitle"))->setEditText(QStringLiteral("新的公告"));
            form.Save();
        };
        // Without position 11 "新增" is refused before any editor opens.
        b->SBtn_New->click();
        QCOMPARE(boxes.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
        QVERIFY(opened.isEmpty());

        // A double-click on a row without a card opens a new announcement, in the chosen category;
        // its save (position 11 is the editor's check) is refused, so the board stays as it was.
        b->Cbb_sSortName->setCurrentIndex(
            b->Cbb_sSortName->findCategory(QStringLiteral("000102"), QStringLiteral("人事")));
        b->SG_Main->setCurrentCell(-1, -1);
        Q_EMIT b->SG_Main->cellDoubleClicked(0, 7);
        QCOMPARE(opened, QList<qint64>{-1});
        QCOMPARE(preset, QStringLiteral("000102|人事"));

        b = board(setup.dm());
        b->runEditor = [&](RecordForm& f) {
            auto& form = static_cast<TFmEditannounce&>(f);
            form.closeStepMs = 0;
            form.CHB_AutoMsgRmd->setChecked(false);
            form.show();
            opened << form.recordTag();
            form.findChild<QComboBox*>(QStringLiteral("Cbb_stitle"))->setEditText(QStringLiteral("新的公告"));
            QVERIFY(form.Save());
        };
        b->SBtn_New->click();
        QCOMPARE(opened.last(), -1);
        QCOMPARE(cardIds(*b->SG_Main).section(u',', 0, 2), QStringLiteral("2,1,31"));
    }

    void theModuleOpensTheBoardOnceAndARecordInTheEditor() {
        testkit::ClientFixture setup(*m_server);
        prepare(setup);
        TDM& dm = setup.dm();
        testkit::TabHost host;
        dm.setMainWindow(&host);
        dm.LoggedIn = true;
        dm.CurrentUserId = 1;
        office::registerWindows(dm.windows());
        QList<RecordOpen> forms;
        dm.recordOpener().runForm = [&forms](RecordForm& f) { forms << f.open(); };
        ui::DialogRecorder boxes;
        auto open = [&dm](int record) {
            return dm.OpenModule(0, 1, QStringLiteral("admin"), TFmannounce::Module, record, QString(),
                                 QString(), 0, 0, 1, 1);
        };

        // The board in a tab of its own; asked again, the open one comes to the front.
        open(-1);
        QCOMPARE(host.tabs.size(), 1);
        auto* made = qobject_cast<TFmannounce*>(host.shown);
        QVERIFY(made);
        QCOMPARE(made->SortTypeId, 6553);
        open(-1);
        QCOMPARE(host.tabs.size(), 1);

        // A record id opens the editor on it, with the module row's category type; no save tag is read.
        QCOMPARE(open(3), -1);
        QCOMPARE(forms.size(), 1);
        QCOMPARE(forms[0].RecordId, 3);
        QCOMPARE(forms[0].TreeTypeId, 6553);
        QVERIFY2(!boxes.ids().contains(QStringLiteral("dispatch.notProvided")),
                 qPrintable(boxes.ids().join(u',')));
        delete made;
        QVERIFY(host.tabs.isEmpty());
        dm.setMainWindow(nullptr);
    }

    void deletingTakesTheRowAndLeavesItsAttachments() {
        m_server = std::make_unique<testkit::TestServer>(boardServer(
            {QStringLiteral("INSERT INTO inisys (iID, iPara1, iPara2, sPara1, sPara4, iflag) VALUES "
                            "(801, 1, 30, 'a.txt', '', 6076), (802, 1, 30, 'b.txt', '', 6076)")}));
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        testkit::ClientFixture setup(*m_server);
        prepare(setup);
        ui::DialogRecorder boxes;
        auto count = [this](const char* sql) {
            return m_server->sql(QString::fromUtf8(sql)).value(0, 0).toInt();
        };

        // Nothing chosen: said so.
        auto b = board(setup.dm());
        b->SG_Main->setCurrentCell(-1, -1);
        b->MI_DeleteConfirm->trigger();
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(office::msg::BoardSelectRecord.id)});

        // A click on a card lists its attachments, which only open and save as here.
        const QList<QTableWidgetItem*> found = b->SG_Main->findItems(QStringLiteral("30"), Qt::MatchExactly);
        int row = b->SG_Main->rowCount();
        for (const QTableWidgetItem* i : found)
            if (i->column() == 0) row = qMin(row, i->row());
        QVERIFY(row < b->SG_Main->rowCount());
        b->SG_Main->setCurrentCell(row, 7);
        Q_EMIT b->SG_Main->cellClicked(row, 7);
        QCOMPARE(b->Attachments->lvAtt->topLevelItemCount(), 2);
        QVERIFY(b->Attachments->allowCommand(2) && b->Attachments->allowCommand(3));
        QVERIFY(!b->Attachments->allowCommand(1) && !b->Attachments->allowCommand(4));

        // Without position 13 the delete is refused.
        boxes.clear();
        auto refused = board(setup.dm(), QStringLiteral("111111111111011"));
        refused->SG_Main->setCurrentCell(row, 7);
        refused->MI_DeleteConfirm->trigger();
        QCOMPARE(boxes.ids(), QStringList{QString::number(TdmNormal::RightsHintId)});
        QCOMPARE(count("SELECT Count(*) FROM tlannounce WHERE iID=30"), 1);

        boxes.clear();
        b->MI_DeleteConfirm->trigger();
        QCOMPARE(boxes.ids(), QStringList());
        QCOMPARE(count("SELECT Count(*) FROM tlannounce WHERE iID=30"), 0);
        QCOMPARE(count("SELECT Count(*) FROM inisys WHERE iflag=6076 AND iPara2=30"), 2);
        QVERIFY(!cardIds(*b->SG_Main).split(u',').contains(QStringLiteral("30")));
    }
};

ORDIX_TEST(TestAnnouncementBoard)
#include "test_tfmannounce.moc"
