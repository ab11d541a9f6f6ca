// The business libraries' statistics and column facts for the list's tests: the list reads them from
// the traits the libraries register, which a test without the whole client composition registers
// itself (listlibraryfacts.cpp keeps the libraries' names out of the tests' own).
#pragma once

#include "registry/moduletraits.h"

class WindowRegistry;

namespace listtest {

// Adds the libraries' facts to the registry's traits, once.
void registerLibraryFacts(WindowRegistry& registry);
// Traits with the libraries' facts, for the plain functions that take them without a registry.
const ModuleTraits& libraryTraits();

}  // namespace listtest
