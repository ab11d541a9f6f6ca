// TFmBaseInfoSet, "常用下拉选项设置": where users keep the lookup lists (lookuplists.h).
//
// Two ways of use:
//  - administration (TypeId 0 or less, Mode -1): the kinds of lists by tab on the left, the chosen
//    kind's options or category tree on the right; not modal;
//  - picker of one kind (Mode 2 an option list, 3 a category tree), modal, opened by the combo
//    fillers: the user may add, rename and delete entries and chooses one. Closing a picker in any
//    way after a choice is OK, the opener reading ChosenName, ChosenId and ChosenSortNo; closed
//    before any choice it is cancelled, and the opener's field keeps what it held.
//
// Categories: a child's code is its parent's plus two digits, 01 to 99 (an empty tree starts at
// "0001"). Rights are those of the base-information module (-1001) at 11 add, 12 change, 13 delete,
// tested on the tree page only. In a personal ("我的") module only the administrator changes
// anything. Renaming a category from a party or product picker renames it on the records and
// contacts that carry it, in one batch with the category itself. Names reach SQL as parameters.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "dm/entrysave.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDM;

class TFmBaseInfoSet : public QDialog {
    Q_OBJECT
public:
    static constexpr int ModuleCode = -1001;
    // Item data of the kind list, the options and the tree nodes: the row's id (IDinfo, or the
    // kind's iTypeID), and on kinds the list kind (2 or 3).
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int KindRole = Qt::UserRole + 10;

    explicit TFmBaseInfoSet(TDM& dm, QWidget* parent = nullptr);
    ~TFmBaseInfoSet() override;

    // Set by the opener before showing.
    int TypeId = 0;
    int Mode = -1;
    QString AuthSortNo;    // granted subtree: empty = all
    QString AuthSortName;  // its label
    int CallingModule = 0;
    bool PersonalModule = false;

    // What a picker chose.
    QString ChosenName;
    int ChosenId = 0;
    QString ChosenSortNo;

    // The next child code below parent, given every code of the type that begins with parent:
    // the last direct child's number plus one, or when that passes 99 the first free number;
    // nullopt when the parent already has 99 children.
    static std::optional<QString> nextChildCode(const QString& parent, const QStringList& codes);

    // Reads the rights and fills the window (showing calls it once).
    void prepare();
    // The administration window: one at a time, not modal, freed when closed.
    static TFmBaseInfoSet* openAdministration(TDM& dm, QWidget* parent = nullptr);

    // The commands, as the buttons and menus run them.
    void newEntry();
    void changeEntry();
    void save();
    void deleteEntry();
    void deleteCategoryOnly();
    void search();
    void refreshKinds();
    void searchKinds();
    // Chooses the current option or node; a picker closes.
    void choose();

    bool onTreePage() const;
    // Category codes of the tree's nodes, in display order.
    const QStringList& nodeCodes() const { return m_nodeCodes; }

    // The deletion notice (about a second, modal); tests put their own.
    std::function<void()> showDeleteNotice;

    QToolButton *TBtn_Close, *TBtn_Refresh, *TBtn_New, *TBtn_Mod, *TBtn_Del, *TBtn_Search;
    QTreeWidget* LV_Left;
    QLineEdit* Edt_SearchType;
    QPushButton* SBtn_SearchType;
    QTabBar* TabCtrl_Type;
    QWidget* Pnl_RightTop;
    QLineEdit* Edt_BaseInfo;
    QPushButton* BitBtn_Save;
    QStackedWidget* m_pages;
    QTreeWidget* LV_Main;
    QTreeWidget* TV_main;
    QWidget* Pnl_Sear;
    QLineEdit* Edit_Search;
    QPushButton* Sbtn_Search;
    QMenu* m_contextMenu;
    QMenu* m_deleteMenu;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class EditMode { None, Add, Change };

    bool isAdministration() const { return TypeId <= 0; }
    bool personalRefused(bool deleting);
    bool selectKindForAdministration(bool deleting);
    void loadKinds(const QString& statement, const QString& pattern);
    void kindChosen(QTreeWidgetItem* item);
    void showPage(bool tree);
    void loadOptions();
    void buildTree(const QString& below);
    bool hasDuplicate(const QString& text);
    bool addCategory(const QString& parent, const QString& name);
    // The entry (an option, a category) saved through m_save, a press after a lost one found out
    // first; false, told in failure's words, when it was not stored.
    bool saveEntry(const EntrySave::Build& build, const ui::MessageText& failure);
    bool renameCategory(const QString& code, const QString& name);
    void storeChoice();
    QTreeWidgetItem* currentNode() const;
    QString codeOf(QTreeWidgetItem* node) const;

    TDM& m_dm;
    // The option or category being added: a press after one whose answer was lost finds that one out.
    EntrySave m_save;
    QString m_rights;
    // The kind being edited: TypeId in a picker, the chosen kind in the administration window.
    int m_type = 0;
    bool m_treeKind = false;
    QStringList m_nodeCodes;
    EditMode m_editMode = EditMode::None;
    int m_sortColumn = 0;
    bool m_ascending = false;
    bool m_prepared = false;
};
