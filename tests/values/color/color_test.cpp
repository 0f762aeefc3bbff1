/*
 * Checks how colors are packed into 32-bit numbers, read back and requested from the application.
 * Alpha sits in the top byte, then red, green and blue. Literal cases pin the edges, and Python's
 * colorsys supplies the values in between. The last test swaps a runtime class's methods to show
 * that the Color_ functions look them up when called.
 */
#include "vell/color.h"

#include <cmath>
#include <sstream>

#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

TEST(Color, ClampsAndTruncatesItsComponents) {
  EXPECT_EQ(RuntimeRGB(1, 2, 3), 0x00010203u);
  EXPECT_EQ(RuntimeRGBA(300, -5, 128, INT64_MAX), 0xFFFF0080u);
  EXPECT_EQ(RuntimeCMY(0, 0, 0), 0x00FFFFFFu);
  // Half ink leaves 127.5, which is cut to 7F. NaN counts as full ink, so blue is 00. An alpha of
  // 2^32 gives FF, where keeping its low 32 bits would give 00.
  EXPECT_EQ(RuntimeCMYA(0.5, -1e300, NAN, int64_t{1} << 32), 0xFF7FFF00u);
  EXPECT_EQ(RuntimeHSVA(0.3, 0, 0.5, 16), 0x107F7F7Fu);
}

TEST(Color, TakesAHueOutOfRangeAsRed) {
  // Hues are not wrapped round the circle: 1.5 taken as 0.5 would be cyan.
  for (double hue : {0.0, 1.0, 1.5, -0.25}) EXPECT_EQ(RuntimeHSV(hue, 1, 1), 0xFF0000u) << hue;
  EXPECT_EQ(RuntimeHSV(NAN, 1, 1), 0xFF0000u);
}

TEST(Color, AgreesWithPythonAroundTheHueCircle) {
  // Adding 0.01 keeps the hues off the sector borders at multiples of 1/6. The last three columns
  // come from the truncated bytes, as the readers see nothing finer.
  std::istringstream rows(RunProgram({"python3", "-c", R"(
import colorsys
for step in range(24):
    hue = step / 24 + 0.01
    rgb = [int(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.7, 0.9)]
    print(hue, *rgb, *colorsys.rgb_to_hsv(*[c / 255 for c in rgb])))"})
                              .output);
  double givenHue, hue, saturation, value;
  int64_t red, green, blue, count = 0;
  for (; rows >> givenHue >> red >> green >> blue >> hue >> saturation >> value; ++count) {
    const uint32_t color = RuntimeHSV(givenHue, 0.7, 0.9);
    EXPECT_THAT((std::vector{readColorRed(color), readColorGreen(color), readColorBlue(color)}),
                ElementsAre(red, green, blue));
    EXPECT_NEAR(readColorHue(color), hue, 1e-12);
    EXPECT_NEAR(readColorSaturation(color), saturation, 1e-12);
    EXPECT_NEAR(readColorValue(color), value, 1e-12);
  }
  // Without output from Python the loop would pass without checking anything.
  EXPECT_EQ(count, 24);
}

TEST(Color, ReadsGreysAndInks) {
  EXPECT_EQ(readColorHue(0x808080), 0);
  EXPECT_EQ(readColorSaturation(0), 0);
  EXPECT_EQ(readColorCyan(0xFF0033FF), 1);
  // Green is 0x33, or 51, and 1 - 51 / 255 is 0.8.
  EXPECT_EQ(readColorMagenta(0xFF0033FF), 0.8);
  EXPECT_EQ(readColorYellow(0xFF0033FF), 0);
}

// Gives the Color module's class these methods in place of its own.
void ReplaceColorModule(std::vector<Method> methods) {
  ClassNamed("Color._ColorClass")->methods =
      Define({.name = "Replacement", .methods = std::move(methods)})->methods;
}

TEST(ColorModule, ForwardsToTheApplicationsClass) {
  // This has to run before the replacement, which takes the method away.
  EXPECT_EQ(Color_FromString(Str("&h80FF0001")), 0x80FF0001u);

  ReplaceColorModule({{"AccentThemeColor", "%c%", [](RuntimeObject*) { return 1u; }},
                      {"FillColor", "%c%", [](RuntimeObject*) { return 2u; }},
                      {"FrameColor", "%c%", [](RuntimeObject*) { return 3u; }},
                      {"IsDarkMode", "%b%", [](RuntimeObject*) { return true; }},
                      {"SelectedFromDialog", "%b%&csb",
                       [](RuntimeObject*, uint32_t* color, stringStorage* prompt, bool showAlpha) {
                         *color += 1;
                         return showAlpha && Bytes(prompt) == "Pick";
                       }}});
  EXPECT_THAT((std::vector{Color_AccentThemeColor(), Color_FillColor(), Color_FrameColor()}),
              ElementsAre(1, 2, 3));
  EXPECT_TRUE(Color_IsDarkMode());
  uint32_t color = 41;
  EXPECT_TRUE(Color_SelectedFromDialog(&color, Str("Pick"), true));
  EXPECT_EQ(color, 42u);
  EXPECT_EQ(Color_FromString(Str("&h80FF0001")), 0u) << "the class no longer has that method";
}

}  // namespace
}  // namespace test
