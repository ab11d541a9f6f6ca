// The HR extras form against a real server: a new entry opened from a personnel file, the batch of
// entries for several employees (one number, each on its own employee's row, all or nothing), the
// picker's one-or-several rule and its cancel, and the save's checks before an id is taken.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "hrextramessages.h"
#include "lookup/categorycombo.h"
#include "office.h"
#include "pickers/tfrmselperson.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditlhrextra.h"

namespace {

QLineEdit* hrExtraLine(const TFmEditlhrextra& f, const char* name) {
    return qobject_cast<QLineEdit*>(f.field(name));
}

// Departments 000101 销售部 and 000102 技术部 in both the personnel tree (6513) and this module's
// (6095); 后勤部 only in the personnel tree. Employees 61 张三 (销售部), 62 李四 (技术部), 63 王五
// (后勤部) and 64 "张,三" (技术部); the type 奖励. A trigger refuses any entry for 李四 while it
// exists.
QStringList hrExtraFixture() {
    return {
        QStringLiteral(
            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName, dDate) VALUES "
            "(9101, 6095, '销售部', '000101', '销售部', 46000), (9102, 6095, '技术部', '000102', '技术部', "
            "46000), "
            "(9103, 6513, '销售部', '000101', '销售部', 46000), (9104, 6513, '技术部', '000102', '技术部', "
            "46000), "
            "(9105, 6513, '后勤部', '000103', '后勤部', 46000), (9106, 6660, '奖励', '', '', 46000)"),
        QStringLiteral(
            "INSERT INTO tlhumaninfo (iID, sSortNo, sSortName, sNo, sName) VALUES "
            "(61, '000101', '销售部', 'RY-61', '张三'), (62, '000102', '技术部', 'RY-62', '李四'), "
            "(63, '000103', '后勤部', 'RY-63', '王五'), (64, '000102', '技术部', 'RY-64', '张,三')"),
        QStringLiteral("CREATE TRIGGER hrextra_refused BEFORE INSERT ON tlhrextra WHEN NEW.iFK6013 = 62 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

}  // namespace

class TestHrExtraForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    // What the stand-in picker was asked and answers.
    int m_pickerMax = -2;
    QString m_pickIds;
    bool m_pickCancels = false;

    TDM& dm() { return m_setup->dm(); }
    Dataset sql(const QString& text) { return m_server->sql(text); }
    qint64 counter() {
        return sql(QStringLiteral("SELECT COALESCE(iValue,0) FROM TllMyTable_f WHERE iSerNo=6095"))
            .value(0, 0)
            .toLongLong();
    }
    Dataset entries() {
        return sql(
            QStringLiteral("SELECT iID, sNo, sSortNo, sSortName, sEmName, sEmNo, iFK6013, sType FROM "
                           "tlhrextra ORDER BY iID"));
    }

    // Opens the form as the dispatcher does, from the module list (parent 0) or from a personnel
    // file (parent the file, source 6013); body runs on it shown. The dialog's result.
    int open(qint64 recordId, int parent, const std::function<void(TFmEditlhrextra&)>& body) {
        int result = -1;
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<TFmEditlhrextra&>(shown);
            f.closeStepMs = 0;
            f.show();
            body(f);
            result = f.result();
        };
        dm().OpenModule(parent, 1, QStringLiteral("admin"), TFmEditlhrextra::Module, int(recordId), QString(),
                        QString(), parent > 0 ? TFmEditlhrextra::StaffModule : 0, 0, 1, 1);
        return result;
    }
    // The picker answers with the ids given (the names as the picker would join them: of no use
    // for pairing), or is cancelled.
    void answerPicker(const QString& ids, bool cancel = false) {
        m_pickIds = ids;
        m_pickCancels = cancel;
    }
    void pick(TFmEditlhrextra& f, const QString& ids) {
        answerPicker(ids);
        f.Sbtn_sEmNo->click();
    }
    static void chooseType(TFmEditlhrextra& f) {
        f.editor<QComboBox>(u"sType")->setEditText(QStringLiteral("奖励"));
    }

    // A client logged in as admin with this module's windows and the stand-in picker.
    void prepare(testkit::ClientFixture& setup) {
        TDM& d = setup.dm();
        d.LoggedIn = true;
        d.CurrentUserId = 1;
        d.CurrentUserName = QStringLiteral("admin");
        d.CurrentUser.userName = QStringLiteral("admin");
        d.CurrentUser.userGroupNo = 0;
        office::registerWindows(d.windows());
        setup.dmNormal().runPicker = [this](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            m_pickerMax = p.MaxChoices;
            if (m_pickCancels) return int(QDialog::Rejected);
            p.ChosenIds = m_pickIds;
            p.ChosenTexts = QStringLiteral("张,三,张三");
            return int(QDialog::Accepted);
        };
    }
    // The form of a client opened from the module list; body runs on it shown.
    static void openIn(TDM& d, const std::function<void(TFmEditlhrextra&)>& body) {
        d.recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<TFmEditlhrextra&>(shown);
            f.closeStepMs = 0;
            f.show();
            body(f);
        };
        d.OpenModule(0, 1, QStringLiteral("admin"), TFmEditlhrextra::Module, 0, QString(), QString(), 0, 0, 1,
                     1);
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql = hrExtraFixture();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        prepare(*m_setup);
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void aNewEntryFromAPersonnelFileStartsOnThatEmployee() {
        ui::DialogRecorder boxes;
        const QString preview = QStringLiteral("RZ-%1-%2")
                                    .arg(dm().helpers().today().toString(QStringLiteral("yyMMdd")))
                                    .arg(counter() + 1, 6, 10, QChar(u'0'));
        open(0, 61, [&](TFmEditlhrextra& f) {
            QCOMPARE(f.Edt_sNo->text(), preview);
            QCOMPARE(hrExtraLine(f, "Edt_sEmName")->text(), QStringLiteral("张三"));
            QCOMPARE(hrExtraLine(f, "Edt_sEmNo")->text(), QStringLiteral("RY-61"));
            QCOMPARE(f.Cbb_sSortName->currentText(), QStringLiteral("000101|销售部"));
            QCOMPARE(f.Lbl_sSortNo->text(), QStringLiteral("000101"));
            QCOMPARE(hrExtraLine(f, "Edt_sEmAgent")->text(), QStringLiteral("admin"));
            QCOMPARE(hrExtraLine(f, "Edt_fmoney")->text(), QStringLiteral("0.00"));
            QCOMPARE(f.editor<QComboBox>(u"sType")->count(), 1);
            chooseType(f);
            QVERIFY(f.SaveEntry());
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::HrExtraSaved)});

            // 新增 starts on no employee.
            f.SBtn_New->click();
            QCOMPARE(f.linkedEmployee(), -1);
            QCOMPARE(hrExtraLine(f, "Edt_sEmName")->text(), QString());
        });
        const Dataset row = entries();
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.value(0, 1).toString(), preview);
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("000101"));
        QCOMPARE(row.value(0, 3).toString(), QStringLiteral("销售部"));
        QCOMPARE(row.value(0, 4).toString(), QStringLiteral("张三"));
        QCOMPARE(row.value(0, 5).toString(), QStringLiteral("RY-61"));
        QCOMPARE(row.value(0, 6).toLongLong(), 61);
    }

    // Each picked employee gets an entry on its own row (a name holding "," included), with its
    // own department where this module's tree has it and the form's otherwise; all share one
    // number, the first entry's id when 编号 was emptied.
    void aBatchWritesOneEntryPerEmployee_data() {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<bool>("emptyNumber");
        QTest::addColumn<QStringList>("expected");  // per entry: "iFK6013|sEmName|sEmNo|sSortNo"
        QTest::newRow("three employees")
            << "61,63,64" << false
            << QStringList{"61|张三|RY-61|000101", "63|王五|RY-63|0001", "64|张,三|RY-64|000102"};
        QTest::newRow("a name with a comma, number emptied")
            << "64,61" << true << QStringList{"64|张,三|RY-64|000102", "61|张三|RY-61|000101"};
    }
    void aBatchWritesOneEntryPerEmployee() {
        QFETCH(QString, ids);
        QFETCH(bool, emptyNumber);
        QFETCH(QStringList, expected);
        ui::DialogRecorder boxes;
        QString number;
        const qint64 before = counter();
        const int result = open(0, 0, [&](TFmEditlhrextra& f) {
            QCOMPARE(f.Cbb_sSortName->currentText(), QStringLiteral("0001|所有人事附加"));
            pick(f, ids);
            QCOMPARE(m_pickerMax, 0);
            QCOMPARE(f.batch().size(), expected.size());
            chooseType(f);
            if (emptyNumber) f.Edt_sNo->clear();
            number = f.Edt_sNo->text();
            boxes.queueAnswers({true});
            QVERIFY(f.SaveEntry());
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::HrExtraAskBatch)});
        QCOMPARE(counter(), before + expected.size());
        const Dataset rows = entries();
        QCOMPARE(rows.rowCount(), expected.size());
        const qint64 first = rows.value(0, 0).toLongLong();
        QCOMPARE(first, before + 1);
        for (int i = 0; i < rows.rowCount(); ++i) {
            QCOMPARE(rows.value(i, 0).toLongLong(), first + i);
            QCOMPARE(rows.value(i, 1).toString(), emptyNumber ? QString::number(first) : number);
            QCOMPARE(QStringList({rows.value(i, 6).toString(), rows.value(i, 4).toString(),
                                  rows.value(i, 5).toString(), rows.value(i, 2).toString()})
                         .join(u'|'),
                     expected.at(i));
            QCOMPARE(rows.value(i, 7).toString(), QStringLiteral("奖励"));
        }
    }

    // Two users open the form at once and both see the counter's next number; each saves a batch.
    // The batches store two numbers, each shared by its own entries: the number of the batch's
    // first id, the one shown where that is still free. A number made so that another entry holds
    // (typed there) refuses the batch, which stores nothing.
    void twoUsersBatchesStoreTwoNumbers() {
        testkit::ClientFixture second(*m_server);
        prepare(second);
        ui::DialogRecorder boxes;
        const qint64 before = counter();
        QString shownFirst, shownSecond;
        openIn(dm(), [&](TFmEditlhrextra& a) {
            shownFirst = a.Edt_sNo->text();
            openIn(second.dm(), [&](TFmEditlhrextra& b) {
                shownSecond = b.Edt_sNo->text();
                pick(b, QStringLiteral("61,63"));
                chooseType(b);
                boxes.queueAnswers({true});
                QVERIFY(b.SaveEntry());
            });
            pick(a, QStringLiteral("63,64"));
            chooseType(a);
            boxes.queueAnswers({true});
            QVERIFY(a.SaveEntry());
        });
        QCOMPARE(shownFirst, shownSecond);
        const QString day = shownFirst.section(u'-', 1, 1);
        const auto numberOf = [&day](qint64 id) {
            return QStringLiteral("RZ-%1-%2").arg(day).arg(id, 6, 10, QLatin1Char('0'));
        };
        QCOMPARE(shownFirst, numberOf(before + 1));
        QStringList stored;
        const Dataset rows = entries();
        for (int i = 0; i < rows.rowCount(); ++i)
            stored << rows.value(i, 0).toString() + u':' + rows.value(i, 1).toString();
        QCOMPARE(stored, (QStringList{QString::number(before + 1) + u':' + numberOf(before + 1),
                                      QString::number(before + 2) + u':' + numberOf(before + 1),
                                      QString::number(before + 3) + u':' + numberOf(before + 3),
                                      QString::number(before + 4) + u':' + numberOf(before + 3)}));

        // The next id's number typed into an entry elsewhere (an id below the counter's): the batch
        // whose preview names that id is refused whole.
        sql(QStringLiteral("INSERT INTO tlhrextra (iID, sNo, iFK6013) VALUES (-5, '%1', 61)")
                .arg(numberOf(before + 5)));
        boxes.clear();
        openIn(dm(), [&](TFmEditlhrextra& a) {
            QCOMPARE(a.Edt_sNo->text(), numberOf(before + 5));
            pick(a, QStringLiteral("61,64"));
            chooseType(a);
            boxes.queueAnswers({true});
            QVERIFY(!a.SaveEntry());
            QVERIFY(a.isVisible());
        });
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(office::msg::HrExtraAskBatch),
                                           ui::messageId(client::msg::RecordNumberTaken)}));
        QCOMPARE(sql(QStringLiteral("SELECT Count(*) FROM tlhrextra")).value(0, 0).toInt(), 5);
    }

    // One failing entry fails the batch: nothing is stored, the form stays open with its picks,
    // and the retry stores each entry once under one number.
    void aFailedBatchWritesNothingAndCanBeRetried() {
        ui::DialogRecorder boxes;
        const int result = open(0, 0, [&](TFmEditlhrextra& f) {
            pick(f, QStringLiteral("61,62,63"));
            chooseType(f);
            boxes.queueAnswers({true});
            QVERIFY(!f.SaveEntry());
            QCOMPARE(boxes.lastId(), ui::messageId(office::msg::HrExtraDbError));
            QCOMPARE(boxes.lastText(), QStringLiteral("访问数据库出现错误！"));
            QCOMPARE(entries().rowCount(), 0);
            QVERIFY(f.isVisible());
            QCOMPARE(f.batch().size(), 3);
            QCOMPARE(hrExtraLine(f, "Edt_sEmName")->text(), QStringLiteral("张三,李四,王五"));

            sql(QStringLiteral("DROP TRIGGER hrextra_refused"));
            boxes.queueAnswers({true});
            QVERIFY(f.SaveEntry());
        });
        QCOMPARE(result, int(QDialog::Accepted));
        const Dataset rows = sql(
            QStringLiteral("SELECT iFK6013, COUNT(*), COUNT(DISTINCT sNo) FROM tlhrextra GROUP BY iFK6013"));
        QCOMPARE(rows.rowCount(), 3);
        for (int i = 0; i < 3; ++i) QCOMPARE(rows.value(i, 1).toInt(), 1);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(DISTINCT sNo) FROM tlhrextra")).value(0, 0).toInt(), 1);
    }

    // Several employees and then one make a single entry; a cancelled pick unlinks the employee
    // and keeps the number; a stored entry lets the picker take one employee only.
    void onePickAfterSeveralAndAStoredEntryNameOneEmployee() {
        ui::DialogRecorder boxes;
        qint64 id = 0;
        open(0, 0, [&](TFmEditlhrextra& f) {
            pick(f, QStringLiteral("61,62"));
            QCOMPARE(f.batch().size(), 2);
            QCOMPARE(hrExtraLine(f, "Edt_sEmNo")->text(), QStringLiteral("RY-61,RY-62"));

            answerPicker(QString(), true);
            f.Sbtn_sEmNo->click();
            QVERIFY(f.batch().isEmpty());
            QCOMPARE(hrExtraLine(f, "Edt_sEmName")->text(), QString());
            QCOMPARE(hrExtraLine(f, "Edt_sEmNo")->text(), QStringLiteral("RY-61,RY-62"));
            QCOMPARE(f.linkedEmployee(), -1);

            pick(f, QStringLiteral("61,63"));
            pick(f, QStringLiteral("63"));
            QVERIFY(f.batch().isEmpty());
            QCOMPARE(f.linkedEmployee(), 63);
            QCOMPARE(hrExtraLine(f, "Edt_sEmName")->text(), QStringLiteral("王五"));
            chooseType(f);
            QVERIFY(f.SaveEntry());
            id = f.session().id();
        });
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::HrExtraSaved)});
        const Dataset rows = entries();
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.value(0, 6).toLongLong(), 63);
        QCOMPARE(rows.value(0, 5).toString(), QStringLiteral("RY-63"));

        open(id, 0, [&](TFmEditlhrextra& f) {
            QCOMPARE(f.linkedEmployee(), 63);
            pick(f, QStringLiteral("61"));
            QCOMPARE(m_pickerMax, 1);
            QCOMPARE(hrExtraLine(f, "Edt_sEmName")->text(), QStringLiteral("张三"));
            QVERIFY(f.SaveEntry());
        });
        QCOMPARE(entries().value(0, 6).toLongLong(), 61);
        QCOMPARE(entries().rowCount(), 1);
    }

    // The checks in their order, each before an id is taken.
    void theSaveRefusesBeforeAnIdIsTaken() {
        ui::DialogRecorder boxes;
        const qint64 before = counter();
        open(0, 0, [&](TFmEditlhrextra& f) {
            const auto refusedWith = [&](const ui::MessageText& m) {
                boxes.clear();
                return !f.SaveEntry() && boxes.ids() == QStringList{ui::messageId(m)};
            };
            QVERIFY(refusedWith(office::msg::HrExtraNeedType));
            chooseType(f);
            f.Cbb_sSortName->setCurrentIndex(-1);
            QVERIFY(refusedWith(office::msg::HrExtraNeedDepartment));
            f.Cbb_sSortName->setCurrentIndex(0);
            hrExtraLine(f, "Edt_fmoney")->setText(QStringLiteral("1.2.3"));
            QVERIFY(refusedWith(office::msg::HrExtraBadMoney));
            QCOMPARE(boxes.lastText(), QStringLiteral("金额必须是数字：'1.2.3'"));
            hrExtraLine(f, "Edt_fmoney")->setText(QStringLiteral("12.5"));
            hrExtraLine(f, "Edt_fReserve1")->clear();
            QVERIFY(refusedWith(office::msg::HrExtraBadPoints));
            // The batch asks its checks first too.
            pick(f, QStringLiteral("61,62"));
            QVERIFY(refusedWith(office::msg::HrExtraBadPoints));
            QCOMPARE(counter(), before);
            QCOMPARE(f.session().id(), -1);
        });
        QCOMPARE(entries().rowCount(), 0);
    }
};

ORDIX_TEST(TestHrExtraForm)
#include "test_tfmeditlhrextra.moc"
