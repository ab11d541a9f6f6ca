// The module rows of the card book and its counters: what the dispatcher and the list
// window ask about these modules is written here, beside the windows that open them.
#include "cards.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace cards {

namespace {

constexpr ModuleTraitRow CardsModules[] = {
    {.code = modulecode::CardBook, .flags = {.specialList = true}},
    {.code = 5002},
    {.code = 5003},
    {.code = 5004},
};

}  // namespace

void registerModuleTraits(WindowRegistry& registry) {
    registry.addModules(CardsModules);
}

}  // namespace cards
