#include "graphics/drawing/text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "base/saturate.h"

namespace vell {
namespace {

constexpr double kDefaultDotsPerInch = 96;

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
  int width = 0;
  pango_layout_get_pixel_size(Get(), &width, nullptr);
  return width;
}

Points TextLayout::Height() const {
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
