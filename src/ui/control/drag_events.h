#pragma once

#include <cstdint>

#include "graphics/geometry/units.h"
#include "vell/types.h"

// The drag events, which controls, windows and containers have alike. `target` is any of them; the
// events of an "EmbeddedContainer" go to its container. `item` is the DragItem and `action` its
// action code.
namespace vell {

// True refuses the drag.
bool FireDragEnter(RuntimeObject* target, RuntimeObject* item, int64_t action);
bool FireDragOver(RuntimeObject* target, Point position, RuntimeObject* item, int64_t action);

void FireDragExit(RuntimeObject* target, RuntimeObject* item, int64_t action);

// Does nothing for a Nil item.
void FireDropObject(RuntimeObject* target, RuntimeObject* item, int64_t action);

}  // namespace vell
