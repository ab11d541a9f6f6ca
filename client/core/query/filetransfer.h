// The client's file transfer over the file service "RAVUDO_KBM_File": the file client `cltFile` of
// TdmNormal. TdmNormal.UploadFile, DownloadFile, DownloadModuleFile, DeleteUploadedFile and
// DeleteModuleFile forward here.
//
// It works on a WireClient it is given, or on one a source lends it for each transfer or call (the
// pool of TdmNormal): a transfer is bound to the connection that opened it, so all of its blocks
// travel on one connection.
//
// Files move in blocks of WireService::FileBlockSize bytes (wirefile.h). After each block the
// progress callback hears the bytes moved and the file's size; it may cancel. Nothing partial is
// ever kept: an upload that fails or is cancelled leaves no file on the server, a download leaves
// no file on the disk, and the file that was there before stays as it was. A download replaces
// its target only when all its bytes are in (overwrite allowed).
//
// Remote paths are the service's, as clients build them: files by id "CltFile\<yyyyMM>\<id>" (the id
// from "getfileid": 19 digits, its first six the year and month), stored files
// "qdmyfile\qd<module>\<yyyy>\<MM>\<module><yyyyMM><row id, 6 digits>", update files "Update\<name>".
// A download not given a full path goes into a fresh folder of its own (DownloadFolders), under the
// file's base name only, so a name that came from a record can never point elsewhere.
//
// The transfer calls (upload(), download() and the functions) throw WireError. The routines with
// the names TdmNormal gives them never throw: they show their message, keep the failure in
// lastError() and answer with their own failure value. A failed delete call is CallFailed, never
// the code of a deleted file.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "wireerror.h"

class WireClient;

class FileTransfer {
public:
    // Bytes moved so far and the file's size; false cancels the transfer.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // The file service's delete answers, and the client's own for a call that failed.
    enum DeleteResult : int { Deleted = 0, NoArgument = 1, NotFound = 2, DeleteFailed = 3, CallFailed = -1 };

    // Lends a connection; the connection goes back when the last copy of the pointer ends.
    using ConnectionSource = std::function<std::shared_ptr<WireClient>()>;

    explicit FileTransfer(WireClient& client);
    explicit FileTransfer(ConnectionSource source) : m_source(std::move(source)) {}

    // The progress window's FileClientProgress while it is shown; empty for none.
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // False when cancelled. Throw WireError for every failure (a local file that cannot be read or
    // written is of class File).
    bool upload(const QString& localPath, const QString& remotePath, bool showProgress = true);
    bool download(const QString& remotePath, const QString& localPath, bool showProgress = true);

    // The service's functions; throw WireError.
    QString getFileId();
    QDateTime getTime();
    QString getFile();
    int deleteFile(const QString& fileId);
    int deleteFile2(const QString& storedName);

    // "CltFile\" + the id's first six characters + "\" + the id.
    static QString idPath(const QString& fileId, const QString& folder = QStringLiteral("CltFile"));
    // module + stamp + the row id, padded with zeros to at least six digits.
    static QString storedName(int moduleCode, const QString& stamp, qint64 rowId);
    // Where a stored file lives; a module code of 0 or less names "Update\" + stamp.
    static QString moduleFilePath(int moduleCode, const QString& stamp, qint64 rowId);
    // A path for fileName in a fresh download folder; empty (error set) when none can be made.
    static QString temporaryTarget(const QString& fileName, QString* error = nullptr);

    // The routines of TdmNormal. Each returns false (or CallFailed) on failure or cancel, having
    // shown the failure; a cancel shows nothing.
    bool UploadFile(const QString& localPath, QString& fileId);
    bool DownloadFile(const QString& fileId, const QString& fileName, bool fullPath, bool showProgress,
                      QString& localPath);
    bool DownloadModuleFile(const QString& stamp, const QString& fileName, bool fullPath, bool showProgress,
                            qint64 rowId, int moduleCode, QString& localPath);
    int DeleteUploadedFile(const QString& fileId);
    int DeleteModuleFile(const QString& storedName);

    // The failure of the last routine; nothing after a success or a cancel.
    const std::optional<WireError>& lastError() const { return m_lastError; }
    bool lastCancelled() const { return m_cancelled; }

private:
    bool report(bool show, qint64 done, qint64 total);
    static void closeQuietly(WireClient& client, qint64 handle);
    QVariant call(const QString& function, const QVariantList& args = {});
    bool fetchTo(const QString& remotePath, const QString& fileName, bool fullPath, bool showProgress,
                 QString& localPath);
    void failed(const WireError& error);
    int deleted(const std::function<int()>& call);

    ConnectionSource m_source;
    Progress m_progress;
    std::optional<WireError> m_lastError;
    bool m_cancelled = false;
};
