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

// The libraries that the run time does not link to, from kGtkSpell on.
constinit LibrarySlot gLoadedLibraries[] = {{"libgtkspell.so"}, {"libgspell-1.so"}};

// Opening a library that is already loaded still has the dynamic linker list all of its
// dependencies afresh, and GTK has dozens.
bool IsLinked(OptionalLibrary library) {
  return library >= OptionalLibrary::kGtk && library < OptionalLibrary::kGtkSpell;
}

}  // namespace

void* LookupOptionalSymbol(OptionalLibrary library, const char* name) {
  if (IsLinked(library)) return FindLinkedSymbol(name);
  const auto index = static_cast<size_t>(library) - static_cast<size_t>(OptionalLibrary::kGtkSpell);
  if (index >= std::size(gLoadedLibraries)) return nullptr;
  LibrarySlot& slot = gLoadedLibraries[index];
  std::call_once(slot.loaded, [&slot] { slot.handle = FindAndLoadSharedLibrary(slot.fileName); });
  return FindSymbol(slot.handle, name);
}

}  // namespace vell
