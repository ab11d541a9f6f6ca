// What the related panel knows of the contact records: the tab's captions, the own view's code,
// the cards and the detail pane.
#include "registry/modulecodes.h"
#include "registry/relatedtraits.h"
#include "reminders.h"

namespace reminders {

namespace {

constexpr RelatedTraitRow RelatedTraitRows[] = {
    {.code = modulecode::ContactRecord,
     .tabCaption = "联系记录",
     .newButton = "添加联系",
     .ownViewCode = modulecode::MyContactRecord,
     .contactTab = true,
     .cards = true,
     .contactRecords = true,
     .detailDate = "dBegDate",
     .detailFirst = "sType",
     .detailSecond = "performer",
     .detailMemo = "sMemo"},
    {.code = modulecode::MyContactRecord, .ownTabCaption = "联系记录", .cards = true},
};

}  // namespace

std::span<const RelatedTraitRow> relatedTraits() {
    return RelatedTraitRows;
}

}  // namespace reminders
