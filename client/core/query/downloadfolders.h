// The folders that downloads for opening land in, and their clean-up.
//
// Each download gets a fresh folder of its own under one parent per user, "ordixdesk-<uid>" in the
// system's temporary folder. The parent is made private (0700) and must be a real folder owned by
// the user: a link or a folder of someone else's at that name is refused, so another account on the
// machine can neither read the files nor redirect them. Nothing removes a download while the client
// runs (another program opens it afterwards); at the next start the folders older than KeepSeconds
// go. A folder's age is that of the newest of the folder itself and the entries directly in it, so a
// file saved again in place keeps its folder. The clean-up never follows a link and never touches
// anything outside the parent.
#pragma once

#include <QDateTime>
#include <QString>

class DownloadFolders {
public:
    static constexpr qint64 KeepSeconds = 24 * 60 * 60;

    // <temp>/ordixdesk-<uid>; it may not exist yet.
    static QString userParent();

    // A new empty folder under parent, which is made when missing. Empty, with *error set, when the
    // parent is not a folder of this user's or no folder can be made in it.
    static QString create(const QString& parent, QString* error = nullptr);

    // Removes the folders directly under parent whose time is before cutoff, with all they hold;
    // other entries stay. Nothing happens when parent is not a folder of this user's. The number of
    // folders removed.
    static int sweep(const QString& parent, const QDateTime& cutoff);

    // The start's clean-up: sweep(userParent(), now - KeepSeconds).
    static int sweepOld();
};
