// The rights the user administration's rights page lists for this library's modules.
#include "messaging.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace messaging {

namespace {

constexpr RightsTraitRow MessagingRights[] = {
    {.code = modulecode::Memo, .noCategoryStep = true},
    {.code = modulecode::Sms, .noRights = true},
};

}  // namespace

void registerRightsTraits(WindowRegistry& registry) {
    registry.addRights(MessagingRights);
}

}  // namespace messaging
