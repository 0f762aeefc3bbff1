/*
 * Measures and draws text through one TextLayout that is created on first use and shared by all
 * the methods here. Each operation calls Layout to bring the font settings up to date, sets its
 * text, then reads a measure or goes on to DrawLayout. DrawLayout works on whatever the shared
 * layout holds at that moment, so that order matters.
 */
#include <pango/pangocairo.h>

#include <algorithm>

#include "graphics/drawing/cairo_path.h"
#include "graphics/drawing/graphics_cairo.h"
#include "graphics/drawing/native_window.h"
#include "graphics/drawing/text_layout.h"

namespace vell {
namespace {

// Larger glyphs are filled as paths: cairo would cache each as a whole bitmap.
constexpr double kMaxCachedGlyphPixels = 1024;

}  // namespace

void GraphicsCairo::SetTextFont(const string& name) {
  if (name != TextFont()) Graphics::SetTextFont(name.ToUTF8());
}

// The settings are applied again on each call, so a changed font or target takes effect without
// any notice to the layout. The returned reference is the shared object: the next SetText replaces
// the text that an earlier caller measured.
TextLayout& GraphicsCairo::Layout() {
  if (!mLayout) mLayout = std::make_unique<TextLayout>();
  mLayout->Apply(mState.text, GetDrawable());
  return *mLayout;
}

Points GraphicsCairo::TextAscent() { return Layout().Metrics().ascent; }
Points GraphicsCairo::TextDescent() { return Layout().Metrics().descent; }
Points GraphicsCairo::TextHeight() { return Layout().Metrics().height; }

Points GraphicsCairo::StringWidth(const string& text) {
  TextLayout& layout = Layout();
  layout.SetText(text);
  return layout.Width();
}

Points GraphicsCairo::StringHeight(const string& text, Points wrapWidth) {
  TextLayout& layout = Layout();
  // A negative wrap width counts as 0.
  layout.SetText(text, std::max(wrapWidth, Points{}));
  return layout.Height();
}

Points GraphicsCairo::FirstBaseline(const string& text, Points wrapWidth) {
  TextLayout& layout = Layout();
  layout.SetText(text, wrapWidth);
  return layout.Baseline();
}

void GraphicsCairo::DrawText(const string& text, Points x, Points y) {
  TextLayout& layout = Layout();
  layout.SetText(text);
  const Point baseline = ToWindowPoint({x, y});
  // The caller gives the baseline but the layout is placed by its top left corner. With the
  // baseline at 20 and 12 below the top of the layout, drawing starts at 8.
  DrawLayout({baseline.x, baseline.y - layout.Baseline()}, GlyphRendering::kHinted);
}

void GraphicsCairo::DrawStringInRect(const string& text, const Rect& rect,
                                     TextAlignment alignment) {
  const Rect box = ConvertRectToNativeWindow(*this, rect, EdgeLimit::kNone);
  Layout().SetText(text, box.Width(), alignment);
  DrawLayout({box.left, box.top}, GlyphRendering::kOutlines);
}

void GraphicsCairo::DrawLayout(Point nativeTopLeft, GlyphRendering rendering) {
  const double glyphPixels = mLayout->FontExtent() * Magnification();
  // Written as a negated comparison so that a size that is not a number is refused too.
  if (!(glyphPixels <= 2 * kMaxFontPixels)) return;
  // Outlined or brushed text has to go through PaintPath, which needs a path. So does large text:
  // an extent of 600 at a magnification of 2 makes 1200 pixels, above the limit of 1024.
  const bool asPaths = rendering == GlyphRendering::kOutlines || mState.outline || mState.brush ||
                       glyphPixels > kMaxCachedGlyphPixels;
  DrawWithState([&](cairo_t* cr) {
    if (!asPaths) return mLayout->Render(cr, nativeTopLeft, TextLayout::Glyphs::kShown);
    mLayout->Render(cr, nativeTopLeft, TextLayout::Glyphs::kAsPath);
    PaintPath(cr, mState.outline ? PaintMode::kStroke : PaintMode::kFill);
  });
}

}  // namespace vell
