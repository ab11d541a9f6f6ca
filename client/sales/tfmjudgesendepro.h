// TFmjudgesendepro "销售单审核发货": the sale bills in progress that are not released for shipping
// (or, toggled, those that are), the lines of the selected bill against the stock of all
// warehouses and the products' preset prices, and the release mark tlsalebill.sAlProd
// ("同意发货" / "不可发货") that the stock-out voucher's bill picker and the warehouse overview
// require. Nothing else is written. After each decision it can tell a fixed list of users.
//
// Opened with a base and a module code, of which only the module code counts: 6025 lists the bills
// of all users and needs position 4 of its rights; 6102 (the own bills) needs the title "销售主管"
// and lists only the bills whose salesperson is an enabled user of his group. mayOpen() applies
// that rule for every caller, so the window never opens for a user the list window would refuse.
//
// Each row of LV_Main holds the bill id under Qt::UserRole of column 0 and the stored shipped
// quantity under ShippedRole; each row of LV_bot its line id, and the stored quantity and prices
// under the roles below. The stock check compares those stored values, not the cells' formatted
// texts. Pictures sit under SharedImages::ImageRole of their column.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDM;

class TFmjudgesendepro : public QDialog {
    Q_OBJECT
public:
    static constexpr int AllBillsModule = 6025;
    static constexpr int OwnBillsModule = 6102;
    // The Tag of Edit_UserList while no group restricts the list.
    static constexpr int NoRestriction = -100;
    enum Mode { Unreleased = 0, Released = 1 };
    enum MainColumn {
        ColState,
        ColBuyer,
        ColCount,
        ColTotal,
        ColDeadline,
        ColDays,
        ColSalesman,
        ColShipped,
        ColNo
    };
    enum LineColumn {
        ColProductNo,
        ColProduct,
        ColSize,
        ColModel,
        ColQuantity,
        ColPrice,
        ColDisPrice,
        ColPresetPrice,
        ColPresetDisPrice,
        ColStock,
        ColLeft,
        ColWarning
    };
    static constexpr int ShippedRole = 0x0100 + 10;
    static constexpr int QuantityRole = 0x0100 + 11;
    static constexpr int PriceRole = 0x0100 + 12;
    static constexpr int DisPriceRole = 0x0100 + 13;
    // Pictures of the shared small image list.
    static constexpr int ReleasedImage = 24, UnreleasedImage = 25, WarningImage = 42, PriceImage = 193;

    // Whether the user may release bills from the list of this module code; when not, the rights
    // message shows.
    static bool mayOpen(TDM& dm, int moduleCode, QWidget* parent = nullptr);

    TFmjudgesendepro(TDM& dm, int baseModuleCode, int moduleCode, QWidget* parent = nullptr);

    int BaseModuleCode;
    int ModuleCode;
    // The comma list of the supervisor's users; its Tag (UserListTag) the group or NoRestriction.
    QLineEdit* Edit_UserList;
    int UserListTag = NoRestriction;

    QPushButton* SBtn_Refresh;
    QPushButton* SBtn_CanSendPro;
    QPushButton* SBtn_ShowUnSend;
    QWidget* Pnl_Unsendpro;
    QPushButton* SBtn_UnCanSendPro;
    QLineEdit* Edit_Search;
    QPushButton* SBtn_ListSearch;
    QCheckBox* CHB_AutoMsgRmd;
    QLineEdit* Edt_RemdSenPro;
    QPushButton* SBtn_GetMsgLmLit;
    QPushButton* SBtn_Close;
    QTreeWidget* LV_Main;
    QTreeWidget* LV_bot;

    // The mode the list shows: Released while SBtn_ShowUnSend is down.
    Mode currentMode() const;

    // A failed query says so and leaves the list as it was.
    bool LoadBills(const QString& searchText, Mode mode);
    // Writes the release mark of one bill; false (with the message) when nothing was written.
    bool SetBillRelease(qint64 billId, Mode mode);
    // The withdrawal of a bill whose shipped quantity the list read as `shippedRead`: written only
    // while no more has shipped since (the question about a shipped bill was asked, or not, on that
    // figure). Otherwise nothing is written, `shippedRead` becomes the quantity now shipped, and
    // false is returned with nothing shown.
    bool WithdrawBillRelease(qint64 billId, double& shippedRead, bool& shippedMeanwhile);
    // A failed query empties the line list, so no check runs over another bill's lines.
    bool LoadBillLines(qint64 billId);
    // Stops at the first failed query; the lines before it keep their results.
    bool CheckLineStock();
    QString GroupUserNames(int groupNo);

public Q_SLOTS:
    void LV_MainClick();
    // True when the bill was released (or revoked).
    bool SBtn_CanSendProClick();
    bool SBtn_UnCanSendProClick();
    void SBtn_ShowUnSendClick(bool down);
    void SBtn_RefreshClick();
    void SBtn_ListSearchClick();
    void CHB_AutoMsgRmdClick(bool on);
    void SBtn_GetMsgLmLitClick();

private:
    // The single selected bill row, or nullptr after the message that fits.
    QTreeWidgetItem* selectedBill(bool release);
    bool decide(QTreeWidgetItem& item, Mode mode);
    void tell(const QTreeWidgetItem& item, Mode mode);
    void showRecipients(bool on);

    TDM& m_dm;
};
