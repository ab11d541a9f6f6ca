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

VehicleRecord::VehicleRecord(TDM& dm, const RecordOpen& open, const RegisterMember& member,
                             std::span<const FieldSpec> fields, std::span<const RegisterMoment> moments,
                             Copy copy, QWidget* parent)
    : OfficeRegister(dm, open, member, fields, moments, parent), m_copy(copy) {
    SBtn_sName = picker(u"sName");
    editor(u"sName")->setEnabled(false);
    connect(SBtn_sName, &QPushButton::clicked, this, &VehicleRecord::PickVehicle);
}

qint64 VehicleRecord::linkedVehicle() const {
    return value(u"iFK6035").toLongLong();
}

void VehicleRecord::registerNew() {
    // Only the record the form opens with starts on the vehicle it was opened from; 新增 starts on none.
    const qint64 linked = m_started ? -1 : open().linkedId(VehicleModule);
    m_started = true;
    setValue(u"iFK6035", linked);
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
    // A cancel unlinks the vehicle.
    const PartyChoice choice =
        PickIntoFields({.pick = {.table = VehicleModule,
                                 .columns = {{"sName", "车牌号"}, {"sType", "汽车类型"}},
                                 .maxChoices = 1,
                                 .caller = TableCode()},
                        .into = {{0, u"sName"}, {PickedField::Id, u"iFK6035"}},
                        .emptyWhenNone = true});
    if (choice) copyVehicle(choice.id);
}

void VehicleRecord::extraStatements(ClientBatch& batch, qint64, bool) {
    const qint64 vehicle = linkedVehicle();
    if (vehicle <= 0) return;
    ClientParams& p = batch.add(QStringLiteral("UPDATE tlcarmang SET shabitus=:astate WHERE iID=:avehicle"));
    p[u"astate"] = editor<QComboBox>(QString::fromUtf8(m_copy.stateColumn))->currentText();
    p[u"avehicle"] = vehicle;
}
