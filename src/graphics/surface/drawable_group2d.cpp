/*
 * Plots a group into the Graphics it is given, through a function passed in at construction, so it
 * keeps no pixels of its own. A native handle comes from plotting into a new transparent bitmap
 * and asking that for its handle. Both ways meet in Plot, which does nothing when called again
 * while it is running.
 */
#include "graphics/surface/drawable_group2d.h"

#include <algorithm>
#include <cmath>

#include "base/saturate.h"
#include "graphics/drawing/graphics.h"

namespace vell {

DrawableGroup2D::DrawableGroup2D(ObjectHandle group, int64_t width, int64_t height,
                                 GroupPlotter plotter)
    : Drawable(width, height, false), mGroup(std::move(group)), mPlotter(plotter) {}

DrawableRef DrawableGroup2D::WithGroup(ObjectHandle group) const {
  return std::make_shared<DrawableGroup2D>(std::move(group), Saturate<int64_t>(Width().value),
                                           Saturate<int64_t>(Height().value), mPlotter);
}

void* DrawableGroup2D::NativeHandle(int32_t kind) {
  return NativeHandleAtSize(kind, Width().value, Height().value, 1);
}

void* DrawableGroup2D::NativeHandleAtSize(int32_t kind, Pixels width, Pixels height, double scale) {
  // The sides are divisors below, so an empty picture has to leave here. A 100 by 50 picture
  // wanted at 300 by 100 and scale 1 is enlarged min(3, 2) = 2 times, to 200 by 100.
  if (GetBounds().IsEmpty()) return nullptr;
  // The drawing is enlarged with the bitmap, keeping its proportions.
  const double magnification = std::min(width / Width(), height / Height()) * scale;
  const DrawableRef bitmap =
      CreateTransparent(Saturate<int64_t>(std::ceil(Width() * magnification)),
                        Saturate<int64_t>(std::ceil(Height() * magnification)));
  const GraphicsRef graphics = bitmap->NewGraphics();
  graphics->SetScale(magnification, magnification);
  Plot(*graphics, {});
  return bitmap->NativeHandle(kind);
}

void DrawableGroup2D::DrawInto(Graphics& graphics, const PixelsRect& source,
                               const Rect& destination) {
  if (GetBounds().IsEmpty()) return;
  const GraphicsStateSaver saver(graphics);
  // The group is plotted whole even when a part is asked for, so the clip has to hide the rest.
  if (source != PixelBounds()) graphics.NarrowClipTo(destination);
  // The plotter's operations subtract the origin, which the destination has lost already.
  const Point origin{destination.left + graphics.GetOriginX() - source.left.value,
                     destination.top + graphics.GetOriginY() - source.top.value};
  // With destination left 40, Graphics origin 10 and source left 5, the origin is 45; less 10 that
  // is 35, which puts the picture's column 5 at 40.
  Plot(graphics, origin);
}

void DrawableGroup2D::Plot(Graphics& graphics, Point origin) {
  // A member of the group may show this very picture.
  if (!mGroup || std::exchange(mIsPlotting, true)) return;
  mPlotter(graphics, mGroup.Get(), origin);
  mIsPlotting = false;
}

}  // namespace vell
