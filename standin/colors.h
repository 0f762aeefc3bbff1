// Colour objects, as the language's own framework makes them.
#pragma once

#include <cstdint>

#include "standin/values.h"

namespace standin {

enum class ColorGroupMode : int32_t { kNone = 0, kSingle = 1, kDual = 2, kNamed = 3 };

// A ColorGroup that converts to this Color.
Object NewColorGroup(uint32_t color, ColorGroupMode mode = ColorGroupMode::kSingle);

}  // namespace standin
