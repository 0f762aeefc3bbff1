/*
 * Gives each drawing target a weak self-reference and its Graphics. EraseBounds draws through the
 * virtual NewGraphics, so a subclass that overrides that also changes how the pane is cleared.
 */
#include "graphics/surface/pane.h"

#include "graphics/drawing/graphics_cairo.h"

namespace vell {

// The empty deleter keeps mSelf from deleting the pane that contains it.
Pane::Pane(const Rect& bounds)
    : mBounds(bounds), mPreviousBounds(bounds), mSelf(this, [](Pane*) {}) {}

Pane::~Pane() = default;

GraphicsRef Pane::NewGraphics() {
  auto graphics = std::make_shared<GraphicsCairo>(*this);
  CopyTextAttributesTo(*graphics);
  return graphics;
}

void Pane::CopyTextAttributesTo(Graphics& graphics) const {
  graphics.SetTextFont(mFontName);
  graphics.SetTextSize(mTextSize);
  graphics.SetTextStyle(mTextStyle);
  graphics.SetTextUnit(mTextUnit);
}

void Pane::EraseBounds() {
  if (const GraphicsRef graphics = NewGraphics()) graphics->ClearRect(mBounds);
}

}  // namespace vell
