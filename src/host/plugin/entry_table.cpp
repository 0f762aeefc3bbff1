#include "host/plugin/entry_table.h"

#include <utility>

#include "core/object/class_record.h"
#include "core/reflection/dynamic_access_lock.h"
#include "host/plugin/folded_names.h"

namespace vell {
namespace {

// Filled while plug-ins load, on the main thread, and only read afterwards.
FoldedMap<RuntimeCode>& EntryTable() {
  static auto& sTable = *new FoldedMap<RuntimeCode>(256);
  return sTable;
}

}  // namespace

void SetPluginEntrypoint(std::string key, RuntimeCode function) {
  EntryTable().insert_or_assign(std::move(key), function);
}

std::optional<RuntimeCode> FindPluginEntrypoint(std::string_view key) {
  const FoldedMap<RuntimeCode>& table = EntryTable();
  const auto found = table.find(key);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

RuntimeClass* FindPluginClassCached(std::string_view name) {
  static auto& sClasses = *new FoldedMap<RuntimeClass*>;
  const DynamicAccessScopedLock lock;
  if (const auto found = sClasses.find(name); found != sClasses.end()) return found->second;
  RuntimeClass* record = RuntimeFindClass(name);
  sClasses.emplace(std::string(name), record);
  return record;
}

}  // namespace vell
