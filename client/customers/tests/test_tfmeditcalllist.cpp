// The incoming-call notes against a real server: numbers and title, a note still "未处理", the
// save's refusals, and the notice to the user the call was for, between two logged-in clients.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include "chatclient.h"
#include "clientfixture.h"
#include "customermessages.h"
#include "dialogs.h"
#include "jetdate.h"
#include "lookup/categorycombo.h"
#include "lookup/lookuplists.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditcalllist.h"

namespace {

RecordOpen opening(qint64 record = 0, const QString& rights = testkit::AllRights) {
    RecordOpen o;
    o.TableCode = TFmEditCalllist::Module;
    o.ViewCode = TFmEditCalllist::Module;
    o.TreeTypeId = 6114;
    o.RecordId = record;
    o.Rights = rights;
    return o;
}

template <typename W = QLineEdit>
W* edit(const TFmEditCalllist& f, const char* name) {
    return qobject_cast<W*>(f.field(name));
}

}  // namespace

class TestCallNotes : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

    Dataset note(qint64 id) {
        return m_server->sql(
            QStringLiteral(
                "SELECT sNo, sName, sResultCl, CAST(dDateCl AS REAL) AS nDateCl, sHabitus, sEmSer, sEmSale, "
                "sImport, sPri, sSortNo, typeof(dDate) FROM tlcalllist WHERE iID=%1")
                .arg(id));
    }
    std::unique_ptr<TFmEditCalllist> form(TDM& dm, const RecordOpen& open = opening()) {
        auto f = std::make_unique<TFmEditCalllist>(dm, open);
        f->closeStepMs = 0;
        f->show();
        return f;
    }

private Q_SLOTS:
    void init() {
        m_server = std::make_unique<testkit::TestServer>(testkit::ClientFixture::usersServerOptions());
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanup() { m_server.reset(); }

    void notHandledStoresNoResultAndDayZero() {
        testkit::ClientFixture setup(*m_server);
        setup.dm().CurrentUserName = QStringLiteral("admin");
        ui::DialogRecorder boxes;
        auto f = form(setup.dm());
        const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        QVERIFY2(QRegularExpression(QStringLiteral("^SJ-%1-000001$").arg(today))
                     .match(f->Edt_sNo->text())
                     .hasMatch(),
                 qPrintable(f->Edt_sNo->text()));
        QCOMPARE(edit(*f, "Edt_sEmSer")->text(), QStringLiteral("admin"));
        QCOMPARE(edit<QComboBox>(*f, "Edt_sHabitus")->currentText(), QStringLiteral("未处理"));
        QCOMPARE(edit<QComboBox>(*f, "Edt_sImport")->currentText(), QStringLiteral("一般"));
        QVERIFY(f->CHB_AutoMsgRmd->isChecked());

        f->Edt_sNo->clear();
        edit<QPlainTextEdit>(*f, "Mem_sMemo")->setPlainText(QStringLiteral("询问报价\n第二行"));
        edit<QComboBox>(*f, "Cbb_sResultCl")->setEditText(QStringLiteral("已回电"));
        edit<QDateTimeEdit>(*f, "Dtp_dDateCl")->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
        edit<QComboBox>(*f, "Edt_sPri")->setEditText(QStringLiteral("非常紧急"));
        QVERIFY(f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(customers::msg::CallSaved)});
        Dataset row = note(1);
        QCOMPARE(row.value(0, 0).toString(), QStringLiteral("1"));
        QCOMPARE(row.value(0, 1).toString(), QStringLiteral("询问报价"));
        QCOMPARE(row.value(0, 2).toString(), QString());
        QCOMPARE(row.value(0, 3).toDouble(), 0.0);
        QCOMPARE(row.value(0, 7).toString(), QStringLiteral("一般"));
        QCOMPARE(row.value(0, 8).toString(), QStringLiteral("非常紧急"));
        QCOMPARE(row.value(0, 9).toString(), QStringLiteral("0001"));
        QVERIFY(row.value(0, 10).toString() != QStringLiteral("null"));

        // Handled: result and time are kept, and load back.
        edit<QComboBox>(*f, "Edt_sHabitus")->setCurrentText(QStringLiteral("已处理"));
        edit<QComboBox>(*f, "Cbb_sResultCl")->setEditText(QStringLiteral("已回电"));
        edit<QDateTimeEdit>(*f, "Dtp_dDateCl")->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
        QVERIFY(f->Save());
        row = note(1);
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("已回电"));
        QCOMPARE(row.value(0, 3).toDouble(),
                 jetdate::fromDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 30))));
        auto g = form(setup.dm(), opening(1));
        QCOMPARE(edit<QComboBox>(*g, "Edt_sHabitus")->currentText(), QStringLiteral("已处理"));
        QCOMPARE(edit<QDateTimeEdit>(*g, "Dtp_dDateCl")->dateTime(),
                 QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
        QCOMPARE(edit<QPlainTextEdit>(*g, "Mem_sMemo")->toPlainText(), QStringLiteral("询问报价\n第二行"));
    }

    void titleIsTheFirstLine_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("title");
        QTest::newRow("one line") << "回电话"
                                  << "回电话";
        QTest::newRow("empty first line") << "\n第二行内容"
                                          << "";
        QTest::newRow("windows line ends") << "第一行\r\n第二行"
                                           << "第一行";
    }
    void titleIsTheFirstLine() {
        QFETCH(QString, content);
        QFETCH(QString, title);
        testkit::ClientFixture setup(*m_server);
        ui::DialogRecorder boxes;
        auto f = form(setup.dm());
        edit<QPlainTextEdit>(*f, "Mem_sMemo")->setPlainText(content);
        QVERIFY(f->Save());
        QCOMPARE(note(1).value(0, 1).toString(), title);
    }

    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("category");
        QTest::addColumn<QString>("message");
        QTest::newRow("no right to add")
            << QStringLiteral("1111111111011") << "x" << true << QString::number(TdmNormal::RightsHintId);
        QTest::newRow("no content") << testkit::AllRights << " \n " << true
                                    << ui::messageId(customers::msg::CallNeedContent);
        QTest::newRow("no category") << testkit::AllRights << "x" << false
                                     << ui::messageId(customers::msg::CallNeedCategory);
    }
    void refusalsWriteNothing() {
        QFETCH(QString, rights);
        QFETCH(QString, content);
        QFETCH(bool, category);
        QFETCH(QString, message);
        testkit::ClientFixture setup(*m_server);
        ui::DialogRecorder boxes;
        auto f = form(setup.dm(), opening(0, rights));
        edit<QPlainTextEdit>(*f, "Mem_sMemo")->setPlainText(content);
        if (!category) f->Cbb_sSortName->setCurrentIndex(-1);
        // The category picker that follows its notice is answered by cancelling.
        setup.dm().lookups().runEditor = [](TFmBaseInfoSet&) { return false; };
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids().value(0), message);
        QCOMPARE(m_server->sql(QStringLiteral("SELECT Count(*) FROM tlcalllist")).value(0, 0).toInt(), 0);
    }

    void noticeReachesTheUserTheCallWasFor() {
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")));
        ui::DialogRecorder boxes;

        auto f = form(admin.dm());
        edit(*f, "Edt_sEmSale")->setText(QStringLiteral(" zhang "));
        edit<QPlainTextEdit>(*f, "Mem_sMemo")->setPlainText(QStringLiteral("王经理来电\n请回电"));
        edit<QDateTimeEdit>(*f, "Dtp_dDate")->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 30)));
        QVERIFY(f->Save());
        const QString text = QStringLiteral("来电速记:王经理来电26-03-02 09:05 admin");
        QCOMPARE(f->noticeText(), text);
        QTRY_VERIFY2(zhang.log().contains(text), qPrintable(zhang.log()));

        // Saved again for oneself, or with the box cleared: nothing more is sent.
        const QString before = admin.log();
        edit(*f, "Edt_sEmSale")->setText(QStringLiteral("admin"));
        edit<QPlainTextEdit>(*f, "Mem_sMemo")->setPlainText(QStringLiteral("自己的来电"));
        QVERIFY(f->Save());
        f->CHB_AutoMsgRmd->setChecked(false);
        edit(*f, "Edt_sEmSale")->setText(QStringLiteral("zhang"));
        edit<QPlainTextEdit>(*f, "Mem_sMemo")->setPlainText(QStringLiteral("不通知"));
        QVERIFY(f->Save());
        QTest::qWait(300);
        QCOMPARE(admin.log(), before);
        QVERIFY(!zhang.log().contains(QStringLiteral("自己的来电")));
        QVERIFY(!zhang.log().contains(QStringLiteral("不通知")));
    }

    void viewingTheCallsOpensTheCallingListAndCloses() {
        testkit::ClientFixture setup(*m_server);
        setup.dm().LoggedIn = true;
        QList<int> opened;
        QPointer<QWidget> list;
        setup.dm().windows().addListWindow(0, [&](TDM&, const ModuleContext& c) {
            opened << c.moduleCode;
            list = new QWidget;
            return list.data();
        });
        auto f = form(setup.dm());
        QVERIFY(f->isVisible());
        QTest::mouseClick(f->SBtn_viewLDSJ, Qt::LeftButton);
        QCOMPARE(opened, QList<int>{TFmEditCalllist::Module});
        QVERIFY(!f->isVisible());
        delete list.data();
    }
};

ORDIX_TEST(TestCallNotes)
#include "test_tfmeditcalllist.moc"
