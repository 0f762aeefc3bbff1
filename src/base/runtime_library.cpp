#include "base/runtime_library.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vell {
namespace {

class WithheldLibraries {
 public:
  void Add(std::string_view candidate) {
    const std::lock_guard lock(mMutex);
    mNames.emplace_back(candidate);
  }

  bool Contain(std::string_view candidate) {
    const std::lock_guard lock(mMutex);
    return std::ranges::any_of(
        mNames, [candidate](const std::string& name) { return candidate.starts_with(name); });
  }

 private:
  std::mutex mMutex;
  std::vector<std::string> mNames;
};

// Never destroyed: a library may be first needed while the process ends.
WithheldLibraries& Withheld() {
  static auto& sWithheld = *new WithheldLibraries;
  return sWithheld;
}

}  // namespace

SharedLibrary FindFirstLibrary(std::span<const char* const> candidates) {
  for (const char* candidate : candidates) {
    if (Withheld().Contain(candidate)) continue;
    if (void* handle = FindAndLoadSharedLibrary(candidate)) return SharedLibrary(handle);
  }
  return {};
}

void WithholdLibrary(std::string_view candidate) { Withheld().Add(candidate); }

}  // namespace vell
