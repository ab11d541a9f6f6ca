// TFmEditproductinfo "编辑产品": the record form of the product table qdhproductinfo (module 7003),
// a member of the record-form base. One row is one product number in one warehouse: the
// warehouse is the form's category (tree type 7003, "code|name"); its name is stored twice, as
// sSortName and as swarehouse, the stock key with sNo (productrules.h).
//
// Figures: prices, discount price and cost are unit prices (8 decimals), stock and limits
// quantities (4); an editor the user leaves alone writes nothing back. The stock (fwhnow) is booked
// by every stock document as well, so a save of a stored row adds only what the user typed over
// the loaded figure ("fwhnow=Round(fwhnow+:afwhnow,4)"); a new row's stock is its opening stock.
//
// The save's own checks run ahead of the base's, in this order: the right (11 new, 12 stored), a
// warehouse, a number (typed by hand: required), a name, the mnemonic code, the discount price, the
// same number in the same warehouse (a new row, or a stored one whose number or warehouse
// changed), the number in any warehouse (new rows numbered automatically). The base then takes the
// id from the counter and writes the row as one batch.
//
// Per-user settings: "qdprodifounautno" ("1" numbers typed by hand), "qdprofwhmin" (the lower limit
// a new product starts with), "qdprodifofdisper" ("-1" discount price typed by hand, else computed
// from the rate), "qdprodifofdisperzl" (the last rate chosen; none, and the discount price equals
// the price).
//
// The same form edits the product settings (tfmeditproductinfosettings.cpp): the company's industry
// switches on its tab "行业设置" and the user's decimal places on "警戒与小数位数", and shows them
// alone in the two settings windows of TDM::ShowProductSettings.
#pragma once

#include <QMap>

#include "dialogs/desktopcalculator.h"
#include "record/recordform.h"

class DecimalPlacesBox;
class IndustrySettingsTab;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QTabWidget;

class TFmEditproductinfo : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 7003;

    TFmEditproductinfo(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // "供应商": appends the chosen parties' names to the memo.
    void PickSuppliers();
    // The discount price from the price and the rate, when the rate decides it.
    void UpdateDiscountPrice();

    // The settings windows: mode 1 the industry settings, 2 the decimal places. The mode is also the
    // changed mark (SBtn_SaveSetHY "Tag"), so the window of mode 1 asks on closing until saved.
    void showSettingsWindow(int mode);

    QCheckBox *CHb_UnAotuNo, *Chb_NewBl;
    QRadioButton *Rbtn_AutoDis, *Rbtn_HandDis;
    QComboBox* Cbb_DisPer;
    QPushButton *SBtn_RelCusCom, *SBtn_Calc, *SBtn_SetSelfTitle;
    // The second "..." of the warehouse ("选择仓库"; the first is "设置仓库"), and the hidden box of
    // the warehouse name, which follows the chosen warehouse and holds a loaded row's.
    QPushButton* SBtn_swarehouse;
    QComboBox* Edit_swarehouse;
    QTabWidget* PageControl1;
    DesktopCalculator calculator;
    IndustrySettingsTab* industryTab;
    DecimalPlacesBox* decimalPlaces;
    // "确定" of the settings windows: closes the window.
    QPushButton* Sbtn_okSetxsw;

protected:
    void showEvent(QShowEvent* event) override;
    void beforeNew() override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;
    // Closing with the industry settings marked as changed asks whether to save them first.
    void done(int result) override;

private:
    void makeControls();
    void layOut();
    void connectControls();
    void makeSettingsControls();
    void connectSettingsControls();
    void applyIndustrySettings();
    // The cost beside the discount price, or in its place (moved left) when that is not shown.
    void placeCost(bool besideDiscount);
    // The height the visible panels need, as the form takes it when shown and when a switch shows or
    // hides a panel.
    void fitHeight();
    // Data version 1011 or higher: the extended product columns, the industry settings and the
    // custom captions, decimal places and attachments loaded as their tabs are shown.
    bool columnLayout() const;
    // What an older database's product has not: the extended columns' controls, the industry tab,
    // the custom fields below 1009 and the class below 1005.
    void hideForOlderData();
    bool manualNumbers() const;
    bool useDiscountPrice() const;
    QString warehouseName() const;
    void showNumberColour();
    bool checkStockKey(bool inserting);

    // The shown product's values, taken when "保留新增" starts a copy of it.
    QMap<QString, QVariant> m_copy;
    bool m_customCaptionsShown = false;
    bool m_heightFitted = false;
};
