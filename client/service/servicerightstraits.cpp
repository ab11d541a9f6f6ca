// The rights the user administration's rights page lists for this library's modules.
#include "service.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace service {

namespace {

constexpr RightsTraitRow ServiceRights[] = {
    {.code = modulecode::ServiceOrder, .imports = true},
    {.code = modulecode::Feedback},
    {.code = modulecode::ReturnService},
    {.code = modulecode::ReturnLine},
    {.code = modulecode::ServiceKnowledge},
    {.code = modulecode::ServiceRevisit, .imports = true},
    {.code = modulecode::MyServiceOrder, .noCategoryStep = true},
};

}  // namespace

void registerRightsTraits(WindowRegistry& registry) {
    registry.addRights(ServiceRights);
}

}  // namespace service
