#include "ui/window/view_geometry.h"

#include <cmath>

#include "base/check.h"
#include "base/saturate.h"
#include "core/exception/raise.h"
#include "ui/control/coordinates.h"
#include "ui/controls/canvas_control.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/mouse.h"
#include "ui/window/window.h"
#include "vell/window.h"

namespace vell {
namespace {

int32_t* SizeLimitOf(RuntimeView& view, uint32_t which) {
  switch (which) {
    case kVellMinWidth: return &view.mMinWidth;
    case kVellMinHeight: return &view.mMinHeight;
    case kVellMaxWidth: return &view.mMaxWidth;
    case kVellMaxHeight: return &view.mMaxHeight;
    default: return nullptr;
  }
}

// A container follows its outermost window.
Point MousePositionIn(const RuntimeView& view) {
  const SubPane* pane = GetViewPane(view);
  return pane ? GetMousePositionInWindow(*pane) : Point{};
}

}  // namespace

void SetViewPosition(RuntimeView& view, uint32_t which, Points value) {
  if (view.mFullScreen) return;
  SetPosition(view.mBounds, which, value);
  Window* window = view.mWindowPane;
  if (!window) {
    // The next opening places the window from here, as the first one placed it from its design.
    if (which == kVellLeft) view.mPlacementOffset.x = 0;
    if (which == kVellTop) view.mPlacementOffset.y = 0;
    return;
  }

  EventScope scope(*window);
  const Rect bounds = view.mBounds;
  if (which == kVellLeft || which == kVellTop) window->MoveTo(bounds.left, bounds.top);
  if (which != kVellWidth && which != kVellHeight) return;
  window->SetSize(bounds.Width(), bounds.Height(), true);
  // The window keeps to its size limits.
  if (!scope.Closed()) {
    view.mBounds = Rect::FromSize(bounds.left, bounds.top, window->Width(), window->Height());
  }
}

void ApplySizeLimits(const RuntimeView& view) {
  if (!view.mWindowPane) return;
  view.mWindowPane->SetSizeLimits({.minWidth = view.mMinWidth,
                                   .minHeight = view.mMinHeight,
                                   .maxWidth = view.mMaxWidth,
                                   .maxHeight = view.mMaxHeight});
}

}  // namespace vell

using namespace vell;

int64_t windowPosGetter(RuntimeObject* self, uint32_t which) {
  const RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return 0;
  if (view->mEmbeddedControl) return ctlPosGetter(view->mEmbeddedControl, which);
  return ToInteger(std::round(GetPosition(view->mBounds, which).value));
}

void windowPosSetter(RuntimeObject* self, uint32_t which, int64_t value) {
  if (!VELL_CHECK_AS(self, "view")) return;
  RuntimeView& view = *RecordOrRaise<RuntimeView>(self);
  if (!view.mEmbeddedControl) return SetViewPosition(view, which, FromInteger(value));
  if (view.mFullScreen) return;
  if (which == kVellWidth && !view.mInitialWidth) view.mInitialWidth = FromInteger(value);
  if (which == kVellHeight && !view.mInitialHeight) view.mInitialHeight = FromInteger(value);
  ctlPosSetter(view.mEmbeddedControl, which, value);
}

void WindowMove(RuntimeObject* self, int64_t left, int64_t top, int64_t width, int64_t height) {
  const ViewHandle view(RecordOrRaise<RuntimeView>(self));
  if (!view) return;
  if (!view->mWindowPane && !view->mEmbeddedControl) return;
  windowPosSetter(self, kVellLeft, left);
  windowPosSetter(self, kVellTop, top);
  windowPosSetter(self, kVellWidth, width);
  windowPosSetter(self, kVellHeight, height);
}

void WindowGetFrameBounds(RuntimeObject* self, int64_t* left, int64_t* top, int64_t* width,
                          int64_t* height) {
  const RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  Rect frame;
  if (view->mWindowPane) {
    view->mWindowPane->GetFrameExtents(frame);
  } else if (view->mEmbeddedControl) {
    frame = RectFromIntegers(windowPosGetter(self, kVellLeft), windowPosGetter(self, kVellTop),
                             windowPosGetter(self, kVellWidth), windowPosGetter(self, kVellHeight));
  } else {
    return;
  }
  *left = ToInteger(frame.left);
  *top = ToInteger(frame.top);
  *width = ToInteger(frame.Width());
  *height = ToInteger(frame.Height());
}

void WindowSetFrameBounds(RuntimeObject* self, int64_t left, int64_t top, int64_t width,
                          int64_t height) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  if (width <= 0 || height <= 0) {
    return RaiseExceptionWithMessage(OutOfBoundsExceptionClass,
                                     "Width and Height must be positive values");
  }
  Window* window = view->mWindowPane;
  if (!window) return WindowMove(self, left, top, width, height);
  window->SetFrameBounds(RectFromIntegers(left, top, width, height));
}

int64_t windowMinMaxWidthHeightGetter(RuntimeObject* self, uint32_t which) {
  const int32_t* limit = VELL_CHECK_AS(self, "window")
                             ? SizeLimitOf(*RecordOrRaise<RuntimeView>(self), which)
                             : nullptr;
  return limit ? *limit : 0;
}

void windowMinMaxWidthHeightSetter(RuntimeObject* self, uint32_t which, int64_t value) {
  int32_t* limit = VELL_CHECK_AS(self, "window")
                       ? SizeLimitOf(*RecordOrRaise<RuntimeView>(self), which)
                       : nullptr;
  if (!limit) return;
  *limit = Saturate<int32_t>(value);
  ApplySizeLimits(*RecordOrRaise<RuntimeView>(self));
}

int64_t windowMouseXGetter(RuntimeObject* self, uint32_t) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  return view ? ToInteger(MousePositionIn(*view).x) : 0;
}

int64_t windowMouseYGetter(RuntimeObject* self, uint32_t) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  return view ? ToInteger(MousePositionIn(*view).y) : 0;
}
