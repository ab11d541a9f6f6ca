// AttachmentList: the attachment panel of a record form - the list `lvAtt` of the record's
// attachments with its context menu, a hint line and the command buttons - running the attachment
// commands on an AttachmentStore.
//
// Each item is one inisys row: text = shown name; columns 1-3 the stamp, the record id and the
// module code; Qt::UserRole the row id, Qt::UserRole + 1 the file-type picture index, whose picture
// (attachments/filetypepictures.h) the item shows. Commands: 1
// add a file, 101 add a contact photo (at most 40 K), 2 open through the desktop, 3 save as, 4 and
// -4 delete file and row (4 asks first), 5 delete the row only. None runs against a server older
// than build 2008. The file dialogs and the desktop are reached through replaceable functions so
// tests can stand in for the user.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "attachments/attachmentstore.h"

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;
class TdmNormal;
namespace ui {
struct MessageText;
}

class AttachmentList : public QWidget {
    Q_OBJECT
public:
    static constexpr int RequiredServerBuild = 2008;
    // Message id of the upload reminder and its do-not-remind box.
    static constexpr int UploadReminderId = 20001;

    AttachmentList(TdmNormal& dmNormal, qint64 userId, QWidget* parent = nullptr);

    QTreeWidget* lvAtt;
    QMenu* pmAtt;
    QLabel* lbAttHint;
    QPushButton *btnAttAdd, *btnAttOpen, *btnAttSaveAs, *btnAttDelete, *btnAttUnlink;

    // The server's build, read at login.
    void setServerBuild(int build) { m_serverBuild = build; }
    void setRecord(int moduleCode, qint64 recordId);
    // Refills the list; mode -1 hides it while it holds no item. False when the query failed (the
    // list unchanged).
    bool LoadAttachmentList(int mode = 0);
    // Runs a command on the selected item; photoPath gets the chosen file of command 101. True when
    // the command did what it was asked.
    bool AttachmentAction(int command, QString* photoPath = nullptr);

    // The chosen file (empty: cancelled); command is 1 or 101, suggested the name to save as for 3.
    std::function<QString(int command, const QString& suggested)> chooseFile;
    std::function<void(const QUrl&)> openUrl;
    // Asked before every command; false refuses it (the owner shows why). The list itself checks
    // no rights: its form does.
    std::function<bool(int command)> allowCommand;

private:
    bool add(int command, QString* photoPath);
    QTreeWidgetItem* selected(const ui::MessageText& none);
    static AttachmentStore::Row rowOf(const QTreeWidgetItem& item);
    void addItem(const AttachmentStore::Row& row);

    TdmNormal& m_dm;
    AttachmentStore m_store;
    int m_serverBuild = 0;
    int m_moduleCode = 0;
    qint64 m_recordId = 0;
};
