#include "core/reflection/class_cache.h"

#include <string>
#include <unordered_map>

#include "base/bytes.h"
#include "core/object/class_record.h"
#include "core/reflection/dynamic_access_lock.h"

namespace vell {
namespace {

struct FoldedNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const {
    uint64_t hash = 0xcbf29ce484222325;
    for (const char c : name) hash = (hash ^ ASCIIToLower(static_cast<uint8_t>(c))) * 0x100000001b3;
    return static_cast<size_t>(hash);
  }
};

struct FoldedNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoringCase(a, b); }
};

using ClassesByName =
    std::unordered_map<std::string, RuntimeClass*, FoldedNameHash, FoldedNameEqual>;

ClassesByName& CachedClasses() {
  static auto& sClasses = *new ClassesByName;
  return sClasses;
}

}  // namespace

// The lock guards only the map. The class list is looked at without it, since that takes the object
// model's lock, under which destructors run that may ask for classes here in turn.
RuntimeClass* FindPluginClassCached(std::string_view name) {
  ClassesByName& sClasses = CachedClasses();
  {
    const DynamicAccessScopedLock lock;
    if (const auto found = sClasses.find(name); found != sClasses.end()) return found->second;
  }
  RuntimeClass* const record = RuntimeFindClass(name);
  // Of two threads that looked at once, the first to store its answer gives it to both.
  const DynamicAccessScopedLock lock;
  return sClasses.try_emplace(std::string(name), record).first->second;
}

void ForgetCachedPluginClass(const RuntimeClass* record) {
  const DynamicAccessScopedLock lock;
  std::erase_if(CachedClasses(), [record](const auto& entry) { return entry.second == record; });
}

}  // namespace vell
