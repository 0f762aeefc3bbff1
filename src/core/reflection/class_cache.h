// The application's classes by name, for the look-ups of plug-ins and of declarations.
#pragma once

#include <string_view>

#include "vell/types.h"

namespace vell {

// The class of that name, ignoring case, or Nil. A name keeps its first answer, Nil included, so a
// class must exist before anything asks for it. Any thread may ask.
RuntimeClass* FindPluginClassCached(std::string_view name);

// Forgets the answers that name a class record about to be freed, so that its names are looked up
// again.
void ForgetCachedPluginClass(const RuntimeClass* record);

}  // namespace vell
