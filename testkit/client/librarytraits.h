// The trait rows of every client library, for the tests of the folders below them (core, list,
// shell) whose registries are made without the libraries' windows. ordix_library_traits() (cmake)
// compiles the libraries' trait tables into such a test executable, together with
// traits/librarytraits.cpp, which hands every ClientFixture's registry these rows as the
// composition would.
#pragma once

class ModuleTraits;
class WindowRegistry;

namespace testkit {

// Adds the module rows, the rights rows and the shell roles of every client library.
void registerLibraryTraits(WindowRegistry& registry);
// The core's rows and every library's, for a test that asks the traits without a data module.
const ModuleTraits& libraryTraits();

}  // namespace testkit
