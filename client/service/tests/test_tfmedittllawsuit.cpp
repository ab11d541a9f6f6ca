// The feedback form "用户反馈" against a real server with a frozen clock (2026-03-04 10:00), and the
// rules it saves by: the handler's and the visitor's stage questions, the message after a save, a
// feedback from a customer's records, the stored times, the number and the cost.
//
// Fixture: customer 11 "东方食品" (main contact "王经理"); a trigger refuses feedback named "拒收".
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <QTimeEdit>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "feedbackrules.h"
#include "recordedmessages.h"
#include "registry/recordopener.h"
#include "service.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittllawsuit.h"

namespace {

using Feedback = TFmEdittllawsuit;
using Answer = ui::Dialogs::Answer;

const QString FeedbackRights = QString(25, u'1');
const QDateTime FeedbackNow(QDate(2026, 3, 4), QTime(10, 0));

QStringList feedbackFixtureSql() {
    return {
        QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sNo, sName, sMainlm, sPhone) "
                       "VALUES (11, '0001', '客户', 'K11', '东方食品', '王经理', '13900000001')"),
        QStringLiteral("CREATE TRIGGER refuse_feedback BEFORE INSERT ON tllawsuit WHEN NEW.sName='拒收' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

}  // namespace

class TestFeedback : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    std::unique_ptr<ui::DialogRecorder> m_unexpectedBoxes;
    QList<testkit::SentMessage> m_sent;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }
    int feedbackCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM tllawsuit")).toInt(); }

    static RecordOpen opening(qint64 recordId = 0) {
        RecordOpen o;
        o.TableCode = o.ViewCode = Feedback::Module;
        o.TreeTypeId = Feedback::CategoryType;
        o.RecordId = recordId;
        o.Rights = FeedbackRights;
        return o;
    }
    std::unique_ptr<Feedback> form(const RecordOpen& open = opening()) {
        auto f = std::make_unique<Feedback>(dm(), open);
        f->closeStepMs = 0;
        f->show();
        return f;
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += feedbackFixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        m_unexpectedBoxes = std::make_unique<ui::DialogRecorder>();
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().setClock([] { return FeedbackNow; });
        dm().ModuleTreeCodes = {Feedback::Module};
        dm().ModuleRightsList = {FeedbackRights};
        service::registerWindows(dm().windows());
        m_sent.clear();
        testkit::recordMessages(dm(), m_sent);
    }
    void cleanup() {
        m_unexpectedBoxes.reset();
        m_setup.reset();
        m_server.reset();
    }

    // The stages as the save decides them; answers are given in the order the questions come.
    void stageQuestions_data() {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("visitor");
        QTest::addColumn<QString>("handlingResult");
        QTest::addColumn<QString>("visitResult");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("saved");
        const QList<int> none;
        const int yes = int(Answer::Yes), no = int(Answer::No), cancel = int(Answer::Cancel);
        QTest::newRow("handler without a result")
            << "admin"
            << ""
            << " "
            << ""
            << "已受理待处理" << none << QStringList() << "feedback.needResult"
            << "";
        QTest::newRow("handler, No: finished")
            << "admin"
            << ""
            << "已更换"
            << ""
            << "已受理待处理" << QList{no} << QStringList{"feedback.handledAsk"} << ""
            << "已处理已完成";
        QTest::newRow("handler and visitor, Yes then Yes")
            << "admin"
            << "admin"
            << "已更换"
            << "满意"
            << "已受理待处理" << QList{yes, yes} << QStringList{"feedback.handledAsk", "feedback.visitedAsk"}
            << ""
            << "已回访已完成";
        QTest::newRow("handler and visitor, No then nothing more to ask")
            << "admin"
            << "admin"
            << "已更换"
            << "满意"
            << "已受理待处理" << QList{no} << QStringList{"feedback.handledAsk"} << ""
            << "已处理已完成";
        QTest::newRow("finished: the visitor is not asked") << "li"
                                                            << "admin"
                                                            << ""
                                                            << "满意"
                                                            << "已处理已完成" << none << QStringList() << ""
                                                            << "已处理已完成";
        QTest::newRow("visit not finished asks again, No")
            << "li"
            << "admin"
            << ""
            << "再联系"
            << "已回访未完成" << QList{no} << QStringList{"feedback.visitedAsk"} << ""
            << "已回访未完成";
        QTest::newRow("Cancel keeps the status")
            << "admin"
            << ""
            << "已更换"
            << ""
            << "已受理待处理" << QList{cancel} << QStringList{"feedback.handledAsk"} << ""
            << "已受理待处理";
        QTest::newRow("visitor without a result after the handler's answer")
            << "admin"
            << "admin"
            << "已更换"
            << ""
            << "已受理待处理" << QList{yes} << QStringList{"feedback.handledAsk"}
            << "feedback.needVisitResult"
            << "";
        QTest::newRow("names compare exactly") << "Admin"
                                               << "admin "
                                               << ""
                                               << ""
                                               << "已受理待处理" << none << QStringList() << ""
                                               << "已受理待处理";
    }
    void stageQuestions() {
        QFETCH(QString, handler);
        QFETCH(QString, visitor);
        QFETCH(QString, handlingResult);
        QFETCH(QString, visitResult);
        QFETCH(QString, status);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, asked);
        QFETCH(QString, refusal);
        QFETCH(QString, saved);
        QStringList questions;
        const service::FeedbackStage stage = service::feedbackStage(
            {.loginUser = QStringLiteral("admin"),
             .handler = handler,
             .visitor = visitor,
             .handlingResult = handlingResult,
             .visitResult = visitResult,
             .status = status},
            [&](const ui::MessageText& question) {
                questions << QString::fromLatin1(question.id);
                return answers.isEmpty() ? Answer::Cancel : Answer(answers.takeFirst());
            });
        QCOMPARE(questions, asked);
        QCOMPARE(stage.refusal ? QString::fromLatin1(stage.refusal->id) : QString(), refusal);
        if (refusal.isEmpty()) QCOMPARE(stage.status, saved);
    }

    // The same through the form: what the answers leave is what is stored, a refusal stores nothing.
    void stagesThroughTheForm_data() {
        QTest::addColumn<bool>("visitor");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no handling result") << false << "" << QList<bool>() << "";
        QTest::newRow("No") << false << "已更换" << QList<bool>{false, true} << "已处理已完成";
        QTest::newRow("handler and visitor, Yes and Yes")
            << true << "已更换" << QList<bool>{true, true} << "已回访已完成";
        QTest::newRow("Cancel") << false << "已更换" << QList<bool>{false, false} << "已受理待处理";
    }
    void stagesThroughTheForm() {
        QFETCH(bool, visitor);
        QFETCH(QString, result);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, stored);
        auto f = form();
        QCOMPARE(f->Cbb_shabitus->currentText(), QStringLiteral("已受理待处理"));
        f->Cbb_sName->setEditText(QStringLiteral("包装破损"));
        f->Edt_sEmdealw->setText(QStringLiteral("admin"));
        f->Cbb_sReslw->setEditText(result);
        if (visitor) {
            f->Edt_sEmrelap->setText(QStringLiteral("admin"));
            f->Cbb_srelapse->setEditText(QStringLiteral("满意"));
        }
        ui::DialogRecorder boxes;
        for (bool a : answers) boxes.queueAnswers({a});
        QCOMPARE(f->Save(), !stored.isEmpty());
        if (stored.isEmpty()) {
            QCOMPARE(boxes.ids(), QStringList{"feedback.needResult"});
            QCOMPARE(feedbackCount(), 0);
            QCOMPARE(f->saveTag(), 0);
            return;
        }
        QCOMPARE(f->saveTag(), 10);
        QCOMPARE(scalar(QStringLiteral("SELECT shabitus FROM tllawsuit")).toString(), stored);
        QCOMPARE(f->Cbb_shabitus->currentText(), stored);
    }

    void messages_data() {
        QTest::addColumn<QString>("acceptor");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("visitor");
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("recipients");
        QTest::addColumn<QString>("text");
        const QString head = QStringLiteral("[已受理待处理]用户反馈单:包装破损");
        const QString party = QStringLiteral(" 反馈人:东方食品-王经理");
        QTest::newRow("acceptor: staff and handler")
            << "admin"
            << "li"
            << ""
            << "zhang"
            << "包装破损"
            << "zhang,li" << head + QStringLiteral(" 受理时间:26-03-04 10:00") + party;
        QTest::newRow("acceptor without staff: handler and visitor")
            << "admin"
            << "li"
            << "wang"
            << ""
            << "包装破损"
            << "li,wang" << head + QStringLiteral(" 受理时间:26-03-04 10:00") + party;
        QTest::newRow("handler: its time, staff, acceptor and visitor")
            << "zhang"
            << "admin"
            << "wang"
            << "li"
            << "包装破损"
            << "li,zhang,wang" << head + QStringLiteral(" 处理时间:2026-03-0514:30") + party;
        QTest::newRow("acceptor and handler in one is named once")
            << "admin"
            << "admin"
            << ""
            << "zhang"
            << "包装破损"
            << "zhang,admin" << head + QStringLiteral(" 处理时间:2026-03-0514:30") + party;
        QTest::newRow("visitor last names the visit time")
            << "admin"
            << "li"
            << "admin"
            << ""
            << "包装破损"
            << "li,admin" << head + QStringLiteral(" 回访时间:2026-03-0609:15") + party;
        QTest::newRow("none of the three") << "zhang"
                                           << "li"
                                           << "wang"
                                           << "zhao"
                                           << "包装破损"
                                           << ""
                                           << "";
        QTest::newRow("no one to tell") << "admin"
                                        << ""
                                        << ""
                                        << ""
                                        << "包装破损"
                                        << ""
                                        << "";
        QTest::newRow("no subject") << "admin"
                                    << "li"
                                    << ""
                                    << "zhang"
                                    << " "
                                    << ""
                                    << "";
    }
    void messages() {
        QFETCH(QString, acceptor);
        QFETCH(QString, handler);
        QFETCH(QString, visitor);
        QFETCH(QString, staff);
        QFETCH(QString, subject);
        QFETCH(QString, recipients);
        QFETCH(QString, text);
        const std::optional<service::FeedbackNotice> n =
            service::feedbackNotice({.loginUser = QStringLiteral("admin"),
                                     .acceptor = acceptor,
                                     .handler = handler,
                                     .visitor = visitor,
                                     .staff = staff,
                                     .status = QStringLiteral("已受理待处理"),
                                     .subject = subject,
                                     .company = QStringLiteral("东方食品"),
                                     .person = QStringLiteral("王经理"),
                                     .accepted = FeedbackNow,
                                     .dealDate = QStringLiteral("2026-03-05"),
                                     .dealTime = QStringLiteral("14:30"),
                                     .visitDate = QStringLiteral("2026-03-06"),
                                     .visitTime = QStringLiteral("09:15")});
        QCOMPARE(n.has_value(), !recipients.isEmpty());
        if (!n) return;
        QCOMPARE(n->recipients, recipients);
        QCOMPARE(n->text, text);
    }

    // A saved feedback tells the people involved; a failed save neither tells anyone nor reports a
    // save, and the box unticked sends nothing.
    void messageFollowsASuccessfulSaveOnly() {
        auto f = form();
        f->Cbb_sName->setEditText(QStringLiteral("拒收"));
        f->Edt_sEmByLaw->setText(QStringLiteral("zhang"));
        f->Edt_sEmdealw->setText(QStringLiteral("li"));
        {
            ui::DialogRecorder boxes;
            QVERIFY(!f->Save());
            QCOMPARE(boxes.ids(), QStringList{"feedback.databaseFailed"});
        }
        QCOMPARE(f->saveTag(), 0);
        QVERIFY(f->session().id() <= 0);
        QCOMPARE(m_sent.size(), qsizetype(0));
        f->Cbb_sName->setEditText(QStringLiteral("包装破损"));
        QVERIFY(f->Save());
        QCOMPARE(m_sent.size(), qsizetype(1));
        QCOMPARE(m_sent.at(0).names, QStringLiteral("zhang,li"));
        QCOMPARE(m_sent.at(0).text,
                 QStringLiteral("[已受理待处理]用户反馈单:包装破损 受理时间:26-03-04 10:00 反馈人:-"));
        f->CHB_AutoMsgRmd->setChecked(false);
        QVERIFY(f->Save());
        QCOMPARE(m_sent.size(), qsizetype(1));
    }

    // Opened from a customer's related records: the customer's name and main contact, the link
    // stored, the flag read by the caller. Noon is stored as half a day and comes back as 12:00; the
    // blank handling time stores day 0; an emptied number becomes the id.
    void feedbackFromACustomer() {
        qint64 id = 0;
        QString shown;
        dm().recordOpener().runForm = [&](RecordForm& rf) {
            auto& f = static_cast<Feedback&>(rf);
            f.closeStepMs = 0;
            f.show();
            shown = f.Edt_sCustCom->text() + u'|' + f.Edt_sCustLM->text() + u'|' + f.Edt_sEmLM->text() +
                    u'|' + f.Edt_sNo->text();
            f.Cbb_sName->setEditText(QStringLiteral("包装破损"));
            f.DTP_dbeglsTime->setTime(QTime(12, 0));
            f.Edt_sNo->clear();
            QVERIFY(f.Save());
            id = f.session().id();
        };
        const int saved = dm().OpenRecordEditor(11, 1, QStringLiteral("admin"), Feedback::Module,
                                                Feedback::Module, 0, QString(), FeedbackRights, 6061);
        QCOMPARE(saved, 10);
        QCOMPARE(shown, QStringLiteral("东方食品|王经理|admin|TS-260304-000001"));
        const Dataset row =
            m_server->sql(QStringLiteral("SELECT iFK6061, iFK6066, iFK7002, sNo, quote(dbegls), "
                                         "quote(dDealw), quote(dEndls - dDate), sCustCom "
                                         "FROM tllawsuit WHERE iID=%1")
                              .arg(id));
        QCOMPARE((QList<qint64>{row.value(0, 0).toLongLong(), row.value(0, 1).toLongLong(),
                                row.value(0, 2).toLongLong()}),
                 (QList<qint64>{11, -1, -1}));
        QCOMPARE(row.value(0, 3).toString(), QString::number(id));
        // Day numbers as stored: noon is half a day, the blank handling time day 0.
        QCOMPARE(row.value(0, 4).toString(),
                 QString::number(QDate(1899, 12, 30).daysTo(FeedbackNow.date())) + u".5");
        QCOMPARE(row.value(0, 5).toString().toDouble(), 0.0);
        QCOMPARE(row.value(0, 6).toString().toDouble(), 1.0);
        QCOMPARE(row.value(0, 7).toString(), QStringLiteral("东方食品"));

        dm().recordOpener().runForm = nullptr;
        auto again = form(opening(id));
        QCOMPARE(again->DTP_dbegls->date(), FeedbackNow.date());
        QCOMPARE(again->DTP_dbeglsTime->time(), QTime(12, 0));
        QCOMPARE(again->DTP_dDealw->text().trimmed(), QString());
        QCOMPARE(again->customerId(), qint64(11));
        QCOMPARE(again->Edt_fDealw->text(), QStringLiteral("0.00"));
    }

    // A cost that is no number is refused before anything is asked or an id drawn.
    void costNoNumberIsRefusedBeforeAnIdIsDrawn() {
        const QString counter = QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6022");
        const QVariant before = scalar(counter);
        auto f = form();
        f->Cbb_sName->setEditText(QStringLiteral("包装破损"));
        f->Edt_sEmdealw->setText(QStringLiteral("admin"));
        f->Cbb_sReslw->setEditText(QStringLiteral("已更换"));
        f->Edt_fDealw->setText(QStringLiteral("1.2.3"));
        ui::DialogRecorder boxes;
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{"feedback.notMoney"});
        QCOMPARE(scalar(counter), before);
        QVERIFY(f->session().id() <= 0);
        QCOMPARE(feedbackCount(), 0);
        f->Edt_fDealw->setText(QStringLiteral("12.5"));
        boxes.queueAnswers({true});
        QVERIFY(f->Save());
        QCOMPARE(scalar(QStringLiteral("SELECT fDealw FROM tllawsuit")).toDouble(), 12.5);
    }

    // The print leaves out the status and the settings bar and carries the form's title.
    void printShowsTheTitleWithoutTheStatus() {
        auto f = form();
        bool titleShown = false, statusShown = true;
        f->runPrintPreview = [&](QPrinter&, QWidget&) {
            titleShown = f->Lbl_Title->isVisible();
            statusShown = f->Cbb_shabitus->isVisible();
        };
        f->PrintFeedback();
        QVERIFY(titleShown);
        QVERIFY(!statusShown);
        QVERIFY(!f->Lbl_Title->isVisible());
        QVERIFY(f->Cbb_shabitus->isVisible());
    }
};

ORDIX_TEST(TestFeedback)
#include "test_tfmedittllawsuit.moc"
