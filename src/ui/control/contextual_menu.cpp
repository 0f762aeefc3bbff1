/*
 * Runs a contextual menu from the click to the delivery of the choice. RunContextualMenu makes an
 * empty base item, lets the handlers along the chain fill it, pops it up and sends the chosen item
 * along a chain gathered anew from the same origin. Handlers can close controls or raise, so each
 * link is tested again at its turn, and a pending exception stops the work and counts as handled.
 */
#include "ui/control/contextual_menu.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/exception/raise.h"
#include "core/object/event.h"
#include "ui/control/control_tree.h"
#include "ui/control/coordinates.h"
#include "ui/controls/canvas_control.h"
#include "ui/menus/menu_item.h"
#include "ui/window/view_events.h"
#include "ui/window/window.h"
#include "vell/window.h"

namespace vell {
namespace {

const Event<bool(RuntimeObject* menu, int64_t x, int64_t y)> kConstructMenu(
    DesktopUIControlClass, RectControlClass, "ConstructContextualMenu");
const Event<bool(RuntimeObject* item)> kItemSelected(DesktopUIControlClass,
                                                     "ContextualMenuItemSelected", RectControlClass,
                                                     "ContextualMenuAction");

// A container answers in place of the control that stands for it.
RuntimeObject* Responder(RuntimeObject* object) {
  RuntimeView* container = TemplateWindowOf(object);
  return container ? container : object;
}

RuntimeObject* NextResponder(RuntimeObject* object) {
  const RuntimeView* view = AsView(object);
  // A container's view continues from the control that stands for it. A window with no such
  // control ends the chain.
  const RuntimeControl* control = view ? view->mEmbeddedControl : AsControl(object);
  if (!control) return nullptr;
  RuntimeControl* parent = ParentControlOf(*control);
  // For a button directly in a container that lies directly in a window, the chain is the button,
  // the container's view and then the window.
  return parent ? Responder(parent) : control->mWindow;
}

// The chain can come round again when a container lies inside one of its own controls.
std::vector<ObjectHandle> ChainFrom(RuntimeObject* origin) {
  // The handles keep every link alive while handlers run, even if one of them closes a later link.
  std::vector<ObjectHandle> chain;
  for (RuntimeObject* object = Responder(origin); object; object = NextResponder(object)) {
    const ObjectHandle link(object);
    if (std::find(chain.begin(), chain.end(), link) != chain.end()) break;
    chain.push_back(link);
  }
  return chain;
}

// Each is null for the other kind of link, and for one that a handler has closed.
RuntimeControl* OpenControl(const ObjectHandle& link) {
  RuntimeControl* control = AsUIControl(link.Get());
  return control && control->mPane && !control->mClosingFired ? control : nullptr;
}

RuntimeView* OpenView(const ObjectHandle& link) {
  RuntimeView* view = AsView(link.Get());
  return view && !view->HasClosed() ? view : nullptr;
}

const ClassDeclBase& MenuClassFor(RuntimeObject* origin) {
  const bool isNewer =
      DesktopUIControlClass.IsInstance(origin) || DesktopWindowClass.IsInstance(origin);
  return isNewer ? DesktopMenuItemClass : MenuItemClass;
}

// Where a position in the origin's outermost window is on the screen; none without such a window.
std::optional<Point> OnScreen(RuntimeObject* origin, Point position) {
  const RuntimeControl* control = AsControl(origin);
  const RuntimeView* view = control ? control->mWindow : AsView(origin);
  const Window* window = view ? GetViewWindowPane(*view) : nullptr;
  if (!window) return std::nullopt;
  const Rect content = window->GetScreenBounds();
  // With the content at 100, 200 on the screen, a position of 30, 40 becomes 130, 240.
  return Point{content.left + position.x, content.top + position.y};
}

bool IsOpen(RuntimeObject* origin) {
  // A container is judged by its view, the same link that would receive the events.
  const ObjectHandle link(Responder(origin));
  return OpenControl(link) || OpenView(link);
}

void RemoveTrailingSeparator(Menu& menu) {
  // The count is tested before 1 is taken from it, since an unsigned zero would wrap round. Only
  // one separator is removed.
  const size_t count = menu.GetCount();
  if (count > 0 && menu.GetItem(count - 1).GetLook() == Menu::Look::kSeparator) {
    menu.RemoveAt(count - 1);
  }
}

}  // namespace

bool RunContextualMenu(RuntimeObject* origin, Point position) {
  const ObjectHandle keepAlive(origin);
  enableMenuItems(nullptr);
  // No menu is built once an enabling handler has raised.
  if (IsExceptionPending()) return true;

  // An application without menus has no such class.
  const ClassDeclBase& menuClass = MenuClassFor(origin);
  // The corner is worked out before any construction handler runs, so a handler that moves the
  // window does not move the menu.
  const std::optional<Point> corner = OnScreen(origin, position);
  if (!corner || !menuClass.Class()) return false;
  const ObjectHandle base = menuClass.NewInstance();
  Menu* menu = MenuOf(base.Get());
  if (!menu) return false;

  const bool isHandled = ConstructContextualMenu(origin, base.Get(), position);
  // The handler may have closed the origin, and then no menu is shown.
  if (IsExceptionPending() || !IsOpen(origin)) return true;
  RemoveTrailingSeparator(*menu);
  // Items are shown even if no handler answered true. An empty menu is not, and then the handlers'
  // answer alone decides the result.
  if (menu->GetCount() == 0) return isHandled;
  const auto chosen = ObjectHandle::Adopt(
      RuntimeMenuItemPopUpAtVirtualXY(base.Get(), ToInteger(corner->x), ToInteger(corner->y)));
  // The choice starts again at the origin, not at the handler that built the menu. If nobody takes
  // it, the click still counts as handled when the building did.
  return (chosen && DeliverContextualMenuChoice(origin, chosen.Get())) || isHandled;
}

// No other handler runs with the exception of one that raised pending.
bool ConstructContextualMenu(RuntimeObject* origin, RuntimeObject* menu, Point position) {
  for (const ObjectHandle& link : ChainFrom(origin)) {
    if (RuntimeControl* control = OpenControl(link)) {
      // A control gets the position relative to its own bounds, while a view below gets it
      // unchanged.
      const Point local = RelativeTo(control->mBounds, position);
      if (kConstructMenu.Fire(control, menu, ToInteger(local.x), ToInteger(local.y))) return true;
    } else if (RuntimeView* view = OpenView(link)) {
      if (FireWindowConstructContextualMenu(*view, menu, position)) return true;
    }
    // This is reached only when the handler did not answer true, so an exception ends the walk
    // even without that answer.
    if (IsExceptionPending()) return true;
  }
  return false;
}

bool DeliverContextualMenuChoice(RuntimeObject* origin, RuntimeObject* item) {
  const ObjectHandle keepAlive(item);
  // The chain is gathered before the first handler runs, so changes that a handler makes to the
  // parents do not alter who is asked. A link closed meanwhile matches neither branch and is
  // passed over.
  for (const ObjectHandle& link : ChainFrom(origin)) {
    if (RuntimeControl* control = OpenControl(link)) {
      if (kItemSelected.Fire(control, item)) return true;
    } else if (RuntimeView* view = OpenView(link)) {
      if (FireWindowContextualMenuAction(*view, item)) return true;
    }
    if (IsExceptionPending()) return true;
  }
  return false;
}

}  // namespace vell
