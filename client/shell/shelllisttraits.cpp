// What the list window knows of the file store: its new caption.
#include "registry/listtraits.h"
#include "registry/modulecodes.h"
#include "registry/windowregistry.h"
#include "shellwindows.h"

namespace shell {

namespace {

constexpr ListTraitRow ListTraitRows[] = {
    {.code = modulecode::FileStore, .newCaption = "添加文档"},
};

}  // namespace

void registerListTraits(WindowRegistry& registry) {
    registry.addListTraits(ListTraitRows);
}

}  // namespace shell
