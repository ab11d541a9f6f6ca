// Enter and Esc in every dialog a user meets around the login, as one table: Enter presses the
// button of the step the user is at (never a step not reached yet), Esc closes the window unsaved.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "clientfixture.h"
#include "connect/tfmmaininiset.h"
#include "dialogs.h"
#include "dialogs/tfmmymessagedlg.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "import/importmessages.h"
#include "login/tfmmylogin.h"
#include "login/tfmtoolmoduserpasswo.h"
#include "lookup/lookupmessages.h"
#include "pickers/pickermessages.h"
#include "settingsfile.h"
#include "tempdatafolder.h"
#include "testregistry.h"

using client::TFmMainInISet;

namespace {

// What a row starts from: the window shown, the widget that takes the key, and what the key did.
struct Scene {
    std::unique_ptr<QDialog> window;
    QWidget* focus = nullptr;
    std::function<QString()> outcome;
};

QString closedAs(const QDialog& w) {
    if (w.isVisible()) return QStringLiteral("open");
    return w.result() == QDialog::Accepted ? QStringLiteral("accepted") : QStringLiteral("rejected");
}

struct Env {
    testkit::TempDataFolder dir;
    ui::DialogRecorder rec;
    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    int searches = 0;

    TFmMainInISet* settings(const QByteArray& file,
                            TFmMainInISet::OpenedBy by = TFmMainInISet::OpenedBy::User) {
        dir.write(QStringLiteral("Settings.ini"), file);
        auto* w = new TFmMainInISet(dir.path(), by);
        w->setLanSearch([this](const QString&, QWidget*) {
            ++searches;
            return QStringLiteral("127.0.0.5");
        });
        return w;
    }
    QString savedAddress() const {
        SettingsFile f(dir.path());
        f.load();
        return f.value(QStringLiteral("ServerIP"));
    }
    TDM& loggedOut() {
        server = std::make_unique<testkit::TestServer>(testkit::ClientFixture::usersServerOptions());
        if (!server->start()) qFatal("test server did not start");
        client = std::make_unique<testkit::ClientFixture>(
            *server, testkit::ClientFixture::Options{testkit::ClientFixture::LoggedIn::No});
        return client->dm();
    }
};

Scene scene(Env& env, const QString& name) {
    Scene s;
    if (name.startsWith(u"settings")) {
        const QByteArray configured = "ServerLink=0\r\nServerIP=127.0.0.9\r\nServerPort=8208\r\n";
        const QByteArray firstUse = "ServerLink=0\r\nServerIP=127.0.0.1\r\n";
        TFmMainInISet* w = nullptr;
        if (name == u"settings: opened by the user") {
            w = env.settings(configured);
            w->show();
            s.focus = w->Edt_ServerIP;
        } else if (name == u"settings: first use, question open") {
            w = env.settings(firstUse);
            w->show();
            s.focus = w->Rbtn_Guid_lan;
        } else if (name == u"settings: first use, question answered") {
            w = env.settings(firstUse);
            w->show();
            w->Rbtn_Guid_lan->click();
            s.focus = w->Rbtn_Guid_lan;
        } else if (name == u"settings: server did not answer") {
            w = env.settings(configured, TFmMainInISet::OpenedBy::ProbeByAddress);
            w->show();
            s.focus = w->Edt_ServerIP;
        } else if (name == u"settings: server found on the LAN") {
            w = env.settings(configured, TFmMainInISet::OpenedBy::ProbeByAddress);
            w->show();
            w->Sbtn_SearchMySerIp2->click();
            s.focus = w->Edt_ServerIP;
        }
        s.window.reset(w);
        s.outcome = [&env, w]() -> QString {
            if (w->isVisible()) {
                const QString page = w->PCtrl_Main->isTabVisible(TFmMainInISet::TabLink)
                                         ? QStringLiteral("link page")
                                         : QStringLiteral("question");
                return QStringLiteral("open, ") + page + QStringLiteral(", searches %1").arg(env.searches);
            }
            return closedAs(*w) + QStringLiteral(", saved ") + env.savedAddress();
        };
    } else if (name.startsWith(u"login")) {
        TDM& dm = env.loggedOut();
        auto* w = new TFmMyLogin(dm);
        w->show();
        if (!QTest::qWaitFor([w] { return w->CbB_User->count() > 0; }, 5000)) qWarning("no users listed");
        w->CbB_User->setCurrentIndex(w->CbB_User->findText(QStringLiteral("zhang")));
        if (name == u"login: in the user list") s.focus = w->CbB_User;
        if (name == u"login: in the password") s.focus = w->Edt_PassWord;
        if (name == u"login: in the user search") {
            w->Img_SearchUser->click();
            w->Edit_SerachUser->setText(QStringLiteral("Li"));
            s.focus = w->Edit_SerachUser;
        }
        if (name == u"login: password panel open") {
            w->BitBtn_ModPw->click();
            w->Edt_ModPw->setText(QStringLiteral("new1"));
            w->Edt_ModPw2->setText(QStringLiteral("new1"));
            s.focus = w->Edt_ModPw2;
        }
        s.window.reset(w);
        s.outcome = [&env, &dm, w]() -> QString {
            return closedAs(*w) + (dm.LoggedIn ? QStringLiteral(", logged in") : QString()) +
                   (env.rec.entries().isEmpty() ? QString()
                                                : QStringLiteral(", ") + env.rec.ids().join(u' ')) +
                   (w->CbB_User->currentText() == QLatin1String("Li") ? QStringLiteral(", found Li")
                                                                      : QString());
        };
    } else if (name.startsWith(u"own password")) {
        TDM& dm = env.loggedOut();
        env.client->dmNormal().setSessionToken(env.server->sessionFor(2, QStringLiteral("zhang")));
        dm.CurrentUserId = 2;
        dm.CurrentUserName = QStringLiteral("zhang");
        auto* w = new TFmToolModUserPassWo(dm);
        w->show();
        w->Edit_NewPasswo->setText(QStringLiteral("new1"));
        w->Edit_NewPasswo2->setText(QStringLiteral("new1"));
        s.focus = w->Edit_NewPasswo2;
        s.window.reset(w);
        s.outcome = [&env, w]() -> QString {
            return closedAs(*w) +
                   (env.rec.entries().isEmpty() ? QString() : QStringLiteral(", ") + env.rec.lastId());
        };
    } else if (name.startsWith(u"notice")) {
        env.client = std::make_unique<testkit::ClientFixture>();
        auto* w = new client::TFMMyMessageDlg(QStringLiteral("x"), 10001, env.client->settings());
        w->show();
        s.focus = w;
        s.window.reset(w);
        s.outcome = [w]() -> QString { return closedAs(*w); };
    }
    return s;
}

}  // namespace

Q_DECLARE_METATYPE(const ui::MessageText*)

class TestDialogKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        const int enter = Qt::Key_Return, esc = Qt::Key_Escape;
        const struct {
            const char* window;
            int key;
            const char* expected;
        } table[] = {
            {"settings: opened by the user", enter, "accepted, saved 127.0.0.9"},
            {"settings: opened by the user", esc, "rejected, saved 127.0.0.9"},
            {"settings: first use, question open", enter, "open, question, searches 0"},
            {"settings: first use, question answered", enter, "open, link page, searches 0"},
            {"settings: server did not answer", enter, "open, link page, searches 1"},
            {"settings: server found on the LAN", enter, "accepted, saved 127.0.0.5"},
            {"login: in the user list", enter, "accepted, logged in"},
            {"login: in the password", enter, "accepted, logged in"},
            {"login: in the user search", enter, "open, found Li"},
            {"login: password panel open", enter, "open, login.pw.done"},
            {"login: in the password", esc, "rejected"},
            {"own password: new one typed twice", enter, "accepted, ownpw.done"},
            {"own password: new one typed twice", esc, "rejected"},
            {"notice: rights", enter, "accepted"},
            {"notice: rights", esc, "rejected"},
        };
        for (const auto& row : table)
            QTest::addRow("%s, %s", row.window, row.key == enter ? "Enter" : "Esc")
                << QString::fromUtf8(row.window) << row.key << QString::fromUtf8(row.expected);
    }
    void keys() {
        QFETCH(QString, window);
        QFETCH(int, key);
        Env env;
        Scene s = scene(env, window);
        QVERIFY2(s.window && s.focus, qPrintable(window));
        s.focus->setFocus();
        QTest::keyClick(s.focus, Qt::Key(key));
        QTEST(s.outcome(), "expected");
    }

    // Qt's own buttons read Chinese once its translation is loaded, calendars name Chinese days on any
    // desktop, and Enter and Esc answer a question the safe way round.
    void messageBoxesSpeakChinese() {
        QVERIFY2(ui::installTranslations(*QCoreApplication::instance()), "qtbase_zh_CN.qm is not installed");
        QCOMPARE(QLocale().dayName(7, QLocale::ShortFormat), QString::fromUtf8("周日"));
        // The file dialog's type column names a folder in Chinese too.
        QFileIconProvider icons;
        QCOMPARE(icons.type(QFileInfo(QDir::tempPath())), QString::fromUtf8("文件夹"));
        const auto texts = [](QMessageBox& box) {
            QStringList t;
            // The caption without its keyboard mnemonic ("否(&N)" reads "否").
            for (QAbstractButton* b : box.buttons())
                t << b->text().remove(QRegularExpression(QStringLiteral("\\(&\\w\\)|&")));
            t.sort();
            return t;
        };
        auto notice = ui::Dialogs::makeBox(nullptr, ui::MessageKind::Information, QStringLiteral("c"),
                                           QStringLiteral("t"));
        QCOMPARE(texts(*notice), QStringList{QString::fromUtf8("确定")});
        auto question = ui::Dialogs::makeBox(nullptr, ui::MessageKind::Question, QStringLiteral("c"),
                                             QStringLiteral("t"));
        QCOMPARE(texts(*question), (QStringList{QString::fromUtf8("否"), QString::fromUtf8("是")}));
        QCOMPARE(static_cast<QAbstractButton*>(question->defaultButton()),
                 question->button(QMessageBox::Yes));
        QCOMPARE(question->escapeButton(), static_cast<QAbstractButton*>(question->button(QMessageBox::No)));
        auto confirm =
            ui::Dialogs::makeBox(nullptr, ui::MessageKind::Confirm, QStringLiteral("c"), QStringLiteral("t"));
        QCOMPARE(texts(*confirm), (QStringList{QString::fromUtf8("取消"), QString::fromUtf8("确定")}));
        QCOMPARE(confirm->escapeButton(),
                 static_cast<QAbstractButton*>(confirm->button(QMessageBox::Cancel)));
    }

    // Enter on a shown question: yes only where yes destroys nothing. A delete, an overwrite or a
    // save past a warning answers no.
    void enterOnAQuestion_data() {
        QTest::addColumn<const ui::MessageText*>("message");
        QTest::addColumn<bool>("answer");
        QTest::newRow("nothing chosen, go on") << &client::msg::LoginsNothingChosen << true;
        QTest::newRow("delete a category and its children") << &client::msg::EditorDeleteSubtree << false;
        QTest::newRow("add a duplicate option") << &client::msg::EditorDuplicateAdd << false;
        QTest::newRow("overwrite imported duplicates (OK/Cancel)")
            << &client::msg::ImportConfirmOverwrite << false;
    }
    void enterOnAQuestion() {
        QFETCH(const ui::MessageText*, message);
        bool pressed = false;
        QTimer::singleShot(0, [&pressed] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
            pressed = true;
        });
        QTEST(ui::Dialogs::ask(nullptr, *message, {QStringLiteral("x")}), "answer");
        QVERIFY(pressed);
    }
};

ORDIX_TEST(TestDialogKeys)
#include "test_dialogkeys.moc"
