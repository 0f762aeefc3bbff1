// How a pane passes on the mouse, keys and drags.
#include <algorithm>

#include "core/exception/raise.h"
#include "core/loop/timeout.h"
#include "ui/gtk/gtk.h"
#include "ui/input/key_text.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/mouse.h"
#include "ui/pane/sub_pane.h"
#include "ui/pane/weak_pane.h"
#include "ui/transfer/drag_item.h"
#include "ui/transfer/drop_destination.h"
#include "ui/window/window.h"

namespace vell {
namespace {

// A button that is held this long starts a drag without any movement.
constexpr uint64_t kDragDelayMilliseconds = 500;

// Not every widget reports motion, so the wait for a drag also looks at the pointer this often.
constexpr uint64_t kDragPollMilliseconds = 20;

// False if the type was there already.
bool AddNewest(std::vector<string>& types, const string& type) {
  if (std::find(types.begin(), types.end(), type) != types.end()) return false;
  types.insert(types.begin(), type);
  return true;
}

}  // namespace

bool SubPane::ContextualClick(const MouseEventInfo& event) {
  const EventScope scope(*this);
  for (const auto& child : ReverseSnapshot(GetChildren())) {
    if (!child || !child->IsHitBy(event.position)) continue;
    const EventScope childScope(*child);
    if (child->ContextualClick(event) || childScope.Closed()) return true;
  }
  return false;
}

// A child that is a control of its own is left to its window, which follows every control of
// its views, however deep, and tells them and their language objects once.
void SubPane::MouseMove(Points x, Points y) {
  if (GetChildren().empty()) return;
  const EventScope scope(*this);
  const Point point = IsWindow() ? Point{x, y} : Point{x + mBounds.left, y + mBounds.top};
  std::vector<WeakPane<>> children = Snapshot(GetChildren());
  std::erase_if(children, [](const WeakPane<>& child) { return child && child->GetRunControl(); });

  for (const auto& child : children) {
    if (!child || !child->IsMouseInside() || child->IsHitBy(point)) continue;
    const EventScope childScope(*child);
    child->SetMouseInside(false);
    child->MouseExit();
    if (scope.Closed()) return;
  }
  for (const auto& child : children) {
    if (!child || !child->IsHitBy(point)) continue;
    const EventScope childScope(*child);
    if (!child->IsMouseInside()) {
      child->SetMouseInside(true);
      child->MouseEnter();
    }
    const Rect& bounds = child->GetBounds();
    if (!childScope.Closed()) child->MouseMove(point.x - bounds.left, point.y - bounds.top);
    if (scope.Closed()) return;
  }
}

bool SubPane::MouseWheel(Points, Points, Points, Points) { return false; }

bool SubPane::WaitForDrag() {
  const EventScope scope(*this);
  const Point start = GetMousePositionInWindow(*this);
  bool isDue = false;
  Timeout deadline;
  deadline.Start(kDragDelayMilliseconds, [&isDue] { isDue = true; });
  Timeout poll;
  poll.Start(kDragPollMilliseconds, [] {});

  while (!isDue && !scope.Closed() && IsMouseButtonDown(*this)) {
    gtk_main_iteration_do(TRUE);
    if (GetMousePositionInWindow(*this) != start) break;
  }
  return !scope.Closed() && IsMouseButtonDown(*this);
}

void SubPane::SetMouseCursor(const MouseCursor* cursor) {
  mMouseCursor = cursor;
  UpdateWindowCursor(GetPaneWindow(this));
}

// A key whose handler raised goes no further: none is offered it with the exception pending.
bool SubPane::DeliverKey(bool (PaneDelegate::*deliver)(SubPane&, const string&),
                         const string& key) {
  if (!mDelegate) return false;
  const EventScope scope(*this);
  return (mDelegate->*deliver)(*this, key) || scope.Closed() || IsExceptionPending();
}

bool SubPane::KeyDown(uint8_t character, uint32_t, uint32_t) {
  return DeliverKey(&PaneDelegate::KeyDown, KeyText(character));
}

bool SubPane::UnicodeKeyDown(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers) {
  if (codePoint < kFirstNonASCII) return KeyDown(codePoint, keyCode, modifiers);
  return DeliverKey(&PaneDelegate::KeyDown, StringFromCodePoint(codePoint));
}

bool SubPane::KeyUp(uint32_t codePoint, uint32_t, uint32_t) {
  return DeliverKey(&PaneDelegate::KeyUp, StringFromCodePoint(codePoint));
}

void SubPane::AcceptDataDrop(const string& type) {
  if (AddNewest(mAcceptedDataTypes, type) && type == "TEXT") RegisterDropDestination(*this);
}

void SubPane::AcceptFileDrop(const string& fileType) {
  if (AddNewest(mAcceptedFileTypes, fileType)) RegisterDropDestination(*this);
}

SubPane* SubPane::FindDropTarget(DragItemObject* item, Points x, Points y) {
  for (const auto& child : ReverseSnapshot(GetChildren())) {
    if (!child || !child->IsVisible() || !PointInRect({x, y}, child->GetBounds())) continue;
    if (SubPane* target = child->FindDropTarget(item, x, y)) return target;
  }
  if (mAcceptedDataTypes.empty() && mAcceptedFileTypes.empty()) return nullptr;
  return !item || SuitsPane(*item, *this) ? this : nullptr;
}

// A handler that raised has not taken the drag.
bool SubPane::DragEnter(DragItemObject* item) {
  const EventScope scope(*this);
  return (mDelegate && mDelegate->DragEnter(*this, item)) || scope.Closed() || IsExceptionPending();
}

bool SubPane::DragOver(DragItemObject* item, Points x, Points y) {
  const EventScope scope(*this);
  return (mDelegate && mDelegate->DragOver(*this, item, {x, y})) || scope.Closed();
}

void SubPane::DragExit(DragItemObject* item) {
  const EventScope scope(*this);
  if (mDelegate) mDelegate->DragExit(*this, item);
}

void SubPane::DropObject(DragItemObject* item, Points, Points) {
  const EventScope scope(*this);
  if (mDelegate) mDelegate->DropObject(*this, item);
}

}  // namespace vell
