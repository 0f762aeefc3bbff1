#include "graphics/drawing/graphics_cairo.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/check.h"
#include "graphics/drawing/brush.h"
#include "graphics/drawing/cairo_path.h"
#include "graphics/drawing/native_window.h"
#include "graphics/drawing/shadow.h"
#include "graphics/drawing/text_layout.h"
#include "graphics/surface/drawable_cairo.h"
#include "graphics/surface/print_pane.h"

namespace vell {
namespace {

// A pen of this many pixels covers any surface; cairo overflows on much wider ones.
constexpr double kMaxPenPixels = 4 * kMaxCoordinate;

// Far enough from where cairo's squares of the matrix overflow and its arcs never end.
constexpr double kMaxMagnification = 1e30;

void SetCairoLineCap(cairo_t* cr, LineCap cap) {
  switch (cap) {
    case LineCap::kButt: return cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    case LineCap::kRound: return cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    case LineCap::kSquare: return cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  }
  VELL_FAIL("0");
}

void SetCairoLineJoin(cairo_t* cr, LineJoin join) {
  switch (join) {
    case LineJoin::kMiter: return cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    case LineJoin::kBevel: return cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    case LineJoin::kRound: return cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  }
  VELL_FAIL("0");
}

// Empty, for a solid line, when cairo could not use the lengths.
std::vector<double> DashLengths(const GraphicsState& state) {
  std::vector<double> lengths;
  double period = 0;
  for (const float dash : state.lineDash) {
    lengths.push_back(dash * state.penWidth);
    if (lengths.back() < 0) return {};
    period += lengths.back();
  }
  return std::isnormal(period) ? lengths : std::vector<double>{};
}

Rect Ordered(Rect rect) {
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  return rect;
}

Rect ScaledAbout(const Rect& rect, Point center, Point factors) {
  return Ordered(Rect::FromEdges(center.x + (rect.left - center.x) * factors.x,
                                 center.y + (rect.top - center.y) * factors.y,
                                 center.x + (rect.right - center.x) * factors.x,
                                 center.y + (rect.bottom - center.y) * factors.y));
}

}  // namespace

GraphicsCairo::GraphicsCairo(Pane& pane) : mOwner(&pane), mOwnerLife(pane.WeakPointer()) {
  VELL_CHECK_AS(!pane.IsDrawablePane(), "!p->IsDrawablePane()");
  if (pane.IsTransparent() || pane.FindContainerAncestor()) mPaneClip = VisibleBounds(pane);
  SetScale(pane.GetWidgetScaleFactor(), pane.GetWidgetScaleFactor());
}

GraphicsCairo::GraphicsCairo(std::shared_ptr<DrawableCairo> bitmap)
    : mOwner(bitmap.get()), mOwnerLife(bitmap), mBitmap(std::move(bitmap)) {
  VELL_CHECK_AS(mBitmap, "drawable");
}

GraphicsCairo::GraphicsCairo(std::unique_ptr<PrintPane> printPane)
    : mOwner(printPane.get()),
      mOwnerLife(printPane->WeakPointer()),
      mPrintPane(std::move(printPane)) {}

GraphicsCairo::~GraphicsCairo() { Detach(); }

void GraphicsCairo::Detach() {
  if (!mBitmap) return;
  if (mContextIsShared) mBitmap->UnlockPixels();
  mOwnerLife.reset();
  // What the application was handed keeps the pixels, which no one shows any more.
  ReplaceContext(nullptr);
  mBitmap.reset();
}

Points GraphicsCairo::ExtentInPoints(Points ownerExtent, double scale) const {
  if (!mOwner->isSubPane()) return ownerExtent / scale;
  return std::round(ownerExtent / (scale / mOwner->GetWidgetScaleFactor()));
}

Points GraphicsCairo::Width() const {
  return GetDrawable() ? ExtentInPoints(mOwner->Width(), ScaleX()) : Points{};
}

Points GraphicsCairo::Height() const {
  return GetDrawable() ? ExtentInPoints(mOwner->Height(), ScaleY()) : Points{};
}

void* GraphicsCairo::Handle(int32_t kind) {
  if (kind != kCairoContextHandle) return nullptr;
  // From now on the application can draw at any time without saying so.
  if (!std::exchange(mContextIsShared, true) && mBitmap) mBitmap->LockPixels();
  cairo_t* cr = CurrentContext();
  if (cr) ApplyForeColor(cr);
  mHandedOut = cr;
  return cr;
}

void GraphicsCairo::SetForeColor(RGBAColor color) {
  Graphics::SetForeColor(color);
  if (mContextIsShared && mContext) ApplyForeColor(mContext.get());
}

cairo_t* GraphicsCairo::TargetContext() {
  if (!GetDrawable()) return nullptr;
  if (!mBitmap && !mPrintPane) {
    // The one handed out stays the application's for the rest of the paint, where it draws on the
    // same surface.
    if (mContextIsShared && mContext && cairo_status(mContext.get()) == CAIRO_STATUS_SUCCESS) {
      return mContext.get();
    }
    // Otherwise always a new one: GDK redirects a window to another surface for each paint.
    VELL_CHECK_AS(mOwner->GetGdkWindow() || mOwner->isSubPane(), "mPane->isSubPane()");
    GdkWindow* window = NativeWindowOf(*mOwner);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    ReplaceContext(window ? gdk_cairo_create(window) : nullptr);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return mContext.get();
  }
  cairo_surface_t* surface = mBitmap ? mBitmap->SurfaceForWriting() : mPrintPane->PageSurface();
  if (!surface) return nullptr;
  // A context stays in error for good, so one bad operation must not take the later ones with it.
  if (!mContext || cairo_status(mContext.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_get_target(mContext.get()) != surface) {
    ReplaceContext(cairo_create(surface));
  }
  return mContext.get();
}

void GraphicsCairo::ReplaceContext(cairo_t* cr) {
  // The application's context stays valid until this Graphics goes, in error or on a page that the
  // job has left: cairo would hand its memory to the next context made, on whatever surface.
  if (mContext && mContext.get() == mHandedOut) mEarlierHandedOut.push_back(std::move(mContext));
  mContext.reset(cr);
}

cairo_t* GraphicsCairo::CurrentContext(Ink ink) {
  cairo_t* cr = TargetContext();
  if (!cr) return nullptr;
  // The scale factors already stand for the scale that GDK gave the surface.
  double surfaceScaleX = 1;
  double surfaceScaleY = 1;
  cairo_surface_get_device_scale(cairo_get_target(cr), &surfaceScaleX, &surfaceScaleY);
  const TransformMatrix fromSurface{.xx = 1 / surfaceScaleX, .yy = 1 / surfaceScaleY};
  TransformMatrix scale = fromSurface;
  scale.Concat(DeviceScale());
  if (!scale.IsInvertible()) return nullptr;

  cairo_new_path(cr);
  cairo_reset_clip(cr);
  if (mPaneClip) {
    // Where the pane lies in its window, whatever the application's own scale.
    TransformMatrix paneScale = fromSurface;
    paneScale.Scale(mOwner->GetWidgetScaleFactor(), mOwner->GetWidgetScaleFactor());
    cairo_identity_matrix(cr);
    ApplyTransform(cr, paneScale);
    AppendRect(cr, NativeRectInOwner(*mPaneClip, FarEdges::kPiledUp));
    cairo_clip(cr);
  }
  cairo_identity_matrix(cr);
  ApplyTransform(cr, scale);
  if (ink == Ink::kPenAndBrush || mContextIsShared) {
    SetUpPen(cr);
  } else {
    SetUpAntiAlias(cr);
  }
  return cr;
}

void GraphicsCairo::SetUpAntiAlias(cairo_t* cr) const {
  cairo_set_antialias(cr, AntiAlias() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void GraphicsCairo::SetUpPen(cairo_t* cr) const {
  const double width = StrokeWidth();
  cairo_set_line_width(cr, width > 0 ? std::min(width, kMaxPenPixels / Magnification()) : 0);
  SetUpAntiAlias(cr);
  SetCairoLineCap(cr, mState.lineCap);
  SetCairoLineJoin(cr, mState.lineJoin);
  cairo_set_miter_limit(cr, MiterLimit());
  SetUpDash(cr);
}

void GraphicsCairo::SetUpDash(cairo_t* cr) const {
  if (GetPenPattern() == PenPattern::kDotted) return SetDottedDash(cr);
  const std::vector<double> lengths = DashLengths(mState);
  const double offset = std::isfinite(mState.lineDashOffset) ? mState.lineDashOffset : 0;
  cairo_set_dash(cr, lengths.data(), static_cast<int>(lengths.size()), offset);
}

TransformMatrix GraphicsCairo::DeviceScale() const {
  if (mPrintPane) {
    return {.xx = ScaleX() * kDefaultResolution / mPrintPane->HorizontalResolution(),
            .yy = ScaleY() * kDefaultResolution / mPrintPane->VerticalResolution()};
  }
  if (!mOwner->isSubPane()) return {.xx = ScaleX(), .yy = ScaleY()};
  // A pane is enlarged about its own corner, as a picture is, even where it draws on another's
  // native window.
  const double paneScale = mOwner->GetWidgetScaleFactor();
  const Point corner = ToWindowPoint(OwnerCorner());
  const Point enlargement = PaneEnlargement();
  TransformMatrix scale{.xx = paneScale, .yy = paneScale};
  scale.Translate(corner.x, corner.y);
  scale.Scale(enlargement.x, enlargement.y);
  scale.Translate(-corner.x, -corner.y);
  return scale;
}

Point GraphicsCairo::PaneEnlargement() const {
  if (!mOwner->isSubPane()) return {1, 1};
  return {ScaleX() / mOwner->GetWidgetScaleFactor(), ScaleY() / mOwner->GetWidgetScaleFactor()};
}

TransformMatrix GraphicsCairo::CombinedTransform() const {
  if (mState.userTransform.IsIdentity()) return mState.baseTransform;
  // The application transforms about its own (0, 0), which for a control without a GdkWindow is
  // not that of the surface.
  const Point corner = ToWindowPoint(OwnerCorner());
  TransformMatrix transform{.x0 = corner.x, .y0 = corner.y};
  transform.Concat(mState.userTransform);
  transform.Translate(-corner.x, -corner.y);
  transform.Concat(mState.baseTransform);
  return transform;
}

double GraphicsCairo::Magnification() const {
  // The base transformation only turns; a shadow is drawn without the scale factors.
  const TransformMatrix& user = mState.userTransform;
  const double stretch =
      std::max(std::abs(user.xx) + std::abs(user.xy), std::abs(user.yx) + std::abs(user.yy));
  return stretch * std::max({std::abs(ScaleX()), std::abs(ScaleY()), 1.0});
}

cairo_t* GraphicsCairo::ContextFor(const TransformMatrix& transform, Ink ink) {
  const bool usable = transform.IsInvertible() && Magnification() <= kMaxMagnification;
  return usable ? CurrentContext(ink) : nullptr;
}

void GraphicsCairo::DrawWithState(DrawingStep step, Ink ink) {
  const TransformMatrix transform = CombinedTransform();
  cairo_t* cr = ContextFor(transform, ink);
  if (!cr) return;
  const CairoStateSaver saver(cr);
  // The shadow too stays inside the area of a clipped Graphics.
  ApplyLimit(cr);
  if (mState.shadow) DrawShadow(cr, transform, step);

  // A shape that turns about a point must not take the clip along.
  const bool clipFirst = !mState.baseTransform.IsIdentity() && !mState.shadow;
  ApplyTransformSourceAndClip(
      cr, transform, clipFirst ? ClipOrder::kBeforeTransform : ClipOrder::kAfterTransform, ink);
  step(cr);
}

void GraphicsCairo::DrawNative(DrawingStep step) {
  cairo_t* cr = CurrentContext();
  if (!cr) return;
  const CairoStateSaver saver(cr);
  ApplyLimit(cr);
  ApplyClip(cr);
  step(cr);
}

void GraphicsCairo::DrawShadow(cairo_t* cr, const TransformMatrix& transform, DrawingStep step) {
  const auto draw = [&](cairo_t* offscreen) {
    SetUpPen(offscreen);
    ApplyLimit(offscreen);
    ApplyTransformSourceAndClip(offscreen, transform, ClipOrder::kAfterTransform);
    step(offscreen);
  };
  // Measuring a dashed stroke walks all of its dashes, even those far outside any surface, where
  // drawing one skips them. The solid stroke covers it.
  const auto outline = [&](cairo_t* offscreen) {
    SetUpPen(offscreen);
    cairo_set_dash(offscreen, nullptr, 0, 0);
    ApplyLimit(offscreen);
    ApplyTransformSourceAndClip(offscreen, transform, ClipOrder::kAfterTransform);
    step(offscreen);
  };
  const Pane* window = mOwner->IsTransparent() ? WindowOf(*mOwner) : nullptr;
  PaintShadow(cr, {.draw = draw, .outline = outline}, *mState.shadow, Opacity(),
              window ? window->Width() : Width(), window ? window->Height() : Height());
}

void GraphicsCairo::Query(DrawingStep step) {
  const TransformMatrix transform = CombinedTransform();
  cairo_t* cr = ContextFor(transform);
  if (!cr) return;
  const CairoStateSaver saver(cr);
  ApplyTransform(cr, transform);
  step(cr);
  cairo_new_path(cr);
}

void GraphicsCairo::ApplyTransformSourceAndClip(cairo_t* cr, const TransformMatrix& transform,
                                                ClipOrder order, Ink ink) const {
  const bool brushed = ink == Ink::kPenAndBrush;
  if (order == ClipOrder::kBeforeTransform) {
    ApplyClip(cr);
    if (brushed) ApplySource(cr);
  }
  ApplyTransform(cr, transform);
  if (order == ClipOrder::kAfterTransform) {
    if (brushed) ApplySource(cr);
    ApplyClip(cr);
  }
}

void GraphicsCairo::ApplySource(cairo_t* cr) const {
  if (mState.brush) {
    // Like the clip at which it is anchored, a brush is not shifted by the origin.
    const Point anchor{mState.brushOrigin.x + GetOriginX(), mState.brushOrigin.y + GetOriginY()};
    return mState.brush->SetAsSource(cr, ToWindowPoint(anchor));
  }
  ApplyForeColor(cr);
}

void GraphicsCairo::ApplyForeColor(cairo_t* cr) const {
  const UnitColor color = ForeColor().ToDoubles();
  cairo_set_source_rgba(cr, color.red, color.green, color.blue,
                        ScaledOpacity(ForeColor().alpha, Opacity()) / 255.0);
}

void GraphicsCairo::ApplyClip(cairo_t* cr) const {
  if (mState.clip.path) {
    AppendCairoPath(cr, *mState.clip.path, ToWindowPoint(OwnerCorner()), PathEnd::kClosed);
    cairo_clip(cr);
  }
  if (mState.clip.rect) {
    AppendRect(cr, NativeClipRect(*mState.clip.rect, FarEdges::kPiledUp));
    cairo_clip(cr);
  }
}

void GraphicsCairo::ApplyLimit(cairo_t* cr) const {
  if (!mState.clip.limit) return;
  AppendRect(cr, NativeClipRect(*mState.clip.limit, FarEdges::kKept));
  cairo_clip(cr);
}

Rect GraphicsCairo::NativeRectInOwner(Rect rect, FarEdges edges) const {
  (edges == FarEdges::kPiledUp ? OffsetRect : MoveRect)(rect, GetOriginX(), GetOriginY());
  return Ordered(ConvertRectToNativeWindow(*this, rect, EdgeLimit::kOwner));
}

Rect GraphicsCairo::NativeClipRect(const Rect& clip, FarEdges edges) const {
  const Point enlargement = PaneEnlargement();
  if (enlargement.x == 1 && enlargement.y == 1) return NativeRectInOwner(clip, edges);
  // The owner's edges limit the clip where they lie in the window, and the application's scale
  // does not move them there.
  const Point corner = OwnerCorner();
  const Rect inWindow = NativeRectInOwner(ScaledAbout(clip, corner, enlargement), edges);
  return ScaledAbout(inWindow, ToWindowPoint(corner), {1 / enlargement.x, 1 / enlargement.y});
}

Rect GraphicsCairo::ToWindowRect(const Rect& rect) const {
  return Ordered(ConvertRectToNativeWindow(*this, rect, EdgeLimit::kNone));
}

Point GraphicsCairo::ToWindowPoint(Point point) const {
  const Rect rect =
      ConvertRectToNativeWindow(*this, Rect::FromSize(point.x, point.y, 0, 0), EdgeLimit::kNone);
  return {rect.left, rect.top};
}

}  // namespace vell
