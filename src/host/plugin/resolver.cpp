#include "host/plugin/resolver.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "host/plugin/folded_names.h"
#include "host/plugin/resolver_tables.h"

namespace vell {
namespace {

struct Answer {
  void* function;
  bool isCompatible;  // Only the older table has the name.
};

using NameIndex = std::unordered_map<std::string_view, Answer, FoldedHash, FoldedEqual>;

// The first row of a name wins, and every current name wins over an older one.
const NameIndex& HostFunctions() {
  static const NameIndex sIndex = [] {
    NameIndex index;
    for (const ResolverRow& row : PluginMainTable())
      index.try_emplace(row.name, Answer{row.function, false});
    for (const ResolverRow& row : PluginCompatTable()) {
      index.try_emplace(row.name, Answer{row.function, true});
    }
    return index;
  }();
  return sIndex;
}

const NameIndex& ScriptFunctions() {
  static const NameIndex sIndex = [] {
    NameIndex index;
    for (const ResolverRow& row : PluginScriptTable()) {
      index.try_emplace(row.name, Answer{row.function, false});
    }
    return index;
  }();
  return sIndex;
}

// Decided once: a later change of the environment is not seen.
bool LogsCompatibility() {
  static const bool sLogs = [] {
    const char* setting = std::getenv("DROV_LOG_PLUGIN_COMPAT");
    return setting && std::atoi(setting) != 0;
  }();
  return sLogs;
}

}  // namespace

void* ResolvePluginEntrypoint(const char* name) {
  if (!name) return nullptr;
  const NameIndex& index = HostFunctions();
  const auto found = index.find(name);
  if (found == index.end()) {
    if (LogsCompatibility()) std::printf("Plugin requested unavailable entrypoint: %s\n", name);
    return nullptr;
  }
  if (found->second.isCompatible && LogsCompatibility()) {
    std::printf("Plugin requested compatibility entrypoint: %s\n", name);
  }
  return found->second.function;
}

void* GetDrovScriptResolver(const char* name) {
  if (!name) return nullptr;
  const NameIndex& index = ScriptFunctions();
  const auto found = index.find(name);
  return found == index.end() ? nullptr : found->second.function;
}

}  // namespace vell
