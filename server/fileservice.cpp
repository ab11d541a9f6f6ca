#include "fileservice.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "accountfunctions.h"
#include "filestore.h"
#include "useraccounts.h"
#include "wirefile.h"

namespace {

qint64 integer(const QVariantList& args, int i, const char* what) {
    const int type = args.value(i).typeId();
    if (type == QMetaType::LongLong || type == QMetaType::Int) return args.at(i).toLongLong();
    throw WireError(WireError::Class::BadRequest,
                    QStringLiteral("argument %1 must be %2").arg(i + 1).arg(QLatin1String(what)));
}

QString text(const QVariantList& args, int i, const char* what) {
    if (i >= args.size() || args.at(i).typeId() != QMetaType::QString)
        throw WireError(WireError::Class::BadRequest,
                        QStringLiteral("argument %1 must be %2").arg(i + 1).arg(QLatin1String(what)));
    return args.at(i).toString();
}

FileStore& storeOf(FunctionContext& ctx) {
    if (!ctx.files)
        throw WireError(WireError::Class::BadRequest, QStringLiteral("the file service is not running"));
    return *ctx.files;
}

// The first argument as text; empty when none was given.
QString firstArgument(const QVariantList& args) {
    return args.isEmpty() || !args.first().isValid() ? QString() : args.first().toString();
}

bool digitsOnly(QStringView s) {
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return !s.isEmpty();
}

QString asciiLower(QString s) {
    for (QChar& c : s)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return s;
}

// Links are left out, to files as to folders: what they point at may be outside the service's
// folders, and nothing there is listed or measured.
void listInto(const QString& folder, const QString& prefix, QString& out) {
    const QDir dir(folder);
    const QDir::Filters hiddenToo = QDir::Hidden | QDir::System;
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::NoSymLinks | hiddenToo, QDir::Unsorted))
        out += asciiLower(prefix + f.fileName()) + u'=' + QString::number(qMax<qint64>(0, f.size())) +
               QStringLiteral("\r\n");
    for (const QFileInfo& d :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | hiddenToo, QDir::Unsorted))
        listInto(d.filePath(), prefix + d.fileName() + u'\\', out);
}

// The folders every client downloads from: what is put there reaches every computer of the office.
bool sharedWithEveryClient(const QString& relative) {
    const QString top = relative.section(u'/', 0, 0);
    return top.compare(u"Client", Qt::CaseInsensitive) == 0 ||
           top.compare(u"Update", Qt::CaseInsensitive) == 0;
}

const char* const NoUploadRight =
    "您没有[用户授权]模块的权限，不能向服务端的客户端及升级文件夹上传文件，操作未完成！";

template <typename Fn>
WireAnswer answering(quint32 id, Fn fn) {
    try {
        return WireAnswer::ofValue(id, fn());
    } catch (const WireError& e) {
        return WireAnswer::error(id, e);
    }
}

}  // namespace

WireAnswer FileService::handle(const WireRequest& r) {
    return answering(r.id, [&]() -> QVariant {
        const QString op = r.name.toLower();
        if (op == WireFile::PutOpen) {
            const SafePath::Resolved target = m_store.resolve(text(r.args, 0, "a path"));
            if (sharedWithEveryClient(target.relative) && !(m_administers && m_administers()))
                throw WireError(WireError::Class::Refused, QString::fromUtf8(NoUploadRight));
            return QVariantMap{
                {QStringLiteral("handle"), m_store.putOpen(m_connection, text(r.args, 0, "a path"),
                                                           integer(r.args, 1, "a size"), m_user)}};
        }
        if (op == WireFile::PutBlock) {
            if (r.args.value(2).typeId() != QMetaType::QByteArray)
                throw WireError(WireError::Class::BadRequest, QStringLiteral("argument 3 must be bytes"));
            return m_store.putBlock(m_connection, integer(r.args, 0, "a handle"),
                                    integer(r.args, 1, "an offset"), r.args.at(2).toByteArray());
        }
        if (op == WireFile::PutCommit) return m_store.putCommit(m_connection, integer(r.args, 0, "a handle"));
        if (op == WireFile::GetOpen) {
            const auto [handle, size] = m_store.getOpen(m_connection, text(r.args, 0, "a path"));
            return QVariantMap{{QStringLiteral("handle"), handle}, {QStringLiteral("size"), size}};
        }
        if (op == WireFile::GetBlock)
            return m_store.getBlock(m_connection, integer(r.args, 0, "a handle"),
                                    integer(r.args, 1, "an offset"), integer(r.args, 2, "a length"));
        if (op == WireFile::Close) {
            m_store.close(m_connection, integer(r.args, 0, "a handle"));
            return true;
        }
        throw WireError(WireError::Class::BadRequest,
                        QStringLiteral("unknown file operation \"%1\"").arg(r.name));
    });
}

QString FileService::ListFiles(const QString& folder) {
    QString out;
    listInto(folder, QString(), out);
    return out;
}

WireAnswer FileService::getFileId(FunctionContext& ctx, const QVariantList&) {
    return answering(ctx.requestId, [&] { return storeOf(ctx).newFileId(); });
}

WireAnswer FileService::getTime(FunctionContext& ctx, const QVariantList&) {
    return WireAnswer::ofValue(ctx.requestId, QDateTime::currentDateTime());
}

WireAnswer FileService::getFile(FunctionContext& ctx, const QVariantList&) {
    return answering(ctx.requestId, [&] {
        return ListFiles(SafePath::folder(storeOf(ctx).dataFolder(), QStringLiteral("Client")));
    });
}

WireAnswer FileService::deleteFile(FunctionContext& ctx, const QVariantList& args) {
    return answering(ctx.requestId, [&]() -> QVariant {
        const QString id = firstArgument(args);
        if (id.isEmpty()) return 1;
        if (!digitsOnly(id) || id.size() != 19)
            throw WireError(WireError::Class::Refused, QStringLiteral("\"%1\" is not a file id").arg(id));
        return storeOf(ctx).deleteFile(FileStore::idPath(id));
    });
}

WireAnswer FileService::deleteFile2(FunctionContext& ctx, const QVariantList& args) {
    return answering(ctx.requestId, [&]() -> QVariant {
        const QString name = firstArgument(args);
        if (name.isEmpty()) return 1;
        if (name.size() <= 10 || !digitsOnly(QStringView(name).left(10)) || !SafePath::isSafeName(name))
            throw WireError(WireError::Class::Refused,
                            QStringLiteral("\"%1\" is not a stored file name").arg(name));
        return storeOf(ctx).deleteFile(QStringLiteral("qdmyfile\\qd") + name.left(4) + u'\\' +
                                       name.mid(4, 4) + u'\\' + name.mid(8, 2) + u'\\' + name);
    });
}

WireAnswer FileService::uploads(FunctionContext& ctx, const QVariantList&) {
    return answering(ctx.requestId, [&]() -> QVariant {
        if (!ctx.session || !ctx.accounts.administers(*ctx.session, {AccountFunctions::UserAdminModule}))
            throw WireError(WireError::Class::Refused,
                            QString::fromUtf8("您没有[用户授权]模块的权限，不能查看正在上传的文件！"));
        FileStore& store = storeOf(ctx);
        store.endIdle();
        QVariantList list;
        for (const FileStore::Upload& u : store.uploads())
            list.append(QVariantMap{{QStringLiteral("user"), u.user},
                                    {QStringLiteral("path"), u.path},
                                    {QStringLiteral("size"), u.size},
                                    {QStringLiteral("received"), u.done},
                                    {QStringLiteral("idleSeconds"), u.idleMs / 1000}});
        return list;
    });
}
