// The application's classes by name, for the look-ups of plug-ins and of declarations.
#pragma once

#include <string_view>

#include "vell/types.h"

namespace vell {

// The class of that name, ignoring case, or Nil. A name keeps its first answer, Nil included, so a
// class must exist before anything asks for it. Any thread may ask.
RuntimeClass* FindPluginClassCached(std::string_view name);

}  // namespace vell
