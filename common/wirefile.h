// The block transfer of the file service: the operations a File request names, their arguments and
// their answers, and the bounds both sides keep.
//
// A file moves in blocks of at most WireService::FileBlockSize bytes through a transfer the server
// opens for one connection:
//
//   PutOpen   [path, size]            -> {"handle": n}         an upload of exactly size bytes
//   PutBlock  [handle, offset, bytes] -> bytes stored so far   offset = bytes stored so far
//   PutCommit [handle]                -> the file's size       the file replaces any old one
//   GetOpen   [path]                  -> {"handle": n, "size": bytes}
//   GetBlock  [handle, offset, length]-> bytes (fewer only at the end of the file)
//   Close     [handle]                -> true                  an upload not committed is discarded
//
// Paths are relative to the service's folders, as clients have always written them ("CltFile\2026
// 05\..." with backslashes; "#" redirects to the File folder). An upload is written aside and takes the
// path's place only at PutCommit, so an upload that is cancelled, fails or loses its connection
// leaves nothing behind and an older file of that name untouched. A handle belongs to the connection
// that opened it; the server forgets it when that connection closes or the transfer idles for
// IdleSeconds. Sizes are bounded: blocks by FileBlockSize, files by MaxFileSize.
#pragma once

#include <QString>
#include <QVariant>

#include "wirerequest.h"

struct WireFile {
    static inline const QString PutOpen = QStringLiteral("putopen");
    static inline const QString PutBlock = QStringLiteral("putblock");
    static inline const QString PutCommit = QStringLiteral("putcommit");
    static inline const QString GetOpen = QStringLiteral("getopen");
    static inline const QString GetBlock = QStringLiteral("getblock");
    static inline const QString Close = QStringLiteral("close");

    static constexpr qint64 MaxFileSize = qint64(2) << 30;
    static constexpr int IdleSeconds = 60;
    // Transfers one connection may hold open at once.
    static constexpr int MaxOpenPerConnection = 8;

    static WireRequest putOpen(const QString& path, qint64 size) {
        return WireRequest::file(PutOpen, {path, size});
    }
    static WireRequest putBlock(qint64 handle, qint64 offset, const QByteArray& bytes) {
        return WireRequest::file(PutBlock, {handle, offset, bytes});
    }
    static WireRequest putCommit(qint64 handle) { return WireRequest::file(PutCommit, {handle}); }
    static WireRequest getOpen(const QString& path) { return WireRequest::file(GetOpen, {path}); }
    static WireRequest getBlock(qint64 handle, qint64 offset, int length) {
        return WireRequest::file(GetBlock, {handle, offset, length});
    }
    static WireRequest close(qint64 handle) { return WireRequest::file(Close, {handle}); }
};
