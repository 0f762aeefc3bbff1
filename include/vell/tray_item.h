// Tray items: "TrayItem" and "DesktopTrayItem", icons in the desktop's notification area.
//
// A click on the icon fires the item's event, "Action" or "Pressed", with 100 for the primary
// button and 101 for the other one or the menu key; a double click is two clicks. The item shows
// no menu of its own. Quitting removes every item, the last added first.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

enum { kVellTrayPrimaryClick = 100, kVellTraySecondaryClick = 101 };

VELL_API void TrayItemInitializer(RuntimeObject* self);
VELL_API void TrayItemFinalizer(RuntimeObject* self);

// Shows the icon, and keeps the item until it is removed; an item added twice shows one icon and
// is removed once for each time. False when no icon could be made, although the item is kept all
// the same. A desktop without a notification area shows nothing and still answers true. A Nil
// item answers false. `receiver` is not used.
VELL_API bool AddTrayItem(RuntimeObject* receiver, RuntimeObject* item);

// Hides the icon and removes the item once. A Nil item does nothing.
VELL_API void RemoveTrayItem(RuntimeObject* receiver, RuntimeObject* item);

// A Picture without an image, a vector picture or Nil shows no image. `unused` is not used.
VELL_API RuntimeObject* TrayItemIconGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TrayItemSetPicture(RuntimeObject* self, uint32_t unused, RuntimeObject* picture);

// An empty help tag shows no tooltip.
VELL_API stringStorage* TrayItemHelpTagGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TrayItemSetHelpTag(RuntimeObject* self, uint32_t unused, stringStorage* helpTag);

// The GtkStatusIcon, or null while the item is not shown.
VELL_API void* TrayItemHandle(RuntimeObject* self, uint32_t parameter);

// Fires the item's event with that code, as a click does.
VELL_API void FireTrayItemActionEvent(RuntimeObject* self, int64_t code);

VELL_END_DECLS
