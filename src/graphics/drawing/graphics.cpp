/*
 * Keeps the settings of a Graphics and builds the operations that need no native target out of the
 * virtual ones. Settings live in one GraphicsState, which is saved, restored and lent as a whole;
 * the clip and brush methods also turn rectangles into the coordinates that drawing uses, by way
 * of the owner's corner and the origin. Pictures go from DrawPicture through DrawPictureScaled to
 * the drawable, which draws itself into this object.
 */
#include "graphics/drawing/graphics.h"

#include <pango/pango.h>

#include "graphics/drawing/text_fitting.h"
#include "graphics/drawing/text_layout.h"
#include "graphics/surface/drawable.h"

namespace vell {
namespace {

// The pane whose native window `pane` is drawn on, if any.
const Pane* FirstOpaquePane(const Pane* pane) {
  while (pane && pane->IsTransparent()) pane = pane->GetParent();
  // Null if there is no pane or no opaque one up to the root; RotateAbout then leaves its center
  // alone.
  return pane;
}

}  // namespace

// The state keeps the name "System"; MapSystemFontName puts the theme's family in its place when a
// font description is made.
Graphics::Graphics() { mState.text.font = string("System", kEncodingASCII); }

Point Graphics::OwnerCorner() const {
  const Pane* owner = GetDrawable();
  return owner ? Point{owner->GetBounds().left, owner->GetBounds().top} : Point{};
}

void Graphics::NextPage() {
  if (Pane* owner = GetDrawable()) owner->EraseBounds();
}

void Graphics::SetState(GraphicsState state) {
  mState = std::move(state);
  // A context handed out to the application paints in the colour restored.
  SetForeColor(mState.foreColor);
}

void Graphics::RestoreState() {
  // A call without a matching SaveState changes nothing.
  if (mSavedStates.empty()) return;
  GraphicsState saved = std::move(mSavedStates.back());
  mSavedStates.pop_back();
  SetState(std::move(saved));
}

void Graphics::SetOpacity(float opacity) {
  mState.opacity = opacity;
  // The colour of a context handed out to the application carries the opacity.
  SetForeColor(mState.foreColor);
}

void Graphics::SetBrush(std::shared_ptr<const Brush> brush) {
  const std::optional<Rect>& clip = mState.clip.rect;
  mState.brush = std::move(brush);
  // The anchor is fixed here and does not follow later clips, except in a ClippedGraphics, whose
  // Loan sets it anew for each operation. A clip path has no corner to offer, so the owner's is
  // used.
  mState.brushOrigin = clip ? Point{clip->left, clip->top} : OwnerCorner();
}

void Graphics::SetPenSize(Points width, Points height) {
  mState.penWidth = width;
  mState.penHeight = height;
}

void Graphics::SetFontStyle(const FontStyle& style) {
  SetTextFont(style.name);
  SetTextSize(style.size);
  SetTextStyle(style.StyleBits());
  SetTextUnit(style.unit);
}

void Graphics::SetScale(double x, double y) {
  mState.scaleX = x;
  mState.scaleY = y;
}

Rect Graphics::ScaledRect(const Rect& rect) const {
  return Rect::FromEdges(rect.left * ScaleX(), rect.top * ScaleY(), rect.right * ScaleX(),
                         rect.bottom * ScaleY());
}

// The inverse of ScaledRect, so neither scale may be 0.
Rect Graphics::UnscaledRect(const Rect& rect) const {
  return Rect::FromEdges(rect.left / ScaleX(), rect.top / ScaleY(), rect.right / ScaleX(),
                         rect.bottom / ScaleY());
}

// The center comes in the owner's coordinates, but the base transformation works in those of the
// native window: with the opaque pane at (100, 50), a center of (120, 80) becomes (20, 30).
void Graphics::RotateAbout(double angle, Point center) {
  if (const Pane* pane = FirstOpaquePane(GetDrawable())) {
    center.x -= pane->GetBounds().left;
    center.y -= pane->GetBounds().top;
  }
  mState.baseTransform.Rotate(angle, center);
}

// Without a clip rectangle, `rect` becomes the clip. A clip path stays in force beside it.
void Graphics::NarrowClipTo(const Rect& rect) {
  Rect narrowed = rect;
  if (mState.clip.rect) IntersectRect(*mState.clip.rect, rect, narrowed);
  mState.clip.rect = narrowed;
}

void Graphics::NarrowDrawingClipTo(const Rect& rect) {
  Rect drawn = rect;
  MoveRect(drawn, -GetOriginX(), -GetOriginY());
  // A clipped Graphics draws through its own clip, not its parent's.
  if (IsClipped()) return NarrowClipTo(drawn);
  Graphics::NarrowClipTo(drawn);
}

// With the owner's left at 100 and an origin of 10, a left edge of 5 becomes 5 + 100 - 10 = 95. An
// earlier clip path is dropped.
void Graphics::ClipToRectangle(const Rect& rect) {
  Rect placed = rect;
  const Point corner = OwnerCorner();
  OffsetRect(placed, corner.x, corner.y);
  MoveRect(placed, -GetOriginX(), -GetOriginY());
  mState.clip = {.rect = placed};
}

void Graphics::ClipToPath(const Path& path) {
  // An empty path encloses nothing, so nothing is drawn until the clip changes.
  mState.clip = {.path = std::make_shared<const Path>(path)};
}

void Graphics::LineTo(Points x, Points y) {
  // Drawn before the pen moves, so that each line starts where the last one ended.
  DrawLine(mPenPosition, {x, y});
  MoveTo(x, y);
}

// Pixel counts are taken as points: 32 pixels become 32 points, or 64 device pixels at a scale of
// 2.
void Graphics::DrawPicture(Drawable& drawable, Point position, const PixelsRect& source) {
  DrawPictureScaled(
      drawable, Rect::FromSize(position.x, position.y, source.Width().value, source.Height().value),
      source);
}

void Graphics::DrawPictureScaled(Drawable& drawable, const Rect& destination,
                                 const PixelsRect& source) {
  // The origin is taken off here because DrawSurface, where a bitmap ends up, does not apply it.
  drawable.DrawInto(*this, source,
                    Rect::FromSize(destination.left - GetOriginX(), destination.top - GetOriginY(),
                                   destination.Width(), destination.Height()));
}

string Graphics::DrawCondensedString(const string& text, const string& suffix, Points x, Points y,
                                     Points maxWidth) {
  // Without an owner nothing is measured or drawn, and the text comes back uncut.
  if (!GetDrawable()) return text;
  const string shown = CondenseString(*this, text, suffix, maxWidth);
  if (!shown.IsEmpty()) DrawText(shown, x, y);
  return shown;
}

// Pango goes by the first character with a strong direction, so "123 abc" is left to right and
// "123" alone is neutral. It needs valid UTF-8, and the -1 makes it read up to the terminating
// null.
TextDirection Graphics::StringDirection(const string& text) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  const PangoDirection direction = pango_find_base_dir(ValidUTF8(text).CString(), -1);
  G_GNUC_END_IGNORE_DEPRECATIONS
  switch (direction) {
    case PANGO_DIRECTION_LTR:
    case PANGO_DIRECTION_WEAK_LTR: return TextDirection::kLeftToRight;
    case PANGO_DIRECTION_RTL:
    case PANGO_DIRECTION_WEAK_RTL: return TextDirection::kRightToLeft;
    default: return TextDirection::kNeutral;
  }
}

}  // namespace vell
