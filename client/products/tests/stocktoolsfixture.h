// The setting of the stock-tool tests: a test-kit server with three warehouses of the product table
// and the test's own rows (products, stock vouchers and their lines written straight into the
// tables), a client whose clock stands at 2026-12-14 10:00, logged in as group 1, the products
// library's windows registered and modal windows run by the test instead of blocking.
#pragma once

#include <QDialog>
#include <QTest>
#include <functional>
#include <memory>

#include "clientfixture.h"
#include "dialogs.h"
#include "dm/tdm.h"
#include "jetdate.h"
#include "products.h"
#include "registry/moduledispatcher.h"
#include "registry/windowregistry.h"
#include "testserver.h"

namespace stocktools {

inline const QDateTime Now(QDate(2026, 12, 14), QTime(10, 0));

inline QString id(const ui::MessageText& m) {
    return QString::fromLatin1(m.id);
}
// A day number as SQL text.
inline QString day(QDate date) {
    return QString::number(jetdate::fromDate(date), 'f', 0);
}
// A rights string of 41 characters with "1" at the given 1-based positions.
inline QString rightsWith(std::initializer_list<int> positions) {
    QString r(41, u'0');
    for (int p : positions) r[p - 1] = u'1';
    return r;
}

inline QStringList warehouses() {
    return {QStringLiteral(
                "INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, sSortName) VALUES "
                "(901, 7003, '总仓库', '000101', '总仓库'), (902, 7003, '门市仓库', '000102', '门市仓库'), "
                "(903, 7003, '备件仓库', '000103', '备件仓库')"),
            // Group 1 sees every warehouse.
            QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iReserve2, sPara1) "
                           "VALUES (9701, 7003, 1, 0, '')")};
}

struct Setup {
    explicit Setup(const QStringList& rows) {
        testkit::TestServer::Options o;
        o.fixtureSql = warehouses() + rows;
        server = std::make_unique<testkit::TestServer>(o);
        if (!server->start()) return;
        client = std::make_unique<testkit::ClientFixture>(*server);
        TDM& d = dm();
        d.setClock([] { return Now; });
        d.CurrentUser.userGroupNo = 1;
        grantProducts(rightsWith({10, 11, 12}));
        products::registerWindows(d.windows());
        d.dispatcher().runModal = [this](QDialog& dialog) {
            if (onModal) onModal(dialog);
        };
    }
    bool started() const { return client != nullptr; }
    TDM& dm() { return client->dm(); }
    Dataset sql(const QString& statement) const { return server->sql(statement); }
    QVariant scalar(const QString& statement) const { return server->sql(statement).value(0, 0); }

    // The rights of the product table and of the two voucher modules.
    void grantProducts(const QString& rights) {
        dm().ModuleTreeCodes = {7003, 6071, 6072};
        dm().ModuleRightsList = {rights, rightsWith({10}), rightsWith({10})};
    }

    std::unique_ptr<testkit::TestServer> server;
    std::unique_ptr<testkit::ClientFixture> client;
    // What a modal tool window does while "shown"; nothing by default.
    std::function<void(QDialog&)> onModal;
};

}  // namespace stocktools
