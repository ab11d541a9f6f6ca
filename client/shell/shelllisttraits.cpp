// What the list window knows of the file store: its new caption.
#include "registry/listtraits.h"
#include "registry/modulecodes.h"
#include "shellwindows.h"

namespace shell {

namespace {

constexpr ListTraitRow ListTraitRows[] = {
    {.code = modulecode::FileStore, .newCaption = "添加文档"},
};

}  // namespace

std::span<const ListTraitRow> listTraits() {
    return ListTraitRows;
}

}  // namespace shell
