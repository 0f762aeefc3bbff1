#pragma once

#include <cstdint>

struct _GdkColor;

namespace vell {

// The language's Color: 0xAARRGGBB, where the top byte is a transparency (0 is opaque).
using Color = uint32_t;

// A colour as cairo and GDK take it: every component is in 0..1, and an opacity of 1 is opaque.
struct UnitColor {
  double red = 0;
  double green = 0;
  double blue = 0;
  double opacity = 1;
};

// The framework's four-byte colour. As in a Color, `alpha` is a transparency, so the default value
// is opaque black.
struct RGBAColor {
  constexpr RGBAColor() = default;
  constexpr RGBAColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 0)
      : red(r), green(g), blue(b), alpha(a) {}
  constexpr explicit RGBAColor(Color color)
      : red(static_cast<uint8_t>(color >> 16)),
        green(static_cast<uint8_t>(color >> 8)),
        blue(static_cast<uint8_t>(color)),
        alpha(static_cast<uint8_t>(color >> 24)) {}

  static constexpr RGBAColor FromColor(Color color) { return RGBAColor(color); }
  constexpr Color ToColor() const { return Pack(alpha, red, green, blue); }

  // Components are truncated, not rounded: 0.5 gives 127.
  static RGBAColor FromDoubles(double red, double green, double blue, double opacity);
  constexpr UnitColor ToDoubles() const {
    return {red / 255.0, green / 255.0, blue / 255.0, 1 - alpha / 255.0};
  }

  // To and from cairo's ARGB32 pixel, whose top byte is an opacity. Channels are rounded up.
  static constexpr RGBAColor FromPremultipliedARGB32(uint32_t pixel) {
    RGBAColor color(pixel);
    const uint32_t opacity = color.alpha;
    if (opacity != 0) color = color.Scaled(255, opacity);
    color.alpha = static_cast<uint8_t>(255 - opacity);
    return color;
  }
  constexpr uint32_t ToPremultipliedARGB32() const {
    const RGBAColor color = Scaled(Opacity(), 255);
    return Pack(Opacity(), color.red, color.green, color.blue);
  }

  // A GdkColor has 16 bits a channel, which are truncated, and no alpha.
  static RGBAColor FromGdkColor(const _GdkColor& color);
  _GdkColor ToGdkColor() const;

  // The four bytes as one word, with red in the low byte.
  constexpr uint32_t RawValue() const { return Pack(alpha, blue, green, red); }

  constexpr uint8_t Opacity() const { return static_cast<uint8_t>(255 - alpha); }

  constexpr bool operator==(const RGBAColor&) const = default;

  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 0;

 private:
  static constexpr uint32_t Pack(uint32_t top, uint32_t high, uint32_t low, uint32_t bottom) {
    return top << 24 | high << 16 | low << 8 | bottom;
  }

  constexpr RGBAColor Scaled(uint32_t numerator, uint32_t denominator) const {
    auto scale = [=](uint32_t channel) {
      return static_cast<uint8_t>((channel * numerator + denominator - 1) / denominator);
    };
    return {scale(red), scale(green), scale(blue), alpha};
  }
};
static_assert(sizeof(RGBAColor) == 4);

constexpr RGBAColor GetBlackColor() { return {0, 0, 0}; }
constexpr RGBAColor GetWhiteColor() { return {255, 255, 255}; }

// Hue in [0, 1), saturation and value in [0, 1].
struct HSV {
  double hue = 0;
  double saturation = 0;
  double value = 0;
};

// Takes components in 0..1. A grey has hue 0.
HSV RGBToHSV(double red, double green, double blue);

// A hue outside [0, 1) counts as 0; it does not wrap.
Color ColorFromHSV(int64_t alpha, HSV hsv);

// Takes components in 0..1 and a transparency in 0..255; anything beyond is clamped.
Color ColorFromUnitRGB(int64_t alpha, double red, double green, double blue);

// The opacity byte with which a colour of transparency `alpha` is drawn at `factor` (0..1).
uint8_t ScaledOpacity(uint8_t alpha, float factor);

}  // namespace vell
