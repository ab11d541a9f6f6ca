// AttachmentStore: the attachments of records - one inisys row per stored file, tying the file to a
// module (iflag) and a record (iPara2) - and the transfers that go with the rows. The record forms'
// attachment lists (attachmentlist.h) and the user photos build on it.
//
// A row and its file go together: the row id comes from the server's atomic inisys counter (two
// clients attaching at once get two ids and so two stored files); an upload that fails removes the
// row it wrote, and a row is only deleted once its file is gone. The stored name carries the whole
// row id, at least six digits, so no two rows ever share a file.
//
// Errors are shown (attachmentmessages.h) and answered with the routine's failure value.
#pragma once

#include <QList>
#include <QString>
#include <optional>

class ConnectionPool;
class FileTransfer;
class QWidget;

class AttachmentStore {
public:
    struct Row {
        qint64 id = 0;
        QString name;   // sPara1, the name as shown
        QString stamp;  // sPara4, yyyyMM of the upload
        qint64 recordId = 0;
        int moduleCode = 0;
    };
    // The attachment row of user photos.
    static constexpr int UserPhotoModule = 1004;
    // Kind of the contact-photo upload; its row is named "联系人照片.jpg".
    static constexpr int ContactPhotoKind = 101;

    // Rows go through pool, files through files (the file client). userId: the logged-in user, kept
    // as the adder of new rows. showProgress: the progress window during transfers.
    AttachmentStore(ConnectionPool& pool, FileTransfer& files, qint64 userId, QWidget* parent = nullptr,
                    bool showProgress = true)
        : m_pool(pool), m_files(files), m_userId(userId), m_parent(parent), m_showProgress(showProgress) {}

    // Picture index of a file name's extension in the attachment image lists.
    static int FileTypeImageIndex(const QString& fileName);

    // The rows of a record in id order; std::nullopt (message shown) when the query failed.
    std::optional<QList<Row>> LoadAttachmentList(int moduleCode, qint64 recordId);
    // The new row's id, or -1 (message shown).
    qint64 AddAttachmentRecord(const QString& fileName, const QString& stamp, qint64 recordId, int moduleCode,
                               int kind);
    bool DeleteInisysRow(qint64 rowId);
    // Uploads a file as an attachment of the record: stamp + row id (at least six digits), empty on
    // failure, when no row is left behind. Module code 0 or less uploads to "Update\" + the file's
    // name without a row and answers the file id. A failure whose cause the server named (its disk
    // full, its storage failed, a lost connection, an ended session) is shown here, and *told set:
    // the caller's own words for a failed upload would send the user after the wrong cause.
    QString UploadModuleFile(const QString& localPath, qint64 recordId, int moduleCode, int kind,
                             bool* told = nullptr);
    // Downloads a row's file: to target when given, else into a fresh temporary folder under the
    // row's shown name. The local path, or empty on failure or cancel.
    QString Download(const Row& row, const QString& target = QString());
    // Deletes the stored file and then the row: FileTransfer's code (Deleted, NotFound - the row
    // is removed too - or a failure, when the row stays).
    int DeleteAttachment(const Row& row);

private:
    ConnectionPool& m_pool;
    FileTransfer& m_files;
    qint64 m_userId;
    QWidget* m_parent;
    bool m_showProgress;
};
