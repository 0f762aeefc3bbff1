// The functions that plug-ins registered, by key ("Dial.Value.Get", "Dial.__init", a global
// method's declaration), and the application's classes by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/class_cache.h"
#include "vell/types.h"

namespace vell {

// A key that is there already takes the new function. 0 and QUIMnoImplementation are stored too.
void SetPluginEntrypoint(std::string key, RuntimeCode function);

// Nothing for a key that nobody registered.
std::optional<RuntimeCode> FindPluginEntrypoint(std::string_view key);

}  // namespace vell
