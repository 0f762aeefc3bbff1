// Toolbars: "Toolbar" and "DesktopToolbar", and their items: "ToolItem", "ToolbarItem",
// "DesktopToolbarItem", the buttons "ToolButton", "ToolbarButton" and "DesktopToolbarButton", and
// "_ToolControl", which shows a control of the window.
//
// A toolbar is a row above its window's content, which the window grows to make room for. An
// item is an object of its own: the same one can stand in any number of toolbars, and more than
// once in one, and a change to it shows in each toolbar at its first place there.
//
// A click on a button, and each toggle of a toggle button, fires the toolbar's "Pressed" (classic
// "Action") with the item. Choosing an entry of a drop-down button's menu fires "MenuItemSelected"
// ("DropDownMenuAction") with the item and the entry, and neither the entry's own event nor any
// menu handler. A toolbar of another class, or an item without its implementation, does nothing.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The styles of a button; any other is a push button.
enum {
  kVellToolPushButton = 0,
  kVellToolSeparator = 1,
  kVellToolToggleButton = 2,
  kVellToolDropDownButton = 3,  // and 4
  kVellToolSpace = 5,
  kVellToolFlexibleSpace = 6
};

VELL_API void ToolbarInitializer(RuntimeObject* self);
VELL_API void ToolbarFinalizer(RuntimeObject* self);

// The handler of "CreatePane". The toolbar keeps to the top of its window and takes its width.
VELL_API void ToolbarCreatePane(RuntimeObject* self);

// A Nil item and a negative index are ignored; an index past the end appends.
VELL_API void ToolbarAppendItem(RuntimeObject* self, RuntimeObject* item);
VELL_API void ToolbarInsertItem(RuntimeObject* self, int64_t index, RuntimeObject* item);

// A position outside the list does nothing, or gives Nil.
VELL_API void ToolbarRemoveItem(RuntimeObject* self, int64_t index);
VELL_API RuntimeObject* ToolbarGetItem(RuntimeObject* self, int64_t index);
VELL_API int64_t ToolbarItemCount(RuntimeObject* self);

// Every item. Its getters take the item alone, and its setters the item and the value.
VELL_API void ToolItemInitializer(RuntimeObject* self);
VELL_API void ToolItemFinalizer(RuntimeObject* self);

// "&" marks a mnemonic, which the toolbar does not show.
VELL_API stringStorage* ToolItemCaptionGetter(RuntimeObject* self);
VELL_API void ToolItemCaptionSetter(RuntimeObject* self, stringStorage* caption);
// An empty help tag shows no tooltip.
VELL_API stringStorage* ToolItemHelpTagGetter(RuntimeObject* self);
VELL_API void ToolItemHelpTagSetter(RuntimeObject* self, stringStorage* helpTag);
VELL_API bool ToolItemEnabledGetter(RuntimeObject* self);
VELL_API void ToolItemEnabledSetter(RuntimeObject* self, bool enabled);
// These two are kept for the application, and no toolbar looks at them.
VELL_API stringStorage* ToolItemNameGetter(RuntimeObject* self);
VELL_API void ToolItemNameSetter(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* ToolItemTagGetter(RuntimeObject* self);
VELL_API void ToolItemTagSetter(RuntimeObject* self, RuntimeObject* tag);

// Buttons. Their initializer and finalizer have nothing to do.
VELL_API void ToolButtonInitializer(RuntimeObject* self);
VELL_API void ToolButtonFinalizer(RuntimeObject* self);
VELL_API int32_t ToolButtonStyleGetter(RuntimeObject* self);
VELL_API void ToolButtonStyleSetter(RuntimeObject* self, int32_t style);

// Setting it turns a toggle button in every toolbar that shows it, each of which fires its event
// when the state changes; the other styles only keep it.
VELL_API bool ToolButtonPushedGetter(RuntimeObject* self);
VELL_API void ToolButtonPushedSetter(RuntimeObject* self, bool pushed);

// A Picture without an image, a vector picture or Nil shows no icon.
VELL_API RuntimeObject* ToolButtonIconGetter(RuntimeObject* self);
VELL_API void ToolButtonIconSetter(RuntimeObject* self, RuntimeObject* picture);

// A menu item, whose menu a drop-down button's arrow opens; Nil leaves the arrow unusable.
VELL_API RuntimeObject* ToolButtonDropDownMenuGetter(RuntimeObject* self);
VELL_API void ToolButtonDropDownMenuSetter(RuntimeObject* self, RuntimeObject* menu);

// "_ToolControl": the control stands in the toolbar, in one toolbar at a time, with the caption
// below it. The item keeps the control alive.
VELL_API void ToolControlInitializer(RuntimeObject* self);
VELL_API void ToolControlFinalizer(RuntimeObject* self);
VELL_API RuntimeObject* ToolControlControlGetter(RuntimeObject* self);
VELL_API void ToolControlControlSetter(RuntimeObject* self, RuntimeObject* control);

VELL_END_DECLS
