// TFmEditldeptworevalu "编辑工作评估": the record form of module 6052, one work evaluation over
// tldeptworevalu: who evaluated whose work, how, with what score and text. An evaluation may name the
// work assignment it evaluates (iFk6040); opened from an assignment, a new one starts linked to it.
// No record-level rules, no notices, no print.
#pragma once

#include "record/recordform.h"

class TFmEditldeptworevalu : public RecordForm {
    Q_OBJECT
public:
    static constexpr int Module = 6052;

    TFmEditldeptworevalu(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    // The linked assignment, -1 none.
    qint64 linkedWork();

    QPushButton* Btn_Arranwork;

protected:
    void afterNew() override;
    void afterLoad() override;

private:
    bool m_firstNew = true;
};
