// The journal window's salesperson filter, deleting, attachments and its contact review against a
// real server: the review's grid rows and text, the contact-record form opened from it (the
// customers' form, run through the record opener) and the rights it gets.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "attachments/attachmentlist.h"
#include "customers.h"
#include "dm/commandstate.h"
#include "dm/tdmnormal.h"
#include "draw/tmypanel.h"
#include "gbk.h"
#include "journalfixture.h"
#include "journalreview.h"
#include "lookup/categorycombo.h"
#include "pickers/tfrmsellogins.h"
#include "record/recordform.h"
#include "registry/recordopener.h"
#include "tempdatafolder.h"
#include "testregistry.h"

using namespace reminders;
using namespace reminders::journal;

namespace {

using Journal = TFmUtlSalejournal;

const QString NoDelete = QString(12, u'1') + QString(13, u'0');                        // 13 withheld
const QString NoAdd = QString(10, u'1') + QStringLiteral("0111") + QString(11, u'0');  // 11 withheld

// Contacts of the week of 2026-03-16 to 22: 甲公司 (11) three by zhang and one on the next Monday,
// 乙公司 (12) one by Li on the Sunday at 23:50, 丙公司 (13) one by o'neil (7), who also wrote a journal.
// Group 5 may see every contact category, group 6 none. Names sort by pinyin: 丙, 甲, 乙. A trigger
// refuses deleting contact record 3.
QString contactRow(int id, const QString& customer, int customerId, const QString& person,
                   const QString& performer, const QDateTime& begin, const QString& subject) {
    auto q = [](const QString& s) -> QString {
        return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\'';
    };
    return QStringLiteral(
               "INSERT INTO tlsalebusin (iID, sSortNo, sName, sRelCustom, sRelCuLm, performer, sMemo, "
               "iFK6061, "
               "dBegDate) VALUES (%1, '0001', %2, %3, %4, %5, %6, %7, %8)")
        .arg(id)
        .arg(q(subject), q(customer), q(person), q(performer), q(subject + QStringLiteral("备注")))
        .arg(customerId)
        .arg(QString::number(jetdate::fromDateTime(begin), 'f', 8));
}

QDateTime contactTime(int day, int hour, int minute) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
}

QStringList contactSql() {
    return {
        QStringLiteral("INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, "
                       "iAllow, sTitle, iStat, iLogCout, sReserve1, iReserve4, iNo) VALUES "
                       "(7, 'o''neil', 5, '销售部', '', 1, '', 0, 0, '', 0, 7)"),
        QStringLiteral("INSERT OR IGNORE INTO TllMyBaseInfoSet (iTypeID, sBaseInfo, sSerNo, iFieldType) "
                       "VALUES (6261, '联系记录类别', '', 3)"),
        QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES "
                       "(96261, 6261, '所有联系记录', '0001')"),
        QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo IN (6019, 6108)"),
        QStringLiteral("INSERT INTO tllSysUserLicense (iSerNo, iUserGroupNo, iReserve2, sPara1) VALUES "
                       "(6019, 5, 0, '1111111111111111111111111')"),
        QStringLiteral("CREATE TRIGGER keep_sample_contact BEFORE DELETE ON tlsalebusin WHEN OLD.iID=3 "
                       "BEGIN SELECT RAISE(ABORT, 'kept'); END"),
        QStringLiteral(
            "INSERT INTO tlcustlm (iID, iFK6061, sName, sMobel) VALUES (1, 11, '王经理', '13900000001')"),
        contactRow(1, QStringLiteral("甲公司"), 11, QStringLiteral("王经理"), QStringLiteral("zhang"),
                   contactTime(16, 9, 0), QStringLiteral("首次拜访")),
        contactRow(2, QStringLiteral("甲公司"), 11, QString(), QStringLiteral("zhang"),
                   contactTime(17, 14, 30), QStringLiteral("电话回访")),
        contactRow(3, QStringLiteral("甲公司"), 11, QStringLiteral("王经理"), QStringLiteral("zhang"),
                   contactTime(18, 8, 15), QStringLiteral("送样")),
        contactRow(4, QStringLiteral("乙公司"), 12, QStringLiteral("赵总"), QStringLiteral("Li"),
                   contactTime(22, 23, 50), QStringLiteral("晚间洽谈")),
        contactRow(5, QStringLiteral("甲公司"), 11, QString(), QStringLiteral("zhang"), contactTime(23, 0, 0),
                   QStringLiteral("下周的")),
        contactRow(6, QStringLiteral("丙公司"), 13, QString(), QStringLiteral("o'neil"),
                   contactTime(16, 11, 0), QStringLiteral("引号")),
        journalfixture::journalRow(300, "0001", QStringLiteral("o'neil 的日报"), pendingText(),
                                   QStringLiteral("o'neil"), journalfixture::Today, QString()),
    };
}

// The journals' server with the contacts; the user holds the contact records with the rights given.
struct ReviewServer {
    explicit ReviewServer(const QString& user = QStringLiteral("zhang"), int userId = 2, int group = 5,
                          const QString& contactRights = journalfixture::AllRights)
        : server([] {
              testkit::TestServer::Options o = journalfixture::options();
              o.fixtureSql += contactSql();
              return o;
          }()) {
        started = server.start();
        if (!started) return;
        fixture = std::make_unique<testkit::ClientFixture>(server);
        journalfixture::logIn(dm(), userId, user, group);
        dm().ServerBuild = AttachmentList::RequiredServerBuild;
        dm().ListFilterUserName.clear();
        dm().ModuleTreeCodes = {ContactTable, BaseCode, OwnView};
        dm().ModuleRightsList = {contactRights, journalfixture::AllRights, journalfixture::AllRights};
        dm().Commands = CommandState();
        dm().Commands.apply([this](int code) { return dm().HasModuleRight(code, 0); }, false);
        customers::registerWindows(dm().windows());
    }
    TDM& dm() { return fixture->dm(); }
    std::unique_ptr<Journal> open(int module, const QString& rights = journalfixture::AllRights) {
        auto w = journalfixture::openJournal(dm(), module, rights);
        w->DTP_begin->setDate(QDate(2026, 3, 16));
        w->DTP_End->setDate(QDate(2026, 3, 22));
        w->LoadJournalList(0);
        w->LoadContactReview();
        return w;
    }
    qint64 count(const QString& statement) const { return server.sql(statement).value(0, 0).toLongLong(); }
    // Picks the user in the single-user picker; empty: the picker is cancelled.
    void pick(const QString& name) {
        dm().dmNormal().runPicker = [name](QDialog& dialog) {
            if (name.isEmpty()) return int(QDialog::Rejected);
            static_cast<TfrmSelLogins&>(dialog).ChosenNames = name;
            return int(QDialog::Accepted);
        };
    }

    ui::DialogRecorder recorder;
    testkit::TestServer server;
    bool started = false;
    std::unique_ptr<testkit::ClientFixture> fixture;
};

// The grid's rows as "c0|c1|c2|c3|c4", up to the last row with text.
QStringList gridTexts(const Journal& w) {
    QStringList rows;
    for (const ReviewRow& row : w.reviewGrid()) {
        QStringList cells;
        for (const ReviewCell& c : row) cells << c.text;
        rows << cells.join(u'|');
    }
    while (!rows.isEmpty() && rows.last() == QStringLiteral("||||")) rows.removeLast();
    return rows;
}

QList<qint64> listedJournalIds(const Journal& w) {
    QList<qint64> ids;
    for (const Journal::ShownRow& row : w.shownRows()) ids << row.id;
    return ids;
}

QSet<QString> reviewPerformers(const Journal& w) {
    QSet<QString> out;
    for (const ReviewRow& row : w.reviewGrid().mid(1))
        if (isCustomerRow(row)) out << row[4].text;
    return out;
}

int rowOf(const Journal& w, const QString& startsWith, int column) {
    const QList<ReviewRow> rows = w.reviewGrid();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i][column].text.startsWith(startsWith)) return i;
    return -1;
}

}  // namespace

class TestJournalReview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The grid of a week: customers in name order, their records numbered with time and mobile, a
    // placeholder before the next customer and after the last, the end day's late record included.
    void reviewGridRows() {
        ReviewServer r;
        QVERIFY2(r.started, qPrintable(r.server.error()));
        auto w = r.open(BaseCode);
        const QString add = placeholderText();
        QCOMPARE(gridTexts(*w),
                 (QStringList{
                     QStringLiteral("No.|日期时间|业务单位信息|联系主题|备注说明"),
                     QStringLiteral("||||"),
                     QStringLiteral("1、|2026-03-16|丙公司||【o'neil】"),
                     QStringLiteral("|  1) 11:00|    |引号|引号备注"),
                     u"||" + add + u"||",
                     QStringLiteral("2、|2026-03-16|甲公司||【zhang】"),
                     QStringLiteral("|  1) 09:00|    王经理 13900000001|首次拜访|首次拜访备注"),
                     QStringLiteral("|  2) 14:30|    |电话回访|电话回访备注"),
                     QStringLiteral("|  3) 08:15|    王经理 13900000001|送样|送样备注"),
                     u"||" + add + u"||",
                     QStringLiteral("3、|2026-03-22|乙公司||【Li】"),
                     QStringLiteral("|  1) 23:50|    赵总 |晚间洽谈|晚间洽谈备注"),
                     u"||" + add + u"||",
                 }));
        const QList<ReviewRow> rows = w->reviewGrid();
        QCOMPARE(rows.size(), ReviewRows);
        QCOMPARE(w->SG_BusIness->rowCount(), ReviewRows);
        QCOMPARE(w->SG_BusIness->item(6, 2)->text(), QStringLiteral("    王经理 13900000001"));
        // The numbers the rows keep: the record on column 0, the customer on column 1.
        QVERIFY(!rows[5][0].hasObject);
        QCOMPARE(rows[5][1].object, qint64(11));
        QCOMPARE(rows[6][0].object, qint64(1));
        QCOMPARE(rows[6][1].object, qint64(11));
        QCOMPARE(rows[9][1].object, qint64(11));  // the placeholder before 乙公司 stands for 甲公司
        QVERIFY(!rows[9][0].hasObject);
    }

    // More records than the grid's 25 rows grow it by four at a time.
    void reviewGridGrows() {
        QList<ContactRecord> records;
        for (int i = 0; i < 30; ++i)
            records.append({qint64(i + 1), 11, QStringLiteral("甲公司"), QString(), QStringLiteral("zhang"),
                            QString(), QString(), contactTime(16, 8, 0).addSecs(60 * i)});
        const QList<ReviewRow> rows =
            reviewRows(records, true, [](qint64, const QString&) { return QString(); });
        // Header, empty row, customer, 30 records (rows 0..32), the placeholder at 33: grown to 37.
        QCOMPARE(rows.size(), 37);
        QCOMPARE(rows[33][2].text, placeholderText());
        QCOMPARE(rows[32][1].text, QStringLiteral("  30) 08:29"));
    }

    // The own view lists only the user's records, without the performer; without a granted contact
    // category the full module lists none.
    void reviewOwnViewAndNoCategory() {
        {
            ReviewServer r(QStringLiteral("Li"), 3);
            QVERIFY2(r.started, qPrintable(r.server.error()));
            auto w = r.open(OwnView);
            QCOMPARE(gridTexts(*w).mid(2, 2),
                     (QStringList{QStringLiteral("1、|2026-03-22|乙公司||"),
                                  QStringLiteral("|  1) 23:50|    赵总 |晚间洽谈|晚间洽谈备注")}));
            QCOMPARE(gridTexts(*w).size(), 5);
        }
        {
            ReviewServer r(QStringLiteral("zhao"), 5, 6);
            QVERIFY2(r.started, qPrintable(r.server.error()));
            auto w = r.open(BaseCode);
            QVERIFY(w->Cbb_sSortName_business->count() == 0);
            QCOMPARE(gridTexts(*w),
                     (QStringList{QStringLiteral("No.|日期时间|业务单位信息|联系主题|备注说明"),
                                  u"||" + placeholderText() + u"||"}));
        }
    }

    // Without the contact records in the tree the page is not there and nothing is read.
    void reviewPageNeedsTheContactRecords() {
        ReviewServer r;
        QVERIFY2(r.started, qPrintable(r.server.error()));
        r.dm().ModuleTreeCodes = {BaseCode, OwnView};
        auto w = journalfixture::openJournal(r.dm(), BaseCode);
        QVERIFY(!w->Pctrl_Main->isTabVisible(w->Pctrl_Main->indexOf(w->TabS_List)));
        QVERIFY(!w->LoadContactReview());
        QVERIFY(w->reviewGrid().isEmpty());
    }

    // The review appended to the journal: fixed widths in GBK bytes, customers apart.
    void importIntoTheJournal() {
        ReviewServer r;
        QVERIFY2(r.started, qPrintable(r.server.error()));
        auto w = r.open(BaseCode);
        w->Cbb_sMemo->setPlainText(QStringLiteral("今日工作"));
        r.recorder.queueAnswers({false});
        w->SBtn_ExportToMyNote->click();
        QCOMPARE(w->Cbb_sMemo->toPlainText(), QStringLiteral("今日工作"));
        QCOMPARE(r.recorder.lastId(), QStringLiteral("journal.reviewImportAsk"));
        w->Pctrl_Main->setCurrentWidget(w->TabS_List);
        r.recorder.queueAnswers({true});
        w->SBtn_ExportToMyNote->click();
        QCOMPARE(w->Pctrl_Main->currentWidget(), w->TabS_Journal);
        const QStringList lines = w->Cbb_sMemo->toPlainText().split(u'\n');
        QCOMPARE(lines.first(), QStringLiteral("今日工作"));
        const QStringList table = lines.mid(1);
        // Column widths: 3, 10, 31 (the placeholder), 8, 12 GBK bytes.
        const QString header = u' ' + QStringLiteral("No.") + QString(3, u' ') + QStringLiteral("日期时间") +
                               QString(20, u' ') + QStringLiteral("业务单位信息") + QString(1, u' ') +
                               QStringLiteral("联系主题") + QString(5, u' ') + QStringLiteral("备注说明");
        const QString dashes(gbk::byteLength(header) + 1, u'-');
        QCOMPARE(table.mid(0, 4), (QStringList{QString(), dashes, header, dashes}));
        QCOMPARE(table.mid(4, 2),
                 (QStringList{QStringLiteral(" 1、 2026-03-16") + QString(26, u' ') +
                                  QStringLiteral("丙公司") + QString(12, u' ') + QStringLiteral("【o'neil】"),
                              QStringLiteral("       1) 11:00") + QString(37, u' ') + QStringLiteral("引号") +
                                  QString(5, u' ') + QStringLiteral("引号备注")}));
        QCOMPARE(table.at(6), QString());
        QCOMPARE(table.at(7), dashes);
        QVERIFY(table.at(8).contains(QStringLiteral("甲公司")));
        QCOMPARE(table.last(), dashes);
        for (const QString& line : table)
            if (line.contains(u')')) QCOMPARE(gbk::byteLength(line), gbk::byteLength(header));
    }

    void importOfAnEmptyReview() {
        const QList<ReviewRow> rows = reviewRows({}, true, [](qint64, const QString&) { return QString(); });
        const QStringList text = reviewText(rows);
        QCOMPARE(text.size(), 5);
        QCOMPARE(text[0], QString());
        QVERIFY(text[2].endsWith(QStringLiteral("备注说明")));
        QCOMPARE(text[1], QString(gbk::byteLength(text[2]) + 1, u'-'));
        QCOMPARE(text[3], text[1]);
        QCOMPARE(text[4], text[1]);
    }

    // One client-wide salesperson: picked here, the next journal window starts with him; a
    // cancelled pick clears him.
    void salespersonFilter() {
        ReviewServer r;
        QVERIFY2(r.started, qPrintable(r.server.error()));
        auto w = r.open(BaseCode);
        QCOMPARE(w->Pnl_LeftTop2->maximumHeight(), 18);
        QCOMPARE(w->Lbl_LeftTop_GL_Emsale->text(), QStringLiteral("所有人员的"));
        r.pick(QStringLiteral("Li"));
        w->Chb_ExtraGL->click();
        QCOMPARE(r.dm().ListFilterUserName, QStringLiteral("Li"));
        QCOMPARE(w->Lbl_LeftTop_GL_Emsale->text(), QStringLiteral("[Li]的\n业务日志"));
        QCOMPARE(w->Pnl_LeftTop2->maximumHeight(), 76);
        QVERIFY(!w->shownRows().isEmpty());
        // Of the week's journals: Li's own to zhang and zhang's to Li, not wang's to nobody.
        QCOMPARE(listedJournalIds(*w), (QList<qint64>{2, 1}));
        QCOMPARE(reviewPerformers(*w), QSet<QString>{QStringLiteral("【Li】")});

        auto next = journalfixture::openJournal(r.dm(), BaseCode);
        QVERIFY(next->Chb_ExtraGL->isChecked());
        QCOMPARE(next->JournalFilter, personFilter(QStringLiteral("Li")));
        QCOMPARE(next->ContactFilter, QStringLiteral(" AND (performer='Li') "));
        QCOMPARE(next->Pnl_LeftTop2->maximumHeight(), 76);

        // Unchecking and a cancelled pick both leave everyone.
        r.pick(QString());
        w->Chb_ExtraGL->click();
        QVERIFY(!w->Chb_ExtraGL->isChecked());
        QVERIFY(w->JournalFilter.isEmpty() && w->ContactFilter.isEmpty());
        w->Chb_ExtraGL->click();
        QVERIFY(!w->Chb_ExtraGL->isChecked());
        QVERIFY(r.dm().ListFilterUserName.isEmpty());
        QCOMPARE(w->Lbl_LeftTop_GL_Emsale->text(), QStringLiteral("所有人员的"));
        QCOMPARE(reviewPerformers(*w).size(), 3);
    }

    // A name holding a quote filters both pages correctly.
    void salespersonWithAQuote() {
        ReviewServer r;
        QVERIFY2(r.started, qPrintable(r.server.error()));
        r.dm().ListFilterUserName = QStringLiteral("o'neil");
        auto w = r.open(BaseCode);
        QVERIFY(w->Chb_ExtraGL->isChecked());
        QCOMPARE(w->shownRows().size(), 1);
        QCOMPARE(w->shownRows().first().id, qint64(300));
        QCOMPARE(reviewPerformers(*w), QSet<QString>{QStringLiteral("【o'neil】")});
    }

    // Deleting needs position 13; the journal goes, a new one starts, its attachments stay.
    void deletingAJournal() {
        ReviewServer r;
        QVERIFY2(r.started, qPrintable(r.server.error()));
        testkit::TempDataFolder local;
        QVERIFY(local.write(QStringLiteral("a.txt"), "aaa"));
        {
            auto w = r.open(BaseCode, NoDelete);
            w->LoadJournalList(0);
            w->LV_Main->setCurrentItem(w->LV_Main->topLevelItem(0));
            w->DeleteJournalClick();
            QCOMPARE(r.count(QStringLiteral("SELECT COUNT(*) FROM tlSalejournal WHERE iID IN (1,2,3,300)")),
                     4);
        }
        auto w = r.open(BaseCode);
        QVERIFY(w->SBtn_ListDel->isVisible());
        w->LV_Main->clearSelection();
        w->DeleteJournalClick();
        QCOMPARE(r.recorder.lastId(), QStringLiteral("journal.pickToDelete"));
        const qint64 id = w->shownRows().first().id;
        w->LV_Main->setCurrentItem(w->LV_Main->topLevelItem(0));
        w->ShowSelectedJournal();
        w->Attachments->chooseFile = [&local](int, const QString&) {
            return local.filePath(QStringLiteral("a.txt"));
        };
        r.recorder.queueAnswers({true});
        w->Sbtn_ShowFujian->click();
        QCOMPARE(w->Attachments->lvAtt->topLevelItemCount(), 1);
        w->LV_Main->setCurrentItem(w->LV_Main->topLevelItem(0));
        w->DeleteJournalClick();
        QCOMPARE(r.count(QStringLiteral("SELECT COUNT(*) FROM tlSalejournal WHERE iID=%1").arg(id)), 0);
        QVERIFY(!w->shownRows().isEmpty());
        for (const Journal::ShownRow& row : w->shownRows()) QVERIFY(row.id != id);
        QCOMPARE(w->journalId(), qint64(-1));
        AttachmentList stayed(r.dm().dmNormal(), 2);
        stayed.setRecord(BaseCode, id);
        QVERIFY(stayed.LoadAttachmentList());
        QCOMPARE(stayed.lvAtt->topLevelItemCount(), 1);
    }

    // Attachments of a stored journal: add, list, open, delete; a new journal has none yet.
    void attachments() {
        ReviewServer r;
        QVERIFY2(r.started, qPrintable(r.server.error()));
        testkit::TempDataFolder local;
        QVERIFY(local.write(QStringLiteral("b.txt"), "bbb"));
        auto w = r.open(BaseCode);
        w->SBtn_New->click();
        w->Sbtn_ShowFujian->click();
        QCOMPARE(r.recorder.lastId(), QStringLiteral("journal.saveFirst"));
        QVERIFY(!w->Pnl_Extra->isVisible());

        w->LV_Main->setCurrentItem(w->LV_Main->topLevelItem(0));
        w->ShowSelectedJournal();
        QStringList opened;
        w->Attachments->chooseFile = [&local](int, const QString&) {
            return local.filePath(QStringLiteral("b.txt"));
        };
        w->Attachments->openUrl = [&opened](const QUrl& url) { opened << url.toLocalFile(); };
        r.recorder.queueAnswers({true});
        w->Sbtn_ShowFujian->click();
        QVERIFY(w->Pnl_Extra->isVisible());
        QCOMPARE(w->Attachments->lvAtt->topLevelItemCount(), 1);
        QCOMPARE(w->Attachments->lvAtt->topLevelItem(0)->text(0), QStringLiteral("b.txt"));
        w->Attachments->lvAtt->setCurrentItem(w->Attachments->lvAtt->topLevelItem(0));
        w->Attachments->lvAtt->topLevelItem(0)->setSelected(true);
        w->AttachmentsDoubleClick();
        QCOMPARE(opened.size(), 1);
        QFile file(opened.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("bbb"));
        r.recorder.queueAnswers({true});
        QVERIFY(w->Attachments->AttachmentAction(4));
        QVERIFY(w->Attachments->LoadAttachmentList());
        QCOMPARE(w->Attachments->lvAtt->topLevelItemCount(), 0);
        w->Sbtn_ShowFujian->click();  // hides the panel
        QVERIFY(!w->Pnl_Extra->isVisible());
    }

    // The contact-record form from the review: its record, customer and rights.
    void contactRecordsFromTheReview() {
        ReviewServer r(QStringLiteral("zhang"), 2, 5, NoAdd);
        QVERIFY2(r.started, qPrintable(r.server.error()));
        auto w = r.open(BaseCode);
        QCOMPARE(w->ContactRights, NoAdd);
        struct Opened {
            qint64 record = -1, customer = -1;
            QString rights;
            int view = 0;
            bool saved = true;
        } opened;
        r.dm().recordOpener().runForm = [&opened](RecordForm& f) {
            opened = {f.open().RecordId, f.open().linkedId(CustomerTable), f.open().Rights, f.open().ViewCode,
                      f.Save()};
        };
        const int customer = rowOf(*w, QStringLiteral("2、"), 0);
        const qint64 before = r.count(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin"));

        // A double click on a customer's row: a new record for him, under the user's rights, which
        // withhold adding.
        w->ContactDoubleClick(customer);
        QCOMPARE(opened.record, qint64(0));
        QCOMPARE(opened.customer, qint64(11));
        QCOMPARE(opened.view, ContactTable);
        QCOMPARE(opened.rights.mid(10, 1), QStringLiteral("0"));
        QVERIFY(!opened.saved);
        QCOMPARE(r.count(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin")), before);

        // 添加 on a record row, 修改 on a record row and on the customer's.
        w->SG_BusIness->setCurrentCell(customer + 2, 1);
        w->SBtn_BusAdd->click();
        QCOMPARE(opened.record, qint64(0));
        QCOMPARE(opened.customer, qint64(11));
        w->SBtn_BusEdit->click();
        QCOMPARE(opened.record, qint64(2));
        w->SG_BusIness->setCurrentCell(customer, 1);
        opened = {};
        w->SBtn_BusEdit->click();
        QCOMPARE(r.recorder.lastId(), QStringLiteral("journal.reviewPickToEdit"));
        QCOMPARE(opened.record, qint64(-1));
    }

    // Deleting a contact record here needs position 13 of the contact rights.
    void deletingAContactRecord() {
        for (const bool granted : {false, true}) {
            ReviewServer r(QStringLiteral("zhang"), 2, 5, granted ? journalfixture::AllRights : NoDelete);
            QVERIFY2(r.started, qPrintable(r.server.error()));
            auto w = r.open(BaseCode);
            w->SG_BusIness->setCurrentCell(rowOf(*w, QStringLiteral("2、"), 0), 1);
            w->DeleteContactClick();
            QCOMPARE(r.recorder.lastId(), QStringLiteral("journal.reviewPickToDelete"));
            const int row = rowOf(*w, QStringLiteral("  1) 09:00"), 1);
            w->SG_BusIness->setCurrentCell(row, 1);
            w->DeleteContactClick();
            QCOMPARE(r.count(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin WHERE iID=1")),
                     granted ? 0 : 1);
            if (!granted)
                QCOMPARE(r.recorder.lastId(), QStringLiteral("journal.reviewNoDeleteRight"));
            else
                QCOMPARE(rowOf(*w, QStringLiteral("  3) "), 1), -1);
        }
    }

    // Failures: the review's own message and the header alone, the mobile look-up's query-layer
    // message, a refused delete that leaves the grid as it was.
    void failuresKeepTheGridSound() {
        ReviewServer r;
        QVERIFY2(r.started, qPrintable(r.server.error()));
        auto w = r.open(BaseCode);
        const QStringList before = gridTexts(*w);
        w->SG_BusIness->setCurrentCell(rowOf(*w, QStringLiteral("  3) 08:15"), 1), 1);
        w->DeleteContactClick();
        QCOMPARE(r.recorder.lastId(), QStringLiteral("journal.reviewDeleteFailed"));
        QCOMPARE(gridTexts(*w), before);

        r.server.sql(QStringLiteral("DROP TABLE tlcustlm"));
        r.recorder.clear();
        QVERIFY(!w->LoadContactReview());
        QCOMPARE(r.recorder.ids().size(), 1);
        QVERIFY(r.recorder.lastId() != QStringLiteral("journal.reviewLoadFailed"));
        QCOMPARE(gridTexts(*w), QStringList{before.first()});

        r.server.sql(QStringLiteral("DROP TABLE tlsalebusin"));
        QVERIFY(!w->LoadContactReview());
        QCOMPARE(r.recorder.lastId(), QStringLiteral("journal.reviewLoadFailed"));
        QCOMPARE(gridTexts(*w), QStringList{before.first()});
    }
};

ORDIX_TEST(TestJournalReview)
#include "test_journalreview.moc"
