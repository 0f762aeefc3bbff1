// "Line": a stroke between two points.

#include <algorithm>
#include <array>

#include "graphics/drawing/graphics.h"
#include "ui/control/control_tree.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/canvas_control.h"
#include "ui/controls/shape_pane.h"
#include "vell/shape_controls.h"

namespace vell {
namespace {

// A press nearer to the line than this, in points, hits it.
constexpr double kHitDistance = 6;

// Like Left and Top, the ends are measured from the corner of the line's window or container.
struct LineControl : RuntimeControl {
  // The rectangle that the ends span, in the outermost window.
  Rect Span() const {
    Rect span = Rect::FromEdges(std::min(mX1, mX2), std::min(mY1, mY2), std::max(mX1, mX2),
                                std::max(mY1, mY2));
    const Point origin = OriginOf(*this);
    OffsetRect(span, origin.x, origin.y);
    return span;
  }

  // The same, grown on every side.
  Rect SpanWithMargin(double margin) const {
    const Rect span = Span();
    return Rect::FromEdges(span.left - margin, span.top - margin, span.right + margin,
                           span.bottom + margin);
  }

  // A negative width would turn the bounds inside out.
  double Thickness() const { return StrokeWidth(mBorderWidth); }

  double mX1 = 0;
  double mX2 = 0;
  double mY1 = 0;
  double mY2 = 0;
  double mBorderWidth = 0;
  Color mLineColor = 0;
};

ClassDecl<LineControl> LineClass("Line", &RectControlClass, {"MouseDown", "MouseDrag", "MouseUp"});

// Puts two coordinates on the given edges, and keeps their direction. Two that are equal, of a
// level or upright line, stay equal, halfway between.
void Stretch(double& first, double& second, double low, double high) {
  if (first == second) {
    first = second = (low + high) / 2;
    return;
  }
  const bool isRising = first < second;
  first = isRising ? low : high;
  second = isRising ? high : low;
}

// What OriginOf will answer for a control that is only now getting its pane.
Point OriginAround(const SubPane& pane) {
  for (const SubPane* ancestor = pane.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    if (!AsEmbeddedWindowControl(ancestor->GetRunControl())) continue;
    return {ancestor->GetBounds().left, ancestor->GetBounds().top};
  }
  return {};
}

class EditLine final : public ShapePane {
 public:
  explicit EditLine(LineControl& line)
      : ShapePane(line, LineClass, {.reportsDrags = true, .reportsWhileDisabled = true}),
        mLine(line),
        mOrigin(OriginAround(*this)) {}

  // Has the bounds follow the ends.
  void Enclose(const Rect& bounds) {
    mOrigin = OriginOf(mLine);
    SubPane::SetBounds(bounds);
  }

  // Has the ends follow the bounds.
  void SetBounds(const Rect& bounds, BoundsOptions options = {}) override {
    const Rect before = SeenFrom(mOrigin, mBounds);
    mOrigin = OriginOf(mLine);
    const Rect after = SeenFrom(mOrigin, bounds);
    if (bounds.Width() == Width() && bounds.Height() == Height()) {
      ShiftEnds(after.left - before.left, after.top - before.top);
      return SubPane::SetBounds(bounds, options);
    }
    Stretch(mLine.mX1, mLine.mX2, after.left, after.right);
    Stretch(mLine.mY1, mLine.mY2, after.top, after.bottom);
    Rect visible = bounds;
    if (visible.Width() == 0) visible.right += 1;
    if (visible.Height() == 0) visible.bottom += 1;
    SubPane::SetBounds(visible, options);
  }

  bool GetRedrawBounds(Rect& bounds) override {
    bounds = mLine.SpanWithMargin(mLine.Thickness());
    return true;
  }

  // It is the corner of the span that lands on the point.
  void DrawInto(const GraphicsRef& graphics, Points x, Points y) override {
    const Rect span = mLine.Span();
    SubPane::DrawInto(graphics, x + mBounds.left - span.left, y + mBounds.top - span.top);
  }

  bool MouseDown(const MouseEventInfo& event) override {
    return IsNear(event.position) && ShapePane::MouseDown(event);
  }

 private:
  static Rect SeenFrom(Point origin, Rect rect) {
    OffsetRect(rect, -origin.x, -origin.y);
    return rect;
  }

  void ShiftEnds(Points dx, Points dy) {
    mLine.mX1 += dx;
    mLine.mX2 += dx;
    mLine.mY1 += dy;
    mLine.mY2 += dy;
  }

  // The distance is to the endless line through both ends, so a mere dot is never hit.
  bool IsNear(Point point) const {
    const Point origin = OriginOf(mLine);
    const double dx = mLine.mX2 - mLine.mX1;
    const double dy = mLine.mY2 - mLine.mY1;
    const double cross =
        (point.y - origin.y - mLine.mY1) * dx - (point.x - origin.x - mLine.mX1) * dy;
    return cross * cross < kHitDistance * kHitDistance * (dx * dx + dy * dy);
  }

  void PaintShape(Graphics& graphics) const override {
    // The pane's bounds differ from the record's only while it is drawn into something else.
    const Point origin = OriginOf(mLine);
    const double width = mLine.Thickness();
    const Points dx = origin.x + (mBounds.left - mLine.mBounds.left) - width / 2;
    const Points dy = origin.y + (mBounds.top - mLine.mBounds.top) - width / 2;
    graphics.SetForeColor(RGBAColor(mLine.mLineColor));
    graphics.SetPenSize(width, width);
    graphics.MoveTo(mLine.mX1 + dx, mLine.mY1 + dy);
    graphics.LineTo(mLine.mX2 + dx, mLine.mY2 + dy);
  }

  LineControl& mLine;

  // The corner of the line's container when the bounds were last set. A line that only goes along
  // with its container keeps its ends.
  Point mOrigin;
};

// Nothing is drawn outside the bounds, so they follow the thickness as well as the ends.
void ChangeGeometry(LineControl& line, double LineControl::*field, double value) {
  SetShapeProperty(&line, field, value);
  line.mBounds = line.SpanWithMargin(line.Thickness() / 2);
  if (line.mPane) static_cast<EditLine*>(line.mPane)->Enclose(Rect(line.mBounds));
}

}  // namespace
}  // namespace vell

using namespace vell;

void LineCreatePane(RuntimeObject* self) {
  if (LineControl* line = RecordOrRaise<LineControl>(self)) AdoptPane(*line, *new EditLine(*line));
}

double LineX1Getter(RuntimeObject* self, uint32_t) { return GetField<&LineControl::mX1>(self); }
double LineX2Getter(RuntimeObject* self, uint32_t) { return GetField<&LineControl::mX2>(self); }
double LineY1Getter(RuntimeObject* self, uint32_t) { return GetField<&LineControl::mY1>(self); }
double LineY2Getter(RuntimeObject* self, uint32_t) { return GetField<&LineControl::mY2>(self); }

void LinePosSetter(RuntimeObject* self, uint32_t which, double position) {
  constexpr std::array kFields = {&LineControl::mX1, &LineControl::mX2, &LineControl::mY1,
                                  &LineControl::mY2};
  LineControl* line = RecordOrRaise<LineControl>(self);
  if (line && which < kFields.size()) ChangeGeometry(*line, kFields[which], position);
}

double LineBorderWidthGetter(RuntimeObject* self, uint32_t) {
  return GetField<&LineControl::mBorderWidth>(self);
}

void LineBorderWidthSetter(RuntimeObject* self, uint32_t, double width) {
  if (LineControl* line = RecordOrRaise<LineControl>(self)) {
    ChangeGeometry(*line, &LineControl::mBorderWidth, width);
  }
}

VELL_SHAPE_PROPERTY(LineControl, mLineColor, LineLineColorGetter, LineLineColorSetter)
