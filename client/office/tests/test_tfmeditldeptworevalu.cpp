// The work evaluation form against a real server: opened from a work assignment it is linked and
// shows the assignment's subject, "新增" and a cancelled picker unlink it, and the department picker
// puts the picked name into the evaluator's department.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "lookup/lookuplists.h"
#include "lookup/tfmbaseinfoset.h"
#include "office.h"
#include "registry/recordopener.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmeditldeptworevalu.h"
#include "workreportmessages.h"

class TestWorkEvaluation : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    QVariant column(qint64 id, const char* name) {
        return m_server
            ->sql(QStringLiteral("SELECT %1 FROM tldeptworevalu WHERE iID=%2")
                      .arg(QLatin1StringView(name))
                      .arg(id))
            .value(0, 0);
    }
    template <typename W = QLineEdit>
    static W* edit(const TFmEditldeptworevalu& f, const char* name) {
        return qobject_cast<W*>(f.field(name));
    }

private Q_SLOTS:
    void init() {
        testkit::TestServer::Options o;
        o.fixtureSql << QStringLiteral(
            "INSERT INTO tlarranwork (iID, sSortNo, sSortName, sNo, shabitus, sName, sEmarrwk, sEmdowk) "
            "VALUES "
            "(31, '0001', '所有工作分配', 'GZ-31', '进行中', '季度盘点', 'admin', 'zhang')");
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().LoggedIn = true;
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().CurrentUser.userName = QStringLiteral("admin");
        office::registerWindows(dm().windows());
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
    }

    void linkedFromAnAssignmentUntilNewOrACancelledPicker() {
        ui::DialogRecorder boxes;
        bool ran = false;
        dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
        dm().lookups().runEditor = [](TFmBaseInfoSet& editor) {
            editor.ChosenName = QStringLiteral("财务部");
            editor.ChosenSortNo = QStringLiteral("03");
            return true;
        };
        dm().recordOpener().runForm = [&](RecordForm& shown) {
            auto& f = static_cast<TFmEditldeptworevalu&>(shown);
            f.closeStepMs = 0;
            f.show();
            ran = true;
            QCOMPARE(f.linkedWork(), qint64(31));
            QCOMPARE(edit(f, "Edt_sArranwork")->text(), QStringLiteral("季度盘点"));
            QCOMPARE(edit<QComboBox>(f, "Cbb_sHabitus")->currentText(), QStringLiteral("未开始"));
            QVERIFY(f.Edt_sNo->text().startsWith(QStringLiteral("PG-")));

            // The department picker's name goes into the evaluator's department.
            edit<QComboBox>(f, "Cbb_sDeptValue")->setEditText(QStringLiteral("旧部门"));
            f.picker(u"sDeptValue")->click();
            QCOMPARE(edit<QComboBox>(f, "Cbb_sDeptValue")->currentText(), QStringLiteral("财务部"));
            // Cancelled, it leaves the box as it was.
            dm().lookups().runEditor = [](TFmBaseInfoSet&) { return false; };
            f.picker(u"sDeptValue")->click();
            QCOMPARE(edit<QComboBox>(f, "Cbb_sDeptValue")->currentText(), QStringLiteral("财务部"));

            edit(f, "Edt_sName")->setText(QStringLiteral("盘点评估"));
            QVERIFY(f.Save());
            const qint64 first = f.session().id();
            QCOMPARE(column(first, "iFk6040").toLongLong(), qint64(31));
            QCOMPARE(column(first, "sArranwork").toString(), QStringLiteral("季度盘点"));
            QCOMPARE(column(first, "sDeptValue").toString(), QStringLiteral("财务部"));

            // "新增": an evaluation of no assignment.
            f.SBtn_New->click();
            QCOMPARE(f.linkedWork(), qint64(-1));
            QCOMPARE(edit(f, "Edt_sArranwork")->text(), QString());
            edit(f, "Edt_sName")->setText(QStringLiteral("另一评估"));
            QVERIFY(f.Save());
            QCOMPARE(column(f.session().id(), "iFk6040").toLongLong(), qint64(-1));

            // The first one again: a cancelled picker unlinks it.
            QVERIFY(f.Load(first));
            QCOMPARE(f.linkedWork(), qint64(31));
            f.Btn_Arranwork->click();
            QCOMPARE(f.linkedWork(), qint64(-1));
            QCOMPARE(edit(f, "Edt_sArranwork")->text(), QString());
            QVERIFY(f.Save());
            QCOMPARE(column(first, "iFk6040").toLongLong(), qint64(-1));
            QCOMPARE(column(first, "sArranwork").toString(), QString());
        };
        dm().OpenModule(31, 1, QStringLiteral("admin"), TFmEditldeptworevalu::Module, 0, QString(), QString(),
                        6040, 0, 1, 1);
        QVERIFY(ran);
        QVERIFY2(boxes.entries().isEmpty(), qPrintable(boxes.ids().join(u',')));
    }

    void aFailedLoadSaysSoAndLocksTheSave() {
        ui::DialogRecorder boxes;
        m_server->sql(QStringLiteral("ALTER TABLE tldeptworevalu RENAME TO tldeptworevalu_gone"));
        RecordOpen o;
        o.TableCode = o.ViewCode = TFmEditldeptworevalu::Module;
        o.TreeTypeId = 7303;  // the catalogue's tree of work evaluations
        o.RecordId = 5;
        o.Rights = QString(25, u'1');
        TFmEditldeptworevalu f(dm(), o);
        f.show();
        QCOMPARE(boxes.ids(), QStringList{QString::fromLatin1(office::msg::EvaluationLoadFailed.id)});
        QVERIFY(!f.SBtn_Save->isEnabled());
    }
};

ORDIX_TEST(TestWorkEvaluation)
#include "test_tfmeditldeptworevalu.moc"
