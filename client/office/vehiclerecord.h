// VehicleRecord: what the vehicle-use and upkeep registers share. Each record names one vehicle of
// tlcarmang (iFK6035, the linked vehicle id; 0 or -1 none) and gives it a state: a save that gave
// the vehicle its state in this window (a new record, another vehicle, the state changed) writes it
// into the vehicle, in the same batch as the record, so a failed write moves nothing. The vehicle's
// state is written as the record is (RecordSession::writeAlso): held to what was read of it when the
// record was loaded or the vehicle linked, so another user's state set meanwhile refuses the save
// rather than being overwritten. The state text goes as typed, quotes and blanks included.
//
// The linked vehicle comes from the opener (a new record opened from a vehicle), the picker
// (SBtn_sName over the vehicles), the load, and -1 at 新增.
#pragma once

#include <memory>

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
    void registerLoaded() override;
    void extraStatements(ClientBatch& batch, qint64 id, bool inserting) override;

private:
    // Copies the stored vehicle's plate (and state and driver) into the editors; a failed read
    // changes nothing and says nothing.
    void copyVehicle(qint64 id);
    // Reads the vehicle's row, the base of the state the saves write; none for id 0 or below.
    void readVehicle(qint64 id);

    Copy m_copy;
    // The linked vehicle's row as read.
    std::unique_ptr<RecordSession> m_vehicle;
    bool m_started = false;
};
