// The file service "RAVUDO_KBM_File": the block transfers of one connection's File requests, and
// the service's functions of the server's function table ("getfileid", "gettime", "getfile",
// "deletefile", "deletefile2"). Runs on a request worker thread over the server's FileStore.
//
// The functions answer as clients have always read them: "getfileid" a 19-digit id as text,
// "gettime" the server's date-time, "getfile" the listing of the Client folder, the two deletes 0
// deleted, 1 no argument, 2 no such file, 3 the delete failed. The deletes take the shapes clients
// build: "deletefile" a file id of 19 digits (the file "CltFile\<yyyyMM>\<id>"), "deletefile2" a stored
// name of module (4 digits), year, month and the rest (the file "qdmyfile\qd<module>\<yyyy>\<MM>\<name>");
// anything else could only name a file the service does not own, and is refused.
//
// The Client and Update folders hold what every client downloads (the installers, the update): only
// a session holding the user administration uploads into them; any other is refused, naming the
// right, and nothing is written.
//
// "uploads" answers the uploads in progress to a session holding the user administration (any
// other is refused, naming the right): a list of maps {user, path, size, received, idleSeconds}.
#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

#include "serverfunctions.h"
#include "wireanswer.h"
#include "wirerequest.h"

class FileStore;

class FileService {
public:
    // administers: whether the request's session holds the user administration (asked only for an
    // upload into the folders every client downloads from).
    // user: the session's user, named with his uploads.
    FileService(FileStore& store, quint64 connection, std::function<bool()> administers = {},
                QString user = {})
        : m_store(store),
          m_connection(connection),
          m_administers(std::move(administers)),
          m_user(std::move(user)) {}

    // A request of kind File.
    WireAnswer handle(const WireRequest& request);

    // The "getfile" listing of folder: per folder first its files (hidden ones too), then its
    // subfolders; each file "relative\path=size" with ASCII letters lower-cased, followed by CR LF.
    static QString ListFiles(const QString& folder);

    static WireAnswer getFileId(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer getTime(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer getFile(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer deleteFile(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer deleteFile2(FunctionContext& ctx, const QVariantList& args);
    static WireAnswer uploads(FunctionContext& ctx, const QVariantList& args);

private:
    FileStore& m_store;
    quint64 m_connection;
    std::function<bool()> m_administers;
    QString m_user;
};
