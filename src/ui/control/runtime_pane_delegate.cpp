/*
 * Forwards a pane's keys, drags, wheel and hit area to the control in mControl, mostly as events.
 * PaneGone ends both the delegate and its hold on the control, so a delegate must be made with new
 * and not be used after that call.
 */
#include "ui/control/runtime_pane_delegate.h"

#include "base/check.h"
#include "core/object/event.h"
#include "ui/control/control_events.h"
#include "ui/control/drag_events.h"
#include "ui/pane/sub_pane.h"
#include "ui/transfer/drag_item.h"

namespace vell {
namespace {

const Event<bool(stringStorage* key)> kKeyDown(DesktopUIControlClass, RectControlClass, "KeyDown");
const Event<void(stringStorage* key)> kKeyUp(DesktopUIControlClass, RectControlClass, "KeyUp");

}  // namespace

void RuntimePaneDelegate::PaneGone(Pane& pane) {
  VELL_CHECK_AS(pane.GetDelegate() == this, "ctl->mDelegate == this");
  // The control may have been detached or given another pane by now, and then its window is not
  // this pane's to clear.
  if (mControl->mPane == &pane) mControl->mWindowPane = nullptr;
  // Has to be last: mControl goes too, and with it perhaps the control.
  delete this;
}

void RuntimePaneDelegate::AdjustHitRect(Pane&, Rect& rect) {
  SubPane* parent = mControl->mPane ? mControl->mPane->GetParent() : nullptr;
  // Without a parent the rectangle stays as it came.
  if (parent) IntersectRect(parent->GetHitRect(), rect, rect);
}

bool RuntimePaneDelegate::DragEnter(DragItemObject* item) {
  return FireDragEnter(mControl.Get(), item, item->mAction);
}

bool RuntimePaneDelegate::DragOver(DragItemObject* item, Points x, Points y) {
  return FireDragOver(mControl.Get(), {x, y}, item, item->mAction);
}

void RuntimePaneDelegate::DragExit(DragItemObject* item) {
  FireDragExit(mControl.Get(), item, item->mAction);
}

void RuntimePaneDelegate::DropObject(Pane&, DragItemObject* item, Points, Points) {
  FireDropObject(mControl.Get(), item, item->mAction);
}

bool RuntimePaneDelegate::KeyDown(const string& key) {
  return kKeyDown.Fire(mControl.Get(), key.Get());
}

bool RuntimePaneDelegate::KeyUp(const string& key) {
  kKeyUp.Fire(mControl.Get(), key.Get());
  // The event has no result, so the key is reported as not used.
  return false;
}

bool RuntimePaneDelegate::MouseWheel(Points x, Points y, Points deltaX, Points deltaY) {
  const Rect& bounds = mControl->mBounds;
  // The event wants window coordinates: with the control's left edge at 100, an x of 5 becomes
  // 105.
  return FireControlMouseWheel(*mControl, bounds.left + x, bounds.top + y, deltaX, deltaY);
}

}  // namespace vell
