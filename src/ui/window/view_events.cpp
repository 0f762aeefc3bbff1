#include "ui/window/view_events.h"

#include "base/check.h"
#include "ui/control/coordinates.h"
#include "ui/window/menu_bar.h"

namespace vell {
namespace {

const auto kCancelClosing = ViewEvent<bool(bool appQuitting)>("CancelClosing", "CancelClose");
const auto kActivated = ViewEvent<void()>("Activated", "Activate");
const auto kDeactivated = ViewEvent<void()>("Deactivated", "Deactivate");
const auto kConstructMenu =
    ViewEvent<bool(RuntimeObject* menu, int64_t x, int64_t y)>("ConstructContextualMenu");
const auto kItemSelected =
    ViewEvent<bool(RuntimeObject* item)>("ContextualMenuItemSelected", "ContextualMenuAction");

}  // namespace

bool FireCancelClosing(RuntimeView* form, bool appQuitting) {
  return VELL_CHECK(form) && kCancelClosing.Fire(form, appQuitting);
}

void FireWindowActivateEvent(RuntimeView& view) {
  if (view.mWindowPane) SetMenuBarShown(view.mMenusVisible);
  kActivated.Fire(&view);
}

void FireWindowDeactivateEvent(RuntimeView& view) { kDeactivated.Fire(&view); }

bool FireWindowConstructContextualMenu(RuntimeView& view, RuntimeObject* menu, Point position) {
  return kConstructMenu.Fire(&view, menu, ToInteger(position.x), ToInteger(position.y));
}

bool FireWindowContextualMenuAction(RuntimeView& view, RuntimeObject* item) {
  const ObjectHandle keepAlive(item);
  return kItemSelected.Fire(&view, item);
}

}  // namespace vell
