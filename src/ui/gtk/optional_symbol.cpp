#include "ui/gtk/optional_symbol.h"

#include <iterator>
#include <mutex>

#include "base/shared_library.h"

namespace vell {
namespace {

struct LibrarySlot {
  const char* fileName;
  std::once_flag loaded = {};
  void* handle = nullptr;
};

// In the order of OptionalLibrary. The library itself links to the first three, and under the
// names it recorded they are found among those loaded at once, without a search of the disk (a
// system without development files has no "libgtk-3.so" at all).
constinit LibrarySlot gLibraries[] = {
    {"libgtk-3.so.0"}, {"libgdk-3.so.0"}, {"libcairo.so.2"}, {"libgtkspell.so"}, {"libgspell-1.so"},
};

}  // namespace

void* LookupOptionalSymbol(OptionalLibrary library, const char* name) {
  const auto index = static_cast<size_t>(library);
  if (index >= std::size(gLibraries)) return nullptr;
  LibrarySlot& slot = gLibraries[index];
  std::call_once(slot.loaded, [&slot] { slot.handle = FindAndLoadSharedLibrary(slot.fileName); });
  return FindSymbol(slot.handle, name);
}

}  // namespace vell
