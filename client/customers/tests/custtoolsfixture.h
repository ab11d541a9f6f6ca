// The setting of the customer-tool tests: a test-kit server with the login users of the client
// fixture (admin; zhang, Li and the disabled wang of group 5 "销售部", zhang its "销售主管") and the
// test's own rows, a client whose clock stands at 2026-12-14 10:00, the customer windows registered
// and modal windows run by the test instead of blocking.
#pragma once

#include <QDialog>
#include <QTest>
#include <functional>
#include <memory>

#include "clientfixture.h"
#include "customers.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "jetdate.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "testregistry.h"
#include "testserver.h"

namespace custtools {

inline const QDateTime Now(QDate(2026, 12, 14), QTime(10, 0));
inline const QString AllRights = QString(41, u'1');

inline QString id(const ui::MessageText& m) {
    return QString::fromLatin1(m.id);
}
inline QString rightsBox() {
    return QString::number(TdmNormal::RightsHintId);
}
// A day number as SQL text.
inline QString day(QDate date) {
    return QString::number(jetdate::fromDate(date), 'f', 0);
}
// All rights but the one position (1-based).
inline QString rightsWithout(int position) {
    QString r = AllRights;
    r[position - 1] = u'0';
    return r;
}

struct Setup {
    explicit Setup(const QStringList& rows) {
        testkit::TestServer::Options o = testkit::ClientFixture::usersServerOptions();
        o.fixtureSql += rows;
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& d = dm();
        d.setClock([] { return Now; });
        login(1, QStringLiteral("admin"), 1);
        customers::registerWindows(d.windows());
        d.dispatcher().runModal = [this](QDialog& dialog) {
            if (onModal) onModal(dialog);
        };
    }
    bool started() const { return client != nullptr; }
    TDM& dm() { return client->dm(); }
    QVariant scalar(const QString& sql) const { return server->sql(sql).value(0, 0); }

    void login(int userId, const QString& name, int group, const QString& title = QString()) {
        TDM& d = dm();
        d.CurrentUserId = userId;
        d.CurrentUserName = name;
        d.CurrentUser.userId = userId;
        d.CurrentUser.userName = name;
        d.CurrentUser.userGroupNo = group;
        d.CurrentUser.title = title;
    }
    // The module tree of the user: the codes and one rights string for each.
    void grant(const QList<int>& codes, const QString& rights = AllRights) {
        dm().ModuleTreeCodes = codes;
        dm().ModuleRightsList.clear();
        for (qsizetype i = 0; i < codes.size(); ++i) dm().ModuleRightsList << rights;
    }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    // What a modal tool window does while "shown"; nothing by default.
    std::function<void(QDialog&)> onModal;
};

}  // namespace custtools
