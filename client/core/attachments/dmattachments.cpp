// The connection data module's attachment and link members, for the login user (LoginUserId),
// defined beside the classes they forward to.
#include "attachments/attachmentlist.h"
#include "attachments/attachmentstore.h"
#include "attachments/userlinks.h"
#include "dm/tdmnormal.h"

bool TdmNormal::LoadAttachmentList(AttachmentList& list, int moduleCode, qint64 recordId) {
    list.setRecord(moduleCode, recordId);
    return list.LoadAttachmentList();
}

bool TdmNormal::AttachmentAction(AttachmentList& list, int command) {
    return list.AttachmentAction(command);
}

QString TdmNormal::UploadModuleFile(const QString& localPath, qint64 recordId, int moduleCode, int kind,
                                    bool* told) {
    return AttachmentStore(m_pool, cltFile, LoginUserId)
        .UploadModuleFile(localPath, recordId, moduleCode, kind, told);
}

qint64 TdmNormal::AddAttachmentRecord(const QString& fileName, const QString& stamp, qint64 recordId,
                                      int moduleCode, int kind) {
    return AttachmentStore(m_pool, cltFile, LoginUserId)
        .AddAttachmentRecord(fileName, stamp, recordId, moduleCode, kind);
}

bool TdmNormal::DeleteInisysRow(qint64 rowId) {
    return AttachmentStore(m_pool, cltFile, LoginUserId).DeleteInisysRow(rowId);
}

int TdmNormal::FileTypeImageIndex(const QString& fileName) {
    return AttachmentStore::FileTypeImageIndex(fileName);
}

bool TdmNormal::SaveUserOption(const QString& caption, const QString& target, bool isDefault, qint64& rowId,
                               int operation) {
    return UserLinks(m_pool, LoginUserId).SaveUserOption(caption, target, isDefault, rowId, operation);
}

std::optional<QList<UserLink>> TdmNormal::LoadUserOptions(int kind) {
    return UserLinks(m_pool, LoginUserId).LoadUserOptions(kind);
}
