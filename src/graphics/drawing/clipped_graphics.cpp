/*
 * Confines drawing to an area of another Graphics, which does the actual work. A drawing or
 * measuring operation makes a temporary Loan: it swaps this object's state into the parent, with
 * the clip converted to the parent's coordinates, and swaps it back when the statement ends. Loans
 * on one object must not nest, because during a loan its mState is the parent's.
 */
#include "graphics/drawing/clipped_graphics.h"

#include <utility>

namespace vell {

// Lends the clipped Graphics' state, clipped to its visible area, to the parent for one operation.
class ClippedGraphics::Loan {
 public:
  explicit Loan(ClippedGraphics& clipped) : mClipped(clipped), mParent(*clipped.mParent) {
    // ClipCorner and InParent read the clip and the scale in clipped.mState, so they run before
    // the exchange and the swap, after which they would find a converted clip and the parent's
    // scale.
    clipped.mState.brushOrigin = clipped.ClipCorner();
    const ClipState& own = clipped.mState.clip;
    ClipState lent{.path = own.path, .limit = clipped.InParent(clipped.mLimit)};
    if (own.rect) lent.rect = clipped.InParent(*own.rect);
    // What the parent does to the lent clip is dropped, as this one is put back unconverted. Its
    // changes to the rest of the state survive the loan.
    mOwnClip = std::exchange(clipped.mState.clip, std::move(lent));
    std::swap(clipped.mState, mParent.mState);
  }
  Loan(const Loan&) = delete;
  Loan& operator=(const Loan&) = delete;

  ~Loan() {
    // The swap comes first: until then mClipped.mState is the parent's state, and the own clip
    // would end up there.
    std::swap(mClipped.mState, mParent.mState);
    mClipped.mState.clip = std::move(mOwnClip);
  }

  Graphics* operator->() const { return &mParent; }

 private:
  ClippedGraphics& mClipped;
  Graphics& mParent;
  ClipState mOwnClip;
};

ClippedGraphics::ClippedGraphics(Graphics& parent, const Rect& area)
    : ClippedGraphics(parent, area, area) {
  // What the parent itself may draw on now.
  if (parent.IsClipped()) {
    ConfineTo(parent, static_cast<ClippedGraphics&>(parent).VisibleArea());
  } else if (parent.State().clip.rect) {
    ConfineTo(parent, *parent.State().clip.rect);
  }
}

// A clipped parent is replaced by the Graphics it draws through, so nested areas need one loan,
// not one for each level.
ClippedGraphics::ClippedGraphics(Graphics& parent, const Rect& area, const Rect& limit)
    : mParent(parent.RootGraphics().shared_from_this()), mArea(area), mLimit(limit) {
  mState = parent.State();
  mState.opacity = 1;
  mState.clip = {};
  // A clipped parent, such as that of a control drawn into another Graphics, is never drawn beyond
  // its own limit.
  if (parent.IsClipped()) {
    const auto& clipped = static_cast<ClippedGraphics&>(parent);
    ConfineTo(parent, clipped.InParent(clipped.mLimit));
  }
}

// The corner is taken off before scaling: with the corner at x = 10 and a scale of 2, a left edge
// of 30 becomes (30 - 10) * 2 = 40.
void ClippedGraphics::ConfineTo(const Graphics& parent, Rect reach) {
  const Point corner = parent.OwnerCorner();
  MoveRect(reach, -corner.x, -corner.y);
  IntersectRect(mLimit, parent.ScaledRect(reach), mLimit);
}

// Undoes the conversion in ConfineTo, in reverse order: 40 / 2 + 10 = 30. The scale is the one in
// force now.
Rect ClippedGraphics::InParent(const Rect& rect) const {
  Rect placed = UnscaledRect(rect);
  const Point corner = OwnerCorner();
  MoveRect(placed, corner.x, corner.y);
  return placed;
}

// Only a clip rectangle narrows the result; a clip path is not taken into account.
Rect ClippedGraphics::VisibleArea() const {
  Rect visible = mLimit;
  if (mState.clip.rect) IntersectRect(mLimit, *mState.clip.rect, visible);
  return InParent(visible);
}

Point ClippedGraphics::ClipCorner() const {
  const Rect clip = InParent(mState.clip.rect.value_or(mArea));
  return {clip.left, clip.top};
}

Points ClippedGraphics::Width() const {
  return GetDrawable() ? UnscaledRect(mArea).Width() : Points{};
}

Points ClippedGraphics::Height() const {
  return GetDrawable() ? UnscaledRect(mArea).Height() : Points{};
}

// The parent's context, as that of this Graphics.
void* ClippedGraphics::Handle(int32_t kind) { return Loan(*this)->Handle(kind); }

void ClippedGraphics::SetForeColor(RGBAColor color) { Loan(*this)->SetForeColor(color); }

// The clip is kept in the area's units, as Loan expects: at a scale of 2, with the area's left at
// 40, a left edge of 5 becomes 5 * 2 + 40 = 50.
void ClippedGraphics::ClipToRectangle(const Rect& rect) {
  Rect placed = ScaledRect(rect);
  OffsetRect(placed, mArea.left, mArea.top);
  mState.clip = {.rect = placed};
}

// `rect` comes in the parent's coordinates, but the base method intersects it with a clip in the
// area's units.
void ClippedGraphics::NarrowClipTo(const Rect& rect) {
  Rect relative = rect;
  const Point corner = OwnerCorner();
  OffsetRect(relative, -corner.x, -corner.y);
  Graphics::NarrowClipTo(ScaledRect(relative));
}

void ClippedGraphics::DrawPolygon(std::span<const double> coordinates, PaintMode mode) {
  // Read before the Loan, during which UnscaledRect would use the parent's scale. With the area's
  // left at 40 and a scale of 2, an x of 5 becomes 25.
  const Rect area = UnscaledRect(mArea);
  std::vector<double> placed(coordinates.begin(), coordinates.end());
  for (size_t i = 0; i < placed.size(); ++i) placed[i] += i % 2 == 0 ? area.left : area.top;
  Loan(*this)->DrawPolygon(placed, mode);
}

void ClippedGraphics::DrawRect(const Rect& rect) { Loan(*this)->DrawRect(rect); }
void ClippedGraphics::FillRect(const Rect& rect) { Loan(*this)->FillRect(rect); }
void ClippedGraphics::DrawOval(const Rect& rect) { Loan(*this)->DrawOval(rect); }
void ClippedGraphics::FillOval(const Rect& rect) { Loan(*this)->FillOval(rect); }
void ClippedGraphics::DrawFocusRing(const Rect& rect) { Loan(*this)->DrawFocusRing(rect); }
void ClippedGraphics::ClearRect(const Rect& rect) { Loan(*this)->ClearRect(rect); }
// Graphics::LineTo passes the pen position of this object, which is no part of the state and so is
// not lent.
void ClippedGraphics::DrawLine(Point from, Point to) { Loan(*this)->DrawLine(from, to); }

void ClippedGraphics::DrawRoundRect(const Rect& rect, Points ovalWidth, Points ovalHeight) {
  Loan(*this)->DrawRoundRect(rect, ovalWidth, ovalHeight);
}

void ClippedGraphics::FillRoundRect(const Rect& rect, Points ovalWidth, Points ovalHeight) {
  Loan(*this)->FillRoundRect(rect, ovalWidth, ovalHeight);
}

void ClippedGraphics::DrawPath(const Path& path, Point offset, PaintMode mode, PathEnd end) {
  Loan(*this)->DrawPath(path, offset, mode, end);
}

Rect ClippedGraphics::PathBounds(const Path& path) { return Loan(*this)->PathBounds(path); }

bool ClippedGraphics::PathContains(const Path& path, Point point) {
  return Loan(*this)->PathContains(path, point);
}

// Read at this Graphics' own scale, as SetPixel draws.
RGBAColor ClippedGraphics::Pixel(Points x, Points y) { return Loan(*this)->Pixel(x, y); }

void ClippedGraphics::SetPixel(RGBAColor color, Points x, Points y) {
  Loan(*this)->SetPixel(color, x, y);
}

void ClippedGraphics::DrawStockIcon(StockIcon icon, const Rect& rect) {
  Loan(*this)->DrawStockIcon(icon, rect);
}

void ClippedGraphics::DrawPictureScaled(Drawable& drawable, const Rect& destination,
                                        const PixelsRect& source) {
  Loan(*this)->DrawPictureScaled(drawable, destination, source);
}

void ClippedGraphics::DrawSurface(cairo_surface_t* surface, const PixelsRect& source,
                                  const Rect& destination, const SurfaceInk* ink) {
  Loan(*this)->DrawSurface(surface, source, destination, ink);
}

// The step runs during the loan, so it must not draw or measure through this object, which would
// lend out the parent's state.
void ClippedGraphics::DrawNative(DrawingStep step) { Loan(*this)->DrawNative(step); }

void ClippedGraphics::DrawText(const string& text, Points x, Points y) {
  Loan(*this)->DrawText(text, x, y);
}

void ClippedGraphics::DrawStringInRect(const string& text, const Rect& rect,
                                       TextAlignment alignment) {
  Loan(*this)->DrawStringInRect(text, rect, alignment);
}

// Measuring needs the loan too: the font is part of the state, and the parent would otherwise
// measure in its own.
Points ClippedGraphics::StringWidth(const string& text) { return Loan(*this)->StringWidth(text); }

Points ClippedGraphics::StringHeight(const string& text, Points wrapWidth) {
  return Loan(*this)->StringHeight(text, wrapWidth);
}

Points ClippedGraphics::FirstBaseline(const string& text, Points wrapWidth) {
  return Loan(*this)->FirstBaseline(text, wrapWidth);
}

Points ClippedGraphics::TextAscent() { return Loan(*this)->TextAscent(); }
Points ClippedGraphics::TextDescent() { return Loan(*this)->TextDescent(); }
Points ClippedGraphics::TextHeight() { return Loan(*this)->TextHeight(); }

}  // namespace vell
