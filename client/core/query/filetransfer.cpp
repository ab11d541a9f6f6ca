#include "query/filetransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include "query/clientcoremessages.h"
#include "query/downloadfolders.h"
#include "query/queryfailure.h"
#include "safefilename.h"
#include "wireclient.h"
#include "wirefile.h"

Q_LOGGING_CATEGORY(lcFileTransfer, "ordix.files", QtWarningMsg)

namespace {

[[noreturn]] void localFailure(const QString& message) {
    throw WireError(WireError::Class::File, message);
}

QVariant valueOf(const WireAnswer& answer) {
    if (answer.kind != WireAnswer::Kind::Value)
        throw WireError::transport(
            QStringLiteral("answer of kind %1 to a file request").arg(int(answer.kind)));
    return answer.value;
}

qint64 integerOf(const QVariant& v, const char* what) {
    if (v.typeId() != QMetaType::LongLong)
        throw WireError::transport(
            QStringLiteral("no %1 in the file service's answer").arg(QLatin1String(what)));
    return v.toLongLong();
}

}  // namespace

FileTransfer::FileTransfer(WireClient& client)
    : m_source([&client] { return std::shared_ptr<WireClient>(&client, [](WireClient*) {}); }) {}

QVariant FileTransfer::call(const QString& function, const QVariantList& args) {
    return valueOf(m_source()->function(function, args, WireService::file()));
}

bool FileTransfer::report(bool show, qint64 done, qint64 total) {
    return !show || !m_progress || m_progress(done, total);
}

void FileTransfer::closeQuietly(WireClient& client, qint64 handle) {
    if (!client.isConnected()) return;  // the server forgets the transfers of a lost connection
    try {
        client.call(WireFile::close(handle));
    } catch (const WireError&) {
    }
}

bool FileTransfer::upload(const QString& localPath, const QString& remotePath, bool showProgress) {
    QFile in(localPath);
    if (!in.open(QIODevice::ReadOnly))
        localFailure(QStringLiteral("cannot read %1: %2").arg(localPath, in.errorString()));
    const qint64 size = in.size();
    const std::shared_ptr<WireClient> client = m_source();
    const qint64 handle = integerOf(
        valueOf(client->call(WireFile::putOpen(remotePath, size))).toMap().value(QStringLiteral("handle")),
        "transfer handle");
    try {
        qint64 done = 0;
        while (done < size) {
            const QByteArray block = in.read(qMin<qint64>(WireService::FileBlockSize, size - done));
            if (block.isEmpty())
                localFailure(
                    QStringLiteral("%1 changed while it was sent: %2").arg(localPath, in.errorString()));
            client->call(WireFile::putBlock(handle, done, block));
            done += block.size();
            if (!report(showProgress, done, size)) {
                closeQuietly(*client, handle);
                return false;
            }
        }
        if (size == 0 && !report(showProgress, 0, 0)) {
            closeQuietly(*client, handle);
            return false;
        }
        client->call(WireFile::putCommit(handle));
        return true;
    } catch (const WireError& e) {
        if (!e.isConnectionLost()) closeQuietly(*client, handle);
        throw;
    }
}

bool FileTransfer::download(const QString& remotePath, const QString& localPath, bool showProgress) {
    const std::shared_ptr<WireClient> client = m_source();
    const QVariantMap opened = valueOf(client->call(WireFile::getOpen(remotePath))).toMap();
    const qint64 handle = integerOf(opened.value(QStringLiteral("handle")), "transfer handle");
    try {
        const qint64 size = integerOf(opened.value(QStringLiteral("size")), "file size");
        QSaveFile out(localPath);
        out.setDirectWriteFallback(false);
        if (!out.open(QIODevice::WriteOnly))
            localFailure(QStringLiteral("cannot write %1: %2").arg(localPath, out.errorString()));
        qint64 done = 0;
        while (done < size) {
            const int length = int(qMin<qint64>(WireService::FileBlockSize, size - done));
            const QVariant block = valueOf(client->call(WireFile::getBlock(handle, done, length)));
            const QByteArray bytes = block.toByteArray();
            if (block.typeId() != QMetaType::QByteArray || bytes.isEmpty() || bytes.size() > length)
                throw WireError::transport(
                    QStringLiteral("a block of %1 bytes at %2 of %3").arg(bytes.size()).arg(done).arg(size));
            if (out.write(bytes) != bytes.size())
                localFailure(QStringLiteral("cannot write %1: %2").arg(localPath, out.errorString()));
            done += bytes.size();
            if (!report(showProgress, done, size)) {
                out.cancelWriting();
                closeQuietly(*client, handle);
                return false;
            }
        }
        if (size == 0 && !report(showProgress, 0, 0)) {
            out.cancelWriting();
            closeQuietly(*client, handle);
            return false;
        }
        closeQuietly(*client, handle);
        if (!out.commit())
            localFailure(QStringLiteral("cannot write %1: %2").arg(localPath, out.errorString()));
        return true;
    } catch (const WireError& e) {
        if (!e.isConnectionLost()) closeQuietly(*client, handle);
        throw;
    }
}

QString FileTransfer::getFileId() {
    const QVariant id = call(QStringLiteral("getfileid"));
    if (id.typeId() != QMetaType::QString || id.toString().size() != 19)
        throw WireError::transport(QStringLiteral("no file id in the file service's answer"));
    return id.toString();
}

QDateTime FileTransfer::getTime() {
    return call(QStringLiteral("gettime")).toDateTime();
}

QString FileTransfer::getFile() {
    return call(QStringLiteral("getfile")).toString();
}

int FileTransfer::deleteFile(const QString& fileId) {
    return int(integerOf(call(QStringLiteral("deletefile"), {fileId}), "result code"));
}

int FileTransfer::deleteFile2(const QString& storedName) {
    return int(integerOf(call(QStringLiteral("deletefile2"), {storedName}), "result code"));
}

QString FileTransfer::idPath(const QString& fileId, const QString& folder) {
    return folder + u'\\' + fileId.left(6) + u'\\' + fileId;
}

QString FileTransfer::storedName(int moduleCode, const QString& stamp, qint64 rowId) {
    // The whole id: cutting it to six digits would let two rows share one stored file.
    return QString::number(moduleCode) + stamp + QStringLiteral("%1").arg(rowId, 6, 10, QLatin1Char('0'));
}

QString FileTransfer::moduleFilePath(int moduleCode, const QString& stamp, qint64 rowId) {
    if (moduleCode <= 0) return QStringLiteral("Update\\") + stamp;
    return QStringLiteral("qdmyfile\\qd") + QString::number(moduleCode) + u'\\' + stamp.left(4) + u'\\' +
           stamp.mid(4, 2) + u'\\' + storedName(moduleCode, stamp, rowId);
}

QString FileTransfer::temporaryTarget(const QString& fileName, QString* error) {
    const QString folder = DownloadFolders::create(DownloadFolders::userParent(), error);
    if (folder.isEmpty()) return {};
    return folder + u'/' + SafeFileName::reduce(fileName);
}

void FileTransfer::failed(const WireError& error) {
    m_lastError = error;
    qCWarning(lcFileTransfer).noquote() << "transfer failed:" << QString::fromUtf8(error.what());
    const ui::MessageText* cause = QueryFailure::causeText(error);
    ui::Dialogs::show(nullptr, cause ? *cause : client::msg::FileTransferFailed);
}

bool FileTransfer::UploadFile(const QString& localPath, QString& fileId) {
    m_lastError.reset();
    m_cancelled = false;
    fileId.clear();
    QString id;
    try {
        id = getFileId();
    } catch (const WireError& e) {
        m_lastError = e;
        ui::Dialogs::show(nullptr, client::msg::FileOperationFailed);
        return false;
    }
    try {
        m_cancelled = !upload(localPath, idPath(id, QStringLiteral("CltFile")));
    } catch (const WireError& e) {
        failed(e);
        return false;
    }
    if (!m_cancelled) fileId = id;
    return !m_cancelled;
}

bool FileTransfer::fetchTo(const QString& remotePath, const QString& fileName, bool fullPath,
                           bool showProgress, QString& localPath) {
    m_lastError.reset();
    m_cancelled = false;
    localPath.clear();
    QString target = fileName;
    if (!fullPath) {
        QString why;
        target = temporaryTarget(fileName, &why);
        if (target.isEmpty()) {
            failed(WireError(WireError::Class::File, QStringLiteral("no temporary folder: ") + why));
            return false;
        }
    }
    const auto dropFolder = [&] {
        if (!fullPath) QDir(QFileInfo(target).absolutePath()).removeRecursively();
    };
    try {
        m_cancelled = !download(remotePath, target, showProgress);
    } catch (const WireError& e) {
        dropFolder();
        failed(e);
        return false;
    }
    if (m_cancelled) {
        dropFolder();
        return false;
    }
    localPath = target;
    return true;
}

bool FileTransfer::DownloadFile(const QString& fileId, const QString& fileName, bool fullPath,
                                bool showProgress, QString& localPath) {
    return fetchTo(idPath(fileId, QStringLiteral("cltFile")), fileName, fullPath, showProgress, localPath);
}

bool FileTransfer::DownloadModuleFile(const QString& stamp, const QString& fileName, bool fullPath,
                                      bool showProgress, qint64 rowId, int moduleCode, QString& localPath) {
    return fetchTo(moduleFilePath(moduleCode, stamp, rowId), fileName, fullPath, showProgress, localPath);
}

int FileTransfer::deleted(const std::function<int()>& call) {
    m_lastError.reset();
    m_cancelled = false;
    try {
        return call();
    } catch (const WireError& e) {
        m_lastError = e;
        ui::Dialogs::show(nullptr, client::msg::FileOperationFailed);
        return CallFailed;
    }
}

int FileTransfer::DeleteUploadedFile(const QString& fileId) {
    return deleted([&] { return deleteFile(fileId); });
}

int FileTransfer::DeleteModuleFile(const QString& storedName) {
    return deleted([&] { return deleteFile2(storedName); });
}
