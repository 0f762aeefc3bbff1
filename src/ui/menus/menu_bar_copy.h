#pragma once

#include <cstdint>

#include "ui/menus/menu_gtk.h"

namespace vell {

// A window's own copy of a menu bar, which it keeps alive. It must go before the window does.
class MenuBarCopy {
 public:
  MenuBarCopy(Menu& menuBar, Window& window) : mOwner(menuBar.GetOwner()), mCopy(menuBar, window) {}

  GtkWidget* GetWidget() { return mCopy.GetShell(); }

  Menu* FindShortcut(const string& keyName, uint32_t modifiers) const {
    return mCopy.GetMenu().FindShortcut(keyName, modifiers, mMade);
  }

 private:
  const ObjectHandle mOwner;
  const Menu::Moment mMade = Menu::NextMoment();
  XMenuGTK mCopy;
};

}  // namespace vell
