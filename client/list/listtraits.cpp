// The module rows of the statistics report and its own-records view: what the dispatcher and the list
// window ask about these modules is written here, beside the windows that open them.
#include "listtraits.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace list {

namespace {

constexpr ModuleTraitRow ListModules[] = {
    {.code = modulecode::MyStatisticsReport, .base = modulecode::StatisticsReport, .title = "统计报表分析"},
    {.code = modulecode::StatisticsReport, .flags = {.specialList = true}},
};

}  // namespace

void registerModuleTraits(WindowRegistry& registry) {
    registry.addModules(ListModules);
}

}  // namespace list
