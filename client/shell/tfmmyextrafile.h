// TFmmyextrafile: the my-files store "我的文件夹" (module 4990), a shared file drawer on the server.
// Each user uploads files, sees his own, those shared with him by name and the public ones, opens
// or saves a copy, describes them, shares them with chosen users or with everyone, and deletes his
// own. Each stored file is one tlmyextrafile row, one inisys attachment row of module 4990 and the
// file in the server's attachment store (attachments/attachmentlist.h).
//
// Visibility is sType: "私有" the creator only, "共享" the creator and the names of the comma list
// sUserCC, "公有" everybody. Sizes are in units of 1000 bytes (isize, at least 1); every user has
// 1500 MB, 1 MB counting 1000 units. The used space is the server's sum over the login user's own
// rows, whatever the list shows.
//
// A module window: the dispatcher makes one per run (an open one is brought to the front); closing
// frees it and takes its tab. The file dialog and the delete notice go through replaceable
// functions so tests stand in for the user.
#pragma once

#include <QWidget>
#include <functional>

#include "dm/entrysave.h"
#include "registry/windowregistry.h"

class AttachmentList;
class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

namespace usersetting {
inline constexpr const char* MyFilesReportRows = "qdmyfilelvvs";  // "1" report rows, else icons
}  // namespace usersetting

class TFmmyextrafile : public QWidget {
    Q_OBJECT
public:
    static constexpr int ModuleNo = 4990;
    static constexpr int QuotaMb = 1500;
    static constexpr int RequiredServerBuild = 2008;
    // Columns of LV_sOwner.
    enum Column { ColName, ColOwner, ColSize, ColTime, ColType, ColViewers };
    // Item data of column 0: the record id, and the size in units.
    static constexpr int IdRole = 0x0100;
    static constexpr int SizeRole = 0x0100 + 3;

    TFmmyextrafile(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);

    int ModuleCode = ModuleNo;
    QString Rights;

    // The file list, in report rows or large icons (one model, two views).
    QStackedWidget* Pnl_List;
    QTreeWidget* LV_sOwner;
    QListView* LV_sOwnerIcons;
    QPushButton *SBtn_Add, *SBtn_Open, *SBtn_SaveAs, *SBtn_Delete, *SBtn_Refresh, *SBtn_LV_Icon, *SBtn_Close,
        *SBtn_SearchA;
    QMenu* PM_Delete;
    QAction *MI_DeleteMine, *MI_DeleteAdmin, *MI_DeleteCancel;
    QMenu* PM_List;
    QAction *MI_Open, *MI_SaveAs, *MI_Upload, *MI_DeleteAtt, *MI_Private, *MI_Public, *MI_Share, *MI_Message,
        *MI_VoiceCall, *MI_Refresh;
    QCheckBox* CHB_MyCreate;
    QLineEdit* Edt_SearTxt;
    QLabel *Lbl_FileStat, *Lbl_isize, *Lbl_ID, *Lbl_sSortNo, *Lbl_Count;
    QPlainTextEdit* Memo_FileInfo;
    QPlainTextEdit* CBB_sMemo;
    QMenu* PM_Memo;
    QAction* MI_SaveMemo;
    // The entry being uploaded or shown (hidden).
    QLineEdit *Edt_FilesPath, *Edt_sNo;
    QComboBox* CBB_sName;
    QDateTimeEdit* DTP_dDate;
    // The selected record's attachment (hidden), with its menu.
    AttachmentList* lvAttPanel;

    // The selected record's id, -1 for none.
    qint64 SelectedId() const;
    // The used space in units, as the quota label shows it.
    qint64 UsedSpace() const { return m_used; }

    // Reads the list again (the search's text when search is true); false when the query failed.
    bool LoadList(bool search = false);
    void Search();
    // Uploads a file as a new record; false when refused, cancelled or failed (nothing left behind).
    bool Upload();
    void OpenSelected(int command);
    void SaveDescription();
    void MakePrivate();
    void MakePublic();
    void Share();
    // Mode 0 asks first ("删除附件"), 1 does not ("确定删除_我添加的文档"), 2 is the administrator's.
    bool DeleteSelected(int mode);
    void MessageCreator();
    void CallCreator();
    void SetIconView(bool icons);

    // The condition of the rows the user may see: his own, shared with him by name, public.
    static QString visibilityCondition(const QString& userName, bool mineOnly);

    // The file to upload; empty: cancelled.
    std::function<QString()> chooseFile;
    // The brief delete notice (TDM.ShowDeleteTool).
    std::function<void()> showDeleteNotice;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape leaves the drawer as "退出" does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* selectedItem() const;
    bool isAdmin() const;
    bool isMine(const QTreeWidgetItem& item) const;
    void selectionChanged();
    void resetEntry();
    void updateQuotaLabel();
    void updateStatistics();
    bool readUsedSpace(qint64& used);
    QTreeWidgetItem* addRow(qint64 id, const QString& name, const QString& owner, qint64 size,
                            const QDateTime& time, const QString& type, const QString& viewers);
    static void tintRow(QTreeWidgetItem& item);
    bool setVisibility(QTreeWidgetItem& item, const QString& type, const QString& viewers);
    bool allowAttachmentCommand(int command);
    QString creatorOfSelection(bool& mine);

    TDM& m_dm;
    // The record of the file being uploaded (entrysave.h).
    EntrySave m_save;
    qint64 m_used = 0;
    int m_sortColumn = 0;
    bool m_ascending = true;
};

namespace shell {
// The store's window maker, as the registry holds it.
QWidget* makeMyFilesWindow(TDM& dm, const ModuleContext& context);
}  // namespace shell
