// The rights the user administration's rights page lists for this library's modules.
#include "reminders.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace reminders {

namespace {

constexpr RightsTraitRow RemindersRights[] = {
    {.code = modulecode::WorkDesk},
    {.code = modulecode::Calendar, .noRights = true},
    {.code = modulecode::BusinessLog, .noPrintExport = true},
    {.code = modulecode::MyBusinessLog,
     .noCategoryStep = true,
     .needsSupervisor = true,
     .noDelete = true,
     .noPrintExport = true},
};

}  // namespace

void registerRightsTraits(WindowRegistry& registry) {
    registry.addRights(RemindersRights);
}

}  // namespace reminders
