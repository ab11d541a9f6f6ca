#include "vehiclerecord.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dm/tdm.h"
#include "dm/tdmnormal.h"
#include "query/clientbatch.h"
#include "query/clientfield.h"
#include "query/tclientquery.h"
#include "wireerror.h"

namespace {

// The vehicle's column a record writes: its state, as typed.
constexpr FieldSpec VehicleState[] = {{.column = "shabitus", .asTyped = true}};

}  // namespace

VehicleRecord::VehicleRecord(TDM& dm, const RecordOpen& open, const RegisterMember& member,
                             std::span<const FieldSpec> fields, std::span<const RegisterMoment> moments,
                             Copy copy, QWidget* parent)
    : OfficeRegister(dm, open, member, fields, moments, parent), m_copy(copy) {
    RecordOpen vehicle;
    vehicle.TableCode = vehicle.ViewCode = VehicleModule;
    vehicle.Table = QStringLiteral("tlcarmang");
    m_vehicle = std::make_unique<RecordSession>(dm.recordServices(), vehicle, VehicleState,
                                                RecordTable{.table = "tlcarmang", .head = false});
    session().writeAlso(*m_vehicle);
    SBtn_sName = picker(u"sName");
    editor(u"sName")->setEnabled(false);
    connect(SBtn_sName, &QPushButton::clicked, this, &VehicleRecord::PickVehicle);
}

void VehicleRecord::readVehicle(qint64 id) {
    m_vehicle->newRecord();
    if (id > 0) m_vehicle->load(id);
}

void VehicleRecord::registerLoaded() {
    readVehicle(linkedVehicle());
}

qint64 VehicleRecord::linkedVehicle() const {
    return value(u"iFK6035").toLongLong();
}

void VehicleRecord::registerNew() {
    // Only the record the form opens with starts on the vehicle it was opened from; 新增 starts on none.
    const qint64 linked = m_started ? -1 : open().linkedId(VehicleModule);
    m_started = true;
    setValue(u"iFK6035", linked);
    readVehicle(linked);
    if (linked > 0) copyVehicle(linked);
}

void VehicleRecord::copyVehicle(qint64 id) {
    TClientQuery q(dm().dmNormal().pool());
    q.SQL = QStringLiteral("SELECT sName, shabitus, sracdriver FROM tlcarmang WHERE iID=:aiID");
    q.param(u"aiID") = id;
    try {
        q.Open();
        if (q.Eof()) return;
        editor<QLineEdit>(u"sName")->setText(q.field(u"sName").asString());
        if (m_copy.stateAndDriver) {
            editor<QComboBox>(QString::fromUtf8(m_copy.stateColumn))
                ->setEditText(q.field(u"shabitus").asString());
            editor<QLineEdit>(u"sracdriver")->setText(q.field(u"sracdriver").asString());
        }
        q.Close();
    } catch (const WireError&) {
        return;
    }
}

void VehicleRecord::PickVehicle() {
    // A picker closed without a choice leaves the vehicle as it was.
    const PartyChoice choice =
        PickIntoFields({.pick = {.table = VehicleModule,
                                 .columns = {{"sName", "车牌号"}, {"sType", "汽车类型"}},
                                 .maxChoices = 1,
                                 .caller = TableCode()},
                        .into = {{0, u"sName"}, {PickedField::Id, u"iFK6035"}},
                        .emptyWhenNone = true});
    if (choice) {
        readVehicle(choice.id);
        copyVehicle(choice.id);
    }
}

void VehicleRecord::extraStatements(ClientBatch&, qint64, bool inserting) {
    const qint64 vehicle = linkedVehicle();
    if (vehicle <= 0) return;
    // A vehicle not read since it was linked: read now, the base of this save.
    if (m_vehicle->id() != vehicle || !m_vehicle->isLoaded()) readVehicle(vehicle);
    // The vehicle takes the record's state when this window gave it one: a new record, another
    // vehicle, a state changed here. A record saved for its other fields leaves the vehicle's state
    // to whoever set it since.
    const QString stateColumn = QString::fromUtf8(m_copy.stateColumn);
    const QStringList changed = session().changedColumns();
    const bool given = inserting || changed.contains(stateColumn) || changed.contains(u"iFK6035");
    if (given) m_vehicle->setValue(QStringLiteral("shabitus"), editor<QComboBox>(stateColumn)->currentText());
}
