// What the programs that fill a bar with many items share: they print the seconds that the work
// takes, and each item has a caption of its own.
#pragma once

#include <string>

#include "bench/programs/timing.h"

namespace bench {

inline std::string CaptionOf(int index) { return "Item " + std::to_string(index); }

}  // namespace bench
