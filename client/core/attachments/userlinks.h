// UserLinks: each user's own link lists in inisys - file links (kind 1), mail addresses (21) and
// favourite addresses (80) - with one mail address marked as the user's default. Rows belong to the
// login user (iPara1); a rename or a mark never reaches another user's rows.
//
// New rows take their ids from the server's atomic inisys counter. Marking the default clears the
// old mark and sets the new one in one batch, so exactly one row carries it even when the second
// statement fails; a row that is not one of the user's mail addresses changes nothing. Failures are shown
// (attachmentmessages.h) and answered with false.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "dm/userlink.h"

class QWidget;
class ConnectionPool;

class UserLinks {
public:
    enum Kind : int { FileLink = 1, MailAddress = 21, Favourite = 80 };
    // Operations of SaveUserOption below 0.
    static constexpr int Rename = -1;
    static constexpr int MakeDefaultMail = -21;

    using Link = UserLink;

    UserLinks(ConnectionPool& pool, qint64 ownerId, QWidget* parent = nullptr)
        : m_pool(pool), m_owner(ownerId), m_parent(parent) {}

    // Picture of a link in the main image list, -1 for none.
    static int ImageIndex(int kind, bool isDefault);

    // operation >= 0: a new row of that kind (rowId <= 0 takes a new id, stored in rowId);
    // Rename: the caption of the user's row; MakeDefaultMail: the user's default mail address.
    bool SaveUserOption(const QString& caption, const QString& target, bool isDefault, qint64& rowId,
                        int operation);
    // The user's rows of a kind by id; for Favourite the mail addresses first, then the favourites.
    std::optional<QList<Link>> LoadUserOptions(int kind);

private:
    ConnectionPool& m_pool;
    qint64 m_owner;
    QWidget* m_parent;
};
