// Ovals and rounded rectangles: a filled figure with a border of one colour.

#include <cmath>
#include <optional>

#include "graphics/drawing/graphics.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/shape_pane.h"
#include "values/color/color_object.h"
#include "vell/shape_controls.h"

namespace vell {
namespace {

// Each colour has two forms, a plain Color and an object. Painting hands both to
// ColorInSlotWhilePainting, which decides on the colour to use. The Desktop accessors below work
// on the objects, the other properties on the plain values.
struct OvalControl : RuntimeControl {
  Color mFillColor = 0;
  Color mBorderColor = 0;
  ObjectHandle mFillColorObject;
  ObjectHandle mBorderColorObject;
  double mBorderWidth = 0;
};

// Deriving from the oval's record lets UseFill, UseBorder and the DesktopOval colour accessors
// serve rounded rectangles unchanged.
struct RoundRectControl : OvalControl {
  double mOvalWidth = 0;
  double mOvalHeight = 0;
};

// Each pair of classes, such as Oval and DesktopOval, is declared over one record type, so a
// change to a record's fields affects both.
ClassDecl<OvalControl> OvalClass("Oval", &RectControlClass, {"MouseDown", "MouseDrag", "MouseUp"});
ClassDecl<OvalControl> DesktopOvalClass("DesktopOval", &DesktopUIControlClass);
ClassDecl<RoundRectControl> RoundRectangleClass("RoundRectangle", &RectControlClass,
                                                {"MouseDown", "MouseDrag", "MouseUp"});
ClassDecl<RoundRectControl> DesktopRectangleClass("DesktopRectangle", &DesktopUIControlClass);

// False when the fill's colour object raised as it converted itself, which ends the drawing of the
// figure, or put another object in its place, which draws the figure anew.
bool UseFill(Graphics& graphics, const OvalControl& shape) {
  const std::optional<Color> color =
      ColorInSlotWhilePainting(shape.mFillColorObject, shape.mFillColor);
  // The colour stays set on the graphics for the caller, who must fill the figure before anything
  // else changes it.
  if (color) graphics.SetForeColor(RGBAColor(*color));
  return color.has_value();
}

// False for a figure without a border, and as for the fill.
bool UseBorder(Graphics& graphics, const OvalControl& shape) {
  // The sign of the width does not matter: -3 draws the same border as 3. The width is read before
  // the colour object converts itself, so a width changed during that conversion does not reach
  // this call.
  const double width = std::abs(shape.mBorderWidth);
  // Written as a negation so that a NaN width counts as no border, just as 0 does. The border's
  // colour object is then not asked at all.
  if (!(width > 0)) return false;
  const std::optional<Color> color =
      ColorInSlotWhilePainting(shape.mBorderColorObject, shape.mBorderColor);
  if (!color) return false;
  graphics.SetForeColor(RGBAColor(*color));
  // Pen and colour are set after every check has passed, so a false result leaves both as they
  // were set before.
  graphics.SetPenSize(width, width);
  return true;
}

// Paints the fill first and the border over it, both on the same bounds. The order matters, since
// a later fill would cover the inner part of the border.
class EditOval final : public ShapePane {
 public:
  explicit EditOval(OvalControl& oval) : ShapePane(oval, OvalClass), mOval(oval) {}

 private:
  void PaintShape(Graphics& graphics) const override {
    // No border is drawn either once the fill has failed, because the figure is then abandoned or
    // already painted anew.
    if (!UseFill(graphics, mOval)) return;
    graphics.FillOval(mBounds);
    if (UseBorder(graphics, mOval)) graphics.DrawOval(mBounds);
  }

  const OvalControl& mOval;
};

// Works like EditOval, but hands the record's two corner measures to the fill and to the border
// alike, so that both follow the same curve.
class EditRoundRect final : public ShapePane {
 public:
  explicit EditRoundRect(RoundRectControl& shape)
      : ShapePane(shape, RoundRectangleClass), mShape(shape) {}

 private:
  void PaintShape(Graphics& graphics) const override {
    if (!UseFill(graphics, mShape)) return;
    graphics.FillRoundRect(mBounds, mShape.mOvalWidth, mShape.mOvalHeight);
    // The fill is already on the graphics here, so a figure without a border is complete at this
    // point.
    if (!UseBorder(graphics, mShape)) return;
    graphics.DrawRoundRect(mBounds, mShape.mOvalWidth, mShape.mOvalHeight);
  }

  const RoundRectControl& mShape;
};

}  // namespace
}  // namespace vell

using namespace vell;

void OvalCreatePane(RuntimeObject* self) {
  // Without an oval record no pane is made. Otherwise AdoptPane takes the new one over.
  if (auto* oval = RecordOrRaise<OvalControl>(self)) AdoptPane(*oval, *new EditOval(*oval));
}

void RoundRectCreatePane(RuntimeObject* self) {
  if (auto* shape = RecordOrRaise<RoundRectControl>(self)) {
    // The pane keeps a reference to this very record, so the two must stay paired for as long as
    // the pane lives.
    AdoptPane(*shape, *new EditRoundRect(*shape));
  }
}

VELL_SHAPE_PROPERTY(OvalControl, mFillColor, OvalFillColorGetter, OvalFillColorSetter)
VELL_SHAPE_PROPERTY(OvalControl, mBorderColor, OvalBorderColorGetter, OvalBorderColorSetter)
VELL_SHAPE_PROPERTY(OvalControl, mBorderWidth, OvalBorderWidthGetter, OvalBorderWidthSetter)

VELL_SHAPE_PROPERTY(RoundRectControl, mFillColor, RoundRectangleFillColorGetter,
                    RoundRectangleFillColorSetter)
VELL_SHAPE_PROPERTY(RoundRectControl, mBorderColor, RoundRectangleBorderColorGetter,
                    RoundRectangleBorderColorSetter)
VELL_SHAPE_PROPERTY(RoundRectControl, mBorderWidth, RoundRectangleBorderWidthGetter,
                    RoundRectangleBorderWidthSetter)
VELL_SHAPE_PROPERTY(RoundRectControl, mOvalWidth, RoundRectangleOvalWidthGetter,
                    RoundRectangleOvalWidthSetter)
VELL_SHAPE_PROPERTY(RoundRectControl, mOvalHeight, RoundRectangleOvalHeightGetter,
                    RoundRectangleOvalHeightSetter)

RuntimeObject* DesktopOval_FillColorGetter(RuntimeObject* self) {
  return GetField<&OvalControl::mFillColorObject>(self);
}

void DesktopOval_FillColorSetter(RuntimeObject* self, RuntimeObject* color) {
  // Replaces the object alone and leaves the plain mFillColor as it was. The pointer is wrapped
  // because the field is a handle.
  SetShapeProperty(self, &OvalControl::mFillColorObject, ObjectHandle(color));
}

RuntimeObject* DesktopOval_BorderColorGetter(RuntimeObject* self) {
  return GetField<&OvalControl::mBorderColorObject>(self);
}

void DesktopOval_BorderColorSetter(RuntimeObject* self, RuntimeObject* color) {
  SetShapeProperty(self, &OvalControl::mBorderColorObject, ObjectHandle(color));
}

RuntimeObject* DesktopRectangle_FillColorGetter(RuntimeObject* self) {
  // Valid because the rectangle's record is an OvalControl too, with the colour object in the base
  // part.
  return DesktopOval_FillColorGetter(self);
}

void DesktopRectangle_FillColorSetter(RuntimeObject* self, RuntimeObject* color) {
  DesktopOval_FillColorSetter(self, color);
}

RuntimeObject* DesktopRectangle_BorderColorGetter(RuntimeObject* self) {
  return DesktopOval_BorderColorGetter(self);
}

void DesktopRectangle_BorderColorSetter(RuntimeObject* self, RuntimeObject* color) {
  DesktopOval_BorderColorSetter(self, color);
}

double DesktopRectangle_GetCornerSize(RuntimeObject* self) {
  // One number stands for both corner measures, and the height is the one reported. A record with
  // an oval width of 8 and a height of 12 answers 12.
  return GetField<&RoundRectControl::mOvalHeight>(self);
}

void DesktopRectangle_SetCornerSize(RuntimeObject* self, double size) {
  // Stops before the first write if self has no such record, so that neither of the two writes
  // below is attempted.
  if (!RecordOrRaise<RoundRectControl>(self)) return;
  // Both measures get the same size, which keeps the corners evenly round and makes the getter's
  // answer hold for the width as well.
  SetShapeProperty(self, &RoundRectControl::mOvalWidth, size);
  SetShapeProperty(self, &RoundRectControl::mOvalHeight, size);
}
