#include "service.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace service {

namespace {

// The own view of the service orders keeps its column settings in the team's module.

constexpr ColumnTraitRow ColumnRows[] = {
    {.code = modulecode::MyServiceOrder, .ownViewName = "我的服务单", .teamViewName = "所有服务单"},
};

}  // namespace

void registerColumnTraits(WindowRegistry& registry) {
    registry.addColumns(ColumnRows);
}

}  // namespace service
