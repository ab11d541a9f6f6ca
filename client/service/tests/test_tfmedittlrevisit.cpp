// The return visit form against a real server with a frozen clock (2026-03-04 10:00): a visit
// opened from a service order's records, the status check, a new visit and "新增", the remembered
// recipients and the message after a save, the company picker and the contact page.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "pickers/tfrmsellogins.h"
#include "pickers/tfrmselperson.h"
#include "recordedmessages.h"
#include "registry/recordopener.h"
#include "service.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmedittlrevisit.h"

namespace {

using Visit = TFmEdittlrevisit;

const QString VisitRights = QString(25, u'1');
const QDateTime VisitNow(QDate(2026, 3, 4), QTime(10, 0));

QStringList visitFixtureSql() {
    return {
        QStringLiteral("INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sNo, sName, sMainlm, sPhone) "
                       "VALUES (11, '0001', '客户', 'K11', '东方食品', '王经理', '13900000001')"),
        QStringLiteral(
            "INSERT INTO tlsalecustom (iID, sSortNo, sSortName, sNo, sName, sMainlm, sPhone, sFax, "
            "sEmail, sWeb, sAddress) VALUES (21, '0001', '经销商', 'D21', '华信经销', '赵主任', "
            "'027-77055709', '027-77055710', 'hx@example.com', 'hx.example.com', '武汉中山路2号')"),
        QStringLiteral(
            "INSERT INTO tlserforcust (iID, sSortNo, sSortName, sNo, sName, sHabitus, sCompanyCus, "
            "sLmCus, iFK6061, iFK6066) VALUES (7, '0001', '所有服务单据', 'FW-7', '上门检修', '已完成', "
            "'华信经销', '赵主任', -1, 21)"),
        QStringLiteral("CREATE TRIGGER refuse_visit BEFORE INSERT ON tlrevisit WHEN NEW.sName='拒收' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
    };
}

}  // namespace

class TestReturnVisit : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    // No test waits on a box it did not expect.
    std::unique_ptr<ui::DialogRecorder> m_unexpectedBoxes;
    QList<testkit::SentMessage> m_sent;

    TDM& dm() { return m_setup->dm(); }

    static RecordOpen opening(qint64 recordId = 0, const QMap<int, qint64>& links = {}) {
        RecordOpen o;
        o.TableCode = Visit::Module;
        o.ViewCode = Visit::Module;
        o.TreeTypeId = Visit::CategoryType;
        o.RecordId = recordId;
        o.Rights = VisitRights;
        for (int kind : {6012, 6061, 6066, 7002}) o.LinkedIds.insert(kind, links.value(kind, -1));
        return o;
    }
    std::unique_ptr<Visit> form(const RecordOpen& open = opening()) {
        auto f = std::make_unique<Visit>(dm(), open);
        f->closeStepMs = 0;
        f->show();
        return f;
    }
    static QComboBox* combo(const Visit& f, const char* name) {
        return qobject_cast<QComboBox*>(f.field(name));
    }
    Dataset row(qint64 id) {
        return m_server->sql(
            QStringLiteral("SELECT sServi, sCompanyCus, sLmCus, iFK6061, iFK6066, iFk7002, iFk6012, "
                           "sHabitus, sReViMod, sEmagent, sNo FROM tlrevisit WHERE iID=%1")
                .arg(id));
    }
    static QList<qint64> links(const Dataset& d) {
        return {d.value(0, 3).toLongLong(), d.value(0, 4).toLongLong(), d.value(0, 5).toLongLong(),
                d.value(0, 6).toLongLong()};
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += visitFixtureSql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        m_unexpectedBoxes = std::make_unique<ui::DialogRecorder>();
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        dm().setClock([] { return VisitNow; });
        dm().ModuleTreeCodes = {Visit::Module};
        dm().ModuleRightsList = {VisitRights};
        service::registerWindows(dm().windows());
        m_sent.clear();
        testkit::recordMessages(dm(), m_sent);
    }
    void cleanup() {
        m_unexpectedBoxes.reset();
        m_setup.reset();
        m_server.reset();
    }

    // Through the record opener, as a service order's related records call it.
    void visitFromServiceOrder() {
        QString shown;
        qint64 id = -1;
        dm().recordOpener().runForm = [&](RecordForm& rf) {
            auto& f = static_cast<Visit&>(rf);
            f.closeStepMs = 0;
            f.show();
            shown = QStringList{f.Edt_sServi->text(),
                                f.Edt_sCompanyCus->text(),
                                f.Edt_sLmCus->text(),
                                f.Cbb_sHabitus->currentText(),
                                combo(f, "Cbb_sReViMod")->currentText(),
                                f.Edt_sEmagent->text()}
                        .join(u'|');
            combo(f, "Cbb_sName")->setEditText(QStringLiteral("服务满意吗"));
            QVERIFY(f.Save());
            id = f.session().id();
        };
        ui::DialogRecorder boxes;
        const int saved = dm().OpenRecordEditor(7, 1, QStringLiteral("admin"), Visit::Module, Visit::Module,
                                                0, QString(), VisitRights, 6012);
        QCOMPARE(saved, 10);
        QCOMPARE(shown, QStringLiteral("FW-7|华信经销|赵主任|已完成|电话|admin"));
        const Dataset d = row(id);
        QCOMPARE(d.value(0, 0).toString(), QStringLiteral("FW-7"));
        QCOMPARE(links(d), QList<qint64>({-1, 21, -1, 7}));
        QCOMPARE(d.value(0, 10).toString(), QStringLiteral("HF-260304-000001"));
        QCOMPARE(boxes.ids(), QStringList());
    }

    void statusMustBeOneOfThree_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancelled, which the list offers") << "已取消" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("typed 未开始") << " 未开始 " << true;
        QTest::newRow("进行中") << "进行中" << true;
    }
    void statusMustBeOneOfThree() {
        QFETCH(QString, status);
        QFETCH(bool, saved);
        auto f = form();
        QVERIFY(f->Cbb_sHabitus->findText(QStringLiteral("已取消")) >= 0);
        f->Cbb_sHabitus->setEditText(status);
        ui::DialogRecorder boxes;
        QCOMPARE(f->Save(), saved);
        QCOMPARE(boxes.ids(), saved ? QStringList() : QStringList({"revisit.needStatus"}));
        QCOMPARE(m_server->sql(QStringLiteral("SELECT COUNT(*) FROM tlrevisit")).value(0, 0).toInt(),
                 saved ? 1 : 0);
        QCOMPARE(f->saveTag(), saved ? 10 : 0);
    }

    // "新增" after a loaded visit starts one without a service number or links.
    void newAfterLoadedVisitDropsTheLinks() {
        auto f = form(opening(0, {{6012, 7}}));
        QVERIFY(f->Save());
        const qint64 first = f->session().id();
        auto g = form(opening(first));
        QCOMPARE(g->Edt_sServi->text(), QStringLiteral("FW-7"));
        QCOMPARE(g->serviceOrderId(), qint64(7));
        g->NewByButton();
        QCOMPARE(g->Edt_sServi->text(), QString());
        QCOMPARE(g->Cbb_sHabitus->currentText(), QStringLiteral("已完成"));
        QVERIFY(g->Save());
        QVERIFY(g->session().id() != first);
        QCOMPARE(links(row(g->session().id())), QList<qint64>({-1, -1, -1, -1}));
    }

    // Picked recipients come back in the next visit; a save with a subject sends them the visit,
    // without a subject nothing, a failed save neither message nor flag.
    void recipientsAndTheMessage() {
        dm().dmNormal().runPicker = [](QDialog& d) {
            static_cast<TfrmSelLogins&>(d).ChosenNames = QStringLiteral("zhang,Li ");
            return 1;
        };
        {
            auto f = form();
            f->PickRecipients();
            QCOMPARE(f->Edt_RemdSenPro->text(), QStringLiteral("zhang,Li "));
        }
        auto f = form(opening(0, {{6012, 7}}));
        QCOMPARE(f->Edt_RemdSenPro->text(), QStringLiteral("zhang,Li"));
        QVERIFY(f->Save());
        QCOMPARE(m_sent.size(), qsizetype(0));
        combo(*f, "Cbb_sName")->setEditText(QStringLiteral("服务满意吗"));
        QVERIFY(f->Save());
        QCOMPARE(m_sent.size(), qsizetype(1));
        QCOMPARE(m_sent.at(0).text,
                 QStringLiteral("26-03-04已完成[回访]服务满意吗 华信经销-赵主任 相关服务:FW-7"));
        QCOMPARE(m_sent.at(0).names, QStringLiteral("zhang,Li"));

        auto refused = form();
        combo(*refused, "Cbb_sName")->setEditText(QStringLiteral("拒收"));
        ui::DialogRecorder boxes;
        QVERIFY(!refused->Save());
        QCOMPARE(boxes.ids(), QStringList({"revisit.databaseFailed"}));
        QCOMPARE(refused->saveTag(), 0);
        QVERIFY(refused->session().id() <= 0);
        QCOMPARE(m_sent.size(), qsizetype(1));
    }

    void dealerFromThePicker() {
        dm().dmNormal().runPicker = [](QDialog& d) {
            auto& picker = static_cast<TfrmSelPerson&>(d);
            picker.ChosenColumns = {{QStringLiteral("华信经销"), QStringLiteral("赵主任")}};
            picker.ChosenTexts = QStringLiteral("华信经销,赵主任");
            picker.ChosenIds = QStringLiteral("21");
            picker.TableCode = 6066;
            return 1;
        };
        auto f = form(opening(0, {{6061, 11}}));
        QCOMPARE(f->Edt_sCompanyCus->text(), QStringLiteral("东方食品"));
        f->PickParty();
        QCOMPARE(f->Lbl_5->text(), QStringLiteral("经 销 商："));
        QCOMPARE(f->Edt_sCompanyCus->text(), QStringLiteral("华信经销"));
        QCOMPARE(f->Edt_sLmCus->text(), QStringLiteral("赵主任"));
        const QStringList contact = f->Memo_ComInof->toPlainText().split(u'\n');
        QCOMPARE(contact,
                 QStringList({"联系人：赵主任", "电话：027-77055709传真：027-77055710", "经销商：华信经销",
                              "邮件：hx@example.com网址：hx.example.com", "地址：武汉中山路2号"}));
        QVERIFY(f->Save());
        QCOMPARE(links(row(f->session().id())), QList<qint64>({-1, 21, -1, -1}));
    }

    void contactPageOfAVisitWithoutCompany() {
        m_server->sql(
            QStringLiteral("INSERT INTO tlrevisit (iID, sSortNo, sSortName, sNo, sName, sHabitus, "
                           "sCompanyCus, iFK6061, iFK6066, iFk7002, iFk6012) VALUES (5, '0001', "
                           "'所有服务单据', 'HF-5', '回访', '已完成', '散客', -1, -1, -1, -1)"));
        auto f = form(opening(5));
        f->PCtrl_Botm->setCurrentIndex(1);
        QCOMPARE(f->Memo_ComInof->toPlainText(), QString());
        QCOMPARE(f->Edt_sCompanyCus->text(), QStringLiteral("散客"));
    }
};

ORDIX_TEST(TestReturnVisit)
#include "test_tfmedittlrevisit.moc"
