/*
 * Turns shape records into calls on a Graphics. DrawObject is the way in: it saves the state, sets
 * a pen of one point and picks a method by the record's kind, and a group comes back to it for
 * each item. Closed and open shapes become an Outline that is filled first and bordered second, so
 * that the border lies on top; ovals, text and pictures take paths of their own. Outlines keep to
 * shape coordinates until Placed adds the shift and the origin. Colour, opacity, pen and rotation
 * stay set between steps, so the order of calls matters.
 */
#include "graphics/shapes/shape_plotter.h"

#include <algorithm>
#include <cmath>

#include "base/saturate.h"
#include "graphics/picture/picture.h"
#include "graphics/shapes/border_band.h"
#include "vell/shapes.h"

namespace vell {
namespace {

// Limits the groups open at once, and with them the recursion between DrawObject and DrawGroup.
constexpr size_t kMaxGroupDepth = 128;

// The depth alone would let a group that contains itself twice be drawn 2^128 times.
constexpr size_t kMaxRepeatedGroups = 32 * kMaxGroupDepth;

// A border of this width or more is filled as a band; a thinner one is drawn with lines.
constexpr double kThickBorder = 1.5;

// Of the sum of an oval's sides: how far its box may be askew and still count as upright.
constexpr double kAxisTolerance = 0.01;

// Compared with a pixmap's border opacity: 0.4 gives no frame at all, 0.5 a frame drawn at that
// opacity.
constexpr double kMinPixmapFrameOpacity = 0.5;

// Each edge must run along one axis to within `tolerance`, so a quarter turn passes too. For an
// oval of 100 by 60 at scale 1 the tolerance is 1.6: half a degree moves the end of the long edge
// by 0.87 and passes, one degree moves it by 1.75 and fails.
bool IsAxisAligned(const Outline& box, double tolerance) {
  for (size_t i = 0; i < box.size(); ++i) {
    const ShapePoint edge = box[(i + 1) % box.size()] - box[i];
    // Negated as a whole, so that an edge whose x and y are both NaN counts as askew.
    if (!(std::abs(edge.x) <= tolerance || std::abs(edge.y) <= tolerance)) return false;
  }
  return true;
}

// The share of a text's width that lies before its anchor.
double ShareBeforeAnchor(int64_t alignment) {
  switch (alignment) {
    case kShapeAlignTop:
    case kShapeAlignLeft: return 0;
    case kShapeAlignRight:
    case kShapeAlignBottom: return 1;
    // Centred, which is also what an unknown value gives.
    default: return 0.5;
  }
}

// How far a text's baseline lies below its anchor.
double BaselineOffset(Graphics& graphics, int64_t alignment) {
  // With an ascent of 12, a descent of 3 and a height of 16, a top anchor gives 12, a centred one
  // 12 - 16 / 2 = 4, and a bottom one -3, which puts the baseline above the anchor.
  switch (alignment) {
    case kShapeAlignTop:
    case kShapeAlignLeft: return graphics.TextAscent();
    case kShapeAlignCenter: return graphics.TextAscent() - graphics.TextHeight() / 2;
    case kShapeAlignRight:
    case kShapeAlignBottom: return -graphics.TextDescent();
    default: return 0;
  }
}

// Along one axis: which pixels of a pixmap's image are drawn, and onto which whole points.
struct PixmapSpan {
  // An extent of 25 about a centre of 100 starts at 100 - trunc(12.5) = 88. Saturating to 32 bits
  // keeps the products in CropTo within int64_t.
  PixmapSpan(double center, double size, int64_t firstPixel, int64_t pixelCount)
      : extent(Saturate<int32_t>(size)),
        position(Saturate<int32_t>(center - std::trunc(extent / 2.0))),
        sourceExtent(Saturate<int32_t>(pixelCount)),
        sourcePosition(Saturate<int32_t>(firstPixel)) {}

  // Drops what lies outside the image from the source, and its share from the destination. False
  // when nothing is left.
  bool CropTo(int64_t imageExtent) {
    if (extent <= 0 || sourceExtent <= 0) return false;
    // At least one pixel must overlap the image, so `sourceExtent` stays above 0 after the cut
    // below and can be divided by again.
    if (sourcePosition + sourceExtent <= 0 || sourcePosition >= imageExtent) return false;
    if (sourcePosition < 0) {
      // An extent of 100 that shows 50 pixels from -10 loses 10 * 100 / 50 = 20 points, which
      // leaves 80 points for 40 pixels from 0. This must be worked out before `sourceExtent`
      // shrinks.
      const int64_t cut = -sourcePosition * extent / sourceExtent;
      position += cut;
      extent -= cut;
      sourceExtent += std::exchange(sourcePosition, 0);
    }
    const int64_t available = std::min(sourceExtent, imageExtent - sourcePosition);
    // To go on with that example: an image of 30 pixels leaves 30 of the 40, which get 80 * 30 /
    // 40 = 60 points.
    extent = extent * available / sourceExtent;
    sourceExtent = available;
    // The divisions round down, so the remaining pixels may be left without a whole point.
    return extent > 0;
  }

  // Declared before `position`, whose initializer uses it.
  int64_t extent;
  int64_t position;
  int64_t sourceExtent;
  int64_t sourcePosition;
};

}  // namespace

ShapePlotter::ShapePlotter(Graphics& graphics, Point origin, ShapePoint shift)
    : mGraphics(graphics), mOrigin{origin.x, origin.y}, mShift(shift) {}

void ShapePlotter::DrawObject(const Object2D* shape) {
  if (!shape) return;
  // Keeps the pen, colour and rotation of one item from reaching the next one in its group.
  const GraphicsStateSaver saver(mGraphics);
  mGraphics.SetPenSize(1, 1);
  switch (shape->kind) {
    // The casts rely on `kind` naming the record's real type. A figure is a Group2D as well, but
    // is drawn as one outline and not item by item.
    case ShapeKind::kGroup: return DrawGroup(static_cast<const Group2D&>(*shape));
    case ShapeKind::kOval: return DrawOvalShape(static_cast<const OvalShape&>(*shape));
    case ShapeKind::kString: return DrawStringShape(static_cast<const StringShape&>(*shape));
    case ShapeKind::kPixmap: return DrawPixmapShape(static_cast<const PixmapShape&>(*shape));
    case ShapeKind::kRect:
      return DrawClosedShape(*shape, GetRectPoints(static_cast<const RectShape&>(*shape)));
    case ShapeKind::kRoundRect:
      return DrawClosedShape(*shape,
                             GetRoundRectPoints(static_cast<const RoundRectShape&>(*shape)));
    case ShapeKind::kFigure:
      return DrawClosedShape(*shape, GetFigurePoints(static_cast<const Group2D&>(*shape)));
    case ShapeKind::kArc:
      return DrawOpenShape(*shape, GetArcPoints(static_cast<const ArcShape&>(*shape)), ArcBand);
    case ShapeKind::kCurve:
      return DrawOpenShape(*shape, GetCurvePoints(static_cast<const CurveShape&>(*shape)),
                           CurveBand);
    case ShapeKind::kObject2D: return;
  }
}

void ShapePlotter::DrawGroup(const Group2D& group) {
  if (mOpenGroups.size() == kMaxGroupDepth) return;
  // Only a group that is still open further out is a repeat. The same group twice side by side is
  // not, since it is popped in between.
  const bool isRepeat =
      std::find(mOpenGroups.begin(), mOpenGroups.end(), &group) != mOpenGroups.end();
  // The count does not go down when a group closes: past the limit, further repeats are skipped
  // for the rest of the drawing. A group that holds itself once is stopped by the depth after 127
  // repeats, long before the limit of 4096.
  if (isRepeat && ++mRepeatedGroups > kMaxRepeatedGroups) return;
  mOpenGroups.push_back(&group);
  for (const Handle<Object2D>& item : group.items) DrawObject(item.Get());
  mOpenGroups.pop_back();
}

void ShapePlotter::DrawClosedShape(const Object2D& shape, const Outline& outline) {
  if (outline.empty()) return;
  UseFill(shape);
  FillPolygon(outline);
  DrawClosedBorder(shape, outline);
}

void ShapePlotter::DrawClosedBorder(const Object2D& shape, const Outline& outline) {
  if (!(shape.borderWidth > 0)) return;
  UseBorder(shape);
  const double width = shape.borderWidth * shape.scale;
  // The pen is still the one set by DrawObject. Starting from the last point closes the line:
  // corners A, B, C, D are joined as D, A, B, C, D.
  if (width < kThickBorder) return DrawLines(outline.back(), outline);
  FillPolygon(ClosedBand(outline, width));
}

void ShapePlotter::DrawOpenShape(const Object2D& shape, const Outline& outline,
                                 BandMaker makeBand) {
  UseFill(shape);
  FillPolygon(outline);
  if (!(shape.borderWidth > 0)) return;
  UseBorder(shape);
  const double width = shape.borderWidth * shape.scale;
  if (width >= kThickBorder) return FillPolygon(makeBand(outline, width));
  mGraphics.SetPenSize(width, width);
  // The last point belongs to the fill alone: of five points, the line joins the first four. The
  // outline must hold at least two.
  DrawLines(outline.front(), std::span(outline).subspan(1, outline.size() - 2));
}

void ShapePlotter::DrawOvalShape(const OvalShape& oval) {
  const Outline box = GetRectPoints(oval);
  if (!IsAxisAligned(box, (oval.width + oval.height) * oval.scale * kAxisTolerance)) {
    return DrawClosedShape(oval, GetOvalPoints(oval));
  }
  const Point corner = Placed(box[0]);
  const Point opposite = Placed(box[2]);
  // Once the box is turned, box[0] need not be its top-left corner, so the edges are sorted.
  Rect rect = Rect::FromEdges(std::min(corner.x, opposite.x), std::min(corner.y, opposite.y),
                              std::max(corner.x, opposite.x), std::max(corner.y, opposite.y));
  UseFill(oval);
  mGraphics.FillOval(rect);
  if (!(oval.borderWidth > 0)) return;

  // The Graphics squeezes its pen along the shorter side of an oval, whereas a border keeps its
  // width all round: only a circle's border is left to it.
  if (rect.Width() != rect.Height()) return DrawClosedBorder(oval, GetOvalPoints(oval));

  // The Graphics frames inside the rectangle, whereas a border is centred on the edge.
  const double pen = std::max(oval.borderWidth * oval.scale, 1.0);
  // A pen of 4 moves each side out by 2, so the frame covers 2 points on either side of the edge.
  if (pen > 1) InsetRect(rect, -pen / 2, -pen / 2);
  UseBorder(oval);
  mGraphics.SetPenSize(pen, pen);
  mGraphics.DrawOval(rect);
}

void ShapePlotter::DrawStringShape(const StringShape& shape) {
  UseFill(shape);
  // Comes before StringWidth and BaselineOffset, which measure with the font that is set.
  ApplyTextStyle(shape);
  const ShapePoint anchor = WholeOrigin() + mShift + shape.position;
  const double width = std::trunc(mGraphics.StringWidth(shape.text));
  RotateAbout(shape.rotation, anchor);
  // A centred text 81.6 wide counts as 81 and starts 40.5 before the anchor.
  mGraphics.DrawText(shape.text, anchor.x - width * ShareBeforeAnchor(shape.horizontalAlignment),
                     anchor.y + BaselineOffset(mGraphics, shape.verticalAlignment));
}

void ShapePlotter::ApplyTextStyle(const StringShape& shape) {
  // A size of 0 or less stands for the default size, and then the unit is the default one too; the
  // scale applies either way.
  const bool hasSize = shape.textSize > 0;
  const double size = hasSize ? shape.textSize : StringShape::kDefaultTextSize;
  mGraphics.SetFontStyle({.name = shape.textFont,
                          .bold = shape.bold,
                          .italic = shape.italic,
                          .underline = shape.underline,
                          .unit = hasSize ? shape.textUnit : FontUnit::kDefault,
                          .size = static_cast<float>(size * shape.scale)});
}

void ShapePlotter::DrawPixmapShape(const PixmapShape& pixmap) {
  if (const DrawableRef image = ImageOf(pixmap.image.Get())) DrawPixmapImage(pixmap, *image);
  // Does not depend on the image: a pixmap without one can still have its frame.
  if (pixmap.border >= kMinPixmapFrameOpacity) DrawClosedBorder(pixmap, GetRectPoints(pixmap));
}

void ShapePlotter::DrawPixmapImage(const PixmapShape& pixmap, Drawable& image) {
  const ShapePoint center = pixmap.position + mShift;
  PixmapSpan across(center.x, pixmap.width * pixmap.scale, pixmap.sourceLeft, pixmap.sourceWidth);
  PixmapSpan down(center.y, pixmap.height * pixmap.scale, pixmap.sourceTop, pixmap.sourceHeight);
  if (!across.CropTo(Saturate<int32_t>(image.Width().value))) return;
  if (!down.CropTo(Saturate<int32_t>(image.Height().value))) return;

  // Ends the rotation before DrawPixmapShape goes on to the frame, which would otherwise be turned
  // by it as well.
  const GraphicsStateSaver saver(mGraphics);
  const ShapePoint origin = WholeOrigin();
  UseFill(pixmap);
  RotateAbout(pixmap.rotation, origin + center);
  mGraphics.DrawPictureScaled(image,
                              Rect::FromSize(origin.x + across.position, origin.y + down.position,
                                             across.extent, down.extent),
                              PixelsRect::FromSize(across.sourcePosition, down.sourcePosition,
                                                   across.sourceExtent, down.sourceExtent));
}

void ShapePlotter::FillPolygon(const Outline& polygon) {
  // A path, because DrawPolygon alone among the operations counts from the pane's corner.
  Path path;
  path.reserve(polygon.size());
  // Needs a polygon of at least one point.
  path.push_back(MoveSegment{Placed(polygon.front())});
  for (const ShapePoint point : std::span(polygon).subspan(1)) {
    path.push_back(LineSegment{Placed(point)});
  }
  mGraphics.DrawPath(path, {}, PaintMode::kFill, PathEnd::kClosed);
}

void ShapePlotter::DrawLines(ShapePoint start, std::span<const ShapePoint> points) {
  const Point from = Placed(start);
  mGraphics.MoveTo(from.x, from.y);
  for (const ShapePoint point : points) {
    const Point to = Placed(point);
    mGraphics.LineTo(to.x, to.y);
  }
}

void ShapePlotter::UseFill(const Object2D& shape) {
  mGraphics.SetOpacity(static_cast<float>(shape.fill));
  mGraphics.SetForeColor(RGBAColor::FromColor(shape.fillColor));
}

void ShapePlotter::UseBorder(const Object2D& shape) {
  mGraphics.SetOpacity(static_cast<float>(shape.border));
  mGraphics.SetForeColor(RGBAColor::FromColor(shape.borderColor));
}

void ShapePlotter::RotateAbout(double angle, ShapePoint center) {
  // Unlike what is drawn, a centre of rotation is not shifted by the origin of the Graphics.
  mGraphics.RotateAbout(angle,
                        {center.x - mGraphics.GetOriginX(), center.y - mGraphics.GetOriginY()});
}

Point ShapePlotter::Placed(ShapePoint point) const {
  const ShapePoint placed = point + mShift + mOrigin;
  return {placed.x, placed.y};
}

ShapePoint ShapePlotter::WholeOrigin() const {
  // Truncates towards 0: 10.7 becomes 10, and -3.5 becomes -3.
  return {std::trunc(mOrigin.x), std::trunc(mOrigin.y)};
}

void PlotGroup(Graphics& graphics, RuntimeObject* group, Point origin) {
  // The origin is passed as the shift, which WholeOrigin does not truncate, so text keeps a
  // fractional origin here.
  ShapePlotter(graphics, {}, {origin.x, origin.y})
      .DrawObject(Object2DClass.GetDataIfInstance(group));
}

}  // namespace vell
