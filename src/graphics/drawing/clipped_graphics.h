#pragma once

#include "graphics/drawing/graphics.h"

namespace vell {

// Draws through another Graphics, with a state of its own, inside a rectangle. It confines
// drawing but does not move it: only polygons are relative to the rectangle.
class ClippedGraphics final : public Graphics {
 public:
  // `area` is relative to the top-left of the parent's owner and multiplied by the parent's scale
  // (ScaledRect). The state starts as the parent's, but opaque and without its clip. Drawing stays
  // within `limit`, in the same units; without one, within what the parent's clip leaves of it.
  ClippedGraphics(Graphics& parent, const Rect& area);
  ClippedGraphics(Graphics& parent, const Rect& area, const Rect& limit);

  Pane* GetDrawable() const override { return mParent->GetDrawable(); }
  void Detach() override { mParent->Detach(); }
  bool IsPrinting() const override { return mParent->IsPrinting(); }
  bool IsClipped() const override { return true; }
  Graphics& RootGraphics() override { return *mParent; }
  Points Width() const override;
  Points Height() const override;
  void* Handle(int32_t kind) override;
  void SetForeColor(RGBAColor color) override;
  RGBAColor Pixel(Points x, Points y) override;
  void ClipToRectangle(const Rect& rect) override;
  void NarrowClipTo(const Rect& rect) override;
  std::optional<Rect> DrawingClipRect() const override { return VisibleArea(); }

  void DrawRect(const Rect& rect) override;
  void FillRect(const Rect& rect) override;
  void DrawRoundRect(const Rect& rect, Points ovalWidth, Points ovalHeight) override;
  void FillRoundRect(const Rect& rect, Points ovalWidth, Points ovalHeight) override;
  void DrawOval(const Rect& rect) override;
  void FillOval(const Rect& rect) override;
  void DrawFocusRing(const Rect& rect) override;
  void ClearRect(const Rect& rect) override;
  void DrawPolygon(std::span<const double> coordinates, PaintMode mode) override;
  void DrawPath(const Path& path, Point offset, PaintMode mode, PathEnd end) override;
  Rect PathBounds(const Path& path) override;
  bool PathContains(const Path& path, Point point) override;
  void SetPixel(RGBAColor color, Points x, Points y) override;
  void DrawStockIcon(StockIcon icon, const Rect& rect) override;
  void DrawPictureScaled(Drawable& drawable, const Rect& destination,
                         const PixelsRect& source) override;
  void DrawSurface(cairo_surface_t* surface, const PixelsRect& source, const Rect& destination,
                   const SurfaceInk* ink) override;
  void DrawNative(DrawingStep step) override;
  void DrawText(const string& text, Points x, Points y) override;
  void DrawStringInRect(const string& text, const Rect& rect, TextAlignment alignment) override;
  Points StringWidth(const string& text) override;
  Points StringHeight(const string& text, Points wrapWidth) override;
  Points FirstBaseline(const string& text, Points wrapWidth) override;
  Points TextAscent() override;
  Points TextDescent() override;
  Points TextHeight() override;

 private:
  class Loan;

  void DrawLine(Point from, Point to) override;

  // A rectangle in the units of the area, in the parent's coordinates.
  Rect InParent(const Rect& rect) const;

  // The visible part of the area, in the parent's coordinates.
  Rect VisibleArea() const;

  // Keeps the limit inside `reach`, given in the coordinates of the parent's owner.
  void ConfineTo(const Graphics& parent, Rect reach);

  // Where a brush is anchored: the top-left of this Graphics' own clip, or else of the whole area,
  // however much of either is visible. In the parent's coordinates.
  Point ClipCorner() const;

  // The rectangles, and that of this Graphics' own clip, are in the units of the area.
  GraphicsRef mParent;  // never a clipped one
  Rect mArea;
  Rect mLimit;  // the part of the area that drawing may reach
};

}  // namespace vell
