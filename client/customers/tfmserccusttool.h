// TFmSercCustTool "业务单位快速查询": the small borderless quick search of customers (262 × 304
// pixels). It finds customer companies by any part of a name, phone, address or contact detail of
// the company or of one of its contact persons (ten lines at most, newest entry first) and opens
// the found one in the company form.
//
// TDM::ShowCustomerQuickSearch makes one window and keeps it: losing the focus hides it, the next
// call shows it again with the new text (the Tag property of Edt_Search set to 1 asks for a search
// when it shows), and its close button frees it. The module it serves (the Tag property of
// SBtn_Edit: 6061 customer management wins over 6104 the user's own customers; 0 with neither), its
// rights and the category the user's group may manage are read once, when it is made.
//
// The search is limited to the granted category's code prefix; a group whose granted category was
// deleted gets a prefix no code begins with, so it finds nothing. For own-customers users, opening is
// limited to the whole values of the user's name and "团队共享" in the salesperson field. The typed
// text's own %, _ and \ match themselves. Each row of LV_Main holds the company id under
// Qt::UserRole of column 0 (negative for the "没有查询到" row).
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

class TFmSercCustTool : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* NoGrantMarker = "XTenjMLKtlidl03";
    static constexpr int NotFoundId = -1000;
    static constexpr int MaxRows = 10;
    // Pictures of the shared list: the user's own, the team's, another's (under 6104: 165), none found.
    static constexpr int OwnImage = 172, SharedImage = 171, OtherImage = 155, OtherOwnViewImage = 165,
                         NotFoundImage = 43;

    explicit TFmSercCustTool(TDM& dm, QWidget* parent = nullptr);

    QString ModuleRights;
    QString GrantedPrefix;
    QString GrantedName;

    QWidget* Pnl_Top;
    QLabel* Img_Top;
    QLabel* Lbl_Title;
    QToolButton* SpeedButton1;
    QToolButton* SBtn_New;
    QLineEdit* Edt_Search;
    QToolButton* SBtn_SearchCust;
    QToolButton* SBtn_Edit;
    QTreeWidget* LV_Main;

    // The module the window serves (the Tag of SBtn_Edit).
    int module() const;
    // The granted category of the user's group for the module (GrantedPrefix, GrantedName, the
    // caption and its colour).
    void LoadCategoryRight(int moduleCode);
    // The rows for the text; the number shown (0 with the "没有查询到" row).
    int SearchCustomers(const QString& text);

public Q_SLOTS:
    // Searches when the Tag of Edt_Search is 1 (the opener's request).
    void FormShow();
    void SBtn_SearchCustClick();
    // True when the record form opened.
    bool SBtn_EditClick();
    bool SBtn_NewClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* addRow(const QStringList& cells, qint64 id, int image);

    TDM& m_dm;
    QPoint m_dragFrom;
    bool m_dragging = false;
};
