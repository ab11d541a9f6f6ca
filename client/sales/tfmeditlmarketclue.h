// TFmEditlmarketclue "编辑市场线索": a market lead, a member of the record-form base over
// tlmarketclue (module 6087, numbered "FZ-" by the counter's preview, a cleared number becoming the
// id; categories of tree type 6087): a sales lead with its source, value, importance and urgency,
// who supplied it, the salesperson and an approval. A quote names its lead by id.
//
// A new lead is "进行中", "一般" both in urgency and importance, supplied by the login user, worth
// 0 and approved today. Its category is the one the drop-down shows at the save. No print.
#pragma once

#include "marketingrecord.h"

class QComboBox;

class TFmEditlmarketclue : public MarketingRecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6087, CategoryTypeId = 6087;
    // The option lists of the value rating, the source and the approval's opinion.
    static constexpr int EvaluationList = 6638, SourceList = 6636, OpinionList = 6639;

    TFmEditlmarketclue(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    QComboBox *Cbb_sHabitus, *CBB_sPri, *CBB_sImport;

protected:
    void afterNew() override;

private:
    void layOut();
};
