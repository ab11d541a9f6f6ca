// The module rows of the work desk, the calendar and the business journal: what the dispatcher and the list
// window ask about these modules is written here, beside the windows that open them.
#include "reminders.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace reminders {

namespace {

constexpr ModuleTraitRow RemindersModules[] = {
    {.code = modulecode::WorkDesk, .flags = {.specialList = true}},
    {.code = modulecode::Calendar, .flags = {.specialList = true}},
    {.code = modulecode::BusinessLog, .flags = {.specialList = true}},
    {.code = modulecode::MyBusinessLog, .base = modulecode::BusinessLog, .title = "我的业务日志"},
};

}  // namespace

void registerModuleTraits(WindowRegistry& registry) {
    registry.addModules(RemindersModules);
}

}  // namespace reminders
