// TFmEdittlmarmis "营销计划": a marketing plan, a member of the record-form base over tlmarketmiss
// (module 6041, numbered "YX-" by the counter's preview, a cleared number becoming the id;
// categories of tree type 6041). Goals for sales, volume and market spending over a period, the
// departments and people who plan and carry it out, and the descriptions of difficulties,
// assessment, incentives and penalties. Sale bills, price lists, price changes and promotions name
// a plan by its id.
//
// A new plan starts with no status, targets and period 0 and every date today. The period
// "计划周期" stays editable, and every change of either date by the user sets it to the end date
// minus the begin date in days, over what was typed there. Prints the panel (right 14).
#pragma once

#include "marketingrecord.h"

class QComboBox;
class QDateEdit;

class TFmEdittlmarmis : public MarketingRecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6041, CategoryTypeId = 6041;
    // The option lists of the plan's name and purpose.
    static constexpr int NameList = 6575, PurposeList = 6577;

    TFmEdittlmarmis(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The days from the begin date to the end date into Edt_fhowlong; nothing while either is empty.
    void DatesChanged();

    QDateEdit *DTP_dBegdate, *DTP_dEnddate;
    QLineEdit* Edt_fhowlong;
    QComboBox* Cbb_sHabitus;

protected:
    void showEvent(QShowEvent* event) override;
    void beforeNew() override;
    void afterNew() override;

private:
    void layOut();
    // The editors are being filled by the form (a load, a new plan): no period is worked out then.
    bool m_filling = false;
};
