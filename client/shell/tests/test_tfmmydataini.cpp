// The data initialisation against a real server on a demo database: emptying every checked module
// as one batch each (a table blocked by a trigger stays whole with its counter and attachment rows,
// and the others go on), the version row marked first, declining, the administrator's password
// step, the own-company and account steps over stand-in forms, and the module list of the seed.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <thread>
#include <vector>

#include "clientfixture.h"
#include "datainitialisation.h"
#include "datainitmessages.h"
#include "dialogs.h"
#include "registry/recordopener.h"
#include "standinforms.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmmydataini.h"
#include "wireclient.h"

namespace msg = shell::msg;

namespace {

// Attachment rows of customers (6061 and its own view 6104), contacts (6067), cooperation sheets
// (6057 and its view 6058), a user photo and a system row.
const char* const Attachments =
    "INSERT INTO inisys (iID, iPara1, iPara2, sPara1, iflag) VALUES (9001, 1, 1, 'a.doc', 6061), "
    "(9002, 1, 2, 'b.doc', 6104), (9003, 1, 1, 'c.doc', 6067), (9004, 1, 3, 'd.doc', 6057), "
    "(9005, 1, 4, 'e.doc', 6058), (9006, 1, 1, 'photo.jpg', 1004), (-9007, 5, 0, 'switch', 0)";

const char* const BlockContacts =
    "CREATE TRIGGER keep_contacts BEFORE DELETE ON tlcustlm BEGIN SELECT RAISE(ABORT, 'blocked'); END";

qint64 firstNumber(const testkit::TestServer& server, const QString& sql) {
    return server.sql(sql).rows.value(0).value(0).toLongLong();
}

qint64 rowsOf(const testkit::TestServer& server, const QString& table) {
    return firstNumber(server, QStringLiteral("SELECT COUNT(*) FROM ") + table);
}

qint64 counterOf(const testkit::TestServer& server, int code) {
    return firstNumber(
        server, QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=") + QString::number(code));
}

qint64 attachmentsOf(const testkit::TestServer& server, const QString& codes) {
    return firstNumber(server, QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iflag IN (") + codes + u')');
}

struct Wizard {
    explicit Wizard(QStringList extraSql, bool demo = true, testkit::TestServer::Options o = {}) {
        // The demo's own users: the administrator and the office's staff.
        o.demo = demo;
        o.fixtureSql << QString::fromUtf8(Attachments) << extraSql;
        server = std::make_unique<testkit::TestServer>(o);
        started = server->start();
        if (!started) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& dm = client->dm();
        dm.CurrentUserName = QStringLiteral("admin");
        dm.CurrentUserId = 1;
        dm.ModuleTreeCodes = {6061, 6063, 6028, 7003};
        dm.ModuleRightsList = QStringList(4, QString(25, u'1'));
        dm.Commands.TBtn_ComKH.tag = 6061;
        dm.Commands.TBtn_TopTool_ClearDate.visible = dm.Commands.Sbtn_TopTool_ClearDate.visible = true;
        dm.ProductLineSettings.productsExist = true;
    }
    TDM& dm() { return client->dm(); }
    int page() const { return window->PCtrl_main->currentIndex(); }

    // Agrees, passes the password step as the administrator without a password and loads the list.
    void toModuleList() {
        window = std::make_unique<TFmMyDataIni>(dm());
        window->show();
        window->ChB_Agree->click();
        window->SBtn_Next0->click();
        window->SBtn_Next1->click();
    }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    std::unique_ptr<TFmMyDataIni> window;
    bool started = false;
};

}  // namespace

class TestTFmMyDataIni : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptiesEveryCheckedModule_data() {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<bool>("linksMissing");
        QTest::newRow("all checked") << QString() << false;
        QTest::newRow("one table blocked") << QStringLiteral("tlcustlm") << false;
        QTest::newRow("schedule links table missing") << QString() << true;
    }
    void emptiesEveryCheckedModule() {
        QFETCH(QString, blocked);
        QFETCH(bool, linksMissing);
        QStringList fixture;
        if (!blocked.isEmpty()) fixture << QString::fromUtf8(BlockContacts);
        fixture << (linksMissing ? QStringLiteral("DROP TABLE tCancLinks")
                                 : QStringLiteral(
                                       "INSERT INTO tCancLinks (sID, iModule, iLinkID) VALUES (1, 6061, 1)"));
        Wizard f(fixture);
        QVERIFY2(f.started, qPrintable(f.server->error()));
        ui::DialogRecorder rec;
        const testkit::TestServer& s = *f.server;
        const qint64 contacts = rowsOf(s, QStringLiteral("tlcustlm")), contactCounter = counterOf(s, 6067);
        QVERIFY(contacts > 0 && contactCounter > 0);
        f.toModuleList();
        QCOMPARE(f.page(), 2);
        QTreeWidget& list = *f.window->LV_Main;
        QVERIFY(list.topLevelItemCount() > 40);
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            QCOMPARE(list.topLevelItem(i)->checkState(0), Qt::Checked);

        f.window->SBtn_Run->click();
        QCOMPARE(f.page(), 3);
        QCOMPARE(rec.ids(), QStringList());
        QCOMPARE(firstNumber(s, QStringLiteral("SELECT iPara7 FROM Tllistp WHERE iID=-1")), 20);
        QVERIFY(!f.dm().Commands.TBtn_TopTool_ClearDate.visible);
        QVERIFY(!f.dm().Commands.Sbtn_TopTool_ClearDate.visible);
        QCOMPARE(f.dm().ReadRegString(QStringLiteral("sscomid")), QStringLiteral("-1"));
        QCOMPARE(f.dm().ReadRegString(QStringLiteral("xssk_mc")), QString());
        QVERIFY(!f.dm().ProductLineSettings.productsExist);

        const QStringList log = f.window->Mem_main->toPlainText().split(u'\n', Qt::SkipEmptyParts);
        int successes = 0;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list.topLevelItem(i);
            const QString table = item->data(0, TFmMyDataIni::TableRole).toString();
            const int code = item->data(0, TFmMyDataIni::CodeRole).toInt();
            const QString success = QString::number(i + 1) + QString::fromUtf8("、删除[") + item->text(1) +
                                    QString::fromUtf8("]数据成功");
            if (table.compare(blocked, Qt::CaseInsensitive) == 0) {
                QVERIFY(!log.contains(success));
                QVERIFY2(log.contains(QString::fromUtf8("     出错于：删除[") + item->text(1) + u']'),
                         qPrintable(log.join(u'\n')));
                continue;
            }
            ++successes;
            QVERIFY2(log.contains(success), qPrintable(success));
            QVERIFY2(rowsOf(s, table) == 0, qPrintable(table));
            QVERIFY2(counterOf(s, code) == 0, qPrintable(table));
        }
        // A table of the schedule that is not in the database is named, and the schedule is still
        // emptied; where every table is there, nothing but the successes is told.
        QCOMPARE(log.contains(QString::fromUtf8("     出错于：删除[日程安排的联系人]")), linksMissing);
        QCOMPARE(rowsOf(s, QStringLiteral("tCancUsers")), 0);
        if (!linksMissing) QCOMPARE(rowsOf(s, QStringLiteral("tCancLinks")), 0);
        QCOMPARE(log.size(), successes + (linksMissing ? 2 : 0) + (blocked.isEmpty() ? 0 : 2));
        // The reasons are the user's words: the database's English ("no such table", the trigger's
        // "blocked") is for the log.
        for (const QString& line : log)
            if (line.startsWith(QString::fromUtf8("错误：")))
                QVERIFY2(!line.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(line));
        // The card book's own tables went with it.
        QCOMPARE(counterOf(s, 5002) + counterOf(s, 5003) + counterOf(s, 5004), 0);
        // Attachment rows of every module over an emptied table are gone; the photo and the
        // system row stay.
        QCOMPARE(attachmentsOf(s, QStringLiteral("6061,6104,6057,6058")), 0);
        QCOMPARE(firstNumber(s, QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iID IN (9006,-9007,-106)")),
                 3);
        QVERIFY(rowsOf(s, QStringLiteral("tllSysUser")) >= 4);
        QVERIFY(rowsOf(s, QStringLiteral("TllMyBaseInfo")) > 0);
        if (blocked.isEmpty()) {
            QCOMPARE(rowsOf(s, QStringLiteral("tlcustlm")), 0);
            QCOMPARE(attachmentsOf(s, QStringLiteral("6067")), 0);
        } else {
            QCOMPARE(rowsOf(s, QStringLiteral("tlcustlm")), contacts);
            QCOMPARE(counterOf(s, 6067), contactCounter);
            QCOMPARE(attachmentsOf(s, QStringLiteral("6067")), 1);
        }

        // The next customer takes id 1 and inherits no attachment.
        standin::registerForms(f.dm().windows(), {{6061, "tlcustomercom"}});
        f.dm().recordOpener().runForm = [](RecordForm& form) {
            standin::saveAs(form, QStringLiteral("新客户"));
        };
        QCOMPARE(
            f.dm().OpenRecordEditor(0, 1, QStringLiteral("admin"), 6061, 6061, 0, QString(), QString(), 0),
            10);
        QCOMPARE(firstNumber(s, QStringLiteral("SELECT iID FROM tlcustomercom WHERE sName='新客户'")), 1);
        QCOMPARE(firstNumber(s, QStringLiteral(
                                    "SELECT COUNT(*) FROM inisys WHERE iflag IN (6061,6104) AND iPara2=1")),
                 0);
    }

    void nothingCheckedMarksTheVersionRowOnly() {
        Wizard f({});
        QVERIFY2(f.started, qPrintable(f.server->error()));
        ui::DialogRecorder rec;
        const qint64 customers = rowsOf(*f.server, QStringLiteral("tlcustomercom"));
        f.toModuleList();
        f.window->SBtn_Invert->click();
        f.window->SBtn_Run->click();
        QCOMPARE(f.page(), 3);
        QVERIFY(f.window->Mem_main->isVisible());
        QCOMPARE(f.window->Mem_main->toPlainText(), QString());
        QCOMPARE(firstNumber(*f.server, QStringLiteral("SELECT iPara7 FROM Tllistp WHERE iID=-1")), 20);
        QCOMPARE(rowsOf(*f.server, QStringLiteral("tlcustomercom")), customers);
        QCOMPARE(rec.ids(), QStringList());
    }

    void unwritableVersionRowEmptiesNothing() {
        Wizard f(
            {QStringLiteral("CREATE TRIGGER keep_version BEFORE UPDATE ON Tllistp BEGIN SELECT RAISE(ABORT, "
                            "'locked'); END")});
        QVERIFY2(f.started, qPrintable(f.server->error()));
        ui::DialogRecorder rec;
        const qint64 customers = rowsOf(*f.server, QStringLiteral("tlcustomercom"));
        f.toModuleList();
        f.window->SBtn_Run->click();
        QCOMPARE(rec.ids(), QStringList{QLatin1String(msg::MarkFailed.id)});
        QCOMPARE(f.page(), 2);
        QVERIFY(f.window->LV_Main->isVisible());
        QCOMPARE(rowsOf(*f.server, QStringLiteral("tlcustomercom")), customers);
        QVERIFY(f.dm().Commands.TBtn_TopTool_ClearDate.visible);
    }

    void decliningMarksTheRowAndCloses() {
        Wizard f({});
        QVERIFY2(f.started, qPrintable(f.server->error()));
        const qint64 customers = rowsOf(*f.server, QStringLiteral("tlcustomercom"));
        TFmMyDataIni w(f.dm());
        w.show();
        w.ChB_Decline->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        QCOMPARE(firstNumber(*f.server, QStringLiteral("SELECT iPara7 FROM Tllistp WHERE iID=-1")), 20);
        QVERIFY(!f.dm().Commands.TBtn_TopTool_ClearDate.visible);
        QVERIFY(!f.dm().Commands.Sbtn_TopTool_ClearDate.visible);
        QCOMPARE(rowsOf(*f.server, QStringLiteral("tlcustomercom")), customers);
        QCOMPARE(f.dm().ReadRegString(QStringLiteral("sscomid")), QString());
    }

    void adminPasswordStep() {
        const QString salesman = QString::fromUtf8("王磊");
        Wizard f({});
        QVERIFY2(f.started, qPrintable(f.server->error()));
        ui::DialogRecorder rec;
        TDM& dm = f.dm();
        {
            // The administrator without a password is not asked for one.
            TFmMyDataIni w(dm);
            w.show();
            QVERIFY(!w.SBtn_Next0->isEnabled());
            w.ChB_Agree->click();
            QVERIFY(w.SBtn_Next0->isEnabled() && w.SBtn_Run->isEnabled());
            w.SBtn_Next0->click();
            QCOMPARE(w.PCtrl_main->currentIndex(), 1);
            QVERIFY(w.SBtn_Next1->isEnabled());
            QVERIFY(w.Edt_Password->isHidden() && w.SBtn_CheckPassword->isHidden() &&
                    w.Lbl_Step2->isHidden());
        }
        {
            // Anyone else who may open the window (his group holds it) types it, and a blank one
            // passes while admin has none.
            f.server->sql(
                u"INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, sPara1) SELECT 99006, "
                u"-1006, iUserGroupNo, '' FROM tllSysUser WHERE sUserName='" +
                salesman + u'\'');
            dm.dmNormal().setSessionToken(f.server->sessionFor(
                firstNumber(*f.server,
                            u"SELECT iUserID FROM tllSysUser WHERE sUserName='" + salesman + u'\''),
                salesman));
            dm.CurrentUserName = salesman;
            TFmMyDataIni w(dm);
            w.show();
            w.ChB_Agree->click();
            w.SBtn_Next0->click();
            QVERIFY(w.Edt_Password->isVisible());
            QVERIFY(!w.SBtn_Next1->isEnabled());
            w.SBtn_CheckPassword->click();
            QVERIFY(w.SBtn_Next1->isEnabled());
            QCOMPARE(w.Lbl_AdminOnly->text(), QString::fromUtf8("密码正确，可以进入下一步操作！"));
            QCOMPARE(rec.ids(), QStringList());
        }
        QVERIFY(testkit::ClientFixture::setPassword(*f.server, 1, QStringLiteral("secret")));
        for (const QString& user : {salesman, QStringLiteral("admin")}) {
            if (user == QLatin1String("admin")) dm.dmNormal().setSessionToken(f.server->token());
            dm.CurrentUserName = user;
            TFmMyDataIni w(dm);
            w.show();
            w.ChB_Agree->click();
            w.SBtn_Next0->click();
            QVERIFY2(w.Edt_Password->isVisible(), qPrintable(user));
            w.Edt_Password->setText(QStringLiteral("wrong"));
            rec.clear();
            QTest::keyClick(w.Edt_Password, Qt::Key_Return);
            QCOMPARE(rec.ids(), QStringList{QLatin1String(msg::WrongPassword.id)});
            QCOMPARE(w.Edt_Password->text(), QString());
            QVERIFY(!w.SBtn_Next1->isEnabled());
            w.Edt_Password->setText(QStringLiteral(" secret "));
            w.SBtn_CheckPassword->click();
            QVERIFY(w.SBtn_Next1->isEnabled());
            QVERIFY(w.Edt_Password->isHidden());
        }
    }

    // The password is not tried while this computer waits after wrong passwords, the right one
    // included: the window says so with the seconds left, as the login window does, keeps what was
    // typed and the next step closed.
    void lockedAskerIsToldToWait() {
        testkit::TestServer::Options o;
        o.wrongPasswordDelayMs = 2500;
        o.wrongPasswordMaxDelayMs = 600000;
        Wizard f({}, true, o);
        QVERIFY2(f.started, qPrintable(f.server->error()));
        QVERIFY(testkit::ClientFixture::setPassword(*f.server, 1, QStringLiteral("secret")));
        // Three wrong logins from this computer at once: held 2.5, 5 and 5 s, the last locking it
        // 5 s more.
        QStringList steps(3);
        std::vector<std::thread> guesses;
        for (QString& step : steps)
            guesses.emplace_back([&f, &step] {
                step = f.server->anonymousClient()
                           ->function(QStringLiteral("login"),
                                      {999, QStringLiteral("guess"), QStringLiteral("00-11-22-33-44-55"), 712,
                                       QStringLiteral("1000161")})
                           .value.toMap()
                           .value(QStringLiteral("step"))
                           .toString();
            });
        for (std::thread& g : guesses) g.join();
        QCOMPARE(steps, QStringList(3, QStringLiteral("password")));

        ui::DialogRecorder rec;
        TFmMyDataIni w(f.dm());
        w.show();
        w.ChB_Agree->click();
        w.SBtn_Next0->click();
        QVERIFY(w.Edt_Password->isVisible());
        w.Edt_Password->setText(QStringLiteral("secret"));
        w.SBtn_CheckPassword->click();
        QCOMPARE(rec.ids(), QStringList{QLatin1String(msg::PasswordLocked.id)});
        QVERIFY2(rec.lastText().contains(QRegularExpression(QStringLiteral("请[1-5]秒后再试"))),
                 qPrintable(rec.lastText()));
        QCOMPARE(w.Edt_Password->text(), QStringLiteral("secret"));
        QVERIFY(!w.SBtn_Next1->isEnabled());
    }

    void ownCompanyAndAccountSteps_data() {
        QTest::addColumn<bool>("accounts");
        QTest::newRow("with accounts") << true;
        QTest::newRow("without accounts") << false;
    }
    void ownCompanyAndAccountSteps() {
        QFETCH(bool, accounts);
        Wizard f({});
        QVERIFY2(f.started, qPrintable(f.server->error()));
        ui::DialogRecorder rec;
        TDM& dm = f.dm();
        if (!accounts) {
            dm.ModuleTreeCodes = {6061, 6063, 7003};
            dm.ModuleRightsList = QStringList(3, QString(25, u'1'));
        }
        f.toModuleList();
        f.window->SBtn_Invert->click();
        f.window->SBtn_Run->click();
        f.window->SBtn_Next3->click();
        QCOMPARE(f.page(), 4);
        QVERIFY(f.window->SBtn_Next4->isHidden());

        // Until the finance library registers the form, the registry says so.
        f.window->SBtn_AddCompany->click();
        QCOMPARE(rec.ids(), QStringList{QStringLiteral("dispatch.notProvided")});
        QVERIFY(f.window->SBtn_Next4->isHidden());

        standin::registerForms(dm.windows(), {{6063, "tlselfcompany"}, {6028, "tlledgermanage"}});
        QList<RecordOpen> opened;
        QList<bool> newHidden;
        QString name = QString::fromUtf8("本公司");
        dm.recordOpener().runForm = [&](RecordForm& form) {
            opened << form.open();
            newHidden << form.SBtn_New->isHidden();
            standin::saveAs(form, name);
        };
        f.window->SBtn_AddCompany->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].TableCode, 6063);
        QCOMPARE(opened[0].TreeTypeId, 6513);
        QCOMPARE(opened[0].RecordId, qint64(0));
        QCOMPARE(opened[0].WidgetTags.value(QStringLiteral("CBB_sCompany")), 1);
        QCOMPARE(opened[0].Rights, QString(25, u'1'));
        QVERIFY(newHidden[0]);
        const qint64 company =
            firstNumber(*f.server, QStringLiteral("SELECT iID FROM tlselfcompany WHERE sName='本公司'"));
        QVERIFY(company > 0);
        QCOMPARE(f.window->Lbl_MyComName->text(), name);
        QCOMPARE(f.window->Lbl_MyComName->property("Tag").toLongLong(), company);
        QVERIFY(f.window->SBtn_AddCompany->isHidden());
        QVERIFY(!f.window->Lbl_CompanyDone->isHidden() && !f.window->SBtn_Next4->isHidden());

        f.window->SBtn_Next4->click();
        if (!accounts) {
            QCOMPARE(f.page(), 6);
            return;
        }
        QCOMPARE(f.page(), 5);
        // A cancelled account form leaves the step open.
        name.clear();
        f.window->SBtn_AddAccount->click();
        QVERIFY(f.window->SBtn_Next5->isHidden());
        name = QStringLiteral("基本户");
        f.window->SBtn_AddAccount->click();
        QCOMPARE(opened.size(), 3);
        const RecordOpen& account = opened[2];
        QCOMPARE(account.TableCode, 6028);
        QCOMPARE(account.TreeTypeId, 6513);
        QCOMPARE(account.linkedId(6063), company);
        QCOMPARE(account.WidgetTexts.value(QStringLiteral("Edt_sComOwner")), QString::fromUtf8("本公司"));
        QCOMPARE(account.WidgetTexts.value(QStringLiteral("Edt_sName")), QString::fromUtf8("本公司"));
        QCOMPARE(account.WidgetTexts.value(QStringLiteral("Cbb_sType")), QString::fromUtf8("银行账户"));
        QVERIFY(f.window->SBtn_AddAccount->isHidden());
        QVERIFY(!f.window->SBtn_Next5->isHidden());
        f.window->SBtn_Next5->click();
        QCOMPARE(f.page(), 6);
        f.window->SBtn_Next6->click();
        QCOMPARE(f.page(), 7);
        QVERIFY(f.window->SBtn_AddCustomers->isVisible());
        QVERIFY(f.window->SBtn_AddProducts->isVisible());
    }

    void moduleListOfTheSeedNamesNoCoreTable() {
        testkit::TestServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        testkit::ClientFixture client(server);
        const std::optional<QList<DataInitialisation::Module>> modules =
            DataInitialisation(client.dm()).loadModules();
        QVERIFY(modules);
        QStringList tables;
        QList<int> codes;
        for (const DataInitialisation::Module& m : *modules) {
            tables << m.table.toLower();
            codes << m.code;
            QVERIFY2(!m.name.isEmpty(), qPrintable(QString::number(m.code)));
        }
        for (const char* core : {"tllsysuser", "tllsysusergroup", "tllsysuserlicense", "tllmytable_f",
                                 "inisys", "tllistp", "tllmybaseinfo", "tllidcounter", "tllsession"})
            QVERIFY2(!tables.contains(QLatin1String(core)), core);
        for (int without : {4970, 6053, 6088, 6116, 6102, 6104, 6108, 6113, 5002, -1006})
            QVERIFY2(!codes.contains(without), qPrintable(QString::number(without)));
        for (int with : {6061, 6025, 7003, 5001, 5005, 6063, 6028}) QVERIFY(codes.contains(with));
        QVERIFY(!DataInitialisation::isPlainIdentifier(QStringLiteral("tlcustomercom; DROP TABLE x")));
        QVERIFY(!DataInitialisation::isPlainIdentifier(QString()));
    }
};

ORDIX_TEST(TestTFmMyDataIni)
#include "test_tfmmydataini.moc"
