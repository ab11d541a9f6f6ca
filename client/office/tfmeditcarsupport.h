// TFmEditcarsupport "车辆护养": the office register of module 6082 over tlcarsupport, one upkeep job
// of a vehicle: item, state, cost, who handled it (the login user for a new one), date and remarks.
// A new record opened from a vehicle, and a picked vehicle, take only its plate; the save writes
// the upkeep's state into the vehicle (vehiclerecord.h). The print button stays hidden.
#pragma once

#include "vehiclerecord.h"

class TFmEditcarsupport : public VehicleRecord {
    Q_OBJECT
public:
    static constexpr int Module = 6082;

    TFmEditcarsupport(TDM& dm, const RecordOpen& open, QWidget* parent = nullptr);

    QPushButton *Sbtn_stype, *Sbtn_shabitus, *Sbtn_sEmagent;

protected:
    void registerNew() override;
};
