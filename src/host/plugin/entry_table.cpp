#include "host/plugin/entry_table.h"

#include <utility>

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

}  // namespace vell
