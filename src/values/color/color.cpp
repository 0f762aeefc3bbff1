/*
 * Converts colors between unit doubles, bytes, GDK's 16-bit channels and HSV. The HSV path ends in
 * ColorFromUnitRGB, which saturates each channel to a byte. Alpha here measures transparency, so 0
 * is opaque, and opacities are inverted on the way in or out.
 */
#include "values/color/color.h"

#include <gdk/gdk.h>

#include <algorithm>

#include "base/saturate.h"

namespace vell {
namespace {

// Values above 1 wrap instead of stopping at 255: 2.0 gives 510, whose low byte is 254.
uint8_t LowByteOfUnit(double component) {
  return static_cast<uint8_t>(Saturate<int32_t>(component * 255));
}

// Repeats a byte, so that 255 becomes 65535.
constexpr int kWideningFactor = 257;

uint16_t Widen(uint8_t channel) { return static_cast<uint16_t>(channel * kWideningFactor); }
// The division rounds down, so 65534 gives 254, yet every widened byte comes back exactly.
uint8_t Narrow(uint16_t channel) { return static_cast<uint8_t>(channel / kWideningFactor); }

}  // namespace

RGBAColor RGBAColor::FromDoubles(double red, double green, double blue, double opacity) {
  return {LowByteOfUnit(red), LowByteOfUnit(green), LowByteOfUnit(blue),
          LowByteOfUnit(1 - opacity)};
}

RGBAColor RGBAColor::FromGdkColor(const GdkColor& color) {
  return {Narrow(color.red), Narrow(color.green), Narrow(color.blue)};
}

GdkColor RGBAColor::ToGdkColor() const { return {0, Widen(red), Widen(green), Widen(blue)}; }

HSV RGBToHSV(double red, double green, double blue) {
  const double value = std::max({red, green, blue});
  const double range = value - std::min({red, green, blue});
  // Black and greys leave here, before the divisions by range and value.
  if (value == 0 || range == 0) return {.value = value};

  // The largest channel chooses the base: red 0, green 2, blue 4. For (1, 0, 0.5) the sector is
  // -0.5 and the hue about -0.083, which the last step wraps to 0.917.
  double sector = 4 + (red - green) / range;
  if (red == value) {
    sector = (green - blue) / range;
  } else if (green == value) {
    sector = 2 + (blue - red) / range;
  }
  const double hue = sector / 6;
  return {hue < 0 ? hue + 1 : hue, range / value, value};
}

Color ColorFromHSV(int64_t alpha, HSV hsv) {
  const auto [hue, saturation, value] = hsv;
  if (saturation == 0) return ColorFromUnitRGB(alpha, value, value, value);

  // A hue outside 0 to 1, or exactly 1, counts as 0. A hue of 0.5 gives position 3 and fraction 0,
  // so at full saturation and value the result is cyan.
  const double position = hue >= 1 || hue < 0 ? 0 : hue * 6;
  const int sector = Saturate<int>(position);
  const double fraction = position - sector;
  const double lowest = value * (1 - saturation);
  const double falling = value * (1 - saturation * fraction);
  const double rising = value * (1 - saturation * (1 - fraction));
  switch (sector) {
    case 0: return ColorFromUnitRGB(alpha, value, rising, lowest);
    case 1: return ColorFromUnitRGB(alpha, falling, value, lowest);
    case 2: return ColorFromUnitRGB(alpha, lowest, value, rising);
    case 3: return ColorFromUnitRGB(alpha, lowest, falling, value);
    case 4: return ColorFromUnitRGB(alpha, rising, lowest, value);
    default: return ColorFromUnitRGB(alpha, value, lowest, falling);
  }
}

Color ColorFromUnitRGB(int64_t alpha, double red, double green, double blue) {
  return RGBAColor(Saturate<uint8_t>(red * 255), Saturate<uint8_t>(green * 255),
                   Saturate<uint8_t>(blue * 255), Saturate<uint8_t>(alpha))
      .ToColor();
}

uint8_t ScaledOpacity(uint8_t alpha, float factor) {
  // The result is an opacity, though alpha is a transparency: alpha 55 with factor 0.5 gives (255
  // - 55) * 0.5 = 100. The clamp keeps a factor above 1 from making the color more opaque than it
  // was.
  factor = std::clamp(factor, 0.0f, 1.0f);
  // The precision differs between the two cases, and it shows in the last bit of drawn pixels.
  if (alpha == 0) return Saturate<uint8_t>(factor * 255);
  return Saturate<uint8_t>((255 - alpha) * static_cast<double>(factor));
}

}  // namespace vell
