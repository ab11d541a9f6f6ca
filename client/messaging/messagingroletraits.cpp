// The roles the main window and its pages reach this library's modules by: the notes of the top bar and the
// function navigator.
#include "messaging.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace messaging {

namespace {

constexpr RoleTraitRow MessagingRoles[] = {
    {ShellRole::Notes, modulecode::Memo},
};

}  // namespace

void registerRoleTraits(WindowRegistry& registry) {
    registry.addRoleTraits(MessagingRoles);
}

}  // namespace messaging
