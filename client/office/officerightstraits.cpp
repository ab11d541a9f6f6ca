// The rights the user administration's rights page lists for this library's modules.
#include "office.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace office {

namespace {

constexpr RightsTraitRow OfficeRights[] = {
    {.code = modulecode::Staff, .imports = true},
    {.code = modulecode::ApprovalDocument},
    {.code = modulecode::Document},
    {.code = modulecode::Article, .imports = true},
    {.code = modulecode::ArticleIssue},
    {.code = modulecode::Letter},
    {.code = modulecode::Vehicle},
    {.code = modulecode::VehicleUse},
    {.code = modulecode::StaffOuting},
    {.code = modulecode::Visitor},
    {.code = modulecode::WorkAssignment, .imports = true},
    {.code = modulecode::Meeting},
    {.code = modulecode::WorkReport},
    {.code = modulecode::WorkEvaluation},
    {.code = modulecode::Cooperation},
    {.code = modulecode::MyCooperation, .noCategoryStep = true},
    {.code = modulecode::MyApprovalDocument, .noCategoryStep = true},
    {.code = modulecode::MyWorkAssignment, .noCategoryStep = true},
    {.code = modulecode::Announcement},
    {.code = modulecode::MyWorkReport, .noCategoryStep = true},
    {.code = modulecode::VehicleCare},
    {.code = modulecode::Certificate},
    {.code = modulecode::StaffExtra, .items = {{{"按我的附加记录过滤", 5}}}},
};

}  // namespace

void registerRightsTraits(WindowRegistry& registry) {
    registry.addRights(OfficeRights);
}

}  // namespace office
