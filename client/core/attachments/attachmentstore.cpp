#include "attachments/attachmentstore.h"

#include <QFileInfo>
#include <QPointer>

#include "attachments/attachmentmessages.h"
#include "dialogs/tfrmprocess.h"
#include "query/clientcoremessages.h"
#include "query/filetransfer.h"
#include "query/queryfailure.h"
#include "query/recordids.h"
#include "query/tclientquery.h"

namespace {

// The progress window, shown while it lives and routed to the file client's progress.
class ProgressWindow {
public:
    ProgressWindow(FileTransfer& files, QWidget* parent, bool show) : m_files(files) {
        if (!show) return;
        m_window = new client::TfrmProcess(parent);
        m_window->show();
        QPointer<client::TfrmProcess> window = m_window;
        m_files.setProgress([window](qint64 done, qint64 total) {
            if (window) window->FileClientProgress(total > 0 ? int(done * 100 / total) : 100);
            return true;
        });
    }
    ~ProgressWindow() {
        m_files.setProgress({});
        if (m_window) m_window->close();
    }

private:
    FileTransfer& m_files;
    QPointer<client::TfrmProcess> m_window;
};

}  // namespace

int AttachmentStore::FileTypeImageIndex(const QString& fileName) {
    // The office formats saved since the old ones (docx, xlsx, pptx) are what users attach most.
    static const struct {
        const char* ext;
        int index;
    } table[] = {{"doc", 0},  {"rtf", 0}, {"docx", 0}, {"xls", 1},  {"xlsx", 1}, {"ppt", 2},
                 {"pptx", 2}, {"txt", 3}, {"htm", 4},  {"html", 4}, {"avi", 5},  {"mp3", 5},
                 {"mpg", 5},  {"rm", 5},  {"rmvb", 5}, {"wav", 5},  {"exe", 6},  {"zip", 7},
                 {"rar", 7},  {"jpg", 8}, {"jpeg", 8}, {"bmp", 8},  {"gif", 8},  {"png", 8}};
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0) return 9;
    const QString ext = fileName.mid(dot + 1).toLower();
    for (const auto& e : table)
        if (ext == QLatin1String(e.ext)) return e.index;
    return 9;
}

std::optional<QList<AttachmentStore::Row>> AttachmentStore::LoadAttachmentList(int moduleCode,
                                                                               qint64 recordId) {
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral(
        "SELECT iID,sPara1,sPara4,iPara2,iflag FROM inisys WHERE iflag=:aiflag AND iPara2=:aiPara2 ORDER BY "
        "iID");
    q.param(u"aiflag") = moduleCode;
    q.param(u"aiPara2") = recordId;
    if (!q.tryOpen(client::msg::AttachmentListFailed, m_parent)) return std::nullopt;
    QList<Row> rows;
    for (; !q.Eof(); q.Next())
        rows << Row{q.field(u"iID").asInteger(), q.field(u"sPara1").asString(), q.field(u"sPara4").asString(),
                    q.field(u"iPara2").asInteger(), int(q.field(u"iflag").asInteger())};
    return rows;
}

qint64 AttachmentStore::AddAttachmentRecord(const QString& fileName, const QString& stamp, qint64 recordId,
                                            int moduleCode, int kind) {
    qint64 id = -1;
    if (!QueryFailure::guard([&] { id = RecordIds(m_pool).NextInisysId(); }, &client::msg::InisysIdFailed,
                             m_parent))
        return -1;
    if (id <= 0) {
        ui::Dialogs::show(m_parent, client::msg::InisysIdFailed);
        return -1;
    }
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral(
        "INSERT INTO inisys (iID,iPara1,iPara2,iPara3,sPara1,sPara2,sPara3,sPara4,sMemo,iflag) VALUES "
        "(:aiID,:aiPara1,:aiPara2,:aiPara3,:asPara1,'','',:asPara4,'',:aiflag)");
    q.param(u"aiID") = id;
    q.param(u"aiPara1") = m_userId;
    q.param(u"aiPara2") = recordId;
    q.param(u"aiPara3") = kind;
    q.param(u"asPara1") = fileName;
    q.param(u"asPara4") = stamp;
    q.param(u"aiflag") = moduleCode;
    return q.tryExecSQL(client::msg::AttachmentRowFailed, m_parent) ? id : -1;
}

bool AttachmentStore::DeleteInisysRow(qint64 rowId) {
    TClientQuery q(m_pool);
    q.SQL = QStringLiteral("DELETE FROM inisys WHERE iID=:aiID");
    q.param(u"aiID") = rowId;
    return q.tryExecSQL(client::msg::AttachmentRowDeleteFailed, m_parent);
}

QString AttachmentStore::UploadModuleFile(const QString& localPath, qint64 recordId, int moduleCode, int kind,
                                          bool* told) {
    if (told) *told = false;
    const auto tellCause = [&](const WireError& e) {
        if (!QueryFailure::causeText(e)) return;
        QueryFailure::show(e, nullptr, m_parent);
        if (told) *told = true;
    };
    FileTransfer& files = m_files;
    ProgressWindow progress(files, m_parent, m_showProgress);
    QString fileId;
    try {
        fileId = files.getFileId();
    } catch (const WireError& e) {
        QueryFailure::show(e, &client::msg::FileOperationFailed, m_parent);
        return {};
    }
    const QString fileName = QFileInfo(localPath).fileName();
    if (moduleCode <= 0) {
        try {
            return files.upload(localPath, FileTransfer::moduleFilePath(moduleCode, fileName, 0),
                                m_showProgress)
                       ? fileId
                       : QString();
        } catch (const WireError& e) {
            tellCause(e);
            return {};
        }
    }
    const QString stamp = fileId.left(6);
    const qint64 rowId =
        AddAttachmentRecord(kind == ContactPhotoKind ? QString::fromUtf8("联系人照片.jpg") : fileName, stamp,
                            recordId, moduleCode, kind);
    // The row's failure is told already, in the server's words where it refused the row's id.
    if (rowId <= 0) {
        if (told) *told = true;
        return {};
    }
    bool sent = false;
    try {
        sent =
            files.upload(localPath, FileTransfer::moduleFilePath(moduleCode, stamp, rowId), m_showProgress);
    } catch (const WireError& e) {
        tellCause(e);
        sent = false;
    }
    if (!sent) {
        // A row without its file would list an attachment nobody can open.
        DeleteInisysRow(rowId);
        return {};
    }
    return stamp + QStringLiteral("%1").arg(rowId, 6, 10, QLatin1Char('0'));
}

QString AttachmentStore::Download(const Row& row, const QString& target) {
    ProgressWindow progress(m_files, m_parent, m_showProgress);
    QString local;
    const bool full = !target.isEmpty();
    if (!m_files.DownloadModuleFile(row.stamp, full ? target : row.name, full, m_showProgress, row.id,
                                    row.moduleCode, local))
        return {};
    return local;
}

int AttachmentStore::DeleteAttachment(const Row& row) {
    const int result = m_files.DeleteModuleFile(FileTransfer::storedName(row.moduleCode, row.stamp, row.id));
    if (result != FileTransfer::Deleted && result != FileTransfer::NotFound) return result;
    if (!DeleteInisysRow(row.id)) return FileTransfer::CallFailed;
    return result;
}
