#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "graphics/drawing/drawing_step.h"
#include "graphics/drawing/graphics_state.h"
#include "graphics/surface/pane.h"

typedef struct _cairo_surface cairo_surface_t;

namespace vell {

class Drawable;

// The part of a surface that holds pixels other than 0; the rest, painted with the default
// operator, would leave the target as it was. `surface` is that part alone, on the same pixels,
// and null when every pixel is 0.
struct SurfaceInk {
  PixelsRect bounds;
  cairo_surface_t* surface = nullptr;
};

enum class PaintMode { kStroke, kFill };
enum class PathEnd { kOpen, kClosed };
enum class PenPattern { kSolid, kDotted };
enum class TextAlignment { kLeft, kCenter, kRight };
enum class TextDirection : int32_t { kNeutral = -1, kLeftToRight = 0, kRightToLeft = 1 };
enum class StockIcon { kError, kInformation, kWarning, kQuestion };

// The kind of native handle that is a cairo_t.
inline constexpr int32_t kCairoContextHandle = 7;

// A drawing context on a pane, a bitmap or a printed page, always held through a GraphicsRef. It
// keeps the settings; GraphicsCairo draws, and ClippedGraphics draws through another Graphics.
//
// Coordinates are those of the owner's bounds: on a control, the window's. Every operation reaches
// its target before it returns, so there is never anything to flush.
class Graphics : public std::enable_shared_from_this<Graphics> {
 public:
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  virtual ~Graphics() = default;

  // The pane, drawable or print pane drawn on; null once that is gone.
  virtual Pane* GetDrawable() const = 0;

  // The top-left of the owner's bounds, or (0, 0) without one.
  Point OwnerCorner() const;

  // Lets go of a drawable, as if it were gone.
  virtual void Detach() = 0;

  virtual bool IsPrinting() const = 0;
  virtual bool IsClipped() const { return false; }

  // The Graphics that does the drawing.
  virtual Graphics& RootGraphics() { return *this; }

  // 0 without an owner.
  virtual Points Width() const = 0;
  virtual Points Height() const = 0;

  // Clears the owner, which ends the page on a printer.
  void NextPage();

  // Null for a kind other than kCairoContextHandle. On a pane it lasts until the next operation.
  virtual void* Handle(int32_t kind) = 0;

  const GraphicsState& State() const { return mState; }
  void SetState(GraphicsState state);
  void SaveState() { mSavedStates.push_back(mState); }
  void RestoreState();

  RGBAColor ForeColor() const { return mState.foreColor; }
  virtual void SetForeColor(RGBAColor color) { mState.foreColor = color; }
  float Opacity() const { return mState.opacity; }
  void SetOpacity(float opacity);
  bool AntiAlias() const { return mState.antiAlias; }
  void SetAntiAlias(bool antiAlias) { mState.antiAlias = antiAlias; }
  void SetShadow(const DropShadow& shadow) { mState.shadow = shadow; }
  void ClearShadow() { mState.shadow.reset(); }

  // The brush is anchored at the top-left of the clip rectangle in force now. Null removes it.
  void SetBrush(std::shared_ptr<const Brush> brush);

  Points PenWidth() const { return mState.penWidth; }
  Points PenHeight() const { return mState.penHeight; }
  void SetPenSize(Points width, Points height);
  void SetLineCap(LineCap cap) { mState.lineCap = cap; }
  void SetLineJoin(LineJoin join) { mState.lineJoin = join; }
  void SetLineDash(std::vector<float> dash) { mState.lineDash = std::move(dash); }
  void SetLineDashOffset(double offset) { mState.lineDashOffset = offset; }

  // These three are no part of the state: they are not saved, and a clipped Graphics draws with
  // those of its parent.
  AntiAliasMode GetAntiAliasMode() const { return mAntiAliasMode; }
  void SetAntiAliasMode(AntiAliasMode mode) { mAntiAliasMode = mode; }
  double MiterLimit() const { return mMiterLimit; }
  void SetMiterLimit(double limit) { mMiterLimit = limit; }
  PenPattern GetPenPattern() const { return mPenPattern; }
  void SetPenPattern(PenPattern pattern) { mPenPattern = pattern; }

  const string& TextFont() const { return mState.text.font; }
  virtual void SetTextFont(const string& name) { mState.text.font = name; }
  float TextSize() const { return mState.text.size; }
  void SetTextSize(float size) { mState.text.size = size; }
  FontUnit TextUnit() const { return mState.text.unit; }
  void SetTextUnit(FontUnit unit) { mState.text.unit = unit; }
  uint8_t TextStyleFlags() const { return mState.text.style; }
  void SetTextStyle(uint8_t style) { mState.text.style = style; }
  int32_t CharacterSpacing() const { return mState.text.characterSpacing; }
  void SetCharacterSpacing(int32_t spacing) { mState.text.characterSpacing = spacing; }
  void SetFontStyle(const FontStyle& style);
  void SetOutline(bool outline) { mState.outline = outline; }

  Points GetOriginX() const { return mState.origin.x; }
  Points GetOriginY() const { return mState.origin.y; }
  void SetOrigin(Points x, Points y) { mState.origin = {x, y}; }

  // Device pixels per point.
  double ScaleX() const { return mState.scaleX; }
  double ScaleY() const { return mState.scaleY; }
  void SetScale(double x, double y);
  Rect ScaledRect(const Rect& rect) const;
  Rect UnscaledRect(const Rect& rect) const;

  // The application's transformation.
  void Rotate(double angle, Point center) { mState.userTransform.Rotate(angle, center); }
  void Scale(double sx, double sy) { mState.userTransform.Scale(sx, sy); }
  void Translate(Points dx, Points dy) { mState.userTransform.Translate(dx, dy); }

  // Turns what is drawn next about a point, ahead of the application's transformation.
  void RotateAbout(double angle, Point center);

  // Replaces the clip. A clipped Graphics passes it on to its parent.
  void ClipTo(const Rect& rect) { RootGraphics().mState.clip = {.rect = rect}; }

  // Keeps only the part of this Graphics' own clip that is inside `rect`.
  virtual void NarrowClipTo(const Rect& rect);

  // The same for the clip that its drawing goes through now, to where `rect` is drawn: a clip does
  // not follow the origin, and `rect` is in the coordinates that do, such as a pane's bounds.
  void NarrowDrawingClipTo(const Rect& rect);

  // Where drawing is confined now, in the coordinates of the owner that do not follow the origin;
  // none when it is not confined.
  virtual std::optional<Rect> DrawingClipRect() const { return mState.clip.rect; }

  // The application's clips, relative to the owner's top-left and, like what they clip, to the
  // origin. An empty path clips everything away.
  virtual void ClipToRectangle(const Rect& rect);
  void ClipToPath(const Path& path);

  // Frames lie inside their rectangle.
  virtual void DrawRect(const Rect& rect) = 0;
  virtual void FillRect(const Rect& rect) = 0;
  virtual void DrawRoundRect(const Rect& rect, Points ovalWidth, Points ovalHeight) = 0;
  virtual void FillRoundRect(const Rect& rect, Points ovalWidth, Points ovalHeight) = 0;
  virtual void DrawOval(const Rect& rect) = 0;
  virtual void FillOval(const Rect& rect) = 0;
  virtual void DrawFocusRing(const Rect& rect) = 0;

  // To the window's background, to transparency, or to white without an alpha channel.
  virtual void ClearRect(const Rect& rect) = 0;

  // The pen hangs below and to the right of the line.
  void MoveTo(Points x, Points y) { mPenPosition = {x, y}; }
  void LineTo(Points x, Points y);

  // The application's polygons: x, y pairs relative to the pane's or clipped area's top-left, and
  // not shifted by the origin.
  virtual void DrawPolygon(std::span<const double> coordinates, PaintMode mode) = 0;

  // Unlike a polygon, a path is in the same coordinates as everything else.
  virtual void DrawPath(const Path& path, Point offset, PaintMode mode, PathEnd end) = 0;
  virtual Rect PathBounds(const Path& path) = 0;
  virtual bool PathContains(const Path& path, Point point) = 0;

  // Opaque black outside the surface. Reading ignores transformations and, on a bitmap, the scale.
  virtual RGBAColor Pixel(Points x, Points y) = 0;
  virtual void SetPixel(RGBAColor color, Points x, Points y) = 0;

  virtual void DrawStockIcon(StockIcon icon, const Rect& rect) = 0;

  // The first draws a point for every pixel.
  void DrawPicture(Drawable& drawable, Point position, const PixelsRect& source);
  virtual void DrawPictureScaled(Drawable& drawable, const Rect& destination,
                                 const PixelsRect& source);

  // What a bitmap's DrawInto ends in; the destination is not shifted by the origin. Without an
  // ink, any pixel of the surface may be inked.
  virtual void DrawSurface(cairo_surface_t* surface, const PixelsRect& source,
                           const Rect& destination, const SurfaceInk* ink) = 0;

  // Runs cairo calls of the caller's own, such as a widget's, in the coordinates of the native
  // window or surface. Of the state only the clip applies.
  virtual void DrawNative(DrawingStep step) = 0;

  // One line with its baseline at y.
  virtual void DrawText(const string& text, Points x, Points y) = 0;

  // Wrapped to the rectangle's width, from its top.
  virtual void DrawStringInRect(const string& text, const Rect& rect, TextAlignment alignment) = 0;

  // Draws `text` cut short, with `suffix`, if it is wider than `maxWidth`. Returns what it drew.
  string DrawCondensedString(const string& text, const string& suffix, Points x, Points y,
                             Points maxWidth);

  // All are whole numbers. A wrap width of 0 or less wraps wherever it can.
  virtual Points StringWidth(const string& text) = 0;
  virtual Points StringHeight(const string& text, Points wrapWidth) = 0;
  // How far the baseline of the first line lies below the top of the text laid out as
  // DrawStringInRect lays it out in a rectangle `wrapWidth` wide.
  virtual Points FirstBaseline(const string& text, Points wrapWidth) = 0;
  virtual Points TextAscent() = 0;
  virtual Points TextDescent() = 0;
  virtual Points TextHeight() = 0;
  Points TextLeading() const { return 1; }
  static TextDirection StringDirection(const string& text);

 protected:
  Graphics();

  virtual void DrawLine(Point from, Point to) = 0;

  GraphicsState mState;

 private:
  friend class ClippedGraphics;
  friend class GraphicsClipSaver;

  std::vector<GraphicsState> mSavedStates;
  AntiAliasMode mAntiAliasMode = AntiAliasMode::kDefaultQuality;
  double mMiterLimit = 10;
  PenPattern mPenPattern = PenPattern::kSolid;
  Point mPenPosition;
};

// Puts a Graphics' state back at the end of a scope.
class GraphicsStateSaver {
 public:
  explicit GraphicsStateSaver(Graphics& graphics) : mGraphics(graphics), mState(graphics.State()) {}
  GraphicsStateSaver(const GraphicsStateSaver&) = delete;
  GraphicsStateSaver& operator=(const GraphicsStateSaver&) = delete;
  ~GraphicsStateSaver() { mGraphics.SetState(std::move(mState)); }

 private:
  Graphics& mGraphics;
  GraphicsState mState;
};

// Puts back, at the end of a scope, the clip that NarrowDrawingClipTo narrows.
class GraphicsClipSaver {
 public:
  explicit GraphicsClipSaver(Graphics& graphics)
      : mGraphics(graphics), mClip(mGraphics.mState.clip) {}
  GraphicsClipSaver(const GraphicsClipSaver&) = delete;
  GraphicsClipSaver& operator=(const GraphicsClipSaver&) = delete;
  ~GraphicsClipSaver() { mGraphics.mState.clip = std::move(mClip); }

  // Puts the clip back before the scope ends too.
  void Restore() const { mGraphics.mState.clip = mClip; }

 private:
  Graphics& mGraphics;
  ClipState mClip;
};

}  // namespace vell
