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

// In the order of OptionalLibrary.
constinit LibrarySlot gLibraries[] = {
    {"libgtk-3.so"}, {"libgdk-3.so"}, {"libcairo.so"}, {"libgtkspell.so"}, {"libgspell-1.so"},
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
