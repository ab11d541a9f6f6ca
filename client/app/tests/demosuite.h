#pragma once
// The suite as the program composes it, over a fresh demo database behind a real server: where the
// composition's tests start.
#include <memory>
#include "clientfixture.h"
#include "clientmodules.h"
#include "testserver.h"

namespace apptest {

// Starts the server and a client and registers the client's libraries; the empty text when all went
// well, else what failed.
inline QString startDemoSuite(std::unique_ptr<testkit::TestServer>& server,
                              std::unique_ptr<testkit::ClientFixture>& client) {
    testkit::TestServer::Options o;
    o.demo = true;
    server = std::make_unique<testkit::TestServer>(o);
    if (!server->start()) return server->error();
    client = std::make_unique<testkit::ClientFixture>(*server);
    return registerClientModules(client->dm()).join(QLatin1Char('\n'));
}

}  // namespace apptest
