#include "graphics/drawing/text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/saturate.h"

namespace vell {
namespace {

constexpr double kDefaultDotsPerInch = 96;

// Pango adds up a layout's extents in 32-bit units, which a text of more than about two million
// pixels overflows. Below this the sums are safe.
constexpr int64_t kMaxExactExtent = int64_t{1} << 30;

// In Pango units, added up in 64 bits.
int64_t WidestLine(PangoLayout* layout) {
  int64_t widest = 0;
  for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
    int64_t width = 0;
    for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
      const PangoGlyphString* glyphs = static_cast<PangoGlyphItem*>(run->data)->glyphs;
      for (int i = 0; i < glyphs->num_glyphs; ++i) width += glyphs->glyphs[i].geometry.width;
    }
    widest = std::max(widest, width);
  }
  return widest;
}

int64_t AllLines(PangoLayout* layout) {
  int64_t height = 0;
  for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
    PangoRectangle logical{};
    pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &logical);
    height += logical.height;
    if (line->next) height += pango_layout_get_spacing(layout);
  }
  return height;
}

Points InPixels(int64_t units) {
  return static_cast<double>((units + PANGO_SCALE - 1) / PANGO_SCALE);
}

FontStyle FontStyleOf(const TextSettings& settings) {
  return {.name = settings.font,
          .bold = (settings.style & kTextBold) != 0,
          .italic = (settings.style & kTextItalic) != 0,
          .underline = (settings.style & kTextUnderline) != 0,
          .unit = settings.unit,
          .size = settings.size};
}

PangoAlignment PangoAlignmentOf(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::kCenter: return PANGO_ALIGN_CENTER;
    case TextAlignment::kRight: return PANGO_ALIGN_RIGHT;
    default: return PANGO_ALIGN_LEFT;
  }
}

}  // namespace

string ValidUTF8(const string& text) {
  string utf8 = text.ToUTF8();
  if (g_utf8_validate(utf8.CString(), -1, nullptr)) return utf8;
  const CHandle<gchar, g_free> repaired(g_utf8_make_valid(utf8.CString(), -1));
  return {repaired.get(), kEncodingUTF8};
}

TextLayout::TextLayout()
    : mLayout(GObjectRef<PangoLayout>::Adopt(pango_layout_new(NewPangoContext().Get()))) {}

bool TextLayout::IsApplied(const TextSettings& settings) const {
  return mFont && settings.size == mSettings.size && settings.unit == mSettings.unit &&
         settings.style == mSettings.style &&
         settings.characterSpacing == mSettings.characterSpacing &&
         (settings.font.Get() == mSettings.font.Get() || settings.font == mSettings.font);
}

void TextLayout::Apply(const TextSettings& settings, const Pane* owner) {
  if (IsApplied(settings)) return;
  mSettings = settings;
  mMetrics.reset();
  const FontStyle style = FontStyleOf(settings);
  mFont = CreatePangoFontDescription(style, owner ? owner->GetWidgetScaleFactor() : 1);
  pango_layout_set_font_description(Get(), mFont.get());
  pango_layout_set_attributes(Get(), nullptr);

  // A new attribute covers any text, whatever its length.
  const CHandle<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
  if (style.underline) {
    pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  }
  if (settings.characterSpacing != 0) {
    pango_attr_list_insert(attributes.get(),
                           pango_attr_letter_spacing_new(LetterSpacing(settings.characterSpacing)));
  }
  if (owner && owner->GetScaleFactor() != 1) {
    pango_attr_list_insert(attributes.get(), pango_attr_scale_new(1 / owner->GetScaleFactor()));
  }
  pango_layout_set_attributes(Get(), attributes.get());
}

int32_t TextLayout::LetterSpacing(int32_t percentOfSpace) {
  SetText(string(' '));
  const double spacing = Width() * PANGO_SCALE * percentOfSpace / 100;
  const double limit = kMaxCoordinate * PANGO_SCALE;
  return Saturate<int32_t>(std::clamp(spacing, -limit, limit));
}

void TextLayout::SetText(const string& text, Points wrapWidth, TextAlignment alignment) {
  pango_layout_set_text(Get(), ValidUTF8(text).CString(), -1);
  pango_layout_set_width(Get(), Saturate<int32_t>(std::trunc(wrapWidth) * PANGO_SCALE));
  pango_layout_set_alignment(Get(), PangoAlignmentOf(alignment));
}

Points TextLayout::Width() const {
  const int64_t exact = WidestLine(Get());
  if (exact >= kMaxExactExtent) return InPixels(exact);
  int width = 0;
  pango_layout_get_pixel_size(Get(), &width, nullptr);
  return width;
}

Points TextLayout::Height() const {
  const int64_t exact = AllLines(Get());
  if (exact >= kMaxExactExtent) return InPixels(exact);
  int height = 0;
  pango_layout_get_pixel_size(Get(), nullptr, &height);
  return height;
}

Points TextLayout::Baseline() const { return PANGO_PIXELS(pango_layout_get_baseline(Get())); }

FontMetrics TextLayout::Metrics() {
  if (mMetrics) return *mMetrics;
  const auto font = GObjectRef<PangoFont>::Adopt(
      pango_context_load_font(pango_layout_get_context(Get()), mFont.get()));
  if (!font) return {};
  const CHandle<PangoFontMetrics, pango_font_metrics_unref> metrics(
      pango_font_get_metrics(font.Get(), nullptr));
  const int ascent = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics.get()));
  const int descent = PANGO_PIXELS(pango_font_metrics_get_descent(metrics.get()));
  mMetrics = FontMetrics{ascent, descent, ascent + descent};
  return *mMetrics;
}

double TextLayout::FontExtent() const {
  const double resolution = pango_cairo_context_get_resolution(pango_layout_get_context(Get()));
  return pango_units_to_double(pango_font_description_get_size(mFont.get())) *
         (resolution > 0 ? resolution : kDefaultDotsPerInch) / kPointsPerInch;
}

}  // namespace vell
