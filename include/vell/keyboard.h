// The Keyboard module.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The masks of the modifier keys. The first two stand for Control and Shift.
enum {
  kVellMenuShortcutKey = -1,
  kVellAlternateMenuShortcutKey = -2,
  kVellSuperKey = 0x100,
  kVellShiftKey = 0x200,
  kVellAltKey = 0x800,
  kVellControlKey = 0x1000
};

// A new instance of "_Keyboard".
VELL_API RuntimeObject* getKeyboardObject(void);

// Whether any key of the mask was held at the last key or mouse event.
VELL_API bool modifierKeyGetter(RuntimeObject* self, int32_t mask);

// Whether the one modifier key that the mask names is held now.
VELL_API bool asyncModifierKeyGetter(RuntimeObject* self, int32_t mask);

VELL_API bool menuModifierKeyGetter(bool asynchronous);
VELL_API bool alternateMenuShortcutKeyGetter(bool asynchronous);

// A key code is a virtual key up to 127 and an X key symbol above. A negative one raises
// OutOfBoundsException.
VELL_API bool keyboardAsyncKeyDown(RuntimeObject* self, int64_t keyCode);

// Empty for an unknown key.
VELL_API stringStorage* keyboardKeyName(RuntimeObject* self, int64_t keyCode);

VELL_END_DECLS
