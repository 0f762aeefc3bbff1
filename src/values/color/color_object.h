#pragma once

#include "values/color/color.h"
#include "vell/types.h"

namespace vell {

// The Color that an object such as a colour group converts to, or 0 when it has no such conversion.
Color ConvertObjectToColor(RuntimeObject* object);

// False only for a colour group whose mode is above 1.
bool IsSimpleColorGroup(RuntimeObject* object);

}  // namespace vell
