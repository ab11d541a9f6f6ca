// Kept for tests written against the earlier login fixture: the client fixture now lives in the
// test kit (clientfixture.h). New tests use testkit::ClientFixture and testkit::ClientServerTest.
#pragma once

#include "clientfixture.h"
#include "dm/tdm.h"
#include "dm/tdmnormal.h"

namespace loginfixture {

inline testkit::TestServer::Options serverOptions() {
    return testkit::ClientFixture::usersServerOptions();
}
inline bool setPassword(testkit::TestServer& server, qint64 userId, const QString& password) {
    return testkit::ClientFixture::setPassword(server, userId, password);
}
using ServerTest = testkit::ClientServerTest;

// The data modules of a client that has not logged in, reached as members.
struct Client : testkit::ClientFixture {
    explicit Client(testkit::TestServer& server, quint16 chatPort = 0)
        : ClientFixture(server, {LoggedIn::No, chatPort}),
          folder(m_dir),
          dialogsOpened(m_dialogsOpened),
          dmNormal(m_dmNormal),
          dm(&ClientFixture::dm()) {}

    const testkit::TempDataFolder& folder;
    const int& dialogsOpened;
    std::unique_ptr<TdmNormal>& dmNormal;
    TDM* dm;
};

}  // namespace loginfixture
