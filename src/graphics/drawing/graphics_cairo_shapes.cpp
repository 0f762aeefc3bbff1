#include "graphics/drawing/cairo_path.h"
#include "graphics/drawing/graphics_cairo.h"
#include "graphics/drawing/native_window.h"
#include "graphics/surface/drawable_cairo.h"

namespace vell {
namespace {

// Beyond the inset by half the pen, frames move in by this much on every side.
constexpr double kFrameShift = 0.5;

void Paint(cairo_t* cr, PaintMode mode) {
  if (mode == PaintMode::kFill) {
    cairo_fill(cr);
  } else {
    cairo_stroke(cr);
  }
}

}  // namespace

Rect GraphicsCairo::FrameRect(const Rect& rect) const {
  const Rect outer = ToWindowRect(rect);
  return Rect::FromEdges(outer.left + PenWidth() / 2, outer.top + PenHeight() / 2,
                         outer.right - PenWidth() / 2, outer.bottom - PenHeight() / 2);
}

void GraphicsCairo::DrawRect(const Rect& rect) {
  const Rect frame = FrameRect(rect);
  if (frame.IsEmpty()) return;
  DrawWithState([&](cairo_t* cr) {
    cairo_rectangle(cr, frame.left + kFrameShift, frame.top + kFrameShift,
                    frame.Width() - 2 * kFrameShift, frame.Height() - 2 * kFrameShift);
    cairo_stroke(cr);
  });
}

void GraphicsCairo::FillRect(const Rect& rect) {
  const Rect area = ToWindowRect(rect);
  if (area.IsEmpty()) return;
  DrawWithState([&](cairo_t* cr) {
    AppendArea(cr, area);
    cairo_fill(cr);
  });
}

void GraphicsCairo::DrawRoundRect(const Rect& rect, Points ovalWidth, Points ovalHeight) {
  const Rect frame = FrameRect(rect);
  const RoundRectSegment shape{{frame.left + kFrameShift, frame.top + kFrameShift},
                               frame.Width() - 2 * kFrameShift,
                               frame.Height() - 2 * kFrameShift,
                               ovalWidth,
                               ovalHeight};
  if (!(shape.width >= 0 && shape.height >= 0)) return;
  DrawWithState([&](cairo_t* cr) {
    AppendRoundRect(cr, shape);
    cairo_close_path(cr);
    cairo_stroke(cr);
  });
}

void GraphicsCairo::FillRoundRect(const Rect& rect, Points ovalWidth, Points ovalHeight) {
  const Rect area = ToWindowRect(rect);
  if (area.IsEmpty()) return;
  DrawWithState([&](cairo_t* cr) {
    AppendRoundRect(cr,
                    {{area.left, area.top}, area.Width(), area.Height(), ovalWidth, ovalHeight});
    cairo_fill(cr);
  });
}

void GraphicsCairo::DrawOval(const Rect& rect) {
  const Rect frame = FrameRect(rect);
  DrawWithState([&](cairo_t* cr) {
    if (AppendOval(cr, frame)) cairo_stroke(cr);
  });
}

void GraphicsCairo::FillOval(const Rect& rect) {
  const Rect area = ToWindowRect(rect);
  DrawWithState([&](cairo_t* cr) {
    if (AppendOval(cr, area)) cairo_fill(cr);
  });
}

void GraphicsCairo::DrawFocusRing(const Rect& rect) {
  const Rect ring = ToWindowRect(rect);
  DrawWithState([&](cairo_t* cr) {
    SetDottedDash(cr);
    cairo_rectangle(cr, ring.left, ring.top, ring.Width(), ring.Height());
    cairo_stroke(cr);
  });
}

void GraphicsCairo::FillRectWith(const Rect& rect, RGBAColor color) {
  const RGBAColor foreColor = std::exchange(mState.foreColor, color);
  FillRect(rect);
  mState.foreColor = foreColor;
}

void GraphicsCairo::ClearRect(const Rect& rect) {
  if (!GetDrawable()) return;
  if (!mBitmap) {
    if (const Pane* window = WindowOf(*mOwner)) FillRectWith(rect, WindowBackground(*window));
    return;
  }
  if (!mBitmap->HasAlphaChannel()) return FillRectWith(rect, GetWhiteColor());
  const Rect area = ToWindowRect(rect);
  if (area.IsEmpty()) return;
  DrawWithState([&](cairo_t* cr) {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    AppendArea(cr, area);
    cairo_fill(cr);
  });
}

void GraphicsCairo::DrawLine(Point from, Point to) {
  const Point offset = ToWindowPoint({});
  const double halfPen = PenWidth() / 2;
  DrawWithState([&](cairo_t* cr) {
    cairo_move_to(cr, offset.x + from.x + halfPen, offset.y + from.y + halfPen);
    cairo_line_to(cr, offset.x + to.x + halfPen, offset.y + to.y + halfPen);
    cairo_stroke(cr);
  });
}

void GraphicsCairo::DrawPolygon(std::span<const double> coordinates, PaintMode mode) {
  if (coordinates.size() < 2) return;
  const Point offset = NativeOwnerCorner();
  DrawWithState([&](cairo_t* cr) {
    cairo_move_to(cr, offset.x + coordinates[0], offset.y + coordinates[1]);
    for (size_t i = 2; i + 1 < coordinates.size(); i += 2) {
      cairo_line_to(cr, offset.x + coordinates[i], offset.y + coordinates[i + 1]);
    }
    cairo_close_path(cr);
    Paint(cr, mode);
  });
}

void GraphicsCairo::DrawPath(const Path& path, Point offset, PaintMode mode, PathEnd end) {
  const Point nativeOffset = ToWindowPoint(offset);
  DrawWithState([&](cairo_t* cr) {
    AppendCairoPath(cr, path, nativeOffset, end);
    Paint(cr, mode);
  });
}

Rect GraphicsCairo::PathBounds(const Path& path) {
  Rect bounds;
  Query([&](cairo_t* cr) {
    AppendCairoPath(cr, path, {}, PathEnd::kOpen);
    cairo_path_extents(cr, &bounds.left.value, &bounds.top.value, &bounds.right.value,
                       &bounds.bottom.value);
  });
  return bounds;
}

bool GraphicsCairo::PathContains(const Path& path, Point point) {
  bool contains = false;
  Query([&](cairo_t* cr) {
    AppendCairoPath(cr, path, {}, PathEnd::kClosed);
    contains = cairo_in_fill(cr, point.x, point.y);
  });
  return contains;
}

}  // namespace vell
