// Menus: "MenuItem", "DesktopMenuItem", the menu bars and the special items that derive from them.
//
// An item can be in any number of menus, and a menu bar in any number of windows; a change shows
// everywhere at once. Unless said otherwise a Nil item raises NilObjectException. Names match
// whatever their case, and positions count from 0.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The Index of an item that is no member of a menu item array.
#define VELL_NO_MENU_INDEX INT64_C(0x80000000)

enum { kVellMenuItemWidgetHandle = 4 };

// A menu bar gets both initializers, the item's first.
VELL_API void MenuItemInitializer(RuntimeObject* self);
VELL_API void MenuBarInitializer(RuntimeObject* self);
VELL_API void MenuItemFinalizer(RuntimeObject* self);
VELL_API void MenuItemConstructor(RuntimeObject* self, stringStorage* text, RuntimeObject* tag);
VELL_API void RuntimeMenuItemDefaultConstructor(RuntimeObject* self);

// A deep copy. Each new item is filled in by the nearest "Constructor" of its classes that takes
// one object of that same class.
VELL_API RuntimeObject* RuntimeMenuItemClone(RuntimeObject* self);

// A position that is not there raises OutOfBoundsException.
VELL_API int64_t RuntimeMenuItemCount(RuntimeObject* self);
VELL_API RuntimeObject* RuntimeMenuItemItem(RuntimeObject* self, int64_t position);

// The first child with that Name or that Text, or Nil.
VELL_API RuntimeObject* RuntimeMenuItemChild(RuntimeObject* self, stringStorage* name);

// The first descendant, depth first, with that Name and Index; the first looks only for items
// outside arrays. A Nil item or name gives Nil.
VELL_API RuntimeObject* RuntimeMenuItemLookup(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* RuntimeMenuItemLookupArray(RuntimeObject* self, stringStorage* name,
                                                   int64_t index);

// RuntimeMenuItemLookup in the menu bar of the front window, or in the application's when the
// window has none of its own.
VELL_API RuntimeObject* RuntimeMenuReference(stringStorage* name);

// A child clears its parent's CommandKey. Putting a menu into itself, however deep, raises
// UnsupportedOperationException.
VELL_API void RuntimeMenuItemAppend(RuntimeObject* self, RuntimeObject* child);
VELL_API void RuntimeMenuItemInsert(RuntimeObject* self, int64_t position, RuntimeObject* child);

// Puts `child` in the place of the first child with that Name, if there is one.
VELL_API void RuntimeMenuItemSwap(RuntimeObject* self, stringStorage* name, RuntimeObject* child);

// Puts the item after the first run of items with its Name, breadth first, and gives it the next
// Index. Without such items nothing happens.
VELL_API void MenuBarInstallClone(RuntimeObject* menuBar, RuntimeObject* item);

VELL_API void RuntimeMenuItemRemoveIndex(RuntimeObject* self, int64_t position);

// These remove the child from its first place in the menu, and from the submenus before that.
VELL_API void RuntimeMenuItemRemoveItem(RuntimeObject* self, RuntimeObject* child);
VELL_API void RuntimeMenuItemRemoveByName(RuntimeObject* self, stringStorage* name);

// Removes the item from every menu of the application's menu bar. Raises
// UnsupportedOperationException while the item is shown as a pop-up menu.
VELL_API void RuntimeCloseMenuItem(RuntimeObject* self);

// The name under which menu handlers are registered.
VELL_API stringStorage* RuntimeMenuItemNameGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeMenuItemNameSetter(RuntimeObject* self, uint32_t parameter,
                                        stringStorage* name);

// "&" marks the next letter as the mnemonic; "-" alone makes a separator.
VELL_API stringStorage* RuntimeMenuItemTextGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeMenuItemTextSetter(RuntimeObject* self, uint32_t parameter,
                                        stringStorage* text);

VELL_API int64_t RuntimeMenuItemIndexGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeMenuItemIndexSetter(RuntimeObject* self, uint32_t parameter, int64_t index);
VELL_API RuntimeObject* RuntimeMenuItemTagGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeMenuItemTagSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* tag);
VELL_API bool RuntimeMenuItemCheckedGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeMenuItemCheckedSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool RuntimeMenuItemVisibleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeMenuItemVisibleSetter(RuntimeObject* self, uint32_t parameter, bool value);

// Enabling an item enables the menus above it. Before a menu opens the library enables and disables
// its items itself, which shows in this property only for the classic ones.
VELL_API bool RuntimeMenuItemEnabledGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeMenuItemEnabledSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API void RuntimeEnableMenu(RuntimeObject* self);

// Whether having a handler enables the item. For a "DesktopMenuItem" it also sets Enabled.
VELL_API bool RuntimeMenuItemAutoEnableGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeMenuItemAutoEnableSetter(RuntimeObject* self, uint32_t parameter, bool value);

// The shortcut: "Shift-Ctrl-S", "Alt+PgDn", "F5". One character alone implies Control.
VELL_API stringStorage* RuntimeMenuItemCommandKeyGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeMenuItemCommandKeySetter(RuntimeObject* self, uint32_t parameter,
                                              stringStorage* key);

// The first takes the place of the check mark; the second is only kept.
VELL_API RuntimeObject* RuntimeMenuItemEnabledIconGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeMenuItemEnabledIconSetter(RuntimeObject* self, uint32_t parameter,
                                               RuntimeObject* picture);
VELL_API RuntimeObject* RuntimeMenuItemDisabledIconGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeMenuItemDisabledIconSetter(RuntimeObject* self, uint32_t parameter,
                                                RuntimeObject* picture);

// The item's own GtkMenuItem, borrowed until the item turns into a separator, a check item or back.
// Any type but kVellMenuItemWidgetHandle raises PlatformNotSupportedException.
VELL_API void* RuntimeMenuItemHandleGetter(RuntimeObject* self, uint32_t type);
VELL_API void* DesktopMenuItem_Handle(RuntimeObject* self);

// Shows the item's children at a place on the screen, in pixels, and waits. Gives the chosen item,
// or Nil when there is none or it has an event or menu handler, whatever that answers.
VELL_API RuntimeObject* RuntimeMenuItemPopUpAtVirtualXY(RuntimeObject* self, int64_t x, int64_t y);
VELL_API RuntimeObject* RuntimeMenuItemPopUpByCursor(RuntimeObject* self);

// These fire the selection event that the Quit and the Preferences classes declare for their own
// subclasses, and give its answer.
VELL_API bool QuitMenuAction(RuntimeObject* self);
VELL_API bool PrefsMenuAction(RuntimeObject* self);

VELL_END_DECLS
