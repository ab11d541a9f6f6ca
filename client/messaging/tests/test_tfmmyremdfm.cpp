// The pop-up notice of the message window: its place, its counter, its replies through the relay
// to the sender, its closing, and the main window's step that hides it when it is in front.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "chatclient.h"
#include "dialogs.h"
#include "messaging.h"
#include "testregistry.h"
#include "tfmmyremdfm.h"

using testkit::ClientServerTest;

namespace {

// No pop-ups for users coming and going, no sound: only the messages count.
const QList<std::pair<QString, QString>> QuietOptions = {{QStringLiteral("qdunrmdulo"), QStringLiteral("1")},
                                                         {QStringLiteral("qdmsgsd"), QStringLiteral("1")}};

QPoint noticeCorner() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.x() + screen.width() - 263, screen.y() + screen.height() - 200};
}

// A mouse event on a widget at a screen point.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
    QCoreApplication::sendEvent(w, &e);
}

void dragBy(QWidget* w, const QPoint& by, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint from = w->mapToGlobal(QPoint(30, 10));
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    sendMouse(w, QEvent::MouseMove, from + by, Qt::LeftButton, modifiers);
    sendMouse(w, QEvent::MouseButtonRelease, from + by, Qt::NoButton, modifiers);
}

void clickLabel(QLabel* label) {
    const QPoint at = label->rect().center();
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace

class TestNotice : public ClientServerTest {
    Q_OBJECT
private Q_SLOTS:
    void plannedPosition_data();
    void plannedPosition();
    void stepsOnTheReceiversNotice();
    void mainWindowShowingHidesOnlyAnActiveNotice();
};

void TestNotice::plannedPosition_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QPoint>("expected");
    // Two screens side by side, the primary one at the left; the corner is (1024-263, 768-200).
    const QPoint corner(761, 568);
    QTest::newRow("stored on the primary screen") << "100"
                                                  << "120" << QPoint(100, 120);
    QTest::newRow("stored on the second screen") << "1500"
                                                 << "40" << QPoint(1500, 40);
    QTest::newRow("blanks round the numbers") << " 100 "
                                              << "120 " << QPoint(100, 120);
    QTest::newRow("nothing stored") << ""
                                    << "" << corner;
    QTest::newRow("only the left stored") << "100"
                                          << "" << corner;
    QTest::newRow("not a number") << "100"
                                  << "12a" << corner;
    QTest::newRow("off every screen") << "-4000"
                                      << "120" << corner;
    QTest::newRow("below the second screen") << "1500"
                                             << "700" << corner;
}

void TestNotice::plannedPosition() {
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QPoint, expected);
    const QList<QRect> screens = {QRect(0, 0, 1024, 768), QRect(1024, 0, 800, 600)};
    QCOMPARE(TFmMyRemdFm::plannedPosition(left, top, screens, screens.first()), expected);
}

// Admin (A) writes to zhang (B); Li (C) only listens. Every row acts on B's notice, then waits for
// its check; rows whose point is that nothing arrives wait a moment before checking.
void TestNotice::stepsOnTheReceiversNotice() {
    ui::DialogRecorder boxes;
    ChatClient a(*server, 1, QStringLiteral("admin"), QuietOptions);
    ChatClient b(*server, 2, QStringLiteral("zhang"), QuietOptions);
    ChatClient c(*server, 3, QStringLiteral("Li"), QuietOptions);
    QTRY_VERIFY(a.window->isConnected() && b.window->isConnected() && c.window->isConnected());
    QTRY_VERIFY(a.listsOnline(QStringLiteral("zhang")) && b.listsOnline(QStringLiteral("admin")) &&
                c.listsOnline(QStringLiteral("zhang")));

    const auto notice = [&b] { return b.window->popup(); };
    const auto send = [&a](const QString& text) {
        a.dmNormal().SendMessageToUsers(text, QStringLiteral("zhang"), -1, -2);
    };
    const auto memo = [&notice] { return notice()->MemMain->toPlainText(); };
    // The free reply's input box: the preset text as given, or typed, or cancelled (nothing).
    bool untouched = false;
    std::optional<QString> typed;
    int aLines = 0, cLines = 0;
    const auto nothingReached = [&] {
        return a.window->lineCounter() == aLines && c.window->lineCounter() == cLines;
    };
    const auto aReceived = [&a](const QString& text) {
        return a.log().contains(QStringLiteral("     [zhang To admin]:") + text);
    };
    const QPoint stored = noticeCorner() - QPoint(300, 200);

    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<bool()> check;
        bool settle = false;  // a check that nothing happened
    };
    const Step steps[] = {
        {"three messages leave the notice in place and count 3",
         [&] {
             for (const char* text : {"第一条", "第二条", "第三条"}) send(QString::fromUtf8(text));
         },
         [&] {
             return notice() && notice()->RemdinfoTag == 3 && notice()->isVisible() &&
                    notice()->pos() == noticeCorner() && notice()->ReplyToName == u"admin" &&
                    notice()->Lbl_Remdinfo->text() == u"(3)>>> 第三条" &&
                    memo().startsWith(u"[admin To zhang]:第三条\n----------------\n20");
         }},
        {"a drag with Shift does nothing, the left button alone moves it",
         [&] {
             dragBy(notice()->Img_bg, QPoint(-300, -200), Qt::ShiftModifier);
             dragBy(notice()->Img_bg, QPoint(-300, -200));
         },
         [&] { return notice()->pos() == stored; }},
        {"the close button stores the place and hides", [&] { notice()->SBtn_Close->click(); },
         [&] {
             return !notice()->isVisible() &&
                    b.dm().ReadRegString(QStringLiteral("qdmsgrl")).toInt() == stored.x() &&
                    b.dm().ReadRegString(QStringLiteral("qdmsgrt")).toInt() == stored.y();
         }},
        {"the next message shows it where it was, still counting", [&] { send(QStringLiteral("第四条")); },
         [&] { return notice()->isVisible() && notice()->pos() == stored && notice()->RemdinfoTag == 4; }},
        {"了解 reaches the sender and appends its line", [&] { clickLabel(notice()->Lbl_lj); },
         [&] { return aReceived(QStringLiteral("了解")) && memo().endsWith(u"\n [回复:admin]:了解"); }},
        {"the untouched free reply sends the preset text",
         [&] {
             untouched = true;
             clickLabel(notice()->Lbl_reMsg);
             untouched = false;
         },
         [&] {
             return aReceived(TFmMyRemdFm::PresetReply) &&
                    memo().endsWith(QStringLiteral("\n [回复:admin]:") + TFmMyRemdFm::PresetReply);
         }},
        {"a blank free reply is refused and sends nothing",
         [&] {
             aLines = a.window->lineCounter();
             cLines = c.window->lineCounter();
             typed = QStringLiteral("  ");
             clickLabel(notice()->Lbl_reMsg);
         },
         [&] { return boxes.lastId() == u"notice.blankReply" && nothingReached(); }, true},
        {"a cancelled free reply sends nothing",
         [&] {
             boxes.clear();
             typed.reset();
             clickLabel(notice()->Lbl_reMsg);
         },
         [&] { return boxes.entries().isEmpty() && nothingReached(); }, true},
        {"a line without a sender: the replies reach nobody",
         [&] {
             b.window->ShowMessagePopup(QStringLiteral("服务器将在十分钟后维护"));
             clickLabel(notice()->Lbl_lj);
             typed = QStringLiteral("收到了");
             clickLabel(notice()->Lbl_reMsg);
         },
         [&] {
             return notice()->ReplyToName.isEmpty() && notice()->RemdinfoTag == 5 &&
                    !memo().contains(u"[回复:") && nothingReached();
         },
         true},
        {"a system close frees the notice",
         [&] {
             b.dm().WriteRegString(QStringLiteral("qdmsgrl"), QStringLiteral("-5000"));
             notice()->close();
         },
         [&] { return !notice(); }},
        {"the next message counts from 1 again, at the corner when the stored place is off every screen",
         [&] { send(QStringLiteral("第五条")); },
         [&] {
             return notice() && notice()->isVisible() && notice()->RemdinfoTag == 1 &&
                    notice()->pos() == noticeCorner() && notice()->Lbl_Remdinfo->text() == u"(1)>>> 第五条";
         }},
    };
    for (const Step& step : steps) {
        if (notice())
            notice()->askReply = [&](const QString& preset) -> std::optional<QString> {
                return untouched ? preset : typed;
            };
        step.act();
        if (step.settle) QTest::qWait(300);
        QTRY_VERIFY2(step.check(), step.what);
    }
}

void TestNotice::mainWindowShowingHidesOnlyAnActiveNotice() {
    ChatClient b(*server, 2, QStringLiteral("zhang"), QuietOptions);
    QVERIFY(!messaging::hideActiveNotice(b.dm()));  // none yet

    b.window->ShowMessagePopup(QStringLiteral("[admin To zhang]:你好"));
    TFmMyRemdFm* notice = b.window->popup();
    QVERIFY(notice);
    QVERIFY(QTest::qWaitForWindowActive(notice));
    QVERIFY(messaging::hideActiveNotice(b.dm()));
    QVERIFY(!notice->isVisible());

    // In the background: it stays.
    b.window->ShowMessagePopup(QStringLiteral("[admin To zhang]:再见"));
    QVERIFY(notice->isVisible());
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!messaging::hideActiveNotice(b.dm()));
    QVERIFY(notice->isVisible());
}

ORDIX_TEST(TestNotice)
#include "test_tfmmyremdfm.moc"
