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

}  // namespace

RuntimeClass* FindPluginClassCached(std::string_view name) {
  static auto& sClasses =
      *new std::unordered_map<std::string, RuntimeClass*, FoldedNameHash, FoldedNameEqual>;
  const DynamicAccessScopedLock lock;
  if (const auto found = sClasses.find(name); found != sClasses.end()) return found->second;
  RuntimeClass* record = RuntimeFindClass(name);
  sClasses.emplace(std::string(name), record);
  return record;
}

}  // namespace vell
