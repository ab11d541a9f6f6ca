// TFmEdittlcarusemang "车辆使用管理记录": the office register of module 6036 over tlcarusemang, one use
// of a vehicle: who drives it, for what and where, from when to when, the kilometres, fuel and cost,
// and the state the use gives the vehicle. A new record opened from a vehicle, and a picked vehicle,
// show its state, driver and plate; the save writes the state into the vehicle (vehiclerecord.h).
#pragma once

#include "vehiclerecord.h"

class TFmEdittlcarusemang : public VehicleRecord {
    Q_OBJECT
public:
    static constexpr int Module = 6036;

    TFmEdittlcarusemang(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    QPushButton *Sbtn_sReason, *Sbtn_sDeptuse, *Sbtn_sEmuse, *Sbtn_sracdriver, *Sbtn_sHabitus;
};
