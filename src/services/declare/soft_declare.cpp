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
    Library& library = LibraryNamed(libraryName);
    const auto known = library.functions.find(function);
    if (known != library.functions.end()) return known->second;
    return library.functions[function] = FindSymbol(library.handle, function);
  }

 private:
  struct Library {
    void* handle;
    std::map<std::string, void*, std::less<>> functions;
  };

  Library& LibraryNamed(const char* name) {
    const auto known = mLibraries.find(name);
    if (known != mLibraries.end()) return known->second;
    return mLibraries.emplace(name, Library{ResolveLibraryPath(name), {}}).first->second;
  }

  std::mutex mMutex;
  std::map<std::string, Library, std::less<>> mLibraries;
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
