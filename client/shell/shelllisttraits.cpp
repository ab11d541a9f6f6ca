// What the list window knows of the file store: its new caption.
#include "registry/listtraits.h"
#include "shellwindows.h"
#include "tfmmyextrafile.h"

namespace shell {

namespace {

constexpr ListTraitRow ListTraitRows[] = {
    {.code = TFmmyextrafile::ModuleNo, .newCaption = "添加文档"},
};

}  // namespace

std::span<const ListTraitRow> listTraits() {
    return ListTraitRows;
}

}  // namespace shell
