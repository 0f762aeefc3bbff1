#pragma once

#include <cstdint>

#include "core/object/handle.h"
#include "graphics/surface/drawable.h"

namespace vell {

// Draws a Group2D with its (0, 0) at `origin`, given in the coordinates of the Graphics.
using GroupPlotter = void (*)(Graphics& graphics, RuntimeObject* group, Point origin);

// A vector picture: a Group2D that is plotted each time it is drawn, and never scaled.
class DrawableGroup2D final : public Drawable {
 public:
  DrawableGroup2D(ObjectHandle group, int64_t width, int64_t height, GroupPlotter plotter);

  // A vector picture of the same size that shows another group.
  DrawableRef WithGroup(ObjectHandle group) const;

  DrawableKind Kind() const override { return DrawableKind::kVector; }
  void* NativeHandle(int32_t kind) override;
  void* NativeHandleAtSize(int32_t kind, Pixels width, Pixels height, double scale) override;
  void DrawInto(Graphics& graphics, const PixelsRect& source, const Rect& destination) override;

 private:
  void Plot(Graphics& graphics, Point origin);

  ObjectHandle mGroup;
  GroupPlotter mPlotter;
  bool mIsPlotting = false;
};

}  // namespace vell
