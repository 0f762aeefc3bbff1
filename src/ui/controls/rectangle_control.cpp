// "Rectangle": a filled rectangle in a bevelled frame.

#include <algorithm>

#include "graphics/drawing/graphics.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/shape_pane.h"
#include "vell/shape_controls.h"

namespace vell {
namespace {

// What the language can set on a rectangle. The pane holds a reference to this record and reads
// the fields at each paint, so nothing has to be copied over to it when one changes.
struct RectangleControl : RuntimeControl {
  Color mFillColor = 0;
  Color mTopLeftColor = 0;
  Color mBottomRightColor = 0;
  double mBorderWidth = 0;
};

ClassDecl<RectangleControl> RectangleClass("Rectangle", &RectControlClass,
                                           {"MouseDown", "MouseDrag", "MouseUp"});

class EditRect final : public ShapePane {
 public:
  // The rectangle is passed on to the base and also kept by reference, so the record must outlive
  // its pane.
  explicit EditRect(RectangleControl& rectangle)
      : ShapePane(rectangle, RectangleClass), mRectangle(rectangle) {}

 private:
  void PaintShape(Graphics& graphics) const override {
    const double border = StrokeWidth(mRectangle.mBorderWidth);
    Rect inside = mBounds;
    // The fill stops where the bevel begins: with a border of 2, it starts two units in from each
    // edge.
    InsetRect(inside, border, border);
    graphics.SetForeColor(RGBAColor(mRectangle.mFillColor));
    graphics.FillRect(inside);
    // Lines further in would lie outside the rectangle again.
    PaintBevel(graphics, std::min({border, Width().value, Height().value, kMaxCoordinate}));
  }

  // Draws the frame as nested lines, one step further in for each i. For bounds from 0 to 10 both
  // ways, i = 0 goes (0,9), (0,0), (9,0) in the first colour, then (1,9), (9,9), (9,1) in the
  // second. The second path keeps one step away from the corners (0,9) and (9,0), which belong to
  // the first.
  void PaintBevel(Graphics& graphics, double border) const {
    // Bound by position, so the names must keep the order of the Rect's members.
    const auto [top, left, bottom, right] = mBounds;
    graphics.SetPenSize(1, 1);
    graphics.SetForeColor(RGBAColor(mRectangle.mTopLeftColor));
    // A fractional border rounds up, as 1.5 runs for i = 0 and 1. Zero or less draws no line.
    for (int i = 0; i < border; ++i) {
      graphics.MoveTo(left + i, bottom - i - 1);
      graphics.LineTo(left + i, top + i);
      graphics.LineTo(right - i - 1, top + i);
    }
    graphics.SetForeColor(RGBAColor(mRectangle.mBottomRightColor));
    for (int i = 0; i < border; ++i) {
      graphics.MoveTo(left + i + 1, bottom - i - 1);
      graphics.LineTo(right - i - 1, bottom - i - 1);
      graphics.LineTo(right - i - 1, top + i + 1);
    }
  }

  const RectangleControl& mRectangle;
};

}  // namespace
}  // namespace vell

using namespace vell;

void RectCreatePane(RuntimeObject* self) {
  if (auto* rectangle = RecordOrRaise<RectangleControl>(self)) {
    // The new pane is handed over here and not deleted by this code.
    AdoptPane(*rectangle, *new EditRect(*rectangle));
  }
}

VELL_SHAPE_PROPERTY(RectangleControl, mFillColor, RectangleFillColorGetter,
                    RectangleFillColorSetter)
VELL_SHAPE_PROPERTY(RectangleControl, mTopLeftColor, RectangleTopLeftColorGetter,
                    RectangleTopLeftColorSetter)
VELL_SHAPE_PROPERTY(RectangleControl, mBottomRightColor, RectangleBottomRightColorGetter,
                    RectangleBottomRightColorSetter)
VELL_SHAPE_PROPERTY(RectangleControl, mBorderWidth, RectangleBorderWidthGetter,
                    RectangleBorderWidthSetter)
