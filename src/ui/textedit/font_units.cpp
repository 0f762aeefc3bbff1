#include "ui/textedit/font_units.h"

#include <pango/pango.h>

#include <algorithm>

#include "base/saturate.h"
#include "graphics/drawing/fonts.h"

namespace vell {
namespace {

constexpr double kPixelsPerInch = 96;
constexpr double kMillimetersPerInch = 25.4;

// In the order of operations that fixes the last bit before the cut.
double InPangoUnits(const FontStyle& font, double size) {
  if (!(size > 0)) return DefaultFontSize(font.name) * PANGO_SCALE;
  switch (font.unit) {
    case FontUnit::kPixels: return size / (kPixelsPerInch / kPointsPerInch) * PANGO_SCALE;
    case FontUnit::kInches: return size * kPointsPerInch * PANGO_SCALE;
    case FontUnit::kMillimeters: return size * kPointsPerInch * PANGO_SCALE / kMillimetersPerInch;
    default: return size * PANGO_SCALE;
  }
}

}  // namespace

int32_t FontSizeInPangoUnits(const FontStyle& font, float size) {
  constexpr double kLargest = kMaxFontPixels / (kPixelsPerInch / kPointsPerInch) * PANGO_SCALE;
  return Saturate<int32_t>(std::min(InPangoUnits(font, size), kLargest));
}

}  // namespace vell
