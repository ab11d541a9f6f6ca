// The rights the user administration's rights page lists for this library's modules.
#include "cards.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace cards {

namespace {

constexpr RightsTraitRow CardsRights[] = {
    {.code = modulecode::CardBook, .noRights = true},
    {.code = 5002},
    {.code = 5003},
    {.code = 5004},
};

}  // namespace

void registerRightsTraits(WindowRegistry& registry) {
    registry.addRights(CardsRights);
}

}  // namespace cards
