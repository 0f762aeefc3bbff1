// A contextual menu is built, and its choice delivered, along a chain that leads from the clicked
// control or window through its parents and containers to the outermost window.
#pragma once

#include "graphics/geometry/units.h"
#include "vell/types.h"

namespace vell {

// Builds the menu for a click on `origin`, at a position in its outermost window, and shows it.
// True when a handler took charge of building it or took the chosen item.
bool RunContextualMenu(RuntimeObject* origin, Point position);

// Fires "ConstructContextualMenu" along the chain until a handler answers true or raises.
bool ConstructContextualMenu(RuntimeObject* origin, RuntimeObject* menu, Point position);

// Fires "ContextualMenuItemSelected" along the chain until a handler answers true or raises.
bool DeliverContextualMenuChoice(RuntimeObject* origin, RuntimeObject* item);

}  // namespace vell
