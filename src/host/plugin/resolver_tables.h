// The host functions that plug-ins may ask for, in the order in which they are searched.
#pragma once

#include <span>

namespace vell {

struct ResolverRow {
  const char* name;
  void* function;  // Null for a name that is answered with nothing on purpose.
};

// The current names; the older names, asked only after the current ones; the functions that
// compiled code calls, for plug-ins that compile code.
std::span<const ResolverRow> PluginMainTable();
std::span<const ResolverRow> PluginCompatTable();
std::span<const ResolverRow> PluginScriptTable();

// Rows that stand for functions a plug-in must never call.
[[noreturn]] void ResolverAbort();
// Gives back its argument.
void* ResolverIdentity(void* value);

}  // namespace vell
