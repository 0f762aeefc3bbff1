// The language's menu item classes.
#pragma once

#include <memory>

#include "core/object/event.h"
#include "ui/menus/menu.h"

namespace vell {

// The record of every menu item and menu bar.
struct RunMenuItem : RuntimeObject {
  std::unique_ptr<Menu> mImp;  // from the initializer to the finalizer
};

extern ClassDecl<RunMenuItem> MenuItemClass;
extern ClassDecl<RunMenuItem> DesktopMenuItemClass;

// The node of a menu item; null for Nil and for any other object.
Menu* MenuOf(RuntimeObject* item);

// The same for an entry point's argument: Nil raises NilObjectException, the rest is reported.
Menu* MenuOrRaise(RuntimeObject* item);

// Whether choosing the item quits the application unless a handler takes it.
bool IsQuitMenuItem(RuntimeObject* item);

namespace menu_events {

inline const Event<bool()> kSelected(DesktopMenuItemClass, "MenuItemSelected", MenuItemClass,
                                     "Action");
inline const Event<void()> kAboutToShow(DesktopMenuItemClass, "MenuBarSelected", MenuItemClass,
                                        "EnableMenu");

}  // namespace menu_events
}  // namespace vell
