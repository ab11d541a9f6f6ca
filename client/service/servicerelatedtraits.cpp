// What the related-records panel knows of this library's modules: the tabs' captions, the product
// lines and moves, the own views' related modules, the detail pane.
#include "registry/modulecodes.h"
#include "registry/relatedtraits.h"
#include "registry/windowregistry.h"
#include "service.h"

namespace service {

namespace {

constexpr RelatedTraitRow RelatedTraitRows[] = {
    {.code = modulecode::ServiceOrder,
     .tabCaption = "服务",
     .newButton = "添加服务",
     .ownViewCode = modulecode::MyServiceOrder},
    {.code = modulecode::MyServiceOrder, .ownViewModules = " (b.iSerNo=6056)", .ownTabCaption = "服务单"},
    {.code = modulecode::ServiceRevisit, .tabCaption = "服务回访"},
};

}  // namespace

void registerRelatedTraits(WindowRegistry& registry) {
    registry.addRelatedTraits(RelatedTraitRows);
}

}  // namespace service
