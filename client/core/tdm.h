// TDM (DM): the client's shared data module, made right after the connection data module and living
// as long. Its services (login context, module catalogue and dispatcher, rights, per-user settings)
// build on what is here: its own eleven query objects, bound to the connection data module's pool,
// and the lists of open modules and module rights. Making it sends nothing to the server.
#pragma once

#include <QStringList>
#include <array>
#include <memory>

#include "tmyclientquery.h"

class QWidget;
class TdmNormal;

class TDM {
public:
    static constexpr int QueryCount = 11;

    explicit TDM(TdmNormal& dmNormal);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    TdmNormal& dmNormal() const { return m_dmNormal; }

    // The first (1) to eleventh (11) query object.
    TMyClientQuery& query(int number) const { return *m_queries.at(size_t(number - 1)); }

    // Module code of each open module tab, and rights string of each node of the module tree.
    QStringList OpenModuleList;
    QStringList ModuleRightsList;

    // ---- The login (tfmmylogin.h) and the change of the own password (tfmtoolmoduserpasswo.h) ----
    // True from a successful login to the end of the run.
    bool LoggedIn = false;
    // The server's build from the version row; 0 until the login reads it.
    int ServerBuild = 0;
    // The client versions the server admits, times 100 (0 = no limit), and the label of the upgrade
    // package the main window names.
    int MinClientVersion = 0;
    int MaxClientVersion = 0;
    QString UpgradePackageName;

    // Runs the login window modally (mode -1: the main window's first showing); true when a user
    // logged in.
    bool ShowLoginDialog(int mode = -1, QWidget* parent = nullptr);
    // The logged-in user's own password, in its dialog.
    void ShowChangePassword(QWidget* parent = nullptr);
    // Whether the text is the administrator's password; false also when the server cannot say.
    bool CheckAdminPassword(const QString& password);
    // Whether any product is recorded; a failed query says so in a message and gives false.
    bool HasProducts(QWidget* parent = nullptr);

private:
    TdmNormal& m_dmNormal;
    std::array<std::unique_ptr<TMyClientQuery>, QueryCount> m_queries;
};
