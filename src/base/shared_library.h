#pragma once

#include <string>

namespace vell {

// Loads a library by its file name, by that name without ".so", through the links that a path
// leads along, or by a piece of its name in the dynamic linker's cache ("libsoup-2.4"). Gives the
// dlopen handle, which is never closed, or null.
void* FindAndLoadSharedLibrary(const std::string& name);

// Like FindAndLoadSharedLibrary, but the name may also be that of a linker script whose GROUP
// command names the real library.
void* ResolveLibraryPath(const std::string& name);

// Null when there is no library or it has no such symbol.
void* FindSymbol(void* library, const char* name);

// The definition that a direct reference from this library to `name` would bind to, among the
// libraries that it links to. Null when none defines it.
void* FindLinkedSymbol(const char* name);

template <class Function>
Function* FindFunction(void* library, const char* name) {
  return reinterpret_cast<Function*>(FindSymbol(library, name));
}

}  // namespace vell
