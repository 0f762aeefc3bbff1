// A SaveInfo is the stored form of a reference to an item on disk:
//
//   00 F1 D1 73, a version byte, a mode byte, then records up to the end record.
//   record: a little-endian 16-bit type, a big-endian 32-bit length, and that many bytes.
#pragma once

#include "core/string/string.h"

namespace vell {

// Whether the bytes begin as a SaveInfo does. No path can.
bool IsSaveInfo(StringRef bytes);

}  // namespace vell
