// The directory window against a real server and the test kit's stand-in directory on 127.0.0.1:
// logins and their codes, the heartbeat, regions, search and paging, the service account on the
// server and who may read it, and the import into the customers.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "accountstore.h"
#include "clientfixture.h"
#include "directory.h"
#include "directorymessages.h"
#include "fakedirectory.h"
#include "holdatnextbatch.h"
#include "lookup/categorycombo.h"
#include "query/connectionpool.h"
#include "registry/windowregistry.h"
#include "serverprocess.h"
#include "stringcodec.h"
#include "testregistry.h"
#include "testserver.h"
#include "tfmcustomsourcenet.h"
#include "wireclient.h"
#include "wireerror.h"

namespace {

const QString AllRights = QString(25, u'1');
const QString ServiceUser = QStringLiteral("qmv_office");
const QString ServicePassword = QStringLiteral("s3cret-pw");

}  // namespace

class TestCustomSourceNet : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;
    std::unique_ptr<testkit::FakeDirectory> m_fake;

    TDM& dm() { return m_setup->dm(); }
    QVariant scalar(const QString& sql) { return m_server->sql(sql).value(0, 0); }

    directory::DirectoryAccountStore store() {
        return directory::DirectoryAccountStore(m_setup->dmNormal().pool(), CodecKeys().account);
    }
    void actAs(qint64 userId, const QString& name) {
        m_setup->dmNormal().setSessionToken(m_server->sessionFor(userId, name));
        dm().CurrentUserId = int(userId);
        dm().CurrentUserName = name;
    }
    std::unique_ptr<TFmCustomSourceNet> window() {
        auto w = std::make_unique<TFmCustomSourceNet>(dm());
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    // Logged in with the stored account (the administrator as operator) and the search tab open.
    std::unique_ptr<TFmCustomSourceNet> loggedIn() {
        store().save(ServiceUser, ServicePassword, QStringLiteral("admin"));
        auto w = window();
        w->FormalLogin();
        if (w->edt_UID->text().isEmpty()) return nullptr;
        return w;
    }
    void searchFor(TFmCustomSourceNet& w, const QString& province, const QString& city,
                   const QString& keyword) {
        w.CbB_Province->setCurrentIndex(w.CbB_Province->findText(province));
        w.ProvinceChosen(w.CbB_Province->currentIndex());
        w.CbB_City->setCurrentIndex(w.CbB_City->findText(city));
        w.Edt_Keyword->setText(keyword);
        w.Search();
    }
    // The three companies of 广州 found, to be imported into 重点客户 for zhang.
    bool foundForImport(TFmCustomSourceNet& w) {
        searchFor(w, QStringLiteral("广东省"), QStringLiteral("全部"), QStringLiteral("广州公司"));
        if (w.Lv_Main->topLevelItemCount() != 3) return false;
        if (w.Cbb_sSortName->findText(QStringLiteral("000101|重点客户")) < 0)
            w.Cbb_sSortName->addItem(QStringLiteral("000101|重点客户"));
        w.Cbb_sSortName->setCurrentIndex(w.Cbb_sSortName->findText(QStringLiteral("000101|重点客户")));
        w.Rb_Salesperson->setChecked(true);
        w.Edt_Salesperson->setText(QStringLiteral("zhang"));
        return true;
    }
    static QStringList columnTexts(const QTreeWidget& list, int column) {
        QStringList t;
        for (int i = 0; i < list.topLevelItemCount(); ++i) t.append(list.topLevelItem(i)->text(column));
        return t;
    }
    static QStringList items(const QComboBox& c) {
        QStringList t;
        for (int i = 0; i < c.count(); ++i) t.append(c.itemText(i));
        return t;
    }

private Q_SLOTS:
    void init() {
        m_fake = std::make_unique<testkit::FakeDirectory>();
        QVERIFY(m_fake->listen());
        m_fake->accounts.insert(ServiceUser, ServicePassword);
        qputenv("ORDIX_DIRECTORY_URL", m_fake->baseUrl().toUtf8());
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql << QStringLiteral(
                            "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) "
                            "VALUES (9101, 6511, '重点客户', '000101', '所有客户-重点客户')")
                     << QStringLiteral("INSERT INTO tlcustomercom (iID, sName) VALUES (9900, '广州公司2')");
        m_server = std::make_unique<testkit::TestServer>(o);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().ModuleTreeCodes = {6061, 6116};
        dm().ModuleRightsList = {AllRights, AllRights};
        directory::registerWindows(dm().windows());
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
        m_fake.reset();
        qunsetenv("ORDIX_DIRECTORY_URL");
    }

    void withoutABaseAddressTheWindowOpensAndSaysSo() {
        qunsetenv("ORDIX_DIRECTORY_URL");
        ui::DialogRecorder boxes;
        auto w = window();
        QVERIFY(!w->baseAddress().isValid());
        QVERIFY(w->Lbl_NotConfigured->isVisibleTo(w.get()));
        store().save(ServiceUser, ServicePassword, QStringLiteral("admin"));
        w->LoadAccount(false);
        w->FormalLogin();
        QVERIFY(boxes.ids().contains(ui::messageId(directory::msg::NotConfigured)));
        QVERIFY(m_fake->requests.isEmpty());
    }

    void registeredBehindTheOpener() {
        QVERIFY(dm().windows().toolWindow(QStringLiteral("ShowLeadsSearch")) != nullptr);
        std::unique_ptr<QWidget> made(
            (*dm().windows().toolWindow(QStringLiteral("ShowLeadsSearch")))(dm(), {}));
        QVERIFY(qobject_cast<TFmCustomSourceNet*>(made.get()));
    }

    void regionsGiveProvincesAndCitiesAndTheStoredOnesReturn() {
        dm().WriteRegString(QStringLiteral("qdlmbrlpvn"), QStringLiteral("浙江省"));
        dm().WriteRegString(QStringLiteral("qdlmbrlcit"), QStringLiteral("宁波市"));
        auto w = loggedIn();
        QVERIFY(w);
        QCOMPARE(items(*w->CbB_Province), (QStringList{QStringLiteral("广东省"), QStringLiteral("浙江省")}));
        QCOMPARE(w->CbB_Province->currentText(), QStringLiteral("浙江省"));
        QCOMPARE(items(*w->CbB_City),
                 (QStringList{QStringLiteral("全部"), QStringLiteral("杭州市"), QStringLiteral("宁波市")}));
        QCOMPARE(w->CbB_City->currentText(), QStringLiteral("宁波市"));
        QCOMPARE(w->PageControl1->currentWidget(), w->TabS_search);

        w->CbB_Province->setCurrentIndex(0);
        w->ProvinceChosen(0);
        QCOMPARE(items(*w->CbB_City),
                 (QStringList{QStringLiteral("全部"), QStringLiteral("广州市"), QStringLiteral("深圳市")}));
        QCOMPARE(w->CbB_City->currentIndex(), -1);
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdlmbrlpvn")), QStringLiteral("广东省"));
    }

    void searchSendsItsValuesEncoded() {
        m_fake->nextUid = QStringLiteral("id&x=1");
        m_fake->addCompanies(3, QStringLiteral("a b&c"), QStringLiteral("广东省"), QStringLiteral("广州市"));
        auto w = loggedIn();
        QVERIFY(w);
        searchFor(*w, QStringLiteral("广东省"), QStringLiteral("全部"), QStringLiteral("a b&c"));
        const auto searches = m_fake->requestsTo(QStringLiteral("Search.php"));
        QCOMPARE(searches.size(), 1);
        const QByteArray raw = searches[0].rawQuery;
        QVERIFY2(raw.startsWith("u=id%26x%3D1&f=CompanyName&k=a+b%26c&p=%E5%B9%BF%E4%B8%9C%E7%9C%81"
                                "&c=%E5%85%A8%E9%83%A8&rt="),
                 raw.constData());
        QCOMPARE(searches[0].query.value(QStringLiteral("u")), QStringLiteral("id&x=1"));
        QCOMPARE(searches[0].query.value(QStringLiteral("k")), QStringLiteral("a b&c"));
        QCOMPARE(searches[0].userAgent, QByteArray("Raz Idevode Radovor"));
        QCOMPARE(w->Lv_Main->topLevelItemCount(), 3);
        // The password went to the login only, in its body; no address and no memo line holds it.
        for (const auto& r : m_fake->requests) QVERIFY(!r.target.contains(ServicePassword.toUtf8()));
        QCOMPARE(m_fake->requestsTo(QStringLiteral("Login.php")).value(0).form.value(QStringLiteral("pw")),
                 ServicePassword);
        QVERIFY(!w->Mem_Main->toPlainText().contains(ServicePassword));
        QVERIFY(!w->Mem_Main->toPlainText().contains(QStringLiteral("id&x=1")));
    }

    void searchFailuresGiveTheirMessages_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty body") << QByteArray() << ui::messageId(directory::msg::SearchTimeout);
        QTest::newRow("not json") << QByteArray("<html>oops</html>")
                                  << ui::messageId(directory::msg::SearchUnknown);
        QTest::newRow("failed") << QByteArray(R"({"msg":"Fail"})")
                                << ui::messageId(directory::msg::SearchFailed);
        QTest::newRow("total not a number") << QByteArray(R"({"msg":"Success","cacheid":"D1","total":"x"})")
                                            << ui::messageId(directory::msg::SearchUnknown);
        QTest::newRow("database") << QByteArray("Database connect error")
                                  << QStringLiteral("dir.word.database");
        QTest::newRow("user") << QByteArray("UserName Empty") << QStringLiteral("dir.word.userEmpty");
        QTest::newRow("field") << QByteArray("Field Empty") << QStringLiteral("dir.word.fieldEmpty");
        QTest::newRow("keyword") << QByteArray("Keyword Empty") << QStringLiteral("dir.word.keywordEmpty");
        QTest::newRow("province") << QByteArray("Province Empty") << QStringLiteral("dir.word.provinceEmpty");
        QTest::newRow("city") << QByteArray("City Empty") << QStringLiteral("dir.word.cityEmpty");
        QTest::newRow("uid") << QByteArray("Not Find UID") << QStringLiteral("dir.word.noUid");
    }
    void searchFailuresGiveTheirMessages() {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        m_fake->addCompanies(2, QStringLiteral("广州公司"), QStringLiteral("广东省"),
                             QStringLiteral("广州市"));
        auto w = loggedIn();
        QVERIFY(w);
        m_fake->forced.insert(QStringLiteral("Search.php"), body);
        ui::DialogRecorder boxes;
        searchFor(*w, QStringLiteral("广东省"), QStringLiteral("广州市"), QStringLiteral("公司"));
        QCOMPARE(boxes.ids(), QStringList{message});
        QCOMPARE(w->Lv_Main->topLevelItemCount(), 0);
        QCOMPARE(w->ResultTotal, qint64(0));
    }

    void aPageThatNeverComesEndsInTheTimeOut() {
        m_setup->dmNormal().SettingsList.setValue(QStringLiteral("DirectoryTimeoutSeconds"),
                                                  QStringLiteral("1"));
        m_fake->addCompanies(2, QStringLiteral("广州公司"), QStringLiteral("广东省"),
                             QStringLiteral("广州市"));
        auto w = loggedIn();
        QVERIFY(w);
        m_fake->silent.insert(QStringLiteral("PageNotZip.php"));
        ui::DialogRecorder boxes;
        searchFor(*w, QStringLiteral("广东省"), QStringLiteral("广州市"), QStringLiteral("公司"));
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(directory::msg::PageTimeout)});
    }

    void pagingThroughFortyFiveHits() {
        m_fake->addCompanies(45, QStringLiteral("广州公司"), QStringLiteral("广东省"),
                             QStringLiteral("广州市"));
        auto w = loggedIn();
        QVERIFY(w);
        ui::DialogRecorder boxes;
        searchFor(*w, QStringLiteral("广东省"), QStringLiteral("广州市"), QStringLiteral("公司"));
        QCOMPARE(w->Lbl_PageInfo->text(), QStringLiteral("共[45]条 [3]页"));
        QVERIFY(w->Mem_Main->toPlainText().contains(QStringLiteral("搜索完成，共45条")));
        QCOMPARE(w->Lv_Main->topLevelItemCount(), 20);
        QCOMPARE(w->Lv_Main->topLevelItem(0)->text(TFmCustomSourceNet::ColNo), QStringLiteral("1"));
        QCOMPARE(w->Lv_Main->topLevelItem(0)->checkState(TFmCustomSourceNet::ColCheck), Qt::Checked);

        w->NextPage();
        QCOMPARE(w->Edt_Page->text(), QStringLiteral("2"));
        QCOMPARE(w->Lv_Main->topLevelItem(0)->text(TFmCustomSourceNet::ColNo), QStringLiteral("21"));
        w->NextPage();
        const auto pages = m_fake->requestsTo(QStringLiteral("PageNotZip.php"));
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages.last().query.value(QStringLiteral("dataId")), QStringLiteral("D41,D42,D43,D44,D45"));
        QCOMPARE(pages.last().query.value(QStringLiteral("page")), QStringLiteral("3"));
        QCOMPARE(w->Lv_Main->topLevelItemCount(), 5);
        w->NextPage();
        QCOMPARE(m_fake->requestsTo(QStringLiteral("PageNotZip.php")).size(), 3);
        QCOMPARE(w->Edt_Page->text(), QStringLiteral("3"));

        w->Edt_Page->setText(QStringLiteral("7"));
        w->RefreshPage();
        QCOMPARE(
            m_fake->requestsTo(QStringLiteral("PageNotZip.php")).last().query.value(QStringLiteral("dataId")),
            QStringLiteral("D45"));
        QCOMPARE(columnTexts(*w->Lv_Main, TFmCustomSourceNet::ColName),
                 QStringList{QStringLiteral("广州公司45")});

        w->Edt_Page->setText(QStringLiteral("1"));
        w->PrevPage();
        QCOMPARE(m_fake->requestsTo(QStringLiteral("PageNotZip.php")).size(), 4);
        QVERIFY(boxes.ids().isEmpty());

        // A row's memo line; "反选" unticks them all.
        w->Lv_Main->setCurrentItem(w->Lv_Main->topLevelItem(0));
        QVERIFY(
            w->Mem_Main->toPlainText().startsWith(QStringLiteral("企业类型：有限责任公司：成立于：2008年 ")));
        w->Btn_Invert->click();
        QCOMPARE(w->Lv_Main->topLevelItem(0)->checkState(TFmCustomSourceNet::ColCheck), Qt::Unchecked);
    }

    void noHitsLeavesTheImportOff() {
        auto w = loggedIn();
        QVERIFY(w);
        searchFor(*w, QStringLiteral("广东省"), QStringLiteral("全部"), QStringLiteral("无此公司"));
        QCOMPARE(w->Lbl_PageInfo->text(), QStringLiteral("共[0]条 [0]页"));
        QCOMPARE(w->Lv_Main->topLevelItemCount(), 0);
        QVERIFY(m_fake->requestsTo(QStringLiteral("PageNotZip.php")).isEmpty());
    }

    void loginCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("301") << 301 << ui::messageId(directory::msg::Login301);
        QTest::newRow("302") << 302 << ui::messageId(directory::msg::Login302);
        QTest::newRow("402") << 402 << ui::messageId(directory::msg::Login402);
        QTest::newRow("501") << 501 << ui::messageId(directory::msg::Login501);
        QTest::newRow("502") << 502 << ui::messageId(directory::msg::Login502);
        QTest::newRow("503") << 503 << ui::messageId(directory::msg::Login503);
        QTest::newRow("504") << 504 << ui::messageId(directory::msg::Login504);
        QTest::newRow("40101") << 40101 << ui::messageId(directory::msg::Login40101);
        QTest::newRow("40102") << 40102 << ui::messageId(directory::msg::Login40102);
        QTest::newRow("200 logs in") << 200 << QString();
        QTest::newRow("any other code logs in") << 777 << QString();
    }
    void loginCodes() {
        QFETCH(int, code);
        QFETCH(QString, message);
        store().save(ServiceUser, ServicePassword, QStringLiteral("admin"));
        auto w = window();
        m_fake->loginCode = code;
        ui::DialogRecorder boxes;
        w->FormalLogin();
        if (message.isEmpty()) {
            QVERIFY(!w->edt_UID->text().isEmpty());
            QCOMPARE(w->edt_ExpTime->text(), QStringLiteral("2027-12-31"));
            QCOMPARE(w->Lbl_Status->text(), QStringLiteral("已登陆：帐号有效期[2027-12-31]"));
            QVERIFY(w->Pnl_Tool->isVisibleTo(w.get()));
            QVERIFY(boxes.ids().isEmpty());
        } else {
            QCOMPARE(boxes.ids(), (QStringList{message, ui::messageId(directory::msg::SaveLoginFailed)}));
            QVERIFY(w->edt_UID->text().isEmpty());
            QCOMPARE(w->Mem_Main->toPlainText().contains(QStringLiteral("同时只能登陆一个")), code == 402);
        }
    }

    void quickLoginChecksTheName() {
        store().save(QStringLiteral("qmvx"), ServicePassword, QStringLiteral("admin"));
        auto w = window();
        ui::DialogRecorder boxes;
        w->Edt_LoginUser->setText(QStringLiteral("qmv_"));
        w->QuickLogin();
        w->Edt_LoginUser->setText(QStringLiteral("QMV_office"));
        w->QuickLogin();
        w->Edt_LoginUser->setText(ServiceUser);
        w->Edt_LoginPassword->clear();
        w->QuickLogin();
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(directory::msg::WrongUserName),
                                           ui::messageId(directory::msg::WrongUserName),
                                           ui::messageId(directory::msg::QuickNeedPassword)}));
        QVERIFY(m_fake->requests.isEmpty());
    }

    void autoLoginWithTheStoredAccount() {
        dm().WriteRegString(QStringLiteral("qdlmbrlatlg"), QStringLiteral("1"));
        store().save(ServiceUser, ServicePassword, QStringLiteral("admin"));
        auto w = window();
        QVERIFY(!w->edt_UID->text().isEmpty());
        QCOMPARE(w->PageControl1->currentWidget(), w->TabS_search);
    }

    void heartbeatBlinksAndNotesFailures() {
        auto w = loggedIn();
        QVERIFY(w);
        QVERIFY(w->tmr_Hearbeat->isActive());
        QCOMPARE(w->tmr_Hearbeat->interval(), 30000);
        w->Mem_Main->setPlainText(QStringLiteral("earlier line"));
        w->HeartbeatTick();
        QVERIFY(w->Lbl_Status->styleSheet().contains(QStringLiteral("blue")));
        w->HeartbeatTick();
        QVERIFY(w->Lbl_Status->styleSheet().contains(QStringLiteral("black")));
        m_fake->heartbeatCode = 401;
        w->HeartbeatTick();
        m_fake->heartbeatCode = 999;
        w->HeartbeatTick();
        m_fake->heartbeatCode = 503;
        w->HeartbeatTick();
        QCOMPARE(w->Mem_Main->toPlainText(),
                 QStringLiteral("earlier line\n****** 未登记的UID,请退出,重新登陆\n"
                                "****** 服务器错误,请退出,重新登陆"));
        QVERIFY(w->tmr_Hearbeat->isActive());
        QVERIFY(!w->edt_UID->text().isEmpty());
        // The heartbeat names the login by its UID alone.
        const auto beats = m_fake->requestsTo(QStringLiteral("Heartbeat.php"));
        QCOMPARE(beats.size(), 5);
        for (const auto& b : beats) {
            QCOMPARE(b.query.keys(), QStringList{QStringLiteral("u")});
            QVERIFY(!b.target.contains(ServicePassword.toUtf8()) && b.body.isEmpty());
        }
    }

    void theTimerTicksTheHeartbeat() {
        auto w = loggedIn();
        QVERIFY(w);
        w->tmr_Hearbeat->setInterval(20);
        w->tmr_Hearbeat->start();
        QTRY_VERIFY(m_fake->requestsTo(QStringLiteral("Heartbeat.php")).size() >= 2);
    }

    void logoutAndClosingLogOut() {
        auto w = loggedIn();
        QVERIFY(w);
        const QString uid = w->edt_UID->text();
        w->Logout();
        QCOMPARE(w->Lbl_Status->text(), QStringLiteral("已注销"));
        QVERIFY(!w->tmr_Hearbeat->isActive());
        QVERIFY(!w->Btn_Search->isEnabled());
        QCOMPARE(w->PageControl1->currentWidget(), w->TabS_login);
        QCOMPARE(m_fake->requestsTo(QStringLiteral("Logout.php")).size(), 1);
        QCOMPARE(m_fake->requestsTo(QStringLiteral("Logout.php"))[0].query.value(QStringLiteral("u")), uid);

        // A new formal login while logged in ends the old login first.
        w->FormalLogin();
        w->FormalLogin();
        QCOMPARE(m_fake->requestsTo(QStringLiteral("Logout.php")).size(), 2);
        w->close();
        QCOMPARE(m_fake->requestsTo(QStringLiteral("Logout.php")).size(), 3);
        QVERIFY(m_fake->liveUids.isEmpty());
    }

    void theAccountIsStoredThenUpdated() {
        auto w = window();
        ui::DialogRecorder boxes;
        w->Edt_AccountUser->setText(ServiceUser);
        w->Edt_AccountPassword->setText(ServicePassword);
        w->Edt_Operator->setText(QStringLiteral("zhang"));
        w->SaveSettings();
        w->SaveSettings();
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(directory::msg::AccountInserted),
                                           ui::messageId(directory::msg::AccountUpdated)}));
        const Dataset row =
            m_server->sql(QStringLiteral("SELECT sUser, sPassword, sOperator FROM tllDirectoryAccount"));
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.value(0, 0).toString(), ServiceUser);
        QCOMPARE(row.value(0, 2).toString(), QStringLiteral("zhang"));
        QVERIFY(row.value(0, 1).toString() != ServicePassword);
        QCOMPARE(StringCodec().decode(row.value(0, 1).toString(), CodecKeys().account).value_or(QString()),
                 ServicePassword);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iID=-110")).toInt(), 0);

        // "删除设置" empties it; the row stays.
        boxes.clear();
        w->DeleteSettings();
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(directory::msg::AskClear),
                                           ui::messageId(directory::msg::Cleared)}));
        QCOMPARE(
            scalar(QStringLiteral("SELECT Count(*) FROM tllDirectoryAccount WHERE COALESCE(sUser,'')<>'' "
                                  "OR COALESCE(sPassword,'')<>'' OR COALESCE(sOperator,'')<>''"))
                .toInt(),
            0);
        QVERIFY(w->Edt_AccountUser->text().isEmpty());
    }

    void onlyTheAdministratorAndTheOperatorReachThePassword() {
        store().save(ServiceUser, ServicePassword, QStringLiteral("zhang"));

        actAs(3, QStringLiteral("Li"));
        const directory::StoredAccount other = store().load();
        QVERIFY(other.exists);
        QCOMPARE(other.op, QStringLiteral("zhang"));
        QVERIFY(!other.mayUse);
        QVERIFY(other.password.isEmpty());
        {
            ui::DialogRecorder boxes;
            auto w = window();
            QCOMPARE(boxes.ids(), QStringList{ui::messageId(directory::msg::OperatorOnly)});
            QCOMPARE(boxes.lastText(),
                     QStringLiteral("账号登陆失败：只有admin和使用专员[zhang]可以使用账号登录"));
            QVERIFY(w->Edt_AccountPassword->text().isEmpty());
            QCOMPARE(w->Edt_AccountUser->echoMode(), QLineEdit::Password);
            QVERIFY(!w->Btn_SaveAccount->isEnabled());
            w->SaveSettings();
            w->Chb_ShowPassword->setChecked(true);
            QCOMPARE(boxes.ids().mid(1), (QStringList{ui::messageId(directory::msg::AdminOnly),
                                                      ui::messageId(directory::msg::AdminOnlyShow)}));
            QVERIFY(!w->Chb_ShowPassword->isChecked());
            QVERIFY(m_fake->requests.isEmpty());
        }
        // Neither statements nor the functions open the account to him.
        std::unique_ptr<WireClient> c = m_server->client();
        const QByteArray token = m_server->sessionFor(3, QStringLiteral("Li"));
        c->setToken(token);
        const QStringList statements{QStringLiteral("SELECT * FROM tllDirectoryAccount"),
                                     QStringLiteral("SELECT sPassword FROM tllDirectoryAccount"),
                                     QStringLiteral("UPDATE tllDirectoryAccount SET sOperator='Li'"),
                                     QStringLiteral("INSERT INTO tllDirectoryAccount (iID, sUser, sPassword, "
                                                    "sOperator) VALUES (2, 'a', 'b', 'Li')"),
                                     QStringLiteral("DELETE FROM tllDirectoryAccount")};
        for (const QString& s : statements) {
            bool refused = false;
            try {
                if (s.startsWith(u"SELECT"))
                    c->query(s);
                else
                    c->execute(s);
            } catch (const WireError&) {
                refused = true;
            }
            QVERIFY2(refused, qPrintable(s));
        }
        QVERIFY_THROWS_EXCEPTION(WireError,
                                 store().save(ServiceUser, QStringLiteral("x"), QStringLiteral("Li")));
        QVERIFY_THROWS_EXCEPTION(WireError, store().clear());
        QCOMPARE(scalar(QStringLiteral("SELECT sOperator FROM tllDirectoryAccount")).toString(),
                 QStringLiteral("zhang"));

        // The operator reads it and logs in with it.
        actAs(2, QStringLiteral("zhang"));
        QCOMPARE(store().load().password, ServicePassword);
        ui::DialogRecorder boxes;
        auto w = window();
        QVERIFY(w->Btn_FormalLogin->isEnabled());
        w->FormalLogin();
        QVERIFY(boxes.ids().isEmpty());
        QVERIFY(!w->edt_UID->text().isEmpty());
        QCOMPARE(w->Edt_AccountPassword->echoMode(), QLineEdit::Password);
    }

    void importTicksIntoCustomers() {
        m_fake->addCompanies(3, QStringLiteral("广州公司"), QStringLiteral("广东省"),
                             QStringLiteral("广州市"));
        m_fake->companies[0].email = QString(60, u'm');
        m_fake->companies[0].employees = QStringLiteral("50-100");
        auto w = loggedIn();
        QVERIFY(w);
        QVERIFY(foundForImport(*w));
        ui::DialogRecorder boxes;
        w->ImportSelected();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(directory::msg::ImportDoneDuplicates)});
        QCOMPARE(boxes.lastText(), QStringLiteral("操作完毕，导入[2]条记录，未导入的重复记录[1]条"));
        QVERIFY(w->Mem_Main->toPlainText().contains(
            QStringLiteral("2 未导入---原因：重复记录：已经有[广州公司2]的信息")));
        QVERIFY(w->Mem_Main->toPlainText().contains(QStringLiteral("1 保存成功：广州公司1")));
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sName LIKE '广州公司%'")).toInt(),
            3);

        const Dataset r = m_server->sql(QStringLiteral(
            "SELECT sNo, sSortNo, sSortName, sProvince, sCity, sPhone, sFax, sEmail, sAddress, sMainlm, "
            "sReserve1, "
            "iemcount, sMemo, sJudge, sWritePeople, sResponPeople, dDate, dReserve1, iID FROM tlcustomercom "
            "WHERE sName='广州公司1'"));
        QCOMPARE(r.rowCount(), 1);
        const auto v = [&r](const char* column) {
            return r.value(0, r.columnIndex(QString::fromLatin1(column)));
        };
        QVERIFY(v("sNo").toString().startsWith(QStringLiteral("KU-")));
        QVERIFY(v("sNo").toString().endsWith(
            QStringLiteral("-%1").arg(v("iID").toLongLong(), 6, 10, QLatin1Char('0'))));
        QCOMPARE(v("sSortNo").toString(), QStringLiteral("000101"));
        QCOMPARE(v("sSortName").toString(), QStringLiteral("重点客户"));
        QCOMPARE(v("sProvince").toString(), QStringLiteral("广东省"));
        QCOMPARE(v("sCity").toString(), QStringLiteral("全部"));
        QCOMPARE(v("sPhone").toString(), QStringLiteral("020-88880001"));
        QCOMPARE(v("sEmail").toString(), QString(50, u'm'));
        QCOMPARE(v("sMainlm").toString(), QStringLiteral("联系人1经理"));
        QCOMPARE(v("sReserve1").toString(), QStringLiteral("13800000001"));
        QCOMPARE(v("iemcount").toInt(), 0);
        QCOMPARE(v("sMemo").toString(),
                 QStringLiteral("企业类型：有限责任公司：成立于：2008年 电子元件的生产与销售"));
        QCOMPARE(v("sJudge").toString(), QStringLiteral("未审核"));
        QCOMPARE(v("sWritePeople").toString(), QStringLiteral("zhang"));
        QCOMPARE(v("sResponPeople").toString(), QStringLiteral("zhang"));
        QCOMPARE(v("dDate").toDate(), dm().helpers().today());
        QCOMPARE(v("dReserve1").toDate(), dm().helpers().today());

        // The same rows again are all duplicates.
        boxes.clear();
        w->ImportSelected();
        QCOMPARE(boxes.lastText(), QStringLiteral("操作完毕，导入[0]条记录，未导入的重复记录[3]条"));
    }

    void importPeople_data() {
        QTest::addColumn<bool>("pool");
        QTest::addColumn<QString>("expected");
        QTest::newRow("shared pool") << true << QStringLiteral("团队共享");
        QTest::newRow("empty salesperson, picker cancelled") << false << QStringLiteral("admin");
    }
    void importPeople() {
        QFETCH(bool, pool);
        QFETCH(QString, expected);
        m_fake->addCompanies(1, QStringLiteral("深圳公司"), QStringLiteral("广东省"),
                             QStringLiteral("深圳市"));
        dm().dmNormal().runPicker = [](QDialog&) { return int(QDialog::Rejected); };
        auto w = loggedIn();
        QVERIFY(w);
        searchFor(*w, QStringLiteral("广东省"), QStringLiteral("深圳市"), QStringLiteral("深圳"));
        if (w->Cbb_sSortName->count() == 0) w->Cbb_sSortName->addItem(QStringLiteral("0001|所有客户"));
        w->Cbb_sSortName->setCurrentIndex(0);
        (pool ? w->Rb_Pool : w->Rb_Salesperson)->click();
        w->Edt_Salesperson->clear();
        ui::DialogRecorder boxes;
        w->ImportSelected();
        QCOMPARE(boxes.lastId(), ui::messageId(directory::msg::ImportDone));
        QCOMPARE(boxes.ids().contains(ui::messageId(directory::msg::NeedSalesperson)), !pool);
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdlmbrlfkh")),
                 pool ? QStringLiteral("1") : QStringLiteral("0"));
        const Dataset r = m_server->sql(QStringLiteral(
            "SELECT sWritePeople, sResponPeople, sCity FROM tlcustomercom WHERE sName='深圳公司1'"));
        QCOMPARE(r.value(0, 0).toString(), expected);
        QCOMPARE(r.value(0, 1).toString(), expected);
        QCOMPARE(r.value(0, 2).toString(), QStringLiteral("深圳市"));
    }

    void importNeedsTheAddRight() {
        m_fake->addCompanies(1, QStringLiteral("深圳公司"), QStringLiteral("广东省"),
                             QStringLiteral("深圳市"));
        QString noAdd = AllRights;
        noAdd[10] = u'0';
        dm().ModuleRightsList = {noAdd, AllRights};
        auto w = loggedIn();
        QVERIFY(w);
        QCOMPARE(w->ImportModule(), 6061);
        searchFor(*w, QStringLiteral("广东省"), QStringLiteral("深圳市"), QStringLiteral("深圳"));
        QVERIFY(!w->Btn_Import->isEnabled());
        ui::DialogRecorder boxes;
        w->ImportSelected();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(directory::msg::ImportNoAddRight)});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sName='深圳公司1'")).toInt(),
                 0);
    }

    void smsGetsTheTickedMobiles() {
        m_fake->addCompanies(3, QStringLiteral("广州公司"), QStringLiteral("广东省"),
                             QStringLiteral("广州市"));
        QStringList handed;
        dm().windows().addToolWindow(QStringLiteral("ShowSendSms"), [&handed](TDM&, const ModuleContext& c) {
            handed = QStringList{c.phoneNumbers, c.messageText};
            return static_cast<QWidget*>(nullptr);
        });
        auto w = loggedIn();
        QVERIFY(w);
        searchFor(*w, QStringLiteral("广东省"), QStringLiteral("广州市"), QStringLiteral("公司"));
        w->Lv_Main->topLevelItem(1)->setCheckState(TFmCustomSourceNet::ColCheck, Qt::Unchecked);
        w->SendSms();
        QCOMPARE(handed, (QStringList{QStringLiteral("13800000001,13800000003"), QString()}));
    }

    // The first company's save held past the client's wait and its asking (the line to a Server
    // process held as a stalled network holds it): told it cannot be known, counted apart, never "保存失败".
    // The server let go, or restarted meanwhile and the client logged in again, the import of all three: the
    // held company is there (a duplicate now), the next new one is written, never taken for the held one.
    void aCompanyWhoseAnswerWasLostIsToldSoAndTheNextGoes_data() {
        QTest::addColumn<bool>("restart");
        QTest::newRow("the server running on") << false;
        QTest::newRow("the server restarted") << true;
    }
    void aCompanyWhoseAnswerWasLostIsToldSoAndTheNextGoes() {
        QFETCH(bool, restart);
        constexpr int Wait = 1500;
        m_fake->addCompanies(3, QStringLiteral("广州公司"), QStringLiteral("广东省"),
                             QStringLiteral("广州市"));
        testkit::ServerProcess server(
            {.fixtureSql = {
                 QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) "
                                "VALUES (9101, 6511, '重点客户', '000101', '所有客户-重点客户')"),
                 QStringLiteral("INSERT INTO tlcustomercom (iID, sName) VALUES (9900, '广州公司2')")}});
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        m_setup = std::make_unique<testkit::ClientFixture>(server.port(), server.login());
        dm().CurrentUserId = 1;
        dm().CurrentUserName = QStringLiteral("admin");
        dm().ModuleTreeCodes = {6061, 6116};
        dm().ModuleRightsList = {AllRights, AllRights};
        directory::registerWindows(dm().windows());
        auto w = loggedIn();
        QVERIFY(w);
        QVERIFY(foundForImport(*w));
        const auto count = [&server](const QString& name) {
            return server.sql(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sName='%1'").arg(name))
                .value(0, 0)
                .toInt();
        };
        ConnectionPool& pool = m_setup->dmNormal().pool();
        pool.setTimeouts(5000, Wait);
        for (int i = 1; i < 3; ++i)
            w->Lv_Main->topLevelItem(i)->setCheckState(TFmCustomSourceNet::ColCheck, Qt::Unchecked);
        ui::DialogRecorder boxes;
        {
            testkit::HoldAtNextBatch held(server, pool, 3 * Wait);
            w->ImportSelected();
            QVERIFY(held);
            held.join();
        }
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(directory::msg::ImportDoneUnknown)});
        QVERIFY2(
            boxes.lastText().startsWith(QStringLiteral("操作完毕，导入[0]条记录，未导入的重复记录[0]条；")) &&
                boxes.lastText().contains(QStringLiteral("另有[1]条未收到服务器的应答，不能确定是否已导入")),
            qPrintable(boxes.lastText()));
        QVERIFY(w->Mem_Main->toPlainText().contains(
            QStringLiteral("1 未收到服务器的应答，不能确定是否已导入：广州公司1")));
        QVERIFY(!w->Mem_Main->toPlainText().contains(QStringLiteral("保存失败")));
        // The held company is stored once the server goes on.
        QTRY_COMPARE(count(QStringLiteral("广州公司1")), 1);
        if (restart) {
            const QString again = server.restart();
            QVERIFY2(again.isEmpty(), qPrintable(again));
            m_setup->dmNormal().setSessionToken(server.login());
            // A server started anew starts its statement workers anew: a client's whole wait.
            m_setup->dmNormal().pool().setTimeouts(5000, 20000);
        }
        for (int i = 1; i < 3; ++i)
            w->Lv_Main->topLevelItem(i)->setCheckState(TFmCustomSourceNet::ColCheck, Qt::Checked);
        boxes.clear();
        w->ImportSelected();
        QCOMPARE(boxes.lastText(), QStringLiteral("操作完毕，导入[1]条记录，未导入的重复记录[2]条"));
        QVERIFY(w->Mem_Main->toPlainText().contains(QStringLiteral("3 保存成功：广州公司3")));
        QVERIFY(!w->Mem_Main->toPlainText().contains(QStringLiteral("保存失败")));
        for (const char* name : {"广州公司1", "广州公司2", "广州公司3"})
            QCOMPARE(count(QString::fromUtf8(name)), 1);
        w.reset();
        m_setup.reset();
    }
};

ORDIX_TEST(TestCustomSourceNet)
#include "test_tfmcustomsourcenet.moc"
