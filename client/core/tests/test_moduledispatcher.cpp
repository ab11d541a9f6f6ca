// TDM.OpenModule against registered test windows over the test server's catalogue: which window,
// tab, message and result each call gives; the quoting of owner filters; the module libraries.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTest>

#include "clientfixture.h"
#include "desktopbrowser.h"
#include "dialogs.h"
#include "dm/modulecatalogue.h"
#include "dm/openmodules.h"
#include "gbk.h"
#include "query/sqlquote.h"
#include "record/recordform.h"
#include "registry/moduledispatcher.h"
#include "registry/recordopener.h"
#include "samplerecordform.h"
#include "serverhost.h"
#include "tabhost.h"
#include "tempdatafolder.h"
#include "testregistry.h"

namespace {

// A list window as the registry makes it: it keeps what it was given.
class ListWindow : public QWidget {
public:
    explicit ListWindow(const ModuleContext& c) : context(c) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("Chb_NotEnd"));
    }
    bool notEndTicked() const { return findChild<QCheckBox*>(QStringLiteral("Chb_NotEnd"))->isChecked(); }
    ModuleContext context;
};

struct Call {
    int moduleCode;
    int recordId = -1;
    int parentId = 0;
    int sourceCode = 0;
    int openMode = 1;
};

}  // namespace

Q_DECLARE_METATYPE(Call)

class TestModuleDispatcher : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_client;
    testkit::TabHost m_host;
    QList<ListWindow*> m_made;
    QList<RecordOpen> m_forms;

    TDM& dm() { return m_client->dm(); }
    int open(const Call& c) {
        return dm().OpenModule(c.parentId, dm().CurrentUserId, dm().CurrentUserName, c.moduleCode, c.recordId,
                               QString(), QString(), c.sourceCode, 0, c.openMode, 1);
    }
    void setCoded(int code, const char* column, const QString& plain) {
        m_server->sql(QStringLiteral("UPDATE TllMyTable_f SET %1='%2' WHERE iSerNo=%3")
                          .arg(QLatin1StringView(column), dm().catalogue().encode(plain))
                          .arg(code));
    }

private Q_SLOTS:
    void initTestCase() {
        testkit::TestServer::Options o;
        o.fixtureSql = sample::sql();
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_client = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().LoggedIn = true;
        dm().CurrentUserId = 1;
        dm().CurrentUser.userGroupNo = 0;
        dm().setMainWindow(&m_host);

        WindowRegistry& w = dm().windows();
        auto list = [this](TDM&, const ModuleContext& c) -> QWidget* {
            auto* window = new ListWindow(c);
            m_made << window;
            return window;
        };
        w.addListWindow(0, list);
        w.addListWindow(6019, list);
        w.addSystemWindow(-1, list);
        w.addSpecialList(4990, list);
        w.addRecordEditor({.tableCode = 6025,
                           .table = "tlsample",
                           .keepsView = true,
                           .linked = {6017, 6061, 6066, 7001},
                           .make = sample::make});
        w.addRecordEditor({.tableCode = 6012,
                           .table = "tlsample",
                           .keepsView = true,
                           .linked = {6061, 6066},
                           .make = sample::make});
        dm().recordOpener().runForm = [this](RecordForm& form) {
            m_forms << form.open();
            form.SBtn_Save->setProperty("Tag", 10);
        };
        // The customers' list runs a stored statement; the view over it filters by its owner.
        setCoded(6061, "sSqlTxt", QStringLiteral("SELECT * FROM tlcustomercom WHERE iID>0"));
    }
    void cleanupTestCase() {
        dm().setMainWindow(nullptr);
        m_client.reset();
        m_server.reset();
    }
    void init() {
        qDeleteAll(m_made);
        m_made.clear();
        m_forms.clear();
        m_host.tabs.clear();
        m_host.current = -1;
        dm().CurrentUserName = QStringLiteral("张三");
        dm().DataVersion = 1013;
        m_server->sql(QStringLiteral("UPDATE TllMyTable_f SET iFilterOrSqlTxt=0"));
    }

    void calls_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("window");   // object name of the window made, empty for none
        QTest::addColumn<QString>("tab");      // caption of the last tab, empty for none
        QTest::addColumn<QString>("message");  // id of the box shown, empty for none
        QTest::addColumn<int>("result");
        QTest::newRow("own customers") << Call{6104} << "My_Fm6104ex"
                                       << "我的客户单位"
                                       << "" << -1;
        QTest::newRow("the customers") << Call{6061} << "My_Fm6061"
                                       << "客户单位"
                                       << "" << -1;
        QTest::newRow("6031 at 1013") << Call{6031} << "My_Fm6031"
                                      << "其它收支"
                                      << "" << -1;
        QTest::newRow("product line record") << Call{6018, 0} << ""
                                             << ""
                                             << "dispatch.productLine" << -1;
        QTest::newRow("sale bill record") << Call{6025, 7} << ""
                                          << ""
                                          << "" << 10;
        QTest::newRow("unknown positive") << Call{601} << ""
                                          << ""
                                          << "dispatch.unknown" << -1;
        QTest::newRow("unknown negative") << Call{-2} << ""
                                          << ""
                                          << "" << -1;
        QTest::newRow("home page") << Call{-1} << "My_Fm-1"
                                   << "首页"
                                   << "" << -1;
        QTest::newRow("file store with a record") << Call{4990, 5} << "My_Fm4990"
                                                  << "我的文件"
                                                  << "dispatch.noRecordForm" << -1;
        QTest::newRow("not registered") << Call{5001} << ""
                                        << ""
                                        << "dispatch.notProvided" << -1;
        QTest::newRow("contact calendar") << Call{6019, -1, -100} << "My_Fm6019"
                                          << "所有联系记录"
                                          << "" << -1;
    }
    void calls() {
        QFETCH(Call, call);
        QFETCH(QString, window);
        QFETCH(QString, tab);
        QFETCH(QString, message);
        QFETCH(int, result);
        ui::DialogRecorder boxes;
        QCOMPARE(open(call), result);
        QCOMPARE(m_made.isEmpty() ? QString() : m_made.last()->objectName(), window);
        QCOMPARE(m_host.tabs.isEmpty() ? QString() : m_host.tabs.last(), tab);
        QCOMPARE(boxes.lastId(), message);
        if (!window.isEmpty()) QCOMPARE(dm().OpenModuleList.last(), QString::number(call.moduleCode));
    }

    void ownViewOverItsBase() {
        open({6104});
        QCOMPARE(m_made.size(), 1);
        const ModuleContext& c = m_made.first()->context;
        QCOMPARE(c.tableCode, 6061);
        QCOMPARE(c.viewCode, 6104);
        QCOMPARE(c.tableName, QStringLiteral("tlcustomercom"));
        QCOMPARE(c.rights, QStringLiteral("0001000011111110000000000"));
        QCOMPARE(c.filterOrSql,
                 QString::fromUtf8("((sResponPeople LIKE '张三,%') OR (sResponPeople LIKE '%,张三') OR "
                                   "(sResponPeople LIKE '%,张三,%') OR (sResponPeople='张三') OR "
                                   "(sWritePeople LIKE '张三,%') OR (sWritePeople LIKE '%,张三') OR "
                                   "(sWritePeople LIKE '%,张三,%') OR (sWritePeople='张三'))"));
    }

    void ownerFilterQuotesAndEscapes() {
        dm().CurrentUserName = QStringLiteral("O'Brien_1");
        open({6104});
        const QString f = m_made.first()->context.filterOrSql;
        QVERIFY(f.startsWith(QStringLiteral("((sResponPeople LIKE 'O''Brien\\_1,%' ESCAPE '\\') OR ")));
        QVERIFY(f.contains(QStringLiteral("(sResponPeople='O''Brien_1')")));
        // The filter runs as it stands against the server's dialect.
        TClientQuery q(m_client->dmNormal().pool());
        q.SQL = QStringLiteral("SELECT Count(*) AS n FROM tlcustomercom WHERE ") + f;
        q.Open();
        QCOMPARE(q.field(u"n").asInteger(), 0);
    }

    void storedStatementIsKept() {
        m_server->sql(
            QStringLiteral("UPDATE TllMyTable_f SET iFilterOrSqlTxt=1 WHERE iSerNo IN (6061, 6031)"));
        open({6104});
        open({6031});
        QCOMPARE(m_made.at(0)->context.filterOrSql,
                 QStringLiteral("SELECT * FROM tlcustomercom WHERE iID>0"));
        QCOMPARE(m_made.at(0)->context.filterOrSqlTxt, 1);
        QCOMPARE(m_made.at(1)->context.filterOrSql, QString());
    }

    void incomeFilterByDataVersion() {
        dm().DataVersion = 1012;
        open({6031});
        QCOMPARE(m_made.last()->context.filterOrSql, QString());
        qDeleteAll(m_made);
        m_made.clear();
        dm().DataVersion = 1013;
        open({6031});
        QCOMPARE(m_made.last()->context.filterOrSql, QStringLiteral(" ((iFk6071<=0) OR (iFK6071 is NUll)) "));
    }

    void listOpenedTwiceKeepsOneWindow() {
        open({6061});
        open({6104});
        m_host.current = 1;
        open({6061});
        QCOMPARE(m_made.size(), 2);
        QCOMPARE(m_host.tabs.size(), 2);
        QCOMPARE(dm().OpenModuleList, (QStringList{"6061", "6104"}));
        QCOMPARE(m_host.current, 0);
        QCOMPARE(m_host.shown, m_made.first());
    }

    void frontOnlyByHandle() {
        open({6061});
        open({6104});
        const int handle = dm().openModules().entries().first().handle;
        const QStringList before = dm().OpenModuleList;
        ui::DialogRecorder boxes;
        QCOMPARE(open({handle, -1, 0, 0, 0}), -1);
        // A module number in front-only mode shows nothing.
        open({6061, -1, 0, 0, 0});
        QCOMPARE(m_host.current, 0);
        QCOMPARE(m_host.shown, m_made.first());
        QCOMPARE(dm().OpenModuleList, before);
        QVERIFY(boxes.entries().isEmpty());
    }

    void calendarTicksInProgressOnly() {
        open({6019, -1, -100});
        open({6108});
        QVERIFY(m_made.at(0)->notEndTicked());
        QVERIFY(!m_made.at(1)->notEndTicked());
        QCOMPARE(m_made.at(1)->context.tableCode, 6019);
        QCOMPARE(m_made.at(1)->context.viewCode, 6108);
        QCOMPARE(m_made.at(1)->context.filterOrSql, QString::fromUtf8("(performer='张三')"));
    }

    void recordForms() {
        ui::DialogRecorder boxes;
        QCOMPARE(open({6025, 7}), 10);
        QCOMPARE(open({6012, 0, 42, 6061}), 10);
        QVERIFY(boxes.entries().isEmpty());
        QCOMPARE(m_forms.size(), 2);
        QCOMPARE(m_forms.at(0).RecordId, qint64(7));
        QCOMPARE(m_forms.at(0).TreeTypeId, 6410);
        QCOMPARE(m_forms.at(0).Rights, QStringLiteral("0011011001111110000000000"));
        QCOMPARE(m_forms.at(1).linkedId(6061), qint64(42));
        QCOMPARE(m_forms.at(1).LinkedIds.value(6066), qint64(-1));
    }

    void nothingWithoutLoginOrTree() {
        ui::DialogRecorder boxes;
        m_host.treeEnabled = false;
        open({601});
        m_host.treeEnabled = true;
        dm().LoggedIn = false;
        open({601});
        dm().LoggedIn = true;
        QVERIFY(boxes.entries().isEmpty());
    }

    void moduleWithoutRowsSaysSo() {
        ui::DialogRecorder boxes;
        m_server->sql(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo=6089"));
        open({6089});
        QVERIFY(m_made.isEmpty());
        QCOMPARE(boxes.lastId(), QStringLiteral("dispatch.noCatalogue"));
    }

    // A restore or a restart ended the session: opening a module says so, not that the catalogue
    // lacks it, and after a new login the module opens.
    void anEndedSessionIsToldAsSuch() {
        ui::DialogRecorder boxes;
        QMetaObject::invokeMethod(
            m_server->host(), [host = m_server->host()] { host->endAllSessions(); },
            Qt::BlockingQueuedConnection);
        const int ended = open({6019});
        const QStringList told = boxes.ids();
        // Logged in again before anything is checked, so the tests after this one have a session.
        m_client->dmNormal().setSessionToken(m_server->sessionFor(1, QStringLiteral("admin")));
        QCOMPARE(ended, int(ModuleDispatcher::NoResult));
        QVERIFY(m_made.isEmpty());
        QCOMPARE(told, QStringList{QStringLiteral("client.query.sessionEnded")});

        boxes.clear();
        open({6019});
        QCOMPARE(m_made.size(), 1);
        QVERIFY(boxes.entries().isEmpty());
    }

    void moduleLibraries() {
        testkit::TempDataFolder folder;
        QVERIFY(
            QFile::copy(QStringLiteral(ORDIX_TEST_MODULE), folder.filePath(QStringLiteral("libtestmod.so"))));
        folder.write(QStringLiteral("broken.so"), "not a library");
        ModuleDispatcher& d = dm().dispatcher();
        d.libraries().setFolder(folder.path());
        setCoded(5003, "sDllName", QStringLiteral("libtestmod.so"));
        setCoded(5003, "sDllFun", QStringLiteral("OpenTestModule"));
        QLibrary same(folder.filePath(QStringLiteral("libtestmod.so")));
        auto last = reinterpret_cast<const char* (*)()>(same.resolve("TestModuleLastCall"));
        QVERIFY(last);
        auto recordArgument = [&] { return QByteArray(last()).split('|').value(4).toInt(); };

        ui::DialogRecorder boxes;
        m_server->sql(QStringLiteral("UPDATE TllMyTable_f SET iMysys=3, iExoFM=0 WHERE iSerNo=5003"));
        open({5003});
        QVERIFY(QByteArray(last()).startsWith("0|1|"));
        QCOMPARE(QByteArray(last()).split('|').value(3), QByteArray("5003"));
        QCOMPARE(recordArgument(), -1);
        open({5003, 9});
        QCOMPARE(recordArgument(), 0);
        m_server->sql(QStringLiteral("UPDATE TllMyTable_f SET iExoFM=1 WHERE iSerNo=5003"));
        open({5003, 9});
        QCOMPARE(recordArgument(), 9);
        QCOMPARE(d.libraries().count(), 1);
        QCOMPARE(boxes.ids().count(QStringLiteral("dispatch.noRecordForm")), 1);

        boxes.clear();
        setCoded(5003, "sDllName", QStringLiteral("broken.so"));
        open({5003, 9});
        open({5003, 9});
        QCOMPARE(boxes.ids(), (QStringList{"dispatch.libraryLoad", "dispatch.libraryLoad"}));
        QVERIFY(boxes.lastText().startsWith(QString::fromUtf8("无法装载模块:")));
        QVERIFY(boxes.lastText().size() > QString::fromUtf8("无法装载模块:").size());
        setCoded(5003, "sDllName", QStringLiteral("../libtestmod.so"));
        open({5003, 9});
        QCOMPARE(boxes.lastId(), QStringLiteral("dispatch.libraryMissing"));

        dm().FreeModuleLibraries();
        QCOMPARE(d.libraries().count(), 0);
        m_server->sql(QStringLiteral("UPDATE TllMyTable_f SET iMysys=0, iExoFM=0 WHERE iSerNo=5003"));
    }

    void quotingHelper() {
        QCOMPARE(sqlquote::literal(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
        QCOMPARE(
            sqlquote::likeTerm(QStringLiteral("c"), QStringLiteral("%,"), QStringLiteral("ab"), QString()),
            QStringLiteral("(c LIKE '%,ab')"));
        QCOMPARE(
            sqlquote::likeTerm(QStringLiteral("c"), QString(), QStringLiteral("5%\\"), QStringLiteral(",%")),
            QStringLiteral("(c LIKE '5\\%\\\\,%' ESCAPE '\\')"));
        // A bound pattern escapes the same way; plain text stays plain.
        QCOMPARE(sqlquote::likeValue(QStringLiteral("%"), QStringLiteral("5%_\\"), QStringLiteral("%")),
                 QStringLiteral("%5\\%\\_\\\\%"));
        QCOMPARE(sqlquote::likeValue(QString(), QStringLiteral("ab"), QStringLiteral("%")),
                 QStringLiteral("ab%"));
    }

    void openers() {
        ui::DialogRecorder boxes;
        int made = 0;
        dm().windows().addToolWindow(QStringLiteral("OpenStockManagement"),
                                     [&made](TDM&, const ModuleContext&) {
                                         ++made;
                                         return new QWidget;
                                     });
        dm().OpenStockManagement();
        dm().OpenStockManagement();
        QCOMPARE(made, 1);
        QCOMPARE(m_host.tabs, QStringList{QStringLiteral("仓库管理")});
        delete dm().openModules().windowAt(0);

        QStringList sms;
        dm().windows().addToolWindow(QStringLiteral("ShowSendSms"), [&sms](TDM&, const ModuleContext& c) {
            sms = QStringList{c.phoneNumbers, c.messageText};
            return new QDialog;
        });
        dm().dispatcher().runModal = [](QDialog&) {};
        dm().CurrentUserName = QStringLiteral("admin");
        dm().ModuleTreeCodes.clear();
        dm().ShowSendSms(QStringLiteral("13800000000"), QStringLiteral("hi"));
        QCOMPARE(sms, (QStringList{"13800000000", "hi"}));
        sms.clear();
        dm().CurrentUserName = QStringLiteral("张三");
        dm().ShowSendSms(QStringLiteral("13800000000"), QStringLiteral("hi"));
        QVERIFY(sms.isEmpty());
        QCOMPARE(boxes.lastId(), QStringLiteral("dispatch.smsRight"));

        boxes.clear();
        dm().DataVersion = 1000;
        dm().WarnPatch144(6025);
        QVERIFY(boxes.entries().isEmpty());
        dm().WarnPatch144(7001);
        QCOMPARE(boxes.lastId(), QStringLiteral("dispatch.patch144"));

        ui::DesktopBrowserRecorder browser;
        dm().OpenMakerWebSite();
        QCOMPARE(browser.urls().size(), 1);
        QCOMPARE(browser.last().scheme(), QStringLiteral("https"));

        // Unregistered windows: the notice when the user asked, silence for the background start.
        boxes.clear();
        dm().ShowAlarmClock(1);
        dm().ShowSystemSettings(0, 0, 10);
        QVERIFY(boxes.entries().isEmpty());
        dm().ShowAlarmClock(0);
        QCOMPARE(boxes.lastId(), QStringLiteral("dispatch.notProvided"));

        QVERIFY(!dm().HasDemoData());
        m_server->sql(QStringLiteral("UPDATE Tllistp SET iPara7=10 WHERE iID=-1"));
        QVERIFY(dm().HasDemoData());
    }
};

class TestModuleLibraries : public QObject {
    Q_OBJECT
    testkit::TempDataFolder m_folder;

    ModuleLibraryCall call() {
        ModuleLibraryCall c;
        c.parentId = 3;
        c.loginUserId = 1;
        c.loginUserName = QStringLiteral("张三");
        c.baseCode = 6200;
        c.recordId = 9;
        c.defaultCategory = QStringLiteral("01|类别");
        c.extraText = QString(300, u'x');
        c.sourceCode = 6061;
        c.extraValue = 5;
        return c;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QFile::copy(QStringLiteral(ORDIX_TEST_MODULE),
                            m_folder.filePath(QStringLiteral("libtestmod.so"))));
        m_folder.write(QStringLiteral("broken.so"), "not a library");
    }

    void callsAndKeeps() {
        ModuleLibraries libs(m_folder.path());
        QCOMPARE(libs.call(QStringLiteral("libtestmod.so"), QStringLiteral("OpenTestModule"), call()).outcome,
                 ModuleLibraries::Outcome::Called);
        QCOMPARE(libs.count(), 1);
        QLibrary same(m_folder.filePath(QStringLiteral("libtestmod.so")));
        auto last = reinterpret_cast<const char* (*)()>(same.resolve("TestModuleLastCall"));
        QVERIFY(last);
        const QByteArray expected =
            gbk::encode(QStringLiteral("3|1|张三|6200|9|01|类别|")) + QByteArray(255, 'x') + "|6061|5|1|1";
        QCOMPARE(QByteArray(last()), expected);
        libs.call(QStringLiteral("libtestmod.so"), QStringLiteral("OpenTestModule"), call());
        QCOMPARE(libs.count(), 1);
        QCOMPARE(libs.call(QStringLiteral("libtestmod.so"), QStringLiteral("NoSuchExport"), call()).outcome,
                 ModuleLibraries::Outcome::NoExport);
        libs.freeAll();
        QCOMPARE(libs.count(), 0);
    }

    void refusals_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("outcome");
        QTest::newRow("separator") << "../libtestmod.so"
                                   << "OpenTestModule" << int(ModuleLibraries::Outcome::Missing);
        QTest::newRow("absolute") << m_folder.filePath(QStringLiteral("libtestmod.so")) << "OpenTestModule"
                                  << int(ModuleLibraries::Outcome::Missing);
        QTest::newRow("absent") << "nothere.so"
                                << "OpenTestModule" << int(ModuleLibraries::Outcome::Missing);
        QTest::newRow("cannot load") << "broken.so"
                                     << "OpenTestModule" << int(ModuleLibraries::Outcome::LoadFailed);
        QTest::newRow("raises") << "libtestmod.so"
                                << "RaisingTestModule" << int(ModuleLibraries::Outcome::Raised);
    }
    void refusals() {
        QFETCH(QString, file);
        QFETCH(QString, function);
        QFETCH(int, outcome);
        ModuleLibraries libs(m_folder.path());
        const ModuleLibraries::Result r = libs.call(file, function, call());
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(libs.count(), 0);
        if (r.outcome == ModuleLibraries::Outcome::LoadFailed) {
            QVERIFY(!r.reason.isEmpty());
            // Tried again, not remembered as failed.
            QCOMPARE(libs.call(file, function, call()).outcome, ModuleLibraries::Outcome::LoadFailed);
        }
    }
};

ORDIX_TEST(TestModuleDispatcher)
ORDIX_TEST(TestModuleLibraries)
#include "test_moduledispatcher.moc"
