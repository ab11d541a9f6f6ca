// The roles the main window and its pages reach this library's modules by: the schedule, whose emptying also
// empties its entries' table.
#include "reminders.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace reminders {

namespace {

constexpr RoleTraitRow RemindersRoles[] = {
    {ShellRole::Schedule, modulecode::Calendar},
};

}  // namespace

void registerRoleTraits(WindowRegistry& registry) {
    registry.addRoleTraits(RemindersRoles);
}

}  // namespace reminders
