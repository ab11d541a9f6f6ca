// The work report form against a real server with logged-in reporter, approver and a third user: the
// approval step, who may change what (on the form and in what a forced save writes), the notices, the
// link to a work assignment, the number boxes and the approval date, and the failures.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "chatclient.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "jetdate.h"
#include "office.h"
#include "pickers/tfrmselperson.h"
#include "record/recordmessages.h"
#include "registry/recordopener.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditdeptworrept.h"
#include "workreportmessages.h"

namespace {

const QString ReportRights = QString(25, u'1');

std::unique_ptr<TFmEditdeptworrept> reportForm(TDM& dm, qint64 record = 0) {
    RecordOpen o;
    o.TableCode = TFmEditdeptworrept::Module;
    o.ViewCode = TFmEditdeptworrept::Module;
    o.TreeTypeId = 7302;  // the catalogue's tree of work reports
    o.RecordId = record;
    o.Rights = ReportRights;
    auto f = std::make_unique<TFmEditdeptworrept>(dm, o);
    f->closeStepMs = 0;
    f->show();
    return f;
}

template <typename W = QLineEdit>
W* reportEdit(const TFmEditdeptworrept& f, const char* name) {
    return qobject_cast<W*>(f.field(name));
}

// A date column's value as its day number (0 for day 0).
double reportDayOf(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate
               ? jetdate::fromDate(v.toDate())
               : v.toDouble();
}

QString assignmentRow(int id, const char* status, const char* subject) {
    return QStringLiteral(
               "INSERT INTO tlarranwork (iID, sSortNo, sSortName, sNo, shabitus, sName, sEmarrwk, sEmdowk, "
               "dBegdate, denddate, dDate) VALUES (%1, '0001', '所有工作分配', 'GZ-%1', '%2', '%3', 'admin', "
               "'zhang', 46090, 46095, 46090)")
        .arg(id)
        .arg(QString::fromUtf8(status), QString::fromUtf8(subject));
}

}  // namespace

class TestWorkReport : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

    bool start(const QStringList& fixture = {}) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        // The sales group writes its work reports: the server numbers them for it.
        o.fixtureSql << QStringLiteral(
                            "INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) "
                            "VALUES (9001, %1, 5, '%2')")
                            .arg(TFmEditdeptworrept::Module)
                            .arg(ReportRights);
        o.fixtureSql += fixture;
        m_server = std::make_unique<testkit::TestServer>(o);
        return m_server->start();
    }
    QVariant column(qint64 id, const char* name) {
        return m_server
            ->sql(QStringLiteral("SELECT %1 FROM tldeptworrept WHERE iID=%2")
                      .arg(QLatin1StringView(name))
                      .arg(id))
            .value(0, 0);
    }
    int reports() {
        return m_server->sql(QStringLiteral("SELECT COUNT(*) FROM tldeptworrept")).value(0, 0).toInt();
    }

private Q_SLOTS:
    void cleanup() { m_server.reset(); }

    // zhang reports to admin; Li is neither.
    void approvalSteps() {
        QVERIFY(start());
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        ChatClient li(*m_server, 3, QStringLiteral("Li"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected() && li.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")));
        ui::DialogRecorder boxes;

        auto mine = reportForm(zhang.dm());
        QCOMPARE(reportEdit(*mine, "Edt_sEmReport")->text(), QStringLiteral("zhang"));
        QCOMPARE(reportEdit<QComboBox>(*mine, "Cbb_sHabitus")->currentText(), QStringLiteral("待批示"));
        QVERIFY(!reportEdit<QComboBox>(*mine, "Cbb_sHabitus")->isEnabledTo(mine.get()));
        QVERIFY(!mine->Pnl_Evalue->isEnabled());
        QVERIFY(mine->editor(u"sEmEvalue")->isEnabledTo(mine.get()));
        QCOMPARE(reportEdit(*mine, "Edt_fFinishRate")->text(), QStringLiteral("0.00"));
        QVERIFY(mine->Edt_sNo->text().startsWith(QStringLiteral("BB-")));
        reportEdit(*mine, "Edt_sName")->setText(QStringLiteral("三月工作"));
        QVERIFY(!mine->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::ReportNeedApprover)});
        reportEdit<QComboBox>(*mine, "Edt_sEmEvalue")->setEditText(QStringLiteral("admin"));
        reportEdit<QComboBox>(*mine, "Edt_sDeptReprot")->setEditText(QStringLiteral("销售部"));
        QVERIFY(mine->Save());
        const qint64 id = mine->session().id();
        QCOMPARE(mine->sentNotices().size(), 1);
        QCOMPARE(mine->sentNotices().first().to, QStringLiteral("admin"));
        QTRY_VERIFY2(admin.log().contains(QStringLiteral("[待批示]工作报告:三月工作 ")),
                     qPrintable(admin.log()));
        QVERIFY(admin.log().contains(QStringLiteral("报告人:销售部-zhang")));
        // No approval date yet: day 0, shown empty.
        QCOMPARE(reportDayOf(column(id, "sDateEvalue")), 0.0);
        QVERIFY(column(id, "sDateEvalue").isValid());

        const QString approvalText = QStringLiteral("  一、按期完成\n  二、继续  ");
        struct Step {
            const char* name;
            ChatClient* who;
            bool reportPart, approvalPart, save;
            const char* verdict;  // typed into the verdict box; nullptr leaves it
            bool answer;          // to the question, where it is asked
            bool asked;
            const char* status;   // stored after the step
            const char* subject;  // stored after the step
            bool dated;           // an approval date stored
            ChatClient* told;     // received a notice of the status
        };
        // Each step forces every editor open and types a new subject before saving.
        const QList<Step> steps{
            {"approver answers no", &admin, false, true, true, "同意", false, true, "待批示", "三月工作",
             false, &zhang},
            {"reporter edits while pending", &zhang, true, false, true, nullptr, false, false, "待批示",
             "reporter edits while pending", false, &admin},
            {"a third user", &li, false, false, false, nullptr, false, false, "待批示",
             "reporter edits while pending", false, nullptr},
            {"approver answers yes", &admin, false, true, true, nullptr, true, true, "已批示",
             "reporter edits while pending", true, &zhang},
            {"reporter after approval", &zhang, false, false, true, nullptr, false, false, "已批示",
             "reporter edits while pending", true, &admin},
        };
        for (const Step& s : steps) {
            boxes.clear();
            auto f = reportForm(s.who->dm(), id);
            f->CHB_AutoMsgRmd->setChecked(true);
            QVERIFY2(f->Pnl_Report->isEnabled() == s.reportPart, s.name);
            QVERIFY2(reportEdit<QPlainTextEdit>(*f, "CBB_sMemo")->isReadOnly() == !s.reportPart, s.name);
            QVERIFY2(f->Pnl_Evalue->isEnabled() == s.approvalPart, s.name);
            QVERIFY2(f->Pnl_EvalueN->isEnabled() == s.approvalPart, s.name);
            QVERIFY2(f->SBtn_Save->isEnabled() == s.save, s.name);
            // Everyone may read the approval.
            QVERIFY2(f->Btn_ShowEvalue->isEnabled(), s.name);

            for (QWidget* w : {f->Pnl_Report, f->Pnl_EvalueN, f->Pnl_Evalue}) w->setEnabled(true);
            for (const char* w : {"Edt_sEmEvalue", "Cbb_sHabitus", "DTP_sDateEvalue"})
                f->field(w)->setEnabled(true);
            reportEdit(*f, "Edt_sName")->setText(QString::fromUtf8(s.name));
            if (s.verdict)
                reportEdit<QComboBox>(*f, "Cbb_sEvaluation")->setEditText(QString::fromUtf8(s.verdict));
            if (s.approvalPart)
                reportEdit<QPlainTextEdit>(*f, "Mem_sMemoEval")->setPlainText(approvalText);
            else
                reportEdit<QPlainTextEdit>(*f, "Mem_sMemoEval")->setPlainText(QStringLiteral("forced"));
            if (s.asked) boxes.queueAnswers({s.answer});
            QVERIFY2(f->Save() == s.save, s.name);
            QVERIFY2(boxes.ids().contains(ui::messageId(office::msg::ReportAskApproved)) == s.asked, s.name);
            if (!s.save)
                QVERIFY2(boxes.ids() == QStringList{ui::messageId(office::msg::ReportNotYours)}, s.name);
            QVERIFY2(column(id, "sHabitus").toString() == QString::fromUtf8(s.status), s.name);
            QVERIFY2(column(id, "sName").toString() == QString::fromUtf8(s.subject), s.name);
            QVERIFY2(column(id, "sEmReport").toString() == QStringLiteral("zhang"), s.name);
            QVERIFY2(column(id, "sEmEvalue").toString() == QStringLiteral("admin"), s.name);
            QVERIFY2(column(id, "sMemoEval").toString() == approvalText, s.name);
            QVERIFY2(column(id, "sEvaluation").toString() == QStringLiteral("同意"), s.name);
            const double day = reportDayOf(column(id, "sDateEvalue"));
            QVERIFY2(s.dated ? day == jetdate::fromDate(QDate::currentDate()) : day == 0.0, s.name);
            if (s.told) {
                const QString notice = QStringLiteral("[%1]工作报告:%2 ")
                                           .arg(QString::fromUtf8(s.status), QString::fromUtf8(s.subject));
                QTRY_VERIFY2(s.told->log().contains(notice), qPrintable(s.told->log()));
            } else {
                QVERIFY2(f->sentNotices().isEmpty(), s.name);
            }
        }
        // The approval date shows as stored; a pending report's shows empty.
        auto approved = reportForm(zhang.dm(), id);
        QCOMPARE(reportEdit<QDateEdit>(*approved, "DTP_sDateEvalue")->date(), QDate::currentDate());
    }

    void aReportOpenedFromAnAssignment() {
        QVERIFY(start({assignmentRow(21, "进行中", "盘点"), assignmentRow(22, "已完成", "装机"),
                       assignmentRow(23, "进行中", "培训")}));
        testkit::ClientFixture setup(*m_server);
        TDM& dm = setup.dm();
        dm.LoggedIn = true;
        dm.CurrentUser.userGroupNo = 0;
        dm.CurrentUserId = 1;
        dm.CurrentUserName = QStringLiteral("admin");
        dm.CurrentUser.userName = QStringLiteral("admin");
        office::registerWindows(dm.windows());
        ui::DialogRecorder boxes;
        QStringList offered;
        dm.dmNormal().runPicker = [&offered](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i)
                offered << p.lvSomeOne->topLevelItem(i)->text(1);
            return int(QDialog::Rejected);
        };
        bool ran = false;
        dm.recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<TFmEditdeptworrept&>(shown);
            f.closeStepMs = 0;
            f.CHB_AutoMsgRmd->setChecked(false);
            f.show();
            ran = true;
            QCOMPARE(f.linkedWork(), qint64(21));
            QCOMPARE(reportEdit(f, "Edt_sArranwork")->text(), QStringLiteral("盘点"));
            // The picker offers the assignments in progress only; a cancel unlinks.
            f.Btn_Arranwork->click();
            offered.sort();
            QCOMPARE(offered, QStringList({QStringLiteral("培训"), QStringLiteral("盘点")}));
            QCOMPARE(f.linkedWork(), qint64(-1));
            QCOMPARE(reportEdit(f, "Edt_sArranwork")->text(), QString());
            reportEdit(f, "Edt_sName")->setText(QStringLiteral("周报"));
            reportEdit<QComboBox>(f, "Edt_sEmEvalue")->setEditText(QStringLiteral("zhang"));
            QVERIFY(f.Save());
            QCOMPARE(column(f.session().id(), "iFk6040").toLongLong(), qint64(-1));
            QCOMPARE(column(f.session().id(), "sArranwork").toString(), QString());
        };
        dm.OpenModule(21, 1, QStringLiteral("admin"), TFmEditdeptworrept::Module, 0, QString(), QString(),
                      6040, 0, 1, 1);
        QVERIFY2(ran, qPrintable(boxes.ids().join(u',')));
        QVERIFY2(boxes.entries().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    // Letters in a number box stop the save before an id is taken; corrected, it inserts once.
    void numberBoxesAreCheckedBeforeTheIdIsTaken() {
        QVERIFY(start());
        testkit::ClientFixture setup(*m_server);
        setup.dm().CurrentUserName = QStringLiteral("zhang");
        ui::DialogRecorder boxes;
        auto f = reportForm(setup.dm());
        f->CHB_AutoMsgRmd->setChecked(false);
        reportEdit(*f, "Edt_sName")->setText(QStringLiteral("周报"));
        reportEdit<QComboBox>(*f, "Edt_sEmEvalue")->setEditText(QStringLiteral("admin"));
        const QString number = f->Edt_sNo->text();
        for (const char* bad : {"八十", "5-", "-"}) {
            boxes.clear();
            reportEdit(*f, "Edt_fFinishRate")->setText(QString::fromUtf8(bad));
            QVERIFY2(!f->Save(), bad);
            QVERIFY2(boxes.ids() == QStringList{ui::messageId(office::msg::ReportBadNumber)}, bad);
            QVERIFY2(boxes.lastText().contains(QStringLiteral("工作达成率")), qPrintable(boxes.lastText()));
            QVERIFY(f->session().id() <= 0);
            QCOMPARE(reports(), 0);
        }
        QCOMPARE(f->Edt_sNo->text(), number);
        reportEdit(*f, "Edt_fFinishRate")->setText(QStringLiteral("80"));
        reportEdit(*f, "Edt_fSpend")->setText(QStringLiteral("12.5"));
        QVERIFY(f->Save());
        QCOMPARE(reports(), 1);
        QCOMPARE(column(f->session().id(), "fFinishRate").toDouble(), 80.0);
        QCOMPARE(column(f->session().id(), "sNo").toString(), number);
        auto again = reportForm(setup.dm(), f->session().id());
        QCOMPARE(reportEdit(*again, "Edt_fSpend")->text(), QStringLiteral("12.50"));
        QVERIFY(reportEdit<QDateEdit>(*again, "DTP_sDateEvalue")->text().trimmed().isEmpty());
    }

    void aFailedWriteSendsNothingAndAFailedLoadLocksTheSave() {
        QVERIFY(
            start({QStringLiteral("CREATE TRIGGER refuse_report BEFORE INSERT ON tldeptworrept BEGIN "
                                  "SELECT RAISE(ABORT, 'refused'); END")}));
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected());
        ui::DialogRecorder boxes;
        auto f = reportForm(zhang.dm());
        reportEdit(*f, "Edt_sName")->setText(QStringLiteral("失败的报告"));
        reportEdit<QComboBox>(*f, "Edt_sEmEvalue")->setEditText(QStringLiteral("admin"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordWriteFailed)});
        QCOMPARE(f->saveTag(), 0);
        QVERIFY(f->sentNotices().isEmpty());
        QTest::qWait(400);
        QVERIFY(!admin.log().contains(QStringLiteral("失败的报告")));

        m_server->sql(QStringLiteral("DROP TRIGGER refuse_report"));
        QVERIFY(f->Save());
        QCOMPARE(f->saveTag(), 10);
        QTRY_VERIFY2(admin.log().contains(QStringLiteral("失败的报告")), qPrintable(admin.log()));

        boxes.clear();
        m_server->sql(QStringLiteral("ALTER TABLE tldeptworrept RENAME TO tldeptworrept_gone"));
        auto unread = reportForm(zhang.dm(), f->session().id());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::ReportLoadFailed)});
        QCOMPARE(boxes.lastText(), QStringLiteral("读取数据错误！"));
        QVERIFY(!unread->SBtn_Save->isEnabled());
    }
};

ORDIX_TEST(TestWorkReport)
#include "test_tfmeditdeptworrept.moc"
