// The business libraries' list and related-panel facts, registered as the client registers them,
// for the list's tests: every fixture's registry gets them (listmodulefacts.cpp), and the tests of
// the plain functions read them from moduleFacts().
#pragma once

class ModuleTraits;
class WindowRegistry;

namespace listtest {

void registerModuleFacts(WindowRegistry& registry);
const ModuleTraits& moduleFacts();

}  // namespace listtest
