// What the list window knows of this library's modules: the new caption, the delete warning, the
// first load, the owner columns of the user filter, the company tables.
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
