// The module rows of the staff, the office and approval records, the work assignments and reports and the
// announcements: what the dispatcher and the list window ask about these modules is written here, beside the
// windows that open them.
#include "office.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace office {

namespace {

constexpr ModuleTraitRow OfficeModules[] = {
    {.code = modulecode::Staff, .flags = {.recordForm = true}},
    {.code = modulecode::ApprovalDocument, .flags = {.recordForm = true}},
    {.code = modulecode::Document, .flags = {.recordForm = true}},
    {.code = modulecode::Article, .flags = {.recordForm = true}},
    {.code = modulecode::ArticleIssue, .flags = {.recordForm = true}},
    {.code = modulecode::Letter, .flags = {.recordForm = true}},
    {.code = modulecode::Vehicle, .flags = {.recordForm = true}},
    {.code = modulecode::VehicleUse, .flags = {.recordForm = true}},
    {.code = modulecode::StaffOuting, .flags = {.recordForm = true}},
    {.code = modulecode::Visitor, .flags = {.recordForm = true}},
    {.code = modulecode::WorkAssignment, .flags = {.recordForm = true}},
    {.code = modulecode::Meeting, .flags = {.recordForm = true}},
    {.code = modulecode::WorkReport, .flags = {.recordForm = true}},
    {.code = modulecode::WorkEvaluation, .flags = {.recordForm = true}},
    {.code = modulecode::Cooperation, .flags = {.recordForm = true}},
    {.code = modulecode::MyCooperation, .base = modulecode::Cooperation, .title = "我的协作单"},
    {.code = modulecode::MyApprovalDocument, .base = modulecode::ApprovalDocument, .title = "我的程批文件"},
    {.code = modulecode::MyWorkAssignment, .base = modulecode::WorkAssignment, .title = "分配我的工作"},
    {.code = modulecode::Announcement, .flags = {.recordForm = true, .noSaveTag = true, .specialList = true}},
    {.code = modulecode::MyWorkReport, .base = modulecode::WorkReport, .title = "我的工作报告"},
    {.code = modulecode::VehicleCare, .flags = {.recordForm = true}},
    {.code = modulecode::Certificate, .flags = {.recordForm = true, .noSaveTag = true}},
    {.code = modulecode::StaffExtra,
     .flags = {.recordForm = true, .noSaveTag = true, .ownerFilter = true, .staffOwner = true}},
};

}  // namespace

void registerModuleTraits(WindowRegistry& registry) {
    registry.addModules(OfficeModules);
}

}  // namespace office
