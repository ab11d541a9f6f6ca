// The roles the main window and its pages reach this library's modules by: the card book, whose emptying also
// empties its cards' table.
#include "cards.h"

#include "cardbook.h"
#include "registry/windowregistry.h"

namespace cards {

namespace {

constexpr RoleTraitRow CardsRoles[] = {
    {ShellRole::CardBook, CardBook::ModuleCode},
};

}  // namespace

void registerRoleTraits(WindowRegistry& registry) {
    registry.addRoleTraits(CardsRoles);
}

}  // namespace cards
