// VehicleRecord: what the vehicle-use and upkeep registers share. Each record names one vehicle of
// tlcarmang (iFK6035, the linked vehicle id; 0 or -1 none) and gives it a state: every save of the
// record, new or stored, writes the record's state into the vehicle again, in the same batch as the
// record, so a failed write moves nothing. The state text goes as typed, quotes and blanks included.
//
// The linked vehicle comes from the opener (a new record opened from a vehicle), the picker
// (SBtn_sName over the vehicles), the load, and -1 at 新增.
#pragma once

#include "officeregister.h"

class VehicleRecord : public OfficeRegister {
    Q_OBJECT
public:
    static constexpr int VehicleModule = 6035;

    struct Copy {
        // The state combo's column, and whether the vehicle's state and driver are copied (the use
        // register) or only its plate (upkeep).
        const char* stateColumn = "";
        bool stateAndDriver = false;
    };

    VehicleRecord(TDM& dm, const RecordOpen& open, const RegisterMember& member,
                  std::span<const FieldSpec> fields, std::span<const RegisterMoment> moments, Copy copy,
                  QWidget* parent = nullptr);

    qint64 linkedVehicle() const;
    // SBtn_sName: one vehicle; a cancel empties the plate and leaves the record without a vehicle.
    void PickVehicle();

    QPushButton* SBtn_sName;

protected:
    void registerNew() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;

private:
    // Copies the stored vehicle's plate (and state and driver) into the editors; a failed read
    // changes nothing and says nothing.
    void copyVehicle(qint64 id);

    Copy m_copy;
    bool m_started = false;
};
