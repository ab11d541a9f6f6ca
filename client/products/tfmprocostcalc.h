// TFmProCostCalc "产品入库平均成本核算工具": recomputes the cost unit price of products from the
// stock-in lines (total amount over total quantity, every warehouse and every voucher status) and
// writes it, with today as the calculation date, into every warehouse row of the product number.
//
// The steps run in order: extract the products of a warehouse subtree, compute over all lines or
// those from a chosen day on, save the ticked rows. A row keeps its figures exactly: the current
// cost under Qt::UserRole of column 4 and the cost to store under Qt::UserRole of column 8; the
// texts only show them in the user's formats, so a format of "0" never decides a stored cost.
//
// Each ticked row is saved by a statement of its own, since each is a product of its own: a row
// that fails keeps its picture, and one message at the end gives the number of rows not saved.
// The opener reads the result through ToolResult: SavedTag once a row was saved, else 0.
#pragma once

#include <QDialog>

#include "registry/windowregistry.h"

class CategoryCombo;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

class TFmProCostCalc : public QDialog, public ToolResult {
    Q_OBJECT
public:
    static constexpr int ProductModule = 7003;
    // Pictures of the shared 16-pixel list: extracted, computed from lines, saved.
    static constexpr int PictureExtracted = 125, PictureComputed = 168, PictureSaved = 9;
    enum Column {
        ColNumber,
        ColNo,
        ColName,
        ColWarehouse,
        ColCost,
        ColCostDate,
        ColAmount,
        ColQuantity,
        ColAverage,
        ColStock,
        ColumnCount
    };

    explicit TFmProCostCalc(TDM& dm, QWidget* parent = nullptr);

    int resultTag() const override;

    QString RightsString;
    CategoryCombo* Cbb_sSortName;
    QLabel* Lbl_sSortNo;
    QRadioButton* Rbtn_CalAll;
    QRadioButton* Rbtn_CalBefore;
    QDateEdit* DTP_DateCalBefore;
    QDateEdit* DTP_End;
    QLabel* Lbl_dateEnd;
    QTreeWidget* LV_Main;
    QProgressBar* ProgressBar1;
    QPushButton* SBtn_GetProList;
    QPushButton* SBtn_CalcAvePrice;
    QPushButton* SBtn_SavetoPro;
    QPushButton* SBtn_SelectAllTitle_SF;
    QPushButton* SBtn_UnSelectAllTitle_SF;
    QPushButton* Sbtn_Close;

    // Rows of the last save whose statement failed.
    int rowsNotSaved() const { return m_notSaved; }

public Q_SLOTS:
    // The products of the chosen warehouse subtree; a failed read leaves the list as it was.
    bool SBtn_GetProListClick();
    void SBtn_CalcAvePriceClick();
    void SBtn_SavetoProClick();

private:
    void modeChanged();
    void paintRows();

    TDM& m_dm;
    int m_notSaved = 0;
};
