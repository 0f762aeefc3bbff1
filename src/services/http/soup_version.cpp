#include <dlfcn.h>

#include <atomic>

#include "services/http/soup_exchange.h"

namespace vell {
namespace {

// 0 until a libsoup is loaded; then its major version, for good.
std::atomic<int> sLoadedMajor = 0;

// Whatever brought it in: the application, a plug-in, a module of GTK's, or a search of ours that
// found a library without every function that the clients call.
bool IsInProcess(const char* file) {
  void* library = dlopen(file, RTLD_LAZY | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

}  // namespace

int LoadedLibSoupMajor() { return sLoadedMajor.load(); }

bool MayLoadLibSoup(int major) {
  const int loaded = LoadedLibSoupMajor();
  if (loaded != 0) return loaded == major;
  // Each version stops the process as it loads when it sees the other's functions, and the two
  // register classes of the same names.
  return !IsInProcess(major == 2 ? kLibSoup3File : kLibSoup2File);
}

bool ClaimLibSoupVersion(int major) {
  int expected = 0;
  return sLoadedMajor.compare_exchange_strong(expected, major) || expected == major;
}

}  // namespace vell
