// The approval document form against a real server: a document through submission, first and final
// review with three logged-in clients, the first reviewer who is also the final approver, the parts
// each user may change (on the form and in what the save writes), a failed write and an amount that
// is no number, attachments, copies and the switch of the notices.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "approvalmessages.h"
#include "attachments/attachmentlist.h"
#include "chatclient.h"
#include "clientfixture.h"
#include "dialogs.h"
#include "jetdate.h"
#include "pdftext.h"
#include "record/recordmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditofferconfdoc.h"

namespace ap = office::approval;

namespace {

RecordOpen offerOpening(qint64 record = 0) {
    RecordOpen o;
    o.TableCode = TFmEditofferconfdoc::Module;
    o.ViewCode = TFmEditofferconfdoc::OwnView;
    // The category type of the module row.
    o.TreeTypeId = 7307;  // the catalogue's tree of approval documents
    o.RecordId = record;
    o.Rights = testkit::AllRights;
    return o;
}

std::unique_ptr<TFmEditofferconfdoc> form(TDM& dm, qint64 record = 0) {
    auto f = std::make_unique<TFmEditofferconfdoc>(dm, offerOpening(record));
    f->closeStepMs = 0;
    f->show();
    return f;
}

template <typename W = QComboBox>
W* edit(const TFmEditofferconfdoc& f, const char* name) {
    return qobject_cast<W*>(f.field(name));
}

void fill(TFmEditofferconfdoc& f, const QString& subject, const QString& first, const QString& final,
          const QString& asked, const QString& copies = QString()) {
    edit(f, "Cbb_sName")->setEditText(subject);
    edit(f, "Edt_smidstconlm")->setEditText(first);
    edit(f, "Edt_sLmConfirm")->setEditText(final);
    edit<QLineEdit>(f, "Edt_foffmoney")->setText(asked);
    edit<QLineEdit>(f, "Edt_soffercc")->setText(copies);
    f.Cbb_soffermemo->setPlainText(subject + QStringLiteral("的申请"));
}

// A stored document of admin with zhang as first and Li as final reviewer.
QString documentRow(int id, const char* firstResult, const char* state) {
    return QStringLiteral(
               "INSERT INTO tloffercondoc (iID, sSortNo, sSortName, sNo, sName, sLMoffer, smidstconlm, "
               "sLmConfirm, "
               "slastConLm, sMidResult, slastResult, sHabitus, foffmoney, fconmoney, soffermemo, dDate, "
               "smidstCondate, slastCondate, sReserve1) VALUES (%1, '0001', '所有呈批文件', 'CP-%1', "
               "'办公用品', "
               "'admin', "
               "'zhang', 'Li', 'Li', '%2', '', '%3', 200, 0, '买纸', 46090, 0, 0, '')")
        .arg(id)
        .arg(QString::fromUtf8(firstResult), QString::fromUtf8(state));
}

testkit::TestServer::Options serverWithFixture(const QStringList& sql) {
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    o.fixtureSql += sql;
    return o;
}

}  // namespace

class TestApprovalForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

    bool start(const QStringList& fixture = {}) {
        m_server = std::make_unique<testkit::TestServer>(serverWithFixture(fixture));
        return m_server->start();
    }
    Dataset row(qint64 id) {
        return m_server->sql(
            QStringLiteral(
                "SELECT sHabitus, sReserve1, fconmoney, smidstCondate, slastCondate, smidstconlm, sName, "
                "sMidResult FROM tloffercondoc WHERE iID=%1")
                .arg(id));
    }
    int count(const QString& sql) { return m_server->sql(sql).value(0, 0).toInt(); }
    // A date column's value as its day number (0 for day 0).
    static double dayOf(const QVariant& v) {
        return v.typeId() == QMetaType::QDateTime ? jetdate::fromDate(v.toDate()) : v.toDouble();
    }

private Q_SLOTS:
    void cleanup() { m_server.reset(); }

    void approvalThroughThreeClients() {
        QVERIFY(start());
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        ChatClient li(*m_server, 3, QStringLiteral("Li"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected() && li.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")));
        ui::DialogRecorder boxes;
        const QDate today = admin.dm().helpers().today();
        const QString d = today.toString(QStringLiteral("yyyy-MM-dd"));
        auto number = [&today](int id) {
            return QStringLiteral("CP-%1-%2")
                .arg(today.toString(QStringLiteral("yyMMdd")))
                .arg(id, 6, 10, QChar(u'0'));
        };

        // Submissions: zhang reviews first, Li last.
        for (int id : {1, 2}) {
            auto f = form(admin.dm());
            QCOMPARE(edit<QLineEdit>(*f, "Edt_sLMoffer")->text(), QStringLiteral("admin"));
            QCOMPARE(edit(*f, "Cbb_sHabitus")->currentText(), ap::StateFirstPending);
            QVERIFY(!edit(*f, "CBB_sMidResult")->isEnabled() &&
                    !edit<QLineEdit>(*f, "Edt_fconmoney")->isEnabled());
            fill(*f, id == 1 ? QStringLiteral("购置电脑") : QStringLiteral("差旅"), QStringLiteral("zhang"),
                 QStringLiteral("Li"), QStringLiteral("500"));
            QCOMPARE(edit<QLineEdit>(*f, "Edt_slastConLm")->text(), QStringLiteral("Li"));
            QVERIFY(f->Save());
            QCOMPARE(f->Edt_sNo->text(), number(id));
            QVERIFY(!f->SBtn_Save->isEnabled());
            QCOMPARE(f->saveTag(), 10);
            QCOMPARE(row(id).value(0, 0).toString(), ap::StateFirstPending);
            QCOMPARE(f->sentNotices(),
                     QList<ap::Notice>({{"zhang", d + "[待初审]呈批文件" + number(id) +
                                                      " 待您[初审],呈批人:admin 终审人:Li"}}));
        }
        QTRY_VERIFY2(zhang.log().contains(QStringLiteral("待您[初审],呈批人:admin")),
                     qPrintable(zhang.log()));

        enum Who { Zhang, Li };
        struct Step {
            const char* name;
            Who who;
            int id;
            QString result;
            QList<bool> answers;
            bool saved;
            QString state, payment;
            double granted;
            bool firstDated, finalDated;
            QList<ap::Notice> notices;
        };
        const double day = jetdate::fromDate(today);
        const QList<Step> steps{
            {"first agrees",
             Zhang,
             1,
             "同意",
             {},
             true,
             "待终审",
             "",
             0,
             true,
             false,
             {{"admin",
               d + "[待终审]呈批文件" + number(1) + " 初审人:zhang  [已初审]您呈批的文件,初审结果[同意]"},
              {"Li",
               d + "[待终审]呈批文件" + number(1) + " 待您[终审] 初审人:zhang 初审结果[同意] 呈批人:admin"}}},
            {"first refuses",
             Zhang,
             2,
             "不同意",
             {},
             true,
             "已初审",
             "",
             0,
             true,
             false,
             {{"admin",
               d + "[已初审]呈批文件" + number(2) + " 初审人:zhang  [已初审]您呈批的文件,初审结果[不同意]"},
              {"Li", d + "[已初审]呈批文件" + number(2) +
                         " 初审结果[不同意] 呈批人:admin 初审人:zhang 终审人:Li"}}},
            {"final cancels", Li, 1, "同意", {false, false}, false, "待终审", "", 0, true, false, {}},
            {"final grants asked",
             Li,
             1,
             "同意",
             {true},
             true,
             "已终审",
             "等待拨款",
             500,
             true,
             true,
             {{"admin", d + " 终审人[Li]已终审您呈批的文件" + number(1) + " 终审结果[同意]"},
              {"zhang",
               d + " 终审人[Li] 已终审属您初审的呈批文件" + number(1) + ",终审结果[同意] 呈批人:admin"}}},
            // A first "不同意" leaves the final review open.
            {"final keeps 0",
             Li,
             2,
             "同意",
             {false, true},
             true,
             "已终审",
             "等待拨款",
             0,
             true,
             true,
             {{"admin", d + " 终审人[Li]已终审您呈批的文件" + number(2) + " 终审结果[同意]"},
              {"zhang",
               d + " 终审人[Li] 已终审属您初审的呈批文件" + number(2) + ",终审结果[同意] 呈批人:admin"}}},
            {"first after final",
             Zhang,
             1,
             "同意",
             {},
             true,
             "已终审",
             "等待拨款",
             500,
             true,
             true,
             {{"admin",
               d + "[已终审]呈批文件" + number(1) + " 初审人:zhang  [已初审]您呈批的文件,初审结果[同意]"},
              {"Li",
               d + "[已终审]呈批文件" + number(1) + " 待您[终审] 初审人:zhang 初审结果[同意] 呈批人:admin"}}},
        };
        for (const Step& s : steps) {
            boxes.clear();
            for (bool answer : s.answers) boxes.queueAnswers({answer});
            auto f = form(s.who == Zhang ? zhang.dm() : li.dm(), s.id);
            edit(*f, s.who == Zhang ? "CBB_sMidResult" : "CBB_slastResult")->setEditText(s.result);
            QCOMPARE(f->Save(), s.saved);
            if (!s.saved) {
                QCOMPARE(boxes.ids().last(), ui::messageId(office::msg::ApprovalSaveCancelled));
                QVERIFY(f->SBtn_Save->isEnabled());
            }
            const Dataset r = row(s.id);
            QVERIFY2(r.value(0, 0).toString() == s.state, s.name);
            QVERIFY2(r.value(0, 1).toString() == s.payment, s.name);
            QVERIFY2(r.value(0, 2).toDouble() == s.granted, s.name);
            QVERIFY2(dayOf(r.value(0, 3)) == (s.firstDated ? day : 0), s.name);
            QVERIFY2(dayOf(r.value(0, 4)) == (s.finalDated ? day : 0), s.name);
            QVERIFY2(f->sentNotices() == s.notices, s.name);
        }
        QTRY_VERIFY2(admin.log().contains(QStringLiteral(" 终审人[Li]已终审您呈批的文件") + number(1)),
                     qPrintable(admin.log()));

        // What the finance window lists to pay: the granted document only.
        const Dataset granted =
            m_server->sql(QStringLiteral("SELECT iID FROM tloffercondoc WHERE (slastResult='同意') AND "
                                         "(fconmoney>0) AND (sReserve1='等待拨款')"));
        QCOMPARE(granted.rowCount(), 1);
        QCOMPARE(granted.value(0, 0).toInt(), 1);
        // The review dates read back as dates: shown, and empty for day 0.
        auto f = form(admin.dm(), 1);
        QCOMPARE(f->value(u"smidstCondate").toDate(), today);
    }

    void aFirstReviewerWhoIsTheFinalApproverIsDropped() {
        QVERIFY(start());
        testkit::ClientFixture setup(*m_server);
        setup.dm().CurrentUserName = QStringLiteral("admin");
        ui::DialogRecorder boxes;
        auto f = form(setup.dm());
        fill(*f, QStringLiteral("会务"), QStringLiteral("Li"), QStringLiteral("Li"), QString(),
             QStringLiteral("wang,zhao"));
        QVERIFY(f->Save());
        const Dataset r = row(1);
        QCOMPARE(r.value(0, 0).toString(), ap::StateFinalPending);
        QCOMPARE(r.value(0, 5).toString(), QString());
        const QString d = setup.dm().helpers().today().toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(
            f->sentNotices(),
            QList<ap::Notice>(
                {{"Li", d + "[待终审] 呈批文件" + f->Edt_sNo->text() + " 呈批人:admin 初审人: 终审人:Li"},
                 {"wang,zhao", d + " 抄送呈批文件[会务] 呈批人:admin,终审人[Li] 抄送:wang,zhao"}}));
        // Without a final approver nothing is taken; with the notices off none are made.
        f->SBtn_New->click();
        fill(*f, QStringLiteral("会务"), QStringLiteral("zhang"), QString(), QString(),
             QStringLiteral("wang"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.lastId(), ui::messageId(office::msg::ApprovalNeedFinalApprover));
        f->CHB_AutoMsgRmd->setChecked(false);
        edit(*f, "Edt_sLmConfirm")->setEditText(QStringLiteral("Li"));
        QVERIFY(f->Save());
        QCOMPARE(f->sentNotices(), QList<ap::Notice>());
        QCOMPARE(row(2).value(0, 0).toString(), ap::StateFirstPending);
    }

    void theSaveKeepsToTheUsersParts() {
        QVERIFY(start({documentRow(5, "同意", "待终审"), documentRow(6, "", "待初审")}));
        testkit::ClientFixture setup(*m_server);
        TDM& dm = setup.dm();
        ui::DialogRecorder boxes;

        // The final approver: only the final review is open.
        dm.CurrentUserName = QStringLiteral("Li");
        auto f = form(dm, 5);
        QVERIFY(!f->Pnl_sLMoffer->isEnabled() && !f->Pnl_smidstconlm->isEnabled() &&
                f->Pnl_slastConLm->isEnabled());
        QVERIFY(f->Cbb_soffermemo->isReadOnly());
        QVERIFY(f->SBtn_Save->isEnabled() && f->Pnl_Print->isEnabled());

        // A fourth user reads only, and the save refuses him even with the button enabled.
        dm.CurrentUserName = QStringLiteral("wang");
        f = form(dm, 5);
        QVERIFY(!f->Pnl_Print->isEnabled() && !f->SBtn_Save->isEnabled());
        f->SBtn_Save->setEnabled(true);
        edit(*f, "Cbb_sName")->setEditText(QStringLiteral("改掉"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::ApprovalNotYours)});
        QCOMPARE(row(5).value(0, 6).toString(), QStringLiteral("办公用品"));
        // Attachments: open and save-as for him, adding and deleting not.
        QVERIFY(f->attachments()->allowCommand(2) && f->attachments()->allowCommand(3));
        QVERIFY(!f->attachments()->allowCommand(1));
        QVERIFY(!f->attachments()->allowCommand(4));
        QCOMPARE(boxes.ids().mid(1), QStringList({ui::messageId(office::msg::ApprovalNoAttachAdd),
                                                  ui::messageId(office::msg::ApprovalNoAttachDelete)}));

        // The first reviewer writes his review; the submission goes back as loaded whatever the
        // editors hold.
        boxes.clear();
        dm.CurrentUserName = QStringLiteral("zhang");
        f = form(dm, 6);
        QVERIFY(!f->Pnl_sLMoffer->isEnabled() && f->Pnl_smidstconlm->isEnabled());
        f->CHB_AutoMsgRmd->setChecked(false);
        edit(*f, "Cbb_sName")->setEditText(QStringLiteral("改掉"));
        edit<QLineEdit>(*f, "Edt_foffmoney")->setText(QStringLiteral("9999"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::ApprovalNeedFirstResult)});
        edit(*f, "CBB_sMidResult")->setEditText(ap::Refused);
        QVERIFY(f->Save());
        const Dataset r = row(6);
        QCOMPARE(r.value(0, 0).toString(), ap::StateFirstDone);
        QCOMPARE(r.value(0, 6).toString(), QStringLiteral("办公用品"));
        QCOMPARE(r.value(0, 7).toString(), ap::Refused);
        QCOMPARE(count(QStringLiteral("SELECT Count(*) FROM tloffercondoc WHERE iID=6 AND foffmoney=200")),
                 1);
    }

    void aFailedWriteSendsNothingAndCanBeRetried() {
        QVERIFY(
            start({QStringLiteral("CREATE TRIGGER refuse_approval BEFORE INSERT ON tloffercondoc BEGIN "
                                  "SELECT RAISE(ABORT, 'refused'); END")}));
        testkit::ClientFixture setup(*m_server);
        setup.dm().CurrentUserName = QStringLiteral("admin");
        ui::DialogRecorder boxes;
        auto counter = [this] {
            return count(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6015"));
        };
        const int before = counter();
        auto f = form(setup.dm());
        // An amount that is no number stops the save before an id is taken.
        fill(*f, QStringLiteral("购置电脑"), QStringLiteral("zhang"), QStringLiteral("Li"),
             QStringLiteral("-"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::ApprovalBadAmount)});
        QCOMPARE(counter(), before);
        QCOMPARE(f->recordTag(), -1);

        boxes.clear();
        edit<QLineEdit>(*f, "Edt_foffmoney")->setText(QStringLiteral("500"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordWriteFailed)});
        QCOMPARE(boxes.lastText(), QStringLiteral("访问数据库出现错误！"));
        QCOMPARE(f->recordTag(), 0);
        QCOMPARE(f->saveTag(), 0);
        QVERIFY(f->SBtn_Save->isEnabled());
        QCOMPARE(f->sentNotices(), QList<ap::Notice>());
        QCOMPARE(count(QStringLiteral("SELECT Count(*) FROM tloffercondoc")), 0);
    }

    void printsThePanelWithTheContent() {
        QVERIFY(start({documentRow(5, "同意", "待终审")}));
        testkit::ClientFixture setup(*m_server);
        setup.dm().CurrentUserName = QStringLiteral("wang");
        if (!testkit::havePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        ui::DialogRecorder boxes;
        // Anybody may print, a user who is none of the people too.
        auto f = form(setup.dm(), 5);
        const QString pdf = setup.folder().path() + QStringLiteral("/approval.pdf");
        f->runPrintPreview = [&](QPrinter& printer, QWidget&) {
            QCOMPARE(f->LV_Print->topLevelItemCount(), 1);
            QVERIFY(!f->LV_Print->isHidden());
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            f->paintPrint(printer);
        };
        f->Sbtn_Print->click();
        const QString text = testkit::pdfText(pdf);
        for (const QString& expected : {QStringLiteral("买纸"), QStringLiteral("第1页")})
            QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
        QVERIFY(f->LV_Print->isHidden());
        QCOMPARE(boxes.ids(), QStringList());
    }
};

ORDIX_TEST(TestApprovalForm)
#include "test_tfmeditofferconfdoc.moc"
