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
// from the rate), "qdprodifofdisperzl" (the last rate).
#pragma once

#include <QMap>

#include "dialogs/desktopcalculator.h"
#include "record/recordform.h"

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

    QCheckBox *CHb_UnAotuNo, *Chb_NewBl;
    QRadioButton *Rbtn_AutoDis, *Rbtn_HandDis;
    QComboBox* Cbb_DisPer;
    QPushButton *SBtn_RelCusCom, *SBtn_Calc, *SBtn_SetSelfTitle;
    QTabWidget* PageControl1;
    DesktopCalculator calculator;

protected:
    void beforeNew() override;
    void afterNew() override;
    void afterLoad() override;
    bool beforeSave() override;
    bool beforeWrite() override;
    void afterSave() override;

private:
    void makeControls();
    void layOut();
    void connectControls();
    void applyIndustrySettings();
    bool manualNumbers() const;
    bool useDiscountPrice() const;
    QString warehouseName() const;
    void showNumberColour();
    bool checkStockKey(bool inserting);
    bool checkNumberElsewhere();

    // The shown product's values, taken when "保留新增" starts a copy of it.
    QMap<QString, QVariant> m_copy;
    bool m_customCaptionsShown = false;
};
