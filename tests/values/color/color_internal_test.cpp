#include "values/color/color.h"

#include <gdk/gdk.h>

#include "standin/colors.h"
#include "tests/support/runtime.h"
#include "values/color/color_object.h"
#include "values/color/system_color.h"

namespace test {
namespace {

using vell::RGBAColor;
using vell::SystemColor;

TEST(RGBAColor, ConvertsToAndFromPremultipliedPixels) {
  EXPECT_EQ(RGBAColor::FromPremultipliedARGB32(0x80404040), RGBAColor(128, 128, 128, 127));
  EXPECT_EQ(RGBAColor::FromPremultipliedARGB32(0), RGBAColor(0, 0, 0, 255));
  EXPECT_EQ(RGBAColor(255, 128, 0, 127).ToPremultipliedARGB32(), 0x80804100u);
}

TEST(RGBAColor, ConvertsToTheToolkitsForms) {
  EXPECT_EQ(RGBAColor::FromDoubles(1, 0.5, 0, 0.25), RGBAColor(255, 127, 0, 191));
  EXPECT_EQ(RGBAColor(0x33000000u).ToDoubles().opacity, 0.8);
  EXPECT_EQ(RGBAColor(0x04010203u).RawValue(), 0x04030201u);
  const GdkColor wide = RGBAColor(255, 0x12, 0).ToGdkColor();
  EXPECT_THAT((std::vector{wide.red, wide.green, wide.blue}), ElementsAre(0xFFFF, 0x1212, 0));
}

TEST(RGBAColor, ScalesItsOpacity) {
  EXPECT_EQ(vell::ScaledOpacity(0, 0.5), 127);
  EXPECT_EQ(vell::ScaledOpacity(100, 0.5), 77);
  EXPECT_EQ(vell::ScaledOpacity(100, 2), 155);
  EXPECT_EQ(vell::ScaledOpacity(100, -1), 0);
}

std::vector<vell::Color> AllSystemColors() {
  std::vector<vell::Color> colors;
  for (int32_t kind = 0; kind <= 6; ++kind)
    colors.push_back(GetSystemColor(SystemColor{kind}).ToColor());
  return colors;
}

TEST(SystemColor, TakesTingesAndBevelsOnlyFromADarkTheme) {
  vell::gThemePaletteColor.Fill(
      [](int32_t index) { return RGBAColor(0, 0, static_cast<uint8_t>(index)); });
  vell::gIsThemeDark.Fill([] { return false; });
  EXPECT_THAT(AllSystemColors(), ElementsAre(0, 2, 3, 0xFFFFFF, 0xAAAAAA, 0xFFFFFF, 0xAAAAAA));
  vell::gIsThemeDark.Fill([] { return true; });
  EXPECT_THAT(AllSystemColors(), ElementsAre(0, 2, 3, 4, 5, 4, 5));

  EXPECT_EQ(GetSystemColor(SystemColor{7}), vell::GetBlackColor());
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("0"));
}

TEST(ColorObject, IsAskedForItsColourAndMode) {
  EXPECT_EQ(vell::ConvertObjectToColor(NewColorGroup(0x123456)), 0x123456u);
  EXPECT_TRUE(vell::IsSimpleColorGroup(NewColorGroup(0, ColorGroupMode::kSingle)));
  EXPECT_FALSE(vell::IsSimpleColorGroup(NewColorGroup(0, ColorGroupMode::kDual)));

  EXPECT_EQ(vell::ConvertObjectToColor(New("WeakRef")), 0u);
  EXPECT_TRUE(vell::IsSimpleColorGroup(nullptr));
}

}  // namespace
}  // namespace test
