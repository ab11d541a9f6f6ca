// The roles the main window and its pages reach this library's modules by: the function navigator's
// announcements and approval documents.
#include "office.h"

#include "registry/modulecodes.h"
#include "registry/windowregistry.h"

namespace office {

namespace {

constexpr RoleTraitRow OfficeRoles[] = {
    {ShellRole::Announcements, modulecode::Announcement},
    {ShellRole::ApprovalDocuments, modulecode::ApprovalDocument},
    {ShellRole::OwnApprovalDocuments, modulecode::MyApprovalDocument},
};

}  // namespace

void registerRoleTraits(WindowRegistry& registry) {
    registry.addRoleTraits(OfficeRoles);
}

}  // namespace office
