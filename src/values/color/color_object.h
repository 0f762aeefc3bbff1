#pragma once

#include <optional>

#include "core/object/handle.h"
#include "values/color/color.h"
#include "vell/types.h"

namespace vell {

// The Color that an object such as a colour group converts to, or 0 when it has no such conversion.
Color ConvertObjectToColor(RuntimeObject* object);

// False only for a colour group whose mode is above 1.
bool IsSimpleColorGroup(RuntimeObject* object);

// The colour of the object that a control or window keeps in `slot`, or `plain` while the slot is
// empty. The object converts itself in the application's code, which may raise: then there is no
// colour. That code may also let go of the object, which is held meanwhile, or put another into the
// slot, whose colour has been shown by then: then there is no colour either. The owner of the slot
// must outlive the call.
std::optional<Color> ColorInSlot(const ObjectHandle& slot, Color plain);

// The same where a pane paints. One drawing paints many panes, and what the application's code in
// one drawn before raised may be pending still: it is offered first, when the object is to convert
// itself, which it then does with nothing pending.
std::optional<Color> ColorInSlotWhilePainting(const ObjectHandle& slot, Color plain);

struct SlotColor {
  Color color = 0;
  bool isSimple = true;
};

// The same, and then the object's mode, which it tells in the application's code too. An object
// whose conversion failed in either of those ways is asked nothing more.
std::optional<SlotColor> ColorAndModeInSlot(const ObjectHandle& slot, Color plain);

}  // namespace vell
