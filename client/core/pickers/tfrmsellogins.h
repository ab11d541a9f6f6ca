// TfrmSelLogins: the user picker "选择登录用户", a fixed 262 x 353 dialog in which record forms choose
// the users whose names fill their people fields. It lists the users of tllSysUser (enabled ones,
// or all with "显示禁用用户"), optionally of one group only, finds users by name or by the pinyin
// initials of their names, and returns the chosen names and ids joined by ",".
//
// Each item of lvUsers: the user name as caption (column 0), the id under Qt::UserRole, the group
// name in column 1 and the name's pinyin initials in column 2 (both hidden); picture 22 for an
// enabled user, 61 for a disabled one, and after a search 43 with the mark 24 in column 1 for a
// hit, 61 for every other user. Pictures are indexes of the shared image list under
// SharedImages::ImageRole.
//
// The per-user values "qdloguallow" (show disabled users) and "qdlogusel" (search in Chinese) keep
// the two boxes across openings. The list reads the user table only; nothing is written to the
// database. Runs on the user-interface thread with blocking calls.
#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

class TfrmSelLogins : public QDialog {
    Q_OBJECT
public:
    // The per-user values of the two boxes.
    static constexpr const char* ShowDisabledSetting = "qdloguallow";
    static constexpr const char* SearchChineseSetting = "qdlogusel";
    // The pictures of the list.
    static constexpr int EnabledPicture = 22, DisabledPicture = 61, HitPicture = 43, HitMark = 24;

    explicit TfrmSelLogins(TDM& dm, QWidget* parent = nullptr);
    ~TfrmSelLogins() override;

    // 1 exactly one user (no check boxes), 0 any number, n > 1 at most n.
    int MaxChoices = 0;
    // Only this group's users when -9 or above; below (callers pass -100) every group.
    int GroupNo = 0;
    QString GroupName;
    // Kept for the callers that set it; every reader of the results expects ",", so the results
    // are always joined by "," whatever it holds.
    QChar Separator = u',';
    // In: the names in the caller's field, joined by ",". Out: the chosen names.
    QString ChosenNames;
    // Out: the chosen users' ids, in the same order.
    QString ChosenIds;

    // Nothing to do before showing (the callers call it).
    void Init() {}
    // What showing does; a second call does nothing.
    void prepare();
    // Lists the enabled users, or all of them.
    void load(bool enabledOnly);

    // The commands, as the buttons, the boxes and the menu run them.
    void find();
    // Closes with OK when the ticked users may be returned; false when the window stays.
    bool confirm();
    void checkAll();
    void uncheckAll();
    void invertChecks();
    void setShowDisabled(bool show);

    // The item of a user name; nullptr when it is not listed.
    QTreeWidgetItem* itemOf(const QString& userName) const;
    // Ticked items, in list order.
    QList<QTreeWidgetItem*> checkedItems() const;

    QTreeWidget* lvUsers;
    QLabel* Lbl_info;
    QLabel* Lbl_UgName;
    QLineEdit* Edt_Spy;
    QLabel* Image1;
    QCheckBox* CHB_SByChi;
    QCheckBox* CHB_ShowUnAll;
    QPushButton *BitBtn_Ok, *BitBtn_Ok2, *BitBtn_UnSel;
    QPushButton *SBtn_SelectAllTitle, *SBtn_UnSelectAllTitle;
    QMenu* PMN_Main;
    QAction *N_SelectAll, *N_Invert, *N_SelectNone, *N_ShowUnAll;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markCurrentNames();
    void listEnter();
    static void setPicture(QTreeWidgetItem& item, int column, int index);

    TDM& m_dm;
    bool m_prepared = false;
    int m_sortColumn = 0;
    bool m_ascending = false;
};
