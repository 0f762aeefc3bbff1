#include "base/saturate.h"
#include "core/exception/raise.h"
#include "core/loop/main_loop.h"
#include "ui/gtk/gtk.h"
#include "ui/menus/menu_choice.h"
#include "ui/menus/menu_gtk.h"
#include "ui/menus/menu_item.h"
#include "ui/pane/focus.h"
#include "ui/pane/mouse.h"
#include "ui/pane/weak_pane.h"
#include "vell/system.h"
#include "vell/window.h"

namespace vell {
namespace {

void PlaceMenu(GtkMenu*, gint* x, gint* y, gboolean*, gpointer corner) {
  *x = static_cast<GdkPoint*>(corner)->x;
  *y = static_cast<GdkPoint*>(corner)->y;
}

// The chosen item, or Nil.
ObjectHandle TrackMenu(XMenuGTK& copy, GdkPoint corner) {
  ObjectHandle chosen;
  XMenuGTK::ActionCallback previous =
      copy.SetActionCallback([&chosen](Menu& item) { chosen = ObjectHandle(item.GetOwner()); });

  AbandonMousePress();
  auto* menu = GTK_MENU(copy.GetShell());
  gtk_menu_popup(menu, nullptr, nullptr, PlaceMenu, &corner, 0, gtk_get_current_event_time());
  // What the loop's other work raises ends the menu, as it ends a modal window's loop.
  while (copy.IsPoppedUp() && !MainLoopQuitRequested() && !IsExceptionPending()) {
    gtk_main_iteration_do(true);
  }
  if (copy.IsPoppedUp()) gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
  // GDK reports the end of the grab late, which would close the same menu if it is shown again.
  gtk_widget_unrealize(gtk_widget_get_toplevel(GTK_WIDGET(menu)));

  copy.SetActionCallback(std::move(previous));
  return chosen;
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* RuntimeMenuItemPopUpAtVirtualXY(RuntimeObject* self, int64_t x, int64_t y) {
  Menu* menu = MenuOrRaise(self);
  if (!menu) return nullptr;
  const ObjectHandle keepAlive(self);
  enableMenuItems(self);
  // The exception goes back to the caller before the user is asked anything.
  if (IsExceptionPending()) return nullptr;

  const WeakPane<> focus = GetFocusPane();
  // X has 16-bit coordinates, and GTK's sums must not overflow.
  ObjectHandle chosen = TrackMenu(menu->GetOwnCopy(), {Saturate<int16_t>(x), Saturate<int16_t>(y)});
  // Nothing more runs with that exception pending: it goes back to the caller, who chose nothing.
  if (IsExceptionPending()) return nullptr;
  SetFocusPane(focus.Get());

  Menu* item = MenuOf(chosen.Get());
  return item && !DispatchMenuItemAction(*item, nullptr) ? chosen.Release() : nullptr;
}

RuntimeObject* RuntimeMenuItemPopUpByCursor(RuntimeObject* self) {
  if (!MenuOrRaise(self)) return nullptr;
  return RuntimeMenuItemPopUpAtVirtualXY(self, getMouseX(nullptr), getMouseY(nullptr));
}
