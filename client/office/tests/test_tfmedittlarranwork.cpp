// The work assignment form against a real server: what each user may change of a stored assignment
// (on the form and in what a forced save writes), the empty actual dates, the checks of a new one,
// and the notices, which follow a successful write only.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "chatclient.h"
#include "clientfixture.h"
#include "cooperationmessages.h"
#include "dialogs.h"
#include "jetdate.h"
#include "record/recordmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlarranwork.h"

namespace {

const QString WorkRights = QString(25, u'1');

std::unique_ptr<TFmEdittlarranwork> workForm(TDM& dm, qint64 record = 0) {
    RecordOpen o;
    o.TableCode = TFmEdittlarranwork::Module;
    o.ViewCode = TFmEdittlarranwork::OwnView;
    o.TreeTypeId = TFmEdittlarranwork::Module;
    o.RecordId = record;
    o.Rights = WorkRights;
    auto f = std::make_unique<TFmEdittlarranwork>(dm, o);
    f->closeStepMs = 0;
    f->CHB_AutoMsgRmd->setChecked(false);
    f->show();
    return f;
}

template <typename W = QComboBox>
W* workEdit(const TFmEdittlarranwork& f, const char* name) {
    return qobject_cast<W*>(f.field(name));
}

// Planned 2026-03-09 to 2026-03-14, started 2026-03-10, not finished.
QString workRow(int id, const char* assigner, const char* performer, const char* evaluation) {
    return QStringLiteral(
               "INSERT INTO tlarranwork (iID, sSortNo, sSortName, sNo, shabitus, sImport, sPri, sName, "
               "sEmarrwk, "
               "sEmarrwkDuty, sEmarrwkDept, sEmdowk, sEmdowkduty, sEmdowkDept, sReserve1, dBegdate, "
               "denddate, "
               "dBegdatefact, denddatefact, sEvaluate, dDate, sMemo) VALUES (%1, '0001', '所有工作分配', "
               "'GZ-%1', '进行中', '一般', '一般', '盘点', '%2', '经理', '总经办', '%3', '会计', '财务部', "
               "'Li', 46090, 46095, 46091, 0, '%4', 46090, '年底盘点')")
        .arg(id)
        .arg(QString::fromUtf8(assigner), QString::fromUtf8(performer), QString::fromUtf8(evaluation));
}

const QStringList WorkAssignmentWidgets{"Box_sName",    "Cbb_sEmarrwkDuty", "Cbb_sEmarrwkDept",
                                        "DTP_dBegdate", "DTP_denddate",     "Edt_sEvaluate",
                                        "Box_sEmdowk"};

// A date column's value as its day number (0 for day 0).
double workDayOf(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime ? jetdate::fromDate(v.toDate()) : v.toDouble();
}

}  // namespace

class TestWorkAssignment : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

    bool start(const QStringList& fixture = {}) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += fixture;
        m_server = std::make_unique<testkit::TestServer>(o);
        return m_server->start();
    }
    QVariant column(qint64 id, const char* name) {
        return m_server
            ->sql(QStringLiteral("SELECT %1 FROM tlarranwork WHERE iID=%2")
                      .arg(QLatin1StringView(name))
                      .arg(id))
            .value(0, 0);
    }

private Q_SLOTS:
    void cleanup() { m_server.reset(); }

    void whoChangesWhat() {
        QVERIFY(start({workRow(21, "admin", "zhang", ""), workRow(22, "admin", "zhang", "很好"),
                       workRow(23, "admin", "admin", "好")}));
        testkit::ClientFixture setup(*m_server);
        TDM& dm = setup.dm();
        ui::DialogRecorder boxes;
        struct Row {
            const char* name;
            QString login;
            int id;
            bool assignment, panel;  // the editors of the assignment, the field panel and 保存
            const ui::MessageText* refused;
        };
        // Rows that write come last for their record, so earlier rows read it as stored.
        const QList<Row> rows{
            {"a third user", "wang", 21, false, false, &office::msg::AssignmentNotYours},
            {"the performer's name in other letters", "Zhang", 21, false, false,
             &office::msg::AssignmentNotYours},
            {"the performer after the evaluation", "zhang", 22, false, false,
             &office::msg::AssignmentEvaluated},
            {"his own evaluated work", "admin", 23, true, false, &office::msg::AssignmentEvaluated},
            {"the performer before the evaluation", "zhang", 21, false, true, nullptr},
            {"the assigner after evaluating", "admin", 22, true, true, nullptr},
            {"the assigner", "admin", 21, true, true, nullptr},
        };
        for (const Row& r : rows) {
            boxes.clear();
            dm.CurrentUserName = r.login;
            const QString before = column(r.id, "sEvaluate").toString();
            auto f = workForm(dm, r.id);
            QVERIFY2(!f->editor(u"sEmarrwk")->isEnabled(), r.name);
            for (const QString& w : WorkAssignmentWidgets)
                QVERIFY2(f->field(w.toUtf8().constData())->isEnabledTo(f->Pnl_Print) == r.assignment, r.name);
            QVERIFY2(f->Pnl_Print->isEnabled() == r.panel && f->SBtn_Save->isEnabled() == r.panel, r.name);

            // Forced: every editor open, every field changed.
            f->Pnl_Print->setEnabled(true);
            for (const QString& w : WorkAssignmentWidgets) f->field(w.toUtf8().constData())->setEnabled(true);
            const QString stamp = QString::fromUtf8(r.name);
            workEdit(*f, "Cbb_sHabitus")->setEditText(stamp);
            workEdit(*f, "Cbb_sName")->setEditText(stamp);
            workEdit<QLineEdit>(*f, "Edt_sEvaluate")->setText(stamp);
            workEdit<QLineEdit>(*f, "Edt_sEmdowk")->setText(QStringLiteral("wang"));
            workEdit<QLineEdit>(*f, "Edt_sEmarrwk")->setText(QStringLiteral("wang"));
            workEdit<QDateEdit>(*f, "DTP_dBegdate")->setDate(QDate(2026, 1, 2));
            QCOMPARE(f->Save(), !r.refused);
            if (r.refused) {
                QVERIFY2(boxes.ids() == QStringList{ui::messageId(*r.refused)}, r.name);
                QVERIFY2(column(r.id, "shabitus").toString() == QStringLiteral("进行中"), r.name);
                continue;
            }
            QVERIFY2(column(r.id, "shabitus").toString() == stamp, r.name);
            QVERIFY2(column(r.id, "sName").toString() == (r.assignment ? stamp : QStringLiteral("盘点")),
                     r.name);
            QVERIFY2(column(r.id, "sEvaluate").toString() == (r.assignment ? stamp : before), r.name);
            QVERIFY2(column(r.id, "sEmdowk").toString() ==
                         (r.assignment ? QStringLiteral("wang") : QStringLiteral("zhang")),
                     r.name);
            QVERIFY2(column(r.id, "sEmarrwk").toString() == QStringLiteral("admin"), r.name);
            QVERIFY2(workDayOf(column(r.id, "dBegdate")) ==
                         (r.assignment ? jetdate::fromDate(QDate(2026, 1, 2)) : 46090),
                     r.name);
        }
    }

    void aNewAssignmentsDatesChecksAndAssigner() {
        QVERIFY(start({workRow(21, "admin", "zhang", "")}));
        testkit::ClientFixture setup(*m_server);
        setup.dm().CurrentUserName = QStringLiteral("admin");
        ui::DialogRecorder boxes;
        auto f = workForm(setup.dm(), 21);
        QCOMPARE(workEdit<QDateEdit>(*f, "DTP_dBegdatefact")->date(), QDate(2026, 3, 10));
        QVERIFY(workEdit<QDateEdit>(*f, "DTP_denddatefact")->text().trimmed().isEmpty());

        // 新增 after an assignment with an actual start: both actual dates empty again.
        f->SBtn_New->click();
        QCOMPARE(workEdit(*f, "Cbb_sHabitus")->currentText(), QStringLiteral("未开始"));
        QCOMPARE(workEdit<QLineEdit>(*f, "Edt_sEmarrwk")->text(), QStringLiteral("admin"));
        QVERIFY(f->Edt_sNo->text().startsWith(QStringLiteral("GZ-")));
        for (const char* date : {"DTP_dBegdatefact", "DTP_denddatefact"})
            QVERIFY2(workEdit<QDateEdit>(*f, date)->text().trimmed().isEmpty(), date);

        // The checks of a new assignment in their order: the subject before the performer.
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::AssignmentNeedSubject)});
        workEdit(*f, "Cbb_sName")->setEditText(QStringLiteral("装机"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), ui::messageId(office::msg::AssignmentNeedPerformer));
        QCOMPARE(f->recordTag(), -1);
        workEdit<QLineEdit>(*f, "Edt_sEmdowk")->setText(QStringLiteral("zhang"));
        // The disabled assigner made to hold another name: the creator is written.
        workEdit<QLineEdit>(*f, "Edt_sEmarrwk")->setText(QStringLiteral("wang"));
        QVERIFY(f->Save());
        const qint64 id = f->session().id();
        QCOMPARE(column(id, "sEmarrwk").toString(), QStringLiteral("admin"));
        QCOMPARE(workDayOf(column(id, "dBegdatefact")), 0.0);
        QCOMPARE(workDayOf(column(id, "denddatefact")), 0.0);
        QVERIFY(column(id, "dBegdatefact").isValid());

        auto again = workForm(setup.dm(), id);
        for (const char* date : {"DTP_dBegdatefact", "DTP_denddatefact"})
            QVERIFY2(workEdit<QDateEdit>(*again, date)->text().trimmed().isEmpty(), date);
        // Saving it again keeps day 0.
        workEdit(*again, "Cbb_sHabitus")->setEditText(QStringLiteral("进行中"));
        QVERIFY(again->Save());
        QCOMPARE(workDayOf(column(id, "dBegdatefact")), 0.0);
    }

    void noticesFollowASuccessfulWriteOnly() {
        QVERIFY(
            start({QStringLiteral("CREATE TRIGGER refuse_work BEFORE INSERT ON tlarranwork BEGIN "
                                  "SELECT RAISE(ABORT, 'refused'); END")}));
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        ChatClient li(*m_server, 3, QStringLiteral("Li"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected() && li.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("Li")));
        ui::DialogRecorder boxes;
        auto f = workForm(admin.dm());
        f->CHB_AutoMsgRmd->setChecked(true);
        workEdit(*f, "Cbb_sName")->setEditText(QStringLiteral("整理合同"));
        workEdit<QLineEdit>(*f, "Edt_sEmdowk")->setText(QStringLiteral("zhang"));
        workEdit<QLineEdit>(*f, "Edt_sReserve1")->setText(QStringLiteral("Li"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordWriteFailed)});
        QCOMPARE(f->saveTag(), 0);
        QCOMPARE(f->sentNotices(), QList<office::WorkNotice>());
        QTest::qWait(400);
        QVERIFY(!zhang.log().contains(QStringLiteral("整理合同")));

        m_server->sql(QStringLiteral("DROP TRIGGER refuse_work"));
        QVERIFY(f->Save());
        QCOMPARE(f->saveTag(), 10);
        QCOMPARE(f->sentNotices().size(), 1);
        QCOMPARE(f->sentNotices().first().to, QStringLiteral("zhang,Li"));
        for (ChatClient* c : {&zhang, &li})
            QTRY_VERIFY2(c->log().contains(QStringLiteral("]工作分配:整理合同 ")), qPrintable(c->log()));

        // The performer's save tells the assigner.
        auto mine = workForm(zhang.dm(), f->session().id());
        mine->CHB_AutoMsgRmd->setChecked(true);
        workEdit(*mine, "Cbb_sHabitus")->setEditText(QStringLiteral("已完成"));
        QVERIFY(mine->Save());
        QCOMPARE(mine->sentNotices().first().to, QStringLiteral("admin,Li"));
        QTRY_VERIFY2(admin.log().contains(QStringLiteral("[已完成]工作分配:整理合同 ")),
                     qPrintable(admin.log()));

        boxes.clear();
        m_server->sql(QStringLiteral("ALTER TABLE tlarranwork RENAME TO tlarranwork_gone"));
        auto unread = workForm(admin.dm(), f->session().id());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::AssignmentLoadFailed)});
        QCOMPARE(boxes.lastText(), QStringLiteral("访问数据库出现错误！"));
        QVERIFY(!unread->SBtn_Save->isEnabled());
    }
};

ORDIX_TEST(TestWorkAssignment)
#include "test_tfmedittlarranwork.moc"
