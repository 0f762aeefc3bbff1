#pragma once

#include <string>

namespace vell {

// A library of the running system that was looked for: found, or absent. Found libraries are never
// closed, so a copy may be kept anywhere.
class SharedLibrary {
 public:
  // Absent.
  constexpr SharedLibrary() = default;
  // The dlopen handle of a library that was found; null stands for none.
  constexpr explicit SharedLibrary(void* handle) : mHandle(handle), mIsPresent(handle) {}

  // The libraries that the run time links to, with what they link to. A symbol is found where a
  // direct reference from the run time would bind, without opening anything again: that would have
  // the dynamic linker list all of a library's dependencies afresh, and GTK has dozens.
  static SharedLibrary Linked();

  explicit operator bool() const { return mIsPresent; }

  // The address of a symbol of the library or of those it links to; null when none defines it.
  void* Find(const char* symbol) const;

 private:
  void* mHandle = nullptr;
  bool mIsPresent = false;
};

// Loads a library by its file name, by that name without ".so", through the links that a path
// leads along, or by a piece of its name in the dynamic linker's cache ("libsoup-2.4"). Gives the
// dlopen handle, which is never closed, or null. An empty name names no library: to the dynamic
// linker it would be the program itself.
void* FindAndLoadSharedLibrary(const std::string& name);

// Like FindAndLoadSharedLibrary, but the name may also be that of a linker script whose GROUP
// command names the real library.
void* ResolveLibraryPath(const std::string& name);

// What "/sbin/ldconfig -p" lists: the dynamic linker's cache, read once for the process.
const std::string& LinkerCacheListing();

}  // namespace vell
