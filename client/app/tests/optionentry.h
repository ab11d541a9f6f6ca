// An entry of the common drop-down lists (TFmBaseInfoSet, the 6550 list) with a new value typed
// and not yet saved, as a user adds one: for tests of what its save does.
#pragma once

#include <QLineEdit>
#include <memory>

#include "dm/tdm.h"
#include "lookup/tfmbaseinfoset.h"

namespace apptest {

inline std::shared_ptr<TFmBaseInfoSet> typedOptionEntry(TDM& dm, const QString& typed) {
    auto e = std::make_shared<TFmBaseInfoSet>(dm);
    e->TypeId = 6550;
    e->Mode = 2;
    e->showDeleteNotice = [] {};
    e->prepare();
    e->newEntry();
    e->Edt_BaseInfo->setText(typed);
    return e;
}

}  // namespace apptest
