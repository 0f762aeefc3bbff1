// Functions of shared libraries that the application looks for only when it first needs them.

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "base/shared_library.h"
#include "core/string/string.h"
#include "vell/global.h"

namespace vell {
namespace {

// Remembers every answer, the failures too.
class SoftDeclares {
 public:
  void* Find(const char* function, const char* libraryName) {
    const std::lock_guard lock(mMutex);
    Entry& entry = EntryFor(libraryName);
    const auto known = entry.functions.find(function);
    if (known != entry.functions.end()) return known->second;
    return entry.functions[function] = entry.library.Find(function);
  }

 private:
  struct Entry {
    SharedLibrary library;
    std::map<std::string, void*, std::less<>> functions;
  };

  Entry& EntryFor(const char* libraryName) {
    const auto known = mLibraries.find(libraryName);
    if (known != mLibraries.end()) return known->second;
    const Entry entry{SharedLibrary(ResolveLibraryPath(libraryName)), {}};
    return mLibraries.emplace(libraryName, entry).first->second;
  }

  std::mutex mMutex;
  std::map<std::string, Entry, std::less<>> mLibraries;
};

}  // namespace
}  // namespace vell

using namespace vell;

void* LoadFunctionPointerFromLibrary(const char* function, const char* library) {
  static auto& sDeclares = *new SoftDeclares;
  return function && library ? sDeclares.Find(function, library) : nullptr;
}

bool IsFunctionAvailable(RuntimeObject*, stringStorage* function, stringStorage* library) {
  return LoadFunctionPointerFromLibrary(StringRef(function).CString(),
                                        StringRef(library).CString());
}
