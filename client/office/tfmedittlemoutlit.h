// TFmEdittlemoutlit "人员外出登记": the office register of module 6037 over tlemoutlit, one member of
// staff going out: who, why, when leaving and coming back, who registered it and its state. A new
// record starts "已外出" with the four date and time edits empty.
#pragma once

#include "officeregister.h"

class TFmEdittlemoutlit : public OfficeRegister {
    Q_OBJECT
public:
    static constexpr int Module = 6037;

    TFmEdittlemoutlit(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    QPushButton *SBtn_sEmout, *Sbtn_sEmagent, *Sbtn_sName, *Sbtn_shabitus;
};
