// The client's two data modules (TdmNormal and TDM) for a test, against a test-kit server or with no
// server at all.
//
// Settings.ini, the per-user settings and the user's data folder all live in one temporary folder,
// so nothing touches the user's own files, and no name is looked up. Nothing opens a modal window:
// the network-settings dialog counts its openings and answers "not saved". Against a server, the
// modules present its administrator session, as after a login, unless the test drives the login
// itself (LoggedIn::No). Offline, the settings name a port nobody listens on.
#pragma once

#include <QDateTime>
#include <QObject>
#include <memory>

#include "connect/tfmmaininiset.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "tempdatafolder.h"
#include "testpeer.h"
#include "testserver.h"
#include "wireclient.h"

class WindowRegistry;

namespace testkit {

// Module rights that grant every right.
inline const QString AllRights = QString(25, u'1');

class ClientFixture {
public:
    enum class LoggedIn { Yes, No };
    struct Options {
        LoggedIn loggedIn = LoggedIn::Yes;
        // The chat port Settings.ini names; 0 for the server's own.
        quint16 chatPort = 0;
    };

    ClientFixture();
    explicit ClientFixture(TestServer& server) : ClientFixture(server, Options()) {}
    ClientFixture(TestServer& server, Options options);
    // Against a server of another process (a Server program a test started), presenting the token
    // of a session opened there.
    ClientFixture(quint16 port, const QByteArray& token);
    ~ClientFixture();
    ClientFixture(const ClientFixture&) = delete;
    ClientFixture& operator=(const ClientFixture&) = delete;

    TdmNormal& dmNormal() { return *m_dmNormal; }
    // Made on first use, so a test can prepare the per-user settings it starts from.
    TDM& dm();
    UserSettings& settings();
    const TempDataFolder& folder() const { return m_dir; }
    // The per-user settings file.
    QString settingsFile() const;
    // How often the network-settings dialog opened.
    int dialogsOpened() const { return m_dialogsOpened; }

    // Both data modules made again over the same files, as the next start of the client makes them.
    TDM& restart();

    // Run on the registry of every data module a fixture makes, before the tests' stand-ins: the
    // tests of a folder below the business libraries set it to add the libraries' trait rows
    // (librarytraits.h); nullptr elsewhere.
    inline static void (*registryPreparer)(WindowRegistry& registry) = nullptr;

    // The users of login tests, on top of the test kit's admin (user 1, no password): 2 zhang (group
    // 5 销售部, title 销售主管, no password), 3 Li (bound to another computer), 4 wang (disabled).
    static TestServer::Options usersServerOptions();
    // Sets a password the way a user does before his first login.
    static bool setPassword(TestServer& server, qint64 userId, const QString& password);

protected:
    void make(quint16 port, quint16 chatPort);
    void makeModules();

    TempDataFolder m_dir;
    int m_dialogsOpened = 0;
    QByteArray m_token;
    std::unique_ptr<TdmNormal> m_dmNormal;
    std::unique_ptr<TDM> m_dm;
};

// A server over a test's own rows and a client logged in as `user`, its clock standing at `now`;
// boxes are recorded, never shown. `started` is false when the server did not start.
struct ServedClient {
    ServedClient(TestServer::Options options, const QString& user, const QDateTime& now);
    TDM& dm() { return fixture->dm(); }
    Dataset sql(const QString& statement) const { return server.sql(statement); }
    QVariant value(const QString& statement) const { return server.sql(statement).value(0, 0); }
    qint64 count(const QString& table, const QString& where) const;

    ui::DialogRecorder recorder;
    TestServer server;
    bool started = false;
    std::unique_ptr<ClientFixture> fixture;
};

// A test class whose every test gets a fresh server with the login users above.
class ClientServerTest : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<TestServer> server;

private Q_SLOTS:
    void init();
    void cleanup() { server.reset(); }
};

}  // namespace testkit
