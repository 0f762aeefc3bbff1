#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "graphics/drawing/drawing_step.h"
#include "graphics/drawing/graphics.h"
#include "graphics/surface/cairo_handles.h"

typedef struct _GdkPixbuf GdkPixbuf;

namespace vell {

class DrawableCairo;
class PrintPane;
class TextLayout;

// The Graphics that draws, with cairo and Pango. Every operation is a DrawingStep, which runs on a
// context that is set up afresh from the state: nothing one step does to it reaches the next.
class GraphicsCairo final : public Graphics {
 public:
  // On a control or window, which may go away first.
  explicit GraphicsCairo(Pane& pane);
  explicit GraphicsCairo(std::shared_ptr<DrawableCairo> bitmap);
  explicit GraphicsCairo(std::unique_ptr<PrintPane> printPane);
  ~GraphicsCairo() override;

  Pane* GetDrawable() const override { return mOwnerLife.expired() ? nullptr : mOwner; }
  void Detach() override;
  bool IsPrinting() const override { return mPrintPane != nullptr; }
  Points Width() const override;
  Points Height() const override;
  // The context, which paints in the fore colour until native code sets another source.
  void* Handle(int32_t kind) override;
  void SetForeColor(RGBAColor color) override;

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

  RGBAColor Pixel(Points x, Points y) override;
  void SetPixel(RGBAColor color, Points x, Points y) override;
  void DrawStockIcon(StockIcon icon, const Rect& rect) override;
  void DrawSurface(cairo_surface_t* surface, const PixelsRect& source, const Rect& destination,
                   const SurfaceInk* ink) override;
  void DrawNative(DrawingStep step) override;

  // A point for every pixel; `position` is in the coordinates of the native window or surface.
  void DrawPixbuf(GdkPixbuf* pixbuf, Point position);

  // Keeps the name in UTF-8, and ignores one that differs only in case.
  void SetTextFont(const string& name) override;
  void DrawText(const string& text, Points x, Points y) override;
  void DrawStringInRect(const string& text, const Rect& rect, TextAlignment alignment) override;
  Points StringWidth(const string& text) override;
  Points StringHeight(const string& text, Points wrapWidth) override;
  Points FirstBaseline(const string& text, Points wrapWidth) override;
  Points TextAscent() override;
  Points TextDescent() override;
  Points TextHeight() override;

 private:
  enum class ClipOrder { kBeforeTransform, kAfterTransform };
  // What a step paints with. One that sets a source of its own and strokes nothing needs neither
  // the pen nor the fore colour or brush; it still takes the anti-aliasing of its edges and clips.
  enum class Ink { kPenAndBrush, kOwnSource };
  enum class GlyphRendering { kHinted, kOutlines };

  void DrawLine(Point from, Point to) override;

  void DrawWithState(DrawingStep step, Ink ink = Ink::kPenAndBrush);
  void DrawShadow(cairo_t* cr, const TransformMatrix& transform, DrawingStep step);

  // Runs a step that only asks cairo something, so with neither paint nor clip.
  void Query(DrawingStep step);

  // The context on the present target, in any state; null when there is nothing to draw on.
  cairo_t* TargetContext();
  void ReplaceContext(cairo_t* cr);

  // The same with the pen and the scale set, and no path, transformation or clip but the pane's.
  // For a step of its own source only the pen's anti-aliasing is set, unless the context has been
  // handed out, when it always holds the whole pen.
  cairo_t* CurrentContext(Ink ink = Ink::kPenAndBrush);

  // The same again, but null when cairo could not work with `transform`.
  cairo_t* ContextFor(const TransformMatrix& transform, Ink ink = Ink::kPenAndBrush);

  void SetUpPen(cairo_t* cr) const;
  void SetUpAntiAlias(cairo_t* cr) const;
  void SetUpDash(cairo_t* cr) const;
  void ApplySource(cairo_t* cr) const;
  void ApplyForeColor(cairo_t* cr) const;
  void ApplyClip(cairo_t* cr) const;
  // Before any transformation.
  void ApplyLimit(cairo_t* cr) const;
  void ApplyTransformSourceAndClip(cairo_t* cr, const TransformMatrix& transform, ClipOrder order,
                                   Ink ink = Ink::kPenAndBrush) const;
  // Whether edges beyond any window's coordinates, 32767 points, pile up there as those of the
  // application's clip rectangle do, or stay where they are as those of a clipped Graphics' area.
  enum class FarEdges { kPiledUp, kKept };

  // A clip, in the units that the application draws in.
  Rect NativeClipRect(const Rect& clip, FarEdges edges) const;

  // In the points of the native window or surface, within the owner's right and bottom edges
  // where it shares its native window.
  Rect NativeRectInOwner(Rect rect, FarEdges edges) const;

  // From points to the units of the target.
  TransformMatrix DeviceScale() const;

  // How much more the application's scale factors enlarge drawing on a pane than the pane's
  // own scale does; 1 on a picture or page, where they are all the scale there is.
  Point PaneEnlargement() const;

  TransformMatrix CombinedTransform() const;

  // At least the number of pixels that a length of one point covers.
  double Magnification() const;

  Points ExtentInPoints(Points ownerExtent, double scale) const;

  // To the coordinates of the native window or surface. The rectangle's edges come out in order.
  Rect ToWindowRect(const Rect& rect) const;
  Point ToWindowPoint(Point point) const;

  // The width of every stroke, whichever way it runs: the mean of the pen's sides.
  Points StrokeWidth() const { return (PenWidth() + PenHeight()) / 2; }

  // The native rectangle that a frame's pen runs along.
  Rect FrameRect(const Rect& rect) const;
  // Whether a frame's pen meets itself across the middle, so that it covers the whole shape.
  bool PenFillsFrame(const Rect& rect) const;

  // Opaquely, whatever the brush, the transparency and the shadow.
  void FillRectWith(const Rect& rect, RGBAColor color);

  // With the present text settings applied.
  TextLayout& Layout();
  void DrawLayout(Point nativeTopLeft, GlyphRendering rendering);

  Pane* mOwner;
  std::weak_ptr<Pane> mOwnerLife;
  // What its ancestors show of a transparent pane, or of one inside a container. Nothing drawn
  // on it goes beyond, whatever the application clips to.
  std::optional<Rect> mPaneClip;
  std::shared_ptr<DrawableCairo> mBitmap;
  std::unique_ptr<PrintPane> mPrintPane;
  CairoContext mContext;
  bool mContextIsShared = false;  // handed out as a native handle
  cairo_t* mHandedOut = nullptr;  // the context handed out last
  // Handed out and then replaced, in error or by a new page, while the application may still use
  // them.
  std::vector<CairoContext> mEarlierHandedOut;
  std::unique_ptr<TextLayout> mLayout;
};

}  // namespace vell
