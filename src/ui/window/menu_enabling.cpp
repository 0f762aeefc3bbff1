#include "ui/window/menu_enabling.h"

#include "core/exception/raise.h"
#include "core/loop/application.h"
#include "ui/menus/menu_item.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/window/menu_bar.h"
#include "ui/window/view_events.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"
#include "vell/window.h"

namespace vell {
namespace {

int32_t sEnablingDepth = 0;

// A window without a menu bar has lost the focus to the one whose menus are being opened.
void AskFocusPane(Window* window) {
  SubPane* pane = GetFocusPane();
  if (!pane && window && WindowMenuBarHidden(*window)) pane = window->GetFocusedPane();
  if (!pane) return;
  EventScope scope(*pane);
  pane->EnableMenuItems();
}

void AskViews(const Window* window) {
  RuntimeView* windowView = ViewOfWindow(window);
  if (!windowView) return;
  const std::vector<ViewHandle> views = GatherViewHierarchy(*windowView);
  for (auto each = views.rbegin(); each != views.rend(); ++each) {
    RuntimeView& view = **each;
    if (IsExceptionPending()) return;
    if (view.mOpened && view.mVisible && !view.HasClosed())
      view_events::kMenuBarSelected.Fire(&view);
  }
}

bool Handles(const std::unique_ptr<MenuHandlerMap>& handlers, const string& itemName) {
  return handlers && handlers->Find(itemName);
}

bool HasMenuHandler(const Window* window, const string& itemName) {
  if (const RuntimeView* view = ViewOfWindow(window)) {
    const RuntimeControl* control = GetFocusPane() ? GetFocusPane()->GetRunControl() : nullptr;
    if (control && Handles(control->mMenuHandlers, itemName)) return true;
    if (Handles(view->mMenuHandlers, itemName)) return true;
  }
  return gApp && Handles(gApp->menuHandlers, itemName);
}

// Leaves the titles and the submenus enabled, and every other item disabled.
void ResetMenuEnabling(Menu& menu, bool isTop) {
  if (isTop) menu.EnableItem();
  for (size_t position = 0; position < menu.GetCount(); ++position) {
    Menu& child = menu.GetItem(position);
    isTop || child.GetCount() > 0 ? child.Enable() : child.Disable();
    ResetMenuEnabling(child, false);
  }
}

bool CanAct(const Menu& item, const Window* window) {
  if (!item.IsAutoEnabled() || (item.IsDesktopItem() && !item.GetEnabled())) return false;
  return item.GetCount() > 0 || HasMenuHandler(window, item.GetName()) ||
         menu_events::kSelected.IsHandled(item.GetOwner());
}

void EnableMenuItemsWithHandlers(Menu& menu, const Window* window) {
  if (CanAct(menu, window)) menu.Enable();
  for (size_t position = 0; position < menu.GetCount(); ++position) {
    EnableMenuItemsWithHandlers(menu.GetItem(position), window);
  }
}

// The handlers may add and remove items meanwhile.
void FireEnableMenuEvents(const Menu& menu) {
  if (IsExceptionPending()) return;
  const ObjectHandle item(menu.GetOwner());
  menu_events::kAboutToShow.Fire(item.Get());
  for (size_t position = 0; position < menu.GetCount() && !IsExceptionPending(); ++position) {
    FireEnableMenuEvents(menu.GetItem(position));
  }
}

void AskItems(MenuEnabling mode, const Window* window, RuntimeObject* givenMenuBar) {
  Menu* menuBar = MenuOf(givenMenuBar ? givenMenuBar : MenuBarFor(window));
  if (!menuBar) return;
  if (!givenMenuBar) ResetMenuEnabling(*menuBar, true);
  if (mode == MenuEnabling::kModal) return;
  EnableMenuItemsWithHandlers(*menuBar, window);
  FireEnableMenuEvents(*menuBar);
}

}  // namespace

void UpdateMenuEnabling(MenuEnabling mode, Window* givenWindow, RuntimeObject* menuBar) {
  ++sEnablingDepth;
  const WeakPane<Window> window = givenWindow ? givenWindow : GetFrontRunWindow();
  // A handler that raises ends the pass: none is called with its exception pending.
  AskItems(mode, window.Get(), menuBar);
  if (!IsExceptionPending()) AskFocusPane(window.Get());
  AskViews(window.Get());
  if (mode == MenuEnabling::kEveryone && !IsExceptionPending()) FireApplicationMenuBarSelected();
  --sEnablingDepth;
}

void UpdateMenuEnabling(Window& window) {
  UpdateMenuEnabling(window.IsModal() ? MenuEnabling::kModal : MenuEnabling::kEveryone, &window);
}

bool IsEnablingMenuItems() { return sEnablingDepth > 0; }

Window* GetFrontRunWindow() {
  Window* window = GetFrontmostMenuBarWindow();
  return ViewOfWindow(window) ? window : nullptr;
}

// The keys of a window without a menu bar of its own choose from the application's, so that one is
// brought up to date for it.
RuntimeObject* MenuBarFor(const Window* window) {
  const RuntimeView* view = window ? ViewOfWindow(window) : nullptr;
  if (window && !view) return nullptr;
  if (view && view->mMenuBar) return view->mMenuBar.Get();
  return gApp ? gApp->menuBar.Get() : nullptr;
}

}  // namespace vell

void enableMenuItems(RuntimeObject* menuBar) {
  vell::UpdateMenuEnabling(vell::MenuEnabling::kEveryone, nullptr, menuBar);
}
