// The Graphics methods of the older plug-in interface, which take whole numbers. A plug-in that
// asks a Graphics for one of them by declaration finds it here when the class has none.
#pragma once

#include <span>

#include "vell/class.h"

namespace vell {

// Method entries in the form of a class's, in a fixed order.
std::span<const RuntimeMethod> GetLegacyGraphicsMethods();

}  // namespace vell
