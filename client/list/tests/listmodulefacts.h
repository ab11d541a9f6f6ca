// The business libraries' list and related-panel facts as the client registers them, for the
// tests of the plain functions that read them without a data module (every fixture's registry
// gets them through testkit/client/librarytraits.h).
#pragma once

#include "librarytraits.h"

namespace listtest {

inline const ModuleTraits& moduleFacts() {
    return testkit::libraryTraits();
}

}  // namespace listtest
