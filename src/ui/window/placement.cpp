/*
 * Turns a placement into an offset, adds it to the bounds that the new window brings along, and
 * then pushes the result into the available area. The offset comes from the whole screen, from the
 * bounds of a reference window or from fixed points. Since it is added, bounds that do not start
 * at zero keep their own origin on top of it.
 */
#include "ui/window/placement.h"

#include <algorithm>

#include "ui/window/screen.h"
#include "ui/window/window_list.h"

namespace vell {
namespace {

constexpr Point kDefaultOffset = {4, 100};
constexpr Point kFirstStaggerOffset = {10, 50};
constexpr double kStagger = 20;
constexpr double kDropBelowParent = 30;
constexpr double kEdgeMargin = 2;
constexpr double kTitleBarRoom = 25;

const Window* FindFrontWindow(FrameCategory category) {
  const Window* found = nullptr;
  IterateWindows([&](Window& window) {
    if (FrameTypeCategory(window.GetFrameType()) == category) found = &window;
    return !found;
  });
  return found;
}

// Centred across the screen, with one `parts`-th of the free height above.
Point OffsetOnScreen(const Rect& bounds, double parts) {
  const Rect screen = ReadScreen().bounds;
  // On a 1920 by 1080 screen at the origin, a 600 by 400 window goes to left 660, and to top 340
  // with 2 parts or about 227 with 3.
  return {screen.left + (screen.Width() - bounds.Width()) / 2,
          screen.top + (screen.Height() - bounds.Height()) / parts};
}

Point OffsetOverParent(const Rect& bounds, const Rect& parent) {
  return {parent.left + (parent.Width() - bounds.Width()) / 2, parent.top + kDropBelowParent};
}

Point StaggeredOffset(const Rect& parent) {
  const Rect area = ReadScreen().available;
  // Tests the parent's edges, not the new window's: with the area ending at 1920, a parent whose
  // right edge is at 1910 would need 1930, so the stagger starts over.
  const bool fits =
      parent.right + kStagger <= area.right && parent.bottom + kStagger <= area.bottom;
  return fits ? Point{parent.left + kStagger, parent.top + kStagger} : kFirstStaggerOffset;
}

Point PlacementOffset(const Rect& bounds, Placement placement, const Window* parent) {
  switch (placement) {
    case Placement::kDefault: return kDefaultOffset;
    case Placement::kParentWindow:
      return parent ? OffsetOverParent(bounds, parent->GetScreenBounds())
                    : OffsetOnScreen(bounds, 3);
    case Placement::kMainScreen:
    case Placement::kParentWindowScreen: return OffsetOnScreen(bounds, 3);
    case Placement::kStagger:
      return parent ? StaggeredOffset(parent->GetScreenBounds()) : kFirstStaggerOffset;
    case Placement::kCenter: return OffsetOnScreen(bounds, 2);
  }
  return {};
}

}  // namespace

Point PlaceNewWindowBounds(Rect& bounds, Placement placement, Window* parent, FrameType frameType) {
  const Window* reference = parent ? parent : FindFrontWindow(FrameTypeCategory(frameType));
  const Point offset = PlacementOffset(bounds, placement, reference);
  OffsetRect(bounds, offset.x, offset.y);
  ConstrainRectToScreen(bounds);
  return offset;
}

void ConstrainRectToScreen(Rect& rect) {
  const Rect area = ReadScreen().available;
  double left = rect.left < area.left ? area.left + kEdgeMargin : rect.left.value;
  if (rect.right > area.right) {
    left -= rect.right - area.right + kEdgeMargin;
    // A rectangle wider than the area keeps its left edge in view and runs over on the right.
    if (left < area.left) left = area.left + kEdgeMargin;
  }
  double top = rect.top;
  if (rect.bottom > area.bottom) top -= rect.bottom - area.bottom + kEdgeMargin;
  // Comes last so that it wins over the bottom edge: a window too tall for the area keeps its
  // title bar in reach.
  top = std::max(top, area.top + kTitleBarRoom);
  rect = Rect::FromSize(left, top, rect.Width(), rect.Height());
}

}  // namespace vell
