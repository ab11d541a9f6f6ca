// TfrmSelPerson: the record picker "选择", the one modal window in which a form lets the user choose
// records of any module table (customers, dealers and suppliers and their contacts, sale bills,
// contracts, accounts ...). TdmNormal::PickRecords is its only opener.
//
// The opener fills the public fields, calls listCurrentChoice() and shows the window; the first
// showing runs prepare(): the layout, the choice count, the kinds of party, the module's catalogue
// row, the group's granted category, the category combo and the first listing. The candidates
// (lvSomeOne) are at most RowLimit rows of the module's table inside the granted subtree; the
// user moves rows into the chosen list (lvSeled) and confirms, or answers none by 清空. Each row carries the
// record's iID under Qt::UserRole of its first column, its first field as the caption and the other fields as
// the further columns, all as text.
//
// Statements: table and column names are spliced only when they are plain names (TableName comes
// from the catalogue, FieldList from the calling code); the search text goes through the quoting
// helper's LIKE terms; category codes and today's date are parameters. FilterText is the caller's
// own SQL (a condition prefix ending with "AND ", or with FilterIsStatement 1 a whole statement)
// and is spliced as it stands. A statement the server refuses shows the query layer's message and
// leaves the lists as they were. Everything runs on the user-interface thread with blocking calls.
#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <functional>

class CategoryCombo;
class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

class TfrmSelPerson : public QDialog {
    Q_OBJECT
public:
    // Modules whose search honours the caller's filter when OwnCustomersOnly is set.
    static bool ownFilterApplies(int tableCode);
    // A plain table or column name: a letter or "_", then letters, digits and "_".
    static bool isPlainName(const QString& name);
    // Whether a list of the picker takes a drop that started in source: only from the other list.
    bool acceptsDrop(const QWidget* target, const QObject* source) const;

    TfrmSelPerson(TDM& dm, QWidget* parent = nullptr);
    ~TfrmSelPerson() override;

    QString ChosenTexts;
    QString ChosenIds;
    // After OK: per chosen row, the values of the returned columns, each as it stands (a value
    // holding "," stays whole, which ChosenTexts, joined by ",", cannot promise).
    QList<QStringList> ChosenColumns;
    int RowLimit = 100;
    int CallerCode = 0;
    int TableCode = 0;
    int MaxChoices = 0;
    int LayoutMode = 0;
    int FilterIsStatement = 0;
    QString FilterText;
    QString Title;
    QString FieldList;
    QString CaptionList;
    QString WidthList;
    QString ReturnColumns = QStringLiteral("0");
    QString TableName;
    QString GrantedSortNo;
    QString GrantedLabel;

    // "Today" of the customers' opening listing; tests fix it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // The caller's current names and ids as chosen rows (before showing).
    void listCurrentChoice();
    // What the first showing does; a second call does nothing.
    void prepare();

    // The commands, as the buttons and lists run them.
    void search();
    void categoryChosen();
    void addSelected();
    void addAll();
    void removeSelected();
    void removeAll();
    // Closes with OK when the chosen rows may be returned; false when a message keeps it open.
    bool confirm();
    // Closes with OK on an empty choice: the caller takes it as "none" (a link undone), which a
    // close or 取消 never is.
    void chooseNone();
    void switchKind(int kind);
    void addCustomer() { addParty(PartyCustomer); }
    void addDealer() { addParty(PartyDealer); }
    void addSupplier() { addParty(PartySupplier); }
    void addOwnRecord();

    // Whether the granted category was deleted (the window then reads red and lists nothing).
    bool grantDeleted() const { return m_grantDeleted; }

    QFrame* Panel1;
    QLabel* Lbl_Find;
    QLineEdit* edtFind;
    QPushButton* btnFind;
    CategoryCombo* cbTree;
    QLabel* Lbl_Count;
    QLabel* Lbl_Choice;
    QFrame* Pal_Company;
    QRadioButton *rbCustomer, *rbDealer, *rbSupplier;
    QPushButton* btnNew;
    QMenu* PMN_New;
    QAction *N_NewCustomer, *N_NewDealer, *N_NewSupplier;
    QLabel* Lbl_SomeOne;
    QTreeWidget* lvSomeOne;
    QLabel* Pnl_SeledTop;
    QTreeWidget* lvSeled;
    QWidget* Pnl_Buttons;
    QPushButton *btnAdd, *btnRemove, *btnAddAll, *btnRemoveAll;
    QSplitter* Splitter1;
    QPushButton *btnOK, *btnClear, *btnCancel;

    enum Party { PartyCustomer, PartyDealer, PartySupplier };

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Listing { Opening, Category, Search };

    void makeLayout();
    void applyLayoutMode();
    void showChoiceCount();
    void showPartyKinds();
    void loadModule();
    bool readGrant();
    void fillCategoryCombo(int categoryType);
    void list(Listing mode);
    void addParty(Party party);
    void setCaption(const QString& caption);
    void showChosenCount();
    void addRow(QTreeWidget& list, qint64 id, const QStringList& texts);
    void sortBy(QTreeWidget& list, int column);

    TDM& m_dm;
    bool m_prepared = false;
    bool m_grantDeleted = false;
    int m_categoryType = 0;
    int m_candidateSortColumn = 0, m_chosenSortColumn = 0;
    bool m_candidateAscending = false, m_chosenAscending = false;
};
