/*
 * Paints strokes with whatever Graphics it is given. Rectangles and ovals are painted from their
 * first and last points, the other tools as a path through all their points. Render uses the same
 * code on a Picture, so an image matches the screen.
 */
#include "examples/sketchpad/drawing.h"

#include <algorithm>
#include <cstdlib>

#include "standin/class_builder.h"
#include "standin/pictures.h"

using namespace standin;

namespace sketchpad {
namespace {

// The mouse reports a point only now and then. Curving from halfway to halfway hides the corners.
Object SmoothPath(const std::vector<Point>& points) {
  // Needs at least one point. For A, B, C, D the path curves from A to halfway between B and C,
  // then to halfway between C and D, and ends with a straight line to D. With one or two points
  // the loop does nothing.
  Object path = New("GraphicsPath");
  BezierPathMoveToPoint(path, points.front().x, points.front().y);
  for (size_t index = 1; index + 1 < points.size(); ++index) {
    const Point corner = points[index];
    const Point next = points[index + 1];
    BezierPathAddQuadraticCurveToPoint(path, corner.x, corner.y, (corner.x + next.x) / 2.0,
                                       (corner.y + next.y) / 2.0);
  }
  BezierPathAddLineToPoint(path, points.back().x, points.back().y);
  return path;
}

void PaintBox(RuntimeObject* g, const Style& style, Point from, Point to) {
  // A drag can go in any direction: from (90, 40) to (8, 8) gives left 8, top 8, width 82 and
  // height 32.
  const int left = std::min(from.x, to.x);
  const int top = std::min(from.y, to.y);
  const int width = std::abs(to.x - from.x);
  const int height = std::abs(to.y - from.y);

  // A frame lies inside its box, so a thick one leaves no hole.
  const bool isSolid = style.isFilled || 2 * style.width >= std::min(width, height);
  // With a pen width of 4, a box whose shorter side is 8 or less is filled even if the style says
  // otherwise.
  if (style.tool == Tool::kOval) {
    (isSolid ? RuntimeGraphicsFillOval : RuntimeGraphicsDrawOval)(g, left, top, width, height);
  } else {
    (isSolid ? RuntimeGraphicsFillRect : RuntimeGraphicsDrawRect)(g, left, top, width, height);
  }
}

}  // namespace

void Paint(RuntimeObject* g, const Stroke& stroke) {
  const Style& style = stroke.style;
  // The eraser removes nothing: it covers older strokes with the colour of the paper, so it
  // depends on being painted after them.
  graphicsForeColorSetter(g, style.tool == Tool::kEraser ? kPaperColor : style.color);
  graphicsPenWidthSetter(g, 0, style.width);
  graphicsPenHeightSetter(g, 0, style.width);

  if (style.tool == Tool::kRectangle || style.tool == Tool::kOval) {
    GraphicsLineJoinSetter(g, kVellLineJoinMiter);
    PaintBox(g, style, stroke.points.front(), stroke.points.back());
  } else {
    GraphicsLineJoinSetter(g, kVellLineJoinRound);
    GraphicsDrawBezier(g, SmoothPath(stroke.points), /*fill=*/false, /*close=*/false);
  }
}

void Paint(RuntimeObject* g, const Drawing& drawing) {
  for (const Stroke& stroke : drawing) Paint(g, stroke);
}

Object Render(const Drawing& drawing) {
  Object picture = NewPicture(kPaperWidth, kPaperHeight);
  Paint(PictureGraphics(picture), drawing);
  return picture;
}

}  // namespace sketchpad
