#pragma once

#include <optional>

#include "ui/input/mouse_cursor.h"

namespace vell {

// The picture of a kind of cursor that neither every theme nor the X server has.
std::optional<CursorBitmap> BuiltInCursorBitmap(CursorKind kind);

}  // namespace vell
