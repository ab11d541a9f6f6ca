// What the related panel knows of the service modules: the tabs' captions, the own service orders'
// related modules.
#include "registry/modulecodes.h"
#include "registry/relatedtraits.h"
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

std::span<const RelatedTraitRow> relatedTraits() {
    return RelatedTraitRows;
}

}  // namespace service
