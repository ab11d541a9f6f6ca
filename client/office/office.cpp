#include "office.h"

#include "registry/windowregistry.h"
#include "relatedwork.h"
#include "tfmannounce.h"
#include "tfmeditannounce.h"
#include "tfmeditcarsupport.h"
#include "tfmeditdeptworrept.h"
#include "tfmedithuman.h"
#include "tfmeditlcerthonor.h"
#include "tfmeditldeptworevalu.h"
#include "tfmeditlhrextra.h"
#include "tfmeditofferconfdoc.h"
#include "tfmedittlarranwork.h"
#include "tfmedittlcarmang.h"
#include "tfmedittlcarusemang.h"
#include "tfmedittlcommomanag.h"
#include "tfmedittlcommoshoin.h"
#include "tfmedittlcomvisit.h"
#include "tfmedittlcooperlit.h"
#include "tfmedittlemoutlit.h"
#include "tfmedittllettermang.h"
#include "tfmedittlmanagedoc.h"
#include "tfmedittlmeetimang.h"

#include <utility>

namespace office {

namespace {

// An office register: its category type is the module row's, and the dispatcher reads its save tag.
template <typename Register>
void addOfficeRegister(WindowRegistry& registry, QList<int> linked = {}) {
    registry.addRecordEditor(
        {.tableCode = Register::Module,
         .linked = std::move(linked),
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<Register>(dm, open, parent);
         }});
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
    registerModuleTraits(registry);
    registerRightsTraits(registry);
    registerRoleTraits(registry);
    // Announcements: the editor takes its category type from the module row (the dispatcher and
    // the record opener read it); the board is the module's own window in a main-window tab.
    registry.addRecordEditor(
        {.tableCode = TFmEditannounce::Module,
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEditannounce>(dm, open, parent);
         }});
    registry.addSpecialList(TFmannounce::Module, [](TDM& dm, const ModuleContext& c) -> QWidget* {
        return new TFmannounce(dm, c);
    });
    // Approval documents: opened through the module or its own view 6059, which the form keeps for
    // its category combo.
    registry.addRecordEditor(
        {.tableCode = TFmEditofferconfdoc::Module,
         .keepsView = true,
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEditofferconfdoc>(dm, open, parent);
         }});
    // Personnel files, filed under the departments: the category type is the module row's.
    registry.addRecordEditor(
        {.tableCode = TFmEditHuMan::Module,
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEditHuMan>(dm, open, parent);
         }});
    // HR extras: a new one opened from a personnel file starts on that employee.
    registry.addRecordEditor(
        {.tableCode = TFmEditlhrextra::Module,
         .linked = {TFmEditlhrextra::StaffModule},
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEditlhrextra>(dm, open, parent);
         }});
    // Certificates and honours: a new one opened from an own company starts with that company.
    registry.addRecordEditor(
        {.tableCode = TFmEditlcerthonor::Module,
         .linked = {TFmEditlcerthonor::CompanyModule},
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEditlcerthonor>(dm, open, parent);
         }});
    // Cooperation slips and work assignments: opened through the module or its own view (6058,
    // 6060), which the form keeps for its category combo and, for a slip, its initiator.
    registry.addRecordEditor(
        {.tableCode = TFmEdittlcooperlit::Module,
         .keepsView = true,
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEdittlcooperlit>(dm, open, parent);
         }});
    registry.addRecordEditor(
        {.tableCode = TFmEdittlarranwork::Module,
         .keepsView = true,
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEdittlarranwork>(dm, open, parent);
         }});
    // The office registers: staff going out, letters, visitors, meetings, documents.
    addOfficeRegister<TFmEdittlemoutlit>(registry);
    addOfficeRegister<TFmEdittllettermang>(registry);
    addOfficeRegister<TFmEdittlcomvisit>(registry);
    addOfficeRegister<TFmEdittlmeetimang>(registry);
    addOfficeRegister<TFmEdittlmanagedoc>(registry);
    // Work reports and evaluations: a new one opened from a work assignment starts linked to it; a
    // report keeps the own view 6081 it was opened through for its category combo.
    registry.addRecordEditor(
        {.tableCode = TFmEditdeptworrept::Module,
         .keepsView = true,
         .linked = {office::relatedwork::AssignmentModule},
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEditdeptworrept>(dm, open, parent);
         }});
    registry.addRecordEditor(
        {.tableCode = TFmEditldeptworevalu::Module,
         .linked = {office::relatedwork::AssignmentModule},
         .make = [](TDM& dm, const RecordOpen& open, QWidget* parent) -> std::unique_ptr<RecordForm> {
             return std::make_unique<TFmEditldeptworevalu>(dm, open, parent);
         }});
    // Vehicles and office goods: a use, upkeep or issue record opened from its vehicle or good
    // starts on it; deleting an issue gives its quantities back to the good.
    addOfficeRegister<TFmEdittlcarmang>(registry);
    addOfficeRegister<TFmEdittlcarusemang>(registry, {TFmEdittlcarmang::Module});
    addOfficeRegister<TFmEditcarsupport>(registry, {TFmEdittlcarmang::Module});
    addOfficeRegister<TFmEdittlcommomanag>(registry);
    addOfficeRegister<TFmEdittlcommoshoin>(registry, {TFmEdittlcommomanag::Module});
    registry.addDeleteHook(TFmEdittlcommoshoin::Module, &TFmEdittlcommoshoin::deleteHook);
}

}  // namespace office
