#include "ui/transfer/application_drag.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/exception/raise.h"
#include "core/loop/main_loop.h"
#include "core/loop/timeout.h"
#include "graphics/picture/picture.h"
#include "ui/control/coordinates.h"
#include "ui/gtk/gtk.h"
#include "ui/input/mouse_cursor.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/mouse.h"
#include "ui/transfer/drag_indicator.h"
#include "ui/transfer/drag_item.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"

namespace vell {
namespace {

// Not every widget reports motion and releases, so the drag also looks at the pointer this often.
constexpr uint64_t kPollMilliseconds = 30;

// A drag is under way until just before its drop, and running until a button is released.
bool gIsDragUnderWay = false;
bool gIsDragRunning = false;

// Goes by the layout, which a popover takes along into the GtkWindow of another window.
Window* WindowUnderPointer() {
  gpointer owner = nullptr;
  if (GdkWindow* inner = gdk_window_at_pointer(nullptr, nullptr)) {
    gdk_window_get_user_data(inner, &owner);
  }
  for (auto* widget = static_cast<GtkWidget*>(owner); widget;
       widget = gtk_widget_get_parent(widget)) {
    for (Window* window : GetRunWindows()) {
      const bool isOwn =
          widget == window->GetLayout() || widget == GTK_WIDGET(window->GetGtkWindow());
      if (isOwn) return window->IsClosing() ? nullptr : window;
    }
  }
  return nullptr;
}

// No further handler is due, and the exception goes to whoever started the drag.
bool IsAbandoned() { return IsExceptionPending() || MainLoopQuitRequested(); }

void SetHighlight(const WeakPane<>& pane, bool isOn) {
  if (!pane || !pane->GetWidget()) return;
  (isOn ? gtk_drag_highlight : gtk_drag_unhighlight)(pane->GetWidget());
}

Point CornerOf(const SubPane& pane) { return {pane.GetBounds().left, pane.GetBounds().top}; }

// One drag, from its start to the drop.
class ApplicationDrag {
 public:
  explicit ApplicationDrag(DragItemObject& item) : mItem(&item), mPosition(item.mStartPoint) {}

  void Run();

 private:
  void ShowCursor() const;
  void TrackUntilReleased();
  void Follow(ScreenPointer pointer);
  void MoveIndicators(Window* window, Point position);
  void CreateIndicators(Window& window);
  void PassOver(SubPane& target);
  void LeaveEnteredPane();
  void Drop();

  const DragItemHandle mItem;
  std::optional<Point> mOnScreen;  // where the pointer was last followed to
  Point mPosition;                 // the same, in the last window that it was over
  WeakPane<Window> mWindow;        // under the pointer; only it has indicators
  WeakPane<> mEnteredPane;
  std::vector<std::unique_ptr<DragIndicator>> mIndicators;
  std::vector<uint64_t> mIndicatedItems;  // the id of the item that each indicator stands for
};

void ApplicationDrag::Run() {
  gIsDragUnderWay = true;
  ShowCursor();
  TrackUntilReleased();
  // The pane under the pointer has its say even if the last move came together with the release.
  if (!IsAbandoned()) Follow(ReadScreenPointer());

  mIndicators.clear();
  SetHighlight(mEnteredPane, false);
  for (Window* window : GetRunWindows()) window->UpdateCursor();
  gIsDragUnderWay = false;
  if (!IsAbandoned()) Drop();
}

void ApplicationDrag::ShowCursor() const {
  const MouseCursor* cursor = CursorOfObject(mItem->mMouseCursor.Get());
  if (!cursor) return;
  for (const Window* window : GetRunWindows()) {
    if (GdkWindow* content = window->GetGdkWindow()) {
      gdk_window_set_cursor(content, cursor->GetGdkCursor());
    }
  }
}

void ApplicationDrag::TrackUntilReleased() {
  Timeout poll;
  poll.Start(kPollMilliseconds, [] {});
  gIsDragRunning = true;
  while (gIsDragRunning && !IsAbandoned()) {
    const ScreenPointer pointer = ReadScreenPointer();
    // A release that is still queued is delivered first, so that "MouseUp" comes before the drop.
    if (!pointer.isPrimaryButtonHeld && !gdk_events_pending()) break;
    if (pointer.isPrimaryButtonHeld) Follow(pointer);
    if (!IsAbandoned()) gtk_main_iteration_do(pointer.isPrimaryButtonHeld);
  }
  gIsDragRunning = false;
}

void ApplicationDrag::Follow(ScreenPointer pointer) {
  const Point onScreen = {pointer.x, pointer.y};
  if (std::exchange(mOnScreen, onScreen) == onScreen) return;
  Window* window = WindowUnderPointer();
  MoveIndicators(window,
                 window ? GetPaneEventPosition(*window, onScreen.x, onScreen.y) : mPosition);

  const WeakPane<> target =
      window ? window->FindDropTarget(mItem.Get(), mPosition.x, mPosition.y) : nullptr;
  if (target.Get() != mEnteredPane.Get()) LeaveEnteredPane();
  if (target && !IsAbandoned()) PassOver(*target);
}

// The items that have indicators move with the pointer, each with its own.
void ApplicationDrag::MoveIndicators(Window* window, Point position) {
  if (window != mWindow.Get()) {
    mWindow = window;
    mIndicators.clear();
    mIndicatedItems.clear();
    if (window) CreateIndicators(*window);
  }
  const Point previous = std::exchange(mPosition, position);
  // A handler may have added items before those that the indicators stand for.
  std::vector<DragItemNode>& items = mItem->mItems;
  for (size_t i = 0; i < mIndicators.size(); ++i) {
    const auto item = std::ranges::find(items, mIndicatedItems[i], &DragItemNode::id);
    if (item == items.end()) continue;
    Rect& rect = item->rect;
    rect = Rect::FromSize(rect.left + position.x - previous.x, rect.top + position.y - previous.y,
                          rect.Width(), rect.Height());
    mIndicators[i]->Move(rect);
  }
}

// A drag picture stands for the first item; without one, each item that has a rectangle shows its
// outline.
void ApplicationDrag::CreateIndicators(Window& window) {
  if (const DrawableRef picture = ImageOf(mItem->mDragPicture.Get())) {
    mIndicators.push_back(DragIndicator::Create(window, picture, mItem->mItems.front().rect));
    mIndicatedItems.push_back(mItem->mItems.front().id);
    return;
  }
  for (size_t i = 0; i < mItem->mItems.size(); ++i) {
    const Rect& rect = mItem->mItems[i].rect;
    if (rect.IsEmpty()) continue;
    mIndicators.push_back(DragIndicator::Create(window, nullptr, rect));
    mIndicatedItems.push_back(mItem->mItems[i].id);
  }
}

void ApplicationDrag::PassOver(SubPane& target) {
  const EventScope scope(target);
  const bool isNewEntry = std::exchange(mEnteredPane, &target).Get() != &target;
  if (isNewEntry) target.SetDragAccepted(!target.DragEnter(mItem.Get()));
  if (!target.IsDragAccepted() || IsAbandoned()) return;

  mItem->PresentTo(CornerOf(target));
  const Point local = RelativeTo(target.GetBounds(), mPosition);
  const bool isRefused = target.DragOver(mItem.Get(), local.x, local.y);
  if (isNewEntry && !isRefused) SetHighlight(&target, true);
}

void ApplicationDrag::LeaveEnteredPane() {
  const WeakPane<> pane = std::exchange(mEnteredPane, nullptr);
  SetHighlight(pane, false);
  if (pane) pane->DragExit(mItem.Get());
}

void ApplicationDrag::Drop() {
  if (!mEnteredPane || !mEnteredPane->IsDragAccepted() || !mEnteredPane->IsVisible()) return;
  mItem->PresentTo(CornerOf(*mEnteredPane));
  mEnteredPane->DropObject(mItem.Get(), mPosition.x, mPosition.y);
}

}  // namespace

void RunApplicationDrag(DragItemObject& item) {
  if (!gIsDragUnderWay) ApplicationDrag(item).Run();
}

bool IsApplicationDragRunning() { return gIsDragRunning; }

void EndApplicationDrag() { gIsDragRunning = false; }

}  // namespace vell
