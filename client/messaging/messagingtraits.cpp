// The module rows of the memos and the SMS window: what the dispatcher and the list
// window ask about these modules is written here, beside the windows that open them.
#include "messaging.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace messaging {

namespace {

constexpr ModuleTraitRow MessagingModules[] = {
    {.code = modulecode::Memo, .flags = {.recordForm = true, .noSaveTag = true}},
    {.code = modulecode::Sms, .flags = {.specialList = true}},
};

}  // namespace

void registerModuleTraits(WindowRegistry& registry) {
    registry.addModules(MessagingModules);
}

}  // namespace messaging
