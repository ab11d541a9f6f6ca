// TFmEdittlcarmang "编辑车辆管理": the office register of module 6035 over tlcarmang, one vehicle:
// plate, type, seats, state, driver and current user, kilometres, its dates, engine and chassis
// numbers, owner and remarks, with attachments. Its state is a column like any other; the use and
// upkeep registers (vehiclerecord.h) write it too.
#pragma once

#include "officeregister.h"

class TFmEdittlcarmang : public OfficeRegister {
    Q_OBJECT
public:
    static constexpr int Module = 6035;

    TFmEdittlcarmang(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    QPushButton *Sbtn_sType, *Sbtn_shabitus, *Sbtn_sracdriver, *SBtn_sForUser;
};
