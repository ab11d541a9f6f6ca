// The SMS window against a real server and the test kit's stand-in SMS service: what a send puts
// on the wire and what the user is told, the counters, the account page for the administrator and
// for others, saving the account, the recipients' import and the opening through the data module.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "clientfixture.h"
#include "dialogs.h"
#include "fakesmsservice.h"
#include "messaging.h"
#include "pickers/tfrmselperson.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "smsaccountstore.h"
#include "smssendmessages.h"
#include "stringcodec.h"
#include "testregistry.h"
#include "tfmmbmsgwind.h"

namespace {

const QString AccountName = QStringLiteral("QMV_office");
const QString AccountPassword = QStringLiteral("s3cret&pw");
const QString SenderSignature = QStringLiteral("华南商贸");
const QString MobileA = QStringLiteral("13800000000");
const QString MobileB = QStringLiteral("13900000000");

}  // namespace

class TestSmsWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::FakeSmsService> m_fake;
    std::unique_ptr<testkit::TestServer> m_server;
    std::unique_ptr<testkit::ClientFixture> m_setup;

    TDM& dm() { return m_setup->dm(); }
    messaging::SmsAccountStore store() {
        return messaging::SmsAccountStore(m_setup->dmNormal().pool(), CodecKeys().account);
    }
    void actAs(qint64 userId, const QString& name, QList<int> modules = {6116}) {
        m_setup->dmNormal().setSessionToken(m_server->sessionFor(userId, name));
        dm().CurrentUserId = int(userId);
        dm().CurrentUserName = name;
        dm().ModuleTreeCodes = std::move(modules);
    }
    void writeSettings(const QString& serviceUrl) {
        QFile settings(m_server->dataFolder() + QStringLiteral("/Settings.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(QStringLiteral("SmsServiceUrl=%1\r\nSmsRechargeUrl=http://127.0.0.1:9/buy\r\n")
                           .arg(serviceUrl)
                           .toUtf8());
    }
    std::unique_ptr<TFmmbmsgwind> window(const QStringList& texts = {}) {
        ModuleContext c;
        c.phoneNumbers = texts.value(0);
        c.messageText = texts.value(1);
        auto w = std::make_unique<TFmmbmsgwind>(dm(), c);
        w->show();
        return w;
    }
    void storeAccount(const QString& signature = SenderSignature) {
        const messaging::SmsOutcome saved = store().save(AccountName, AccountPassword, signature);
        QVERIFY2(saved.ok, qPrintable(saved.error));
        m_fake->clearRequests();
    }
    testkit::FakeSmsService::Request lastRequest() {
        const auto requests = m_fake->requests();
        return requests.isEmpty() ? testkit::FakeSmsService::Request{} : requests.last();
    }

private Q_SLOTS:
    void init() {
        m_fake = std::make_unique<testkit::FakeSmsService>();
        QVERIFY(m_fake->listen());
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        // The sales group holds the SMS module.
        o.fixtureSql << QStringLiteral(
            "INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo) VALUES (99001, 6116, 5)");
        o.fixtureSql << QStringLiteral(
            "INSERT INTO tlcustomercom (iID, sSortNo, sSortName, sName, sNo, sReserve1, sResponPeople) "
            "VALUES "
            "(801, '01', '', '甲公司', 'C801', '13800000001', 'o''brien'), "
            "(802, '01', '', '乙公司', 'C802', '13800000002', 'zhang')");
        m_server = std::make_unique<testkit::TestServer>(o);
        writeSettings(m_fake->url());
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_setup = std::make_unique<testkit::ClientFixture>(*m_server);
        actAs(1, QStringLiteral("admin"));
        dm().SmsSignature = QStringLiteral("【Morvane软件】");
        dm().WriteRegString(QStringLiteral("qdmobmysign"), QString());
        dm().WriteRegString(QStringLiteral("qdmobmysignch"), QString());
    }
    void cleanup() {
        m_setup.reset();
        m_server.reset();
        m_fake.reset();
    }

    void sending_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("mySign");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("answer");
        const QString sig = QStringLiteral("【华南商贸】");
        QTest::newRow("eleven characters, signature ticked")
            << QStringLiteral(" 到货通知 ") << QStringLiteral(" -王经理 ") << true << MobileA << 0
            << QStringLiteral("Send") << QStringLiteral("到货通知 -王经理 ") + sig
            << QStringLiteral("发送成功");
        QTest::newRow("signature not ticked")
            << QStringLiteral("到货") << QStringLiteral("-王经理") << false << MobileA << 0
            << QStringLiteral("Send") << QStringLiteral("到货") + sig << QStringLiteral("发送成功");
        QTest::newRow("ten characters")
            << QStringLiteral("到货") << QString() << true << QStringLiteral("1380000000") << 0
            << QStringLiteral("BatchSend") << QStringLiteral("到货") + sig
            << QStringLiteral("发送成功进入审核阶段");
        QTest::newRow("twelve characters")
            << QStringLiteral("到货") << QString() << true << QStringLiteral("138000000001") << 1
            << QStringLiteral("BatchSend") << QStringLiteral("到货") + sig << QStringLiteral("直接发送成功");
        QTest::newRow("two numbers") << QStringLiteral("到货") << QString() << true
                                     << MobileA + u',' + MobileB << -4 << QStringLiteral("BatchSend")
                                     << QStringLiteral("到货") + sig
                                     << QStringLiteral("一次提交信息不能超过600个手机号码");
        QTest::newRow("line break goes as CR LF")
            << QStringLiteral("第一行\n第二行") << QString() << true << MobileA << -3
            << QStringLiteral("Send") << QStringLiteral("第一行\r\n第二行") + sig
            << QStringLiteral("密码错误");
        QTest::newRow("1 after Send")
            << QStringLiteral("到货") << QString() << true << MobileA << 1 << QStringLiteral("Send")
            << QStringLiteral("到货") + sig << QStringLiteral("无情况说明");
        QTest::newRow("-7 after Send")
            << QStringLiteral("到货") << QString() << true << MobileA << -7 << QStringLiteral("Send")
            << QStringLiteral("到货") + sig << QStringLiteral("禁止10小时以内向同一手机号发送相同短信");
        QTest::newRow("-7 after BatchSend")
            << QStringLiteral("到货") << QString() << true << MobileA + u',' << -7
            << QStringLiteral("BatchSend") << QStringLiteral("到货") + sig << QStringLiteral("无情况说明");
    }
    void sending() {
        QFETCH(QString, content);
        QFETCH(QString, mySign);
        QFETCH(bool, ticked);
        QFETCH(QString, numbers);
        QFETCH(int, code);
        QFETCH(QString, operation);
        QFETCH(QString, sent);
        QFETCH(QString, answer);
        storeAccount();
        m_fake->setCode(operation, code);
        ui::DialogRecorder boxes;
        auto w = window({numbers, content});
        w->Edit_MySign->setText(mySign);
        w->Chb_MySign->setChecked(ticked);
        w->SBtn_Send_SendOk->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(messaging::msg::SendResult)});
        QVERIFY2(boxes.lastText().endsWith(QStringLiteral("  ") + answer), qPrintable(boxes.lastText()));
        QCOMPARE(boxes.lastText().size(), 16 + 2 + answer.size());  // "yyyy-MM-dd hh:mm"
        const auto r = lastRequest();
        QCOMPARE(r.operation, operation);
        QCOMPARE(r.param(QStringLiteral("CorpID")), AccountName);
        QCOMPARE(r.param(QStringLiteral("Pwd")), AccountPassword);
        QCOMPARE(r.param(QStringLiteral("Mobile")), numbers);
        QCOMPARE(r.param(QStringLiteral("Content")), sent);
        // The memos keep their texts for the next send.
        QCOMPARE(w->Memo_MbNo->toPlainText(), numbers);
    }

    // Every code of the service's table after each operation.
    void resultTexts() {
        const QStringList send{QStringLiteral("无情况说明"),
                               QStringLiteral("发送成功"),
                               QStringLiteral("账号未注册,请联系Morvane软件"),
                               QStringLiteral("其他错误"),
                               QStringLiteral("密码错误"),
                               QStringLiteral("手机号格式不对"),
                               QStringLiteral("余额不足"),
                               QStringLiteral("定时发送时间不是有效的时间格式"),
                               QStringLiteral("禁止10小时以内向同一手机号发送相同短信"),
                               QStringLiteral("无情况说明"),
                               QStringLiteral("无情况说明"),
                               QStringLiteral("无情况说明")};
        const QStringList batch{QStringLiteral("直接发送成功"),
                                QStringLiteral("发送成功进入审核阶段"),
                                QStringLiteral("账号未注册,请联系Morvane软件"),
                                QStringLiteral("其他错误"),
                                QStringLiteral("帐号或密码错误"),
                                QStringLiteral("一次提交信息不能超过600个手机号码"),
                                QStringLiteral("余额不足，请先充值,请联系Morvane软件"),
                                QStringLiteral("定时发送时间不是有效的时间格式"),
                                QStringLiteral("无情况说明"),
                                QStringLiteral("发送内容需在3到250字之间"),
                                QStringLiteral("发送号码为空"),
                                QStringLiteral("无情况说明")};
        const int codes[] = {1, 0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10};
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(TFmmbmsgwind::SendResultText(QStringLiteral("Send"), codes[i]), send[i]);
            QCOMPARE(TFmmbmsgwind::SendResultText(QStringLiteral("BatchSend"), codes[i]), batch[i]);
        }
    }

    void blankContentOrNumbersAreRefused() {
        storeAccount();
        ui::DialogRecorder boxes;
        auto w = window({MobileA, QStringLiteral("  \n ")});
        w->SBtn_Send_SendOk->click();
        w->Memo_seng_Cont->setPlainText(QStringLiteral("到货"));
        w->Memo_MbNo->setPlainText(QStringLiteral("  "));
        w->SBtn_Send_SendOk->click();
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(messaging::msg::NoContent),
                                           ui::messageId(messaging::msg::NoNumbers)}));
        QCOMPARE(boxes.entries().first().text, QStringLiteral("请录入需要发送的内容"));
        QVERIFY(m_fake->requests().isEmpty());
    }

    void aRefusedConnectionLeavesTheWindowUsable() {
        storeAccount();
        // A port nothing listens on.
        m_fake.reset();
        ui::DialogRecorder boxes;
        auto w = window({MobileA, QStringLiteral("到货")});
        w->SBtn_Send_SendOk->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(messaging::msg::ServiceFailed)});
        QVERIFY(!boxes.lastText().isEmpty());
        QCOMPARE(boxes.entries().last().caption, QStringLiteral("提示"));
        QVERIFY(w->isVisible());
        QVERIFY(w->SBtn_Send_SendOk->isEnabled());
        QCOMPARE(w->Memo_seng_Cont->toPlainText(), QStringLiteral("到货"));

        m_fake = std::make_unique<testkit::FakeSmsService>();
        QVERIFY(m_fake->listen());
        writeSettings(m_fake->url());
        w->SBtn_Send_SendOk->click();
        QCOMPARE(boxes.lastId(), ui::messageId(messaging::msg::SendResult));
        QCOMPARE(m_fake->requests().size(), 1);
    }

    void counters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("chars");
        QTest::newRow("Chinese and letters") << QStringLiteral("短信abc【测试】") << 9;
        QTest::newRow("CR LF counts two") << QStringLiteral("a\r\nb") << 4;
        QTest::newRow("tab and controls below 10 count nothing") << QStringLiteral("a\tb\x01") << 2;
        QTest::newRow("blank and punctuation") << QStringLiteral("a b,!") << 5;
    }
    void counters() {
        QFETCH(QString, text);
        QFETCH(int, chars);
        QCOMPARE(TFmmbmsgwind::CountSmsChars(text), chars);
    }

    void numberCounts() {
        const std::pair<QString, QString> rows[] = {
            {MobileA, QStringLiteral("1个号")},
            {QStringLiteral(" 13800000000 "), QStringLiteral("1个号")},
            {MobileA + u',' + MobileB + u',', QStringLiteral("3个号")},
            {MobileA + u',' + MobileB, QStringLiteral("2个号")},
            {QStringLiteral("123"), QStringLiteral("0")},
            {QString(), QStringLiteral("0")},
        };
        for (const auto& [numbers, caption] : rows) QCOMPARE(TFmmbmsgwind::CountNumbers(numbers), caption);
    }

    // The window's count follows the content, the company signature and the ticked personal one.
    void theCountFollowsEveryChange() {
        dm().SmsSignature = QStringLiteral("【测试】");
        dm().WriteRegString(QStringLiteral("qdmobmysignch"), QStringLiteral("0"));
        auto w = window({QString(), QStringLiteral("短信abc")});
        QVERIFY(!w->Chb_MySign->isChecked());
        QCOMPARE(w->Lbl_MsgCount->text(), QStringLiteral("9"));
        w->Edit_MySign->setText(QStringLiteral("  王  "));
        QCOMPARE(w->Lbl_MsgCount->text(), QStringLiteral("9"));
        w->Chb_MySign->click();
        QCOMPARE(w->Lbl_MsgCount->text(), QStringLiteral("10"));
        QCOMPARE(dm().ReadRegString(QStringLiteral("qdmobmysignch")), QStringLiteral("1"));
        w->Memo_seng_Cont->setPlainText(QStringLiteral("短信\nabc"));
        QCOMPARE(w->Lbl_MsgCount->text(), QStringLiteral("12"));
        w->Memo_MbNo->setPlainText(MobileA + u',' + MobileB + u',');
        QCOMPARE(w->Lbl_MbNoCount->text(), QStringLiteral("3个号"));
    }

    void withoutAnAccountTheWindowOpensOnApplying() {
        ui::DialogRecorder boxes;
        auto w = window({MobileA, QStringLiteral("到货")});
        QCOMPARE(w->PCtrl_MyMobileMsg->currentWidget(), w->TabSheet4);
        QCOMPARE(w->CompanySignature, QStringLiteral("【Morvane软件】"));
        w->SBtn_Send_SendOk->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(messaging::msg::NoAccount)});
        QCOMPARE(w->PCtrl_MyMobileMsg->currentWidget(), w->TabSheet1);
        QVERIFY(m_fake->requests().isEmpty());
    }

    void anAccountNotBeginningWithQmvIsBlanked() {
        m_server->sql(
            QStringLiteral("INSERT INTO tllSmsAccount (iID, sName, sPassword, sSignature) VALUES (1, "
                           "'ABC123', '', '华南')"));
        auto w = window();
        QVERIFY(w->Edit_Set_MsgUName->text().isEmpty());
        QCOMPARE(w->CompanySignature, QStringLiteral("【华南】"));
        QVERIFY(!w->PCtrl_MyMobileMsg->isTabVisible(3));
    }

    // Another user sees no account or password and sends with the stored ones.
    void anotherUserSendsWithTheStoredAccount() {
        storeAccount();
        actAs(2, QStringLiteral("zhang"));
        ui::DialogRecorder boxes;
        auto w = window({MobileA, QStringLiteral("到货")});
        QCOMPARE(w->Edit_Set_MsgUName->echoMode(), QLineEdit::Password);
        QVERIFY(w->Edit_Set_MsgUPw->text() != AccountPassword);
        QVERIFY(!w->Edit_Set_MsgUPw->text().isEmpty());
        for (QWidget* off : std::initializer_list<QWidget*>{w->Edit_Set_MsgUName, w->Edit_Set_MsgUPw,
                                                            w->Edit_Set_SenderName, w->SBtnt_Set_SaveSet,
                                                            w->SBtn_CZCX_LoginWeb, w->Sbtn_Set_AdminSeePw})
            QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
        QVERIFY(w->Sbtn_Set_AdminSeePw->isHidden());
        QVERIFY(w->Sbtn_ShowPnlModPw->isHidden());
        QVERIFY(!w->Sbtn_selectCustMb->isEnabled());
        QCOMPARE(w->CompanySignature, QStringLiteral("【华南商贸】"));

        w->SBtn_Send_SendOk->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(messaging::msg::SendResult)});
        QCOMPARE(lastRequest().param(QStringLiteral("CorpID")), AccountName);
        QCOMPARE(lastRequest().param(QStringLiteral("Pwd")), AccountPassword);

        w->OpenSmsCenter();
        QCOMPARE(boxes.lastId(), ui::messageId(messaging::msg::ManageAdminOnly));
        // The balance on entering the account page uses the stored account too.
        w->PCtrl_MyMobileMsg->setCurrentIndex(1);
        QCOMPARE(w->Lbl_CZCX_FH_info->text(), QStringLiteral("帐户信息：剩余[500]条"));
    }

    // A refusal the server words for the user reaches him as it stands; the database's English goes
    // to the log and he reads what kind of failure it was.
    void aFailingServerCallShowsNoEnglish_data() {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no right to the module")
            << QStringLiteral("DELETE FROM tllSysUserLicense WHERE iID=99001")
            << QStringLiteral(
                   "您没有手机短信模块权限，请联系admin授权,首次使用请用admin登录注册短信帐号,再授权");
        QTest::newRow("the account table gone") << QStringLiteral("DROP TABLE tllSmsAccount")
                                                << QStringLiteral("服务端执行数据库操作出错，操作未完成！");
    }
    void aFailingServerCallShowsNoEnglish() {
        QFETCH(QString, breakage);
        QFETCH(QString, shown);
        storeAccount();
        actAs(2, QStringLiteral("zhang"));
        ui::DialogRecorder boxes;
        auto w = window({MobileA, QStringLiteral("到货")});
        m_server->sql(breakage);
        w->SBtn_Send_SendOk->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(messaging::msg::ServiceFailed)});
        QCOMPARE(boxes.lastText(), shown);
        QVERIFY(m_fake->requests().isEmpty());
    }

    void signatureChecks_data() {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("one Chinese character")
            << QStringLiteral("华") << ui::messageId(messaging::msg::SignatureTooShort);
        QTest::newRow("seven Chinese characters")
            << QStringLiteral("华南商贸有限公") << ui::messageId(messaging::msg::SignatureTooLong);
        QTest::newRow("four letters pass") << QStringLiteral("abcd") << QString();
        QTest::newRow("six Chinese characters pass") << QStringLiteral("华南商贸有限") << QString();
    }
    void signatureChecks() {
        QFETCH(QString, signature);
        QFETCH(QString, refusal);
        ui::DialogRecorder boxes;
        auto w = window();
        w->Edit_Set_MsgUName->setText(AccountName);
        w->Edit_Set_MsgUPw->setText(AccountPassword);
        w->Edit_Set_SenderName->setText(signature);
        w->SBtnt_Set_SaveSet->click();
        if (!refusal.isEmpty()) {
            QCOMPARE(boxes.ids(), QStringList{refusal});
            QVERIFY(m_fake->requests().isEmpty());
            QVERIFY(!store().load().exists);
        } else {
            QCOMPARE(boxes.lastId(), ui::messageId(messaging::msg::SavedNew));
            QCOMPARE(store().load().signature, signature);
        }
    }

    void anAccountNotBeginningWithQmvIsRefusedAtSave() {
        ui::DialogRecorder boxes;
        auto w = window();
        w->Edit_Set_MsgUName->setText(QStringLiteral("ABC_office"));
        w->Edit_Set_MsgUPw->setText(AccountPassword);
        w->Edit_Set_SenderName->setText(SenderSignature);
        w->SBtnt_Set_SaveSet->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(messaging::msg::AccountInvalid)});
        QVERIFY(m_fake->requests().isEmpty());
    }

    void aFailingBalanceStoresNothing() {
        m_fake->setCode(QStringLiteral("SelSum"), -3);
        ui::DialogRecorder boxes;
        auto w = window();
        w->Edit_Set_MsgUName->setText(AccountName);
        w->Edit_Set_MsgUPw->setText(AccountPassword);
        w->Edit_Set_SenderName->setText(SenderSignature);
        w->SBtnt_Set_SaveSet->click();
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(messaging::msg::SaveFailed)});
        QCOMPARE(boxes.lastText(), QStringLiteral("保存失败，请检查账户密码是否正确,再试"));
        QVERIFY(!store().load().exists);
        QCOMPARE(dm().SmsSignature, QStringLiteral("【Morvane软件】"));
    }

    // An insert and an update each say which it was; the next send carries the new signature.
    void savingTheAccountTwice() {
        ui::DialogRecorder boxes;
        auto w = window({MobileA, QStringLiteral("到货")});
        w->Edit_Set_MsgUName->setText(AccountName);
        w->Edit_Set_MsgUPw->setText(AccountPassword);
        w->Edit_Set_SenderName->setText(SenderSignature);
        w->SBtnt_Set_SaveSet->click();
        QCOMPARE(boxes.lastText(), QStringLiteral("保存设置新增帐户成功"));
        w->Edit_Set_SenderName->setText(QStringLiteral(" 华北 "));
        w->SBtnt_Set_SaveSet->click();
        QCOMPARE(boxes.lastText(), QStringLiteral("保存设置更新信息成功"));
        QCOMPARE(boxes.ids(), (QStringList{ui::messageId(messaging::msg::SavedNew),
                                           ui::messageId(messaging::msg::SavedUpdate)}));
        QCOMPARE(dm().SmsSignature, QStringLiteral("【华北】"));
        QCOMPARE(store().load().signature, QStringLiteral("华北"));

        w->SBtn_Send_SendOk->click();
        QCOMPARE(lastRequest().param(QStringLiteral("Content")), QStringLiteral("到货【华北】"));
    }

    void changingThePassword() {
        storeAccount();
        ui::DialogRecorder boxes;
        auto w = window();
        w->Sbtn_ShowPnlModPw->click();
        QVERIFY(!w->Pnl_ModMyPw->isHidden());
        w->Edit_NewPasswo->setText(QStringLiteral("n3w"));
        w->Edit_NewPasswo2->setText(QStringLiteral("n3x"));
        w->Sbtn_ModPwOk->click();
        QCOMPARE(boxes.lastId(), ui::messageId(messaging::msg::ChangeMismatch));

        w->Edit_NewPasswo2->setText(QStringLiteral("n3w"));
        m_fake->setCode(QStringLiteral("UpdPwd"), -3);
        w->Sbtn_ModPwOk->click();
        QCOMPARE(boxes.lastText(), QStringLiteral("密码错误"));
        QCOMPARE(store().load().password, AccountPassword);

        m_fake->setCode(QStringLiteral("UpdPwd"), 0);
        w->Sbtn_ModPwOk->click();
        QCOMPARE(boxes.ids().mid(2), (QStringList{ui::messageId(messaging::msg::PasswordChanged),
                                                  ui::messageId(messaging::msg::SavedUpdate)}));
        const auto updPwd = m_fake->requests().at(m_fake->requests().size() - 2);
        QCOMPARE(updPwd.operation, QStringLiteral("UpdPwd"));
        QCOMPARE(updPwd.param(QStringLiteral("NewPwd")), QStringLiteral("n3w"));
        QCOMPARE(store().load().password, QStringLiteral("n3w"));
        QVERIFY(w->Pnl_ModMyPw->isHidden());
    }

    void thePersonalSignatureIsKeptPerUser() {
        ui::DialogRecorder boxes;
        auto w = window();
        w->Sbtn_SaveMySign->click();
        QCOMPARE(boxes.lastId(), ui::messageId(messaging::msg::MySignBlank));
        w->Edit_MySign->setText(QStringLiteral("-王经理"));
        w->Sbtn_SaveMySign->click();
        QCOMPARE(boxes.lastId(), ui::messageId(messaging::msg::MySignSaved));
        auto again = window();
        QCOMPARE(again->Edit_MySign->text(), QStringLiteral("-王经理"));
        QVERIFY(again->Chb_MySign->isChecked());
    }

    void aPhraseIsAppendedAsALine() {
        ui::DialogRecorder boxes;
        auto w = window({QString(), QStringLiteral("您好")});
        w->SBtn_Send_ClearMbNo->click();
        w->Sbtn_SelectUsall->click();
        QCOMPARE(boxes.lastId(), ui::messageId(messaging::msg::ChoosePhrase));
        w->Cbb_Send_UsallyMsg->setEditText(QStringLiteral("货已发出"));
        w->Sbtn_SelectUsall->click();
        QCOMPARE(w->Memo_seng_Cont->toPlainText(), QStringLiteral("您好\n货已发出"));
    }

    // Several numbers replace the memo, one is appended; a user with 6104 alone gets his own
    // customers, his name quoted into the filter.
    void importingNumbers() {
        QString title, filter;
        QString answer = MobileA + QStringLiteral(", ,") + MobileB;
        dm().dmNormal().runPicker = [&](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            title = p.Title;
            filter = p.FilterText;
            p.ChosenTexts = answer;
            return int(QDialog::Accepted);
        };
        auto w = window({QStringLiteral("13700000000"), QString()});
        QVERIFY(w->Sbtn_selectCustMb->isEnabled());
        w->Pmn_CustMainMb->trigger();
        QCOMPARE(title, QStringLiteral("所有客户单位"));
        QVERIFY(filter.isEmpty());
        QCOMPARE(w->Memo_MbNo->toPlainText(), MobileA + u',' + MobileB);
        answer = QStringLiteral("13600000000");
        w->Pmn_LinkManMb->trigger();
        QCOMPARE(title, QStringLiteral("所有客户的联系人"));
        QCOMPARE(w->Memo_MbNo->toPlainText(), MobileA + u',' + MobileB + QStringLiteral(",13600000000"));

        actAs(3, QStringLiteral("o'brien"), {6116, 6104});
        auto own = window();
        QVERIFY(own->Sbtn_selectCustMb->isEnabled());
        own->Pmn_CustPhone->trigger();
        QCOMPARE(title, QStringLiteral("我的客户单位"));
        QCOMPARE(own->Memo_MbNo->toPlainText(), QStringLiteral("13600000000"));
        own->Pmn_LinkManMb->trigger();
        QCOMPARE(title, QStringLiteral("我的客户的联系人"));
        QCOMPARE(filter, QStringLiteral(" (sReserve1 = 'o''brien') AND "));

        ui::DialogRecorder boxes;
        title.clear();
        actAs(2, QStringLiteral("zhang"), {6116});
        auto none = window();
        none->ImportNumbers(0);
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(messaging::msg::NoCustomerRight)});
        QVERIFY(title.isEmpty());
    }

    // The own-scope filter reaches the server quoted: only o'brien's customer is listed.
    void theOwnScopeListsOnlyOwnCustomers() {
        actAs(3, QStringLiteral("o'brien"), {6116, 6104});
        QStringList listed;
        dm().dmNormal().runPicker = [&](QDialog& d) {
            auto& p = static_cast<TfrmSelPerson&>(d);
            p.prepare();
            p.categoryChosen();
            for (int i = 0; i < p.lvSomeOne->topLevelItemCount(); ++i)
                listed << p.lvSomeOne->topLevelItem(i)->text(0);
            return int(QDialog::Rejected);
        };
        auto w = window();
        w->ImportNumbers(0);
        QCOMPARE(listed, QStringList{QStringLiteral("13800000001")});
    }

    // Every caller reaches the window through the data module: the birthday list's 600 numbers go
    // out in one BatchSend; a user without the module is refused.
    void theDataModuleOpensIt() {
        storeAccount();
        messaging::registerWindows(dm().windows());
        QStringList numbers;
        for (int i = 0; i < 600; ++i) numbers << QStringLiteral("13%1").arg(i, 9, 10, QLatin1Char('0'));
        QString caption;
        dm().dispatcher().runModal = [&caption](QDialog& d) {
            caption = d.windowTitle();
            d.show();
            d.findChild<QPushButton*>(QStringLiteral("SBtn_Send_SendOk"))->click();
        };
        ui::DialogRecorder boxes;
        dm().ShowSendSms(numbers.join(u','), QStringLiteral("祝您生日快乐"));
        QCOMPARE(caption, QStringLiteral("发送短信"));
        QCOMPARE(boxes.ids(), QStringList{ui::messageId(messaging::msg::SendResult)});
        QCOMPARE(m_fake->requests().size(), 1);
        QCOMPARE(lastRequest().operation, QStringLiteral("BatchSend"));
        QCOMPARE(lastRequest().param(QStringLiteral("Mobile")), numbers.join(u','));
        QCOMPARE(lastRequest().param(QStringLiteral("Content")), QStringLiteral("祝您生日快乐【华南商贸】"));

        actAs(4, QStringLiteral("wang"), {});
        caption.clear();
        dm().ShowSendSms(MobileA, QString());
        QVERIFY(caption.isEmpty());
        QCOMPARE(boxes.lastId(), QStringLiteral("dispatch.smsRight"));
    }
};

ORDIX_TEST(TestSmsWindow)
#include "test_tfmmbmsgwind.moc"
