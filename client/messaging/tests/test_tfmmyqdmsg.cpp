// The message window against the test-kit server's message relay: two or more logged-in clients in
// one process, each with its own session and window.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "chatclient.h"
#include "dialogs.h"
#include "messaging.h"
#include "relayframe.h"
#include "serverhost.h"
#include "stringcodec.h"
#include "testregistry.h"
#include "tfmmyremdfm.h"

using testkit::ClientServerTest;

namespace {

const QString OnlyOnline = QStringLiteral("qdmsgshowonline");

// Runs on the server's own thread, as its window would.
quint16 onServer(testkit::TestServer& server, const std::function<void(ServerHost&)>& work) {
    ServerHost* host = server.host();
    quint16 chatPort = 0;
    QMetaObject::invokeMethod(
        host,
        [&] {
            work(*host);
            chatPort = host->chatPort();
        },
        Qt::BlockingQueuedConnection);
    return chatPort;
}

// A connected pair: admin and zhang, each listing the other.
struct Pair {
    explicit Pair(testkit::TestServer& server, const QList<std::pair<QString, QString>>& options = {})
        : admin(server, 1, QStringLiteral("admin"), options),
          zhang(server, 2, QStringLiteral("zhang"), options) {}
    bool ready() const {
        return admin.window->isConnected() && zhang.window->isConnected() &&
               admin.listsOnline(QStringLiteral("zhang")) && zhang.listsOnline(QStringLiteral("admin"));
    }
    ChatClient admin;
    ChatClient zhang;
};

}  // namespace

class TestMessageWindow : public ClientServerTest {
    Q_OBJECT
private Q_SLOTS:
    void messageShowsInTheOtherClientsLogAndPopUp();
    void keepAliveGoesAfterFourWholeMinutesAndIsNeverShown();
    void framesMergedOrSplitByTheNetworkAreEachHandledOnce();
    void userLoggedInTwice();
    void voiceInvitationToTwoUsersSendsNothing();
    void noticeToAnOfflineUserBecomesANote();
    void receiversOfSendMessageToUsers();
    void reconnectsAfterServicesRestartAndServerRestart();
    void sendsDuringAnOutageAreToldAsNotSent();
    void aUserDeletedMeanwhileGetsNoMessageAndNoNote();
    void emojiAndRareCharactersArriveAsTyped();
};

void TestMessageWindow::messageShowsInTheOtherClientsLogAndPopUp() {
    ui::DialogRecorder boxes;
    Pair p(*server);
    QTRY_VERIFY(p.ready());
    QCOMPARE(p.admin.log().count(QStringLiteral("*****  已经连接   *****")), 1);

    // A business notice: hidden, at once, to a name.
    p.admin.dmNormal().SendMessageToUsers(QStringLiteral("请审核 销售单 #12"), QStringLiteral("zhang"), -1,
                                          -2);
    QVERIFY(!p.admin.window->isVisible());
    QVERIFY(p.admin.log().contains(QStringLiteral("     [admin To zhang]:请审核 销售单 #12")));
    QTRY_VERIFY(p.zhang.log().contains(QStringLiteral("     [admin To zhang]:请审核 销售单 #12")));
    QCOMPARE(p.zhang.window->lineCounter(), 1);
    TFmMyRemdFm* popup = p.zhang.window->popup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->ReplyToName, QStringLiteral("admin"));
    QCOMPARE(popup->RemdinfoTag, 1);
    QCOMPARE(popup->Lbl_Remdinfo->text(), QStringLiteral("(1)>>> 请审核 销售单 #12"));
    QVERIFY(popup->MemMain->toPlainText().startsWith(
        QStringLiteral("[admin To zhang]:请审核 销售单 #12\n----------------\n")));

    // Typed in the window with the user ticked; a text that looks like a frame is only text.
    p.zhang.items(QStringLiteral("admin")).first()->setCheckState(0, Qt::Checked);
    p.zhang.window->CBB_Msg->setEditText(QStringLiteral("收到 $&%@ 谢谢"));
    p.zhang.window->SBtn_Send->click();
    QVERIFY(p.zhang.log().contains(QStringLiteral("     [zhang To admin,]:收到 $&%@ 谢谢")));
    QTRY_VERIFY(p.admin.log().contains(QStringLiteral("     [zhang To admin]:收到 $&%@ 谢谢")));
    QVERIFY(p.zhang.window->CBB_Msg->currentText().isEmpty());
    QVERIFY(boxes.entries().isEmpty());
}

void TestMessageWindow::keepAliveGoesAfterFourWholeMinutesAndIsNeverShown() {
    QDateTime clock = QDateTime::currentDateTime();
    MessageTiming slow;  // the ticks are driven by hand here
    slow.now = [&clock] { return clock; };
    ChatClient admin(*server, 1, QStringLiteral("admin"), {}, slow);
    QTRY_VERIFY(admin.window->isConnected());
    QTRY_VERIFY(admin.listsOnline(QStringLiteral("admin")));
    const QDateTime last = admin.window->LastReceived;
    const int shown = admin.window->lineCounter();

    clock = last.addSecs(4 * 60 + 59);
    admin.window->Timer_AskSerTimer();
    QCOMPARE(admin.window->keepAliveState(), TFmMyQDMSG::KeepAliveBody);
    QVERIFY(!admin.window->Timer_ReFSer->isActive());

    clock = last.addSecs(5 * 60);
    admin.window->Timer_AskSerTimer();
    QCOMPARE(admin.window->keepAliveState(), QStringLiteral("DisConnected"));
    QVERIFY(admin.window->Timer_ReFSer->isActive());
    // The echo comes back from the relay: the wait ends, nothing is shown.
    QTRY_COMPARE(admin.window->keepAliveState(), TFmMyQDMSG::KeepAliveBody);
    QVERIFY(!admin.window->Timer_ReFSer->isActive());
    QCOMPARE(admin.window->lineCounter(), shown);
    QVERIFY(!admin.log().contains(QStringLiteral("Con&&nected")));
    QVERIFY(!admin.window->popup() ||
            !admin.window->popup()->MemMain->toPlainText().contains(QStringLiteral("Con&&")));

    // No answer in time drops the connection and reconnects.
    admin.window->Timer_ReFSer->start();
    admin.window->Edt_AskSer->setText(QStringLiteral("DisConnected"));
    admin.window->Timer_ReFSerTimer();
    QVERIFY(admin.window->disconnected());
    QVERIFY(admin.window->Timer_AutoCon->isActive());
}

void TestMessageWindow::framesMergedOrSplitByTheNetworkAreEachHandledOnce() {
    // A relay of the test's own, so the bytes arrive exactly as written.
    QTcpServer relay;
    QVERIFY(relay.listen(QHostAddress::LocalHost, 0));
    ChatClient admin(*server, 1, QStringLiteral("admin"), {{OnlyOnline, QStringLiteral("0")}},
                     ChatClient::fastTiming(), relay.serverPort());
    // The data module's start-up probe connects too; the window's connection is the one that
    // presents the token and then announces the user.
    QTcpSocket* peer = nullptr;
    QList<QTcpSocket*> peers;
    const auto announced = [&] {
        while (QTcpSocket* s = relay.nextPendingConnection()) peers << s;
        for (QTcpSocket* s : peers)
            if (s->peek(5) == "QD%@A" && s->peek(4096).contains("QD%@F1@Uadmin$&%@")) peer = s;
        return peer != nullptr;
    };
    QTRY_VERIFY(announced());
    QVERIFY(admin.window->isConnected());
    peer->readAll();

    const StringCodec codec;
    const auto message = [&codec](const QString& text) {
        return RelayFrame::toChatClient(
            'S', QStringLiteral("1"),
            QString(QStringLiteral("[zhang To admin]:") + codec.encode(text, "pelvo")));
    };
    peer->write(message(QStringLiteral("第一条")) + message(QStringLiteral("第二条")) +
                RelayFrame::toChatClient('F', QStringLiteral("2,1,"), QStringLiteral("zhang,admin,"),
                                         QStringLiteral("zhang")));
    peer->flush();
    QTRY_VERIFY(admin.log().contains(QStringLiteral("[zhang To admin]:上线了")));
    QVERIFY(admin.log().contains(QStringLiteral("     [zhang To admin]:第一条")));
    QVERIFY(admin.log().contains(QStringLiteral("     [zhang To admin]:第二条")));
    QCOMPARE(admin.window->lineCounter(), 2);

    const QByteArray third = message(QStringLiteral("第三条，分两次到达"));
    peer->write(third.left(17));
    peer->flush();
    QTest::qWait(100);
    QVERIFY(!admin.log().contains(QStringLiteral("第三条")));
    peer->write(third.mid(17));
    peer->flush();
    QTRY_VERIFY(admin.log().contains(QStringLiteral("     [zhang To admin]:第三条，分两次到达")));
    QCOMPARE(admin.window->lineCounter(), 3);
    QVERIFY(!admin.log().contains(QStringLiteral("接收消息异常")));
}

void TestMessageWindow::userLoggedInTwice() {
    ChatClient all(*server, 1, QStringLiteral("admin"), {{OnlyOnline, QStringLiteral("0")}});
    ChatClient onlineOnly(*server, 3, QStringLiteral("Li"), {{OnlyOnline, QStringLiteral("1")}});
    ChatClient zhang1(*server, 2, QStringLiteral("zhang"));
    ChatClient zhang2(*server, 2, QStringLiteral("zhang"));
    QTRY_COMPARE(all.dm().OnlineUserCount, 4);
    QTRY_COMPARE(all.image(QStringLiteral("zhang")), TFmMyQDMSG::RepeatedImage);
    QCOMPARE(all.items(QStringLiteral("zhang")).size(), 1);
    QCOMPARE(all.image(QStringLiteral("admin")), TFmMyQDMSG::OnlineImage);
    QCOMPARE(all.status(), QStringLiteral("在线[4]人 (重复1人)"));

    QTRY_COMPARE(onlineOnly.items(QStringLiteral("zhang")).size(), 2);
    QCOMPARE(onlineOnly.window->LV_User->topLevelItemCount(), 4);
    QCOMPARE(onlineOnly.status(), QStringLiteral("在线[4]人"));

    // One of the two leaves: the other still counts.
    zhang2.fixture.reset();
    QTRY_COMPARE(all.dm().OnlineUserCount, 3);
    QCOMPARE(all.image(QStringLiteral("zhang")), TFmMyQDMSG::OnlineImage);
    QTRY_COMPARE(onlineOnly.items(QStringLiteral("zhang")).size(), 1);
    QVERIFY(all.log().contains(QStringLiteral("[zhang To admin]:离线了")));
}

void TestMessageWindow::voiceInvitationToTwoUsersSendsNothing() {
    ui::DialogRecorder boxes;
    Pair p(*server);
    QTRY_VERIFY(p.ready());
    p.admin.dm().ServerBuild = 20100;
    for (QTreeWidgetItem* item :
         p.admin.items(QStringLiteral("zhang")) + p.admin.items(QStringLiteral("admin")))
        item->setCheckState(0, Qt::Checked);
    p.admin.window->CBB_Msg->setEditText(TFmMyQDMSG::VoiceInvitation);
    p.admin.window->SBtn_Send->click();
    QVERIFY(p.admin.log().contains(
        QStringLiteral("***** [呼叫语音通话]失败->语音通话只能一对一，不支持多人语音会议 *****")));
    QCOMPARE(p.admin.window->lineCounter(), 0);
    QTest::qWait(200);
    QCOMPARE(p.zhang.window->lineCounter(), 0);
    QVERIFY(boxes.entries().isEmpty());
}

void TestMessageWindow::noticeToAnOfflineUserBecomesANote() {
    // Li has no client: with only online users listed he is not in the list at all.
    ChatClient admin(*server, 1, QStringLiteral("admin"));
    QTRY_VERIFY(admin.window->isConnected() && admin.listsOnline(QStringLiteral("admin")));
    QVERIFY(admin.items(QStringLiteral("Li")).isEmpty());
    struct Note {
        QString ids, names, text;
        int mode;
    };
    QList<Note> notes;
    bool saved = true;
    admin.dmNormal().memoNoteSender = [&](const QString& ids, const QString& names, const QString& text,
                                          int mode) {
        notes << Note{ids, names, text, mode};
        return saved;
    };

    admin.dmNormal().SendMessageToUsers(QStringLiteral("[待审]呈批文件:买打印机"), QStringLiteral("Li"), -1,
                                        -2);
    QTRY_COMPARE(notes.size(), 1);
    QCOMPARE(notes[0].ids, QStringLiteral("3,"));
    QCOMPARE(notes[0].names, QStringLiteral("Li,"));
    QCOMPARE(notes[0].text, QStringLiteral("[待审]呈批文件:买打印机"));
    QCOMPARE(notes[0].mode, -3);
    QTRY_VERIFY(admin.log().contains(QStringLiteral("===== 已留言:Li,登陆后，会看到  =====")));

    // The note editor's own notice (mode -3) makes no second note; the next report is handled again.
    admin.dmNormal().SendMessageToUsers(QStringLiteral("便签通知"), QStringLiteral("Li,zhang,"), -1, -3);
    QTest::qWait(300);
    QCOMPARE(notes.size(), 1);
    saved = false;
    admin.dmNormal().SendMessageToUsers(QStringLiteral("第二个通知"), QStringLiteral("zhang,Li,nobody,"), -1,
                                        -2);
    QTRY_COMPARE(notes.size(), 2);
    // The relay reports the undelivered in the reverse order of the request ("3,2,").
    QCOMPARE(notes[1].ids, QStringLiteral("2,3,"));
    QCOMPARE(notes[1].names, QStringLiteral("zhang,Li,"));
    QCOMPARE(admin.log().count(QStringLiteral("===== 已留言:")), 1);
}

void TestMessageWindow::receiversOfSendMessageToUsers() {
    ui::DialogRecorder boxes;
    ChatClient admin(*server, 1, QStringLiteral("admin"), {{OnlyOnline, QStringLiteral("0")}});
    QTRY_VERIFY(admin.window->isConnected() && admin.listsOnline(QStringLiteral("admin")));
    QCOMPARE(admin.window->LV_User->topLevelItemCount(), 3);  // admin, zhang, Li; wang is disabled

    struct Row {
        const char* names;
        const char* ids;
        const char* label;
        QStringList ticked;
    };
    const Row rows[] = {
        {"zhang,nobody,", "2,", "zhang,nobody,", {QStringLiteral("zhang")}},
        {"",
         "3,2,1,",
         "Li,zhang,admin,",
         {QStringLiteral("admin"), QStringLiteral("zhang"), QStringLiteral("Li")}},
        {"Li", "3", "Li", {QStringLiteral("Li")}},
        {"nobody", "", "nobody", {}},
    };
    for (const Row& r : rows) {
        admin.dmNormal().SendMessageToUsers(QStringLiteral("x"), QString::fromUtf8(r.names), -1, -1);
        const QString what = QString::fromUtf8(r.names);
        QVERIFY2(admin.window->Edt_GetID->text() == QLatin1String(r.ids), qPrintable(what));
        QVERIFY2(admin.window->LBl_getUse->text() == QString::fromUtf8(r.label), qPrintable(what));
        QStringList ticked;
        for (int i = 0; i < admin.window->LV_User->topLevelItemCount(); ++i)
            if (admin.window->LV_User->topLevelItem(i)->checkState(0) == Qt::Checked)
                ticked << admin.window->LV_User->topLevelItem(i)->text(0);
        QCOMPARE(ticked, r.ticked);
    }
    QVERIFY(admin.window->isVisible());
    QCOMPARE(admin.window->CBB_Msg->currentText(), QStringLiteral("x"));
    // Closing only hides and forgets the choice.
    admin.window->close();
    QVERIFY(!admin.window->isVisible());
    QCOMPARE(admin.window->Edt_GetID->text(), QStringLiteral("-1"));
    QCOMPARE(admin.window->LBl_getUse->text(), QStringLiteral("名称"));

    // Names that tick nobody send nothing.
    admin.dmNormal().SendMessageToUsers(QStringLiteral("y"), QStringLiteral("nobody,"), -1, -1);
    admin.window->SBtn_Send->click();
    QVERIFY(admin.log().contains(QStringLiteral("***** 发送失败->请先选择收信人 *****")));
    QCOMPARE(admin.window->lineCounter(), 0);
}

void TestMessageWindow::reconnectsAfterServicesRestartAndServerRestart() {
    ui::DialogRecorder boxes;
    Pair p(*server);
    QTRY_VERIFY(p.ready());

    // A server whose ports are fixed in its settings comes back on the same ports; the test kit's
    // take free ones, which the windows are given as the settings file would give them.
    const auto pointAt = [&p](quint16 port) {
        for (ChatClient* c : {&p.admin, &p.zhang}) c->window->ServerChatPort = QString::number(port);
    };
    const QString lost = QStringLiteral("***** 连接中断 *****");
    const auto bothLost = [&p, &lost](int times) {
        return p.admin.log().count(lost) >= times && p.zhang.log().count(lost) >= times;
    };
    pointAt(onServer(*server, [](ServerHost& h) { h.StopService(); }));
    QTRY_VERIFY(bothLost(1));
    QCOMPARE(p.admin.image(QStringLiteral("zhang")), TFmMyQDMSG::OfflineImage);
    pointAt(onServer(*server, [](ServerHost& h) { h.StartService(); }));
    QTRY_VERIFY2_WITH_TIMEOUT(
        p.ready(), qPrintable(p.admin.log() + p.admin.status() + p.admin.window->ServerChatPort), 10000);
    QVERIFY(p.admin.log().contains(QStringLiteral("***** 连接中断=>正在尝试重新连接 *****")));

    const int before = p.admin.log().count(lost);
    QVERIFY(server->restart());
    pointAt(server->chatPort());
    QTRY_VERIFY(bothLost(before + 1));
    QTRY_VERIFY_WITH_TIMEOUT(p.ready(), 10000);
    p.zhang.dmNormal().SendMessageToUsers(QStringLiteral("又连上了"), QStringLiteral("admin"), -1, -2);
    QTRY_VERIFY(p.admin.log().contains(QStringLiteral("     [zhang To admin]:又连上了")));
}

void TestMessageWindow::sendsDuringAnOutageAreToldAsNotSent() {
    ui::DialogRecorder boxes;
    Pair p(*server);
    QTRY_VERIFY(p.ready());
    p.admin.dmNormal().SendMessageToUsers(QStringLiteral("请审核 销售单 #12"), QStringLiteral("zhang"), -1,
                                          -2);
    QTRY_VERIFY(p.zhang.window->popup() && p.zhang.window->popup()->isVisible());
    TFmMyRemdFm* notice = p.zhang.window->popup();
    const QString lost = QStringLiteral("***** 连接中断 *****");
    server->stop();
    QTRY_VERIFY(p.zhang.log().contains(lost) && p.admin.log().contains(lost));

    // The notice's replies while the server is down: said in the notice as not sent, the free
    // reply's text kept for sending again; nothing reads as a reply that went out.
    QVERIFY(!notice->reply(QStringLiteral("收到")));
    notice->askReply = [](const QString&) { return std::optional<QString>(QStringLiteral("马上处理")); };
    notice->Lbl_reMsgClick();
    const QString memo = notice->MemMain->toPlainText();
    QVERIFY2(memo.contains(QStringLiteral(" [未发送:admin]:收到（与服务器的消息连接已断开")),
             qPrintable(memo));
    QVERIFY2(memo.contains(QStringLiteral(" [未发送:admin]:马上处理（")), qPrintable(memo));
    QVERIFY2(!memo.contains(QStringLiteral("[回复:")), qPrintable(memo));
    QCOMPARE(notice->unsentReply(), QStringLiteral("马上处理"));
    QCOMPARE(p.zhang.window->lineCounter(), 1);  // the one line received
    QVERIFY(boxes.entries().isEmpty());

    // A business notice after a save while the server is down: the user who saved is told.
    p.admin.dmNormal().SendMessageToUsers(QStringLiteral("请审核 销售单 #13"), QStringLiteral("zhang"), -1,
                                          -2);
    QCOMPARE(boxes.ids(), QStringList{QStringLiteral("messaging.notSent")});
    QVERIFY2(boxes.lastText().contains(QStringLiteral("zhang")) &&
                 boxes.lastText().contains(QStringLiteral("请审核 销售单 #13")),
             qPrintable(boxes.lastText()));
    QVERIFY(!p.admin.log().contains(QStringLiteral("     [admin To zhang]:请审核 销售单 #13")));
    boxes.clear();

    // Back again: nothing shown as not sent arrives by itself; the kept text, accepted as the free
    // reply's preset, goes once.
    QVERIFY(server->restart());
    for (ChatClient* c : {&p.admin, &p.zhang})
        c->window->ServerChatPort = QString::number(server->chatPort());
    QTRY_VERIFY_WITH_TIMEOUT(p.ready(), 10000);
    QString preset;
    notice->askReply = [&preset](const QString& offered) {
        preset = offered;
        return std::optional<QString>(offered);
    };
    notice->Lbl_reMsgClick();
    QCOMPARE(preset, QStringLiteral("马上处理"));
    QTRY_VERIFY(p.admin.log().contains(QStringLiteral("     [zhang To admin]:马上处理")));
    QVERIFY(notice->MemMain->toPlainText().endsWith(QStringLiteral(" [回复:admin]:马上处理")));
    QVERIFY(notice->unsentReply().isEmpty());
    QTest::qWait(300);
    QCOMPARE(p.admin.log().count(QStringLiteral("]:马上处理")), 1);
    QVERIFY(!p.admin.log().contains(QStringLiteral("]:收到")));
    QVERIFY(boxes.entries().isEmpty());
}

void TestMessageWindow::aUserDeletedMeanwhileGetsNoMessageAndNoNote() {
    ui::DialogRecorder boxes;
    ChatClient admin(
        *server, 1, QStringLiteral("admin"),
        {{OnlyOnline, QStringLiteral("0")}, {QStringLiteral("qdmsgznote"), QStringLiteral("1")}});
    messaging::installNoteHooks(admin.dm(), {.runModal = {}, .closeStepMs = 0});
    admin.dm().ModuleTreeCodes = {6075};
    admin.dm().ModuleRightsList = {QString(20, u'1')};
    QTRY_VERIFY(admin.window->isConnected() && admin.listsOnline(QStringLiteral("admin")));
    QCOMPARE(admin.items(QStringLiteral("Li")).size(), 1);
    const auto notesOfLi = [this] {
        return server->sql(QStringLiteral("SELECT COUNT(*) FROM tMemos WHERE iIDEmRece=3"))
            .value(0, 0)
            .toInt();
    };
    server->sql(QStringLiteral("DELETE FROM tllSysUser WHERE iUserID=3"));

    // Li still listed and ticked: the send is refused by his name and the list refreshed.
    admin.dmNormal().SendMessageToUsers(QStringLiteral("明天开会"), QStringLiteral("Li"), -1, -1);
    admin.window->SBtn_Send->click();
    QCOMPARE(boxes.ids(), QStringList{QStringLiteral("messaging.recipientGone")});
    QVERIFY2(boxes.lastText().contains(QStringLiteral("[Li]")), qPrintable(boxes.lastText()));
    QVERIFY(admin.items(QStringLiteral("Li")).isEmpty());
    QCOMPARE(admin.window->lineCounter(), 0);
    QCOMPARE(admin.window->CBB_Msg->currentText(), QStringLiteral("明天开会"));

    // A business notice to every user while the list still holds one deleted meanwhile goes to
    // those who are users now, without a box.
    boxes.clear();
    server->sql(QStringLiteral("DELETE FROM tllSysUser WHERE iUserID=2"));
    admin.dmNormal().SendMessageToUsers(QStringLiteral("全体注意"), QString(), -1, -2);
    QVERIFY(boxes.entries().isEmpty());
    QVERIFY(admin.log().contains(QStringLiteral("用户[zhang]已不存在")));
    QVERIFY(admin.log().contains(QStringLiteral("     [admin To admin,]:全体注意")));
    QVERIFY(admin.items(QStringLiteral("zhang")).isEmpty());

    // A note left for him another way is refused too, naming him.
    boxes.clear();
    QVERIFY(!admin.dmNormal().SendMemoNote(QStringLiteral("3,"), QStringLiteral("Li,"),
                                           QStringLiteral("明天开会"), -2));
    QCOMPARE(boxes.ids(), QStringList{QStringLiteral("notes.receiverGone")});
    QVERIFY2(boxes.lastText().contains(QStringLiteral("[Li]")), qPrintable(boxes.lastText()));
    QTest::qWait(300);
    QCOMPARE(notesOfLi(), 0);
}

void TestMessageWindow::emojiAndRareCharactersArriveAsTyped() {
    ui::DialogRecorder boxes;
    Pair p(*server);
    QTRY_VERIFY(p.ready());
    p.zhang.items(QStringLiteral("admin")).first()->setCheckState(0, Qt::Checked);

    // Beyond GBK: an emoji, a rare ideograph off the basic plane, a euro sign and a pinyin vowel.
    const QString typed = QStringLiteral("好的😀 𪚥 €5 lǜ");
    p.zhang.window->CBB_Msg->setEditText(typed);
    p.zhang.window->SBtn_Send->click();
    QTRY_VERIFY(p.admin.log().contains(QStringLiteral("     [zhang To admin]:") + typed));
    QCOMPARE(p.admin.window->popup()->Lbl_Remdinfo->text(), QStringLiteral("(1)>>> ") + typed);
    QVERIFY(boxes.entries().isEmpty());

    // Half of an emoji (a paste cut in its middle) cannot travel: the sender is told which before
    // anything goes, and the text stays for mending.
    const QString broken = QStringLiteral("好的") + QChar(0xD83D) + QStringLiteral("再见");
    p.zhang.window->CBB_Msg->setEditText(broken);
    p.zhang.window->SBtn_Send->click();
    QCOMPARE(boxes.ids(), QStringList{QStringLiteral("messaging.uncarried")});
    QVERIFY2(boxes.lastText().contains(QString(QChar(0xD83D))), qPrintable(boxes.lastText()));
    QVERIFY(p.zhang.window->sendFailure().contains(QChar(0xD83D)));
    QCOMPARE(p.zhang.window->CBB_Msg->currentText(), broken);
    QTest::qWait(200);
    QCOMPARE(p.admin.window->lineCounter(), 1);
}

ORDIX_TEST(TestMessageWindow)
#include "test_tfmmyqdmsg.moc"
