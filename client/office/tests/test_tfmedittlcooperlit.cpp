// The cooperation slip form against a real server: the notices each kind of user's save sends,
// received by logged-in clients; the initiator of a new slip from the module and from the own view;
// the status check; a failed write and a failed load.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <map>

#include "chatclient.h"
#include "clientfixture.h"
#include "cooperationmessages.h"
#include "dialogs.h"
#include "record/recordmessages.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlcooperlit.h"

namespace {

const QString SlipRights = QString(25, u'1');

std::unique_ptr<TFmEdittlcooperlit> slipForm(TDM& dm, int view, qint64 record = 0) {
    RecordOpen o;
    o.TableCode = TFmEdittlcooperlit::Module;
    o.ViewCode = view;
    o.TreeTypeId = 7305;  // the catalogue's tree of cooperation slips
    o.RecordId = record;
    o.Rights = SlipRights;
    auto f = std::make_unique<TFmEdittlcooperlit>(dm, o);
    f->closeStepMs = 0;
    f->show();
    return f;
}

template <typename W = QLineEdit>
W* slipEdit(const TFmEdittlcooperlit& f, const char* name) {
    return qobject_cast<W*>(f.field(name));
}

QString slipRow(int id, const char* initiator, const char* cooperator, const char* copies) {
    return QStringLiteral(
               "INSERT INTO tlcooperlit (iID, sSortNo, sSortName, sNo, sName, sEmcopraspon, sDeptcopraspon, "
               "sEmtakeOn, sDepttakeOn, sReserve1, sImport, sPri, shabitus, dDate, sMemo, sResultEv) VALUES "
               "(%1, '0001', '所有协作单', 'XZ-%1', '主题', '%2', '市场部', '%3', '设计部', '%4', '一般', "
               "'一般', '进行中', 46090, '内容', '')")
        .arg(id)
        .arg(QString::fromUtf8(initiator), QString::fromUtf8(cooperator), QString::fromUtf8(copies));
}

testkit::TestServer::Options slipFixture(const QStringList& sql) {
    testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
    o.fixtureSql << QStringLiteral(
        "INSERT INTO tllSysUser (iUserID, sUserName, iUserGroupNo, sUGroupName, sPassword, iAllow, sTitle, "
        "iStat, iLogCout, sReserve1, iReserve4, iNo) VALUES (5, 'zhao', 5, '销售部', '', 1, '', 0, 0, '', 0, "
        "5)");
    o.fixtureSql += sql;
    return o;
}

}  // namespace

class TestCooperationSlip : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;

    bool start(const QStringList& fixture = {}) {
        m_server = std::make_unique<testkit::TestServer>(slipFixture(fixture));
        return m_server->start();
    }
    QString column(qint64 id, const char* name) {
        return m_server
            ->sql(QStringLiteral("SELECT %1 FROM tlcooperlit WHERE iID=%2")
                      .arg(QLatin1StringView(name))
                      .arg(id))
            .value(0, 0)
            .toString();
    }

private Q_SLOTS:
    void cleanup() { m_server.reset(); }

    void eachSaverNotifiesTheOtherParty() {
        QVERIFY(start({slipRow(11, "admin", "zhang", "Li"), slipRow(12, "admin", "zhang", "Li"),
                       slipRow(13, "zhang", "zhang", "Li"), slipRow(14, "admin", "zhang", "Li"),
                       slipRow(15, "admin", "zhang", "")}));
        std::map<QString, std::unique_ptr<ChatClient>> clients;
        const QList<std::pair<int, QString>> users{{1, "admin"}, {2, "zhang"}, {3, "Li"}, {5, "zhao"}};
        for (const auto& [id, name] : users)
            clients[name] = std::make_unique<ChatClient>(*m_server, id, name);
        for (const auto& [id, name] : users) QTRY_VERIFY(clients[name]->window->isConnected());
        QTRY_VERIFY(clients["admin"]->listsOnline(QStringLiteral("zhao")));
        ui::DialogRecorder boxes;

        struct Row {
            int id;
            QString saver;
            QStringList sentTo;     // the recipient lists of the notices, in order
            QStringList receivers;  // the clients the subject reaches
            QStringList untouched;  // the clients it must not reach (the saver aside)
        };
        const QList<Row> rows{
            {11, "admin", {"zhang,Li"}, {"zhang", "Li"}, {"zhao"}},
            {12, "zhang", {"admin,Li"}, {"admin", "Li"}, {"zhao"}},
            // Initiator and cooperator at once: both notices.
            {13, "zhang", {"zhang,Li", "zhang,Li"}, {"Li"}, {"admin", "zhao"}},
            // Neither side: every field but the initiator changes, and nobody hears of it.
            {14, "zhao", {}, {}, {"admin", "zhang", "Li"}},
            // No copies: the other party still hears, through a list ending in ",".
            {15, "admin", {"zhang,"}, {"zhang"}, {"Li", "zhao"}},
        };
        for (const Row& r : rows) {
            const QString subject = QStringLiteral("主题%1").arg(r.id);
            auto f = slipForm(clients[r.saver]->dm(), TFmEdittlcooperlit::Module, r.id);
            QCOMPARE(slipEdit(*f, "Edt_sEmcopraspon")->isEnabled(),
                     r.saver == QStringLiteral("admin") || r.id == 13);
            qobject_cast<QComboBox*>(f->field("Cbb_sName"))->setEditText(subject);
            if (r.saver == QStringLiteral("zhao")) {
                slipEdit(*f, "Edt_sEmcopraspon")->setText(QStringLiteral("zhao"));
                slipEdit(*f, "Edt_sEmtakeOn")->setText(QStringLiteral("Li"));
                slipEdit(*f, "Edt_sReserve1")->setText(QStringLiteral("admin"));
                slipEdit<QComboBox>(*f, "Cbb_sHabitus")->setEditText(QStringLiteral("已完成"));
                slipEdit<QComboBox>(*f, "CBB_sResultEv")->setEditText(QStringLiteral("满意"));
                slipEdit<QPlainTextEdit>(*f, "Mem_sMemo")->setPlainText(QStringLiteral("改过"));
            }
            QVERIFY2(f->Save(), qPrintable(boxes.ids().join(u',')));
            QCOMPARE(f->saveTag(), 10);
            QStringList sentTo;
            for (const office::WorkNotice& n : f->sentNotices()) sentTo << n.to;
            QVERIFY2(sentTo == r.sentTo, qPrintable(sentTo.join(u'|')));
            const QString heard = QStringLiteral("]协作单:") + subject + u' ';
            for (const QString& who : r.receivers)
                QTRY_VERIFY2(clients[who]->log().contains(heard),
                             qPrintable(who + u'\n' + clients[who]->log()));
            if (r.id == 13)
                QTRY_VERIFY(clients["Li"]->log().contains(QStringLiteral("市场部-zhang")) &&
                            clients["Li"]->log().contains(QStringLiteral("设计部-zhang")));
        }
        QTest::qWait(500);
        for (const Row& r : rows)
            for (const QString& who : r.untouched)
                QVERIFY2(!clients[who]->log().contains(QStringLiteral("]协作单:主题%1 ").arg(r.id)),
                         qPrintable(who + QStringLiteral(" heard of %1").arg(r.id)));
        QCOMPARE(column(14, "sEmcopraspon"), QStringLiteral("admin"));
        QCOMPARE(column(14, "sEmtakeOn"), QStringLiteral("Li"));
        QCOMPARE(column(14, "shabitus"), QStringLiteral("已完成"));
        QCOMPARE(column(14, "sMemo"), QStringLiteral("改过"));
        QCOMPARE(boxes.ids(), QStringList());
    }

    void aNewSlipsInitiatorAndItsStatus() {
        QVERIFY(start());
        testkit::ClientFixture setup(*m_server);
        setup.dm().CurrentUserName = QStringLiteral("admin");
        ui::DialogRecorder boxes;

        // From the own view the login user starts the slip, whatever the editor is made to hold.
        auto mine = slipForm(setup.dm(), TFmEdittlcooperlit::OwnView);
        QCOMPARE(slipEdit(*mine, "Edt_sEmcopraspon")->text(), QStringLiteral("admin"));
        QVERIFY(!slipEdit(*mine, "Edt_sEmcopraspon")->isEnabled() &&
                !mine->picker(u"sEmcopraspon")->isEnabled());
        QCOMPARE(slipEdit<QComboBox>(*mine, "Cbb_sHabitus")->currentText(), QStringLiteral("进行中"));
        QCOMPARE(slipEdit<QComboBox>(*mine, "Cbb_sPri")->currentText(), QStringLiteral("一般"));
        QVERIFY(mine->Edt_sNo->text().startsWith(QStringLiteral("XZ-")));
        mine->CHB_AutoMsgRmd->setChecked(false);
        slipEdit(*mine, "Edt_sEmcopraspon")->setText(QStringLiteral("zhang"));
        QVERIFY(mine->Save());
        QCOMPARE(column(mine->session().id(), "sEmcopraspon"), QStringLiteral("admin"));

        // From the module the initiator is picked; a status left empty stops the save.
        auto any = slipForm(setup.dm(), TFmEdittlcooperlit::Module);
        QVERIFY(slipEdit(*any, "Edt_sEmcopraspon")->isEnabled() && any->picker(u"sEmcopraspon")->isEnabled());
        any->CHB_AutoMsgRmd->setChecked(false);
        slipEdit(*any, "Edt_sEmcopraspon")->setText(QStringLiteral("zhang"));
        slipEdit<QComboBox>(*any, "Cbb_sHabitus")->setEditText(QString());
        QVERIFY(!any->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(office::msg::SlipNeedStatus)});
        QCOMPARE(any->recordTag(), -1);
        slipEdit<QComboBox>(*any, "Cbb_sHabitus")->setEditText(QStringLiteral("进行中"));
        QVERIFY(any->Save());
        QCOMPARE(column(any->session().id(), "sEmcopraspon"), QStringLiteral("zhang"));
        // Saved, the initiator is zhang's to change.
        QVERIFY(!slipEdit(*any, "Edt_sEmcopraspon")->isEnabled());
    }

    void aFailedWriteSendsNothingAndAFailedLoadCannotSave() {
        QVERIFY(start({slipRow(11, "admin", "zhang", "Li"),
                       QStringLiteral("CREATE TRIGGER refuse_slip BEFORE UPDATE ON tlcooperlit BEGIN "
                                      "SELECT RAISE(ABORT, 'refused'); END")}));
        ChatClient admin(*m_server, 1, QStringLiteral("admin"));
        ChatClient zhang(*m_server, 2, QStringLiteral("zhang"));
        QTRY_VERIFY(admin.window->isConnected() && zhang.window->isConnected());
        QTRY_VERIFY(admin.listsOnline(QStringLiteral("zhang")));
        ui::DialogRecorder boxes;
        auto f = slipForm(admin.dm(), TFmEdittlcooperlit::Module, 11);
        qobject_cast<QComboBox*>(f->field("Cbb_sName"))->setEditText(QStringLiteral("不会发出"));
        QVERIFY(!f->Save());
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordWriteFailed)});
        QCOMPARE(f->saveTag(), 0);
        QCOMPARE(f->sentNotices(), QList<office::WorkNotice>());
        QTest::qWait(400);
        QVERIFY(!zhang.log().contains(QStringLiteral("不会发出")));

        boxes.clear();
        m_server->sql(QStringLiteral("ALTER TABLE tlcooperlit RENAME TO tlcooperlit_gone"));
        auto unread = slipForm(admin.dm(), TFmEdittlcooperlit::Module, 11);
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(client::msg::RecordLoadFailed)});
        QVERIFY(!unread->SBtn_Save->isEnabled());
    }
};

ORDIX_TEST(TestCooperationSlip)
#include "test_tfmedittlcooperlit.moc"
