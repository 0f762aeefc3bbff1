#include "ui/window/menu_bar.h"

#include "base/check.h"
#include "core/loop/application.h"
#include "ui/gtk/gtk.h"
#include "ui/menus/menu_bar_copy.h"
#include "ui/menus/menu_item.h"
#include "ui/pane/event_scope.h"
#include "ui/window/menu_enabling.h"
#include "ui/window/runtime_view.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"
#include "vell/window.h"

namespace vell {
namespace {

// What a window grows by for a menu bar that has not been measured yet.
constexpr Points kUsualMenuBarHeight = 24;

// Has the top-level window make room for whatever is now above its content.
void KeepContentSize(Window& window, Points extraHeight = 0) {
  window.SetSize(window.Width(), window.Height() + extraHeight, false);
}

// The press goes no further when a handler has replaced the menu bar or closed the window.
gboolean OnMenuBarPress(GtkWidget* menuBar, GdkEventButton*, Window* window) {
  EventScope scope(*window);
  UpdateMenuEnabling(*window);
  return scope.Closed() || window->GetMenuBarWidget() != menuBar;
}

void OnMenuBarFirstAllocated(GtkWidget* menuBar, GdkRectangle*, Window* window) {
  g_signal_handlers_disconnect_by_func(menuBar, reinterpret_cast<void*>(OnMenuBarFirstAllocated),
                                       window);
  KeepContentSize(*window);
}

void InstallMenuBarWidget(Window& window, GtkWidget* menuBar, bool isShown) {
  window.SetMenuBarWidget(menuBar);
  GtkBox* box = GTK_BOX(window.GetTopBox());
  gtk_box_pack_start(box, menuBar, false, false, 0);
  gtk_box_reorder_child(box, menuBar, 0);
  gtk_widget_set_visible(menuBar, isShown);
  g_signal_connect(menuBar, "button-press-event", G_CALLBACK(OnMenuBarPress), &window);
}

// Each window keeps its bar as it was last left, so the front one is looked at, not the last
// call: a bar hidden while its window was in front stays hidden until that window shows it.
void SetMenuBarHidden(bool hidden) {
  Window* window = GetFrontmostMenuBarWindow();
  GtkWidget* menuBar = window ? window->GetMenuBarWidget() : nullptr;
  if (!menuBar || gtk_widget_get_visible(menuBar) != hidden) return;
  gtk_widget_set_visible(menuBar, !hidden);
  KeepContentSize(*window);
}

}  // namespace

void ApplyMenuBar(RuntimeView& view) {
  Window* window = view.mWindowPane;
  if (!window) return;
  const bool hadShownMenuBar = !WindowMenuBarHidden(*window);
  const bool hadMenuBar = RemoveMenuBar(view);
  Menu* menu = MenuOf(view.mMenuBar.Get());
  if (!menu) {
    if (hadMenuBar) KeepContentSize(*window);
    return;
  }

  view.mMenuBarCopy = std::make_unique<MenuBarCopy>(*menu, *window);
  GtkWidget* menuBar = view.mMenuBarCopy->GetWidget();
  // A window that hides its menu bar gets none in its way, even for a moment.
  InstallMenuBarWidget(*window, menuBar, view.mMenusVisible);
  if (!gtk_widget_get_visible(GTK_WIDGET(window->GetGtkWindow()))) {
    g_signal_connect(menuBar, "size-allocate", G_CALLBACK(OnMenuBarFirstAllocated), window);
  } else if (!hadShownMenuBar && view.mMenusVisible) {
    KeepContentSize(*window, kUsualMenuBarHeight);
  } else if (hadShownMenuBar && !view.mMenusVisible) {
    KeepContentSize(*window);
  }
}

bool RemoveMenuBar(RuntimeView& view) {
  if (!view.mMenuBarCopy) return false;
  Window& window = *view.mWindowPane;
  g_signal_handlers_disconnect_by_data(window.GetMenuBarWidget(), &window);
  window.SetMenuBarWidget(nullptr);
  window.SetAccelGroup(nullptr);
  view.mMenuBarCopy.reset();
  return true;
}

bool WindowMenuBarHidden(const Window& window) { return window.GetMenuBarHeight() == 0; }

void HideMenuBar() { SetMenuBarHidden(true); }
void ShowMenuBar() { SetMenuBarHidden(false); }

}  // namespace vell

using namespace vell;

RuntimeObject* WindowMenuBarGetter(RuntimeObject* self, uint32_t) {
  return VELL_CHECK_AS(self, "window") ? RecordOrRaise<RuntimeView>(self)->mMenuBar.Retain()
                                       : nullptr;
}

void WindowMenuBarSetter(RuntimeObject* self, uint32_t, RuntimeObject* menuBar) {
  if (!VELL_CHECK_AS(self, "window")) return;
  VELL_CHECK_FORMAT(gApp, "gApplicationObject",
                    "You don't have an application object and we're expecting one");
  RuntimeView& view = *RecordOrRaise<RuntimeView>(self);
  // Released last: the window shows a copy of it until then.
  const ObjectHandle previous = std::exchange(view.mMenuBar, ObjectHandle(menuBar));
  ApplyMenuBar(view);
}

bool windowMenusVisibleGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mMenusVisible>(self);
}

void windowMenusVisibleSetter(RuntimeObject* self, uint32_t, bool visible) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  if (std::exchange(view->mMenusVisible, visible) == visible) return;
  if (view->mWindowPane && view->mWindowPane == GetFrontmostMenuBarWindow())
    SetMenuBarShown(visible);
}
