// The functions that plug-ins registered, by key ("Dial.Value.Get", "Dial.__init", a global
// method's declaration), and the application's classes by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vell/types.h"

namespace vell {

// A key that is there already takes the new function. 0 and QUIMnoImplementation are stored too.
void SetPluginEntrypoint(std::string key, RuntimeCode function);

// Nothing for a key that nobody registered.
std::optional<RuntimeCode> FindPluginEntrypoint(std::string_view key);

// The application's class of that name, or Nil. A name keeps its first answer, Nil included, so a
// class must exist before anything asks for it. Any thread may ask.
RuntimeClass* FindPluginClassCached(std::string_view name);

}  // namespace vell
