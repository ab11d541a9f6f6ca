// The module rows of the service orders, feedback, returns, the knowledge base and the revisits: what the
// dispatcher and the list window ask about these modules is written here, beside the windows that open them.
#include "service.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace service {

namespace {

constexpr ModuleTraitRow ServiceModules[] = {
    {.code = modulecode::ServiceOrder,
     .flags = {.recordForm = true, .tableEditor = true, .serviceBooking = true}},
    {.code = modulecode::Feedback, .flags = {.recordForm = true}},
    {.code = modulecode::ReturnService, .flags = {.recordForm = true}},
    {.code = modulecode::ReturnLine, .flags = {.productLine = true}},
    {.code = modulecode::ServiceKnowledge, .flags = {.recordForm = true}},
    {.code = modulecode::ServiceRevisit, .flags = {.recordForm = true}, .title = "服务回访"},
    {.code = modulecode::MyServiceOrder,
     .flags = {.salesView = true, .ownerNamed = true},
     .base = modulecode::ServiceOrder,
     .title = "我的服务单"},
};

}  // namespace

void registerModuleTraits(WindowRegistry& registry) {
    registry.addModules(ServiceModules);
}

}  // namespace service
