/*
 * Turns mouse events into strokes. MouseDown begins one, MouseDrag extends it and MouseUp hands it
 * to the document. Until then it exists only in mStroke and is painted over the backdrop;
 * afterwards ShowDocument renders it into a new backdrop with the rest.
 */
#include "examples/sketchpad/paper.h"

#include <algorithm>
#include <utility>

#include "vell/canvas.h"
#include "vell/control.h"

using namespace standin;

namespace sketchpad {
namespace {

// Limits the value while it still has 64 bits, so the cast cannot overflow: 12000 becomes 10000.
// ReadPoints refuses anything beyond that limit, so an unlimited point would make the saved file
// unreadable.
Point PointAt(int64_t x, int64_t y) {
  const auto limit = [](int64_t coordinate) {
    return static_cast<int>(std::clamp<int64_t>(coordinate, -kMaxCoordinate, kMaxCoordinate));
  };
  return {limit(x), limit(y)};
}

}  // namespace

ControlDesign Paper::Design(int left, int top) {
  const auto opening = [this](RuntimeObject* canvas) { mCanvas = canvas; };
  const auto paint = [this](RuntimeObject*, RuntimeObject* g, RuntimeArray* /*areas*/) {
    if (mStroke) Paint(g, *mStroke);
  };
  const auto mouseDown = [this](RuntimeObject*, int64_t x, int64_t y) {
    BeginStroke(PointAt(x, y));
    return true;  // Asks for MouseDrag and MouseUp.
  };
  const auto mouseDrag = [this](RuntimeObject*, int64_t x, int64_t y) {
    ExtendStroke(PointAt(x, y));
  };
  const auto mouseUp = [this](RuntimeObject*, int64_t x, int64_t y) {
    ExtendStroke(PointAt(x, y));
    FinishStroke();
  };
  return {.type = "DesktopCanvas",
          .name = "Paper",
          .bounds = {{left, top, kPaperWidth, kPaperHeight}},
          .handlers = {{"Opening", opening},
                       {"Paint", paint},
                       {"MouseDown", mouseDown},
                       {"MouseDrag", mouseDrag},
                       {"MouseUp", mouseUp}}};
}

void Paper::ShowDocument() { canvasBackdropSetter(mCanvas, 0, Render(mDocument.Strokes())); }

void Paper::BeginStroke(Point point) {
  // A stroke that is still open, because its MouseUp never came, is kept and not overwritten.
  FinishStroke();
  mStroke = Stroke{mStyle, {point}};
  RuntimeControlInvalidate(mCanvas, /*erase=*/false);
}

// If a shortcut has finished the stroke in the middle of a drag, the remaining drag events find
// none and do nothing.
void Paper::ExtendStroke(Point point) {
  // MouseDrag also fires while the mouse rests.
  if (!mStroke || point == mStroke->points.back()) return;
  // Lines and boxes keep just their start and the latest point: (8, 8), (90, 40) followed by (95,
  // 50) leaves (8, 8), (95, 50).
  if (!mStroke->style.IsFreehand()) mStroke->points.resize(1);
  mStroke->points.push_back(point);
  RuntimeControlInvalidate(mCanvas, /*erase=*/false);
}

void Paper::FinishStroke() {
  // The exchange empties mStroke before Add calls the listener, so the stroke is not painted over
  // a backdrop that already has it.
  if (mStroke) mDocument.Add(*std::exchange(mStroke, std::nullopt));
}

}  // namespace sketchpad
