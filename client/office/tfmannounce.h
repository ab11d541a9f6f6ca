// TFmannounce "内部公告": the announcement board, the special list of module 6076 in a main-window
// tab. Pinned announcements ("置顶") come first, newest date first; then either those dated since a
// day or the latest N by id, or the search's or the category's set (a category lists its pinned
// ones a second time). Each announcement is a two-row card of SG_Main as TDM::FillAnnouncementGrid
// fills it (announcementcards.h draws it). Every query is limited to the category subtree the
// user's group is granted; a group without a rights row for the module, or whose granted category
// is gone, sees nothing.
//
// The board adds through the editor (position 11), opens one on a double-click (an empty row: a
// new one) and deletes (position 13; the attachment rows stay). A click lists the card's
// attachments, which open and save as only. A failed query is shown and leaves the board usable.
// Per user: "iannocout" ("0" since a date, "1" the latest N), "iannoheight" (text-row height in
// pixels, written when the board goes).
#pragma once

#include <QWidget>
#include <functional>

#include "registry/windowregistry.h"

class AttachmentList;
class CategoryCombo;
class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class RecordForm;
class TDM;

class TFmannounce : public QWidget {
    Q_OBJECT
public:
    static constexpr int Module = 6076;

    TFmannounce(TDM& dm, const ModuleContext& context, QWidget* parent = nullptr);
    ~TFmannounce() override;

    int ModuleCode = Module;
    int SortTypeId = 6553;
    QString RightsString;
    QString GrantedSortNo;
    QString GrantedSortName;
    QString ItemNoun = QStringLiteral("公告");

    void LoadGrantedCategory();
    // "刷新": the pinned set, then since the date or the latest N.
    void Refresh();
    // The pinned set, then the search text in title or text.
    void Search();
    // The pinned set, then the chosen category's announcements.
    void ChooseCategory();
    // Opens the editor on an id (0 or less: a new announcement); refreshes after a save.
    void OpenEditor(qint64 id);
    void NewAnnouncement();
    void DeleteAnnouncement();
    // The id of the current card, -1 for none.
    qint64 currentId() const;

    QTableWidget* SG_Main;
    QPushButton *SBtn_New, *SBtn_Delete, *Sbtn_Refresh, *SBtn_SearchA, *SBtn_LV_Icon, *SBtn_Exit, *Sbtn_Print;
    QMenu* PMN_delete;
    QAction *MI_DeleteCancel, *MI_DeleteConfirm;
    QLineEdit* Edt_SearTxt;
    QLabel *Lbl_Count, *Llb_MySQSortNo;
    QWidget* Pnl_TopSet;
    QSpinBox* SpEdt_RowHei;
    CategoryCombo* Cbb_sSortName;
    QComboBox* CbB_ListCout;
    QRadioButton *RBtn_fliterByDate, *RBtn_fliterByListNo;
    QDateEdit* DTP_BegAnn;
    AttachmentList* Attachments;

    // Shows the editor modally; tests put their own.
    std::function<void(RecordForm&)> runEditor;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs the fills of one view: the pinned set first, then the mode's; shows the count.
    void fill(int mode, const QString& search);
    void showAttachments();
    int textColumnWidth() const;

    TDM& m_dm;
    bool m_shown = false;
    bool m_hintShown = true;
};
