/*
 * Builds cairo paths for rectangles, ovals, lines, polygons and stored paths, then strokes or
 * fills them. The drawing methods convert to window coordinates first, append the path inside a
 * DrawWithState callback and finish with PaintPath. Framed shapes pull their path in by half the
 * stroke, and turn into the matching fill when the stroke would leave no hole. Polygons are turned
 * into a Path and share DrawPath, while bounds and hit tests run through Query and paint nothing.
 */
#include <utility>

#include "graphics/drawing/cairo_path.h"
#include "graphics/drawing/graphics_cairo.h"
#include "graphics/drawing/native_window.h"
#include "graphics/surface/drawable_cairo.h"

namespace vell {

// Cairo centres a stroke on its path, so the path moves in by half the stroke to keep the ink
// inside the rectangle. With a stroke of 2, a rectangle from 0 to 10 gives a path from 1 to 9, and
// the ink covers 0 to 10 exactly.
Rect GraphicsCairo::FrameRect(const Rect& rect) const {
  const Rect outer = ToWindowRect(rect);
  const Points inset = StrokeWidth() / 2;
  return Rect::FromEdges(outer.left + inset, outer.top + inset, outer.right - inset,
                         outer.bottom - inset);
}

// True when the strokes of opposite sides touch. A stroke of 2 on a rectangle 4 across leaves a
// hole of 4 - 2 * 2 = 0, so it counts as filled; at 5 across a hole of 1 remains.
bool GraphicsCairo::PenFillsFrame(const Rect& rect) const {
  const Rect outer = ToWindowRect(rect);
  return outer.Width() <= 2 * StrokeWidth() || outer.Height() <= 2 * StrokeWidth();
}

void GraphicsCairo::DrawRect(const Rect& rect) {
  const Rect frame = FrameRect(rect);
  // A pen as wide as the rectangle, or wider, meets itself and covers all of it: a rectangle of
  // one point across is a line.
  if (frame.Width() <= 0 || frame.Height() <= 0) return FillRect(rect);
  if (frame.IsEmpty()) return;
  DrawWithState([&](cairo_t* cr) {
    AppendRect(cr, frame);
    PaintPath(cr, PaintMode::kStroke);
  });
}

void GraphicsCairo::FillRect(const Rect& rect) {
  const Rect area = ToWindowRect(rect);
  if (area.IsEmpty()) return;
  DrawWithState([&](cairo_t* cr) {
    AppendRect(cr, area);
    PaintPath(cr, PaintMode::kFill);
  });
}

void GraphicsCairo::DrawRoundRect(const Rect& rect, Points ovalWidth, Points ovalHeight) {
  // Where the pen meets itself across the middle, a stroke round the tight corners leaves holes.
  if (PenFillsFrame(rect)) return FillRoundRect(rect, ovalWidth, ovalHeight);
  const Rect frame = FrameRect(rect);
  if (frame.Width() < 0 || frame.Height() < 0) return;
  DrawWithState([&](cairo_t* cr) {
    AppendRoundRect(cr, frame, ovalWidth, ovalHeight);
    // The stroke needs a closed figure so that its start and end meet in a join, not in two line
    // caps. A fill closes open figures by itself, so FillRoundRect has no such step.
    cairo_close_path(cr);
    PaintPath(cr, PaintMode::kStroke);
  });
}

void GraphicsCairo::FillRoundRect(const Rect& rect, Points ovalWidth, Points ovalHeight) {
  const Rect area = ToWindowRect(rect);
  if (area.IsEmpty()) return;
  DrawWithState([&](cairo_t* cr) {
    AppendRoundRect(cr, area, ovalWidth, ovalHeight);
    PaintPath(cr, PaintMode::kFill);
  });
}

void GraphicsCairo::DrawOval(const Rect& rect) {
  // Past this test both sides are longer than two strokes, so the inset frame keeps more than one
  // stroke width in each direction.
  if (PenFillsFrame(rect)) return FillOval(rect);
  const Rect frame = FrameRect(rect);
  DrawWithState([&](cairo_t* cr) {
    AppendOval(cr, frame);
    PaintPath(cr, PaintMode::kStroke);
  });
}

void GraphicsCairo::FillOval(const Rect& rect) {
  const Rect area = ToWindowRect(rect);
  DrawWithState([&](cairo_t* cr) {
    AppendOval(cr, area);
    PaintPath(cr, PaintMode::kFill);
  });
}

void GraphicsCairo::DrawFocusRing(const Rect& rect) {
  // The ring follows the rectangle itself, without the inset of FrameRect, so its dots straddle
  // the edge.
  const Rect ring = ToWindowRect(rect);
  DrawWithState([&](cairo_t* cr) {
    SetDottedDash(cr);
    AppendRect(cr, ring);
    PaintPath(cr, PaintMode::kStroke);
  });
}

void GraphicsCairo::FillRectWith(const Rect& rect, RGBAColor color) {
  // The whole state is copied and put back afterwards, because FillRect reads its paint from
  // mState. Brush, opacity and shadow are neutralised so that the fill is the plain colour,
  // whatever the caller has set.
  GraphicsState state = mState;
  mState.foreColor = color;
  mState.brush.reset();
  mState.opacity = 1;
  mState.shadow.reset();
  FillRect(rect);
  mState = std::move(state);
}

// What "clear" means depends on the target: a window gets its background colour, a bitmap without
// alpha gets white, and a bitmap with alpha becomes transparent.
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
    // This operator erases what the path covers and ignores the source colour, so the current
    // colour and brush need no reset here.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    AppendRect(cr, area);
    PaintPath(cr, PaintMode::kFill);
  });
}

void GraphicsCairo::DrawLine(Point from, Point to) {
  const Point offset = ToWindowPoint({});
  // The pen hangs below and to the right of the given points, while cairo centres it. With a pen
  // of 2, a line along y = 0 is stroked at y = 1 and covers 0 to 2.
  const double halfPen = PenWidth() / 2;
  DrawWithState([&](cairo_t* cr) {
    AppendLine(cr, {offset.x + from.x + halfPen, offset.y + from.y + halfPen},
               {offset.x + to.x + halfPen, offset.y + to.y + halfPen});
    PaintPath(cr, PaintMode::kStroke);
  });
}

void GraphicsCairo::DrawPolygon(std::span<const double> coordinates, PaintMode mode) {
  if (coordinates.size() < 2) return;
  Path path{MoveSegment{{coordinates[0], coordinates[1]}}};
  // Coordinates come in x, y pairs, and an odd one at the end is dropped: five values give two
  // points.
  for (size_t i = 2; i + 1 < coordinates.size(); i += 2) {
    path.push_back(LineSegment{{coordinates[i], coordinates[i + 1]}});
  }
  // The points arrive relative to the owner, so its corner is added here; callers must not add it
  // as well.
  const Point corner = OwnerCorner();
  DrawPath(path, {corner.x + GetOriginX(), corner.y + GetOriginY()}, mode, PathEnd::kClosed);
}

void GraphicsCairo::DrawPath(const Path& path, Point offset, PaintMode mode, PathEnd end) {
  const Point nativeOffset = ToWindowPoint(offset);
  DrawWithState([&](cairo_t* cr) {
    AppendCairoPath(cr, path, nativeOffset, end);
    PaintPath(cr, mode);
  });
}

Rect GraphicsCairo::PathBounds(const Path& path) {
  Rect bounds;
  Query([&](cairo_t* cr) {
    // No offset is applied, so the box is in the path's own coordinates. Cairo measures the bare
    // geometry, without the stroke width, and gives zeros for an empty path.
    AppendCairoPath(cr, path, {}, PathEnd::kOpen);
    cairo_path_extents(cr, &bounds.left.value, &bounds.top.value, &bounds.right.value,
                       &bounds.bottom.value);
  });
  return bounds;
}

bool GraphicsCairo::PathContains(const Path& path, Point point) {
  bool contains = false;
  Query([&](cairo_t* cr) {
    // The point is tested against the filled area in the path's own coordinates, so an open path
    // counts as closed.
    AppendCairoPath(cr, path, {}, PathEnd::kClosed);
    contains = cairo_in_fill(cr, point.x, point.y);
  });
  return contains;
}

}  // namespace vell
