#include "ui/menus/menu_choice.h"

#include <algorithm>
#include <vector>

#include "core/exception/raise.h"
#include "core/loop/application.h"
#include "core/loop/main_loop.h"
#include "ui/controls/canvas_control.h"
#include "ui/gtk/gtk.h"
#include "ui/input/modifiers.h"
#include "ui/menus/menu_bar_copy.h"
#include "ui/menus/menu_item.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/window/menu_bar.h"
#include "ui/window/menu_enabling.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"
#include "vell/window.h"

namespace vell {
namespace {

// One item's way past the menu handlers. Each step answers whether the item was taken.
class HandlerSearch {
 public:
  explicit HandlerSearch(const Menu& item) : mItem(item), mName(item.GetName()) {}

  // Without a window only the application is asked.
  bool FindMenuHandler(Window* window) {
    if (const ViewHandle view{ViewOfWindow(window)}) {
      if (AskFocusPane() || AskViews(*view)) return true;
    }
    return gApp && Ask(*gApp, gApp->menuHandlers.get());
  }

  bool FoundAny() const { return mFoundAny; }

 private:
  bool Ask(RuntimeObject& owner, const MenuHandlerMap* handlers) {
    const VellMenuHandler handler = handlers ? handlers->Lookup(mName) : nullptr;
    if (!handler) return false;
    mFoundAny = true;
    const ObjectHandle keepAlive(&owner);
    return Ends(handler(&owner, mItem.GetIndex()));
  }

  // A handler that raises ends the search: none is called with its exception pending.
  static bool Ends(bool isTaken) { return isTaken || IsExceptionPending(); }

  // Containers come before the view that they are in.
  bool AskViews(RuntimeView& outermost) {
    const std::vector<ViewHandle> views = GatherViewHierarchy(outermost);
    return std::any_of(views.rbegin(), views.rend(), [this](const ViewHandle& view) {
      return Ask(*view, view->mMenuHandlers.get());
    });
  }

  // A container that shares its window's keys is asked with the window.
  bool AskControl(RuntimeControl& control) {
    RuntimeView* container = TemplateWindowOf(&control);
    if (container && !container->mReceivesWindowKeys) return AskViews(*container);
    return Ask(control, control.mMenuHandlers.get());
  }

  bool AskFocusPane() {
    SubPane* pane = GetFocusPane();
    if (!pane) return false;
    const EventScope scope(*pane);
    if (pane->GetRunControl() && AskControl(*pane->GetRunControl())) return true;
    if (scope.Closed()) return false;
    if (!pane->MenuAction(mItem.GetOwner())) return Ends(false);
    mFoundAny = true;
    return true;
  }

  const Menu& mItem;
  const string mName;
  bool mFoundAny = false;
};

uint32_t GdkMaskOf(uint32_t modifiers) {
  return (modifiers & kShiftModifier ? GDK_SHIFT_MASK : 0) |
         (modifiers & kAltModifier ? GDK_MOD1_MASK : 0) |
         (modifiers & kControlModifier ? GDK_CONTROL_MASK : 0);
}

Menu* FindShortcut(const string& keyName, uint32_t mask, const Window& window) {
  if (const RuntimeView* view = ViewOfWindow(&window); view && view->mMenuBarCopy) {
    return view->mMenuBarCopy->FindShortcut(keyName, mask);
  }
  const Menu* menuBar = MenuOf(MenuBarFor(nullptr));
  return menuBar ? menuBar->FindShortcut(keyName, mask, 0) : nullptr;
}

}  // namespace

bool DispatchMenuItemAction(Menu& item, Window* givenWindow) {
  const ObjectHandle object(item.GetOwner());
  // The choice belongs to the window in front as it is made. One that the item's own handler closes
  // takes its handlers with it, and those of the window behind it never hear of the choice.
  const WeakPane<Window> window = givenWindow ? givenWindow : GetFrontmostMenuBarWindow();
  const bool hasEvent = menu_events::kSelected.IsHandled(object.Get());
  const bool isTakenByEvent = menu_events::kSelected.Fire(object.Get());
  // What a handler raises goes to the application as it is, before anything else runs.
  if (IsExceptionPending()) return true;

  HandlerSearch search(item);
  const bool isTaken = isTakenByEvent || search.FindMenuHandler(window.Get());
  if (IsExceptionPending()) return true;
  if (isTaken) {
    enableMenuItems(nullptr);
    return true;
  }
  if (IsQuitMenuItem(object.Get())) {
    QuitApplication();
    return true;
  }
  return hasEvent || search.FoundAny();
}

ShortcutOutcome HandleMenuShortcutKey(const string& keyName, const string& unshiftedName,
                                      const string& firstGroupName, uint32_t modifiers,
                                      Window& window) {
  const uint32_t mask = GdkMaskOf(modifiers);
  struct Reading {
    const string& keyName;
    uint32_t mask;
  };
  std::vector<Reading> readings = {{keyName, mask}};
  if (!unshiftedName.IsEmpty() && (mask & GDK_SHIFT_MASK)) {
    readings.push_back({unshiftedName, mask});
    readings.push_back({keyName, mask & ~GDK_SHIFT_MASK});
  }
  if (!firstGroupName.IsEmpty()) readings.push_back({firstGroupName, mask});
  const auto reading = std::find_if(readings.begin(), readings.end(), [&](const Reading& each) {
    return FindShortcut(each.keyName, each.mask, window) != nullptr;
  });
  if (reading == readings.end()) return ShortcutOutcome::kNotOurs;

  // The handlers of the enabling pass may rebuild the menus: the keys choose what the menus hold
  // once it is over, as a click chooses from what is on the screen.
  const EventScope scope(window);
  UpdateMenuEnabling(window);
  if (IsExceptionPending()) return ShortcutOutcome::kDelivered;
  Menu* item = scope.Closed() ? nullptr : FindShortcut(reading->keyName, reading->mask, window);
  if (!item || !item->IsEnabled()) return ShortcutOutcome::kNotOurs;
  return DispatchMenuItemAction(*item, &window) ? ShortcutOutcome::kDelivered
                                                : ShortcutOutcome::kUnnoticed;
}

}  // namespace vell
