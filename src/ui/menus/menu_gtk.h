#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/gobject_ref.h"
#include "ui/gtk/gtk_types.h"
#include "ui/menus/menu.h"

namespace vell {

class Window;

// The widgets that show a Menu in one place, with a copy of each child inside them. It has no state
// of its own: the Menu, which must outlive it, tells it what to show again.
class XMenuGTK {
 public:
  using ActionCallback = std::function<void(Menu& chosen)>;

  // A GtkMenuItem that is in no menu.
  explicit XMenuGTK(Menu& menu);

  // A GtkMenuBar for a window, which gets its accelerators.
  XMenuGTK(Menu& menu, Window& window);

  XMenuGTK(const XMenuGTK&) = delete;
  XMenuGTK& operator=(const XMenuGTK&) = delete;
  ~XMenuGTK();

  Menu& GetMenu() const { return mMenu; }

  // Null for a menu bar.
  GtkWidget* GetItemWidget() const { return mItem.Get(); }

  // The GtkMenuBar, or the GtkMenu with the children, which is made on first need.
  GtkWidget* GetShell();
  bool IsPoppedUp() const;

  // GTK gives a menu one attach widget. This lends the GtkMenu, made if need be, to another one,
  // such as a drop-down button, which attaches it; meanwhile it is no submenu of the item. The
  // borrower lets go of it before ReturnShell.
  GtkWidget* LendShell();
  void ReturnShell();

  // Has the choices inside this copy go to the callback, if it is not empty, and not to the
  // application's handlers. Gives the callback that it replaces.
  ActionCallback SetActionCallback(ActionCallback callback) {
    return std::exchange(mActionCallback, std::move(callback));
  }

 private:
  friend class Menu;

  XMenuGTK(Menu& menu, XMenuGTK& parent);

  // The child at that position has been added to, or removed from, the Menu.
  void InsertChild(size_t position);
  void RemoveChild(size_t position);

  // Replaces the item's widget by one of the Menu's present look.
  void Rebuild();

  void ShowText();
  void ShowShortcut();
  void ShowMark();
  void ShowIcon();
  void ShowVisibility();
  void ShowSensitivity();

  void Link();
  void BuildItem();
  void DestroyItem();
  void AttachSubmenu();
  bool IsMenuBar() const { return mWindow != nullptr; }
  bool IsMenuBarTitle() const { return mParent && mParent->IsMenuBar(); }
  bool ShowsCaption() const { return mItem && mMenu.GetLook() != Menu::Look::kSeparator; }
  static void OnMenuItemActivate(GtkWidget* widget, XMenuGTK* self);

  Menu& mMenu;
  XMenuGTK* const mParent = nullptr;
  XMenuGTK& mRoot;
  std::vector<std::unique_ptr<XMenuGTK>> mChildren;

  GObjectRef<GtkWidget> mItem;
  GObjectRef<GtkWidget> mShell;
  bool mIsShellLent = false;
  Shortcut mAccelerator;  // the one that mItem has

  // These three are the root's.
  Window* const mWindow = nullptr;
  GObjectRef<GtkAccelGroup> mAccelGroup;
  ActionCallback mActionCallback;
};

}  // namespace vell
