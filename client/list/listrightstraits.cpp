// The rights the user administration's rights page lists for this library's modules.
#include "listtraits.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace list {

namespace {

constexpr RightsTraitRow ListRights[] = {
    {.code = modulecode::MyStatisticsReport, .noRights = true},
    {.code = modulecode::StatisticsReport, .noRights = true},
};

}  // namespace

void registerRightsTraits(WindowRegistry& registry) {
    registry.addRights(ListRights);
}

}  // namespace list
