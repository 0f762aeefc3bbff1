#include "core/text/icu.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace vell {
namespace {

// By the names that linking to ICU would have recorded, so the same files are found.
constexpr char kCommonLibrary[] = "libicuuc.so." U_ICU_VERSION_SHORT;
constexpr char kInternationalLibrary[] = "libicui18n.so." U_ICU_VERSION_SHORT;

[[noreturn]] void CannotLoad(const char* what) {
  std::fprintf(stderr, "libvell: cannot load %s: %s\n", what, dlerror());
  std::abort();
}

void* Open(const char* fileName) {
  void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!library) CannotLoad(fileName);
  return library;
}

void* Library(IcuLibrary library) {
  if (library == IcuLibrary::kCommon) {
    static void* const sCommon = Open(kCommonLibrary);
    return sCommon;
  }
  static void* const sInternational = Open(kInternationalLibrary);
  return sInternational;
}

}  // namespace

void* LoadIcuFunction(IcuLibrary library, const char* name) {
  void* function = dlsym(Library(library), name);
  if (!function) CannotLoad(name);
  return function;
}

}  // namespace vell
